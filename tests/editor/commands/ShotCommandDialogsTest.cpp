// The dialogs of character kinds 11 to 15 through the character chooser on a page's
// command list: the shot with its formation and move type parameters, its preview and
// its item; the sword with the time of its sword type; the block, character and item
// summons with the palettes they summon from.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/cEdShot.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/CommandGraphicPicker.h"
#include "editor/commands/ShotCommandDialogIds.h"
#include "editor/commands/ShotCommandDialogs.h"
#include "editor/controls/EditorHost.h"
#include "editor/controls/StandardSurfaces.h"
#include "library/core/SerializableRecord.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// ---- the walk ----

template <auto M>
constexpr FieldRef ShotOf()
{
    // Gives the walk a reference to member M of the shot that the command holds in m_shot, so the
    // lists below can name shot members the same way as the command's own members.
    return C::Through<&CommandRecord::m_shot, M>();
}

// Yields the address of element i of the shot's array M, or null when the target carries no record
// or the command has no shot. Nothing checks i against SHOT_FIELD_PARAM_COUNT; the macros below
// pass only 0, 1 and 2.
template <int16_t (cEdShot::*M)[SHOT_FIELD_PARAM_COUNT]>
void* ShotTripleAt(const FieldBindTarget& target, int32_t i)
{
    // The target's record is read as a CommandRecord. GetShot is called through a const pointer
    // but gives a writable cEdShot, which is what lets the walk reach the element.
    const auto* lpCommand = static_cast<const CommandRecord*>(target.lpRecord);
    cEdShot* lpShot = lpCommand ? lpCommand->GetShot() : nullptr;
    return lpShot ? &(lpShot->*M)[i] : nullptr;
}

// A member pointer cannot name one element of an array, so each element of a parameter triple is
// reached through ShotTripleAt at index i and typed as a 16-bit integer.
template <int16_t (cEdShot::*M)[SHOT_FIELD_PARAM_COUNT]>
constexpr FieldRef TripleOf(int32_t i)
{
    return FieldRef{&ShotTripleAt<M>, i, FIELD_INT16};
}

// The three reserved shot members, which appear in the list of every kind walked below.
#define RESERVED_FIELDS \
    ShotOf<&cEdShot::m_reserved1>(), ShotOf<&cEdShot::m_reserved2>(), ShotOf<&cEdShot::m_reserved3>()
// The summon members. The shot and sword walks list all eight; each summon walk lists only the few
// its own dialog does not show.
#define SUMMON_FIELDS                                                                                            \
    ShotOf<&cEdShot::m_summonType>(), ShotOf<&cEdShot::m_summonPaletteKind>(), ShotOf<&cEdShot::m_summonIndex>(), \
        ShotOf<&cEdShot::m_summonForceMode>(), ShotOf<&cEdShot::m_failOnHero>(),                                 \
        ShotOf<&cEdShot::m_failOnEnemy>(), ShotOf<&cEdShot::m_zeroScore>(), ShotOf<&cEdShot::m_reverseFacing>()
// Elements 0, 1 and 2 of the move type's parameter array, each reached through TripleOf.
#define MOVE_PARAMS                                                                                      \
    TripleOf<&cEdShot::m_moveParams>(0), TripleOf<&cEdShot::m_moveParams>(1),                            \
        TripleOf<&cEdShot::m_moveParams>(2)
// Elements 0, 1 and 2 of the formation's parameter array. They appear in POSITION_FIELDS, so only
// the sword's walk lists them.
#define FORMATION_PARAMS                                                                                 \
    TripleOf<&cEdShot::m_formationParams>(0), TripleOf<&cEdShot::m_formationParams>(1),                  \
        TripleOf<&cEdShot::m_formationParams>(2)
// What only the shot has of the launch and the flight.
#define FLIGHT_FIELDS                                                                                             \
    ShotOf<&cEdShot::m_aimAtTarget>(), ShotOf<&cEdShot::m_angle>(), ShotOf<&cEdShot::m_angleClone>(),             \
        ShotOf<&cEdShot::m_mirrorRotation>(), ShotOf<&cEdShot::m_spread>(), ShotOf<&cEdShot::m_posByAngle>(),     \
        ShotOf<&cEdShot::m_clones>(), ShotOf<&cEdShot::m_offsetXClone>(), ShotOf<&cEdShot::m_offsetYClone>(),     \
        ShotOf<&cEdShot::m_graphic>(), ShotOf<&cEdShot::m_syncScroll>(), ShotOf<&cEdShot::m_speed>(),             \
        ShotOf<&cEdShot::m_speedClone>(), ShotOf<&cEdShot::m_useAccel>(), ShotOf<&cEdShot::m_accel>(),            \
        ShotOf<&cEdShot::m_accelClone>(), ShotOf<&cEdShot::m_rangeClone>(), ShotOf<&cEdShot::m_noVanishAtEnd>(),  \
        ShotOf<&cEdShot::m_useLifetime>(), ShotOf<&cEdShot::m_lifetime>(), ShotOf<&cEdShot::m_lifetimeClone>(),   \
        ShotOf<&cEdShot::m_passBlocks>(), ShotOf<&cEdShot::m_passCharas>(), ShotOf<&cEdShot::m_vanishOnShot>(),   \
        ShotOf<&cEdShot::m_vanishValue>(), MOVE_PARAMS
// What the shot and the sword have of the hit and the summons do not.
#define HIT_FIELDS                                                                                          \
    ShotOf<&cEdShot::m_z>(), ShotOf<&cEdShot::m_transparent>(), ShotOf<&cEdShot::m_forceOfUser>(),          \
        ShotOf<&cEdShot::m_giant>(), ShotOf<&cEdShot::m_moveType>(), ShotOf<&cEdShot::m_power>(),           \
        ShotOf<&cEdShot::m_impact>(), ShotOf<&cEdShot::m_effect>(), ShotOf<&cEdShot::m_itemPaletteKind>(),  \
        ShotOf<&cEdShot::m_itemIndex>()
// The count, formation, direction, offsets and formation parameters. NewCommand gives the sword no
// count control, and only the sword's walk lists these fields.
#define POSITION_FIELDS                                                                                     \
    ShotOf<&cEdShot::m_count>(), ShotOf<&cEdShot::m_formation>(), ShotOf<&cEdShot::m_direction>(),         \
        ShotOf<&cEdShot::m_offsetX>(), ShotOf<&cEdShot::m_offsetY>(), ShotOf<&cEdShot::m_mirrorOffsetX>(), \
        ShotOf<&cEdShot::m_mirrorOffsetY>(), FORMATION_PARAMS

// The entry combos list a palette's entries from the palette the command stores: the
// walk gets lists of a few entries whatever the project holds.
template <int32_t KIND>
void FillEntryLists(CommandRecord& command, CommandLocals& locals)
{
    // Looks up the kind's row in the character family's definitions. A kind with no row gets no
    // lists filled.
    const CommandDefinition* lpRow = CommandDefinitionOf(COMMAND_FAMILY_CHARA, KIND);
    if (!lpRow) return;
    // Builds the same record-and-locals target that the field accessors read, so the list
    // callbacks see this command.
    FieldBindTarget target;
    target.lpRecord = &command;
    target.lpLocals = &locals;
    // Scans every field row of the kind, but touches only the item combo and the summon entry
    // combo.
    for (int32_t i = 0; i < lpRow->fields.nCount; ++i) {
        const FieldRow& row = lpRow->fields.lpRows[i];
        if (row.wId != IDC_SHOT_ITEM && row.wId != IDC_SUMMON_ENTRY) continue;
        // A row without a list callback, or whose callback gives no list, is skipped.
        CheckedVector<StringEx>* lpList = row.pfnItemList ? row.pfnItemList(target) : nullptr;
        if (!lpList) continue;
        // Five entries named from n + 1 with "00" in front: n = 0 gives "001" and n = 4 gives
        // "005".
        lpList->Resize(5);
        for (int32_t n = 0; n < lpList->Count(); ++n) (*lpList)[n].Set(("00" + std::to_string(n + 1)).c_str());
    }
}

// Holding the result in a namespace-scope constant makes each WalkCommandKind call run once,
// during static initialization, before any test. Each call gets its kind's FillEntryLists
// instance.
const bool s_ShotWalk = WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SHOT,
                                        {C::Member<&CommandRecord::m_text>(), RESERVED_FIELDS, SUMMON_FIELDS},
                    &FillEntryLists<CMD_SHOT>);
// The sword lists the command's clone time and time as members of the command itself, next to the
// summon, flight and position fields of its shot.
const bool s_SwordWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SWORD,
                    {C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_cloneTime>(),
                     C::Member<&CommandRecord::m_time>(),  // the sword type's, bound beside the table
                     RESERVED_FIELDS,
                     SUMMON_FIELDS, FLIGHT_FIELDS, POSITION_FIELDS, ShotOf<&cEdShot::m_useRange>(),
                     ShotOf<&cEdShot::m_range>()},
                    &FillEntryLists<CMD_SWORD>);
// The three summon walks share FLIGHT_FIELDS and HIT_FIELDS. They differ only in which force,
// range and summon members each one adds.
const bool s_SummonBlockWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SUMMON_BLOCK,
                    {C::Member<&CommandRecord::m_text>(), RESERVED_FIELDS, FLIGHT_FIELDS, HIT_FIELDS,
                     ShotOf<&cEdShot::m_force>(), ShotOf<&cEdShot::m_useRange>(), ShotOf<&cEdShot::m_range>(),
                     ShotOf<&cEdShot::m_summonForceMode>(), ShotOf<&cEdShot::m_zeroScore>(),
                     ShotOf<&cEdShot::m_reverseFacing>()},
                    &FillEntryLists<CMD_SUMMON_BLOCK>);
// The character summon adds the summon type and the two failure flags, and not the force or range
// members.
const bool s_SummonCharaWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SUMMON_CHARA,
                    {C::Member<&CommandRecord::m_text>(), RESERVED_FIELDS, FLIGHT_FIELDS, HIT_FIELDS,
                     ShotOf<&cEdShot::m_summonType>(), ShotOf<&cEdShot::m_failOnHero>(),
                     ShotOf<&cEdShot::m_failOnEnemy>()},
                    &FillEntryLists<CMD_SUMMON_CHARA>);
// The item summon lists the force, summon type, failure flags, force mode, zero score and reverse
// facing together.
const bool s_SummonItemWalk =
    WalkCommandKind(COMMAND_FAMILY_CHARA, CMD_SUMMON_ITEM,
                    {C::Member<&CommandRecord::m_text>(), RESERVED_FIELDS, FLIGHT_FIELDS, HIT_FIELDS,
                     ShotOf<&cEdShot::m_force>(), ShotOf<&cEdShot::m_summonType>(), ShotOf<&cEdShot::m_failOnHero>(),
                     ShotOf<&cEdShot::m_failOnEnemy>(), ShotOf<&cEdShot::m_summonForceMode>(),
                     ShotOf<&cEdShot::m_zeroScore>(), ShotOf<&cEdShot::m_reverseFacing>()},
                    &FillEntryLists<CMD_SUMMON_ITEM>);

// ---- a small project ----

template <class TRecord>
void Name(CheckedVector<TRecord>& records, int32_t nCount, const std::string& strPrefix)
{
    // Resizes the table to nCount, dropping or adding records, then names record i from 0 up:
    // three records with prefix "アニメ" become "アニメ0", "アニメ1" and "アニメ2".
    records.Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) records[i].m_strName = strPrefix + std::to_string(i);
}

// The dialogs as the Editor runs them: its data version set, databases with a few
// entries, common and stage palettes of distinct names, a host whose edit target a
// test may change, and a shot sheet whose cells all differ.
class ShotEditTest : public CommandEditTest {
protected:
    // The base set-up runs first. Every global overwritten below is copied before it changes, so
    // TearDown can put it back.
    void SetUp() override
    {
        CommandEditTest::SetUp();
        // The current data version is saved, and the dialogs run under DATA_VERSION for the test.
        m_nOldVersion = CurrentDataVersion;
        SetDataVersion(DATA_VERSION, 0);
        // Copies of the project databases, the common palette and the open stage's three palettes,
        // kept for TearDown.
        m_Databases = ProjectDatabases;
        m_Common = ProjectCommonPalette;
        m_StageBlocks = OpenStage.m_cgBlockPalette;
        m_StageCharas = OpenStage.m_cgCharaPalette;
        m_StageItems = OpenStage.m_cgItemPalette;
        // Combos of these tables show an index with the name, e.g. index 1 as "01 アニメ1".
        Name(ProjectDatabases.m_cgAnime, 3, "アニメ");
        Name(ProjectDatabases.m_cgSound, 3, "音");
        Name(ProjectDatabases.m_cgEffect, 3, "効果");
        // Two sword types, listed as "00 剣0" and "01 剣1". The first type's three frames of 5 give
        // the 15 that NewCommand presets as the sword's time.
        Name(ProjectDatabases.m_cgSwordType, 2, "剣");
        ProjectDatabases.m_cgSwordType[0].m_cgFrame.Resize(3);
        for (SwordFrameRecord& frame : ProjectDatabases.m_cgSwordType[0].m_cgFrame) frame.m_nTime = 5;
        // Eleven frames of 999: past the longest time a command takes.
        ProjectDatabases.m_cgSwordType[1].m_cgFrame.Resize(11);
        // 11 × 999 = 10989, which the sword test sees held to 9999.
        for (SwordFrameRecord& frame : ProjectDatabases.m_cgSwordType[1].m_cgFrame) frame.m_nTime = 999;
        // The palette combos list from entry 1. Each common palette of three shows only 001 and
        // 002, named 1 and 2, and each stage palette of four shows three entries.
        Name(ProjectCommonPalette.m_cgBlock, 3, "共通ブロック");
        Name(ProjectCommonPalette.m_cgChara, 3, "共通キャラ");
        Name(ProjectCommonPalette.m_cgItem, 3, "共通アイテム");
        Name(OpenStage.m_cgBlockPalette, 4, "ステージブロック");
        Name(OpenStage.m_cgCharaPalette, 4, "ステージキャラ");
        Name(OpenStage.m_cgItemPalette, 4, "ステージアイテム");
        // The sheet is built after the tables are named; TearDown releases it first.
        MakeShotSheet();
    }
    void TearDown() override
    {
        // The sheet is released before the saved tables come back. The version is restored last,
        // just before the base tear-down.
        StandardSurfaces[STANDARD_SHOT].Release();
        ProjectDatabases = m_Databases;
        ProjectCommonPalette = m_Common;
        OpenStage.m_cgBlockPalette = m_StageBlocks;
        OpenStage.m_cgCharaPalette = m_StageCharas;
        OpenStage.m_cgItemPalette = m_StageItems;
        SetDataVersion(m_nOldVersion, 0);
        CommandEditTest::TearDown();
    }

    // Four columns of 30 cells, each cell its own colour with a corner of another, on
    // a sheet whose gaps are black.
    static void MakeShotSheet()
    {
        // 128 × 480 holds four columns of 30 cells of 16 pixels. The test below checks that cell
        // 31 sits at (32, 16) and cell 119 at (96, 464).
        GdiSurface& sheet = StandardSurfaces[STANDARD_SHOT];
        // If the surface cannot be made, the ASSERT returns from this function only, and SetUp
        // goes on with an empty sheet.
        ASSERT_TRUE(sheet.CreateDib(128, 480, 32, 0));
        // The black fill stands for the gaps between the cells.
        sheet.Fill(RGB(0, 0, 0));
        // 120 cells, that is 4 columns × 30 cells, one for each graphic number from 0 to 119.
        for (int32_t n = 0; n < 120; ++n) {
            const POINT cell = ShotGraphicCell(n);
            const RECT whole = {cell.x, cell.y, cell.x + 16, cell.y + 16};
            // One brush per cell, deleted right after the fill.
            HBRUSH hBrush = CreateSolidBrush(CellColour(n));
            FillRect(sheet.m_hDC, &whole, hBrush);
            DeleteObject(hBrush);
            // The white top-left pixel differs from the cell's colour, so a preview shifted by
            // even one dot fails the pixel comparison.
            SetPixel(sheet.m_hDC, cell.x, cell.y, RGB(255, 255, 255));
        }
    }
    // Each channel stays in 0..255 for n from 0 to 119 and changes with n, so no two cells share a
    // colour: n = 119 gives (238, 12, 183).
    static COLORREF CellColour(int32_t n) { return RGB(n * 2, 250 - n * 2, 64 + n); }

    // The editor host. Tests set m_State.m_nEditTarget on it before opening a dialog to act as if
    // a common palette entry were being edited.
    kstest::EditorHostRecorder m_Host;

private:
    // The state that SetUp saves and TearDown restores.
    int32_t m_nOldVersion = 0;
    DatabaseSet m_Databases;
    PaletteData m_Common;
    CheckedVector<cEdBlock> m_StageBlocks;
    CheckedVector<cEdChara> m_StageCharas;
    CheckedVector<cEdItem> m_StageItems;
};

bool Checked(HWND hDlg, int nId)
{
    // Only BST_CHECKED counts; an indeterminate box reads as unchecked.
    return SendDlgItemMessageA(hDlg, nId, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Reads every string of a combo box into a 256-byte buffer each.
std::vector<std::string> Items(HWND hDlg, int nId)
{
    std::vector<std::string> items;
    // When the count comes back as CB_ERR, the loop does not run and the list is empty.
    const int nCount = static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char szText[256] = {};
        SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(szText));
        items.push_back(szText);
    }
    return items;
}

// The captions the chooser shows for the five kinds; EditNew and EditExisting find the kind by
// them.
const char* const SHOT = "ショット";
const char* const SWORD = "ソード";
const char* const SUMMON_BLOCK = "ブロック召喚";
const char* const SUMMON_CHARA = "キャラ召喚";
const char* const SUMMON_ITEM = "アイテム召喚";

// ---- every kind, new and existing ----

// A command of the kind as its preset makes it, each fresh 0 held to its range.
CommandRecord NewCommand(int32_t nKind)
{
    // The kind is set before ResetShot. The shot is then dereferenced without a check.
    CommandRecord command;
    command.m_kind = static_cast<int8_t>(nKind);
    command.ResetShot();
    cEdShot& shot = *command.GetShot();
    // Values shared by all five kinds, which the switch then overrides per kind.
    command.m_time = 1;
    command.m_anime = 1;
    command.m_sound = 1;
    shot.m_count = 1;  // 0 held to 1..127
    switch (nKind) {
    case CMD_SHOT:
        shot.m_graphic = 1;
        shot.m_speed = 20;
        shot.m_power = 1;
        shot.m_passBlocks = 1;
        shot.m_z = 3;
        shot.m_effect = 1;
        shot.m_lifetime = 1;     // 0 held to 1..999
        shot.m_vanishValue = 1;  // 0 held to 1..9
        break;
    case CMD_SWORD:
        // The sword clears the count set above, since its dialog has no count control to hold it
        // in range.
        shot.m_count = 0;  // no such control
        command.m_time = 15;  // the first sword type's three frames of 5
        shot.m_passBlocks = 1;
        shot.m_passCharas = 1;
        shot.m_power = 10;
        shot.m_z = 3;
        shot.m_effect = 1;
        break;
    case CMD_SUMMON_BLOCK:
        shot.m_summonIndex = 1;
        shot.m_failOnEnemy = 1;
        break;
    // Only the character and item summons reach here among the kinds used in this file.
    default:  // the character and the item
        shot.m_summonIndex = 1;
        shot.m_zeroScore = 1;
        // In the character dialog these two show as the checked lifetime box holding 100.
        // Unticking that box stores 0 and keeps 100.
        shot.m_useRange = 1;
        shot.m_range = 100;
        break;
    }
    return command;
}

// An existing command of the kind with values all over its block.
CommandRecord ExistingCommand(int32_t nKind)
{
    // Starts from the preset and changes values, so that shown and stored values differ from the
    // defaults: formation 3 shows as "落雷" with its parameters 12, 4 and 9, and graphic 17 is the
    // picker's starting cell.
    CommandRecord command = NewCommand(nKind);
    command.m_time = 77;
    command.m_anime = 2;
    command.m_sound = 0;
    command.m_parallel = 1;
    cEdShot& shot = *command.GetShot();
    shot.m_count = 5;
    shot.m_formation = 3;
    shot.m_formationParams[0] = 12;
    shot.m_formationParams[1] = 4;
    shot.m_formationParams[2] = 9;
    shot.m_offsetX = -40;
    shot.m_graphic = 17;
    shot.m_moveType = 1;
    shot.m_moveParams[0] = 30;
    // Item palette 2 is the third row, "ステージパレット", and item 3 shows as "003 ステージアイテム3".
    shot.m_itemPaletteKind = 2;
    shot.m_itemIndex = 3;
    // The summon palette combo has no "なし" row, so 1 already means the stage palette, and entry 2
    // shows as "002".
    shot.m_summonPaletteKind = 1;
    shot.m_summonIndex = 2;
    shot.m_force = 6;
    return command;
}

// szName names the test instance, szCaption picks the kind in the chooser, wTemplate is the dialog
// resource expected to open, and szShot is the file the screenshot helper writes.
struct ShotKindCase {
    const char* szName;
    int32_t nKind;
    const char* szCaption;
    WORD wTemplate;
    const char* szShot;
};

const ShotKindCase SHOT_KIND_CASES[] = {
    {"Shot", CMD_SHOT, SHOT, IDD_SHOT_COMMAND, "shot_command.png"},
    {"Sword", CMD_SWORD, SWORD, IDD_SWORD_COMMAND, "sword_command.png"},
    {"SummonBlock", CMD_SUMMON_BLOCK, SUMMON_BLOCK, IDD_SUMMON_BLOCK_COMMAND, "summon_block_command.png"},
    {"SummonChara", CMD_SUMMON_CHARA, SUMMON_CHARA, IDD_SUMMON_CHARA_COMMAND, "summon_chara_command.png"},
    {"SummonItem", CMD_SUMMON_ITEM, SUMMON_ITEM, IDD_SUMMON_ITEM_COMMAND, "summon_item_command.png"},
};

// Joins the shared fixture to one ShotKindCase per instance.
class ShotKindTest : public ShotEditTest, public ::testing::WithParamInterface<ShotKindCase> {};

// New, an untouched OK stores the kind's preset.
TEST_P(ShotKindTest, ANewCommandStoresItsPresetOnAnUntouchedOk)
{
    const ShotKindCase& c = GetParam();
    CommandRecord command;
    WORD wTemplate = 0;
    // The lambda runs while the dialog is open. If no dialog is live, 0 is recorded and the
    // template check fails.
    const INT_PTR nResult = EditNew(command, c.nKind, c.szCaption, [&](HWND hDlg) {
        wTemplate = CommandDialog::Live() ? CommandDialog::Live()->m_wResourceId : 0;
        Shot(hDlg, c.szShot);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(wTemplate, c.wTemplate);
    const CommandRecord expected = NewCommand(c.nKind);
    // Comparing whole records means every preset value must come back unchanged through its
    // control, including the values held to a range.
    EXPECT_TRUE(command == expected);
}

// Existing, Cancel leaves every field as it was, whatever was changed in the dialog.
TEST_P(ShotKindTest, CancelLeavesTheCommandAsItWas)
{
    const ShotKindCase& c = GetParam();
    CommandRecord command = ExistingCommand(c.nKind);
    const CommandRecord before = command;
    const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
        // Not every dialog has the count or formation controls (the sword has no count), so they
        // are touched only where they exist.
        if (GetDlgItem(hDlg, IDC_SHOT_COUNT)) TypeText(hDlg, IDC_SHOT_COUNT, "9");
        if (GetDlgItem(hDlg, IDC_SHOT_FORMATION)) PickItem(hDlg, IDC_SHOT_FORMATION, 5);
        PickItem(hDlg, IDC_COMMAND_ANIME, 0);
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    // Cancel ends the edit with 0.
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(command == before);
}

// Instances are named after szName, e.g. Kinds/ShotKindTest.CancelLeavesTheCommandAsItWas/Sword.
INSTANTIATE_TEST_SUITE_P(Kinds, ShotKindTest, ::testing::ValuesIn(SHOT_KIND_CASES),
                         [](const ::testing::TestParamInfo<ShotKindCase>& info) { return info.param.szName; });

// ---- the shot ----

TEST_F(ShotEditTest, ANewShotShowsItsPreset)
{
    CommandRecord command;
    EditNew(command, CMD_SHOT, SHOT, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_GRAPHIC), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_SPEED), "20");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_POWER), "1");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_Z), "3");
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_PASS_BLOCKS));
        EXPECT_FALSE(Checked(hDlg, IDC_SHOT_PASS_CHARAS));
        // Index 1 of each table is chosen from the preset's 1.
        for (int nId : {IDC_COMMAND_ANIME, IDC_COMMAND_SOUND, IDC_SHOT_EFFECT}) EXPECT_EQ(Selection(hDlg, nId), 1) << nId;
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_ANIME), "01 アニメ1");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_EFFECT), "01 効果1");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORMATION), "直進A");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_LABEL1), "間隔(hbl)");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_GIANT), "しない");
        // The user's force, no acceleration, range, lifetime or vanishing, no item.
        for (int nId : {IDC_SHOT_FORCE, IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE, IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE,
                        IDC_SHOT_KEEP_AT_END, IDC_SHOT_LIFETIME, IDC_SHOT_LIFETIME_CLONE, IDC_SHOT_VANISH_VALUE,
                        IDC_SHOT_ITEM, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3, IDC_SHOT_MOVE_PARAM1}) {
            // These controls stay off until their check box or palette turns them on.
            EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        }
        for (int nId : {IDC_SHOT_AIM_TARGET, IDC_SHOT_POS_BY_ANGLE, IDC_SHOT_FORM_PARAM1}) {
            EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        }
        // Ticking the five boxes turns on their controls. The item combo and the unused parameters
        // are not among them and stay as they were.
        ToggleCheck(hDlg, IDC_SHOT_SAME_FORCE);
        ToggleCheck(hDlg, IDC_SHOT_USE_ACCEL);
        ToggleCheck(hDlg, IDC_SHOT_USE_RANGE);
        ToggleCheck(hDlg, IDC_SHOT_USE_LIFETIME);
        ToggleCheck(hDlg, IDC_SHOT_VANISH_ON_SHOT);
        for (int nId : {IDC_SHOT_FORCE, IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE, IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE,
                        IDC_SHOT_KEEP_AT_END, IDC_SHOT_LIFETIME, IDC_SHOT_LIFETIME_CLONE, IDC_SHOT_VANISH_VALUE}) {
            EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        }
        Click(hDlg, IDC_COMMAND_OK);
    });
}

// The formation's parameters: a new formation brings its labels, ranges and defaults;
// the aiming box follows the formations that aim by themselves, the launch position
// by angle only "直進A" and "拡散".
TEST_F(ShotEditTest, ChoosingAFormationSetsItsParametersAndTheAimingBoxes)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SHOT, SHOT, [&](HWND hDlg) {
        // The 3 typed here is replaced by the default of the formation picked next, which shows as
        // 6.
        TypeText(hDlg, IDC_SHOT_FORM_PARAM1, "3");
        PickItem(hDlg, IDC_SHOT_FORMATION, 5);  // "包囲"
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_LABEL1), "距離(hbl)");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM1), "6");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_LABEL2), "");
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_FORM_PARAM1));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_FORM_PARAM2));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_FORM_PARAM3));
        // "包囲" aims by itself: the box is ticked and locked.
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_POS_BY_ANGLE));
        Shot(hDlg, "shot_command_surround.png");
        // "爆発" unticks and locks the box, and none of its three parameters is used.
        PickItem(hDlg, IDC_SHOT_FORMATION, 4);  // "爆発"
        EXPECT_FALSE(Checked(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_AIM_TARGET));
        for (int nId : {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3}) {
            EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        }
        // "落雷" ticks and locks the box again, and brings 1 as the default of its second parameter.
        PickItem(hDlg, IDC_SHOT_FORMATION, 3);  // "落雷"
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_LABEL2), "列の数");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM2), "1");
        TypeText(hDlg, IDC_SHOT_FORM_PARAM2, "80");  // past "列の数" 1..50
        // "拡散" unlocks the box but leaves it ticked, and brings 30 as its first parameter.
        PickItem(hDlg, IDC_SHOT_FORMATION, 2);  // "拡散"
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_AIM_TARGET));  // the box keeps what it showed
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_POS_BY_ANGLE));
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM1), "30");
        // Picking "落雷" again brings its defaults back, so 80 has to be typed once more for the
        // range check to apply.
        PickItem(hDlg, IDC_SHOT_FORMATION, 3);
        TypeText(hDlg, IDC_SHOT_FORM_PARAM2, "80");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetShot()->m_formation, 3);
    EXPECT_EQ(command.GetShot()->m_aimAtTarget, 1);
    // The formation and the locked tick are stored as shown.
    EXPECT_EQ(command.GetShot()->m_formationParams[1], 50);  // held to the formation's range
}

// An existing command keeps its stored parameters: defaults come only with a change.
TEST_F(ShotEditTest, AnExistingShotKeepsItsStoredParameters)
{
    CommandRecord command = ExistingCommand(CMD_SHOT);
    // A stored move type whose parameters differ from the ones a fresh choice would bring.
    command.GetShot()->m_moveType = 8;  // "ウェーブ"
    command.GetShot()->m_moveParams[0] = 70;
    command.GetShot()->m_moveParams[1] = 9;
    command.GetShot()->m_moveParams[2] = 300;
    const CommandRecord before = command;
    const INT_PTR nResult = EditExisting(command, SHOT, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORMATION), "落雷");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM1), "12");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM2), "4");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM3), "9");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_LABEL3), "列の間隔(hbl)");
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_AIM_TARGET));
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_LABEL1), "波の最大(hbl)");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_LABEL3), "開始角度");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_PARAM1), "70");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_PARAM3), "300");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    // All three parameters of both triples come back as stored, since nothing was chosen anew.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(command.GetShot()->m_formationParams[i], before.GetShot()->m_formationParams[i]) << i;
        EXPECT_EQ(command.GetShot()->m_moveParams[i], before.GetShot()->m_moveParams[i]) << i;
    }
    EXPECT_EQ(command.GetShot()->m_aimAtTarget, 1);  // the formation aims by itself
}

// The move type's parameters follow the move type chosen.
TEST_F(ShotEditTest, ChoosingAMoveTypeSetsItsParameters)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SHOT, SHOT, [&](HWND hDlg) {
        PickItem(hDlg, IDC_SHOT_MOVE_TYPE, 5);  // "近いキャラへ誘導（対象死亡時、誘導を無効化）"
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_LABEL1), "誘導開始(hbl)");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_LABEL2), "誘導終了(hbl)");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_LABEL3), "対象勢力");
        // The second parameter's default of 999 comes with the choice.
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_MOVE_PARAM2), "999");
        for (int nId : {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3}) {
            EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        }
        TypeText(hDlg, IDC_SHOT_MOVE_PARAM3, "9");  // past "対象勢力" 0..7
        // Move type 0 uses no parameters and turns all three off.
        PickItem(hDlg, IDC_SHOT_MOVE_TYPE, 0);
        for (int nId : {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3}) {
            EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        }
        // Choosing type 5 again brings its defaults back, so the 9 is typed again before OK.
        PickItem(hDlg, IDC_SHOT_MOVE_TYPE, 5);
        TypeText(hDlg, IDC_SHOT_MOVE_PARAM3, "9");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetShot()->m_moveType, 5);
    EXPECT_EQ(command.GetShot()->m_moveParams[1], 999);
    // 999 is the default kept, and the 9 typed is held to 7.
    EXPECT_EQ(command.GetShot()->m_moveParams[2], 7);
}

// The item a hit gives: none leaves the item combo off; a palette lists its entries
// from entry 1 at once.
TEST_F(ShotEditTest, TheItemComboListsThePaletteChosen)
{
    const std::vector<std::string> stageItems = {"001 ステージアイテム1", "002 ステージアイテム2",
                                                 "003 ステージアイテム3"};
    const std::vector<std::string> commonItems = {"001 共通アイテム1", "002 共通アイテム2"};
    // The shot and the sword share the item controls, so both kinds run the same steps.
    for (int32_t nKind : {CMD_SHOT, CMD_SWORD}) {
        CommandRecord command;
        const char* szCaption = nKind == CMD_SHOT ? SHOT : SWORD;
        const INT_PTR nResult = EditNew(command, nKind, szCaption, [&](HWND hDlg) {
            EXPECT_EQ(Items(hDlg, IDC_SHOT_ITEM_PALETTE),
                      (std::vector<std::string>{"なし", "コモンパレット", "ステージパレット"}));
            EXPECT_EQ(ItemText(hDlg, IDC_SHOT_ITEM_PALETTE), "なし");
            EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_ITEM));
            // Row 2 is the stage palette. Choosing it turns the item combo on and lists the stage
            // entries from entry 1.
            PickItem(hDlg, IDC_SHOT_ITEM_PALETTE, 2);
            EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_ITEM));
            EXPECT_EQ(Items(hDlg, IDC_SHOT_ITEM), stageItems);
            PickItem(hDlg, IDC_SHOT_ITEM, 2);
            // Switching to the common palette relists the combo, so the row picked before is not
            // kept. Picking the stage palette and row 2 again sets what OK stores.
            PickItem(hDlg, IDC_SHOT_ITEM_PALETTE, 1);
            EXPECT_EQ(Items(hDlg, IDC_SHOT_ITEM), commonItems);
            PickItem(hDlg, IDC_SHOT_ITEM_PALETTE, 2);
            PickItem(hDlg, IDC_SHOT_ITEM, 2);
            Click(hDlg, IDC_COMMAND_OK);
        });
        EXPECT_EQ(nResult, 1) << szCaption;
        ASSERT_NE(command.GetShot(), nullptr);
        EXPECT_EQ(command.GetShot()->m_itemPaletteKind, 2) << szCaption;
        // Combo row 2 is entry 3, because the lists start from entry 1.
        EXPECT_EQ(command.GetShot()->m_itemIndex, 3) << szCaption;
    }
}

// An existing command shows its stored item of its stored palette.
TEST_F(ShotEditTest, AnExistingShotShowsItsStoredItem)
{
    CommandRecord command = ExistingCommand(CMD_SHOT);
    // Only the shown text is checked; Cancel leaves the command unchanged.
    EditExisting(command, SHOT, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_ITEM_PALETTE), "ステージパレット");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_ITEM), "003 ステージアイテム3");
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_ITEM));
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
}

// For an entry of the common palette there is no stage palette to take from.
TEST_F(ShotEditTest, ACommonPaletteEntryOffersNoStagePalette)
{
    // With the edit target set to the common palette, the stage row is missing from both kinds of
    // palette combo.
    m_Host.m_State.m_nEditTarget = EDIT_TARGET_COMMON_PALETTE;
    CommandRecord shot;
    EditNew(shot, CMD_SHOT, SHOT, [&](HWND hDlg) {
        EXPECT_EQ(Items(hDlg, IDC_SHOT_ITEM_PALETTE), (std::vector<std::string>{"なし", "コモンパレット"}));
        Click(hDlg, IDC_COMMAND_OK);
    });
    // Each summon dialog is opened fresh with the same edit target.
    for (const std::pair<int32_t, const char*> kind :
         {std::make_pair(CMD_SUMMON_BLOCK, SUMMON_BLOCK), std::make_pair(CMD_SUMMON_CHARA, SUMMON_CHARA),
          std::make_pair(CMD_SUMMON_ITEM, SUMMON_ITEM)}) {
        CommandRecord summon;
        EditNew(summon, kind.first, kind.second, [&](HWND hDlg) {
            EXPECT_EQ(Items(hDlg, IDC_SUMMON_PALETTE), (std::vector<std::string>{"コモンパレット"})) << kind.second;
            Click(hDlg, IDC_COMMAND_OK);
        });
    }
}

// A character of the common palette whose command names the stage palette (one
// copied from a stage entry, or made before the entry was moved): each of the five
// dialogs shows the common palette with its entries, and OK stores the common palette
// with the entry, as the item acquisition does.
TEST_F(ShotEditTest, ACommonPaletteEntrysStageReferenceShowsAndStoresTheCommonPalette)
{
    // nCommon differs because the item palette combo starts with "なし" and the summon palette combo
    // does not.
    m_Host.m_State.m_nEditTarget = EDIT_TARGET_COMMON_PALETTE;
    struct Case {
        int32_t nKind;
        const char* szCaption;
        WORD wPalette;
        WORD wEntry;
        std::vector<std::string> entries;
        int32_t nCommon;  // the common palette as the command stores it
    } cases[] = {
        {CMD_SHOT, SHOT, IDC_SHOT_ITEM_PALETTE, IDC_SHOT_ITEM, {"001 共通アイテム1", "002 共通アイテム2"}, 1},
        {CMD_SWORD, SWORD, IDC_SHOT_ITEM_PALETTE, IDC_SHOT_ITEM, {"001 共通アイテム1", "002 共通アイテム2"}, 1},
        {CMD_SUMMON_BLOCK, SUMMON_BLOCK, IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY,
         {"001 共通ブロック1", "002 共通ブロック2"}, 0},
        {CMD_SUMMON_CHARA, SUMMON_CHARA, IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY,
         {"001 共通キャラ1", "002 共通キャラ2"}, 0},
        {CMD_SUMMON_ITEM, SUMMON_ITEM, IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY,
         {"001 共通アイテム1", "002 共通アイテム2"}, 0},
    };
    for (const Case& c : cases) {
        CommandRecord command = ExistingCommand(c.nKind);  // the stage palette, entry 2
        // ExistingCommand stores item 3; setting 2 makes the item and summon cases both point at
        // entry 2.
        command.GetShot()->m_itemIndex = 2;
        std::string strPalette, strEntry;
        std::vector<std::string> entries;
        bool bEntryEnabled = false;
        // The shown values are captured inside the dialog and checked after it closes, with the
        // caption naming the failing kind.
        const INT_PTR nResult = EditExisting(command, c.szCaption, [&](HWND hDlg) {
            strPalette = ItemText(hDlg, c.wPalette);
            entries = Items(hDlg, c.wEntry);
            strEntry = ItemText(hDlg, c.wEntry);
            bEntryEnabled = Enabled(hDlg, c.wEntry);
            if (c.nKind == CMD_SHOT) Shot(hDlg, "shot_common_palette_entry.png");
            Click(hDlg, IDC_COMMAND_OK);
        });
        EXPECT_EQ(nResult, 1) << c.szCaption;
        EXPECT_EQ(strPalette, "コモンパレット") << c.szCaption;
        EXPECT_EQ(entries, c.entries) << c.szCaption;
        // Row 1 of the list is entry 2, since the list starts from entry 1.
        EXPECT_EQ(strEntry, c.entries[1]) << c.szCaption;
        EXPECT_TRUE(bEntryEnabled) << c.szCaption;
        ASSERT_NE(command.GetShot(), nullptr);
        const cEdShot& shot = *command.GetShot();
        // The shot and the sword store into the item members; the summons store into the summon
        // members.
        if (c.wPalette == IDC_SHOT_ITEM_PALETTE) {
            EXPECT_EQ(shot.m_itemPaletteKind, c.nCommon) << c.szCaption;
            EXPECT_EQ(shot.m_itemIndex, 2) << c.szCaption;
        } else {
            EXPECT_EQ(shot.m_summonPaletteKind, c.nCommon) << c.szCaption;
            EXPECT_EQ(shot.m_summonIndex, 2) << c.szCaption;
        }
    }
}

// ---- the preview ----

// The preview's dots equal the 16 x 16 cell of the graphic on the shot sheet.
bool PreviewShowsCell(int32_t nGraphic)
{
    // Fails when no dialog is live or the live one is not a shot dialog.
    auto* lpDialog = dynamic_cast<ShotCommandDialog*>(CommandDialog::Live());
    if (!lpDialog) return false;
    const GdiSurface& image = lpDialog->PreviewImage();
    const GdiSurface& sheet = StandardSurfaces[STANDARD_SHOT];
    // The preview must be a 16 × 16 image before any dot is compared.
    if (!image.m_hDC || image.m_nWidth != 16 || image.m_nHeight != 16) return false;
    const POINT cell = ShotGraphicCell(nGraphic);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Every dot, the white corner included, must match the sheet at the cell the graphic
            // number names.
            if (GetPixel(image.m_hDC, x, y) != GetPixel(sheet.m_hDC, cell.x + x, cell.y + y)) return false;
        }
    }
    return true;
}

TEST_F(ShotEditTest, ThePreviewShowsTheCellOfTheGraphicTyped)
{
    // Cell 31 is column 1, row 1; cell 119 is column 3, row 29.
    EXPECT_EQ(ShotGraphicCell(31).x, 32);
    EXPECT_EQ(ShotGraphicCell(31).y, 16);
    EXPECT_EQ(ShotGraphicCell(119).x, 96);
    EXPECT_EQ(ShotGraphicCell(119).y, 464);
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SHOT, SHOT, [&](HWND hDlg) {
        EXPECT_TRUE(PreviewShowsCell(1));
        TypeText(hDlg, IDC_SHOT_GRAPHIC, "31");
        EXPECT_TRUE(PreviewShowsCell(31));
        // Cell 30 has its own colour, so a preview of 31 must not match it.
        EXPECT_FALSE(PreviewShowsCell(30));
        TypeText(hDlg, IDC_SHOT_GRAPHIC, "119");
        EXPECT_TRUE(PreviewShowsCell(119));
        TypeText(hDlg, IDC_SHOT_GRAPHIC, "120");  // past the sheet: its last cell
        EXPECT_TRUE(PreviewShowsCell(119));
        Shot(hDlg, "shot_command_preview.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    // The 120 typed is stored held to 119.
    EXPECT_EQ(command.GetShot()->m_graphic, 119);
}

// "一覧" opens the graphic selection on the shot sheet; a cell chosen goes into the
// graphic edit, none leaves it.
int32_t s_nPickedSheet = -1;
// Shared with FakePicker: the sheet and the starting value it was given, and the result it is to
// return.
int16_t s_nPickedFrom = -1;
INT_PTR s_nPickResult = 0;

// Records its inputs. It returns 0 and leaves the value alone when the owner or anchor is missing.
// Otherwise it writes 45 only when the result set up is nonzero.
INT_PTR FakePicker(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor)
{
    s_nPickedSheet = nSheet;
    s_nPickedFrom = *lpResult;
    if (!lpOwner || !lpAnchor) return 0;
    if (s_nPickResult) *lpResult = 45;
    return s_nPickResult;
}

TEST_F(ShotEditTest, TheListButtonPutsTheGraphicChosenIntoTheEdit)
{
    // The fake stands in for the picker during both passes, and the previous picker is put back
    // after the loop.
    const GraphicPickerFn pfnOld = SetCommandGraphicPicker(&FakePicker);
    // One pass where the picker returns 0 and nothing is chosen, then one where it returns IDOK.
    for (INT_PTR nPick : {static_cast<INT_PTR>(0), static_cast<INT_PTR>(IDOK)}) {
        s_nPickResult = nPick;
        s_nPickedSheet = -1;
        CommandRecord command = ExistingCommand(CMD_SHOT);
        EditExisting(command, SHOT, [&](HWND hDlg) {
            Click(hDlg, IDC_SHOT_GRAPHIC_LIST);
            // With no choice, the edit keeps the stored 17.
            EXPECT_EQ(ItemText(hDlg, IDC_SHOT_GRAPHIC), nPick ? "45" : "17");
            EXPECT_TRUE(PreviewShowsCell(nPick ? 45 : 17));
            Click(hDlg, IDC_COMMAND_OK);
        });
        // The picker is handed sheet 3 and the graphic shown before it opened.
        EXPECT_EQ(s_nPickedSheet, 3);
        EXPECT_EQ(s_nPickedFrom, 17);
        ASSERT_NE(command.GetShot(), nullptr);
        EXPECT_EQ(command.GetShot()->m_graphic, nPick ? 45 : 17);
    }
    SetCommandGraphicPicker(pfnOld);
}

// ---- the sword ----

TEST_F(ShotEditTest, TheSwordsTimeIsItsSwordTypesHeldToTheLongestTime)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SWORD, SWORD, [&](HWND hDlg) {
        // Sword types are listed from index 0, unlike the palette entries.
        EXPECT_EQ(Items(hDlg, IDC_SWORD_TYPE), (std::vector<std::string>{"00 剣0", "01 剣1"}));
        // The time is the first type's 3 × 5 and cannot be typed; the sword has no clone time
        // control.
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "15");
        EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_TIME));
        EXPECT_EQ(GetDlgItem(hDlg, IDC_COMMAND_CLONE_TIME), nullptr);
        PickItem(hDlg, IDC_SWORD_TYPE, 1);
        // The second type's 10989 shows held to 9999.
        EXPECT_EQ(ItemText(hDlg, IDC_COMMAND_TIME), "9999");
        EXPECT_FALSE(Enabled(hDlg, IDC_COMMAND_TIME));
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(command.m_time, 9999);
    ASSERT_NE(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetShot()->m_moveType, 1);
}

// ---- the summons ----

TEST_F(ShotEditTest, ANewBlockSummonAndItsEraseMode)
{
    CommandRecord command;
    // The palette, entry and failure controls, which follow the block mode.
    const int nByMode[] = {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_ON_HERO, IDC_SUMMON_FAIL_ON_ENEMY};
    const INT_PTR nResult = EditNew(command, CMD_SUMMON_BLOCK, SUMMON_BLOCK, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_BLOCK_MODE), "ブロックを召喚");
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_PALETTE), "コモンパレット");
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_ENTRY), "001 共通ブロック1");
        EXPECT_TRUE(Checked(hDlg, IDC_SUMMON_FAIL_ON_ENEMY));
        EXPECT_FALSE(Checked(hDlg, IDC_SUMMON_FAIL_ON_HERO));
        // A new block summon shows the flip box ticked.
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_FLIP_X));
        for (int nId : nByMode) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        // Mode 1 turns off all four controls; mode 2 turns them on again.
        PickItem(hDlg, IDC_SUMMON_BLOCK_MODE, 1);  // "ブロックを消す"
        for (int nId : nByMode) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        PickItem(hDlg, IDC_SUMMON_BLOCK_MODE, 2);
        for (int nId : nByMode) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        PickItem(hDlg, IDC_SUMMON_BLOCK_MODE, 1);
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetShot()->m_summonType, 1);
    // OK stores mode 1 and keeps entry 1 even though the entry combo is off.
    EXPECT_EQ(command.GetShot()->m_summonIndex, 1);
}

TEST_F(ShotEditTest, ANewCharacterSummonLivesTenSecondsAndTakesAForceNumberOnlyWhenAskedTo)
{
    CommandRecord command;
    const INT_PTR nResult = EditNew(command, CMD_SUMMON_CHARA, SUMMON_CHARA, [&](HWND hDlg) {
        EXPECT_TRUE(Checked(hDlg, IDC_SHOT_USE_LIFETIME));
        // The preset's range of 100 shows in the lifetime edit, ticked.
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_LIFETIME), "100");
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_LIFETIME));
        EXPECT_TRUE(Checked(hDlg, IDC_SUMMON_ZERO_SCORE));
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_FORCE_MODE), "パレットの設定に準ずる");
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_ENTRY), "001 共通キャラ1");
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_FORCE));
        // Mode 1 still leaves the force edit off; only mode 2 turns it on.
        PickItem(hDlg, IDC_SUMMON_FORCE_MODE, 1);
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_FORCE));
        PickItem(hDlg, IDC_SUMMON_FORCE_MODE, 2);  // "番号で指定"
        EXPECT_TRUE(Enabled(hDlg, IDC_SHOT_FORCE));
        TypeText(hDlg, IDC_SHOT_FORCE, "8");
        ToggleCheck(hDlg, IDC_SHOT_USE_LIFETIME);
        // Unticking the box turns the edit off; OK stores the tick as 0 and keeps the 100.
        EXPECT_FALSE(Enabled(hDlg, IDC_SHOT_LIFETIME));
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    ASSERT_NE(command.GetShot(), nullptr);
    EXPECT_EQ(command.GetShot()->m_summonForceMode, 2);
    EXPECT_EQ(command.GetShot()->m_force, 7);  // the Game's last group
    EXPECT_EQ(command.GetShot()->m_useRange, 0);
    EXPECT_EQ(command.GetShot()->m_range, 100);
}

// The entry combo lists the palette chosen at once, from entry 1, for the dialog's
// kind of object.
TEST_F(ShotEditTest, ChoosingTheStagePaletteRelistsTheSummonedEntries)
{
    struct SummonCase {
        int32_t nKind;
        const char* szCaption;
        std::vector<std::string> common;
        std::vector<std::string> stage;
    };
    const SummonCase cases[] = {
        {CMD_SUMMON_BLOCK, SUMMON_BLOCK, {"001 共通ブロック1", "002 共通ブロック2"},
         {"001 ステージブロック1", "002 ステージブロック2", "003 ステージブロック3"}},
        {CMD_SUMMON_CHARA, SUMMON_CHARA, {"001 共通キャラ1", "002 共通キャラ2"},
         {"001 ステージキャラ1", "002 ステージキャラ2", "003 ステージキャラ3"}},
        {CMD_SUMMON_ITEM, SUMMON_ITEM, {"001 共通アイテム1", "002 共通アイテム2"},
         {"001 ステージアイテム1", "002 ステージアイテム2", "003 ステージアイテム3"}},
    };
    // Each summon dialog lists two common entries first, then three stage entries once the stage
    // palette is chosen.
    for (const SummonCase& c : cases) {
        CommandRecord command;
        const INT_PTR nResult = EditNew(command, c.nKind, c.szCaption, [&](HWND hDlg) {
            EXPECT_EQ(Items(hDlg, IDC_SUMMON_PALETTE), (std::vector<std::string>{"コモンパレット", "ステージパレット"}));
            EXPECT_EQ(Items(hDlg, IDC_SUMMON_ENTRY), c.common) << c.szCaption;
            // Row 1 of the summon palette combo is the stage palette; the entry combo is relisted
            // and shows its first entry at once.
            PickItem(hDlg, IDC_SUMMON_PALETTE, 1);
            EXPECT_EQ(Items(hDlg, IDC_SUMMON_ENTRY), c.stage) << c.szCaption;
            EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_ENTRY), c.stage[0]) << c.szCaption;
            PickItem(hDlg, IDC_SUMMON_ENTRY, 2);
            Click(hDlg, IDC_COMMAND_OK);
        });
        EXPECT_EQ(nResult, 1) << c.szCaption;
        ASSERT_NE(command.GetShot(), nullptr);
        EXPECT_EQ(command.GetShot()->m_summonPaletteKind, 1) << c.szCaption;
        // Palette row 1 stores as 1, and entry row 2 stores as entry 3.
        EXPECT_EQ(command.GetShot()->m_summonIndex, 3) << c.szCaption;
    }
}

// An existing summon shows its stored entry of its stored palette.
TEST_F(ShotEditTest, AnExistingSummonShowsItsStoredEntry)
{
    CommandRecord command = ExistingCommand(CMD_SUMMON_ITEM);
    EditExisting(command, SUMMON_ITEM, [&](HWND hDlg) {
        // The stored stage palette and entry 2 show as "002 ステージアイテム2"; the stored second
        // formation parameter, 4, shows as well.
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_PALETTE), "ステージパレット");
        EXPECT_EQ(ItemText(hDlg, IDC_SUMMON_ENTRY), "002 ステージアイテム2");
        EXPECT_EQ(ItemText(hDlg, IDC_SHOT_FORM_PARAM2), "4");
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
}

}  // namespace
}  // namespace cmdtest
