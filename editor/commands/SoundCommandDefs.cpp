// The definitions of the dialogs of character kinds 34 to 36 (item kinds 19 to 21):
// the sound play on its first parameter, played when chosen; the BGM play on its
// first two parameters with a test play; the code run on the command's text, taken
// only when the expression check passes it, with the variables to rename beside it.
// None of them shows the time or the parallel flag: a new one runs at once, beside
// the commands after it.
#include <string>

#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/ExprChecker.h"
#include "editor/commands/SoundCommandDialogIds.h"
#include "editor/commands/SoundCommandDialogs.h"
#include "editor/commands/VariableRename.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/NumberedNames.h"
#include "library/window/BoundEdit.h"

namespace {

// A parameter of the command.
constexpr FieldRef Param(int32_t i)
{
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

// The code's length in bytes (a double-byte character counts two).
const int32_t CODE_LIMIT = 100;

inline constexpr std::array<FieldRow, 2> SoundPlayRows = {
    ListComboRow(IDC_COMMAND_SOUND, Param(0), CommandNameList<BuildSoundNamesFromFirst>, 1).Keep(),
    CheckRow(IDC_COMMAND_SOUND_ONSCREEN, CommandFields::Member<&CommandRecord::m_soundOnScreenOnly>()),
};
constexpr CommandFieldTable SoundPlayFields = CommandTableOf(SoundPlayRows);

inline constexpr std::array<FieldRow, 2> BgmPlayRows = {
    ListComboRow(IDC_SOUND_BGM_LIST, Param(0), CommandNameList<BuildBgmNamesWithStop>).Keep(),
    CheckRow(IDC_BGM_LOOP, Param(1)),
};
constexpr CommandFieldTable BgmPlayFields = CommandTableOf(BgmPlayRows);

inline constexpr std::array<FieldRow, 3> CodeRunRows = {
    TextRow(IDC_CODE_TEXT, CommandFields::Member<&CommandRecord::m_text>(), CODE_LIMIT, 0),
    ListComboRow(IDC_CODE_COMMON_VARIABLE, CommandFields::Local<&CommandLocals::m_nCommonVariable>(),
                 CommandNameList<BuildCommonVariableNames>, 1)
        .Keep(),
    ListComboRow(IDC_CODE_STAGE_VARIABLE, CommandFields::Local<&CommandLocals::m_nStageVariable>(),
                 CommandNameList<BuildStageVariableNames>, 1)
        .Keep(),
};
constexpr CommandFieldTable CodeRunFields = CommandTableOf(CodeRunRows);


// ---- the BGM ----

void TestPlayChosenBgm(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != IDC_BGM_PLAY || HIWORD(wParam) != BN_CLICKED) return;
    TestPlayBgmEntry(dialog.ComboValue(IDC_SOUND_BGM_LIST));
}

const WORD BgmPlain[] = {IDC_BGM_PLAY, 0};

// ---- the code ----

// The text as typed must pass the check, which has shown its faults when it fails.
bool CheckCode(CommandDialog& dialog)
{
    std::string strCode;
    if (auto* lpEdit = dialog.Fields().FindAs<BoundEdit>(IDC_CODE_TEXT)) lpEdit->GetTextTo(&strCode);
    return ExprValidate(strCode.c_str(), nullptr);
}

// A common variable's new name is written at once; a stage variable's marks the stage.
void RenameCodeVariable(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED) return;
    switch (LOWORD(wParam)) {
    case IDC_CODE_COMMON_RENAME:
        RenameVariable(&dialog, dialog.Fields().FindAs<BoundCombo<int16_t>>(IDC_CODE_COMMON_VARIABLE),
                       BuiltCommandNameList<BuildCommonVariableNames>(dialog.Locals()), VARIABLE_COMMON,
                       dialog.PlainControl(IDC_CODE_COMMON_RENAME), COMMON_NAME_SAVE_AT_ONCE);
        break;
    case IDC_CODE_STAGE_RENAME:
        RenameVariable(&dialog, dialog.Fields().FindAs<BoundCombo<int16_t>>(IDC_CODE_STAGE_VARIABLE),
                       BuiltCommandNameList<BuildStageVariableNames>(dialog.Locals()), VARIABLE_STAGE,
                       dialog.PlainControl(IDC_CODE_STAGE_RENAME), COMMON_NAME_SAVE_AT_ONCE);
        break;
    default:
        break;
    }
}

const WORD CodePlain[] = {IDC_CODE_COMMON_RENAME, IDC_CODE_STAGE_RENAME, 0};

// ---- the presets ----

// At once, beside the commands after it.
void PresetAtOnce(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 1;
}

// The first sound, or the first music.
void PresetFirstEntry(CommandRecord& command)
{
    PresetAtOnce(command);
    command.m_params[0] = 1;
}

constexpr CommandDefinition SoundRows[] = {
    CommandRow(CMD_PLAY_SOUND, IDD_SOUND_PLAY_COMMAND, "効果音の再生", COMMAND_DIALOG_CLASS(SoundPlayCommandDialog),
               SoundPlayFields)
        .Preset(&PresetFirstEntry)
        .OnCommand(&PreviewChosenSound),
    CommandRow(CMD_PLAY_BGM, IDD_BGM_PLAY_COMMAND, "BGMの再生", COMMAND_DIALOG_CLASS(BgmPlayCommandDialog),
               BgmPlayFields)
        .Preset(&PresetFirstEntry)
        .OnCommand(&TestPlayChosenBgm)
        .Plain(BgmPlain),
    CommandRow(CMD_RUN_CODE, IDD_CODE_RUN_COMMAND, "コードの実行", COMMAND_DIALOG_CLASS(CodeRunCommandDialog),
               CodeRunFields)
        .Preset(&PresetAtOnce)
        .CheckOk(&CheckCode)
        .OnCommand(&RenameCodeVariable)
        .Plain(CodePlain),
};

}  // namespace

const CommandDefinitionGroup SoundCommandDefs = CommandGroupOf(SoundRows);
