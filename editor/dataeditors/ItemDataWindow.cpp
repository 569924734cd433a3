/*
 * Builds the two-page item sheet: page 1 first, so its working palette exists to hand to page 2,
 * then the sheet is opened. SyncPages copies the record of the page being left into the other
 * page's working copy. Page1 and Page2 return null while the page list is shorter.
 */
#include "editor/dataeditors/ItemDataWindow.h"

#include <new>

ItemDataWindow::ItemDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, ItemDataWindow** lpOwnerSlot)
    : PaletteDataWindowOf(lpOwner, lpGroup, lpOwnerSlot)
{
}

void ItemDataWindow::Build()
{
    ItemDataPage1* lpFirst = AddPage(new (std::nothrow) ItemDataPage1(m_lpParent, m_lpGroup));
    if (!lpFirst) return;
    // If either allocation fails the sheet is never opened.
    if (!AddPage(new (std::nothrow) ItemDataPage2(m_lpParent, m_lpGroup, lpFirst->WorkingPalette()))) return;
    Open("アイテムデータ");
}

void ItemDataWindow::SyncPages(const cEdItem& record, int32_t nPage)
{
    if (nPage == 0) {
        if (ItemDataPage2* lpPage = Page2()) lpPage->Work() = record;
    } else if (nPage == 1) {
        if (ItemDataPage1* lpPage = Page1()) lpPage->Work() = record;
    }
}

ItemDataPage1* ItemDataWindow::Page1() const
{
    return m_cgPages.Count() > 0 ? static_cast<ItemDataPage1*>(m_cgPages[0]) : nullptr;
}

ItemDataPage2* ItemDataWindow::Page2() const
{
    return m_cgPages.Count() > 1 ? static_cast<ItemDataPage2*>(m_cgPages[1]) : nullptr;
}
