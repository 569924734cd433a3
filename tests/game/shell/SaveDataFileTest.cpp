// The progress file (story slots, the challenge file): its exact bytes, round
// trips, the files of older versions, Validate's repairs, damaged files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/base/PlayerFiles.h"
#include "game/base/SaveSlots.h"
#include "library/core/Log.h"
#include "tests/game/shell/PlayerFileFixture.h"
#include "tests/support/MutatedFiles.h"

namespace {

using kstest::ByteBuilder;

// The lists after the registered fields, as a file holds them.
struct SaveLists {
    std::vector<int32_t> held;         // written only from version 501
    std::vector<uint8_t> stockStream;  // the stock entries' streams, nStock of them
    int32_t nStock = 0;
    int32_t nChallenges = 0;           // blank challenge records
    std::vector<int32_t> worlds{1, 1, 0};
    std::vector<int32_t> vars{7, 8};
};

// Writes the list's length as an int32 and then each element, so a list of N values takes 4 + 4N
// bytes, as the reader expects for the held, world and variable lists.
void IntList(ByteBuilder& b, const std::vector<int32_t>& list)
{
    b.I32(static_cast<int32_t>(list.size()));
    for (int32_t v : list) b.I32(v);
}

// A progress file of data version v whose registered fields hold recognisable
// values: each field that version stores, in its order, and the two strings.
ByteBuilder SaveFile(int32_t v, const SaveLists& lists)
{
    // The fourteen fields every version stores; later versions add fields at fixed points in this
    // sequence, so each threshold below moves every field after it.
    std::vector<int32_t> f = {0, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // From 182 the two sums 14 and 15 follow; the older-file test expects m_nSumHpLeft to read 14
    // at 189 but 0 at 181.
    if (v >= 182) f.insert(f.end(), {14, 15});
    f.insert(f.end(), {1, 17});
    // A file below 166 has no loop field, and the reader then sets bStageBgmLoop to 1, as the 165
    // case expects, while a stored 0 reads back as 0.
    if (v >= 166) f.push_back(0);  // music loop
    if (v >= 190) {
        // At version 501 the field count is 14 + 2 + 2 + 1 + 4 + 2 + 1 + 2 = 28, the last being
        // the ranking kind at index 27.
        if (v >= 194) f.push_back(2);  // facing
        f.push_back(1);                // back from a stage
        if (v >= 191) f.insert(f.end(), {5, 6});
    }
    f.insert(f.end(), {2, 3});      // open challenges, last slot
    if (v >= 169) f.push_back(1);   // autosave
    f.insert(f.end(), {1, 2});      // ranking shown, kind 2
    ByteBuilder b;
    // The version comes first and the field count second, so a reader knows how many int32 fields
    // follow before the strings.
    b.I32(v).I32(static_cast<int32_t>(f.size()));
    for (int32_t n : f) b.I32(n);
    // The count 2 announces the two strings: the stage file path and the player name.
    b.I32(2).Str("data\\stg4\\a.").Str("xyz");
    const uint16_t time[8] = {2026, 12, 2, 15, 3, 4, 5, 6};
    // Eight uint16 values copied as they are, 16 bytes; the round-trip test sets m_SaveTime to the
    // same eight numbers.
    b.Raw(time, sizeof time);
    if (v > 500) IntList(b, lists.held);
    // The stock count is followed by the entries' streams joined together, with no length of their
    // own.
    b.I32(lists.nStock).Append(lists.stockStream);
    // One stage best whose value is 321, keyed by the same stage path; UpdateEntryValue with that
    // path and 321 yields it.
    b.I32(1).I32(1).I32(321).I32(1).Str("data\\stg4\\a.");  // one stage best
    b.I32(lists.nChallenges);
    // Each blank challenge record is four int32s: 2, 0, 0, 0.
    for (int32_t i = 0; i < lists.nChallenges; ++i) b.I32(2).I32(0).I32(0).I32(0);
    IntList(b, lists.worlds);
    IntList(b, lists.vars);
    return b;
}

// Tests the progress file against ProjectSystemData, ProjectWorldMap and g_SaveData as set up by
// kstest::PlayerFileTest.
class SaveDataFileTest : public kstest::PlayerFileTest {
protected:
    // Reads the bytes as a story slot file into a fresh progress.
    static bool ReadSave(const std::vector<uint8_t>& bytes, SaveData& save)
    {
        // Only a result of exactly 1 counts as a successful read.
        return save.LoadFromBuffer(bytes) == 1;
    }
};

TEST_F(SaveDataFileTest, AFileHoldsExactlyTheFieldsTheTimeAndTheLists)
{
    // With two challenge worlds the writer emits two blank challenge records, matching nChallenges
    // = 2 below.
    ProjectSystemData.m_nChallengeWorlds = 2;
    SaveData save;
    save.m_nMapX = 2;
    save.m_nMapY = 3;
    save.m_nRound = 4;
    save.m_nStageNo = 5;
    save.m_nSeqNo = 6;
    save.m_nLives = 7;
    save.m_nLivesLeft = 8;
    save.m_nScore = 9;
    save.m_nTotalScore = 10;
    save.m_nWorldScore = 11;
    save.m_nSumTimeLeft = 12;
    save.m_nSumPlayTime = 13;
    save.m_nSumHpLeft = 14;
    save.m_nSumSpLeft = 15;
    save.m_bSequence = 1;
    save.nStageBgm = 17;
    save.m_nFacing = 2;
    save.m_bBackFromStage = 1;
    save.m_nPrevX = 5;
    save.m_nPrevY = 6;
    save.m_nChallengeOpen = 2;
    save.m_nLastSlot = 3;
    save.m_bAutoSave = 1;
    save.m_bShowRanking = 1;
    save.m_nRankingKind = 2;
    save.m_sStageFile = "data\\stg4\\a.";
    save.m_sPlayerName = "xyz";
    save.m_SaveTime = {2026, 12, 2, 15, 3, 4, 5, 6};
    save.UpdateEntryValue("data\\stg4\\a.", 321);
    // Set again after UpdateEntryValue, so field 11 of the expected bytes is 11 whatever that call
    // does.
    save.m_nWorldScore = 11;
    // Only flag 3 is set, so the written held list is 25 zeros except at index 3.
    save.m_vStockHeld[3] = 1;
    std::vector<uint8_t> bytes;
    // SaveToBuffer reports success with 1 and, as the Validate test shows, repairs the object
    // before writing it.
    ASSERT_EQ(1, save.SaveToBuffer(bytes));

    SaveLists lists;
    lists.held.assign(25, 0);
    lists.held[3] = 1;
    lists.nStock = 1;
    // The stock bytes come from StreamOf rather than from literals, so this test checks their
    // place in the file, not their layout.
    lists.stockStream = StreamOf(save.m_vStock[0]);
    // The stock entry: its five values, then the definition.
    ASSERT_GE(lists.stockStream.size(), 28u);
    EXPECT_EQ(5, lists.stockStream[0]);
    lists.nChallenges = 2;
    // The writer pads to 1000 world flags and 256 variables, the sizes Validate enforces, with the
    // first world flag set.
    lists.worlds.assign(1000, 0);
    lists.worlds[0] = 1;
    lists.vars.assign(256, 0);
    const std::vector<uint8_t> expected = SaveFile(501, lists).Data();
    // Comparing hex strings makes a mismatch show as readable bytes rather than as a bare
    // inequality.
    EXPECT_EQ(kstest::Hex(expected), kstest::Hex(bytes));

    SaveData back;
    ASSERT_TRUE(ReadSave(bytes, back));
    EXPECT_TRUE(kstest::SameProgress(save, back));
    EXPECT_EQ(2, back.m_nFacing);
    EXPECT_EQ(321, back.FindEntryValue("data\\stg4\\a."));
    EXPECT_EQ(1, back.m_vStockHeld[3]);
    EXPECT_EQ(0, back.m_vStockHeld[4]);
}

TEST_F(SaveDataFileTest, OlderFilesReadWithTheirOwnFieldsAndTakeTheValuesTheyLacked)
{
    struct Case {
        int32_t nVersion;
        int32_t nLoop, nAutoSave, nSumHp, nBack, nPrevX, nFacing;
    };
    // Each row gives the version and the values expected for fields that version may lack; 165 has
    // no loop field and reads 1, 181 has no sums and reads 0, and so on up to 500, which lacks
    // only the held list.
    const Case cases[] = {
        {165, 1, 0, 0, 0, 0, 0}, {168, 0, 0, 0, 0, 0, 0}, {181, 0, 1, 0, 0, 0, 0}, {189, 0, 1, 14, 0, 0, 0},
        {190, 0, 1, 14, 1, 0, 0}, {193, 0, 1, 14, 1, 5, 0}, {500, 0, 1, 14, 1, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        SaveData save;
        // Default lists: no stock and no challenges, worlds {1, 1, 0}, variables {7, 8}; the held
        // list appears only above version 500.
        ASSERT_TRUE(ReadSave(SaveFile(c.nVersion, SaveLists()).Data(), save));
        EXPECT_EQ(c.nLoop, save.bStageBgmLoop);
        EXPECT_EQ(c.nAutoSave, save.m_bAutoSave);
        EXPECT_EQ(c.nSumHp, save.m_nSumHpLeft);
        EXPECT_EQ(c.nBack, save.m_bBackFromStage);
        EXPECT_EQ(c.nPrevX, save.m_nPrevX);
        EXPECT_EQ(c.nFacing, save.m_nFacing);
        // The fields after the version's additions are where they belong.
        EXPECT_EQ(17, save.nStageBgm);
        EXPECT_EQ(2, save.m_nChallengeOpen);
        EXPECT_EQ(3, save.m_nLastSlot);
        EXPECT_EQ(2, save.m_nRankingKind);
        EXPECT_EQ("xyz", save.m_sPlayerName);
        EXPECT_EQ(7, save.m_vCommonVars[0]);
        EXPECT_EQ(2026, save.m_SaveTime.wYear);
        // Without held flags every stock target holds.
        EXPECT_EQ(std::vector<int32_t>(25, 1), std::vector<int32_t>(save.m_vStockHeld.begin(), save.m_vStockHeld.end()));
        // Whatever defaults filled the missing fields, the result must still satisfy the save
        // invariants.
        EXPECT_TRUE(kstest::MeetsSaveInvariants(save));
    }
}

TEST_F(SaveDataFileTest, ValidateRepairsEveryValueThatIndexesSomething)
{
    const WorldMapData& map = ProjectWorldMap;
    const int32_t nChallenges = ProjectSystemData.m_nChallengeWorlds;
    struct Case {
        const char* szName;
        void (*pfnSpoil)(SaveData&);
        bool (*pfnCheck)(const SaveData&);
    };
    // Each case spoils one value and checks the repair; together they show the kept ranges, such
    // as last slot -1 to 98 with autosave cleared when it is outside, lives capped at 99 except
    // the unlimited 999999, and map cells outside the map falling back to the start.
    const Case cases[] = {
        {"3 world flags", [](SaveData& s) { s.m_vWorldCleared.assign(3, 0); },
         [](const SaveData& s) { return s.m_vWorldCleared.Count() == 1000 && s.m_vWorldCleared[0] == 1; }},
        {"no common variables", [](SaveData& s) { s.m_vCommonVars.clear(); },
         [](const SaveData& s) { return s.m_vCommonVars.Count() == 256; }},
        {"300 common variables", [](SaveData& s) { s.m_vCommonVars.assign(300, 5); },
         [](const SaveData& s) { return s.m_vCommonVars.Count() == 256 && s.m_vCommonVars[255] == 5; }},
        {"2 held flags", [](SaveData& s) { s.m_vStockHeld.assign(2, 1); },
         [](const SaveData& s) { return s.m_vStockHeld.Count() == 25 && s.m_vStockHeld[1] == 1 && s.m_vStockHeld[2] == 0; }},
        {"no stock entry", [](SaveData& s) { s.m_vStock.clear(); }, [](const SaveData& s) { return s.m_vStock.Count() == 1; }},
        {"ranking kind 7", [](SaveData& s) { s.m_nRankingKind = 7; }, [](const SaveData& s) { return s.m_nRankingKind == 0; }},
        {"ranking kind -1", [](SaveData& s) { s.m_nRankingKind = -1; }, [](const SaveData& s) { return s.m_nRankingKind == 0; }},
        {"last slot 99", [](SaveData& s) { s.m_nLastSlot = 99; s.m_bAutoSave = 1; },
         [](const SaveData& s) { return s.m_nLastSlot == -1 && s.m_bAutoSave == 0; }},
        {"last slot -2", [](SaveData& s) { s.m_nLastSlot = -2; s.m_bAutoSave = 1; },
         [](const SaveData& s) { return s.m_nLastSlot == -1 && s.m_bAutoSave == 0; }},
        {"last slot 98 kept", [](SaveData& s) { s.m_nLastSlot = 98; s.m_bAutoSave = 1; },
         [](const SaveData& s) { return s.m_nLastSlot == 98 && s.m_bAutoSave == 1; }},
        {"open challenge 0", [](SaveData& s) { s.m_nChallengeOpen = 0; }, [](const SaveData& s) { return s.m_nChallengeOpen == 1; }},
        {"open challenge 500", [](SaveData& s) { s.m_nChallengeOpen = 500; },
         [](const SaveData& s) { return s.m_nChallengeOpen == ProjectSystemData.m_nChallengeWorlds; }},
        {"lives 150", [](SaveData& s) { s.m_nLives = 150; s.m_nLivesLeft = -3; },
         [](const SaveData& s) { return s.m_nLives == 99 && s.m_nLivesLeft == 0; }},
        {"unlimited lives kept", [](SaveData& s) { s.m_nLives = s.m_nLivesLeft = 999999; },
         [](const SaveData& s) { return s.m_nLives == 999999 && s.m_nLivesLeft == 999999; }},
        {"negative map cell", [](SaveData& s) { s.m_nMapX = -1; s.m_nMapY = INT_MIN; },
         [](const SaveData& s) { return s.m_nMapX == ProjectWorldMap.m_nStartX && s.m_nMapY == ProjectWorldMap.m_nStartY; }},
        {"map cell beyond the map", [](SaveData& s) { s.m_nMapX = ProjectWorldMap.m_nWidth; s.m_nMapY = 1; },
         [](const SaveData& s) { return s.m_nMapX == ProjectWorldMap.m_nStartX && s.m_nMapY == 1; }},
        {"map entry beyond the events", [](SaveData& s) { s.SetMapEntry(5, 1); },
         [](const SaveData& s) { return s.m_pMapEntry == -1 && s.m_nMapEntryPage == -1; }},
        {"too many challenges", [](SaveData& s) { s.m_vChallenge.Resize(90); },
         [](const SaveData& s) { return s.m_vChallenge.Count() == ProjectSystemData.m_nChallengeWorlds; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        SaveData save;
        c.pfnSpoil(save);
        // Written and read back: the write validates, and so does the read.
        std::vector<uint8_t> bytes;
        // The write validates the object in place, so the spoiled value is already repaired when
        // pfnCheck(save) runs below.
        ASSERT_EQ(1, save.SaveToBuffer(bytes));
        SaveData back;
        // The read validates again, so a repair has to survive the bytes it was written as.
        ASSERT_TRUE(ReadSave(bytes, back));
        EXPECT_TRUE(c.pfnCheck(save));
        EXPECT_TRUE(c.pfnCheck(back));
        EXPECT_TRUE(kstest::MeetsSaveInvariants(back));
    }
    (void)map;
    (void)nChallenges;
}

// A project without challenges: no challenge is open, also in the files the Game
// writes; one challenge: the first is open however low the stored count.
TEST_F(SaveDataFileTest, ValidateOpensNoChallengeInAProjectWithoutAny)
{
    struct Case {
        int32_t nWorlds, nStored, nOpen;
    } cases[] = {{0, 1, 0}, {0, 7, 0}, {0, -3, 0}, {1, 0, 1}, {1, 5, 1}, {3, 2, 2}};
    for (const Case& c : cases) {
        ProjectSystemData.m_nChallengeWorlds = c.nWorlds;
        SaveData save;
        save.m_nChallengeOpen = c.nStored;
        std::vector<uint8_t> bytes;
        ASSERT_EQ(1, save.SaveToBuffer(bytes));
        EXPECT_EQ(c.nOpen, save.m_nChallengeOpen) << c.nWorlds << "/" << c.nStored;
        SaveData back;
        ASSERT_TRUE(ReadSave(bytes, back));
        EXPECT_EQ(c.nOpen, back.m_nChallengeOpen) << c.nWorlds << "/" << c.nStored;
        // The number of challenge records read back follows the project's world count, also when
        // that count is zero.
        EXPECT_EQ(c.nWorlds, back.m_vChallenge.Count());
    }
}

// A hostile file: the values that index tables are far outside, and the read
// brings them back, so a ranking switch on such a progress ends.
TEST_F(SaveDataFileTest, AHostileSlotIsRepairedAndItsRankingSwitchEnds)
{
    ByteBuilder b = SaveFile(501, SaveLists());
    std::vector<uint8_t> bytes = b.Data();
    // The ranking kind is the last fixed field: 4 + 4 + 27 x 4 bytes in.
    const size_t nKindAt = 4 + 4 + 27 * 4;
    const int32_t nKind = 7;
    memcpy(&bytes[nKindAt], &nKind, 4);
    // LoadSlot(0) reads this file; the next test pairs slot 1 with Story02.dat.
    kstest::WriteFileBytes("user_data\\story\\Story01.dat", bytes);
    ASSERT_EQ(1, g_SaveData.LoadSlot(0));
    EXPECT_EQ(0, g_SaveData.m_nRankingKind);
    g_SaveData.m_nRankingKind = 7;  // and even set at run time, the switch ends
    // Five kinds of which only index 2 is enabled, so from an out-of-range kind the switch can
    // stop only at 2.
    ProjectSystemData.m_cgRankings[0].m_cgKinds.assign({0, 0, 1, 0, 0});
    // Starting from kind 7, outside the five-entry list, the selection still ends instead of
    // stepping past the table.
    g_SaveData.SelectNextRanking(0, 1);
    EXPECT_EQ(2, g_SaveData.m_nRankingKind);
}

TEST_F(SaveDataFileTest, ADamagedSlotIsRefusedReportedAndChangesNothing)
{
    SaveData save;
    save.m_nTotalScore = 1234;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(1, save.SaveToBuffer(bytes));
    // g_SaveData holds a total score different from the file's 1234, so a partial load would show
    // as a difference from the copy.
    g_SaveData.m_nTotalScore = 55;
    SaveData before(g_SaveData);
    // Cuts after 2 bytes (not even a whole version), 10 bytes, half the file and all but the last
    // byte.
    for (size_t nCut : {size_t(2), size_t(10), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(nCut);
        kstest::WriteFileBytes("user_data\\story\\Story02.dat",
                               std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(nCut)));
        // The log size is taken before each load, so its growth afterwards shows that the refusal
        // was reported.
        const size_t nLog = kstest::ReadFileText(ReportLogPath()).size();
        // A return of 0 means refused; a refused load must leave g_SaveData exactly as the copy
        // taken before.
        EXPECT_EQ(0, g_SaveData.LoadSlot(1));
        EXPECT_LT(nLog, kstest::ReadFileText(ReportLogPath()).size());
        EXPECT_TRUE(kstest::SameProgress(before, g_SaveData));
    }
    // A slot is never set aside: the slot list still offers it.
    EXPECT_TRUE(kstest::FileExists("user_data\\story\\Story02.dat"));
    EXPECT_FALSE(kstest::FileExists("user_data\\story\\Story02.dat.broken"));
}

TEST_F(SaveDataFileTest, MutatedSlotsNeverCrashAndEveryAcceptedOneMeetsTheInvariants)
{
    // Three challenge worlds, so the valid file carries three challenge records for the mutations
    // to damage.
    ProjectSystemData.m_nChallengeWorlds = 3;
    SaveData save;
    save.UpdateEntryValue("data\\stg4\\x.", 5);
    // A multibyte player name, so mutations also reach string bytes of more than one byte per
    // character.
    save.m_sPlayerName = "表あb";
    save.m_vStock[0].m_Def.m_nHP = 77;
    std::vector<uint8_t> valid;
    ASSERT_EQ(1, save.SaveToBuffer(valid));
    int nBroken = 0;
    // Each of the 1500 mutated files is given to the callback, which returns whether the load
    // accepted it.
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(
        valid,
        [&](const char* szPath) {
            SaveData target;
            // A distinctive total score in the target, so a refused load that wrote anything shows
            // up in SameProgress.
            target.m_nTotalScore = 99;
            SaveData before(target);
            // An accepted file must meet the invariants; a refused one must leave the target
            // unchanged, and either failure counts as broken.
            if (LoadPlayerFile(target, szPath, false)) {
                if (!kstest::MeetsSaveInvariants(target)) ++nBroken;
                return true;
            }
            if (!kstest::SameProgress(before, target)) ++nBroken;
            return false;
        },
        1500);
    EXPECT_EQ(0, nBroken);
    // Every refusal must have been reported.
    EXPECT_EQ(0, stats.nUnreported);
    // Both outcomes must occur, so the run exercised the accepting and the refusing paths.
    EXPECT_GT(stats.nRefused, 0);
    EXPECT_GT(stats.nAccepted, 0);
}

}  // namespace
