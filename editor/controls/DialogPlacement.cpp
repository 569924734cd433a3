/*
 * Copies a placement into a window: the anchors and centring always, and the screen point only
 * when neither anchor is set.
 */
#include "editor/controls/DialogPlacement.h"

#include "library/window/WindowBase.h"

void ApplyDialogPlacement(WindowBase* lpWindow, const DialogPlacement& placement)
{
    lpWindow->m_lpOwnerCtrl = placement.lpAnchorControl;
    lpWindow->m_lpOwnerWindow = placement.lpAnchorWindow;
    lpWindow->m_bCenter = placement.bCenter;
    // An anchor overrides the point.
    if (placement.lpAnchorControl || placement.lpAnchorWindow) return;
    lpWindow->m_nSavedX = placement.x;
    lpWindow->m_nSavedY = placement.y;
}
