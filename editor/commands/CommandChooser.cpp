/*
 * Builds a chooser's button table, one row per command kind, shows and labels the kind buttons
 * when the dialog initialises, and turns a click into the kind's dialog. The constructor fills
 * m_Buttons and the button control group before the window exists. OnInitDialog attaches the
 * controls and, for an existing command, sends itself the click of that command's kind. OnCommand
 * finds the row of the clicked ID. PressRow writes the family and kind, runs the family's Launch
 * (which ends in RunCommandDialog) and ends the chooser with that result.
 */
#include "editor/commands/CommandChooser.h"

#include "editor/commands/CommandDefinition.h"
#include "editor/commands/CommandDialogIds.h"
#include "library/core/MessageBox.h"

namespace {
const int32_t LAST_LOW_BUTTON_ROW = 32;  // rows up to here: 1266 + r; after: 1267 + r
}  // namespace

WORD CommandChooserButtonId(int32_t nRow)
{
    // Row 0 and any row past 45 have no button and get 0.
    if (nRow < 1 || nRow > CHOOSER_BUTTON_COUNT) return 0;
    // Row 32 gives 1298 and row 33 gives 1300, so 1299 is skipped; row 45 gives 1312.
    return static_cast<WORD>(nRow <= LAST_LOW_BUTTON_ROW ? 1266 + nRow : 1267 + nRow);
}

void CommandButtonRecord::Set(WORD wButtonId, WORD wTemplateId, DialogHolder* lpHolder, int32_t bEnabled)
{
    m_wButtonId = wButtonId;
    m_wTemplateId = wTemplateId;
    m_lpHolder = lpHolder;
    m_bEnabled = bEnabled;
    // Deletes whatever dialog the holder still has, so the row starts with an empty holder.
    if (lpHolder) SafeDelete(&lpHolder->m_lpDialog);
}

// ---- the chooser ----

CommandChooser::CommandChooser(int8_t cFamily, int32_t nKinds, const CommandKindRow* lpKindTable, WORD wTemplateId,
                               WindowBase* lpParent, int32_t nMode, const CommandContext& context,
                               WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
    : DialogBase(wTemplateId, lpParent, nMode, lpGroup, lpPlaceOver, bCenter),
      m_cFamily(cFamily),
      m_nKinds(nKinds),
      m_lpKindTable(lpKindTable),
      m_Context(context)
{
    // Row 0 is kept blank so that a kind number indexes its own row directly.
    m_Buttons[0].Set(0, 0, nullptr, 0);
    for (int32_t nRow = 1; nRow < CHOOSER_ROW_COUNT; ++nRow) {
        const WORD wButtonId = CommandChooserButtonId(nRow);
        // Rows past the family's kinds keep their button ID but get no template and no holder, and
        // stay disabled, so OnInitDialog hides them.
        if (nRow > m_nKinds) {
            m_Buttons[nRow].Set(wButtonId, 0, nullptr, 0);
            continue;
        }
        const CommandDefinition* lpDefinition = CommandDefinitionOf(m_cFamily, nRow);
        // Row r uses holder r - 1, and the array has one holder per character kind. A kind with no
        // definitions row gets template 0, which OnCommand answers with a beep.
        m_Buttons[nRow].Set(wButtonId, lpDefinition ? lpDefinition->wTemplateId : 0, &m_Holders[nRow - 1], 1);
    }
    m_cgButtons.Resize(CHOOSER_BUTTON_COUNT);
    // Control i is bound to the button of row i + 1.
    for (int32_t i = 0; i < CHOOSER_BUTTON_COUNT; ++i) m_cgButtons[i].m_Desc.Set(m_Buttons[i + 1].m_wButtonId);
}

LRESULT CommandChooser::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    // WM_CLOSE ends the chooser with 0 and is then treated as handled.
    if (uMsg == WM_CLOSE) End(0);
    // The dialog manager then gives the first button the focus.
    if (uMsg == WM_INITDIALOG) return TRUE;
    // Unhandled messages give 0 back to the dialog manager. Handled ones and WM_CLOSE redraw the
    // page through OnPaint and return 1.
    if (uMsg != WM_CLOSE && !nHandled) return 0;
    OnPaint();
    return 1;
}

void CommandChooser::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_COMMAND_PICTURE), SW_HIDE);
    AttachControls(&m_cgButtons);
    for (int32_t i = 0; i < CHOOSER_BUTTON_COUNT; ++i) {
        ButtonControl& button = m_cgButtons[i].m_Ctrl;
        // Kind table row 0 is skipped, so control i is labelled with the name of kind i + 1.
        if (m_Buttons[i + 1].m_bEnabled) button.SetText(m_lpKindTable[i + 1].m_strName);
        else button.Show(FALSE);
    }
    LoadControls();
    // An existing command goes straight to its kind's dialog; the kind is a signed
    // byte, and a kind this chooser does not offer presses nothing.
    const CommandRecord* lpCommand = m_Context.m_lpCommand;
    if (!m_Context.m_bNew && lpCommand && lpCommand->m_kind >= 1 && lpCommand->m_kind <= m_nKinds) {
        const WORD wButtonId = m_Buttons[lpCommand->m_kind].m_wButtonId;
        // SendMessage is synchronous, so the kind's dialog runs and the chooser ends inside this
        // call, before m_bInitialised is set.
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(wButtonId, BN_CLICKED), 0);
    }
    m_bInitialised = 1;
}

void CommandChooser::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    // IDCANCEL, which Escape also sends, ends the chooser with 0.
    if (wId == IDCANCEL) {
        End(0);
        return;
    }
    // Only rows up to m_nKinds are searched, so the IDs of hidden buttons do nothing.
    for (int32_t nRow = 1; nRow <= m_nKinds; ++nRow) {
        if (m_Buttons[nRow].m_wButtonId != wId) continue;
        // A kind whose dialog is not there: the chooser stays as it is.
        if (m_Buttons[nRow].m_wTemplateId == 0) WarningBeep(MB_OK);
        else PressRow(nRow);
        return;
    }
}

void CommandChooser::PressRow(int32_t nRow)
{
    CommandRecord* lpCommand = m_Context.m_lpCommand;
    if (!lpCommand) return;
    const CommandButtonRecord& button = m_Buttons[nRow];
    // An existing command is kept whole, so that a cancelled dialog of another kind
    // can give it back as it was.
    CommandRecord before;
    // For a new command, before stays default-constructed. It is only compared and never copied
    // back.
    if (!m_Context.m_bNew) before = *lpCommand;
    lpCommand->m_family = m_cFamily;
    lpCommand->m_kind = static_cast<int8_t>(nRow);
    const INT_PTR nResult = Launch(button.m_lpHolder, button.m_wTemplateId, m_lpGroup);
    const bool bKindChanged = lpCommand->m_family != before.m_family || lpCommand->m_kind != before.m_kind;
    // The command is restored only when the dialog was cancelled, the command is not new, and the
    // press changed its family or kind. A cancelled dialog of the command's own kind restores
    // nothing.
    if (!nResult && !m_Context.m_bNew && bKindChanged) *lpCommand = before;
    End(nResult);
}

INT_PTR CommandChooser::RunCommandDialog(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup)
{
    // The row of the kind just written into the command, which is the template's.
    const CommandRecord* lpCommand = m_Context.m_lpCommand;
    const CommandDefinition* lpDefinition =
        lpCommand ? CommandDefinitionOf(lpCommand->m_family, lpCommand->m_kind) : nullptr;
    // A dialog is made only when the command's current row names exactly this template and has a
    // factory.
    if (!lpHolder || !lpDefinition || lpDefinition->wTemplateId != wTemplateId || !lpDefinition->dialogClass.pfnCreate)
        return 0;
    // The dialog gets a pointer to the chooser's own context copy, whose command pointer points
    // into the list.
    lpHolder->m_lpDialog =
        lpDefinition->dialogClass.pfnCreate(wTemplateId, this, 1, &m_Context, lpGroup, m_lpOwnerCtrl, TRUE);
    if (!lpHolder->m_lpDialog) {
        OutOfMemoryExit();
        return 0;
    }
    const INT_PTR nResult = lpHolder->m_lpDialog->DoModal(0);
    // The holder is empty again afterwards.
    SafeDelete(&lpHolder->m_lpDialog);
    // -1: the dialog could not be made; nothing was edited.
    return nResult == IDOK ? 1 : 0;
}

// ---- the character chooser ----

void CommandSelectDialog::OnPaint()
{
    // With no owner, a debug error box is shown instead of a refresh.
    if (m_lpOwner) m_lpOwner->Refresh();
    else DebugErrorBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}

INT_PTR CommandSelectDialog::OpenCommandDialog(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup)
{
    return RunCommandDialog(lpHolder, wTemplateId, lpGroup);
}

INT_PTR CommandSelectDialog::Launch(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup)
{
    // Launch, OpenCommandDialog and RunCommandDialog run in that chain; the item chooser below
    // runs the same chain.
    return OpenCommandDialog(lpHolder, wTemplateId, lpGroup);
}

// ---- the item chooser ----

INT_PTR ItemCommandSelectDialog::OpenItemCommandDialog(DialogHolder* lpHolder, WORD wTemplateId,
                                                       WindowGroup* lpGroup)
{
    return RunCommandDialog(lpHolder, wTemplateId, lpGroup);
}

INT_PTR ItemCommandSelectDialog::Launch(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup)
{
    return OpenItemCommandDialog(lpHolder, wTemplateId, lpGroup);
}
