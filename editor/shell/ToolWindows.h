#pragma once
// The tool windows the stage window keeps beside it: the six palette windows
// (common and stage palettes of blocks, characters and items, template 103) and
// the group information bar (template 271). Each opens where it was last time and
// follows the stage window's show and hide.
//
// A palette window shows its palette as a grid of 32 x 32 cells, eight to a row,
// with a menu (data count, data move), a tool bar of the pens and the right-click
// modes, a popup menu of entry operations and a status bar naming the selected
// entry. The palette state (selection, clipboard, brush, pen) is the document's and
// shared by all six; the entry operations touch only the document and the palettes,
// so they run without a window too.
#include <cstdint>

#include "library/window/BitmapControl.h"
#include "library/window/DialogBase.h"
#include "library/window/ToolbarButton.h"

class ItemDataWindow;

class BlockDataWindow;
class CharaDataWindow;

class PaletteWindow : public DialogBase {
public:
    // Palette window nIndex (PaletteWindowIndex) of the stage window, remembered
    // under placement entry nConfigIndex.
    PaletteWindow(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nIndex, int32_t nConfigIndex);
    ~PaletteWindow() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override {}
    void OnPaint() override;

    // The rows of the palette bound the window's height (never past the work
    // area's bottom); the scroll range follows the rows, the page the view.
    void UpdateScroll();
    // The pen (right-click) buttons of the other palette window of this kind show
    // nMode checked.
    void SyncPenButtons(int32_t nMode);
    void SyncRightClickButtons(int32_t nMode);
    // This window's own pen and right-click buttons as the document has them.
    void UpdatePenButtons();
    int32_t EntryCount() const;
    // The entry under the mouse in the view (it may lie past the last entry).
    int32_t IndexAtCursor() const;
    // The popup's items enabled for the selected entry and the clipboard.
    void UpdatePopupEnables();

    // ---- entry operations (no window needed) ----
    // The entry under the mouse becomes the selection and the brush.
    void SelectAtCursor();
    // Entry nIndex of this palette becomes the selection and the brush; an index
    // past the last entry changes nothing.
    void SelectIndex(int32_t nIndex);
    // Brush element 0 becomes the selected entry (of the selected scope's palette
    // of this kind) with the inheritance a placement from that palette takes; the
    // brush becomes 1 x 1. An index past the end selects entry 0.
    void LoadBrush();
    // Entry nIndex becomes the selection and the brush, and the data window of the
    // kind opens on the entry itself; false, with nothing changed, for an index
    // outside the palette or while the kind's data window cannot open.
    bool OpenEntryEditor(int32_t nIndex);
    void CopyToClipboard(int32_t nIndex);
    // Entry b (at most the last) becomes the clipboard's record; a common entry
    // never inherits, a stage entry only from the common palette.
    void PasteOver(int32_t b);
    // A new default entry before a (appended past the end).
    void InsertNew(int32_t a);
    // A new entry at b holding the clipboard's record; a cut moves the entry.
    void InsertCopied(int32_t b);
    void DeleteEntry(int32_t b);
    // The palette holds n entries after entry 0 (1..999): new ones are the project's
    // default record, a stage palette's with their stage inheritance.
    void SetDataCount(int32_t n);
    // The data-count command: asks for the count, then SetDataCount.
    void AskDataCount();
    // Validity and inheritance of every palette entry and placed object again.
    static void RefreshPalettes();
    // Every stage and palette window after an entry change: the palettes checked,
    // the scroll fitted, the stage window repainted, and (bReloadBrush) the brush.
    void AfterEntryChange(bool bReloadBrush);

    int32_t m_nIndex = 0;
    int32_t m_nScope = 0;  // PALETTE_SCOPE_COMMON or PALETTE_SCOPE_STAGE
    int32_t m_nKind = 0;
    int32_t m_nConfigIndex = 0;
    int32_t m_nTopRow = 0;
    // The data windows opened last from this window (or, for the stage palette
    // windows, from a placed object of their kind): the routing deletes a closed
    // sheet and clears its slot; the palette window deletes what it still holds.
    BlockDataWindow* m_lpBlockDataWindow = nullptr;
    CharaDataWindow* m_lpCharaDataWindow = nullptr;
    HMENU m_hPopupRoot = nullptr;  // menu 179
    HMENU m_hPopup = nullptr;      // its first submenu
    ControlGroup<BitmapControl> m_View;
    // The item data window opened last from this window, held as the block one is.
    ItemDataWindow* m_lpItemDataWindow = nullptr;

private:
    LRESULT HandlePaletteMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void CreateBars();
    void AddButtons(ToolbarButton* lpButtons, int32_t nCount, const char* szBitmap);
    void OnSizeChanged();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void ShowPopup();
    void OnPopupCommand(WORD wId);
    void StorePlacement(HWND hWnd);
    void CheckButtons(int32_t nFirst, int32_t nLast, int32_t nChecked);
    int32_t ClientWidthNow() const;
    int32_t MaxViewHeight() const;
};

// The live palette windows by index (one static procedure per window reaches its
// object through it).
extern PaletteWindow* PaletteWindowObjects[6];
// The palette window of a scope and kind, or null.
PaletteWindow* PaletteWindowOf(int32_t nScope, int32_t nKind);

// The control ids of the group check boxes, in group order 0-59.
extern const int32_t GroupCheckIds[60];
const int32_t GROUP_COUNT = 60;

class GroupInfoBar : public DialogOf<GroupInfoBar> {
public:
    GroupInfoBar(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~GroupInfoBar() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdle() override {}
    // The boxes of the groups the open stage's placed characters belong to are
    // checked, the others not.
    void OnPaint() override;

    // Which groups are in use, as OnPaint found them last.
    int32_t m_nGroups[GROUP_COUNT] = {};

private:
    void StorePlacement(HWND hWnd);
};

// The groups (0-59) that placed characters with their group flag set belong to,
// as flags.
void FindUsedGroups(int32_t nGroups[GROUP_COUNT]);

// Writes the Editor's settings (the tool windows' placements); a failure is logged.
void SaveEditConfig();

// The stage window's command ids that its tool windows pass on to it unchanged.
bool IsForwardedStageCommand(WORD wId);
