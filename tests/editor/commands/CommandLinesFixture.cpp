/*
 * Sets up a small project in the program's globals for the command-line tests and restores
 * defaults after each test. SetUp fills the databases, the common and stage palettes, the common
 * and stage variable names and ScrollKindNames with the few named entries that the expected lines
 * refer to. TearDown resets them and deletes the probe. Command makes a new record sized and
 * prepared for its kind, Line formats it, and EditorAlive checks the probe window and the report
 * file. Command and Line therefore depend on SetUp having filled the globals first.
 */
#include "tests/editor/commands/CommandLinesFixture.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/commands/CommandTextFormatter.h"

namespace kstest {
namespace {

// Grows the list only when it is too short, so naming index 1 of an empty list resizes it to 2 and
// leaves index 0 default-constructed.
template <class T>
void Name(CheckedVector<T>& list, int32_t nIndex, const char* szName)
{
    if (list.Count() <= nIndex) list.Resize(nIndex + 1);
    list[nIndex].m_strName = szName;
}

// An animation or effect of nFrames frames shown nTime tenths each.
template <class T>
T Framed(const char* szName, int32_t nFrames, int32_t nTime)
{
    T record;
    record.m_strName = szName;
    record.m_cgFrame.Resize(nFrames);
    for (auto& frame : record.m_cgFrame) frame.m_nTime = nTime;
    return record;
}

void FillDatabases(DatabaseSet& db)
{
    // Every list is emptied first, so only the entries named below exist and no line can show an
    // entry left by an earlier test.
    db.ForEachList([](auto& list, int32_t, int32_t) { list.clear(); });
    Name(db.m_cgAnimeSet, 0, "標準");
    Name(db.m_cgAnimeSet, 1, "ボス");
    db.m_cgAnime.push_back(Framed<AnimeRecord>("なし", 1, 1));
    db.m_cgAnime.push_back(Framed<AnimeRecord>("歩く", 2, 4));     // 8 tenths
    db.m_cgAnime.push_back(Framed<AnimeRecord>("長い", 2000, 9));  // 18000 tenths, shown capped
    Name(db.m_cgSwordType, 0, "剣");
    Name(db.m_cgSwordType, 1, "槍");
    // Zero frames of zero give this index a total time of 0.
    db.m_cgEffect.push_back(Framed<EffectRecord>("なし", 0, 0));
    db.m_cgEffect.push_back(Framed<EffectRecord>("爆発", 3, 5));
    db.m_cgEffect.push_back(Framed<EffectRecord>("長い", 999, 999));  // 998001 tenths, beyond 16 bits
    Name(db.m_cgCharaEffect, 1, "揺れ");
    // The character and screen effect cases expect times built from these first parameters: 40 for
    // this effect run back and forth, and 15 for the screen effect below.
    db.m_cgCharaEffect[1].m_nParam[0] = 20;
    Name(db.m_cgScrEffect, 1, "フラッシュ");
    db.m_cgScrEffect[1].m_nParam[0] = 15;
    Name(db.m_cgPicture, 1, "タイトル");
    Name(db.m_cgSound, 0, "なし");
    Name(db.m_cgSound, 1, "ジャンプ音");
    Name(db.m_cgBgm, 0, "なし");
    Name(db.m_cgBgm, 1, "ボス曲");
}

void FillPalettes()
{
    Name(ProjectCommonPalette.m_cgBlock, 1, "レンガ");
    Name(ProjectCommonPalette.m_cgChara, 1, "スライム");
    Name(ProjectCommonPalette.m_cgItem, 1, "コイン");
    // Stage palette index 2, so a block summon from the stage palette shows 「002 氷」, while the
    // common palette's index 1 gives 「001 レンガ」.
    Name(OpenStage.m_cgBlockPalette, 2, "氷");
    Name(OpenStage.m_cgCharaPalette, 1, "コウモリ");
    Name(OpenStage.m_cgItemPalette, 1, "鍵");
}

void FillVariables()
{
    // Clearing before resizing gives every index below GVALINFO_COUNT an empty name. Only 1 and 5
    // are named, so the status case on common variable 5 shows 「005 鍵の数」.
    GValInfo.clear();
    GValInfo.Resize(GVALINFO_COUNT);
    GValInfo[1].m_strName = "スコア倍率";
    GValInfo[5].m_strName = "鍵の数";
    Name(OpenStage.m_cgStageVar, 1, "扉");
}

}  // namespace

// The base fixture runs first, then the probe is made before the globals are filled. TearDown
// undoes these steps in reverse.
void CommandLinesTest::SetUp()
{
    TempDirTest::SetUp();
    m_pProbe = new MainWindowProbe();
    FillDatabases(ProjectDatabases);
    FillPalettes();
    FillVariables();
    // TearDown does not reset ScrollKindNames.
    FillSystemStatus2Table(ScrollKindNames);
}

void CommandLinesTest::TearDown()
{
    // These go back to their defaults, not to whatever they held before SetUp.
    ProjectDatabases.SetDefaults();
    ProjectCommonPalette.SetDefaults();
    OpenStage.SetDefaults();
    GValInfo.clear();
    GValInfo.Resize(GVALINFO_COUNT);
    // The probe is deleted before the base fixture tears down.
    delete m_pProbe;
    m_pProbe = nullptr;
    TempDirTest::TearDown();
}

CommandRecord CommandLinesTest::Command(int32_t nKind, int8_t cFamily)
{
    CommandRecord cmd;
    cmd.m_family = cFamily;
    cmd.m_kind = static_cast<int8_t>(nKind);
    // A kind with no row keeps an empty parameter list.
    if (const CommandKindRow* lpRow = CommandKindRowOf(cFamily, nKind)) cmd.m_params.Resize(lpRow->m_nParamCount);
    // Item kinds map to the character kind they stand for, so an item command gets the same move
    // or shot block as that character kind.
    const int32_t nCharaKind = EquivalentCharaKind(cFamily, nKind);
    // Move kinds from straight through disable, plus warp, get a reset move block; shot through
    // item summon get a reset shot block.
    if ((nCharaKind >= CMD_MOVE_STRAIGHT && nCharaKind <= CMD_MOVE_DISABLE) || nCharaKind == CMD_WARP) cmd.ResetMove();
    if (nCharaKind >= CMD_SHOT && nCharaKind <= CMD_SUMMON_ITEM) cmd.ResetShot();
    return cmd;
}

std::string CommandLinesTest::Line(CommandRecord& cmd)
{
    StringEx strLine("前に残った文字");  // the row text starts from an empty line
    FormatCommandListText(strLine, 7, &cmd);
    return strLine.SafeCStr();
}

// Each case's szName becomes its test name, so the names in a table must be unique and use only
// letters, digits and underscores.
std::string LineCaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.szName;
}

TEST_P(CommandLineCaseTest, ShowsItsLineAndLeavesTheEditorRunning)
{
    const LineCase& c = GetParam();
    CommandRecord cmd = Command(c.nKind);
    // The builder changes only what the case sets; every other field keeps the value Command gave
    // it.
    c.fnBuild(cmd);
    EXPECT_EQ(Line(cmd), c.strLine);
    EXPECT_TRUE(EditorAlive());
}

bool CommandLinesTest::EditorAlive()
{
    // The editor counts as alive only if the probe window still exists, no close request was
    // taken, and the report file holds no "err " entry.
    const bool bAlive = IsWindow(m_pProbe->Handle()) && m_pProbe->TakeCloseRequests() == 0;
    const std::string strReport = ReadFileText("Report_Test.txt");
    return bAlive && strReport.find("err ") == std::string::npos;
}

}  // namespace kstest
