#pragma once
// The size change of the stage settings and its memory report.
//
// The report weighs the typed size against the memory the Editor can have: need is
// twice the cell grids of a stage of the typed size (the new grids are built beside
// the old ones), limit the grids of the stage as it is plus the free memory
// (FreeUndoMemory: the smaller of free physical memory and free address space), and
// possible the undo depth the history would settle on with what is left. All
// figures are 64-bit: a machine with more than 4 GB free does not wrap them.
#include <cstdint>
#include <string>

#include "datamodel/StageData.h"

class StageUndo;
class WindowBase;
class WindowGroup;

// The smallest stage: one screen.
const int32_t STAGE_MIN_WIDTH = SCREEN_CELLS_X;
const int32_t STAGE_MIN_HEIGHT = SCREEN_CELLS_Y;

struct StageMemoryFigures {
    uint64_t nNeed = 0;
    uint64_t nLimit = 0;
    int32_t nPossible = 0;
};
StageMemoryFigures StageMemoryReport(const StageData& stage, int32_t nWidth, int32_t nHeight);

// The two report texts: "%9u KB\r\n%9u KB\r\n" (need, limit) and the undo warning
// "※元に戻せる回数 %d → %d" (empty while the stage's depth still fits).
std::string MemoryReportText(const StageMemoryFigures& figures);
std::string UndoWarningText(const StageMemoryFigures& figures, int32_t nUndoDepth);

enum StageResizeResult : int32_t {
    RESIZE_UNCHANGED = 0,  // the size the stage has: nothing done
    RESIZE_DONE = 1,
    RESIZE_NO_MEMORY = 2,  // refused after the message; the stage keeps its size
};

// Raises the working size to one screen (20 x 15), then changes the stage to it
// with the two directions (1 adds or removes at the left, at the top). A size the
// stage has does nothing. Otherwise the history is freed; a size larger in either
// direction than the free memory holds twice is refused with
// "メモリ不足により、サイズの変更に失敗しました！", and so is one whose grids could not
// be allocated: the stage stays as it was. The message dialog "サイズを変更しています..."
// shows during the change (lpOwner null: none).
StageResizeResult ResizeStage(StageData& stage, StageUndo& undo, int32_t& nWidth, int32_t& nHeight, int32_t nDirX,
                              int32_t nDirY, WindowBase* lpOwner, WindowGroup* lpGroup);
