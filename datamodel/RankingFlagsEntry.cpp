/*
 * Stores a game type's ranking switch as a one-int32 record followed by its per-kind flags as a
 * value list; SetAll and Validate keep that list at RANKING_KIND_COUNT entries.
 */
#include "datamodel/RankingFlagsEntry.h"

#include "datamodel/ValueList.h"

const char* const RankingKindNames[RANKING_KIND_COUNT + 1] = {
    "スコア", "残り時間", "クリア時間", "残りHP", "残りSP", ""};

RankingFlagsEntry::RankingFlagsEntry() : m_cgKinds(RANKING_KIND_COUNT, 0)
{
    RegisterFields(DATA_VERSION);
    Clear();
}

void RankingFlagsEntry::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&m_bEnabled, 1);
}

bool RankingFlagsEntry::Read(RecordFile& file)
{
    // The list is read only after the record part succeeds.
    return SerializableRecord::Read(file) && ReadValueList(m_cgKinds, file);
}

bool RankingFlagsEntry::Write(RecordFile& file)
{
    return SerializableRecord::Write(file) && WriteValueList(m_cgKinds, file);
}

void RankingFlagsEntry::SetAll(int32_t bOn)
{
    m_bEnabled = bOn;
    // The flags are normalised to 0 or 1 but m_bEnabled is stored as given: SetAll(5) leaves
    // m_bEnabled 5 and every flag 1.
    m_cgKinds.assign(RANKING_KIND_COUNT, static_cast<int8_t>(bOn ? 1 : 0));
}

void RankingFlagsEntry::Validate()
{
    m_cgKinds.Resize(RANKING_KIND_COUNT, 0);
}
