#pragma once
// The 32 x 32 preview of a character on the pages of the character data window.
#include "datamodel/cEdChara.h"
#include "library/window/BitmapControl.h"
#include "library/window/BoundControl.h"

const int32_t CHARA_PREVIEW_SIZE = 32;

// The picture cleared and the character drawn into it at full size.
void DrawCharaPreview(ControlGroup<BitmapControl>& picture, const cEdChara& chara);
