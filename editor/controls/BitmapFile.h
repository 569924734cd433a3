#pragma once
// The bitmap files of the Editor's GDI surfaces: the colour tables of its palette
// bitmaps. (The surfaces' own loader, GdiSurface::LoadBitmapFile, is defined beside
// these.) Every file passes the drawing layer's bitmap check before it is read.
#include <windows.h>

#include <cstdint>

// The colour table of an 8-bit bitmap file into the 256 entries (a shorter table
// fills the first entries, the rest become 0). A relative name must expand to a
// full path. 1, or 0 with the entries unchanged when the name cannot be expanded,
// the file cannot be opened, fails the check or has no colour table.
int32_t ReadBitmapPalette(RGBQUAD* lpEntries, const char* szFileName);
// ReadBitmapPalette into the global palette's entries.
int32_t LoadGlobalPalette(const char* szFileName);
