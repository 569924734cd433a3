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

void FontEvents(DDFontEvent nEvent)
{
    for (Font* pFont : FontList()) {
        if (nEvent == DD_FONTS_RESET) pFont->OnDeviceReset();
        else pFont->OnDeviceLost();
    }
}

bool HasWorkSurface(const DDSURFACEDATA& work)
{
    return (work.lpDD && work.lpDD->lpDDSurface) || (work.lpDT && work.lpDT->lpTexture);
}

}  // namespace

uint32_t Font::TextColor() const
{
    if (ColorDepth == 0 || m_nColor < 0 || m_nColor >= PALETTE_SIZE) return 0;
    const PALETTEENTRY& e = CurrentPalette[m_nColor];
    if (DDBackEnd() == DDBACKEND_DIRECT3D) return OpaqueARGB(e.peRed, e.peGreen, e.peBlue);
    if (ColorDepth == 16) {
        // The palette holds the display format's raw channels in 16-bit colour.
        const PIXELFORMAT& pf = TexturePixelFormat;
        return RGB(ExpandChannel(e.peRed, pf.nRedMax), ExpandChannel(e.peGreen, pf.nGreenMax),
                   ExpandChannel(e.peBlue, pf.nBlueMax));
    }
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

bool Font::Create(const char* szFaceName, int32_t nFontWidth, int32_t nFontHeight, int32_t nCellWidth,
                  int32_t nLineHeight, int32_t nColor, DDSURFACEDATA* lpFrame, int32_t nFrameStyle,
                  int32_t nFrameColor, DDSURFACEDATA* lpLetters)
{
    // A font made again lets go of its earlier objects first.
    ReleaseCom(m_lpD3DXFont);
    ReleaseCom(m_lpSprite);
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;

    BoundedCopy(m_szFaceName, sizeof m_szFaceName, szFaceName ? szFaceName : "");
    m_nFontWidth = nFontWidth;
    m_nFontHeight = nFontHeight;
    m_nCellWidth = nCellWidth;
    m_nLineHeight = nLineHeight;
    m_nColor = nColor;
    m_nTextColor = TextColor();
    m_lpFrame = lpFrame;
    m_nFrameStyle = nFrameStyle;
    m_nFrameColor = nFrameColor;
    m_lpLetters = lpLetters;
    m_bLetterPictures = lpLetters ? 1 : 0;

    if (!g_lpDrawBackEnd->CreateFont(*this)) return false;
    if (DeviceState) m_nSerial = DeviceState->FontSerial++;
    else if (DirectDrawState) m_nSerial = DirectDrawState->FontSerial++;
    if (!m_bListed) {
        FontList().push_back(this);
        m_bListed = true;
    }
    DDSetFontEventHandler(FontEvents);
    return true;
}

bool Font::CreateWorkSurface()
{
    if (HasWorkSurface(m_Work)) return true;
    if (!DDCreateSurface(&m_Work, ScreenWidth, ScreenHeight, 1, 0, 0, 0, 0)) {
        EcLog("DDCreateSurface Font::Work");
        RequestFatalClose();
        return false;
    }
    return true;
}

bool Font::CreateGdiFontAndWork()
{
    m_hFont = CreateFontA(m_nFontHeight, m_nFontWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, m_szFaceName);
    return CreateWorkSurface();
}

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

void Font::Release()
{
    ReleaseCom(m_lpD3DXFont);
    ReleaseCom(m_lpSprite);
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
    DDReleaseSurface(&m_Work);
    if (m_bListed) {
        std::vector<Font*>& list = FontList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_bListed = false;
    }
}

void Font::OnDeviceLost()
{
    if (m_lpD3DXFont) m_lpD3DXFont->OnLostDevice();
    if (m_lpSprite) m_lpSprite->OnLostDevice();
    IDirectDrawSurface7* lpSurface = m_Work.lpDD ? m_Work.lpDD->lpDDSurface : nullptr;
    if (lpSurface && lpSurface->IsLost() == DDERR_SURFACELOST) lpSurface->Restore();
}

void Font::OnDeviceReset()
{
    if (m_lpD3DXFont) m_lpD3DXFont->OnResetDevice();
    if (m_lpSprite) m_lpSprite->OnResetDevice();
}

SIZE Font::Measure(const char* szText)
{
    if (!szText) return SIZE{0, 0};
    if (m_nCellWidth > 0) return MeasureText(szText);
    return g_lpDrawBackEnd->MeasureGlyphs(*this, szText);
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

void Font::DrawDirectDraw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures)
{
    if (!m_hFont || !HasWorkSurface(m_Work)) return;
    const SIZE size = Measure(szText);
    if (size.cx > 0 && size.cy > 0) {
        FillTransparent(&m_Work, 0, 0, size.cx, size.cy);
        {
            WorkSurfaceDC dc(m_Work, m_hFont, m_nTextColor);
            if (!dc.DC()) return;
            GdiGlyphs glyphs(dc.DC());
            LayoutText(glyphs, 0, 0, szText, bPictures);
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
    if (!HasWorkSurface(m_Work)) return;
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
