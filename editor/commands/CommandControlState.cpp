/*
 * Reads and sets the live state of a command dialog's controls by control ID, for the enabling
 * rules.
 */
#include "editor/commands/CommandControlState.h"

#include "editor/commands/CommandDialog.h"
#include "editor/controls/BoundCombo.h"

int32_t ComboValue(CommandDialog& dialog, WORD wId)
{
    FieldBinding& fields = dialog.Fields();
    // Tries the bound combos of 8-, 16- and 32-bit values in that order.
    if (auto* lpCombo = fields.FindAs<BoundCombo<int8_t>>(wId)) return lpCombo->GetCurData();
    if (auto* lpCombo = fields.FindAs<BoundCombo<int16_t>>(wId)) return lpCombo->GetCurData();
    if (auto* lpCombo = fields.FindAs<BoundCombo<int32_t>>(wId)) return lpCombo->GetCurData();
    // A combo bound to none of these falls back to its raw selection index, which is CB_ERR (-1)
    // when nothing is selected.
    return static_cast<int32_t>(SendMessageA(dialog.Item(wId), CB_GETCURSEL, 0, 0));
}

bool IsChecked(CommandDialog& dialog, WORD wId)
{
    return SendMessageA(dialog.Item(wId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void EnableIds(CommandDialog& dialog, std::initializer_list<WORD> ids, BOOL bEnable)
{
    // Enabling goes through the field binding, while ClearChecks below writes straight to the
    // window.
    for (WORD wId : ids) dialog.Fields().Enable(wId, bEnable);
}

void ClearChecks(CommandDialog& dialog, std::initializer_list<WORD> ids)
{
    for (WORD wId : ids) CheckDlgButton(dialog.m_hWnd, wId, BST_UNCHECKED);
}
