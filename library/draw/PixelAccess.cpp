/*
 * Both helpers act only under Direct3D: one redirects a surface pointer before pixel work, the
 * other spots a back buffer in its own format.
 */
#include "library/draw/PixelAccess.h"

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"

void DDPrepareSurface(DDSURFACEDATA** lplpSD)
{
    if (DDBackEnd() != DDBACKEND_DIRECT3D || !lplpSD || !*lplpSD) return;
    DDResolveSurface(lplpSD);
    DDMapBackBuffer(lplpSD);
}

bool DDIsFullscreenBackBuffer(const DDSURFACEDATA* lpSD)
{
    if (DDBackEnd() != DDBACKEND_DIRECT3D || lpSD != &BackBuffer) return false;
    return !Windowed || DeviceState->BackBufferFormat == D3DFMT_R5G6B5;
}
