#pragma once
// Sizes of a rectangle counting its far edge: a rectangle from 10 to 10 is one dot wide.
// The tool windows store their placement with these.
#include <windows.h>

#include <cstdint>

inline int32_t RectWidth(const RECT& rc)
{
    return rc.right - rc.left + 1;
}

inline int32_t RectHeight(const RECT& rc)
{
    return rc.bottom - rc.top + 1;
}
