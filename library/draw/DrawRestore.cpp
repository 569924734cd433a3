/*
 * Restores what the display lost, handing each call to the running back end, which picks the
 * DirectDraw path or the Direct3D path. The DirectDraw path does anything only once the primary
 * reports lost: it restores the primary, the back buffer and the fixed-table surfaces, reloads
 * file bitmaps in memory kind 0 and puts back the 8-bit palette. The Direct3D path ends the scene,
 * unbinds the textures and releases every registered one along with the back buffer, resets the
 * device with the saved present parameters, then re-creates each registered surface. Fonts hear of
 * each stage through the single installed handler, on Direct3D both before and after the reset.
 */
#include "library/draw/DrawRestore.h"

#include <cstring>

#include "library/core/ComRelease.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBackEndParts.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawPalette.h"
#include "library/core/Log.h"

namespace {

// The one handler that fonts are told through; while it is null, every notification is dropped.
DDFontEventHandler g_pfnFontEvent = nullptr;

void NotifyFonts(DDFontEvent nEvent)
{
    if (g_pfnFontEvent) g_pfnFontEvent(nEvent);
}

// Only DDERR_SURFACELOST counts as lost; a null surface is never lost, so callers can pass the
// result of an absent holder.
bool IsLost(IDirectDrawSurface7* lpSurface)
{
    return lpSurface && lpSurface->IsLost() == DDERR_SURFACELOST;
}

bool IsLoadedFromFile(const DDSURFACEDATA& sd)
{
    // A record counts as loaded from a file when its name is neither empty nor "E", the name
    // DDCreateSurfaceDirect3D gives an empty surface.
    return sd.szFileName[0] && strcmp(sd.szFileName, "E") != 0;
}

void RecreateRegistered()
{
    // A copy: re-creating does not change the list, but the loop must not depend on it.
    std::vector<DDSURFACEDATA*> list = RegisteredSurfaces();
    for (size_t i = 0; i < list.size(); ++i) {
        DDSURFACEDATA* lpSD = list[i];
        EcLog("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", static_cast<int>(i),
              lpSD->szSurfaceType, lpSD->szFileName, static_cast<int>(lpSD->nWidth), static_cast<int>(lpSD->nHeight));
        DDTEXTUREDATA* dt = lpSD->lpDT;
        // Records without Direct3D data have nothing to re-create.
        if (!dt) continue;
        // Passed on as the substitute flag, so DDCreateSurfaceDirect3D only sets the sizes of a
        // redirecting record and makes no texture for it.
        const int32_t bSubstitute = lpSD->lpRedirect ? 1 : 0;
        if (IsLoadedFromFile(*lpSD)) {
            DDCreateSurfaceFromFile(lpSD, lpSD->szFileName, dt->bColorKey, ColorDepth, lpSD->nMemoryKind,
                                    dt->bSystemMemory, bSubstitute, 0, lpSD->nMirrorWidth, lpSD->nMirrorHeight, 1);
        } else {
            // bRecreate = 1: DDCreateSurfaceDirect3D skips DDPrepareTextureData and registration,
            // so the record stays in the list once and keeps its vertex buffer.
            DDCreateSurface(lpSD, lpSD->nWidth, lpSD->nHeight, dt->bColorKey, lpSD->nMemoryKind, dt->bSystemMemory,
                            bSubstitute, 1);
            // An empty surface comes back cleared, so its drawn contents are flagged as lost.
            if (lpSD->lpDT) lpSD->lpDT->bContentsLost = 1;
        }
    }
}

}  // namespace

// Returns the handler it replaces, so a caller can put it back later; passing null removes the
// handler.
DDFontEventHandler DDSetFontEventHandler(DDFontEventHandler pfnHandler)
{
    DDFontEventHandler pfnOld = g_pfnFontEvent;
    g_pfnFontEvent = pfnHandler;
    return pfnOld;
}

bool DDRestore()
{
    return g_lpDrawBackEnd->Restore();
}

int32_t DDRestoreSurface()
{
    return g_lpDrawBackEnd->RestoreSurface();
}

bool DDRestoreDirect3D()
{
    EcLog("D3DではDDRestoreは未対応");
    return true;
}

int32_t DDRestoreSurfaceDirectDraw()
{
    EcLog("DDではDDRestoreSurfaceは未対応");
    return 1;
}

bool DDRestoreDirectDraw()
{
    IDirectDrawSurface7* lpPrimary = PrimarySurface.lpDD ? PrimarySurface.lpDD->lpDDSurface : nullptr;
    // A primary that still holds its memory ends the check here; the others are examined only
    // after a lost primary.
    if (!IsLost(lpPrimary)) return true;
    lpPrimary->Restore();
    IDirectDrawSurface7* lpBack = BackBuffer.lpDD ? BackBuffer.lpDD->lpDDSurface : nullptr;
    if (IsLost(lpBack)) lpBack->Restore();
    for (int32_t i = 0; SurfaceTable && i < SurfaceCount; ++i) {
        DDSURFACEDATA& sd = SurfaceTable[i];
        IDirectDrawSurface7* lpSurface = sd.lpDD ? sd.lpDD->lpDDSurface : nullptr;
        if (!IsLost(lpSurface)) continue;
        lpSurface->Restore();
        if (sd.nMemoryKind == 0 && IsLoadedFromFile(sd)) DDReloadSurfaceImage(&sd, ColorDepth);
    }
    // Only an 8-bit display has a palette to put back, taken from SavedPalette.
    if (ColorDepth == 8 && lpDDPalette) lpDDPalette->SetEntries(0, 0, PALETTE_SIZE, SavedPalette);
    NotifyFonts(DD_FONTS_RESTORE);
    return true;
}

int32_t DDRestoreSurfaceDirect3D()
{
    // Without a device there is nothing to reset, so it returns 0, the same as when the reset has
    // to wait.
    if (!lpDevice) return 0;
    // A scene left open would stay open in the device across the reset, and every
    // later BeginScene would fail.
    DDEndScene();
    DDForgetRenderTarget();
    // The device lets go of the textures it still has bound before they go.
    IDirect3DSurface9* lpDeviceBack = nullptr;
    if (SUCCEEDED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &lpDeviceBack))) {
        lpDevice->SetRenderTarget(0, lpDeviceBack);
        lpDeviceBack->Release();
    }
    lpDevice->SetTexture(0, nullptr);
    lpDevice->SetTexture(1, nullptr);
    for (DDSURFACEDATA* lpSD : RegisteredSurfaces()) {
        if (!lpSD->lpDT) continue;
        ReleaseCom(lpSD->lpDT->lpTexture);
        ReleaseCom(lpSD->lpDT->lpSurface);
    }
    NotifyFonts(DD_FONTS_LOST);
    if (BackBuffer.lpDT) ReleaseCom(BackBuffer.lpDT->lpSurface);
    // A device that is not lost is reset as well: the textures are gone already,
    // and leaving it would leave every surface without one.
    HRESULT hr = lpDevice->TestCooperativeLevel();
    // Any other result, such as D3DERR_DEVICELOST, means the device cannot be reset yet; the
    // textures stay released until a later call gets through.
    if (hr != D3DERR_DEVICENOTRESET && hr != D3D_OK) return 0;
    EcLog("a");
    // A copy, because Reset may write into the parameters it is given, while the saved ones have
    // to stay as they were.
    D3DPRESENT_PARAMETERS pp = DeviceState->PresentParams;
    if (FAILED(lpDevice->Reset(&pp))) return 0;
    // Reset leaves no scene open, so the flag is cleared to let the next DDBeginScene begin one.
    DeviceState->SceneOpen = 0;
    DDSetDefaultRenderStates();
    // The back buffer record takes the device's new back buffer; if that fails it is left null
    // instead of keeping a released pointer.
    if (BackBuffer.lpDT && FAILED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &BackBuffer.lpDT->lpSurface)))
        BackBuffer.lpDT->lpSurface = nullptr;
    RecreateRegistered();
    NotifyFonts(DD_FONTS_RESET);
    // Shows the full-screen window again after DDPresentDirect3D minimised it when Present found
    // the device lost.
    if (!Windowed) ShowWindow(MainWindow, SW_SHOWNORMAL);
    return 1;
}
