// The Direct3D back end frame by frame: render states, scenes, render targets,
// the virtual back buffer, the colour parameters of the blits and the presentation.
#include "library/core/ComRelease.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/QuadBatch.h"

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

HRESULT DDFlushVirtualBackBuffer(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc)
{
    if (!DeviceState || !lpSrc) return D3DERR_INVALIDCALL;
    DeviceState->Flushing = 1;
    // The running back end's own blit: a copy inside the device, not a drawing of
    // the frame.
    HRESULT hr = g_lpDrawBackEnd->Blt(lpDest, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
    DeviceState->Flushing = 0;
    return hr;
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
