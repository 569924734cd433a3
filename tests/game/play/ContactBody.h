#pragma once
// A small character for the map-contact and motion rules: the fields those rules
// read and write, with its triggers recorded, on a map built in code.
#include <memory>
#include <vector>

#include "game/play/CharacterMotion.h"
#include "game/play/BlockContact.h"
#include "game/play/PlayScene.h"

struct ContactBody {
    double m_dX = 0.0, m_dY = 0.0, m_dRight = 31.0, m_dBottom = 31.0;
    int32_t m_nWidth = 32, m_nHeight = 32, m_nBaseWidth = 32, m_nBaseHeight = 32;
    int32_t m_nGroup = 1, m_bFlying = 0, m_nController = 1;
    uint8_t m_cBlockMode = 1;
    int32_t m_bContactL = 0, m_bContactR = 0, m_bContactU = 0, m_bContactD = 0;
    int32_t m_nLastBlockSide = -1, m_nAirSteps = 0;
    const cEdBlock* m_lpGroundBlock = nullptr;
    const cEdBlock* m_lpLastGroundBlock = nullptr;
    int32_t m_bFalling = 0, m_bOnBlockChara = 0, m_bJumping = 0, m_bJumpStarted = 0, m_bImpacted = 0;
    int32_t m_bRiseOver = 0, m_bMoveDisabled = 0, m_bLeftBlockChara = 0;
    double m_dSpeedX = 0.0, m_dSpeedY = 0.0, m_dCmdSpeedX = 0.0, m_dCmdSpeedY = 0.0;
    double m_dImpactX = 0.0, m_dImpactY = 0.0;
    int32_t m_nMultiplier = 1;
    cEdChara m_Def;
    std::vector<int32_t> m_Triggers;

    void OnMovedX() { m_dRight = m_dX + m_nWidth - 1; }
    void OnMovedY() { m_dBottom = m_dY + m_nHeight - 1; }
    void FireTrigger(int32_t n) { m_Triggers.push_back(n); }
    void HitCeiling() { HitCeilingOf(*this); }
    void LandOnBlock() { LandOnBlockOf(*this); }
    // Size multiplier m with the base box 32 x 32.
    void SetMultiplier(int32_t m)
    {
        m_nMultiplier = m;
        const int32_t k = m < 1 ? 1 : m;
        m_nWidth = m_nBaseWidth * k;
        m_nHeight = m_nBaseHeight * k;
        OnMovedX();
        OnMovedY();
    }
    void PlaceAt(double x, double y)
    {
        m_dX = x;
        m_dY = y;
        OnMovedX();
        OnMovedY();
    }
};

inline int32_t SizeMultiplierOf(const ContactBody& b)
{
    return b.m_nMultiplier;
}

// A play scene with an empty map of 40 x 15 stage cells (row pitch 64) and the
// stage's values for 1 logic step, made current while it lives.
class ContactMap {
public:
    ContactMap()
    {
        m_pScene.reset(new PlayScene());
        g_pPlayScene = m_pScene.get();
        m_pScene->m_ScrollX.m_nShift = 6;
        m_pScene->m_ScrollX.m_nPitch = 64;
        ResizeMap(64 * 35);
    }
    ~ContactMap()
    {
        ClearMap();
        PlayerHeroes.clear();
        g_pPlayScene = nullptr;
    }
    // The map cell of stage cell (col, row).
    static int32_t Cell(int32_t nCol, int32_t nRow) { return (nCol + 10) + ((nRow + 10) << 6); }
    // The first map dot of stage column or row n.
    static double Dot(int32_t n) { return (n + 10) * 32.0; }
    void SetBlock(int32_t nCol, int32_t nRow, int8_t cMode, int8_t cException = -1)
    {
        MapCell& c = PutMapBlock(Cell(nCol, nRow), MapCells[Cell(nCol, nRow)].m_Block);
        c.m_Block.m_nGraphicNo = 1;
        c.m_Block.m_cBlockType = cMode;
        c.m_Block.m_cImmuneFaction = cException;
    }
    PlayScene& Scene() { return *m_pScene; }

private:
    std::unique_ptr<PlayScene> m_pScene;
};
