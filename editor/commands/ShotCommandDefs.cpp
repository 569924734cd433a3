// The definitions of the dialogs of character kinds 11 to 15: the shot, the sword and
// the block, character and item summons, all on the command's shot block. The shot and
// the summons share the formation and the launch position; the five share the
// animation and sound rows, the shot and the sword the force and the hit rows.
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/MoveVocabulary.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ShotVocabulary.h"
#include "datamodel/StageData.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/CommandPalettes.h"
#include "editor/commands/ShotCommandDialogIds.h"
#include "editor/commands/ShotCommandDialogs.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/NumberedNames.h"

namespace {

// A member of the command's shot block.
template <auto M>
constexpr FieldRef ShotField()
{
    return CommandFields::Through<&CommandRecord::m_shot, M>();
}

// Element i of a parameter triple of the shot block (nowhere while there is no block).
template <int16_t (cEdShot::*M)[SHOT_FIELD_PARAM_COUNT]>
void* ShotParamAt(const FieldBindTarget& target, int32_t i)
{
    const auto* lpCommand = static_cast<const CommandRecord*>(target.lpRecord);
    cEdShot* lpShot = lpCommand ? lpCommand->GetShot() : nullptr;
    if (!lpShot || i < 0 || i >= SHOT_FIELD_PARAM_COUNT) return nullptr;
    return &(lpShot->*M)[i];
}

constexpr FieldRef FormationParam(int32_t i)
{
    return FieldRef{&ShotParamAt<&cEdShot::m_formationParams>, i, FIELD_INT16};
}

constexpr FieldRef MoveParam(int32_t i)
{
    return FieldRef{&ShotParamAt<&cEdShot::m_moveParams>, i, FIELD_INT16};
}

// ---- the name lists ----

const char* const NONE_CAPTION = "なし";
const int32_t DATABASE_DIGITS = 2;

void BuildEffectNamesWithNone(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgEffect, NONE_CAPTION, 0, DATABASE_DIGITS, 0);
}

// Every sword type from entry 0, without a caption row.
void BuildSwordTypeNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgSwordType, nullptr, 0, DATABASE_DIGITS, 0);
}

void CopyTexts(CheckedVector<StringEx>* lpOut, const char* const* lpTexts)
{
    lpOut->Resize(TextTableCount(lpTexts));
    for (int32_t i = 0; i < lpOut->Count(); ++i) (*lpOut)[i].Set(lpTexts[i]);
}

// "なし", "コモンパレット" and, but for a common-palette character, "ステージパレット".
void BuildItemPaletteChoices(CheckedVector<StringEx>* lpOut)
{
    CopyTexts(lpOut, EditsCommonPaletteEntry() ? CommonItemPaletteNames : ItemPaletteNames);
}

// "コモンパレット" and, but for a common-palette character, "ステージパレット".
void BuildSummonPaletteChoices(CheckedVector<StringEx>* lpOut)
{
    CopyTexts(lpOut, EditsCommonPaletteEntry() ? SummonPaletteCommonOnlyNames : SummonPaletteNames);
}

// The entries of a palette from entry 1, for a palette choice as the command stores
// it; and the numbers of the palettes in that choice.
typedef void (*PaletteEntryNamesFn)(int32_t nPalette, CheckedVector<StringEx>* lpOut);
struct PaletteNumbers {
    int32_t nCommon;
    int32_t nStage;
};

const int32_t ITEM_PALETTE_COMMON = 1;  // the shot's and the sword's item palette
const int32_t ITEM_PALETTE_STAGE = 2;
const int32_t SUMMON_PALETTE_COMMON = 0;  // the summons' palette
const int32_t SUMMON_PALETTE_STAGE = 1;
constexpr PaletteNumbers ITEM_PALETTES = {ITEM_PALETTE_COMMON, ITEM_PALETTE_STAGE};
constexpr PaletteNumbers SUMMON_PALETTES = {SUMMON_PALETTE_COMMON, SUMMON_PALETTE_STAGE};

void ItemEntryNames(int32_t nPalette, CheckedVector<StringEx>* lpOut)
{
    if (nPalette == ITEM_PALETTE_COMMON) BuildNumberedNameListSkipFirst(lpOut, &ProjectCommonPalette.m_cgItem);
    else if (nPalette == ITEM_PALETTE_STAGE) BuildNumberedNameListSkipFirst(lpOut, &OpenStage.m_cgItemPalette);
    else lpOut->Resize(0);
}

template <class TRecord>
void SummonEntryNamesOf(int32_t nPalette, const CheckedVector<TRecord>& common, const CheckedVector<TRecord>& stage,
                        CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameListSkipFirst(lpOut, nPalette == SUMMON_PALETTE_STAGE ? &stage : &common);
}

void SummonBlockNames(int32_t nPalette, CheckedVector<StringEx>* lpOut)
{
    SummonEntryNamesOf(nPalette, ProjectCommonPalette.m_cgBlock, OpenStage.m_cgBlockPalette, lpOut);
}

void SummonCharaNames(int32_t nPalette, CheckedVector<StringEx>* lpOut)
{
    SummonEntryNamesOf(nPalette, ProjectCommonPalette.m_cgChara, OpenStage.m_cgCharaPalette, lpOut);
}

void SummonItemNames(int32_t nPalette, CheckedVector<StringEx>* lpOut)
{
    SummonEntryNamesOf(nPalette, ProjectCommonPalette.m_cgItem, OpenStage.m_cgItemPalette, lpOut);
}

// The list function of a palette's entries: the list in the dialog's values, built on
// first use from the palette the command names (PaletteOfEditedEntry), so that its
// stored entry shows.
template <PaletteEntryNamesFn NAMES, int8_t cEdShot::*PALETTE, const PaletteNumbers& NUMBERS>
CheckedVector<StringEx>* StoredPaletteEntries(const FieldBindTarget& target)
{
    auto* lpLocals = static_cast<CommandLocals*>(target.lpLocals);
    if (!lpLocals) return nullptr;
    const NameListFn key = &StoredPaletteEntries<NAMES, PALETTE, NUMBERS>;
    auto it = lpLocals->m_Lists.find(key);
    if (it == lpLocals->m_Lists.end()) {
        it = lpLocals->m_Lists.emplace(key, CheckedVector<StringEx>()).first;
        const auto* lpCommand = static_cast<const CommandRecord*>(target.lpRecord);
        const cEdShot* lpShot = lpCommand ? lpCommand->GetShot() : nullptr;
        NAMES(PaletteOfEditedEntry(lpShot ? lpShot->*PALETTE : 0, NUMBERS.nCommon, NUMBERS.nStage), &it->second);
    }
    return &it->second;
}

bool SameTexts(const CheckedVector<StringEx>& a, const CheckedVector<StringEx>& b)
{
    if (a.Count() != b.Count()) return false;
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (!a[i].Equals(b[i])) return false;
    }
    return true;
}

// Gives the entry combo the entries of the palette now chosen (the list is only filled
// again when it changes: the enabling runs at every keystroke).
template <PaletteEntryNamesFn NAMES, int8_t cEdShot::*PALETTE, const PaletteNumbers& NUMBERS>
void ListPaletteEntries(CommandDialog& dialog, WORD wCombo, int32_t nPalette)
{
    auto it = dialog.Locals().m_Lists.find(&StoredPaletteEntries<NAMES, PALETTE, NUMBERS>);
    if (it == dialog.Locals().m_Lists.end()) return;
    CheckedVector<StringEx> names;
    NAMES(nPalette, &names);
    if (SameTexts(names, it->second)) return;
    it->second = names;
    if (auto* lpCombo = dialog.Fields().FindAs<BoundCombo<int16_t>>(wCombo)) lpCombo->SetItems(&it->second);
}

// ---- the rows ----

// The animation, the sound and whether it plays for a user off the screen (all five).
inline constexpr std::array<FieldRow, 3> AnimeSoundRows = {
    ListComboRow(IDC_COMMAND_ANIME, CommandFields::Member<&CommandRecord::m_anime>(),
                 CommandNameList<BuildAnimeNamesWithNone>)
        .Keep(),
    ListComboRow(IDC_COMMAND_SOUND, CommandFields::Member<&CommandRecord::m_sound>(),
                 CommandNameList<BuildSoundNamesWithNone>)
        .Keep(),
    CheckRow(IDC_COMMAND_SOUND_ONSCREEN, CommandFields::Member<&CommandRecord::m_soundOnScreenOnly>()),
};

const int32_t PARAM_MAX = 999;  // a parameter's range before its formation or move type narrows it

// The formation and its three parameters (the shot and the summons).
inline constexpr std::array<FieldRow, 4> FormationRows = {
    ComboRow(IDC_SHOT_FORMATION, ShotField<&cEdShot::m_formation>(), ShotFormationNames).Keep(),
    ValueRow(IDC_SHOT_FORM_PARAM1, FormationParam(0), 0, PARAM_MAX, IDC_SHOT_FORM_PARAM1_SPIN),
    ValueRow(IDC_SHOT_FORM_PARAM2, FormationParam(1), 0, PARAM_MAX, IDC_SHOT_FORM_PARAM2_SPIN),
    ValueRow(IDC_SHOT_FORM_PARAM3, FormationParam(2), 0, PARAM_MAX, IDC_SHOT_FORM_PARAM3_SPIN),
};

const int32_t COUNT_MIN = 1;
const int32_t COUNT_MAX = 127;
const int32_t OFFSET_LIMIT = 640;

// How many, which way and where from (the shot and the summons).
inline constexpr std::array<FieldRow, 6> PositionRows = {
    ValueRow(IDC_SHOT_COUNT, ShotField<&cEdShot::m_count>(), COUNT_MIN, COUNT_MAX, IDC_SHOT_COUNT_SPIN),
    ComboRow(IDC_SHOT_DIRECTION, ShotField<&cEdShot::m_direction>(), MoveDirectionNames).Keep(),
    ValueRow(IDC_SHOT_OFFSET_X, ShotField<&cEdShot::m_offsetX>(), -OFFSET_LIMIT, OFFSET_LIMIT, IDC_SHOT_OFFSET_X_SPIN),
    CheckRow(IDC_SHOT_FLIP_X, ShotField<&cEdShot::m_mirrorOffsetX>()),
    ValueRow(IDC_SHOT_OFFSET_Y, ShotField<&cEdShot::m_offsetY>(), -OFFSET_LIMIT, OFFSET_LIMIT, IDC_SHOT_OFFSET_Y_SPIN),
    CheckRow(IDC_SHOT_FLIP_Y, ShotField<&cEdShot::m_mirrorOffsetY>()),
};

const int32_t FORCE_MAX = 7;  // the Game's eight groups

constexpr FieldRow ForceRow()
{
    return ValueRow(IDC_SHOT_FORCE, ShotField<&cEdShot::m_force>(), 0, FORCE_MAX, IDC_SHOT_FORCE_SPIN);
}

const int32_t Z_MAX = 7;
const int32_t POWER_LIMIT = 999999;
const int32_t IMPACT_LIMIT = 20;
const int32_t GIANT_FIRST = 1;  // "しない"
const int32_t ITEM_FIRST = 1;   // palette entries from 1

// What is shown, the force, the size and what a hit does (the shot and the sword).
inline constexpr std::array<FieldRow, 10> HitRows = {
    CheckRow(IDC_SHOT_TRANSPARENT, ShotField<&cEdShot::m_transparent>()),
    ValueRow(IDC_SHOT_Z, ShotField<&cEdShot::m_z>(), 0, Z_MAX, IDC_SHOT_Z_SPIN),
    ForceRow(),
    CheckRow(IDC_SHOT_SAME_FORCE, ShotField<&cEdShot::m_forceOfUser>()),
    ComboRow(IDC_SHOT_GIANT, ShotField<&cEdShot::m_giant>(), GiantSizeNames, GIANT_FIRST).Keep(),
    ValueRow(IDC_SHOT_POWER, ShotField<&cEdShot::m_power>(), -POWER_LIMIT, POWER_LIMIT, IDC_SHOT_POWER_SPIN),
    ValueRow(IDC_SHOT_IMPACT, ShotField<&cEdShot::m_impact>(), -IMPACT_LIMIT, IMPACT_LIMIT, IDC_SHOT_IMPACT_SPIN),
    ListComboRow(IDC_SHOT_EFFECT, ShotField<&cEdShot::m_effect>(), CommandNameList<BuildEffectNamesWithNone>).Keep(),
    ListComboRow(IDC_SHOT_ITEM_PALETTE, ShotField<&cEdShot::m_itemPaletteKind>(),
                 CommandNameList<BuildItemPaletteChoices>)
        .Keep(),
    ListComboRow(IDC_SHOT_ITEM, ShotField<&cEdShot::m_itemIndex>(),
                 StoredPaletteEntries<ItemEntryNames, &cEdShot::m_itemPaletteKind, ITEM_PALETTES>, ITEM_FIRST)
        .Keep(),
};

// ---- the shot ----

const int32_t GRAPHIC_MIN = 1;
const int32_t GRAPHIC_MAX = 119;  // the last cell of the shot sheet
const int32_t CLONES_MAX = 20;
const int32_t ANGLE_LIMIT = 7200;
const int32_t SPREAD_MAX = 180;
const int32_t SPEED_LIMIT = 200;
const int32_t RANGE_MAX = 64;
const int32_t RANGE_CLONE_LIMIT = 40;
const int32_t LIFETIME_MIN = 1;
const int32_t LIFETIME_MAX = 999;
const int32_t LIFETIME_CLONE_LIMIT = 99;
const int32_t VANISH_MIN = 1;
const int32_t VANISH_MAX = 9;

inline constexpr std::array<FieldRow, 31> ShotOwnRows = {
    ValueRow(IDC_SHOT_GRAPHIC, ShotField<&cEdShot::m_graphic>(), GRAPHIC_MIN, GRAPHIC_MAX, IDC_SHOT_GRAPHIC_SPIN),
    ValueRow(IDC_SHOT_CLONES, ShotField<&cEdShot::m_clones>(), 0, CLONES_MAX, IDC_SHOT_CLONES_SPIN),
    CheckRow(IDC_SHOT_AIM_TARGET, ShotField<&cEdShot::m_aimAtTarget>()),
    ValueRow(IDC_SHOT_ANGLE, ShotField<&cEdShot::m_angle>(), -ANGLE_LIMIT, ANGLE_LIMIT, IDC_SHOT_ANGLE_SPIN),
    ValueRow(IDC_SHOT_ANGLE_CLONE, ShotField<&cEdShot::m_angleClone>(), -ANGLE_LIMIT, ANGLE_LIMIT,
             IDC_SHOT_ANGLE_CLONE_SPIN),
    CheckRow(IDC_SHOT_MIRROR_TURN, ShotField<&cEdShot::m_mirrorRotation>()),
    ValueRow(IDC_SHOT_SPREAD, ShotField<&cEdShot::m_spread>(), 0, SPREAD_MAX, IDC_SHOT_SPREAD_SPIN),
    CheckRow(IDC_SHOT_POS_BY_ANGLE, ShotField<&cEdShot::m_posByAngle>()),
    ValueRow(IDC_SHOT_OFFSET_X_CLONE, ShotField<&cEdShot::m_offsetXClone>(), -OFFSET_LIMIT, OFFSET_LIMIT,
             IDC_SHOT_OFFSET_X_CLONE_SPIN),
    ValueRow(IDC_SHOT_OFFSET_Y_CLONE, ShotField<&cEdShot::m_offsetYClone>(), -OFFSET_LIMIT, OFFSET_LIMIT,
             IDC_SHOT_OFFSET_Y_CLONE_SPIN),
    ComboRow(IDC_SHOT_MOVE_TYPE, ShotField<&cEdShot::m_moveType>(), ShotMoveTypeNames).Keep(),
    ValueRow(IDC_SHOT_MOVE_PARAM1, MoveParam(0), 0, PARAM_MAX, IDC_SHOT_MOVE_PARAM1_SPIN),
    ValueRow(IDC_SHOT_MOVE_PARAM2, MoveParam(1), 0, PARAM_MAX, IDC_SHOT_MOVE_PARAM2_SPIN),
    ValueRow(IDC_SHOT_MOVE_PARAM3, MoveParam(2), 0, PARAM_MAX, IDC_SHOT_MOVE_PARAM3_SPIN),
    CheckRow(IDC_SHOT_SCROLL_SYNC, ShotField<&cEdShot::m_syncScroll>()),
    ValueRow(IDC_SHOT_SPEED, ShotField<&cEdShot::m_speed>(), -SPEED_LIMIT, SPEED_LIMIT, IDC_SHOT_SPEED_SPIN),
    ValueRow(IDC_SHOT_SPEED_CLONE, ShotField<&cEdShot::m_speedClone>(), -SPEED_LIMIT, SPEED_LIMIT,
             IDC_SHOT_SPEED_CLONE_SPIN),
    CheckRow(IDC_SHOT_USE_ACCEL, ShotField<&cEdShot::m_useAccel>()),
    ValueRow(IDC_SHOT_ACCEL, ShotField<&cEdShot::m_accel>(), -SPEED_LIMIT, SPEED_LIMIT, IDC_SHOT_ACCEL_SPIN),
    ValueRow(IDC_SHOT_ACCEL_CLONE, ShotField<&cEdShot::m_accelClone>(), -SPEED_LIMIT, SPEED_LIMIT,
             IDC_SHOT_ACCEL_CLONE_SPIN),
    CheckRow(IDC_SHOT_USE_RANGE, ShotField<&cEdShot::m_useRange>()),
    ValueRow(IDC_SHOT_RANGE, ShotField<&cEdShot::m_range>(), 0, RANGE_MAX, IDC_SHOT_RANGE_SPIN),
    ValueRow(IDC_SHOT_RANGE_CLONE, ShotField<&cEdShot::m_rangeClone>(), -RANGE_CLONE_LIMIT, RANGE_CLONE_LIMIT,
             IDC_SHOT_RANGE_CLONE_SPIN),
    CheckRow(IDC_SHOT_KEEP_AT_END, ShotField<&cEdShot::m_noVanishAtEnd>()),
    CheckRow(IDC_SHOT_USE_LIFETIME, ShotField<&cEdShot::m_useLifetime>()),
    ValueRow(IDC_SHOT_LIFETIME, ShotField<&cEdShot::m_lifetime>(), LIFETIME_MIN, LIFETIME_MAX,
             IDC_SHOT_LIFETIME_SPIN),
    ValueRow(IDC_SHOT_LIFETIME_CLONE, ShotField<&cEdShot::m_lifetimeClone>(), -LIFETIME_CLONE_LIMIT,
             LIFETIME_CLONE_LIMIT, IDC_SHOT_LIFETIME_CLONE_SPIN),
    CheckRow(IDC_SHOT_VANISH_ON_SHOT, ShotField<&cEdShot::m_vanishOnShot>()),
    ValueRow(IDC_SHOT_VANISH_VALUE, ShotField<&cEdShot::m_vanishValue>(), VANISH_MIN, VANISH_MAX,
             IDC_SHOT_VANISH_VALUE_SPIN),
    CheckRow(IDC_SHOT_PASS_BLOCKS, ShotField<&cEdShot::m_passBlocks>()),
    CheckRow(IDC_SHOT_PASS_CHARAS, ShotField<&cEdShot::m_passCharas>()),
};

// ---- the sword ----

// The execution time is the sword type's, shown by the dialog beside the table; there
// is no time per clone.
inline constexpr std::array<FieldRow, 2> SwordOwnRows = {
    CommandTimeRows[0],
    ListComboRow(IDC_SWORD_TYPE, ShotField<&cEdShot::m_moveType>(), CommandNameList<BuildSwordTypeNames>).Keep(),
};

// ---- the summons ----

const int32_t SUMMON_LIFETIME_MIN = 1;
const int32_t SUMMON_LIFETIME_MAX = 9999;

constexpr FieldRow SummonPaletteRow()
{
    return ListComboRow(IDC_SUMMON_PALETTE, ShotField<&cEdShot::m_summonPaletteKind>(),
                        CommandNameList<BuildSummonPaletteChoices>)
        .Keep();
}

template <PaletteEntryNamesFn NAMES>
constexpr FieldRow SummonEntryRow()
{
    return ListComboRow(IDC_SUMMON_ENTRY, ShotField<&cEdShot::m_summonIndex>(),
                        StoredPaletteEntries<NAMES, &cEdShot::m_summonPaletteKind, SUMMON_PALETTES>, ITEM_FIRST)
        .Keep();
}

// A summoned character's or item's lifetime (the block's flight range fields).
inline constexpr std::array<FieldRow, 2> SummonLifetimeRows = {
    CheckRow(IDC_SHOT_USE_LIFETIME, ShotField<&cEdShot::m_useRange>()),
    ValueRow(IDC_SHOT_LIFETIME, ShotField<&cEdShot::m_range>(), SUMMON_LIFETIME_MIN, SUMMON_LIFETIME_MAX,
             IDC_SHOT_LIFETIME_SPIN),
};

inline constexpr std::array<FieldRow, 5> SummonBlockOwnRows = {
    ComboRow(IDC_SUMMON_BLOCK_MODE, ShotField<&cEdShot::m_summonType>(), BlockSummonTypeNames).Keep(),
    SummonPaletteRow(),
    SummonEntryRow<SummonBlockNames>(),
    CheckRow(IDC_SUMMON_FAIL_ON_HERO, ShotField<&cEdShot::m_failOnHero>()),
    CheckRow(IDC_SUMMON_FAIL_ON_ENEMY, ShotField<&cEdShot::m_failOnEnemy>()),
};

inline constexpr std::array<FieldRow, 6> SummonCharaOwnRows = {
    SummonPaletteRow(),
    SummonEntryRow<SummonCharaNames>(),
    ComboRow(IDC_SUMMON_FORCE_MODE, ShotField<&cEdShot::m_summonForceMode>(), SummonForceModeNames).Keep(),
    ForceRow(),
    CheckRow(IDC_SUMMON_REVERSE_FACING, ShotField<&cEdShot::m_reverseFacing>()),
    CheckRow(IDC_SUMMON_ZERO_SCORE, ShotField<&cEdShot::m_zeroScore>()),
};

inline constexpr std::array<FieldRow, 2> SummonItemOwnRows = {
    SummonPaletteRow(),
    SummonEntryRow<SummonItemNames>(),
};

constexpr auto ShotRows = JoinRows(CommandTimeRows, AnimeSoundRows, FormationRows, PositionRows, HitRows, ShotOwnRows);
constexpr CommandFieldTable ShotFields = CommandTableOf(ShotRows);
constexpr auto SwordRows = JoinRows(SwordOwnRows, AnimeSoundRows, HitRows);
constexpr CommandFieldTable SwordFields = CommandTableOf(SwordRows);
constexpr auto SummonBlockRows =
    JoinRows(CommandTimeRows, AnimeSoundRows, FormationRows, PositionRows, SummonBlockOwnRows);
constexpr CommandFieldTable SummonBlockFields = CommandTableOf(SummonBlockRows);
constexpr auto SummonCharaRows =
    JoinRows(CommandTimeRows, AnimeSoundRows, FormationRows, PositionRows, SummonCharaOwnRows, SummonLifetimeRows);
constexpr CommandFieldTable SummonCharaFields = CommandTableOf(SummonCharaRows);
constexpr auto SummonItemRows =
    JoinRows(CommandTimeRows, AnimeSoundRows, FormationRows, PositionRows, SummonItemOwnRows, SummonLifetimeRows);
constexpr CommandFieldTable SummonItemFields = CommandTableOf(SummonItemRows);

// ---- the enabling ----

// The item a hit gives: none, or an entry of the common or the stage item palette.
void EnableItemChoice(CommandDialog& dialog)
{
    ShowPaletteOfEditedEntry(dialog, IDC_SHOT_ITEM_PALETTE, ITEM_PALETTE_COMMON);
    const int32_t nPalette = dialog.ComboValue(IDC_SHOT_ITEM_PALETTE);
    const bool bChosen = nPalette == ITEM_PALETTE_COMMON || nPalette == ITEM_PALETTE_STAGE;
    dialog.Fields().Enable(IDC_SHOT_ITEM, bChosen);
    if (bChosen) {
        ListPaletteEntries<ItemEntryNames, &cEdShot::m_itemPaletteKind, ITEM_PALETTES>(dialog, IDC_SHOT_ITEM,
                                                                                       nPalette);
    }
}

// The force number counts while the force is not the user's.
void EnableSword(CommandDialog& dialog)
{
    dialog.Fields().Enable(IDC_SHOT_FORCE, !dialog.IsChecked(IDC_SHOT_SAME_FORCE));
    EnableItemChoice(dialog);
}

void EnableShot(CommandDialog& dialog)
{
    EnableSword(dialog);
    dialog.EnableIds({IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE}, dialog.IsChecked(IDC_SHOT_USE_ACCEL));
    dialog.EnableIds({IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE, IDC_SHOT_KEEP_AT_END}, dialog.IsChecked(IDC_SHOT_USE_RANGE));
    dialog.EnableIds({IDC_SHOT_LIFETIME, IDC_SHOT_LIFETIME_CLONE}, dialog.IsChecked(IDC_SHOT_USE_LIFETIME));
    dialog.Fields().Enable(IDC_SHOT_VANISH_VALUE, dialog.IsChecked(IDC_SHOT_VANISH_ON_SHOT));
}

// The summon combo lists the entries of the palette chosen (a palette value that is
// neither keeps the list).
template <PaletteEntryNamesFn NAMES>
void ListSummonEntries(CommandDialog& dialog)
{
    ShowPaletteOfEditedEntry(dialog, IDC_SUMMON_PALETTE, SUMMON_PALETTE_COMMON);
    const int32_t nPalette = dialog.ComboValue(IDC_SUMMON_PALETTE);
    if (nPalette != SUMMON_PALETTE_COMMON && nPalette != SUMMON_PALETTE_STAGE) return;
    ListPaletteEntries<NAMES, &cEdShot::m_summonPaletteKind, SUMMON_PALETTES>(dialog, IDC_SUMMON_ENTRY, nPalette);
}

const int32_t BLOCK_SUMMON_ERASE = 1;  // "ブロックを消す": no block to choose, nothing to fail on

void EnableSummonBlock(CommandDialog& dialog)
{
    const int32_t nMode = dialog.ComboValue(IDC_SUMMON_BLOCK_MODE);
    if (nMode >= 0 && nMode < BLOCK_SUMMON_TYPE_COUNT) {
        dialog.EnableIds({IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_ON_HERO, IDC_SUMMON_FAIL_ON_ENEMY},
                         nMode != BLOCK_SUMMON_ERASE);
    }
    ListSummonEntries<SummonBlockNames>(dialog);
}

const int32_t SUMMON_FORCE_BY_NUMBER = 2;  // "番号で指定"

void EnableSummonChara(CommandDialog& dialog)
{
    ListSummonEntries<SummonCharaNames>(dialog);
    dialog.Fields().Enable(IDC_SHOT_LIFETIME, dialog.IsChecked(IDC_SHOT_USE_LIFETIME));
    const int32_t nMode = dialog.ComboValue(IDC_SUMMON_FORCE_MODE);
    if (nMode >= 0 && nMode < SUMMON_FORCE_MODE_COUNT) {
        dialog.Fields().Enable(IDC_SHOT_FORCE, nMode == SUMMON_FORCE_BY_NUMBER);
    }
}

void EnableSummonItem(CommandDialog& dialog)
{
    ListSummonEntries<SummonItemNames>(dialog);
    dialog.Fields().Enable(IDC_SHOT_LIFETIME, dialog.IsChecked(IDC_SHOT_USE_LIFETIME));
}

// ---- the presets: a fresh shot block, then the kind's values ----

const int16_t NEW_TIME = 1;
const int16_t NEW_ANIME = 1;
const int16_t NEW_SOUND = 1;
const int16_t NEW_EFFECT = 1;
const int8_t NEW_Z = 3;

cEdShot& FreshShot(CommandRecord& command)
{
    command.ResetShot();
    command.m_anime = NEW_ANIME;
    command.m_sound = NEW_SOUND;
    return *command.GetShot();
}

const int16_t SHOT_NEW_GRAPHIC = 1;
const int16_t SHOT_NEW_SPEED = 20;
const int32_t SHOT_NEW_POWER = 1;

void PresetShot(CommandRecord& command)
{
    cEdShot& shot = FreshShot(command);
    command.m_time = NEW_TIME;
    shot.m_graphic = SHOT_NEW_GRAPHIC;
    shot.m_speed = SHOT_NEW_SPEED;
    shot.m_power = SHOT_NEW_POWER;
    shot.m_passBlocks = 1;
    shot.m_z = NEW_Z;
    shot.m_effect = NEW_EFFECT;
}

const int32_t SWORD_NEW_POWER = 10;

// The sword's time comes from its sword type when the dialog opens.
void PresetSword(CommandRecord& command)
{
    cEdShot& shot = FreshShot(command);
    shot.m_passBlocks = 1;
    shot.m_passCharas = 1;
    shot.m_vanishOnShot = 0;
    shot.m_power = SWORD_NEW_POWER;
    shot.m_z = NEW_Z;
    shot.m_effect = NEW_EFFECT;
}

const int16_t SUMMON_NEW_ENTRY = 1;
const int16_t SUMMON_NEW_LIFETIME = 100;

cEdShot& FreshSummon(CommandRecord& command)
{
    cEdShot& shot = FreshShot(command);
    command.m_time = NEW_TIME;
    shot.m_summonIndex = SUMMON_NEW_ENTRY;
    return shot;
}

void PresetSummonBlock(CommandRecord& command)
{
    cEdShot& shot = FreshSummon(command);
    shot.m_failOnHero = 0;
    shot.m_failOnEnemy = 1;
    shot.m_mirrorOffsetX = 1;
}

// A summoned character or item lives 10 seconds and scores nothing.
cEdShot& FreshLivingSummon(CommandRecord& command)
{
    cEdShot& shot = FreshSummon(command);
    shot.m_zeroScore = 1;
    shot.m_useRange = 1;
    shot.m_range = SUMMON_NEW_LIFETIME;
    return shot;
}

void PresetSummonChara(CommandRecord& command)
{
    FreshLivingSummon(command);
}

void PresetSummonItem(CommandRecord& command)
{
    FreshLivingSummon(command).m_mirrorOffsetX = 1;
}

// "一覧" and the two labels of the formation's and the move type's parameters.
const WORD ShotPlainIds[] = {IDC_SHOT_GRAPHIC_LIST, IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3,
                             IDC_SHOT_MOVE_LABEL1,  IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3, 0};
const WORD SummonPlainIds[] = {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3, 0};

// A row on the shot block whose sound combo plays the sound chosen.
constexpr CommandDefinition ShotBlockRow(int32_t nKind, WORD wTemplateId, const char* szCaption,
                                         CommandDialogClass dialogClass, CommandFieldTable fields)
{
    return CommandRow(nKind, wTemplateId, szCaption, dialogClass, fields)
        .Block(COMMAND_BLOCK_SHOT)
        .OnCommand(&PreviewChosenSound);
}

constexpr CommandDefinition ShotRowsTable[] = {
    ShotBlockRow(CMD_SHOT, IDD_SHOT_COMMAND, "ショット", COMMAND_DIALOG_CLASS(ShotCommandDialog), ShotFields)
        .Preset(&PresetShot)
        .Enables(&EnableShot)
        .Plain(ShotPlainIds),
    ShotBlockRow(CMD_SWORD, IDD_SWORD_COMMAND, "ソード", COMMAND_DIALOG_CLASS(SwordCommandDialog), SwordFields)
        .Preset(&PresetSword)
        .Enables(&EnableSword),
    ShotBlockRow(CMD_SUMMON_BLOCK, IDD_SUMMON_BLOCK_COMMAND, "ブロック召喚",
                 COMMAND_DIALOG_CLASS(SummonBlockCommandDialog), SummonBlockFields)
        .Preset(&PresetSummonBlock)
        .Enables(&EnableSummonBlock)
        .Plain(SummonPlainIds),
    ShotBlockRow(CMD_SUMMON_CHARA, IDD_SUMMON_CHARA_COMMAND, "キャラ召喚",
                 COMMAND_DIALOG_CLASS(SummonCharaCommandDialog), SummonCharaFields)
        .Preset(&PresetSummonChara)
        .Enables(&EnableSummonChara)
        .Plain(SummonPlainIds),
    ShotBlockRow(CMD_SUMMON_ITEM, IDD_SUMMON_ITEM_COMMAND, "アイテム召喚",
                 COMMAND_DIALOG_CLASS(SummonItemCommandDialog), SummonItemFields)
        .Preset(&PresetSummonItem)
        .Enables(&EnableSummonItem)
        .Plain(SummonPlainIds),
};

}  // namespace

const CommandDefinitionGroup ShotCommandDefs = CommandGroupOf(ShotRowsTable);
