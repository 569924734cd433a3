/*
 * Implements the block definition: the inherit-group table, the defaults, the field list the base
 * record streams, reading and writing, validation and equality. Read lets the base record read the
 * fixed fields and name, then reads the cell, inherit flags and appearance conditions into locals.
 * It swaps them in only when every part has parsed, then remaps old graphic numbers, inherits and
 * validates. Write validates before streaming the same parts in the same order.
 */
#include "datamodel/cEdBlock.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DefinitionLists.h"
#include "datamodel/DefinitionValidation.h"
#include "datamodel/DefinitionVocabulary.h"

// Entry i is group i of m_bbInherit, and each lambda copies its members from source s to
// destination d, so several fields can travel under one flag.
const InheritGroup<cEdBlock> BlockInheritGroups[BLOCK_INHERIT_GROUP_COUNT] = {
    {"ブロック名", [](cEdBlock& d, const cEdBlock& s) { d.m_strName = s.m_strName; }},
    {"出現条件",
     [](cEdBlock& d, const cEdBlock& s) {
         // The condition list, its judge and its latch are copied together, so an inherited
         // condition set is never judged by the destination's own settings.
         d.m_cgAppearCond = s.m_cgAppearCond;
         d.m_cAppearJudge = s.m_cAppearJudge;
         d.m_bAppearLatch = s.m_bAppearLatch;
     }},
    {"グラフィック",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_cGraphicKind = s.m_cGraphicKind;
         d.m_nGraphicNo = s.m_nGraphicNo;
         d.m_nFrameCount = s.m_nFrameCount;
     }},
    {"キャラより手前に表示", [](cEdBlock& d, const cEdBlock& s) { d.m_bFrontOfChara = s.m_bFrontOfChara; }},
    {"透明", [](cEdBlock& d, const cEdBlock& s) { d.m_bTransparent = s.m_bTransparent; }},
    {"マーク",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_cEmblemShow = s.m_cEmblemShow;
         d.m_nEmblemNo = s.m_nEmblemNo;
     }},
    {"ブロックタイプ", [](cEdBlock& d, const cEdBlock& s) { d.m_cBlockType = s.m_cBlockType; }},
    {"無効勢力", [](cEdBlock& d, const cEdBlock& s) { d.m_cImmuneFaction = s.m_cImmuneFaction; }},
    {"アクション",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_cAction = s.m_cAction;
         d.m_nActionX = s.m_nActionX;
     }},
    {"取得アイテム",
     [](cEdBlock& d, const cEdBlock& s) {
         d.m_cTakeItemKind = s.m_cTakeItemKind;
         d.m_nTakeItemIndex = s.m_nTakeItemIndex;
     }},
    {"ブロック召喚を無効化（ブロック召喚による変更を許可しない）",
     [](cEdBlock& d, const cEdBlock& s) { d.m_bNoSummon = s.m_bNoSummon; }},
};

cEdBlock::cEdBlock()
{
    // Fields are registered before SetDefaults, so the field list exists by the time its Clear
    // runs.
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void cEdBlock::SetDefaults()
{
    Clear();
    m_cBlockType = 1;
    // One zero flag per group, so a new block inherits nothing.
    m_bbInherit.assign(BLOCK_INHERIT_GROUP_COUNT, 0);
    m_cImmuneFaction = -1;
    m_nGraphicNo = 0;
}

void cEdBlock::ResetCell()
{
    SetDefaults();
    m_cgAppearCond.clear();
    m_nCellX = m_nCellY = 0;
}

void cEdBlock::PrepareCopySource(int32_t nVersion)
{
    // Registers only when the list is empty, so a record that already has fields keeps them.
    if (Fields().empty()) RegisterFields(nVersion);
}

void cEdBlock::RegisterFields(int32_t)
{
    // The version argument is unused because the layout is the same in every version. The order
    // below is the byte order of the stream: 18 fields adding up to 26 bytes, plus the name.
    ClearFields();
    ReserveFields(18, 1);
    AddField1(&m_cInheritKind, 1);
    AddField2(&m_nInheritIndex, 1);
    AddString(&m_strName, 1);
    AddField1(&m_cAppearJudge, 1);
    AddField1(&m_bAppearLatch, 1);
    AddField2(&m_nGraphicNo, 1);
    AddField1(&m_cGraphicKind, 1);
    AddField2(&m_nFrameCount, 1);
    AddField1(&m_bFrontOfChara, 1);
    AddField1(&m_bTransparent, 1);
    AddField1(&m_cEmblemShow, 1);
    AddField2(&m_nEmblemNo, 1);
    AddField1(&m_cBlockType, 1);
    AddField1(&m_cImmuneFaction, 1);
    AddField1(&m_cAction, 1);
    AddField4(&m_nActionX, 1);
    AddField1(&m_cTakeItemKind, 1);
    AddField2(&m_nTakeItemIndex, 1);
    AddField1(&m_bNoSummon, 1);
}

bool cEdBlock::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // The cell, flags and conditions go into locals first. A failed read returns false before any
    // of these members changes.
    uint16_t nCell[2];
    InheritFlags cgInherit;
    CheckedVector<ConditionRecord> cgAppearCond;
    if (!file.ReadBytes(nCell, sizeof nCell) || !ReadInheritFlags(cgInherit, file) ||
        !ReadConditionList(cgAppearCond, file))
        return false;
    m_nCellX = nCell[0];
    m_nCellY = nCell[1];
    m_bbInherit.swap(cgInherit);
    m_cgAppearCond.swap(cgAppearCond);
    // In files older than VERSION_SHOT_GRAPHIC_INSERTED, a graphic number on the shot sheet is
    // remapped through NextGraphicNo.
    if (FileDataVersion < VERSION_SHOT_GRAPHIC_INSERTED && m_cGraphicKind == GRAPHIC_SHEET_SHOT)
        m_nGraphicNo = NextGraphicNo(m_nGraphicNo);
    // Inheritance runs before Validate, so values copied from the source are checked too.
    InheritOnRead(*this);
    Validate();
    return true;
}

bool cEdBlock::Write(RecordFile& file)
{
    // Validating first means only repaired values reach the file.
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    // The cell is written as two raw uint16, the pair Read expects.
    file.WriteBytes(&m_nCellX, sizeof m_nCellX);
    file.WriteBytes(&m_nCellY, sizeof m_nCellY);
    // The result comes from the flag and condition writes alone; the cell writes return nothing to
    // check.
    return WriteInheritFlags(m_bbInherit, file) && WriteConditionList(m_cgAppearCond, file);
}

void cEdBlock::Validate()
{
    ValidateInheritSourceOf(*this);
    for (ConditionRecord& condition : m_cgAppearCond) condition.Validate();
    // A block without a graphic is an empty cell: it becomes type 0 and loses the no-summon flag.
    // This runs before the choice checks.
    if (m_nGraphicNo == 0) {
        m_cBlockType = 0;
        m_bNoSummon = 0;
    }
    // A choice outside its table takes the third argument instead: 0 for most, 1 for the block
    // type, -1 for the immune faction.
    ResetChoice(m_cAppearJudge, CONDITION_JUDGE_COUNT, 0);
    ResetChoice(m_cGraphicKind, GRAPHIC_SHEET_COUNT, 0);
    ResetChoice(m_bTransparent, ON_OFF_COUNT, 0);
    ResetChoice(m_cEmblemShow, EMBLEM_SHOW_COUNT, 0);
    ResetChoice(m_cBlockType, BLOCK_TYPE_COUNT, 1);
    ResetChoice(m_cImmuneFaction, IMMUNE_FACTION_COUNT, -1, -1);
    ResetChoice(m_cAction, BLOCK_ACTION_COUNT, 0);
    // A take-item kind that is not a palette row clears the index too, so no index is left without
    // a kind.
    if (!IsTableRow(m_cTakeItemKind, ITEM_PALETTE_COUNT)) {
        m_cTakeItemKind = SOURCE_NONE;
        m_nTakeItemIndex = 0;
    }
}

void cEdBlock::ValidateItemPaletteRef()
{
    // A negative nWhich leaves the reference as it is. Otherwise an index past that item palette's
    // count clears both kind and index.
    int32_t nWhich = PaletteOfSourceKind(m_cTakeItemKind);
    if (nWhich >= 0 && !IsTableRow(m_nTakeItemIndex, PaletteCount(PALETTE_ITEM, nWhich))) {
        m_cTakeItemKind = SOURCE_NONE;
        m_nTakeItemIndex = 0;
    }
}

void cEdBlock::ApplyInheritance()
{
    ApplyInheritanceOf(*this, BlockInheritGroups, BLOCK_INHERIT_GROUP_COUNT);
}

void SetInheritSource(cEdBlock& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck)
{
    SetInheritSourceOf(def, nObjectType, cKind, nIndex, cgDefInheritCheck);
}

bool operator==(const cEdBlock& a, const cEdBlock& b)
{
    // When only one side is empty, the full comparison below makes them unequal, because
    // m_nGraphicNo is a registered field.
    if (a.m_nGraphicNo == 0 && b.m_nGraphicNo == 0) return true;
    return SerializableRecord::IsEqual(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_cgAppearCond == b.m_cgAppearCond;
}
