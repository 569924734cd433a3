#pragma once
// Shift-JIS text drawn onto drawing-layer surfaces in both back ends: through a GDI
// font and a work surface under DirectDraw, through a D3DX font and sprite under
// Direct3D. A fixed-cell font gives every character, single- or double-byte, one
// cell and puts lines a fixed height apart; it may centre characters in their
// cells, show pictures for the letters a to z and draw framed text windows.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/core/StringUtil.h"  // LineLength
#include "library/draw/DrawSurface.h"

struct ID3DXFont;
struct ID3DXSprite;

// One font of the creation table.
struct FontDef {
    char szFaceName[256];
    int32_t nFontWidth;     // 0: the face's own width
    int32_t nFontHeight;
    int32_t nCellWidth;     // 0: proportional drawing
    int32_t nLineHeight;
    int32_t nColor;         // palette number of the text
    int32_t nFrameSurface;  // index into the fixed surface table
    int32_t nFrameStyle;    // thickness of the frame
    int32_t nFrameColor;    // palette number of the frame
    int32_t nLetterSurface; // index of the letter pictures in the fixed surface table
};

// Where the layout puts its characters: GDI on a device context, or the D3DX font
// through its sprite. Tests record the calls.
class GlyphTarget {
public:
    virtual ~GlyphTarget() = default;
    // Draws n bytes of text with their top-left corner at (x, y).
    virtual void DrawGlyphs(int32_t x, int32_t y, const char* p, int32_t n) = 0;
    // The size n bytes of text take when drawn.
    virtual SIZE MeasureGlyphs(const char* p, int32_t n) = 0;
};

// Under DirectDraw a text reaches its target through GDI, whose device context on a
// drawing surface costs a copy of the surface each time: a text once rendered is
// kept on a surface of its own and drawn from there again (a colour-keyed blit), as
// long as it is drawn now and then. The key is everything its pixels depend on.
struct RenderedText {
    std::string strText;
    bool bPictures = false;
    uint32_t nTransparent = 0;  // the transparent value it was filled with
    uint32_t nColor = 0;        // the text colour
    SIZE size = {0, 0};
    uint32_t nLastUse = 0;
    DDSURFACEDATA surface;
};
// Texts kept per font; the one drawn longest ago gives way to a new one.
const int32_t RENDERED_TEXTS_KEPT = 48;
// Whether texts are kept (on unless a benchmark turns it off to compare); the texts
// rendered through GDI by all fonts so far.
void SetKeepRenderedTexts(bool bKeep);
int64_t TextRendersSoFar();

class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Creates the back end's font objects and, when the font has none yet, its
    // screen-sized work surface; then takes the next instance number and joins the
    // font list. False (nothing registered) when the work surface cannot be made:
    // the program is then asked to close.
    bool Create(const char* szFaceName, int32_t nFontWidth, int32_t nFontHeight, int32_t nCellWidth,
                int32_t nLineHeight, int32_t nColor, DDSURFACEDATA* lpFrame, int32_t nFrameStyle,
                int32_t nFrameColor, DDSURFACEDATA* lpLetters);
    // Releases the font objects and the work surface and leaves the font list.
    void Release();

    // The text with its top-left corner at (x, y). bNoPictures draws the letters a
    // to z as letters even when the font shows pictures for them.
    void Draw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, int32_t bNoPictures);
    void DrawFormat(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szFormat, ...);
    // The frame surface's top-left width x height with the font's frame around it;
    // a coordinate of 10000 centres the window over the frame surface.
    void DrawWindowFrame(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight);
    // A framed window with the text in it, nMargin dots from its left edge. A width
    // or height of 0 is taken from the text.
    void DrawTextWindow(DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                        const char* szText, int32_t nMargin);
    static void DrawTextWindowFormat(Font* pFont, DDSURFACEDATA* lpDest, int32_t x, int32_t y, int32_t nWidth,
                                     int32_t nHeight, const char* szFormat, ...);

    // The size of a text in cells: the longest line's character count (a
    // double-byte pair counts once) x cell width, the number of lines x line height.
    SIZE MeasureText(const char* szText) const;
    // The size the text takes when drawn: MeasureText for a fixed-cell font; a
    // proportional font is measured line by line with its glyphs, an empty line
    // taking 20 dots.
    SIZE Measure(const char* szText);

    // The text pass of Draw: every character placed in its cell (or each line
    // whole for a proportional font). With bPictures the letters a to z are left
    // to DrawPictureLetters.
    void LayoutText(GlyphTarget& target, int32_t x0, int32_t y0, const char* szText, bool bPictures);
    // The picture pass: for each letter a to z the letter's cell of the
    // letter-picture surface, with the transparent colour.
    void DrawPictureLetters(DDSURFACEDATA* lpDest, int32_t x0, int32_t y0, const char* szText);
    // Whether letters a to z are shown as pictures in this call.
    bool ShowsPictures(int32_t bNoPictures) const;

    // Device loss: DirectDraw restores the lost work surface; Direct3D lets the
    // D3DX objects go before the reset and takes them up again after it.
    void OnDeviceLost();
    void OnDeviceReset();

    int32_t m_nSerial = 0;
    HFONT m_hFont = nullptr;
    ID3DXFont* m_lpD3DXFont = nullptr;
    ID3DXSprite* m_lpSprite = nullptr;
    char m_szFaceName[256] = {};
    int32_t m_nFontWidth = 0;
    int32_t m_nFontHeight = 0;
    int32_t m_nCellWidth = 0;
    int32_t m_nLineHeight = 0;
    int32_t m_nColor = 0;
    uint32_t m_nTextColor = 0;  // DirectDraw: a GDI colour; Direct3D: opaque ARGB
    int32_t m_bCentre = 0;      // each character centred in its cell
    DDSURFACEDATA m_Work;
    DDSURFACEDATA* m_lpFrame = nullptr;
    int32_t m_nFrameStyle = 0;
    int32_t m_nFrameColor = 0;
    DDSURFACEDATA* m_lpLetters = nullptr;
    int32_t m_bLetterPictures = 0;
    // DirectDraw: the texts kept rendered, and how many texts were rendered through
    // GDI so far (the tests and the benchmarks count them).
    std::vector<std::unique_ptr<RenderedText>> m_RenderedTexts;
    int32_t m_nTextRenders = 0;

    // The back ends' parts (their table, library/draw/DrawBackEnd.h): the device
    // objects, the drawing and the measure of proportional text.
    bool CreateDirectDraw();
    bool CreateDirect3D();
    bool CreateNull();
    void DrawDirectDraw(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
    void DrawDirect3D(DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
    SIZE MeasureDirectDraw(const char* szText);
    SIZE MeasureDirect3D(const char* szText);
    SIZE MeasureNull(const char* szText);

    // The surface holding the text rendered (rendered now when it is not kept or
    // its surface was lost) and its size; null when the text is empty or no surface
    // can be had (the caller then draws through the work surface).
    DDSURFACEDATA* RenderedTextSurface(const char* szText, bool bPictures, SIZE& size);
    // Releases every kept text.
    void ForgetRenderedTexts();

private:
    bool RenderText(RenderedText& text);
    uint32_t m_nRenderUse = 0;
    void DrawThroughSprite(DDSURFACEDATA* lpTarget, int32_t x, int32_t y, const char* szText, bool bPictures);
    // The GDI font, and the screen-sized work surface when the font has none yet.
    bool CreateGdiFontAndWork();
    bool CreateWorkSurface();
    bool HasWorkSurface() const;
    void ResolveCentre(int32_t& x, int32_t& y, int32_t nWidth, int32_t nHeight) const;
    uint32_t TextColor() const;
    SIZE MeasureProportional(GlyphTarget& target, const char* szText) const;
    bool m_bListed = false;
};

// Every created font, in creation order.
std::vector<Font*>& FontList();

// The font table of the program: Create for each definition in order, the frame
// and letter-picture surfaces taken from the fixed surface table (a number outside
// it names none). False when a font could not be created.
int32_t CreateFonts(Font* lpFonts, const FontDef* lpDefs, int32_t nCount);
// For each font a strip of its digits 0 to 9 (10 cells by one line), created with
// the memory options of the matching surface definition. False when a strip
// could not be created.
int32_t CreateDigitSurfaces(DDSURFACEDATA* lpSurfaces, const SURFACEDEF* lpSurfaceDefs, int32_t nCount,
                            Font* lpFonts, const FontDef* lpFontDefs);
// Empties a rectangle of a surface to the transparent colour: palette colour 0,
// except under DirectDraw when the program set another transparent colour than
// palette entry 0's, where the surface's own transparent value is written.
void FillTransparent(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight);
// Empties the surface to the transparent colour and draws "0123456789" at (0, 0).
void DrawDigitStrip(DDSURFACEDATA* lpSD, Font& font);

// The centring coordinate of the text windows.
const int32_t CENTRED = 10000;
