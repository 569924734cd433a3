#pragma once
// Finding a page's controls again by identifier in one of its group vectors. A missing
// identifier is a fault of the page's set-up: it ends the Editor (its main window is
// destroyed at once); the box that names the identifier shows only with debug output on.
#include <windows.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"

// The failure path of a lookup: the debug box "コントロールID 【%u】 が見つかりません！",
// then DestroyWindow of the main window.
void ReportMissingControlId(WORD wId);

// The control of the first group whose control took the identifier when attached, or
// null (after the failure path) when none did.
template <class TGroup>
auto FindControlById(CheckedVector<TGroup>* lpGroups, WORD wId) -> decltype(&(*lpGroups)[0].m_Ctrl)
{
    for (int32_t i = 0; i < lpGroups->Count(); ++i) {
        if ((*lpGroups)[i].m_Ctrl.m_wId == wId) return &(*lpGroups)[i].m_Ctrl;
    }
    ReportMissingControlId(wId);
    return nullptr;
}

template <class TGroup>
void EnableControlById(CheckedVector<TGroup>* lpGroups, WORD wId, BOOL bEnable)
{
    if (auto* lpControl = FindControlById(lpGroups, wId)) lpControl->Enable(bEnable);
}

template <class TGroup>
void ShowControlById(CheckedVector<TGroup>* lpGroups, WORD wId, BOOL bShow)
{
    if (auto* lpControl = FindControlById(lpGroups, wId)) ShowWindow(lpControl->m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}
