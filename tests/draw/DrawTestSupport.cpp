/*
 * Implements the fixtures of the drawing tests. SetUp gives each test a fresh popup window and a
 * fixed driver-version source, so the Direct3D gate passes without asking DxDiag. Open starts the
 * drawing layer at 640 x 480 in that window. TearDown releases the table's surfaces, then the
 * whole layer, then restores the default source. Bitmaps are built in memory by one shared header
 * writer. Pixel access goes through SurfaceLock and switches on the global BytesPerPixel, so a
 * back end must be open first.
 */
#include "tests/draw/DrawTestSupport.h"

#include "library/draw/SurfaceLock.h"

namespace drawtest {

namespace {
const char* const WINDOW_CLASS = "KsDrawTest";

LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Drains this thread's queue so the messages from creating or leaving the window are handled
// before the test goes on.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// File header, information header, colour table (when given), rows bottom-up.
std::vector<uint8_t> BitmapFile(int32_t nWidth, int32_t nHeight, int32_t nBits, const std::vector<RGBQUAD>& table,
                                const std::vector<uint8_t>& rows)
{
    // File header 14 bytes, information header 40, then 4 bytes per colour-table entry: with the
    // 256 entries of Bitmap8 the pixels start at 1078.
    const int32_t nOffset = 14 + 40 + static_cast<int32_t>(table.size()) * 4;
    kstest::ByteBuilder b;
    // The file size is the pixel offset plus the padded row bytes.
    b.Bytes({'B', 'M'}).I32(nOffset + static_cast<int32_t>(rows.size())).I32(0).I32(nOffset);
    // One plane, the given bit count, and compression 0.
    b.I32(40).I32(nWidth).I32(nHeight).I16(1).I16(static_cast<int16_t>(nBits)).I32(0);
    b.I32(static_cast<int32_t>(rows.size())).I32(2835).I32(2835);
    // Colours used equals the table size, so a 24-bit bitmap, given an empty table, declares none.
    b.I32(static_cast<int32_t>(table.size())).I32(0);
    // RGBQUAD entries are stored blue, green, red, then a zero byte.
    for (const RGBQUAD& q : table) b.Bytes({q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    b.Append(rows);
    return b.Data();
}
}  // namespace

TestWindow::TestWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = WINDOW_CLASS;
    RegisterClassA(&wc);
    // A popup has no border or caption, so the 640 x 480 window rectangle is the client area the
    // drawing layer uses.
    m_hWnd = CreateWindowExA(0, WINDOW_CLASS, "draw test", WS_POPUP | WS_VISIBLE, 100, 100, 640, 480, nullptr,
                             nullptr, wc.hInstance, nullptr);
    PumpMessages();
}

// The window is left to the end of the test's process: without a window manager
// on the test display, unmapping it waits two seconds for nothing.
TestWindow::~TestWindow()
{
    PumpMessages();
}

RGBQUAD PaletteColour(int32_t i)
{
    RGBQUAD q;
    // For i = 1: red 8, green 0, blue (254 & 0xF8) = 248; red and blue are never both zero.
    q.rgbRed = static_cast<BYTE>((i & 31) << 3);
    q.rgbGreen = static_cast<BYTE>(((i >> 2) & 63) << 2);
    q.rgbBlue = static_cast<BYTE>((255 - i) & 0xF8);
    q.rgbReserved = 0;
    return q;
}

std::vector<uint8_t> Bitmap8(int32_t nWidth, int32_t nHeight, int32_t (*index)(int32_t x, int32_t y))
{
    std::vector<RGBQUAD> table;
    for (int32_t i = 0; i < 256; ++i) table.push_back(PaletteColour(i));
    // Rows are padded to 4 bytes: a width of 5 takes 8 bytes per row, 16 takes 16.
    const int32_t nRow = (nWidth + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(nRow) * nHeight, 0);
    for (int32_t y = 0; y < nHeight; ++y)
        for (int32_t x = 0; x < nWidth; ++x)
            rows[static_cast<size_t>(nHeight - 1 - y) * nRow + x] = static_cast<uint8_t>(index(x, y));
    return BitmapFile(nWidth, nHeight, 8, table, rows);
}

std::vector<uint8_t> Bitmap24(int32_t nWidth, int32_t nHeight, uint32_t (*colour)(int32_t x, int32_t y))
{
    // Three bytes per pixel padded to 4: a width of 5 gives 15 bytes, rounded to 16.
    const int32_t nRow = (nWidth * 3 + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(nRow) * nHeight, 0);
    for (int32_t y = 0; y < nHeight; ++y)
        for (int32_t x = 0; x < nWidth; ++x) {
            uint32_t c = colour(x, y);
            uint8_t* p = &rows[static_cast<size_t>(nHeight - 1 - y) * nRow + x * 3];
            // 0x00RRGGBB is written as blue, green, red, the byte order of a 24-bit bitmap.
            p[0] = static_cast<uint8_t>(c);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c >> 16);
        }
    return BitmapFile(nWidth, nHeight, 24, {}, rows);
}

std::vector<uint8_t> PaletteBitmap()
{
    // Rows 8 to 23 hold indices 0 to 255, 16 per row: (x 3, y 9) holds 19.
    return Bitmap8(16, 24, [](int32_t x, int32_t y) { return y >= 8 ? (y - 8) * 16 + x : 0; });
}

namespace {
// Asking DxDiag takes a second; the gate's own tests ask it.
int32_t DirectX9Driver()
{
    return 9;
}
}  // namespace

void DrawTest::SetUp()
{
    TempDirTest::SetUp();
    // The fixed answer 9 passes the DirectX 9 gate in every test that does not set its own source.
    DDSetDDIVersionSource(DirectX9Driver);
    m_pWindow = new TestWindow();
}

void DrawTest::TearDown()
{
    // Surfaces loaded into the fixture table are released before the layer as a whole.
    for (DDSURFACEDATA& sd : m_Table) DDReleaseSurface(&sd);
    DDReleaseAll();
    DDSetDDIVersionSource(nullptr);
    delete m_pWindow;
    TempDirTest::TearDown();
}

bool DrawTest::Open(bool bDirect3D, int32_t nDepth)
{
    return DDInit(bDirect3D ? 1 : 0, m_pWindow->Handle(), 640, 480, nDepth, 0, 1, 1, 60, 0, m_Table, m_Defs,
                  TABLE_SIZE);
}

uint32_t ReadPixel(DDSURFACEDATA* lpSD, int32_t x, int32_t y)
{
    SurfaceLock lock;
    // A failed lock or an unknown pixel size returns a fixed sentinel value, which no assertion
    // here expects.
    if (!lock.Lock(lpSD)) return 0xDEADBEEF;
    switch (BytesPerPixel) {
    case 1: return lock.Row<uint8_t>(y)[x];
    case 2: return lock.Row<uint16_t>(y)[x];
    case 4: return lock.Row<uint32_t>(y)[x];
    default: return 0xDEADBEEF;
    }
}

bool WritePixel(DDSURFACEDATA* lpSD, int32_t x, int32_t y, uint32_t nValue)
{
    SurfaceLock lock;
    if (!lock.Lock(lpSD)) return false;
    switch (BytesPerPixel) {
    case 1: lock.Row<uint8_t>(y)[x] = static_cast<uint8_t>(nValue); break;
    case 2: lock.Row<uint16_t>(y)[x] = static_cast<uint16_t>(nValue); break;
    case 4: lock.Row<uint32_t>(y)[x] = nValue; break;
    default: return false;
    }
    return true;
}

HRESULT PresentDirectDraw()
{
    // Without both surfaces there is nothing to show, and the caller's DD_OK check fails.
    if (!PrimarySurface.lpDD || !BackBuffer.lpDD) return E_FAIL;
    // Copies the whole back buffer onto the window's client rectangle of the primary surface,
    // waiting until the blit can run.
    return PrimarySurface.lpDD->lpDDSurface->Blt(&ClientRect, BackBuffer.lpDD->lpDDSurface, nullptr, DDBLT_WAIT,
                                                 nullptr);
}

}  // namespace drawtest
