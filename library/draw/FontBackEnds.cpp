// Font under each back end: a GDI font drawn into the work surface and blitted
// with the transparent colour under DirectDraw; a D3DX font drawn through its
// sprite straight onto the target under Direct3D.
#include <d3dx9.h>

#include <algorithm>
#include <cstring>

#include "library/core/AppState.h"
#include "library/core/ComRelease.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawRestore.h"
#include "library/draw/Font.h"
#include "library/core/Log.h"
#include "library/draw/PixelFormat.h"
#include "library/core/StringUtil.h"

namespace {

const size_t D3DX_FACE_BYTES = 32;  // the face name a D3DX font keeps
bool g_bKeepRenderedTexts = true;
int64_t g_nTextRenders = 0;

class GdiGlyphs : public GlyphTarget {
public:
    explicit GdiGlyphs(HDC hDC) : m_hDC(hDC) {}
    void DrawGlyphs(int32_t x, int32_t y, const char* p, int32_t n) override { TextOutA(m_hDC, x, y, p, n); }
    SIZE MeasureGlyphs(const char* p, int32_t n) override
    {
        SIZE size = {0, 0};
        if (!GetTextExtentPoint32A(m_hDC, p, n, &size)) size = SIZE{0, 0};
        return size;
    }

private:
    HDC m_hDC;
};

class D3DXGlyphs : public GlyphTarget {
public:
    D3DXGlyphs(ID3DXFont* lpFont, ID3DXSprite* lpSprite, D3DCOLOR nColor)
        : m_lpFont(lpFont), m_lpSprite(lpSprite), m_nColor(nColor)
    {
    }
    void DrawGlyphs(int32_t x, int32_t y, const char* p, int32_t n) override
    {
        RECT rc = {x, y, x, y};
        m_lpFont->DrawTextA(m_lpSprite, p, n, &rc, DT_NOCLIP, m_nColor);
    }
    SIZE MeasureGlyphs(const char* p, int32_t n) override
    {
        RECT rc = {0, 0, 0, 0};
        m_lpFont->DrawTextA(m_lpSprite, p, n, &rc, DT_CALCRECT, m_nColor);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }

private:
    ID3DXFont* m_lpFont;
    ID3DXSprite* m_lpSprite;
    D3DCOLOR m_nColor;
};

// The work surface's device context with the font selected for GDI text.
class WorkSurfaceDC {
public:
    WorkSurfaceDC(DDSURFACEDATA& work, HFONT hFont, COLORREF nColor)
        : m_lpSurface(work.lpDD ? work.lpDD->lpDDSurface : nullptr)
    {
        if (!m_lpSurface || FAILED(m_lpSurface->GetDC(&m_hDC))) {
            m_hDC = nullptr;
            return;
        }
        m_hOldFont = SelectObject(m_hDC, hFont);
        SetBkMode(m_hDC, TRANSPARENT);
        SetTextColor(m_hDC, nColor);
    }
    ~WorkSurfaceDC()
    {
        if (!m_hDC) return;
        SelectObject(m_hDC, m_hOldFont);
        m_lpSurface->ReleaseDC(m_hDC);
    }
    WorkSurfaceDC(const WorkSurfaceDC&) = delete;
    WorkSurfaceDC& operator=(const WorkSurfaceDC&) = delete;
    HDC DC() const { return m_hDC; }

private:
    IDirectDrawSurface7* m_lpSurface;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
};

}  // namespace

bool Font::CreateDirectDraw()
{
    return CreateGdiFontAndWork();
}

// Without a device the GDI font only measures; nothing is drawn.
bool Font::CreateNull()
{
    return CreateGdiFontAndWork();
}

bool Font::CreateDirect3D()
{
    if (!lpDevice) return false;
    char szFace[D3DX_FACE_BYTES];
    BoundedCopy(szFace, sizeof szFace, m_szFaceName);
    // A font or sprite that cannot be made stays null and draws nothing.
    if (FAILED(D3DXCreateFontA(lpDevice, m_nFontHeight, 0, 0, 1, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH, szFace, &m_lpD3DXFont)))
        m_lpD3DXFont = nullptr;
    if (FAILED(D3DXCreateSprite(lpDevice, &m_lpSprite))) m_lpSprite = nullptr;
    return CreateWorkSurface();
}

SIZE Font::MeasureDirect3D(const char* szText)
{
    if (!m_lpD3DXFont) return SIZE{0, 0};
    D3DXGlyphs glyphs(m_lpD3DXFont, nullptr, m_nTextColor);
    return MeasureProportional(glyphs, szText);
}

SIZE Font::MeasureDirectDraw(const char* szText)
{
    WorkSurfaceDC dc(m_Work, m_hFont, m_nTextColor);
    if (!dc.DC()) return SIZE{0, 0};
    GdiGlyphs glyphs(dc.DC());
    return MeasureProportional(glyphs, szText);
}

// The GDI font measured in a memory device context: no surface holds pixels.
SIZE Font::MeasureNull(const char* szText)
{
    if (!m_hFont) return SIZE{0, 0};
    HDC hDC = CreateCompatibleDC(nullptr);
    if (!hDC) return SIZE{0, 0};
    HGDIOBJ hOld = SelectObject(hDC, m_hFont);
    GdiGlyphs glyphs(hDC);
    const SIZE size = MeasureProportional(glyphs, szText);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    return size;
}

bool Font::RenderText(RenderedText& text)
{
    FillTransparent(&text.surface, 0, 0, text.size.cx, text.size.cy);
    WorkSurfaceDC dc(text.surface, m_hFont, m_nTextColor);
    if (!dc.DC()) return false;
    GdiGlyphs glyphs(dc.DC());
    LayoutText(glyphs, 0, 0, text.strText.c_str(), text.bPictures);
    ++m_nTextRenders;
    ++g_nTextRenders;
    return true;
}

void SetKeepRenderedTexts(bool bKeep)
{
    g_bKeepRenderedTexts = bKeep;
}

int64_t TextRendersSoFar()
{
    return g_nTextRenders;
}

DDSURFACEDATA* Font::RenderedTextSurface(const char* szText, bool bPictures, SIZE& size)
{
    if (!szText || !szText[0] || !lpDirectDraw || !g_bKeepRenderedTexts) return nullptr;
    const uint32_t nUse = ++m_nRenderUse;
    for (std::unique_ptr<RenderedText>& p : m_RenderedTexts) {
        RenderedText& text = *p;
        if (text.bPictures != bPictures || text.nTransparent != SurfaceTransparent || text.nColor != m_nTextColor ||
            text.strText != szText)
            continue;
        IDirectDrawSurface7* lpSurface = text.surface.lpDD ? text.surface.lpDD->lpDDSurface : nullptr;
        if (!lpSurface) return nullptr;
        // A lost surface (a mode change, another program full screen) is rendered
        // again once it is back.
        if (lpSurface->IsLost() == DDERR_SURFACELOST && (FAILED(lpSurface->Restore()) || !RenderText(text)))
            return nullptr;
        text.nLastUse = nUse;
        size = text.size;
        return &text.surface;
    }
    const SIZE measured = Measure(szText);
    if (measured.cx <= 0 || measured.cy <= 0) return nullptr;
    // A text that changes (a score, the frame rate) mostly keeps its size: the surface
    // of a text of that size not drawn lately is rendered over rather than made anew.
    RenderedText* pOldest = nullptr;
    RenderedText* pSameSize = nullptr;
    for (std::unique_ptr<RenderedText>& p : m_RenderedTexts) {
        RenderedText& text = *p;
        if (!pOldest || text.nLastUse < pOldest->nLastUse) pOldest = &text;
        const bool bStale = nUse - text.nLastUse > static_cast<uint32_t>(RENDERED_TEXTS_KEPT);
        if (bStale && text.size.cx == measured.cx && text.size.cy == measured.cy && text.surface.lpDD &&
            (!pSameSize || text.nLastUse < pSameSize->nLastUse))
            pSameSize = &text;
    }
    RenderedText* pText = pSameSize;
    if (!pText && static_cast<int32_t>(m_RenderedTexts.size()) < RENDERED_TEXTS_KEPT) {
        m_RenderedTexts.push_back(std::unique_ptr<RenderedText>(new RenderedText));
        pText = m_RenderedTexts.back().get();
    } else if (!pText) {
        pText = pOldest;
        DDReleaseSurface(&pText->surface);
    }
    pText->strText = szText;
    pText->bPictures = bPictures;
    pText->nTransparent = SurfaceTransparent;
    pText->nColor = m_nTextColor;
    pText->size = measured;
    pText->nLastUse = nUse;
    const bool bHasSurface = pText == pSameSize;
    if ((!bHasSurface && !DDCreateSurface(&pText->surface, measured.cx, measured.cy, 1, 0, 0, 0, 0)) ||
        !RenderText(*pText)) {
        // Forgotten at once: the caller draws through the work surface.
        DDReleaseSurface(&pText->surface);
        pText->strText.clear();
        pText->nLastUse = 0;
        return nullptr;
    }
    size = measured;
    return &pText->surface;
}

void Font::ForgetRenderedTexts()
{
    for (std::unique_ptr<RenderedText>& p : m_RenderedTexts) DDReleaseSurface(&p->surface);
    m_RenderedTexts.clear();
}

void Font::DrawDirectDraw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    if (!m_hFont || !HasWorkSurface()) return;
    SIZE kept = {0, 0};
    if (DDSURFACEDATA* lpText = RenderedTextSurface(szText, bPictures, kept)) {
        DDBlt(lpDest, x, y, kept.cx, kept.cy, lpText, 0, 0, 1);
        if (bPictures) DrawPictureLetters(lpDest, x, y, szText);
        return;
    }
    const SIZE size = Measure(szText);
    if (size.cx > 0 && size.cy > 0) {
        FillTransparent(&m_Work, 0, 0, size.cx, size.cy);
        {
            WorkSurfaceDC dc(m_Work, m_hFont, m_nTextColor);
            if (!dc.DC()) return;
            GdiGlyphs glyphs(dc.DC());
            LayoutText(glyphs, 0, 0, szText, bPictures);
            ++g_nTextRenders;
        }
        // Transparent text costs one colour-keyed blit.
        DDBlt(lpDest, x, y, size.cx, size.cy, &m_Work, 0, 0, 1);
    }
    if (bPictures) DrawPictureLetters(lpDest, x, y, szText);
}

void Font::DrawThroughSprite(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    if (!DDBeginScene() || !DDSetRenderTarget(lpTarget)) return;
    IDirect3DDevice9* lpDev = DDDirectDevice();  // the sprite draws past the quad batch
    // The sprite does not save and restore the whole device state around the text
    // (a costly copy each time); the layer's own states are set again after it.
    if (SUCCEEDED(m_lpSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE | D3DXSPRITE_DONOTSAVESTATE))) {
        // Glyphs land on whole dots, as everything else is drawn: no filtering
        // between texels (the sprite would filter linearly and blur them).
        lpDev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        lpDev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        D3DXGlyphs glyphs(m_lpD3DXFont, m_lpSprite, m_nTextColor);
        LayoutText(glyphs, x, y, szText, bPictures);
        m_lpSprite->End();
        lpDev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        DDSetDefaultRenderStates();
    }
    DDRestoreStandingTarget();
    if (bPictures) DrawPictureLetters(lpTarget, x, y, szText);
}

void Font::DrawDirect3D(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    if (!m_lpD3DXFont || !m_lpSprite || !lpDevice) return;
    DDResolveSurface(&lpDest);
    DDMapBackBuffer(&lpDest);
    if (!lpDest || !lpDest->lpDT) return;
    if (!lpDest->lpDT->bSystemMemory) {
        DrawThroughSprite(lpDest, x, y, szText, bPictures);
        return;
    }
    // A texture in system memory cannot be drawn on: the text goes through the
    // work surface and is copied over.
    if (!HasWorkSurface()) return;
    const SIZE size = Measure(szText);
    if (size.cx <= 0 || size.cy <= 0) return;
    FillTransparent(&m_Work, 0, 0, size.cx, size.cy);
    DrawThroughSprite(&m_Work, 0, 0, szText, bPictures);
    DDBlt(lpDest, x, y, size.cx, size.cy, &m_Work, 0, 0, 1);
}

bool FontCreateDirectDraw(Font& font)
{
    return font.CreateDirectDraw();
}

bool FontCreateDirect3D(Font& font)
{
    return font.CreateDirect3D();
}

bool FontCreateNull(Font& font)
{
    return font.CreateNull();
}

void FontDrawDirectDraw(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    font.DrawDirectDraw(lpDest, x, y, szText, bPictures);
}

void FontDrawDirect3D(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    font.DrawDirect3D(lpDest, x, y, szText, bPictures);
}

void FontDrawNull(Font&, DDSURFACEDATA*, int32_t, int32_t, const char*, bool)
{
}

SIZE FontMeasureDirectDraw(Font& font, const char* szText)
{
    return font.MeasureDirectDraw(szText);
}

SIZE FontMeasureDirect3D(Font& font, const char* szText)
{
    return font.MeasureDirect3D(szText);
}

SIZE FontMeasureNull(Font& font, const char* szText)
{
    return font.MeasureNull(szText);
}
