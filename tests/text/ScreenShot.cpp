/*
 * Captures a window's client area from the screen as 0x00RRGGBB pixels and writes such an image as
 * an uncompressed PNG. ScreenTurn wraps the capture: its constructor takes a named mutex shared by
 * all test processes and raises the window above the others, and its destructor undoes both.
 * EncodePng packs the scanlines into zlib stored blocks with an Adler-32 trailer, wraps them in
 * IHDR, IDAT and IEND chunks each closed by a CRC-32, and WritePng saves the bytes.
 */
#include "tests/text/ScreenShot.h"

#include <algorithm>

#include "tests/support/TestSupport.h"

namespace texttest {

ScreenImage CaptureClientArea(HWND hWnd)
{
    ScreenImage image;
    RECT rc;
    GetClientRect(hWnd, &rc);
    POINT origin = {0, 0};
    // BitBlt copies from the screen DC, so the client area's top-left corner is needed in screen
    // coordinates.
    ClientToScreen(hWnd, &origin);
    image.nWidth = rc.right - rc.left;
    image.nHeight = rc.bottom - rc.top;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = image.nWidth;
    bi.bmiHeader.biHeight = -image.nHeight;  // rows from the top
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hDib = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hMem, hDib);
    // The copy comes from the screen, so any window lying over this one would be captured too;
    // ScreenTurn keeps the window on top for this reason.
    BitBlt(hMem, 0, 0, image.nWidth, image.nHeight, hScreen, origin.x, origin.y, SRCCOPY);
    // Makes sure the blit has finished writing into pBits before the pixels are read.
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(pBits);
    image.pixels.assign(p, p + static_cast<size_t>(image.nWidth) * image.nHeight);
    // Clears the top byte so that only the colour is kept and compared.
    for (uint32_t& v : image.pixels) v &= 0x00FFFFFF;
    // The old bitmap goes back into the DC before the DIB section is deleted.
    SelectObject(hMem, hOld);
    DeleteObject(hDib);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    return image;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

ScreenTurn::ScreenTurn(HWND hWnd) : m_hWnd(hWnd), m_hMutex(CreateMutexA(nullptr, FALSE, "KsScreenTurn"))
{
    // The mutex name is shared across processes, so only one test at a time shows and reads back
    // its window; after 60 s the code goes on whether or not it got the lock.
    if (m_hMutex) WaitForSingleObject(m_hMutex, 60000);
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    PumpMessages();
    // Gives the window time to be shown and repainted before anything is captured.
    Sleep(50);
}

ScreenTurn::~ScreenTurn()
{
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages();
    if (m_hMutex) {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
    }
}

namespace {

// Bitwise CRC-32 as PNG chunks require: 0u - (nCrc & 1) is all ones only when the low bit is set,
// so the polynomial is XORed in just then, and the value is complemented on entry and exit.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t nCrc = 0)
{
    nCrc = ~nCrc;
    for (size_t i = 0; i < n; ++i) {
        nCrc ^= p[i];
        for (int k = 0; k < 8; ++k) nCrc = (nCrc >> 1) ^ (0xEDB88320u & (0u - (nCrc & 1)));
    }
    return ~nCrc;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts only the data, but the CRC covers the four type bytes and the data.
void Chunk(std::vector<uint8_t>& out, const char* szType, const std::vector<uint8_t>& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(szType, szType + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

}  // namespace

std::vector<uint8_t> EncodePng(const ScreenImage& image)
{
    // Scanlines with filter byte 0, in zlib stored blocks of at most 65535 bytes.
    std::vector<uint8_t> raw;
    for (int32_t y = 0; y < image.nHeight; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < image.nWidth; ++x) {
            const uint32_t v = image.At(x, y);
            raw.push_back(static_cast<uint8_t>(v >> 16));
            raw.push_back(static_cast<uint8_t>(v >> 8));
            raw.push_back(static_cast<uint8_t>(v));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // An empty image still produces one final empty block, so the zlib stream is never left
    // without a block.
    for (size_t nPos = 0; nPos < raw.size() || raw.empty();) {
        // Example: a 640 x 480 image gives 480 × (1 + 1920) = 922080 raw bytes, which is 14 full
        // blocks of 65535 bytes and a last block of 4590.
        const size_t n = std::min<size_t>(65535, raw.size() - nPos);
        // The first byte sets the final-block bit on the last block; its block-type bits are zero,
        // which marks a stored block.
        z.push_back(nPos + n == raw.size() ? 1 : 0);
        // LEN is written little-endian, followed by its one's complement NLEN.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + nPos, raw.begin() + nPos + n);
        nPos += n;
        if (raw.empty()) break;
    }
    // Adler-32 over the uncompressed bytes, stored big-endian at the end of the zlib stream.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, b << 16 | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.nWidth));
    PutBig32(header, static_cast<uint32_t>(image.nHeight));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& strPath, const ScreenImage& image)
{
    return kstest::WriteFileBytes(strPath, EncodePng(image));
}

}  // namespace texttest
