#pragma once
// The sample's sign: a character beside the start that the player reads by
// pressing Up while the hero stands next to it. Its message holds the game until
// the decide key (Z) closes it; reading it sets common variable 1, and a coin that
// appears only then shows above the sign. The sign and its coin are part of the
// written project only; the headless play tests build the stage without them.
#include <cstdint>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "sample/SampleStage.h"

const int16_t SAMPLE_CHARA_SIGN = 3;     // common palette entry
const int16_t SAMPLE_GRAPHIC_SIGN = 4;   // the robot of the character sheet
const SampleCell SAMPLE_SIGN_CELL = {4, 11};  // the hero starts within its reach
const int32_t SAMPLE_SIGN_REACH = 3;     // half blocks either side of the sign
extern const char* const SAMPLE_SIGN_TEXT;
const int16_t SAMPLE_SIGN_VARIABLE = 1;         // the common variable reading the sign sets to 1
const int16_t SAMPLE_ITEM_SIGN_COIN = 4;        // common palette entry of the coin it shows
const SampleCell SAMPLE_SIGN_COIN_CELL = {5, 9};  // beside the sign, at the height of the first coins

cEdChara MakeSampleSign();
// A coin that appears once the sign has been read (and stays).
cEdItem MakeSampleSignCoin();
// Puts the sign's and its coin's definitions at their entries of the common palette.
void AddSampleSignDefinition(PaletteData& palette);
// Places the sign and its coin on the sample stage (the palette must hold them).
void PlaceSampleSign(StageData& stage, PaletteData& palette);
