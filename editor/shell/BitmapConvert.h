#pragma once
// The bitmap converter's work on one file: a 256-colour bitmap drawn with any
// palette becomes one that uses the project's colours. Each colour number of the
// input is mapped once (a table of 256), then every pixel through the table.
//
// Input comes from anywhere: the file passes CheckBitmapFile before anything is
// allocated, so nothing larger than the file itself is read; only uncompressed
// 8-bit files are taken, with a colour table of any length, any gap before the
// pixels, any information header and rows in either order. The output is always a
// plain file (40-byte header, 256 colours, pixels at 1078, bottom-up), written to
// "<output>.tmp" and then moved over the output, so a failed write leaves the old
// file whole.
#include <windows.h>

#include <cstdint>

struct BitmapConvertOptions {
    int32_t bUseTransparent = 0;   // the input's transparent colour number becomes 0
    int32_t nTransparentIndex = 0;
    int32_t bReplaceLine = 0;      // the input's line colour number becomes nLineTo
    int32_t nLineFrom = 0;
    int32_t nLineTo = 0;
};

enum BitmapConvertResult : int32_t {
    CONVERT_OK = 0,
    CONVERT_LOAD_FAILED,  // cannot be read, damaged or compressed: "%s のロードに失敗！"
    CONVERT_NOT_256,      // a depth other than 8 bits: "%s は256色ではありません！"
    CONVERT_OPEN_FAILED,  // the output cannot be written: "%s のオープンに失敗！"
};

const int32_t CONVERT_COLOURS = 256;

// The entry of the palette closest to the colour: the least sum of squared
// differences of blue, green and red; the lowest index among equals.
int32_t NearestPaletteIndex(const RGBQUAD* lpPalette, const RGBQUAD& colour);

// Where a nearest conversion-palette entry lands: the entries the Game keeps for
// itself are not drawn with. 1 to 15 and 208 to 254 become 16, 0 becomes 52, 255
// becomes 31; the others stay.
int32_t MapNearestIndex(int32_t nNearest);

// The output colour number of every input colour number: the transparent colour
// first (0), then the line colour (nLineTo), else the mapped nearest entry of the
// conversion palette to the input's colour.
void BuildConvertTable(uint8_t* lpTable, const RGBQUAD* lpInputColours, const RGBQUAD* lpConversion,
                       const BitmapConvertOptions& options);

// The output's colours: the conversion palette, with entries 10 to 15 (the line
// colours) and 208 to 239 taken from the project palette.
void BuildOutputPalette(RGBQUAD* lpOut, const RGBQUAD* lpConversion, const RGBQUAD* lpProject);

// Converts one file. The output may be the input itself.
BitmapConvertResult ConvertBitmapFile(const char* szOutput, const char* szInput, const BitmapConvertOptions& options,
                                      const RGBQUAD* lpConversion, const RGBQUAD* lpProject);
