// The DirectDraw 7 back end: full screen with a flipping chain, or in a window with
// a clipper and an off-screen back buffer.
#include <cstring>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/core/ComRelease.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

namespace {

// Results of the set-up steps. 0 is success, and any other value names the first step that failed.
// The value is passed up unchanged to DDInitErrorText.
enum InitCode {
    INIT_OK = 0,
    CREATEEX_ERR = 1,
    SETCOOPLEVEL_ERR = 2,
    SETDISPLAYMODE_ERR = 3,
    CREATESURFACE_ERR = 4,
    GETATTACHEDSURFACE_ERR = 5,
    CREATEPALETTE_ERR = 6,
    SETPALETTE_ERR = 7,
    CLIPPER_ERR = 10,
    SETHWND_ERR = 11,
    SETCLIPPER_ERR = 12,
};

// The texture size is set equal to the visible size, so these records carry no padded texture
// dimensions.
void SizeRecord(DDSURFACEDATA& sd, int32_t nWidth, int32_t nHeight, int32_t nMemoryKind)
{
    sd.nWidth = sd.nTexWidth = nWidth;
    sd.nHeight = sd.nTexHeight = nHeight;
    sd.nMemoryKind = nMemoryKind;
}

// All three display records take the display size before any surface exists. The snapshot differs
// from the other two only in its memory kind, 1.
void SizeDisplayRecords(int32_t nWidth, int32_t nHeight)
{
    SizeRecord(PrimarySurface, nWidth, nHeight, 0);
    SizeRecord(BackBuffer, nWidth, nHeight, 0);
    SizeRecord(SnapshotSurface, nWidth, nHeight, 1);
}

int32_t CreateDirectDraw(HWND hWnd, DWORD nCooperation)
{
    // The object made ahead when the program asked for it (DDPrepareGraphics).
    lpDirectDraw = DDTakePreparedDirectDraw();
    if (!lpDirectDraw &&
        FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&lpDirectDraw), IID_IDirectDraw7, nullptr))) {
        // Nulled so that DDReleaseDirectDraw skips the release. When SetCooperativeLevel fails,
        // the object stays set and is freed there instead.
        lpDirectDraw = nullptr;
        ReportLogBoth("DirectDrawCreateEx Err");
        return CREATEEX_ERR;
    }
    if (FAILED(lpDirectDraw->SetCooperativeLevel(hWnd, nCooperation))) {
        ReportLogBoth("SetCooperativeLevel Err");
        return SETCOOPLEVEL_ERR;
    }
    return INIT_OK;
}

int32_t CreatePrimarySurface(DDSURFACEDESC2& desc)
{
    // The record's DirectDraw part must exist before CreateSurface writes the surface pointer into
    // it.
    DDAllocSurfaceData(&PrimarySurface);
    if (FAILED(lpDirectDraw->CreateSurface(&desc, &PrimarySurface.lpDD->lpDDSurface, nullptr))) {
        PrimarySurface.lpDD->lpDDSurface = nullptr;
        ReportLogBoth("Primary CreateSurface Err");
        return CREATESURFACE_ERR;
    }
    return INIT_OK;
}

// The palette made before the real colours are loaded; entries marked explicit
// are left to the system.
int32_t CreateDisplayPalette(bool bWindowed)
{
    PALETTEENTRY entries[PALETTE_SIZE];
    for (int32_t i = 0; i < PALETTE_SIZE; ++i) {
        // In a window, entries 0-9 and 246-255 stay with the system. With PC_EXPLICIT, peRed holds
        // a system palette index. Example: i=5 gives red 5, green 0, PC_EXPLICIT; i=100 gives red
        // 100, green 100, PC_RESERVED.
        bool bSystem = bWindowed && (i < 10 || i > 245);
        entries[i].peRed = static_cast<BYTE>(i);
        entries[i].peGreen = bSystem ? 0 : static_cast<BYTE>(i);
        entries[i].peBlue = 0;
        entries[i].peFlags = bSystem ? PC_EXPLICIT : PC_RESERVED;
    }
    if (!bWindowed) entries[0].peBlue = 255;
    if (FAILED(lpDirectDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &lpDDPalette, nullptr))) {
        lpDDPalette = nullptr;
        ReportLogBoth("CreatePalette Err");
        return CREATEPALETTE_ERR;
    }
    return INIT_OK;
}

// Above 8 bits the pixel formats are read; at 8 bits the palette goes on the
// primary surface.
int32_t TakePixelFormatOrPalette(int32_t nDepth)
{
    // Windowed set-up passes the desktop depth here, and full screen passes the requested depth.
    // Above 8 bits no palette is attached at all.
    if (nDepth > 8) {
        DDGetPixelFormat(TexturePixelFormat);
        return INIT_OK;
    }
    if (FAILED(PrimarySurface.lpDD->lpDDSurface->SetPalette(lpDDPalette))) {
        ReportLogBoth("SetPalette Err");
        return SETPALETTE_ERR;
    }
    return INIT_OK;
}

// In a window the surfaces take the desktop's format, unless the desktop has
// another depth than the one asked for (16 or 32): then they are made in the asked
// depth, and presenting them onto the desktop converts.
void ChooseWindowSurfaceFormat()
{
    DDPIXELFORMAT& pf = DirectDrawState->SurfaceFormat;
    memset(&pf, 0, sizeof pf);
    // A zeroed format, dwSize 0, means the desktop's format. Example: asking for 16 on a 32-bit
    // desktop gives 5-6-5 masks; asking for 8, or matching the desktop, returns zeroed.
    if ((ColorDepth != 16 && ColorDepth != 32) || ColorDepth == DesktopDepth) return;
    pf.dwSize = sizeof pf;
    pf.dwFlags = DDPF_RGB;
    pf.dwRGBBitCount = static_cast<DWORD>(ColorDepth);
    if (ColorDepth == 16) {
        pf.dwRBitMask = 0xF800;
        pf.dwGBitMask = 0x07E0;
        pf.dwBBitMask = 0x001F;
    } else {
        pf.dwRBitMask = 0x00FF0000;
        pf.dwGBitMask = 0x0000FF00;
        pf.dwBBitMask = 0x000000FF;
    }
}

}  // namespace

int32_t DDInitFullscreen(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    SizeDisplayRecords(nWidth, nHeight);
    int32_t nCode = CreateDirectDraw(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    if (nCode) return nCode;

    // Starting from a failure code makes the default-rate call at 141 run whenever no refresh rate
    // was requested, or the requested one was refused.
    HRESULT hr = DDERR_GENERIC;
    if (RequestRefresh)
        hr = lpDirectDraw->SetDisplayMode(nWidth, nHeight, nColorDepth, static_cast<DWORD>(RefreshRate), 0);
    if (FAILED(hr)) hr = lpDirectDraw->SetDisplayMode(nWidth, nHeight, nColorDepth, 0, 0);
    if (FAILED(hr)) {
        ReportLogBoth("SetDisplayMode Err");
        return SETDISPLAYMODE_ERR;
    }

    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Any value other than 1 gives two back buffers: 0 or 3 both become 2.
    desc.dwBackBufferCount = nBackBuffer == 1 ? 1 : 2;
    if ((nCode = CreatePrimarySurface(desc))) return nCode;

    DDSCAPS2 caps;
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    // In full screen the back buffer is not created. It is the surface attached to the flipping
    // chain, fetched into a freshly allocated record.
    DDAllocSurfaceData(&BackBuffer);
    if (FAILED(PrimarySurface.lpDD->lpDDSurface->GetAttachedSurface(&caps, &BackBuffer.lpDD->lpDDSurface))) {
        BackBuffer.lpDD->lpDDSurface = nullptr;
        ReportLogBoth("GetAttachedSurface Err");
        return GETATTACHEDSURFACE_ERR;
    }
    if (!DDCreateSurface(&SnapshotSurface, nWidth, nHeight, 0, 1, 0, 0, 0)) return CREATESURFACE_ERR;
    if ((nCode = CreateDisplayPalette(false))) return nCode;
    if ((nCode = TakePixelFormatOrPalette(nColorDepth))) return nCode;
    // ShowCursor keeps a counter, so it is called until the count is negative. Example: from 2 it
    // takes three calls to reach -1, whatever earlier code did.
    while (ShowCursor(FALSE) >= 0) {
    }
    return INIT_OK;
}

int32_t DDInitWindowed(HWND hWnd)
{
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    POINT topLeft = {rc.left, rc.top}, bottomRight = {rc.right, rc.bottom};
    ClientToScreen(hWnd, &topLeft);
    ClientToScreen(hWnd, &bottomRight);
    // Stored in screen coordinates, because in a window the primary surface covers the whole
    // desktop.
    ClientRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const int32_t nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    SizeDisplayRecords(nWidth, nHeight);

    HDC hDC = GetDC(hWnd);
    // Read before the format choice at 189 and used again at 200 to decide between palette and
    // pixel format.
    DesktopDepth = GetDeviceCaps(hDC, BITSPIXEL);
    ReleaseDC(hWnd, hDC);

    int32_t nCode = CreateDirectDraw(hWnd, DDSCL_NORMAL);
    if (nCode) return nCode;
    ChooseWindowSurfaceFormat();

    DDSURFACEDESC2 desc;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if ((nCode = CreatePrimarySurface(desc))) return nCode;
    // In a window the back buffer is an ordinary off-screen surface the size of the client area.
    if (!DDCreateSurface(&BackBuffer, nWidth, nHeight, 0, 0, 0, 0, 0)) return CREATESURFACE_ERR;
    if (!DDCreateSurface(&SnapshotSurface, nWidth, nHeight, 0, 1, 0, 0, 0)) return CREATESURFACE_ERR;
    if ((nCode = CreateDisplayPalette(true))) return nCode;
    if ((nCode = TakePixelFormatOrPalette(DesktopDepth))) return nCode;

    // The clipper is bound to the window and attached to the primary surface. Drawing onto the
    // desktop then stays within the visible part of the window.
    if (FAILED(lpDirectDraw->CreateClipper(0, &lpDDClipper, nullptr))) {
        lpDDClipper = nullptr;
        ReportLogBoth("CreateClipper Err");
        return CLIPPER_ERR;
    }
    if (FAILED(lpDDClipper->SetHWnd(0, hWnd))) {
        ReportLogBoth("SetHWnd Err");
        return SETHWND_ERR;
    }
    if (FAILED(PrimarySurface.lpDD->lpDDSurface->SetClipper(lpDDClipper))) {
        ReportLogBoth("SetClipper Err");
        return SETCLIPPER_ERR;
    }
    // Counts up until the cursor is shown, the reverse of the full-screen loop.
    while (ShowCursor(TRUE) < 0) {
    }
    return INIT_OK;
}

// Unknown codes, and 0, give nullptr.
const char* InitErrorToken(int32_t nCode)
{
    switch (nCode) {
    case 1: return "CREATEEX_ERR";
    case 2: return "SETCOOPLEVEL_ERR";
    case 3: return "SETDISPLAYMODE_ERR";
    case 4: return "CREATESURFACE_ERR";
    case 5: return "GETATTACHEDSURFACE_ERR";
    case 6: return "CREATEPALETTE_ERR";
    case 7: return "SETPALETTE_ERR";
    case 10: return "CLIPPER_ERR";
    case 11: return "SETHWND_ERR";
    case 12: return "SETCLIPPER_ERR";
    default: return nullptr;
    }
}

// True when no name exists for the code. Otherwise the name is logged and false is returned.
// Example: code 3 logs SETDISPLAYMODE_ERR and returns false.
bool DDInitErrorText(int32_t nCode)
{
    const char* szToken = InitErrorToken(nCode);
    if (!szToken) return true;
    EcLogLine(szToken);
    return false;
}

// The state object is made before either path, so DDReleaseDirectDraw has something to delete even
// after a failed set-up. In full screen, the window becomes a topmost popup before the display
// mode changes.
bool DDInitDirectDraw(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    DirectDrawState = new DIRECTDRAWSTATE();
    if (Windowed == 0) {
        SetWindowLongA(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
        SetWindowLongA(hWnd, GWL_STYLE, WS_POPUP);
        return DDInitErrorText(DDInitFullscreen(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer));
    }
    return DDInitErrorText(DDInitWindowed(hWnd));
}

void DDReleaseDirectDraw()
{
    // Everything made from the DirectDraw object is released before the object itself. A nonzero
    // remaining count means some reference is still held, and a message box reports it.
    if (lpDirectDraw) {
        DDReleaseFixedTable();
        ReleaseCom(lpDDClipper);
        ReleaseCom(lpDDPalette);
        DDReleaseSurface(&BackBuffer);
        DDReleaseSurface(&PrimarySurface);
        DDReleaseSurface(&SnapshotSurface);
        ULONG nLeft = lpDirectDraw->Release();
        lpDirectDraw = nullptr;
        if (nLeft > 0) ShowMessageBox("解放漏れがあります", "DirectDraw", MB_ICONERROR);
    }
    delete DirectDrawState;
    DirectDrawState = nullptr;
}

namespace {
void HideCursorFully()
{
    while (ShowCursor(FALSE) >= 0) {
    }
}
}  // namespace

int32_t DDDialogModeDirectDraw(int32_t bOn)
{
    if (bOn) {
        // Returns 0 when there is no object or the flip fails. The cursor is shown only once the
        // GDI surface is in front.
        if (!lpDirectDraw || FAILED(lpDirectDraw->FlipToGDISurface())) return 0;
        ShowCursor(TRUE);
        return 1;
    }
    HideCursorFully();
    return 1;
}

namespace {
// The DirectDraw frame is shown by the caller's flip or blit.
int32_t PresentDirectDraw()
{
    return 1;
}
}  // namespace

// DDInit selects this table for DDBACKEND_DIRECTDRAW and for any unknown back-end number, and
// DDReleaseAll falls back to it.
extern const DDBACKENDOPS g_DirectDrawOps = {
    DDBACKEND_DIRECTDRAW,
    DDInitDirectDraw,
    DDReleaseDirectDraw,
    PresentDirectDraw,
    DDDialogModeDirectDraw,
    DDRestoreDirectDraw,
    DDRestoreSurfaceDirectDraw,
    DDAllocSurfaceDataDirectDraw,
    DDCreateSurfaceDirectDraw,
    DDCreateSurfaceFromFileDirectDraw,
    DDReloadSurfaceBitsDirectDraw,
    DDLockDirectDraw,
    DDBltDirectDraw,
    DDBltCoreDirectDraw,
    DDBltExDirectDraw,
    DDBltColorDirectDraw,
    DDFillRectColorDirectDraw,
    DDFadeDirectDraw,
    FontCreateDirectDraw,
    FontDrawDirectDraw,
    FontMeasureDirectDraw,
    DDNoDirectDevice,
};
