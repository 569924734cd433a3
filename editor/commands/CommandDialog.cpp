/*
 * Builds the modal dialog that edits one flow command, driven by a row of the definitions table.
 * The launcher's constructor finds that row from the command's family and kind and hands it to the
 * main constructor. The main constructor copies the context, sizes the command's parameters, gives
 * it the block the row needs and presets a new command. Every hook (caption, enabling, binding,
 * plain controls, own commands, OK check, after-OK step) defers to an optional function of the
 * row. With no row, or no function for a hook, that hook does nothing or, for the OK check, allows
 * the store.
 */
#include "editor/commands/CommandDialog.h"

#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/RoutedDialogProc.h"
#include "editor/controls/NumberedNames.h"

// A null context or a context without a command gives a null row, so the main constructor stops
// after copying the context.
CommandDialog::CommandDialog(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, CommandContext* lpContext,
                             WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
    : CommandDialog(lpContext && lpContext->m_lpCommand
                        ? CommandDefinitionOf(lpContext->m_lpCommand->m_family, lpContext->m_lpCommand->m_kind)
                        : nullptr,
                    wTemplateId, lpParent, nMode, lpContext, lpGroup, lpPlaceOver, bCenter)
{
}

CommandDialog::CommandDialog(const CommandDefinition* lpDefinition, WORD wTemplateId, WindowBase* lpParent,
                             int32_t nMode, CommandContext* lpContext, WindowGroup* lpGroup,
                             BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpParent, nMode, lpGroup, lpPlaceOver, bCenter), m_lpDefinition(lpDefinition)
{
    // Installed in the constructor so every message of this dialog passes through DialogProc and
    // its routing.
    m_lpfnDlgProc = DialogProc;
    if (lpContext) m_Context = *lpContext;
    CommandRecord* lpCommand = Command();
    if (!lpCommand) return;
    // Sizing needs only the family and kind, so it runs even when no row was found.
    SizeCommandParams(*lpCommand);
    if (!m_lpDefinition) return;
    // The block is given before the preset runs, so a preset for a move or shot kind finds the
    // block already in place.
    EnsureCommandBlock(*lpCommand, m_lpDefinition->eBlock);
    if (IsNewCommand() && m_lpDefinition->pfnPreset) m_lpDefinition->pfnPreset(*lpCommand);
}

INT_PTR CALLBACK CommandDialog::DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return RouteDialogMessage(Live(), hWnd, uMsg, wParam, lParam);
}

void CommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    FieldDialog::OnInitDialog(wParam, lParam);
    // An empty caption in the row leaves the title that the template gives.
    if (m_lpDefinition && m_lpDefinition->szCaption[0]) SetWindowTextA(m_hWnd, m_lpDefinition->szCaption);
}

void CommandDialog::UpdateEnables()
{
    if (m_lpDefinition && m_lpDefinition->pfnEnables) m_lpDefinition->pfnEnables(*this);
}

BoundControl* CommandDialog::PlainControl(WORD wId)
{
    // A linear search of the plain controls; the first control with the identifier wins.
    for (ControlGroup<ButtonControl>& plain : m_cgPlain) {
        if (plain.m_Ctrl.m_wId == wId) return &plain.m_Ctrl;
    }
    return nullptr;
}

int32_t CommandDialog::ComboValue(WORD wId)
{
    // A combo is tried as a bound combo of int8_t, then int16_t, then int32_t. An unbound combo
    // falls back to its selection index, -1 when nothing is selected.
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(wId)) return lpCombo->GetCurData();
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int16_t>>(wId)) return lpCombo->GetCurData();
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int32_t>>(wId)) return lpCombo->GetCurData();
    return static_cast<int32_t>(SendMessageA(Item(wId), CB_GETCURSEL, 0, 0));
}

bool CommandDialog::IsChecked(WORD wId) const
{
    // Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
    return SendMessageA(Item(wId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CommandDialog::EnableIds(std::initializer_list<WORD> ids, BOOL bEnable)
{
    for (WORD wId : ids) m_Fields.Enable(wId, bEnable);
}

void CommandDialog::ClearChecks(std::initializer_list<WORD> ids)
{
    for (WORD wId : ids) CheckDlgButton(m_hWnd, wId, BST_UNCHECKED);
}

void CommandDialog::BindFields()
{
    // Fields are bound only when there is both a row and a command; otherwise none are bound.
    if (m_lpDefinition && Command()) m_Fields.Bind(m_lpDefinition->fields, Command(), &m_Locals);
}

void CommandDialog::AttachOwnControls()
{
    if (!m_lpDefinition || !m_lpDefinition->lpPlainIds) return;
    // The row's list of plain identifiers ends with 0; a list {A, B, 0} gives a count of 2.
    int32_t nCount = 0;
    while (m_lpDefinition->lpPlainIds[nCount]) ++nCount;
    // Sized once before any is attached: the dialog lists the controls in place.
    m_cgPlain.Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) {
        m_cgPlain[i].m_Desc.Set(m_lpDefinition->lpPlainIds[i]);
        AttachOne(&m_cgPlain[i]);
    }
}

void CommandDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_lpDefinition && m_lpDefinition->pfnCommand) m_lpDefinition->pfnCommand(*this, wParam, lParam);
}

bool CommandDialog::CanStore()
{
    // With no row or no check function, OK always stores; otherwise the row's check decides.
    return !m_lpDefinition || !m_lpDefinition->pfnCheckOk || m_lpDefinition->pfnCheckOk(*this);
}

void CommandDialog::AfterStore()
{
    if (m_lpDefinition && m_lpDefinition->pfnAfterOk) m_lpDefinition->pfnAfterOk(*this);
}

void PreviewChosenSound(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    // Every other command is ignored, so this function can serve as a row's whole own-command
    // handler.
    if (LOWORD(wParam) != IDC_COMMAND_SOUND || HIWORD(wParam) != CBN_SELCHANGE) return;
    PreviewSound(dialog.m_hWnd, dialog.ComboValue(IDC_COMMAND_SOUND));
}

void SizeCommandParams(CommandRecord& command)
{
    const CommandKindRow* lpRow = CommandKindRowOf(command.m_family, command.m_kind);
    // A kind with no row gets 0 parameters; Resize fills any added ones with 0.
    command.m_params.Resize(lpRow ? lpRow->m_nParamCount : 0, 0);
}

void EnsureCommandBlock(CommandRecord& command, CommandBlock eBlock)
{
    // A block is reset only when it is missing, so a block the command already holds keeps its
    // values.
    if (eBlock == COMMAND_BLOCK_MOVE && !command.GetMove()) command.ResetMove();
    if (eBlock == COMMAND_BLOCK_SHOT && !command.GetShot()) command.ResetShot();
}
