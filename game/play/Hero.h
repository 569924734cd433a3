#pragma once
// Hero: the player's character. Driven by one player's input, its position keeps
// the view centred; it has a third box for items, jumps as high as the jump key
// is held (or as fast as it runs), runs the commands of items it picks up, and
// can show its collision boxes and a darkness mask around itself.
#include <cstdint>
#include <list>
#include <vector>

#include "datamodel/CommandRecord.h"
#include "game/play/Character.h"

struct InputState;
struct DDSURFACEDATA;

// One collision box as the screen shows it.
const int32_t HIT_BOX_HIDDEN = 0, HIT_BOX_OUTLINE = 1, HIT_BOX_FILLED = 2;
struct HitBoxDisplayEntry {
    int32_t m_nKind = 0;     // 0 collision rectangle, 1 body, 2 item, 3 shot box
    int32_t m_nMode = 0;     // 0 hidden, 1 outline, 2 filled
    int32_t m_nColour = 0;   // palette number
    int32_t m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;  // on the screen
    int32_t m_nPhase = 0;    // 0..31: the colour steps through 4 entries
};

// The palette numbers of the eight box colours.
const int32_t HIT_BOX_COLOUR_COUNT = 8;
extern const int32_t HitBoxColours[HIT_BOX_COLOUR_COUNT];
// A box's display mode and colour from the stage's settings; a mode or colour
// outside its table hides the box.
void HitBoxDisplayOf(int32_t nModeSetting, int32_t nColourSetting, int32_t& nMode, int32_t& nColour);

class Hero : public Character {
public:
    // At a map point (the centre of its cell).
    void InitFromPlacement(const cEdChara& def, int32_t nSerial, double dX, double dY);
    virtual void FollowGround() {}

    // The flying setting (and with bApplySize the definition's size) and the boxes
    // that follow from it.
    void SetFlyKind(int32_t nKind, int32_t bApplySize);
    // The collision offsets and size for walking or flying, from the stage.
    void HitSize(int32_t bFlying, int32_t& nOffX, int32_t& nOffY, int32_t& nWidth, int32_t& nHeight) const;
    void ScaleHitBoxes(int32_t nSize) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;
    int32_t OnMovedX() override;
    int32_t OnMovedY() override;
    int32_t MoveX() override;
    int32_t MoveY() override;
    int32_t RunFlows(int32_t bDeathOnly) override;
    void Jump(CommandInstance* pCmd) override;

    // Item commands: 0, 1 the stage ends, 2 the hero is out.
    int32_t RunItemCommands(const CheckedVector<CommandRecord>& cgCommands);
    // Items that may be taken again once the contact has ended.
    bool IsNewContact(int32_t nId) const;
    void ForgetContact(int32_t nId);
    // The collision boxes to show, largest first.
    void BuildHitBoxDisplay();
    void DrawWithHitBoxes(DDSURFACEDATA* pSurface, int32_t bFrozen);
    void DrawSightMask(DDSURFACEDATA* pSurface);

    InputState* m_lpInput = nullptr;
    int32_t m_nJumpHoldSteps = 0;
    int32_t m_bJumpReady = 0;
    int32_t m_bJumpForbidden = 0;
    double m_dBlockAccel = 0.0;
    int32_t m_bJumpedThisFrame = 0;
    std::list<int32_t> m_lsTouchedItems;
    int32_t m_nBlockAction = 0;
    double m_dBlockActionValue = 0.0;
    int32_t m_bOnActionBlock = 0;   // steps left of the block action
    int32_t m_nItemBlockPause = 0;
    HitBox m_ItemBox;
    std::vector<HitBoxDisplayEntry> m_vHitBoxDisplay;
    std::vector<CommandRecord> m_vQueuedCommands;
};
