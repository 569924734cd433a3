#pragma once
// The small framed prompts of the menus and the play scene (the world map's stage
// confirmation, the world-map menu's save and title prompts, the pause and
// continue menus): consecutive entries of the System record's term list, one per
// line, in the menu font's text window, centred on a column, optionally with a
// free 16-dot cell at the left of every line for the cursor.
#include <cstdint>

#include "library/draw/DrawSurface.h"

// The fonts of the Game by role: the menu and message font (16-dot cells) and the
// title font (32-dot cells).
const int32_t GAME_FONT_MENU = 1;
const int32_t GAME_FONT_TITLE = 3;

// The left edge of the box of terms nFirst .. nFirst + nCount - 1 centred on nCentreX:
// nCentreX - 16 x (longest term in characters, + 1 with cursor room) / 2.
int32_t SystemTextColumnX(int32_t nCentreX, int32_t nFirstTerm, int32_t nCount, int32_t bCursorRoom);

// Draws those terms at (x, y) in a box 16 x (longest + 1 with cursor room) wide
// and 16 x nCount high, each term on its own line, after one space when the box
// leaves cursor room. Nothing for nCount 0 or less.
void DrawSystemTextBox(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nFirstTerm, int32_t nCount,
                       int32_t bCursorRoom);
