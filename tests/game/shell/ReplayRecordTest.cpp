// Replays: the run-length record and its playback, the proposed file name, the
// replay file's round trip, files of version 172, and damaged files, which must
// change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/StageData.h"
#include "game/base/StageLoading.h"
#include "game/base/GameRequests.h"
#include "game/base/InputState.h"
#include "game/base/ReplayRecord.h"
#include "library/core/Log.h"
#include "library/window/FileDialog.h"
#include "tests/game/shell/PlayerFileFixture.h"
#include "tests/support/MutatedFiles.h"

namespace {

using kstest::ByteBuilder;
using Bytes = std::vector<uint8_t>;

// One frame of input: the direction word and the button word, kept as two separate streams in a
// record.
struct Frame {
    uint16_t nDirection;
    uint16_t nButtons;
};

// Appends the frames, then reads them all back until the record ends.
std::vector<Frame> PlayBack(ReplayRecord& record)
{
    // NextFrame answers 0 while it has read a frame into words. Reading starts wherever the
    // record's playback position stands, so a second call gives nothing until Rewind.
    std::vector<Frame> frames;
    uint16_t words[2] = {};
    while (record.NextFrame(words) == 0) frames.push_back({words[0], words[1]});
    return frames;
}

TEST(ReplayRecordStreams, FramesAreRunLengthCodedAndPlayBackUnchanged)
{
    struct Case {
        const char* szName;
        std::vector<Frame> frames;
        std::vector<int16_t> directionValues, buttonValues;
        std::vector<int32_t> directionRuns, buttonRuns;
    };
    std::vector<Case> cases;
    {
        // Ten 0s then three 2s give direction values {0, 2} with runs {10, 3}. The buttons stay 0
        // throughout, so they give one value with a run of 13.
        Case c{"ten of 0 then three of 2", {}, {0, 2}, {0}, {10, 3}, {13}};
        for (int i = 0; i < 10; ++i) c.frames.push_back({0, 0});
        for (int i = 0; i < 3; ++i) c.frames.push_back({2, 0});
        cases.push_back(c);
    }
    // The streams run apart: each keeps its own runs.
    cases.push_back({"streams apart",
                     {{1, 0}, {1, 1}, {1, 1}, {8, 1}, {8, 0}},
                     {1, 8},
                     {0, 1, 0},
                     {3, 2},
                     {1, 3, 1}});
    // All sixteen bits survive, the top one too.
    cases.push_back({"every bit", {{0xFFFF, 0x8001}, {0x8000, 0x8001}}, {-1, -32768}, {-32767}, {1, 1}, {2}});
    cases.push_back({"nothing", {}, {}, {}, {}, {}});
    for (const Case& c : cases) {
        ReplayRecord record;
        for (const Frame& f : c.frames) record.AppendWords(f.nDirection, f.nButtons);
        EXPECT_EQ(c.directionValues, record.m_vDirectionValues) << c.szName;
        EXPECT_EQ(c.directionRuns, record.m_vDirectionRuns) << c.szName;
        EXPECT_EQ(c.buttonValues, record.m_vButtonValues) << c.szName;
        EXPECT_EQ(c.buttonRuns, record.m_vButtonRuns) << c.szName;
        EXPECT_EQ(static_cast<int32_t>(c.frames.size()), record.FrameCount()) << c.szName;
        // IsEmpty and a FrameCount of 0 hold only for the record with no frames.
        EXPECT_EQ(c.frames.empty(), record.IsEmpty()) << c.szName;
        std::vector<Frame> played = PlayBack(record);
        ASSERT_EQ(c.frames.size(), played.size()) << c.szName;
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(c.frames[i].nDirection, played[i].nDirection) << c.szName << " frame " << i;
            EXPECT_EQ(c.frames[i].nButtons, played[i].nButtons) << c.szName << " frame " << i;
        }
        // Rewound, the record plays again from its start.
        record.Rewind();
        EXPECT_EQ(played.size(), PlayBack(record).size()) << c.szName;
    }
}

TEST(ReplayRecordStreams, AFrameOfInputRecordsItsTwoWords)
{
    InputState input;
    input.m_nDirectionWord = DIR_LEFT | DIR_UP;
    input.m_nButtonWord = 0x81;
    ReplayRecord record;
    record.AppendFrame(input);
    record.AppendFrame(input);
    // The two words come from the InputState's direction and button words, and equal frames extend
    // one run, here to 2.
    EXPECT_EQ((std::vector<int16_t>{DIR_LEFT | DIR_UP}), record.m_vDirectionValues);
    EXPECT_EQ((std::vector<int16_t>{0x81}), record.m_vButtonValues);
    EXPECT_EQ((std::vector<int32_t>{2}), record.m_vButtonRuns);
}

// Playback ends with the shorter stream, whichever it is.
TEST(ReplayRecordStreams, TheShorterStreamEndsPlayback)
{
    ReplayRecord record;
    // The direction stream lasts 5 frames and the button stream 1 + 2 = 3, so playback gives 3
    // frames.
    record.m_vDirectionValues = {4};
    record.m_vDirectionRuns = {5};
    record.m_vButtonValues = {1, 2};
    record.m_vButtonRuns = {1, 2};
    EXPECT_EQ(3u, PlayBack(record).size());
    uint16_t words[2] = {7, 7};
    // Once ended, NextFrame keeps answering 1 and leaves the caller's words as they were.
    EXPECT_EQ(1, record.NextFrame(words)) << "stays ended";
    EXPECT_EQ(7, words[0]) << "nothing is read once ended";

    record.Clear();
    record.m_vDirectionValues = {4, 5};
    record.m_vDirectionRuns = {2, 2};
    record.m_vButtonValues = {1};
    record.m_vButtonRuns = {1};
    // Here directions last 4 frames and buttons 1, so only one frame plays.
    EXPECT_EQ(1u, PlayBack(record).size());
}

TEST(ReplayRecordStreams, AssignmentCopiesStreamsAndSeedAndKeepsThePlaybackWords)
{
    ReplayRecord source;
    source.m_nSeed = 1234;
    for (int i = 0; i < 4; ++i) source.AppendWords(static_cast<uint16_t>(i), 0);
    uint16_t words[2];
    // The source is one frame into playback, while the target's indexes and positions are set to
    // 3, 4, 5 and 6 before the assignment.
    source.NextFrame(words);

    ReplayRecord target;
    target.AppendWords(9, 9);
    target.m_nDirectionIndex = 3;
    target.m_nButtonIndex = 4;
    target.m_nDirectionPosition = 5;
    target.m_nButtonPosition = 6;
    target = source;
    EXPECT_EQ(source.m_vDirectionValues, target.m_vDirectionValues);
    EXPECT_EQ(source.m_vButtonRuns, target.m_vButtonRuns);
    EXPECT_EQ(1234, target.m_nSeed);
    // Assignment copies the four lists and the seed but leaves the target's playback indexes and
    // positions as they were.
    EXPECT_EQ(3, target.m_nDirectionIndex);
    EXPECT_EQ(4, target.m_nButtonIndex);
    EXPECT_EQ(5, target.m_nDirectionPosition);
    EXPECT_EQ(6, target.m_nButtonPosition);

    target.Clear();
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_TRUE(target.m_vButtonValues.empty());
    EXPECT_EQ(0, target.m_nSeed);
    // Clear empties the lists and zeroes the seed and all four playback counters.
    EXPECT_EQ(0, target.m_nDirectionIndex + target.m_nButtonIndex + target.m_nDirectionPosition +
                     target.m_nButtonPosition);
}

// ---- The save dialog's proposal ----

struct DialogCall {
    // -1 marks a dialog that was never opened.
    int32_t bSave = -1;
    std::string strDir, strTitle, strProposal;
};
DialogCall g_Dialog;
const char* g_szDialogChoice = nullptr;  // null: cancelled

// Records how the dialog was asked for. On entry szFile holds the proposed name; on cancel it is
// left as it was and 0 is answered, otherwise the choice is written into it within nSize bytes.
int32_t AnswerDialog(int32_t bSave, const char* szDir, const char* szTitle, char* szFile, size_t nSize)
{
    g_Dialog.bSave = bSave;
    g_Dialog.strDir = szDir ? szDir : "";
    g_Dialog.strTitle = szTitle ? szTitle : "";
    g_Dialog.strProposal = szFile;
    if (!g_szDialogChoice) return 0;
    snprintf(szFile, nSize, "%s", g_szDialogChoice);
    return 1;
}

class ReplayFileTest : public kstest::PlayerFileTest {
protected:
    void SetUp() override
    {
        PlayerFileTest::SetUp();
        CreateDirectoryA("user_data\\rpl4", nullptr);
        // Message boxes are recorded rather than shown, and the log starts empty.
        kstest::InstallMessageBoxRecorder();
        kstest::MessageBoxLog::Get().Clear();
        g_Dialog = DialogCall();
        g_szDialogChoice = nullptr;
        // The previous answer function is kept so TearDown can put it back.
        m_pfnOldAnswer = SetFileDialogAnswer(AnswerDialog);
    }
    void TearDown() override
    {
        SetFileDialogAnswer(m_pfnOldAnswer);
        PlayerFileTest::TearDown();
    }
    // Only the file's existence matters, so one byte is written.
    static void Touch(const std::string& strPath) { kstest::WriteFileBytes(strPath, {1}); }

    // A stage of 30 x 12 cells with the hero, a block, an enemy holding the item
    // on its cell, and stage-palette entries; its template has settings of its own.
    static void MakeStage(StageData& stage, StageData& stageTemplate)
    {
        // The hero is at (2, 9) and the enemy at (20, 5), holding item index 0 with an item placed
        // on the same cell. The block is in the far corner, (29, 11).
        stage.SetSize(30, 12, 0, 0);
        stage.m_strName = "placements";
        cEdChara hero;
        hero.m_nGraphicNo = 3;
        hero.m_cControl = 0;
        hero.m_nHP = 45;
        stage.m_cgChara[stage.CellIndex(2, 9)] = hero;
        cEdChara enemy;
        enemy.m_nGraphicNo = 8;
        enemy.m_cControl = 1;
        enemy.m_bHoldItem = 1;
        enemy.m_nHeldItem = 0;
        stage.m_cgChara[stage.CellIndex(20, 5)] = enemy;
        cEdBlock block;
        block.m_nGraphicNo = 11;
        stage.m_cgBlock[stage.CellIndex(29, 11)] = block;
        cEdItem item;
        item.m_nGraphicNo = 6;
        stage.m_cgItem[stage.CellIndex(20, 5)] = item;
        stage.Validate();
        // This palette value is set after Validate, so the read-back check on 321 shows that
        // palettes are stored as they stand.
        stage.m_cgCharaPalette[1].m_nHP = 321;

        // The template copies the stage's settings and then overrides name, frame rate and time
        // limit, so a read-back value shows which of the two it came from.
        stageTemplate.CopySettingsFrom(stage, 1);
        stageTemplate.m_strName = "settings";
        stageTemplate.m_nFrameRate = 45;
        stageTemplate.m_nTimeLimit = 77;
    }
    static void MakeProgress(SaveData& progress)
    {
        // Non-default values, a negative common variable and a mixed-width name make any change in
        // a round trip show in SameProgress.
        progress.m_nLivesLeft = 4;
        progress.m_nTotalScore = 1500;
        progress.m_vCommonVars[3] = -9;
        progress.m_sStageFile = "data\\stg4\\Forest.";
        progress.m_sPlayerName = "表あb";
    }
    static void MakeRecord(ReplayRecord& record)
    {
        record.m_nSeed = -123456;
        // Direction is i / 7, giving values 0 to 7 in runs of 7, with a last run of 1 for 7 at
        // frame 49. Buttons cycle i % 3, so each of the 50 frames starts a new button run.
        for (int i = 0; i < 50; ++i) record.AppendWords(static_cast<uint16_t>(i / 7), static_cast<uint16_t>(i % 3));
    }
    // The stage as a replay stores it with its settings.
    static Bytes SnapshotOf(StageData& stage, StageData& settings)
    {
        // The compact form with the given settings is what a replay file holds, so equal bytes
        // mean equal stored stages.
        RecordFile file = OpenRecordStreamWrite();
        stage.WriteCompactStageForReplay(file, settings);
        CloseRecordFile(file);
        return file.Buffer();
    }

private:
    FileDialogAnswer m_pfnOldAnswer = nullptr;
};

TEST_F(ReplayFileTest, TheProposalIsTheFirstFreeNumberedNameOfTheStage)
{
    g_szDialogChoice = "user_data\\rpl4\\Mine.rpl4_501";
    char szName[MAX_PATH] = "garbage";
    // ChooseReplayFile opens the save dialog in user_data\rpl4 and copies the chosen name back
    // into szName.
    ASSERT_EQ(1, ChooseReplayFile(szName, "data\\stg4\\Forest."));
    EXPECT_STREQ("user_data\\rpl4\\Mine.rpl4_501", szName);
    EXPECT_EQ(1, g_Dialog.bSave);
    EXPECT_EQ("user_data\\rpl4\\", g_Dialog.strDir);
    EXPECT_EQ("保存先のファイル選択", g_Dialog.strTitle);
    // The proposal is the stage file name before its dot, then "_" and two digits, then
    // ".rpl4_501".
    EXPECT_EQ("Forest_00.rpl4_501", g_Dialog.strProposal);

    struct Case {
        int nTaken;  // the first n names _00, _01, ... _08, _10 ... exist
        const char* szProposal;
    } cases[] = {{1, "Forest_01.rpl4_501"}, {9, "Forest_10.rpl4_501"}, {80, "Forest_88.rpl4_501"},
                 {81, "Forest_88.rpl4_501"}};
    int nMade = 0;
    for (const Case& c : cases) {
        for (; nMade < c.nTaken; ++nMade) {
            char szFile[MAX_PATH];
            // The second digit runs 0 to 8 only, so the names made are _00 to _08, then _10 to
            // _18, and so on. Nine taken names lead to _10, which skips _09. Eighty names end at
            // _87, so _88 is proposed, and when all 81 exist _88 is proposed again.
            snprintf(szFile, sizeof szFile, "user_data\\rpl4\\Forest_%d%d.rpl4_501", nMade / 9, nMade % 9);
            Touch(szFile);
        }
        ASSERT_EQ(1, ChooseReplayFile(szName, "data\\stg4\\Forest."));
        EXPECT_EQ(c.szProposal, g_Dialog.strProposal) << c.nTaken << " taken";
    }
}

TEST_F(ReplayFileTest, NoStagePathProposesNothingAndACancelChoosesNothing)
{
    char szName[MAX_PATH] = "garbage";
    // An empty stage path gives an empty proposal, but the dialog still opens as a save dialog.
    // With no choice set it is cancelled, so 0 is answered.
    EXPECT_EQ(0, ChooseReplayFile(szName, ""));
    EXPECT_EQ("", g_Dialog.strProposal);
    EXPECT_EQ(1, g_Dialog.bSave);
    // A stage file of a sequence keeps its form "name." too; any folder is dropped.
    EXPECT_EQ(0, ChooseReplayFile(szName, "C:\\games\\data\\stg4\\表示."));
    EXPECT_EQ("表示_00.rpl4_501", g_Dialog.strProposal);
}

TEST_F(ReplayFileTest, ASavedReplayReadsBackWhole)
{
    StageData stage, stageTemplate;
    MakeStage(stage, stageTemplate);
    SaveData progress;
    MakeProgress(progress);
    ReplayRecord record;
    MakeRecord(record);
    ASSERT_EQ(1, SaveReplayFile(record, "user_data\\rpl4\\a.rpl4_501", stage, stageTemplate, progress));

    StageData readStage, readTemplate;
    // The read targets are filled with other values first, so the checks show that loading
    // overwrote them.
    readTemplate.m_strName = "old";
    SaveData readProgress;
    readProgress.m_nLivesLeft = 99;
    ReplayRecord readRecord;
    readRecord.m_nDirectionIndex = 7;
    ASSERT_EQ(1, LoadReplay(readRecord, "user_data\\rpl4\\a.rpl4_501", readStage, readTemplate, readProgress));

    EXPECT_EQ(record.m_vDirectionValues, readRecord.m_vDirectionValues);
    EXPECT_EQ(record.m_vDirectionRuns, readRecord.m_vDirectionRuns);
    EXPECT_EQ(record.m_vButtonValues, readRecord.m_vButtonValues);
    EXPECT_EQ(record.m_vButtonRuns, readRecord.m_vButtonRuns);
    EXPECT_EQ(-123456, readRecord.m_nSeed);
    // The existing direction index of 7 is reset by the load.
    EXPECT_EQ(0, readRecord.m_nDirectionIndex) << "a loaded replay plays from its start";
    EXPECT_TRUE(kstest::SameProgress(progress, readProgress));

    // The stage: the template's settings, the stage's palettes and placements.
    EXPECT_EQ("settings", readStage.m_strName);
    // Name, frame rate and time limit come from the template's settings, while size, placements
    // and palettes come from the stage.
    EXPECT_EQ(45, readStage.m_nFrameRate);
    EXPECT_EQ(77, readStage.m_nTimeLimit);
    EXPECT_EQ(30, readStage.m_nWidth);
    EXPECT_EQ(45, readStage.m_cgChara[readStage.CellIndex(2, 9)].m_nHP);
    EXPECT_EQ(1, readStage.FindHeroForPlay()) << "after the enemy in row 5";
    EXPECT_EQ(0, readStage.m_cgChara[readStage.CellIndex(2, 9)].m_cControl);
    EXPECT_EQ(0, readStage.m_cgChara[readStage.CellIndex(20, 5)].m_nHeldItem);
    EXPECT_EQ(11, readStage.m_cgBlock[readStage.CellIndex(29, 11)].m_nGraphicNo);
    EXPECT_EQ(6, readStage.m_cgItem[readStage.CellIndex(20, 5)].m_nGraphicNo);
    EXPECT_EQ(321, readStage.m_cgCharaPalette[1].m_nHP);
    // Beyond the fields checked one by one, the whole stored stage matches byte for byte.
    EXPECT_EQ(Bytes(SnapshotOf(stage, stageTemplate)), SnapshotOf(readStage, readTemplate));
    // The template takes the settings and no lists.
    EXPECT_EQ("settings", readTemplate.m_strName);
    EXPECT_EQ(45, readTemplate.m_nFrameRate);
    // The template receives the settings but no placement or palette lists.
    EXPECT_EQ(0, readTemplate.m_cgChara.Count());
    EXPECT_EQ(0, readTemplate.m_cgCharaPalette.Count());
}

// The snapshot lists the placed objects only, each as 0 and its record.
TEST_F(ReplayFileTest, TheStoredStageListsPlacedObjectsOnly)
{
    StageData stage, stageTemplate;
    MakeStage(stage, stageTemplate);
    Bytes compact = SnapshotOf(stage, stageTemplate);
    RecordFile whole = OpenRecordStreamWrite();
    ASSERT_TRUE(stage.WriteStageForReplay(whole, stageTemplate));
    CloseRecordFile(whole);
    const Bytes wholeBytes = whole.Buffer();
    // The compact form is less than a twentieth the size of the whole form, and its last four
    // bytes are the end code.
    EXPECT_LT(compact.size() * 20, wholeBytes.size());
    int32_t nEnd;
    memcpy(&nEnd, compact.data() + compact.size() - 4, 4);
    EXPECT_EQ(STAGE_END_CODE, nEnd);

    // Both forms read back to the same stage (the enclosing file's version).
    FileDataVersion = DATA_VERSION;
    for (const Bytes* pBytes : std::vector<const Bytes*>{&compact, &wholeBytes}) {
        RecordFile file = OpenRecordStreamRead(pBytes->data(), pBytes->size());
        StageData read;
        ASSERT_TRUE(read.ReadStageForReplay(file)) << file.Error();
        // AtEnd shows that each form is read to its last byte, with no trailing data left.
        EXPECT_TRUE(file.AtEnd());
        EXPECT_EQ(compact, SnapshotOf(read, read));
    }
}

// A file before 173 holds no progress: the progress is a new one, not what the
// running game held.
TEST_F(ReplayFileTest, AVersion172FileIsReadWithoutProgress)
{
    StageData stage, stageTemplate;
    MakeStage(stage, stageTemplate);
    ReplayRecord record;
    MakeRecord(record);
    // The stage and record are written as version 172 and the version is then restored. The
    // stage's last four bytes, its end code, are left out of the file, followed only by the
    // record, with no progress.
    SetDataVersion(172, 1);
    Bytes snapshot = SnapshotOf(stage, stageTemplate);
    RecordFile recordStream = OpenRecordStreamWrite();
    record.Write(recordStream);
    CloseRecordFile(recordStream);
    SetDataVersion(DATA_VERSION, 1);
    ByteBuilder b;
    b.I32(172).Append(Bytes(snapshot.begin(), snapshot.end() - 4)).Append(recordStream.Buffer());
    ASSERT_TRUE(b.WriteTo("user_data\\rpl4\\old.rpl4_172"));

    SaveData progress;
    MakeProgress(progress);
    StageData readStage, readTemplate;
    ReplayRecord readRecord;
    ASSERT_EQ(1, LoadReplay(readRecord, "user_data\\rpl4\\old.rpl4_172", readStage, readTemplate, progress));
    SaveData fresh;
    // The progress passed in held MakeProgress's values and comes out equal to a new SaveData.
    EXPECT_TRUE(kstest::SameProgress(fresh, progress));
    EXPECT_EQ(record.m_vDirectionRuns, readRecord.m_vDirectionRuns);
    EXPECT_TRUE(readStage.HasHeroForPlay());
    EXPECT_EQ(45, readStage.m_cgChara[readStage.CellIndex(2, 9)].m_nHP);
}

// What a refused file must leave alone: every target as it was.
struct Targets {
    // Each target is preset to known values: the hero at cell 5 makes FindHeroForPlay answer 0,
    // and the record has one frame with a button position of 3.
    StageData stage, stageTemplate;
    SaveData progress;
    ReplayRecord record;
    Targets()
    {
        stage.m_strName = "before";
        cEdChara hero;
        hero.m_nGraphicNo = 1;
        hero.m_cControl = 0;
        stage.m_cgChara[5] = hero;
        stageTemplate.m_strName = "before template";
        progress.m_nTotalScore = 99;
        record.m_nSeed = 5;
        record.AppendWords(1, 2);
        record.m_nButtonPosition = 3;
    }
    int32_t Load(const char* szPath) { return LoadReplay(record, szPath, stage, stageTemplate, progress); }
    // Unchanged compares against a freshly made Targets, so it checks the presets above field by
    // field and by stored progress.
    bool Unchanged()
    {
        Targets before;
        return stage.m_strName == "before" && stage.FindHeroForPlay() == 0 &&
               stageTemplate.m_strName == "before template" && kstest::SameProgress(before.progress, progress) &&
               record.m_nSeed == 5 && record.m_vDirectionValues == before.record.m_vDirectionValues &&
               record.m_nButtonPosition == 3;
    }
};

// The record part of a file: the seed, then the four lists.
ByteBuilder RecordBytes(const std::vector<int16_t>& dv, const std::vector<int16_t>& bv, const std::vector<int32_t>& dr,
                        const std::vector<int32_t>& br)
{
    // The direction and button values are written as 16-bit numbers after their counts, and the
    // runs as 32-bit numbers after theirs.
    ByteBuilder b;
    b.I32(1).I32(42).I32(0);
    b.I32(static_cast<int32_t>(dv.size()));
    for (int16_t v : dv) b.I16(v);
    b.I32(static_cast<int32_t>(bv.size()));
    for (int16_t v : bv) b.I16(v);
    b.I32(static_cast<int32_t>(dr.size()));
    for (int32_t v : dr) b.I32(v);
    b.I32(static_cast<int32_t>(br.size()));
    for (int32_t v : br) b.I32(v);
    return b;
}

TEST_F(ReplayFileTest, ADamagedFileIsRefusedAndChangesNothing)
{
    StageData stage, stageTemplate, noHero;
    MakeStage(stage, stageTemplate);
    noHero.SetSize(25, 15, 0, 0);
    SaveData progress;
    MakeProgress(progress);
    const Bytes snapshot = SnapshotOf(stage, stageTemplate);
    const Bytes heroless = SnapshotOf(noHero, noHero);
    Bytes badEnd = snapshot;
    // Flipping a bit in the last byte damages the stage's end code.
    badEnd[badEnd.size() - 1] ^= 0x40;
    Bytes progressBytes;
    {
        RecordFile file = OpenRecordStreamWrite();
        progress.Write(file);
        CloseRecordFile(file);
        progressBytes = file.Buffer();
    }
    auto File = [&](const Bytes& stagePart, const ByteBuilder& recordPart) {
        ByteBuilder b;
        // The file is laid out as the version, the stage snapshot, the record part, then the
        // progress as written by SaveData::Write.
        b.I32(DATA_VERSION).Append(stagePart).Append(recordPart.Data()).Append(progressBytes);
        return b.Data();
    };
    // Direction values {1, 2} with runs {3, 4} and button value {0} with run {7}: seven frames
    // either way.
    const ByteBuilder good = RecordBytes({1, 2}, {0}, {3, 4}, {7});
    const Bytes whole = File(snapshot, good);
    struct Case {
        const char* szName;
        Bytes bytes;
    } cases[] = {
        {"a bad end code", File(badEnd, good)},
        {"no hero", File(heroless, good)},
        {"more direction values than runs", File(snapshot, RecordBytes({1, 2}, {0}, {3}, {7}))},
        {"more button runs than values", File(snapshot, RecordBytes({1}, {0}, {3}, {7, 1}))},
        {"a run of 0", File(snapshot, RecordBytes({1, 2}, {0}, {3, 0}, {3}))},
        {"a negative run", File(snapshot, RecordBytes({1}, {0}, {3}, {-1}))},
        {"cut in the progress", Bytes(whole.begin(), whole.end() - 3)},
        {"cut in the record", Bytes(whole.begin(), whole.begin() + 4 + snapshot.size() + 20)},
        {"cut in the stage", Bytes(whole.begin(), whole.begin() + whole.size() / 3)},
        {"the version alone", Bytes(whole.begin(), whole.begin() + 4)},
    };
    // The untouched file itself is good.
    ASSERT_TRUE(kstest::WriteFileBytes("user_data\\rpl4\\good.rpl4_501", whole));
    {
        Targets t;
        ASSERT_EQ(1, t.Load("user_data\\rpl4\\good.rpl4_501"));
        EXPECT_EQ((std::vector<int32_t>{3, 4}), t.record.m_vDirectionRuns);
    }
    for (const Case& c : cases) {
        ASSERT_TRUE(kstest::WriteFileBytes("user_data\\rpl4\\bad.rpl4_501", c.bytes));
        Targets t;
        EXPECT_EQ(0, t.Load("user_data\\rpl4\\bad.rpl4_501")) << c.szName;
        EXPECT_TRUE(t.Unchanged()) << c.szName;
    }
    Targets t;
    // A missing file is refused too and leaves every target as it was.
    EXPECT_EQ(0, t.Load("user_data\\rpl4\\missing.rpl4_501"));
    EXPECT_TRUE(t.Unchanged());
}

TEST_F(ReplayFileTest, MutatedReplaysNeverCrashAndARefusalChangesNothing)
{
    StageData stage, stageTemplate;
    MakeStage(stage, stageTemplate);
    SaveData progress;
    MakeProgress(progress);
    ReplayRecord record;
    MakeRecord(record);
    ASSERT_EQ(1, SaveReplayFile(record, "valid.rpl4_501", stage, stageTemplate, progress));
    int nChanged = 0;
    const kstest::MutationStats stats = kstest::FeedMutatedFiles(
        kstest::ReadFileBytes("valid.rpl4_501"),
        [&](const char* szPath) {
            Targets t;
            // An accepted file may change the targets; only a refusal is checked for changes.
            if (t.Load(szPath)) return true;
            if (!t.Unchanged()) ++nChanged;
            return false;
        },
        1500);
    EXPECT_EQ(0, nChanged);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_GT(stats.nRefused, 0);
    EXPECT_GT(stats.nAccepted, 0);
}

TEST_F(ReplayFileTest, AFailedSaveKeepsTheEarlierFileAndAnswersZero)
{
    StageData stage, stageTemplate;
    MakeStage(stage, stageTemplate);
    SaveData progress;
    ReplayRecord record;
    MakeRecord(record);
    // Saving into a folder that does not exist answers 0.
    EXPECT_EQ(0, SaveReplayFile(record, "user_data\\nofolder\\a.rpl4_501", stage, stageTemplate, progress));
    ASSERT_EQ(1, SaveReplayFile(record, "user_data\\rpl4\\a.rpl4_501", stage, stageTemplate, progress));
    const Bytes before = kstest::ReadFileBytes("user_data\\rpl4\\a.rpl4_501");
    // Holding the file open with no sharing makes the next save fail. The extra frame appended
    // after it means a save that did get through would change the bytes.
    HANDLE h = CreateFileA("user_data\\rpl4\\a.rpl4_501", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    record.AppendWords(3, 3);
    EXPECT_EQ(0, SaveReplayFile(record, "user_data\\rpl4\\a.rpl4_501", stage, stageTemplate, progress));
    CloseHandle(h);
    EXPECT_EQ(before, kstest::ReadFileBytes("user_data\\rpl4\\a.rpl4_501"));
}

// ---- The Game's requests ----

const char* g_szOpenChoice = "";
// Always answers as if the player picked g_szOpenChoice.
int32_t AnswerOpen(HWND, char* szFile, const char*, const char*, const char*)
{
    snprintf(szFile, MAX_PATH, "%s", g_szOpenChoice);
    return 1;
}

class ReplayRequestTest : public ReplayFileTest {
protected:
    void SetUp() override
    {
        ReplayFileTest::SetUp();
        // The handlers in place are kept for TearDown, and the defaults are used except for the
        // open-file dialog.
        m_Saved = RequestHandlers();
        RequestHandlers() = DefaultRequestHandlers();
        RequestHandlers().pfnOpenFile = AnswerOpen;
    }
    void TearDown() override
    {
        RequestHandlers() = m_Saved;
        // The requests load into and save from these globals, so they are cleared for the next
        // test.
        for (ReplayRecord& buffer : ReplayBuffers) buffer.Clear();
        CurrentStage = StageData();
        StageTemplate = StageData();
        g_SaveAtStart.Reset();
        g_SaveAtPrevStart.Reset();
        ReplayFileTest::TearDown();
    }
    int32_t Request(UINT uMsg, WPARAM wParam = 0)
    {
        // Presetting done to 0 and the result to 7 shows that HandleGameRequest set both.
        bRequestDone = 0;
        bRequestResult = 7;
        HandleGameRequest(m_Window.Handle(), uMsg, wParam, 0);
        EXPECT_EQ(1, bRequestDone);
        return bRequestResult;
    }
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
        return texts;
    }
    kstest::MainWindowProbe m_Window;

private:
    GameRequestHandlers m_Saved;
};

// F2 saves the previous play with its own progress; the title's replay item
// loads it into buffer 0, the stage being played and the running progress.
TEST_F(ReplayRequestTest, ASavedPreviousPlayLoadsForPlayback)
{
    MakeStage(CurrentStage, StageTemplate);
    MakeProgress(g_SaveAtPrevStart);
    g_SaveData.m_sStageFile = "data\\stg4\\Forest.";
    // wParam 1 saves buffer 1 with g_SaveAtPrevStart. Buffer 0 gets a frame of its own, so a save
    // from the wrong buffer would show.
    MakeRecord(ReplayBuffers[1]);
    ReplayBuffers[0].AppendWords(1, 1);
    g_szDialogChoice = "user_data\\rpl4\\prev.rpl4_501";
    ASSERT_EQ(1, Request(WM_REQ_SAVEREPLAY, 1));
    EXPECT_EQ("Forest_00.rpl4_501", g_Dialog.strProposal);

    ReplayRecord recorded = ReplayBuffers[1];
    // Before the load, every global it should fill is cleared, so the checks below see only what
    // came from the file.
    ReplayBuffers[0].Clear();
    CurrentStage = StageData();
    StageTemplate = StageData();
    g_SaveData.Reset();
    g_szOpenChoice = "user_data\\rpl4\\prev.rpl4_501";
    ASSERT_EQ(1, Request(WM_REQ_REPLAYFILE));
    EXPECT_EQ(recorded.m_vButtonRuns, ReplayBuffers[0].m_vButtonRuns);
    EXPECT_EQ(recorded.m_nSeed, ReplayBuffers[0].m_nSeed);
    EXPECT_TRUE(kstest::SameProgress(g_SaveAtPrevStart, g_SaveData));
    EXPECT_TRUE(CurrentStage.HasHeroForPlay());
    EXPECT_EQ(45, StageTemplate.m_nFrameRate);
    // After the load, the current stage path is the replay file's path.
    EXPECT_STREQ("user_data\\rpl4\\prev.rpl4_501", CurrentStagePath.SafeCStr());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
}

// A file error is told and the Game goes on: no close, the title stays.
TEST_F(ReplayRequestTest, AFailedLoadOrSaveShowsAMessageAndClosesNothing)
{
    MakeStage(CurrentStage, StageTemplate);
    CurrentStagePath = "data\\stg4\\Forest.stg4_501";
    g_szOpenChoice = "user_data\\rpl4\\missing.rpl4_501";
    EXPECT_EQ(0, Request(WM_REQ_REPLAYFILE));
    g_szDialogChoice = "user_data\\nofolder\\x.rpl4_501";
    ReplayBuffers[0].AppendWords(1, 1);
    EXPECT_EQ(0, Request(WM_REQ_SAVEREPLAY, 0));
    // Each box names the failing path; after the failed load the stage path and stage are left as
    // they were.
    EXPECT_EQ((std::vector<std::string>{"リプレイファイル user_data\\rpl4\\missing.rpl4_501 の読み込みに失敗しました！",
                                        "リプレイファイル user_data\\nofolder\\x.rpl4_501 の保存に失敗しました！"}),
              BoxTexts());
    EXPECT_EQ(0, m_Window.TakeCloseRequests());
    EXPECT_STREQ("data\\stg4\\Forest.stg4_501", CurrentStagePath.SafeCStr());
    EXPECT_TRUE(CurrentStage.HasHeroForPlay());
    // A cancelled save dialog saves nothing and says nothing.
    g_szDialogChoice = nullptr;
    EXPECT_EQ(0, Request(WM_REQ_SAVEREPLAY, 0));
    // The box count stays at two, so a cancelled dialog shows no message.
    EXPECT_EQ(2u, BoxTexts().size());
}

}  // namespace
