// Fuzz driver of the Editor's bitmap reader: GDI surfaces loaded from bitmap files
// (with a mask and mirrored cells) and palette tables read from them.
#include <windows.h>

#include <cstring>
#include <vector>

#include "editor/controls/BitmapFile.h"
#include "library/core/MessageBox.h"
#include "library/window/GdiSurface.h"
#include "tools/fuzz/FuzzHarness.h"

const char* const g_szFuzzKind = "gdibitmap";

namespace {

int SilentBox(const char*, const char*, UINT)
{
    return IDOK;
}

void Put(std::vector<uint8_t>& b, uint32_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bitmap of the size and depth with an information header of nInfoSize bytes and
// nColours table entries (8 bits only).
std::vector<uint8_t> Bitmap(int32_t nWidth, int32_t nHeight, uint16_t nBits, uint32_t nInfoSize, uint32_t nColours)
{
    const uint32_t nStride = (static_cast<uint32_t>(nWidth) * nBits + 31) / 32 * 4;
    const uint32_t nTable = nBits == 8 ? nColours : 0;
    const uint32_t nOffset = 14 + nInfoSize + nTable * 4;
    const uint32_t nPixels = nStride * static_cast<uint32_t>(nHeight < 0 ? -nHeight : nHeight);
    std::vector<uint8_t> b = {'B', 'M'};
    Put(b, nOffset + nPixels, 4);
    Put(b, 0, 4);
    Put(b, nOffset, 4);
    Put(b, nInfoSize, 4);
    Put(b, static_cast<uint32_t>(nWidth), 4);
    Put(b, static_cast<uint32_t>(nHeight), 4);
    Put(b, 1, 2);
    Put(b, nBits, 2);
    Put(b, BI_RGB, 4);
    Put(b, nPixels, 4);
    Put(b, 0, 8);
    Put(b, nBits == 8 && nColours != 256 ? nColours : 0, 4);
    Put(b, 0, 4);
    b.resize(14 + nInfoSize, 0);
    for (uint32_t i = 0; i < nTable; ++i) Put(b, i * 0x010203u, 4);
    for (uint32_t i = 0; i < nPixels; ++i) b.push_back(static_cast<uint8_t>(i * 7));
    return b;
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    seeds.push_back(Bitmap(37, 5, 8, 40, 256));
    seeds.push_back(Bitmap(64, 3, 8, 124, 16));
    seeds.push_back(Bitmap(9, 4, 24, 40, 0));
    seeds.push_back(Bitmap(33, -3, 24, 108, 0));
}

bool FuzzLoad(const char* szPath)
{
    SetMessageBoxHandler(SilentBox);
    GdiSurface surface;
    const bool bLoaded = surface.LoadBitmapFile(szPath, 0, 1, 32, 2) != 0;
    RGBQUAD table[256];
    ReadBitmapPalette(table, szPath);
    return bLoaded;
}
