#pragma once
// The description of one button of a window's tool bar: the platform's TBBUTTON in
// its own layout, so that a pointer to it can be handed to the tool bar, then the
// button's tool-tip text. WindowBase::AddToolbarButtons and AddToolbarBitmap take
// arrays of them.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

struct ToolbarButton {
    // Every byte zero first, so the reserved bytes, the item data and the string
    // index are 0 whatever the layout's padding.
    ToolbarButton(int32_t nImage, int32_t nCommand, uint8_t cState, uint8_t cStyle, const char* szTip);

    TBBUTTON m_Button;
    const char* m_szTip;  // Shift-JIS, not owned: the windows pass static texts
};
