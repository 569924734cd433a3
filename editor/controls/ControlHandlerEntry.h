#pragma once
// ControlHandlerEntry: one row of a data page's table of control handlers. A row
// names a control by its kind and identifier and the page's member function that runs
// when that control reports its change: a click of a button or check box (BN_CLICKED),
// a change of an edit's text (EN_CHANGE), a new selection of a combo box or list
// (CBN_SELCHANGE, LBN_SELCHANGE). Other kinds never match.
#include <windows.h>

#include <cstdint>

// Whether the WM_COMMAND wParam is the change notification of a control of that kind
// and identifier.
BOOL ControlNotificationMatches(int32_t nKind, WORD wId, WPARAM wParam);

template <class TPage>
struct ControlHandlerEntry {
    typedef void (TPage::*Handler)();

    int32_t nKind;
    WORD wId;
    Handler pfnHandler;

    void Set(int32_t nControlKind, WORD wControlId, Handler pfn)
    {
        nKind = nControlKind;
        wId = wControlId;
        pfnHandler = pfn;
    }
    BOOL Matches(WPARAM wParam) const { return ControlNotificationMatches(nKind, wId, wParam); }
};

// Walks the table in order and runs the handler of the first row that matches; TRUE
// when one ran.
template <class TPage>
BOOL RunControlHandler(TPage* lpPage, const ControlHandlerEntry<TPage>* lpTable, int32_t nCount, WPARAM wParam)
{
    for (int32_t i = 0; i < nCount; ++i) {
        if (!lpTable[i].Matches(wParam)) continue;
        if (lpTable[i].pfnHandler) (lpPage->*lpTable[i].pfnHandler)();
        return TRUE;
    }
    return FALSE;
}
