#include "library/draw/DrawFade.h"

#include <cmath>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawLog.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawUnPal.h"
#include "library/draw/QuadBatch.h"

namespace {

const double RADIANS_PER_DEGREE = 0.017453292519943295;

// Each back end keeps its own pair of angles.
double g_dD3DFadeOut = 90.0;
double g_dD3DFadeIn = 0.0;
double g_dDDFadeOut = 90.0;
double g_dDDFadeIn = 0.0;
double g_dNullFadeOut = 90.0;
double g_dNullFadeIn = 0.0;

// Direct3D: a black quad over the back buffer whose opacity is the share of the
// colour, queued with the blits and fills as a fill of the texture factor (its
// drawing is theirs: a quad drawn apart from a vertex buffer of its own costs the
// software renderer of Wine a second of set-up the first time, and each frame a
// wait for the draw before that read the buffer). False when the scene or the
// render target cannot be had.
bool DrawFadeQuad(double dAngle)
{
    DDSURFACEDATA* lpTarget = &BackBuffer;
    DDMapBackBuffer(&lpTarget);
    if (!lpTarget->lpDT) return false;
    if (!DDBeginScene() || !DDBindQuadTarget(lpTarget)) return false;
    const DWORD nColor = static_cast<DWORD>(255 - FadeAlpha255(dAngle)) << 24;
    const QUADSTAGE stage = {D3DTOP_SELECTARG2, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TFACTOR, nColor};
    const RECT rc = {0, 0, lpTarget->nWidth, lpTarget->nHeight};
    const float l = -0.5f, t = -0.5f;
    const float r = static_cast<float>(rc.right) - 0.5f, b = static_cast<float>(rc.bottom) - 0.5f;
    const QUADVERTEX quad[4] = {
        {l, t, 0.0f, 1.0f, nColor, 0, 0},
        {l, b, 0.0f, 1.0f, nColor, 0, 0},
        {r, t, 0.0f, 1.0f, nColor, 0, 0},
        {r, b, 0.0f, 1.0f, nColor, 0, 0},
    };
    DDQueueQuad(nullptr, stage, rc, quad);
    DDRestoreStandingTarget();
    return true;
}

// DirectDraw: 8-bit colour mixes the palette and shows it; the other depths mix the
// snapshot into the back buffer.
void DrawFadeDirectDraw(double dAngle, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed,
                        int32_t nGreen, int32_t nBlue, const PALETTEENTRY* source)
{
    const int32_t w = FadeWeight256(dAngle);
    if (ColorDepth == 8) {
        if (!palette || nFirst < 0 || nLast >= PALETTE_SIZE || nFirst > nLast) return;
        DDBlendPaletteEntries(palette, nFirst, nLast, w, nRed, nGreen, nBlue, source);
        if (lpDDPalette) lpDDPalette->SetEntries(0, nFirst, nLast - nFirst + 1, palette + nFirst);
    } else {
        DDFade_UnPal(&BackBuffer, w, nRed, nGreen, nBlue, &SnapshotSurface);
    }
}

void TakeSnapshot()
{
    DDBlt(&SnapshotSurface, 0, 0, BackBuffer.nWidth, BackBuffer.nHeight, &BackBuffer, 0, 0, 0);
}

}  // namespace

bool FadeOutStep(double& dAngle, double dStep)
{
    if (dAngle > 0) {
        dAngle -= dStep;
        if (dAngle < 0) dAngle = 0;
        return false;
    }
    dAngle = 90.0;
    return true;
}

bool FadeInStep(double& dAngle, double dStep)
{
    if (dAngle < 90.0) {
        dAngle += dStep;
        if (dAngle > 90.0) dAngle = 90.0;
        return false;
    }
    dAngle = 0.0;
    return true;
}

int32_t FadeAlpha255(double dAngle)
{
    return static_cast<int32_t>(std::sin(dAngle * RADIANS_PER_DEGREE) * 255);
}

int32_t FadeWeight256(double dAngle)
{
    return static_cast<int32_t>(std::sin(dAngle * RADIANS_PER_DEGREE) * 256);
}

namespace {
NULLDRAWOP FadeOp(const char* szOp, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen, int32_t nBlue,
                  double dStep, uint8_t bFinish)
{
    NULLDRAWOP op = DrawOp(szOp, &BackBuffer, nullptr);
    op.Params = {nFirst, nLast, nRed, nGreen, nBlue, static_cast<int32_t>(dStep * 1000), bFinish};
    return op;
}
}  // namespace

bool DDFadeOut(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen, int32_t nBlue,
               double dStep, const PALETTEENTRY* source, uint8_t bFinish)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(FadeOp("DDFadeOut", nFirst, nLast, nRed, nGreen, nBlue, dStep, bFinish));
    return g_lpDrawBackEnd->Fade(0, palette, nFirst, nLast, nRed, nGreen, nBlue, dStep, source, bFinish);
}

bool DDFadeIn(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen, int32_t nBlue,
              double dStep, const PALETTEENTRY* source, uint8_t bFinish)
{
    DrawLogScope log;
    if (g_bDrawLogNext) log.Record(FadeOp("DDFadeIn", nFirst, nLast, nRed, nGreen, nBlue, dStep, bFinish));
    return g_lpDrawBackEnd->Fade(1, palette, nFirst, nLast, nRed, nGreen, nBlue, dStep, source, bFinish);
}

bool DDFadeDirect3D(int32_t bIn, PALETTEENTRY*, int32_t, int32_t, int32_t, int32_t, int32_t, double dStep,
                    const PALETTEENTRY*, uint8_t bFinish)
{
    if (!lpDevice) return false;
    double& dAngle = bIn ? g_dD3DFadeIn : g_dD3DFadeOut;
    if (bFinish) dAngle = bIn ? 90.0 : 0.0;
    if (!DrawFadeQuad(dAngle)) return false;
    return bIn ? FadeInStep(dAngle, dStep) : FadeOutStep(dAngle, dStep);
}

bool DDFadeDirectDraw(int32_t bIn, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed,
                      int32_t nGreen, int32_t nBlue, double dStep, const PALETTEENTRY* source, uint8_t bFinish)
{
    double& dAngle = bIn ? g_dDDFadeIn : g_dDDFadeOut;
    // The snapshot is taken at the start of a fade: full picture for a fade-out,
    // none for a fade-in.
    if (dAngle == (bIn ? 0.0 : 90.0) && ColorDepth != 8) TakeSnapshot();
    if (bFinish) dAngle = bIn ? 90.0 : 0.0;
    DrawFadeDirectDraw(dAngle, palette, nFirst, nLast, nRed, nGreen, nBlue, source);
    return bIn ? FadeInStep(dAngle, dStep) : FadeOutStep(dAngle, dStep);
}

bool DDFadeNull(int32_t bIn, PALETTEENTRY*, int32_t, int32_t, int32_t, int32_t, int32_t, double dStep,
                const PALETTEENTRY*, uint8_t bFinish)
{
    double& dAngle = bIn ? g_dNullFadeIn : g_dNullFadeOut;
    if (bFinish) dAngle = bIn ? 90.0 : 0.0;
    return bIn ? FadeInStep(dAngle, dStep) : FadeOutStep(dAngle, dStep);
}
