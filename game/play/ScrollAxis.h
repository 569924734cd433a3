#pragma once
// ScrollAxis: one view axis of a stage (horizontal or vertical): the view position
// in map dots, the limits it is held to, the extent of the stage proper and of the
// world around it, the map's row pitch, and the automatic scroll.
//
// Map dots include the margin of 10 cells on every side of the stage: the stage's
// first cell begins at dot 320.
#include <cstdint>

const int32_t MAP_MARGIN_CELLS = 10;
const int32_t MAP_MARGIN_DOTS = MAP_MARGIN_CELLS * 32;

struct ScrollAxis {
    double m_dPos = 0.0;       // left or top edge of the view
    int32_t m_bAtLimit = 0;    // the last Clamp held the position or found it at a limit
    int32_t m_nAxis = 0;       // 0 horizontal, 1 vertical
    int32_t m_nViewSize = 640;
    int32_t m_nMin = 0;        // lowest view position
    int32_t m_nMax = 0;        // highest view end (position + view size)
    int32_t m_nAreaStart = 0;  // first dot of the stage proper
    int32_t m_nAreaEnd = 0;    // end of the stage proper
    int32_t m_nMargin = MAP_MARGIN_CELLS;
    int32_t m_nWorldSize = 0;  // objects at or beyond it have left the world
    int32_t m_nCells = 0;      // cells including both margins
    int32_t m_nPitch = 0;      // horizontal: the map's row pitch; vertical: the cells
    int32_t m_nShift = 0;      // horizontal: log2 of the pitch; vertical: 0
    double m_dAutoSpeed = 0.0; // automatic scroll per logic step
    int32_t m_bAuto = 0;

    // Holds the position inside m_nMin .. m_nMax - view size (the lower limit wins).
    void Clamp();
    // One logic step of the automatic scroll, then Clamp.
    void Advance();
    // nTenths: tenths of a dot per frame, spread over the frame's logic steps.
    void SetAutoScroll(int32_t bOn, int32_t nTenths, int32_t nLogicSteps);
    // The first and last cell the view may show (each only when its flag is on).
    void SetLimits(int32_t nFirst, int32_t nLast, int32_t bUseFirst, int32_t bUseLast);
};

// The number of halvings of n until it reaches 0 (the row shift of a map whose
// rows hold n + 1 cells: 19 gives 5).
int32_t HalvingsToZero(int32_t n);
