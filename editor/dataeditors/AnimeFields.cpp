/*
 * Defines the field tables that tie the controls of the animation pages and the pattern dialog to
 * record members. Each row names a control, its member, its range and its up-down control. On the
 * set page the sample rows bind to an AnimeSetSample instead of the record. LoadFrom fills that
 * sample from the set's first animation, and StoreInto copies it back; both do nothing for a set
 * without animations.
 */
#include "editor/dataeditors/AnimeFields.h"

#include "datamodel/DefinitionVocabulary.h"
#include "editor/dataeditors/AnimeIds.h"

namespace {
// Both pages use these same limits for the sample controls, so a sample id gets the same range on
// either page.
const int32_t NAME_CHARS = 12;
const int32_t OFFSET_MAX = 999;
const int32_t SAMPLE_NUMBER_MIN = 1;
const int32_t SAMPLE_NUMBER_MAX = 119;
const int32_t START_MAX = 19;
const int32_t FRAME_MAX = 299;
const int32_t TIME_MIN = 1;
const int32_t TIME_MAX = 9999;

using SetF = FieldsOf<AnimeSetRecord, AnimeSetSample>;
using AnimeF = FieldsOf<AnimeRecord>;
using FrameF = FieldsOf<AnimeFrameRecord>;

// The three sample rows use Local members, so they edit the AnimeSetSample copy and not the set
// record.
const FieldRow AnimeSetRows[] = {
    TextRow(IDC_DB_NAME, SetF::Member<&AnimeSetRecord::m_strName>(), NAME_CHARS, 1),
    ValueRow(IDC_SET_FLY, SetF::Member<&AnimeSetRecord::m_nFlyFrameShift>(), 0, OFFSET_MAX, IDC_SET_FLY_SPIN),
    ValueRow(IDC_SET_INVINCIBLE, SetF::Member<&AnimeSetRecord::m_nInvincibleFrameShift>(), 0, OFFSET_MAX,
             IDC_SET_INVINCIBLE_SPIN),
    ValueRow(IDC_SET_BLOCK, SetF::Member<&AnimeSetRecord::m_nBlockFrameShift>(), 0, OFFSET_MAX, IDC_SET_BLOCK_SPIN),
    ComboRow(IDC_SAMPLE_KIND, SetF::Local<&AnimeSetSample::cKind>(), GraphicSheetNames).Keep(),
    ValueRow(IDC_SAMPLE_NUMBER, SetF::Local<&AnimeSetSample::nNumber>(), SAMPLE_NUMBER_MIN, SAMPLE_NUMBER_MAX,
             IDC_SAMPLE_NUMBER_SPIN),
    ValueRow(IDC_SAMPLE_START, SetF::Local<&AnimeSetSample::nStart>(), 0, START_MAX, IDC_SAMPLE_START_SPIN),
};

const FieldRow AnimeRows[] = {
    TextRow(IDC_DB_NAME, AnimeF::Member<&AnimeRecord::m_strName>(), NAME_CHARS, 1),
    ComboRow(IDC_SAMPLE_KIND, AnimeF::Member<&AnimeRecord::m_cSampleKind>(), GraphicSheetNames).Keep(),
    ValueRow(IDC_SAMPLE_NUMBER, AnimeF::Member<&AnimeRecord::m_nSampleNo>(), SAMPLE_NUMBER_MIN, SAMPLE_NUMBER_MAX,
             IDC_SAMPLE_NUMBER_SPIN),
    ValueRow(IDC_SAMPLE_START, AnimeF::Member<&AnimeRecord::m_nStartFrame>(), 0, START_MAX, IDC_SAMPLE_START_SPIN),
};

const FieldRow AnimePatternRows[] = {
    CheckRow(IDC_PATTERN_RUN, FrameF::Member<&AnimeFrameRecord::m_bRunCommand>()),
    ValueRow(IDC_PATTERN_FRAME, FrameF::Member<&AnimeFrameRecord::m_nFrame>(), 0, FRAME_MAX, IDC_PATTERN_FRAME_SPIN),
    ValueRow(IDC_PATTERN_TIME, FrameF::Member<&AnimeFrameRecord::m_nTime>(), TIME_MIN, TIME_MAX, IDC_PATTERN_TIME_SPIN),
};
}  // namespace

void AnimeSetSample::LoadFrom(const AnimeSetRecord& set)
{
    // A set without animations has no sample to copy, so the copy keeps whatever it held before,
    // starting at kind 1, number 0 and start 0.
    if (set.m_cgAnime.empty()) return;
    const AnimeRecord& first = set.m_cgAnime.front();
    cKind = first.m_cSampleKind;
    nNumber = first.m_nSampleNo;
    nStart = first.m_nStartFrame;
}

void AnimeSetSample::StoreInto(AnimeSetRecord& set) const
{
    // With no animation there is nothing to write into, so the sample edits are dropped.
    if (set.m_cgAnime.empty()) return;
    AnimeRecord& first = set.m_cgAnime.front();
    first.m_cSampleKind = cKind;
    first.m_nSampleNo = nNumber;
    first.m_nStartFrame = nStart;
}

// These tables are built during static initialisation from the row arrays above, which are defined
// earlier in the same file and so are already initialised.
const FieldTable<AnimeSetRecord, AnimeSetSample> AnimeSetFields =
    TableOf<AnimeSetRecord, AnimeSetSample>(AnimeSetRows);
const FieldTable<AnimeRecord> AnimeFields = TableOf<AnimeRecord>(AnimeRows);
const FieldTable<AnimeFrameRecord> AnimePatternFields = TableOf<AnimeFrameRecord>(AnimePatternRows);
