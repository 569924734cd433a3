#pragma once
// The sample's sign: a character beside the start that the player reads by
// pressing Up while the hero stands next to it. Its message holds the game until
// the decide key (Z) closes it. The sign is part of the written project only; the
// headless play tests build the stage without it.
#include <cstdint>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "sample/SampleStage.h"

const int16_t SAMPLE_CHARA_SIGN = 3;     // common palette entry
const int16_t SAMPLE_GRAPHIC_SIGN = 4;   // the robot of the character sheet
const SampleCell SAMPLE_SIGN_CELL = {4, 11};  // the hero starts within its reach
const int32_t SAMPLE_SIGN_REACH = 3;     // half blocks either side of the sign
extern const char* const SAMPLE_SIGN_TEXT;

cEdChara MakeSampleSign();
// Puts the sign's definition at its entry of the common palette.
void AddSampleSignDefinition(PaletteData& palette);
// Places the sign on the sample stage (the palette must hold its definition).
void PlaceSampleSign(StageData& stage, PaletteData& palette);
