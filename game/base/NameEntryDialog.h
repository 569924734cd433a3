#pragma once
// The name-entry dialog (dialog 102): one edit of at most three characters and an
// OK button, asking for the name under which results enter the rankings.
//
// Only the main thread opens it, for WM_REQ_NAMEENTRY (GameRequests.h): the game
// thread sends the request (RequestNameEntry) and waits for its done flag, while the
// main thread suspends the worker threads, runs this dialog modally and resumes them.
//
// The edit is bound to the options' registration name when the options were chosen
// on the title (game type 5), else to the play scene's ranking name; with neither
// it edits a text of its own that nothing keeps.
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/core/CheckedContainers.h"
#include "library/window/BoundEdit.h"
#include "library/window/DialogBase.h"

// The game type of the option scene, chosen on the title.
const int32_t GAME_TYPE_OPTIONS = 5;
// Where the dialog opens, from the screen's corner (full screen) or the game
// window's corner, and where the mouse pointer then rests, from the dialog's corner.
const int32_t NAME_ENTRY_OFFSET_X = 240;
const int32_t NAME_ENTRY_OFFSET_Y = 220;
const int32_t NAME_ENTRY_CURSOR_X = 80;
const int32_t NAME_ENTRY_CURSOR_Y = 65;

class NameEntryDialog : public DialogOf<NameEntryDialog> {
public:
    // Placed and bound as above, owned by lpOwner (the game window), modal.
    NameEntryDialog(WindowBase* lpOwner, WindowGroup* lpGroup);
    // Ends a dialog whose window still exists and takes it out of its group
    // ("ウインドウの破棄に失敗！" when the group does not hold it).
    ~NameEntryDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // OK stores the edit into its text and ends with IDOK; the cancel id (and Escape,
    // which the dialog manager sends as IDCANCEL) ends with 0 and stores nothing.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The text the edit is bound to.
    std::string* BoundText() const { return m_lpText; }

    // The corner the dialog was asked to open at.
    POINT m_ptCorner = {};

private:
    CheckedVector<ControlGroup<BoundEdit>> m_cgEdits;
    CheckedVector<int32_t> m_vControlIds;
    std::string* m_lpText = nullptr;
    std::string m_strUnbound;
};

// The dialog's corner: (240, 220) on the screen in full screen, else the game
// window's corner (x, y) plus (240, 220).
POINT NameEntryCorner(int32_t bWindowed, int32_t x, int32_t y);

// The request's handler on the main thread: builds the dialog over the game window,
// runs it modally and destroys it. The result of the dialog (IDOK, 0).
INT_PTR RunNameEntryDialog();
