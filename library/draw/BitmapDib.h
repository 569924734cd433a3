#pragma once
// Bitmap files as DIB sections, the one picture both back ends draw from. The
// system loader (LoadImageA) reads every checked file; the forms it leaves blank or
// refuses although they are well-formed (top-down files of 8 bits or fewer, the
// 52- and 56-byte information headers) are unpacked by GDI from the file's own
// bytes instead. Direct3D's file loader is given the file itself where it reads the
// form as the system loader does, else a plain copy of the DIB section.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "library/draw/BitmapCheck.h"

// The checked file as a DIB section (bottom-up, uncompressed); null when the file
// fails its check or cannot be read. The form is filled in when given.
HBITMAP LoadBitmapDib(const char* szFileName, BITMAPFORM* lpForm = nullptr);

// Whether Direct3D's file loader draws this form as the system loader does.
bool TextureLoaderReadsForm(const BITMAPFORM& form);

// A bitmap file in memory holding the DIB section's picture in the plainest form,
// 24 bits bottom-up. Empty when the pixels cannot be read.
std::vector<uint8_t> PlainBitmapFile(HBITMAP hBitmap);
