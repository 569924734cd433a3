#pragma once
// The field tables of the world map's dialogs (WorldMapDialogs.rc): the settings
// dialog on the map with the size as working copies, the event dialog's name on the
// event and its page controls on the current page, with the graphic rows and the
// variable names the dialog builds.
#include <cstdint>

#include "datamodel/WorldEvent.h"
#include "datamodel/WorldEventPage.h"
#include "datamodel/WorldMapData.h"
#include "editor/controls/FieldTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

// The map size the settings dialog edits before OK applies it.
struct WorldMapSettingsLocals {
    int32_t m_nWidth = 20;
    int32_t m_nHeight = 15;
};

// The names the event dialog's combos show.
struct WorldEventLocals {
    CheckedVector<StringEx> m_cgGraphicNames;   // "1" .. "N", a row of the event sheet each
    CheckedVector<StringEx> m_cgVariableNames;  // "変数条件なし", then "NNN name"
};

const int32_t WORLD_MIN_WIDTH = 20;
const int32_t WORLD_MIN_HEIGHT = 15;
const int32_t WORLD_COLOUR_MIN = 16;
const int32_t WORLD_COLOUR_MAX = 207;
// The background's name fits a 260-byte name with its end.
const int32_t WORLD_BACK_NAME_LIMIT = 259;
const int32_t WORLD_EVENT_NAME_LIMIT = 20;
const int32_t WORLD_STAGE_NAME_LIMIT = 260;
const int32_t WORLD_EVENT_VALUE_LIMIT = 999999;

extern const FieldTable<WorldMapData, WorldMapSettingsLocals> WorldMapSettingsFields;
extern const FieldTable<WorldEvent> WorldEventNameFields;
extern const FieldTable<WorldEventPage, WorldEventLocals> WorldEventPageFields;
