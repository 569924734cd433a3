// Frame benchmark: a stage-like frame (a 640 x 480 background, 300 block cells,
// 200 colour-keyed characters moving over the edges, a framed text window, a line
// of text and a number from a digit strip) drawn and presented without vertical
// sync, many times, in each windowed back end. Prints frames per second, and the
// rate with each part of the frame left out, which shows what the time goes to.
//
// Usage: frame_bench [frames] [--back-ends=dd32,d3d32,dd16,d3d16] [--system-memory] [--art=folder]
// The sheets are loaded with the memory kinds of the Game's surface table (video
// memory); --system-memory puts them all in system memory instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchClock.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/Font.h"

namespace {

// Three hundred block cells, twenty to a row of 32-pixel cells, fill 15 rows, which is the full
// 480-pixel height.
const int32_t BLOCKS = 300, SPRITES = 200;
// The part bits can be combined; ALL is the four drawing bits (1|2|4|8 = 15) and leaves out CLEAR,
// which Frame uses only when BACKGROUND is off.
enum Part { BACKGROUND = 1, BLOCK_CELLS = 2, SPRITE_CELLS = 4, TEXT = 8, CLEAR = 16, ALL = 15 };
// These index both m_Defs and m_Surfaces, and SHEETS is their count; CHARA and CHARA_MIRRORED are
// built from the same file.
enum Sheet { PALETTE, BACK, BLOCK, CHARA, CHARA_MIRRORED, WINDOW, SYMBOL, DIGITS, SHEETS };

LRESULT CALLBACK BenchWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A 640 x 480 popup window at (100, 100); the messages waiting after its creation are dispatched
// before it is returned.
HWND MakeWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BenchWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsFrameBench";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "frame bench", WS_POPUP | WS_VISIBLE, 100, 100, 640, 480, nullptr,
                                nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return hWnd;
}

class Stage {
public:
    Stage(HWND hWnd, const std::string& strArt, bool bSystemMemory)
        : m_hWnd(hWnd), m_strArt(strArt), m_bSystemMemory(bSystemMemory)
    {
    }
    ~Stage() { Close(); }

    // Each step depends on the previous one (init, palette, transmit, surfaces, font, digit
    // strip), and the first failing step returns false; the destructor's Close still releases
    // whatever was made.
    bool Open(bool bDirect3D, int32_t nDepth)
    {
        const char* names[SHEETS] = {"bmp\\plt\\Palette.bmp", "bmp\\Title.bmp", "bmp\\Block.bmp",
                                     "bmp\\Character1.bmp",   "bmp\\Character1.bmp", "bmp\\Window.bmp",
                                     "bmp\\Symbol.bmp",       "E"};
        memset(m_Defs, 0, sizeof m_Defs);
        for (int32_t i = 0; i < SHEETS; ++i) {
            // An entry whose name starts with 'E' (the DIGITS entry) is passed as it stands,
            // without the art folder.
            std::string strPath = names[i][0] == 'E' ? "E" : m_strArt + "\\" + names[i];
            snprintf(m_Defs[i].szFileName, sizeof m_Defs[i].szFileName, "%s", strPath.c_str());
            // Only the block, character and symbol sheets get a colour key here; DIGITS gets its
            // key after the memory-kind loop.
            m_Defs[i].nColorKey = (i == BLOCK || i == CHARA || i == CHARA_MIRRORED || i == SYMBOL) ? 1 : 0;
        }
        m_Defs[CHARA_MIRRORED].nMirrorWidth = 32;
        if (m_bSystemMemory)
            for (SURFACEDEF& d : m_Defs) d.nMemoryKind = 1;
        m_Defs[DIGITS].nColorKey = 1;
        if (!DDInit(bDirect3D ? 1 : 0, m_hWnd, 640, 480, nDepth, 0, 1, 1, 60, 0, m_Surfaces, m_Defs, SHEETS))
            return false;
        if (!DDLoadPaletteFromFile(CurrentPalette, m_Defs[PALETTE].szFileName)) return false;
        memcpy(SavedPalette, CurrentPalette, sizeof SavedPalette);
        if (!DDSetTransmit(m_Defs[PALETTE].szFileName)) return false;
        const int32_t indices[] = {BACK, BLOCK, CHARA, CHARA_MIRRORED, WINDOW, SYMBOL};
        // Only six sheets are loaded from files: PALETTE was read as a palette, and DIGITS is
        // built from the font below.
        if (!DDLoadSurfaces(m_Surfaces, indices, 6)) return false;
        if (!m_Font.Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, &m_Surfaces[WINDOW], 1, 240, &m_Surfaces[SYMBOL]))
            return false;
        FontDef def = {};
        def.nCellWidth = 16;
        def.nLineHeight = 16;
        return CreateDigitSurfaces(&m_Surfaces[DIGITS], &m_Defs[DIGITS], 1, &m_Font, &def) != 0;
    }

    void Close()
    {
        m_Font.Release();
        for (DDSURFACEDATA& sd : m_Surfaces) DDReleaseSurface(&sd);
        DDReleaseAll();
    }

    void Frame(int32_t nFrame, int32_t nParts)
    {
        if (nParts & BACKGROUND) DDBlt(&BackBuffer, 0, 0, 640, 480, &m_Surfaces[BACK], 0, 0, 0);
        else if (nParts & CLEAR) DDFillSurface(&BackBuffer, 16);
        if (nParts & BLOCK_CELLS) {
            for (int32_t i = 0; i < BLOCKS; ++i) {
                // n steps by 7 through 1..118 modulo 119 and picks the sheet cell at column n/15,
                // row n%15; for i = 2, n = 15 gives source (32, 0).
                const int32_t n = 1 + (i * 7) % 119;
                DDBlt(&BackBuffer, (i % 20) * 32, (i / 20) * 32, 32, 32, &m_Surfaces[BLOCK], (n / 15) * 32,
                      (n % 15) * 32, 1);
            }
        }
        if (nParts & SPRITE_CELLS) {
            for (int32_t i = 0; i < SPRITES; ++i) {
                // Each sprite walks its own line, wrapping over the screen's edges.
                const int32_t x = (i * 97 + nFrame * (1 + i % 5)) % 704 - 32;
                // The same wrap vertically over 480 + 64; sprites with i % 3 == 0 never move
                // vertically.
                const int32_t y = (i * 53 + nFrame * (i % 3)) % 544 - 32;
                // g picks a sheet row from 1 to 14, and nCell advances one of four animation
                // columns every 8 frames.
                const int32_t g = 1 + i % 14, nCell = (nFrame / 8 + i) % 4;
                // Odd sprites draw from the mirrored copy of the character sheet.
                DDBlt(&BackBuffer, x, y, 32, 32, &m_Surfaces[(i & 1) ? CHARA_MIRRORED : CHARA], nCell * 32, g * 32, 1);
            }
        }
        if (nParts & TEXT) {
            m_Font.DrawTextWindow(&BackBuffer, CENTRED, 400, 0, 0, "ステージ１　スタート！\nabc を集めよう", 8);
            m_Font.DrawFormat(&BackBuffer, 8, 8, "FRAME %d", static_cast<int>(nFrame));
            DDBltNumber(&BackBuffer, 540, 8, 16, 16, &m_Surfaces[DIGITS], 0, 0, 1, nFrame, 6, 0);
        }
    }

    bool Present()
    {
        // When DeviceState is nonzero the library presents; otherwise the back buffer is blitted
        // onto the primary surface's ClientRect, waiting until the blit can be done.
        if (DeviceState) return DDPresent() != 0;
        if (!PrimarySurface.lpDD || !BackBuffer.lpDD) return false;
        return SUCCEEDED(PrimarySurface.lpDD->lpDDSurface->Blt(&ClientRect, BackBuffer.lpDD->lpDDSurface, nullptr,
                                                                  DDBLT_WAIT, nullptr));
    }

    // Frames per second of nFrames frames of the given parts, after a warm-up.
    double Measure(int32_t nFrames, int32_t nParts)
    {
        // Twenty untimed warm-up frames come first, so the timed run does not include the cost of
        // first use.
        for (int32_t i = 0; i < 20; ++i) {
            Frame(i, nParts);
            Present();
        }
        const double t0 = Now();
        for (int32_t i = 0; i < nFrames; ++i) {
            Frame(i, nParts);
            Present();
        }
        // For example, 1000 frames in 2.5 s gives 400 frames/s.
        return nFrames / (Now() - t0);
    }

private:
    HWND m_hWnd;
    std::string m_strArt;
    bool m_bSystemMemory;
    DDSURFACEDATA m_Surfaces[SHEETS];
    SURFACEDEF m_Defs[SHEETS];
    Font m_Font;
};

}  // namespace

int main(int argc, char** argv)
{
    int32_t nFrames = 1000;
    std::string strWanted = "dd32,d3d32,dd16,d3d16", strArt = KS_ART_DIR;
    bool bSystemMemory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        // Options are matched by prefix, and their values are taken after the '='.
        if (strArg.compare(0, 12, "--back-ends=") == 0) strWanted = strArg.substr(12);
        else if (strArg.compare(0, 6, "--art=") == 0) strArt = strArg.substr(6);
        else if (strArg == "--system-memory") bSystemMemory = true;
        else if (atoi(strArg.c_str()) > 0) nFrames = atoi(strArg.c_str());
    }
    HWND hWnd = MakeWindow();
    struct {
        bool bDirect3D;
        int32_t nDepth;
        const char* szName;
        const char* szKey;
    } backEnds[] = {{false, 32, "DirectDraw 32-bit", "dd32"}, {true, 32, "Direct3D 32-bit", "d3d32"},
                    {false, 16, "DirectDraw 16-bit", "dd16"}, {true, 16, "Direct3D 16-bit", "d3d16"}};
    const struct {
        int32_t nParts;
        const char* szName;
    } variants[] = {{ALL, "whole frame"},
                    {ALL & ~SPRITE_CELLS, "without the sprites"},
                    {ALL & ~BLOCK_CELLS, "without the blocks"},
                    {ALL & ~TEXT, "without the text"},
                    {CLEAR, "cleared screen only"},
                    {0, "presenting only"}};
    printf("frame: 640x480 background, %d block cells, %d keyed sprites, text; %d frames each, no vsync; sheets in %s\n",
           static_cast<int>(BLOCKS), static_cast<int>(SPRITES), static_cast<int>(nFrames),
           bSystemMemory ? "system memory" : "the memory the Game's table names");
    int nResult = 0;
    for (const auto& b : backEnds) {
        // Wrapping the list in commas matches whole keys only: ",d3d32," is found in
        // ",dd32,d3d32," but ",d32," is not.
        if (("," + strWanted + ",").find(std::string(",") + b.szKey + ",") == std::string::npos) continue;
        // Each back end gets a fresh Stage, and its destructor closes the device at the end of the
        // iteration, even when Open failed.
        Stage stage(hWnd, strArt, bSystemMemory);
        if (!stage.Open(b.bDirect3D, b.nDepth)) {
            printf("%-18s could not be opened\n", b.szName);
            nResult = 1;
            continue;
        }
        // Every variant is measured on the same opened device, and each measurement restarts the
        // frame numbers at 0.
        for (const auto& v : variants) {
            const double dFps = stage.Measure(nFrames, v.nParts);
            printf("%-18s %-22s %8.1f frames/s  %6.2f ms/frame\n", b.szName, v.szName, dFps, 1000.0 / dFps);
            fflush(stdout);
        }
    }
    // The result is 1 if any requested back end could not be opened.
    return nResult;
}
