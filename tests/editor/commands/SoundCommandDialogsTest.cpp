// The dialogs of character kinds 34 to 36 and item kinds 19 to 21 through the
// choosers on a page's command list: the sound play with its preview, the BGM play
// with its test play on the Editor's music player (the real Vox.dll on the null
// sink), and the code run with the expression check on OK and its variable renames.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/ExprLanguage.h"
#include "datamodel/GValInfo.h"
#include "datamodel/StageData.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/SoundCommandDialogIds.h"
#include "editor/commands/SoundCommandDialogs.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/SmallDialogIds.h"
#include "library/sound/MciPlayer.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// ---- the walk ----

// A few rows in each list the dialogs show, so that every combo has items to walk.
template <NameListBuilder BUILD>
void FillList(CommandLocals& locals, int32_t nRows)
{
    CheckedVector<StringEx>& list = locals.m_Lists[&CommandNameList<BUILD>];
    list.Resize(nRows);
    for (int32_t i = 0; i < nRows; ++i) list[i].Set(("行" + std::to_string(i)).c_str());
}

// The lists, and databases as long as them: a command's sound and music outside
// their databases are reset when it is written, which the walk does. (The databases
// only grow: a test that needs them of some length sets them.)
void PrepareLists(CommandRecord&, CommandLocals& locals)
{
    if (ProjectDatabases.m_cgSound.Count() < 4) ProjectDatabases.m_cgSound.Resize(4);
    if (ProjectDatabases.m_cgBgm.Count() < 4) ProjectDatabases.m_cgBgm.Resize(4);
    FillList<BuildSoundNamesFromFirst>(locals, 3);  // sounds 1 to 3
    FillList<BuildBgmNamesWithStop>(locals, 4);
    FillList<BuildCommonVariableNames>(locals, 5);
    FillList<BuildStageVariableNames>(locals, 5);
}

#define NO_TIME_BLOCK                                                                                  \
    C::Member<&CommandRecord::m_time>(), C::Member<&CommandRecord::m_cloneTime>(),                     \
        C::Member<&CommandRecord::m_parallel>(), C::Member<&CommandRecord::m_anime>(),                 \
        C::Member<&CommandRecord::m_sound>()

const bool s_SoundWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_SOUND,
                                         {NO_TIME_BLOCK, C::Member<&CommandRecord::m_text>()}, PrepareLists);
const bool s_BgmWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_BGM,
                                       {NO_TIME_BLOCK, C::Member<&CommandRecord::m_text>(),
                                        C::Member<&CommandRecord::m_soundOnScreenOnly>()},
                                       PrepareLists);
const bool s_CodeWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_RUN_CODE,
                                        {NO_TIME_BLOCK, C::Member<&CommandRecord::m_soundOnScreenOnly>()},
                                        PrepareLists);

// ---- the fixture ----

const char* const SOUND_CAPTION = "効果音の再生";
const char* const BGM_CAPTION = "BGMの再生";
const char* const CODE_CAPTION = "コードの実行";
const char* const GVALINFO_FILE = "data\\GValInfo.dat";

// A project of three sounds and three pieces of music, named variables, the data
// folder; the databases and names of the program are given back afterwards.
class SoundEditTest : public CommandEditTest {
protected:
    void SetUp() override
    {
        CommandEditTest::SetUp();
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("bgm", nullptr);
        m_SavedSounds.swap(ProjectDatabases.m_cgSound);
        m_SavedBgms.swap(ProjectDatabases.m_cgBgm);
        m_SavedCommon.swap(GValInfo);
        m_SavedStage.swap(OpenStage.m_cgStageVar);
        ProjectDatabases.m_cgSound.Resize(4);
        ProjectDatabases.m_cgBgm.Resize(4);
        const char* szSounds[] = {"", "ジャンプ", "コイン", "爆発"};
        const char* szBgms[] = {"", "草原", "洞窟", "城"};
        for (int i = 1; i < 4; ++i) {
            ProjectDatabases.m_cgSound[i].m_strName = szSounds[i];
            ProjectDatabases.m_cgSound[i].m_strPath = "wave\\s" + std::to_string(i) + ".wav";
            ProjectDatabases.m_cgBgm[i].m_strName = szBgms[i];
            ProjectDatabases.m_cgBgm[i].m_strPath = "bgm\\b" + std::to_string(i) + ".ogg";
        }
        GValInfo = NamedVariables("共通", GVALINFO_COUNT);
        OpenStage.m_cgStageVar = NamedVariables("面", 20);
    }
    void TearDown() override
    {
        ProjectDatabases.m_cgSound.swap(m_SavedSounds);
        ProjectDatabases.m_cgBgm.swap(m_SavedBgms);
        GValInfo.swap(m_SavedCommon);
        OpenStage.m_cgStageVar.swap(m_SavedStage);
        CommandEditTest::TearDown();
    }

private:
    CheckedVector<SoundRecord> m_SavedSounds;
    CheckedVector<BgmRecord> m_SavedBgms;
    CheckedVector<GValInfoEntry> m_SavedCommon;
    CheckedVector<GValInfoEntry> m_SavedStage;
};

bool Checked(HWND hDlg, int nId)
{
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The dialog is still open after what was done in it.
bool StillOpen()
{
    return CommandDialog::Live() && CommandDialog::Live()->HasWindow() && CommandDialog::Live()->m_nEndResult != IDOK;
}

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
    return texts;
}

// ---- every kind, new and existing ----

struct KindCase {
    const char* szName;
    int8_t cFamily;
    int32_t nKind;
    const char* szCaption;
    const char* szShot;
};

const KindCase KIND_CASES[] = {
    {"Sound", COMMAND_FAMILY_CHARA, CMD_PLAY_SOUND, SOUND_CAPTION, "sound_play_command.png"},
    {"Bgm", COMMAND_FAMILY_CHARA, CMD_PLAY_BGM, BGM_CAPTION, "bgm_play_command.png"},
    {"Code", COMMAND_FAMILY_CHARA, CMD_RUN_CODE, CODE_CAPTION, "code_run_command.png"},
    {"ItemSound", COMMAND_FAMILY_ITEM, CMD_PLAY_SOUND - 15, SOUND_CAPTION, nullptr},
    {"ItemBgm", COMMAND_FAMILY_ITEM, CMD_PLAY_BGM - 15, BGM_CAPTION, nullptr},
    {"ItemCode", COMMAND_FAMILY_ITEM, CMD_RUN_CODE - 15, CODE_CAPTION, nullptr},
};

// What a new command of the kind holds after an untouched OK: at once and parallel,
// the first sound or music.
CommandRecord PresetCommand(const KindCase& c)
{
    CommandRecord command;
    command.m_family = c.cFamily;
    command.m_kind = static_cast<int8_t>(c.nKind);
    command.m_time = 0;
    command.m_parallel = 1;
    SizeCommandParams(command);
    if (command.m_params.Count() > 0) command.m_params[0] = 1;
    return command;
}

// The command as it is written.
std::vector<uint8_t> BytesOf(CommandRecord command)
{
    std::vector<uint8_t> bytes;
    command.SaveToBuffer(bytes);
    return bytes;
}

class SoundKindTest : public SoundEditTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SoundKindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const KindCase& c = GetParam();
    CommandRecord command;
    command.m_time = 5;
    command.m_text = "hp = 1";  // the list's default command keeps its text
    std::string strCaption;
    const INT_PTR nResult = EditNew(command, c.cFamily ? IDD_ITEM_COMMAND_SELECT : IDD_COMMAND_SELECT, c.nKind,
                                    c.szCaption, [&](HWND hDlg) {
                                        strCaption = Text(hDlg);
                                        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_TIME), nullptr);
                                        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
                                        if (c.szShot) Shot(hDlg, c.szShot);
                                        Click(hDlg, IDC_COMMAND_OK);
                                    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strCaption, c.szCaption);
    CommandRecord expected = PresetCommand(c);
    expected.m_text = "hp = 1";
    EXPECT_TRUE(command == expected);
    EXPECT_EQ(command.m_time, 0);
    EXPECT_EQ(command.m_parallel, 1);
}

// Existing, Cancel leaves every field as it was, whatever was changed in the dialog.
TEST_P(SoundKindTest, CancelLeavesTheCommandAsItWas)
{
    const KindCase& c = GetParam();
    CommandRecord command = PresetCommand(c);
    command.m_time = 12;
    command.m_parallel = 0;
    command.m_text = "sys.score = 3";
    command.m_soundOnScreenOnly = 0;
    for (int32_t& nParam : command.m_params) nParam = 2;
    const CommandRecord before = command;
    const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
        if (GetDlgItem(hDlg, IDC_COMMAND_SOUND)) PickItem(hDlg, IDC_COMMAND_SOUND, 0);
        if (GetDlgItem(hDlg, IDC_COMMAND_SOUND_ONSCREEN)) ToggleCheck(hDlg, IDC_COMMAND_SOUND_ONSCREEN);
        if (GetDlgItem(hDlg, IDC_SOUND_BGM_LIST)) PickItem(hDlg, IDC_SOUND_BGM_LIST, 0);
        if (GetDlgItem(hDlg, IDC_BGM_LOOP)) ToggleCheck(hDlg, IDC_BGM_LOOP);
        if (GetDlgItem(hDlg, IDC_CODE_TEXT)) TypeText(hDlg, IDC_CODE_TEXT, "hp = 2");
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(command == before);
    EXPECT_EQ(BytesOf(command), BytesOf(before));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundKindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.szName; });

// ---- the sound ----

// A new sound command shows sound 1 with the off-screen box checked; choosing another
// plays it once; OK stores its entry.
TEST_F(SoundEditTest, ANewSoundShowsTheFirstSoundAndAnotherChosenPlaysOnce)
{
    MciPlays mci;
    const char* szNames[2] = {"wave\\free.wav", nullptr};
    MciPlayer::Init(&SoundPreview);
    ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", szNames));
    CommandRecord command;
    int nPlaysOnOpen = -1;
    const INT_PTR nResult = EditNew(command, IDD_COMMAND_SELECT, CMD_PLAY_SOUND, SOUND_CAPTION, [&](HWND hDlg) {
        nPlaysOnOpen = MciPlays::s_nPlays;
        EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_COMMAND_SOUND, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_SOUND), "001 ジャンプ");
        EXPECT_TRUE(Checked(hDlg, IDC_COMMAND_SOUND_ONSCREEN));
        PickItem(hDlg, IDC_COMMAND_SOUND, 2);
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_SOUND), "003 爆発");
        Click(hDlg, IDC_COMMAND_OK);
    });
    MciPlayer::Destroy(&SoundPreview);
    EXPECT_EQ(nPlaysOnOpen, 0);
    EXPECT_EQ(MciPlays::s_nPlays, 1);
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 1);
    EXPECT_EQ(command.m_params[0], 3);
    EXPECT_EQ(command.m_sound, 0);  // the sound is a parameter
    EXPECT_EQ(command.m_soundOnScreenOnly, 1);
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

// ---- the BGM ----

std::string ProgramFolder()
{
    char szPath[MAX_PATH];
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string strPath = szPath;
    return strPath.substr(0, strPath.find_last_of('\\') + 1);
}

VoxObject* PreviewPlayer()
{
    return EditorBgm.Vox().Count() > 0 ? EditorBgm.Vox().Player(0) : nullptr;
}

bool PreviewPlaying()
{
    VoxObject* lpVox = PreviewPlayer();
    return lpVox && lpVox->lpVtbl->IsPlaying(lpVox) != 0;
}

// Frames reach the sound device (the null sink) within two seconds.
bool PreviewHeard()
{
    VoxObject* lpVox = PreviewPlayer();
    for (int i = 0; lpVox && i < 200; ++i) {
        if (lpVox->lpVtbl->GetPlayedFrames(lpVox) > 0) return true;
        Sleep(10);
    }
    return false;
}

// The Editor's music player on the real Vox.dll, with an Ogg tone as music 1 (music 2
// names no file).
class BgmEditTest : public SoundEditTest {
protected:
    void SetUp() override
    {
        SoundEditTest::SetUp();
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "sound_test_tone.ogg").c_str(), "bgm\\b1.ogg", FALSE));
        InitEditorBgm();
        ASSERT_TRUE(EditorBgm.IsInitialised());
    }
    void TearDown() override
    {
        EditorBgm.Release();
        SoundEditTest::TearDown();
    }
};

TEST_F(BgmEditTest, ANewBgmShowsTheFirstMusicAndTheStopFirst)
{
    CommandRecord command;
    std::vector<std::string> items;
    const INT_PTR nResult = EditNew(command, IDD_COMMAND_SELECT, CMD_PLAY_BGM, BGM_CAPTION, [&](HWND hDlg) {
        HWND hCombo = GetDlgItem(hDlg, IDC_SOUND_BGM_LIST);
        const int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char szItem[64] = {};
            SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
            items.push_back(szItem);
        }
        EXPECT_EQ(Selection(hDlg, IDC_SOUND_BGM_LIST), 1);
        EXPECT_FALSE(Checked(hDlg, IDC_BGM_LOOP));
        PickItem(hDlg, IDC_SOUND_BGM_LIST, 3);
        ToggleCheck(hDlg, IDC_BGM_LOOP);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(items, (std::vector<std::string>{"BGMの停止", "001 草原", "002 洞窟", "003 城"}));
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 2);
    EXPECT_EQ(command.m_params[0], 3);
    EXPECT_EQ(command.m_params[1], 1);
    EXPECT_FALSE(PreviewPlaying());  // nothing was played
}

// "再生" on the stop does nothing; on the Ogg music it plays on the sound device; on
// music whose file is missing it says so once and the dialog stays.
TEST_F(BgmEditTest, TheTestPlayPlaysTheChosenMusicOrSaysItCannot)
{
    CommandRecord command = PresetCommand(KIND_CASES[1]);
    bool bPlayingOnStop = true, bPlaying = false, bHeard = false, bOpenAfterFailure = false;
    std::vector<std::string> boxesOnStop;
    const INT_PTR nResult = EditExisting(command, BGM_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_SOUND_BGM_LIST, 0);
        Click(hDlg, IDC_BGM_PLAY);
        bPlayingOnStop = PreviewPlaying();
        boxesOnStop = ShownTexts();
        PickItem(hDlg, IDC_SOUND_BGM_LIST, 1);
        Click(hDlg, IDC_BGM_PLAY);
        bPlaying = PreviewPlaying();
        bHeard = PreviewHeard();
        Shot(hDlg, "bgm_play_command_playing.png");
        PickItem(hDlg, IDC_SOUND_BGM_LIST, 2);
        Click(hDlg, IDC_BGM_PLAY);
        bOpenAfterFailure = StillOpen();
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    EXPECT_FALSE(bPlayingOnStop);
    EXPECT_TRUE(boxesOnStop.empty());
    EXPECT_TRUE(bPlaying);
    EXPECT_TRUE(bHeard);
    EXPECT_TRUE(bOpenAfterFailure);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"読み込み失敗！"});
    EXPECT_EQ(nResult, 0);
}

// However the dialog ends after "再生", the music stops with it.
struct EndCase {
    const char* szName;
    int nEnd;  // a button id, IDCANCEL for Escape, 0 for the close box
    INT_PTR nResult;
};

class BgmEndTest : public BgmEditTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BgmEndTest, TheTestPlayStopsWithTheDialog)
{
    const EndCase& c = GetParam();
    CommandRecord command = PresetCommand(KIND_CASES[1]);
    bool bPlaying = false;
    const INT_PTR nResult = EditExisting(command, BGM_CAPTION, [&](HWND hDlg) {
        Click(hDlg, IDC_BGM_PLAY);
        bPlaying = PreviewPlaying();
        if (c.nEnd) Click(hDlg, c.nEnd);
        else PostMessageA(hDlg, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(bPlaying);
    EXPECT_EQ(nResult, c.nResult);
    EXPECT_FALSE(PreviewPlaying());
    EXPECT_EQ(EditorBgm.Vox().PlayingIndex(), -1);
}

const EndCase END_CASES[] = {
    {"Ok", IDC_COMMAND_OK, 1},
    {"Cancel", IDC_COMMAND_CANCEL, 0},
    {"Escape", IDCANCEL, 0},
    {"CloseBox", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Ends, BgmEndTest, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.szName; });

// A dialog object that goes without its window ever having ended stops the music too.
TEST_F(BgmEditTest, ADialogObjectGoingAwayStopsTheTestPlay)
{
    CommandRecord command = PresetCommand(KIND_CASES[1]);
    CommandContext context;
    context.m_lpCommand = &command;
    auto* lpDialog = new BgmPlayCommandDialog(IDD_BGM_PLAY_COMMAND, nullptr, 1, &context, nullptr, nullptr, FALSE);
    ASSERT_TRUE(TestPlayBgmEntry(1));
    EXPECT_TRUE(PreviewPlaying());
    delete lpDialog;
    EXPECT_FALSE(PreviewPlaying());
}

// Without a MIDI device a MIDI music cannot be played: the message, once.
UINT WINAPI NoMidiOut()
{
    return 0;
}

TEST_F(BgmEditTest, AMidiMusicWithoutADeviceSaysItCannotBePlayed)
{
    const MidiOutCountProc pfnOld = SetMidiOutCount(NoMidiOut);
    ProjectDatabases.m_cgBgm[3].m_strPath = "bgm\\b3.mid";
    EXPECT_FALSE(TestPlayBgmEntry(3));
    EXPECT_FALSE(TestPlayBgmEntry(0));
    EXPECT_FALSE(TestPlayBgmEntry(4));
    SetMidiOutCount(pfnOld);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"読み込み失敗！"});
}

// ---- the code ----

// OK takes the code as typed only when the check passes it; else the check's
// messages, the dialog open, the command as it was.
struct CodeCase {
    const char* szName;
    const char* szTyped;
    bool bAccepted;
    std::vector<std::string> messages;
};

class CodeOkTest : public SoundEditTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeOkTest, OkTakesOnlyCodeTheCheckPasses)
{
    const CodeCase& c = GetParam();
    CommandRecord command = PresetCommand(KIND_CASES[2]);
    command.m_text = "sys.score = 1";
    const CommandRecord before = command;
    bool bOpen = false;
    std::string strShown;
    const INT_PTR nResult = EditExisting(command, CODE_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_CODE_TEXT), "sys.score = 1");
        TypeText(hDlg, IDC_CODE_TEXT, c.szTyped);
        Click(hDlg, IDC_COMMAND_OK);
        bOpen = StillOpen();
        strShown = ItemText(hDlg, IDC_CODE_TEXT);
        if (bOpen) Click(hDlg, IDC_COMMAND_CANCEL);
    });
    EXPECT_EQ(ShownTexts(), c.messages);
    if (c.bAccepted) {
        EXPECT_EQ(nResult, 1);
        EXPECT_FALSE(bOpen);
        EXPECT_EQ(command.m_text, c.szTyped);
    } else {
        EXPECT_EQ(nResult, 0);
        EXPECT_TRUE(bOpen);
        EXPECT_EQ(strShown, c.szTyped);  // the text stays as typed
        EXPECT_TRUE(command == before);
    }
}

const CodeCase CODE_CASES[] = {
    {"AddToHp", "hp = hp + 10", true, {}},
    {"RandomIntoCommon", "C5 = rand(0,5)", true, {}},
    {"Empty", "", true, {}},
    {"OperatorWithoutSpaces", "1+2", false, {"定数 \"1+2\" が認識できません！"}},
    {"UnclosedGroup", "(1 + 2", false, {"\")\"が見つかりません！"}},
    {"AssignmentWithoutValue", "hp =", false, {"\"=\" の位置が正しくありません！"}},
    // A status of the system is 0 in the Game whatever the play; a character's is not.
    {"RemainderBySystemStatus", "time % sys.impd", false, {"0除算が行われました！(time % sys.impd)"}},
    {"RemainderBySystemHp", "S128 = C1 % sys.hp", false, {"0除算が行われました！(S128 = C1 % sys.hp)"}},
    {"RemainderByOwnHp", "C1 % my.hp", true, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, CodeOkTest, ::testing::ValuesIn(CODE_CASES),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.szName; });

// The edit takes 100 bytes: of 101 typed, the first 100 are checked and stored.
TEST_F(SoundEditTest, TheCodeKeepsAHundredBytes)
{
    std::string strCode = "C1 = 1";
    for (int i = 0; i < 22; ++i) strCode += " + 1";
    strCode += " + 1234";
    ASSERT_EQ(strCode.size(), 101u);
    CommandRecord command = PresetCommand(KIND_CASES[2]);
    const INT_PTR nResult = EditExisting(command, CODE_CAPTION, [&](HWND hDlg) {
        TypeText(hDlg, IDC_CODE_TEXT, strCode.c_str());
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_text, strCode.substr(0, 100));
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

// The template tells the language: every keyword the check knows, the variables, the
// operators, the function, the range warning and the three examples.
TEST_F(SoundEditTest, TheCodeDialogShowsTheLanguage)
{
    CommandRecord command = PresetCommand(KIND_CASES[2]);
    std::string strHelp;
    EditExisting(command, CODE_CAPTION, [&](HWND hDlg) {
        for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) strHelp += Text(h) + "\n";
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    std::vector<std::string> expected = {"my.", "tg.", "pl.", "sys.", "※myは省略可", "C1～255", "S1～255", "v1～8",
                                         "=　+　-　*　/　%", "rand(最小値,最大値)", "(　)",
                                         "※計算過程で値が-2147483648～2147483647の範囲を超えると正常な結果が得られません！",
                                         "hp = hp + 10\n", "sys.time = tg.v3\n", "C5 = rand(0,5)\n"};
    for (int i = 0; ExprStatusNames[i][0]; ++i) {
        if (ExprStatusNames[i][0] != 'v') expected.push_back(std::string("　") + ExprStatusNames[i]);
    }
    for (int i = 0; ExprSystemValueNames[i][0]; ++i) expected.push_back(std::string("　") + ExprSystemValueNames[i]);
    for (const std::string& strPart : expected) EXPECT_NE(strHelp.find(strPart), std::string::npos) << strPart;
}

// The name input answered with the name.
DialogAction AnswerName(const char* szName)
{
    return [szName](HWND hInput) {
        SetDlgItemTextA(hInput, IDC_INPUT_EDIT, szName);
        Click(hInput, IDC_SMALL_OK);
    };
}

// Renaming from the code dialog: a common variable is written to its file at once; a
// stage variable changes the open stage, which is marked modified, and nothing is
// written. The combos show the new names.
class CodeRenameTest : public SoundEditTest {
protected:
    kstest::EditorHostRecorder m_Host;
};

TEST_F(CodeRenameTest, ACommonVariableIsWrittenAtOnceAndAStageVariableMarksTheStage)
{
    CommandRecord command = PresetCommand(KIND_CASES[2]);
    std::string strCommon, strStage;
    bool bWrittenBeforeStage = false;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script
            .Then(CODE_CAPTION,
                  [&](HWND hDlg) {
                      EXPECT_EQ(ItemText(hDlg, IDC_CODE_COMMON_VARIABLE), "001 共通1");
                      EXPECT_EQ(ItemText(hDlg, IDC_CODE_STAGE_VARIABLE), "001 面1");
                      PickItem(hDlg, IDC_CODE_COMMON_VARIABLE, 2);
                      Click(hDlg, IDC_CODE_COMMON_RENAME);
                  })
            .Then("変数名の入力", AnswerName("残り時間"))
            .Then(CODE_CAPTION,
                  [&](HWND hDlg) {
                      strCommon = ItemText(hDlg, IDC_CODE_COMMON_VARIABLE);
                      bWrittenBeforeStage = kstest::FileExists(GVALINFO_FILE);
                      DeleteFileA(GVALINFO_FILE);
                      PickItem(hDlg, IDC_CODE_STAGE_VARIABLE, 4);
                      Click(hDlg, IDC_CODE_STAGE_RENAME);
                  })
            .Then("変数名の入力", AnswerName("扉の数"))
            .Then(CODE_CAPTION, [&](HWND hDlg) {
                strStage = ItemText(hDlg, IDC_CODE_STAGE_VARIABLE);
                Shot(hDlg, "code_run_command_renamed.png");
                Click(hDlg, IDC_COMMAND_CANCEL);
            });
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(strCommon, "003 残り時間");
    EXPECT_EQ(strStage, "005 扉の数");
    EXPECT_TRUE(bWrittenBeforeStage);
    EXPECT_FALSE(kstest::FileExists(GVALINFO_FILE));  // the stage's rename wrote nothing
    EXPECT_EQ(OpenStage.m_cgStageVar[5].m_strName, "扉の数");
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"StageModified"});
    EXPECT_EQ(GValInfo[3].m_strName, "残り時間");
}

// The common variable's file read back holds the new name among the others.
TEST_F(CodeRenameTest, TheCommonVariablesFileReadBackHoldsTheNewName)
{
    CommandRecord command = PresetCommand(KIND_CASES[2]);
    Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script
            .Then(CODE_CAPTION,
                  [&](HWND hDlg) {
                      PickItem(hDlg, IDC_CODE_COMMON_VARIABLE, 2);
                      Click(hDlg, IDC_CODE_COMMON_RENAME);
                  })
            .Then("変数名の入力", AnswerName("鍵"))
            .Then(CODE_CAPTION, [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    });
    CheckedVector<GValInfoEntry> written;
    ASSERT_EQ(LoadGValInfo(written, GVALINFO_FILE), 1);
    ASSERT_GT(written.Count(), 4);
    EXPECT_EQ(written[3].m_strName, "鍵");
    EXPECT_EQ(written[2].m_strName, "共通2");
    EXPECT_EQ(written[4].m_strName, "共通4");
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

}  // namespace
}  // namespace cmdtest
