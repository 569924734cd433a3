#pragma once
// The sample's picture: a bitmap drawn in code, the Picture database record that
// names it, and the hero's flow that shows it at the top left of the screen from
// before the stage starts until the stage ends.
#include <cstdint>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/FlowRecord.h"

extern const char* const SAMPLE_PICTURE_FILE;
const int16_t SAMPLE_PICTURE = 1;
const int32_t SAMPLE_PICTURE_WIDTH = 160, SAMPLE_PICTURE_HEIGHT = 48;

// The 24-bit bitmap file: a dark blue frame around yellow with three coloured bars.
std::vector<uint8_t> SamplePictureBitmap();
// Picture record SAMPLE_PICTURE names the bitmap.
void AddSamplePicture(DatabaseSet& databases);
// Trigger "ステージ開始前": the picture command, at screen cell (1, 1), in front of
// the characters, until the stage ends.
FlowRecord SamplePictureFlow();
