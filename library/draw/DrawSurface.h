#pragma once
// Surface records of the drawing layer: DDSURFACEDATA hides the back end (a
// DirectDraw surface, or a Direct3D texture with its system-memory copy and vertex
// buffer), SURFACEDEF describes a surface of a fixed table. Creation of empty
// surfaces, the texture size rules, the registration of texture-backed surfaces for
// the device reset, release, and the DirectDraw lock.
#include <windows.h>
#include <ddraw.h>
#include <d3d9.h>

#include <cstdint>
#include <list>
#include <vector>

// Direct3D part of a surface.
struct DDTEXTUREDATA {
    int32_t nSerial = 0;                            // identifies the surface's registration
    IDirect3DSurface9* lpSurface = nullptr;         // level 0 of the texture (BackBuffer: the device's)
    IDirect3DSurface9* lpSystemSurface = nullptr;   // system-memory copy of a render target
    IDirect3DVertexBuffer9* lpVertexBuffer = nullptr;
    IDirect3DTexture9* lpTexture = nullptr;
    D3DSURFACE_DESC Desc = {};
    int32_t bSystemMemory = 0;
    int32_t bColorKey = 0;
    int32_t bContentsLost = 0;
    int32_t bRenderTarget = 0;
    // When the device keeps the texture in a format of another pixel size than the
    // colour depth (a 16-bit depth on a device without 16-bit render targets), the
    // pixels are handed to callers in the depth's own format through this buffer.
    // Sized at creation, so that pixel access never allocates; empty otherwise.
    std::vector<uint8_t> Converted;
};

// DirectDraw part of a surface.
struct DDSURFACEHOLDER {
    IDirectDrawSurface7* lpDDSurface = nullptr;
    uint8_t* lpPalIndexMap = nullptr;  // one palette number per pixel (new[]), or absent
};

// One surface. A record owns its back-end part: moving it moves the ownership (and
// keeps its registration pointing at the record's new address, so records may live
// in growing vectors), copying is not allowed, and destroying it releases it.
struct DDSURFACEDATA {
    DDTEXTUREDATA* lpDT;
    DDSURFACEHOLDER* lpDD;
    char szSurfaceType[MAX_PATH];
    int32_t nWidth;
    int32_t nHeight;
    int32_t nTexWidth;
    int32_t nTexHeight;
    char szFileName[MAX_PATH];
    int32_t nMemoryKind;
    int32_t nMirrorWidth;
    int32_t nMirrorHeight;
    DDSURFACEDATA* lpRedirect;

    DDSURFACEDATA();
    ~DDSURFACEDATA();
    DDSURFACEDATA(DDSURFACEDATA&& other) noexcept;
    DDSURFACEDATA& operator=(DDSURFACEDATA&& other) noexcept;
    DDSURFACEDATA(const DDSURFACEDATA&) = delete;
    DDSURFACEDATA& operator=(const DDSURFACEDATA&) = delete;

private:
    void TakeFrom(DDSURFACEDATA& other);
};

// One entry of a fixed surface table.
struct SURFACEDEF {
    char szFileName[MAX_PATH];  // bitmap to load, or "E" for an empty surface
    int32_t nColorKey;          // 1: uses the transparent colour
    int32_t nMemoryKind;        // DirectDraw: 0 video memory (system memory when full), 1 system memory
    int32_t nSystemMemory;      // Direct3D: texture in system memory
    int32_t nSubstitute;        // Direct3D: no texture; draws from its redirect
    int32_t nKeepIndexMap;      // DirectDraw: keep the palette-number map
    int32_t nOptional;          // a failure to create it is tolerated
    int32_t nMirrorWidth;
    int32_t nMirrorHeight;
    int32_t nWidth;             // size of an empty surface
    int32_t nHeight;
};

// Texture-backed surfaces created new under Direct3D, in creation order (not the
// back buffer, not substitutes); the device reset re-creates them.
std::vector<DDSURFACEDATA*>& RegisteredSurfaces();
// Adds the record once (a second registration of the same record does nothing).
void DDRegisterSurface(DDSURFACEDATA* lpSD);

// How empty textures are made (D3DXCreateTexture). Tests put in failures such as
// a lack of video memory; null restores the real one. Returns the previous one.
typedef HRESULT(WINAPI* DDTextureCreator)(IDirect3DDevice9* lpDevice, UINT nWidth, UINT nHeight, UINT nLevels,
                                           DWORD nUsage, D3DFORMAT nFormat, D3DPOOL nPool,
                                           IDirect3DTexture9** lplpTexture);
DDTextureCreator DDSetTextureCreator(DDTextureCreator pfnCreator);

void DDAllocSurfaceData(DDSURFACEDATA* lpSD);
bool DDCreateSurface(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind,
                     int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate);
void DDFixTextureSize(int32_t* pnWidth, int32_t* pnHeight);
bool DDCheckTextureSize(int32_t nWidth, int32_t nHeight);

void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& surfaces);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces);

bool DDAddSurface(std::vector<DDSURFACEDATA>& surfaces, std::vector<SURFACEDEF>& defs, int32_t nWidth,
                  int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute);
bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<SURFACEDEF>& defs, int32_t nWidth,
                        int32_t nHeight, int32_t nColorKey, int32_t nMemoryKind, int32_t nSystemMemory,
                        int32_t nSubstitute);
int32_t DDRemoveSurface(std::list<DDSURFACEDATA>& surfaces, std::list<SURFACEDEF>& defs, DDSURFACEDATA* lpSD);

// Ends the composing of a surface that is drawn by blits once and then copied onto
// the back buffer frame after frame (a message window, a menu window, a list
// screen). Under DirectDraw its pixels are locked once, so that the driver keeps
// them as a picture to copy, like a loaded bitmap: Wine's wined3d, when a surface
// last drawn into by blits is copied onto the back buffer every frame, makes every
// later blit onto the back buffer ten times slower for the rest of the run. The
// other back ends do nothing.
void DDSettleSurface(DDSURFACEDATA* lpSD);

// Writes the token of surface error 4, 8 or 9 to the debug log and returns false;
// every other code returns true.
bool DDCheckSurfaceError(int32_t nCode);
// The token of a surface error code, or null for a code without one.
const char* SurfaceErrorToken(int32_t nCode);

// DirectDraw only: locks the whole surface, waiting until it can. The pixel pointer
// is stored for depths 8, 16, 24 and 32; the row pitch is in the description.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** ppPixels, int32_t nColorDepth);

// Steps the texture loaders share. A Direct3D failure that leaves the Game unable
// to go on shows the shell's text (when it gave one) and closes the program.
void DDTextureFailureClose();
// Sizes the texture data's converted pixels after its description was read: a
// 16-bit depth whose texture the device keeps in 32 bits needs them.
void DDSizeConvertedPixels(DDTEXTUREDATA* dt);

// Bytes per pixel of a Direct3D format (0 for formats the layer does not use).
int32_t FormatBytesPerPixel(D3DFORMAT nFormat);
