#pragma once
// The Game's load of the ten databases: from data\database only, never from the
// template folder and never written back (the Game changes no project file), and
// the run-time copies of the character and screen effects kept beside them.
#include <cstdint>

#include "datamodel/DatabaseSet.h"

// Reads AnimeSet, Anime, Bmp_CharaExc, SwordType, Effect, CharaEffect, ScrEffect,
// Picture, Sound and Bgm, in this order, from their files in data\database (strings
// lose their carriage returns as they are read while StripCROnRead is on). A file
// that is missing or damaged stops the load with "%s のロードに失敗！" naming it,
// in the report log and in a box (a damaged file's reason is logged first): 0. Afterwards entry 0
// of the character-effect and screen-effect lists is the empty effect. 1.
int32_t LoadGameDatabases(DatabaseSet& databases);

// The run-time copies: each sized to its database with cleared default records,
// then record i copied into entry i.
void CopyEffectRecords(const DatabaseSet& databases, CheckedVector<CharaEffectRecord>& charaEffects,
                       CheckedVector<ScrEffectRecord>& screenEffects);
