// The parts of Font that do not depend on the back end: creation and release (the
// device objects through the back end's table), the cell layout, the measure, the
// picture letters, the text windows, the font list and the tables.
#include "library/draw/Font.h"

#include <d3dx9.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "library/core/AppState.h"
#include "library/core/ComRelease.h"
#include "library/core/DbcsText.h"
#include "library/core/Log.h"
#include "library/core/StringUtil.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawLog.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawRestore.h"
#include "library/draw/PixelFormat.h"

namespace {
// Installed by Font::Create as the font event handler; it runs for every listed font, and any
// event other than DD_FONTS_RESET is treated as a loss.
void FontEvents(DDFontEvent nEvent)
{
    for (Font* pFont : FontList()) {
        if (nEvent == DD_FONTS_RESET) pFont->OnDeviceReset();
        else pFont->OnDeviceLost();
    }
}
}  // namespace

bool Font::HasWorkSurface() const
{
    // The work surface may exist in either back end: a DirectDraw surface or a texture.
    return (m_Work.lpDD && m_Work.lpDD->lpDDSurface) || (m_Work.lpDT && m_Work.lpDT->lpTexture);
}

uint32_t Font::TextColor() const
{
    // With no colour depth, or a palette number outside the palette (such as -1), the colour is 0.
    if (ColorDepth == 0 || m_nColor < 0 || m_nColor >= PALETTE_SIZE) return 0;
    const PALETTEENTRY& e = CurrentPalette[m_nColor];
    // Direct3D takes an opaque ARGB value; DirectDraw takes a GDI RGB value.
    if (DDBackEnd() == DDBACKEND_DIRECT3D) return OpaqueARGB(e.peRed, e.peGreen, e.peBlue);
    if (ColorDepth == 16) {
        // The palette holds the display format's raw channels in 16-bit colour.
        const PIXELFORMAT& pf = TexturePixelFormat;
        return RGB(ExpandChannel(e.peRed, pf.nRedMax), ExpandChannel(e.peGreen, pf.nGreenMax),
                   ExpandChannel(e.peBlue, pf.nBlueMax));
    }
    // In other depths the palette entries are already 0-255 bytes.
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

bool Font::Create(const char* szFaceName, int32_t nFontWidth, int32_t nFontHeight, int32_t nCellWidth,
                  int32_t nLineHeight, int32_t nColor, DDSURFACEDATA* lpFrame, int32_t nFrameStyle,
                  int32_t nFrameColor, DDSURFACEDATA* lpLetters)
{
    // A font made again lets go of its earlier objects first.
    ForgetRenderedTexts();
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
    // The colour is read from the palette as it stands at creation.
    m_nTextColor = TextColor();
    m_lpFrame = lpFrame;
    m_nFrameStyle = nFrameStyle;
    m_nFrameColor = nFrameColor;
    m_lpLetters = lpLetters;
    m_bLetterPictures = lpLetters ? 1 : 0;

    // When the back end fails, the fields above are already set, but the font gets no serial and
    // does not join the list.
    if (!g_lpDrawBackEnd->CreateFont(*this)) return false;
    // The Direct3D device state is preferred; with neither state, the font keeps its earlier
    // serial.
    if (DeviceState) m_nSerial = DeviceState->FontSerial++;
    else if (DirectDrawState) m_nSerial = DirectDrawState->FontSerial++;
    // m_bListed keeps a second Create from listing the same font twice.
    if (!m_bListed) {
        FontList().push_back(this);
        m_bListed = true;
    }
    DDSetFontEventHandler(FontEvents);
    return true;
}

bool Font::CreateWorkSurface()
{
    // An existing work surface is kept, so creating the font again does not make a new one.
    if (HasWorkSurface()) return true;
    // The work surface is screen-sized, uses the colour key, and takes 0 for every other option.
    if (!DDCreateSurface(&m_Work, ScreenWidth, ScreenHeight, 1, 0, 0, 0, 0)) {
        EcLog("DDCreateSurface Font::Work");
        RequestFatalClose();
        return false;
    }
    return true;
}

bool Font::CreateGdiFontAndWork()
{
    // Height is passed before width; the charset is Shift-JIS, to match the double-byte walking of
    // the layout.
    m_hFont = CreateFontA(m_nFontHeight, m_nFontWidth, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, m_szFaceName);
    return CreateWorkSurface();
}

void Font::Release()
{
    ForgetRenderedTexts();
    ReleaseCom(m_lpD3DXFont);
    ReleaseCom(m_lpSprite);
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
    DDReleaseSurface(&m_Work);
    if (m_bListed) {
        std::vector<Font*>& list = FontList();
        // Erase-remove takes out every occurrence of this font.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_bListed = false;
    }
}

void Font::OnDeviceLost()
{
    if (m_lpD3DXFont) m_lpD3DXFont->OnLostDevice();
    if (m_lpSprite) m_lpSprite->OnLostDevice();
    IDirectDrawSurface7* lpSurface = m_Work.lpDD ? m_Work.lpDD->lpDDSurface : nullptr;
    // Only a surface that reports DDERR_SURFACELOST is restored.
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
    // A fixed-cell font is measured in cells without any glyphs; proportional measuring goes to
    // the back end.
    if (m_nCellWidth > 0) return MeasureText(szText);
    return g_lpDrawBackEnd->MeasureGlyphs(*this, szText);
}

namespace {

const char FULL_WIDTH_SPACE[] = "\x81\x40";  // "　" in Shift-JIS
const int32_t EMPTY_LINE_HEIGHT = 20;         // what a proportional empty line adds

bool IsLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// Walks a text cell by cell: a double-byte pair or any other byte takes one cell
// and is handed to visit(text, bytes, pen, line top); a line feed starts a new line.
template <class Visit>
void WalkCells(const char* szText, int32_t nCell, int32_t nLine, Visit visit)
{
    // p is the pen's x within the line and t is the line's top; both are offsets from the caller's
    // origin.
    int32_t p = 0, t = 0;
    for (const char* s = szText; s && *s;) {
        if (*s == '\n') {
            t += nLine;
            p = 0;
            ++s;
            continue;
        }
        const int32_t n = IsDbcsPair(s) ? 2 : 1;
        visit(s, n, p, t);
        p += nCell;
        s += n;
    }
}

// Characters of one line: a double-byte pair counts once.
int32_t CountLineChars(const char* s, int32_t nBytes)
{
    int32_t nCount = 0;
    // The i + 1 < nBytes test keeps a lead byte at the line's end from pairing with the byte past
    // the line. Example: "A", a pair, "B" (4 bytes) counts 3.
    for (int32_t i = 0; i < nBytes; ++nCount) i += (i + 1 < nBytes && IsDbcsPair(s + i)) ? 2 : 1;
    return nCount;
}

DDSURFACEDATA* FixedSurface(int32_t nIndex)
{
    // A number outside the table gives null, which the font reads as no frame or no letter
    // pictures.
    if (!SurfaceTable || nIndex < 0 || nIndex >= SurfaceCount) return nullptr;
    return &SurfaceTable[nIndex];
}

bool HoldsImage(DDSURFACEDATA* lpSD)
{
    if (!lpSD) return false;
    // The check is made on the surface DDResolveSurface leaves in lpSD, which may differ from the
    // one passed.
    DDResolveSurface(&lpSD);
    if (lpSD->lpDT) return lpSD->lpDT->lpTexture != nullptr;
    return lpSD->lpDD && lpSD->lpDD->lpDDSurface;
}

}  // namespace

std::vector<Font*>& FontList()
{
    // Never destroyed: fonts in static tables leave the list while the program's
    // statics are torn down.
    static std::vector<Font*>* s_pList = new std::vector<Font*>;
    return *s_pList;
}

Font::~Font()
{
    Release();
}

SIZE Font::MeasureText(const char* szText) const
{
    SIZE size = {0, 0};
    if (!szText) return size;
    int32_t nLines = 1, nMost = 0;
    for (const char* s = szText;; ++nLines) {
        const int32_t nBytes = LineLength(s);
        nMost = std::max(nMost, CountLineChars(s, nBytes));
        if (!s[nBytes]) break;
        s += nBytes + 1;
    }
    size.cx = nMost * m_nCellWidth;
    size.cy = nLines * m_nLineHeight;
    return size;
}

SIZE Font::MeasureProportional(GlyphTarget& target, const char* szText) const
{
    SIZE size = {0, 0};
    for (const char* s = szText; s;) {
        const int32_t nBytes = LineLength(s);
        // Empty lines are not measured at all.
        const SIZE line = nBytes > 0 ? target.MeasureGlyphs(s, nBytes) : SIZE{0, 0};
        size.cx = std::max<LONG>(size.cx, line.cx);
        // A line whose measured width is 0 adds 20 dots instead of the line height.
        size.cy += line.cx != 0 ? m_nLineHeight : EMPTY_LINE_HEIGHT;
        // A text ending in a newline gets one more empty line, and so 20 more dots.
        s = s[nBytes] ? s + nBytes + 1 : nullptr;
    }
    return size;
}

bool Font::ShowsPictures(int32_t bNoPictures) const
{
    return !bNoPictures && m_bLetterPictures && m_nCellWidth > 0 && HoldsImage(m_lpLetters);
}

void Font::LayoutText(GlyphTarget& target, int32_t x0, int32_t y0, const char* szText, bool bPictures)
{
    if (!szText) return;
    // Proportional: each non-empty line is drawn whole, lines m_nLineHeight apart; empty lines
    // draw nothing but still advance.
    if (m_nCellWidth <= 0) {
        int32_t nLine = 0;
        for (const char* s = szText; s; ++nLine) {
            const int32_t nBytes = LineLength(s);
            if (nBytes > 0) target.DrawGlyphs(x0, y0 + nLine * m_nLineHeight, s, nBytes);
            s = s[nBytes] ? s + nBytes + 1 : nullptr;
        }
        return;
    }
    const int32_t nCell = m_nCellWidth, nLine = m_nLineHeight;
    WalkCells(szText, nCell, nLine, [&](const char* s, int32_t n, int32_t p, int32_t t) {
        // A full-width space draws nothing, but WalkCells still advances past its cell.
        if (n == 2 && s[0] == FULL_WIDTH_SPACE[0] && s[1] == FULL_WIDTH_SPACE[1]) return;
        // With pictures on, the letters a to z leave their cells empty for DrawPictureLetters.
        if (n == 1 && bPictures && IsLetter(*s)) return;
        if (m_bCentre) {
            const SIZE size = target.MeasureGlyphs(s, n);
            target.DrawGlyphs(x0 + p + (nCell >> 1) - (size.cx >> 1), y0 + t + (nLine >> 1) - (size.cy >> 1), s, n);
        } else if (n == 2) {
            target.DrawGlyphs(x0 + p, y0 + t, s, n);
        } else {
            // Half-width characters sit a little in from the left of their cell.
            target.DrawGlyphs(x0 + p + (nCell >> 3), y0 + t + (nLine >> 4) - 1, s, n);
        }
    });
}

void Font::DrawPictureLetters(DDSURFACEDATA* lpDest, int32_t x0, int32_t y0, const char* szText)
{
    if (!m_bLetterPictures || m_nCellWidth <= 0 || !HoldsImage(m_lpLetters) || !szText) return;
    WalkCells(szText, m_nCellWidth, m_nLineHeight, [&](const char* s, int32_t n, int32_t p, int32_t t) {
        // Letter pictures lie in one row: with cell 16, 'c' is taken from x = 32, y = 0.
        if (n == 1 && IsLetter(*s))
            DDBlt(lpDest, x0 + p, y0 + t, m_nCellWidth, m_nLineHeight, m_lpLetters, m_nCellWidth * (*s - 'a'), 0, 1);
    });
}

void Font::Draw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, int32_t bNoPictures)
{
    if (!lpDest || !szText) return;
    // Decided before logging, so the log records whether pictures are shown.
    const bool bPictures = ShowsPictures(bNoPictures);
    DrawLogScope log;
    if (g_bDrawLogNext) {
        NULLDRAWOP op = DrawOp("Font::Draw", lpDest, nullptr);
        // The log holds only the origin as an empty rectangle, since the text's extent is not
        // measured here.
        op.rcDest = RECT{x, y, x, y};
        op.nColor = static_cast<uint32_t>(m_nColor);
        op.Params = {bPictures ? 1 : 0, m_nFontHeight, m_nCellWidth, m_nLineHeight};
        op.strText = szText;
        log.Record(op);
    }
    g_lpDrawBackEnd->DrawText(*this, lpDest, x, y, szText, bPictures);
}

void Font::DrawFormat(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szFormat, ...)
{
    char szText[FORMAT_BUFFER_SIZE];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(szText, sizeof szText, szFormat, args);
    va_end(args);
    Draw(lpDest, x, y, szText, 0);
}

void Font::ResolveCentre(int32_t& x, int32_t& y, int32_t nWidth, int32_t nHeight) const
{
    const int32_t nAreaWidth = m_lpFrame ? m_lpFrame->nWidth : ScreenWidth;
    const int32_t nAreaHeight = m_lpFrame ? m_lpFrame->nHeight : ScreenHeight;
    if (x == CENTRED) x = nAreaWidth / 2 - nWidth / 2;
    if (y == CENTRED) y = nAreaHeight / 2 - nHeight / 2;
}

void Font::DrawWindowFrame(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight)
{
    ResolveCentre(x, y, nWidth, nHeight);
    DDBltFramed(lpDest, x, y, nWidth, nHeight, m_lpFrame, m_nFrameStyle, static_cast<uint32_t>(m_nFrameColor));
}

void Font::DrawTextWindow(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                          const char* szText, int32_t nMargin)
{
    // Only a zero size is measured; a measured width also adds the margin.
    if (nWidth == 0 || nHeight == 0) {
        const SIZE size = Measure(szText);
        if (nWidth == 0) nWidth = nMargin + size.cx;
        if (nHeight == 0) nHeight = size.cy;
    }
    DrawWindowFrame(lpDest, x, y, nWidth, nHeight);
    // DrawWindowFrame centred its own copies of x and y, so they are centred again here to place
    // the text inside the frame. Example: frame width 640 and window width 200 give x = 220.
    ResolveCentre(x, y, nWidth, nHeight);
    Draw(lpDest, x + nMargin, y, szText, 0);
}

void Font::DrawTextWindowFormat(Font* pFont, DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth,
                                int32_t nHeight, const char* szFormat, ...)
{
    if (!pFont) return;
    char szText[FORMAT_BUFFER_SIZE];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(szText, sizeof szText, szFormat, args);
    va_end(args);
    pFont->DrawTextWindow(lpDest, x, y, nWidth, nHeight, szText, 0);
}

int32_t CreateFonts(Font* lpFonts, const FontDef* lpDefs, int32_t nCount)
{
    // Null tables create nothing and return 0.
    if (!lpFonts || !lpDefs) return 0;
    int32_t bAll = 1;
    // A failure does not stop the loop: every font is tried, and the result is 1 only if all
    // succeeded.
    for (int32_t i = 0; i < nCount; ++i) {
        const FontDef& d = lpDefs[i];
        if (!lpFonts[i].Create(d.szFaceName, d.nFontWidth, d.nFontHeight, d.nCellWidth, d.nLineHeight, d.nColor,
                               FixedSurface(d.nFrameSurface), d.nFrameStyle, d.nFrameColor,
                               FixedSurface(d.nLetterSurface)))
            bAll = 0;
    }
    return bAll;
}

void FillTransparent(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight)
{
    if (DDBackEnd() == DDBACKEND_DIRECT3D) DDFillRect(lpSD, x, y, nWidth, nHeight, 0);
    else DDFillRectColor(lpSD, x, y, nWidth, nHeight, SurfaceTransparent);
}

void DrawDigitStrip(DDSURFACEDATA* lpSD, Font& font)
{
    if (!lpSD) return;
    FillTransparent(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight);
    // bNoPictures is 1, so the strip holds text digits and the letter-picture check is skipped.
    font.Draw(lpSD, 0, 0, "0123456789", 1);
}

int32_t CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const SURFACEDEF* lpSurfaceDefs, int32_t nCount,
                            Font* lpFonts, const FontDef* lpFontDefs)
{
    if (!lpSurfaces || !lpSurfaceDefs || !lpFonts || !lpFontDefs) return 0;
    int32_t bAll = 1;
    for (int32_t i = 0; i < nCount; ++i) {
        const SURFACEDEF& def = lpSurfaceDefs[i];
        // Example: a cell 12 wide gives a strip 120 wide and one line high; the surface is never a
        // substitute and never recreated.
        if (!DDCreateSurface(&lpSurfaces[i], 10 * lpFontDefs[i].nCellWidth, lpFontDefs[i].nLineHeight,
                             def.nColorKey, def.nMemoryKind, def.nSystemMemory, 0, 0)) {
            bAll = 0;
            // A strip that fails is not drawn into, and the strips after it are still made.
            continue;
        }
        DrawDigitStrip(&lpSurfaces[i], lpFonts[i]);
    }
    return bAll;
}
