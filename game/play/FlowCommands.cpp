// The command handlers of characters' flows: the table indexed by the command
// kind, the move starts run when a flow is built, and the movement commands.
// A movement command never moves the character: it adds this step's velocity to
// the step speed (or, with inertia, to the move-command speed) and may ask for a
// facing; the character's motion and block contact apply it afterwards.
#include "game/play/FlowCommands.h"
#include "game/play/PresentationCommands.h"

#include <cmath>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/cEdMove.h"
#include "game/play/ActionCommands.h"
#include "game/play/Character.h"
#include "game/play/FlowInstance.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "library/sound/SoundRequest.h"

namespace {

const double PI = 3.14159265358979323846;

// Logic sub-steps per frame, never below 1, so the periods and phases scaled by it stay non-zero.
int32_t LogicStepsOf()
{
    return CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1;
}

// The command repeat period: 1/10 s of logic steps.
int32_t RepeatPeriod()
{
    return 6 * LogicStepsOf();
}

// A parameter past the end of the record's list reads as 0.
int32_t ParamOf(const CommandRecord& rec, int32_t n)
{
    return n < rec.m_params.Count() ? rec.m_params[n] : 0;
}

void NoCommand(Character*, CommandInstance*) {}

// Works out the velocity once on the first step, then reuses it; the later steps only drop
// vertical speed on the ground and may mirror it.
void CmdStraightMove(Character* ch, CommandInstance* ci)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    if (!ci->m_bStarted) {
        ci->m_bStarted = 1;
        // Spec type 0 moves by direction (or by angle when one is set); any other spec type aims
        // at the target offset from StartStraightMove.
        if (mv.m_specType == 0) {
            if (ci->m_nAngle == 0)
                ch->DirectionVelocity(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, ci->m_dSpeed, ci->m_cDirection);
            else
                ch->AngledVelocity(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, ci->m_dSpeed, ci->m_cDirection,
                                   ci->m_nAngle);
        } else {
            ch->TargetVelocity(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, ci->m_dSpeed, ci->m_nTargetX,
                               ci->m_nTargetY, mv, ci->m_nRemaining);
        }
    } else {
        if (!ch->m_bFlying) ci->m_dVy = 0.0;
        // With reverse-on-turn, a facing change since the last step negates both components;
        // m_nLastFacing is saved after ApplyMove for the next comparison.
        if (mv.m_reverseOnTurn && ch->FacingFixed() && ch->m_bFacingRight != ci->m_nLastFacing) {
            ci->m_dVx = -ci->m_dVx;
            ci->m_dVy = -ci->m_dVy;
        }
    }
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, *ci, mv, 0);
    ci->m_nLastFacing = ch->m_bFacingRight;
}

void CmdGroundTurnMove(Character* ch, CommandInstance* ci)
{
    if (ch->m_bFlying) return;
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    // With no impact speed the character runs GroundTurnCheck; under an impact it only moves along
    // its facing at the command speed and asks for no facing.
    if (ch->m_dImpactX == 0.0 && ch->m_dImpactY == 0.0) {
        ch->GroundTurnCheck(*ci, mv);
    } else {
        ci->m_dVx = ch->FacingSign() * ci->m_dSpeed;
        ci->m_dVy = 0.0;
        ci->m_nFacingRequest = 0;
    }
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, *ci, mv, 1);
}

// One phase's share of a circle: the phase advances by w and wraps at a turn.
double CircleTerm(double& dPhase, double dStep, double dOffset, double dRadius, int32_t nSteps)
{
    // The phase is kept in degrees times nSteps and wraps at 360 * nSteps. Example: nSteps 1,
    // phase 0, offset 0 gives PI / 180 * radius; offset 270 or 90 gives about 0, so x and y run a
    // quarter turn apart.
    const double t = PI / 180.0 * std::cos(PI / 180.0 * (dPhase / nSteps + dOffset)) * dRadius / nSteps;
    dPhase += dStep;
    if (dPhase >= 360.0 * nSteps) dPhase -= 360.0 * nSteps;
    return t;
}

void CmdCircleMove(Character* ch, CommandInstance* ci)
{
    // m_nInterval is radius * 16 * nSteps from StartCircleMove, so a radius of 0 moves nothing.
    if (ci->m_nInterval == 0) return;
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    const int32_t nSteps = LogicStepsOf();
    if (!ci->m_bStarted) {
        ci->m_bStarted = 1;
        ci->m_dPhaseX = ci->m_dPhaseY = ci->m_nStartPhase;
    }
    // Directions 2 and 3 are rotations relative to the facing, resolved to 0 or 1 again at each
    // step.
    int32_t nRotation = ci->m_cDirection;
    if (nRotation == 2) nRotation = ch->m_bFacingRight ? 1 : 0;
    else if (nRotation == 3) nRotation = ch->m_bFacingRight ? 0 : 1;
    // The phase advances by speed * nSteps units, that is m_dSpeed degrees per step.
    const double w = ci->m_dSpeed * nSteps;
    ci->m_dVx = ci->m_dVy = 0.0;
    if (!mv.m_noHorizontal) ci->m_dVx = -CircleTerm(ci->m_dPhaseX, w, 0, ci->m_nInterval, nSteps) * ci->m_dSpeed;
    // Only a flying character gets the vertical term; a grounded one circles along x alone.
    if (ch->m_bFlying && !mv.m_noVertical)
        ci->m_dVy = -CircleTerm(ci->m_dPhaseY, w, nRotation == 0 ? 270 : 90, ci->m_nInterval, nSteps) * ci->m_dSpeed;
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, 0, *ci, mv, 0);
}

// Aims once on the first step; the later steps reuse that velocity unless the aim never completed.
void CmdChargeMove(Character* ch, CommandInstance* ci)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    if (!ci->m_bStarted) {
        ci->m_bStarted = 1;
        Character* pTarget = ch->m_lpTarget;
        if (!pTarget) {
            ci->m_dVx = ci->m_dVy = 0.0;
            return;
        }
        // A dead target returns with m_nStepCount still 0, so like a missing target it never
        // moves.
        if (pTarget->m_bDead) return;
        if (ch->m_bFlying) {
            double x = pTarget->ScreenCentreX(), y = pTarget->ScreenCentreY();
            pTarget->TargetPoint(x, y, *ci);
            ch->AimAt(*ci, mv, pTarget, x, y);
        } else if (mv.m_noHorizontal) {
            ci->m_dVx = 0.0;
        } else {
            ch->HomingStepX(*ci, pTarget, pTarget->ScreenCentreX() + ci->m_nTargetX, ch->m_bScrollSync, mv.m_noJitter);
        }
        // Aimed: the later steps carry the velocity (a charge that found no target
        // moves nothing, not even the animation).
        ci->m_nStepCount = 1;
    } else {
        if (!ci->m_nStepCount) return;
        if (!ch->m_bFlying) ci->m_dVy = 0.0;
    }
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, *ci, mv, 0);
}

// The homing point of a target: its target point when flying, else the centre x
// of its screen rectangle plus the offset.
FlowPoint HomingPoint(const Character& ch, const Character& target, const CommandInstance& ci)
{
    FlowPoint p;
    p.m_dX = target.ScreenCentreX();
    p.m_dY = target.ScreenCentreY();
    if (ch.m_bFlying) target.TargetPoint(p.m_dX, p.m_dY, ci);
    else p.m_dX += ci.m_nTargetX;
    return p;
}

void HomeOn(Character* ch, CommandInstance* ci, const cEdMove& mv, Character* pTarget, const FlowPoint& p)
{
    if (ch->m_bFlying) ch->AimAt(*ci, mv, pTarget, p.m_dX, p.m_dY);
    else ch->HomingStepX(*ci, pTarget, p.m_dX, ch->m_bScrollSync, mv.m_noJitter);
}

// Without an interval the character aims at the target's current point every step. With one, the
// first step stores and aims at the current point, and every nth step aims at the stored point and
// replaces it, so the aim lags one interval; steps between keep the last velocity.
void CmdHomingMove(Character* ch, CommandInstance* ci)
{
    Character* pTarget = ch->m_lpTarget;
    if (!pTarget || pTarget->m_bDead) return;
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    if (!ch->m_bFlying) {
        if (mv.m_noHorizontal) return;
        ci->m_dVy = 0.0;
    }
    const int32_t n = ci->m_nInterval;
    const FlowPoint now = HomingPoint(*ch, *pTarget, *ci);
    if (n <= 0) {
        HomeOn(ch, ci, mv, pTarget, now);
    } else if (ci->m_nStepCount == 0) {
        ci->m_lsTargetPoints.clear();
        ci->m_lsTargetPoints.push_back(now);
        HomeOn(ch, ci, mv, pTarget, now);
    } else if (ci->m_nStepCount % n == 0) {
        // The point of n steps ago: the character follows the target's path.
        const FlowPoint old = ci->m_lsTargetPoints.empty() ? now : ci->m_lsTargetPoints.front();
        HomeOn(ch, ci, mv, pTarget, old);
        ci->m_lsTargetPoints.push_back(now);
        // The list holds one point after each push and pop. Example: n 12; at step 12 the aim is
        // the point of step 0, and the point of step 12 is kept for step 24.
        if (ci->m_lsTargetPoints.size() > 1) ci->m_lsTargetPoints.pop_front();
    }
    if (!ch->m_bFlying) ci->m_dVy = 0.0;
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, ci->m_nFacingRequest, *ci, mv, 0);
    ++ci->m_nStepCount;
}

void CmdOffscreenAvoidMove(Character* ch, CommandInstance* ci)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    ch->AvoidOffscreen(*ci, mv);
    if (!ch->m_bFlying) ci->m_dVy = 0.0;
    ch->ApplyMove(ci->m_dVx, ci->m_dVy, 0, *ci, mv, 0);
    ++ci->m_nStepCount;
}

// Clears impact, command and step speeds and sets m_bMoveDisabled; it never calls ApplyMove.
void CmdStopMove(Character* ch, CommandInstance*)
{
    ch->m_dImpactX = ch->m_dImpactY = 0.0;
    ch->m_dCmdSpeedX = ch->m_dCmdSpeedY = 0.0;
    ch->m_dSpeedX = ch->m_dSpeedY = 0.0;
    ch->m_bMoveDisabled = 1;
}

void CmdChangeDirection(Character* ch, CommandInstance* ci)
{
    // Does nothing unless FacingFixed() is true.
    if (!ch->FacingFixed()) return;
    // The turn happens only at count 0; the counter wraps at RepeatPeriod, so with 2 sub-steps it
    // turns every 12 calls.
    if (ci->m_nStepCount == 0) {
        const CommandRecord& rec = *ci->m_lpCommand;
        const Character* pTarget = ch->m_lpTarget;
        const int32_t nChoice = ParamOf(rec, 0);
        // The sound comes first: a turn toward or away from a missing target plays
        // it and does nothing more (the counter stays, so it is tried again).
        if (rec.m_sound) PlayUserSound(rec.m_sound);
        if ((nChoice == 2 || nChoice == 3) && !pTarget) return;
        // Centres use the world x plus half the width, not the screen rectangle.
        const auto centre = [](const Character& c) { return c.m_dX + (c.m_nWidth >> 1); };
        switch (nChoice) {
        case 0: ch->m_bFacingRight = 0; break;
        case 1: ch->m_bFacingRight = 1; break;
        case 2: ch->m_bFacingRight = centre(*pTarget) > centre(*ch) ? 1 : 0; break;
        case 3: ch->m_bFacingRight = centre(*pTarget) > centre(*ch) ? 0 : 1; break;
        case 4:
            // Only a last block side of 0 or 1 turns the character; any other value keeps the
            // facing.
            if (ch->m_nLastBlockSide == 0) ch->m_bFacingRight = 0;
            else if (ch->m_nLastBlockSide == 1) ch->m_bFacingRight = 1;
            break;
        case 5:
            if (ch->m_nLastBlockSide == 0) ch->m_bFacingRight = 1;
            else if (ch->m_nLastBlockSide == 1) ch->m_bFacingRight = 0;
            break;
        default: break;
        }
    }
    if (++ci->m_nStepCount >= RepeatPeriod()) ci->m_nStepCount = 0;
}

void CmdJump(Character* ch, CommandInstance* ci)
{
    ch->Jump(ci);
    ++ci->m_nStepCount;
}

// Move starts, run when a flow is built (facing f at the build).
void TargetFromMove(CommandInstance* ci, const cEdMove& mv, int32_t nFacing)
{
    // Tiles of 32 plus dots. Example: tile 2 and dot 5 give 69; with facing and mirror-x it
    // becomes -69.
    ci->m_nTargetX = mv.m_targetXDot + mv.m_targetX * 32;
    ci->m_nTargetY = mv.m_targetYDot + mv.m_targetY * 32;
    if (nFacing) {
        if (mv.m_mirrorX) ci->m_nTargetX = -ci->m_nTargetX;
        if (mv.m_mirrorY) ci->m_nTargetY = -ci->m_nTargetY;
    }
}

void ConvertUnlessTimeAndSpeed(CommandInstance* ci, const cEdMove& mv, int32_t nClone)
{
    // Setting type 0 keeps both speed and time as given; the other types derive one from the
    // distance.
    if (mv.m_settingType != 0) ci->ConvertSpeedTime(ci->m_lpCommand, nClone);
}

void StartStraightMove(CommandInstance* ci, Character* ch, int32_t nFacing)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    const int32_t nClone = ch->m_sCloneIndex;
    // Example: angle 30 with clone step 100 for clone 2 gives 230; mirrored with facing, 130.
    int32_t nAngle = mv.m_angle + mv.m_angleClone * nClone;
    if (mv.m_mirrorRotation && nFacing) nAngle = 360 - nAngle;
    while (nAngle >= 360) nAngle -= 360;
    ci->m_nAngle = nAngle;
    if (mv.m_specType == 1) TargetFromMove(ci, mv, nFacing);
    ConvertUnlessTimeAndSpeed(ci, mv, nClone);
}

void StartChargeMove(CommandInstance* ci, Character* ch, int32_t nFacing)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    TargetFromMove(ci, mv, nFacing);
    ConvertUnlessTimeAndSpeed(ci, mv, ch->m_sCloneIndex);
}

void StartHomingMove(CommandInstance* ci, Character* ch, int32_t nFacing)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    TargetFromMove(ci, mv, nFacing);
    // The homing interval counts logic steps, so the re-aim period stays the same in frames at any
    // sub-step count.
    ci->m_nInterval = (mv.m_extra + mv.m_extraClone * ch->m_sCloneIndex) * LogicStepsOf();
    ConvertUnlessTimeAndSpeed(ci, mv, ch->m_sCloneIndex);
}

void StartTurnMove(CommandInstance* ci, Character* ch, int32_t)
{
    ConvertUnlessTimeAndSpeed(ci, *ci->m_lpCommand->GetMove(), ch->m_sCloneIndex);
}

void StartCircleMove(CommandInstance* ci, Character* ch, int32_t nFacing)
{
    const cEdMove& mv = *ci->m_lpCommand->GetMove();
    const int32_t nClone = ch->m_sCloneIndex;
    const int32_t nSteps = LogicStepsOf();
    int32_t b = 0;
    // Mirror-x adds 180 degrees to both phases and flips rotation 0 and 1; mirror-y flips it
    // again, so with both set only the phase shift remains.
    if (nFacing) {
        if (mv.m_mirrorX) {
            b = 180;
            if (ci->m_cDirection == 0 || ci->m_cDirection == 1) ci->m_cDirection = static_cast<int8_t>(1 - ci->m_cDirection);
        }
        if (mv.m_mirrorY && (ci->m_cDirection == 0 || ci->m_cDirection == 1))
            ci->m_cDirection = static_cast<int8_t>(1 - ci->m_cDirection);
    }
    int32_t nRadius = mv.m_extra + mv.m_extraClone * nClone;
    // The radius is clamped to 0..20 before scaling by 16 and the sub-steps.
    nRadius = nRadius < 0 ? 0 : nRadius > 20 ? 20 : nRadius;
    ci->m_nInterval = nRadius * 16 * nSteps;
    ci->m_nStartPhase = (b + mv.m_angle + mv.m_angleClone * nClone) * nSteps;
    ci->m_nEndPhase = (b + mv.m_distance + mv.m_distanceClone * nClone) * nSteps;
    const int32_t nSpan =
        mv.m_distance > mv.m_angle ? ci->m_nEndPhase - ci->m_nStartPhase : ci->m_nStartPhase - ci->m_nEndPhase;
    if (mv.m_settingType == 0) {
        // Example: angle 0, distance 360, nSteps 1, duration 60 give a speed of 6, so one turn
        // takes 60 steps.
        ci->m_dSpeed = ci->m_nDuration != 0 ? static_cast<double>(nSpan) / ci->m_nDuration / nSteps : 0.0;
    } else if (ci->m_dSpeed != 0.0) {
        ci->m_nDuration = std::abs(static_cast<int32_t>(std::floor(nSpan / ci->m_dSpeed / nSteps)));
    }
}

void StartJumpMove(CommandInstance* ci, Character* ch, int32_t)
{
    CommandRecord& rec = *ci->m_lpCommand;
    // The height is parameter 2 cut to a signed byte. The jump time is written back into the
    // record itself, then scaled to logic steps: 5 tenths at 1 sub-step give 30.
    const int8_t cHeight = static_cast<int8_t>(ParamOf(rec, 2));
    ci->m_dSpeed = ch->JumpSpeedHbl(cHeight);
    rec.m_time = static_cast<int16_t>(ch->JumpTimeTenths(cHeight));
    ci->m_nDuration = rec.m_time * LogicStepsOf() * 6;
}

}  // namespace

// Indexed by the kind from EquivalentCharaKind; HandledKind rejects kinds outside 0..36.
const CommandHandler CommandHandlerTable[COMMAND_HANDLER_COUNT] = {
    NoCommand,               // 0
    NoCommand,               // 1 wait: the command only lasts its duration
    CmdStraightMove,         // 2
    CmdGroundTurnMove,       // 3
    CmdCircleMove,           // 4
    CmdChargeMove,           // 5
    CmdHomingMove,           // 6
    CmdOffscreenAvoidMove,   // 7
    CmdStopMove,             // 8
    CmdChangeDirection,      // 9
    CmdJump,                 // 10
    CmdShot,                 // 11
    CmdSword,                // 12
    CmdSummonBlock,          // 13
    CmdSummonChara,          // 14
    CmdSummonItem,           // 15
    CmdFlowOperation,        // 16
    CmdStageClear,           // 17
    CmdGameWait,             // 18
    CmdMessage,              // 19
    CmdWarp,                 // 20
    CmdSetTarget,            // 21
    CmdStatusOperation,      // 22
    CmdStatusOperation2,     // 23
    CmdAcquireItem,          // 24
    CmdChangeGraphic,        // 25
    CmdChangeBasicAnimeSet,  // 26
    CmdRunAnime,             // 27
    CmdRunEffect,            // 28
    CmdRunCharaEffect,       // 29
    CmdRunScreenEffect,      // 30
    CmdShowPicture,          // 31
    CmdChangeScreenColour,   // 32
    CmdChangeBackground,     // 33
    CmdPlaySoundEffect,      // 34
    CmdPlayBgm,              // 35
    CmdRunCode,              // 36
};

// Only kinds 2 to 7 and 10 have a start; the unlisted trailing entries are null.
const MoveStart MoveStartTable[COMMAND_HANDLER_COUNT] = {
    nullptr, nullptr, StartStraightMove, StartTurnMove, StartCircleMove, StartChargeMove, StartHomingMove,
    StartTurnMove, nullptr, nullptr, StartJumpMove,
};

namespace {
// The character kind of a command; -1 when it lies outside the table. Kinds that
// move by their move block wait without one.
int32_t HandledKind(const CommandInstance* pCmd)
{
    if (!pCmd || !pCmd->m_lpCommand) return -1;
    const CommandRecord& rec = *pCmd->m_lpCommand;
    const int32_t nKind = EquivalentCharaKind(rec.m_family, rec.m_kind);
    if (nKind < 0 || nKind >= COMMAND_HANDLER_COUNT) return -1;
    // A movement kind with no move block is skipped, since its handler reads the move block.
    if (nKind >= CMD_FIRST_MOVE_KIND && nKind <= CMD_LAST_MOVE_KIND && !rec.GetMove()) return -1;
    return nKind;
}
}  // namespace

// A null character or an unhandled command does nothing.
void DispatchFlowCommand(Character* pChara, CommandInstance* pCmd)
{
    const int32_t nKind = pChara ? HandledKind(pCmd) : -1;
    if (nKind >= 0) CommandHandlerTable[nKind](pChara, pCmd);
}

void RunMoveStart(CommandInstance* pCmd, Character* pChara, int32_t nFacing)
{
    const int32_t nKind = pChara ? HandledKind(pCmd) : -1;
    if (nKind >= 0 && MoveStartTable[nKind]) MoveStartTable[nKind](pCmd, pChara, nFacing);
}

void PlayCommandSound(const Character& chara, const CommandRecord& rec)
{
    // Sound 0 plays nothing; an on-screen-only sound plays only while the character is on screen.
    if (rec.m_sound == 0) return;
    if (rec.m_soundOnScreenOnly && !chara.m_bOnScreen) return;
    PlayUserSound(rec.m_sound);
}
