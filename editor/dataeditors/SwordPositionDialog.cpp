#include "editor/dataeditors/SwordPositionDialog.h"

#include "editor/dataeditors/SwordTypeFields.h"
#include "editor/dataeditors/SwordTypeIds.h"
#include "editor/dataeditors/SwordTypePage.h"

SwordPositionDialog::SwordPositionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                                         BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter)
{
    if (auto* lpPage = dynamic_cast<SwordTypePage*>(lpOwner)) m_lpPosition = lpPage->CurrentPosition();
}

void SwordPositionDialog::BindFields()
{
    m_Fields.Bind(SwordPositionFields, m_lpPosition);
}

void SwordPositionDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    FieldDialog::OnInitDialog(wParam, lParam);
    // Mirroring the X offset is what a position nearly always wants: offered ticked,
    // stored only by OK.
    CheckDlgButton(m_hWnd, IDC_POS_MIRROR_X, BST_CHECKED);
}
