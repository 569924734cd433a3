#pragma once
// CommandDialog: the modal dialog that edits one flow command of a kind, made by the
// command chooser's launcher on the template of the kind's row of the definitions
// table (CommandDefinition.h) and run on that row: its field table bound on the
// command and on the dialog's own values, its rules for a new command, OK and the
// enabling of its controls. Kinds whose dialog keeps state of its own derive from it.
//
// Construction readies the command: its parameters take its kind's count (growing
// with zeros, shrinking from the end), the block the row needs is given when the
// command has none, and a new command takes the row's preset. OK ends every edit,
// stores every control (each value held to its range, a combo's value that no item
// shows kept), runs the row's step after OK and ends with IDOK; "ｷｬﾝｾﾙ", Escape and the
// close box end with 0 and store nothing.
//
// A dialog of this class may open another one of it (the item flow change runs a
// flow page whose commands open their dialogs): messages reach the dialog of their
// window, not only the class's newest one.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "editor/commands/CommandContext.h"
#include "editor/commands/CommandDefinition.h"
#include "editor/commands/CommandLocals.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/FieldDialog.h"

class CommandDialog : public FieldDialog<CommandDialog> {
public:
    // The launcher's form: the row is the one of the command's family and kind.
    CommandDialog(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, CommandContext* lpContext,
                  WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);
    // On a given row.
    CommandDialog(const CommandDefinition* lpDefinition, WORD wTemplateId, WindowBase* lpParent, int32_t nMode,
                  CommandContext* lpContext, WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);

    // Forwards a message to the dialog of the window (the class's newest one while
    // the window has none yet).
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The row's enabling.
    void UpdateEnables() override;

    CommandRecord* Command() const { return m_Context.m_lpCommand; }
    bool IsNewCommand() const { return m_Context.m_bNew != 0; }
    const CommandContext& Context() const { return m_Context; }
    const CommandDefinition* Definition() const { return m_lpDefinition; }
    CommandLocals& Locals() { return m_Locals; }
    FieldBinding& Fields() { return m_Fields; }
    // A button or label of the row's plain controls, or null.
    BoundControl* PlainControl(WORD wId);
    HWND Item(WORD wId) const { return GetDlgItem(m_hWnd, wId); }
    // The value a bound combo shows (or keeps); for another combo its selection, -1
    // for none.
    int32_t ComboValue(WORD wId);
    bool IsChecked(WORD wId) const;
    // Enables or disables the bound controls.
    void EnableIds(std::initializer_list<WORD> ids, BOOL bEnable);
    // Clears the check boxes, as when a choice leaves them nothing to say.
    void ClearChecks(std::initializer_list<WORD> ids);

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    bool CanStore() override;
    void AfterStore() override;

    CommandContext m_Context;
    const CommandDefinition* m_lpDefinition = nullptr;
    CommandLocals m_Locals;
    CheckedVector<ControlGroup<ButtonControl>> m_cgPlain;
};

// The own command of a row whose dialog has the sound combo (1131): the sound chosen
// is heard at once.
void PreviewChosenSound(CommandDialog& dialog, WPARAM wParam, LPARAM lParam);

// Gives the command its kind's parameter count (the kind read as a signed byte; a kind
// outside its family's table keeps none): appended parameters are 0, the ones within
// the count keep their values.
void SizeCommandParams(CommandRecord& command);
// Gives the command a default block of the kind when it holds none.
void EnsureCommandBlock(CommandRecord& command, CommandBlock eBlock);
