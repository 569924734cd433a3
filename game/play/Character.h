#pragma once
// Character: the run-time object of every character on a stage, the hero of a
// player (Hero) and every placed or summoned other character (NpcCharacter). It
// carries its own copy of its definition, its flow instances and the per-group
// flags of the flow run, its status, its collision boxes, its motion and contact
// state, its character effect, and its links: the target it aims at, the
// characters that target it and the shots aimed at it.
//
// Links always go both ways: m_lpTarget is null or a character whose
// m_vTargetedBy lists this one exactly once (at m_nTargetSlot); a shot whose
// target is this character is listed in m_vTargetingShots. The lists are
// unordered (removal swaps the last entry in), so every link is made and broken
// through SetTarget / AddTargetingShot / RemoveTargetingShot, never by hand.
// A character leaves every link when it is destroyed; copies made by CopyFrom
// never carry registrations.
#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/cEdChara.h"
#include "game/play/AnimeRun.h"
#include "game/play/FlowInstance.h"
#include "game/play/EffectState.h"
#include "game/play/GameObject.h"
#include "library/core/CheckedContainers.h"

class cEdBlock;
class cEdMove;
class FlowRecord;
struct DDSURFACEDATA;
struct DrawSource;
class ItemObject;
class PlayScene;
class ShotObject;

const int32_t FLOW_GROUP_SLOTS = 27;   // flow groups 0..26
const int32_t CHARA_VARIABLES = 9;     // v0..v8

// The display state of an HP or SP gauge.
struct GaugeAnim {
    int32_t m_nFramesLeft = 0;      // frames left to show
    double m_dSliding = 0.0;        // change part still sliding, in gauge pixels (signed)
    double m_dSlidePerFrame = 0.0;
    int32_t m_nBarWidth = 0;        // value x 50 / maximum
};

// An attacker that cannot hurt the character again yet.
struct RecentAttacker {
    int32_t m_nAttacker = 0;    // its m_nId
    int32_t m_nStepsLeft = 0;
};

// Left, top, right and bottom of a rectangle in dots.
struct SavedRect {
    double m_dLeft = 0.0, m_dTop = 0.0, m_dRight = 0.0, m_dBottom = 0.0;
};

class Character : public GameObject {
public:
    Character();
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The GameObject slots a character overrides.
    using GameObject::CopyFrom;
    void AdjustForScale(int32_t nNewSize, int32_t nOldSize) override;
    void SetCentre(int32_t nX, int32_t nY) override;
    void MoveCentreTo(int32_t nX, int32_t nY, CommandInstance* pCmd) override;
    void SetCentreX(int32_t nX) override;
    void MoveCentreXTo(int32_t nX, CommandInstance* pCmd) override;
    void SetCentreY(int32_t nY) override;
    void MoveCentreYTo(int32_t nY, CommandInstance* pCmd) override;

    // Character's own slots.
    // A full copy of every field in order; the flows are relinked to the copy's own
    // definition. Links are not carried: the copy keeps its own m_vTargetedBy and
    // m_vTargetingShots, and targets the source's target through its own link.
    virtual void CopyFrom(const Character& other);
    virtual ItemObject* GetHeldItem() { return nullptr; }
    virtual int32_t OnMovedX() { return 0; }
    virtual int32_t OnMovedY() { return 0; }
    virtual int32_t MoveX() { return 0; }           // 4: remove
    virtual int32_t MoveY() { return 0; }           // 7: defeated, 8: remove
    virtual int32_t RunFlows(int32_t bDeathRun) { return 0; }  // 1: the character is out
    virtual void Jump(CommandInstance* pCmd) {}

    // Operations of the play step whose bodies come with their own code.
    // Starts every idle flow of the trigger whose conditions and key conditions hold.
    virtual void FireTrigger(int32_t nTrigger);
    // Defeat: trigger 3 and a last flow run, the score, the held item, the links
    // released and the death effect. 1 when it was cut short (a stage clear was
    // asked for, or the held item cleared the stage), else 0.
    virtual int32_t Die();
    // Once a frame before the triggers: no flow and no group started in this frame.
    virtual void ResetFlowFlags();
    // One logic step of the invincibility countdowns.
    virtual void CountInvincibility() { TickInvincibility(); }

    // HP and SP (CharacterDamage.cpp). ChangeHp: 1 when the HP reached 0 (a
    // non-forced loss does nothing to an invincible definition); ChangeSp: 1 when
    // the maximum SP is 0 or less. The gauges show the change actually applied.
    int32_t ChangeHp(int32_t nDelta, int32_t bForce, int32_t bShowGauge);
    void ShowHpChange(int32_t nDelta);
    int32_t ChangeSp(int32_t nDelta, int32_t bShowGauge);
    void ShowSpChange(int32_t nDelta);
    // Invincibility after damage: a window against every attacker and one per
    // attacker (its m_nId), in logic steps from the stage's settings.
    void StartInvincibility();
    void StartInvincibilityFrom(int32_t nAttacker);
    void TickInvincibility();
    bool IsInvincible() const { return m_nInvincible > 0; }
    bool IsImmuneTo(int32_t nAttacker) const;
    // Damage from another character's body or from a shot or sword: defence,
    // effect, knock-back and the damage and impact triggers; the ChangeHp result.
    // The caller tests IsImmuneTo first and starts the invincibility afterwards.
    int32_t TakeBodyAttack(Character& attacker);
    int32_t TakeShotHit(ShotObject& shot);
    // The knock-back of a shot (its step speeds) or a sword (its facing).
    void ImpactFromShot(const ShotObject& shot);
    // The HP and SP gauges above the character while a change is shown.
    void DrawHpGauge(DDSURFACEDATA* lpSurface);
    void DrawSpGauge(DDSURFACEDATA* lpSurface);

    // Placement: definition (null keeps m_Def), position in dots, clone index. The
    // character must be the object that stays in its list: it registers itself in
    // the hero's m_vTargetedBy.
    void InitFromPlacement(const cEdChara* pDef, double dX, double dY, int16_t sCloneIndex);
    // The body box centred in the 32 x 32 draw cell, or standing on its bottom.
    void SetBodyBoxOffsets(int32_t bBottomAligned, int32_t nWidth, int32_t nHeight);
    // At a stage cell: SetCellX then SetCellY.
    void PlaceAt(int32_t nColumn, int32_t nRow);
    void SetCellX(int32_t nColumn);
    void SetCellY(int32_t nRow);

    // Flows (the flow run time): replace, delete, copy and relink instances.
    void BuildFlows(const CheckedVector<FlowRecord>& cgFlows, int32_t nFacing, int32_t bInsert, int32_t nPosition);
    void DeleteFlow(int32_t nIndex);
    int32_t DeleteFlows(int32_t nId);
    void AssignFlows(const CheckedVector<FlowInstance>& cgFlows);
    void RelinkFlows();
    // m_nFlowTriggers anew from the flows (BuildFlows and RelinkFlows call it).
    void NoteFlowTriggers();
    // The bit of a trigger in m_nFlowTriggers: one per trigger below 63, bit 63 for
    // every higher one.
    static uint64_t FlowTriggerBit(int32_t nTrigger)
    {
        return uint64_t(1) << (nTrigger >= 0 && nTrigger < 63 ? nTrigger : 63);
    }
    void StartPreRollAnimes();
    // One flow run, the part every character shares: the command animations due,
    // then one logic step of every running flow (in a death run only the death
    // flows). 1 when the run ended at once: HP at 0 or below outside a death run,
    // or, with bVanishEnds, the character vanished. The play scene's current
    // character, flow and command are clear afterwards in every case.
    int32_t StepFlows(int32_t bDeathRun, int32_t bVanishEnds);
    // The end of a flow run that did not end at once: pending deletions, then the
    // groups whose end was noted.
    void EndFlowRun();
    // StepFlows, then EndFlowRun unless the run ended at once; its result.
    int32_t RunFlowsOnce(int32_t bDeathRun, int32_t bVanishEnds);
    // The flow's key conditions against player 1's input, with the edge detection
    // that starts a flow once per press unless it may repeat while held.
    bool FlowKeyConditionsHold(FlowInstance& flow);
    // FireTrigger's work once some flow has the trigger: every idle flow of it whose
    // conditions hold starts.
    void StartFlowsOf(PlayScene* pScene, int32_t nTrigger);
    // The basic animation set: the pattern lists rebuilt from an AnimeSet record.
    void SetBasicAnimeSet(int16_t nIndex, int32_t bForce);

    // Drawing (CharacterDraw.cpp). Draw: the normal draw of a live character;
    // DrawDying: the defeat drawing, 1 when it has ended; AdvanceCharaEffect: the
    // effect routine without drawing. noStep holds the animation.
    void Draw(DDSURFACEDATA* lpSurface, int32_t bNoStep);
    int32_t DrawDying(DDSURFACEDATA* lpSurface, int32_t bHoldEnd);
    void AdvanceCharaEffect(int32_t bNoStep);
    // The frame to show: the base pattern, or the animation run that wins.
    int32_t CurrentAnimeFrame(int32_t bNoStep);
    // The animation runs started by the flow of a key (its serial).
    void RemoveAnimeRuns(int32_t nKey);
    void PauseAnimeRuns(int32_t nKey);
    void ResumeAnimeRuns(int32_t nKey);
    // The cell offset of the graphic (its shift and the animation set's flying,
    // block and invincible shifts) and the invincibility modulation of the source.
    int32_t GraphicNumber(DrawSource& source) const;
    // The draw source of the current picture (frame added to the column).
    void BuildDrawSource(DrawSource& source, int32_t nFrame) const;
    // The picture into a work surface at (0, 0) at its draw size: a plain copy of
    // the drawn sheet with its modulation, or stretched from the plain copy.
    void DrawToWork(DDSURFACEDATA* lpWork, const DrawSource& source) const;
    void DrawScaledToWork(DDSURFACEDATA* lpWork, const DrawSource& source) const;
    // The size multiplier of the definition (1 for a normal character).
    // A size outside 1..10 (a damaged file, a status change) counts as 1.
    int32_t GiantSize() const { return m_Def.m_cGiant < 1 || m_Def.m_cGiant > 10 ? 1 : m_Def.m_cGiant; }

    // Links.
    // Leaves the old target's list, then joins the new one's (null: no target).
    void SetTarget(Character* pTarget);
    void AddTargetingShot(ShotObject* pShot);
    void RemoveTargetingShot(ShotObject* pShot);
    // Breaks every link: own target, the characters that target it, the shots
    // aimed at it.
    void ReleaseLinks();

    // Movement commands (CharacterMovement.cpp).
    int32_t FacingFixed() const { return m_Def.m_bFixedDirection != 0; }
    int32_t ResolveDirection(int32_t nDir) const;
    void DirectionVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nDir) const;
    void AngledVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nDir, int32_t nAngle) const;
    void TargetVelocity(double& vx, double& vy, int32_t& nRequest, double s, int32_t nTx, int32_t nTy,
                        const cEdMove& mv, int32_t& nRemaining) const;
    void ApplyMove(double vx, double vy, int32_t nRequest, CommandInstance& cmd, const cEdMove& mv, int32_t bForce);
    void AimAt(CommandInstance& cmd, const cEdMove& mv, Character* pTarget, double dX, double dY);
    void AvoidOffscreen(CommandInstance& cmd, const cEdMove& mv);
    void GroundTurnCheck(CommandInstance& cmd, const cEdMove& mv);
    // Motion (CharacterMovement.cpp).
    double JumpSpeed(double dHeight) const;
    double JumpSpeedHbl(int8_t cHbl) const;
    int32_t JumpTimeTenths(int8_t cHbl) const;
    double DecelerationFor(int16_t nValue) const;
    void ClearContactFlags();
    void ApplyGravity();
    bool StandsOnSomething() const;
    void LandOnBlock();
    void HitCeiling();
    void LeaveBlockChara(int32_t bFlag);
    void SavePreviousRect();
    void RestorePreviousRect();
    void ApplyImpact(int8_t cStrength, double dx, double dy);
    void ImpactFromCharacter(const Character& attacker);
    void UpdateImpactY();
    void DecayImpactX();
    void DecayImpactY();
    void UpdateScreenRectSnapped();
    // After a flow run: the resting animation when no move command chose one.
    void SettleAnimation();
    int32_t m_bDecelX = 1, m_bDecelY = 1;   // the move-command speeds decelerate

    Character* m_lpTarget = nullptr;
    std::vector<Character*> m_vTargetedBy;
    std::vector<ShotObject*> m_vTargetingShots;
    cEdChara m_Def;
    int32_t m_nFlowSerial = 0;
    CheckedVector<FlowInstance> m_vFlows;
    // The triggers some flow answers to (FlowTriggerBit): a trigger that no flow has
    // is answered by one test, as most triggers fire for every character on every step.
    uint64_t m_nFlowTriggers = 0;
    CheckedVector<uint8_t> m_vGroupRunning;
    CheckedVector<uint8_t> m_vGroupEnded;
    CheckedVector<uint8_t> m_vGroupStarted;
    int32_t m_bGroupsEnded = 0;
    int32_t m_bFlowsToDelete = 0;
    double m_dHomeX = 0.0, m_dHomeY = 0.0;
    int32_t m_bMovedThisFrame = 0;
    double m_dImpactX = 0.0, m_dImpactY = 0.0;
    int32_t m_bImpacted = 0;
    double m_dPrevImpactY = 0.0;
    int32_t m_bMoveDisabled = 0;
    int32_t m_nLastBlockSide = 0;
    int32_t m_bFalling = 0;
    int32_t m_bJumpStarted = 0;
    int32_t m_bJumping = 0;
    int32_t m_bRiseOver = 0;
    int32_t m_nAirSteps = 0;
    const cEdBlock* m_lpGroundBlock = nullptr;
    const cEdBlock* m_lpLastGroundBlock = nullptr;
    const cEdBlock* m_lpPrevLastGroundBlock = nullptr;
    int32_t m_nStepCounter = 0;  // block grace: not crushed while it runs
    int32_t m_bDead = 0;
    int32_t m_nDeathFrames = 0;
    int32_t m_bContactL = 0, m_bContactR = 0, m_bContactU = 0, m_bContactD = 0;
    int32_t m_bLeftBlockChara = 0;
    int32_t m_bOnBlockChara = 0;
    int32_t m_nRiddenId = 0;
    double m_dRiddenX = 0.0, m_dRiddenY = 0.0, m_dRiddenRight = 0.0, m_dRiddenBottom = 0.0;
    SavedRect m_PrevRect;
    int32_t m_nHp = 0;
    GaugeAnim m_HpGauge;
    int32_t m_nSp = 0;
    GaugeAnim m_SpGauge;
    CheckedVector<int32_t> m_vVars;
    int32_t m_nInvincible = 0;
    std::list<RecentAttacker> m_lsRecentAttackers;
    std::list<AnimeRun> m_lsAnimeRuns;
    EffectState m_Effect;
    int32_t m_bVanished = 0;
    int32_t m_bAppearLatched = 0;  // its appearance conditions held once (with the latch)
    int32_t m_nSightDots = 0;
    HitBox m_BodyBox;
    HitBox m_ShotBox;

    // Bookkeeping of the links and lists (never copied).
    int32_t m_nTargetSlot = -1;                // own index in m_lpTarget->m_vTargetedBy
    CharacterGroupList* m_pGroupList = nullptr;  // the group list that holds it
    int32_t m_nGroupSlot = -1;                 // its index there
    uint32_t m_nGroupSeq = 0;                  // its order there (earlier wins ties)
    int32_t m_nIndexCell = -1;                 // its cell in that list's index, -1: not filed
    int32_t m_nIndexSlot = -1;                 // its index in that cell
    int32_t m_nIndexedX = 0, m_nIndexedY = 0;  // the screen centre it is filed under
    int32_t m_nIndexedOn = 0;                  // the on-screen flag it is filed under
    int32_t m_nPartSlot = -1;                  // its index among the members filed with that flag
};
