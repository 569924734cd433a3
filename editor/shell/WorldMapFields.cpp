/*
 * Builds the three field tables that the world map's dialogs bind. Each row ties a dialog control
 * id to a member of the edited object (Member) or of a working-copy struct (Local, LocalList).
 * Numeric rows add a value range and a spin control id, text rows add a length limit, and combo
 * rows add a name list. The settings table edits width and height through WorldMapSettingsLocals
 * and the other settings directly on WorldMapData. The page table edits one WorldEventPage and
 * fills its graphic and variable combos from WorldEventLocals.
 */
#include "editor/shell/WorldMapFields.h"

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/WorldMapVocabulary.h"
#include "editor/shell/WorldMapIds.h"

namespace {
using S = FieldsOf<WorldMapData, WorldMapSettingsLocals>;
using E = FieldsOf<WorldEvent>;
using P = FieldsOf<WorldEventPage, WorldEventLocals>;

// The start position's range is 0 up to one less than the largest map size, not the current map
// size.
const FieldRow WorldMapSettingsRows[] = {
    ValueRow(IDC_WORLD_WIDTH, S::Local<&WorldMapSettingsLocals::m_nWidth>(), WORLD_MIN_WIDTH, WORLD_MAP_MAX_WIDTH,
             IDC_WORLD_WIDTH_SPIN),
    ValueRow(IDC_WORLD_HEIGHT, S::Local<&WorldMapSettingsLocals::m_nHeight>(), WORLD_MIN_HEIGHT,
             WORLD_MAP_MAX_HEIGHT, IDC_WORLD_HEIGHT_SPIN),
    ValueRow(IDC_WORLD_START_X, S::Member<&WorldMapData::m_nStartX>(), 0, WORLD_MAP_MAX_WIDTH - 1,
             IDC_WORLD_START_X_SPIN),
    ValueRow(IDC_WORLD_START_Y, S::Member<&WorldMapData::m_nStartY>(), 0, WORLD_MAP_MAX_HEIGHT - 1,
             IDC_WORLD_START_Y_SPIN),
    ValueRow(IDC_WORLD_BACK_COLOUR, S::Member<&WorldMapData::m_nBackColour>(), WORLD_COLOUR_MIN, WORLD_COLOUR_MAX,
             IDC_WORLD_BACK_COLOUR_SPIN),
    CheckRow(IDC_WORLD_BACK_IMAGE_ON, S::Member<&WorldMapData::m_bBackImage>()),
    TextRow(IDC_WORLD_BACK_IMAGE, S::Member<&WorldMapData::m_strBackImage>(), WORLD_BACK_NAME_LIMIT, 0),
};

const FieldRow WorldEventNameRows[] = {
    TextRow(IDC_EVENT_NAME, E::Member<&WorldEvent::m_strName>(), WORLD_EVENT_NAME_LIMIT, 1),
};

// Need-world and world-number share the 0..WORLD_NUMBER_MAX range that FreeWorldNumberAt searches.
// The condition value and total score allow ±WORLD_EVENT_VALUE_LIMIT.
const FieldRow WorldEventPageRows[] = {
    ComboRow(IDC_EVENT_TYPE, P::Member<&WorldEventPage::m_nType>(), WorldEventTypeNames),
    ListComboRow(IDC_EVENT_GRAPHIC, P::Member<&WorldEventPage::m_nGraphic>(),
                 P::LocalList<&WorldEventLocals::m_cgGraphicNames>())
        .Keep(),
    ValueRow(IDC_EVENT_NEED_WORLD, P::Member<&WorldEventPage::m_nNeedWorld>(), 0, WORLD_NUMBER_MAX,
             IDC_EVENT_NEED_WORLD_SPIN),
    ListComboRow(IDC_EVENT_VARIABLE, P::Member<&WorldEventPage::m_nCondVar>(),
                 P::LocalList<&WorldEventLocals::m_cgVariableNames>())
        .Keep(),
    ValueRow(IDC_EVENT_VALUE, P::Member<&WorldEventPage::m_nCondValue>(), -WORLD_EVENT_VALUE_LIMIT,
             WORLD_EVENT_VALUE_LIMIT, IDC_EVENT_VALUE_SPIN),
    ComboRow(IDC_EVENT_COMPARE, P::Member<&WorldEventPage::m_nCompare>(), ComparisonNames),
    ValueRow(IDC_EVENT_SCORE, P::Member<&WorldEventPage::m_nTotalScore>(), -WORLD_EVENT_VALUE_LIMIT,
             WORLD_EVENT_VALUE_LIMIT, IDC_EVENT_SCORE_SPIN),
    ValueRow(IDC_EVENT_WORLD_NO, P::Member<&WorldEventPage::m_nWorldNo>(), 0, WORLD_NUMBER_MAX,
             IDC_EVENT_WORLD_NO_SPIN),
    TextRow(IDC_EVENT_WORLD_NAME, P::Member<&WorldEventPage::m_strWorldName>(), WORLD_EVENT_NAME_LIMIT, 1),
    TextRow(IDC_EVENT_STAGE, P::Member<&WorldEventPage::m_strStartStage>(), WORLD_STAGE_NAME_LIMIT, 1),
    CheckRow(IDC_EVENT_PASS, P::Member<&WorldEventPage::m_bPassUncleared>()),
    CheckRow(IDC_EVENT_PLAY_AFTER, P::Member<&WorldEventPage::m_bPlayAfterClear>()),
    ComboRow(IDC_EVENT_GAME_CLEAR, P::Member<&WorldEventPage::m_nGameClear>(), GameClearActionNames),
};
}  // namespace

// Namespace-scope constants built during static initialisation from the row arrays above, which
// must therefore appear earlier in this file.
const FieldTable<WorldMapData, WorldMapSettingsLocals> WorldMapSettingsFields =
    TableOf<WorldMapData, WorldMapSettingsLocals>(WorldMapSettingsRows);
const FieldTable<WorldEvent> WorldEventNameFields = TableOf<WorldEvent>(WorldEventNameRows);
const FieldTable<WorldEventPage, WorldEventLocals> WorldEventPageFields =
    TableOf<WorldEventPage, WorldEventLocals>(WorldEventPageRows);
