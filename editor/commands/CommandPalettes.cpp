/*
 * Decides which palette a command dialog uses while the flows of a common-palette entry are
 * edited, based on the edit target the editor host reports. PaletteOfEditedEntry turns a stored
 * stage palette into the common one; ShowPaletteOfEditedEntry does the same on the dialog's combo.
 */
#include "editor/commands/CommandPalettes.h"

#include "editor/commands/CommandDialog.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/EditorHost.h"

namespace {
template <class T>
bool HoldToCommon(FieldBinding& fields, WORD wCombo, int32_t nCommon)
{
    auto* lpCombo = fields.FindAs<BoundCombo<T>>(wCombo);
    if (!lpCombo) return false;
    const int32_t nPos = lpCombo->DataToPos(lpCombo->GetCurData());
    // A current value that has no position among the combo's items is replaced; a value the combo
    // offers is kept.
    if (nPos < 0 || nPos >= lpCombo->ItemCount()) lpCombo->SetCurData(static_cast<T>(nCommon));
    return true;
}
}  // namespace

bool EditsCommonPaletteEntry()
{
    return CurrentEditorHost().DataEdit().m_nEditTarget == EDIT_TARGET_COMMON_PALETTE;
}

int32_t PaletteOfEditedEntry(int32_t nStored, int32_t nCommon, int32_t nStage)
{
    return nStored == nStage && EditsCommonPaletteEntry() ? nCommon : nStored;
}

void ShowPaletteOfEditedEntry(CommandDialog& dialog, WORD wCombo, int32_t nCommon)
{
    if (!EditsCommonPaletteEntry()) return;
    FieldBinding& fields = dialog.Fields();
    if (HoldToCommon<int8_t>(fields, wCombo, nCommon)) return;
    if (HoldToCommon<int16_t>(fields, wCombo, nCommon)) return;
    HoldToCommon<int32_t>(fields, wCombo, nCommon);
}
