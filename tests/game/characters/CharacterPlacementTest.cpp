// A character placed on the map: its definition, serial and rectangle.
#include <gtest/gtest.h>

#include "game/play/PlayObjects.h"

TEST(CharacterPlacementTest, NpcTakesItsDefinitionAndCell)
{
    cEdChara def;
    def.m_nHP = 7;
    NpcCharacter chara;
    chara.InitFromPlacement(5, def, nullptr, CellCentre(2), CellCentre(3), 0);
    EXPECT_EQ(5, chara.m_nSerial);
    EXPECT_EQ(7, chara.m_nHp);
    EXPECT_EQ(CellCentre(2) - 16, chara.m_Rect.m_dLeft);
    EXPECT_EQ(CellCentre(3) - 16, chara.m_PrevRect.m_dTop);
}
