#include "library/draw/BitmapDib.h"

#include <cstring>
#include <string>

#include "library/core/PathUtil.h"

namespace {

const size_t FILE_HEADER = 14;
const size_t INFO_HEADER = 40;

// A BITMAPINFO with room for the masks and the largest colour table.
struct DIBINFO {
    BITMAPINFOHEADER header;
    RGBQUAD colours[3 + 256];
};

bool ReadWholeFile(const char* szFileName, std::vector<uint8_t>& bytes, size_t nSize)
{
    HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return false;
    bytes.resize(nSize);
    DWORD nRead = 0;
    const bool bRead = ReadFile(hFile, bytes.data(), static_cast<DWORD>(nSize), &nRead, nullptr) && nRead == nSize;
    CloseHandle(hFile);
    return bRead;
}

// The forms the system loader leaves blank or refuses.
bool NeedsOwnUnpacking(const BITMAPFORM& form)
{
    return form.bTopDown || form.nInfoSize == 52 || form.nInfoSize == 56;
}

// GDI unpacks the file's pixels (as they are stored, with the file's header cut to
// 40 bytes, its masks and its colour table) into a bottom-up, uncompressed DIB
// section of the same depth, as the system loader makes it.
HBITMAP UnpackBitmap(const char* szFileName, const BITMAPFORM& form)
{
    std::vector<uint8_t> file;
    if (!ReadWholeFile(szFileName, file, static_cast<size_t>(form.nOffset) + form.nPixelBytes)) return nullptr;
    DIBINFO source;
    memset(&source, 0, sizeof source);
    memcpy(&source.header, file.data() + FILE_HEADER, INFO_HEADER);
    source.header.biSize = INFO_HEADER;
    source.header.biClrUsed = form.nColours;
    size_t nTable = FILE_HEADER + form.nInfoSize;
    RGBQUAD* lpTable = source.colours;
    if (form.nCompression == BI_BITFIELDS) {
        // The masks follow the first 40 bytes in every header version.
        memcpy(source.colours, file.data() + FILE_HEADER + INFO_HEADER, 12);
        if (form.nInfoSize == INFO_HEADER) nTable += 12;
        lpTable += 3;
    }
    memcpy(lpTable, file.data() + nTable, form.nColours * sizeof(RGBQUAD));

    DIBINFO dest = source;
    dest.header.biHeight = form.nHeight;
    dest.header.biCompression = BI_RGB;
    dest.header.biSizeImage = 0;
    if (form.nCompression == BI_BITFIELDS) memset(dest.colours, 0, 3 * sizeof(RGBQUAD));
    void* lpBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&dest), DIB_RGB_COLORS, &lpBits,
                                       nullptr, 0);
    if (!hBitmap) return nullptr;
    HDC hDC = CreateCompatibleDC(nullptr);
    const int nRows = SetDIBits(hDC, hBitmap, 0, static_cast<UINT>(form.nHeight), file.data() + form.nOffset,
                                reinterpret_cast<BITMAPINFO*>(&source), DIB_RGB_COLORS);
    DeleteDC(hDC);
    if (nRows <= 0) {
        DeleteObject(hBitmap);
        return nullptr;
    }
    return hBitmap;
}

// The drawing layer has no alpha, only one transparent colour: the fourth byte of
// 32-bit pixels (alpha or padding in the file) is cleared, so that a pixel compares
// equal to the same colour loaded from any other form.
void ClearFourthBytes(HBITMAP hBitmap)
{
    DIBSECTION ds;
    memset(&ds, 0, sizeof ds);
    if (!hBitmap || !GetObjectA(hBitmap, sizeof ds, &ds) || ds.dsBm.bmBitsPixel != 32 || !ds.dsBm.bmBits) return;
    GdiFlush();
    uint8_t* pBits = static_cast<uint8_t*>(ds.dsBm.bmBits);
    for (int32_t y = 0; y < ds.dsBm.bmHeight; ++y) {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(pBits + static_cast<size_t>(y) * ds.dsBm.bmWidthBytes);
        for (int32_t x = 0; x < ds.dsBm.bmWidth; ++x) pRow[x] &= 0x00FFFFFF;
    }
}

}  // namespace

HBITMAP LoadBitmapDib(const char* szFileName, BITMAPFORM* lpForm)
{
    const std::string strFull = ProjectPath(szFileName);
    szFileName = strFull.c_str();
    BITMAPFORM form;
    if (CheckBitmapFile(szFileName, &form) != BITMAP_OK) return nullptr;
    if (lpForm) *lpForm = form;
    HBITMAP hBitmap = NeedsOwnUnpacking(form) ? UnpackBitmap(szFileName, form)
                                              : static_cast<HBITMAP>(LoadImageA(nullptr, szFileName, IMAGE_BITMAP, 0, 0,
                                                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ClearFourthBytes(hBitmap);
    return hBitmap;
}

bool TextureLoaderReadsForm(const BITMAPFORM& form)
{
    // Uncompressed 8- and 24-bit files only: its reader gives 1- and 4-bit pixels and
    // jumped-over runs colours of its own and reads some colour masks past its buffer.
    return form.nCompression == BI_RGB && (form.nBits == 8 || form.nBits == 24) && !NeedsOwnUnpacking(form);
}

std::vector<uint8_t> PlainBitmapFile(HBITMAP hBitmap)
{
    std::vector<uint8_t> file;
    DIBSECTION ds;
    memset(&ds, 0, sizeof ds);
    if (!hBitmap || !GetObjectA(hBitmap, sizeof ds, &ds)) return file;
    const int32_t nWidth = ds.dsBm.bmWidth, nHeight = ds.dsBm.bmHeight;
    if (nWidth <= 0 || nHeight <= 0) return file;
    DIBINFO info;
    memset(&info, 0, sizeof info);
    info.header.biSize = INFO_HEADER;
    info.header.biWidth = nWidth;
    info.header.biHeight = nHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 24;
    info.header.biCompression = BI_RGB;
    const size_t nRow = (static_cast<size_t>(nWidth) * info.header.biBitCount + 31) / 32 * 4;
    const size_t nOffset = FILE_HEADER + INFO_HEADER;
    file.resize(nOffset + nRow * nHeight);
    HDC hDC = CreateCompatibleDC(nullptr);
    // GetDIBits converts the pixels, looking indexed ones up in their colour table.
    const int nRows = GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(nHeight), file.data() + nOffset,
                                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteDC(hDC);
    if (nRows != nHeight) {
        file.clear();
        return file;
    }
    info.header.biSizeImage = static_cast<DWORD>(nRow * nHeight);
    BITMAPFILEHEADER fh;
    memset(&fh, 0, sizeof fh);
    fh.bfType = 0x4D42;  // "BM"
    fh.bfSize = static_cast<DWORD>(file.size());
    fh.bfOffBits = static_cast<DWORD>(nOffset);
    memcpy(file.data(), &fh, FILE_HEADER);
    memcpy(file.data() + FILE_HEADER, &info.header, INFO_HEADER);
    return file;
}
