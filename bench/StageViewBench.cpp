// Stage view benchmark: the Editor's stage view drawn into its 640 x 480 picture
// (a 32-bit DIB section, as the view has) on the largest stage, 512 x 512 cells with
// every block, character and item cell placed, with the generated standard art.
// Prints the time of one frame at many scroll positions, and of frames with a
// rectangle preview over the whole stage; for comparison, one frame that draws such
// a preview cell by cell over the whole stage and lets GDI clip it. Exits with 2
// when the 95th percentile of either frame reaches 10 ms.
//
// Usage: stage_view_bench [positions] [--art=folder]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "datamodel/StageData.h"
#include "datamodel/WorldMapData.h"
#include "editor/controls/CellDrawing.h"
#include "editor/shell/ProjectLoad.h"
#include "editor/shell/StageViewDraw.h"
#include "library/core/SerializableRecord.h"

namespace {

const int32_t STAGE_SIDE = 512;

void FillStage(StageData& stage)
{
    stage.SetSize(STAGE_SIDE, STAGE_SIDE, 0, 0);
    for (int32_t y = 0; y < STAGE_SIDE; ++y)
        for (int32_t x = 0; x < STAGE_SIDE; ++x) {
            const int32_t i = stage.CellIndex(x, y);
            cEdBlock& block = stage.m_cgBlock[i];
            block.m_nGraphicNo = static_cast<int16_t>(1 + (x + y) % 119);
            cEdChara& chara = stage.m_cgChara[i];
            chara.m_nGraphicNo = static_cast<int16_t>(1 + (x * 7 + y) % 119);
            chara.m_nGraphicShift = static_cast<int16_t>(x % 4);
            chara.m_bFaceRight = static_cast<int8_t>(y % 2);
            cEdItem& item = stage.m_cgItem[i];
            item.m_nGraphicNo = static_cast<int16_t>(1 + (x + y * 3) % 119);
        }
}

// Frame times in ms. On a shared machine the slowest frames are mostly the
// scheduler's; the median and the 95th percentile show the drawing's own cost.
struct Figures {
    double dMean;
    double dMedian;
    double dP95;
    double dMax;
};

template <class F>
Figures TimeFrames(int32_t nFrames, F fnFrame)
{
    std::vector<double> times;
    for (int32_t n = 0; n < nFrames; ++n) {
        const double t0 = Now();
        fnFrame(n);
        times.push_back((Now() - t0) * 1000.0);
    }
    Figures f = {0.0, 0.0, 0.0, 0.0};
    for (double d : times) f.dMean += d;
    f.dMean /= static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    f.dMedian = times[times.size() / 2];
    f.dP95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    f.dMax = times.back();
    return f;
}

void PrintFigures(const char* szWhat, const Figures& f)
{
    printf("%s: mean %.2f ms, median %.2f, 95th percentile %.2f, most %.2f\n", szWhat, f.dMean, f.dMedian, f.dP95,
           f.dMax);
}

// The scroll position of frame n of nFrames: a walk over the whole stage.
StageViewport ViewAt(int32_t n, int32_t nFrames)
{
    const int32_t nRange = STAGE_SIDE - 20;
    StageViewport view{0, 0, 640, 480};
    view.nScrollX = static_cast<int32_t>((static_cast<int64_t>(n) * 7919) % (nRange + 1));
    view.nScrollY = static_cast<int32_t>((static_cast<int64_t>(n) * nRange) / (nFrames > 1 ? nFrames - 1 : 1));
    if (view.nScrollY > STAGE_SIDE - 15) view.nScrollY = STAGE_SIDE - 15;
    return view;
}

}  // namespace

int main(int argc, char** argv)
{
    int32_t nPositions = 100;
    std::string strArt = KS_ART_DIR;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--art=", 6) == 0) strArt = argv[i] + 6;
        else nPositions = std::max(1, atoi(argv[i]));
    }
    if (!SetCurrentDirectoryA(strArt.c_str())) {
        printf("cannot enter the art folder %s\n", strArt.c_str());
        return 1;
    }
    SetDataVersion(DATA_VERSION, 0);
    ProjectWorldMap.m_strBackImage.clear();
    if (!LoadProjectBitmaps()) {
        printf("the standard art could not be loaded from %s\n", strArt.c_str());
        return 1;
    }
    const double tFill = Now();
    FillStage(OpenStage);
    printf("stage %d x %d, every block, character and item cell placed (%.0f ms to fill)\n", STAGE_SIDE, STAGE_SIDE,
           (Now() - tFill) * 1000.0);

    GdiSurface picture;
    picture.CreateDib(640, 480, 32, 0);
    CheckedVector<cEdBlock> blocks(4);
    CheckedVector<cEdChara> charas(4);
    CheckedVector<cEdItem> items(4);
    for (int32_t i = 0; i < 4; ++i) {
        blocks[i].m_nGraphicNo = static_cast<int16_t>(10 + i);
        charas[i].m_nGraphicNo = static_cast<int16_t>(20 + i);
        items[i].m_nGraphicNo = static_cast<int16_t>(30 + i);
    }
    CursorFrameState state = {};
    state.nBrushWidth = state.nBrushHeight = 2;
    state.nCornerX = state.nCornerY = 64;
    state.brush = BrushVectors{&blocks, &charas, &items};

    // Warm the caches of GDI and of the heap before timing.
    DrawStageView(picture, OpenStage, ViewAt(0, nPositions), state);

    // What the time goes to: each layer alone.
    auto part = [&](const char* szName, auto fnFrame) {
        const Figures f = TimeFrames(nPositions, fnFrame);
        PrintFigures(szName, f);
    };
    printf("each layer alone\n");
    part("  black", [&](int32_t) { picture.Fill(RGB(0, 0, 0)); });
    part("  cells", [&](int32_t n) { DrawStageCells(picture, OpenStage, ViewAt(n, nPositions)); });
    part("  grid", [&](int32_t n) { DrawStageGrid(picture, ViewAt(n, nPositions)); });
    part("  centre lines", [&](int32_t) { DrawCentreLines(picture); });
    const Figures plain = TimeFrames(nPositions, [&](int32_t n) {
        DrawStageView(picture, OpenStage, ViewAt(n, nPositions), state);
    });
    printf("whole view at %d scroll positions\n", nPositions);
    PrintFigures("  frame", plain);

    state.nDrawTool = PEN_RECTANGLE;
    state.bLeftDown = state.bDragActive = 1;
    state.ptRectOrigin = POINT{0, 0};
    state.nCursorX = state.nCursorY = STAGE_SIDE - 1;
    state.bShift = 1;  // all three kinds of the brush
    const Figures rect = TimeFrames(nPositions, [&](int32_t n) {
        DrawStageView(picture, OpenStage, ViewAt(n, nPositions), state);
    });
    printf("whole view with a whole-stage rectangle preview of all three kinds\n");
    PrintFigures("  frame", rect);

    // For comparison: the preview's cells drawn over the whole stage, clipped by GDI.
    const StageViewport view = ViewAt(nPositions / 2, nPositions);
    const Figures whole = TimeFrames(1, [&](int32_t) {
        for (int32_t y = 0; y < STAGE_SIDE; ++y)
            for (int32_t x = 0; x < STAGE_SIDE; ++x)
                DrawBrushCell(picture, (x - view.nScrollX) * 32, (y - view.nScrollY) * 32, state,
                              y % 2 * 2 + x % 2);
    });
    printf("the same preview drawn whole, cell by cell: %.0f ms\n", whole.dMean);
    return plain.dP95 < 10.0 && rect.dP95 < 10.0 ? 0 : 2;
}
