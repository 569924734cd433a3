#pragma once
// The moving sample of the animation pages and the still one of the pattern dialog:
// the preview pattern built from an animation, the ranges of the sample controls by
// sample kind, and the sample drawn from the values the controls show (before they
// are stored) into a 32 x 32 picture.
//
// Every value comes from a project file or an edit the user types in, so the
// pattern's frames and times are held to what the pattern can play (a stored frame
// below 0 is frame 0, a time is 1..9999 tenths of a second) and a frame that lies
// outside the graphic draws nothing.
#include <windows.h>

#include <cstdint>

#include "datamodel/AnimeRecord.h"
#include "editor/controls/FieldBinding.h"
#include "library/window/BitmapControl.h"

class DialogBase;

// The side of the sample pictures in dots.
const int32_t SAMPLE_PICTURE_SIZE = 32;
// Ticks of the preview (60 a second) per tenth of a second of display time.
const int32_t ANIME_TICKS_PER_TIME = 6;
const int32_t ANIME_TIME_MIN = 1;
const int32_t ANIME_TIME_MAX = 9999;

// What a sample shows: a graphic of a kind (GraphicSheetNames) and number, at a frame.
struct AnimeSampleView {
    int32_t nKind = 1;
    int32_t nNumber = 0;
    int32_t nFrame = 0;
};

// The ranges and enables of the sample controls for a sample kind: the number 1..119
// (a character-specific bitmap: 1 .. the last record of that database), the start
// frame 0..19 for characters, 0..239 for a character-specific bitmap and disabled
// for the others, the graphic chooser for every kind with a sheet.
struct AnimeSampleRanges {
    int16_t nNumberMax;
    int16_t nStartMax;
    bool bStartEnabled;
    bool bChooseEnabled;
};
AnimeSampleRanges SampleRangesOf(int32_t nKind);

// Applies the ranges of the kind the combo IDC_SAMPLE_KIND shows to the sample edits
// of the binding (each then shows its value clamped) and to the chooser button.
void ApplySampleRanges(FieldBinding& fields, BoundControl& choose);

// A sample at a frame that a cell can be asked for (0 .. 32767).
AnimeSampleView SampleViewOf(int32_t nKind, int32_t nNumber, int64_t nFrame);
// The sample as the binding's controls show it, nFrameAdd added to the start frame.
AnimeSampleView SampleViewOfControls(FieldBinding& fields, int64_t nFrameAdd);

// The picture filled with colour 0 and the sample drawn into it as a character
// facing left that neither flies, blocks nor is invincible; shown in its window.
void DrawAnimeSample(BitmapControl& picture, const AnimeSampleView& view);

// "一覧": the graphic chooser of the kind the combo shows, over the page, at the
// button; the chosen graphic is shown in the number edit. True when one was chosen.
bool ChooseSampleGraphic(DialogBase& page, FieldBinding& fields, BoundControl& anchor);

// The preview pattern (AnimePreviewPattern) made one table: {frame, time x 6, 0} for
// every frame of the animation, then the loop back to the first; it starts at the
// first frame.
void BuildPreviewPattern(const AnimeRecord& anime);
// The preview's frame: one tick stepped (bAdvance) or the frame it shows; 0 while it
// holds no table.
int32_t PreviewPatternFrame(int32_t bAdvance);
