// The animation pages of the database window and the pattern dialog: the preview
// pattern and its timing, frames a file may hold that the pattern cannot play, the
// sample that moves only for the kinds with frames, the sample ranges by kind, the
// pattern dialog from either page (the run-command box, the flying offset, an
// animation without frames) and what its OK and Cancel leave; the field tables of the
// three templates in the walk.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/AnimeFields.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/AnimePatternDialog.h"
#include "editor/dataeditors/AnimeSample.h"
#include "editor/dataeditors/DatabaseIds.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::MakeAnime;
using dbtest::TAB_ANIME;
using dbtest::TAB_ANIME_SET;

// The list's element editor constructs the dialog.
static_assert(std::is_constructible<AnimePatternDialog, WORD, WindowBase*, int32_t, WindowGroup*, BoundControl*,
                                    BOOL>::value,
              "the set page's list constructs the pattern dialog as its element editor");

const bool s_AnimeSetWalk = kstest::WalkFieldTable("AnimeSetPage", IDD_ANIME_SET_PAGE, AnimeSetFields);
const bool s_AnimeWalk = kstest::WalkFieldTable("AnimePage", IDD_ANIME_PAGE, AnimeFields);
const bool s_PatternWalk = kstest::WalkFieldTable("AnimePatternDialog", IDD_ANIME_PATTERN, AnimePatternFields);
const bool s_AnimeSetFields = kstest::WalkRecordFields<AnimeSetRecord>({});
const bool s_AnimeFields = kstest::WalkRecordFields<AnimeRecord>({});
const bool s_AnimeFrameFields = kstest::WalkRecordFields<AnimeFrameRecord>({});

std::vector<int32_t> PreviewTicks(int32_t nTicks)
{
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < nTicks; ++i) frames.push_back(PreviewPatternFrame(1));
    return frames;
}

// A display time of 1 is 6 ticks: times 1, 2, 3 make 6 + 12 + 18 = 36 ticks.
TEST(AnimePreview, FramesZeroOneTwoWithTimesOneTwoThreeRepeatEvery36Ticks)
{
    BuildPreviewPattern(MakeAnime("p", {{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(PreviewPatternFrame(0), 0);
    EXPECT_EQ(PreviewPatternFrame(0), 0);  // drawing without a tick does not move it
    const std::vector<int32_t> frames = PreviewTicks(72);
    for (int32_t i = 0; i < 36; ++i) EXPECT_EQ(frames[i], frames[i + 36]) << i;
    int32_t nShown[3] = {};
    for (int32_t i = 0; i < 36; ++i) ++nShown[frames[i]];
    EXPECT_EQ(nShown[0], 6);
    EXPECT_EQ(nShown[1], 12);
    EXPECT_EQ(nShown[2], 18);
    // Every build starts again at the first frame.
    BuildPreviewPattern(MakeAnime("p", {{4, 1}, {5, 1}}));
    EXPECT_EQ(PreviewPatternFrame(0), 4);
}

// A stored frame is any int32: below 0 it is frame 0 (-3 was the pattern's jump, whose
// bad index closed the main window); a time outside 1..9999 is held to it.
TEST(AnimePreview, FramesBelowZeroAreFrameZeroAndTimesAreHeldToTheirRange)
{
    kstest::MainWindowProbe probe;
    BuildPreviewPattern(MakeAnime("p", {{-3, 1}, {-1, 0}, {-2, -5}, {5, 100000}}));
    const CheckedVector<AnimeFrame>& rows = AnimePreviewPattern.Patterns()[0];
    ASSERT_EQ(rows.Count(), 5);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].m_nFrame, 0) << i;
        EXPECT_EQ(rows[i].m_nDuration, 6) << i;
    }
    EXPECT_EQ(rows[3].m_nDuration, 9999 * 6);
    EXPECT_EQ(rows[4].m_nFrame, ANIME_LOOP);
    // Three frames 0 of 6 ticks, then frame 5 for its 59994 ticks.
    const std::vector<int32_t> frames = PreviewTicks(100);
    for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(frames[i], i < 17 ? 0 : 5) << i;
    EXPECT_EQ(probe.TakeCloseRequests(), 0);
    EXPECT_TRUE(IsWindow(probe.Handle()));
}

TEST(AnimePreview, TheSampleRangesFollowTheKind)
{
    ProjectDatabases.m_cgCharaExcBmp.resize(5);
    struct Case {
        int32_t nKind;
        int16_t nNumberMax;
        int16_t nStartMax;
        bool bStart;
        bool bChoose;
    } cases[] = {
        {0, 119, 19, false, true}, {1, 119, 19, true, true}, {2, 119, 19, false, true},
        {3, 119, 19, false, true}, {4, 4, 239, true, false},
    };
    for (const Case& c : cases) {
        const AnimeSampleRanges r = SampleRangesOf(c.nKind);
        EXPECT_EQ(r.nNumberMax, c.nNumberMax) << c.nKind;
        EXPECT_EQ(r.nStartMax, c.nStartMax) << c.nKind;
        EXPECT_EQ(r.bStartEnabled, c.bStart) << c.nKind;
        EXPECT_EQ(r.bChooseEnabled, c.bChoose) << c.nKind;
    }
    // Fewer than two character-specific bitmaps leave the number 1 alone.
    ProjectDatabases.m_cgCharaExcBmp.resize(1);
    EXPECT_EQ(SampleRangesOf(4).nNumberMax, 1);
    ProjectDatabases.m_cgCharaExcBmp.resize(2);
}

class AnimePagesTest : public DatabaseWindowTest {
protected:
    static void SetUpTestSuite() { dbtest::LoadSampleArt(); }

    void SetUp() override
    {
        DatabaseWindowTest::SetUp();
        ProjectDatabases.m_cgCharaExcBmp.resize(3);
    }

    // The animation page open on "歩き" (data index 2, row 1).
    void OpenOnWalk()
    {
        Open();
        ShowTab(TAB_ANIME);
        SelectListRow(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 1);
    }

    // The picture's dots after nTicks idle steps of the window.
    std::vector<uint8_t> PictureAfter(int32_t nTicks)
    {
        for (int32_t i = 0; i < nTicks; ++i) m_lpWindow->OnIdle(1);
        const GdiSurface& s = AnimesPage()->SamplePicture();
        const uint8_t* lpBits = static_cast<const uint8_t*>(s.m_lpBits);
        return std::vector<uint8_t>(lpBits, lpBits + static_cast<size_t>(s.Stride()) * s.m_nHeight);
    }
};

TEST_F(AnimePagesTest, TheSampleMovesForCharactersAndStaysStillForBlocksItemsAndShots)
{
    OpenOnWalk();
    const HWND hPage = PageWnd(TAB_ANIME);
    for (int nKind : {1, 0, 2, 3}) {
        PickItem(hPage, IDC_SAMPLE_KIND, nKind);  // the command starts the preview again
        const std::vector<uint8_t> first = PictureAfter(1);
        const std::vector<uint8_t> second = PictureAfter(6);
        const std::vector<uint8_t> third = PictureAfter(12);
        const bool bMoved = first != second || second != third;
        EXPECT_EQ(bMoved, nKind == 1) << nKind;
        if (nKind == 1) Shot(hPage, "database_anime_sample.png");
    }
}

// "一覧" on either animation page: the cell clicked is the sample's number at once, in
// the sample drawn and in the element edited.
TEST_F(AnimePagesTest, APickFromTheListIsTheSampleAtOnce)
{
    Open();
    for (int32_t nTab : {TAB_ANIME_SET, TAB_ANIME}) {
        SCOPED_TRACE(nTab);
        ShowTab(nTab);
        const HWND hPage = PageWnd(nTab);
        PickItem(hPage, IDC_SAMPLE_KIND, 1);
        StepWhenUp<GraphicDialog> pick([](HWND hDlg) {
            SendMessageA(hDlg, WM_MOUSEMOVE, 0, MAKELPARAM(40, 70));
            SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 70));
        });
        Click(hPage, IDC_SAMPLE_CHOOSE);
        Pump();
        EXPECT_EQ(ItemText(hPage, IDC_SAMPLE_NUMBER), "17");
        if (nTab == TAB_ANIME_SET) {
            EXPECT_EQ(SetPage()->SampleView(0).nNumber, 17);
            ASSERT_FALSE(SetPage()->Editor().m_cgAnime.empty());
            EXPECT_EQ(SetPage()->Editor().m_cgAnime[0].m_nSampleNo, 17);
        } else {
            EXPECT_EQ(AnimesPage()->SampleView(0).nNumber, 17);
            EXPECT_EQ(AnimesPage()->Editor().m_nSampleNo, 17);
        }
    }
}

// A stored frame of -3 on the page: the sample shows frame 0 and the Editor lives.
TEST_F(AnimePagesTest, AStoredFrameOfMinusThreeIsDrawnAsFrameZero)
{
    kstest::MainWindowProbe probe;
    ProjectDatabases.m_cgAnime[2] = MakeAnime("壊れ", {{-3, 1}, {-3, 2}}, 1, 1, 0);
    OpenOnWalk();
    for (int32_t i = 0; i < 40; ++i) m_lpWindow->OnIdle(1);
    EXPECT_EQ(AnimesPage()->SampleView(PreviewPatternFrame(0)).nFrame, 0);
    Pump();
    EXPECT_TRUE(IsWindow(probe.Handle()));
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

// "専用bmp" with a number past the last character-specific bitmap (2 here): the
// number is held to it, and the held number is stored.
TEST_F(AnimePagesTest, TheNumberIsClampedWhenTheKindBecomesACharacterSpecificBitmap)
{
    ProjectDatabases.m_cgAnime[2].m_nSampleNo = 50;
    OpenOnWalk();
    const HWND hPage = PageWnd(TAB_ANIME);
    EXPECT_EQ(ItemText(hPage, IDC_SAMPLE_NUMBER), "50");
    PickItem(hPage, IDC_SAMPLE_KIND, 4);
    EXPECT_EQ(ItemText(hPage, IDC_SAMPLE_NUMBER), "2");
    EXPECT_EQ(AnimesPage()->Work()[2].m_nSampleNo, 2);
    EXPECT_EQ(AnimesPage()->Work()[2].m_cSampleKind, 4);
    EXPECT_TRUE(Enabled(hPage, IDC_SAMPLE_START));
    EXPECT_FALSE(Enabled(hPage, IDC_SAMPLE_CHOOSE));
    TypeText(hPage, IDC_SAMPLE_START, "200");
    EXPECT_EQ(ItemText(hPage, IDC_SAMPLE_START), "200");
    PickItem(hPage, IDC_SAMPLE_KIND, 0);
    EXPECT_FALSE(Enabled(hPage, IDC_SAMPLE_START));
    EXPECT_FALSE(Enabled(hPage, IDC_SAMPLE_START_SPIN));
    EXPECT_TRUE(Enabled(hPage, IDC_SAMPLE_CHOOSE));
    EXPECT_EQ(ItemText(hPage, IDC_SAMPLE_START), "19");
}

// From the set page on "飛行": the run-command box is disabled, the animation shows
// the first one's sample, and the still preview adds the flying offset typed in the
// page (not yet stored).
TEST_F(AnimePagesTest, ThePatternDialogFromTheSetPageOnFlyingAddsTheTypedOffset)
{
    Open();
    const HWND hSet = PageWnd(TAB_ANIME_SET);
    PickItem(hSet, IDC_SAMPLE_KIND, 1);
    TypeText(hSet, IDC_SAMPLE_NUMBER, "3");
    TypeText(hSet, IDC_SAMPLE_START, "2");
    TypeText(hSet, IDC_SET_FLY, "7");
    SelectSingleRow(hSet, IDC_SET_ANIMES, 2);
    EXPECT_EQ(SetPage()->SampleView(0).nFrame, 9);
    SelectSingleRow(hSet, IDC_SET_ANIMES, 0);
    EXPECT_EQ(SetPage()->SampleView(0).nFrame, 2);
    SelectSingleRow(hSet, IDC_SET_ANIMES, 2);
    bool bRunEnabled = true;
    bool bAdds = false;
    AnimeSampleView view;
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            EXPECT_EQ(Text(hDlg), "アニメパターン");
            bRunEnabled = Enabled(hDlg, IDC_PATTERN_RUN);
            TypeText(hDlg, IDC_PATTERN_FRAME, "4");
            bAdds = AnimePatternDialog::Live()->AddsFlyOffset();
            view = AnimePatternDialog::Live()->PreviewView();
            Shot(hDlg, "anime_pattern_dialog.png");
            Click(hDlg, IDC_DATA_CANCEL);
        });
        Click(hSet, IDC_SET_EDIT_FRAMES);
    }
    EXPECT_FALSE(bRunEnabled);
    EXPECT_TRUE(bAdds);
    EXPECT_EQ(view.nKind, 1);
    EXPECT_EQ(view.nNumber, 3);
    EXPECT_EQ(view.nFrame, 2 + 4 + 7);
    const AnimeRecord& flying = SetPage()->Work()[0].m_cgAnime[2];
    EXPECT_EQ(flying.m_nSampleNo, 3);
    EXPECT_EQ(flying.m_nStartFrame, 2);
    EXPECT_EQ(flying.m_cgFrame.Count(), 1);
    EXPECT_EQ(flying.m_cgFrame[0].m_nFrame, 0);  // Cancel kept the frames
}

TEST_F(AnimePagesTest, ThePatternDialogFromTheAnimationPageRunsCommandsAndAddsNoOffset)
{
    OpenOnWalk();
    bool bRunEnabled = false;
    bool bAdds = true;
    AnimeSampleView view;
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            bRunEnabled = Enabled(hDlg, IDC_PATTERN_RUN);
            bAdds = AnimePatternDialog::Live()->AddsFlyOffset();
            SelectListRow(hDlg, IDC_PATTERN_LIST, 2);
            view = AnimePatternDialog::Live()->PreviewView();
            Click(hDlg, IDC_DATA_CANCEL);
        });
        Click(PageWnd(TAB_ANIME), IDC_ANIME_EDIT_PATTERN);
    }
    EXPECT_TRUE(bRunEnabled);
    EXPECT_FALSE(bAdds);
    EXPECT_EQ(view.nFrame, 2);
    EXPECT_EQ(view.nNumber, 1);
}

// The frames edited: each row's own values in the controls, "実行 %d-%d" for a frame
// that runs the command, a frame inserted; OK stores them, Cancel does not.
TEST_F(AnimePagesTest, ThePatternDialogStoresTheFramesOnOkOnly)
{
    for (const int nEnd : {IDC_DATA_OK, IDC_DATA_CANCEL}) {
        AnimeRecord anime = MakeAnime("a", {{0, 1}, {5, 2}});
        EditedAnimation = &anime;
        std::vector<std::string> rows;
        std::string strFirst;
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            SelectListRow(hDlg, IDC_PATTERN_LIST, 1);
            EXPECT_EQ(ItemText(hDlg, IDC_PATTERN_FRAME), "5");
            EXPECT_EQ(ItemText(hDlg, IDC_PATTERN_TIME), "2");
            TypeText(hDlg, IDC_PATTERN_FRAME, "8");
            ToggleCheck(hDlg, IDC_PATTERN_RUN);
            SelectListRow(hDlg, IDC_PATTERN_LIST, 0);
            strFirst = ItemText(hDlg, IDC_PATTERN_FRAME) + "-" + ItemText(hDlg, IDC_PATTERN_TIME);
            Click(hDlg, IDC_PATTERN_INSERT);
            for (int nRow = 0; nRow < 3; ++nRow) rows.push_back(ListRowText(hDlg, IDC_PATTERN_LIST, nRow));
            Click(hDlg, nEnd);
        });
        AnimePatternDialog dialog(IDD_ANIME_PATTERN, nullptr, 1, nullptr, nullptr, FALSE);
        const INT_PTR nResult = dialog.DoModal(0);
        EXPECT_EQ(strFirst, "0-1");
        EXPECT_EQ(rows, (std::vector<std::string>{"0-1", "0-1", "実行 8-2"}));
        if (nEnd == IDC_DATA_OK) {
            EXPECT_EQ(nResult, IDOK);
            ASSERT_EQ(anime.m_cgFrame.Count(), 3);
            EXPECT_EQ(anime.m_cgFrame[2].m_nFrame, 8);
            EXPECT_EQ(anime.m_cgFrame[2].m_nTime, 2);
            EXPECT_EQ(anime.m_cgFrame[2].m_bRunCommand, 1);
        } else {
            EXPECT_EQ(nResult, 0);
            ASSERT_EQ(anime.m_cgFrame.Count(), 2);
            EXPECT_EQ(anime.m_cgFrame[1].m_nFrame, 5);
            EXPECT_EQ(anime.m_cgFrame[1].m_bRunCommand, 0);
        }
        EditedAnimation = nullptr;
    }
}

TEST_F(AnimePagesTest, AnAnimationWithoutFramesGetsOneFrameEvenOnCancel)
{
    AnimeRecord anime;
    anime.m_cgFrame.clear();
    EditedAnimation = &anime;
    StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) { Click(hDlg, IDC_DATA_CANCEL); });
    AnimePatternDialog dialog(IDD_ANIME_PATTERN, nullptr, 1, nullptr, nullptr, FALSE);
    EXPECT_EQ(dialog.DoModal(0), 0);
    EditedAnimation = nullptr;
    ASSERT_EQ(anime.m_cgFrame.Count(), 1);
    EXPECT_EQ(anime.m_cgFrame[0].m_nFrame, 0);
    EXPECT_EQ(anime.m_cgFrame[0].m_nTime, 1);
    EXPECT_EQ(anime.m_cgFrame[0].m_bRunCommand, 0);
}

// OK from either page: the set page's row shows the new count of frames, and the
// frames reach the working copy (not the project before an apply).
TEST_F(AnimePagesTest, OkInThePatternDialogReachesTheWorkingCopyOfEitherPage)
{
    Open();
    const HWND hSet = PageWnd(TAB_ANIME_SET);
    SelectSingleRow(hSet, IDC_SET_ANIMES, 1);
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            Click(hDlg, IDC_PATTERN_INSERT);
            Click(hDlg, IDC_DATA_OK);
        });
        SendMessageA(hSet, WM_COMMAND, MAKEWPARAM(IDC_SET_ANIMES, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(hSet, IDC_SET_ANIMES)));
    }
    EXPECT_EQ(ListRowText(hSet, IDC_SET_ANIMES, 1), "立ち移動 ×2");
    EXPECT_EQ(SetPage()->Work()[0].m_cgAnime[1].m_cgFrame.Count(), 2);
    EXPECT_EQ(ProjectDatabases.m_cgAnimeSet[0].m_cgAnime[1].m_cgFrame.Count(), 1);

    ShowTab(TAB_ANIME);
    SelectListRow(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 1);
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            SelectListRow(hDlg, IDC_PATTERN_LIST, 2);
            Click(hDlg, IDC_PATTERN_DELETE);
            Click(hDlg, IDC_DATA_OK);
        });
        Click(PageWnd(TAB_ANIME), IDC_ANIME_EDIT_PATTERN);
    }
    EXPECT_EQ(AnimesPage()->Work()[2].m_cgFrame.Count(), 2);
    EXPECT_EQ(ProjectDatabases.m_cgAnime[2].m_cgFrame.Count(), 3);
    // The preview plays the new frames from the first.
    EXPECT_EQ(AnimePreviewPattern.Patterns()[0].Count(), 3);
}

// "新規" leaves the new record as the list's selection: on the animation tab
// "パターンの編集" opens the pattern dialog on the new animation at once, and its OK
// stores the frames into it; on the set tab "編集" opens it on an animation of the new
// set. The records selected before keep their frames.
TEST_F(AnimePagesTest, AfterNewThePatternDialogOpensOnTheNewRecord)
{
    OpenOnWalk();
    const HWND hPage = PageWnd(TAB_ANIME);
    Click(hPage, IDC_DB_NEW);
    const int32_t nNew = AnimesPage()->Work().Count() - 1;
    bool bOpened = false;
    bool bOnNew = false;
    std::vector<std::string> rows;
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            bOpened = true;
            bOnNew = EditedAnimation == &AnimesPage()->Editor() && AnimesPage()->List().GetCurDataIndex() == nNew;
            rows = RecordRows(hDlg, IDC_PATTERN_LIST);
            Shot(hDlg, "database_anime_new_pattern.png");
            Click(hDlg, IDC_PATTERN_INSERT);
            Click(hDlg, IDC_DATA_OK);
        });
        Click(hPage, IDC_ANIME_EDIT_PATTERN);
    }
    EXPECT_TRUE(bOpened);
    EXPECT_TRUE(bOnNew);
    EXPECT_EQ(rows, std::vector<std::string>{"0-1"});  // a new animation's one frame
    EXPECT_EQ(AnimesPage()->Work()[nNew].m_cgFrame.Count(), 2);
    EXPECT_EQ(AnimesPage()->Work()[2].m_cgFrame.Count(), 3);

    ShowTab(TAB_ANIME_SET);
    const HWND hSet = PageWnd(TAB_ANIME_SET);
    SelectListRow(hSet, IDC_ANIME_SET_LIST, 0);
    Click(hSet, IDC_DB_NEW);
    const int32_t nNewSet = SetPage()->Work().Count() - 1;
    SelectSingleRow(hSet, IDC_SET_ANIMES, 1);
    bOpened = false;
    {
        StepWhenUp<AnimePatternDialog> step([&](HWND hDlg) {
            bOpened = true;
            Click(hDlg, IDC_PATTERN_INSERT);
            Click(hDlg, IDC_DATA_OK);
        });
        Click(hSet, IDC_SET_EDIT_FRAMES);
    }
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(SetPage()->Work()[nNewSet].m_cgAnime[1].m_cgFrame.Count(), 2);
    EXPECT_EQ(SetPage()->Work()[0].m_cgAnime[1].m_cgFrame.Count(), 1);
}

}  // namespace
