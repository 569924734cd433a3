// Fuzz driver of the bitmap readers: the check, then, where it accepts the file,
// the system loader (LoadImageA, every pixel read back) and the drawing layer's
// load into a surface. The back end changes every 2,000 inputs (DirectDraw, then
// Direct3D, both 32-bit in a window), so input i always meets the same one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "library/draw/BitmapCheck.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "tests/support/BitmapForms.h"
#include "tools/fuzz/FuzzHarness.h"

const char* const g_szFuzzKind = "bitmap";

namespace {

const long BACK_END_SPAN = 2000;
const int32_t TABLE_SIZE = 1;

HWND g_hWnd = nullptr;
int g_nBackEnd = -1;  // -1 none, 0 DirectDraw, 1 Direct3D
DDSURFACEDATA g_Table[TABLE_SIZE];
SURFACEDEF g_Defs[TABLE_SIZE] = {};

int32_t FixedDriverVersion()
{
    return 9;
}

HWND FuzzWindow()
{
    if (g_hWnd) return g_hWnd;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsFuzzBitmap";
    RegisterClassA(&wc);
    g_hWnd = CreateWindowExA(0, wc.lpszClassName, "fuzz", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                             wc.hInstance, nullptr);
    return g_hWnd;
}

// The index of the input being loaded (the harness writes it beside the input).
long CurrentIndex()
{
    long n = 0;
    FILE* fp = std::fopen("index.txt", "rb");
    if (fp) {
        if (std::fscanf(fp, "%ld", &n) != 1) n = 0;
        std::fclose(fp);
    }
    return n;
}

bool UseBackEnd(int nBackEnd)
{
    if (g_nBackEnd == nBackEnd) return true;
    DDReleaseAll();
    g_nBackEnd = -1;
    DDSetDDIVersionSource(FixedDriverVersion);
    if (!DDInit(nBackEnd, FuzzWindow(), 640, 480, 32, 0, 1, 1, 60, 0, g_Table, g_Defs, TABLE_SIZE)) return false;
    DDSetTransmit(255, 0, 255);
    g_nBackEnd = nBackEnd;
    return true;
}

// The system loader's picture, every row read back through GDI.
bool LoadWithSystemLoader(const char* szPath)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, szPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!hBitmap) return false;
    BITMAP bm = {};
    GetObjectA(hBitmap, sizeof bm, &bm);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * (bm.bmHeight > 0 ? bm.bmHeight : 0));
    HDC hDC = CreateCompatibleDC(nullptr);
    if (!pixels.empty())
        GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
    return true;
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    for (const kstest::BitmapSpec& spec : kstest::BitmapForms())
        seeds.push_back(kstest::BuildBitmap(spec, kstest::TestPicture(spec.nBits)));
    // Files other programs wrote, from the packages scripts/setup.sh installs.
    static const char* const PACKAGE_FILES[] = {
        "Z:\\usr\\lib\\python3\\dist-packages\\pygame\\pygame_icon_mac.bmp",
        "Z:\\usr\\lib\\python3\\dist-packages\\pygame\\pygame_icon.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\image\\horse.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\html\\test\\pic2.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\svg\\SVGlogo24.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\drawing\\mask.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\ownerdrw\\bell.bmp",
        "Z:\\usr\\share\\doc\\wx3.2-examples\\examples\\samples\\grid\\bitmap1.bmp",
    };
    for (const char* szPath : PACKAGE_FILES) {
        FILE* fp = std::fopen(szPath, "rb");
        if (!fp) continue;
        std::vector<uint8_t> bytes;
        uint8_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(fp);
        if (!bytes.empty()) seeds.push_back(bytes);
    }
}

bool FuzzLoad(const char* szPath)
{
    if (CheckBitmapFile(szPath) != BITMAP_OK) return false;
    LoadWithSystemLoader(szPath);
    if (!UseBackEnd(static_cast<int>(CurrentIndex() / BACK_END_SPAN % 2))) {
        std::printf("the drawing layer cannot start\n");
        std::exit(1);
    }
    DDSURFACEDATA sd;
    const int32_t nResult = DDCreateSurfaceFromFile(&sd, szPath, 1, ColorDepth, 0, 0, 0, 0, 0, 0, 0);
    DDReleaseSurface(&sd);
    return nResult == 0;
}
