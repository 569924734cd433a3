// Setting an inheritance source with the default flags, the flag insertion of
// older files, and the palette side a source check reads.
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DefinitionLists.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace {

// Fixture that binds a common palette (four blocks, two items) and a stage palette (three blocks)
// through PaletteBindingScope. Named entries sit at common block 3 and stage block 2, so a test
// can see when a name is copied from a source.
class InheritanceTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        // The sizes set the valid indexes. For common blocks, 3 is the last valid index and 4
        // equals the size. The item palette has only 2 entries, so index 3 fails for PALETTE_ITEM
        // even though it is valid for blocks.
        m_cgCommonBlocks.resize(4);
        m_cgCommonItems.resize(2);
        m_cgStageBlocks.resize(3);
        m_cgCommonBlocks[3].m_strName = "common 3";
        m_cgCommonBlocks[3].m_nGraphicNo = 33;
        m_cgStageBlocks[2].m_strName = "stage 2";
        PaletteLists common, stage;
        common.m_pBlocks = &m_cgCommonBlocks;
        common.m_pItems = &m_cgCommonItems;
        stage.m_pBlocks = &m_cgStageBlocks;
        m_pCommon = new PaletteBindingScope(PALETTE_COMMON, common);
        m_pStage = new PaletteBindingScope(PALETTE_STAGE, stage);
        // Cleared so that each empty-box check sees only the boxes raised by its own test's calls.
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        // The scopes are deleted in the reverse order of their creation, stage before common.
        delete m_pStage;
        delete m_pCommon;
        // Turns the debug log back off, because DefaultsOfAnotherLengthAreTakenWithTheirLength
        // switches it on with EcLogSetup(1, ...).
        EcLogSetup(0, "EC_Test.txt");
        TempDirTest::TearDown();
    }

    CheckedVector<cEdBlock> m_cgCommonBlocks;
    CheckedVector<cEdItem> m_cgCommonItems;
    CheckedVector<cEdBlock> m_cgStageBlocks;
    PaletteBindingScope* m_pCommon = nullptr;
    PaletteBindingScope* m_pStage = nullptr;
};

// Copies a std::vector into the CheckedVector form that SetInheritSource and InsertInheritFlag
// take.
CheckedVector<int8_t> Flags(std::vector<int8_t> v)
{
    return CheckedVector<int8_t>(v.begin(), v.end());
}

TEST_F(InheritanceTest, SetInheritSourceCases)
{
    // Eleven default flags, set to 1 only at positions 0 and 2. This is the default set every case
    // passes in.
    std::vector<int8_t> nameAndGraphic(11, 0);
    nameAndGraphic[0] = nameAndGraphic[2] = 1;
    struct Case {
        const char* what;
        int type, kind, index;
        int kindAfter, indexAfter;
        std::vector<int8_t> flagsAfter;
        const char* nameAfter;
    };
    // Valid sources keep their kind and index, take the defaults and copy the name. An index of 4
    // into the four common blocks, or -2, resets kind and index to 0 and clears every flag while
    // the name stays. Kind 0 keeps index 5 and takes the defaults but copies nothing, and index 0
    // keeps kind 1 and copies nothing either.
    const Case cases[] = {
        {"common source", PALETTE_BLOCK, 1, 3, 1, 3, nameAndGraphic, "common 3"},
        {"stage source", PALETTE_BLOCK, 2, 2, 2, 2, nameAndGraphic, "stage 2"},
        {"index equal to the palette size", PALETTE_BLOCK, 1, 4, 0, 0, std::vector<int8_t>(11, 0), "own"},
        {"negative index", PALETTE_BLOCK, 2, -2, 0, 0, std::vector<int8_t>(11, 0), "own"},
        {"no source keeps the index", PALETTE_BLOCK, 0, 5, 0, 5, nameAndGraphic, "own"},
        {"index 0 copies nothing", PALETTE_BLOCK, 1, 0, 1, 0, nameAndGraphic, "own"},
        // The type names the palettes checked: the common item palette has 2 entries.
        {"checked against the item palettes", PALETTE_ITEM, 1, 3, 0, 0, std::vector<int8_t>(11, 0), "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdBlock d;
        d.m_strName = "own";
        d.m_nGraphicNo = 1;
        // All eleven flags start at 1, so each expected vector proves the flags were replaced
        // rather than left as they were.
        d.m_bbInherit.assign(11, 1);
        SetInheritSource(d, c.type, static_cast<int8_t>(c.kind), static_cast<int16_t>(c.index),
                         Flags(nameAndGraphic));
        EXPECT_EQ(c.kindAfter, d.m_cInheritKind);
        EXPECT_EQ(c.indexAfter, d.m_nInheritIndex);
        // The explicit std::vector conversion lets EXPECT_EQ compare the CheckedVector with the
        // case's plain vector.
        EXPECT_EQ(c.flagsAfter, std::vector<int8_t>(d.m_bbInherit));
        EXPECT_EQ(c.nameAfter, d.m_strName);
    }
    // None of the seven cases, refused ones included, raises a message box.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(InheritanceTest, DefaultsOfAnotherLengthAreTakenWithTheirLength)
{
    cEdChara chara;
    // The character gets 36 defaults. Its own group count is 37 elsewhere, yet the flags are taken
    // at that length and no box appears, because the debug log is still off.
    SetInheritSource(chara, PALETTE_CHARA, 0, 1, Flags(std::vector<int8_t>(36, 1)));
    EXPECT_EQ(36, chara.m_bbInherit.Count());
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());  // only while the debug log is on

    // With the debug log on, the same length mismatch for an item both keeps the 14 given flags
    // and raises exactly one box.
    EcLogSetup(1, "EC_Test.txt");
    cEdItem item;
    SetInheritSource(item, PALETTE_ITEM, 0, 1, Flags(std::vector<int8_t>(14, 0)));
    EXPECT_EQ(14, item.m_bbInherit.Count());
    ASSERT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？",
              kstest::MessageBoxLog::Get().Boxes()[0].text);
}

// InsertInheritFlag copies the flag at the index into the next place and shifts the rest right,
// dropping the last flag so the length stays the same. Tracing {1,2,3,4} at index 1 gives
// {1,2,2,3}. An index below 0 or at or past the size, and an empty vector, change nothing.
TEST(InsertInheritFlag, OpensAPlaceAndDropsTheLastFlag)
{
    struct Case {
        std::vector<int8_t> before;
        int index;
        std::vector<int8_t> after;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 1, {1, 2, 2, 3}},
        {{1, 2, 3, 4}, 0, {1, 1, 2, 3}},
        {{1, 2, 3, 4}, 3, {1, 2, 3, 4}},  // the last place: nothing moves
        {{1, 2, 3, 4}, 4, {1, 2, 3, 4}},  // outside: nothing happens
        {{1, 2, 3, 4}, -1, {1, 2, 3, 4}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        CheckedVector<int8_t> flags = Flags(c.before);
        InsertInheritFlag(flags, c.index);
        EXPECT_EQ(c.after, std::vector<int8_t>(flags)) << c.index;
    }
}

}  // namespace
