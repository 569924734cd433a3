#include "datamodel/ProjectOptionData.h"

#include "datamodel/DefinitionLists.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/VocabularyTable.h"
#include "datamodel/WindowPlacementRecord.h"

ProjectOptionData ProjectOptions;

const char* const OldVersionHandlingNames[OLD_VERSION_HANDLING_COUNT + 1] = {
    "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
    "旧バージョンのステージファイルをそのまま残す",
    "旧バージョンのステージファイルを削除",
    ""};

namespace {
const int32_t VERSION_FLAGS = 50;               // the stage-entry and stage-placement flags
const int32_t VERSION_KINDS = 51;               // the stage-entry and stage-placement kinds
const int32_t VERSION_COMMON_PLACEMENT = 70;    // the common-placement kinds and flags
const int32_t VERSION_WINDOWS_FROM = 71;        // window placements stored here ...
const int32_t VERSION_WINDOWS_UNTIL = 129;      // ... up to this version
const int32_t VERSION_DEFAULT_RECORDS = 120;
const int32_t VERSION_NO_RETIRED = 130;
const int32_t VERSION_OLD_VERSION_HANDLING = 142;
const int32_t OLD_WINDOW_COUNT = 11;

// Groups that objects placed from a palette do not take by default: the
// appearance conditions of all three, and for characters also the facing, the
// group and the held item.
const int32_t kNotPlacedBlock[] = {1};
const int32_t kNotPlacedChara[] = {4, 5, 33, 35};
const int32_t kNotPlacedItem[] = {1};

template <size_t N>
CheckedVector<int8_t> PlacementFlags(int32_t nGroups, const int32_t (&notPlaced)[N])
{
    CheckedVector<int8_t> flags(static_cast<size_t>(nGroups), 1);
    for (int32_t nGroup : notPlaced) flags[nGroup] = 0;
    return flags;
}

// Migrations of the flag vectors: (version the step applies below, object kind,
// group inserted or -1 for a resize only).
struct FlagMigration {
    int32_t nBelowVersion;
    int32_t nObjectKind;
    int32_t nGroup;
};
const FlagMigration kFlagMigrations[] = {
    {81, PALETTE_CHARA, -1},
    {88, PALETTE_BLOCK, 5},
    {88, PALETTE_CHARA, 14},
    {88, PALETTE_ITEM, 7},
    {92, PALETTE_BLOCK, -1},
    {105, PALETTE_CHARA, 3},
    {168, PALETTE_CHARA, 27},
    {201, PALETTE_CHARA, 24},
    {210, PALETTE_CHARA, 21},
};
}  // namespace

int32_t InheritGroupCount(int32_t nObjectKind)
{
    switch (nObjectKind) {
    case PALETTE_BLOCK: return BLOCK_INHERIT_GROUP_COUNT;
    case PALETTE_CHARA: return CHARA_INHERIT_GROUP_COUNT;
    case PALETTE_ITEM: return ITEM_INHERIT_GROUP_COUNT;
    default: return 0;
    }
}

ProjectOptionData::ProjectOptionData()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

void ProjectOptionData::SetDefaults()
{
    Clear();
    m_DefBlock = cEdBlock();
    m_DefChara = cEdChara();
    m_DefItem = cEdItem();
    m_DefBlock.m_nGraphicNo = 1;
    m_DefChara.m_nGraphicNo = 1;
    m_DefItem.m_nGraphicNo = 1;
    for (int32_t k = 0; k < PALETTE_OBJECT_KIND_COUNT; ++k) {
        m_nStageEntryKind[k] = SOURCE_NONE;
        m_nCommonPlaceKind[k] = SOURCE_COMMON;
        m_nStagePlaceKind[k] = SOURCE_STAGE;
        m_bbStageEntryInherit[k].assign(static_cast<size_t>(InheritGroupCount(k)), 0);
    }
    m_bbCommonPlaceInherit[PALETTE_BLOCK] = PlacementFlags(BLOCK_INHERIT_GROUP_COUNT, kNotPlacedBlock);
    m_bbCommonPlaceInherit[PALETTE_CHARA] = PlacementFlags(CHARA_INHERIT_GROUP_COUNT, kNotPlacedChara);
    m_bbCommonPlaceInherit[PALETTE_ITEM] = PlacementFlags(ITEM_INHERIT_GROUP_COUNT, kNotPlacedItem);
    for (int32_t k = 0; k < PALETTE_OBJECT_KIND_COUNT; ++k) m_bbStagePlaceInherit[k] = m_bbCommonPlaceInherit[k];
    m_bFindGameProgram = 1;
    m_strGameProgram.clear();
    m_nOldVersionHandling = OLD_VERSION_MOVE;
}

void ProjectOptionData::RegisterFields(int32_t nVersion)
{
    ClearFields();
    if (nVersion < VERSION_NO_RETIRED) {
        AddString(&m_strRetired[0], 1);
        AddField4(&m_nRetired, 1);
        AddString(&m_strRetired[1], 1);
        AddString(&m_strRetired[2], 1);
    }
    if (nVersion >= VERSION_KINDS)
        for (int32_t& nKind : m_nStageEntryKind) AddField4(&nKind, 1);
    if (nVersion >= VERSION_COMMON_PLACEMENT)
        for (int32_t& nKind : m_nCommonPlaceKind) AddField4(&nKind, 1);
    if (nVersion >= VERSION_KINDS)
        for (int32_t& nKind : m_nStagePlaceKind) AddField4(&nKind, 1);
    AddField4(&m_bFindGameProgram, 1);
    AddString(&m_strGameProgram, 1);
    if (nVersion >= VERSION_OLD_VERSION_HANDLING) AddField4(&m_nOldVersionHandling, 1);
}

const CheckedVector<int8_t>& ProjectOptionData::StageEntryInherit(int32_t nObjectKind) const
{
    return m_bbStageEntryInherit[IsTableRow(nObjectKind, PALETTE_OBJECT_KIND_COUNT) ? nObjectKind : 0];
}

// Read into a copy first: a file that turns out damaged halfway leaves the
// options exactly as they were.
bool ProjectOptionData::Read(RecordFile& file)
{
    ProjectOptionData read(*this);
    if (!read.ReadContents(file)) return false;
    *this = read;
    return true;
}

bool ProjectOptionData::ReadContents(RecordFile& file)
{
    int32_t nVersion = FileDataVersion;
    if (!SerializableRecord::Read(file)) return false;
    if (nVersion >= VERSION_DEFAULT_RECORDS &&
        (!m_DefBlock.Read(file) || !m_DefChara.Read(file) || !m_DefItem.Read(file)))
        return false;
    if (nVersion >= VERSION_WINDOWS_FROM && nVersion <= VERSION_WINDOWS_UNTIL) {
        for (int32_t i = 0; i < OLD_WINDOW_COUNT; ++i) {
            WindowPlacementRecord window;
            if (!window.Read(file)) return false;
        }
    }
    if (nVersion >= VERSION_FLAGS) {
        for (CheckedVector<int8_t>& flags : m_bbStageEntryInherit)
            if (!ReadByteVector(flags, file)) return false;
        if (nVersion >= VERSION_COMMON_PLACEMENT)
            for (CheckedVector<int8_t>& flags : m_bbCommonPlaceInherit)
                if (!ReadByteVector(flags, file)) return false;
        for (CheckedVector<int8_t>& flags : m_bbStagePlaceInherit)
            if (!ReadByteVector(flags, file)) return false;
    }
    if (!file.AtEnd()) return file.Fail("bytes after the inherit flags");
    if (nVersion < DATA_VERSION) ApplyMigrations(nVersion);
    for (int8_t& cFlag : m_DefBlock.m_bbInherit) cFlag = 0;
    for (int8_t& cFlag : m_DefChara.m_bbInherit) cFlag = 0;
    for (int8_t& cFlag : m_DefItem.m_bbInherit) cFlag = 0;
    Validate();
    return true;
}

// Flags of the groups added since the file was written: not taken by a new
// stage-palette entry, taken by placed objects. The steps run oldest first, so
// each group number is the one the group had when it was added.
void ProjectOptionData::ApplyMigrations(int32_t nVersion)
{
    for (const FlagMigration& m : kFlagMigrations) {
        if (nVersion >= m.nBelowVersion) continue;
        if (m.nGroup < 0) ResizeFlags(m.nObjectKind);
        else InsertGroup(m.nObjectKind, m.nGroup, 0, 1);
    }
    if (nVersion < VERSION_OLD_VERSION_HANDLING) m_nOldVersionHandling = OLD_VERSION_MOVE;
}

void ProjectOptionData::ResizeFlags(int32_t nObjectKind)
{
    if (!IsTableRow(nObjectKind, PALETTE_OBJECT_KIND_COUNT)) return;
    int32_t nGroups = InheritGroupCount(nObjectKind);
    m_bbStageEntryInherit[nObjectKind].Resize(nGroups, 0);
    m_bbCommonPlaceInherit[nObjectKind].Resize(nGroups, 0);
    m_bbStagePlaceInherit[nObjectKind].Resize(nGroups, 0);
}

void ProjectOptionData::InsertGroup(int32_t nObjectKind, int32_t nGroup, int8_t cStageEntry, int8_t cPlacement)
{
    if (!IsTableRow(nObjectKind, PALETTE_OBJECT_KIND_COUNT) || !IsTableRow(nGroup, InheritGroupCount(nObjectKind)))
        return;
    ResizeFlags(nObjectKind);
    InsertInheritFlag(m_bbStageEntryInherit[nObjectKind], nGroup);
    InsertInheritFlag(m_bbCommonPlaceInherit[nObjectKind], nGroup);
    InsertInheritFlag(m_bbStagePlaceInherit[nObjectKind], nGroup);
    m_bbStageEntryInherit[nObjectKind][nGroup] = cStageEntry;
    m_bbCommonPlaceInherit[nObjectKind][nGroup] = cPlacement;
    m_bbStagePlaceInherit[nObjectKind][nGroup] = cPlacement;
}

// Every flag vector has one flag per group of its kind, whatever length the file
// gave it (flags beyond the groups are dropped, missing ones are 0); source kinds
// and the old-version handling outside their choices take their defaults.
void ProjectOptionData::Validate()
{
    for (int32_t k = 0; k < PALETTE_OBJECT_KIND_COUNT; ++k) {
        ResizeFlags(k);
        if (m_nStageEntryKind[k] != SOURCE_NONE && m_nStageEntryKind[k] != SOURCE_COMMON)
            m_nStageEntryKind[k] = SOURCE_NONE;
        if (m_nCommonPlaceKind[k] != SOURCE_NONE && m_nCommonPlaceKind[k] != SOURCE_COMMON)
            m_nCommonPlaceKind[k] = SOURCE_COMMON;
        if (m_nStagePlaceKind[k] != SOURCE_NONE && m_nStagePlaceKind[k] != SOURCE_STAGE)
            m_nStagePlaceKind[k] = SOURCE_STAGE;
    }
    if (!IsTableRow(m_nOldVersionHandling, OLD_VERSION_HANDLING_COUNT)) m_nOldVersionHandling = OLD_VERSION_MOVE;
}

bool ProjectOptionData::Write(RecordFile& file)
{
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    if (!m_DefBlock.Write(file) || !m_DefChara.Write(file) || !m_DefItem.Write(file)) return false;
    for (const auto* pSet : {&m_bbStageEntryInherit, &m_bbCommonPlaceInherit, &m_bbStagePlaceInherit})
        for (const CheckedVector<int8_t>& flags : *pSet)
            if (!WriteByteVector(flags, file)) return false;
    return file.Ok();
}
