// Choosing and setting up the back end (DDInit), its release, the presentation
// of the frame and the message boxes over a full-screen display.
#include "library/draw/DrawDevice.h"

#include "library/core/AppState.h"
#include "library/core/ComRelease.h"
#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDialogPalette.h"
#include "library/draw/DrawLog.h"

namespace {

// While full screen, every message box of the program is shown through the
// dialog mode; the pressed button is what ShowMessageBox answers.
int FullScreenMessageBox(const char* szText, const char* szCaption, UINT uType)
{
    if (!DDDialogMode(1)) {
        EcLog("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    int nButton = MessageBoxA(MainWindow, szText, szCaption, uType);
    DDDialogMode(0);
    return nButton;
}

}  // namespace

namespace {
const DDBACKENDOPS& TableOf(int32_t nBackEnd)
{
    switch (nBackEnd) {
    case DDBACKEND_DIRECT3D: return g_Direct3DOps;
    case DDBACKEND_NULL: return g_NullOps;
    default: return g_DirectDrawOps;
    }
}
}  // namespace

bool DDInit(int32_t nBackEnd, HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nVSync,
            int32_t nWindowed, int32_t nBackBuffer, int32_t nRefreshRate, int32_t nRequestRefresh,
            DDSURFACEDATA* lpSurfaceTable, SURFACEDEF* lpDefinitionTable, int32_t nSurfaceCount)
{
    // Exactly one back end exists at a time: what an earlier call made, or left
    // behind when it failed, goes first.
    if (nBackEnd == DDBACKEND_DIRECTDRAW && nWindowed == 1 && lpDirectDraw) lpDirectDraw->RestoreDisplayMode();
    if (WasInitialised || DeviceState || lpD3D || lpDirectDraw || DirectDrawState) DDReleaseAll();

    const DDBACKENDOPS& ops = TableOf(nBackEnd);
    // A device object made ahead for another back end goes; the libraries it
    // loaded serve every back end.
    DDDropPreparedGraphics(ops.nBackEnd);
    UseDirect3D = ops.nBackEnd == DDBACKEND_DIRECT3D ? 1 : 0;
    MainWindow = hWnd;
    ScreenWidth = nWidth;
    ScreenHeight = nHeight;
    ColorDepth = nColorDepth;
    BytesPerPixel = nColorDepth / 8;
    VSyncOn = nVSync;
    Windowed = nWindowed;
    BackBufferArg = nBackBuffer;
    RefreshRate = nRefreshRate;
    RequestRefresh = nRequestRefresh;
    SurfaceTable = lpSurfaceTable;
    DefinitionTable = lpDefinitionTable;
    SurfaceCount = nSurfaceCount;

    const bool bNull = ops.nBackEnd == DDBACKEND_NULL;
    if (!bNull && Windowed != 0 && Windowed != 1) {  // no device would be made
        ReportLogBoth("DDInit Err WindowMode = %d", static_cast<int>(Windowed));
        return false;
    }
    // The set-up runs through its own table; a failed one leaves the back end
    // unchosen (what it made is released by DDReleaseAll).
    g_lpDrawBackEnd = &ops;
    if (!ops.Init(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer)) {
        g_lpDrawBackEnd = &g_DirectDrawOps;
        return false;
    }
    Initialised = 1;
    WasInitialised = 1;
    SetFullScreenMessageBox(Windowed || bNull ? nullptr : FullScreenMessageBox);
    DDUpdateDialogPaletteHook();
    DDLogStart(bNull);
    return true;
}

void DDReleaseAll()
{
    SetFullScreenMessageBox(nullptr);
    DDLogStop();
    Initialised = 0;
    DDUpdateDialogPaletteHook();
    g_lpDrawBackEnd->ReleaseAll();
    g_lpDrawBackEnd = &g_DirectDrawOps;
    // What a failed set-up left behind, of either device, and a Direct3D object
    // made ahead that no set-up took.
    DDReleaseDirectDraw();
    DDReleaseDirect3D();
    DDDropPreparedGraphics(-1);
}




int32_t DDPresent()
{
    DrawLogScope log;  // the copy of the virtual back buffer is not the frame's
    if (g_bDrawLogNext) log.Quiet();
    const int32_t nResult = g_lpDrawBackEnd->Present();
    if (g_bDrawLogOn) DDLogEndFrame();
    return nResult;
}

void DDEnd()
{
    DDReleaseAll();
}




int32_t DDDialogMode(int32_t bOn)
{
    if (Windowed) return 1;
    return g_lpDrawBackEnd->DialogMode(bOn);
}



int32_t DDMesBox(const char* szText, const char* szCaption, UINT uType)
{
    if (!DDDialogMode(1)) {
        EcLog("DDMesBox 失敗! %s, %s", szText, szCaption);
        return 0;
    }
    MessageBoxA(MainWindow, szText, szCaption, uType);
    DDDialogMode(0);
    return 1;
}

namespace {
DisplayReportState RunningDisplayState()
{
    DisplayReportState state = {};
    state.bWindowMode = Windowed != 0;
    state.nBpp = ColorDepth;
    state.lpDD = lpDirectDraw;
    if (DDBackEnd() == DDBACKEND_DIRECT3D && DeviceState) {
        state.lpD3D = lpD3D;
        state.lpD3DDevice = lpDevice;
        state.nAdapter = static_cast<UINT>(DeviceState->Adapter);
        state.nDeviceType = static_cast<D3DDEVTYPE>(DeviceState->DeviceType);
        state.nDisplayFormat = DeviceState->DisplayFormat;
    }
    return state;
}
}  // namespace

int32_t ReportDisplayInfo()
{
    return ReportDisplayInfo(RunningDisplayState());
}

int32_t ReportDisplayInfoInBackground()
{
    return ReportDisplayInfoInBackground(RunningDisplayState());
}
