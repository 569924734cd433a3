#pragma once
// Vocabulary of the database records. The table ends with one empty string; the
// constant counts the choices.
#include <cstdint>

// The direction of a sword position's attack (SwordFrameRecord::m_nDirection).
const int32_t SWORD_DIRECTION_COUNT = 4;
extern const char* const SwordDirectionNames[SWORD_DIRECTION_COUNT + 1];
