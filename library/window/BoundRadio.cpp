/*
 * Ties one radio button to a shared int. The button is checked when the int equals the button's
 * own value, and a checked button writes that value back when stored.
 */
#include "library/window/BoundRadio.h"

void BoundRadio::Attach(DialogBase* lpDialog, const RadioDesc& desc)
{
    BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
    m_lpData = desc.lpData;
    m_nOwnValue = desc.nOwnValue;
}

void BoundRadio::LoadToControl()
{
    if (!m_lpData) return;
    SendMessageA(m_hWnd, BM_SETCHECK, *m_lpData == m_nOwnValue ? BST_CHECKED : BST_UNCHECKED, 0);
}

void BoundRadio::StoreFromControl()
{
    // An unchecked button writes nothing, so the stored value comes from whichever button of the
    // group is checked.
    if (m_lpData && SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) *m_lpData = m_nOwnValue;
}
