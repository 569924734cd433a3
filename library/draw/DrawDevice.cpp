/*
 * Holds the drawing layer's process-wide state and takes it through its life. DDInit stores its
 * arguments in globals and releases whatever an earlier back end left. It then builds the Direct3D
 * device, a full-screen DirectDraw set-up or a windowed DirectDraw set-up, and only on success
 * marks the layer initialised. DDReleaseAll tears down both back ends from whatever state they are
 * in, so it also serves after a partial failure. DDDialogMode and DDMesBox let GDI message boxes
 * appear over a full-screen display, and ReportDisplayInfo hands the current device objects to the
 * report log.
 */
#include "library/draw/DrawDevice.h"

#include "library/core/AppState.h"
#include "library/core/ComRelease.h"
#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawDialogPalette.h"

DEVICESTATE* DeviceState = nullptr;
DIRECTDRAWSTATE* DirectDrawState = nullptr;

int32_t UseDirect3D = 0;
int32_t Initialised = 0;
uint8_t WasInitialised = 0;
HWND MainWindow = nullptr;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
int32_t ColorDepth = 0;
int32_t BytesPerPixel = 0;
int32_t Windowed = 0;
int32_t BackBufferArg = 0;
int32_t VSyncOn = 0;
int32_t RefreshRate = 0;
int32_t RequestRefresh = 0;
DDSURFACEDATA* SurfaceTable = nullptr;
SURFACEDEF* DefinitionTable = nullptr;
int32_t SurfaceCount = 0;
int32_t DesktopDepth = 0;
RECT ClientRect = {};

IDirectDraw7* lpDirectDraw = nullptr;
IDirectDrawPalette* lpDDPalette = nullptr;
IDirectDrawClipper* lpDDClipper = nullptr;
IDirect3D9* lpD3D = nullptr;
IDirect3DDevice9* lpDevice = nullptr;

DDSURFACEDATA PrimarySurface;
DDSURFACEDATA BackBuffer;
DDSURFACEDATA VirBackBuffer;
DDSURFACEDATA WorkSD;
DDSURFACEDATA SnapshotSurface;

namespace {

// A Direct3D state still there when the program ends is deleted with it.
struct DeviceStateAtExit {
    // Runs when static objects are destroyed at program end; after DDReleaseAll, DeviceState is
    // null and deleting it does nothing.
    ~DeviceStateAtExit()
    {
        delete DeviceState;
        DeviceState = nullptr;
    }
} g_DeviceStateAtExit;

// Releases each record of the caller's surface table; a null table or a count of 0 releases
// nothing, and the table itself stays with the caller.
void ReleaseFixedTable()
{
    for (int32_t i = 0; SurfaceTable && i < SurfaceCount; ++i) DDReleaseSurface(&SurfaceTable[i]);
}

// While full screen, every message box of the program is shown through the
// dialog mode; the pressed button is what ShowMessageBox answers.
int FullScreenMessageBox(const char* szText, const char* szCaption, UINT uType)
{
    // 0 stands for no box shown, since dialog mode could not be entered.
    if (!DDDialogMode(1)) {
        EcLog("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    int nButton = MessageBoxA(MainWindow, szText, szCaption, uType);
    DDDialogMode(0);
    return nButton;
}

}  // namespace

bool DDInit(int32_t nUseDirect3D, HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nVSync,
            int32_t nWindowed, int32_t nBackBuffer, int32_t nRefreshRate, int32_t nRequestRefresh,
            DDSURFACEDATA* lpSurfaceTable, SURFACEDEF* lpDefinitionTable, int32_t nSurfaceCount)
{
    // Exactly one back end exists at a time: what an earlier call made, or left
    // behind when it failed, goes first.
    if (!nUseDirect3D && nWindowed == 1 && lpDirectDraw) lpDirectDraw->RestoreDisplayMode();
    if (WasInitialised || DeviceState || lpD3D || lpDirectDraw || DirectDrawState) DDReleaseAll();

    UseDirect3D = nUseDirect3D;
    MainWindow = hWnd;
    ScreenWidth = nWidth;
    ScreenHeight = nHeight;
    ColorDepth = nColorDepth;
    // 8-bit colour gives 1 byte per pixel, 16-bit gives 2 and 32-bit gives 4.
    BytesPerPixel = nColorDepth / 8;
    VSyncOn = nVSync;
    Windowed = nWindowed;
    BackBufferArg = nBackBuffer;
    RefreshRate = nRefreshRate;
    RequestRefresh = nRequestRefresh;
    SurfaceTable = lpSurfaceTable;
    DefinitionTable = lpDefinitionTable;
    SurfaceCount = nSurfaceCount;

    // The globals above are already stored, so a rejected call leaves them holding the new values.
    if (Windowed != 0 && Windowed != 1) {  // no device would be made
        ReportLogBoth("DDInit Err WindowMode = %d", static_cast<int>(Windowed));
        return false;
    }
    if (UseDirect3D) {
        if (!DDInitDirect3D(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer)) return false;
    } else if (Windowed == 0) {
        DirectDrawState = new DIRECTDRAWSTATE();
        // The window becomes a topmost popup before the display mode is set; these calls replace
        // the whole style and extended style.
        SetWindowLongA(hWnd, GWL_EXSTYLE, WS_EX_TOPMOST);
        SetWindowLongA(hWnd, GWL_STYLE, WS_POPUP);
        if (!DDInitErrorText(DDInitFullscreen(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer))) return false;
    } else {
        DirectDrawState = new DIRECTDRAWSTATE();
        if (!DDInitErrorText(DDInitWindowed(hWnd))) return false;
    }
    // Reached only after the chosen set-up succeeded; any failure returns before this point.
    Initialised = 1;
    WasInitialised = 1;
    g_bDirect3DMode = UseDirect3D != 0;
    // Only a full-screen set-up routes message boxes through FullScreenMessageBox; a windowed one
    // clears the hook.
    SetFullScreenMessageBox(Windowed ? nullptr : FullScreenMessageBox);
    DDUpdateDialogPaletteHook();
    return true;
}

void DDReleaseAll()
{
    // The hook is cleared before anything is released, so the leak message below is not shown
    // through dialog mode on a DirectDraw object being taken down.
    SetFullScreenMessageBox(nullptr);
    Initialised = 0;
    DDUpdateDialogPaletteHook();
    g_bDirect3DMode = false;
    if (lpDirectDraw) {
        ReleaseFixedTable();
        ReleaseCom(lpDDClipper);
        ReleaseCom(lpDDPalette);
        DDReleaseSurface(&BackBuffer);
        DDReleaseSurface(&PrimarySurface);
        DDReleaseSurface(&SnapshotSurface);
        // Release returns the references still held; anything above 0 means another object still
        // holds DirectDraw.
        ULONG nLeft = lpDirectDraw->Release();
        lpDirectDraw = nullptr;
        if (nLeft > 0) ShowMessageBox("解放漏れがあります", "DirectDraw", MB_ICONERROR);
    }
    delete DirectDrawState;
    DirectDrawState = nullptr;
    // Either the Direct3D object or its state alone enters this branch, so a set-up that failed
    // halfway is still cleaned up; the bound render target is forgotten before the surfaces it
    // could refer to are released.
    if (lpD3D || DeviceState) {
        DDForgetRenderTarget();
        ReleaseFixedTable();
        DDReleaseSurface(&WorkSD);
        DDReleaseSurface(&VirBackBuffer);
        DDReleaseSurface(&BackBuffer);
        ReleaseCom(lpDevice);
        ReleaseCom(lpD3D);
        delete DeviceState;
        DeviceState = nullptr;
    }
}

void DDEnd()
{
    DDReleaseAll();
}

// Codes 8 and 9, like any other unlisted value, give null, which DDInitErrorText counts as
// success.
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

bool DDInitErrorText(int32_t nCode)
{
    const char* szToken = InitErrorToken(nCode);
    if (!szToken) return true;
    EcLogLine(szToken);
    return false;
}

namespace {
void HideCursorFully()
{
    // ShowCursor keeps a display count; lowering it until it drops below 0 hides the cursor
    // however many times it was shown before.
    while (ShowCursor(FALSE) >= 0) {
    }
}
}  // namespace

int32_t DDDialogMode(int32_t bOn)
{
    // In a window nothing changes, and both entering and leaving report success.
    if (Windowed) return 1;
    if (DeviceState) {
        if (!lpDevice) return 0;
        if (bOn) {
            DDEndScene();
            if (FAILED(lpDevice->SetDialogBoxMode(TRUE))) return 0;
            ShowCursor(TRUE);
            return 1;
        }
        HideCursorFully();
        return FAILED(lpDevice->SetDialogBoxMode(FALSE)) ? 0 : 1;
    }
    // DirectDraw: flipping to the GDI surface makes the box visible; leaving only hides the cursor
    // again, with no flip back.
    if (bOn) {
        if (!lpDirectDraw || FAILED(lpDirectDraw->FlipToGDISurface())) return 0;
        ShowCursor(TRUE);
        return 1;
    }
    HideCursorFully();
    return 1;
}

int32_t DDMesBox(const char* szText, const char* szCaption, UINT uType)
{
    if (!DDDialogMode(1)) {
        EcLog("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    // Unlike FullScreenMessageBox, the pressed button is dropped; 1 only says dialog mode was
    // entered.
    MessageBoxA(MainWindow, szText, szCaption, uType);
    DDDialogMode(0);
    return 1;
}

int32_t ReportDisplayInfo()
{
    DisplayReportState state = {};
    state.bWindowMode = Windowed != 0;
    state.nBpp = ColorDepth;
    state.lpDD = lpDirectDraw;
    // The Direct3D fields are filled only while the Direct3D state exists; otherwise they stay
    // zero, and lpDD is null unless DirectDraw runs.
    if (DeviceState) {
        state.lpD3D = lpD3D;
        state.lpD3DDevice = lpDevice;
        state.nAdapter = static_cast<UINT>(DeviceState->Adapter);
        state.nDeviceType = static_cast<D3DDEVTYPE>(DeviceState->DeviceType);
        state.nDisplayFormat = DeviceState->DisplayFormat;
    }
    return ReportDisplayInfo(state);
}
