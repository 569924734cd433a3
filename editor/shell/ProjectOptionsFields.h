#pragma once
// The field tables of the project options sheet's two pages, both bound on the
// project's one ProjectOptionData record, and the tables the inheritance page and
// its template are made from.
#include <windows.h>

#include <cstdint>

#include "datamodel/ProjectOptionData.h"
#include "editor/controls/FieldTable.h"
#include "library/core/CheckedContainers.h"

extern const FieldTable<ProjectOptionData> ProjectGeneralFields;
extern const FieldTable<ProjectOptionData> InheritDefaultsFields;

// The three situations of an inheritance default, in the order of the page's columns.
enum InheritSituation : int32_t {
    INHERIT_STAGE_ENTRY = 0,     // "ステージ": a new entry of the stage palette
    INHERIT_COMMON_PLACE = 1,    // "コモン→配置": an entry of the common palette placed
    INHERIT_STAGE_PLACE = 2,     // "ステージ→配置": an entry of the stage palette placed
    INHERIT_SITUATION_COUNT = 3,
};

// The flag checks, one column per object kind and situation (block "ステージ",
// "コモン→配置", "ステージ→配置", then the character's three, then the item's):
// check i of a column edits byte i of that column's flag vector.
const int32_t INHERIT_COLUMN_COUNT = PALETTE_OBJECT_KIND_COUNT * INHERIT_SITUATION_COUNT;
const int32_t INHERIT_CHECK_COUNT = 183;
extern const WORD InheritCheckIds[INHERIT_CHECK_COUNT];
// Where each column starts in InheritCheckIds, and its length (the kind's group count).
int32_t InheritColumnStart(int32_t nColumn);
int32_t InheritColumnLength(int32_t nColumn);
// The flag vector of a column.
CheckedVector<int8_t>& InheritFlags(ProjectOptionData& options, int32_t nColumn);

// The default inheritance palette combos of each kind, by situation.
extern const WORD InheritKindComboIds[PALETTE_OBJECT_KIND_COUNT][INHERIT_SITUATION_COUNT];
// The values of the "ステージ→配置" combos' items: "継承しない" 0, "ステージパレット" 2.
// One table for the three combos, filled when the first page is made.
CheckedVector<int32_t>& StagePlaceKindValues();
