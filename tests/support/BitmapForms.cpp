/*
 * Builds BMP files in many layouts from one small palette picture, so that a bitmap loader can be
 * checked against each form. BitmapForms lists the forms as BitmapSpec values, TestPicture draws a
 * 13 × 7 picture of palette indices with its colours, and BuildBitmap turns a spec and a picture
 * into file bytes. BuildBitmap takes its pixel bytes from EncodeRuns for the RLE forms, or from
 * Row one row at a time for the others. It then writes the file header, an info header of the
 * spec's size, any masks and the colour table in front of them. Row places each channel under its
 * mask with Pack, Shift and Width.
 */
#include "tests/support/BitmapForms.h"

#include "tests/support/TestSupport.h"

namespace kstest {

namespace {

// Red, green, blue and alpha masks in that order; RGB555 and XRGB are also the layouts Row uses
// for 16- and 32-bit files without BI_BITFIELDS.
const uint32_t RGB555[4] = {0x7C00, 0x03E0, 0x001F, 0};
const uint32_t RGB565[4] = {0xF800, 0x07E0, 0x001F, 0};
const uint32_t XRGB[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
const uint32_t ARGB[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
const uint32_t XBGR[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0};
// All-zero masks for forms without bit fields; BuildBitmap also writes these into headers of 52
// bytes or more.
const uint32_t NONE[4] = {0, 0, 0, 0};

// A channel value that five bits hold exactly (widened as the system widens them).
uint8_t Five(int32_t c)
{
    // Takes c in 0..31 and repeats its top three bits below it: Five(16) = 128 | 4 = 132, and 132
    // >> 3 gives 16 back.
    return static_cast<uint8_t>(c << 3 | c >> 2);
}

RGBQUAD Quad(uint8_t r, uint8_t g, uint8_t b)
{
    RGBQUAD q;
    q.rgbRed = r;
    q.rgbGreen = g;
    q.rgbBlue = b;
    q.rgbReserved = 0;
    return q;
}

// Counts the trailing zero bits, which is the mask's bit position: 0x03E0 gives 5, and an empty
// mask gives 0.
int32_t Shift(uint32_t nMask)
{
    int32_t n = 0;
    while (nMask && !(nMask & 1)) {
        nMask >>= 1;
        ++n;
    }
    return n;
}

// Counts the contiguous set bits from the lowest one: 0x07E0 gives 6, and an empty mask gives 0.
int32_t Width(uint32_t nMask)
{
    nMask >>= Shift(nMask);
    int32_t n = 0;
    while (nMask & 1) {
        nMask >>= 1;
        ++n;
    }
    return n;
}

// One pixel of a 16- or 32-bit file: each channel cut to its mask's width.
uint32_t Pack(const RGBQUAD& q, const uint32_t* masks, uint8_t nFourth)
{
    const uint8_t channels[3] = {q.rgbRed, q.rgbGreen, q.rgbBlue};
    uint32_t v = 0;
    // Keeps each channel's top bits and moves them into place: red 255 under 0xF800 is 255 >> 3 =
    // 31, shifted left by 11. An empty mask has width 0, so its channel is shifted right by 8 and
    // drops out.
    for (int i = 0; i < 3; ++i) v |= static_cast<uint32_t>(channels[i] >> (8 - Width(masks[i]))) << Shift(masks[i]);
    const uint32_t nUsed = masks[0] | masks[1] | masks[2];
    // The fourth byte: the alpha mask's place, else whatever byte no mask uses.
    for (int nByte = 0; nByte < 4; ++nByte) {
        // Only the first free byte is set. The alpha mask is kept out of nUsed, so with ARGB the
        // top byte takes nFourth; with 16-bit masks the free byte lies above the two bytes Row
        // stores.
        const uint32_t nPlace = 0xFFu << (8 * nByte);
        if (!(nUsed & nPlace)) {
            v |= static_cast<uint32_t>(nFourth) << (8 * nByte);
            break;
        }
    }
    return v;
}

std::vector<uint8_t> Row(const BitmapSpec& spec, const BitmapPicture& pic, int32_t y)
{
    // Rows are padded to whole 32-bit words: 13 pixels at 4 bits are 52 bits, which round up to 64
    // bits, so 8 bytes.
    const size_t nRowBytes = (static_cast<size_t>(pic.nWidth) * spec.nBits + 31) / 32 * 4;
    std::vector<uint8_t> row(nRowBytes, 0);
    // Without BI_BITFIELDS, 16-bit pixels are 5-5-5 and 32-bit pixels are 8-8-8 with a spare top
    // byte.
    const uint32_t* masks = spec.nCompression == BI_BITFIELDS ? spec.masks : (spec.nBits == 16 ? RGB555 : XRGB);
    for (int32_t x = 0; x < pic.nWidth; ++x) {
        const uint8_t n = pic.At(x, y);
        const RGBQUAD& q = pic.colours[n];
        switch (spec.nBits) {
        // Palette depths store the index itself: at 1 bit the leftmost pixel takes the high bit,
        // at 4 bits the high nibble.
        case 1: row[x / 8] |= static_cast<uint8_t>(n << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<uint8_t>(x % 2 ? n : n << 4); break;
        case 8: row[x] = n; break;
        case 16: {
            const uint32_t v = Pack(q, masks, 0);
            row[x * 2] = static_cast<uint8_t>(v);
            row[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
            break;
        }
        // 24-bit pixels use no masks and are stored blue, green, red.
        case 24:
            row[x * 3] = q.rgbBlue;
            row[x * 3 + 1] = q.rgbGreen;
            row[x * 3 + 2] = q.rgbRed;
            break;
        // 32 bits: the packed value, low byte first, with the spec's fourth byte in the byte no
        // colour mask uses.
        default: {
            const uint32_t v = Pack(q, masks, spec.nFourthByte);
            for (int i = 0; i < 4; ++i) row[x * 4 + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        }
    }
    return row;
}

}  // namespace

std::vector<BitmapSpec> BitmapForms()
{
    auto form = [](const char* szName, uint32_t nInfo, uint16_t nBits, uint32_t nCompression, bool bTopDown,
                   const uint32_t* masks, uint8_t nFourth) {
        BitmapSpec s = {szName, nInfo, nBits, nCompression, bTopDown, {masks[0], masks[1], masks[2], masks[3]},
                        nFourth};
        return s;
    };
    // Each form varies one or two of these: depth, top-down order, RLE, bit-field masks and an
    // info header of 40, 52, 56, 108 or 124 bytes.
    return {
        form("1-bit", 40, 1, BI_RGB, false, NONE, 0),
        form("1-bit top-down", 40, 1, BI_RGB, true, NONE, 0),
        form("4-bit", 40, 4, BI_RGB, false, NONE, 0),
        form("4-bit top-down", 108, 4, BI_RGB, true, NONE, 0),
        form("4-bit RLE", 40, 4, BI_RLE4, false, NONE, 0),
        form("8-bit", 40, 8, BI_RGB, false, NONE, 0),
        form("8-bit top-down", 40, 8, BI_RGB, true, NONE, 0),
        form("8-bit RLE", 40, 8, BI_RLE8, false, NONE, 0),
        form("8-bit RLE, version 5 header", 124, 8, BI_RLE8, false, NONE, 0),
        form("8-bit, 56-byte header", 56, 8, BI_RGB, false, NONE, 0),
        form("16-bit", 40, 16, BI_RGB, false, NONE, 0),
        form("16-bit top-down", 40, 16, BI_RGB, true, NONE, 0),
        form("16-bit 5-6-5 masks", 40, 16, BI_BITFIELDS, false, RGB565, 0),
        form("16-bit 5-6-5 masks, top-down", 40, 16, BI_BITFIELDS, true, RGB565, 0),
        form("16-bit 5-5-5 masks, 52-byte header", 52, 16, BI_BITFIELDS, false, RGB555, 0),
        form("16-bit 5-6-5 masks, version 4 header", 108, 16, BI_BITFIELDS, false, RGB565, 0),
        form("16-bit 5-6-5 masks, version 5 header, top-down", 124, 16, BI_BITFIELDS, true, RGB565, 0),
        form("24-bit", 40, 24, BI_RGB, false, NONE, 0),
        form("24-bit top-down", 40, 24, BI_RGB, true, NONE, 0),
        form("24-bit, 52-byte header", 52, 24, BI_RGB, false, NONE, 0),
        form("24-bit, version 5 header", 124, 24, BI_RGB, false, NONE, 0),
        form("32-bit", 40, 32, BI_RGB, false, NONE, 0),
        form("32-bit, fourth byte 255", 40, 32, BI_RGB, false, NONE, 255),
        form("32-bit top-down", 40, 32, BI_RGB, true, NONE, 0),
        form("32-bit masks in red-last order", 40, 32, BI_BITFIELDS, false, XBGR, 0),
        form("32-bit masks, 56-byte header", 56, 32, BI_BITFIELDS, false, XRGB, 255),
        form("32-bit masks with alpha, version 4 header", 108, 32, BI_BITFIELDS, false, ARGB, 255),
        form("32-bit masks with alpha 0, version 5 header, top-down", 124, 32, BI_BITFIELDS, true, ARGB, 0),
        form("32-bit, version 5 header, top-down", 124, 32, BI_RGB, true, NONE, 128),
    };
}

BitmapPicture TestPicture(uint16_t nBits)
{
    BitmapPicture p;
    // An odd width of 13 makes every depth except 32 bits need row padding.
    p.nWidth = 13;
    p.nHeight = 7;
    // Sixteen colours fill a 4-bit palette; those built with Five survive a 5-bit channel
    // unchanged.
    p.colours = {Quad(255, 0, 255),         Quad(0, 0, 0),          Quad(255, 255, 255),
                 Quad(255, 0, 0),           Quad(0, 255, 0),        Quad(0, 0, 255),
                 Quad(Five(16), Five(16), Five(16)), Quad(255, 255, 0), Quad(0, 255, 255),
                 Quad(Five(24), Five(8), 0), Quad(Five(8), Five(24), Five(12)), Quad(Five(4), Five(4), Five(20)),
                 Quad(Five(20), Five(12), Five(28)), Quad(Five(12), Five(28), Five(4)),
                 Quad(Five(28), Five(20), Five(8)), Quad(Five(8), Five(8), Five(8))};
    // A 1-bit picture keeps only colours 0 and 10.
    if (nBits == 1) p.colours = {p.colours[0], p.colours[10]};
    const int32_t n = static_cast<int32_t>(p.colours.size());
    for (int32_t y = 0; y < p.nHeight; ++y)
        for (int32_t x = 0; x < p.nWidth; ++x) {
            int32_t c;
            // With sixteen colours, colour 0 appears only in the top-left 2 × 2 block, the
            // diagonal x = y + 5 and a run of three in row 4, which EncodeRuns turns into a jump.
            if ((x < 2 && y < 2) || x == y + 5 || (y == 4 && x >= 8 && x < 11)) c = 0;
            else if (n == 2) c = (x * x + y) % 3 ? 1 : 0;
            else if (x >= 2 && x < 2 + (y % 4) + 2) c = 1 + y;  // a run in every row
            else c = 1 + (x * 3 + y * 5) % (n - 1);
            p.pixels.push_back(static_cast<uint8_t>(c));
        }
    return p;
}

std::vector<uint8_t> EncodeRuns(const BitmapPicture& pic, uint16_t nBits)
{
    std::vector<uint8_t> s;
    // Length of the run of equal pixels starting at x, capped at 255 and at the row's end.
    auto sameFrom = [&](int32_t x, int32_t y) {
        int32_t n = 1;
        while (x + n < pic.nWidth && n < 255 && pic.At(x + n, y) == pic.At(x, y)) ++n;
        return n;
    };
    // Runs describe rows bottom to top, the order of a bottom-up file; no RLE form in BitmapForms
    // is top-down.
    for (int32_t y = pic.nHeight - 1; y >= 0; --y) {
        for (int32_t x = 0; x < pic.nWidth;) {
            const int32_t nSame = sameFrom(x, y);
            // A colour-0 run of three or more that stops short of the row's end becomes the delta
            // escape 0, 2, dx, 0. In row 4, pixels 8 to 10 end at 11 < 13, so they are jumped.
            if (pic.At(x, y) == 0 && nSame >= 3 && x + nSame < pic.nWidth) {
                // Jumped over: the loader leaves colour 0 there.
                s.insert(s.end(), {0, 2, static_cast<uint8_t>(nSame), 0});
                x += nSame;
                continue;
            }
            if (nSame >= 2) {
                const uint8_t v = pic.At(x, y);
                s.push_back(static_cast<uint8_t>(nSame));
                // An encoded run is a count, then a value; at 4 bits the value fills both nibbles
                // so every pixel of the run gets it.
                s.push_back(nBits == 4 ? static_cast<uint8_t>(v << 4 | v) : v);
                x += nSame;
                continue;
            }
            // Pixels that differ from their neighbours: one literal run of three or more.
            int32_t nLiteral = 1;
            while (x + nLiteral < pic.nWidth && nLiteral < 255 && sameFrom(x + nLiteral, y) < 2) ++nLiteral;
            // Absolute mode needs at least three pixels, because a second byte of 0, 1 or 2 means
            // end of line, end of bitmap or delta; shorter stretches go out as one-pixel runs.
            if (nLiteral < 3) {
                s.push_back(1);
                s.push_back(nBits == 4 ? static_cast<uint8_t>(pic.At(x, y) << 4 | pic.At(x, y)) : pic.At(x, y));
                ++x;
                continue;
            }
            s.push_back(0);
            s.push_back(static_cast<uint8_t>(nLiteral));
            std::vector<uint8_t> data;
            for (int32_t i = 0; i < nLiteral; ++i) {
                const uint8_t v = pic.At(x + i, y);
                // 4-bit literals pack two pixels to a byte, the first in the high nibble.
                if (nBits == 8) data.push_back(v);
                else if (i % 2 == 0) data.push_back(static_cast<uint8_t>(v << 4));
                else data.back() |= v;
            }
            // Absolute data is padded to an even byte count: five 4-bit pixels take three bytes,
            // padded to four.
            if (data.size() % 2) data.push_back(0);
            s.insert(s.end(), data.begin(), data.end());
            x += nLiteral;
        }
        // End of line after every row.
        s.insert(s.end(), {0, 0});
    }
    // End of bitmap.
    s.insert(s.end(), {0, 1});
    return s;
}

std::vector<uint8_t> BuildBitmap(const BitmapSpec& spec, const BitmapPicture& pic)
{
    const bool bRuns = spec.nCompression == BI_RLE4 || spec.nCompression == BI_RLE8;
    std::vector<uint8_t> pixels;
    if (bRuns) {
        pixels = EncodeRuns(pic, spec.nBits);
    } else {
        for (int32_t i = 0; i < pic.nHeight; ++i) {
            // Top-down files store picture row 0 first; bottom-up files store the last row first.
            const std::vector<uint8_t> row = Row(spec, pic, spec.bTopDown ? i : pic.nHeight - 1 - i);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
    }
    // A 40-byte header has no mask fields, so BI_BITFIELDS masks follow it as three extra DWORDs,
    // which the pixel offset counts.
    const bool bMasksAfter = spec.nCompression == BI_BITFIELDS && spec.nInfoSize == 40;
    // Palette depths get a full table of 2, 16 or 256 entries.
    const uint32_t nTable = spec.nBits <= 8 ? (spec.nBits == 8 ? 256u : 1u << spec.nBits) : 0u;
    // For example, 4 bits with a 108-byte header give 14 + 108 + 16 × 4 = 186.
    const uint32_t nOffset = 14 + spec.nInfoSize + (bMasksAfter ? 12 : 0) + nTable * 4;
    ByteBuilder b;
    b.Bytes({'B', 'M'}).I32(static_cast<int32_t>(nOffset + pixels.size())).I32(0).I32(static_cast<int32_t>(nOffset));
    // A negative height marks a top-down file.
    b.I32(static_cast<int32_t>(spec.nInfoSize)).I32(pic.nWidth).I32(spec.bTopDown ? -pic.nHeight : pic.nHeight);
    b.I16(1).I16(static_cast<int16_t>(spec.nBits)).I32(static_cast<int32_t>(spec.nCompression));
    b.I32(static_cast<int32_t>(pixels.size())).I32(2835).I32(2835).I32(0).I32(0);
    const uint32_t* masks = spec.nCompression == BI_BITFIELDS ? spec.masks : NONE;
    if (bMasksAfter) b.I32(static_cast<int32_t>(masks[0])).I32(static_cast<int32_t>(masks[1])).I32(static_cast<int32_t>(masks[2]));
    // Headers of 52 bytes or more carry the three colour masks inside; without BI_BITFIELDS they
    // are written as zero.
    if (spec.nInfoSize >= 52) b.I32(static_cast<int32_t>(masks[0])).I32(static_cast<int32_t>(masks[1])).I32(static_cast<int32_t>(masks[2]));
    // Headers of 56 bytes or more add the alpha mask.
    if (spec.nInfoSize >= 56) b.I32(static_cast<int32_t>(masks[3]));
    if (spec.nInfoSize >= 108) {
        b.I32(0x73524742);  // colour space "sRGB"
        for (int i = 0; i < 12; ++i) b.I32(0);  // end points and gamma, unused with sRGB
    }
    if (spec.nInfoSize >= 124) b.I32(4).I32(0).I32(0).I32(0);  // intent (pictures), no profile
    for (uint32_t i = 0; i < nTable; ++i) {
        // Entries past the picture's colours are filled with made-up colours; each entry is
        // written blue, green, red and a reserved 0.
        const RGBQUAD q = i < pic.colours.size() ? pic.colours[i] : Quad(static_cast<uint8_t>(i), 64, 64);
        b.Bytes({q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    }
    b.Append(pixels);
    return b.Data();
}

}  // namespace kstest
