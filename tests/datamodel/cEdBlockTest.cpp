// Block definitions: the stream and its golden bytes, the shot-sheet migration of
// older files, validation, equality, and the inheritance of field groups through
// the block group table.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdBlock.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/support/TestSupport.h"

using deffix::Block;
using deffix::BlockStream;
using deffix::Bytes;
using deffix::FileOf;
using kstest::Hex;

namespace {

// Tests cEdBlock's stream, migration, validation, equality and inheritance against two palettes of
// blocks bound for each test. SetUp gives the common palette three blocks and the stage palette
// two, then opens a PaletteBindingScope for each so ApplyInheritance, Validate and Load can find
// sources there. TearDown deletes the scopes in reverse order before the base teardown. Streams
// built by deffix helpers pass through a file and are compared in hex with what Save writes back.
// The inheritance tests render members as strings and diff them before and after, to see exactly
// which members each group copies.
class BlockTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        // Sizes 3 and 2 set the valid source indices below; an index equal to the size, or past
        // it, has no source.
        m_cgCommon.resize(3);
        m_cgStage.resize(2);
        m_pCommon = new PaletteBindingScope(PALETTE_COMMON, Lists(m_cgCommon));
        m_pStage = new PaletteBindingScope(PALETTE_STAGE, Lists(m_cgStage));
    }
    void TearDown() override
    {
        // Scopes are released in the reverse order of their creation.
        delete m_pStage;
        delete m_pCommon;
        TempDirTest::TearDown();
    }
    // Only the block list is bound; the other PaletteLists members stay at their defaults.
    static PaletteLists Lists(CheckedVector<cEdBlock>& blocks)
    {
        PaletteLists lists;
        lists.m_pBlocks = &blocks;
        return lists;
    }
    // An ASSERT inside a helper ends only the helper, so the calling test carries on after a
    // failed load.
    void Load(cEdBlock& block, const Bytes& bytes)
    {
        ASSERT_TRUE(kstest::ByteBuilder().Append(bytes).WriteTo("in.dat"));
        ASSERT_EQ(1, block.Load("in.dat"));
    }
    Bytes Saved(cEdBlock& block)
    {
        EXPECT_EQ(1, block.Save("out.dat"));
        return kstest::ReadFileBytes("out.dat");
    }

    CheckedVector<cEdBlock> m_cgCommon;
    CheckedVector<cEdBlock> m_cgStage;
    PaletteBindingScope* m_pCommon = nullptr;
    PaletteBindingScope* m_pStage = nullptr;
};

// --- Streams -----------------------------------------------------------------

TEST_F(BlockTest, DefaultBlockGoldenBytesAndRoundTrip)
{
    cEdBlock block;
    // A new block is solid but has graphic 0, and the saved bytes below show type 0, so saving
    // validates it.
    EXPECT_EQ(1, block.m_cBlockType);  // solid until validated
    EXPECT_EQ(-1, block.m_cImmuneFaction);
    EXPECT_EQ(11, block.m_bbInherit.Count());
    // The inline notes tally 4+3+4+3+1+3 = 18 fixed fields after the version; the immune faction
    // -1 is stored as the byte 0xFF.
    Bytes expected = kstest::ByteBuilder()
                         .I32(501)
                         .I32(18)
                         .Bytes({0, 0, 0, 0, 0})        // inherit kind, index, judge, latch
                         .Bytes({0, 0, 0, 0, 0})        // graphic number, sheet, frame value
                         .Bytes({0, 0, 0, 0, 0})        // in front, transparent, emblem shown, emblem
                         .Bytes({0, 0xFF, 0})           // block type (an empty cell is not solid), immune faction, action
                         .I32(0)                        // action X
                         .Bytes({0, 0, 0, 0})           // take item kind, index, no summon
                         .I32(1).I32(1)                 // one string: the empty name
                         .I16(0).I16(0)                 // cell
                         .I32(11).Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                         .I32(0)                        // no conditions
                         .Data();
    EXPECT_EQ(Hex(expected), Hex(Saved(block)));

    cEdBlock read;
    // Preset so the read is seen to overwrite the member with the stored 0.
    read.m_cBlockType = 2;
    Load(read, expected);
    EXPECT_EQ(0, read.m_cBlockType);
    EXPECT_EQ(-1, read.m_cImmuneFaction);
    EXPECT_EQ(11, read.m_bbInherit.Count());
    EXPECT_TRUE(read.m_cgAppearCond.empty());
}

TEST_F(BlockTest, EveryFieldInStreamOrder)
{
    ConditionRecord condition;
    condition.m_kind = 1;
    condition.m_value = 77;
    ASSERT_EQ(1, condition.Save("c.dat"));
    Bytes conditionStream = kstest::ReadFileBytes("c.dat");
    // The leading four bytes of the saved condition are cut so that only its record stream
    // remains, as the block stream embeds it.
    conditionStream.erase(conditionStream.begin(), conditionStream.begin() + 4);

    Block k;
    k.appearJudge = 1, k.appearLatch = 1, k.graphicNo = 12, k.graphicKind = 2, k.frameCount = 300;
    k.frontOfChara = 1, k.transparent = 1, k.emblemShow = 2, k.emblemNo = 45, k.blockType = 2;
    k.immuneFaction = 7, k.action = 5, k.actionX = -999, k.takeItemKind = 1, k.takeItemIndex = 2, k.noSummon = 1;
    // Cell X 513 does not fit one byte, so it checks the 16-bit cell field.
    k.name = "岩", k.cellX = 513, k.cellY = 7;
    k.inherit = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    // Two conditions exercise the counted list; the second is checked by index.
    k.conditions = {conditionStream, conditionStream};
    Bytes bytes = FileOf(501, BlockStream(k));

    cEdBlock b;
    Load(b, bytes);
    EXPECT_EQ(1, b.m_cAppearJudge);
    EXPECT_EQ(1, b.m_bAppearLatch);
    EXPECT_EQ(12, b.m_nGraphicNo);
    EXPECT_EQ(2, b.m_cGraphicKind);
    EXPECT_EQ(300, b.m_nFrameCount);
    EXPECT_EQ(1, b.m_bFrontOfChara);
    EXPECT_EQ(1, b.m_bTransparent);
    EXPECT_EQ(2, b.m_cEmblemShow);
    EXPECT_EQ(45, b.m_nEmblemNo);
    EXPECT_EQ(2, b.m_cBlockType);
    EXPECT_EQ(7, b.m_cImmuneFaction);
    EXPECT_EQ(5, b.m_cAction);
    EXPECT_EQ(-999, b.m_nActionX);
    EXPECT_EQ(1, b.m_cTakeItemKind);
    EXPECT_EQ(2, b.m_nTakeItemIndex);
    EXPECT_EQ(1, b.m_bNoSummon);
    EXPECT_EQ("岩", b.m_strName);
    EXPECT_EQ(513, b.m_nCellX);
    EXPECT_EQ(7, b.m_nCellY);
    EXPECT_EQ(std::vector<int8_t>(k.inherit), std::vector<int8_t>(b.m_bbInherit));
    ASSERT_EQ(2, b.m_cgAppearCond.Count());
    EXPECT_EQ(77, b.m_cgAppearCond[1].m_value);
    // Written back byte for byte.
    EXPECT_EQ(Hex(bytes), Hex(Saved(b)));
}

TEST_F(BlockTest, ShotSheetGraphicsMoveDownInFilesBefore219)
{
    struct Case {
        int version, sheet, graphic, expected;
    };
    // Before version 219, sheet-3 graphics move up by one, capped at 119: 4 becomes 5, 118 becomes
    // 119 and 119 stays. Sheet 2 and version 219 are left alone.
    const Case cases[] = {
        {218, 3, 4, 5}, {218, 3, 119, 119}, {218, 3, 118, 119}, {218, 2, 4, 4},
        {219, 3, 4, 4}, {100, 3, 1, 2},
    };
    for (const Case& c : cases) {
        Block k;
        k.graphicKind = c.sheet;
        k.graphicNo = c.graphic;
        cEdBlock b;
        Load(b, FileOf(c.version, BlockStream(k)));
        EXPECT_EQ(c.expected, b.m_nGraphicNo) << "version " << c.version << " sheet " << c.sheet << " graphic " << c.graphic;
    }
}

TEST_F(BlockTest, ValidationRepairs)
{
    cEdBlock b;
    b.m_nGraphicNo = 3;
    b.m_cGraphicKind = 9;
    b.m_cBlockType = 3;
    b.m_cImmuneFaction = 8;
    b.m_cAction = -1;
    b.m_cEmblemShow = 3;
    b.m_cTakeItemKind = 4;
    b.m_nTakeItemIndex = 1;
    b.m_bNoSummon = 1;
    // Out-of-table values fall back: sheet 9 to 0, type 3 to 1, faction 8 to -1, action -1 to 0,
    // emblem display 3 to 0, and item kind 4 to 0 with its index cleared too.
    b.Validate();
    EXPECT_EQ(0, b.m_cGraphicKind);
    EXPECT_EQ(1, b.m_cBlockType);
    EXPECT_EQ(-1, b.m_cImmuneFaction);
    EXPECT_EQ(0, b.m_cAction);
    EXPECT_EQ(0, b.m_cEmblemShow);
    EXPECT_EQ(0, b.m_cTakeItemKind);
    EXPECT_EQ(0, b.m_nTakeItemIndex);
    EXPECT_EQ(1, b.m_bNoSummon);  // a placed block keeps it

    b.m_nGraphicNo = 0;  // an empty cell is neither solid nor protected
    // Validation gives an empty cell type 0 whatever was set, and clears no-summon as well.
    b.m_cBlockType = 2;
    b.Validate();
    EXPECT_EQ(0, b.m_cBlockType);
    EXPECT_EQ(0, b.m_bNoSummon);
}

TEST_F(BlockTest, Equality)
{
    cEdBlock a, b;
    a.m_strName = "a";
    b.m_strName = "b";
    EXPECT_TRUE(a == b);  // two empty cells
    a.m_nGraphicNo = b.m_nGraphicNo = 4;
    // Once both have a graphic, the name difference counts.
    EXPECT_TRUE(a != b);
    b.m_strName = "a";
    b.m_nCellX = 9;  // the cell does not count
    EXPECT_TRUE(a == b);
    // The last inherit flag and the condition list both take part in the comparison.
    b.m_bbInherit[10] = 1;
    EXPECT_TRUE(a != b);
    b.m_bbInherit[10] = 0;
    b.m_cgAppearCond.resize(1);
    EXPECT_TRUE(a != b);
    // Copy construction and assignment carry the condition list as well.
    cEdBlock copy(b);
    EXPECT_TRUE(copy == b);
    cEdBlock assigned;
    assigned = b;
    EXPECT_TRUE(assigned == b);
    EXPECT_EQ(1, assigned.m_cgAppearCond.Count());
}

// --- Inheritance ------------------------------------------------------------

struct Member {
    const char* name;
    // Each member is read as a string so members of any type compare alike; lists count only by
    // size.
    std::function<std::string(const cEdBlock&)> value;
};

// Stringifies a numeric member and records its spelled name.
#define BLOCK_MEMBER(m) {#m, [](const cEdBlock& b) { return std::to_string(b.m); }}
const std::vector<Member> kBlockMembers = {
    {"m_strName", [](const cEdBlock& b) { return b.m_strName; }},
    {"m_cgAppearCond", [](const cEdBlock& b) { return std::to_string(b.m_cgAppearCond.Count()); }},
    BLOCK_MEMBER(m_cAppearJudge), BLOCK_MEMBER(m_bAppearLatch), BLOCK_MEMBER(m_nGraphicNo),
    BLOCK_MEMBER(m_cGraphicKind), BLOCK_MEMBER(m_nFrameCount), BLOCK_MEMBER(m_bFrontOfChara),
    BLOCK_MEMBER(m_bTransparent), BLOCK_MEMBER(m_cEmblemShow), BLOCK_MEMBER(m_nEmblemNo),
    BLOCK_MEMBER(m_cBlockType), BLOCK_MEMBER(m_cImmuneFaction), BLOCK_MEMBER(m_cAction),
    BLOCK_MEMBER(m_nActionX), BLOCK_MEMBER(m_cTakeItemKind), BLOCK_MEMBER(m_nTakeItemIndex),
    BLOCK_MEMBER(m_bNoSummon), BLOCK_MEMBER(m_cInheritKind), BLOCK_MEMBER(m_nInheritIndex),
    BLOCK_MEMBER(m_nCellX), BLOCK_MEMBER(m_nCellY),
};
#undef BLOCK_MEMBER

// Names of members whose string form differs, used to show a group copies nothing beyond its
// listed members.
std::set<std::string> ChangedMembers(const cEdBlock& before, const cEdBlock& after)
{
    std::set<std::string> changed;
    for (const Member& m : kBlockMembers)
        if (m.value(before) != m.value(after)) changed.insert(m.name);
    return changed;
}

// A source whose every member differs from a new block's.
cEdBlock FullSource()
{
    // Inherit kind, index and cell are also set, yet no group copies them.
    cEdBlock s;
    s.m_strName = "src";
    s.m_cgAppearCond.resize(2);
    s.m_cAppearJudge = 1, s.m_bAppearLatch = 1, s.m_nGraphicNo = 99, s.m_cGraphicKind = 4, s.m_nFrameCount = 5;
    s.m_bFrontOfChara = 1, s.m_bTransparent = 1, s.m_cEmblemShow = 2, s.m_nEmblemNo = 8, s.m_cBlockType = 2;
    s.m_cImmuneFaction = 3, s.m_cAction = 4, s.m_nActionX = 40, s.m_cTakeItemKind = 2, s.m_nTakeItemIndex = 6;
    s.m_bNoSummon = 1, s.m_cInheritKind = 1, s.m_nInheritIndex = 1;
    s.m_nCellX = 3, s.m_nCellY = 4;
    return s;
}

// Graphic 1 makes the inheritor a non-empty cell, so the rules for empty cells do not apply.
cEdBlock Inheritor(int kind, int index, std::vector<int8_t> flags)
{
    cEdBlock d;
    d.m_nGraphicNo = 1;
    d.m_cInheritKind = static_cast<int8_t>(kind);
    d.m_nInheritIndex = static_cast<int16_t>(index);
    d.m_bbInherit.assign(flags.begin(), flags.end());
    return d;
}

TEST_F(BlockTest, EachGroupCopiesExactlyItsMembers)
{
    const std::vector<std::set<std::string>> expected = {
        {"m_strName"},
        {"m_cgAppearCond", "m_cAppearJudge", "m_bAppearLatch"},
        {"m_cGraphicKind", "m_nGraphicNo", "m_nFrameCount"},
        {"m_bFrontOfChara"},
        {"m_bTransparent"},
        {"m_cEmblemShow", "m_nEmblemNo"},
        {"m_cBlockType"},
        {"m_cImmuneFaction"},
        {"m_cAction", "m_nActionX"},
        {"m_cTakeItemKind", "m_nTakeItemIndex"},
        {"m_bNoSummon"},
    };
    // The expected table must have one entry per inherit group.
    ASSERT_EQ(static_cast<size_t>(BLOCK_INHERIT_GROUP_COUNT), expected.size());
    m_cgStage[1] = FullSource();
    for (int k = 0; k < BLOCK_INHERIT_GROUP_COUNT; ++k) {
        std::vector<int8_t> flags(11, 0);
        flags[k] = 1;
        // Kind 2 with index 1 names stage block 1, which holds FullSource.
        cEdBlock d = Inheritor(2, 1, flags);
        cEdBlock before = d;
        d.ApplyInheritance();
        // The group label is printed to name a failing group.
        EXPECT_EQ(expected[k], ChangedMembers(before, d)) << "group " << k << " " << BlockInheritGroups[k].m_szLabel;
    }
    EXPECT_STREQ("ブロック召喚を無効化（ブロック召喚による変更を許可しない）", BlockInheritGroups[10].m_szLabel);
}

TEST_F(BlockTest, InheritanceSourceCases)
{
    kstest::MainWindowProbe probe;
    m_cgCommon[1] = FullSource();
    m_cgStage[1] = FullSource();
    const std::vector<int8_t> all(11, 1);
    struct Case {
        const char* what;
        int kind, index;
        std::vector<int8_t> flags;
        bool copies;
        int kindAfter, kindAfterValidate, indexAfterValidate;
    };
    // Index 0 is never a source but keeps the kind. An index at or past the palette's size, or
    // negative, clears the kind in ApplyInheritance, and Validate then zeroes the index. Kind 0
    // copies nothing and keeps its index, and kind 5 stays as it is. Flags past the group count
    // are ignored, a single flag copies just the name group, and no flags copy nothing.
    const Case cases[] = {
        {"index 0 never serves as a source", 1, 0, all, false, 1, 1, 0},
        {"common source", 1, 1, all, true, 1, 1, 1},
        {"stage source", 2, 1, all, true, 2, 2, 1},
        {"stage index equal to the palette size", 2, 2, all, false, 0, 0, 0},
        {"common index past the palette", 1, 3, all, false, 0, 0, 0},
        {"negative index", 1, -1, all, false, 0, 0, 0},
        {"no inheritance", 0, 1, all, false, 0, 0, 1},
        {"unknown kind", 5, 1, all, false, 5, 5, 1},
        {"more flags than groups", 1, 1, std::vector<int8_t>(300, 1), true, 1, 1, 1},
        {"fewer flags than groups", 1, 1, {1}, true, 1, 1, 1},
        {"no flags", 1, 1, {}, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        cEdBlock d = Inheritor(c.kind, c.index, c.flags);
        cEdBlock before = d;
        d.ApplyInheritance();
        std::set<std::string> changed = ChangedMembers(before, d);
        // ApplyInheritance may clear the kind; only copied members count here.
        changed.erase("m_cInheritKind");
        EXPECT_EQ(c.copies, !changed.empty()) << c.what;
        EXPECT_EQ(c.kindAfter, d.m_cInheritKind) << c.what;
        // ApplyInheritance never changes the index, even when it drops the source.
        EXPECT_EQ(before.m_nInheritIndex, d.m_nInheritIndex) << c.what;
        // Restoring the kind lets Validate's own source check be observed.
        d.m_cInheritKind = static_cast<int8_t>(c.kind);  // the source check on its own
        d.Validate();
        EXPECT_EQ(c.kindAfterValidate, d.m_cInheritKind) << c.what;
        EXPECT_EQ(c.indexAfterValidate, d.m_nInheritIndex) << c.what;
        // Neither step resizes the flags, so 300 or 0 flags survive.
        EXPECT_EQ(c.flags.size(), d.m_bbInherit.size()) << c.what;  // the flags stay
    }
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

TEST_F(BlockTest, ReadingInheritsFromThePalettesInPlace)
{
    // Common block 2 is the source for kind 1 and index 2.
    m_cgCommon[2] = FullSource();
    Block k;
    k.graphicNo = 1;
    k.inheritKind = 1;
    k.inheritIndex = 2;
    k.inherit = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};  // name and graphic
    cEdBlock b;
    // Load applies inheritance after reading, so the block already shows the source's flagged
    // members.
    Load(b, FileOf(501, BlockStream(k)));
    EXPECT_EQ("src", b.m_strName);
    EXPECT_EQ(99, b.m_nGraphicNo);
    EXPECT_EQ(4, b.m_cGraphicKind);
    EXPECT_EQ(0, b.m_bTransparent);  // not flagged

    k.inheritIndex = 3;  // a source the palette does not hold: dropped on reading
    Load(b, FileOf(501, BlockStream(k)));
    EXPECT_EQ(0, b.m_cInheritKind);
    EXPECT_EQ(0, b.m_nInheritIndex);
    // The second Load replaces the inherited name with the stored empty one, as nothing is
    // inherited now.
    EXPECT_EQ("", b.m_strName);
}

}  // namespace
