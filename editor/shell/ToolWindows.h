#pragma once
// The tool windows the stage window keeps beside it: the six palette windows
// (common and stage palettes of blocks, characters and items, template 103) and
// the group information bar (template 271). Each opens where it was last time and
// follows the stage window's show and hide.
#include <cstdint>

#include "library/window/DialogBase.h"

class PaletteWindow : public DialogBase {
public:
    // Palette window nIndex (PaletteWindowIndex) of the stage window, remembered
    // under placement entry nConfigIndex.
    PaletteWindow(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nIndex, int32_t nConfigIndex);
    ~PaletteWindow() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The pen buttons follow the document's pen.
    void UpdatePenButtons();

    int32_t m_nIndex = 0;
    int32_t m_nScope = 0;  // PALETTE_SCOPE_COMMON or PALETTE_SCOPE_STAGE
    int32_t m_nKind = 0;
    int32_t m_nConfigIndex = 0;
};

// The live palette windows by index (one static procedure per window reaches its
// object through it).
extern PaletteWindow* PaletteWindowObjects[6];

class GroupInfoBar : public DialogOf<GroupInfoBar> {
public:
    GroupInfoBar(WindowBase* lpOwner, WindowGroup* lpGroup);
    ~GroupInfoBar() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};
