// A game object's rectangle: centred on a point, and the cell centres placements use.
#include <gtest/gtest.h>

#include "game/play/PlayObjects.h"

TEST(GameObjectRectTest, CentreAtGivesA32DotSquare)
{
    GameObject obj;
    obj.CentreAt(336.0, 48.0);
    EXPECT_EQ(320.0, obj.m_Rect.m_dLeft);
    EXPECT_EQ(32.0, obj.m_Rect.m_dTop);
    EXPECT_EQ(351.0, obj.m_Rect.m_dRight);
    EXPECT_EQ(63.0, obj.m_Rect.m_dBottom);
    EXPECT_EQ(336.0, CellCentre(0));
    EXPECT_EQ(368.0, CellCentre(1));
}
