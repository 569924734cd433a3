#pragma once
// Choices of two game-system settings: the colour mode of the bitmaps
// (m_nBitmapMode) and the font face of the Game's texts (m_nFont). The stored value
// is the row; each table ends with one empty string.
#include <cstdint>

const int32_t BITMAP_MODE_COUNT = 2;
extern const char* const BitmapModeTable[BITMAP_MODE_COUNT + 1];

const int32_t FONT_FACE_COUNT = 122;
const int32_t FONT_FACE_DEFAULT = 60;  // "ＭＳ Ｐゴシック", the recommended face
extern const char* const FontFaceTable[FONT_FACE_COUNT + 1];

// The face name of a stored font number. A number outside the table (a damaged or
// foreign file) names the default face rather than reading past the table.
const char* FontFaceName(int32_t nFont);
