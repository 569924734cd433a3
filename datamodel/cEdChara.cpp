/*
 * Implements the character definition: its inherit groups, defaults, version-dependent field list,
 * reading with migration of older files, writing, validation, equality and clone offsets. Read
 * lets the base record read the registered fields. It then reads the cell, held item, inherit
 * flags, appearance conditions and flows into locals, and swaps them in only when all have parsed.
 * After that it filters the flows, migrates a file older than DATA_VERSION, inherits and
 * validates, in that order. Validate checks indexes against the project databases, drops flows
 * left empty and resets choices outside their tables.
 */
#include "datamodel/cEdChara.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionLists.h"
#include "datamodel/DefinitionValidation.h"
#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/PathTable.h"
#include "datamodel/RecordList.h"

namespace {
// Versions that added fields, and the field groups they added.
const int32_t VERSION_DEFENSE = 168;          // "防御力", group 27
// Below this version neither effect's run mode is stored, and ApplyMigrations sets both to 0.
const int32_t VERSION_EFFECT_RUN = 196;       // how the start and death effects run
const int32_t VERSION_BODY_HIT_RANGE = 201;   // "体当たりの当たり判定範囲", group 24
// So in older files, values of 2 and above are raised by one.
const int32_t VERSION_BODY_HIT_ROW_2 = 206;   // a body hit range inserted before row 2
const int32_t VERSION_SCROLL_SYNC = 210;      // "オートスクロールとシンクロ", group 21
// From this version the invincibility effect is stored; older files get 1.
const int32_t VERSION_INVINCIBLE_EFFECT = 285;

// These are each group's position when it was added, not its place today. Defense is inserted at
// 27, moved to 28 by the body hit range flag at 24, then to 29 by the scroll sync flag at 21,
// which is its row in CharaInheritGroups.
const int32_t GROUP_DEFENSE = 27;
const int32_t GROUP_BODY_HIT_RANGE = 24;
const int32_t GROUP_SCROLL_SYNC = 21;

// The character sheet, which every character can show.
const int8_t GRAPHIC_SHEET_CHARA = 1;

// A group added in a later version follows the source in older files.
void InsertGroupFlag(InheritFlags& flags, int32_t nGroup)
{
    // A zero-filled copy resized to the current group count, so even a short old flag list can
    // take the insertion at nGroup.
    CheckedVector<int8_t> cgFlags(flags.begin(), flags.end());
    cgFlags.Resize(CHARA_INHERIT_GROUP_COUNT, 0);
    InsertInheritFlag(cgFlags, nGroup);
    // Read runs InheritOnRead after ApplyMigrations, so this flag is already set when inheritance
    // runs.
    cgFlags[nGroup] = 1;
    flags.assign(cgFlags.begin(), cgFlags.end());
}

bool IsEmptyFlow(const FlowRecord& flow)
{
    // Only a flow with no conditions, no key conditions and no commands counts as empty; Validate
    // erases such flows.
    return flow.m_conditions.empty() && flow.m_keyConditions.empty() && flow.m_commands.empty();
}
}  // namespace

// Builds the copier for a group of one member; it is undefined after the table.
#define COPY1(m) [](cEdChara& d, const cEdChara& s) { d.m = s.m; }
// Row order is flag order in m_bbInherit. A row inserted mid-table shifts the flags of files
// already written, as ApplyMigrations has to handle for groups 21, 24 and 27.
const InheritGroup<cEdChara> CharaInheritGroups[CHARA_INHERIT_GROUP_COUNT] = {
    {"キャラ名", COPY1(m_strName)},
    {"操作", [](cEdChara& d, const cEdChara& s) { d.m_cControl = s.m_cControl; d.m_cPlayerNo = s.m_cPlayerNo; }},
    {"勢力", COPY1(m_cFaction)},
    {"キャラID", COPY1(m_cCharaId)},
    {"出現条件",
     [](cEdChara& d, const cEdChara& s) {
         d.m_cgAppearCond = s.m_cgAppearCond;
         d.m_cAppearJudge = s.m_cAppearJudge;
         d.m_bAppearLatch = s.m_bAppearLatch;
     }},
    {"右向き", COPY1(m_bFaceRight)},
    {"分身数", COPY1(m_cCloneCount)},
    {"初期位置のズレX(dot)",
     [](cEdChara& d, const cEdChara& s) {
         // The base shift, the per-clone step and the mirror flag travel together, since
         // NthOffsetX uses all three.
         d.m_nShiftX = s.m_nShiftX;
         d.m_nShiftXPerClone = s.m_nShiftXPerClone;
         d.m_bMirrorShiftX = s.m_bMirrorShiftX;
     }},
    {"初期位置のズレY(dot)",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nShiftY = s.m_nShiftY;
         d.m_nShiftYPerClone = s.m_nShiftYPerClone;
         d.m_bMirrorShiftY = s.m_bMirrorShiftY;
     }},
    {"グラフィック",
     [](cEdChara& d, const cEdChara& s) {
         d.m_cGraphicKind = s.m_cGraphicKind;
         d.m_nGraphicNo = s.m_nGraphicNo;
         d.m_nGraphicShift = s.m_nGraphicShift;
     }},
    {"アニメセット", COPY1(m_nAnimeSet)},
    {"Z座標", COPY1(m_cZ)},
    {"透明", COPY1(m_bTransparent)},
    {"初期のキャラエフェクト",
     [](cEdChara& d, const cEdChara& s) {
         // The start effect takes its run mode and loop flag with it.
         d.m_nStartEffect = s.m_nStartEffect;
         d.m_cStartEffectRun = s.m_cStartEffectRun;
         d.m_bStartEffectLoop = s.m_bStartEffectLoop;
     }},
    {"死亡時のキャラエフェクト",
     [](cEdChara& d, const cEdChara& s) {
         d.m_nDeathEffect = s.m_nDeathEffect;
         d.m_cDeathEffectRun = s.m_cDeathEffectRun;
     }},
    {"マーク", [](cEdChara& d, const cEdChara& s) { d.m_cEmblemShow = s.m_cEmblemShow; d.m_nEmblemNo = s.m_nEmblemNo; }},
    {"向き固定（自動で進行方向へ向かない）", COPY1(m_bFixedDirection)},
    {"飛行", COPY1(m_cFly)},
    {"無敵",
     [](cEdChara& d, const cEdChara& s) {
         // Invincibility carries its effect choice, a row of the colour names.
         d.m_cInvincible = s.m_cInvincible;
         d.m_cInvincibleEffect = s.m_cInvincibleEffect;
     }},
    {"ブロック", COPY1(m_bBlock)},
    {"巨大化", COPY1(m_cGiant)},
    {"オートスクロールとシンクロ（飛行の主人公か飛行で誘導移動する敵なら推奨）", COPY1(m_bScrollSync)},
    {"視界", [](cEdChara& d, const cEdChara& s) { d.m_cSightShape = s.m_cSightShape; d.m_cSightRange = s.m_cSightRange; }},
    {"HP", COPY1(m_nHP)},
    {"SP", COPY1(m_nSP)},
    {"体当たりの当たり判定範囲", COPY1(m_cBodyHitRange)},
    {"体当たりの威力", COPY1(m_nBodyPower)},
    {"体当たりの衝撃(hbl)", COPY1(m_cBodyImpact)},
    {"体当たりのエフェクト", COPY1(m_nBodyEffect)},
    {"防御力", COPY1(m_nDefense)},
    {"衝撃耐性", COPY1(m_cImpactResist)},
    {"慣性移動時の止まりやすさ", COPY1(m_nInertiaStop)},
    {"行動条件", [](cEdChara& d, const cEdChara& s) { d.m_cActRange = s.m_cActRange; d.m_cActJudge = s.m_cActJudge; }},
    {"グループあり", [](cEdChara& d, const cEdChara& s) { d.m_bGroup = s.m_bGroup; d.m_nGroupNo = s.m_nGroupNo; }},
    {"スコア", COPY1(m_nScore)},
    {"キャラと同位置のアイテムを所持", COPY1(m_bHoldItem)},
    // The flow page. A character always has a flow to edit: an empty source list
    // leaves one default flow (which Validate removes again when reading).
    {"フロー",
     [](cEdChara& d, const cEdChara& s) {
         d.m_cgFlow = s.m_cgFlow;
         if (d.m_cgFlow.empty()) d.m_cgFlow.push_back(FlowRecord());
     }},
};
#undef COPY1

cEdChara::cEdChara()
{
    // Registered at the newest version before SetDefaults, as in the block.
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void cEdChara::SetDefaults()
{
    // m_nHeldItem is not a registered field, so it is reset by hand.
    m_nHeldItem = 0;
    Clear();
    m_bbInherit.assign(CHARA_INHERIT_GROUP_COUNT, 0);
    // After Clear, the fields with non-zero defaults are set: control 1, faction 1, Z 3, HP 10,
    // the character sheet, size 1, inertia stop 10, fixed direction and item holding on. Graphic 0
    // keeps a new character an empty cell.
    m_cControl = 1;
    m_cFaction = 1;
    m_cZ = 3;
    m_bStartEffectLoop = 1;
    m_nHP = 10;
    m_cGraphicKind = 1;
    m_cGiant = 1;
    m_nInertiaStop = 10;
    m_bFixedDirection = 1;
    m_bHoldItem = 1;
    m_nDefense = 0;
    m_nGraphicNo = 0;
}

void cEdChara::SetEmpty()
{
    // SetDefaults leaves conditions, flows and the cell alone; clearing them gives an empty cell
    // with no flow.
    SetDefaults();
    m_cgAppearCond.clear();
    m_cgFlow.clear();
    m_nCellX = m_nCellY = 0;
}

void cEdChara::PrepareCopySource(int32_t nVersion)
{
    // Uses the given version only when no fields exist yet.
    if (Fields().empty()) RegisterFields(nVersion);
}

void cEdChara::RegisterFields(int32_t nVersion)
{
    // The list follows nVersion: a field added later is registered only from its version on, so an
    // older record streams without it. The order is the stream's byte order.
    ClearFields();
    // 53 fixed fields at the newest version plus the name; before version 168 six are missing,
    // leaving 47.
    ReserveFields(53, 1);
    AddField1(&m_cInheritKind, 1);
    AddField2(&m_nInheritIndex, 1);
    AddString(&m_strName, 1);
    AddField1(&m_cAppearJudge, 1);
    AddField1(&m_bAppearLatch, 1);
    AddField1(&m_bFaceRight, 1);
    AddField1(&m_cCloneCount, 1);
    AddField2(&m_nShiftX, 1);
    AddField2(&m_nShiftXPerClone, 1);
    AddField2(&m_nShiftY, 1);
    AddField2(&m_nShiftYPerClone, 1);
    AddField1(&m_bMirrorShiftX, 1);
    AddField1(&m_bMirrorShiftY, 1);
    AddField2(&m_nGraphicNo, 1);
    AddField1(&m_cGraphicKind, 1);
    AddField2(&m_nGraphicShift, 1);
    AddField2(&m_nAnimeSet, 1);
    AddField1(&m_cZ, 1);
    AddField1(&m_bTransparent, 1);
    AddField2(&m_nStartEffect, 1);
    // Both run modes hang on VERSION_EFFECT_RUN.
    if (nVersion >= VERSION_EFFECT_RUN) AddField1(&m_cStartEffectRun, 1);
    AddField1(&m_bStartEffectLoop, 1);
    AddField2(&m_nDeathEffect, 1);
    if (nVersion >= VERSION_EFFECT_RUN) AddField1(&m_cDeathEffectRun, 1);
    AddField1(&m_cEmblemShow, 1);
    AddField2(&m_nEmblemNo, 1);
    AddField1(&m_cControl, 1);
    AddField1(&m_cPlayerNo, 1);
    AddField1(&m_cFaction, 1);
    AddField1(&m_cCharaId, 1);
    AddField1(&m_cFly, 1);
    AddField1(&m_bFixedDirection, 1);
    AddField1(&m_cInvincible, 1);
    if (nVersion >= VERSION_INVINCIBLE_EFFECT) AddField1(&m_cInvincibleEffect, 1);
    AddField1(&m_bBlock, 1);
    AddField1(&m_cGiant, 1);
    if (nVersion >= VERSION_SCROLL_SYNC) AddField1(&m_bScrollSync, 1);
    AddField1(&m_cSightShape, 1);
    AddField1(&m_cSightRange, 1);
    AddField4(&m_nHP, 1);
    AddField4(&m_nSP, 1);
    AddField2(&m_nInertiaStop, 1);
    if (nVersion >= VERSION_BODY_HIT_RANGE) AddField1(&m_cBodyHitRange, 1);
    AddField4(&m_nBodyPower, 1);
    AddField1(&m_cBodyImpact, 1);
    AddField2(&m_nBodyEffect, 1);
    if (nVersion >= VERSION_DEFENSE) AddField4(&m_nDefense, 1);
    AddField1(&m_cImpactResist, 1);
    AddField4(&m_nScore, 1);
    AddField1(&m_bHoldItem, 1);
    AddField1(&m_bGroup, 1);
    AddField2(&m_nGroupNo, 1);
    AddField1(&m_cActRange, 1);
    AddField1(&m_cActJudge, 1);
}

bool cEdChara::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    uint16_t nCell[2];
    // The held item follows the cell in the stream, outside the registered fields.
    int32_t nHeldItem = 0;
    InheritFlags cgInherit;
    CheckedVector<ConditionRecord> cgAppearCond;
    CheckedVector<FlowRecord> cgFlow;
    // Any failed part returns false before the cell, held item, flags, conditions or flows change.
    if (!file.ReadBytes(nCell, sizeof nCell) || !file.ReadInt32(nHeldItem) || !ReadInheritFlags(cgInherit, file) ||
        !ReadConditionList(cgAppearCond, file) || !ReadRecordListFrom(CheckedVector<FlowRecord>(), cgFlow, file))
        return false;
    m_nCellX = nCell[0];
    m_nCellY = nCell[1];
    m_nHeldItem = nHeldItem;
    m_bbInherit.swap(cgInherit);
    m_cgAppearCond.swap(cgAppearCond);
    m_cgFlow.swap(cgFlow);
    // The flow filter runs before migration and inheritance see the list.
    DropTestPlayOnlyFlowsAfterRead(m_cgFlow);
    // Migrations come before InheritOnRead, so inserted flags count. Validate comes last, so
    // migrated and inherited values are checked.
    if (FileDataVersion < DATA_VERSION) ApplyMigrations(FileDataVersion);
    InheritOnRead(*this);
    Validate();
    return true;
}

// The fields an older file did not store take the values that keep its meaning;
// the inherit flags of groups added since then are inserted, set, oldest first,
// so that each index is the group's number at the time it was added.
void cEdChara::ApplyMigrations(int32_t nVersion)
{
    // Groups are inserted oldest first, each at the index it had when added (see GROUP_DEFENSE).
    if (nVersion < VERSION_DEFENSE) {
        m_nDefense = 0;
        InsertGroupFlag(m_bbInherit, GROUP_DEFENSE);
    }
    if (nVersion < VERSION_EFFECT_RUN) m_cStartEffectRun = m_cDeathEffectRun = 0;
    if (nVersion < VERSION_BODY_HIT_RANGE) {
        m_cBodyHitRange = 0;
        InsertGroupFlag(m_bbInherit, GROUP_BODY_HIT_RANGE);
    }
    // A file of version 201 to 205 with range 2 becomes 3. A file older than 201 just got 0, and 0
    // is not moved.
    if (nVersion < VERSION_BODY_HIT_ROW_2 && m_cBodyHitRange >= 2) ++m_cBodyHitRange;
    if (nVersion < VERSION_SCROLL_SYNC) {
        m_bScrollSync = 0;
        InsertGroupFlag(m_bbInherit, GROUP_SCROLL_SYNC);
    }
    if (nVersion < VERSION_SHOT_GRAPHIC_INSERTED && m_cGraphicKind == GRAPHIC_SHEET_SHOT)
        m_nGraphicNo = NextGraphicNo(m_nGraphicNo);
    // Older files take 1 here rather than 0.
    if (nVersion < VERSION_INVINCIBLE_EFFECT) m_cInvincibleEffect = 1;
}

bool cEdChara::Write(RecordFile& file)
{
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    file.WriteBytes(&m_nCellX, sizeof m_nCellX);
    file.WriteBytes(&m_nCellY, sizeof m_nCellY);
    // Written between the cell and the flags, the position Read reads it from.
    file.WriteInt32(m_nHeldItem);
    return WriteInheritFlags(m_bbInherit, file) && WriteConditionList(m_cgAppearCond, file) &&
           WriteRecordList(m_cgFlow, file);
}

void cEdChara::Validate()
{
    ValidateInheritSourceOf(*this);
    // Only character-specific graphics are checked against their database here.
    if (m_cGraphicKind == GRAPHIC_SHEET_CHARA_EXC) ValidateCharaExcGraphic();
    // A size of 0 or below becomes 1.
    if (m_cGiant <= 0) m_cGiant = 1;
    // Indexes into the project databases are repaired against each database's count, falling back
    // to 1 for the anime set and 0 for the effects.
    RepairIndex<int16_t>(m_nAnimeSet, ProjectDatabases.m_cgAnimeSet.Count(), 1);
    RepairIndex<int16_t>(m_nStartEffect, ProjectDatabases.m_cgCharaEffect.Count(), 0);
    RepairIndex<int16_t>(m_nDeathEffect, ProjectDatabases.m_cgCharaEffect.Count(), 0);
    RepairIndex<int16_t>(m_nBodyEffect, ProjectDatabases.m_cgEffect.Count(), 0);
    for (ConditionRecord& condition : m_cgAppearCond) condition.Validate();
    // Each flow is validated first, so one that validation empties is removed as well. i advances
    // only when a flow is kept, because erase moves the next one into slot i. For example, [A,
    // empty, B] becomes [A, B], with B checked at i = 1.
    for (size_t i = 0; i < m_cgFlow.size();) {
        FlowRecord& flow = m_cgFlow[static_cast<int32_t>(i)];
        flow.Validate();
        if (IsEmptyFlow(flow)) m_cgFlow.erase(m_cgFlow.begin() + static_cast<ptrdiff_t>(i));
        else ++i;
    }
    ResetChoices();
}

// A graphic outside the character-specific bitmaps becomes bitmap 1. Without a
// bitmap 1 (a database of the empty entry alone) that would point outside again,
// and 0 would empty the cell: the character then shows graphic 1 of the
// character sheet instead.
void cEdChara::ValidateCharaExcGraphic()
{
    int32_t nCount = ProjectDatabases.m_cgCharaExcBmp.Count();
    if (IsTableRow(m_nGraphicNo, nCount)) return;
    m_nGraphicNo = 1;
    // With nCount 1, row 1 is outside too, so the kind switches to the character sheet while the
    // number stays 1.
    if (!IsTableRow(1, nCount)) m_cGraphicKind = GRAPHIC_SHEET_CHARA;
}

void cEdChara::ResetChoices()
{
    ResetChoice(m_cAppearJudge, CONDITION_JUDGE_COUNT, 0);
    // Where SetDefaults uses a non-zero value, the fallback is the same: the character sheet,
    // control 1, size 1.
    ResetChoice(m_cGraphicKind, GRAPHIC_SHEET_COUNT, GRAPHIC_SHEET_CHARA);
    ResetChoice(m_bTransparent, ON_OFF_COUNT, 0);
    ResetChoice(m_cStartEffectRun, EFFECT_PLAY_MODE_COUNT, 0);
    ResetChoice(m_cDeathEffectRun, EFFECT_PLAY_MODE_COUNT, 0);
    ResetChoice(m_cEmblemShow, EMBLEM_SHOW_COUNT, 0);
    ResetChoice(m_cControl, CHARA_CONTROL_COUNT, 1);
    ResetChoice(m_cPlayerNo, PLAYER_NUMBER_COUNT, 0);
    ResetChoice(m_cFly, FLY_MODE_COUNT, 0);
    ResetChoice(m_cInvincible, INVINCIBLE_MODE_COUNT, 0);
    ResetChoice(m_cInvincibleEffect, COLOUR_NAME_COUNT, 0);
    ResetChoice(m_bBlock, ON_OFF_COUNT, 0);
    ResetChoice(m_cGiant, GIANT_SIZE_COUNT, 1, 1);
    ResetChoice(m_cSightShape, SIGHT_SHAPE_COUNT, 0);
    ResetChoice(m_cBodyHitRange, BODY_HIT_RANGE_COUNT, 0);
    ResetChoice(m_cActRange, ACT_RANGE_COUNT, 0);
    ResetChoice(m_cActJudge, ACT_JUDGE_COUNT, 0);
}

void cEdChara::ValidateFlows()
{
    // Kept out of Validate, which Read runs; this checks only the flows' palette references.
    for (FlowRecord& flow : m_cgFlow) flow.ValidatePaletteRefs();
}

void cEdChara::ApplyInheritance()
{
    ApplyInheritanceOf(*this, CharaInheritGroups, CHARA_INHERIT_GROUP_COUNT);
}

void SetInheritSource(cEdChara& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck)
{
    SetInheritSourceOf(def, nObjectType, cKind, nIndex, cgDefInheritCheck);
}

bool operator==(const cEdChara& a, const cEdChara& b)
{
    // Otherwise the registered fields, flags, conditions and flows decide. The cell and
    // m_nHeldItem are not compared.
    if (a.m_nGraphicNo == 0 && b.m_nGraphicNo == 0) return true;
    return SerializableRecord::IsEqual(a, b) && a.m_bbInherit == b.m_bbInherit &&
           a.m_cgAppearCond == b.m_cgAppearCond && a.m_cgFlow == b.m_cgFlow;
}

double cEdChara::NthOffsetX(int32_t n, int32_t nFacing) const
{
    // Offset of clone n: the base shift plus n steps, worked out in double. For example, shift 8,
    // step 16 and n 2 give 40. When nFacing is 1 and mirroring is on, the result is -40.
    const double d = static_cast<double>(n) * m_nShiftXPerClone + m_nShiftX;
    return nFacing == 1 && m_bMirrorShiftX ? -d : d;
}

double cEdChara::NthOffsetY(int32_t n, int32_t nFacing) const
{
    // The same rule on the Y axis, with its own step and mirror flag.
    const double d = static_cast<double>(n) * m_nShiftYPerClone + m_nShiftY;
    return nFacing == 1 && m_bMirrorShiftY ? -d : d;
}
