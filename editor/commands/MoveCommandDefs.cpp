// The definitions of the dialogs of character kinds 1 to 10: the wait and the stop of
// movement edit the time block alone; the movements edit the command's move block,
// most of them through two shared spans (time, speed and distance; inertia and the
// rest); the direction change and the jump edit the command's parameters.
#include "datamodel/MoveVocabulary.h"
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/CommandNameLists.h"
#include "editor/commands/MoveCommandDialogIds.h"
#include "editor/commands/MoveCommandDialogs.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/NumberedNames.h"
#include "library/core/MessageBox.h"

namespace {

// A member of the command's move block.
template <auto M>
constexpr FieldRef MoveField()
{
    // Binds a row to member M of the command's move block. Only the rows declared with
    // Block(COMMAND_BLOCK_MOVE) use these tables.
    return CommandFields::Through<&CommandRecord::m_move, M>();
}

// A parameter of the command.
constexpr FieldRef Param(int32_t i)
{
    // Binds a row to element i of m_params. The direction change and the jump keep their values
    // here instead of in a move block.
    return CommandFields::Element<&CommandRecord::m_params>(i);
}

// The animation combo, whose list includes a "none" entry. EnableSpeedDistance and EnableCircle
// enable it only while "移動アニメにしない" is checked. In the direction change and the jump, no enabler
// touches it.
constexpr FieldRow AnimeRow()
{
    return ListComboRow(IDC_COMMAND_ANIME, CommandFields::Member<&CommandRecord::m_anime>(),
                        CommandNameList<BuildAnimeNamesWithNone>)
        .Keep();
}

// The sound combo used by the direction change and the jump. Both of those rows preview the chosen
// sound through PreviewChosenSound.
constexpr FieldRow SoundRow()
{
    return ListComboRow(IDC_COMMAND_SOUND, CommandFields::Member<&CommandRecord::m_sound>(),
                        CommandNameList<BuildSoundNamesWithNone>)
        .Keep();
}

// ---- the shared spans ----

const int32_t SPEED_LIMIT = 200;
// The distance runs from 1 to 64, so a speed-and-distance move never has a distance of 0. The
// distance clone is only bounded at ±40.
const int32_t DISTANCE_MIN = 1;
const int32_t DISTANCE_MAX = 64;
const int32_t DISTANCE_CLONE_LIMIT = 40;
// The top of the max-speed range. PresetSpeedDistanceMove starts new moves at this value through
// NEW_MAX_SPEED.
const int32_t MAX_SPEED_MAX = 200;
// The turn-speed factor is the only fractional row: 0.0 to 9.9 in steps of 0.1.
const double TURN_SPEED_MAX = 9.9;
const double TURN_SPEED_STEP = 0.1;
// The straight move's angle and the circle's start and end angles all share ±7200.
const int32_t ANGLE_LIMIT = 7200;
// Every target offset, whether in blocks or dots, on X or Y, runs from -640 to 640.
const int32_t TARGET_LIMIT = 640;

// Time, speed and distance (kinds 2, 3, 5, 6, 7).
inline constexpr std::array<FieldRow, 6> SpeedDistanceRows = {
    ComboRow(IDC_MOVE_SETTING_TYPE, MoveField<&cEdMove::m_settingType>(), SpeedSetTypeNames).Keep(),
    ValueRow(IDC_MOVE_SPEED, MoveField<&cEdMove::m_speed>(), -SPEED_LIMIT, SPEED_LIMIT, IDC_MOVE_SPEED_SPIN),
    ValueRow(IDC_MOVE_SPEED_CLONE, MoveField<&cEdMove::m_speedClone>(), -SPEED_LIMIT, SPEED_LIMIT,
             IDC_MOVE_SPEED_CLONE_SPIN),
    ValueRow(IDC_MOVE_DISTANCE, MoveField<&cEdMove::m_distance>(), DISTANCE_MIN, DISTANCE_MAX,
             IDC_MOVE_DISTANCE_SPIN),
    ValueRow(IDC_MOVE_DISTANCE_CLONE, MoveField<&cEdMove::m_distanceClone>(), -DISTANCE_CLONE_LIMIT,
             DISTANCE_CLONE_LIMIT, IDC_MOVE_DISTANCE_CLONE_SPIN),
    ComboRow(IDC_MOVE_DISTANCE_UNIT, MoveField<&cEdMove::m_distanceUnit>(), DistanceUnitNames).Keep(),
};

// Inertia and the rest (the same kinds).
inline constexpr std::array<FieldRow, 5> InertiaRows = {
    CheckRow(IDC_MOVE_INERTIA, MoveField<&cEdMove::m_inertia>()),
    ValueRow(IDC_MOVE_MAX_SPEED, MoveField<&cEdMove::m_maxSpeed>(), 0, MAX_SPEED_MAX, IDC_MOVE_MAX_SPEED_SPIN),
    ValueRow(IDC_MOVE_TURN_SPEED, MoveField<&cEdMove::m_turnSpeedFactor>(), 0.0, TURN_SPEED_MAX,
             IDC_MOVE_TURN_SPEED_SPIN, TURN_SPEED_STEP),
    CheckRow(IDC_MOVE_NO_MOVE_ANIME, MoveField<&cEdMove::m_noMoveAnime>()),
    AnimeRow(),
};

// ---- the straight move ----

inline constexpr std::array<FieldRow, 20> StraightWayRows = {
    ComboRow(IDC_MOVE_SPEC_TYPE, MoveField<&cEdMove::m_specType>(), MoveSetTypeNames).Keep(),
    ComboRow(IDC_MOVE_DIRECTION, MoveField<&cEdMove::m_direction>(), MoveDirectionNames).Keep(),
    CheckRow(IDC_MOVE_REVERSE_ON_TURN, MoveField<&cEdMove::m_reverseOnTurn>()),
    ComboRow(IDC_MOVE_TARGET_TYPE, MoveField<&cEdMove::m_targetType>(), MoveTargetTypeNames).Keep(),
    CheckRow(IDC_MOVE_USE_TARGET_X, MoveField<&cEdMove::m_useTargetX>()),
    ValueRow(IDC_MOVE_TARGET_X, MoveField<&cEdMove::m_targetX>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_X_SPIN),
    ValueRow(IDC_MOVE_TARGET_X_DOT, MoveField<&cEdMove::m_targetXDot>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_X_DOT_SPIN),
    CheckRow(IDC_MOVE_FLIP_X, MoveField<&cEdMove::m_mirrorX>()),
    CheckRow(IDC_MOVE_USE_TARGET_Y, MoveField<&cEdMove::m_useTargetY>()),
    ValueRow(IDC_MOVE_TARGET_Y, MoveField<&cEdMove::m_targetY>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_SPIN),
    ValueRow(IDC_MOVE_TARGET_Y_DOT, MoveField<&cEdMove::m_targetYDot>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_DOT_SPIN),
    CheckRow(IDC_MOVE_FLIP_Y, MoveField<&cEdMove::m_mirrorY>()),
    CheckRow(IDC_MOVE_STOP_AT_TARGET, MoveField<&cEdMove::m_stopAtTarget>()),
    CheckRow(IDC_MOVE_NO_JITTER, MoveField<&cEdMove::m_noJitter>()),
    ValueRow(IDC_MOVE_ANGLE, MoveField<&cEdMove::m_angle>(), -ANGLE_LIMIT, ANGLE_LIMIT, IDC_MOVE_ANGLE_SPIN),
    ValueRow(IDC_MOVE_ANGLE_CLONE, MoveField<&cEdMove::m_angleClone>(), -ANGLE_LIMIT, ANGLE_LIMIT,
             IDC_MOVE_ANGLE_CLONE_SPIN),
    CheckRow(IDC_MOVE_MIRROR_TURN, MoveField<&cEdMove::m_mirrorRotation>()),
    CheckRow(IDC_MOVE_NO_MOVE_X, MoveField<&cEdMove::m_noHorizontal>()),
    CheckRow(IDC_MOVE_NO_MOVE_Y, MoveField<&cEdMove::m_noVertical>()),
    CheckRow(IDC_MOVE_KEEP_FACING, MoveField<&cEdMove::m_keepFacing>()),
};

// ---- the circle move ----

const int32_t CIRCLE_SPEED_LIMIT = 180;
// The radius runs from 0 to 20, and its clone from -20 to 20.
const int32_t RADIUS_MAX = 20;

// The circle reuses move-block members under other meanings: m_direction holds the rotation
// direction, m_angle the start angle, m_distance the end angle and m_extra the radius. The
// IDC_MOVE_STOP_AT_TARGET box binds m_noHorizontal here. PresetCircle writes these same members,
// so both must change together.
inline constexpr std::array<FieldRow, 17> CircleRows = {
    ComboRow(IDC_CIRCLE_ROTATION, MoveField<&cEdMove::m_direction>(), RotationDirectionNames).Keep(),
    CheckRow(IDC_MOVE_FLIP_X, MoveField<&cEdMove::m_mirrorX>()),
    CheckRow(IDC_MOVE_FLIP_Y, MoveField<&cEdMove::m_mirrorY>()),
    CheckRow(IDC_MOVE_STOP_AT_TARGET, MoveField<&cEdMove::m_noHorizontal>()),
    CheckRow(IDC_MOVE_NO_MOVE_Y, MoveField<&cEdMove::m_noVertical>()),
    CheckRow(IDC_MOVE_KEEP_FACING, MoveField<&cEdMove::m_keepFacing>()),
    ComboRow(IDC_MOVE_SETTING_TYPE, MoveField<&cEdMove::m_settingType>(), CircleSetTypeNames).Keep(),
    ValueRow(IDC_MOVE_SPEED, MoveField<&cEdMove::m_speed>(), -CIRCLE_SPEED_LIMIT, CIRCLE_SPEED_LIMIT,
             IDC_MOVE_SPEED_SPIN),
    ValueRow(IDC_MOVE_SPEED_CLONE, MoveField<&cEdMove::m_speedClone>(), -CIRCLE_SPEED_LIMIT, CIRCLE_SPEED_LIMIT,
             IDC_MOVE_SPEED_CLONE_SPIN),
    ValueRow(IDC_CIRCLE_START, MoveField<&cEdMove::m_angle>(), -ANGLE_LIMIT, ANGLE_LIMIT, IDC_CIRCLE_START_SPIN),
    ValueRow(IDC_CIRCLE_START_CLONE, MoveField<&cEdMove::m_angleClone>(), -ANGLE_LIMIT, ANGLE_LIMIT,
             IDC_CIRCLE_START_CLONE_SPIN),
    ValueRow(IDC_CIRCLE_END, MoveField<&cEdMove::m_distance>(), -ANGLE_LIMIT, ANGLE_LIMIT, IDC_CIRCLE_END_SPIN),
    ValueRow(IDC_CIRCLE_END_CLONE, MoveField<&cEdMove::m_distanceClone>(), -ANGLE_LIMIT, ANGLE_LIMIT,
             IDC_CIRCLE_END_CLONE_SPIN),
    ValueRow(IDC_CIRCLE_RADIUS, MoveField<&cEdMove::m_extra>(), 0, RADIUS_MAX, IDC_CIRCLE_RADIUS_SPIN),
    ValueRow(IDC_CIRCLE_RADIUS_CLONE, MoveField<&cEdMove::m_extraClone>(), -RADIUS_MAX, RADIUS_MAX,
             IDC_CIRCLE_RADIUS_CLONE_SPIN),
    CheckRow(IDC_MOVE_NO_MOVE_ANIME, MoveField<&cEdMove::m_noMoveAnime>()),
    AnimeRow(),
};

// ---- the charge, the homing and the avoidance of the screen's edges ----

inline constexpr std::array<FieldRow, 9> TargetOffsetRows = {
    ValueRow(IDC_MOVE_TARGET_X, MoveField<&cEdMove::m_targetX>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_X_SPIN),
    ValueRow(IDC_MOVE_TARGET_X_DOT, MoveField<&cEdMove::m_targetXDot>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_X_DOT_SPIN),
    ValueRow(IDC_MOVE_TARGET_Y, MoveField<&cEdMove::m_targetY>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_SPIN),
    ValueRow(IDC_MOVE_TARGET_Y_DOT, MoveField<&cEdMove::m_targetYDot>(), -TARGET_LIMIT, TARGET_LIMIT,
             IDC_MOVE_TARGET_Y_DOT_SPIN),
    CheckRow(IDC_MOVE_FLIP_X, MoveField<&cEdMove::m_mirrorX>()),
    CheckRow(IDC_MOVE_FLIP_Y, MoveField<&cEdMove::m_mirrorY>()),
    CheckRow(IDC_MOVE_STOP_AT_TARGET, MoveField<&cEdMove::m_noHorizontal>()),
    CheckRow(IDC_MOVE_NO_MOVE_Y, MoveField<&cEdMove::m_noVertical>()),
    CheckRow(IDC_MOVE_KEEP_FACING, MoveField<&cEdMove::m_keepFacing>()),
};

// The inaccuracy and its clone both run from 0 to 10. Unlike the other clones, this one cannot go
// negative.
const int32_t INACCURACY_MAX = 10;

// Homing keeps its inaccuracy in m_extra, the same member the circle uses for its radius.
// PresetHoming writes 0 into it.
inline constexpr std::array<FieldRow, 3> HomingRows = {
    ValueRow(IDC_HOMING_INACCURACY, MoveField<&cEdMove::m_extra>(), 0, INACCURACY_MAX, IDC_HOMING_INACCURACY_SPIN),
    ValueRow(IDC_HOMING_INACCURACY_CLONE, MoveField<&cEdMove::m_extraClone>(), 0, INACCURACY_MAX,
             IDC_HOMING_INACCURACY_CLONE_SPIN),
    CheckRow(IDC_MOVE_NO_JITTER, MoveField<&cEdMove::m_noJitter>()),
};

// Avoiding the screen's edges adds only a direction and the keep-facing box to the shared spans.
inline constexpr std::array<FieldRow, 2> AvoidOffscreenRows = {
    ComboRow(IDC_MOVE_DIRECTION, MoveField<&cEdMove::m_direction>(), MoveDirectionNames).Keep(),
    CheckRow(IDC_MOVE_KEEP_FACING, MoveField<&cEdMove::m_keepFacing>()),
};

// ---- the direction change and the jump ----

inline constexpr std::array<FieldRow, 3> DirectionChangeRows = {
    ComboRow(IDC_MOVE_SPEC_TYPE, Param(0), TurnDirectionNames).Keep(),
    AnimeRow(),
    SoundRow(),
};

// The jump's speeds run from 0 to 200, and its heights from 1 to 20.
const int32_t JUMP_SPEED_MAX = 200;
const int32_t JUMP_HEIGHT_MIN = 1;
const int32_t JUMP_HEIGHT_MAX = 20;

// The jump has no time rows. PresetJump still sets m_time to 1 and m_parallel to 1, and no row
// shows either value.
inline constexpr std::array<FieldRow, 8> JumpRows = {
    ComboRow(IDC_JUMP_TYPE, Param(0), JumpTypeNames).Keep(),
    ValueRow(IDC_JUMP_HIGH_SPEED, Param(1), 0, JUMP_SPEED_MAX, IDC_JUMP_HIGH_SPEED_SPIN),
    ValueRow(IDC_JUMP_HIGH, Param(2), JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX, IDC_JUMP_HIGH_SPIN),
    ValueRow(IDC_JUMP_LOW_SPEED, Param(3), 0, JUMP_SPEED_MAX, IDC_JUMP_LOW_SPEED_SPIN),
    ValueRow(IDC_JUMP_LOW, Param(4), JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX, IDC_JUMP_LOW_SPIN),
    AnimeRow(),
    SoundRow(),
    CheckRow(IDC_COMMAND_SOUND_ONSCREEN, CommandFields::Member<&CommandRecord::m_soundOnScreenOnly>()),
};

// Each table joins the time rows with the spans of its kind, in the order given. Both the wait and
// the stop of movement edit only these rows.
constexpr auto TimeOnlyRows = JoinRows(CommandTimeRows);
constexpr CommandFieldTable TimeOnlyFields = CommandTableOf(TimeOnlyRows);

// The straight move takes all four spans: time, speed and distance, inertia, and its own way.
constexpr auto StraightRows = JoinRows(CommandTimeRows, SpeedDistanceRows, InertiaRows, StraightWayRows);
constexpr CommandFieldTable StraightFields = CommandTableOf(StraightRows);
// The ground-turn move has only the shared spans, with nothing of its own.
constexpr auto GroundTurnRows = JoinRows(CommandTimeRows, SpeedDistanceRows, InertiaRows);
constexpr CommandFieldTable GroundTurnFields = CommandTableOf(GroundTurnRows);
constexpr auto CircleMoveRows = JoinRows(CommandTimeRows, CircleRows);
constexpr CommandFieldTable CircleFields = CommandTableOf(CircleMoveRows);
constexpr auto ChargeRows = JoinRows(CommandTimeRows, SpeedDistanceRows, InertiaRows, TargetOffsetRows);
constexpr CommandFieldTable ChargeFields = CommandTableOf(ChargeRows);
// Homing is the charge's table with HomingRows added at the end.
constexpr auto HomingMoveRows = JoinRows(CommandTimeRows, SpeedDistanceRows, InertiaRows, TargetOffsetRows, HomingRows);
constexpr CommandFieldTable HomingFields = CommandTableOf(HomingMoveRows);
constexpr auto AvoidRows = JoinRows(CommandTimeRows, SpeedDistanceRows, InertiaRows, AvoidOffscreenRows);
constexpr CommandFieldTable AvoidOffscreenFields = CommandTableOf(AvoidRows);
// The direction change keeps a time row, unlike the jump.
constexpr auto TurnRows = JoinRows(CommandTimeRows, DirectionChangeRows);
constexpr CommandFieldTable DirectionChangeFields = CommandTableOf(TurnRows);
// Built from JumpRows alone, with no time rows.
constexpr CommandFieldTable JumpFields = CommandTableOf(JumpRows);

// ---- what the controls show now ----

HWND ItemOf(CommandDialog& dialog, WORD wId)
{
    return dialog.Item(wId);
}

// The number an edit shows now (0 for no number: nothing typed yet, a lone "-").
int16_t EditValue(CommandDialog& dialog, WORD wId)
{
    BOOL bNumber = FALSE;
    // Read as signed. bNumber stays FALSE for an empty edit or a lone "-", which then reads as 0.
    // The result is narrowed to int16_t.
    const int nValue = static_cast<int>(GetDlgItemInt(dialog.m_hWnd, wId, &bNumber, TRUE));
    return bNumber ? static_cast<int16_t>(nValue) : 0;
}

void ShowIds(CommandDialog& dialog, std::initializer_list<WORD> ids, BOOL bShow)
{
    // Shows or hides each control in the list.
    for (WORD wId : ids) ShowWindow(ItemOf(dialog, wId), bShow ? SW_SHOW : SW_HIDE);
}

// ---- the rules of the spans ----

const int32_t SETTING_TIME_SPEED = 0;
// Setting types: 0 gives time and speed, 1 gives time and distance, 2 gives speed and distance.
const int32_t SETTING_TIME_DISTANCE = 1;
const int32_t SETTING_SPEED_DISTANCE = 2;

// Time, speed and distance enabled as the setting type gives two of them; the ratio
// shown while speed and distance give the time. Then inertia and the animation.
void EnableSpeedDistance(CommandDialog& dialog)
{
    const int32_t nSetting = dialog.ComboValue(IDC_MOVE_SETTING_TYPE);
    // Example: setting 2 disables both time edits, enables speed and distance, and shows the ratio
    // labels. A setting outside 0 to 2 leaves these controls as they are, but inertia and the
    // animation are still updated below.
    if (nSetting >= SETTING_TIME_SPEED && nSetting <= SETTING_SPEED_DISTANCE) {
        // Each setting gives two of the three; the third follows from them.
        dialog.EnableIds({IDC_COMMAND_TIME, IDC_COMMAND_CLONE_TIME}, nSetting != SETTING_SPEED_DISTANCE);
        dialog.EnableIds({IDC_MOVE_SPEED, IDC_MOVE_SPEED_CLONE}, nSetting != SETTING_TIME_DISTANCE);
        dialog.EnableIds({IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE, IDC_MOVE_DISTANCE_UNIT},
                  nSetting != SETTING_TIME_SPEED);
        const BOOL bRatio = nSetting == SETTING_SPEED_DISTANCE;
        ShowIds(dialog, {IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE}, bRatio);
        if (bRatio) {
            // The ratio is recomputed from the edits each time this enabler runs, so it follows
            // what has just been typed. The clone values are not part of it.
            ShowDistanceSpeedRatio(ItemOf(dialog, IDC_MOVE_RATIO), EditValue(dialog, IDC_MOVE_DISTANCE),
                                   EditValue(dialog, IDC_MOVE_SPEED), dialog.ComboValue(IDC_MOVE_DISTANCE_UNIT));
        }
    }
    const BOOL bInertia = dialog.IsChecked(IDC_MOVE_INERTIA);
    // The max speed and the turn-speed factor are only editable while inertia is checked.
    dialog.EnableIds({IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_SPEED}, bInertia);
    dialog.Fields().Enable(IDC_COMMAND_ANIME, dialog.IsChecked(IDC_MOVE_NO_MOVE_ANIME));
}

// OK refused while speed and distance give a time too near 0.
bool CheckSpeedDistance(CommandDialog& dialog)
{
    // Only setting 2 is checked. In the other settings the time is typed in directly, so OK
    // passes.
    if (dialog.ComboValue(IDC_MOVE_SETTING_TYPE) != SETTING_SPEED_DISTANCE) return true;
    // Example: a distance of 1 with unit 1 (dots) at speed 20 gives 0.05, so OK is refused. The
    // same distance in another unit counts as 16 dots, giving 0.8, which is accepted.
    if (IsDistanceSpeedRatioValid(EditValue(dialog, IDC_MOVE_DISTANCE), EditValue(dialog, IDC_MOVE_SPEED),
                                  dialog.ComboValue(IDC_MOVE_DISTANCE_UNIT))) {
        return true;
    }
    ErrorBoxF("「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
    return false;
}

// The two ratio labels, zero-ended, passed to Plain by every row built through SpeedDistanceRow.
const WORD RatioLabelIds[] = {IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE, 0};

// ---- the straight move ----

const int32_t SPEC_DIRECTION = 0;
const int32_t SPEC_TARGET = 1;
// Direction 12 is the input direction. While it is chosen, the mirror-turn box is disabled.
const int32_t DIRECTION_INPUT = 12;  // "入力方向": no mirror of the turn
// Target types 2 and 3 disable both flips and clear them. Types 0 and 1 enable them. Any other
// type leaves the flips as they stand.
const int32_t TARGET_ABSOLUTE = 2;
const int32_t TARGET_SCREEN = 3;

void EnableStraightTarget(CommandDialog& dialog)
{
    // In target mode the direction and its reverse box have no use, so they are disabled.
    dialog.EnableIds({IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE_ON_TURN}, FALSE);
    dialog.EnableIds({IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X, IDC_MOVE_USE_TARGET_Y, IDC_MOVE_STOP_AT_TARGET,
               IDC_MOVE_NO_JITTER},
              TRUE);
    const int32_t nTargetType = dialog.ComboValue(IDC_MOVE_TARGET_TYPE);
    if (nTargetType == TARGET_ABSOLUTE || nTargetType == TARGET_SCREEN) {
        // Absolute and screen targets have nothing to mirror.
        dialog.EnableIds({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, FALSE);
        // Cleared as well as disabled, so a flip cannot stay set while it has no effect.
        dialog.ClearChecks({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y});
    } else if (nTargetType == 0 || nTargetType == 1) {
        dialog.EnableIds({IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}, TRUE);
    }
    // This step runs after the target-type step, so an unchecked "use target X" disables the X
    // flip even when the type has just enabled it. The same holds for Y below.
    if (dialog.IsChecked(IDC_MOVE_USE_TARGET_X)) {
        dialog.EnableIds({IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT}, TRUE);
    } else {
        dialog.EnableIds({IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT, IDC_MOVE_FLIP_X}, FALSE);
    }
    if (dialog.IsChecked(IDC_MOVE_USE_TARGET_Y)) {
        dialog.EnableIds({IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT}, TRUE);
    } else {
        dialog.EnableIds({IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT, IDC_MOVE_FLIP_Y}, FALSE);
    }
    // In target mode the mirror turn is always available.
    dialog.Fields().Enable(IDC_MOVE_MIRROR_TURN, TRUE);
}

void EnableStraight(CommandDialog& dialog)
{
    // A spec type other than 0 or 1 leaves the way controls as they are.
    switch (dialog.ComboValue(IDC_MOVE_SPEC_TYPE)) {
    case SPEC_DIRECTION:
        dialog.EnableIds({IDC_MOVE_DIRECTION, IDC_MOVE_REVERSE_ON_TURN}, TRUE);
        dialog.EnableIds({IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOT,
                   IDC_MOVE_FLIP_X, IDC_MOVE_USE_TARGET_Y, IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOT,
                   IDC_MOVE_FLIP_Y, IDC_MOVE_STOP_AT_TARGET, IDC_MOVE_NO_JITTER},
                  FALSE);
        // In direction mode, every target control is off.
        dialog.Fields().Enable(IDC_MOVE_MIRROR_TURN, dialog.ComboValue(IDC_MOVE_DIRECTION) != DIRECTION_INPUT);
        break;
    case SPEC_TARGET:
        EnableStraightTarget(dialog);
        break;
    default:
        break;
    }
    // EnableStraight calls EnableSpeedDistance itself, so the straight dialog keeps the shared
    // rules for time, speed, distance, inertia and animation.
    EnableSpeedDistance(dialog);
}

// ---- the circle move and the jump ----

const int32_t CIRCLE_BY_TIME = 0;
const int32_t CIRCLE_BY_SPEED = 1;

void EnableCircle(CommandDialog& dialog)
{
    const int32_t nSetting = dialog.ComboValue(IDC_MOVE_SETTING_TYPE);
    // Example: setting 1 disables both time edits and enables both speeds. Any other value leaves
    // them as they are.
    if (nSetting == CIRCLE_BY_TIME || nSetting == CIRCLE_BY_SPEED) {
        const BOOL bByTime = nSetting == CIRCLE_BY_TIME;
        dialog.EnableIds({IDC_COMMAND_TIME, IDC_COMMAND_CLONE_TIME}, bByTime);
        dialog.EnableIds({IDC_MOVE_SPEED, IDC_MOVE_SPEED_CLONE}, !bByTime);
    }
    // The same animation rule as in the shared spans.
    dialog.Fields().Enable(IDC_COMMAND_ANIME, dialog.IsChecked(IDC_MOVE_NO_MOVE_ANIME));
}

const int32_t JUMP_BY_SPEED = 2;  // "慣性移動速度に応じて高さを決定"

void EnableJump(CommandDialog& dialog)
{
    // Types 0 and 1 leave only the high jump's height editable. Type 2 also enables the high and
    // low speeds and the low height. A type outside 0 to 2 changes nothing.
    const int32_t nType = dialog.ComboValue(IDC_JUMP_TYPE);
    if (nType < 0 || nType > JUMP_BY_SPEED) return;
    dialog.EnableIds({IDC_JUMP_HIGH_SPEED, IDC_JUMP_LOW_SPEED, IDC_JUMP_LOW}, nType == JUMP_BY_SPEED);
}

// ---- the presets ----

const int16_t NEW_MAX_SPEED = 200;

void PresetWait(CommandRecord& command)
{
    // A new wait lasts 1.
    command.m_time = 1;
}

// A fresh default move block: the stop replaces whatever movement ran before it.
void PresetStopMove(CommandRecord& command)
{
    // The time is set after ResetMove.
    command.ResetMove();
    command.m_time = 1;
}

void PresetSpeedDistanceMove(CommandRecord& command)
{
    command.ResetMove();
    command.m_time = 1;
    // New moves start at the top of the max-speed range, 200.
    command.GetMove()->m_maxSpeed = NEW_MAX_SPEED;
}

// A new circle runs by speed 20, from angle 0 to 360, with radius 6.
const int16_t CIRCLE_NEW_SPEED = 20;
const int16_t CIRCLE_NEW_END = 360;
const int16_t CIRCLE_NEW_RADIUS = 6;

void PresetCircle(CommandRecord& command)
{
    command.ResetMove();
    command.m_time = 1;
    cEdMove& move = *command.GetMove();
    // Setting type 1 (by speed) is what makes EnableCircle open with the time edits disabled.
    move.m_settingType = static_cast<int8_t>(CIRCLE_BY_SPEED);
    move.m_speed = CIRCLE_NEW_SPEED;
    move.m_angle = 0;
    move.m_distance = CIRCLE_NEW_END;
    move.m_extra = CIRCLE_NEW_RADIUS;
}

void PresetHoming(CommandRecord& command)
{
    // Homing starts as any speed-and-distance move, then writes 0 into m_extra, its inaccuracy.
    PresetSpeedDistanceMove(command);
    command.GetMove()->m_extra = 0;
}

// The direction a new direction change starts with.
const int32_t TURN_NEW_DIRECTION = 5;  // "最後にブロックが当たった方の逆を向く"

void PresetDirectionChange(CommandRecord& command)
{
    command.m_time = 1;
    // The direction is stored in m_params[0], the element the spec-type combo is bound to.
    command.m_params[0] = TURN_NEW_DIRECTION;
}

// The jump's starting speeds and heights: high 100 and 7, low 0 and 4. The jump type in
// m_params[0] is not written here.
const int32_t JUMP_NEW_HIGH_SPEED = 100;
const int32_t JUMP_NEW_HIGH = 7;
const int32_t JUMP_NEW_LOW_SPEED = 0;
const int32_t JUMP_NEW_LOW = 4;

// A jump runs beside the commands after it, though its dialog does not show it.
void PresetJump(CommandRecord& command)
{
    command.m_time = 1;
    command.m_parallel = 1;
    // The parameters follow JumpRows: 1 is the high speed, 2 the high height, 3 the low speed and
    // 4 the low height.
    command.m_params[1] = JUMP_NEW_HIGH_SPEED;
    command.m_params[2] = JUMP_NEW_HIGH;
    command.m_params[3] = JUMP_NEW_LOW_SPEED;
    command.m_params[4] = JUMP_NEW_LOW;
}

// A movement given by two of time, speed and distance.
constexpr CommandDefinition SpeedDistanceRow(int32_t nKind, WORD wTemplateId, const char* szCaption,
                                             CommandDialogClass dialogClass, CommandFieldTable fields)
{
    // Every row built here declares a move block and gets the speed-and-distance preset, the OK
    // check, the enabler and the ratio labels. A caller can chain more onto it, as the straight
    // move does with Enables and homing does with Preset.
    return CommandRow(nKind, wTemplateId, szCaption, dialogClass, fields)
        .Block(COMMAND_BLOCK_MOVE)
        .Preset(&PresetSpeedDistanceMove)
        .CheckOk(&CheckSpeedDistance)
        .Enables(&EnableSpeedDistance)
        .Plain(RatioLabelIds);
}

// The wait and the stop of movement share TimeOnlyFields. Only the stop declares a move block,
// which its preset resets.
constexpr CommandDefinition MoveRows[] = {
    CommandRow(CMD_WAIT, IDD_WAIT_COMMAND, "ウエイト", COMMAND_DIALOG_CLASS(WaitCommandDialog), TimeOnlyFields)
        .Preset(&PresetWait),
    SpeedDistanceRow(CMD_MOVE_STRAIGHT, IDD_STRAIGHT_MOVE_COMMAND, "直線移動",
                     COMMAND_DIALOG_CLASS(StraightMoveCommandDialog), StraightFields)
        .Enables(&EnableStraight),
    SpeedDistanceRow(CMD_MOVE_GROUND_TURN, IDD_GROUND_TURN_MOVE_COMMAND, "地上折り返し移動",
                     COMMAND_DIALOG_CLASS(GroundTurnMoveCommandDialog), GroundTurnFields),
    CommandRow(CMD_MOVE_CIRCLE, IDD_CIRCLE_MOVE_COMMAND, "円移動", COMMAND_DIALOG_CLASS(CircleMoveCommandDialog),
               CircleFields)
        .Block(COMMAND_BLOCK_MOVE)
        .Preset(&PresetCircle)
        .Enables(&EnableCircle),
    SpeedDistanceRow(CMD_MOVE_CHARGE, IDD_CHARGE_MOVE_COMMAND, "突撃移動", COMMAND_DIALOG_CLASS(ChargeMoveCommandDialog),
                     ChargeFields),
    SpeedDistanceRow(CMD_MOVE_HOMING, IDD_HOMING_MOVE_COMMAND, "誘導移動", COMMAND_DIALOG_CLASS(HomingMoveCommandDialog),
                     HomingFields)
        .Preset(&PresetHoming),
    SpeedDistanceRow(CMD_MOVE_AVOID_OFFSCREEN, IDD_AVOID_OFFSCREEN_MOVE_COMMAND, "画面外回避移動",
                     COMMAND_DIALOG_CLASS(AvoidOffscreenMoveCommandDialog), AvoidOffscreenFields),
    CommandRow(CMD_MOVE_DISABLE, IDD_STOP_MOVE_COMMAND, "移動の無効化", COMMAND_DIALOG_CLASS(StopMoveCommandDialog),
               TimeOnlyFields)
        .Block(COMMAND_BLOCK_MOVE)
        .Preset(&PresetStopMove),
    CommandRow(CMD_TURN, IDD_DIRECTION_CHANGE_COMMAND, "向き変更", COMMAND_DIALOG_CLASS(DirectionChangeCommandDialog),
               DirectionChangeFields)
        .Preset(&PresetDirectionChange)
        .OnCommand(&PreviewChosenSound),
    CommandRow(CMD_JUMP, IDD_JUMP_COMMAND, "ジャンプ", COMMAND_DIALOG_CLASS(JumpCommandDialog), JumpFields)
        .Preset(&PresetJump)
        .Enables(&EnableJump)
        .OnCommand(&PreviewChosenSound),
};

}  // namespace

// The group that holds all ten rows of this file.
const CommandDefinitionGroup MoveCommandDefs = CommandGroupOf(MoveRows);
