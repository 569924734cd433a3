#pragma once
// The generated standard art loaded as the Editor loads it, memory surfaces to draw
// into, and reading the dots back.
#include <windows.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "library/window/GdiSurface.h"
#include "tests/support/TestSupport.h"

namespace stageviewtest {

const COLORREF BACKGROUND = RGB(10, 20, 30);

// A temporary project folder holding the standard bitmaps, loaded into the Editor's
// standard surfaces; the animation-set and character-specific bitmap databases
// start empty but for entry 0.
class StageArtTest : public kstest::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 32-bit surface of the size filled with BACKGROUND.
    static void MakeTarget(GdiSurface& surface, int32_t nWidth, int32_t nHeight);
    // The dot as 0x00RRGGBB.
    static uint32_t Dot(const GdiSurface& surface, int32_t x, int32_t y);
    // What a masked copy of the source dot leaves on BACKGROUND (0x00RRGGBB).
    static uint32_t MaskedDot(const GdiSurface& source, int32_t x, int32_t y);
    // Whether every dot of the rectangle is BACKGROUND.
    static bool Untouched(const GdiSurface& surface, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight);
    // Dots of the 32 x 32 (or nSize) destination square at (x, y) that differ from
    // the masked source square at (nSrcX, nSrcY), copied 1:1.
    static int32_t Mismatches(const GdiSurface& target, int32_t x, int32_t y, const GdiSurface& source,
                              int32_t nSrcX, int32_t nSrcY, int32_t nSize);
    // A PNG of the surface under <build>/screenshots.
    static void WriteShot(const GdiSurface& surface, const char* szName);
};

uint32_t Rgb(COLORREF c);

}  // namespace stageviewtest
