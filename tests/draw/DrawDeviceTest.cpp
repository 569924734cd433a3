// Both back ends in a window on the test display: set-up, clearing, presenting,
// pixel access, fades and the release.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cstring>
#include <string>

#include "library/core/AppState.h"
#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/ReportTask.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawFade.h"
#include "library/draw/DrawPalette.h"
#include "library/draw/DrawSurface.h"
#include "library/draw/PixelAccess.h"
#include "library/draw/SurfaceLock.h"
#include "tests/draw/DrawTestSupport.h"

namespace {

using drawtest::ReadPixel;

// Counts the lines of a report text, to show that a long Direct3D description follows the mode
// lines.
size_t SplitLinesCount(const std::string& text)
{
    return kstest::SplitLines(text).size();
}
using drawtest::WritePixel;

using drawtest::BackEnd;
using drawtest::BackEndName;

// Each test of this fixture runs once per BackEnd of the instantiation below: DirectDraw and
// Direct3D, each at 16 and 32 bits.
class WindowedBackEndTest : public drawtest::DrawTest, public ::testing::WithParamInterface<BackEnd> {
protected:
    bool D3D() const { return GetParam().bDirect3D; }
    int32_t Depth() const { return GetParam().nDepth; }

    // Palette number 5 stands for magenta, 6 for green, 7 for white: in the form
    // the palette holds for the back end (16-bit DirectDraw keeps raw channels).
    void SetTestPalette()
    {
        // 16-bit DirectDraw keeps raw 5-6-5 channels, so magenta is 31, 0, 31 (the top of a 5-bit
        // channel) rather than 255, 0, 255.
        const bool bRaw = !D3D() && Depth() == 16;
        CurrentPalette[5] = bRaw ? PALETTEENTRY{31, 0, 31, 0} : PALETTEENTRY{255, 0, 255, 0};
        CurrentPalette[6] = bRaw ? PALETTEENTRY{0, 63, 0, 0} : PALETTEENTRY{0, 255, 0, 0};
        CurrentPalette[7] = bRaw ? PALETTEENTRY{31, 63, 31, 0} : PALETTEENTRY{255, 255, 255, 0};
    }

    // What the back buffer holds for an opaque colour of 0-255 channels.
    uint32_t BackBufferValue(int r, int g, int b) const
    {
        // At 32 bits the channels are packed straight. At 16 bits Direct3D's back buffer has its
        // own format, while DirectDraw draws in the texture format, which is R5G6B5 here.
        if (Depth() == 32) return PackRGB32(r, g, b);
        const PIXELFORMAT& pf = D3D() ? BackBufferPixelFormat : TexturePixelFormat;
        return EncodeScaled(pf, r, g, b);
    }

    static uint32_t Colour(uint32_t nPixel)
    {
        // At 4 bytes per pixel the top byte is dropped before comparing, so 0xFF00FF00 compares as
        // 0x0000FF00; 16-bit values compare whole.
        return BytesPerPixel == 4 ? (nPixel & 0x00FFFFFF) : nPixel;
    }

    void Present()
    {
        // Direct3D's present reports success as 1; DirectDraw in a window is shown by the helper's
        // blit to the primary surface.
        if (D3D()) EXPECT_EQ(1, DDPresent());
        else EXPECT_EQ(DD_OK, drawtest::PresentDirectDraw());
    }
};

TEST_P(WindowedBackEndTest, OpensClearsPresentsAndReadsBackAPixel)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    EXPECT_EQ(1, Initialised);
    EXPECT_EQ(D3D() ? DDBACKEND_DIRECT3D : DDBACKEND_DIRECTDRAW, DDBackEnd());
    EXPECT_EQ(D3D(), DeviceState != nullptr);
    EXPECT_EQ(!D3D(), lpDirectDraw != nullptr);
    EXPECT_EQ(640, BackBuffer.nWidth);
    EXPECT_EQ(480, BackBuffer.nHeight);
    // 16 bits give 2 bytes per pixel, 32 give 4.
    EXPECT_EQ(Depth() / 8, BytesPerPixel);
    if (D3D()) {
        EXPECT_STREQ("BackBuffer", BackBuffer.szSurfaceType);
        EXPECT_STREQ("VirBackBuffer", VirBackBuffer.szSurfaceType);
        EXPECT_STREQ("WorkSD", WorkSD.szSurfaceType);
        ASSERT_NE(nullptr, VirBackBuffer.lpDT);
        EXPECT_NE(nullptr, VirBackBuffer.lpDT->lpTexture);
        EXPECT_NE(nullptr, WorkSD.lpDT->lpSystemSurface);
        // Direct3D registers exactly two surfaces at set-up, and its textures are A1R5G5B5 at 16
        // bits and A8R8G8B8 at 32.
        EXPECT_EQ(2u, RegisteredSurfaces().size());
        EXPECT_EQ(0, memcmp(Depth() == 16 ? &PIXELFORMAT_A1R5G5B5 : &PIXELFORMAT_A8R8G8B8, &TexturePixelFormat,
                            sizeof(PIXELFORMAT)));
    } else {
        EXPECT_NE(nullptr, lpDDClipper);
        EXPECT_EQ(1, SnapshotSurface.nMemoryKind);
        // For DirectDraw only the red shift, green maximum and blue shift are compared.
        const PIXELFORMAT expected = Depth() == 16 ? PIXELFORMAT_R5G6B5 : PIXELFORMAT_A8R8G8B8;
        EXPECT_EQ(expected.nRedShift, TexturePixelFormat.nRedShift);
        EXPECT_EQ(expected.nGreenMax, TexturePixelFormat.nGreenMax);
        EXPECT_EQ(expected.nBlueShift, TexturePixelFormat.nBlueShift);
    }

    SetTestPalette();
    DDFillSurface(&BackBuffer, 5);
    // The 20 x 10 rectangle at (100, 100) covers x 100 to 119 and y 100 to 109, so (119, 109) is
    // its last green pixel and (120, 110) stays magenta.
    DDFillRect(&BackBuffer, 100, 100, 20, 10, 6);
    // Read before presenting: a discarding swap leaves the back buffer undefined.
    EXPECT_EQ(BackBufferValue(255, 0, 255), Colour(ReadPixel(&BackBuffer, 10, 10)));
    EXPECT_EQ(BackBufferValue(0, 255, 0), Colour(ReadPixel(&BackBuffer, 119, 109)));
    EXPECT_EQ(BackBufferValue(255, 0, 255), Colour(ReadPixel(&BackBuffer, 120, 110)));
    Present();

    const uint32_t nWritten = BackBufferValue(0, 0, 255);
    // A blue pixel written through the lock after a present must read back unchanged.
    ASSERT_TRUE(WritePixel(&BackBuffer, 3, 4, nWritten));
    EXPECT_EQ(nWritten, Colour(ReadPixel(&BackBuffer, 3, 4)));
    Present();

    // The release clears every device pointer and surface link and returns the back end to
    // DirectDraw.
    DDReleaseAll();
    EXPECT_EQ(0, Initialised);
    EXPECT_EQ(DDBACKEND_DIRECTDRAW, DDBackEnd());
    EXPECT_EQ(nullptr, DeviceState);
    EXPECT_EQ(nullptr, DirectDrawState);
    EXPECT_EQ(nullptr, lpDirectDraw);
    EXPECT_EQ(nullptr, lpDevice);
    EXPECT_EQ(nullptr, BackBuffer.lpDT);
    EXPECT_EQ(nullptr, BackBuffer.lpDD);
    EXPECT_TRUE(RegisteredSurfaces().empty());
    DDReleaseAll();  // a second release does nothing
    // An empty message-box log shows the release found nothing still referenced.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());  // nothing left referenced
}

TEST_P(WindowedBackEndTest, OffScreenSurfacePixelsAndBlitToTheBackBuffer)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    SetTestPalette();
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 30, 0, 0, 0, 0, 0));
    EXPECT_EQ(100, sd.nWidth);
    EXPECT_EQ(30, sd.nHeight);
    // The texture may be wider than the width asked for.
    EXPECT_GE(sd.nTexWidth, 100);

    DDFillSurface(&sd, 6);
    DDFillSurface(&BackBuffer, 5);
    // A texel written through the lock reaches the texture the blit draws from.
    const uint32_t nTexel = D3D() ? (Depth() == 16 ? 0xFFFFu : 0xFFFFFFFFu) : BackBufferValue(255, 255, 255);
    ASSERT_TRUE(WritePixel(&sd, 0, 0, nTexel));
    EXPECT_EQ(nTexel, ReadPixel(&sd, 0, 0));
    // The 100 x 30 blit at (200, 100) puts texel (0, 0) at (200, 100) as white; (250, 110) shows
    // the green fill; (300, 110) is one past the right edge and stays magenta.
    EXPECT_EQ(S_OK, DDBlt(&BackBuffer, 200, 100, 100, 30, &sd, 0, 0, 0));
    EXPECT_EQ(BackBufferValue(255, 255, 255), Colour(ReadPixel(&BackBuffer, 200, 100)));
    EXPECT_EQ(BackBufferValue(0, 255, 0), Colour(ReadPixel(&BackBuffer, 250, 110)));
    EXPECT_EQ(BackBufferValue(255, 0, 255), Colour(ReadPixel(&BackBuffer, 300, 110)));
    Present();
    DDReleaseSurface(&sd);
    EXPECT_EQ(nullptr, sd.lpDT);
    EXPECT_EQ(nullptr, sd.lpDD);
}

// A window composed by blits, settled, then copied frame after frame: the settle
// keeps its pixels and leaves it free for the blits (not left locked).
TEST_P(WindowedBackEndTest, ASettledComposedSurfaceKeepsItsPixelsFrameAfterFrame)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    SetTestPalette();
    DDSURFACEDATA part, window;
    ASSERT_TRUE(DDCreateSurface(&part, 20, 10, 0, 0, 0, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&window, 60, 30, 1, 0, 0, 0, 0));
    DDFillSurface(&part, 6);
    DDFillSurface(&window, 5);
    // The 20 x 10 part lands at window x 10 to 29, y 10 to 19, so window pixel (15, 15) must equal
    // part pixel (0, 0).
    ASSERT_EQ(S_OK, DDBlt(&window, 10, 10, 20, 10, &part, 0, 0, 0));
    DDSettleSurface(&window);
    DDSettleSurface(nullptr);  // harmless
    EXPECT_EQ(ReadPixel(&part, 0, 0), ReadPixel(&window, 15, 15));
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        // Each frame starts white; the window at (100, 100) gives magenta at (102, 102), its green
        // part at (115, 115), and (99, 99) outside stays white.
        DDFillSurface(&BackBuffer, 7);
        ASSERT_EQ(S_OK, DDBlt(&BackBuffer, 100, 100, 60, 30, &window, 0, 0, 0)) << nFrame;
        EXPECT_EQ(BackBufferValue(255, 0, 255), Colour(ReadPixel(&BackBuffer, 102, 102))) << nFrame;
        EXPECT_EQ(BackBufferValue(0, 255, 0), Colour(ReadPixel(&BackBuffer, 115, 115))) << nFrame;
        EXPECT_EQ(BackBufferValue(255, 255, 255), Colour(ReadPixel(&BackBuffer, 99, 99))) << nFrame;
        Present();
    }
    DDReleaseSurface(&window);
    DDReleaseSurface(&part);
}

TEST_P(WindowedBackEndTest, FadeOutWithStepTenEndsBlackOnTheTenthCall)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    SetTestPalette();
    DDFillSurface(&BackBuffer, 7);
    // With a step of 10 the first nine calls report the fade unfinished.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_FALSE(DDFadeOut(CurrentPalette, 0, 255, 0, 0, 0, 10.0, SavedPalette, 0)) << i;
        if (i == 1) {
            // The first call leaves the picture at full white.
            EXPECT_EQ(BackBufferValue(255, 255, 255), Colour(ReadPixel(&BackBuffer, 5, 5)));
        }
        // Direct3D darkens the frame drawn so far; the Game draws every frame anew.
        if (D3D()) DDFillSurface(&BackBuffer, 7);
    }
    // The tenth call ends the fade and reports true with the pixel black.
    EXPECT_TRUE(DDFadeOut(CurrentPalette, 0, 255, 0, 0, 0, 10.0, SavedPalette, 0));
    EXPECT_EQ(0u, Colour(ReadPixel(&BackBuffer, 5, 5)));
    Present();

    // The next fade starts over from the picture; finish jumps to the end at once.
    DDFillSurface(&BackBuffer, 7);
    // The last argument 1 finishes the fade in this one call.
    EXPECT_TRUE(DDFadeOut(CurrentPalette, 0, 255, 0, 0, 0, 10.0, SavedPalette, 1));
    EXPECT_EQ(0u, Colour(ReadPixel(&BackBuffer, 5, 5)));
}

TEST_P(WindowedBackEndTest, FadeInEndsOnThePicture)
{
    ASSERT_TRUE(Open(D3D(), Depth()));
    SetTestPalette();
    DDFillSurface(&BackBuffer, 7);
    int nCalls = 1;
    EXPECT_FALSE(DDFadeIn(CurrentPalette, 0, 255, 0, 0, 0, 30.0, SavedPalette, 0));
    // The first call draws at angle 0, which gives the fade colour, black.
    EXPECT_EQ(0u, Colour(ReadPixel(&BackBuffer, 5, 5)));  // angle 0: the fade colour
    for (;;) {
        if (D3D()) DDFillSurface(&BackBuffer, 7);
        ++nCalls;
        if (DDFadeIn(CurrentPalette, 0, 255, 0, 0, 0, 30.0, SavedPalette, 0)) break;
        // Stops an unending loop if the fade never reports its end.
        ASSERT_LT(nCalls, 10);
    }
    // A step of 30 ends on the fourth call: the first, then two unfinished, then the last.
    EXPECT_EQ(4, nCalls);
    EXPECT_EQ(BackBufferValue(255, 255, 255), Colour(ReadPixel(&BackBuffer, 5, 5)));
}

// The cases are named by BackEndName, such as DirectDraw16.
INSTANTIATE_TEST_SUITE_P(Windowed, WindowedBackEndTest,
                         ::testing::Values(BackEnd{false, 16}, BackEnd{false, 32}, BackEnd{true, 16},
                                           BackEnd{true, 32}),
                         BackEndName);

class Direct3DGateTest : public drawtest::DrawTest {};

// A version source of 8 stands below the DirectX 9 gate.
int32_t OldDriver()
{
    return 8;
}

TEST_F(Direct3DGateTest, OldDriverFailsDirect3DAndDirectDrawTakesOver)
{
    DDSetDDIVersionSource(OldDriver);
    // Direct3D refuses to start, the back end falls back to DirectDraw, and nothing is
    // initialised.
    EXPECT_FALSE(Open(true, 32));
    EXPECT_EQ(DDBACKEND_DIRECTDRAW, DDBackEnd());
    EXPECT_EQ(0, Initialised);
    EXPECT_EQ(nullptr, lpDevice);
    // The report holds exactly one line, the gate's message ending with the version the source
    // gave.
    std::vector<std::string> expected = {"ビデオカードのドライバがDirectX9をサポートしていません！ 8"};
    EXPECT_EQ(expected, kstest::SplitLines(kstest::ReadFileText("Report_Test.txt")));

    // What the Game does next: release, switch to DirectDraw, try again.
    DDReleaseAll();
    ASSERT_TRUE(Open(false, 32));
    // Opening with DirectDraw leaves UseDirect3D at 0.
    EXPECT_EQ(0, UseDirect3D);
    EXPECT_EQ(DDBACKEND_DIRECTDRAW, DDBackEnd());
    EXPECT_NE(nullptr, lpDirectDraw);
    EXPECT_EQ(nullptr, DeviceState);
    EXPECT_EQ(1, Initialised);
}

TEST_F(Direct3DGateTest, CurrentDriverPassesTheGate)
{
    DDSetDDIVersionSource(nullptr);  // DxDiag's answer
    ASSERT_TRUE(Open(true, 32));
    EXPECT_EQ(DDBACKEND_DIRECT3D, DDBackEnd());
    const std::string strLog = kstest::ReadFileText("Report_Test.txt");
    // The default source lets Direct3D start and log its device line and its X8R8G8B8 format.
    EXPECT_NE(std::string::npos, strLog.find("Device HAL-")) << strLog;
    EXPECT_NE(std::string::npos, strLog.find("X8R8G8B8")) << strLog;
}

class DrawDisplayReportTest : public drawtest::DrawTest {};

TEST_F(DrawDisplayReportTest, DisplayLinesOfTheRunningBackEnd)
{
    ASSERT_TRUE(Open(false, 16));
    ASSERT_EQ(1, ReportDisplayInfo());
    std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("Report_Test.txt"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ("Mode : Window", lines[0]);
    EXPECT_EQ("Bpp : 16", lines[1]);
    EXPECT_EQ(0u, lines[2].find("VRAM Total : "));
    EXPECT_EQ(0u, lines[4].find("RR : "));

    DDReleaseAll();
    // Emptying the report lets the second report be read alone.
    ASSERT_TRUE(kstest::WriteFileBytes("Report_Test.txt", {}));
    ASSERT_TRUE(Open(true, 32));
    ASSERT_EQ(1, ReportDisplayInfo());
    const std::string strLog = kstest::ReadFileText("Report_Test.txt");
    // With Direct3D the device line opens the report, ahead of the mode lines.
    EXPECT_EQ(0u, strLog.find("Device HAL-")) << strLog;
    EXPECT_NE(std::string::npos, strLog.find("Mode : Window\r\nBpp : 32\r\n")) << strLog;
    EXPECT_EQ(std::string::npos, strLog.find("VRAM Total")) << strLog;  // no DirectDraw object
    EXPECT_GT(SplitLinesCount(strLog), 10u);  // the Direct3D description follows
}

// DxDiag held back and asked on a thread of its own: the mode lines at once, the
// Direct3D lines in their place once let run, the lines written meanwhile after
// them; the same lines as the report made at once.
TEST_F(DrawDisplayReportTest, InTheBackgroundTheDirect3DLinesTakeTheirPlaceWhenDxDiagHasAnswered)
{
    ASSERT_TRUE(Open(true, 32));
    ASSERT_TRUE(kstest::WriteFileBytes("Report_Test.txt", {}));
    // Holding the measuring parts keeps the background query waiting, so what is written meanwhile
    // can be checked.
    HoldMeasuringParts();
    ASSERT_EQ(1, ReportDisplayInfoInBackground());
    ReportLog("after");
    // While the query waits the file holds only the mode lines; the later "after" line is held
    // back too.
    EXPECT_EQ("Mode : Window\r\nBpp : 32\r\n", kstest::ReadFileText("Report_Test.txt"));
    ReleaseMeasuringParts();
    WaitReportTasks();
    const std::string strBackground = kstest::ReadFileText("Report_Test.txt");
    // More than 8 bytes, so the last seven can be taken and there is more than the "after" line
    // alone.
    ASSERT_GT(strBackground.size(), 8u);
    // Once released, the held line follows the Direct3D lines: the file ends with the 7 bytes
    // "after\r\n".
    EXPECT_EQ("after\r\n", strBackground.substr(strBackground.size() - 7));
    EXPECT_NE(std::string::npos, strBackground.find("---デバイス0")) << strBackground;

    ASSERT_TRUE(kstest::WriteFileBytes("Report_Test.txt", {}));
    ASSERT_EQ(1, ReportDisplayInfo());
    ReportLog("after");
    // Reporting at once and then logging gives the same text as the background report.
    EXPECT_EQ(kstest::ReadFileText("Report_Test.txt"), strBackground);
}

// A device object made ahead on a thread of its own: the back end it was made for
// takes it, another back end's set-up and the release let it go.
class PreparedGraphicsTest : public drawtest::DrawTest {};

TEST_F(PreparedGraphicsTest, TheBackEndItWasMadeForTakesItAndOthersLetItGo)
{
    // A Direct3D object made ahead is taken by the Direct3D set-up.
    DDPrepareGraphics(DDBACKEND_DIRECT3D);
    ASSERT_TRUE(Open(true, 32));
    EXPECT_EQ(nullptr, DDTakePreparedDirect3D());  // the set-up took it
    DDReleaseAll();

    DDPrepareGraphics(DDBACKEND_DIRECTDRAW);
    ASSERT_TRUE(Open(false, 32));
    // The DirectDraw set-up took the object made for it.
    EXPECT_EQ(nullptr, DDTakePreparedDirectDraw());
    DDReleaseAll();

    DDPrepareGraphics(DDBACKEND_DIRECTDRAW);
    ASSERT_TRUE(Open(true, 32));  // made for DirectDraw: let go, Direct3D makes its own
    EXPECT_EQ(DDBACKEND_DIRECT3D, DDBackEnd());
    EXPECT_EQ(nullptr, DDTakePreparedDirectDraw());
    DDReleaseAll();

    DDPrepareGraphics(DDBACKEND_DIRECT3D);
    DDReleaseAll();  // taken by no set-up: the release lets it go
    EXPECT_EQ(nullptr, DDTakePreparedDirect3D());
}

class DDInitFailureTest : public drawtest::DrawTest {};

TEST_F(DDInitFailureTest, NoSuccessWithoutADevice)
{
    // These calls differ from Open only in the seventh argument, 2 instead of 1, and both back
    // ends fail with it, leaving nothing set up.
    EXPECT_FALSE(DDInit(0, m_pWindow->Handle(), 640, 480, 32, 0, 2, 1, 60, 0, m_Table, m_Defs, TABLE_SIZE));
    EXPECT_FALSE(DDInit(1, m_pWindow->Handle(), 640, 480, 32, 0, 2, 1, 60, 0, m_Table, m_Defs, TABLE_SIZE));
    EXPECT_EQ(0, Initialised);
    EXPECT_EQ(nullptr, lpDirectDraw);
    EXPECT_EQ(nullptr, lpDevice);
    // Direct3D runs only in 16 and 32 bits.
    EXPECT_FALSE(Open(true, 24));
    EXPECT_EQ(nullptr, lpDevice);
}

int g_nTexturesToMake = 0;  // creations that succeed before the next one fails

HRESULT WINAPI FailingTextureCreator(IDirect3DDevice9* lpDev, UINT w, UINT h, UINT nLevels, DWORD nUsage,
                                     D3DFORMAT nFormat, D3DPOOL nPool, IDirect3DTexture9** lplpTexture)
{
    // Post-decrement: with 0 the first creation fails; with 1 the first succeeds and the second
    // fails.
    if (g_nTexturesToMake-- <= 0) return E_OUTOFMEMORY;
    return D3DXCreateTexture(lpDev, w, h, nLevels, nUsage, nFormat, nPool, lplpTexture);
}

TEST_F(DDInitFailureTest, ScreenTargetsThatCannotBeMadeFailTheSetUp)
{
    // The previous creator is kept so it can be put back before the last set-up, which must
    // succeed.
    DDTextureCreator pfnOld = DDSetTextureCreator(FailingTextureCreator);
    g_nTexturesToMake = 0;
    EXPECT_FALSE(Open(true, 32));
    EXPECT_EQ(0, Initialised);
    EXPECT_EQ(DDBACKEND_DIRECTDRAW, DDBackEnd());
    DDReleaseAll();
    g_nTexturesToMake = 1;
    EXPECT_FALSE(Open(true, 32));
    DDReleaseAll();
    // A set-up that failed halfway leaves no registered surface once released.
    EXPECT_TRUE(RegisteredSurfaces().empty());
    DDSetTextureCreator(pfnOld);
    // The report must hold an error line for each of the two screen targets.
    EXPECT_TRUE(Open(true, 32));

    const std::string strLog = kstest::ReadFileText("Report_Test.txt");
    EXPECT_NE(std::string::npos, strLog.find("VirBackBuffer CreateSurface Err")) << strLog;
    EXPECT_NE(std::string::npos, strLog.find("WorkSD CreateSurface Err")) << strLog;
}

class VirtualBackBufferTest : public drawtest::DrawTest {};

TEST_F(VirtualBackBufferTest, DrawingLandsInTheVirtualBufferUntilItIsSwitchedOff)
{
    ASSERT_TRUE(Open(true, 32));
    // Direct3D at 32 bits takes full 0-255 palette channels.
    CurrentPalette[5] = {255, 0, 255, 0};
    CurrentPalette[6] = {0, 255, 0, 0};
    DDFillSurface(&BackBuffer, 5);
    DDSetVirtualBackBuffer(1);
    // With the virtual buffer on, the standing target stays the real back buffer.
    EXPECT_EQ(&BackBuffer, DeviceState->StandingTarget);
    DDFillSurface(&BackBuffer, 6);
    DDSURFACEDATA* lpTarget = &BackBuffer;
    EXPECT_EQ(1, DDMapBackBuffer(&lpTarget));
    EXPECT_EQ(&VirBackBuffer, lpTarget);
    // The real back buffer keeps its magenta while the fill went to the virtual buffer.
    EXPECT_EQ(0x00FF00FFu, ReadPixel(&BackBuffer, 1, 1) & 0xFFFFFF);
    EXPECT_EQ(0x0000FF00u, ReadPixel(&VirBackBuffer, 1, 1) & 0xFFFFFF);
    DDSetVirtualBackBuffer(0);
    // Switching off makes the virtual buffer the standing target, and the real back buffer now
    // holds its green.
    EXPECT_EQ(&VirBackBuffer, DeviceState->StandingTarget);
    EXPECT_EQ(0x0000FF00u, ReadPixel(&BackBuffer, 1, 1) & 0xFFFFFF);
    EXPECT_EQ(1, DDPresent());
}

class FullScreenBoxTest : public drawtest::DrawTest {};

TEST_F(FullScreenBoxTest, InAWindowTheBoxIsShownWithoutTouchingTheDisplay)
{
    ASSERT_TRUE(Open(false, 32));
    // In a window both entering and leaving the dialog mode report 1.
    EXPECT_EQ(1, DDDialogMode(1));
    EXPECT_EQ(1, DDDialogMode(0));
}

}  // namespace
