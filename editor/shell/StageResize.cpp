/*
 * Checks and performs a change of the stage's size and builds the memory report for the typed
 * size. StageMemoryReport compares twice the new grids with the current grids plus FreeUndoMemory,
 * and asks StageUndo::DepthFor for a depth from what remains. The two text functions format those
 * figures. ResizeStage releases the history, refuses growth the free memory cannot hold, and calls
 * SetSize under a progress message, treating bad_alloc as the same refusal.
 */
#include "editor/shell/StageResize.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "editor/controls/MessageDialog.h"
#include "editor/shell/StageUndo.h"
#include "library/core/MessageBox.h"

namespace {
const char* const MSG_RESIZE_NO_MEMORY = "メモリ不足により、サイズの変更に失敗しました！";
const char* const MSG_RESIZING = "サイズを変更しています...";
const char* const CAPTION_RESIZING = "ステージサイズの変更";
}  // namespace

StageMemoryFigures StageMemoryReport(const StageData& stage, int32_t nWidth, int32_t nHeight)
{
    StageMemoryFigures figures;
    figures.nNeed = 2 * StageData::GridBytes(nWidth, nHeight);
    figures.nLimit = StageData::GridBytes(stage.m_nWidth, stage.m_nHeight) + FreeUndoMemory();
    // Clamped at 0 because the figures are unsigned: a need above the limit would otherwise wrap
    // to a huge value.
    const uint64_t nLeft = figures.nLimit > figures.nNeed ? figures.nLimit - figures.nNeed : 0;
    figures.nPossible = StageUndo::DepthFor(stage.m_nUndoDepth, nLeft, stage);
    return figures;
}

std::string MemoryReportText(const StageMemoryFigures& figures)
{
    char szText[96];
    // Shifting by 10 gives whole kilobytes, rounded down: 1536 bytes print as 1 KB.
    std::snprintf(szText, sizeof(szText), "%9llu KB\r\n%9llu KB\r\n",
                  static_cast<unsigned long long>(figures.nNeed >> 10),
                  static_cast<unsigned long long>(figures.nLimit >> 10));
    return szText;
}

std::string UndoWarningText(const StageMemoryFigures& figures, int32_t nUndoDepth)
{
    if (figures.nPossible >= nUndoDepth) return std::string();
    char szText[64];
    std::snprintf(szText, sizeof(szText), "※元に戻せる回数 %d → %d", static_cast<int>(nUndoDepth),
                  static_cast<int>(figures.nPossible));
    return szText;
}

StageResizeResult ResizeStage(StageData& stage, StageUndo& undo, int32_t& nWidth, int32_t& nHeight, int32_t nDirX,
                              int32_t nDirY, WindowBase* lpOwner, WindowGroup* lpGroup)
{
    if (nWidth < STAGE_MIN_WIDTH) nWidth = STAGE_MIN_WIDTH;
    if (nHeight < STAGE_MIN_HEIGHT) nHeight = STAGE_MIN_HEIGHT;
    if (nWidth == stage.m_nWidth && nHeight == stage.m_nHeight) return RESIZE_UNCHANGED;
    // The history is released before the memory check and stays released if the change is then
    // refused.
    undo.Release();
    const uint64_t nNeed = 2 * StageData::GridBytes(nWidth, nHeight);
    const bool bGrows = nWidth > stage.m_nWidth || nHeight > stage.m_nHeight;
    // A size smaller in both directions skips this check.
    if (bGrows && FreeUndoMemory() < nNeed) {
        ErrorBoxF(MSG_RESIZE_NO_MEMORY);
        return RESIZE_NO_MEMORY;
    }
    bool bFailed = false;
    {
        // The message dialog lives only in this block, so it is gone before any error box.
        std::unique_ptr<MessageDialogScope> message;
        if (lpOwner)
            message.reset(new MessageDialogScope(lpOwner, lpGroup, MSG_RESIZING, CAPTION_RESIZING, lpOwner,
                                                 MESSAGE_CENTRED, 1));
        try {
            // Any direction other than 1 is passed as 0.
            stage.SetSize(nWidth, nHeight, nDirX == 1 ? 1 : 0, nDirY == 1 ? 1 : 0);
        } catch (const std::bad_alloc&) {
            bFailed = true;
        }
    }
    if (bFailed) {
        ErrorBoxF(MSG_RESIZE_NO_MEMORY);
        return RESIZE_NO_MEMORY;
    }
    return RESIZE_DONE;
}
