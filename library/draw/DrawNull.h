#pragma once
// The Null back end and the frame log. The Null back end opens no window and no
// device: surfaces get their sizes (a bitmap's from its header) and keep no pixels,
// a lock hands out a scratch buffer of the surface's size, and every drawing call
// is written to the log of the frame; DDPresent ends the frame. A test reads a
// frame as a list of NULLDRAWOP records and compares it with a table.
//
// The log is written at the level of the flat DD... functions, so the other back
// ends give the same list for the same drawing while a test has them record
// (DDRecordFrames); otherwise it stays off and costs one test of a flag per call.
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "library/draw/DrawSurface.h"

// One drawing call as it was made (before any redirection by the back end).
struct NULLDRAWOP {
    std::string strOp;      // the function: "DDBlt", "DDFillRect", "DDBltNumber", "Font::Draw", ...
    std::string strTarget;  // surface names: a fixed record's ("BackBuffer"), else the bitmap's
    std::string strSource;  //   file name, else "" (none, or an empty surface outside the table)
    int32_t nTarget = -1;   // index in the fixed surface table, or -1
    int32_t nSource = -1;
    RECT rcDest = {};       // destination rectangle (right and bottom exclusive)
    RECT rcSrc = {};        // source rectangle, or for the effects their further extents
    int32_t nFlags = 0;     // blit flags (1: transparent pixels skipped)
    uint32_t nColor = 0;    // palette number, colour value or modulate colour
    std::vector<int32_t> Params;  // what else the call was given, in argument order
    std::string strText;    // the text drawn

    bool operator==(const NULLDRAWOP& other) const;
    bool operator!=(const NULLDRAWOP& other) const { return !(*this == other); }
};
void PrintTo(const NULLDRAWOP& op, std::ostream* os);
std::string DescribeDrawOp(const NULLDRAWOP& op);

// The operations of the last presented frame, those since the last present, and
// the number of frames presented since DDInit.
const std::vector<NULLDRAWOP>& DDNullLastFrame();
const std::vector<NULLDRAWOP>& DDNullCurrentOps();
int32_t DDNullFrameCount();

// Tests: the DirectDraw and Direct3D back ends record their frames too (from now
// on, and after every DDInit until switched off). The Null back end always does.
void DDRecordFrames(bool bOn);
// Empties the log and the frame count.
void DDNullClearLog();
