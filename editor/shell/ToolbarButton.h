#pragma once
// The description of one button of a window's tool bar: the platform's TBBUTTON in
// its own layout, so that a pointer to it can be handed to the tool bar, then the
// button's tool-tip text.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

const uint8_t TOOLBAR_STATE_ENABLED = TBSTATE_ENABLED;
const uint8_t TOOLBAR_STYLE_BUTTON = 0;
const uint8_t TOOLBAR_STYLE_SEPARATOR = 1;
const uint8_t TOOLBAR_STYLE_CHECK_GROUP = 6;

struct ToolbarButton {
    // Every byte zero first, so the reserved bytes, the item data and the string
    // index are 0 whatever the layout's padding.
    ToolbarButton(int32_t nImage, int32_t nCommand, uint8_t cState, uint8_t cStyle, const char* szTip);

    TBBUTTON m_Button;
    const char* m_szTip;  // Shift-JIS, not owned: the windows pass static texts
};
