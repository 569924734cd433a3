/*
 * Adds test-only command rows for the dialog tests and exposes the state they use. ScopedTestRows
 * installs a group of three rows as extra definitions and puts back the previous group when it
 * ends. All three rows use one test template: the first is a combo of SixRows plus the time rows,
 * with a handler that opens a nested dialog. The second is the same combo with no handler, and the
 * third is a variable combo with a rename button. The nested command, its result, the variable
 * scope and the save mode live at file scope and are reached by reference, so a test sets them
 * before opening a dialog and reads them after.
 */
#include "tests/editor/commands/CommandTestRows.h"

#include "editor/commands/CommandDialog.h"
#include "tests/editor/commands/CommandTestIds.h"

namespace cmdtest {

// The combo has six rows, and the trailing empty string closes the array.
const char* const SixRows[] = {"一", "二", "三", "四", "五", "六", ""};

namespace {

CommandRecord s_NestedCommand;
INT_PTR s_nNestedResult = 0;
VariableScope s_eScope = VARIABLE_COMMON;
CommonNameSave s_eSave = COMMON_NAME_SAVE_AT_ONCE;

// Reads s_eScope on every call, so changing VariableScopeUnderTest changes the names the combo
// lists.
void BuildVariablesUnderTest(CheckedVector<StringEx>* lpOut)
{
    BuildVariableNames(lpOut, s_eScope);
}

constexpr auto ComboRows = JoinRows(
    std::array<FieldRow, 1>{ComboRow(IDC_TEST_COMBO, CommandFields::Element<&CommandRecord::m_params>(0), SixRows)
                                .Keep()},
    CommandTimeRows);
constexpr CommandFieldTable ComboFields = CommandTableOf(ComboRows);

constexpr std::array<FieldRow, 1> VariableRows = {
    ListComboRow(IDC_TEST_VARIABLE, CommandFields::Local<&CommandLocals::m_nCommonVariable>(),
                 CommandNameList<BuildVariablesUnderTest>, 1),
};
constexpr CommandFieldTable VariableFields = CommandTableOf(VariableRows);
constexpr WORD VariablePlain[] = {IDC_TEST_RENAME, 0};

// A second dialog of the same row over the first, on a command of its own.
void OpenNested(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    // Every command message reaches this handler, but only the nested button opens a dialog.
    if (LOWORD(wParam) != IDC_TEST_NESTED) return;
    CommandContext context;
    context.m_lpCommand = &s_NestedCommand;
    // Uses the same definition and test template, owned by the first dialog and editing
    // s_NestedCommand, which keeps its values between openings.
    CommandDialog nested(dialog.Definition(), IDD_TEST_COMMAND, &dialog, 1, &context, nullptr, nullptr, FALSE);
    // DoModal returns only when the nested dialog closes, and the result stays for NestedResult to
    // read.
    s_nNestedResult = nested.DoModal(0);
}

void Rename(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != IDC_TEST_RENAME) return;
    // Renames through the bound variable combo, using the names built for the current scope, the
    // plain rename button and the chosen save mode.
    RenameVariable(&dialog, dialog.Fields().FindAs<BoundCombo<int16_t>>(IDC_TEST_VARIABLE),
                   BuiltCommandNameList<BuildVariablesUnderTest>(dialog.Locals()), s_eScope,
                   dialog.PlainControl(IDC_TEST_RENAME), s_eSave);
}

constexpr CommandDefinition TestRows[] = {
    CommandRow(CMD_TURN, IDD_TEST_COMMAND, "テスト", COMMAND_DIALOG_CLASS(CommandDialog), ComboFields)
        .OnCommand(&OpenNested),
    CommandRow(CMD_STAGE_CLEAR, IDD_TEST_COMMAND, "テスト", COMMAND_DIALOG_CLASS(CommandDialog), ComboFields),
    CommandRow(CMD_GAME_WAIT, IDD_TEST_COMMAND, "テスト", COMMAND_DIALOG_CLASS(CommandDialog), VariableFields)
        .Plain(VariablePlain)
        .OnCommand(&Rename),
};
const CommandDefinitionGroup TestGroup = CommandGroupOf(TestRows);

}  // namespace

// Keeps the definitions installed before, so nested scopes restore them in reverse order.
ScopedTestRows::ScopedTestRows() : m_lpPrevious(SetExtraCommandDefinitions(&TestGroup)) {}

ScopedTestRows::~ScopedTestRows()
{
    SetExtraCommandDefinitions(m_lpPrevious);
}

const CommandDefinition& TestComboRow()
{
    // The first row is the combo with the nested-dialog handler.
    return TestRows[0];
}

CommandRecord& NestedCommand()
{
    return s_NestedCommand;
}

INT_PTR& NestedResult()
{
    return s_nNestedResult;
}

VariableScope& VariableScopeUnderTest()
{
    return s_eScope;
}

CommonNameSave& CommonSaveUnderTest()
{
    return s_eSave;
}

}  // namespace cmdtest
