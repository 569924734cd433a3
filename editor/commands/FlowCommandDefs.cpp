// The definitions of the dialogs of character kinds 16 to 21 (item kinds 2 to 6): the
// flow operation, the stage clear, the game wait, the message and the target setting
// edit the command's parameters (the message also its text), the warp its move block.
// None of them shows the time block: a new command gets its time and its parallel
// flag from its preset, and the message derives the flag from its pause on OK.
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/FlowVocabulary.h"
#include "datamodel/MoveVocabulary.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/FlowCommandDialogIds.h"
#include "editor/commands/FlowCommandDialogs.h"
#include "editor/commands/MoveCommandDialogIds.h"
#include "editor/commands/VariableRename.h"

namespace {

// A parameter of the command.
constexpr FieldRef Param(int32_t i)
{
    // Element i of the command's m_params. The rows, presets and SetMessageParallel below all
    // index it from 0.
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

// A member of the command's move block.
template <auto M>
constexpr FieldRef MoveField()
{
    // Member M of the cEdMove reached through the command's m_move. Only the warp rows use it, and
    // only the warp row declares the move block.
    return CommandFields::Through<&CommandRecord::m_move, M>();
}

// ---- the field tables ----

inline constexpr std::array<FieldRow, 3> FlowOperationRows = {
    ComboRow(IDC_FLOW_OPERATION, Param(0), FlowOperationNames).Keep(),
    ComboRow(IDC_FLOW_OPERATION_TARGET, Param(1), FlowOperationTargetNames).Keep(),
    ComboRow(IDC_FLOW_OPERATION_ID, Param(2), FlowIdLetters).Keep(),
};

// Stage numbers run from 1 to 99. The stage clear preset starts parameter 1 at the minimum, so a
// new command is already in range.
const int32_t STAGE_NUMBER_MIN = 1;
const int32_t STAGE_NUMBER_MAX = 99;
// The world map X and Y run from 0 to 999.
const int32_t WORLD_POINT_MAX = 999;

// Parameter 0 is the mode, 1 the number, 2 the warp check, and 3 and 4 the world map point.
inline constexpr std::array<FieldRow, 5> StageClearRows = {
    ComboRow(IDC_STAGE_CLEAR_MODE, Param(0), StageClearNames).Keep(),
    ValueRow(IDC_STAGE_CLEAR_NUMBER, Param(1), STAGE_NUMBER_MIN, STAGE_NUMBER_MAX, IDC_STAGE_CLEAR_NUMBER_SPIN),
    CheckRow(IDC_STAGE_CLEAR_WARP, Param(2)),
    ValueRow(IDC_STAGE_CLEAR_X, Param(3), 0, WORLD_POINT_MAX, IDC_STAGE_CLEAR_X_SPIN),
    ValueRow(IDC_STAGE_CLEAR_Y, Param(4), 0, WORLD_POINT_MAX, IDC_STAGE_CLEAR_Y_SPIN),
};

// The game wait's time is its parameter, not the command's own time.
const int32_t GAME_WAIT_MAX = 999;

// Bound on the shared time edit but stored in parameter 0, so the command's m_time stays 0 from
// the preset.
inline constexpr std::array<FieldRow, 1> GameWaitRows = {
    ValueRow(IDC_COMMAND_TIME, Param(0), 0, GAME_WAIT_MAX, IDC_COMMAND_TIME_SPIN),
};

// A message line holds 39 characters (a double-byte one counting as one), a message
// 29 lines.
const int32_t MESSAGE_LINE_CHARS = 39;
const int32_t MESSAGE_LINES = 29;
// The block position runs from 0 to 20 in X and 0 to 15 in Y, and the dot offsets from -999 to
// 999.
const int32_t MESSAGE_X_MAX = 20;
const int32_t MESSAGE_Y_MAX = 15;
const int32_t MESSAGE_OFFSET_LIMIT = 999;
const int32_t MESSAGE_TIME_MIN = 1;
// The message's own time runs from 1 to 9999 and is stored in parameter 7.
const int32_t MESSAGE_TIME_MAX = 9999;
// The variable combos show variable 1 at position 0.
const int32_t VARIABLE_OFFSET = 1;

// Every parameter from 0 to 9 is bound here along with the text. The two variable combos write
// only CommandLocals, never the command, and serve the rename buttons.
inline constexpr std::array<FieldRow, 13> MessageRows = {
    TextLinesRow(IDC_MESSAGE_BODY, CommandFields::Member<&CommandRecord::m_text>(), MESSAGE_LINE_CHARS, MESSAGE_LINES,
                 1),
    CheckRow(IDC_MESSAGE_SHOW_VARIABLES, Param(9)),
    ListComboRow(IDC_MESSAGE_COMMON_VARIABLE, CommandFields::Local<&CommandLocals::m_nCommonVariable>(),
                 CommandNameList<BuildCommonVariableNames>, VARIABLE_OFFSET)
        .Keep(),
    ListComboRow(IDC_MESSAGE_STAGE_VARIABLE, CommandFields::Local<&CommandLocals::m_nStageVariable>(),
                 CommandNameList<BuildStageVariableNames>, VARIABLE_OFFSET)
        .Keep(),
    ComboRow(IDC_MESSAGE_POSITION, Param(0), MessagePositionNames).Keep(),
    ValueRow(IDC_MESSAGE_X, Param(1), 0, MESSAGE_X_MAX, IDC_MESSAGE_X_SPIN),
    ValueRow(IDC_MESSAGE_Y, Param(2), 0, MESSAGE_Y_MAX, IDC_MESSAGE_Y_SPIN),
    ValueRow(IDC_MESSAGE_OFFSET_X, Param(3), -MESSAGE_OFFSET_LIMIT, MESSAGE_OFFSET_LIMIT, IDC_MESSAGE_OFFSET_X_SPIN),
    ValueRow(IDC_MESSAGE_OFFSET_Y, Param(4), -MESSAGE_OFFSET_LIMIT, MESSAGE_OFFSET_LIMIT, IDC_MESSAGE_OFFSET_Y_SPIN),
    CheckRow(IDC_MESSAGE_KEEP_ON_SCREEN, Param(5)),
    ComboRow(IDC_MESSAGE_DURATION, Param(6), MessageDurationNames).Keep(),
    ValueRow(IDC_COMMAND_TIME, Param(7), MESSAGE_TIME_MIN, MESSAGE_TIME_MAX, IDC_COMMAND_TIME_SPIN),
    CheckRow(IDC_MESSAGE_PAUSE, Param(8)),
};

// The warp distance runs from 0 to 64 and the clone distance from -40 to 40. Target points and
// their dot offsets run from -640 to 640.
const int32_t WARP_DISTANCE_MAX = 64;
const int32_t WARP_DISTANCE_CLONE_LIMIT = 40;
const int32_t WARP_TARGET_LIMIT = 640;

// Every row reads and writes the command's move block, not its parameters.
inline constexpr std::array<FieldRow, 11> WarpRows = {
    ComboRow(IDC_MOVE_SPEC_TYPE, MoveField<&cEdMove::m_specType>(), WarpSettingNames).Keep(),
    ComboRow(IDC_MOVE_DIRECTION, MoveField<&cEdMove::m_direction>(), MoveDirectionNames).Keep(),
    ValueRow(IDC_MOVE_DISTANCE, MoveField<&cEdMove::m_distance>(), 0, WARP_DISTANCE_MAX, IDC_MOVE_DISTANCE_SPIN),
    ValueRow(IDC_MOVE_DISTANCE_CLONE, MoveField<&cEdMove::m_distanceClone>(), -WARP_DISTANCE_CLONE_LIMIT,
             WARP_DISTANCE_CLONE_LIMIT, IDC_MOVE_DISTANCE_CLONE_SPIN),
    ComboRow(IDC_MOVE_TARGET_TYPE, MoveField<&cEdMove::m_targetType>(), CoordinateTypeNames).Keep(),
    ValueRow(IDC_MOVE_TARGET_X, MoveField<&cEdMove::m_targetX>(), -WARP_TARGET_LIMIT, WARP_TARGET_LIMIT,
             IDC_MOVE_TARGET_X_SPIN),
    ValueRow(IDC_MOVE_TARGET_X_DOT, MoveField<&cEdMove::m_targetXDot>(), -WARP_TARGET_LIMIT, WARP_TARGET_LIMIT,
             IDC_MOVE_TARGET_X_DOT_SPIN),
    CheckRow(IDC_MOVE_FLIP_X, MoveField<&cEdMove::m_mirrorX>()),
    ValueRow(IDC_MOVE_TARGET_Y, MoveField<&cEdMove::m_targetY>(), -WARP_TARGET_LIMIT, WARP_TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_SPIN),
    ValueRow(IDC_MOVE_TARGET_Y_DOT, MoveField<&cEdMove::m_targetYDot>(), -WARP_TARGET_LIMIT, WARP_TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_DOT_SPIN),
    CheckRow(IDC_MOVE_FLIP_Y, MoveField<&cEdMove::m_mirrorY>()),
};

// Forces run from 0 to 7 and character IDs from 0 to 98.
const int32_t FORCE_MAX = 7;
const int32_t CHARA_ID_MAX = 98;

// The rows follow the dialog, not the parameters: the range is parameter 3, and the ID check and
// the ID are 8 and 9.
inline constexpr std::array<FieldRow, 10> TargetSettingRows = {
    ComboRow(IDC_TARGET_SETTING, Param(0), TargetSettingNames).Keep(),
    ComboRow(IDC_TARGET_RANGE, Param(3), TargetRangeNames).Keep(),
    ValueRow(IDC_TARGET_FORCE, Param(1), 0, FORCE_MAX, IDC_TARGET_FORCE_SPIN),
    CheckRow(IDC_TARGET_ALL_FORCES, Param(2)),
    CheckRow(IDC_TARGET_USE_CHARA_ID, Param(8)),
    ValueRow(IDC_TARGET_CHARA_ID, Param(9), 0, CHARA_ID_MAX, IDC_TARGET_CHARA_ID_SPIN),
    CheckRow(IDC_TARGET_NOT_SELF, Param(4)),
    CheckRow(IDC_TARGET_NOT_HIT_INVINCIBLE, Param(5)),
    CheckRow(IDC_TARGET_NOT_PASS_INVINCIBLE, Param(6)),
    CheckRow(IDC_TARGET_NOT_BLOCK_CHARA, Param(7)),
};

// Each table wraps its row array for the matching CommandRow in FlowRows.
constexpr CommandFieldTable FlowOperationFields = CommandTableOf(FlowOperationRows);
constexpr CommandFieldTable StageClearFields = CommandTableOf(StageClearRows);
constexpr CommandFieldTable GameWaitFields = CommandTableOf(GameWaitRows);
constexpr CommandFieldTable MessageFields = CommandTableOf(MessageRows);
constexpr CommandFieldTable WarpFields = CommandTableOf(WarpRows);
constexpr CommandFieldTable TargetSettingFields = CommandTableOf(TargetSettingRows);

// ---- the enabling ----

const int32_t FLOW_TARGET_BY_ID = 2;  // "IDで指定"

void EnableFlowOperation(CommandDialog& dialog)
{
    // The ID combo is usable only while the target is chosen by ID, which is index 2 of the target
    // combo.
    dialog.Fields().Enable(IDC_FLOW_OPERATION_ID, dialog.ComboValue(IDC_FLOW_OPERATION_TARGET) == FLOW_TARGET_BY_ID);
}

const int32_t STAGE_CLEAR_BY_NUMBER = 1;  // "番号で指定"

void EnableStageClear(CommandDialog& dialog)
{
    // The number is usable only in mode 1.
    dialog.Fields().Enable(IDC_STAGE_CLEAR_NUMBER, dialog.ComboValue(IDC_STAGE_CLEAR_MODE) == STAGE_CLEAR_BY_NUMBER);
    // The world map point is usable only while the warp box is checked.
    dialog.EnableIds({IDC_STAGE_CLEAR_X, IDC_STAGE_CLEAR_Y}, dialog.IsChecked(IDC_STAGE_CLEAR_WARP));
}

const int32_t MESSAGE_AT_SCREEN_POINT = 7;  // "画面座標で指定"; 8 "ステージ座標で指定"
const int32_t MESSAGE_UNTIL_KEY = 0;        // "進行キーが押されるまで表示"
const int32_t MESSAGE_UNTIL_STAGE_END = 1;  // "ステージ終了まで表示"
const int32_t MESSAGE_FOR_TIME = 2;         // "時間で指定"

// A message shown until a key is pressed always stops its flow, one shown until the
// stage ends never does: the pause is set for them and only the time leaves it free.
void EnableMessage(CommandDialog& dialog)
{
    // A position outside the list leaves X and Y as they were. Positions 7 and 8 (screen and stage
    // point) enable them, and 0 to 6 disable them.
    const int32_t nPosition = dialog.ComboValue(IDC_MESSAGE_POSITION);
    if (nPosition >= 0 && nPosition < MESSAGE_POSITION_COUNT) {
        dialog.EnableIds({IDC_MESSAGE_X, IDC_MESSAGE_Y}, nPosition >= MESSAGE_AT_SCREEN_POINT);
    }
    // A duration outside 0 to 2 leaves the time and the pause as they were.
    switch (dialog.ComboValue(IDC_MESSAGE_DURATION)) {
    case MESSAGE_UNTIL_KEY:
        dialog.EnableIds({IDC_COMMAND_TIME, IDC_MESSAGE_PAUSE}, FALSE);
        // Checked on the window even though the box is disabled, so a key-bound message always has
        // its pause set.
        CheckDlgButton(dialog.m_hWnd, IDC_MESSAGE_PAUSE, BST_CHECKED);
        break;
    case MESSAGE_UNTIL_STAGE_END:
        dialog.EnableIds({IDC_COMMAND_TIME, IDC_MESSAGE_PAUSE}, FALSE);
        // Cleared, so SetMessageParallel makes a message that lasts until the stage ends run in
        // parallel.
        dialog.ClearChecks({IDC_MESSAGE_PAUSE});
        break;
    case MESSAGE_FOR_TIME:
        // Only a timed message lets the user set both the time and the pause.
        dialog.EnableIds({IDC_COMMAND_TIME, IDC_MESSAGE_PAUSE}, TRUE);
        break;
    default:
        break;
    }
}

const int32_t WARP_TO_POINT = 2;           // "目標座標で指定"
const int32_t WARP_POINT_RELATIVE = 0;     // "相対座標"

void EnableWarp(CommandDialog& dialog)
{
    const int32_t nSetting = dialog.ComboValue(IDC_MOVE_SPEC_TYPE);
    // A setting outside the list changes nothing.
    if (nSetting < 0 || nSetting >= WARP_SETTING_COUNT) return;
    // Setting 2 aims at a point. The other settings use direction and distance, so each group is
    // enabled only when the other is not.
    const BOOL bToPoint = nSetting == WARP_TO_POINT;
    dialog.EnableIds({IDC_MOVE_DIRECTION, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE}, !bToPoint);
    dialog.EnableIds({IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT, IDC_MOVE_FLIP_X, IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT,
               IDC_MOVE_FLIP_Y, IDC_MOVE_TARGET_TYPE},
              bToPoint);
    // The flip checks depend on the coordinate type only when aiming at a point.
    if (!bToPoint) return;
    const int32_t nType = dialog.ComboValue(IDC_MOVE_TARGET_TYPE);
    if (nType == WARP_POINT_RELATIVE) {
        // A relative point can be mirrored, so both flips are enabled again after the line above.
        dialog.EnableIds({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, TRUE);
    } else if (nType > WARP_POINT_RELATIVE && nType < COORDINATE_TYPE_COUNT) {
        // Absolute and screen points have nothing to mirror.
        dialog.EnableIds({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, FALSE);
        // The checks are also cleared, so a disabled flip cannot keep a stale mirror in the move
        // block.
        dialog.ClearChecks({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y});
    }
}

const int32_t TARGET_NEAREST = 2;   // "最も近いキャラ"
const int32_t TARGET_BY_ID = 3;     // "キャラ(キャラIDで指定)"

// The hero and the character itself need no choosing; the nearest character and the
// one of an ID are chosen among those the checks leave.
void EnableTargetSetting(CommandDialog& dialog)
{
    const int32_t nTarget = dialog.ComboValue(IDC_TARGET_SETTING);
    // A setting outside the list changes nothing.
    if (nTarget < 0 || nTarget >= TARGET_SETTING_COUNT) return;
    // Settings 2 and 3 choose among characters. Settings 0 and 1 disable every filter.
    const BOOL bChosen = nTarget >= TARGET_NEAREST;
    dialog.EnableIds({IDC_TARGET_ALL_FORCES, IDC_TARGET_USE_CHARA_ID, IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_HIT_INVINCIBLE,
               IDC_TARGET_NOT_PASS_INVINCIBLE, IDC_TARGET_NOT_BLOCK_CHARA},
              bChosen);
    // The range applies only to the nearest character.
    dialog.Fields().Enable(IDC_TARGET_RANGE, nTarget == TARGET_NEAREST);
    // The force is usable only when not all forces are targeted.
    dialog.Fields().Enable(IDC_TARGET_FORCE, bChosen && !dialog.IsChecked(IDC_TARGET_ALL_FORCES));
    // The ID is usable only when the ID check is set.
    dialog.Fields().Enable(IDC_TARGET_CHARA_ID, bChosen && dialog.IsChecked(IDC_TARGET_USE_CHARA_ID));
}

// ---- the message's own steps ----

const int32_t MESSAGE_PAUSE_PARAM = 8;

// A message that does not pause its flow runs beside the commands after it.
void SetMessageParallel(CommandDialog& dialog)
{
    // Does nothing for a missing command or one with fewer than nine parameters. For example,
    // pause 1 gives m_parallel 0 and pause 0 gives 1.
    CommandRecord* lpCommand = dialog.Command();
    if (!lpCommand || lpCommand->m_params.Count() <= MESSAGE_PAUSE_PARAM) return;
    // Runs after OK, so the flag follows whatever pause the user left, including the one
    // EnableMessage forced.
    lpCommand->m_parallel = lpCommand->m_params[MESSAGE_PAUSE_PARAM] == 0 ? 1 : 0;
}

// Renames the variable picked in combo wCombo, in scope eScope. It passes the names BUILD makes
// from the dialog's locals and the button wButton as a plain control.
template <NameListBuilder BUILD>
void RenameFromCombo(CommandDialog& dialog, WORD wCombo, WORD wButton, VariableScope eScope)
{
    RenameVariable(&dialog, dialog.Fields().FindAs<BoundCombo<int16_t>>(wCombo),
                   BuiltCommandNameList<BUILD>(dialog.Locals()), eScope, dialog.PlainControl(wButton),
                   COMMON_NAME_SAVE_AT_ONCE);
}

void OnMessageCommand(CommandDialog& dialog, WPARAM wParam, LPARAM)
{
    // Only button clicks are handled. Any other notification, and any control that is not a rename
    // button, is ignored.
    if (HIWORD(wParam) != BN_CLICKED) return;
    switch (LOWORD(wParam)) {
    case IDC_MESSAGE_RENAME_COMMON:
        RenameFromCombo<BuildCommonVariableNames>(dialog, IDC_MESSAGE_COMMON_VARIABLE, IDC_MESSAGE_RENAME_COMMON,
                                                  VARIABLE_COMMON);
        break;
    case IDC_MESSAGE_RENAME_STAGE:
        RenameFromCombo<BuildStageVariableNames>(dialog, IDC_MESSAGE_STAGE_VARIABLE, IDC_MESSAGE_RENAME_STAGE,
                                                 VARIABLE_STAGE);
        break;
    default:
        break;
    }
}

// The rename buttons, ended by 0, handed to the message row as plain controls.
const WORD MessagePlainIds[] = {IDC_MESSAGE_RENAME_COMMON, IDC_MESSAGE_RENAME_STAGE, 0};

// ---- the presets ----

void PresetFlowOperation(CommandRecord& command)
{
    // A flow operation starts at time 0 and runs in parallel.
    command.m_time = 0;
    command.m_parallel = 1;
}

void PresetStageClear(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 0;
    command.m_params[1] = STAGE_NUMBER_MIN;
}

const int32_t GAME_WAIT_NEW_TIME = 20;

// A game wait starts at time 0, not parallel, and waits 20 in parameter 0.
void PresetGameWait(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 0;
    command.m_params[0] = GAME_WAIT_NEW_TIME;
}

const int32_t MESSAGE_NEW_TIME = 30;

// Shown in the screen's centre until a key is pressed, kept on the screen, pausing.
void PresetMessage(CommandRecord& command)
{
    // Time 30 is kept in parameter 7 for when the duration is switched to time. The pause in
    // parameter 8 matches MESSAGE_UNTIL_KEY, which EnableMessage keeps checked.
    command.m_time = 0;
    command.m_parallel = 0;
    command.m_text.clear();
    command.m_params[0] = 0;
    command.m_params[5] = 1;
    command.m_params[6] = MESSAGE_UNTIL_KEY;
    command.m_params[7] = MESSAGE_NEW_TIME;
    command.m_params[MESSAGE_PAUSE_PARAM] = 1;
}

const int16_t WARP_NEW_DISTANCE = 2;

void PresetWarp(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 1;
    // The move block is reset before GetMove, so distance 2 and no X mirror are set on a fresh
    // block.
    command.ResetMove();
    command.GetMove()->m_distance = WARP_NEW_DISTANCE;
    command.GetMove()->m_mirrorX = 0;
}

// Leaves out the character itself and the characters shots pass through.
void PresetTargetSetting(CommandRecord& command)
{
    command.m_time = 0;
    command.m_parallel = 1;
    // Parameters 4 and 6 are the "not self" check and the "shots pass through" invincible check.
    command.m_params[4] = 1;
    command.m_params[6] = 1;
}

// One row for each command kind: its kind, dialog resource, title, dialog class and field table,
// plus its preset, enabling, after-OK step, command handler and plain controls where set. Only the
// warp row shows a block, the move block.
constexpr CommandDefinition FlowRows[] = {
    CommandRow(CMD_FLOW_OPERATION, IDD_FLOW_OPERATION_COMMAND, "フローの操作",
               COMMAND_DIALOG_CLASS(FlowOperationCommandDialog), FlowOperationFields)
        .Preset(&PresetFlowOperation)
        .Enables(&EnableFlowOperation),
    CommandRow(CMD_STAGE_CLEAR, IDD_STAGE_CLEAR_COMMAND, "ステージクリア", COMMAND_DIALOG_CLASS(StageClearCommandDialog),
               StageClearFields)
        .Preset(&PresetStageClear)
        .Enables(&EnableStageClear),
    CommandRow(CMD_GAME_WAIT, IDD_GAME_WAIT_COMMAND, "ゲームウエイト", COMMAND_DIALOG_CLASS(GameWaitCommandDialog),
               GameWaitFields)
        .Preset(&PresetGameWait),
    CommandRow(CMD_MESSAGE, IDD_MESSAGE_COMMAND, "メッセージ", COMMAND_DIALOG_CLASS(MessageCommandDialog),
               MessageFields)
        .Preset(&PresetMessage)
        .Enables(&EnableMessage)
        .AfterOk(&SetMessageParallel)
        .OnCommand(&OnMessageCommand)
        .Plain(MessagePlainIds),
    CommandRow(CMD_WARP, IDD_WARP_COMMAND, "ワープ", COMMAND_DIALOG_CLASS(WarpCommandDialog), WarpFields)
        .Block(COMMAND_BLOCK_MOVE)
        .Preset(&PresetWarp)
        .Enables(&EnableWarp),
    CommandRow(CMD_TARGET, IDD_TARGET_SETTING_COMMAND, "ターゲットの設定",
               COMMAND_DIALOG_CLASS(TargetSettingCommandDialog), TargetSettingFields)
        .Preset(&PresetTargetSetting)
        .Enables(&EnableTargetSetting),
};

}  // namespace

// The group of these six definitions, as the command dialogs look them up.
const CommandDefinitionGroup FlowCommandDefs = CommandGroupOf(FlowRows);
