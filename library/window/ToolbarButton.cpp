/*
 * Builds one button record: every byte is cleared, then the image index, command, state, style and
 * tip pointer are set.
 */
#include "library/window/ToolbarButton.h"

#include <cstring>

ToolbarButton::ToolbarButton(int32_t nImage, int32_t nCommand, uint8_t cState, uint8_t cStyle, const char* szTip)
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    m_Button.iBitmap = nImage;
    m_Button.idCommand = nCommand;
    m_Button.fsState = cState;
    m_Button.fsStyle = cStyle;
    m_szTip = szTip;
}
