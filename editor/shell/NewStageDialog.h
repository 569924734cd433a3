#pragma once
// NewStageDialog (template 247 "ステージの新規作成"): a new stage from a template
// stage file (the newest numbered version of its name), with stage palettes that
// stay as the template has them, start empty, copy the common palette (each entry
// inheriting from the common entry of its own number) or come from a stage
// palette file. The three choices are remembered in EditConfig.
//
// Everything is read into a stage of its own first: a template or palette file
// that cannot be read leaves the open stage, its history and its flags as they
// were. The new stage has no file until it is saved.
#include <windows.h>

#include <cstdint>
#include <string>

#include "editor/controls/BoundCombo.h"
#include "library/window/BoundEdit.h"
#include "library/window/DialogBase.h"

class NewStageDialog : public DialogOf<NewStageDialog> {
public:
    NewStageDialog(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~NewStageDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The palette file's edit and browse button only for "ステージパレットファイルからコピー".
    void UpdateEnables();

    // The OK steps after the question: the new stage from the choices stored in
    // EditConfig becomes the open stage. 1 when it did; 0 after a message when a
    // file could not be found or read (nothing then changed).
    static int32_t CreateStage(WindowBase* lpOwner, WindowGroup* lpGroup);

private:
    void OnOk();
    void Browse(WORD wEditId, const char* szFolder, const char* szTitle, const char* szFilter, const char* szPattern);

    ControlGroup<BoundEdit> m_cgTemplate;
    ControlGroup<BoundEdit> m_cgPaletteFile;
    ControlGroup<BoundCombo32> m_cgPaletteChoice;
};
