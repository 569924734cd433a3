/*
 * Streams one page of a world event, with the total score only from version 209. On every read and
 * write, Validate puts each of the three table-row fields back inside its table.
 */
#include "datamodel/WorldEventPage.h"

#include "datamodel/VariableVocabulary.h"
#include "datamodel/VocabularyTable.h"
#include "datamodel/WorldMapVocabulary.h"

namespace {
const int32_t VERSION_TOTAL_SCORE = 209;

// The comparison is unsigned, so -1 and nRows both become 0.
void ResetOutsideRow(int32_t& nValue, int32_t nRows)
{
    if (!IsTableRow(nValue, nRows)) nValue = 0;
}
}  // namespace

WorldEventPage::WorldEventPage()
{
    RegisterFields(DATA_VERSION);
}

void WorldEventPage::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField4(&m_nType, 1);
    AddField4(&m_nGraphic, 1);
    AddField4(&m_nWorldNo, 1);
    AddField4(&m_bPassUncleared, 1);
    AddField4(&m_bPlayAfterClear, 1);
    AddField4(&m_nGameClear, 1);
    AddField4(&m_nNeedWorld, 1);
    AddField4(&m_nCondVar, 1);
    AddField4(&m_nCondValue, 1);
    AddField4(&m_nCompare, 1);
    // A version-208 file holds ten int32 fields before the strings.
    if (nVersion >= VERSION_TOTAL_SCORE) AddField4(&m_nTotalScore, 1);
    AddString(&m_strWorldName, 1);
    AddString(&m_strStartStage, 1);
}

bool WorldEventPage::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    // Older files carry no total score. 0 leaves the page without a score condition instead of
    // keeping a value from before the read.
    if (FileDataVersion < VERSION_TOTAL_SCORE) m_nTotalScore = 0;
    Validate();
    return true;
}

bool WorldEventPage::Write(RecordFile& file)
{
    // Validate changes the record before it is stored, so a row outside its table is never
    // written.
    Validate();
    return SerializableRecord::Write(file);
}

void WorldEventPage::Validate()
{
    ResetOutsideRow(m_nType, WORLD_EVENT_TYPE_COUNT);
    ResetOutsideRow(m_nGameClear, GAME_CLEAR_ACTION_COUNT);
    ResetOutsideRow(m_nCompare, COMPARISON_COUNT);
}

bool operator==(const WorldEventPage& a, const WorldEventPage& b)
{
    return SerializableRecord::IsEqual(a, b) != 0;
}
