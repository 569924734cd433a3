#pragma once
// A shot or a sword swing on a stage, and the list that owns them.
//
// A shot flies by its own velocity, turned by its move kind (ShotAimTable); a
// sword is held beside its owner frame by frame and ends with its frames or its
// owner. The parameter block is shared read-only by every shot of one volley
// (copying a block allocates its field descriptors); what a shot changes of it
// (its move kind, the wave amplitude in dots) lives in the shot.
#include <cstdint>
#include <list>
#include <memory>

#include "datamodel/cEdShot.h"
#include "game/play/GameObject.h"
#include "library/core/BlockPool.h"
#include "library/core/CheckedContainers.h"

class Character;
class ShotGroupList;
class ShotObject;
struct DDSURFACEDATA;
struct ShotLaunch;

// The owning list of shots; its nodes come from a pool, so that its walks stay in
// a few chunks of memory.
typedef std::list<std::unique_ptr<ShotObject>, PoolAllocator<std::unique_ptr<ShotObject>>> ShotListBase;

const int32_t SHOT_COMMAND_KIND = 11, SWORD_COMMAND_KIND = 12;
// Move kinds of ShotAimTable (the shot move table's rows).
const int32_t SHOT_MOVE_KIND_COUNT = 10;

class ShotObject : public GameObject {
public:
    ShotObject();
    // A shot leaves its target's list when it goes.
    ~ShotObject() override;
    ShotObject(const ShotObject&) = delete;
    ShotObject& operator=(const ShotObject&) = delete;
    // Shots come from a pool of their own (a derived class of another size from
    // the heap).
    static void* operator new(size_t nSize) { return AllocatePooled<ShotObject>(nSize); }
    static void operator delete(void* p, size_t nSize) { FreePooled<ShotObject>(p, nSize); }

    // The GameObject slots a shot overrides.
    void ScaleHitBoxes(int32_t nMul) override;
    void AdjustForScale(int32_t nNewMul, int32_t nOldMul) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;

    // Sets a new shot (command kind 11) or sword (12) up for its user from the
    // volley's shared parameters and the launch record.
    void Init(int32_t nId, const Character& user, int32_t nCommandKind, std::shared_ptr<const cEdShot> pParams,
              const ShotLaunch& launch);
    // One logic step of motion bookkeeping; 1: the object has ended.
    virtual int32_t Step();
    int32_t SwordStep();
    // The range option's steps of flight (and the slowing of a short range).
    void SetRange(const ShotLaunch& launch);
    // The stage gravity, then the vertical and horizontal moves of the step.
    virtual void StepSpeeds();
    void MoveX();
    void MoveY();
    void ClampXToStage();
    // 1 when a map block stops the shot.
    virtual int32_t HitsBlock();
    // Draws at the screen rectangle; bFrozen keeps the animation where it is.
    void Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen);
    // The acceleration along a velocity, at this shot's acceleration magnitude.
    void SetAccelVector(double& dAx, double& dAy, double dVx, double dVy) const;
    // Re-aims at one character (the homing move kinds).
    void HomeStep(const Character& chara);
    // Aims the shot at a character (null: none), through the target's list.
    void SetTarget(Character* pTarget);
    // Whether a character (by id) was already hit by this sword or piercing shot.
    bool HasHit(int32_t nCharaId) const
    {
        for (int32_t n : m_lsHit)
            if (n == nCharaId) return true;
        return false;
    }

    const cEdShot& Params() const { return *m_Params; }
    // Asks for the memory a step reads, ahead of the step.
    void PrefetchForStep() const
    {
        __builtin_prefetch(&m_dX);
        __builtin_prefetch(&m_dSpeedX);
        __builtin_prefetch(&m_dVx);
        __builtin_prefetch(&m_CharaBox);
        __builtin_prefetch(&m_nMoveKind);
    }
    // Asks for what the contact pass reads (both lines of it).
    void PrefetchForContact() const
    {
        __builtin_prefetch(&m_lsHit);
        __builtin_prefetch(&m_CharaBox.m_dBottom);
    }
    bool IsSword() const { return !m_bIsShot; }

    int32_t m_nOwnerId = 0;      // the user's id (a sword: its owner, looked up every step)
    int32_t m_bIsShot = 1;       // 0: a sword
    int32_t m_nRangeSteps = 0;   // logic steps of flight left (range option)
    int32_t m_nLifeSteps = 0;    // logic steps of life left (life option)
    int32_t m_nTick = 0;         // shots: steps counted by the move kind; swords: steps of the frame
    int32_t m_nSwordFrame = 0;
    double m_dAccel = 0.0;       // acceleration magnitude
    double m_dAimSpeed = 0.0;    // speed per logic step of the move kinds
    double m_dVx = 0.0, m_dVy = 0.0;  // own velocity per logic step
    int32_t m_bAccel = 0;
    int32_t m_nAimStart = 0, m_nAimEnd = 0;  // steps at which aiming or homing starts and ends
    int32_t m_bAimDone = 0;
    double m_dWavePhase = 0.0;
    double m_dWaveSin = 0.0, m_dWaveCos = 0.0;
    // What the contact pass reads of a shot, side by side and in two cache lines
    // from m_lsHit to the box's edges (it walks every shot on every logic step).
    std::list<int32_t> m_lsHit;  // ids of the characters already hit (a sword, a piercing shot)
    std::shared_ptr<const cEdShot> m_Params;
    int32_t m_bVanish = 0;       // consumed by the contact pass
    int32_t m_bGone = 0;         // out of the contact pass (erased at its end)
    HitBox m_CharaBox;           // against characters; the main box is against blocks and shots
    Character* m_lpTarget = nullptr;  // move kinds 3 and 6 only
    int32_t m_nTargetSlot = -1;       // its index in the target's m_vTargetingShots

    // The values of the block a shot changes, kept in the shot.
    int32_t m_nMoveKind = 0;          // becomes 0 when a kept shot stops at its range's end
    int32_t m_nSize = 1;              // the block's size, 0 read as 1
    double m_dWaveAmplitude = 0.0;    // the wave's first parameter in dots (wider than the block's field)
    int32_t m_nAnimeTick = 0;         // drawn frames of the two-cell animation
    // The shot's group list of the play scene (null: in none) and its place there;
    // the destructor takes it out.
    ShotGroupList* m_pGroupList = nullptr;
    size_t m_nGroupSlot = 0;
    // Its own entry in the shot list (valid while m_bListed).
    ShotListBase::iterator m_itSelf;
    int32_t m_bListed = 0;
};

// The play scene's list of live shots and swords. Add files a shot in its group's
// list as well; Remove takes it out of both.
class ShotList : public ShotListBase {
public:
    // The group lists Add files into (the play scene's m_ShotGroups).
    CheckedVector<ShotGroupList>* m_pGroups = nullptr;
    // Appends a set-up object; returns it. At the live-shot cap nothing is added
    // (null), with one report line per stage.
    ShotObject* Add(std::unique_ptr<ShotObject> pShot);
    // Erases an object (its destructor leaves its group list and its target).
    iterator Remove(iterator it) { return erase(it); }
    void Remove(ShotObject* pShot);
};

// How many shots ahead a walk of a shot list asks for a shot's memory: shots lie
// far apart, and what a walk does with one is short.
const int32_t SHOT_PREFETCH_AHEAD = 4;

// The shot SHOT_PREFETCH_AHEAD after it in a list (or the list's end).
template <class It>
It ShotsAhead(It it, It itEnd)
{
    for (int32_t i = 0; i < SHOT_PREFETCH_AHEAD && it != itEnd; ++i) ++it;
    return it;
}

// Live shots and swords at most on a stage; further spawns are skipped.
const int32_t SHOT_LIVE_CAP = 32768;
// The report line of the cap (once per stage).
void ReportShotCap();

// The move kinds, by the shot's move kind (out of range: reported once, nothing).
typedef void (*ShotAimHandler)(ShotObject& shot);
extern const ShotAimHandler ShotAimTable[SHOT_MOVE_KIND_COUNT];
void RunShotMoveKind(ShotObject& shot);
