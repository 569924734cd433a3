#pragma once
// What the test display shows of a window, read back from the screen, and PNG
// files of it for a person to look at.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace texttest {

// The client area of a window as 0x00RRGGBB pixels, rows from the top.
struct ScreenImage {
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * nWidth + x]; }
};
ScreenImage CaptureClientArea(HWND hWnd);

// Handles the thread's waiting messages; Wine also passes what was drawn into the
// thread's windows on to the display while a thread looks at its messages.
void PumpMessages();

// Tests run side by side on one display: while a test shows and reads back its
// window, it holds this lock (across processes) and keeps its window above all
// others.
class ScreenTurn {
public:
    explicit ScreenTurn(HWND hWnd);
    ~ScreenTurn();
    ScreenTurn(const ScreenTurn&) = delete;
    ScreenTurn& operator=(const ScreenTurn&) = delete;

private:
    HWND m_hWnd;
    HANDLE m_hMutex;
};

// An uncompressed (stored) RGB PNG.
std::vector<uint8_t> EncodePng(const ScreenImage& image);
bool WritePng(const std::string& strPath, const ScreenImage& image);

}  // namespace texttest
