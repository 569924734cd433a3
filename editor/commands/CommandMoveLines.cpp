// Lines of the movement commands: kinds 2 to 10 and the warp (kind 20).
#include "datamodel/MoveVocabulary.h"
#include "editor/commands/CommandLineParts.h"
#include "editor/commands/CommandLineRules.h"

namespace {

// cEdMove::m_settingType: which two of time, speed and distance are given.
const int8_t SET_TIME_SPEED = 0;
const int8_t SET_TIME_DISTANCE = 1;
const int8_t SET_SPEED_DISTANCE = 2;
// The circle move gives its time or its speed.
const int8_t CIRCLE_SET_TIME = 0;
const int8_t CIRCLE_SET_SPEED = 1;
// cEdMove::m_specType of straight and avoid moves; of the warp.
const int8_t WAY_BY_DIRECTION = 0;
const int8_t WAY_BY_TARGET = 1;
const int8_t WARP_BY_COORDINATES = 2;
// The distance unit value that makes MoveSettingsTail append "dot".
const int8_t UNIT_DOTS = 1;
// Parameter 0 of the jump: its type; 2 takes the height from the run-up speed.
const int32_t JUMP_BY_SPEED = 2;

const char* DirectionName(int32_t nDirection)
{
    // A direction outside the table's rows reads "".
    return RowText(MoveDirectionNames, nDirection);
}

// The way to go: the direction (and its angle when not 0), or the target.
void AppendMoveTarget(StringEx& strLine, const cEdMove& move, bool bPartialTarget)
{
    // The angle follows the direction name with no space: a direction with angle 30 appends "
    // <name>30".
    if (move.m_specType == WAY_BY_DIRECTION) {
        AppendFormatString(strLine, " %s", DirectionName(move.m_direction));
        if (move.m_angle != 0) AppendFormatString(strLine, "%d", move.m_angle);
        return;
    }
    // A spec type that is neither direction nor target appends nothing.
    if (move.m_specType != WAY_BY_TARGET) return;
    // Straight moves pass true and show "-" for an axis that is not used; with only X used at 100
    // the text is " 目標(100,-)". Avoid moves pass false and always show both coordinates.
    if (!bPartialTarget || (move.m_useTargetX && move.m_useTargetY)) {
        AppendFormatString(strLine, " 目標(%d,%d)", move.m_targetX, move.m_targetY);
    } else if (move.m_useTargetX) {
        AppendFormatString(strLine, " 目標(%d,-)", move.m_targetX);
    } else if (move.m_useTargetY) {
        AppendFormatString(strLine, " 目標(-,%d)", move.m_targetY);
    } else {
        AppendFormatString(strLine, " 目標(-,-)");
    }
}

}  // namespace

void MoveTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdMove& move = CommandMove(cmd);
    // When speed and distance are given, the time is estimated and shown with a trailing "?" (an
    // estimate of 2.5 shows "2.5?"). Otherwise m_time is shown.
    if (move.m_settingType == SET_SPEED_DISTANCE) {
        FormatCommandTimeText(strLine, cmd, "%0.1lf?",
                              EstimateMoveTime(move.m_speed, move.m_distance, move.m_distanceUnit));
    } else {
        FormatCommandTime(strLine, cmd, cmd.m_time);
    }
}

void MoveSettingsTail(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdMove& move = CommandMove(cmd);
    switch (move.m_settingType) {
    // The time and speed case returns here, so it never appends the unit, since it shows no
    // distance.
    case SET_TIME_SPEED:
        AppendFormatString(strLine, " 時%d 速%d", cmd.m_time, move.m_speed);
        return;
    case SET_TIME_DISTANCE:
        AppendFormatString(strLine, " 時%d 距%d", cmd.m_time, move.m_distance);
        break;
    case SET_SPEED_DISTANCE:
        AppendFormatString(strLine, " 速%d 距%d", move.m_speed, move.m_distance);
        break;
    // An unknown setting type appends nothing at all, not even the unit.
    default:
        return;
    }
    // Speed 3 and distance 40 in dots give " 速3 距40dot".
    if (move.m_distanceUnit == UNIT_DOTS) AppendFormatString(strLine, "dot");
}

void StraightMoveTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendMoveTarget(strLine, CommandMove(cmd), true);
    MoveSettingsTail(strLine, cmd);
}

void AvoidMoveTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendMoveTarget(strLine, CommandMove(cmd), false);
    MoveSettingsTail(strLine, cmd);
}

void CircleTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdMove& move = CommandMove(cmd);
    // The speed setting has no stored time, so the time is estimated from the end angle, the start
    // angle and the speed, and marked with "?".
    if (move.m_settingType == CIRCLE_SET_SPEED) {
        // The circle move keeps its end angle in the distance field.
        FormatCommandTimeText(strLine, cmd, "%0.1lf?", EstimateCircleTime(move.m_distance, move.m_angle, move.m_speed));
    } else {
        FormatCommandTime(strLine, cmd, cmd.m_time);
    }
}

void CircleTail(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdMove& move = CommandMove(cmd);
    // A setting that is neither time nor speed skips this part but still shows the angles.
    if (move.m_settingType == CIRCLE_SET_TIME) {
        AppendFormatString(strLine, " 時%d", cmd.m_time);
    } else if (move.m_settingType == CIRCLE_SET_SPEED) {
        AppendFormatString(strLine, " 速%d", move.m_speed);
    }
    // The range runs from the start angle m_angle to the end angle kept in m_distance; 0 and 360
    // give " 角0～360".
    AppendFormatString(strLine, " 角%d～%d", move.m_angle, move.m_distance);
}

void TurnTail(StringEx& strLine, const CommandRecord& cmd)
{
    AppendFormatString(strLine, " %s", RowText(TurnDirectionNames, CommandParam(cmd, 0)));
}

void JumpTimeColumn(StringEx& strLine, const CommandRecord& cmd)
{
    // A jump has no fixed duration, so its time column is always "?".
    FormatCommandTimeText(strLine, cmd, "?");
}

void JumpTail(StringEx& strLine, const CommandRecord& cmd)
{
    const int32_t nType = CommandParam(cmd, 0);
    // Type 2 shows the range from parameter 4 to parameter 2; types 0 and 1 show parameter 2
    // alone; other types append only the kind's frame.
    if (nType == JUMP_BY_SPEED) {
        AppendFormatString(strLine, " 高さ%d～%d", CommandParam(cmd, 4), CommandParam(cmd, 2));
    } else if (nType == 0 || nType == 1) {
        AppendFormatString(strLine, " 高さ%d", CommandParam(cmd, 2));
    }
}

void WarpTail(StringEx& strLine, const CommandRecord& cmd)
{
    const cEdMove& move = CommandMove(cmd);
    // The warp reuses the move block's spec type: 2 is coordinates; 0 and 1 are the direction
    // values shared with straight moves.
    AppendFormatString(strLine, " %s", RowText(WarpSettingNames, move.m_specType));
    if (move.m_specType == WARP_BY_COORDINATES) {
        AppendFormatString(strLine, " %s (%d,%d)", RowText(CoordinateTypeNames, move.m_targetType), move.m_targetX,
                           move.m_targetY);
    } else if (move.m_specType == WAY_BY_DIRECTION || move.m_specType == WAY_BY_TARGET) {
        // For these spec types the line shows the direction and the distance held in the move
        // block.
        AppendFormatString(strLine, " %s 距%d", DirectionName(move.m_direction), move.m_distance);
    }
}
