// The Direct3D 9 back end: set-up, render states, scenes, render targets, the
// virtual back buffer and the presentation.
#include <cstring>

#include "library/core/ComRelease.h"
#include "library/core/DisplayReport.h"
#include "library/core/StartupProfile.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/SurfaceLock.h"
#include "library/draw/DrawDevice.h"
#include "library/core/Log.h"
#include "library/draw/PixelFormat.h"
#include "library/draw/QuadBatch.h"
#include "library/core/StringUtil.h"

namespace {

// A driver for DirectX 9 reports at least one data stream in its capabilities (a
// driver for an earlier version reports none); only another driver's version is
// asked of DxDiag, whose answer takes a second or more.
int32_t DriverVersionFromCaps()
{
    D3DCAPS9 caps;
    if (lpD3D && SUCCEEDED(lpD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps)) && caps.MaxStreams > 0)
        return 9;
    return GetDDIVersion();
}

DDIVersionSource g_pfnDDIVersion = DriverVersionFromCaps;

// The desktop at 60 Hz for a windowed device with vertical sync: asked only when
// the test call accepts the mode; the change lasts until the program ends.
void SwitchDesktopTo60Hz()
{
    DEVMODEA dm;
    memset(&dm, 0, sizeof dm);
    dm.dmSize = 148;  // the structure without its panning fields
    dm.dmFields = DM_DISPLAYFREQUENCY;
    dm.dmDisplayFrequency = 60;
    if (ChangeDisplaySettingsA(&dm, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) return;
    LONG nResult = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
    if (nResult != DISP_CHANGE_SUCCESSFUL) ReportLogBoth("ChangeDisplaySettings Err = %x", static_cast<unsigned>(nResult));
}

const char* FormatName(D3DFORMAT nFormat)
{
    switch (nFormat) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    default: return "";
    }
}

// The back-buffer and texture formats of a depth; false for a depth Direct3D does
// not run in. A window whose display refuses A1R5G5B5 back buffers gets R5G6B5, as
// full screen does.
bool ChooseFormats(int32_t nColorDepth)
{
    DEVICESTATE& ds = *DeviceState;
    if (nColorDepth == 16) {
        ds.DisplayFormat = Windowed ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
        if (Windowed) {
            D3DDISPLAYMODE mode;
            if (SUCCEEDED(lpD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)) &&
                FAILED(lpD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode.Format, D3DFMT_A1R5G5B5, TRUE)))
                ds.DisplayFormat = D3DFMT_R5G6B5;
        }
        ds.TextureFormat = D3DFMT_A1R5G5B5;
        TexturePixelFormat = PIXELFORMAT_A1R5G5B5;
        BackBufferPixelFormat = ds.DisplayFormat == D3DFMT_R5G6B5 ? PIXELFORMAT_R5G6B5 : PIXELFORMAT_A1R5G5B5;
        return true;
    }
    if (nColorDepth == 32) {
        ds.DisplayFormat = D3DFMT_X8R8G8B8;
        ds.TextureFormat = D3DFMT_A8R8G8B8;
        TexturePixelFormat = PIXELFORMAT_A8R8G8B8;
        BackBufferPixelFormat = PIXELFORMAT_A8R8G8B8;
        return true;
    }
    return false;
}

bool CreateDevice(HWND hWnd, D3DPRESENT_PARAMETERS& pp)
{
    D3DPRESENT_PARAMETERS tried = pp;
    if (SUCCEEDED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                      &tried, &lpDevice))) {
        ReportLogBoth("Device HAL-HARD");
        pp = tried;
        return true;
    }
    lpDevice = nullptr;
    tried = pp;
    if (SUCCEEDED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                      &tried, &lpDevice))) {
        ReportLogBoth("Device HAL-SOFT");
        pp = tried;
        return true;
    }
    lpDevice = nullptr;
    EcLog("CreateDevice Err");
    return false;
}

// The back buffer record stands for the device's back buffer: no texture, a
// vertex buffer of its own for the quads drawn onto it.
bool SetUpBackBuffer(int32_t nWidth, int32_t nHeight)
{
    DDAllocSurfaceData(&BackBuffer);
    DDTEXTUREDATA* dt = BackBuffer.lpDT;
    BackBuffer.nWidth = BackBuffer.nTexWidth = nWidth;
    BackBuffer.nHeight = BackBuffer.nTexHeight = nHeight;
    BoundedCopy(BackBuffer.szSurfaceType, sizeof BackBuffer.szSurfaceType, "BackBuffer");
    dt->lpTexture = nullptr;
    dt->lpSystemSurface = nullptr;
    dt->bColorKey = 0;
    dt->bRenderTarget = 1;
    dt->nSerial = 0;
    HRESULT hr = lpDevice->CreateVertexBuffer(QUAD_BYTES, D3DUSAGE_WRITEONLY, QUADVERTEX_FVF, D3DPOOL_MANAGED,
                                              &dt->lpVertexBuffer, nullptr);
    if (FAILED(hr)) {
        dt->lpVertexBuffer = nullptr;
        ReportLogBoth("Back CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
        return false;
    }
    hr = lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &dt->lpSurface);
    if (FAILED(hr)) {
        dt->lpSurface = nullptr;
        ReportLogBoth("GetBackBuffer Err %x", static_cast<unsigned>(hr));
        return false;
    }
    dt->lpSurface->GetDesc(&dt->Desc);
    DeviceState->SurfaceSerial = 1;
    DeviceState->FontSerial = 0;
    return true;
}

// The two screen-sized render targets; either failing fails the set-up, since
// the virtual back buffer and the screen effects could not work without them.
bool SetUpScreenTargets(int32_t nWidth, int32_t nHeight)
{
    DDAllocSurfaceData(&VirBackBuffer);
    DDSetVirtualBackBuffer(0);
    DeviceState->Flushing = 0;
    if (!DDCreateSurface(&VirBackBuffer, nWidth, nHeight, 0, 0, 0, 0, 0)) {
        ReportLogBoth("VirBackBuffer CreateSurface Err");
        return false;
    }
    BoundedCopy(VirBackBuffer.szSurfaceType, sizeof VirBackBuffer.szSurfaceType, "VirBackBuffer");
    if (!DDCreateSurface(&WorkSD, nWidth, nHeight, 0, 0, 0, 0, 0)) {
        ReportLogBoth("WorkSD CreateSurface Err");
        return false;
    }
    BoundedCopy(WorkSD.szSurfaceType, sizeof WorkSD.szSurfaceType, "WorkSD");
    return true;
}

}  // namespace

DDIVersionSource DDSetDDIVersionSource(DDIVersionSource pfnSource)
{
    DDIVersionSource pfnOld = g_pfnDDIVersion;
    g_pfnDDIVersion = pfnSource ? pfnSource : DriverVersionFromCaps;
    return pfnOld;
}

int32_t DDInitDirect3D(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    // The Direct3D object first (made ahead when the program asked for it): the
    // driver's version is read from its answers.
    lpD3D = DDTakePreparedDirect3D();
    if (!lpD3D) lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!lpD3D) {
        ReportLogBoth("ビデオカードがDirectX9をサポートしていません！");
        return 0;
    }
    StartupProfileMark("Direct3D: Direct3D object");
    int32_t nDDI = g_pfnDDIVersion();
    StartupProfileMark("Direct3D: driver version");
    if (nDDI < 9) {
        ReportLogBoth("ビデオカードのドライバがDirectX9をサポートしていません！ %d", static_cast<int>(nDDI));
        return 0;
    }
    DeviceState = new DEVICESTATE();
    DEVICESTATE& ds = *DeviceState;

    UINT nRefresh = 0;
    if (Windowed) {
        if (VSyncOn) SwitchDesktopTo60Hz();
    } else {
        nRefresh = 60;
    }
    ds.Adapter = D3DADAPTER_DEFAULT;
    ds.DeviceType = D3DDEVTYPE_HAL;
    if (FAILED(lpD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &ds.Caps))) EcLog("GetDeviceCaps Err");
    D3DSWAPEFFECT nSwap =
        (ds.Caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
    ds.Pow2Only = (ds.Caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
    ds.SquareOnly = (ds.Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;
    if (!ChooseFormats(nColorDepth)) return 0;

    D3DPRESENT_PARAMETERS pp;
    memset(&pp, 0, sizeof pp);
    pp.BackBufferWidth = Windowed ? 0 : static_cast<UINT>(nWidth);
    pp.BackBufferHeight = Windowed ? 0 : static_cast<UINT>(nHeight);
    pp.BackBufferFormat = ds.DisplayFormat;
    pp.BackBufferCount = 1;
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    pp.MultiSampleQuality = 0;
    pp.SwapEffect = nSwap;
    pp.hDeviceWindow = nullptr;
    pp.Windowed = Windowed ? TRUE : FALSE;
    pp.EnableAutoDepthStencil = FALSE;
    pp.AutoDepthStencilFormat = ds.DisplayFormat;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.FullScreen_RefreshRateInHz = nRefresh;
    pp.PresentationInterval = VSyncOn ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    (void)nBackBuffer;
    if (!CreateDevice(hWnd, pp)) return 0;
    StartupProfileMark("Direct3D: device");
    ReportLogBoth("%s", FormatName(ds.DisplayFormat));
    ds.PresentParams = pp;
    ds.BackBufferFormat = pp.BackBufferFormat;

    DDSetDefaultRenderStates();
    DDResetModulateColor();
    DDResetColorOp();
    DDResetAlphaOp();
    if (!SetUpBackBuffer(nWidth, nHeight)) return 0;
    if (!SetUpScreenTargets(nWidth, nHeight)) return 0;
    StartupProfileMark("Direct3D: back buffer and screen targets");
    if (!Windowed) {
        while (ShowCursor(FALSE) >= 0) {
        }
    }
    return 1;
}

bool DDInitDirect3DBackEnd(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    return DDInitDirect3D(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer) != 0;
}

void DDReleaseDirect3D()
{
    if (!lpD3D && !DeviceState) return;
    DDForgetRenderTarget();
    DDReleaseFixedTable();
    DDReleaseSurface(&WorkSD);
    DDReleaseSurface(&VirBackBuffer);
    DDReleaseSurface(&BackBuffer);
    ReleaseCom(lpDevice);
    ReleaseCom(lpD3D);
    delete DeviceState;
    DeviceState = nullptr;
}

int32_t DDDialogModeDirect3D(int32_t bOn)
{
    if (!lpDevice) return 0;
    if (bOn) {
        DDEndScene();
        if (FAILED(lpDevice->SetDialogBoxMode(TRUE))) return 0;
        ShowCursor(TRUE);
        return 1;
    }
    while (ShowCursor(FALSE) >= 0) {
    }
    return FAILED(lpDevice->SetDialogBoxMode(FALSE)) ? 0 : 1;
}

extern const DDBACKENDOPS g_Direct3DOps = {
    DDBACKEND_DIRECT3D,
    DDInitDirect3DBackEnd,
    DDReleaseDirect3D,
    DDPresentDirect3D,
    DDDialogModeDirect3D,
    DDRestoreDirect3D,
    DDRestoreSurfaceDirect3D,
    DDAllocSurfaceDataDirect3D,
    DDCreateSurfaceDirect3D,
    DDCreateSurfaceFromFileDirect3D,
    DDReloadSurfaceBitsNothing,
    DDLockDirect3D,
    DDBltDirect3D,
    DDBltCoreDirect3D,
    DDBltExDirect3D,
    DDBltColorDirect3D,
    DDFillRectColorDirect3D,
    DDFadeDirect3D,
    FontCreateDirect3D,
    FontDrawDirect3D,
    FontMeasureDirect3D,
    DDDirectDeviceDirect3D,
};
