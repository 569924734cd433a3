// The rankings: insertion, the file with its older and damaged forms, the path,
// the number and time texts, and the drawing of a ranking and the result tally.
#include <gtest/gtest.h>

#include <climits>

#include "datamodel/StageData.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/NumberText.h"
#include "game/base/PlayerFiles.h"
#include "game/base/Ranking.h"
#include "game/base/SceneManager.h"
#include "game/base/SystemTextBox.h"
#include "library/core/Log.h"
#include "library/draw/DrawBackEnd.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawNull.h"
#include "tests/game/shell/PlayerFileFixture.h"
#include "tests/support/MutatedFiles.h"

namespace {

using kstest::ByteBuilder;

// Each test may change the global rankings, the scene manager's play mode and bStartupStage, so
// TearDown puts them back before the player-file fixture tears down.
class RankingTest : public kstest::PlayerFileTest {
protected:
    void TearDown() override
    {
        GameRankings.Reset();
        g_SceneManager.m_nPlayMode = 0;
        bStartupStage = 0;
        kstest::PlayerFileTest::TearDown();
    }
    // NormaliseEntries runs first so that the rows exist before they are indexed. The values fill
    // rows 0, 1, 2 in the given order and are not sorted, so callers pass them already in ranking
    // order. Names are "n0", "n1" and so on.
    static Ranking RankingOf(int32_t bHigherFirst, std::initializer_list<int32_t> values)
    {
        Ranking r;
        r.NormaliseEntries();
        r.m_bHigherFirst = bHigherFirst;
        int32_t i = 0;
        for (int32_t v : values) {
            r.m_vEntries[i].m_bValid = 1;
            r.m_vEntries[i].m_strName = "n" + std::to_string(i);
            r.m_vEntries[i++].m_nValue = v;
        }
        return r;
    }
    // Only the rows marked valid are kept, in row order, so a blank tail of the twenty rows is not
    // seen.
    static std::vector<int32_t> ValidValues(const Ranking& r)
    {
        std::vector<int32_t> values;
        for (const RankingEntryRecord& e : r.m_vEntries)
            if (e.m_bValid) values.push_back(e.m_nValue);
        return values;
    }
    // A ranking file: nRankings rankings of nEntries valid rows each.
    static ByteBuilder RankingFile(int32_t nVersion, int32_t nRankings, int32_t nEntries)
    {
        // The layout is the one spelled out by hand in TheFileHoldsTheSetsRankingsAndEntries: a
        // version and three more header words, of which the last is the ranking count. For each
        // ranking the second word is its higher-first flag, here 1, and the last is the row count.
        // For each row the second and third words are the valid flag and the value.
        ByteBuilder b;
        b.I32(nVersion).I32(0).I32(0).I32(nRankings);
        for (int32_t k = 0; k < nRankings; ++k) {
            b.I32(1).I32(1).I32(0).I32(nEntries);
            // Row values fall from 1000, so the rows are already in higher-first order.
            for (int32_t i = 0; i < nEntries; ++i) b.I32(2).I32(1).I32(1000 - i).I32(1).Str("abc");
        }
        return b;
    }
};

TEST_F(RankingTest, AResultTakesItsRowAfterEqualValuesAndTheListKeepsItsLength)
{
    struct Case {
        const char* szName;
        Ranking ranking;
        int32_t nValue;
        int32_t nRow;
        std::vector<int32_t> after;
    };
    std::vector<int32_t> twenty;
    for (int32_t i = 0; i < 20; ++i) twenty.push_back(1000 - i);
    Ranking full = RankingOf(1, {});
    for (int32_t i = 0; i < 20; ++i) {
        full.m_vEntries[i].m_bValid = 1;
        full.m_vEntries[i].m_nValue = twenty[static_cast<size_t>(i)];
    }
    // For "score 500" the new 500 goes after the 500 already there, in row 3, not row 2. In the
    // clear-time case the list is lower-first, so 6000 lands between 5000 and 7000, in row 1. In
    // the last case 1 is below all twenty values, so FindInsertPosition answers -1 and the list is
    // unchanged.
    const Case cases[] = {
        {"score 500", RankingOf(1, {900, 700, 500, 300}), 500, 3, {900, 700, 500, 500, 300}},
        {"clear time 6000", RankingOf(0, {5000, 7000}), 6000, 1, {5000, 6000, 7000}},
        {"into an empty list", RankingOf(1, {}), 5, 0, {5}},
        {"worse than twenty", full, 1, -1, twenty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Ranking r = c.ranking;
        EXPECT_EQ(c.nRow, r.FindInsertPosition(c.nValue));
        r.Insert("new", c.nValue);
        // The list keeps twenty rows: an insert pushes out the last row rather than growing the
        // list.
        EXPECT_EQ(20, r.m_vEntries.Count());
        EXPECT_EQ(c.after, ValidValues(r));
        if (c.nRow >= 0) { EXPECT_EQ("new", r.m_vEntries[c.nRow].m_strName); }
    }
    // A null name is stored as an empty name.
    Ranking r = RankingOf(1, {3});
    r.Insert(nullptr, 9);
    EXPECT_EQ("", r.m_vEntries[0].m_strName);
}

TEST_F(RankingTest, TheFileHoldsTheSetsRankingsAndEntries)
{
    RankingSetRecord set;
    // In a default set only ranking 2 is lower-first; it is the one written with a 0 flag below,
    // and it keeps the inserted row at the top.
    set.m_vRankings[2].Insert("ab", 6000);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(1, set.SaveToBuffer(bytes));
    ByteBuilder b;
    b.I32(501).I32(0).I32(0).I32(5);
    for (int32_t k = 0; k < 5; ++k) {
        b.I32(1).I32(k == 2 ? 0 : 1).I32(0).I32(20);
        for (int32_t i = 0; i < 20; ++i) {
            const bool bNew = k == 2 && i == 0;
            b.I32(2).I32(bNew ? 1 : 0).I32(bNew ? 6000 : 0).I32(1).Str(bNew ? "ab" : "");
        }
    }
    // The comparison is made as hex text, so a mismatch prints readable bytes.
    EXPECT_EQ(kstest::Hex(b.Data()), kstest::Hex(bytes));
    RankingSetRecord back;
    // With the list emptied, the load has to rebuild all five rankings from the file rather than
    // fill in ones that already exist.
    back.m_vRankings.clear();
    ASSERT_EQ(1, back.LoadFromBuffer(bytes));
    std::vector<uint8_t> again;
    ASSERT_EQ(1, back.SaveToBuffer(again));
    // Writing the loaded set again gives the same bytes, so loading neither drops nor adds
    // anything.
    EXPECT_EQ(bytes, again);
}

TEST_F(RankingTest, EveryFileReadsAsFiveRankingsOfTwentyRows)
{
    struct Case {
        const char* szName;
        int32_t nVersion, nRankings, nEntries;
        int32_t nValidRows;
        std::vector<int32_t> higherFirst;
    };
    // A missing ranking takes the default flags {1,1,0,1,1}, a surplus ranking is dropped, and
    // rows beyond twenty are cut off. With two rankings of thirty rows, for example, ranking 0
    // keeps twenty valid rows and ranking 2 is the default lower-first one. With seven rankings,
    // ranking 2 takes the file's flag of 1.
    const Case cases[] = {
        {"180 with three", 180, 3, 4, 4, {1, 1, 1, 1, 1}},
        {"501 with two rankings of thirty", 501, 2, 30, 20, {1, 1, 0, 1, 1}},
        {"501 with no entries", 501, 5, 0, 0, {1, 1, 1, 1, 1}},
        {"501 with no rankings", 501, 0, 0, 0, {1, 1, 0, 1, 1}},
        {"501 with seven", 501, 7, 1, 1, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        RankingSetRecord set;
        ASSERT_EQ(1, set.LoadFromBuffer(RankingFile(c.nVersion, c.nRankings, c.nEntries).Data()));
        ASSERT_EQ(5, set.m_vRankings.Count());
        for (int32_t k = 0; k < 5; ++k) {
            EXPECT_EQ(20, set.m_vRankings[k].m_vEntries.Count()) << k;
            EXPECT_EQ(c.higherFirst[static_cast<size_t>(k)], set.m_vRankings[k].m_bHigherFirst) << k;
        }
        // A file with no rankings leaves ranking 0 with no valid rows.
        EXPECT_EQ(static_cast<size_t>(c.nRankings ? c.nValidRows : 0), ValidValues(set.m_vRankings[0]).size());
    }
}

TEST_F(RankingTest, TheRankingFileIsNamedByModeAndStageFileName)
{
    // The folder comes from the mode (0 story, 1 challenge, 2 free) and the stage path's folder is
    // dropped. "rkg" is appended to the file name as it stands, so "c03-1.stg4" becomes
    // "c03-1.stg4rkg" and "Forest." becomes "Forest.rkg".
    EXPECT_EQ("user_data\\challenge\\c03-1.stg4rkg", RankingPath(1, "data\\stg4\\c03-1.stg4"));
    EXPECT_EQ("user_data\\story\\Forest.rkg", RankingPath(0, "data\\stg4\\Forest."));
    EXPECT_EQ("user_data\\free\\a.rkg", RankingPath(2, "a."));
    // A mode outside 0 to 2 gives no path, and saving under such a mode answers 0.
    EXPECT_EQ("", RankingPath(3, "a."));
    EXPECT_EQ("", RankingPath(-1, "a."));
    RankingSetRecord set;
    EXPECT_EQ(0, RankingSetRecord::Save(set, 3, "a."));
}

TEST_F(RankingTest, ADamagedFileGivesBlankRankingsAndIsSetAside)
{
    GameRankings.m_vRankings[0].Insert("x", 5);
    ASSERT_EQ(1, RankingSetRecord::Save(GameRankings, 0, "data\\stg4\\s."));
    RankingSetRecord set;
    ASSERT_EQ(1, RankingSetRecord::Load(set, 0, "data\\stg4\\s."));
    EXPECT_EQ(5, set.m_vRankings[0].m_vEntries[0].m_nValue);
    std::vector<uint8_t> bytes = kstest::ReadFileBytes("user_data\\story\\s.rkg");
    // Cutting three bytes off the end damages the file while leaving its start readable.
    bytes.resize(bytes.size() - 3);
    kstest::WriteFileBytes("user_data\\story\\s.rkg", bytes);
    EXPECT_EQ(0, RankingSetRecord::Load(set, 0, "data\\stg4\\s."));
    // After a refused load the set is blank, not what the earlier good load left in it, and it
    // still has five rankings.
    EXPECT_EQ(0, set.m_vRankings[0].m_vEntries[0].m_bValid);
    EXPECT_EQ(5, set.m_vRankings.Count());
    // The damaged file is renamed with ".broken" appended, so the next save starts afresh.
    EXPECT_TRUE(kstest::FileExists("user_data\\story\\s.rkg.broken"));
    EXPECT_FALSE(kstest::FileExists("user_data\\story\\s.rkg"));
    // A missing file: blank rankings, nothing set aside.
    EXPECT_EQ(0, RankingSetRecord::Load(set, 2, "none."));
    EXPECT_FALSE(kstest::FileExists("user_data\\free\\none.rkg.broken"));
}

TEST_F(RankingTest, MutatedRankingFilesNeverCrashAndAlwaysGiveFiveByTwenty)
{
    RankingSetRecord valid;
    valid.m_vRankings[0].Insert("表あ", 77);
    valid.m_vRankings[2].Insert("b", 500);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(1, valid.SaveToBuffer(bytes));
    int nBad = 0;
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(
        bytes,
        [&](const char* szPath) {
            RankingSetRecord set;
            // A row in ranking 1 gives the set content of its own, so that a refused load which
            // blanked or partly filled the set would show as a change in the bytes compared below.
            set.m_vRankings[1].Insert("keep", 1);
            std::vector<uint8_t> before;
            set.SaveToBuffer(before);
            const bool bOk = LoadPlayerFile(set, szPath, false) == 1;
            // Whether or not the file is accepted, the set must come out as five rankings of
            // twenty rows.
            if (set.m_vRankings.Count() != 5) ++nBad;
            for (Ranking& r : set.m_vRankings)
                if (r.m_vEntries.Count() != 20) ++nBad;
            if (!bOk) {
                std::vector<uint8_t> after;
                set.SaveToBuffer(after);
                if (after != before) ++nBad;
            }
            return bOk;
        },
        1500);
    EXPECT_EQ(0, nBad);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_GT(stats.nAccepted, 0);
}

TEST_F(RankingTest, NumberAndTimeTexts)
{
    const struct {
        int32_t nValue, nDigits, bZero, bPlus;
        // The width counts digits only and the sign stands outside it: -7 at width 3 is "-007"
        // with zeros and "-  7" with spaces. A width smaller than the number cuts nothing (12345
        // at width 2). The plus sign is shown for zero and for positive numbers. INT_MIN comes out
        // whole, and at width 12 with zeros it is "-002147483648".
        const char* szText;
    } numbers[] = {
        {42, 5, 0, 0, "   42"}, {-7, 3, 1, 0, "-007"}, {0, 0, 0, 1, "+0"}, {-7, 3, 0, 0, "-  7"},
        {12345, 2, 0, 0, "12345"}, {0, 3, 0, 0, "  0"}, {5, 2, 1, 1, "+05"},
        {INT_MIN, 0, 0, 0, "-2147483648"}, {INT_MIN, 12, 1, 0, "-002147483648"}, {INT_MAX, 0, 0, 1, "+2147483647"},
    };
    for (const auto& c : numbers) EXPECT_EQ(c.szText, NumberText(c.nValue, c.nDigits, c.bZero, c.bPlus)) << c.nValue;
    const struct {
        int32_t t;
        const char* szText;
    } times[] = {{12345, "02:03.45"}, {5, "00:00.05"}, {600000, "100:00.00"}, {0, "00:00.00"}, {-6100, "-01:-01.00"}};
    for (const auto& c : times) EXPECT_EQ(c.szText, TimeText(c.t)) << c.t;
    const struct {
        int32_t v, n;
    } digits[] = {{0, 1}, {9, 1}, {10, 2}, {-10, 2}, {999999, 6}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const auto& c : digits) EXPECT_EQ(c.n, DigitCount(c.v)) << c.v;
}

class RankingDrawTest : public RankingTest {
protected:
    void SetUp() override
    {
        RankingTest::SetUp();
        // The Null back end draws nothing and logs each operation, and Ops reads that log back.
        // DDNullClearLog drops what the setup itself logged.
        ASSERT_TRUE(DDInit(DDBACKEND_NULL, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, GameSurfaces, GameSurfaceDefs,
                           GAME_SURFACE_COUNT));
        ASSERT_TRUE(GameFonts[GAME_FONT_MENU].Create("ＭＳ ゴシック", 0, 15, 16, 16, 241, nullptr, 1, 240, nullptr));
        DDNullClearLog();
    }
    void TearDown() override
    {
        GameFonts[GAME_FONT_MENU].Release();
        DDReleaseAll();
        // The tally test fills CurrentStage's ranking flags, so it is reset here.
        CurrentStage.SetDefaults();
        RankingTest::TearDown();
    }
    struct Drawn {
        std::vector<std::string> texts;
        std::vector<POINT> at;
        std::vector<POINT> signs;
        RECT frame = {};
    };
    // Font draws give the texts and their top-left corners, and the last framed blit gives the
    // frame. Plain blits from surface 49 are the ones counted as signs.
    static Drawn Ops()
    {
        Drawn d;
        for (const NULLDRAWOP& op : DDNullCurrentOps()) {
            if (op.strOp == "Font::Draw") {
                d.texts.push_back(op.strText);
                d.at.push_back({op.rcDest.left, op.rcDest.top});
            }
            if (op.strOp == "DDBltFramed") d.frame = op.rcDest;
            if (op.strOp == "DDBlt" && op.nSource == 49) d.signs.push_back({op.rcDest.left, op.rcDest.top});
        }
        return d;
    }
};

TEST_F(RankingDrawTest, ARankingDrawsItsRowsHeaderHintAndSign)
{
    GameRankings.m_vRankings[0].Insert("abc", 1200);
    GameRankings.m_vRankings[0].Insert("de", 35);
    GameRankings.DrawRanking(&BackBuffer, 100, 20, 0, 1);
    const Drawn d = Ops();
    const std::vector<std::string> expected = {"ランキング    スコア", "1", "abc", "1200", "2", "de", "35",
                                               "Vキーでジャンルの切り替え"};
    EXPECT_EQ(expected, d.texts);
    ASSERT_EQ(expected.size(), d.at.size());
    // The first row's number is drawn one cell (16 pixels) right of and below the origin (100,
    // 20), and its name four cells in, at 164.
    EXPECT_EQ(116, d.at[1].x);
    EXPECT_EQ(36, d.at[1].y);
    EXPECT_EQ(164, d.at[2].x);
    // Values are right-aligned to end at cell 13: the four-character "1200" starts at cell 9.
    EXPECT_EQ(100 + 16 * 9, d.at[3].x);               // width 4: 4 + 9 - 4 cells
    EXPECT_EQ(100 + 16 * 11, d.at[6].x);              // "35": 4 + 9 - 2 cells
    EXPECT_EQ(52, d.at[6].y);
    // The hint follows the rows at 336 pixels below the origin; it is drawn here because this
    // ranking group shows more than one kind.
    EXPECT_EQ(20 + 336, d.at[7].y);
    // The last argument, 1, puts the single sign at the origin's x, on the line of row index 1
    // ("de", y 52).
    ASSERT_EQ(1u, d.signs.size());
    EXPECT_EQ(100, d.signs[0].x);
    EXPECT_EQ(20 + 32, d.signs[0].y);
    EXPECT_EQ(101, d.frame.left);
    EXPECT_EQ(270, d.frame.right - d.frame.left);
}

TEST_F(RankingDrawTest, AClearTimeRankingShowsTimesAndOneKindNoHint)
{
    // Only kind 2 is kept, so no hint is drawn, and a new-row argument of -1 draws no sign.
    ProjectSystemData.m_cgRankings[0].m_cgKinds.assign({0, 0, 1, 0, 0});
    GameRankings.m_vRankings[2].Insert("a", 12345);
    GameRankings.DrawRanking(&BackBuffer, 0, 0, 2, -1);
    const Drawn d = Ops();
    EXPECT_EQ((std::vector<std::string>{"ランキング    クリア時間", "1", "a", "02:03.45"}), d.texts);
    EXPECT_EQ(144, d.at[3].x);
    EXPECT_TRUE(d.signs.empty());
}

TEST_F(RankingDrawTest, TheResultTallyShowsTheKindsTheStageAndModeKeep)
{
    CurrentStage.m_cgRankingFlags.assign({1, 0, 1, 0, 0});
    g_SaveData.m_nTotalScore = 123456;
    g_SaveData.m_nSumPlayTime = 6100;
    // One entry per kind: a new clear-time record (row 4).
    CheckedVector<int32_t> newRows;
    // newRows is indexed by kind. The stage keeps kinds 0 and 2, so the tally shows score and
    // clear time on two lines, and the 4 for kind 2 puts a sign on the second line.
    newRows.assign({-1, -1, 4, -1, -1});
    DrawResultTally(&BackBuffer, 10, 300, newRows);
    Drawn d = Ops();
    EXPECT_EQ((std::vector<std::string>{"スコア", "123456", "クリア時間", "01:01.00"}), d.texts);
    // Labels 5 characters wide, values 8: (8 + 5 + 3) cells wide, two lines high.
    EXPECT_EQ(16 * 16, d.frame.right - d.frame.left);
    EXPECT_EQ(32, d.frame.bottom - d.frame.top);
    EXPECT_EQ(10 + 32 + 16 * 5, d.at[1].x);
    EXPECT_EQ(10 + 16 + 16 * 6, d.at[3].x);
    // The sign stands on the clear-time line, the tally's second.
    ASSERT_EQ(1u, d.signs.size());
    // The second line is 16 pixels below the tally's top of 300.
    EXPECT_EQ(316, d.signs[0].y);
    EXPECT_EQ(10, d.signs[0].x);
    // Signs by kind: only on the lines of the kinds the tally shows.
    struct Case {
        std::vector<int32_t> rows;
        std::vector<int32_t> signs;  // y of each sign
    } cases[] = {{{0, -1, -1, -1, -1}, {300}}, {{0, -1, 2, -1, -1}, {300, 316}}, {{-1, 3, -1, 5, 1}, {}},
                 {{-1, -1, -1, -1, -1}, {}}};
    for (const Case& c : cases) {
        newRows.assign(c.rows.begin(), c.rows.end());
        DDNullClearLog();
        DrawResultTally(&BackBuffer, 10, 300, newRows);
        std::vector<int32_t> ys;
        for (const auto& sign : Ops().signs) ys.push_back(sign.y);
        EXPECT_EQ(c.signs, ys);
    }

    // The play mode does not keep them: nothing, unless the Game was started with the stage.
    ProjectSystemData.m_cgRankings[0].m_cgKinds.assign({0, 0, 0, 0, 0});
    DDNullClearLog();
    DrawResultTally(&BackBuffer, 10, 300, newRows);
    // With every kind of the group turned off, the tally draws nothing at all, not even its frame.
    EXPECT_TRUE(DDNullCurrentOps().empty());
    bStartupStage = 1;
    DrawResultTally(&BackBuffer, 10, 300, newRows);
    // With bStartupStage set, the same call draws the four texts again.
    EXPECT_EQ(4u, Ops().texts.size());
}

}  // namespace
