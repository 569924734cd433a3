/*
 * Checks that sound requests become messages to the main window, sent from any thread and handled
 * on that window's own thread, and that LoadHbtTable reads a file only as far as it goes and is
 * skipped under the Direct3D back end. The sound fixture puts a message-only window behind
 * MainWindowHandle. Its procedure appends each message of WM_USER or above, with the handling
 * thread's id, to g_Received. The table fixture restores the DirectDraw back end after each test.
 */
#include <vector>

#include <gtest/gtest.h>

#include "library/core/AppState.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/HbtTable.h"
#include "library/sound/SoundRequest.h"
#include "library/core/WorkerThread.h"
#include "tests/support/TestSupport.h"

namespace {

struct SentMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};
// Shared between RecordingProc and the tests; SetUp empties it, so each test sees only its own
// messages.
std::vector<SentMessage> g_Received;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages below WM_USER, such as those of creation and destruction, go to the default
    // procedure so the window is built and torn down normally.
    if (msg >= WM_USER) {
        g_Received.push_back({msg, wParam, lParam, GetCurrentThreadId()});
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// A main window whose procedure records every WM_USER message sent to it.
class SoundRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KS_SOUND_PROBE";
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window: it is never shown, yet it still receives sent
        // messages.
        m_hWnd = CreateWindowExA(0, "KS_SOUND_PROBE", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        // The sound functions send to this global, so it must be set before any request.
        MainWindowHandle = m_hWnd;
        g_Received.clear();
    }
    void TearDown() override
    {
        MainWindowHandle = nullptr;
        DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
};

TEST_F(SoundRequestTest, SoundNumbersReachTheMainWindow)
{
    PlaySystemSound(3);
    PlayUserSound(0);  // no sound
    PlayUserSound(1);
    PlayUserSound(200);
    ASSERT_EQ(3u, g_Received.size());
    // 1029 is WM_USER + 5; the system sound number rides in wParam unchanged and lParam stays 0.
    EXPECT_EQ(1029u, g_Received[0].msg);
    EXPECT_EQ(3u, g_Received[0].wParam);
    EXPECT_EQ(0, g_Received[0].lParam);
    // User sounds are offset by 16: 1 becomes 17 and 200 becomes 216. Sound 0 sent nothing, which
    // is why only three messages arrived.
    EXPECT_EQ(17u, g_Received[1].wParam);
    EXPECT_EQ(216u, g_Received[2].wParam);

    // With no main window the request is dropped, not queued, so the count stays at 3.
    MainWindowHandle = nullptr;
    PlaySystemSound(4);
    EXPECT_EQ(3u, g_Received.size());
}

unsigned __stdcall RequestSound(void*)
{
    PlaySystemSound(5);
    return 0;
}

TEST_F(SoundRequestTest, GameThreadRequestIsPlayedOnTheMainThread)
{
    WorkerThread th;
    ASSERT_EQ(1, th.Start(RequestSound, nullptr));
    th.Wait();  // delivers the sent message while waiting
    ASSERT_EQ(1u, g_Received.size());
    EXPECT_EQ(5u, g_Received[0].wParam);
    // The worker sent the message, but RecordingProc ran on the test's own thread.
    EXPECT_EQ(GetCurrentThreadId(), g_Received[0].thread);
}

class HbtTableTest : public kstest::TempDirTest {
protected:
    void TearDown() override
    {
        // Restores the default back end so that the switch in Direct3DNeedsNoTable does not carry
        // into later tests.
        g_lpDrawBackEnd = &g_DirectDrawOps;
        TempDirTest::TearDown();
    }
};

TEST_F(HbtTableTest, TableIsReadAsFarAsTheFileGoes)
{
    std::vector<uint8_t> file(HBT_TABLE_SIZE);
    // Adding i / 256 shifts each 256-byte block, so the pattern never repeats and a read from a
    // wrong offset would show.
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + i / 256);
    // A non-ASCII file name checks that the loader can open such a path.
    ASSERT_TRUE(kstest::WriteFileBytes("hbt表.dat", file));
    std::vector<uint8_t> table(HBT_TABLE_SIZE, 0xEE);
    EXPECT_TRUE(LoadHbtTable(table.data(), "hbt表.dat"));
    EXPECT_EQ(file, table);

    ASSERT_TRUE(kstest::WriteFileBytes("short.dat", {1, 2, 3}));
    std::fill(table.begin(), table.end(), 0xEE);
    // A short file still counts as success: its three bytes land at the start and the rest of the
    // table keeps its old contents.
    EXPECT_TRUE(LoadHbtTable(table.data(), "short.dat"));
    EXPECT_EQ(1, table[0]);
    EXPECT_EQ(3, table[2]);
    EXPECT_EQ(0xEE, table[3]);
    EXPECT_EQ(0xEE, table[HBT_TABLE_SIZE - 1]);

    std::fill(table.begin(), table.end(), 0xEE);
    // A missing file fails and leaves the table untouched.
    EXPECT_FALSE(LoadHbtTable(table.data(), "missing.dat"));
    EXPECT_EQ(std::vector<uint8_t>(HBT_TABLE_SIZE, 0xEE), table);
}

TEST_F(HbtTableTest, Direct3DNeedsNoTable)
{
    ASSERT_TRUE(kstest::WriteFileBytes("hbt.dat", std::vector<uint8_t>(HBT_TABLE_SIZE, 1)));
    g_lpDrawBackEnd = &g_Direct3DOps;  // Direct3D runs, as far as the table goes
    std::vector<uint8_t> table(HBT_TABLE_SIZE, 0xEE);
    // Under Direct3D the loader succeeds without reading anything, whether the file exists or not.
    EXPECT_TRUE(LoadHbtTable(table.data(), "missing.dat"));
    EXPECT_TRUE(LoadHbtTable(table.data(), "hbt.dat"));
    EXPECT_EQ(std::vector<uint8_t>(HBT_TABLE_SIZE, 0xEE), table);
}

}  // namespace
