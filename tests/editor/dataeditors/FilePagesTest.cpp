// The four file pages of the database window (character-specific bitmaps, pictures,
// sound effects, music): the name that follows the file name, "参照" with a file in
// the project folder and on another drive, "再生" on the sound and music pages, the
// bitmap surfaces rebuilt at every apply, the giant size kept; the field tables of
// the four templates in the walk.
#include <windows.h>
#include <mmsystem.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/FileFields.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/dataeditors/FilePageIds.h"
#include "library/core/PathUtil.h"
#include "library/sound/MciPlayer.h"
#include "library/window/FileDialog.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::TAB_BGM;
using dbtest::TAB_CHARA_EXC_BMP;
using dbtest::TAB_PICTURE;
using dbtest::TAB_SOUND;

const bool s_CharaExcBmpWalk = kstest::WalkFieldTable("CharaExcBmpPage", IDD_CHARA_EXC_BMP_PAGE, CharaExcBmpFields);
const bool s_PictureWalk = kstest::WalkFieldTable("PicturePage", IDD_PICTURE_PAGE, PictureFields);
const bool s_SoundWalk = kstest::WalkFieldTable("SoundPage", IDD_SOUND_PAGE, SoundFields);
const bool s_BgmWalk = kstest::WalkFieldTable("BgmPage", IDD_BGM_PAGE, BgmFields);
const bool s_CharaExcBmpFields = kstest::WalkRecordFields<CharaExcBmpRecord>({});
const bool s_PictureFields = kstest::WalkRecordFields<PictureRecord>({});
const bool s_SoundFields = kstest::WalkRecordFields<SoundRecord>({});
const bool s_BgmFields = kstest::WalkRecordFields<BgmRecord>({});

// The open dialog's answer: the path of the file the user chose, and what it was
// asked with.
struct ChosenFile {
    static std::string s_strPath;
    static std::string s_strFolder;
    static std::string s_strTitle;
    static int32_t Answer(int32_t, const char* szInitialDir, const char* szTitle, char* szFile, size_t nSize)
    {
        s_strFolder = szInitialDir ? szInitialDir : "";
        s_strTitle = szTitle ? szTitle : "";
        lstrcpynA(szFile, s_strPath.c_str(), static_cast<int>(nSize));
        return 1;
    }
};
std::string ChosenFile::s_strPath;
std::string ChosenFile::s_strFolder;
std::string ChosenFile::s_strTitle;

// MCI as the sound preview reaches it: "open FILE" and "play" recorded.
class MciRecorder {
public:
    MciRecorder() : m_pfnOld(SetMciSendCommand(Send)) { s_lpThis = this; }
    ~MciRecorder()
    {
        SetMciSendCommand(m_pfnOld);
        s_lpThis = nullptr;
    }
    std::vector<std::string> m_Calls;

private:
    static MCIERROR WINAPI Send(MCIDEVICEID, UINT uMsg, DWORD_PTR, DWORD_PTR dwParam)
    {
        if (uMsg == MCI_OPEN) {
            auto* lpOpen = reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam);
            s_lpThis->m_Calls.push_back(std::string("open ") + lpOpen->lpstrElementName);
            lpOpen->wDeviceID = 7;
        } else if (uMsg == MCI_PLAY) {
            s_lpThis->m_Calls.push_back("play");
        }
        return 0;
    }
    static MciRecorder* s_lpThis;
    MciSendCommandProc m_pfnOld;
};
MciRecorder* MciRecorder::s_lpThis = nullptr;

std::vector<std::string> BoxTexts()
{
    std::vector<std::string> texts;
    for (const kstest::ShownBox& box : kstest::MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
    return texts;
}

class FilePagesTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        DatabaseWindowTest::SetUp();
        m_pfnOldAnswer = SetFileDialogAnswer(ChosenFile::Answer);
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        SetFileDialogAnswer(m_pfnOldAnswer);
        DatabaseWindowTest::TearDown();
    }

    template <class TPage>
    TPage* Page(int32_t nTab) const
    {
        return m_lpWindow ? dynamic_cast<TPage*>(m_lpWindow->PageOfTab(nTab)) : nullptr;
    }
    // The window open on a tab, its first record current.
    HWND OpenOn(int32_t nTab)
    {
        Open();
        ShowTab(nTab);
        return PageWnd(nTab);
    }

    FileDialogAnswer m_pfnOldAnswer = nullptr;
};

// The name follows the file name while the box is ticked, only for a path with an
// extension, and only its last extension goes; clearing the box keeps the name.
TEST_F(FilePagesTest, TheTickedBoxNamesTheRecordAfterThePathsFileName)
{
    struct Case {
        const char* szPath;
        const char* szName;
    } cases[] = {
        {"bmp\\picture\\title.bmp", "title"},
        {"wave\\beep", "元の名前"},
        {"bmp\\picture\\a.b.bmp", "a.b"},
    };
    for (const Case& c : cases) {
        const HWND hPage = OpenOn(TAB_PICTURE);
        TypeText(hPage, IDC_DB_NAME, "元の名前");
        TypeText(hPage, IDC_FILE_PATH, c.szPath);
        EXPECT_TRUE(Enabled(hPage, IDC_DB_NAME));
        ToggleCheck(hPage, IDC_FILE_SAME_NAME);
        EXPECT_EQ(Text(GetDlgItem(hPage, IDC_DB_NAME)), c.szName) << c.szPath;
        EXPECT_FALSE(Enabled(hPage, IDC_DB_NAME)) << c.szPath;
        const PicturePage* lpPage = Page<PicturePage>(TAB_PICTURE);
        ASSERT_NE(nullptr, lpPage);
        EXPECT_EQ(lpPage->Work()[1].m_strName, c.szName) << c.szPath;
        EXPECT_EQ(lpPage->Work()[1].m_bSameAsFileName, 1);
        ToggleCheck(hPage, IDC_FILE_SAME_NAME);
        EXPECT_TRUE(Enabled(hPage, IDC_DB_NAME)) << c.szPath;
        EXPECT_EQ(Text(GetDlgItem(hPage, IDC_DB_NAME)), c.szName) << c.szPath;
        Press(PSBTN_CANCEL);
        ASSERT_EQ(nullptr, m_lpWindow);
    }
}

// A stored record with the box ticked shows its name edit greyed at once.
TEST_F(FilePagesTest, AStoredTickedBoxGreysTheNameWhenThePageIsFirstShown)
{
    ProjectDatabases.m_cgBgm.resize(2);
    ProjectDatabases.m_cgBgm[1].m_strName = "stage";
    ProjectDatabases.m_cgBgm[1].m_strPath = "bgm\\stage.mid";
    ProjectDatabases.m_cgBgm[1].m_bSameAsFileName = 1;
    const HWND hPage = OpenOn(TAB_BGM);
    EXPECT_FALSE(Enabled(hPage, IDC_DB_NAME));
    EXPECT_EQ(ListRowText(hPage, IDC_BGM_LIST, 0), "1 stage");
}

// "参照" asks with the page's folder and title; the file, made relative to the
// project folder, goes into the path and (sound page) at once into the record.
TEST_F(FilePagesTest, BrowseStoresTheChosenFileRelativeToTheProjectFolder)
{
    ChosenFile::s_strPath = m_pDir->Path() + "\\wave\\beep.wav";
    char szExpected[MAX_PATH] = {};
    lstrcpynA(szExpected, ChosenFile::s_strPath.c_str(), MAX_PATH);
    ASSERT_EQ(1, MakeRelativePath(szExpected));
    const HWND hPage = OpenOn(TAB_SOUND);
    ToggleCheck(hPage, IDC_FILE_SAME_NAME);
    Click(hPage, IDC_FILE_BROWSE);
    EXPECT_EQ(ChosenFile::s_strFolder, "wave");
    EXPECT_EQ(ChosenFile::s_strTitle, "効果音の選択");
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_FILE_PATH)), szExpected);
    const SoundPage* lpPage = Page<SoundPage>(TAB_SOUND);
    ASSERT_NE(nullptr, lpPage);
    EXPECT_EQ(lpPage->Work()[1].m_strPath, szExpected);
    EXPECT_EQ(lpPage->Work()[1].m_strName, "beep");
    EXPECT_TRUE(ApplyEnabled());
    Press(PSBTN_OK);
    CheckedVector<SoundRecord> sounds;
    ASSERT_EQ(1, LoadDatabaseFile(sounds, PathTable[PATH_SOUND]));
    ASSERT_GE(sounds.Count(), 2);
    EXPECT_EQ(sounds[1].m_strName, "beep");
    EXPECT_EQ(sounds[1].m_strPath, szExpected);
}

TEST_F(FilePagesTest, EachPageBrowsesInItsOwnFolderWithItsOwnTitle)
{
    struct Case {
        int32_t nTab;
        const char* szFolder;
        const char* szTitle;
        const char* szFilter;
        const char* szDefExt;
    } cases[] = {
        {TAB_CHARA_EXC_BMP, "bmp\\chara_sp\\", "専用bmpの選択", "BitmapFile ( *.bmp )|*.bmp|", "bmp"},
        {TAB_PICTURE, "bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )|*.bmp|", "bmp"},
        {TAB_SOUND, "wave", "効果音の選択", "WaveFile ( *.wav )|*.wav|", "wav"},
        {TAB_BGM, "bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )|*.mid;*.ogg|", "mid;ogg"},
    };
    ChosenFile::s_strPath = "bmp\\x.bmp";
    Open();
    for (const Case& c : cases) {
        ShowTab(c.nTab);
        Click(PageWnd(c.nTab), IDC_FILE_BROWSE);
        EXPECT_EQ(ChosenFile::s_strFolder, c.szFolder) << c.nTab;
        EXPECT_EQ(ChosenFile::s_strTitle, c.szTitle) << c.nTab;
        // The open dialog, with the filter the user picks from.
        const FileDialogRequest& asked = LastFileDialogRequest();
        EXPECT_EQ(0, asked.bSave) << c.nTab;
        EXPECT_EQ(c.szFilter, asked.strFilter) << c.nTab;
        EXPECT_EQ(c.szDefExt, asked.strDefExt) << c.nTab;
    }
}

// A file on a drive no relative path reaches ends the command: nothing stored, the
// sheet not told of a change.
TEST_F(FilePagesTest, AFileOnAnotherDriveIsIgnored)
{
    const char cHere = static_cast<char>(toupper(static_cast<unsigned char>(m_pDir->Path()[0])));
    const char cDrive = cHere == 'Z' ? 'C' : 'Z';
    ChosenFile::s_strPath = std::string(1, cDrive) + ":\\other\\far.bmp";
    const HWND hPage = OpenOn(TAB_PICTURE);
    Press(PSBTN_APPLYNOW);
    ASSERT_FALSE(ApplyEnabled());
    Click(hPage, IDC_FILE_BROWSE);
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_FILE_PATH)), "");
    EXPECT_EQ(Page<PicturePage>(TAB_PICTURE)->Work()[1].m_strPath, "");
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(BoxTexts().empty());
}

// "再生" on the sound page: nothing for an empty path; the record's WAV on slot 0.
TEST_F(FilePagesTest, PlayOnTheSoundPagePlaysTheRecordsFileOnSlotZero)
{
    const char* const names[] = {"wave\\free.wav", nullptr};
    MciRecorder mci;
    MciPlayer::Init(&SoundPreview);
    ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", names));
    mci.m_Calls.clear();
    const HWND hPage = OpenOn(TAB_SOUND);
    Click(hPage, IDC_FILE_PLAY);
    EXPECT_TRUE(mci.m_Calls.empty());
    TypeText(hPage, IDC_FILE_PATH, "wave\\coin.wav");
    Click(hPage, IDC_FILE_PLAY);
    EXPECT_EQ(mci.m_Calls, (std::vector<std::string>{"open wave\\coin.wav", "play"}));
    EXPECT_EQ(SoundPreview.m_nCurrent, 0);
    EXPECT_TRUE(BoxTexts().empty());
    MciPlayer::Destroy(&SoundPreview);
}

bool s_bBgmPlays = false;
std::vector<std::string> s_BgmPlayed;
bool FakePlayBgm(const char* szPath)
{
    s_BgmPlayed.push_back(szPath);
    return s_bBgmPlays;
}

// "再生" on the music page: nothing for an empty path; a file that cannot be played
// gives its message and ends the command (the sheet not told of a change).
TEST_F(FilePagesTest, PlayOnTheMusicPageReportsAFileThatCannotBePlayed)
{
    bool (*pfnOld)(const char*) = BgmPage::PlayBgm;
    BgmPage::PlayBgm = FakePlayBgm;
    s_BgmPlayed.clear();
    ProjectDatabases.m_cgBgm.resize(3);
    ProjectDatabases.m_cgBgm[2].m_strPath = "bgm\\bad.ogg";
    const HWND hPage = OpenOn(TAB_BGM);
    Click(hPage, IDC_FILE_PLAY);
    EXPECT_TRUE(s_BgmPlayed.empty());
    SelectListRow(hPage, IDC_BGM_LIST, 1);
    Press(PSBTN_APPLYNOW);
    ASSERT_FALSE(ApplyEnabled());
    s_bBgmPlays = false;
    Click(hPage, IDC_FILE_PLAY);
    EXPECT_EQ(s_BgmPlayed, (std::vector<std::string>{"bgm\\bad.ogg"}));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"読み込み失敗！"}));
    EXPECT_FALSE(ApplyEnabled());
    s_bBgmPlays = true;
    Click(hPage, IDC_FILE_PLAY);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(ApplyEnabled());
    BgmPage::PlayBgm = pfnOld;
}

// Every apply rebuilds the surfaces, also with the tab never shown: a missing bitmap
// gives both messages once per pass, and the databases are still written.
TEST_F(FilePagesTest, ApplyWithAMissingBitmapGivesBothMessagesTwiceAndWritesTheFiles)
{
    ProjectDatabases.m_cgCharaExcBmp.resize(2);
    ProjectDatabases.m_cgCharaExcBmp[1].m_strPath = "bmp\\chara_sp\\missing.bmp";
    Open();
    TypeText(PageWnd(dbtest::TAB_ANIME_SET), IDC_DB_NAME, "書いた");
    Press(PSBTN_APPLYNOW);
    // The bitmap reader's own message comes first.
    const std::string strRead = "bmp\\chara_sp\\missing.bmp が読み込めません！";
    const std::string strLoad = "bmp\\chara_sp\\missing.bmp の読み込みに失敗！";
    const std::string strMade = "キャラの専用bmpの生成に失敗しました！";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{strRead, strLoad, strMade, strRead, strLoad, strMade}));
    CheckedVector<AnimeSetRecord> sets;
    ASSERT_EQ(1, LoadDatabaseFile(sets, PathTable[PATH_ANIME_SET]));
    EXPECT_EQ(sets[0].m_strName, "書いた");
    CheckedVector<CharaExcBmpRecord> bitmaps;
    ASSERT_EQ(1, LoadDatabaseFile(bitmaps, PathTable[PATH_CHARA_EXC_BMP]));
    ASSERT_EQ(bitmaps.Count(), 2);
    EXPECT_EQ(bitmaps[1].m_strPath, "bmp\\chara_sp\\missing.bmp");
}

// The giant size: greyed while "巨大キャラ" is clear; a stored size outside 2..10 is
// kept through an OK; a size in range shows its item.
TEST_F(FilePagesTest, TheGiantSizeIsGreyedWithoutTheBoxAndASizeOutsideItsItemsIsKept)
{
    ProjectDatabases.m_cgCharaExcBmp.resize(3);
    ProjectDatabases.m_cgCharaExcBmp[1].m_nGiantSize = 15;
    ProjectDatabases.m_cgCharaExcBmp[2].m_nGiantSize = 3;
    ProjectDatabases.m_cgCharaExcBmp[2].m_bGiant = 1;
    const HWND hPage = OpenOn(TAB_CHARA_EXC_BMP);
    EXPECT_FALSE(Enabled(hPage, IDC_FILE_GIANT_SIZE));
    ToggleCheck(hPage, IDC_FILE_GIANT);
    EXPECT_TRUE(Enabled(hPage, IDC_FILE_GIANT_SIZE));
    TypeText(hPage, IDC_DB_NAME, "巨大");
    SelectListRow(hPage, IDC_CHARA_EXC_BMP_LIST, 1);
    EXPECT_EQ(Selection(hPage, IDC_FILE_GIANT_SIZE), 1);
    EXPECT_EQ(ItemText(hPage, IDC_FILE_GIANT_SIZE), "×9");
    Press(PSBTN_OK);
    CheckedVector<CharaExcBmpRecord> bitmaps;
    ASSERT_EQ(1, LoadDatabaseFile(bitmaps, PathTable[PATH_CHARA_EXC_BMP]));
    ASSERT_EQ(bitmaps.Count(), 3);
    EXPECT_EQ(bitmaps[1].m_strName, "巨大");
    EXPECT_EQ(bitmaps[1].m_bGiant, 1);
    EXPECT_EQ(bitmaps[1].m_nGiantSize, 15);
    EXPECT_EQ(bitmaps[2].m_nGiantSize, 3);
}

TEST_F(FilePagesTest, TheFourPagesShowTheirRecords)
{
    ProjectDatabases.m_cgPicture.resize(2);
    ProjectDatabases.m_cgPicture[1].m_strName = "タイトル";
    ProjectDatabases.m_cgPicture[1].m_strPath = "bmp\\picture\\title.bmp";
    Open();
    for (int32_t nTab : {TAB_CHARA_EXC_BMP, TAB_PICTURE, TAB_SOUND, TAB_BGM}) {
        ShowTab(nTab);
        ASSERT_NE(nullptr, PageWnd(nTab)) << nTab;
        EXPECT_NE(nullptr, GetDlgItem(PageWnd(nTab), DatabaseTabs[nTab].wListId)) << nTab;
    }
    ShowTab(TAB_PICTURE);
    EXPECT_EQ(Text(GetDlgItem(PageWnd(TAB_PICTURE), IDC_FILE_PATH)), "bmp\\picture\\title.bmp");
    Shot(PageWnd(TAB_PICTURE), "database_picture_page.png");
    ShowTab(TAB_CHARA_EXC_BMP);
    Shot(PageWnd(TAB_CHARA_EXC_BMP), "database_chara_exc_bmp_page.png");
    ShowTab(TAB_SOUND);
    Shot(PageWnd(TAB_SOUND), "database_sound_page.png");
}

}  // namespace
