/*
 * Implements three colour effects, each with a Direct3D quad drawn under texture-stage settings
 * and a per-pixel path over locked buffers. DDChangePalColor pulls a source image toward one
 * palette colour by a level, DDHalfBlend averages a source image with the target, and
 * DDChangeColor tints a surface toward an RGB colour. Each entry point logs the call and prepares
 * its surfaces. When the Direct3D back end can draw it, the entry point takes a sample surface
 * from DDSampleApartFrom and draws a quad; otherwise it locks the buffers and runs
 * ChangePalColorPixels, HalfBlendPixels or ChangeColorPixels. The per-pixel paths choose
 * DirectDraw or Direct3D arithmetic from the pixel mode, and 8-bit DirectDraw mixes go through the
 * 256 x 256 table hbt.
 */
#include "library/draw/DrawLog.h"
#include "library/draw/PixelEffectColor.h"

#include <algorithm>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/core/Log.h"
#include "library/draw/PixelAccess.h"

namespace {

// These are the kept weights in 255ths for levels 1-4, indexed by level - 1. The hardware table
// feeds the texture factor's alpha, and the pixel table feeds PalColorMix.
const int32_t HARDWARE_WEIGHTS[] = {128, 80, 48, 16};
const int32_t PIXEL_WEIGHTS[] = {128, 64, 32, 16};

// The positions a two-surface effect may touch: target and source both inside.
bool BothInside(const PIXELBUFFER& target, int32_t tx, int32_t ty, const PIXELBUFFER& source, int32_t sx,
                int32_t sy)
{
    return target.Contains(tx, ty) && source.Contains(sx, sy);
}

// Direct3D pixel path of the palette colour: level 1 is the exact average, the
// others a float mix with the pixel-path weight.
struct PalColorMix {
    int32_t nLevel;
    float fKeep;       // the weight in 255ths as a fraction
    CHANNELS colour;   // the palette colour in the format's ranges
    float fr, fg, fb;  // (1 - keep) x colour

    PalColorMix(const PIXELFORMAT& pf, const PALETTEENTRY& e, int32_t nLevel_) : nLevel(nLevel_)
    {
        // Example: level 2 keeps 64 / 255 ≈ 0.251, so channel 200 mixed with colour 0 gives
        // int(200 x 0.251) = 50. Levels above 4 keep 0 and take the colour outright.
        fKeep = static_cast<float>(PalColorPixelWeight(nLevel)) * (1.0f / 255.0f);
        // Palette channels 0-255 are scaled into the format's ranges with truncation: peRed 255
        // with nRedMax 31 gives 31, and peRed 128 gives 15.
        colour = {e.peRed * pf.nRedMax / 255, e.peGreen * pf.nGreenMax / 255, e.peBlue * pf.nBlueMax / 255};
        fr = (1.0f - fKeep) * static_cast<float>(colour.r);
        fg = (1.0f - fKeep) * static_cast<float>(colour.g);
        fb = (1.0f - fKeep) * static_cast<float>(colour.b);
    }
    int32_t Mix(int32_t nSource, int32_t nColour, float fColour) const
    {
        // Level 1 ignores fKeep and returns (s + c) / 2, truncated.
        if (nLevel == 1) return (nSource + nColour) / 2;
        return static_cast<int32_t>(static_cast<float>(nSource) * fKeep + fColour);
    }
    uint32_t Pixel(const PIXELMODE& mode, uint32_t p) const
    {
        if (mode.nDepth == 16) {
            const CHANNELS s = Decode16(p, mode.Format);
            const int32_t r = Mix(s.r, colour.r, fr), g = Mix(s.g, colour.g, fg), b = Mix(s.b, colour.b, fb);
            // For a back-buffer target, green is passed at twice the mix (at level 1, as the
            // unhalved sum s.g + colour.g), while red and blue are passed as mixed.
            if (mode.bBackTarget) return EncodeBack16(mode.BackFormat, r, nLevel == 1 ? s.g + colour.g : g * 2, b);
            return EncodeTexture16(mode.Format, r, g, b);
        }
        const int32_t r = Mix((p >> 16) & 255, colour.r, fr), g = Mix((p >> 8) & 255, colour.g, fg),
                      b = Mix(p & 255, colour.b, fb);
        // 32-bit results always get 255 in the fourth byte, whereas the DirectDraw path keeps the
        // target's fourth byte.
        return WithFourthByte(255, r, g, b);
    }
};

// DirectDraw: every level halves the remaining distance to the colour. A value
// that stops changing stays, so the repetition ends there.
int32_t Halve(int32_t nValue, int32_t nColour, int32_t nLevel)
{
    // Example: value 0 moving toward colour 255 over three levels gives 127, 191 and 223; value
    // 254 toward 255 stops at once, since (254 + 255) >> 1 is 254.
    for (int32_t i = 0; i < nLevel; ++i) {
        const int32_t nNext = (nValue + nColour) >> 1;
        if (nNext == nValue) break;
        nValue = nNext;
    }
    return nValue;
}

uint32_t HalvePixel(const PIXELMODE& mode, uint32_t p, uint32_t nTarget, const PALETTEENTRY& e, uint8_t nIndex,
                    const uint8_t* hbt, int32_t nLevel)
{
    // 8-bit colour walks the mixing table. Each step looks up the mix of the current index with
    // the palette index and stops at an index that maps to itself.
    if (mode.nDepth == 8) {
        uint32_t i = p & 255;
        for (int32_t n = 0; n < nLevel; ++n) {
            const uint32_t nNext = hbt[i * 256 + nIndex];
            if (nNext == i) break;
            i = nNext;
        }
        return i;
    }
    if (mode.nDepth == 16) {
        const PIXELFORMAT& pf = mode.Format;
        const CHANNELS s = Decode16(p, pf);
        // The palette entry is expanded with the same channel maxima as the pixel, so here its
        // channels are treated as values in the format's ranges.
        const int32_t r = Halve(ExpandChannel(s.r, pf.nRedMax), ExpandChannel(e.peRed, pf.nRedMax), nLevel);
        const int32_t g = Halve(ExpandChannel(s.g, pf.nGreenMax), ExpandChannel(e.peGreen, pf.nGreenMax), nLevel);
        const int32_t b = Halve(ExpandChannel(s.b, pf.nBlueMax), ExpandChannel(e.peBlue, pf.nBlueMax), nLevel);
        return EncodeMasked(pf, ReduceChannel(r, pf.nRedMax), ReduceChannel(g, pf.nGreenMax),
                            ReduceChannel(b, pf.nBlueMax));
    }
    // 32-bit keeps the target pixel's fourth byte; this is the only place nTarget is used.
    return WithFourthByte(nTarget >> 24, Halve((p >> 16) & 255, e.peRed, nLevel),
                          Halve((p >> 8) & 255, e.peGreen, nLevel), Halve(p & 255, e.peBlue, nLevel));
}

uint32_t HalfDirect3D(const PIXELMODE& mode, uint32_t s, uint32_t t)
{
    if (mode.nDepth == 16) {
        const CHANNELS a = Decode16(s, mode.Format);
        if (mode.bBackTarget) {
            const CHANNELS b = Decode16(t, mode.BackFormat);
            // The back-buffer target is decoded in the back format while the source stays in the
            // texture format, and the source's green counts twice: (b.g + 2 x a.g) >> 1.
            return EncodeBack16(mode.BackFormat, (a.r + b.r) >> 1, (b.g + 2 * a.g) >> 1, (a.b + b.b) >> 1);
        }
        const CHANNELS b = Decode16(t, mode.Format);
        return EncodeTexture16(mode.Format, (a.r + b.r) >> 1, (a.g + b.g) >> 1, (a.b + b.b) >> 1);
    }
    // Each channel is the truncated average of source and target, with the fourth byte forced to
    // 255.
    return WithFourthByte(255, (((s >> 16) & 255) + ((t >> 16) & 255)) >> 1,
                          (((s >> 8) & 255) + ((t >> 8) & 255)) >> 1, ((s & 255) + (t & 255)) >> 1);
}

// DirectDraw: a transparent (8-bit: index 0) target takes the source as it is.
uint32_t HalfDirectDraw(const PIXELMODE& mode, uint32_t s, uint32_t t, const uint8_t* hbt)
{
    // The table is indexed target-major, as hbt[t * 256 + s].
    if (mode.nDepth == 8) return t == 0 ? s : hbt[t * 256 + s];
    if (mode.nDepth == 16) {
        // A 16-bit target equal to the transparent value takes the source unchanged.
        if (t == mode.nTransparent) return s;
        const PIXELFORMAT& pf = mode.Format;
        const CHANNELS a = Decode16(s, pf), b = Decode16(t, pf);
        auto mix = [](int32_t x, int32_t y, int32_t nMax) {
            // Channels are averaged in 0-255 and then reduced back to the format's range.
            return ReduceChannel((ExpandChannel(x, nMax) + ExpandChannel(y, nMax)) >> 1, nMax);
        };
        return EncodeMasked(pf, mix(a.r, b.r, pf.nRedMax), mix(a.g, b.g, pf.nGreenMax), mix(a.b, b.b, pf.nBlueMax));
    }
    // A 32-bit target matches the transparent value only when all four bytes are equal; it then
    // keeps its own fourth byte under the source's colour.
    if (t == mode.nTransparent) return (t & 0xFF000000u) | (s & 0x00FFFFFFu);
    return WithFourthByte(t >> 24, (((s >> 16) & 255) + ((t >> 16) & 255)) >> 1,
                          (((s >> 8) & 255) + ((t >> 8) & 255)) >> 1, ((s & 255) + (t & 255)) >> 1);
}

struct PalColorStages {
    // This is the texture factor for SetPalColorStages: the hardware weight sits in the top byte
    // and the palette colour in the low three bytes.
    DWORD nFactor;
};

// Stage callback for DDDrawEffectQuad; pContext must point to a PalColorStages. The factor render
// state is set before stage 0 is switched to blend by the factor's alpha.
void SetPalColorStages(const void* pContext)
{
    DDDirectDevice()->SetRenderState(D3DRS_TEXTUREFACTOR, static_cast<const PalColorStages*>(pContext)->nFactor);
    SetStage0(D3DTOP_BLENDFACTORALPHA, D3DTA_TFACTOR, D3DTOP_SELECTARG1, D3DTA_TFACTOR);
}

void SetModulateStages(const void*)
{
    // Stage 0 modulates colour and alpha with D3DTA_DIFFUSE, so the vertex colour given to
    // MakeEffectQuad scales the texture: 0x80FFFFFF in DDHalfBlend, the tint in DDChangeColor.
    SetStage0(D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_DIFFUSE);
}

bool HasPixelDepth(int32_t nDepth)
{
    return nDepth == 8 || nDepth == 16 || nDepth == 32;
}

}  // namespace

int32_t PalColorHardwareWeight(int32_t nLevel)
{
    // Level 0 and negative levels give -1; levels above 4 give 0, which keeps none of the pixel's
    // own colour.
    if (nLevel < 1) return -1;
    return nLevel <= 4 ? HARDWARE_WEIGHTS[nLevel - 1] : 0;
}

int32_t PalColorPixelWeight(int32_t nLevel)
{
    if (nLevel < 1) return -1;
    return nLevel <= 4 ? PIXEL_WEIGHTS[nLevel - 1] : 0;
}

void ChangePalColorPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w,
                          int32_t h, const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent,
                          const PALETTEENTRY* palette, uint8_t nIndex, const uint8_t* hbt, int32_t nLevel)
{
    // Nothing is drawn for a level below 1, a null palette or an unsupported depth.
    if (nLevel < 1 || !palette || !HasPixelDepth(mode.nDepth)) return;
    // 8-bit colour needs DirectDraw and the mixing table; Direct3D 8-bit draws nothing.
    if (mode.bDirect3D ? mode.nDepth == 8 : (mode.nDepth == 8 && !hbt)) return;
    const PALETTEENTRY& e = palette[nIndex];
    // The mix is built once per call even under DirectDraw, where only HalvePixel is used.
    const PalColorMix mix(mode.Format, e, nLevel);
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
            if (!BothInside(target, x + c, y + r, source, sx + c, sy + r)) continue;
            const uint32_t p = ReadPixelValue(source, mode.nDepth, sx + c, sy + r);
            if (bTransparent && p == mode.nTransparent) continue;
            // The target pixel matters only to HalvePixel's 32-bit case, which carries over its
            // fourth byte.
            const uint32_t t = ReadPixelValue(target, mode.nDepth, x + c, y + r);
            WritePixelValue(target, mode.nDepth, x + c, y + r,
                     mode.bDirect3D ? mix.Pixel(mode, p) : HalvePixel(mode, p, t, e, nIndex, hbt, nLevel));
        }
    }
}

void HalfBlendPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                     const PIXELBUFFER& source, int32_t sx, int32_t sy, bool bTransparent, const uint8_t* hbt)
{
    if (!HasPixelDepth(mode.nDepth)) return;
    if (mode.nDepth == 8 && (mode.bDirect3D || !hbt)) return;
    // 8-bit colour: palette index 0 is the empty pixel.
    const uint32_t nSkip = mode.nDepth == 8 ? 0 : mode.nTransparent;
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
            if (!BothInside(target, x + c, y + r, source, sx + c, sy + r)) continue;
            const uint32_t s = ReadPixelValue(source, mode.nDepth, sx + c, sy + r);
            // Transparency is tested on the source here; the DirectDraw test on the target happens
            // inside HalfDirectDraw.
            if (bTransparent && s == nSkip) continue;
            const uint32_t t = ReadPixelValue(target, mode.nDepth, x + c, y + r);
            WritePixelValue(target, mode.nDepth, x + c, y + r,
                     mode.bDirect3D ? HalfDirect3D(mode, s, t) : HalfDirectDraw(mode, s, t, hbt));
        }
    }
}

void ChangeColorPixels(const PIXELMODE& mode, const PIXELBUFFER& target, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue)
{
    // Only 16- and 32-bit colour is tinted, and the target is both read and written without any
    // source.
    if (mode.nDepth != 16 && mode.nDepth != 32) return;
    // A target in the back buffer's own format is read and written in it.
    const PIXELFORMAT& pf = mode.bBackTarget ? mode.BackFormat : mode.Format;
    // Example: bRed 255 with nRedMax 31 scales to 31.
    const int32_t cr = bRed * pf.nRedMax / 255, cg = bGreen * pf.nGreenMax / 255, cb = bBlue * pf.nBlueMax / 255;
    // Example: nAlpha 128, pixel 200 and colour 0 give (128 x 200) >> 8 = 100. nAlpha 0 takes the
    // colour outright.
    auto mix = [nAlpha](int32_t p, int32_t c) { return (nAlpha * p + (256 - nAlpha) * c) >> 8; };
    // The rectangle is clipped with 64-bit ends, so large widths cannot overflow.
    const int32_t top = std::max(y, 0), bottom = static_cast<int32_t>(std::min<int64_t>(int64_t(y) + h, target.nHeight));
    const int32_t left = std::max(x, 0), right = static_cast<int32_t>(std::min<int64_t>(int64_t(x) + w, target.nWidth));
    for (int32_t ty = top; ty < bottom; ++ty) {
        for (int32_t tx = left; tx < right; ++tx) {
            const uint32_t p = ReadPixelValue(target, mode.nDepth, tx, ty);
            uint32_t nOut;
            if (mode.nDepth == 16) {
                const CHANNELS s = Decode16(p, pf);
                // A back-buffer target is encoded with EncodeMasked in the back format, and a
                // texture target with EncodeTexture16.
                nOut = mode.bBackTarget ? EncodeMasked(pf, mix(s.r, cr), mix(s.g, cg), mix(s.b, cb))
                                        : EncodeTexture16(pf, mix(s.r, cr), mix(s.g, cg), mix(s.b, cb));
            } else {
                nOut = WithFourthByte(255, mix((p >> 16) & 255, cr), mix((p >> 8) & 255, cg), mix(p & 255, cb));
            }
            WritePixelValue(target, mode.nDepth, tx, ty, nOut);
        }
    }
}

DDSURFACEDATA* DDSampleApartFrom(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpSource)
{
    // Without a source or its texture data there is nothing to sample.
    if (!lpSource || !lpSource->lpDT) return nullptr;
    // A different surface that has a texture is sampled directly. Otherwise it is copied, and that
    // includes a distinct source without a texture.
    if (lpSource != lpTarget && DDHasTexture(lpSource)) return lpSource;
    // Copied at the same place into the work surface, which must hold all of it
    // and must not be the target the quad renders into.
    DDTEXTUREDATA* work = WorkSD.lpDT;
    // The copy is refused when the work surface is itself the source or target, when there is no
    // device or work texture, when the source has no surface, or when the source size is zero,
    // negative or larger than the work surface.
    if (lpSource == &WorkSD || lpTarget == &WorkSD || !lpDevice || !work || !work->lpSurface || !DDHasTexture(&WorkSD) ||
        !lpSource->lpDT->lpSurface || lpSource->nWidth > WorkSD.nWidth || lpSource->nHeight > WorkSD.nHeight ||
        lpSource->nWidth <= 0 || lpSource->nHeight <= 0)
        return nullptr;
    // The scene is ended before the device copies the surface.
    DDEndScene();
    // The source and destination rectangles are the same, so sx and sy still address the same
    // pixels in the work surface.
    RECT rc = {0, 0, lpSource->nWidth, lpSource->nHeight};
    if (FAILED(DDDirectDevice()->StretchRect(lpSource->lpDT->lpSurface, &rc, work->lpSurface, &rc, D3DTEXF_NONE)))
        return nullptr;
    return &WorkSD;
}

bool DDChangePalColor(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                      DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent,
                      const PALETTEENTRY* palette, const uint8_t* hbt, uint32_t nColorIndex, int32_t nLevel)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDChangePalColor", lpTarget, RECT{x, y, x + nWidth, y + nHeight},
                            lpSource, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nTransparent, nColorIndex, {nLevel}));
    // A negative level draws nothing in either back end.
    if (nLevel <= 0 || !palette) return true;
    // Only the low 8 bits of nColorIndex select the palette entry.
    const uint8_t nIndex = static_cast<uint8_t>(nColorIndex & 255);
    DDPrepareSurface(&lpTarget);
    DDPrepareSurface(&lpSource);
    // The quad is tried only under Direct3D with both surfaces out of system memory. If no sample
    // surface is available, the call falls through to the pixel path.
    if (DDBackEnd() == DDBACKEND_DIRECT3D && !DDInSystemMemory(lpTarget) && !DDInSystemMemory(lpSource)) {
        if (DDSURFACEDATA* lpSample = DDSampleApartFrom(lpTarget, lpSource)) {
            const PALETTEENTRY& e = palette[nIndex];
            // Example: level 2 with colour (255, 0, 0) gives 0x50FF0000, with the weight 80 in the
            // top byte.
            const PalColorStages stages = {(static_cast<DWORD>(PalColorHardwareWeight(nLevel)) << 24) |
                                           (static_cast<DWORD>(e.peRed) << 16) |
                                           (static_cast<DWORD>(e.peGreen) << 8) | e.peBlue};
            EFFECTVERTEX quad[4];
            // The quad's vertex colour is opaque white, so only the stage's factor blend changes
            // the colour.
            MakeEffectQuad(quad, x, y, nWidth, nHeight, 0xFFFFFFFF, sx, sy, lpSample->nTexWidth,
                           lpSample->nTexHeight);
            DDDrawEffectQuad(lpTarget, lpSample, quad, lpSample->lpDT->lpTexture, SetPalColorStages, &stages);
            return true;
        }
    }
    PixelEffectLock lock;
    // A null source also reaches this point and fails here.
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    ChangePalColorPixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(), x, y, nWidth, nHeight,
                         lock.Source(), sx, sy, nTransparent == 1, palette, nIndex, hbt, nLevel);
    return true;
}

bool DDHalfBlend(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                 DDSURFACEDATA* lpSource, int32_t sx, int32_t sy, int32_t nTransparent, const uint8_t* hbt)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDHalfBlend", lpTarget, RECT{x, y, x + nWidth, y + nHeight},
                            lpSource, RECT{sx, sy, sx + nWidth, sy + nHeight},
                            nTransparent, 0, {}));
    DDPrepareSurface(&lpTarget);
    DDPrepareSurface(&lpSource);
    // The half blend also needs a non-virtual back buffer before it draws the quad.
    if (DDBackEnd() == DDBACKEND_DIRECT3D && !DDInSystemMemory(lpTarget) && !DDInSystemMemory(lpSource) && !DeviceState->VirtualBack) {
        if (DDSURFACEDATA* lpSample = DDSampleApartFrom(lpTarget, lpSource)) {
            EFFECTVERTEX quad[4];
            // Diffuse 0x80FFFFFF is white with alpha 0x80, which becomes the texture's alpha
            // weight under SetModulateStages.
            MakeEffectQuad(quad, x, y, nWidth, nHeight, 0x80FFFFFF, sx, sy, lpSample->nTexWidth,
                           lpSample->nTexHeight);
            DDDrawEffectQuad(lpTarget, lpSample, quad, lpSample->lpDT->lpTexture, SetModulateStages, nullptr);
            IDirect3DDevice9* lpDev = DDDirectDevice();
            // After the quad, stage 0's alpha is set to take the texture alpha alone, no longer
            // modulated by the diffuse.
            lpDev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            lpDev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            return true;
        }
    }
    PixelEffectLock lock;
    if (!lpSource || !lock.Lock(lpTarget, lpSource)) return false;
    HalfBlendPixels(CurrentPixelMode(lpTarget, EffectTransparent()), lock.Target(), x, y, nWidth, nHeight,
                    lock.Source(), sx, sy, nTransparent == 1, hbt);
    return true;
}

bool DDChangeColor(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nAlpha,
                   BYTE bRed, BYTE bGreen, BYTE bBlue)
{
    DrawLogScope log;
    if (g_bDrawLogNext)
        log.Record(EffectOp("DDChangeColor", lpSD, RECT{x, y, x + nWidth, y + nHeight},
                            nullptr, RECT{},
                            0, RGB(bRed, bGreen, bBlue), {nAlpha}));
    // Under DirectDraw nothing is drawn; the call is logged and reported as success.
    if (DDBackEnd() != DDBACKEND_DIRECT3D) {
        EcLog("DDrawでは DDChangeColor(DDSURFACEDATA *lpSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE "
              "bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return true;
    }
    DDPrepareSurface(&lpSD);
    if (!DeviceState->VirtualBack) {
        // The surface is sampled from its copy in the work surface, never while it
        // is the render target.
        if (DDSURFACEDATA* lpSample = DDSampleApartFrom(lpSD, lpSD)) {
            // The vertex alpha is 255 - nAlpha and its colour is the tint, so nAlpha 255 gives
            // alpha 0 and nAlpha 0 gives alpha 255.
            const DWORD nDiffuse = (static_cast<DWORD>(255 - nAlpha) << 24) | (static_cast<DWORD>(bRed) << 16) |
                                   (static_cast<DWORD>(bGreen) << 8) | bBlue;
            EFFECTVERTEX quad[4];
            // The quad covers the whole surface from (0, 0); x, y, nWidth and nHeight are used
            // only by the pixel path.
            MakeEffectQuad(quad, 0, 0, lpSD->nWidth, lpSD->nHeight, nDiffuse, 0, 0, lpSample->nTexWidth,
                           lpSample->nTexHeight);
            DDDrawEffectQuad(lpSD, lpSample, quad, lpSample->lpDT->lpTexture, SetModulateStages, nullptr);
            return true;
        }
    }
    PixelEffectLock lock;
    // The pixel path locks only the surface itself, with no source.
    if (!lock.Lock(lpSD, nullptr)) return false;
    // ChangeColorPixels never tests mode.nTransparent, so the tint covers every pixel of the
    // clipped rectangle.
    ChangeColorPixels(CurrentPixelMode(lpSD, 0), lock.Target(), x, y, nWidth, nHeight, nAlpha, bRed, bGreen, bBlue);
    return true;
}
