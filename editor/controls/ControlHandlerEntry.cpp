#include "editor/controls/ControlHandlerEntry.h"

#include "library/window/BoundControl.h"

BOOL ControlNotificationMatches(int32_t nKind, WORD wId, WPARAM wParam)
{
    if (LOWORD(wParam) != wId) return FALSE;
    const WORD wCode = HIWORD(wParam);
    switch (nKind) {
    case CTRL_KIND_BUTTON:
    case CTRL_KIND_CHECK:
        return wCode == BN_CLICKED;
    case CTRL_KIND_VALUE_EDIT:
    case CTRL_KIND_EDIT:
        // The dialog's own routing reacts to EN_UPDATE; the page to the finished change.
        return wCode == EN_CHANGE;
    case CTRL_KIND_COMBO:
    case CTRL_KIND_LIST:
        return wCode == CBN_SELCHANGE;  // LBN_SELCHANGE has the same code
    default:
        return FALSE;
    }
}
