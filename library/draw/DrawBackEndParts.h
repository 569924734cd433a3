#pragma once
// The operations each back end puts into its table (library/draw/DrawBackEnd.h),
// defined beside the flat functions of their topic. Only the tables and the flat
// functions use them.
#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <vector>

#include "library/draw/DrawSurface.h"
#include "library/draw/QuadVertex.h"

class Font;
class SurfaceLock;
struct DDBLTCOLOR;

// Device (DrawDeviceDD.cpp, DrawDeviceD3D.cpp).
bool DDInitDirectDraw(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer);
bool DDInitDirect3DBackEnd(HWND hWnd, int32_t nWidth, int32_t nHeight, int32_t nColorDepth, int32_t nBackBuffer);
void DDReleaseDirectDraw();
void DDReleaseDirect3D();
int32_t DDPresentDirect3D();
int32_t DDDialogModeDirectDraw(int32_t bOn);
int32_t DDDialogModeDirect3D(int32_t bOn);
IDirect3DDevice9* DDDirectDeviceDirect3D();

// Restores (DrawRestore.cpp).
bool DDRestoreDirectDraw();
bool DDRestoreDirect3D();
int32_t DDRestoreSurfaceDirectDraw();
int32_t DDRestoreSurfaceDirect3D();

// Surfaces (DrawSurface.cpp, DrawBitmap.cpp, SurfaceLock.cpp). The release of
// every record of the fixed surface table.
void DDReleaseFixedTable();
void DDAllocSurfaceDataDirectDraw(DDSURFACEDATA* lpSD);
void DDAllocSurfaceDataDirect3D(DDSURFACEDATA* lpSD);
bool DDCreateSurfaceDirectDraw(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey,
                               int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate);
bool DDCreateSurfaceDirect3D(DDSURFACEDATA* lpSD, int32_t nWidth, int32_t nHeight, int32_t nColorKey,
                             int32_t nMemoryKind, int32_t nSystemMemory, int32_t nSubstitute, int32_t bRecreate);
int32_t DDCreateSurfaceFromFileDirectDraw(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                          int32_t nColorDepth, int32_t nMemoryKind, int32_t nSystemMemory,
                                          int32_t nSubstitute, int32_t nKeepIndexMap, int32_t nMirrorWidth,
                                          int32_t nMirrorHeight, int32_t bRecreate);
int32_t DDCreateSurfaceFromFileDirect3D(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                        int32_t nColorDepth, int32_t nMemoryKind, int32_t nSystemMemory,
                                        int32_t nSubstitute, int32_t nKeepIndexMap, int32_t nMirrorWidth,
                                        int32_t nMirrorHeight, int32_t bRecreate);
bool DDReloadSurfaceBitsDirectDraw(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth,
                                   int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight);
// The back ends whose surfaces keep their pixels in the device: nothing to reload.
bool DDReloadSurfaceBitsNothing(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth,
                                int32_t nKeepIndexMap, int32_t nMirrorWidth, int32_t nMirrorHeight);
bool DDLockDirectDraw(SurfaceLock& lock, DDSURFACEDATA* lpSD);
bool DDLockDirect3D(SurfaceLock& lock, DDSURFACEDATA* lpSD);
bool DDLockScratch(SurfaceLock& lock, DDSURFACEDATA* lpSD);
// A Direct3D surface's texture: an empty one (a render target, or in system memory
// when video memory is short or asked for), or one loaded from a bitmap; then its
// level-0 surface, description and system-memory copy. A bitmap in video memory
// is read through the copy and its transparent texels are put right there; one in
// system memory is loaded as it is (its caller puts its texels right). 0 on
// success, else the failing result (written to the logs; where the Game cannot go
// on, it is closed).
// hPicture: the bitmap as the caller loaded it (a DIB section); a 32-bit texture in
// video memory takes its texels from it straight, as D3DX would read them.
// bPlainCopy: D3DX reads a plain copy of hPicture (PlainBitmapFile) instead of the
// file, made only when D3DX is asked.
// A bitmap larger than the device's largest texture is refused (D3DERR_INVALIDCALL).
HRESULT DDCreateTextureD3D(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nWidth, int32_t nHeight,
                           int32_t nSystemMemory, HBITMAP hPicture = nullptr, bool bPlainCopy = false);
// The picture of hPicture (a bitmap of at most the surface's size) written into a
// 32-bit surface (A8R8G8B8) as D3DX's loader writes it with no filter and the
// colour key nKey (opaque ARGB): the key's texels with their alpha cleared, those
// beyond the picture transparent black, every other texel opaque. False, with the
// surface untouched, for another format or a picture that cannot be read.
bool DDCopyPictureToSurface(HBITMAP hPicture, IDirect3DSurface9* lpSurface, D3DCOLOR nKey);
// Texels the colour key made transparent (alpha 0) become transparent black, as
// the blits and pixel effects compare with (some D3DX versions clear only their
// alpha): the rows (nPitch bytes apart) of a picture in the colour depth's format.
void DDClearTransparentRows(uint8_t* pBits, int32_t nPitch, int32_t nWidth, int32_t nHeight);
// Whether a bitmap's texture had its transparent texels put right while it was
// loaded: in video memory, stored in the colour depth's own format. Otherwise its
// loader puts them right through a lock.
bool DDTexelsClearedOnLoad(const DDTEXTUREDATA* dt);
// The texture data of a record made new (not re-created): kind text, file name,
// memory, colour key and, unless a substitute, a serial number and the quad's
// vertex buffer. False when the vertex buffer cannot be made.
bool DDPrepareTextureData(DDSURFACEDATA* lpSD, const char* szSurfaceType, const char* szFileName,
                          int32_t nColorKey, int32_t nSystemMemory, int32_t nSubstitute);

// Blits and fills (DrawBlit.cpp).
HRESULT DDBltDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                        DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags);
HRESULT DDBltDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                      DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags);
HRESULT DDBltCoreDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                            DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);
HRESULT DDBltCoreDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                          DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags);
void DDBltExDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                       DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color);
void DDBltExDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t nWidth, int32_t nHeight,
                     DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t nFlags, const DDBLTCOLOR& color);
void DDBltColorDirectDraw(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                          DDSURFACEDATA* lpSrc, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags,
                          const DDBLTCOLOR& color);
void DDBltColorDirect3D(DDSURFACEDATA* lpDest, int32_t dx, int32_t dy, int32_t dw, int32_t dh, DDSURFACEDATA* lpSrc,
                        int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t nFlags, const DDBLTCOLOR& color);
HRESULT DDFillRectColorDirectDraw(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                                  uint32_t nColor);
HRESULT DDFillRectColorDirect3D(DDSURFACEDATA* lpSD, int32_t x, int32_t y, int32_t nWidth, int32_t nHeight,
                                uint32_t nColor);

// Fades (DrawFade.cpp).
bool DDFadeDirectDraw(int32_t bIn, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed,
                      int32_t nGreen, int32_t nBlue, double dStep, const PALETTEENTRY* source, uint8_t bFinish);
bool DDFadeDirect3D(int32_t bIn, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen,
                    int32_t nBlue, double dStep, const PALETTEENTRY* source, uint8_t bFinish);
bool DDFadeNull(int32_t bIn, PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen,
                int32_t nBlue, double dStep, const PALETTEENTRY* source, uint8_t bFinish);

// Text (FontBackEnds.cpp).
bool FontCreateDirectDraw(Font& font);
bool FontCreateDirect3D(Font& font);
bool FontCreateNull(Font& font);
void FontDrawDirectDraw(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
void FontDrawDirect3D(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
void FontDrawNull(Font& font, DDSURFACEDATA* lpDest, int32_t x, int32_t y, const char* szText, bool bPictures);
SIZE FontMeasureDirectDraw(Font& font, const char* szText);
SIZE FontMeasureDirect3D(Font& font, const char* szText);
SIZE FontMeasureNull(Font& font, const char* szText);

// What a back end without a device answers.
IDirect3DDevice9* DDNoDirectDevice();
