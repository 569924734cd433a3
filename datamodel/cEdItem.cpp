/*
 * Implements the item definition. A constructed item registers its fields and takes its defaults.
 * Read loads the fixed fields and the name through SerializableRecord, then the cell, the inherit
 * flags, the appearance conditions and the commands. It then migrates old shot-sheet graphics,
 * applies inheritance and runs Validate. Write validates first and stores the same parts in the
 * same order. ItemInheritGroups supplies the member copies that inheritance uses. Equality treats
 * any two empty cells as equal.
 */
#include "datamodel/cEdItem.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionLists.h"
#include "datamodel/DefinitionValidation.h"
#include "datamodel/DefinitionVocabulary.h"
#include "datamodel/RecordList.h"

namespace {
// The item sheet row: the default graphic kind, and the value ResetChoices falls back to when the
// stored kind lies outside the sheet table.
const int8_t GRAPHIC_SHEET_ITEM = 2;
}  // namespace

// Builds a group copier for a single member; groups that span several members below use their own
// lambdas so those members are copied together.
#define COPY1(m) [](cEdItem& d, const cEdItem& s) { d.m = s.m; }
// The header pairs one flag of m_bbInherit with each entry, so the position of an entry decides
// which flag governs which members. The 13 entries must stay in step with
// ITEM_INHERIT_GROUP_COUNT.
const InheritGroup<cEdItem> ItemInheritGroups[ITEM_INHERIT_GROUP_COUNT] = {
    {"アイテム名", COPY1(m_strName)},
    {"出現条件",
     [](cEdItem& d, const cEdItem& s) {
         // The conditions travel with their judge and latch, so inherited conditions are evaluated
         // the way the source evaluates them.
         d.m_cgAppearCond = s.m_cgAppearCond;
         d.m_cAppearJudge = s.m_cAppearJudge;
         d.m_bAppearLatch = s.m_bAppearLatch;
     }},
    {"初期位置のズレX(dot)", COPY1(m_nShiftX)},
    {"初期位置のズレY(dot)", COPY1(m_nShiftY)},
    {"グラフィック",
     [](cEdItem& d, const cEdItem& s) {
         // Sheet, number and frame count are copied as one group, so a graphic number is never
         // paired with another source's sheet.
         d.m_cGraphicKind = s.m_cGraphicKind;
         d.m_nGraphicNo = s.m_nGraphicNo;
         d.m_nFrameCount = s.m_nFrameCount;
     }},
    {"Z座標", COPY1(m_cZ)},
    {"透明", COPY1(m_bTransparent)},
    {"マーク", [](cEdItem& d, const cEdItem& s) { d.m_cEmblemShow = s.m_cEmblemShow; d.m_nEmblemNo = s.m_nEmblemNo; }},
    {"巨大化", COPY1(m_cGiant)},
    {"取得タイプ", COPY1(m_cTakeType)},
    {"取得時、キャラの頭上にアイテムを表示", COPY1(m_bShowOnTake)},
    {"効果音", COPY1(m_nTakeSound)},
    {"効果", COPY1(m_cgCommand)},
};
#undef COPY1

cEdItem::cEdItem()
{
    // RegisterFields ignores its version argument, so an item's field layout is the same for every
    // data version.
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void cEdItem::SetDefaults()
{
    Clear();
    // Assigning rather than clearing also resizes the flags to 13, whatever length was read or
    // copied before.
    m_bbInherit.assign(ITEM_INHERIT_GROUP_COUNT, 0);
    m_cGraphicKind = GRAPHIC_SHEET_ITEM;
    m_nGraphicNo = 0;
    m_bShowOnTake = 1;
    m_cGiant = 1;
    m_cZ = 6;
}

void cEdItem::ResetCell()
{
    SetDefaults();
    m_cgAppearCond.clear();
    m_cgCommand.clear();
    m_nCellX = m_nCellY = 0;
}

void cEdItem::PrepareCopySource(int32_t nVersion)
{
    // Registers only when the list is empty, so a record that already has fields keeps them.
    if (Fields().empty()) RegisterFields(nVersion);
}

void cEdItem::RegisterFields(int32_t)
{
    ClearFields();
    // 17 fixed fields (24 bytes) and one string; the order of the Add calls below is the stream
    // order.
    ReserveFields(17, 1);
    AddField1(&m_cInheritKind, 1);
    AddField2(&m_nInheritIndex, 1);
    AddString(&m_strName, 1);
    AddField1(&m_cAppearJudge, 1);
    AddField1(&m_bAppearLatch, 1);
    AddField2(&m_nShiftX, 1);
    AddField2(&m_nShiftY, 1);
    AddField2(&m_nGraphicNo, 1);
    AddField1(&m_cGraphicKind, 1);
    AddField2(&m_nFrameCount, 1);
    AddField1(&m_cZ, 1);
    AddField1(&m_bTransparent, 1);
    AddField1(&m_cEmblemShow, 1);
    AddField2(&m_nEmblemNo, 1);
    // Stream order puts m_bShowOnTake before m_cTakeType, the reverse of the inheritance table.
    AddField1(&m_bShowOnTake, 1);
    AddField1(&m_cTakeType, 1);
    AddField1(&m_cGiant, 1);
    AddField2(&m_nTakeSound, 1);
}

bool cEdItem::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    uint16_t nCell[2];
    InheritFlags cgInherit;
    CheckedVector<ConditionRecord> cgAppearCond;
    CheckedVector<CommandRecord> cgCommand;
    // Each part is read into a local, and the || stops at the first failure. If any part fails,
    // the cell, flags and lists are left untouched and Read returns false.
    if (!file.ReadBytes(nCell, sizeof nCell) || !ReadInheritFlags(cgInherit, file) ||
        !ReadConditionList(cgAppearCond, file) || !ReadRecordListFrom(CheckedVector<CommandRecord>(), cgCommand, file))
        return false;
    m_nCellX = nCell[0];
    m_nCellY = nCell[1];
    m_bbInherit.swap(cgInherit);
    m_cgAppearCond.swap(cgAppearCond);
    m_cgCommand.swap(cgCommand);
    // Only shot-sheet graphics from files older than VERSION_SHOT_GRAPHIC_INSERTED are renumbered.
    // This happens before inheritance and Validate, so both see the new number.
    if (FileDataVersion < VERSION_SHOT_GRAPHIC_INSERTED && m_cGraphicKind == GRAPHIC_SHEET_SHOT)
        m_nGraphicNo = NextGraphicNo(m_nGraphicNo);
    // Inheritance runs before Validate, so inherited values are repaired as well.
    InheritOnRead(*this);
    Validate();
    return true;
}

bool cEdItem::Write(RecordFile& file)
{
    // Validating before writing means the stored values are the repaired ones; Write can therefore
    // change the record.
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    file.WriteBytes(&m_nCellX, sizeof m_nCellX);
    file.WriteBytes(&m_nCellY, sizeof m_nCellY);
    return WriteInheritFlags(m_bbInherit, file) && WriteConditionList(m_cgAppearCond, file) &&
           WriteRecordList(m_cgCommand, file);
}

void cEdItem::Validate()
{
    ValidateInheritSourceOf(*this);
    if (m_cGiant <= 0) m_cGiant = 1;
    // A sound index outside the project's sound database falls back to 0.
    RepairIndex<int16_t>(m_nTakeSound, ProjectDatabases.m_cgSound.Count(), 0);
    for (ConditionRecord& condition : m_cgAppearCond) condition.Validate();
    for (CommandRecord& command : m_cgCommand) command.Validate();
    ResetChoices();
}

void cEdItem::ResetChoices()
{
    ResetChoice(m_cAppearJudge, CONDITION_JUDGE_COUNT, 0);
    ResetChoice(m_cGraphicKind, GRAPHIC_SHEET_COUNT, GRAPHIC_SHEET_ITEM);
    ResetChoice(m_bTransparent, ON_OFF_COUNT, 0);
    ResetChoice(m_cEmblemShow, EMBLEM_SHOW_COUNT, 0);
    ResetChoice(m_cTakeType, TAKE_TYPE_COUNT, 0);
    ResetChoice(m_cGiant, GIANT_SIZE_COUNT, 1, 1);
}

void cEdItem::ValidateCommands()
{
    for (CommandRecord& command : m_cgCommand) command.ValidatePaletteRefs();
}

void cEdItem::ApplyInheritance()
{
    ApplyInheritanceOf(*this, ItemInheritGroups, ITEM_INHERIT_GROUP_COUNT);
}

cEdItem* cEdItem::GetItemPaletteEntry(int8_t cPaletteKind, int16_t nIndex)
{
    int32_t nWhich = PaletteOfSourceKind(cPaletteKind);
    if (nWhich < 0) return nullptr;
    CheckedVector<cEdItem>& palette = PaletteOf<cEdItem>(nWhich);
    // An index outside the palette yields null instead of an out-of-range element.
    return IsTableRow(nIndex, palette.Count()) ? &palette[nIndex] : nullptr;
}

void SetInheritSource(cEdItem& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                      CheckedVector<int8_t> cgDefInheritCheck)
{
    SetInheritSourceOf(def, nObjectType, cKind, nIndex, cgDefInheritCheck);
}

bool operator==(const cEdItem& a, const cEdItem& b)
{
    // This shortcut applies only when both are empty. If one cell is empty and the other is not,
    // they go through the full comparison, which ignores the cell position.
    if (a.m_nGraphicNo == 0 && b.m_nGraphicNo == 0) return true;
    return SerializableRecord::IsEqual(a, b) && a.m_bbInherit == b.m_bbInherit &&
           a.m_cgAppearCond == b.m_cgAppearCond && a.m_cgCommand == b.m_cgCommand;
}
