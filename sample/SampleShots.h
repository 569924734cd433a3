#pragma once
// The sample's shots: an enemy that stands before the gap and fires a short shot
// ahead of it at intervals, and an item on the hero's way that gives the hero a
// shot of its own, fired with button 2 (X). Like the sign, both belong to the
// written project only; the headless play tests that need them add them to the
// stage they build.
#include <cstdint>

#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "sample/SampleStage.h"

// Common palette entries.
const int16_t SAMPLE_CHARA_SHOOTER = 4;
const int16_t SAMPLE_ITEM_SHOT = 3;

// Graphics of the standard art: the purple beast of the character sheet, the blue
// star of the item sheet, and of the shot sheet a magenta ball (the enemy's) and a
// cyan bullet (the hero's).
const int16_t SAMPLE_GRAPHIC_SHOOTER = 6;
const int16_t SAMPLE_GRAPHIC_SHOT_ITEM = 48;
const int16_t SAMPLE_GRAPHIC_ENEMY_SHOT = 100;
const int16_t SAMPLE_GRAPHIC_HERO_SHOT = 42;

// The enemy stands on the last column before the gap, facing the start; the item
// lies on the ground between the sign and the enemy.
const SampleCell SAMPLE_SHOOTER_CELL = {15, 11};
const SampleCell SAMPLE_SHOT_ITEM_CELL = {7, 11};

// The enemy: two hits defeat it; it fires, then waits SAMPLE_SHOOTER_PAUSE tenths
// of a second. Its shot flies SAMPLE_ENEMY_SHOT_SPEED tenths of a dot a frame for
// SAMPLE_ENEMY_SHOT_RANGE half blocks, so it never reaches the hero's start nor
// the stretch the hero walks before the coins' end.
const int32_t SAMPLE_SHOOTER_HP = 2;
const int32_t SAMPLE_SHOOTER_SCORE = 200;
const int16_t SAMPLE_SHOOTER_PAUSE = 15;
const int16_t SAMPLE_ENEMY_SHOT_SPEED = 30;
const int16_t SAMPLE_ENEMY_SHOT_RANGE = 5;
const int32_t SAMPLE_ENEMY_SHOT_POWER = 1;
// The hero's shot: faster and far enough to reach the enemy from the item.
const int16_t SAMPLE_HERO_SHOT_SPEED = 60;
const int16_t SAMPLE_HERO_SHOT_RANGE = 16;
const int32_t SAMPLE_HERO_SHOT_POWER = 1;
// The flow ID of the hero's shot flow ("S").
const int8_t SAMPLE_SHOT_FLOW_ID = 19;

cEdChara MakeSampleShooter();
cEdItem MakeSampleShotItem();
// The flow the item gives the hero: a shot ahead of it each time button 2 goes
// down.
FlowRecord SampleHeroShotFlow();

// Puts both definitions at their entries of the common palette.
void AddSampleShotDefinitions(PaletteData& palette);
// Places the enemy and the item on the sample stage (the palette must hold their
// definitions).
void PlaceSampleShots(StageData& stage, PaletteData& palette);
