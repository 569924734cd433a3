#pragma once
// Windows bitmaps loaded into surfaces in either back end, optionally mirrored cell
// by cell, and the loading of entries of the fixed surface table.
#include <windows.h>

#include <cstdint>

#include "library/draw/DrawSurface.h"

// Loads a bitmap file as a DIB section: null when it cannot be loaded or fails its
// check (BitmapCheck.h).
HBITMAP LoadBitmapFile(const char* szFileName);

// Loads the bitmap into the record, creating its device objects. 0 on success,
// 4 when the surface cannot be created, 8 when the image cannot be loaded, or a
// negative Direct3D result code when a texture cannot be created.
int32_t DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorKey,
                                int32_t nColorDepth, int32_t nMemoryKind, int32_t nSystemMemory,
                                int32_t nSubstitute, int32_t nKeepIndexMap, int32_t nMirrorWidth,
                                int32_t nMirrorHeight, int32_t bRecreate);
// DirectDraw: copies the bitmap's pixels into the record's existing surface,
// converting and mirroring them. Direct3D, or an empty name: true at once.
bool DDReloadSurfaceBits(DDSURFACEDATA* lpSD, const char* szFileName, int32_t nColorDepth, int32_t nKeepIndexMap,
                         int32_t nMirrorWidth, int32_t nMirrorHeight);
bool DDReloadSurfaceImage(DDSURFACEDATA* lpSD, int32_t nColorDepth);
// Direct3D: draws source into destination with every cell of nMirrorWidth mirrored.
bool CreateMirror(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int32_t nMirrorWidth, int32_t nMirrorHeight);

// Releases and creates again the listed entries of the surface table from the
// definitions given to DDInit.
bool DDLoadSurfaces(DDSURFACEDATA* lpSurfaces, const int32_t* lpIndices, int32_t nCount);
// DirectDraw: whether a bitmap is larger than the given size (Direct3D: true, flag
// untouched).
bool DDProbeBitmapSize(int32_t* pbTooBig, const char* szFileName, int32_t nMaxWidth, int32_t nMaxHeight);
// The size of a bitmap file from its headers, or the defaults when the file is
// missing or damaged (a stage's background slots are sized this way before loading).
void DDProbeBitmapSize(int32_t* pnWidth, int32_t* pnHeight, const char* szFileName, int32_t nDefaultWidth,
                       int32_t nDefaultHeight);

// The position of index i when each cell of nCell pixels is reversed in place.
inline int32_t MirrorIndex(int32_t i, int32_t nCell)
{
    return nCell * (i / nCell + 1) - i % nCell - 1;
}
