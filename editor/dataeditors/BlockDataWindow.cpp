/*
 * Builds the block data sheet: one BlockDataPage is added using nothrow new, the sheet opens only
 * if adding it succeeded, and Page returns that first page or null.
 */
#include "editor/dataeditors/BlockDataWindow.h"

#include <new>

#include "editor/dataeditors/BlockDataIds.h"

BlockDataWindow::BlockDataWindow(WindowBase* lpOwner, WindowGroup* lpGroup, BlockDataWindow** lpOwnerSlot)
    : PaletteDataWindowOf(lpOwner, lpGroup, lpOwnerSlot)
{
}

void BlockDataWindow::Build()
{
    if (!AddPage(new (std::nothrow) BlockDataPage(m_lpParent, m_lpGroup))) return;
    Open("ブロックデータ");
}

BlockDataPage* BlockDataWindow::Page() const
{
    return m_cgPages.Count() > 0 ? static_cast<BlockDataPage*>(m_cgPages[0]) : nullptr;
}
