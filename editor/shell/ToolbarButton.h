#pragma once
// The tool-bar button record of the Editor's windows (one type with the window
// toolkit's, which adds the buttons) and the state and style values they use.
#include "library/window/ToolbarButton.h"

const uint8_t TOOLBAR_STATE_ENABLED = TBSTATE_ENABLED;
const uint8_t TOOLBAR_STYLE_BUTTON = 0;
const uint8_t TOOLBAR_STYLE_SEPARATOR = 1;
const uint8_t TOOLBAR_STYLE_CHECK_GROUP = 6;
