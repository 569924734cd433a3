#include "datamodel/CommandRecord.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/RecordList.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/Log.h"

namespace {
const int32_t LAST_MIGRATED_VERSION = 500;
const int32_t MAX_GRAPHIC = 119;

// Commands carry flows, whose commands carry flows again. The editor nests them two
// deep (an item's "フローの変更" command, its flows, their character commands); a
// damaged file could nest them until the stack runs out, so deeper nesting fails
// the read.
const int32_t MAX_FLOW_NESTING = 8;
int32_t s_nFlowNesting = 0;

class FlowNestingGuard {
public:
    FlowNestingGuard() { ++s_nFlowNesting; }
    ~FlowNestingGuard() { --s_nFlowNesting; }
    FlowNestingGuard(const FlowNestingGuard&) = delete;
    FlowNestingGuard& operator=(const FlowNestingGuard&) = delete;
    bool TooDeep() const { return s_nFlowNesting > MAX_FLOW_NESTING; }
};

// --- Migrations of older files ----------------------------------------------
// Older files may hold fewer parameters than a step reads: the missing ones read
// as 0 (the list is padded with zeros up to the parameters the step uses; Validate
// then gives it its kind's length anyway).

void PadParams(CheckedVector<int32_t>& cgParams, int32_t nCount)
{
    if (cgParams.Count() < nCount) cgParams.Resize(nCount, 0);
}

void Increment(int32_t& nValue)
{
    if (nValue < INT32_MAX) ++nValue;
}

int32_t NextGraphic(int32_t nGraphic)
{
    return nGraphic >= MAX_GRAPHIC ? MAX_GRAPHIC : nGraphic + 1;
}

// Resize to nCount, move parameters nAt .. nCount - 2 up by one place (the last
// one drops out) and put nValue at nAt.
void InsertParam(CheckedVector<int32_t>& cgParams, int32_t nCount, int32_t nAt, int32_t nValue)
{
    cgParams.Resize(nCount, 0);
    for (int32_t i = nCount - 1; i > nAt; --i) cgParams[i] = cgParams[i - 1];
    cgParams[nAt] = nValue;
}

// "ステータスの操作" after a character status was inserted at row nInsertedAt: the
// status of the left operand (a status, not a variable or a system value) and of a
// status right operand move down by one.
void ShiftStatusOperation(CheckedVector<int32_t>& p, int32_t nInsertedAt)
{
    PadParams(p, 14);
    if (p[0] == 0 && p[3] != 2 && p[4] >= nInsertedAt) Increment(p[4]);
    if (p[6] == 2 && p[12] != 2 && p[13] >= nInsertedAt) Increment(p[13]);
}

typedef void (*MigrationStep)(CommandRecord& cmd);

struct MigrationRow {
    int32_t nBelowVersion;  // applies to files older than this
    int32_t nCharaKind;     // the character kind, or the item kind standing for it
    MigrationStep pfnStep;
};

const MigrationRow kMigrations[] = {
    {145, CMD_STAGE_CLEAR, [](CommandRecord& c) { c.m_params.Resize(5, 0); }},
    {166, CMD_PLAY_BGM, [](CommandRecord& c) { c.m_params.Resize(2, 0); c.m_params[1] = 1; }},
    {168, CMD_STATUS, [](CommandRecord& c) { ShiftStatusOperation(c.m_params, 10); }},
    {189, CMD_TARGET, [](CommandRecord& c) { InsertParam(c.m_params, 10, 2, 0); }},
    {194, CMD_SHOW_PICTURE, [](CommandRecord& c) { InsertParam(c.m_params, 11, 6, 1); }},
    {195, CMD_PLAY_CHARA_EFFECT, [](CommandRecord& c) { InsertParam(c.m_params, 3, 1, 0); }},
    {195, CMD_PLAY_SCR_EFFECT, [](CommandRecord& c) { InsertParam(c.m_params, 3, 1, 0); }},
    {203, CMD_SUMMON_CHARA, [](CommandRecord& c) { c.m_params.Resize(0); }},
    {203, CMD_SUMMON_ITEM, [](CommandRecord& c) { c.m_params.Resize(0); }},
    {203, CMD_FLOW_OPERATION, [](CommandRecord& c) { c.m_params.Resize(3, 0); }},
    {203, CMD_STATUS, [](CommandRecord& c) { ShiftStatusOperation(c.m_params, 5); }},
    // A character state was inserted at row 6.
    {210, CMD_STATUS2, [](CommandRecord& c) {
         PadParams(c.m_params, 2);
         if (c.m_params[0] != 2 && c.m_params[1] >= 6) Increment(c.m_params[1]);
     }},
    // A graphic was inserted before the others: graphic numbers move down by one.
    {219, CMD_CHANGE_GRAPHIC, [](CommandRecord& c) {
         PadParams(c.m_params, 2);
         if (c.m_params[0] == 3) c.m_params[1] = NextGraphic(c.m_params[1]);
     }},
    {220, CMD_SHOT, [](CommandRecord& c) {
         if (!c.GetShot()) c.ResetShot();  // a shot without its block gets a default one
         c.GetShot()->m_graphic = static_cast<int16_t>(NextGraphic(c.GetShot()->m_graphic));
     }},
};

// --- Validation tables ----------------------------------------------------

// Kinds whose parameter 0 indexes a database, and the value it is reset to.
struct DatabaseParamRow {
    int32_t nCharaKind;
    int32_t (*pfnCount)();
    int32_t nReset;
};

const DatabaseParamRow kDatabaseParams[] = {
    {CMD_CHANGE_ANIME_SET, [] { return ProjectDatabases.m_cgAnimeSet.Count(); }, 0},
    {CMD_PLAY_ANIME, [] { return ProjectDatabases.m_cgAnime.Count(); }, 1},
    {CMD_PLAY_EFFECT, [] { return ProjectDatabases.m_cgEffect.Count(); }, 1},
    {CMD_PLAY_CHARA_EFFECT, [] { return ProjectDatabases.m_cgCharaEffect.Count(); }, 1},
    {CMD_PLAY_SCR_EFFECT, [] { return ProjectDatabases.m_cgScrEffect.Count(); }, 1},
    {CMD_SHOW_PICTURE, [] { return ProjectDatabases.m_cgPicture.Count(); }, 1},
    {CMD_PLAY_SOUND, [] { return ProjectDatabases.m_cgSound.Count(); }, 1},
    {CMD_PLAY_BGM, [] { return ProjectDatabases.m_cgBgm.Count(); }, 1},
};

// The character kinds that work through the shot block.
bool UsesShotBlock(int32_t nCharaKind)
{
    return nCharaKind >= CMD_SHOT && nCharaKind <= CMD_SUMMON_ITEM;
}

// --- Blocks ---------------------------------------------------------------

template <class T>
bool ReadBlock(boost::shared_ptr<T>& pBlock, RecordFile& file)
{
    int32_t nPresent = 0;
    if (!file.ReadInt32(nPresent)) return false;
    if (nPresent == 0) {
        pBlock.reset();
        return true;
    }
    boost::shared_ptr<T> pRead(new T());
    if (!pRead->Read(file)) return false;
    pBlock = pRead;
    return true;
}

template <class T>
bool WriteBlock(const boost::shared_ptr<T>& pBlock, RecordFile& file)
{
    file.WriteInt32(pBlock ? 1 : 0);
    return pBlock ? pBlock->Write(file) : file.Ok();
}

// The target gets a block of its own holding the source block's values.
template <class T>
void CopyBlock(boost::shared_ptr<T>& pTarget, const boost::shared_ptr<T>& pSource)
{
    if (!pSource) {
        pTarget.reset();
        return;
    }
    boost::shared_ptr<T> pCopy(new T());
    *pCopy = *pSource;
    pTarget = pCopy;
}

template <class T>
bool BlocksEqual(const boost::shared_ptr<T>& pA, const boost::shared_ptr<T>& pB)
{
    if (!pA || !pB) return !pA && !pB;
    return *pA == *pB;
}
}  // namespace

CommandRecord::CommandRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

CommandRecord::CommandRecord(const CommandRecord& src) : SerializableRecord()
{
    *this = src;
}

CommandRecord::~CommandRecord() = default;

// Every value is read from the source before anything of this record is replaced,
// so a command may be assigned from a command nested in its own flows.
CommandRecord& CommandRecord::operator=(const CommandRecord& src)
{
    if (this == &src) return *this;
    SerializableRecord::operator=(src);
    CheckedVector<FlowRecord> cgFlows = src.m_flows;
    m_family = src.m_family;
    m_kind = src.m_kind;
    m_params = src.m_params;
    m_text = src.m_text;
    CopyBlock(m_move, src.m_move);
    CopyBlock(m_shot, src.m_shot);
    m_time = src.m_time;
    m_cloneTime = src.m_cloneTime;
    m_parallel = src.m_parallel;
    m_sound = src.m_sound;
    m_soundOnScreenOnly = src.m_soundOnScreenOnly;
    m_anime = src.m_anime;
    m_flows.swap(cgFlows);
    return *this;
}

void CommandRecord::SetDefaults()
{
    Clear();
    m_move.reset();
    m_shot.reset();
    m_soundOnScreenOnly = 1;
}

void CommandRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField1(&m_family, 1);
    AddField1(&m_kind, 1);
    AddString(&m_text, 1);
    AddField2(&m_time, 1);
    AddField2(&m_cloneTime, 1);
    AddField1(&m_parallel, 1);
    AddField2(&m_sound, 1);
    AddField1(&m_soundOnScreenOnly, 1);
    AddField2(&m_anime, 1);
}

const CommandKindRow* CommandRecord::KindRow() const
{
    return CommandKindRowOf(m_family, m_kind);
}

int32_t CommandRecord::ResetMove()
{
    m_move.reset(new cEdMove());
    return 1;
}

int32_t CommandRecord::ResetShot()
{
    m_shot.reset(new cEdShot());
    return 1;
}

cEdShot& CommandRecord::EnsureShot()
{
    if (!m_shot) ResetShot();
    return *m_shot;
}

bool CommandRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    if (!ReadBlock(m_move, file) || !ReadBlock(m_shot, file)) return false;
    {
        FlowNestingGuard guard;
        if (guard.TooDeep()) return file.Fail("flows nested too deeply in commands");
        CheckedVector<FlowRecord> cgFlows;
        if (!ReadRecordList(cgFlows, file)) return false;
        m_flows.swap(cgFlows);
    }
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, sizeof(int32_t))) return false;
    CheckedVector<int32_t> cgParams(static_cast<size_t>(nCount), 0);
    for (int32_t& nParam : cgParams)
        if (!file.ReadInt32(nParam)) return false;
    m_params.swap(cgParams);

    if (FileDataVersion <= LAST_MIGRATED_VERSION) ApplyMigrations(FileDataVersion);
    if (!KindRow())
        ReportLog("Command: %d is no %s command kind; the command keeps no parameters", m_kind,
                  IsItemCommand() ? "item" : "character");
    Validate();
    DropTestPlayOnlyFlowsAfterRead(m_flows);
    return true;
}

bool CommandRecord::Write(RecordFile& file)
{
    Validate();
    if (!SerializableRecord::Write(file)) return false;
    if (!WriteBlock(m_move, file) || !WriteBlock(m_shot, file)) return false;
    if (!WriteRecordList(m_flows, file)) return false;
    file.WriteInt32(m_params.Count());
    for (int32_t nParam : m_params) file.WriteInt32(nParam);
    return file.Ok();
}

// Each step applies to the character kind and to the item kind standing for it.
void CommandRecord::ApplyMigrations(int32_t nVersion)
{
    int32_t nCharaKind = EquivalentCharaKind(m_family, m_kind);
    if (nCharaKind == CMD_NONE) return;
    for (const MigrationRow& row : kMigrations)
        if (nVersion < row.nBelowVersion && nCharaKind == row.nCharaKind) row.pfnStep(*this);
}

void CommandRecord::Validate()
{
    if (!IsTableRow(m_anime, ProjectDatabases.m_cgAnime.Count())) m_anime = 0;
    if (!IsTableRow(m_sound, ProjectDatabases.m_cgSound.Count())) m_sound = 0;
    const CommandKindRow* pRow = KindRow();
    m_params.Resize(pRow ? pRow->m_nParamCount : 0, 0);
    ValidateDatabaseParam();
    int32_t nCharaKind = EquivalentCharaKind(m_family, m_kind);
    if (UsesShotBlock(nCharaKind)) EnsureShot();
    if (nCharaKind == CMD_SWORD) ValidateSword();
    for (FlowRecord& flow : m_flows) flow.Validate();
}

void CommandRecord::ValidateDatabaseParam()
{
    int32_t nCharaKind = EquivalentCharaKind(m_family, m_kind);
    for (const DatabaseParamRow& row : kDatabaseParams) {
        if (row.nCharaKind != nCharaKind || m_params.empty()) continue;
        if (!IsTableRow(m_params[0], row.pfnCount())) m_params[0] = row.nReset;
    }
}

// A sword lasts as long as its sword type's attack.
void CommandRecord::ValidateSword()
{
    cEdShot& shot = EnsureShot();
    if (!IsTableRow(shot.m_moveType, ProjectDatabases.m_cgSwordType.Count())) shot.m_moveType = 0;
    m_time = ProjectDatabases.SwordTypeTime(shot.m_moveType);
}

void CommandRecord::ValidatePaletteRefs()
{
    int32_t nCharaKind = EquivalentCharaKind(m_family, m_kind);
    switch (nCharaKind) {
    case CMD_SHOT:
    case CMD_SWORD: {
        // The item a hit gives: palette kind 0 none, 1 common, 2 stage.
        cEdShot& shot = EnsureShot();
        int32_t nKind = shot.m_itemPaletteKind;
        if ((nKind == 1 || nKind == 2) && IsOutsideLoadedPalette(PALETTE_ITEM, nKind - 1, shot.m_itemIndex)) {
            shot.m_itemPaletteKind = 0;
            shot.m_itemIndex = 0;
        }
        break;
    }
    case CMD_SUMMON_BLOCK:
    case CMD_SUMMON_CHARA:
    case CMD_SUMMON_ITEM: {
        static const int32_t kObjectKinds[] = {PALETTE_BLOCK, PALETTE_CHARA, PALETTE_ITEM};
        cEdShot& shot = EnsureShot();
        if (IsOutsideLoadedPalette(kObjectKinds[nCharaKind - CMD_SUMMON_BLOCK], shot.m_summonPaletteKind,
                                   shot.m_summonIndex))
            shot.m_summonIndex = 1;
        break;
    }
    case CMD_GET_ITEM:
        // Parameter 0: palette (0 common, 1 stage); parameter 1: the item's index.
        if (m_params.Count() >= 2 && IsOutsideLoadedPalette(PALETTE_ITEM, m_params[0], m_params[1]))
            m_params[1] = 1;
        break;
    default:
        break;
    }
    for (FlowRecord& flow : m_flows) flow.ValidatePaletteRefs();
}

bool operator==(const CommandRecord& a, const CommandRecord& b)
{
    return SerializableRecord::IsEqual(a, b) && BlocksEqual(a.m_move, b.m_move) && BlocksEqual(a.m_shot, b.m_shot) &&
           a.m_params == b.m_params && a.m_flows == b.m_flows;
}
