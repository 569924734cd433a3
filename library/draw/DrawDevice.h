#pragma once
// The drawing layer's devices: a flat interface over process-wide state. DDInit
// sets up one of two back ends, DirectDraw 7 (8-, 16- or 32-bit colour) or
// Direct3D 9 (16 or 32), full screen or in a window, with its fixed surfaces; the
// frame is drawn into BackBuffer and presented; DDReleaseAll takes it all down.
// Runs on one thread at a time: set-up and release on the main thread, drawing on
// the game thread.
#include <windows.h>
#include <ddraw.h>
#include <d3d9.h>

#include <cstdint>
#include <string>

#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawSurface.h"

// The Direct3D state (one instance while the Direct3D back end exists).
struct DEVICESTATE {
    D3DFORMAT DisplayFormat = D3DFMT_UNKNOWN;   // back-buffer format
    D3DFORMAT TextureFormat = D3DFMT_UNKNOWN;   // format asked for every texture
    D3DPRESENT_PARAMETERS PresentParams = {};   // kept for the device reset
    int32_t Adapter = 0;
    int32_t DeviceType = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    D3DCAPS9 Caps = {};
    int32_t Pow2Only = 0;
    int32_t SquareOnly = 0;
    int32_t VirtualBack = 0;
    DDSURFACEDATA* StandingTarget = nullptr;    // made the render target again after each drawing
    int32_t Flushing = 0;
    uint8_t ColorKey32[3] = {};                 // blue, green, red
    uint8_t ColorKey16[3] = {};                 // blue, green, red
    uint32_t Transparent = 0;                   // 32-bit texel value of a transparent pixel
    uint32_t BackTransparent = 0;               // back-buffer value of the transparent colour
    uint16_t Transparent16 = 0;
    uint16_t BackTransparent16 = 0;
    int32_t SceneOpen = 0;
    uint32_t ModulateColor = 0xFFFFFFFF;
    int32_t ColorOp = D3DTOP_MODULATE;
    int32_t AlphaOp = D3DTOP_MODULATE;
    int32_t SurfaceSerial = 0;
    int32_t FontSerial = 0;
    std::string TextureErrorText;
};

// The DirectDraw state (one instance while the DirectDraw back end exists).
struct DIRECTDRAWSTATE {
    uint8_t ColorKey32[3] = {};  // blue, green, red of the transparent colour in 32-bit colour
    uint8_t ColorKey16[3] = {};  // colour that 24-bit bitmaps are matched against in 16-bit colour
    int32_t FontSerial = 0;
    // In a window whose desktop has another depth than the one asked for, every
    // surface is created in the asked depth's format (dwSize 0: the desktop's).
    DDPIXELFORMAT SurfaceFormat = {};
};

extern DEVICESTATE* DeviceState;
extern DIRECTDRAWSTATE* DirectDrawState;

// Back-end state stored by DDInit.
extern int32_t UseDirect3D;
extern int32_t Initialised;
extern uint8_t WasInitialised;
extern HWND MainWindow;
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;
extern int32_t ColorDepth;
extern int32_t BytesPerPixel;
extern int32_t Windowed;
extern int32_t BackBufferArg;
extern int32_t VSyncOn;
extern int32_t RefreshRate;
extern int32_t RequestRefresh;
extern DDSURFACEDATA* SurfaceTable;
extern SURFACEDEF* DefinitionTable;
extern int32_t SurfaceCount;
extern int32_t DesktopDepth;
extern RECT ClientRect;

// Device objects of whichever back end exists.
extern IDirectDraw7* lpDirectDraw;
extern IDirectDrawPalette* lpDDPalette;
extern IDirectDrawClipper* lpDDClipper;
extern IDirect3D9* lpD3D;
extern IDirect3DDevice9* lpDevice;

// Fixed surfaces made by the set-up.
extern DDSURFACEDATA PrimarySurface;   // DirectDraw: the visible surface
extern DDSURFACEDATA BackBuffer;       // both: what the frame is drawn into
extern DDSURFACEDATA VirBackBuffer;    // Direct3D: stands in for BackBuffer while the virtual back buffer is on
extern DDSURFACEDATA WorkSD;           // Direct3D: a further screen-sized render target
extern DDSURFACEDATA SnapshotSurface;  // DirectDraw: the picture a fade starts from

// Sets up the back end nBackEnd (DDBACKEND_DIRECTDRAW, DDBACKEND_DIRECT3D or
// DDBACKEND_NULL, library/draw/DrawBackEnd.h) and its fixed surfaces; the Null back
// end needs no window (hWnd may be null). False leaves what was made so far; the
// caller releases it with DDReleaseAll before trying again (the Game then retries
// with DirectDraw).
bool DDInit(int32_t nBackEnd, HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nVSync,
            int32_t nWindowed, int32_t nBackBuffer, int32_t nRefreshRate, int32_t nRequestRefresh,
            DDSURFACEDATA* lpSurfaceTable, SURFACEDEF* lpDefinitionTable, int32_t nSurfaceCount);
void DDReleaseAll();
void DDEnd();

// The set-ups. The DirectDraw ones return the codes of DDInitErrorText (0 = success).
int32_t DDInitDirect3D(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer);
int32_t DDInitFullscreen(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer);
int32_t DDInitWindowed(HWND hWnd);
void DDSetDefaultRenderStates();
// Writes the token of a DirectDraw set-up error code to the debug log and returns
// false; true for 0 and codes without a token.
bool DDInitErrorText(int32_t nCode);
const char* InitErrorToken(int32_t nCode);

// Starts making the device object of a back end (DDBACKEND_DIRECT3D: the Direct3D
// object; DDBACKEND_DIRECTDRAW: the DirectDraw object) on a thread of its own, so
// that the graphics libraries are loaded and set up while the program does other
// start-up work (under Wine the first Direct3D or DirectDraw object of a process
// takes a second or more; a later one a few hundred milliseconds). That back end's
// set-up takes the object (null without one); DDInit lets go of an object the back
// end it sets up does not use, and DDReleaseAll of any left (DDDropPreparedGraphics
// with the back end to keep, or -1). Each waits for the thread. A preparation
// while another is still running or untaken is ignored.
void DDPrepareGraphics(int32_t nBackEnd);
IDirect3D9* DDTakePreparedDirect3D();
IDirectDraw7* DDTakePreparedDirectDraw();
void DDDropPreparedGraphics(int32_t nKeep);

// Where the Direct3D set-up learns the display driver's DDI version (below 9 it
// refuses Direct3D). The default reads the device capabilities of the Direct3D
// object, which tell a DirectX 9 driver at once (it reports data streams), and asks
// DxDiag (a second or more) only for a driver that does not pass; tests put in a
// fixed answer. Null restores the default; returns the previous source.
typedef int32_t (*DDIVersionSource)();
DDIVersionSource DDSetDDIVersionSource(DDIVersionSource pfnSource);

// Ends the frame and shows it (Direct3D; the DirectDraw frame is shown by its
// caller's flip or blit); 0 when the device was lost. The frame log ends its frame.
int32_t DDPresent();
// DirectDraw presentation (without a DirectDraw primary surface each does nothing
// and answers DDERR_NOTINITIALIZED): the back buffer blitted onto the window's
// client rectangle of the primary surface, waiting until the blit can start; the
// wait for the start of the vertical blank; the full-screen flip, waiting until
// it can start.
HRESULT DDBltToWindow();
HRESULT DDWaitForVerticalBlank();
HRESULT DDFlip();
// The display's refresh rate in Hz as DirectDraw reports it; 0 when unknown.
uint32_t DDGetMonitorFrequency();
// Per-frame steps of Direct3D (without a device they do nothing or report failure).
int32_t DDBeginScene();
void DDEndScene();
// Binds a render target for drawing that does not go through the quad batch:
// the queued blits and fills are drawn first.
int32_t DDSetRenderTarget(DDSURFACEDATA* lpSD);
// Binds the target of a blit or fill; the queued quads stay queued when it is the
// target they go to (library/QuadBatch.h).
int32_t DDBindQuadTarget(DDSURFACEDATA* lpSD);
// The end of a drawing operation: the standing target becomes the render target
// again, bound when it matters (before a surface is locked, before presenting)
// instead of after every blit. DDSetRenderTarget of another target cancels it.
void DDRestoreStandingTarget();
void DDApplyStandingTarget();
// Forgets the bound render target (before a reset or the release of the device).
void DDForgetRenderTarget();
void DDSetVirtualBackBuffer(int32_t bOn);
int32_t DDMapBackBuffer(DDSURFACEDATA** lplpSD);
HRESULT DDFlushVirtualBackBuffer(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc);
void DDResolveSurface(DDSURFACEDATA** lplpSD);
void DDSetModulateColor(uint32_t nARGB);
void DDResetModulateColor();
void DDSetColorOp(int32_t nOp);
void DDResetColorOp();
void DDResetAlphaOp();

// Message boxes over a full-screen display.
int32_t DDDialogMode(int32_t bOn);
int32_t DDMesBox(const char* szText, const char* szCaption, UINT uType);

// The display lines of the report log for the back end that runs; the second asks
// DxDiag on a thread of its own (library/core/DisplayReport.h).
int32_t ReportDisplayInfo();
int32_t ReportDisplayInfoInBackground();
