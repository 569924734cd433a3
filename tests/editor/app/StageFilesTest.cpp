// The stage window's files on the real window: the overwrite save with its backup
// copy, saves that fail (a scripted write fault) and a save cut off half-way, the
// stage files of older versions, the save questions before a stage is replaced or
// the window closes, stage palette files, clearing, and the new stage dialog's
// steps. File dialogs are answered by a script; saved stages are read back through
// the data model.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "datamodel/EditConfig.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageFile.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/NewStageDialog.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "editor/shell/StageFiles.h"
#include "library/core/AppState.h"
#include "library/window/FileDialog.h"
#include "tests/editor/app/EditorAppSupport.h"

using kstest::MessageBoxLog;

namespace {

// ---- the scripted file dialogs ----

struct DialogSeen {
    // Nonzero when the dialog was a save dialog.
    int32_t bSave;
    std::string strTitle;
    // The file name in the buffer when the dialog was asked, that is what the editor proposed.
    std::string strProposed;
};
// Answers are taken from the front; an empty one, or an empty queue, answers as Cancel.
std::deque<std::string> DialogAnswers;  // "" cancels
std::vector<DialogSeen> DialogsSeen;

// Every dialog is recorded before it is answered, with what the buffer held then; a nonempty
// answer is copied into the buffer, cut to nSize, and the dialog reports success.
int32_t AnswerDialog(int32_t bSave, const char*, const char* szTitle, char* szFile, size_t nSize)
{
    DialogsSeen.push_back({bSave, szTitle, szFile});
    if (DialogAnswers.empty()) return 0;
    const std::string strAnswer = DialogAnswers.front();
    DialogAnswers.pop_front();
    if (strAnswer.empty()) return 0;
    snprintf(szFile, nSize, "%s", strAnswer.c_str());
    return 1;
}

// ---- the scripted writers ----

int StageWrites = 0;
// Count of common palette writes across a test, so close cases can prove nothing was written.
int CommonWrites = 0;
std::vector<uint8_t> BytesAtCut;    // what the stage path held when the write was cut
std::vector<uint8_t> BackupAtCut;   // and the backup

// Counts the attempt and reports failure without touching any file.
int32_t FailingStageWriter(StageData&, const char*)
{
    ++StageWrites;
    return 0;
}

// A process killed half-way: part of a new file lies beside the stage and the
// stage file was never replaced. What is on disk at that moment is kept.
int32_t CutOffStageWriter(StageData&, const char* szPath)
{
    ++StageWrites;
    kstest::WriteFileBytes(std::string(szPath) + ".partial", {1, 2, 3});
    BytesAtCut = kstest::ReadFileBytes(szPath);
    BackupAtCut = kstest::ReadFileBytes(StageBackupPath(szPath));
    return 0;
}

// Counts and then saves through the data model, so the file really holds the stage.
int32_t CountingStageWriter(StageData& stage, const char* szPath)
{
    ++StageWrites;
    return stage.Save(szPath);
}

int32_t FailingCommonWriter(const char*)
{
    ++CommonWrites;
    return 0;
}

// Counts and then saves the project's common palette through the data model.
int32_t CountingCommonWriter(const char* szPath)
{
    ++CommonWrites;
    return ProjectCommonPalette.Save(szPath);
}

// The same stage under two version endings; the tests treat 480 as the older version and 501 as
// the current one.
const char* const STAGE_501 = "data\\stg4\\x.stg4_501";
const char* const STAGE_480 = "data\\stg4\\x.stg4_480";

class StageFilesTest : public kstest::EditorFrameTest {
protected:
    void SetUp() override
    {
        kstest::EditorFrameTest::SetUp();
        // The folders the editor reads and writes, including data\work where the backup copy goes;
        // a folder left from an earlier test is kept.
        for (const char* szDir : {"data", "data\\stg4", "data\\work", "data\\plt4", "e_data"})
            CreateDirectoryA(szDir, nullptr);
        // The common palette and project options go back to their defaults so no test sees
        // another's settings.
        ProjectCommonPalette.SetDefaults();
        ProjectCommonPalette.Normalize();
        ProjectOptions.SetDefaults();
        DialogAnswers.clear();
        DialogsSeen.clear();
        StageWrites = 0;
        CommonWrites = 0;
        // Both the dialog answer and the writers are swapped in, and the ones they replace are
        // kept for TearDown.
        m_pfnOldAnswer = SetFileDialogAnswer(AnswerDialog);
        StageFileWriters writers;
        writers.pfnWriteStage = CountingStageWriter;
        writers.pfnWriteCommonPalette = CountingCommonWriter;
        m_OldWriters = SetStageFileWriters(writers);
        MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        SetFileDialogAnswer(m_pfnOldAnswer);
        SetStageFileWriters(m_OldWriters);
        // The undo history of the shared document is released so the next test starts with none.
        StageDoc.m_Undo.Release();
        kstest::EditorFrameTest::TearDown();
    }

    // A stage with the hero and block n at (2, 3), saved as the path and open.
    static void MakeStage(int16_t n)
    {
        // The stage starts from defaults and is validated before the hero goes in at (1, 1) and
        // block n at (2, 3).
        OpenStage.SetDefaults();
        OpenStage.Validate();
        cEdChara hero;
        hero.m_nGraphicNo = 1;
        hero.m_cControl = 0;
        OpenStage.PlaceCharacterAt(1, 1, hero);
        OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = n;
    }
    void OpenSaved(const char* szPath, int16_t n)
    {
        MakeStage(n);
        // The file is written first so the window opens on a stage that exists on disk.
        ASSERT_TRUE(OpenStage.Save(szPath));
        StageDoc.m_bStageOpen = 1;
        StageDoc.m_strStagePath = szPath;
        OpenStageWindow();
        // The history is set up after the window opens; the modified flag and the message log are
        // then cleared so each test sees only what its own steps cause.
        SetupStageUndo();
        StageDoc.m_bStageModified = 0;
        MessageBoxLog::Get().Clear();
    }
    static StageEditWindow* Window() { return EditorFrameWindow.m_lpStageWindow; }
    static void Command(WORD wId) { SendMessageA(Window()->m_hWnd, WM_COMMAND, MAKEWPARAM(wId, 0), 0); }
    // Block (2, 3) of the stage file as the data model reads it; -1 when unreadable.
    static int32_t BlockInFile(const std::string& strPath)
    {
        StageData stage;
        stage.SetDefaults();
        // Anything the data model can't load gives -1, which no graphic number in these tests
        // equals.
        if (!stage.Load(strPath.c_str())) return -1;
        return stage.m_cgBlock[stage.CellIndex(2, 3)].m_nGraphicNo;
    }
    static std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (const kstest::ShownBox& box : MessageBoxLog::Get().Boxes()) captions.push_back(box.caption);
        return captions;
    }
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const kstest::ShownBox& box : MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
        return texts;
    }

    FileDialogAnswer m_pfnOldAnswer = nullptr;
    StageFileWriters m_OldWriters;
};

// Saving a stage that is not modified writes nothing, keeps every byte of the file, makes no
// backup in data\work and shows no file dialog.
TEST_F(StageFilesTest, SaveOfAnUnchangedStageWritesNothingAndLeavesNoBackup)
{
    OpenSaved(STAGE_501, 5);
    const std::vector<uint8_t> before = kstest::ReadFileBytes(STAGE_501);
    Command(CMD_SAVE_KEY);
    EXPECT_EQ(0, StageWrites);
    EXPECT_EQ(before, kstest::ReadFileBytes(STAGE_501));
    EXPECT_FALSE(kstest::FileExists("data\\work\\x.stg4_501"));
    EXPECT_TRUE(DialogsSeen.empty());
}

TEST_F(StageFilesTest, OverwriteWritesTheEditAndTakesTheBackupAway)
{
    OpenSaved(STAGE_501, 5);
    // A stale backup is planted first; after a save that succeeds it must be gone.
    kstest::WriteFileBytes("data\\work\\x.stg4_501", {9, 9, 9});  // left by an old save
    OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
    StageDoc.m_bStageModified = 1;
    Command(CMD_SAVE);
    EXPECT_EQ(1, StageWrites);
    EXPECT_EQ(0, StageDoc.m_bStageModified);
    EXPECT_EQ(7, BlockInFile(STAGE_501));
    EXPECT_FALSE(kstest::FileExists("data\\work\\x.stg4_501"));
    EXPECT_TRUE(Texts().empty());
}

// With the failing writer, SaveStage(1) returns 0, shows one message, keeps the modified flag and
// leaves the stage file as it was.
TEST_F(StageFilesTest, WriteFaultIsToldAndKeepsFileAndFlag)
{
    OpenSaved(STAGE_501, 5);
    kstest::WriteFileBytes("data\\work\\x.stg4_501", {9, 9, 9});
    const std::vector<uint8_t> before = kstest::ReadFileBytes(STAGE_501);
    StageFileWriters writers;
    writers.pfnWriteStage = FailingStageWriter;
    SetStageFileWriters(writers);
    OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
    StageDoc.m_bStageModified = 1;
    EXPECT_EQ(0, Window()->SaveStage(1));
    EXPECT_EQ(std::vector<std::string>{"ステージファイル data\\stg4\\x.stg4_501 の保存に失敗しました！"}, Texts());
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(before, kstest::ReadFileBytes(STAGE_501));
    // The backup is the whole file that is still there, not the stale one.
    EXPECT_EQ(before, kstest::ReadFileBytes("data\\work\\x.stg4_501"));
}

// The cut writer runs after the backup is taken, so at the cut the stage path and its backup both
// hold the old whole file, and the next open reads graphic 5 from it.
TEST_F(StageFilesTest, SaveCutOffLeavesTheOldWholeFileThatTheNextOpenReads)
{
    OpenSaved(STAGE_501, 5);
    const std::vector<uint8_t> before = kstest::ReadFileBytes(STAGE_501);
    StageFileWriters writers;
    writers.pfnWriteStage = CutOffStageWriter;
    SetStageFileWriters(writers);
    OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
    StageDoc.m_bStageModified = 1;
    EXPECT_EQ(0, Window()->SaveStage(1));
    EXPECT_EQ(before, BytesAtCut);
    EXPECT_EQ(before, BackupAtCut);
    OpenStage.SetDefaults();
    // Loading here goes straight to the file, so graphic 5 can only come from the bytes left on
    // disk.
    ASSERT_EQ(1, LoadStageThreaded(STAGE_501, 0, nullptr));
    EXPECT_EQ(5, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
}

// nHandling is the project's setting for the older file; bOldKept and bOldMoved are whether it
// stays in place and whether it ends up in old_ver.
struct OldVersionCase {
    const char* szName;
    int32_t nHandling;
    bool bOldKept;
    bool bOldMoved;
};

class OldVersionCases : public StageFilesTest, public ::testing::WithParamInterface<OldVersionCase> {};

// Saving a 480 stage shows a save dialog that proposes the 501 name; answering it writes the edit
// there, moves the path and clears the flag, and the older file is then kept, moved or deleted as
// the setting says.
TEST_P(OldVersionCases, SaveOfAnOlderVersionProposesTheCurrentOne)
{
    OpenSaved(STAGE_480, 5);
    ProjectOptions.m_nOldVersionHandling = GetParam().nHandling;
    OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
    StageDoc.m_bStageModified = 1;
    DialogAnswers.push_back(STAGE_501);
    Command(CMD_SAVE_KEY);
    ASSERT_EQ(1u, DialogsSeen.size());
    EXPECT_EQ(1, DialogsSeen[0].bSave);
    EXPECT_EQ("保存先のファイルの選択", DialogsSeen[0].strTitle);
    EXPECT_EQ(STAGE_501, DialogsSeen[0].strProposed);
    EXPECT_EQ(7, BlockInFile(STAGE_501));
    EXPECT_EQ(STAGE_501, StageDoc.m_strStagePath);
    EXPECT_EQ(0, StageDoc.m_bStageModified);
    EXPECT_EQ(GetParam().bOldKept, kstest::FileExists(STAGE_480));
    EXPECT_EQ(GetParam().bOldMoved, kstest::FileExists("data\\stg4\\old_ver\\x.stg4_480"));
    // A moved file still holds the old stage, graphic 5.
    if (GetParam().bOldMoved) { EXPECT_EQ(5, BlockInFile("data\\stg4\\old_ver\\x.stg4_480")); }
}

INSTANTIATE_TEST_SUITE_P(Options, OldVersionCases,
                         ::testing::Values(OldVersionCase{"MoveToOldVer", OLD_VERSION_MOVE, false, true},
                                           OldVersionCase{"Keep", OLD_VERSION_KEEP, true, false},
                                           OldVersionCase{"Delete", OLD_VERSION_DELETE, false, false}),
                         [](const ::testing::TestParamInfo<OldVersionCase>& info) { return info.param.szName; });

// For both move and delete, the answer names the 480 file itself with other letters; it is taken
// as the same file, so it gets the edit and nothing goes to old_ver.
TEST_F(StageFilesTest, SaveOntoTheOlderFileItselfKeepsIt)
{
    for (int32_t nHandling : {OLD_VERSION_MOVE, OLD_VERSION_DELETE}) {
        // Each pass rewrites and reopens the 480 stage, so the second pass does not see the first
        // pass's save.
        OpenSaved(STAGE_480, 5);
        ProjectOptions.m_nOldVersionHandling = nHandling;
        OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
        StageDoc.m_bStageModified = 1;
        DialogAnswers.push_back("data\\stg4\\X.STG4_480");  // the same file in other letters
        Command(CMD_SAVE_KEY);
        EXPECT_EQ(7, BlockInFile(STAGE_480)) << nHandling;
        EXPECT_FALSE(kstest::FileExists("data\\stg4\\old_ver\\x.stg4_480")) << nHandling;
    }
}

// SaveStage(0) asks for a name; a cancelled dialog returns 0 and leaves the path, the flag and the
// disk alone.
TEST_F(StageFilesTest, CancelledSaveAsLeavesPathFlagAndFiles)
{
    OpenSaved(STAGE_480, 5);
    StageDoc.m_bStageModified = 1;
    DialogAnswers.push_back("");
    EXPECT_EQ(0, Window()->SaveStage(0));
    EXPECT_EQ(STAGE_480, StageDoc.m_strStagePath);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(0, StageWrites);
}

// A common palette write that fails keeps the flag raised, so closing asks again; Yes tries a
// second write, which fails too, and the frame stays open.
TEST_F(StageFilesTest, CommonPaletteThatCannotBeSavedStaysModifiedAndIsAskedForAgain)
{
    OpenSaved(STAGE_501, 5);
    StageFileWriters writers;
    writers.pfnWriteStage = CountingStageWriter;
    writers.pfnWriteCommonPalette = FailingCommonWriter;
    SetStageFileWriters(writers);
    StageDoc.m_bCommonPaletteModified = 1;
    Command(CMD_SAVE_COMMON_PALETTE);
    EXPECT_EQ(std::vector<std::string>{"コモンパレットの保存に失敗しました！"}, Texts());
    EXPECT_EQ(1, StageDoc.m_bCommonPaletteModified);
    // The end asks again; Yes fails again and the Editor stays.
    MessageBoxLog::Get().Clear();
    MessageBoxLog::Get().Answer(IDYES);
    HWND hFrame = MainWindowHandle;
    SendMessageA(Window()->m_hWnd, WM_CLOSE, 0, 0);
    // The save question comes first and the error box follows it.
    EXPECT_EQ((std::vector<std::string>{"保存確認", "エラー"}), Captions());
    EXPECT_TRUE(IsWindow(hFrame));
    EXPECT_EQ(1, StageDoc.m_bCommonPaletteModified);
    EXPECT_EQ(2, CommonWrites);
}

// answers are queued one per message box in the order the boxes appear; bEnds is whether the frame
// window is gone after WM_CLOSE.
struct CloseCase {
    const char* szName;
    std::vector<int> answers;
    bool bFailingSave;
    bool bEnds;
};

class StageCloseCases : public StageFilesTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(StageCloseCases, ClosingAModifiedStage)
{
    OpenSaved(STAGE_501, 5);
    if (GetParam().bFailingSave) {
        StageFileWriters writers;
        writers.pfnWriteStage = FailingStageWriter;
        writers.pfnWriteCommonPalette = CountingCommonWriter;
        SetStageFileWriters(writers);
    }
    StageDoc.m_bStageModified = 1;
    StageDoc.m_bCommonPaletteModified = 1;
    // Each queued answer goes to the next box shown, in order.
    for (int n : GetParam().answers) MessageBoxLog::Get().Answer(n);
    HWND hFrame = MainWindowHandle;
    SendMessageA(Window()->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetParam().bEnds, !IsWindow(hFrame));
    // When the frame is gone its handle is cleared so the fixture does not use a destroyed window;
    // No to both questions must have written neither file.
    if (!IsWindow(hFrame)) {
        MainWindowHandle = nullptr;
        EXPECT_EQ(0, StageWrites);
        EXPECT_EQ(0, CommonWrites);
    } else {
        EXPECT_EQ(1, StageDoc.m_bStageModified);
    }
}

// Cancel stays; Yes whose stage save fails stays; No to both questions ends without writing.
INSTANTIATE_TEST_SUITE_P(Answers, StageCloseCases,
                         ::testing::Values(CloseCase{"CancelStays", {IDCANCEL}, false, false},
                                           CloseCase{"YesWithAFailingSaveStays", {IDYES}, true, false},
                                           CloseCase{"NoAndNoEndsWithoutWriting", {IDNO, IDNO}, false, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.szName; });

// Opening with a modified stage asks about saving first, and Cancel there ends the command before
// any file dialog.
TEST_F(StageFilesTest, OpenAsksFirstAndCancelShowsNoFileDialog)
{
    OpenSaved(STAGE_501, 5);
    StageDoc.m_bStageModified = 1;
    MessageBoxLog::Get().Answer(IDCANCEL);
    Command(CMD_OPEN_KEY);
    EXPECT_EQ(std::vector<std::string>{"保存確認"}, Captions());
    EXPECT_TRUE(DialogsSeen.empty());
    EXPECT_EQ(1, StageDoc.m_bStageModified);
}

// The file's bytes do not load as a stage, so after No to the save question the open stage with
// graphic 7, its path, both flags and its one undo level all stay.
TEST_F(StageFilesTest, DamagedFileKeepsTheOpenStageItsHistoryAndFlags)
{
    OpenSaved(STAGE_501, 5);
    kstest::WriteFileBytes("data\\stg4\\bad.stg4_501", {0xF5, 0x01, 0, 0, 1, 2, 3});
    // PushUndo and EndUndoEdit around the edit make the single level the check counts.
    Window()->PushUndo(1);
    OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 7;
    Window()->EndUndoEdit();
    StageDoc.m_bStageModified = 1;
    StageDoc.m_bCommonPaletteModified = 1;
    MessageBoxLog::Get().Answer(IDNO);
    DialogAnswers.push_back("data\\stg4\\bad.stg4_501");
    Command(CMD_OPEN);
    Pump();
    ASSERT_TRUE(IsWindow(MainWindowHandle));
    EXPECT_EQ("保存確認", Captions().front());
    EXPECT_EQ(7, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
    EXPECT_EQ(STAGE_501, StageDoc.m_strStagePath);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ(1, StageDoc.m_bCommonPaletteModified);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
}

TEST_F(StageFilesTest, OpenReadsTheChosenStage)
{
    // The other stage, with graphic 8, is saved before OpenSaved replaces the open stage with
    // graphic 5.
    MakeStage(8);
    ASSERT_TRUE(OpenStage.Save("data\\stg4\\other.stg4_501"));
    OpenSaved(STAGE_501, 5);
    DialogAnswers.push_back("data\\stg4\\other.stg4_501");
    // Opening reads graphic 8, takes the new path, clears the flag and leaves a stage window.
    Command(CMD_OPEN);
    Pump();
    EXPECT_EQ(8, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
    EXPECT_EQ("data\\stg4\\other.stg4_501", StageDoc.m_strStagePath);
    EXPECT_EQ(0, StageDoc.m_bStageModified);
    ASSERT_NE(nullptr, Window());
    EXPECT_TRUE(Window()->HasWindow());
}

// A four-entry block palette is saved, cut to two, then read back: four entries return, the name
// survives, and the stage counts as modified after the rebuild.
TEST_F(StageFilesTest, StagePaletteFileRoundTripAndTheStageIsModifiedAfterTheRebuild)
{
    OpenSaved(STAGE_501, 5);
    OpenStage.m_cgBlockPalette.resize(4);
    OpenStage.m_cgBlockPalette[3].m_strName = "saved";
    DialogAnswers.push_back("data\\plt4\\p.plt4");
    Command(CMD_SAVE_STAGE_PALETTE);
    ASSERT_TRUE(kstest::FileExists("data\\plt4\\p.plt4"));
    OpenStage.m_cgBlockPalette.resize(2);
    DialogAnswers.push_back("data\\plt4\\p.plt4");
    Command(CMD_OPEN_STAGE_PALETTE);
    Pump();
    EXPECT_EQ(4, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ("saved", OpenStage.m_cgBlockPalette[3].m_strName);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    ASSERT_NE(nullptr, Window());
    EXPECT_TRUE(Window()->HasWindow());

    // A file that is not a palette file: told, nothing changes.
    kstest::WriteFileBytes("data\\plt4\\bad.plt4", {0xF5, 0x01, 0, 0, 9});
    StageDoc.m_bStageModified = 0;
    MessageBoxLog::Get().Clear();
    DialogAnswers.push_back("data\\plt4\\bad.plt4");
    Command(CMD_OPEN_STAGE_PALETTE);
    Pump();
    EXPECT_TRUE(IsWindow(MainWindowHandle));
    EXPECT_EQ(std::vector<std::string>{"ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
              Texts());
    EXPECT_EQ(4, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(0, StageDoc.m_bStageModified);
}

// No leaves the item, makes no undo level and raises no flag; Yes clears items only, so block (2,
// 3) keeps 5, with one undo level and the flag raised.
TEST_F(StageFilesTest, ClearingAsksAndOnlyYesMakesAnUndoLevel)
{
    OpenSaved(STAGE_501, 5);
    OpenStage.m_cgItem[OpenStage.CellIndex(4, 4)].m_nGraphicNo = 3;
    MessageBoxLog::Get().Answer(IDNO);
    Command(CMD_CLEAR_ITEMS);
    EXPECT_EQ(0, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(3, OpenStage.m_cgItem[OpenStage.CellIndex(4, 4)].m_nGraphicNo);
    EXPECT_EQ(0, StageDoc.m_bStageModified);
    MessageBoxLog::Get().Answer(IDYES);
    Command(CMD_CLEAR_ITEMS);
    EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
    EXPECT_EQ(0, OpenStage.m_cgItem[OpenStage.CellIndex(4, 4)].m_nGraphicNo);
    EXPECT_EQ(5, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
    EXPECT_EQ(1, StageDoc.m_bStageModified);
    EXPECT_EQ((std::vector<std::string>{"データクリアの確認", "データクリアの確認"}), Captions());
    EXPECT_EQ("全てのアイテムをクリアしますか？", Texts()[0]);
}

// Cancel keeps the stage open; No empties it, clears the path and writes nothing.
TEST_F(StageFilesTest, CloseAsksFirstAndNoEmptiesTheStage)
{
    OpenSaved(STAGE_501, 5);
    StageDoc.m_bStageModified = 1;
    MessageBoxLog::Get().Answer(IDCANCEL);
    Command(CMD_CLOSE);
    EXPECT_EQ(1, StageDoc.m_bStageOpen);
    MessageBoxLog::Get().Answer(IDNO);
    Command(CMD_CLOSE);
    Pump();
    EXPECT_EQ(0, StageDoc.m_bStageOpen);
    EXPECT_EQ("", StageDoc.m_strStagePath);
    EXPECT_EQ(0, StageWrites);
}

// ---- the new stage ----

class NewStageTest : public StageFilesTest {
protected:
    // Each new stage test starts on an open, modified 501 stage with one undo level that set block
    // (2, 3) to 6, so a failed new stage can be seen to leave all of it alone.
    void SetUp() override
    {
        StageFilesTest::SetUp();
        OpenSaved(STAGE_501, 5);
        Window()->PushUndo(1);
        OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo = 6;
        Window()->EndUndoEdit();
        StageDoc.m_bStageModified = 1;
        // The template name ends in *** in place of a version, and the tests show the newest
        // version on disk is the one read.
        EditorConfig.m_strNewStageTemplate = "data\\stg4\\Default.stg4_***";
        EditorConfig.m_nNewStagePalette = 0;
        EditorConfig.m_strNewStagePaletteFile.clear();
    }
    // The open stage and its history as the fixture left them.
    void ExpectUnchanged()
    {
        EXPECT_EQ(6, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
        EXPECT_EQ(STAGE_501, StageDoc.m_strStagePath);
        EXPECT_EQ(1, StageDoc.m_Undo.UndoCount());
        EXPECT_EQ(1, StageDoc.m_bStageModified);
    }
    // A template of nWidth by 15 cells, written through the data model.
    static void SaveTemplate(const char* szPath, int32_t nWidth)
    {
        StageData stage;
        stage.SetDefaults();
        stage.SetSize(nWidth, 15, 0, 0);
        stage.Validate();
        ASSERT_TRUE(stage.Save(szPath));
    }
};

// Of the 480 stage 30 wide and the 501 stage 40 wide, the 40 wide one is read; the new stage is
// open with no path and an undo depth of 0, and the editor's config file is written.
TEST_F(NewStageTest, NewestVersionOfTheTemplateIsRead)
{
    SaveTemplate("data\\stg4\\Default.stg4_480", 30);
    SaveTemplate("data\\stg4\\Default.stg4_501", 40);
    ASSERT_EQ(1, NewStageDialog::CreateStage(Window(), Window()->m_lpGroup));
    EXPECT_EQ(40, OpenStage.m_nWidth);
    EXPECT_EQ(1, StageDoc.m_bStageOpen);
    EXPECT_EQ("", StageDoc.m_strStagePath);
    EXPECT_EQ(0, StageDoc.m_Undo.UndoDepth());
    EXPECT_TRUE(kstest::FileExists("e_data\\EditConfig.dat"));
}

// No template gives a 20 x 15 stage with empty blocks, and palette choice 1 gives two entries in
// each of the three palettes.
TEST_F(NewStageTest, EmptyTemplateGivesTheDefaultStage)
{
    EditorConfig.m_strNewStageTemplate.clear();
    EditorConfig.m_nNewStagePalette = 1;
    ASSERT_EQ(1, NewStageDialog::CreateStage(Window(), Window()->m_lpGroup));
    EXPECT_EQ(20, OpenStage.m_nWidth);
    EXPECT_EQ(15, OpenStage.m_nHeight);
    EXPECT_EQ(0, OpenStage.m_cgBlock[OpenStage.CellIndex(2, 3)].m_nGraphicNo);
    EXPECT_EQ(2, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(2, OpenStage.m_cgCharaPalette.Count());
    EXPECT_EQ(2, OpenStage.m_cgItemPalette.Count());
}

// Choice 2 copies the common palette, 5 block and 3 chara entries: entry 0 inherits nothing, and
// entries 1 to 4 inherit from the common entry at the same index, names included.
TEST_F(NewStageTest, CommonPaletteCopyInheritsEntryByEntry)
{
    ProjectCommonPalette.m_cgBlock.resize(5);
    ProjectCommonPalette.m_cgBlock[4].m_strName = "four";
    ProjectCommonPalette.m_cgChara.resize(3);
    ProjectOptions.m_nStageEntryKind[PALETTE_BLOCK] = SOURCE_COMMON;
    ProjectOptions.m_nStageEntryKind[PALETTE_CHARA] = SOURCE_COMMON;
    EditorConfig.m_strNewStageTemplate.clear();
    EditorConfig.m_nNewStagePalette = 2;
    ASSERT_EQ(1, NewStageDialog::CreateStage(Window(), Window()->m_lpGroup));
    ASSERT_EQ(5, OpenStage.m_cgBlockPalette.Count());
    EXPECT_EQ(3, OpenStage.m_cgCharaPalette.Count());
    EXPECT_EQ(SOURCE_NONE, OpenStage.m_cgBlockPalette[0].m_cInheritKind);
    for (int32_t i = 1; i < 5; ++i) {
        EXPECT_EQ(SOURCE_COMMON, OpenStage.m_cgBlockPalette[i].m_cInheritKind) << i;
        EXPECT_EQ(i, OpenStage.m_cgBlockPalette[i].m_nInheritIndex) << i;
    }
    EXPECT_EQ("four", OpenStage.m_cgBlockPalette[4].m_strName);
}

// Choice 3 reads the named palette file, here six item entries.
TEST_F(NewStageTest, PaletteFileChoiceReadsIt)
{
    StageData source;
    source.SetDefaults();
    source.m_cgItemPalette.resize(6);
    ASSERT_TRUE(source.SavePaletteFile("data\\plt4\\six.plt4"));
    EditorConfig.m_strNewStageTemplate.clear();
    EditorConfig.m_nNewStagePalette = 3;
    EditorConfig.m_strNewStagePaletteFile = "data\\plt4\\six.plt4";
    ASSERT_EQ(1, NewStageDialog::CreateStage(Window(), Window()->m_lpGroup));
    EXPECT_EQ(6, OpenStage.m_cgItemPalette.Count());
}

struct FailedNewCase {
    const char* szName;
    const char* szTemplate;
    int32_t nChoice;
    const char* szPaletteFile;
    const char* szMessage;
};

class FailedNewCases : public NewStageTest, public ::testing::WithParamInterface<FailedNewCase> {};

// Every failed new stage returns 0, ends with the case's message and leaves the fixture's stage,
// path, history and flag as they were.
TEST_P(FailedNewCases, MessageAndNothingChanges)
{
    kstest::WriteFileBytes("data\\plt4\\bad.plt4", {0xF5, 0x01, 0, 0, 9});
    kstest::WriteFileBytes("data\\stg4\\Broken.stg4_501", {0xF5, 0x01, 0, 0, 9});
    EditorConfig.m_strNewStageTemplate = GetParam().szTemplate;
    EditorConfig.m_nNewStagePalette = GetParam().nChoice;
    EditorConfig.m_strNewStagePaletteFile = GetParam().szPaletteFile;
    EXPECT_EQ(0, NewStageDialog::CreateStage(Window(), Window()->m_lpGroup));
    EXPECT_EQ(GetParam().szMessage, Texts().back());
    ExpectUnchanged();
}

// Palette file missing or damaged, template missing or damaged; each case gives the message
// expected of it.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedNewCases,
    ::testing::Values(
        FailedNewCase{"PaletteFileMissing", "", 3, "data\\plt4\\none.plt4",
                      "ステージパレットファイル data\\plt4\\none.plt4 が見つかりません！"},
        FailedNewCase{"PaletteFileDamaged", "", 3, "data\\plt4\\bad.plt4",
                      "ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
        FailedNewCase{"TemplateMissing", "data\\stg4\\None.stg4_***", 0, "",
                      "ステージファイル data\\stg4\\None.stg4_*** が見つかりません！"},
        FailedNewCase{"TemplateDamaged", "data\\stg4\\Broken.stg4_***", 0, "",
                      "ステージファイル data\\stg4\\Broken.stg4_*** が見つかりません！"}),
    [](const ::testing::TestParamInfo<FailedNewCase>& info) { return info.param.szName; });

// The new command asks about saving first, and Cancel there ends it with nothing changed.
TEST_F(NewStageTest, NewCommandAsksToSaveFirstAndCancelEndsIt)
{
    MessageBoxLog::Get().Answer(IDCANCEL);
    Command(CMD_NEW_KEY);
    EXPECT_EQ(std::vector<std::string>{"保存確認"}, Captions());
    ExpectUnchanged();
}

}  // namespace
