// Test play on the real frame and stage window with stand-in Game programs: the
// program search by string 1 (read as data files), the refusals before a start,
// the end of a Game that reports, is killed, ends silently or fails its start,
// the repeated requests, the stage path as the parameter, a program that cannot
// be started, and a stray end notice.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/TestPlay.h"
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"
#include "library/window/KeyboardHook.h"
#include "tests/editor/app/EditorAppSupport.h"

using kstest::MessageBoxLog;

namespace {

const char* const STAGE = "data\\stg4\\a b.stg4_501";
const char* const LOG = "standin_log.txt";

class TestPlayTest : public kstest::EditorFrameTest {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        for (const char* szDir : {"data", "data\\stg4", "data\\work"}) CreateDirectoryA(szDir, nullptr);
        ProjectCommonPalette.SetDefaults();
        ProjectCommonPalette.Normalize();
        ProjectOptions.SetDefaults();
        ASSERT_TRUE(CopyFileA(KS_GAME_STANDIN, "Game.exe", FALSE));
        ASSERT_TRUE(CopyFileA(KS_OTHER_STANDIN, "Other.exe", FALSE));
        ASSERT_TRUE(CopyFileA(KS_PLAIN_STANDIN, "Editor.exe", FALSE));
        TestPlayRunning = 0;
        SetMode("report");
        // A saved stage with the hero, open, with one undo level (an edit of a block).
        OpenStage.SetDefaults();
        OpenStage.Validate();
        OpenStage.m_nUndoDepth = 2;
        cEdChara hero;
        hero.m_nGraphicNo = 1;
        hero.m_cControl = 0;
        OpenStage.PlaceCharacterAt(1, 1, hero);
        ASSERT_TRUE(OpenStage.Save(STAGE));
        StageDoc.m_bStageOpen = 1;
        StageDoc.m_strStagePath = STAGE;
        OpenStageWindow();
        SetupStageUndo();
        EditBlock(3);
        MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        KillStandIns();
        EndTestPlay();
        StageDoc.m_Undo.Release();
        SetEnvironmentVariableA("KS_STANDIN_MODE", nullptr);
        kstest::EditorFrameTest::TearDown();
    }

    static void SetMode(const char* szMode) { SetEnvironmentVariableA("KS_STANDIN_MODE", szMode); }
    static StageEditWindow* Window() { return EditorFrameWindow.m_lpStageWindow; }
    static void Command(WORD wId) { SendMessageA(Window()->m_hWnd, WM_COMMAND, MAKEWPARAM(wId, 0), 0); }
    // An edit of the view that the history keeps: block (2, 2) gets graphic n.
    static void EditBlock(int16_t n)
    {
        Window()->PushUndo(1);
        OpenStage.m_cgBlock[OpenStage.CellIndex(2, 2)].m_nGraphicNo = n;
        Window()->EndUndoEdit();
    }
    // Runs the frame's messages (its timer among them) until the test play has
    // ended or the time is up; true when it ended.
    static bool WaitForEnd(DWORD dwMs)
    {
        const DWORD dwStart = GetTickCount();
        while (TestPlayRunning && GetTickCount() - dwStart < dwMs) {
            Pump();
            Sleep(20);
        }
        return !TestPlayRunning;
    }
    static std::vector<std::string> StartsLogged()
    {
        std::vector<std::string> lines;
        for (const std::string& s : kstest::SplitLines(kstest::ReadFileText(LOG)))
            if (!s.empty()) lines.push_back(s);
        return lines;
    }
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const kstest::ShownBox& box : MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
        return texts;
    }
    // The stand-in's window, once it exists.
    static HWND StandInWindow(DWORD dwMs)
    {
        const DWORD dwStart = GetTickCount();
        do {
            HWND h = nullptr;
            while ((h = FindWindowExA(nullptr, h, EDITOR_FRAME_CLASS, nullptr)) != nullptr)
                if (h != MainWindowHandle) return h;
            Pump();
            Sleep(20);
        } while (GetTickCount() - dwStart < dwMs);
        return nullptr;
    }
    static void KillStandIns()
    {
        HWND h = nullptr;
        while ((h = FindWindowExA(nullptr, h, EDITOR_FRAME_CLASS, nullptr)) != nullptr) {
            if (h == MainWindowHandle) continue;
            DWORD dwPid = 0;
            GetWindowThreadProcessId(h, &dwPid);
            if (HANDLE hp = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, dwPid)) {
                TerminateProcess(hp, 9);
                WaitForSingleObject(hp, 5000);
                CloseHandle(hp);
            }
        }
    }
};

TEST_F(TestPlayTest, SearchFindsTheProgramWhoseStringOneIsGame)
{
    char szFound[MAX_PATH] = "x";
    ASSERT_EQ(1, FindGameExeByResource(szFound));
    EXPECT_STREQ("Game.exe", szFound);
    CheckedVector<std::string> names;
    EXPECT_EQ(1, ListExeFiles(names));
    EXPECT_EQ(3, names.Count());
    HMODULE h = LoadLibraryExA("Other.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, h);
    wchar_t* sz = LoadModuleString(h, 1);
    ASSERT_NE(nullptr, sz);
    EXPECT_EQ(std::wstring(L"NOTGAME"), sz);
    delete[] sz;
    EXPECT_EQ(nullptr, LoadModuleString(h, 2));
    EXPECT_EQ(nullptr, LoadModuleString(h, 40));
    FreeLibrary(h);
    // Nothing was run by the search.
    EXPECT_FALSE(kstest::FileExists(LOG));
}

TEST_F(TestPlayTest, RefusalsStartNothing)
{
    ProjectOptions.m_bFindGameProgram = 0;
    ProjectOptions.m_strGameProgram = "Missing.exe";
    Command(CMD_TEST_PLAY_F5);
    ProjectOptions.m_bFindGameProgram = 1;
    StageDoc.m_strStagePath.clear();
    Command(CMD_TEST_PLAY_F5);
    StageDoc.m_strStagePath = STAGE;
    OpenStage.m_cgChara[OpenStage.CellIndex(1, 1)] = cEdChara();
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ((std::vector<std::string>{
                  "ゲームプログラムが見つかりません！",
                  "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！",
                  "プレイヤーが配置されていません！"}),
              Texts());
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
    Sleep(300);
    EXPECT_FALSE(kstest::FileExists(LOG));
}

struct EndCase {
    const char* szName;
    const char* szMode;
    bool bKill;
};

class EndCases : public TestPlayTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndCases, EveryWayOfEndingEndsTheTestPlay)
{
    SetMode(GetParam().szMode);
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ(1, TestPlayRunning);
    EXPECT_EQ(0, StageDoc.m_Undo.UndoDepth());  // given to the Game
    if (GetParam().bKill) {
        ASSERT_NE(nullptr, StandInWindow(20000));
        KillStandIns();
    }
    ASSERT_TRUE(WaitForEnd(20000));
    EXPECT_EQ(2, StageDoc.m_Undo.UndoDepth());
    EXPECT_EQ(0, StageDoc.m_Undo.UndoCount());
    // The next request starts again at once, and undo records again.
    SetMode("report");
    LastTestPlayStart -= TEST_PLAY_REPEAT_MS;
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ(1, TestPlayRunning);
    ASSERT_TRUE(WaitForEnd(20000));
    EditBlock(4);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(2u, StartsLogged().size());
    EXPECT_TRUE(Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Games, EndCases,
                         ::testing::Values(EndCase{"ReportsItsEnd", "report", false},
                                           EndCase{"IsKilled", "wait", true},
                                           EndCase{"EndsSilently", "silent", false},
                                           EndCase{"FailsItsStart", "zero", false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.szName; });

TEST_F(TestPlayTest, RepeatedRequestsAreDroppedThenRefused)
{
    SetMode("wait");
    Command(CMD_TEST_PLAY_F5);
    Command(CMD_TEST_PLAY_KEY);  // the same press through the key handler
    EXPECT_TRUE(Texts().empty());
    ASSERT_NE(nullptr, StandInWindow(20000));
    LastTestPlayStart = timeGetTime() - 5000;
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ(std::vector<std::string>{"二重起動はできません！"}, Texts());
    EXPECT_EQ(1, TestPlayRunning);
    EXPECT_EQ(1u, StartsLogged().size());
    // The stage path arrives as it is, blanks and all, without quotes.
    EXPECT_EQ("[data\\stg4\\a b.stg4_501]", StartsLogged().front());
}

// A start that takes longer than the repeat interval, during which a message loop
// delivers the second copy of the same press.
GameLauncher RealLauncher = nullptr;
bool SlowLauncher(HWND hOwner, const char* szProgram, const char* szParameters, HANDLE* phProcess)
{
    LastTestPlayStart = timeGetTime() - 5000;
    SendMessageA(EditorFrameWindow.m_lpStageWindow->m_hWnd, WM_COMMAND, CMD_TEST_PLAY_KEY, 0);
    return RealLauncher(hOwner, szProgram, szParameters, phProcess);
}

TEST_F(TestPlayTest, TheCopyOfAPressAfterASlowStartIsDropped)
{
    SetMode("wait");
    RealLauncher = SetGameLauncher(SlowLauncher);
    Command(CMD_TEST_PLAY_F5);
    SetGameLauncher(RealLauncher);
    Command(CMD_TEST_PLAY_KEY);  // the copy that waited in the queue
    EXPECT_TRUE(Texts().empty());
    ASSERT_NE(nullptr, StandInWindow(20000));
    EXPECT_EQ(1u, StartsLogged().size());
}

// A box shown as a modal box is: the thread's waiting messages run while it is up.
int PumpingBox(const char* szText, const char* szCaption, UINT uType)
{
    const int nAnswer = MessageBoxLog::Get().Show(szText, szCaption, uType);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return nAnswer;
}

// One press reaches the stage window twice: the keyboard hook posts its copy before
// the press itself asks (F5 through the accelerator, F7 as a key of the focused
// window); the copy runs while the first request's box is up.
TEST_F(TestPlayTest, OnePressWithoutAGameGivesOneBox)
{
    ASSERT_TRUE(DeleteFileA("Game.exe"));
    MessageBoxHandler pfnOld = SetMessageBoxHandler(PumpingBox);
    PostMessageA(Window()->m_hWnd, WM_HOOKKEY, VK_F5, 0);
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ(std::vector<std::string>{"ゲームプログラムが見つかりません！"}, Texts());
    PostMessageA(Window()->m_hWnd, WM_HOOKKEY, VK_F7, 0);
    SendMessageA(Window()->m_hWnd, WM_KEYDOWN, VK_F7, 0);
    Pump();
    SetMessageBoxHandler(pfnOld);
    EXPECT_EQ(std::vector<std::string>(2, "ゲームプログラムが見つかりません！"), Texts());
    EXPECT_EQ(0, TestPlayRunning);
    // The next press is told again at once.
    Command(CMD_TEST_PLAY_F5);
    EXPECT_EQ(3u, Texts().size());
}

// The program found, then gone (or refused) when it is started.
bool FailingLauncher(HWND, const char*, const char*, HANDLE* phProcess)
{
    *phProcess = nullptr;
    return false;
}

TEST_F(TestPlayTest, ProgramThatCannotStartIsToldAndUndoComesBack)
{
    GameLauncher pfnOld = SetGameLauncher(FailingLauncher);
    Command(CMD_TEST_PLAY_F5);
    SetGameLauncher(pfnOld);
    EXPECT_EQ(std::vector<std::string>{"ゲームプログラムが呼び出せません！"}, Texts());
    EXPECT_EQ(0, TestPlayRunning);
    EXPECT_EQ(2, StageDoc.m_Undo.UndoDepth());
}

TEST_F(TestPlayTest, StrayEndNoticeWhileIdleKeepsTheHistory)
{
    int32_t nData = 1;
    COPYDATASTRUCT cds = {0, sizeof nData, &nData};
    SendMessageA(MainWindowHandle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    SendMessageA(MainWindowHandle, WM_TIMER, TEST_PLAY_TIMER_ID, 0);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(0, TestPlayRunning);
}

}  // namespace
