/*
 * Loads 8- and 24-bit uncompressed BMP files into GDI surfaces and reads 8-bit colour tables.
 * BitmapFileReader owns the open file: Check runs the drawing layer's whole-file check, then
 * decodes the file header and BITMAPINFOHEADER into a BitmapHeader. LoadBitmapFile creates the DIB
 * from the header's size and depth, copies the rows with ReadRows, and then lets FinishImage
 * mirror cells and build the mask. ReadBitmapPalette uses the same check before it reads the table
 * that follows the info header.
 */
#include "editor/controls/BitmapFile.h"

#include <cstdio>
#include <string>
#include <cstring>
#include <vector>

#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/draw/BitmapCheck.h"
#include "library/window/GdiSurface.h"
#include "library/window/GlobalPalette.h"
#include "library/window/SurfaceBits.h"

namespace {

const char* const MSG_CANNOT_READ = "%s が読み込めません！";
const char* const MSG_FORMAT = "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
const size_t FILE_HEADER_BYTES = 14;

// Little-endian, as BMP fields are stored: the bytes 36 00 00 00 give 54.
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    // The bytes are promoted to int before the shift, so p[1] << 8 keeps its bits.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// What the headers of a checked file say.
struct BitmapHeader {
    uint32_t nPixelOffset;
    uint32_t nInfoSize;
    int32_t nWidth;
    // Always positive once decoded; the sign of the stored height goes to bTopDown.
    int32_t nHeight;  // rows, whichever way they run
    bool bTopDown;
    uint16_t nBitCount;
    uint32_t nCompression;
    uint32_t nColoursUsed;
};

// An open file with its size and first bytes, closed with the object.
class BitmapFileReader {
public:
    explicit BitmapFileReader(const char* szFileName) : m_strName(szFileName), m_fp(fopen(szFileName, "rb")) {}
    ~BitmapFileReader()
    {
        if (m_fp) fclose(m_fp);
    }
    BitmapFileReader(const BitmapFileReader&) = delete;
    BitmapFileReader& operator=(const BitmapFileReader&) = delete;

    bool IsOpen() const { return m_fp != nullptr; }

    // Reads the headers and checks them against the file's size.
    BitmapFault Check(BitmapHeader& header)
    {
        // Each failed seek or tell counts as a short file, not a format fault.
        if (_fseeki64(m_fp, 0, SEEK_END) != 0) return BITMAP_SHORT;
        const int64_t nFileSize = _ftelli64(m_fp);
        if (nFileSize < 0 || _fseeki64(m_fp, 0, SEEK_SET) != 0) return BITMAP_SHORT;
        // The whole file is checked: a run-length stream is walked as well.
        BitmapFault fault = CheckBitmapFile(m_strName.c_str());
        if (fault != BITMAP_OK) return fault;
        uint8_t bytes[BITMAP_HEADER_BYTES] = {};
        // At least the 14-byte file header and a 40-byte BITMAPINFOHEADER must be present, 54
        // bytes.
        if (fread(bytes, 1, sizeof bytes, m_fp) < FILE_HEADER_BYTES + 40) return BITMAP_SHORT;
        const uint8_t* info = bytes + FILE_HEADER_BYTES;
        // Standard BMP offsets: bfOffBits at 10; width, height, bit count, compression and colours
        // used at 4, 8, 14, 16 and 32 of the info header.
        header.nPixelOffset = Le32(bytes + 10);
        header.nInfoSize = Le32(info);
        header.nWidth = static_cast<int32_t>(Le32(info + 4));
        const int32_t nHeight = static_cast<int32_t>(Le32(info + 8));
        // A negative BMP height means rows run top to bottom; -5 gives height 5, top-down.
        header.bTopDown = nHeight < 0;
        header.nHeight = nHeight < 0 ? -nHeight : nHeight;
        header.nBitCount = Le16(info + 14);
        header.nCompression = Le32(info + 16);
        header.nColoursUsed = Le32(info + 32);
        return BITMAP_OK;
    }

    // nBytes from nOffset on; false when the file holds fewer.
    bool ReadAt(int64_t nOffset, void* lpOut, size_t nBytes)
    {
        // A short read fails as well as a failed seek, so a truncated pixel block stops the load.
        return _fseeki64(m_fp, nOffset, SEEK_SET) == 0 && fread(lpOut, 1, nBytes, m_fp) == nBytes;
    }

private:
    std::string m_strName;
    FILE* m_fp;
};

// Only what this loader reads whole: uncompressed 8- and 24-bit rows, whatever the
// check lets through besides.
bool IsReadableForm(const BitmapHeader& header)
{
    return (header.nBitCount == 8 || header.nBitCount == 24) && header.nCompression == BI_RGB &&
           header.nWidth > 0 && header.nHeight > 0;
}

// The file's rows into the surface's top-down rows: a bottom-up file's first row
// is the surface's last. Rows are padded to whole 32-bit words in both.
bool ReadRows(BitmapFileReader& file, const BitmapHeader& header, GdiSurface& surface)
{
    const int32_t nStride = surface.Stride();
    uint8_t* lpBits = static_cast<uint8_t*>(surface.m_lpBits);
    for (int32_t i = 0; i < header.nHeight; ++i) {
        // Example for height 3 bottom-up: file row 0 goes to surface row 2, file row 2 to row 0.
        const int32_t nRow = header.bTopDown ? i : header.nHeight - 1 - i;
        // The file's row i lies at the pixel offset plus i strides, since the file pads its rows
        // as the surface does.
        if (!file.ReadAt(static_cast<int64_t>(header.nPixelOffset) + static_cast<int64_t>(i) * nStride,
                         lpBits + static_cast<ptrdiff_t>(nRow) * nStride, static_cast<size_t>(nStride)))
            return false;
    }
    return true;
}

void FinishImage(const BitmapFileDef& def, GdiSurface& surface, uint16_t nBitCount)
{
    uint8_t* lpBits = static_cast<uint8_t*>(surface.m_lpBits);
    uint8_t* lpMask = static_cast<uint8_t*>(surface.m_lpMaskBits);
    const int32_t nStride = surface.Stride();
    // Cells are mirrored before the mask is built, so the mask follows the mirrored pixels.
    MirrorCells(lpBits, nStride, surface.m_nWidth, surface.m_nHeight, nBitCount / 8, def.nMirrorWidth,
                def.nMirrorHeight);
    const uint8_t* rgb = GlobalPalette.m_TransparentRgb;
    // 8-bit images get a mask from the transparent palette index only; no pixels are rewritten.
    if (nBitCount == 8) {
        if (def.bMask && lpMask)
            BuildMask8(lpBits, lpMask, nStride, surface.m_nWidth, surface.m_nHeight, GlobalPalette.m_cTransparentIndex,
                       GlobalPalette.m_cMaskIndex);
        return;
    }
    // The mask is built from the pixels before BlackenColour24 is given the same transparent
    // colour.
    if (def.bMask && lpMask) BuildMask24(lpBits, lpMask, nStride, surface.m_nWidth, surface.m_nHeight, rgb[0], rgb[1], rgb[2]);
    BlackenColour24(lpBits, nStride, surface.m_nWidth, surface.m_nHeight, rgb[0], rgb[1], rgb[2]);
}

}  // namespace

int32_t GdiSurface::LoadBitmapFile(const BitmapFileDef& def)
{
    // The name "E" opens no file: an empty DIB of the definition's own size and depth is created.
    if (strcmp(def.szName, "E") == 0) {
        if (CreateDib(def.nWidth, def.nHeight, def.nBitCount, def.bMask)) return 1;
        ErrorBoxF(MSG_CANNOT_READ, def.szName);
        return 0;
    }
    BitmapFileReader file(def.szName);
    if (!file.IsOpen()) {
        ErrorBoxF(MSG_CANNOT_READ, def.szName);
        return 0;
    }
    BitmapHeader header = {};
    const BitmapFault fault = file.Check(header);
    if (fault != BITMAP_OK || !IsReadableForm(header)) {
        // The format message is shown for a format fault from the check, or for a file that passes
        // but has another depth, compression or size; other faults get the cannot-read message.
        const bool bFormat = fault == BITMAP_FORMAT || (fault == BITMAP_OK && !IsReadableForm(header));
        ErrorBoxF(bFormat ? MSG_FORMAT : MSG_CANNOT_READ, def.szName);
        return 0;
    }
    // The surface takes the file's size and depth; def.nBitCount is used only for the "E" case.
    if (!CreateDib(header.nWidth, header.nHeight, header.nBitCount, def.bMask)) {
        // A true-colour surface that cannot be made returns without a message.
        if (header.nBitCount == 8) ErrorBoxF(MSG_CANNOT_READ, def.szName);
        return 0;
    }
    if (!ReadRows(file, header, *this)) {
        ErrorBoxF(MSG_CANNOT_READ, def.szName);
        return 0;
    }
    FinishImage(def, *this, header.nBitCount);
    return 1;
}

int32_t GdiSurface::LoadBitmapFile(const char* szName, int32_t nBitCount, int32_t bMask, int32_t nMirrorWidth,
                                   int32_t nMirrorHeight)
{
    BitmapFileDef def = {};
    if (strlen(szName) >= sizeof def.szName) {
        // A name cut to fit would open another file.
        ErrorBoxF(MSG_CANNOT_READ, szName);
        return 0;
    }
    // The length check above guarantees the whole name fits the buffer.
    BoundedCopy(def.szName, sizeof def.szName, szName);
    def.nBitCount = nBitCount;
    def.bMask = bMask;
    def.nMirrorWidth = nMirrorWidth;
    def.nMirrorHeight = nMirrorHeight;
    return LoadBitmapFile(def);
}

int32_t ReadBitmapPalette(RGBQUAD* lpEntries, const char* szFileName)
{
    char szFullPath[MAX_PATH];
    // A name that cannot fit MAX_PATH fails before any copy.
    if (strlen(szFileName) >= sizeof szFullPath) return 0;
    BoundedCopy(szFullPath, sizeof szFullPath, szFileName);
    if (!MakeFullPath(szFullPath)) return 0;
    BitmapFileReader file(szFileName);
    if (!file.IsOpen()) return 0;
    BitmapHeader header = {};
    if (file.Check(header) != BITMAP_OK || header.nBitCount != 8) return 0;
    // The check keeps the table within 256 entries and before the pixels.
    const uint32_t nColours = header.nColoursUsed ? header.nColoursUsed : 256;
    if (nColours > 256) return 0;
    RGBQUAD table[256] = {};
    // The table follows the info header, whose size the file gives: a 40-byte header puts it at
    // 54.
    if (!file.ReadAt(static_cast<int64_t>(FILE_HEADER_BYTES + header.nInfoSize), table, nColours * sizeof(RGBQUAD)))
        return 0;
    // The zeroed local table is copied whole, so the entries past a short table become 0 and the
    // caller's array must hold 256.
    memcpy(lpEntries, table, sizeof table);
    return 1;
}

int32_t LoadGlobalPalette(const char* szFileName)
{
    return ReadBitmapPalette(GlobalPalette.m_Entries, szFileName);
}
