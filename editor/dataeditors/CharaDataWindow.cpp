/*
 * Builds the four-page character sheet and copies a stored record into the pages that did not
 * store it. Pages 2, 3 and the flow page are given page 1's working palette, so page 1 is made
 * first.
 */
#include "editor/dataeditors/CharaDataWindow.h"

#include <new>

#include "editor/dataeditors/CharaDataIds.h"

CharaDataWindow::CharaDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, CharaDataWindow** lpOwnerSlot)
    : PaletteDataWindowOf(lpOwner, lpGroup, lpOwnerSlot)
{
}

void CharaDataWindow::Build()
{
    // A character acts through its flows: one with nothing in it to begin with.
    if (cEdChara* lpEdited = PaletteDataKind<cEdChara>::Edited(CurrentEditorHost().DataEdit())) {
        // The default flow goes into the stored record itself, before any page copies it.
        if (lpEdited->m_cgFlow.empty()) {
            FlowRecord flow;
            flow.SetDefaults();
            lpEdited->m_cgFlow.push_back(flow);
        }
    }
    m_lpPage1 = AddPage(new (std::nothrow) CharaDataPage1(m_lpParent, m_lpGroup));
    // A failed allocation stops the build before the later pages, which need page 1's palette, and
    // before the sheet is opened.
    if (!m_lpPage1) return;
    m_lpPage2 = AddPage(new (std::nothrow) CharaDataPage2(m_lpParent, m_lpGroup, m_lpPage1->WorkingPalette()));
    if (!m_lpPage2) return;
    m_lpPage3 = AddPage(new (std::nothrow) CharaDataPage3(m_lpParent, m_lpGroup, m_lpPage1->WorkingPalette()));
    if (!m_lpPage3) return;
    m_lpPage4 = AddPage(new (std::nothrow) FlowPage(m_lpParent, m_lpGroup, m_lpPage1->WorkingPalette()));
    if (!m_lpPage4) return;
    Open("キャラデータ");
}

void CharaDataWindow::SyncPages(const cEdChara& record, int32_t nPage)
{
    // The storing page is skipped: for nPage 1, pages 1, 3 and the flow page take the record.
    if (nPage != 0 && m_lpPage1) m_lpPage1->TakeRecord(record);
    if (nPage != 1 && m_lpPage2) m_lpPage2->TakeRecord(record);
    if (nPage != 2 && m_lpPage3) m_lpPage3->TakeRecord(record);
    if (nPage != FLOW_PAGE_INDEX && m_lpPage4) m_lpPage4->TakeRecord(record);
}
