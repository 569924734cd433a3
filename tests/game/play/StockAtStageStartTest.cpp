// A stage that takes the hero's status from the stock: the stage set-up gives the
// placed hero the held stock (definition targets into its placement, HP and SP
// when it is placed), and only then.
#include <gtest/gtest.h>

#include "game/play/Hero.h"
#include "game/base/GameGlobals.h"
#include "tests/game/play/PlayFixture.h"

namespace {

const int32_t STOCK_TARGET_GRAPHIC = 0, STOCK_TARGET_HP = 11, STOCK_TARGET_SP = 12;

class StockAtStageStart : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        cEdChara hero = PlacedChara(0);
        hero.m_nHP = 10;
        hero.m_nSP = 4;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = hero;
        ProjectSystemData.m_cgStock.assign(25, 0);
        for (int32_t i : {STOCK_TARGET_GRAPHIC, STOCK_TARGET_HP, STOCK_TARGET_SP}) ProjectSystemData.m_cgStock[i] = 1;
    }
    // A stock of a hero drawn with graphic 7, 3 HP and 1 SP left.
    static void StoreStock()
    {
        cEdChara stored = PlacedChara(0);
        stored.m_nGraphicNo = 7;
        g_SaveData.StoreStock(0, stored, 3, 1, 0, 0, 0, 0, 0, 0);
    }
};

struct StockCase {
    const char* szName;
    int32_t bFromStock, bStored;
    int32_t nHp, nSp, nGraphic;
};

TEST_F(StockAtStageStart, TheHeroStartsAsTheStockHoldsItWhenTheStageSaysSo)
{
    const StockCase cases[] = {
        {"from the stock", 1, 1, 3, 1, 7},
        {"the stage keeps its own hero", 0, 1, 10, 4, 1},
        {"nothing stored yet", 1, 0, 10, 4, 1},
    };
    const cEdChara placed = CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)];
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.szName);
        g_SaveData.Reset();
        CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = placed;
        CurrentStage.m_bStatusFromStock = c.bFromStock;
        if (c.bStored) StoreStock();
        Start();
        const Hero& hero = *PlayerHero();
        EXPECT_EQ(c.nHp, hero.m_nHp);
        EXPECT_EQ(c.nSp, hero.m_nSp);
        EXPECT_EQ(c.nGraphic, hero.m_Def.m_nGraphicNo);
    }
}

TEST_F(StockAtStageStart, AHeldTargetWhoseFlagIsOffIsNotGivenBack)
{
    CurrentStage.m_bStatusFromStock = 1;
    StoreStock();
    ProjectSystemData.m_cgStock[STOCK_TARGET_HP] = 0;
    Start();
    EXPECT_EQ(10, PlayerHero()->m_nHp);
    EXPECT_EQ(1, PlayerHero()->m_nSp);
}

}  // namespace
