// Stage loading for play: files written by the data model and damaged ones built
// byte by byte; the end check by version, the newest numbered file, the hero
// check, the padded stage palettes, and the caller's messages while it waits.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/StageFile.h"
#include "game/base/StageLoading.h"
#include "library/core/Log.h"
#include "tests/datamodel/StageFixtures.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::MessageBoxLog;
using stagefix::Bytes;

namespace {

const char* const NO_HERO = "主人公が配置されていないのでプレイできません！";

class StageLoading : public stagefix::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        StageTemplate.m_strName = "template before";
        CurrentStagePath = "";
    }
    void TearDown() override
    {
        CurrentStage.SetDefaults();
        StageTemplate.SetDefaults();
        StageTest::TearDown();
    }
    static const std::vector<kstest::ShownBox>& Boxes() { return MessageBoxLog::Get().Boxes(); }
    kstest::MainWindowProbe m_MainWindow;
};

cEdChara CharaOf(int graphic, int control)
{
    cEdChara c;
    c.m_nGraphicNo = static_cast<int16_t>(graphic);
    c.m_cControl = static_cast<uint8_t>(control);
    return c;
}

// A stage written by the data model: an enemy at (1, 0), the hero at (2, 3)
// unless bHero is false.
void WriteStage(const char* szPath, const std::string& name, bool bHero = true)
{
    StageData s;
    s.m_strName = name;
    s.m_cgChara[s.CellIndex(1, 0)] = CharaOf(4, 1);
    if (bHero) s.m_cgChara[s.CellIndex(2, 3)] = CharaOf(2, 0);
    ASSERT_EQ(1, s.Save(szPath));
}

// A stage file built byte by byte with a hero at cell (0, 0).
stagefix::Stage HeroStage(int version)
{
    deffix::Chara hero;
    hero.Set("graphicNo", 1).Set("control", 0);
    stagefix::Stage s;
    s.name = "bytes";
    s.endCode = false;
    s.charas = {{0, deffix::CharaStream(hero, version)}};
    return s;
}

Bytes FileBytes(const stagefix::Stage& s, int version, bool bEndCode)
{
    ByteBuilder b;
    b.Append(stagefix::StageFile(s, version));
    if (bEndCode) b.I32(123456789);
    return b.Data();
}

// 173 and older need no end marker; from 174 it must be there, and a file
// without it is refused as damaged without closing the Game.
TEST_F(StageLoading, EndMarkerByVersion)
{
    struct Case {
        int version;
        bool endCode;
        int loaded;
    } cases[] = {{172, false, 1}, {173, false, 1}, {173, true, 1}, {174, false, 0}, {174, true, 1}, {501, false, 0},
                 {501, true, 1}};
    for (const Case& c : cases) {
        MessageBoxLog::Get().Clear();
        CurrentStage.m_strName = "before";
        const std::string path = "data\\stg4\\e.stg4_" + std::to_string(c.version);
        ASSERT_TRUE(kstest::WriteFileBytes(path, FileBytes(HeroStage(c.version), c.version, c.endCode)));
        EXPECT_EQ(c.endCode || c.version < 174 ? 1 : 0, GameStage::CheckStageFileEnd(path.c_str())) << path;
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(c.loaded, GameStage::LoadStageThreaded(path.c_str(), 0, &StageTemplate)) << path;
        if (c.loaded) {
            EXPECT_TRUE(Boxes().empty()) << path;
            EXPECT_EQ("bytes", CurrentStage.m_strName) << path;
            EXPECT_EQ("bytes", StageTemplate.m_strName) << path;
        } else {
            ASSERT_EQ(1u, Boxes().size()) << path;
            EXPECT_EQ("ステージファイル " + path + " が破損しています！", Boxes()[0].text);
            EXPECT_EQ("エラー", Boxes()[0].caption);
            EXPECT_EQ("before", CurrentStage.m_strName) << "a damaged file is not read";
        }
        EXPECT_EQ(0, m_MainWindow.TakeCloseRequests()) << path;
        StageTemplate.m_strName = "template before";
    }
}

// A file that cannot be opened passes the end check and fails the read; so does
// one that is damaged inside. Either gives the read message and the Game goes on.
TEST_F(StageLoading, UnreadableFileGivesTheMessageAndNoClose)
{
    stagefix::Stage bad = HeroStage(501);
    bad.Set("width", 600);
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\bad.stg4_501", FileBytes(bad, 501, true)));
    for (const char* path : {"data\\stg4\\missing.stg4_501", "data\\stg4\\bad.stg4_501"}) {
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(1, GameStage::CheckStageFileEnd(path));
        EXPECT_EQ(0, GameStage::LoadStageThreaded(path, 0, &StageTemplate)) << path;
        ASSERT_EQ(1u, Boxes().size()) << path;
        EXPECT_EQ(std::string("ステージファイル ") + path + " の読み込みに失敗しました！", Boxes()[0].text);
        EXPECT_EQ(path, std::string(CurrentStagePath.SafeCStr()));
        EXPECT_EQ("template before", StageTemplate.m_strName);
        EXPECT_EQ(0, StageLoaded);
        EXPECT_EQ(0, m_MainWindow.TakeCloseRequests()) << path;
    }
}

// Completing a name tries _999 down to _000: the highest number wins, whatever
// the given extension. A name without a dot is completed as it stands.
TEST_F(StageLoading, CompletedNameLoadsTheHighestNumber)
{
    WriteStage("data\\stg4\\N.stg4_480", "480");
    WriteStage("data\\stg4\\N.stg4_500", "500");
    WriteStage("data\\stg4\\N.stg4_501", "501");
    for (const char* path : {"data\\stg4\\N.stg4", "data\\stg4\\N.stg4_480", "data\\stg4\\N.stg"}) {
        CurrentStage.m_strName.clear();
        EXPECT_EQ(1, GameStage::LoadStageThreaded(path, 1, &StageTemplate)) << path;
        EXPECT_EQ("501", CurrentStage.m_strName) << path;
        EXPECT_EQ("data\\stg4\\N.stg4_501", std::string(CurrentStagePath.SafeCStr())) << path;
    }
    EXPECT_EQ(1, StageLoaded);
    CurrentStagePath = "kept";
    EXPECT_EQ(0, GameStage::LoadStageThreaded("data\\stg4\\none.stg4", 1, &StageTemplate));
    EXPECT_EQ(0, GameStage::LoadStageThreaded("data\\stg4\\N", 1, &StageTemplate));
    EXPECT_EQ("kept", std::string(CurrentStagePath.SafeCStr()));
    WriteStage("data\\stg4\\N_007", "bare");
    EXPECT_EQ(1, GameStage::LoadStageThreaded("data\\stg4\\N", 1, &StageTemplate));
    EXPECT_EQ("bare", CurrentStage.m_strName);
    EXPECT_TRUE(Boxes().empty());
}

// An absolute path is kept relative to the current folder.
TEST_F(StageLoading, AbsolutePathIsMadeRelative)
{
    WriteStage("data\\stg4\\a.stg4_501", "abs");
    char szFull[MAX_PATH];
    GetFullPathNameA("data\\stg4\\a.stg4_501", MAX_PATH, szFull, nullptr);
    EXPECT_EQ(1, GameStage::LoadStageThreaded(szFull, 0, nullptr));
    EXPECT_EQ(".\\data\\stg4\\a.stg4_501", std::string(CurrentStagePath.SafeCStr()));
    EXPECT_EQ("abs", CurrentStage.m_strName);
    EXPECT_EQ("template before", StageTemplate.m_strName) << "no target, no copy";
}

// The settings go to the target; its placements and stage palettes stay empty.
TEST_F(StageLoading, TargetTakesTheSettingsWithoutPlacements)
{
    StageData s;
    s.m_strName = "settings";
    s.SetSize(40, 16, 0, 0);
    s.m_nTimeLimit = 321;
    s.m_cgRankingFlags[RANK_SP] = 0;
    s.m_cgBackground[0].m_nColour = 77;
    s.m_cgChara[s.CellIndex(5, 5)] = CharaOf(2, 0);
    cEdBlock block;
    block.m_nGraphicNo = 3;
    s.m_cgBlock[s.CellIndex(0, 15)] = block;
    ASSERT_EQ(1, s.Save("data\\stg4\\s.stg4_501"));

    EXPECT_EQ(1, GameStage::LoadStageThreaded("data\\stg4\\s.stg4_501", 0, &StageTemplate));
    EXPECT_EQ("settings", StageTemplate.m_strName);
    EXPECT_EQ(40, StageTemplate.m_nWidth);
    EXPECT_EQ(321, StageTemplate.m_nTimeLimit);
    EXPECT_EQ(0, StageTemplate.m_cgRankingFlags[RANK_SP]);
    EXPECT_EQ(77, StageTemplate.m_cgBackground[0].m_nColour);
    EXPECT_EQ(255, StageTemplate.m_cgStageVar.Count());
    EXPECT_EQ(0, StageTemplate.m_cgBlock.Count());
    EXPECT_EQ(0, StageTemplate.m_cgChara.Count());
    EXPECT_EQ(0, StageTemplate.m_cgItem.Count());
    EXPECT_EQ(0, StageTemplate.m_cgBlockPalette.Count());
    EXPECT_EQ(0, StageTemplate.m_cgCharaPalette.Count());
    EXPECT_EQ(0, StageTemplate.m_cgItemPalette.Count());
    EXPECT_EQ(3, CurrentStage.m_cgBlock[CurrentStage.CellIndex(0, 15)].m_nGraphicNo);
    EXPECT_EQ(0, CurrentStage.FindHeroForPlay());
}

// No player-controlled character with a graphic: refused with the message, the
// template unchanged, the Game not closed; the stage read stays in CurrentStage.
TEST_F(StageLoading, StageWithoutHeroIsRefused)
{
    WriteStage("data\\stg4\\h.stg4_501", "no hero", false);
    StageData s;
    s.m_cgChara[3] = CharaOf(0, 0);  // an empty record controlled by the player is no hero
    ASSERT_EQ(1, s.Save("data\\stg4\\empty.stg4_501"));
    for (const char* path : {"data\\stg4\\h.stg4_501", "data\\stg4\\empty.stg4_501"}) {
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(0, GameStage::LoadStageThreaded(path, 0, &StageTemplate)) << path;
        ASSERT_EQ(1u, Boxes().size());
        EXPECT_EQ(NO_HERO, Boxes()[0].text);
        EXPECT_EQ("template before", StageTemplate.m_strName);
        EXPECT_EQ(-1, CurrentStage.FindHeroForPlay());
        EXPECT_FALSE(CurrentStage.HasHeroForPlay());
        EXPECT_EQ(1, StageLoaded);
        EXPECT_EQ(0, m_MainWindow.TakeCloseRequests());
    }
    EXPECT_EQ("", CurrentStage.m_strName);
}

// The hero's index counts the characters placed before it in cell order.
TEST_F(StageLoading, HeroIndexInCellOrder)
{
    WriteStage("data\\stg4\\i.stg4_501", "index");
    ASSERT_EQ(1, GameStage::LoadStageThreaded("data\\stg4\\i.stg4_501", 0, &StageTemplate));
    EXPECT_EQ(1, CurrentStage.FindHeroForPlay());
    EXPECT_TRUE(CurrentStage.HasHeroForPlay());
}

// A stage palette stored with one entry reads as two, the second a default one.
TEST_F(StageLoading, OneEntryPaletteReadsAsTwo)
{
    stagefix::Stage s = HeroStage(501);
    s.blockPalette = {deffix::BlockStream(deffix::Block())};
    s.charaPalette = {deffix::CharaStream(deffix::Chara(), 501)};
    s.itemPalette = {deffix::ItemStream(deffix::Item())};
    ASSERT_TRUE(kstest::WriteFileBytes("data\\stg4\\p.stg4_501", FileBytes(s, 501, true)));
    ASSERT_EQ(1, GameStage::LoadStageThreaded("data\\stg4\\p.stg4_501", 0, &StageTemplate));
    EXPECT_EQ(2, CurrentStage.m_cgBlockPalette.Count());
    EXPECT_EQ(2, CurrentStage.m_cgCharaPalette.Count());
    EXPECT_EQ(2, CurrentStage.m_cgItemPalette.Count());
    EXPECT_EQ(1, CurrentStage.m_cgBlockPalette[1].m_nGraphicNo);
}

// A window that counts the messages dispatched to it; WM_STOP stops the loading
// thread as the main window's close does.
int g_nDispatched = 0;
const UINT WM_PROBE = WM_APP + 7;
const UINT WM_STOP = WM_APP + 8;
LRESULT CALLBACK CountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PROBE) {
        ++g_nDispatched;
        return 0;
    }
    if (uMsg == WM_STOP) {
        StageLoadThread.Exit();
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND CountingWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StageLoadingCounter";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// A stage that takes the loading thread a while: 200 x 200 cells of blocks.
void WriteBigStage(const char* szPath)
{
    StageData big;
    big.SetSize(200, 200, 0, 0);
    cEdBlock block;
    block.m_nGraphicNo = 1;
    for (int i = 0; i < big.m_cgBlock.Count(); ++i)
        if (big.IsStageCell(i)) big.m_cgBlock[i] = block;
    big.m_cgChara[0] = CharaOf(2, 0);
    ASSERT_EQ(1, big.Save(szPath));
}

// While it waits the loader dispatches the caller's messages; a WM_QUIT (which
// the queue hands out after every posted message) stops the load, without a
// message, and is posted again for the caller's own loop.
TEST_F(StageLoading, QuitDuringTheLoadIsPostedAgain)
{
    WriteBigStage("data\\stg4\\q.stg4_501");
    HWND hWnd = CountingWindow();
    ASSERT_NE(nullptr, hWnd);
    g_nDispatched = 0;
    PostMessageA(hWnd, WM_PROBE, 0, 0);
    PostMessageA(hWnd, WM_PROBE, 0, 0);
    PostQuitMessage(3);
    EXPECT_EQ(0, GameStage::LoadStageThreaded("data\\stg4\\q.stg4_501", 0, &StageTemplate));
    EXPECT_EQ(2, g_nDispatched);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ("template before", StageTemplate.m_strName);
    EXPECT_EQ(20, CurrentStage.m_nWidth) << "the stopped read changed nothing";
    EXPECT_EQ(nullptr, StageLoadThread.Handle());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), msg.message);
    EXPECT_EQ(3u, msg.wParam);
    DestroyWindow(hWnd);

    // The same file loads when nothing asks to quit.
    EXPECT_EQ(1, GameStage::LoadStageThreaded("data\\stg4\\q.stg4_501", 0, &StageTemplate));
    EXPECT_EQ(200, StageTemplate.m_nWidth);
}

// A handled message that stops the loading thread (the main window closing) ends
// the load without a message; no quit is left for the caller.
TEST_F(StageLoading, ThreadStoppedByAHandledMessage)
{
    WriteBigStage("data\\stg4\\c.stg4_501");
    HWND hWnd = CountingWindow();
    ASSERT_NE(nullptr, hWnd);
    PostMessageA(hWnd, WM_STOP, 0, 0);
    EXPECT_EQ(0, GameStage::LoadStageThreaded("data\\stg4\\c.stg4_501", 0, &StageTemplate));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ("template before", StageTemplate.m_strName);
    EXPECT_EQ(nullptr, StageLoadThread.Handle());
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    DestroyWindow(hWnd);
}

}  // namespace
