// Reading character definitions as stored: no inheritance from the palettes, no
// test-play-only flows dropped; outside the scope both happen as usual.
#include <gtest/gtest.h>

#include "datamodel/ReadAsStored.h"
#include "datamodel/cEdChara.h"
#include "tests/datamodel/DefinitionTestFixture.h"

namespace {

class ReadAsStoredTest : public deffix::DefinitionTest<cEdChara, &PaletteLists::m_pCharas> {
protected:
    // A definition inheriting every group from common entry 1, whose HP and flows
    // it has since changed, written as it is.
    std::vector<uint8_t> StoredInheritingDefinition()
    {
        m_cgCommon[1].m_nHP = 10;
        m_cgCommon[1].m_nGraphicNo = 1;
        cEdChara def;
        def.m_cInheritKind = SOURCE_COMMON;
        def.m_nInheritIndex = 1;
        def.m_bbInherit.assign(CHARA_INHERIT_GROUP_COUNT, 1);
        def.m_nGraphicNo = 1;
        def.m_nHP = 300;
        def.m_cgFlow.Resize(1);
        def.m_cgFlow[0].m_conditions.Resize(1);
        def.m_cgFlow[0].m_testPlayOnly = 1;
        return Saved(def);
    }
};

TEST_F(ReadAsStoredTest, ADefinitionReadAsStoredKeepsItsValuesAndFlows)
{
    const std::vector<uint8_t> bytes = StoredInheritingDefinition();
    SetTestPlayOnlyRemoval(1);
    cEdChara usual;
    Load(usual, bytes);
    EXPECT_EQ(10, usual.m_nHP);             // inherited again
    EXPECT_EQ(0, usual.m_cgFlow.Count());   // the palette's flows
    {
        ReadAsStoredScope asStored;
        EXPECT_TRUE(ReadingAsStored());
        cEdChara stored;
        Load(stored, bytes);
        EXPECT_EQ(300, stored.m_nHP);
        ASSERT_EQ(1, stored.m_cgFlow.Count());
        EXPECT_EQ(1, stored.m_cgFlow[0].m_testPlayOnly);
        // Scopes nest.
        {
            ReadAsStoredScope inner;
        }
        EXPECT_TRUE(ReadingAsStored());
    }
    EXPECT_FALSE(ReadingAsStored());
    // Outside the scope a test-play-only flow of a definition without a source
    // goes as usual.
    cEdChara plain;
    plain.m_cgFlow.Resize(1);
    plain.m_cgFlow[0].m_conditions.Resize(1);
    plain.m_cgFlow[0].m_testPlayOnly = 1;
    const std::vector<uint8_t> plainBytes = Saved(plain);
    cEdChara read;
    Load(read, plainBytes);
    SetTestPlayOnlyRemoval(0);
    EXPECT_EQ(0, read.m_cgFlow.Count());
}

}  // namespace
