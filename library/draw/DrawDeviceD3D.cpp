// The Direct3D 9 back end: set-up, render states, scenes, render targets, the
// virtual back buffer and the presentation.
#include <cstring>

#include "library/core/ComRelease.h"
#include "library/core/DisplayReport.h"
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

DDIVersionSource g_pfnDDIVersion = GetDDIVersion;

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
    g_pfnDDIVersion = pfnSource ? pfnSource : GetDDIVersion;
    return pfnOld;
}

int32_t DDInitDirect3D(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    int32_t nDDI = g_pfnDDIVersion();
    if (nDDI < 9) {
        ReportLogBoth("ビデオカードのドライバがDirectX9をサポートしていません！ %d", static_cast<int>(nDDI));
        return 0;
    }
    lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!lpD3D) {
        ReportLogBoth("ビデオカードがDirectX9をサポートしていません！");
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
    ReportLogBoth("%s", FormatName(ds.DisplayFormat));
    ds.PresentParams = pp;
    ds.BackBufferFormat = pp.BackBufferFormat;

    DDSetDefaultRenderStates();
    DDResetModulateColor();
    DDResetColorOp();
    DDResetAlphaOp();
    if (!SetUpBackBuffer(nWidth, nHeight)) return 0;
    if (!SetUpScreenTargets(nWidth, nHeight)) return 0;
    if (!Windowed) {
        while (ShowCursor(FALSE) >= 0) {
        }
    }
    return 1;
}

void DDSetDefaultRenderStates()
{
    if (!lpDevice) return;
    DDFlushQuads();  // the queued quads were meant for the states before
    lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    lpDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    for (DWORD nSampler = 0; nSampler < 2; ++nSampler) {
        lpDevice->SetSamplerState(nSampler, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        lpDevice->SetSamplerState(nSampler, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        lpDevice->SetSamplerState(nSampler, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        lpDevice->SetSamplerState(nSampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    }
}

bool DDInitDirect3DBackEnd(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer)
{
    return DDInitDirect3D(hWnd, nWidth, nHeight, nColorDepth, nBackBuffer) != 0;
}

IDirect3DDevice9* DDDirectDeviceDirect3D()
{
    DDFlushQuads();
    return lpDevice;
}

int32_t DDPresentDirect3D()
{
    if (!DeviceState || !lpDevice) return 1;
    if (DeviceState->VirtualBack) DDFlushVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
    DDApplyStandingTarget();
    DDEndScene();
    if (lpDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) {
        if (!Windowed) ShowWindow(MainWindow, SW_SHOWMINNOACTIVE);
        return 0;
    }
    return 1;
}

int32_t DDBeginScene()
{
    if (!DeviceState || !lpDevice) return 0;
    if (DeviceState->SceneOpen) return 1;
    HRESULT hr = lpDevice->BeginScene();
    if (FAILED(hr)) {
        ReportLogBoth("BeginScene Err %x", static_cast<unsigned>(hr));
        return 0;
    }
    DeviceState->SceneOpen = 1;
    return 1;
}

void DDEndScene()
{
    if (!DeviceState || !lpDevice || !DeviceState->SceneOpen) return;
    DDFlushQuads();
    lpDevice->EndScene();
    DeviceState->SceneOpen = 0;
}

namespace {
// The surface the device renders into, held so that its address cannot be taken
// by another surface while it is remembered; and whether the standing target is
// due to be bound again.
IDirect3DSurface9* g_lpBoundTarget = nullptr;
bool g_bStandingDue = false;
}  // namespace

namespace {
bool IsRenderTarget(const DDSURFACEDATA* lpSD)
{
    return lpDevice && lpSD && lpSD->lpDT && lpSD->lpDT->bRenderTarget && lpSD->lpDT->lpSurface;
}

int32_t BindRenderTarget(DDSURFACEDATA* lpSD)
{
    g_bStandingDue = false;
    // Binding a target costs a flush of the queued drawing on some devices: the
    // one already bound is not bound again.
    if (lpSD->lpDT->lpSurface == g_lpBoundTarget) return 1;
    // The queued quads belong to the target bound so far.
    DDFlushQuads();
    HRESULT hr = lpDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
    if (FAILED(hr)) {
        ReportLogBoth("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), lpSD->szFileName);
        return 0;
    }
    ReleaseCom(g_lpBoundTarget);
    g_lpBoundTarget = lpSD->lpDT->lpSurface;
    g_lpBoundTarget->AddRef();
    return 1;
}
}  // namespace

int32_t DDSetRenderTarget(DDSURFACEDATA* lpSD)
{
    if (!IsRenderTarget(lpSD)) return 0;
    // Whoever binds a target draws on it next: the queued quads come first.
    DDFlushQuads();
    return BindRenderTarget(lpSD);
}

int32_t DDBindQuadTarget(DDSURFACEDATA* lpSD)
{
    if (!IsRenderTarget(lpSD)) return 0;
    return BindRenderTarget(lpSD);
}

void DDRestoreStandingTarget()
{
    if (DeviceState) g_bStandingDue = true;
}

void DDApplyStandingTarget()
{
    if (!g_bStandingDue || !DeviceState) return;
    g_bStandingDue = false;
    DDSURFACEDATA* lpTarget = DeviceState->StandingTarget;
    if (lpTarget && lpTarget->lpDT && lpTarget->lpDT->lpSurface) DDSetRenderTarget(lpTarget);
}

void DDForgetRenderTarget()
{
    DDFlushQuads();
    ReleaseCom(g_lpBoundTarget);
    g_bStandingDue = false;
}

void DDSetVirtualBackBuffer(int32_t bOn)
{
    if (!DeviceState) return;
    if (DeviceState->VirtualBack && !bOn && VirBackBuffer.lpDT && VirBackBuffer.lpDT->lpSurface)
        DDFlushVirtualBackBuffer(&BackBuffer, &VirBackBuffer);
    DeviceState->VirtualBack = bOn;
    DeviceState->StandingTarget = bOn ? &BackBuffer : &VirBackBuffer;
    DDSURFACEDATA* lpTarget = DeviceState->StandingTarget;
    if (lpTarget->lpDT && lpTarget->lpDT->lpSurface) DDSetRenderTarget(lpTarget);
}

int32_t DDMapBackBuffer(DDSURFACEDATA** lplpSD)
{
    if (DeviceState && DeviceState->VirtualBack && lplpSD && *lplpSD == &BackBuffer) {
        *lplpSD = &VirBackBuffer;
        return 1;
    }
    return 0;
}

HRESULT DDFlushVirtualBackBuffer(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc)
{
    if (!DeviceState || !lpSrc) return D3DERR_INVALIDCALL;
    DeviceState->Flushing = 1;
    HRESULT hr = DDBlt(lpDest, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
    DeviceState->Flushing = 0;
    return hr;
}

void DDResolveSurface(DDSURFACEDATA** lplpSD)
{
    if (DeviceState && lplpSD && *lplpSD && (*lplpSD)->lpRedirect) *lplpSD = (*lplpSD)->lpRedirect;
}

void DDSetModulateColor(uint32_t nARGB)
{
    if (DeviceState) DeviceState->ModulateColor = nARGB;
}

void DDResetModulateColor()
{
    if (DeviceState) DeviceState->ModulateColor = 0xFFFFFFFF;
}

void DDSetColorOp(int32_t nOp)
{
    if (DeviceState) DeviceState->ColorOp = nOp;
}

void DDResetColorOp()
{
    if (DeviceState) DeviceState->ColorOp = D3DTOP_MODULATE;
}

void DDResetAlphaOp()
{
    if (DeviceState) DeviceState->AlphaOp = D3DTOP_SELECTARG1;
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
