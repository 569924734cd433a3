// The process-wide state of the drawing layer that DDInit stores and every part
// reads: the back end's settings, its device objects and the fixed surfaces.
#include "library/draw/DrawDevice.h"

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
    ~DeviceStateAtExit()
    {
        delete DeviceState;
        DeviceState = nullptr;
    }
} g_DeviceStateAtExit;

}  // namespace
