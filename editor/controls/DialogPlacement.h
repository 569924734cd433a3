#pragma once
// Where a small dialog opens: at a screen point, next to a control of its owner, or
// over a window (centred on it, or at its top-left corner).
#include <windows.h>

#include <cstdint>

class BoundControl;
class WindowBase;

struct DialogPlacement {
    int32_t x = 0;
    int32_t y = 0;
    BoundControl* lpAnchorControl = nullptr;
    WindowBase* lpAnchorWindow = nullptr;
    BOOL bCenter = FALSE;

    static DialogPlacement AtPoint(int32_t x, int32_t y)
    {
        DialogPlacement p;
        p.x = x;
        p.y = y;
        return p;
    }
    static DialogPlacement NextTo(BoundControl* lpControl, BOOL bCenter = FALSE)
    {
        DialogPlacement p;
        p.lpAnchorControl = lpControl;
        p.bCenter = bCenter;
        return p;
    }
    static DialogPlacement Over(WindowBase* lpWindow, BOOL bCenter)
    {
        DialogPlacement p;
        p.lpAnchorWindow = lpWindow;
        p.bCenter = bCenter;
        return p;
    }
};

// Gives a window constructed at the default place the placement's point or anchor
// (its Place uses them when the window opens).
void ApplyDialogPlacement(WindowBase* lpWindow, const DialogPlacement& placement);
