#pragma once
// The graphic selection a command dialog opens beside its graphic number ("一覧"): the
// data editors' graphic dialog, which stands above the command dialogs, handed in by
// the Editor at start-up (tests hand in their own). Until one is handed in nothing
// opens.
#include <windows.h>

#include <cstdint>

class BoundControl;
class WindowBase;

// Picks a cell of sheet nSheet over the owner, at the anchor: IDOK with the cell's
// number through lpResult, else 0 with the value unchanged.
typedef INT_PTR (*GraphicPickerFn)(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor);

// Hands a picker in (null: none); the one handed in before.
GraphicPickerFn SetCommandGraphicPicker(GraphicPickerFn pfnPicker);
// Runs the picker handed in; 0 without one.
INT_PTR PickCommandGraphic(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor);
