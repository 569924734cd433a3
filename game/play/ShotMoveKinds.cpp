// The move kinds of shots: run every logic step before the shot's velocity is
// added to its displacement. They aim once, home step by step, swing in a wave
// or let the shot fall.
#include <cmath>

#include "game/play/Character.h"
#include "game/play/CharacterLists.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotObject.h"
#include "game/base/StageLoading.h"
#include "game/play/StageReports.h"

namespace {

const double PI = 3.14159265358979323846;

enum ShotMoveKind : int32_t {
    MOVE_STRAIGHT, MOVE_AIM_HERO, MOVE_AIM_NEAREST, MOVE_AIM_TARGET, MOVE_HOME_HERO, MOVE_HOME_NEAREST,
    MOVE_HOME_TARGET, MOVE_HOME_NEAREST_AGAIN, MOVE_WAVE, MOVE_FALL
};

double LogicRate()
{
    return CurrentStage.m_dSubSteps > 0.0 ? CurrentStage.m_dSubSteps : 1.0;
}

int32_t MoveParam(const ShotObject& shot, int32_t n)
{
    return shot.Params().m_moveParams[n];
}

// Steps to fly p hbl at the aim speed (0 for a parameter or a speed of 0).
int32_t StepsFor(int32_t nHbl, double dSpeed)
{
    if (nHbl == 0 || dSpeed == 0) return 0;
    return TruncateToInt(nHbl * 16 / dSpeed);
}

// The first step of the aiming, homing and falling kinds: the aim speed and the
// steps at which they act.
void SetThresholds(ShotObject& shot, bool bHoming)
{
    if (shot.m_nTick != 0) return;
    const cEdShot& p = shot.Params();
    shot.m_dAimSpeed = (p.m_speed + p.m_speedClone * shot.m_sCloneIndex) * 0.1 / LogicRate();
    shot.m_nAimStart = StepsFor(MoveParam(shot, 0), shot.m_dAimSpeed);
    if (bHoming) shot.m_nAimEnd = StepsFor(MoveParam(shot, 1), shot.m_dAimSpeed);
}

Character* LiveHero()
{
    Hero* p = PlayerHero();
    return p && !p->m_bDead ? p : nullptr;
}

Character* LiveTarget(const ShotObject& shot)
{
    return shot.m_lpTarget && !shot.m_lpTarget->m_bDead ? shot.m_lpTarget : nullptr;
}

// The nearest character of a group (a group outside 0..7: none).
Character* NearestOfGroup(const ShotObject& shot, int32_t nGroup)
{
    if (!g_pPlayScene || nGroup < 0 || nGroup >= g_pPlayScene->m_GroupLists.Count()) return nullptr;
    return shot.FindNearestToMe(g_pPlayScene->m_GroupLists[nGroup]);
}

// The velocity from the shot's screen centre toward a character's at the aim speed.
void AimVelocity(const ShotObject& shot, const Character& chara, double& dVx, double& dVy)
{
    int32_t nDir = 0;
    dVx = shot.m_dVx;
    dVy = shot.m_dVy;
    AimSolver(dVx, dVy, nDir, &chara, shot.ScreenCentreX(), shot.ScreenCentreY(), chara.ScreenCentreX(),
              chara.ScreenCentreY(), shot.m_dAimSpeed, shot.m_bScrollSync, 0, 0);
}

void ReaimAccel(ShotObject& shot, double dVx, double dVy)
{
    if (shot.m_bAccel) shot.SetAccelVector(shot.m_dCmdSpeedX, shot.m_dCmdSpeedY, dVx, dVy);
}

void AimOnce(ShotObject& shot, int32_t nKind)
{
    SetThresholds(shot, false);
    if (shot.m_bAimDone) return;
    if (shot.m_nTick == shot.m_nAimStart) {
        shot.UpdateScreenRect();
        Character* pChara = nKind == MOVE_AIM_HERO     ? LiveHero()
                            : nKind == MOVE_AIM_NEAREST ? NearestOfGroup(shot, MoveParam(shot, 1))
                                                        : LiveTarget(shot);
        if (pChara) {
            AimVelocity(shot, *pChara, shot.m_dVx, shot.m_dVy);
            ReaimAccel(shot, shot.m_dVx, shot.m_dVy);
        }
        shot.m_bAimDone = 1;
    }
    ++shot.m_nTick;
}

void Home(ShotObject& shot, int32_t nKind)
{
    SetThresholds(shot, true);
    if (shot.m_bAimDone) return;
    if (shot.m_nTick >= shot.m_nAimEnd) {
        shot.m_bAimDone = 1;
    } else if (shot.m_nTick >= shot.m_nAimStart) {
        shot.UpdateScreenRect();
        Character* pChara = nKind == MOVE_HOME_HERO     ? LiveHero()
                            : nKind == MOVE_HOME_TARGET ? LiveTarget(shot)
                                                        : NearestOfGroup(shot, MoveParam(shot, 2));
        if (pChara) shot.HomeStep(*pChara);
    }
    ++shot.m_nTick;
}

void Straight(ShotObject&) {}
void AimAtHero(ShotObject& shot) { AimOnce(shot, MOVE_AIM_HERO); }
void AimAtNearestChara(ShotObject& shot) { AimOnce(shot, MOVE_AIM_NEAREST); }
void AimAtTarget(ShotObject& shot) { AimOnce(shot, MOVE_AIM_TARGET); }
void HomeOnHero(ShotObject& shot) { Home(shot, MOVE_HOME_HERO); }
void HomeOnNearestChara(ShotObject& shot) { Home(shot, MOVE_HOME_NEAREST); }
void HomeOnTarget(ShotObject& shot) { Home(shot, MOVE_HOME_TARGET); }

// cos and sin of an angle in degrees, exact on the four axes (a path along an axis
// swings exactly across it).
void AxisExactCosSin(double dDegrees, double& dCos, double& dSin)
{
    const double dQuarter = dDegrees / 90.0;
    if (dQuarter == std::floor(dQuarter)) {
        static const double COS[4] = {1, 0, -1, 0}, SIN[4] = {0, 1, 0, -1};
        const int32_t n = ((static_cast<int32_t>(dQuarter) % 4) + 4) % 4;
        dCos = COS[n];
        dSin = SIN[n];
        return;
    }
    dCos = std::cos(dDegrees * PI / 180.0);
    dSin = std::sin(dDegrees * PI / 180.0);
}

// The phase advances by one logic step and wraps after 360 frames.
void AdvancePhase(ShotObject& shot, double dRate)
{
    shot.m_dWavePhase += 1.0;
    if (shot.m_dWavePhase >= dRate * 360.0) shot.m_dWavePhase -= dRate * 360.0;
}

bool SignFlipped(double dBefore, double dAfter)
{
    return (dBefore < 0 && dAfter > 0) || (dBefore > 0 && dAfter < 0);
}

void ShotWaveMotion(ShotObject& shot)
{
    const int32_t nSpeed = MoveParam(shot, 1);
    // A wave speed of 0 would divide by zero: the shot flies straight.
    if (nSpeed == 0) return;
    const double dRate = LogicRate();
    const double k = nSpeed * PI / 180.0;
    if (shot.m_nTick == 0) {
        shot.m_dWaveAmplitude = MoveParam(shot, 0) * 16.0;
        shot.m_nTick = 1;
        const int32_t nStart = MoveParam(shot, 2) + (shot.m_bFacingRight ? 0 : 180);
        shot.m_dWavePhase = static_cast<double>(nStart) / nSpeed * dRate;
        const double u = k * std::cos(k * shot.m_dWavePhase / dRate) * shot.m_dWaveAmplitude / dRate;
        AdvancePhase(shot, dRate);
        double dTheta = std::atan2(shot.m_dVy, shot.m_dVx);
        if (dTheta < 0) dTheta += 2 * PI;
        AxisExactCosSin(dTheta * 180.0 / PI - 90.0, shot.m_dWaveCos, shot.m_dWaveSin);
        shot.m_dVx += u * shot.m_dWaveCos;
        shot.m_dVy += u * shot.m_dWaveSin;
    } else {
        const double a =
            -(k * std::sin(k * shot.m_dWavePhase / dRate) * (k / dRate) * shot.m_dWaveAmplitude) / dRate;
        AdvancePhase(shot, dRate);
        const double dVx = shot.m_dVx, dVy = shot.m_dVy;
        shot.m_dVx += a * shot.m_dWaveCos;
        shot.m_dVy += a * shot.m_dWaveSin;
        if (SignFlipped(dVx, shot.m_dVx)) shot.m_dVx = 0.0;
        if (SignFlipped(dVy, shot.m_dVy)) shot.m_dVy = 0.0;
    }
    ReaimAccel(shot, shot.m_dVx, shot.m_dVy);
}

void ShotFallMotion(ShotObject& shot)
{
    SetThresholds(shot, false);
    if (shot.m_bAimDone) return;
    if (shot.m_nTick >= shot.m_nAimStart) {
        shot.m_dSpeedY = shot.m_dVy;
        shot.m_bFlying = 0;
        shot.m_bAimDone = 1;
    }
    ++shot.m_nTick;
}

}  // namespace

const ShotAimHandler ShotAimTable[SHOT_MOVE_KIND_COUNT] = {
    Straight,           // "直進"
    AimAtHero,          // "主人公を狙う"
    AimAtNearestChara,  // "近いキャラを狙う"
    AimAtTarget,        // "ターゲットを狙う"
    HomeOnHero,         // "主人公へ誘導"
    HomeOnNearestChara, // "近いキャラへ誘導（対象死亡時、誘導を無効化）"
    HomeOnTarget,       // "ターゲットへ誘導"
    HomeOnNearestChara, // "近いキャラへ誘導（対象死亡時、対象を変更）": the nearest is chosen every step
    ShotWaveMotion,     // "ウェーブ"
    ShotFallMotion,     // "落下"
};

void RunShotMoveKind(ShotObject& shot)
{
    const int32_t nKind = shot.m_nMoveKind;
    if (nKind < 0 || nKind >= SHOT_MOVE_KIND_COUNT) {
        ReportOncePerStage(STAGE_REPORT_SHOT_MOVE_KIND, "Unknown shot move kind %d", nKind);
        return;
    }
    ShotAimTable[nKind](shot);
}

void ShotObject::HomeStep(const Character& chara)
{
    double dVx, dVy;
    AimVelocity(*this, chara, dVx, dVy);
    if (!m_bAccel || m_nTick == m_nAimStart) {
        m_dVx = dVx;
        m_dVy = dVy;
    }
    ReaimAccel(*this, dVx, dVy);
}
