#pragma once
// The graphic selection's template (GraphicDialog.rc): the sheet is drawn on the
// dialog picture.
#include "editor/dataeditors/DataEditorIds.h"

#define IDD_GRAPHIC 276
