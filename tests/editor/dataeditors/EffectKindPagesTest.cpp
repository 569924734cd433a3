// The character-effect and screen-effect pages: the kind step (defaults only when
// the kind really changes, the stored values of a selected record kept, unused
// parameters greyed), a stored kind outside the family kept with its values, the
// colour swatch of "色変化" held to the palette, a new record's values; the field
// tables of both templates in the walk.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/EffectKinds.h"
#include "datamodel/PathTable.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/EffectKindFields.h"
#include "editor/dataeditors/EffectKindIds.h"
#include "editor/dataeditors/EffectKindPage.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::TAB_CHARA_EFFECT;
using dbtest::TAB_SCR_EFFECT;

const bool s_CharaEffectWalk = kstest::WalkFieldTable("CharaEffectPage", IDD_CHARA_EFFECT_PAGE, CharaEffectFields);
const bool s_ScrEffectWalk = kstest::WalkFieldTable("ScrEffectPage", IDD_SCR_EFFECT_PAGE, ScrEffectFields);
const bool s_CharaEffectFields = kstest::WalkRecordFields<CharaEffectRecord>({});
const bool s_ScrEffectFields = kstest::WalkRecordFields<ScrEffectRecord>({});

const int KIND_BURST = 1;
const int KIND_BLINK = 6;
const int KIND_LENS = 12;
const int KIND_COLOUR = 13;

template <class TRecord>
TRecord MakeEffect(const char* szName, int32_t nKind, std::vector<int32_t> params)
{
    TRecord effect;
    effect.m_strName = szName;
    effect.m_nKind = nKind;
    for (size_t i = 0; i < params.size() && i < EFFECT_PARAM_COUNT; ++i) effect.m_nParam[i] = params[i];
    return effect;
}

std::vector<int32_t> Params(const EffectParamRecord& effect)
{
    return std::vector<int32_t>(effect.m_nParam, effect.m_nParam + EFFECT_PARAM_COUNT);
}

class EffectKindPagesTest : public DatabaseWindowTest {
protected:
    CharaEffectPage* CharaPage() const
    {
        return m_lpWindow ? dynamic_cast<CharaEffectPage*>(m_lpWindow->PageOfTab(TAB_CHARA_EFFECT)) : nullptr;
    }
    ScrEffectPage* ScreenPage() const
    {
        return m_lpWindow ? dynamic_cast<ScrEffectPage*>(m_lpWindow->PageOfTab(TAB_SCR_EFFECT)) : nullptr;
    }
    // The character effects "爆発" (破裂), "レンズ" and "色" (色変化, its colour 9999
    // as a damaged file may hold it), the window open on their tab.
    HWND OpenCharaEffects()
    {
        CheckedVector<CharaEffectRecord>& effects = ProjectDatabases.m_cgCharaEffect;
        effects.resize(1);
        effects.push_back(MakeEffect<CharaEffectRecord>("爆発", KIND_BURST, {5, 0, 32, 0, 0}));
        effects.push_back(MakeEffect<CharaEffectRecord>("レンズ", KIND_LENS, {20, 50, 5, -3, 7}));
        effects.push_back(MakeEffect<CharaEffectRecord>("色", KIND_COLOUR, {10, 1, 1, 9999, 0}));
        Open();
        ShowTab(TAB_CHARA_EFFECT);
        return PageWnd(TAB_CHARA_EFFECT);
    }
};

// Another kind gives its defaults and greys the parameters it does not use.
TEST_F(EffectKindPagesTest, PickingBlinkForABurstGivesBlinksDefaultsAndGreysTheRest)
{
    const HWND hPage = OpenCharaEffects();
    EXPECT_EQ(CharaPage()->LastKind(), KIND_BURST);
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM1_LABEL)), "実行時間(1/10s)");
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_KIND_NOTE)), "Direct3D有効時：遅い\nDirect3D無効時：遅い");
    PickItem(hPage, IDC_KIND, KIND_BLINK - 1);
    EXPECT_EQ(Params(CharaPage()->Work()[1]), (std::vector<int32_t>{10, 2, 0, 0, 0}));
    EXPECT_EQ(CharaPage()->Work()[1].m_nKind, KIND_BLINK);
    EXPECT_TRUE(Enabled(hPage, IDC_PARAM1));
    EXPECT_TRUE(Enabled(hPage, IDC_PARAM2));
    for (int nId : {IDC_PARAM3, IDC_PARAM4, IDC_PARAM5}) EXPECT_FALSE(Enabled(hPage, nId)) << nId;
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM2_LABEL)), "点滅間隔(1/60s)");
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM3_LABEL)), "");
}

// Selecting a record shows its stored values; picking its own kind changes none.
TEST_F(EffectKindPagesTest, ALensRecordKeepsItsValuesWhenSelectedAndWhenItsKindIsPickedAgain)
{
    const HWND hPage = OpenCharaEffects();
    SelectListRow(hPage, IDC_CHARA_EFFECT_LIST, 1);
    EXPECT_EQ(CharaPage()->LastKind(), KIND_LENS);
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM4)), "-3");
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM5)), "7");
    PickItem(hPage, IDC_KIND, KIND_LENS - 1);
    EXPECT_EQ(Params(CharaPage()->Work()[2]), (std::vector<int32_t>{20, 50, 5, -3, 7}));
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM2)), "50");
}

// A kind outside the family: no note, the parameters greyed and kept, the kind kept
// through an OK; both pages.
TEST_F(EffectKindPagesTest, AStoredKindOutsideTheTableIsKeptWithItsValues)
{
    ProjectDatabases.m_cgCharaEffect.resize(1);
    ProjectDatabases.m_cgCharaEffect.push_back(MakeEffect<CharaEffectRecord>("謎", 40, {1, 2, 3, 4, 5000}));
    ProjectDatabases.m_cgScrEffect.resize(1);
    ProjectDatabases.m_cgScrEffect.push_back(MakeEffect<ScrEffectRecord>("謎", 40, {-7, 2, 3, 4, 5}));
    Open();
    for (int32_t nTab : {TAB_CHARA_EFFECT, TAB_SCR_EFFECT}) {
        ShowTab(nTab);
        const HWND hPage = PageWnd(nTab);
        EXPECT_EQ(Text(GetDlgItem(hPage, IDC_KIND_NOTE)), "") << nTab;
        for (WORD wId : EffectParamEditIds) EXPECT_FALSE(Enabled(hPage, wId)) << nTab << " " << wId;
        TypeText(hPage, IDC_DB_NAME, "謎2");
    }
    EXPECT_EQ(Text(GetDlgItem(PageWnd(TAB_CHARA_EFFECT), IDC_PARAM5)), "5000");
    Press(PSBTN_OK);
    CheckedVector<CharaEffectRecord> charas;
    ASSERT_EQ(1, LoadDatabaseFile(charas, PathTable[PATH_CHARA_EFFECT]));
    ASSERT_EQ(charas.Count(), 2);
    EXPECT_EQ(charas[1].m_strName, "謎2");
    EXPECT_EQ(charas[1].m_nKind, 40);
    EXPECT_EQ(Params(charas[1]), (std::vector<int32_t>{1, 2, 3, 4, 5000}));
    CheckedVector<ScrEffectRecord> screens;
    ASSERT_EQ(1, LoadDatabaseFile(screens, PathTable[PATH_SCR_EFFECT]));
    ASSERT_EQ(screens.Count(), 2);
    EXPECT_EQ(screens[1].m_nKind, 40);
    EXPECT_EQ(Params(screens[1]), (std::vector<int32_t>{-7, 2, 3, 4, 5}));
}

// The swatch shows for "色変化" only; a colour number far outside the palette (the
// widened ranges of a reload, a damaged file) reads entry 255 and nothing beyond.
TEST_F(EffectKindPagesTest, TheSwatchShowsTheColourHeldToThePalette)
{
    const RGBQUAD saved[2] = {GlobalPalette.m_Entries[207], GlobalPalette.m_Entries[255]};
    GlobalPalette.m_Entries[207] = RGBQUAD{0, 0, 200, 0};
    GlobalPalette.m_Entries[255] = RGBQUAD{0, 200, 0, 0};
    const HWND hPage = OpenCharaEffects();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hPage, IDC_KIND_SWATCH)));
    SelectListRow(hPage, IDC_CHARA_EFFECT_LIST, 2);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hPage, IDC_KIND_SWATCH)));
    // Shown within the kind's range 16..207.
    EXPECT_EQ(CharaPage()->SwatchEntry(), 207);
    EXPECT_EQ(GetPixel(CharaPage()->Swatch().m_hDC, 4, 4), RGB(200, 0, 0));
    Shot(hPage, "database_chara_effect_page.png");
    WidenParamRanges(CharaPage()->Fields());
    CharaPage()->Fields().FindAs<ValueEditCtrl<int32_t>>(IDC_PARAM4)->SetValue(9999);
    m_lpWindow->OnIdle(0);
    EXPECT_EQ(CharaPage()->SwatchEntry(), 255);
    EXPECT_EQ(GetPixel(CharaPage()->Swatch().m_hDC, 4, 4), RGB(0, 200, 0));
    GlobalPalette.m_Entries[207] = saved[0];
    GlobalPalette.m_Entries[255] = saved[1];
}

// "新規" adds kind 1 with parameters 0 (not kind 1's defaults), shown with kind 1's
// labels, the unused parameters greyed.
TEST_F(EffectKindPagesTest, ANewRecordIsKindOneWithParametersZero)
{
    const HWND hPage = OpenCharaEffects();
    SelectListRow(hPage, IDC_CHARA_EFFECT_LIST, 1);
    Click(hPage, IDC_DB_NEW);
    const CharaEffectRecord& added = CharaPage()->Work()[CharaPage()->Work().Count() - 1];
    EXPECT_EQ(added.m_nKind, 1);
    EXPECT_EQ(Params(added), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM3_LABEL)), "終了位置(dot)");
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM4_LABEL)), "");
    EXPECT_FALSE(Enabled(hPage, IDC_PARAM4));
    EXPECT_EQ(CharaPage()->LastKind(), 1);
    ShowTab(TAB_SCR_EFFECT);
    Click(PageWnd(TAB_SCR_EFFECT), IDC_DB_NEW);
    const ScrEffectRecord& screen = ScreenPage()->Work()[ScreenPage()->Work().Count() - 1];
    EXPECT_EQ(screen.m_nKind, 1);
    EXPECT_EQ(Params(screen), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

template <class TRecord>
void ExpectEveryRecordInItsKindsRanges(const char* szPath, const EffectKindFamily& family)
{
    CheckedVector<TRecord> effects;
    ASSERT_EQ(1, LoadDatabaseFile(effects, szPath));
    for (int32_t n = 1; n < effects.Count(); ++n) {
        ASSERT_TRUE(family.IsKind(effects[n].m_nKind)) << szPath << " " << n;
        for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) {
            const ParamLabelRow& row = family.Param(effects[n].m_nKind, i);
            EXPECT_GE(effects[n].m_nParam[i], row.m_nMin) << szPath << " " << n << " " << i;
            EXPECT_LE(effects[n].m_nParam[i], row.m_nMax) << szPath << " " << n << " " << i;
        }
    }
}

// After every list command the five edits hold the ranges of the kind of the record
// shown, so that no value outside them reaches the file: "新規", "クリア", Ctrl+I,
// Ctrl+X, Ctrl+V and Delete (clear) from the keys, and cut, paste and clear from the
// popup, each followed by a value typed outside the range; both pages.
TEST_F(EffectKindPagesTest, AfterEveryListCommandTheEditsKeepTheShownKindsRanges)
{
    struct Command {
        const char* szName;
        WORD wId;  // a button, or a command of the list's keys or popup (list focused)
        int nRow;  // the row selected first
        int nParam;
        const char* szTyped;
    } commands[] = {
        {"新規", IDC_DB_NEW, 1, 0, "0"},      {"新規", IDC_DB_NEW, 1, 0, "-50"},
        {"クリア", IDC_DB_CLEAR, 1, 1, "-50"}, {"Ctrl+I", 40002, 1, 2, "-1"},
        {"Ctrl+X", 40009, 0, 3, "99"},        {"Ctrl+V", 40007, 0, 0, "-50"},
        {"Delete", 40008, 1, 2, "-7"},        {"切り取り", 40038, 0, 4, "-99"},
        {"貼り付け", 40040, 1, 0, "0"},        {"データのクリア", 40041, 1, 1, "-3"},
    };
    auto run = [&](auto* lpPage, HWND hPage, WORD wListId, const EffectKindFamily& family) {
        for (const Command& c : commands) {
            SelectListRow(hPage, wListId, c.nRow);
            if (c.wId == IDC_DB_NEW || c.wId == IDC_DB_CLEAR) {
                Click(hPage, c.wId);
            } else {
                SetFocus(GetDlgItem(hPage, wListId));
                SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(c.wId, c.wId < 40038 ? 1 : 0), 0);
            }
            TypeText(hPage, EffectParamEditIds[c.nParam], c.szTyped);
            const auto& shown = lpPage->Editor();
            ASSERT_TRUE(family.IsKind(shown.m_nKind)) << c.szName;
            for (int32_t i = 0; i < EFFECT_PARAM_COUNT; ++i) {
                const ParamLabelRow& row = family.Param(shown.m_nKind, i);
                auto* lpEdit = lpPage->Fields().template FindAs<ValueEditCtrl<int32_t>>(EffectParamEditIds[i]);
                ASSERT_NE(lpEdit, nullptr);
                EXPECT_EQ(lpEdit->m_Min, row.m_nMin) << c.szName << " " << i;
                EXPECT_EQ(lpEdit->m_Max, row.m_nMax) << c.szName << " " << i;
                EXPECT_GE(shown.m_nParam[i], row.m_nMin) << c.szName << " " << i;
                EXPECT_LE(shown.m_nParam[i], row.m_nMax) << c.szName << " " << i;
            }
        }
    };
    ProjectDatabases.m_cgCharaEffect.resize(1);
    ProjectDatabases.m_cgCharaEffect.push_back(MakeEffect<CharaEffectRecord>("爆発", KIND_BURST, {5, 0, 32, 0, 0}));
    ProjectDatabases.m_cgCharaEffect.push_back(MakeEffect<CharaEffectRecord>("レンズ", KIND_LENS, {20, 50, 5, -3, 7}));
    ProjectDatabases.m_cgScrEffect.resize(1);
    ProjectDatabases.m_cgScrEffect.push_back(MakeEffect<ScrEffectRecord>("移動", 1, {10, 0, 0, 640, 0}));
    ProjectDatabases.m_cgScrEffect.push_back(MakeEffect<ScrEffectRecord>("レンズ", KIND_LENS, {10, 1500, 5, 9, -9}));
    Open();
    ShowTab(TAB_CHARA_EFFECT);
    run(CharaPage(), PageWnd(TAB_CHARA_EFFECT), IDC_CHARA_EFFECT_LIST, CharaEffectKinds);
    ShowTab(TAB_SCR_EFFECT);
    run(ScreenPage(), PageWnd(TAB_SCR_EFFECT), IDC_SCR_EFFECT_LIST, ScreenEffectKinds);
    Press(PSBTN_OK);
    ExpectEveryRecordInItsKindsRanges<CharaEffectRecord>(PathTable[PATH_CHARA_EFFECT], CharaEffectKinds);
    ExpectEveryRecordInItsKindsRanges<ScrEffectRecord>(PathTable[PATH_SCR_EFFECT], ScreenEffectKinds);
}

// The case of the report: "新規", then "実行時間" typed 0 and then -50, OK: the file
// holds 1, the least time of kind 1, on both pages.
TEST_F(EffectKindPagesTest, ANewRecordsTimeTypedZeroOrNegativeIsStoredAsTheKindsLeast)
{
    Open();
    for (int32_t nTab : {TAB_CHARA_EFFECT, TAB_SCR_EFFECT}) {
        ShowTab(nTab);
        const HWND hPage = PageWnd(nTab);
        for (const char* szTyped : {"0", "-50"}) {
            Click(hPage, IDC_DB_NEW);
            TypeText(hPage, IDC_PARAM1, szTyped);
            EXPECT_EQ(Text(GetDlgItem(hPage, IDC_PARAM1)), "1") << nTab << " " << szTyped;
        }
    }
    Press(PSBTN_OK);
    CheckedVector<CharaEffectRecord> charas;
    ASSERT_EQ(1, LoadDatabaseFile(charas, PathTable[PATH_CHARA_EFFECT]));
    CheckedVector<ScrEffectRecord> screens;
    ASSERT_EQ(1, LoadDatabaseFile(screens, PathTable[PATH_SCR_EFFECT]));
    ASSERT_GE(charas.Count(), 3);
    ASSERT_GE(screens.Count(), 3);
    for (int32_t n : {charas.Count() - 2, charas.Count() - 1}) EXPECT_EQ(charas[n].m_nParam[0], 1) << n;
    for (int32_t n : {screens.Count() - 2, screens.Count() - 1}) EXPECT_EQ(screens[n].m_nParam[0], 1) << n;
}

}  // namespace
