/*
 * Converts one 8-bit bitmap file to the project's colours in three stages. ReadInput checks the
 * file and loads its header bytes, colour table and pixel rows into a ConvertInput, turning
 * top-down rows bottom-up. BuildConvertTable and MapPixels then rewrite each pixel's colour number
 * through a 256-entry table, and WriteOutput writes a new file with a 40-byte header and the
 * combined palette. ConvertBitmapFile runs these steps in that order and returns the first
 * failure. The pixel buffer belongs to the ConvertInput, and FileHandle closes each file on every
 * return path.
 */
#include "editor/shell/BitmapConvert.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "library/draw/BitmapCheck.h"

namespace {

const uint32_t FILE_HEADER_BYTES = 14;
const uint32_t INFO_HEADER_BYTES = 40;
// 14 + 40 + 256 * 4 = 1078: the pixel offset of a file with a plain header and a full colour
// table, the only layout WriteOutput produces.
const uint32_t PLAIN_PIXEL_OFFSET = FILE_HEADER_BYTES + INFO_HEADER_BYTES + CONVERT_COLOURS * 4;  // 1078
// Where the resolution lies in every information header (pixels per metre).
const size_t INFO_RESOLUTION = 24;

// A file handle closed when it goes out of scope, or earlier by Close.
class FileHandle {
public:
    explicit FileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }
    bool Close()
    {
        // An invalid handle counts as closed, so a second Close, or the destructor after Close,
        // reports success and closes nothing twice.
        const BOOL bClosed = Valid() ? CloseHandle(m_hFile) : TRUE;
        m_hFile = INVALID_HANDLE_VALUE;
        return bClosed != FALSE;
    }

private:
    HANDLE m_hFile;
};

// Seeks to an absolute offset, then reads; a short read is a failure, so a file that ends early
// never passes with a partly filled buffer.
bool ReadAt(HANDLE hFile, uint64_t nOffset, void* lpOut, uint32_t nBytes)
{
    LARGE_INTEGER pos;
    pos.QuadPart = static_cast<LONGLONG>(nOffset);
    DWORD nRead = 0;
    return SetFilePointerEx(hFile, pos, nullptr, FILE_BEGIN) && ReadFile(hFile, lpOut, nBytes, &nRead, nullptr) &&
           nRead == nBytes;
}

// False unless one WriteFile call wrote every byte.
bool WriteAll(HANDLE hFile, const void* lpData, uint32_t nBytes)
{
    DWORD nWritten = 0;
    return WriteFile(hFile, lpData, nBytes, &nWritten, nullptr) && nWritten == nBytes;
}

// One input file as the conversion needs it.
struct ConvertInput {
    BITMAPFORM form;
    uint8_t info[INFO_HEADER_BYTES];  // the part that every header version starts with
    RGBQUAD colours[CONVERT_COLOURS];  // entries the file does not hold stay black
    std::unique_ptr<uint8_t[]> pixels;  // the rows, bottom row first
    // The bytes of one row: the width rounded up to a multiple of 4. ReadInput sets it.
    uint32_t nStride = 0;
};

// Swaps rows from the outside in: a height of 5 swaps rows 0 and 4, then 1 and 3, and leaves row
// 2; a height of 0 or 1 swaps nothing.
void ReverseRows(uint8_t* lpPixels, uint32_t nStride, int32_t nHeight)
{
    for (int32_t nTop = 0, nBottom = nHeight - 1; nTop < nBottom; ++nTop, --nBottom) {
        uint8_t* a = lpPixels + static_cast<size_t>(nTop) * nStride;
        std::swap_ranges(a, a + nStride, lpPixels + static_cast<size_t>(nBottom) * nStride);
    }
}

// The check comes first: it bounds every read and the pixel buffer by the file's
// own size, so a header that claims a huge picture allocates nothing.
BitmapConvertResult ReadInput(const char* szInput, ConvertInput& in)
{
    // Every later read takes its offsets and sizes from the form that CheckBitmapFile fills here.
    if (CheckBitmapFile(szInput, &in.form) != BITMAP_OK) return CONVERT_LOAD_FAILED;
    // Depth is tested before compression, so a file that is not 8-bit gets CONVERT_NOT_256 rather
    // than the general load failure.
    if (in.form.nBits != 8) return CONVERT_NOT_256;
    if (in.form.nCompression != BI_RGB) return CONVERT_LOAD_FAILED;
    FileHandle file(CreateFileA(szInput, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.Valid()) return CONVERT_LOAD_FAILED;
    // The colour table read below fills only nColours entries.
    memset(in.colours, 0, sizeof in.colours);
    // The colour table starts at 14 plus the header's own size, so a longer header is stepped
    // over. The first 40 header bytes are kept for the resolution.
    if (!ReadAt(file.Get(), FILE_HEADER_BYTES, in.info, INFO_HEADER_BYTES) ||
        !ReadAt(file.Get(), FILE_HEADER_BYTES + in.form.nInfoSize, in.colours, in.form.nColours * 4))
        return CONVERT_LOAD_FAILED;
    // Width 33 gives (33 + 3) / 4 * 4 = 36 bytes per row, three of them padding.
    in.nStride = (static_cast<uint32_t>(in.form.nWidth) + 3) / 4 * 4;
    // With nothrow, a failed allocation becomes CONVERT_LOAD_FAILED instead of an exception.
    in.pixels.reset(new (std::nothrow) uint8_t[in.form.nPixelBytes]);
    if (!in.pixels || !ReadAt(file.Get(), in.form.nOffset, in.pixels.get(), in.form.nPixelBytes))
        return CONVERT_LOAD_FAILED;
    // From here on the rows are bottom-up, matching the positive height that WriteOutput writes.
    if (in.form.bTopDown) ReverseRows(in.pixels.get(), in.nStride, in.form.nHeight);
    return CONVERT_OK;
}

// Rewrites each pixel in place through the table, stepping row starts by the stride.
void MapPixels(ConvertInput& in, const uint8_t* lpTable)
{
    for (int32_t y = 0; y < in.form.nHeight; ++y) {
        uint8_t* lpRow = in.pixels.get() + static_cast<size_t>(y) * in.nStride;
        // The padding at the end of a row stays as read.
        for (int32_t x = 0; x < in.form.nWidth; ++x) lpRow[x] = lpTable[lpRow[x]];
    }
}

// Assembles a little-endian value byte by byte, so the position inside the byte array needs no
// alignment.
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The output goes to a temporary file beside it first: only a whole file replaces
// the old one, which matters most when the output is the input.
BitmapConvertResult WriteOutput(const char* szOutput, const ConvertInput& in, const RGBQUAD* lpPalette)
{
    // bfSize is 1078 plus the pixel bytes: 360 pixel bytes give 1438.
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = PLAIN_PIXEL_OFFSET + in.form.nPixelBytes;
    fileHeader.bfOffBits = PLAIN_PIXEL_OFFSET;
    BITMAPINFOHEADER info = {};
    info.biSize = INFO_HEADER_BYTES;
    info.biWidth = in.form.nWidth;
    // nHeight is the row count that MapPixels loops over, so the height written is positive, which
    // declares the bottom-up order the pixels now have.
    info.biHeight = in.form.nHeight;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RGB;
    info.biSizeImage = in.form.nPixelBytes;
    // The output keeps the input's pixels per metre, read from the saved header bytes.
    info.biXPelsPerMeter = static_cast<LONG>(Le32(in.info + INFO_RESOLUTION));
    info.biYPelsPerMeter = static_cast<LONG>(Le32(in.info + INFO_RESOLUTION + 4));

    const std::string strTemp = std::string(szOutput) + ".tmp";
    // CREATE_ALWAYS overwrites a temporary file left by an earlier failed run. With no sharing,
    // nothing else opens it while it is written.
    FileHandle file(CreateFileA(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.Valid()) return CONVERT_OPEN_FAILED;
    bool bWritten = WriteAll(file.Get(), &fileHeader, sizeof fileHeader) && WriteAll(file.Get(), &info, sizeof info) &&
                    WriteAll(file.Get(), lpPalette, CONVERT_COLOURS * sizeof(RGBQUAD)) &&
                    WriteAll(file.Get(), in.pixels.get(), in.form.nPixelBytes);
    // The handle must be closed before the move, and a failed close counts as a failed write.
    bWritten = file.Close() && bWritten;
    // On any failure the temporary file is deleted and the output file stays as it was.
    if (!bWritten || !MoveFileExA(strTemp.c_str(), szOutput, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(strTemp.c_str());
        return CONVERT_OPEN_FAILED;
    }
    return CONVERT_OK;
}

}  // namespace

// Starting at -1 makes entry 0 the first candidate. Only a strictly smaller distance replaces the
// best, so for colour (10,10,10) the entries (0,0,0) and (20,20,20), both at 300, resolve to the
// earlier one. The largest distance is 3 * 255 * 255 = 195075, well within int32_t.
int32_t NearestPaletteIndex(const RGBQUAD* lpPalette, const RGBQUAD& colour)
{
    int32_t nBest = 0;
    int32_t nBestDistance = -1;
    for (int32_t i = 0; i < CONVERT_COLOURS; ++i) {
        const int32_t nBlue = lpPalette[i].rgbBlue - colour.rgbBlue;
        const int32_t nGreen = lpPalette[i].rgbGreen - colour.rgbGreen;
        const int32_t nRed = lpPalette[i].rgbRed - colour.rgbRed;
        const int32_t nDistance = nBlue * nBlue + nGreen * nGreen + nRed * nRed;
        if (nBestDistance < 0 || nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

// Examples: 12 gives 16, 200 stays 200, 254 gives 16, 255 gives 31.
int32_t MapNearestIndex(int32_t nNearest)
{
    if (nNearest == 0) return 52;
    if (nNearest == 255) return 31;
    if ((nNearest >= 1 && nNearest <= 15) || (nNearest >= 208 && nNearest <= 254)) return 16;
    return nNearest;
}

void BuildConvertTable(uint8_t* lpTable, const RGBQUAD* lpInputColours, const RGBQUAD* lpConversion,
                       const BitmapConvertOptions& options)
{
    // Transparency is tested first, so when both options name the same input number it becomes 0.
    // nLineTo is cast to a byte; the dialog keeps it within 0 to 255.
    for (int32_t v = 0; v < CONVERT_COLOURS; ++v) {
        int32_t n;
        if (options.bUseTransparent && v == options.nTransparentIndex) n = 0;
        else if (options.bReplaceLine && v == options.nLineFrom) n = options.nLineTo;
        else n = MapNearestIndex(NearestPaletteIndex(lpConversion, lpInputColours[v]));
        lpTable[v] = static_cast<uint8_t>(n);
    }
}

// Entries 0 to 9 and 240 to 255 stay those of the conversion palette.
void BuildOutputPalette(RGBQUAD* lpOut, const RGBQUAD* lpConversion, const RGBQUAD* lpProject)
{
    memcpy(lpOut, lpConversion, CONVERT_COLOURS * sizeof(RGBQUAD));
    for (int32_t i = 10; i <= 15; ++i) lpOut[i] = lpProject[i];
    for (int32_t i = 208; i <= 239; ++i) lpOut[i] = lpProject[i];
}

BitmapConvertResult ConvertBitmapFile(const char* szOutput, const char* szInput, const BitmapConvertOptions& options,
                                      const RGBQUAD* lpConversion, const RGBQUAD* lpProject)
{
    // The whole input is read into memory and its file closed before WriteOutput opens anything,
    // which lets the output path be the input path. The written palette does not depend on the
    // input; only the table does.
    ConvertInput in;
    const BitmapConvertResult nRead = ReadInput(szInput, in);
    if (nRead != CONVERT_OK) return nRead;
    uint8_t table[CONVERT_COLOURS];
    BuildConvertTable(table, in.colours, lpConversion, options);
    MapPixels(in, table);
    RGBQUAD palette[CONVERT_COLOURS];
    BuildOutputPalette(palette, lpConversion, lpProject);
    return WriteOutput(szOutput, in, palette);
}
