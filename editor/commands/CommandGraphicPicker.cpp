/*
 * Keeps one picker function for the whole program. Setting a picker swaps it in and returns the
 * previous one; picking calls it, or returns 0 when none is set.
 */
#include "editor/commands/CommandGraphicPicker.h"

namespace {
GraphicPickerFn s_pfnPicker = nullptr;
}  // namespace

GraphicPickerFn SetCommandGraphicPicker(GraphicPickerFn pfnPicker)
{
    const GraphicPickerFn pfnOld = s_pfnPicker;
    s_pfnPicker = pfnPicker;
    return pfnOld;
}

INT_PTR PickCommandGraphic(int16_t* lpResult, int32_t nSheet, WindowBase* lpOwner, BoundControl* lpAnchor)
{
    return s_pfnPicker ? s_pfnPicker(lpResult, nSheet, lpOwner, lpAnchor) : 0;
}
