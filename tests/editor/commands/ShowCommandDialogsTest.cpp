// The dialogs of character kinds 25 to 33 (item kinds 10 to 18) through the choosers
// on a page's command list: the graphic change with its preview and graphic list, the
// animation set and animation, the effects, the picture, the screen colour with its
// swatch and the background.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/ShowCommandDialogIds.h"
#include "editor/commands/CommandGraphicPicker.h"
#include "editor/commands/ShowCommandDialogs.h"
#include "editor/controls/CellDrawing.h"
#include "editor/controls/StandardSurfaces.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// ---- the walk ----

// Every dialog here edits the parameters alone.
#define PARAMS_ONLY                                                                                   \
    C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_sound>(),                        \
        C::Member<&CommandRecord::m_soundOnScreenOnly>(), C::Member<&CommandRecord::m_anime>(),       \
        C::Member<&CommandRecord::m_time>(), C::Member<&CommandRecord::m_cloneTime>(),                \
        C::Member<&CommandRecord::m_parallel>()

// Entries in the databases that the lists without a caption row show.
template <class TRecord>
void AtLeast(CheckedVector<TRecord>& records, int32_t nCount)
{
    // Only grows a database: with 1 entry, AtLeast(records, 3) resizes to 3 entries, while a
    // database of 5 entries keeps all 5 untouched.
    if (records.Count() < nCount) records.Resize(nCount);
}

// Preparation passed to WalkCommandKind for the two animation kinds only; both command arguments
// go unused, and it just makes sure each of the two animation databases holds at least three
// entries before the walk opens the dialog.
void PrepareAnimeLists(CommandRecord&, CommandLocals&)
{
    AtLeast(ProjectDatabases.m_cgAnimeSet, 3);
    AtLeast(ProjectDatabases.m_cgAnime, 3);
}

// Each walk is a namespace-scope const bool, so WalkCommandKind runs during static initialisation,
// before any test body; the value is kept only to give the call a place to run. The nine walks
// cover the same nine kinds as KIND_CASES below.
const bool s_GraphicChangeWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_CHANGE_GRAPHIC, {PARAMS_ONLY});
// Only the animation-set and animation kinds take the preparation hook, because their lists are
// filled from the animation databases.
const bool s_AnimeSetChangeWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_CHANGE_ANIME_SET, {PARAMS_ONLY}, &PrepareAnimeLists);
const bool s_AnimeRunWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_ANIME, {PARAMS_ONLY}, &PrepareAnimeLists);
const bool s_EffectRunWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_EFFECT, {PARAMS_ONLY});
const bool s_CharaEffectRunWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_CHARA_EFFECT, {PARAMS_ONLY});
const bool s_ScreenEffectRunWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_PLAY_SCR_EFFECT, {PARAMS_ONLY});
const bool s_PictureShowWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SHOW_PICTURE, {PARAMS_ONLY});
const bool s_ScreenColorWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SCREEN_COLOUR, {PARAMS_ONLY});
const bool s_BackgroundChangeWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_CHANGE_BACKGROUND, {PARAMS_ONLY});

// ---- the fixture ----

bool Checked(HWND hDlg, int nId)
{
    // True only for BST_CHECKED, so a box left in the indeterminate third state reads as
    // unchecked.
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The range an up-down button steps in.
std::pair<int, int> SpinRange(HWND hDlg, int nSpinId)
{
    // UDM_GETRANGE32 writes the low bound through wParam and the high through lParam; both start
    // at 0, so a missing spin control reads as the pair (0, 0) rather than garbage.
    int nLow = 0, nHigh = 0;
    SendDlgItemMessageA(hDlg, nSpinId, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLow), reinterpret_cast<LPARAM>(&nHigh));
    return {nLow, nHigh};
}

// Replaces a database's entries with exactly one per name, entry i named names[i]. The
// animation-set call has no empty first name, so its first name is entry 0; the other calls put an
// empty name at entry 0, so their first named entry is entry 1.
template <class TRecord>
void Named(CheckedVector<TRecord>& records, const std::vector<std::string>& names)
{
    // Resizing first makes Count() equal names.size(), so the loop below covers every name and no
    // stale entry keeps an old name.
    records.Resize(static_cast<int32_t>(names.size()));
    for (int32_t i = 0; i < records.Count(); ++i) records[i].m_strName = names[static_cast<size_t>(i)];
}

// The databases the lists show, named; the character sheet drawn with a pattern in
// which every dot differs from its neighbours.
class ShowEditTest : public CommandEditTest {
protected:
    // Saves the seven databases it is about to change into m_Saved, fills them with known names
    // and draws a known character sheet. It then takes the graphic picker out, so every test
    // starts from the same state and TearDown can undo it all.
    void SetUp() override
    {
        CommandEditTest::SetUp();
        m_Saved.m_cgAnimeSet = ProjectDatabases.m_cgAnimeSet;
        m_Saved.m_cgAnime = ProjectDatabases.m_cgAnime;
        m_Saved.m_cgCharaExcBmp = ProjectDatabases.m_cgCharaExcBmp;
        m_Saved.m_cgEffect = ProjectDatabases.m_cgEffect;
        m_Saved.m_cgCharaEffect = ProjectDatabases.m_cgCharaEffect;
        m_Saved.m_cgScrEffect = ProjectDatabases.m_cgScrEffect;
        m_Saved.m_cgPicture = ProjectDatabases.m_cgPicture;
        Named(ProjectDatabases.m_cgAnimeSet, {"歩く人", "飛ぶ鳥"});
        Named(ProjectDatabases.m_cgAnime, {"", "足踏み", "手振り"});
        Named(ProjectDatabases.m_cgEffect, {"", "爆発", "煙"});
        Named(ProjectDatabases.m_cgCharaEffect, {"", "点滅"});
        Named(ProjectDatabases.m_cgScrEffect, {"", "揺れ"});
        Named(ProjectDatabases.m_cgPicture, {"", "タイトル", "地図"});
        // One entry, the empty entry 0, so the character-specific bitmap kind starts with a number
        // range of 1..1 until a test resizes this database.
        ProjectDatabases.m_cgCharaExcBmp.Resize(1);
        // The character sheet is a 640 by 480, 32-bit DIB filled with x*7 + y*131 + 1. For
        // example, (0,0) gives 1, (1,0) gives 8 and (0,1) gives 132, so horizontal neighbours
        // differ by 7 and vertical ones by 131. The largest value, at (639,479), is 67223, below
        // 2^24, so no dot is black in its low 24 bits and a shifted or wrong cell shows up as
        // mismatches.
        GdiSurface& sheet = StandardSurfaces[STANDARD_CHARA];
        // ASSERT_TRUE in SetUp stops the test at once if the DIB cannot be created, rather than
        // letting the preview checks read a missing sheet.
        ASSERT_TRUE(sheet.CreateDib(640, 480, 32, 0));
        auto* lpDots = static_cast<uint32_t*>(sheet.m_lpBits);
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) lpDots[y * 640 + x] = static_cast<uint32_t>(x * 7 + y * 131 + 1);
        // SetCommandGraphicPicker returns the picker it replaces; that one is kept for TearDown,
        // and tests that click the list button install their own stub.
        m_pfnOldOpener = SetCommandGraphicPicker(nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp: the picker and the sheet first, then the seven databases from m_Saved, and
        // the base TearDown last, so base cleanup runs with the project as it found it.
        SetCommandGraphicPicker(m_pfnOldOpener);
        StandardSurfaces[STANDARD_CHARA].Release();
        ProjectDatabases.m_cgAnimeSet = m_Saved.m_cgAnimeSet;
        ProjectDatabases.m_cgAnime = m_Saved.m_cgAnime;
        ProjectDatabases.m_cgCharaExcBmp = m_Saved.m_cgCharaExcBmp;
        ProjectDatabases.m_cgEffect = m_Saved.m_cgEffect;
        ProjectDatabases.m_cgCharaEffect = m_Saved.m_cgCharaEffect;
        ProjectDatabases.m_cgScrEffect = m_Saved.m_cgScrEffect;
        ProjectDatabases.m_cgPicture = m_Saved.m_cgPicture;
        CommandEditTest::TearDown();
    }

private:
    // Only the seven database fields copied in SetUp are meaningful here; the rest of this set is
    // never read.
    DatabaseSet m_Saved;
    GraphicPickerFn m_pfnOldOpener = nullptr;
};

// ---- the graphic change ----

const char* const GRAPHIC_CAPTION = "グラフィックの変更";

// The dots of the preview against the graphic drawn directly.
int32_t PreviewMismatches(int32_t nKind, int32_t nNumber, int32_t nOffset)
{
    // Returns -1 when no graphic-change dialog is live, or when its preview has no bits or is not
    // 32 by 32, so the callers' expectation of 0 fails visibly. Otherwise it draws
    // GraphicPreviewChara(kind, number, offset) into a black 32 by 32 DIB with DrawCharaCell and
    // counts the dots that differ from the dialog's preview.
    auto* lpDialog = dynamic_cast<GraphicChangeCommandDialog*>(CommandDialog::Live());
    if (!lpDialog) return -1;
    const GdiSurface& shown = lpDialog->Picture().m_Surface;
    if (!shown.m_lpBits || shown.m_nWidth != 32 || shown.m_nHeight != 32) return -1;
    GdiSurface expected;
    expected.CreateDib(32, 32, 32, 0);
    expected.Fill(0);
    DrawCharaCell(expected, 0, 0, GraphicPreviewChara(nKind, nNumber, nOffset), 0);
    const auto* lpShown = static_cast<const uint32_t*>(shown.m_lpBits);
    const auto* lpExpected = static_cast<const uint32_t*>(expected.m_lpBits);
    int32_t nDiffer = 0;
    // Only the low 24 bits, the colour, are compared; the top byte of each 32-bit dot is masked
    // away on both sides.
    for (int32_t i = 0; i < 32 * 32; ++i) nDiffer += (lpShown[i] & 0xFFFFFF) != (lpExpected[i] & 0xFFFFFF);
    return nDiffer;
}

// Dots of the preview that are not black.
int32_t PreviewDrawn()
{
    // Counts preview dots whose colour bits are not zero, or returns -1 without a live dialog or
    // preview bits. Since the test sheet has no black dot, a cell copied in full gives 32*32 =
    // 1024, and anything less means part of the preview was left black.
    auto* lpDialog = dynamic_cast<GraphicChangeCommandDialog*>(CommandDialog::Live());
    if (!lpDialog || !lpDialog->Picture().m_Surface.m_lpBits) return -1;
    const auto* lpDots = static_cast<const uint32_t*>(lpDialog->Picture().m_Surface.m_lpBits);
    int32_t nDrawn = 0;
    for (int32_t i = 0; i < 32 * 32; ++i) nDrawn += (lpDots[i] & 0xFFFFFF) != 0;
    return nDrawn;
}

// A new graphic change defaults to kind 1, number 1 and offset 0. The preview must equal a direct
// draw of that cell and be fully covered, and the dialog has neither a parallel box nor a time
// field.
TEST_F(ShowEditTest, ANewGraphicChangeShowsCharacterGraphicOneAsTheStageDrawsIt)
{
    CommandRecord command;
    int32_t nMismatches = -1, nDrawn = -1;
    // The lambda runs while the dialog is open; the preview counts are captured into locals and
    // checked after EditNew returns.
    const INT_PTR nResult = EditNew(command, CMD_CHANGE_GRAPHIC, GRAPHIC_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_KIND), "キャラ");
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_OFFSET), "0");
        EXPECT_TRUE(Enabled(hDlg, IDC_GRAPHIC_OFFSET));
        EXPECT_TRUE(Enabled(hDlg, IDC_GRAPHIC_LIST));
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_OFFSET_SPIN), std::make_pair(-19, 19));
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_NUMBER_SPIN), std::make_pair(1, 119));
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_TIME), nullptr);
        nMismatches = PreviewMismatches(1, 1, 0);
        nDrawn = PreviewDrawn();
        Shot(hDlg, "graphic_change_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(nMismatches, 0);
    EXPECT_EQ(nDrawn, 32 * 32);
    // The three parameters are stored in the order kind, number, offset.
    ASSERT_EQ(command.m_params.Count(), 3);
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_params[1], 1);
    EXPECT_EQ(command.m_params[2], 0);
}

// The kind sets the ranges: blocks have no offset; the character-specific bitmaps take
// the numbers of their entries past 0 (at least 1) and have no sheet to list.
TEST_F(ShowEditTest, TheGraphicKindSetsTheRangesOfNumberAndOffset)
{
    // Starts from kind 1, number 50 and offset 12, then switches the kind and watches the offset's
    // enabled state, both spin ranges and how the number is clamped.
    CommandRecord command;
    command.m_kind = CMD_CHANGE_GRAPHIC;
    command.m_params.assign({1, 50, 12});
    const INT_PTR nResult = EditExisting(command, GRAPHIC_CAPTION, [&](HWND hDlg) {
        // Kind item 0 disables the offset and its spin; the number keeps its range of 1..119 and
        // its value of 50.
        PickItem(hDlg, IDC_GRAPHIC_KIND, 0);
        EXPECT_FALSE(Enabled(hDlg, IDC_GRAPHIC_OFFSET));
        EXPECT_FALSE(Enabled(hDlg, IDC_GRAPHIC_OFFSET_SPIN));
        EXPECT_TRUE(Enabled(hDlg, IDC_GRAPHIC_LIST));
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_NUMBER_SPIN), std::make_pair(1, 119));
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "50");

        // With 4 entries (0..3) and entry 0 not counted, kind item 4 gives a number range of 1..3.
        // The 50 drops to 3 as soon as the kind changes, and typing 5 is held at 3 too.
        ProjectDatabases.m_cgCharaExcBmp.Resize(4);
        PickItem(hDlg, IDC_GRAPHIC_KIND, 4);
        EXPECT_TRUE(Enabled(hDlg, IDC_GRAPHIC_OFFSET));
        EXPECT_FALSE(Enabled(hDlg, IDC_GRAPHIC_LIST));
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_OFFSET_SPIN), std::make_pair(-239, 239));
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_NUMBER_SPIN), std::make_pair(1, 3));
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "3");  // 50 held to the new range at once
        TypeText(hDlg, IDC_GRAPHIC_NUMBER, "5");
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "3");
        Shot(hDlg, "graphic_change_chara_exc.png");

        // One entry (the empty entry 0) or none: the range 1..1, never turned over.
        for (int32_t nEntries : {1, 0}) {
            ProjectDatabases.m_cgCharaExcBmp.Resize(nEntries);
            PickItem(hDlg, IDC_GRAPHIC_KIND, 4);
            EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_NUMBER_SPIN), std::make_pair(1, 1)) << nEntries;
            EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "1") << nEntries;
        }
        // Back on kind 1, the offset range returns to ±19 and the 12 survives. The number left at
        // 1 by the loop is what OK saves, giving parameters 1, 1, 12.
        PickItem(hDlg, IDC_GRAPHIC_KIND, 1);
        EXPECT_EQ(SpinRange(hDlg, IDC_GRAPHIC_OFFSET_SPIN), std::make_pair(-19, 19));
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_OFFSET), "12");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_params[1], 1);
    EXPECT_EQ(command.m_params[2], 12);
}

// "一覧" stands for the graphic selection of the data editors.
struct ListCall {
    int32_t nCalls = 0;
    int32_t nKind = -1;
    bool bAnchored = false;
    INT_PTR nAnswer = IDOK;
    int16_t nChosen = 0;
};
// A global, because the picker is installed as a bare function pointer with no context argument;
// each test that uses it resets it with ListCall().
ListCall s_ListCall;

// Counts calls, keeps the kind it was asked for, and notes whether both an owner window and an
// anchor control were passed.
INT_PTR AnswerGraphicList(int16_t* lpResult, int32_t nKind, WindowBase* lpOwner, BoundControl* lpAnchor)
{
    ++s_ListCall.nCalls;
    s_ListCall.nKind = nKind;
    s_ListCall.bAnchored = lpOwner && lpAnchor;
    if (s_ListCall.nAnswer == IDOK) *lpResult = s_ListCall.nChosen;
    return s_ListCall.nAnswer;
}

// The first list click answers IDOK with 12, so the number becomes 12 and the preview redraws cell
// 12 with the existing offset of 2. The second click answers 0, so the number stays 12. Both calls
// must ask for kind 1 and be anchored.
TEST_F(ShowEditTest, TheGraphicListPutsTheChosenCellIntoTheNumberAndRedrawsThePreview)
{
    SetCommandGraphicPicker(&AnswerGraphicList);
    s_ListCall = ListCall();
    s_ListCall.nChosen = 12;  // on the first character sheet, the one the test draws
    CommandRecord command;
    command.m_kind = CMD_CHANGE_GRAPHIC;
    command.m_params.assign({1, 5, 2});
    int32_t nMismatches = -1, nDrawn = -1;
    std::string strAfterCancel;
    const INT_PTR nResult = EditExisting(command, GRAPHIC_CAPTION, [&](HWND hDlg) {
        Click(hDlg, IDC_GRAPHIC_LIST);
        EXPECT_EQ(ItemText(hDlg, IDC_GRAPHIC_NUMBER), "12");
        nMismatches = PreviewMismatches(1, 12, 2);
        nDrawn = PreviewDrawn();
        Shot(hDlg, "graphic_change_listed.png");
        // Closed with nothing chosen: the number stays.
        s_ListCall.nAnswer = 0;
        Click(hDlg, IDC_GRAPHIC_LIST);
        strAfterCancel = ItemText(hDlg, IDC_GRAPHIC_NUMBER);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(s_ListCall.nCalls, 2);
    EXPECT_EQ(s_ListCall.nKind, 1);
    EXPECT_TRUE(s_ListCall.bAnchored);
    EXPECT_EQ(nMismatches, 0);
    EXPECT_EQ(nDrawn, 32 * 32);
    EXPECT_EQ(strAfterCancel, "12");
    EXPECT_EQ(command.m_params[1], 12);
}

// ---- the animation set and the animation ----

TEST_F(ShowEditTest, ANewAnimationSetChangeShowsTheFirstSetAndANewAnimationRunEntryOne)
{
    // The animation-set list shows both named sets, with set 0 labelled "001", and the command
    // stores 0. The animation list skips the empty entry 0, so its two items are entries 1 and 2,
    // and picking item 1 stores 2.
    CommandRecord setChange, animeRun;
    std::string strSet, strAnime;
    int nSetItems = 0, nAnimeItems = 0;
    EXPECT_EQ(EditNew(setChange, CMD_CHANGE_ANIME_SET, "基本アニメセットの変更",
                      [&](HWND hDlg) {
                          strSet = ItemText(hDlg, IDC_ANIME_SET);
                          nSetItems = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_ANIME_SET, CB_GETCOUNT, 0, 0));
                          Shot(hDlg, "anime_set_change_command.png");
                          Click(hDlg, IDC_COMMAND_OK);
                      }),
              1);
    EXPECT_EQ(EditNew(animeRun, CMD_PLAY_ANIME, "アニメの実行",
                      [&](HWND hDlg) {
                          strAnime = ItemText(hDlg, IDC_ANIME_RUN);
                          nAnimeItems = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_ANIME_RUN, CB_GETCOUNT, 0, 0));
                          Shot(hDlg, "anime_run_command.png");
                          PickItem(hDlg, IDC_ANIME_RUN, 1);
                          Click(hDlg, IDC_COMMAND_OK);
                      }),
              1);
    EXPECT_EQ(strSet, "001 歩く人");
    EXPECT_EQ(nSetItems, 2);
    EXPECT_EQ(setChange.m_params[0], 0);
    EXPECT_EQ(strAnime, "001 足踏み");
    EXPECT_EQ(nAnimeItems, 2);
    EXPECT_EQ(animeRun.m_params[0], 2);  // the second item is entry 2
}

// ---- the effect ----

const char* const EFFECT_CAPTION = "エフェクトの実行";
// Every effect control besides the effect list itself; clearing the effect must disable all of
// them.
const WORD EffectOthers[] = {IDC_SHOW_POSITION, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X,
                             IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE};

// A new effect shows entry 1, the first position item and scale 100, with X and Y disabled until
// position item 3 enables them. Position is set back to item 0 before OK. Unpaused, it is saved
// with parallel 1 and time 0; parameter 0 is the effect, 6 the scale and 7 the pause.
TEST_F(ShowEditTest, ANewEffectRunShowsEntryOneAtTheScreenCentreAndRunsBeside)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_PLAY_EFFECT, EFFECT_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_EFFECT), "001 爆発");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOW_POSITION), "画面中央に表示");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOW_SCALE), "100");
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOW_X));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOW_Y));
        EXPECT_FALSE(Checked(hDlg, IDC_SHOW_PAUSE));
        for (WORD wId : {IDC_SHOW_POSITION, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y, IDC_SHOW_SCALE, IDC_SHOW_PAUSE}) {
            EXPECT_TRUE(Enabled(hDlg, wId)) << wId;
        }
        PickItem(hDlg, IDC_SHOW_POSITION, 3);
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOW_X));
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOW_Y));
        Shot(hDlg, "effect_run_command.png");
        PickItem(hDlg, IDC_SHOW_POSITION, 0);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_parallel, 1);
    EXPECT_EQ(command.m_time, 0);
    ASSERT_EQ(command.m_params.Count(), 8);
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_params[6], 100);
    EXPECT_EQ(command.m_params[7], 0);
}

// From an existing effect with every field set, choosing the clear item disables the rest. OK
// changes only parameter 0 to 0 and keeps the other seven values; the kept pause of 1 still gives
// parallel 0.
TEST_F(ShowEditTest, ClearingTheEffectTurnsEveryOtherControlOffAndKeepsTheirValues)
{
    CommandRecord command;
    command.m_kind = CMD_PLAY_EFFECT;
    command.m_params.assign({2, 4, 10, 20, -5, 6, 250, 1});
    const std::vector<int32_t> before(command.m_params.begin(), command.m_params.end());
    const INT_PTR nResult = EditExisting(command, EFFECT_CAPTION, [&](HWND hDlg) {
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOW_X));
        PickItem(hDlg, IDC_EFFECT, 0);
        EXPECT_EQ(ItemText(hDlg, IDC_EFFECT), "エフェクトの消去");
        for (WORD wId : EffectOthers) EXPECT_FALSE(Enabled(hDlg, wId)) << wId;
        Shot(hDlg, "effect_run_cleared.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 8);
    EXPECT_EQ(command.m_params[0], 0);
    for (int32_t i = 1; i < 8; ++i) EXPECT_EQ(command.m_params[i], before[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(command.m_parallel, 0);  // still paused
}

// Turning the pause on makes parameter 7 equal 1, and the command is then stored with parallel 0.
TEST_F(ShowEditTest, APausingEffectDoesNotRunBeside)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_PLAY_EFFECT, EFFECT_CAPTION, [&](HWND hDlg) {
        ToggleCheck(hDlg, IDC_SHOW_PAUSE);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[7], 1);
    EXPECT_EQ(command.m_parallel, 0);
}

// ---- the picture ----

const char* const PICTURE_CAPTION = "ピクチャーの表示";

// A new picture has 11 parameters. Its default duration item 0 forces the pause on and disables
// that box, shows a time of 10 that cannot be edited, and so stores parameter 10 as 1 with
// parallel 0.
TEST_F(ShowEditTest, ANewPictureShowsUntilAKeyAndPausesItsFlow)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SHOW_PICTURE, PICTURE_CAPTION, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_PICTURE), "001 タイトル");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOW_POSITION), "画面中央に表示");
        EXPECT_TRUE(Checked(hDlg, IDC_PICTURE_FRONT));
        EXPECT_EQ(ItemText(hDlg, IDC_SHOW_SCALE), "100");
        EXPECT_EQ(ItemText(hDlg, IDC_PICTURE_DURATION), "進行キーが押されるまで表示");
        EXPECT_TRUE(Checked(hDlg, IDC_SHOW_PAUSE));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOW_PAUSE));
        EXPECT_EQ(ItemText(hDlg, IDC_PICTURE_TIME), "10");
        EXPECT_FALSE(Enabled(hDlg, IDC_PICTURE_TIME));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOW_X));
        Shot(hDlg, "picture_show_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 11);
    EXPECT_EQ(command.m_params[10], 1);
    EXPECT_EQ(command.m_parallel, 0);
}

// Until the stage ends: never paused; by time: the time and the pause are the user's.
TEST_F(ShowEditTest, ThePicturesDurationSetsItsTimeAndPause)
{
    CommandRecord command;
    command.m_kind = CMD_SHOW_PICTURE;
    command.m_params.assign({2, 0, 0, 0, 0, 0, 0, 100, 0, 30, 1});
    const INT_PTR nResult = EditExisting(command, PICTURE_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_PICTURE_DURATION, 1);
        EXPECT_FALSE(Checked(hDlg, IDC_SHOW_PAUSE));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOW_PAUSE));
        EXPECT_FALSE(Enabled(hDlg, IDC_PICTURE_TIME));
        PickItem(hDlg, IDC_PICTURE_DURATION, 2);
        EXPECT_FALSE(Checked(hDlg, IDC_SHOW_PAUSE));
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOW_PAUSE));
        EXPECT_TRUE(Enabled(hDlg, IDC_PICTURE_TIME));
        PickItem(hDlg, IDC_SHOW_POSITION, 4);
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOW_X));
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[8], 2);
    EXPECT_EQ(command.m_params[9], 30);
    EXPECT_EQ(command.m_params[10], 0);
    EXPECT_EQ(command.m_parallel, 1);
}

// Choosing the clear item disables all ten other controls, and the hidden values are kept: the
// time is still 30 after OK.
TEST_F(ShowEditTest, ClearingThePictureTurnsEveryOtherControlOff)
{
    CommandRecord command;
    command.m_kind = CMD_SHOW_PICTURE;
    command.m_params.assign({1, 3, 4, 5, 0, 0, 1, 100, 2, 30, 0});
    const INT_PTR nResult = EditExisting(command, PICTURE_CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_PICTURE, 0);
        EXPECT_EQ(ItemText(hDlg, IDC_PICTURE), "ピクチャーの消去");
        for (WORD wId : {IDC_SHOW_POSITION, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_SHIFT_X, IDC_SHOW_SHIFT_Y,
                         IDC_PICTURE_FRONT, IDC_SHOW_SCALE, IDC_PICTURE_DURATION, IDC_PICTURE_TIME, IDC_SHOW_PAUSE}) {
            EXPECT_FALSE(Enabled(hDlg, wId)) << wId;
        }
        Shot(hDlg, "picture_show_cleared.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[0], 0);
    EXPECT_EQ(command.m_params[9], 30);
}

// ---- the screen colour ----

const char* const SCREEN_COLOR_CAPTION = "画面の色を変更";

// The colour of the swatch's middle dot, as the dialog drew it.
COLORREF SwatchColour()
{
    // Reads the dot at (16,16) from the swatch surface's DC. It returns CLR_INVALID when no
    // screen-colour dialog is live or the surface has no DC, which never equals an RGB value a
    // test expects.
    auto* lpDialog = dynamic_cast<ScreenColorCommandDialog*>(CommandDialog::Live());
    if (!lpDialog || !lpDialog->Picture().m_Surface.m_hDC) return CLR_INVALID;
    return GetPixel(lpDialog->Picture().m_Surface.m_hDC, 16, 16);
}

// A bar moved by the user to a position.
void MoveBar(HWND hDlg, int nId, int nPos)
{
    // TBM_SETPOS with TRUE moves and redraws the thumb but sends no notification, so the
    // WM_HSCROLL a user drag would produce is sent to the dialog by hand, with TB_THUMBPOSITION,
    // the position and the bar's handle.
    HWND hBar = GetDlgItem(hDlg, nId);
    SendMessageA(hBar, TBM_SETPOS, TRUE, nPos);
    SendMessageA(hDlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, nPos), reinterpret_cast<LPARAM>(hBar));
}

// A new screen colour starts black with strength 0 and the flash count disabled. Red at 255 turns
// the swatch pure red, and strength 60 leaves the swatch unchanged. Turning the flash on enables
// the count; it is turned off again before OK. Parameters 0, 3 and 7 come back as 255, 60 and the
// flash count of 1.
TEST_F(ShowEditTest, ANewScreenColourIsBlackAndTheSwatchFollowsTheBars)
{
    CommandRecord command;
    COLORREF crNew = CLR_INVALID, crRed = CLR_INVALID, crAfterStrength = CLR_INVALID;
    const INT_PTR nResult = EditNew(command, CMD_SCREEN_COLOUR, SCREEN_COLOR_CAPTION, [&](HWND hDlg) {
        crNew = SwatchColour();
        EXPECT_EQ(ItemText(hDlg, IDC_SCREEN_STRENGTH_VALUE), "0");
        EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_SCREEN_STRENGTH, TBM_GETPOS, 0, 0), 0);
        EXPECT_FALSE(Enabled(hDlg, IDC_SCREEN_FLASH_COUNT));
        EXPECT_TRUE(Enabled(hDlg, IDC_SCREEN_RED));
        MoveBar(hDlg, IDC_SCREEN_RED, 255);
        crRed = SwatchColour();
        EXPECT_EQ(ItemText(hDlg, IDC_SCREEN_RED_VALUE), "255");
        MoveBar(hDlg, IDC_SCREEN_STRENGTH, 60);
        crAfterStrength = SwatchColour();
        ToggleCheck(hDlg, IDC_SCREEN_FLASH);
        EXPECT_TRUE(Enabled(hDlg, IDC_SCREEN_FLASH_COUNT));
        Shot(hDlg, "screen_color_command.png");
        ToggleCheck(hDlg, IDC_SCREEN_FLASH);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(crNew, RGB(0, 0, 0));
    EXPECT_EQ(crRed, RGB(255, 0, 0));
    EXPECT_EQ(crAfterStrength, RGB(255, 0, 0));
    ASSERT_EQ(command.m_params.Count(), 8);
    EXPECT_EQ(command.m_params[0], 255);
    EXPECT_EQ(command.m_params[3], 60);
    EXPECT_EQ(command.m_params[7], 1);
}

// With the flash set (parameter 6 = 1, count 3), the count starts enabled and the swatch shows 10,
// 20, 30. Restoring clears the flash and disables every colour control, leaving only the time. OK
// stores restore = 1 and flash = 0 and keeps the colour values.
TEST_F(ShowEditTest, RestoringTheOriginalColourClearsTheFlashAndTurnsTheColourOff)
{
    CommandRecord command;
    command.m_kind = CMD_SCREEN_COLOUR;
    command.m_params.assign({10, 20, 30, 40, 0, 5, 1, 3});
    const INT_PTR nResult = EditExisting(command, SCREEN_COLOR_CAPTION, [&](HWND hDlg) {
        EXPECT_TRUE(Enabled(hDlg, IDC_SCREEN_FLASH_COUNT));
        EXPECT_EQ(SwatchColour(), RGB(10, 20, 30));
        ToggleCheck(hDlg, IDC_SCREEN_RESTORE);
        EXPECT_FALSE(Checked(hDlg, IDC_SCREEN_FLASH));
        for (WORD wId : {IDC_SCREEN_RED, IDC_SCREEN_GREEN, IDC_SCREEN_BLUE, IDC_SCREEN_STRENGTH, IDC_SCREEN_RED_VALUE,
                         IDC_SCREEN_STRENGTH_VALUE, IDC_SCREEN_FLASH, IDC_SCREEN_FLASH_COUNT}) {
            EXPECT_FALSE(Enabled(hDlg, wId)) << wId;
        }
        EXPECT_TRUE(Enabled(hDlg, IDC_SCREEN_TIME));
        Shot(hDlg, "screen_color_restore.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[4], 1);
    EXPECT_EQ(command.m_params[6], 0);
    EXPECT_EQ(command.m_params[0], 10);
}

// ---- the background ----

TEST_F(ShowEditTest, TheBackgroundNumberTakesOneToEight)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_CHANGE_BACKGROUND, "背景の変更", [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_BACKGROUND_NUMBER), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_BACKGROUND_SHOW), "表示");
        TypeText(hDlg, IDC_BACKGROUND_NUMBER, "9");
        EXPECT_EQ(ItemText(hDlg, IDC_BACKGROUND_NUMBER), "8");
        Shot(hDlg, "background_change_command.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_params[0], 8);
}

// ---- every kind, new and existing ----

struct ShowKindCase {
    const char* szName;
    int32_t nKind;
    const char* szCaption;
    std::vector<int32_t> preset;  // the parameters of a new command after an untouched OK
    const char* szShot;           // the dialog of a new command, where no other case shows it
};

// The captions must match the dialogs' own titles, because they are passed to EditNew and
// EditExisting and compared with the dialog text in the item chooser test. The picture preset
// holds front = 1 at index 6 and pause = 1 at index 10.
const ShowKindCase KIND_CASES[] = {
    {"GraphicChange", CMD_CHANGE_GRAPHIC, "グラフィックの変更", {1, 1, 0}, nullptr},
    {"AnimeSetChange", CMD_CHANGE_ANIME_SET, "基本アニメセットの変更", {0}, nullptr},
    {"AnimeRun", CMD_PLAY_ANIME, "アニメの実行", {1}, nullptr},
    {"EffectRun", CMD_PLAY_EFFECT, "エフェクトの実行", {1, 0, 0, 0, 0, 0, 100, 0}, nullptr},
    {"CharaEffectRun", CMD_PLAY_CHARA_EFFECT, "キャラエフェクトの実行", {1, 0, 0}, "chara_effect_run_command.png"},
    {"ScreenEffectRun", CMD_PLAY_SCR_EFFECT, "画面エフェクトの実行", {1, 0, 0}, "screen_effect_run_command.png"},
    {"PictureShow", CMD_SHOW_PICTURE, "ピクチャーの表示", {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1}, nullptr},
    // The flash count's 0 is held to its range.
    {"ScreenColor", CMD_SCREEN_COLOUR, "画面の色を変更", {0, 0, 0, 0, 0, 0, 0, 1}, nullptr},
    {"BackgroundChange", CMD_CHANGE_BACKGROUND, "背景の変更", {1, 0}, nullptr},
};

// Reuses ShowEditTest's setup, so each parameterised case sees the same named databases and test
// sheet.
class ShowKindTest : public ShowEditTest, public ::testing::WithParamInterface<ShowKindCase> {};

// The time is preset to 5 to show that OK writes 0. None of these dialogs has a parallel box;
// parallel comes out as 0 only for the picture, whose preset pauses.
TEST_P(ShowKindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const ShowKindCase& c = GetParam();
    CommandRecord command;
    command.m_time = 5;
    const INT_PTR nResult = EditNew(command, c.nKind, c.szCaption, [&](HWND hDlg) {
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_PARALLEL), nullptr);
        if (c.szShot) Shot(hDlg, c.szShot);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_kind, c.nKind);
    EXPECT_EQ(command.m_time, 0);
    // Paused until a key, the new picture does not run beside; the others do.
    EXPECT_EQ(command.m_parallel, c.nKind == CMD_SHOW_PICTURE ? 0 : 1);
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), c.preset);
}

// Existing, Cancel leaves every field as it was, whatever was changed in the dialog.
TEST_P(ShowKindTest, CancelLeavesTheCommandAsItWas)
{
    // The existing command is the preset with 1 added at every odd index; for example, the graphic
    // change's 1, 1, 0 becomes 1, 2, 0, so it differs from a new command's values.
    const ShowKindCase& c = GetParam();
    CommandRecord command;
    command.m_kind = static_cast<int8_t>(c.nKind);
    command.m_time = 7;
    command.m_parallel = 1;
    for (size_t i = 0; i < c.preset.size(); ++i) command.m_params.push_back(c.preset[i] + (i % 2 ? 1 : 0));
    const CommandRecord before = command;
    const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
        // Walks the direct child controls in window order, setting every combo box to item 0 and
        // typing "2" into every edit that is enabled and writable at the moment it is reached. A
        // combo picked earlier may already have disabled a later edit.
        for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            // Thirty-two bytes hold "ComboBox" and "Edit"; a longer class name is truncated and
            // simply matches neither.
            char szClass[32] = {};
            GetClassNameA(h, szClass, sizeof szClass);
            const int nId = GetDlgCtrlID(h);
            if (lstrcmpiA(szClass, "ComboBox") == 0) PickItem(hDlg, nId, 0);
            if (lstrcmpiA(szClass, "Edit") == 0 && IsWindowEnabled(h) && !(GetWindowLongA(h, GWL_STYLE) & ES_READONLY)) {
                TypeText(hDlg, nId, "2");
            }
        }
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    EXPECT_EQ(nResult, 0);
    // Compared twice: as whole records, and again as parameter vectors so a failure prints the
    // differing values.
    EXPECT_TRUE(command == before);
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()),
              std::vector<int32_t>(before.m_params.begin(), before.m_params.end()));
}

// Each case's name becomes its test name, so every szName must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Kinds, ShowKindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const ::testing::TestParamInfo<ShowKindCase>& info) { return info.param.szName; });

// The item commands of kinds 10 to 18 are these dialogs.
TEST_F(ShowEditTest, TheItemChooserOpensTheSameDialogsForItemKindsTenToEighteen)
{
    // For each kind, opens the item command chooser and clicks the button for the item kind (the
    // character kind minus ITEM_KIND_OFFSET). It then expects the same dialog caption and stores
    // the item family, the item kind and the same preset as the character command.
    for (const ShowKindCase& c : KIND_CASES) {
        const int32_t nItemKind = c.nKind - ITEM_KIND_OFFSET;
        CommandRecord command;
        std::string strCaption;
        const INT_PTR nResult = Edit(command, 1, IDD_ITEM_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(nItemKind)); })
                .Then(c.szCaption, [&](HWND hDlg) {
                    strCaption = Text(hDlg);
                    Click(hDlg, IDC_COMMAND_OK);
                });
        });
        EXPECT_EQ(nResult, 1) << c.szName;
        EXPECT_EQ(strCaption, c.szCaption);
        EXPECT_EQ(command.m_family, COMMAND_FAMILY_ITEM) << c.szName;
        EXPECT_EQ(command.m_kind, nItemKind) << c.szName;
        EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), c.preset) << c.szName;
    }
}

}  // namespace
}  // namespace cmdtest
