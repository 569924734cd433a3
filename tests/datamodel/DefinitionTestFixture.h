#pragma once
// The fixture the character and item tests share: ten records in every database,
// a common palette of three and a stage palette of two definitions of the kind
// under test, bound for the test, and the file round trip of one definition.
#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/FlowRecord.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/support/TestSupport.h"

namespace deffix {

// Lists: the member of PaletteLists that points at the palettes of Definition.
template <class Definition, CheckedVector<Definition>* PaletteLists::*Lists>
class DefinitionTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        SetTestPlayOnlyRemoval(0);
        ProjectDatabases.SetDefaults();
        ProjectDatabases.ForEachList([](auto& list, int32_t, int32_t) { list.Resize(10); });
        m_cgCommon.resize(3);
        m_cgStage.resize(2);
        PaletteLists common, stage;
        common.*Lists = &m_cgCommon;
        stage.*Lists = &m_cgStage;
        m_pCommon = new PaletteBindingScope(PALETTE_COMMON, common);
        m_pStage = new PaletteBindingScope(PALETTE_STAGE, stage);
    }
    void TearDown() override
    {
        delete m_pStage;
        delete m_pCommon;
        ProjectDatabases.SetDefaults();
        TempDirTest::TearDown();
    }
    void Load(Definition& definition, const Bytes& bytes)
    {
        ASSERT_TRUE(kstest::ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, definition.Load("in.dat"));
    }
    Bytes Saved(Definition& definition)
    {
        EXPECT_EQ(1, definition.Save("out.dat"));
        return kstest::ReadFileBytes("out.dat");
    }

    CheckedVector<Definition> m_cgCommon;
    CheckedVector<Definition> m_cgStage;
    PaletteBindingScope* m_pCommon = nullptr;
    PaletteBindingScope* m_pStage = nullptr;
};

}  // namespace deffix
