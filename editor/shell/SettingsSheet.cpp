/*
 * Shared work of the settings sheets: each carrier page routes PSN_APPLY to ApplyFrom and
 * WM_DESTROY to OnPageDestroyed, which run ApplyAll once per press and the closing step once per
 * sheet.
 */
#include "editor/shell/SettingsSheet.h"

#include <prsht.h>

#include "library/core/MessageBox.h"

SettingsSheet::SettingsSheet(WindowBase* lpOwner, WindowGroup* lpGroup) : PropertySheetWindow(1, lpOwner, lpGroup)
{
    m_lpKey = this;
}

void SettingsSheet::SetCarriers(const DialogBase* lpFirst, const DialogBase* lpSecond)
{
    m_lpCarriers[0] = lpFirst;
    m_lpCarriers[1] = lpSecond;
}

bool SettingsSheet::ApplyFrom(const DialogBase* lpPage)
{
    // If the first carrier was never shown and has no window, the second applies. Any other page
    // gets true without applying.
    const DialogBase* lpApplier = m_lpCarriers[0] && m_lpCarriers[0]->HasWindow() ? m_lpCarriers[0] : m_lpCarriers[1];
    if (lpPage != lpApplier) return true;
    return ApplyAll();
}

void SettingsSheet::OnPageDestroyed()
{
    // The flag makes a second carrier's WM_DESTROY do nothing. BeforeClosed always runs before
    // m_pfnClosed.
    if (m_bClosingDone) return;
    m_bClosingDone = 1;
    BeforeClosed();
    if (m_pfnClosed) m_pfnClosed();
}

void SettingsSheet::StorePagesTwice(std::initializer_list<FieldSheetPage*> pages)
{
    for (int32_t nRun = 0; nRun < 2; ++nRun)
        for (FieldSheetPage* lpPage : pages)
            if (lpPage) lpPage->Store();
}

bool SettingsSheet::SaveRecord(SerializableRecord& record, const char* szPath)
{
    if (record.Save(szPath)) return true;
    ErrorBoxF("%s の保存に失敗しました！", szPath);
    return false;
}

void AnswerApply(HWND hPage, bool bApplied)
{
    SetWindowLongPtrA(hPage, DWLP_MSGRESULT, bApplied ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
}
