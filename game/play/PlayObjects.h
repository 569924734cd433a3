#pragma once
// The objects that live on a stage, as far as the play step and the stage set-up
// handle them: their rectangles, lifetimes, activity, groups and links. What they
// do in a step (their flows, moves, contacts and drawing) comes with their own
// code; until then each operation here is neutral: it changes nothing and
// answers "nothing happened".
//
// Objects are built in their lists and never copied there, so that links made
// while one is set up (targets, owners, group lists) point at the kept object.
#include <climits>
#include <cstdint>
#include <list>
#include <memory>

#include "datamodel/StageSubRecord.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/CheckedContainers.h"

const int32_t UNLIMITED_LIFETIME = INT32_MAX;
const int32_t GROUP_COUNT = 8;

// One cell of the map: the block in it, its run-time words.
struct MapCell {
    cEdBlock m_Block;            // the block definition of the cell
    int32_t m_nBlock = 0;        // non-zero where a block is
    uint8_t m_cLayer = 0;        // drawing layer
    uint8_t m_cHidden = 0;
    int32_t m_bLatched = 0;      // the appearance conditions held once (with latch)
    int32_t m_nRunWords[3] = {0, 0, 0};  // the third: the cell is fixed
};

struct ObjectRect {
    double m_dLeft = 0.0;
    double m_dTop = 0.0;
    double m_dRight = 31.0;   // inclusive
    double m_dBottom = 31.0;

    void MoveBy(double dX, double dY)
    {
        m_dLeft += dX;
        m_dRight += dX;
        m_dTop += dY;
        m_dBottom += dY;
    }
};

class GameObject {
public:
    virtual ~GameObject() = default;

    // Outside the removal area (or the world): to be removed.
    bool IsOutsideArea(const StageSubRecord& area) const;
    // Strict: inside the world; else inside the stage proper on both axes.
    bool IsInsideArea(int32_t bStrict) const;
    // Overlaps the view.
    bool IsOnScreen() const;
    // Centres a 32 x 32 rectangle on a point.
    void CentreAt(double dX, double dY);

    ObjectRect m_Rect;
    ObjectRect m_ScreenRect;   // the rectangle in view coordinates
    int32_t m_nSerial = 0;
    int32_t m_bActive = 0;     // its appearance conditions hold
    int32_t m_bOnScreen = 0;
    int32_t m_bNeverRemoved = 0;
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
};

class Character : public GameObject {
public:
    // Neutral operations (see the file's note).
    virtual void FireTrigger(int32_t nTrigger) { (void)nTrigger; }
    virtual int32_t RunFlows() { return 0; }    // 1: the character is out
    virtual int32_t MoveX() { return 0; }       // 4: remove
    virtual int32_t MoveY() { return 0; }       // 7: defeated, 8: remove
    virtual int32_t Die() { return 0; }         // 1: the stage ends
    virtual void ResetFlowFlags() {}
    virtual void CountInvincibility() {}
    virtual void ApplyGravity() {}
    virtual void DecayKnockBackX() {}
    virtual void DecayKnockBackY() {}
    // The screen rectangle from the view position, snapped to whole dots.
    void UpdateScreenRect(double dViewX, double dViewY);

    cEdChara m_Def;
    int32_t m_nGroup = 0;
    int32_t m_bDefeated = 0;
    int32_t m_bVanished = 0;     // gone by status operation 2
    int32_t m_bBlockChara = 0;
    int32_t m_bOnGround = 0;
    int32_t m_bActsThisFrame = 0;
    int32_t m_bContactL = 0, m_bContactR = 0, m_bContactU = 0, m_bContactD = 0;
    ObjectRect m_PrevRect;
    int32_t m_nStepCounter = 0;  // block grace: not crushed while it runs
    int32_t m_nHp = 0;
    double m_dSpeedX = 0.0, m_dSpeedY = 0.0, m_dCmdSpeedX = 0.0;
    Character* m_pTarget = nullptr;
    Character* m_pOwner = nullptr;
    std::list<Character*> m_Children;
    int32_t m_nAnimePattern = 0;
};

class Hero : public Character {
public:
    // At a map point (the centre of its cell).
    void InitFromPlacement(const cEdChara& def, int32_t nSerial, double dX, double dY);
    virtual int32_t JumpSpeedHbl(int8_t cHbl) const { return -cHbl; }
    virtual void FollowGround() {}

    int32_t m_bFlying = 0;
    int32_t m_bFalling = 0;
    int32_t m_bJumping = 0, m_bJumpStarted = 0, m_bJumpReady = 0, m_nJumpHoldSteps = 0;
    int32_t m_bJumpForbidden = 0;
    MapCell* m_lpGroundBlock = nullptr;
    MapCell* m_lpLastGroundBlock = nullptr;
    MapCell* m_lpPrevLastGroundBlock = nullptr;
    int32_t m_bOnActionBlock = 0;   // steps left of the block action
    int32_t m_nItemBlockPause = 0;
    int32_t m_nBlockAction = 0;
    double m_dBlockActionValue = 0.0;
};

class ItemObject;

class NpcCharacter : public Character {
public:
    void InitFromPlacement(int32_t nSerial, const cEdChara& def, ItemObject* pHeld, double dX, double dY,
                           int32_t nClone);
    void PlaceAtCell() {}
    virtual void CheckActionRange(CheckedVector<uint8_t>& cgGroups) { (void)cgGroups; }
    virtual int32_t IsActive(const CheckedVector<uint8_t>& cgGroups) const { (void)cgGroups; return 1; }
    void UpdateHitBoxes() {}

    int32_t m_nClone = 0;
    int32_t m_bRemove = 0;   // flagged for removal in this step
    std::unique_ptr<ItemObject> m_pHeldItem;
};

class ItemObject : public GameObject {
public:
    void InitFromPlacement(int32_t nSerial, const cEdItem& def, double dX, double dY);

    cEdItem m_Def;
};

class ShotObject : public GameObject {
public:
    virtual int32_t Step() { return 0; }   // 1: finished
    virtual void StepSpeeds() {}
    virtual int32_t HitsBlock() { return 0; }

    int32_t m_bSword = 0;
    int32_t m_bUserIsPlayer = 0;
    int32_t m_nGroup = 0;
    Character* m_pTarget = nullptr;
};

// The stage objects of the Game: the hero of each player, the other characters,
// the items and the map.
extern CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
extern std::list<std::unique_ptr<NpcCharacter>> CharaList;
extern std::list<std::unique_ptr<ItemObject>> ItemList;
extern CheckedVector<MapCell> MapCells;

// The hero of player 1, or null before a stage is set up.
Hero* PlayerHero();

// Map dot of the centre of stage cell n.
inline double CellCentre(int32_t n) { return static_cast<double>(((n + 10) * 32) | 16); }
