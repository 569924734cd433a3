// Item definitions: the stream and its golden bytes, the shot-sheet migration,
// validation, equality, the item group table, item palette look-ups and the item
// references of blocks.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdItem.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DefinitionFixtures.h"
#include "tests/datamodel/DefinitionTestFixture.h"
#include "tests/datamodel/FlowFixtures.h"
#include "tests/support/TestSupport.h"

using deffix::Bytes;
using deffix::FileOf;
using deffix::Item;
using deffix::ItemStream;
using kstest::Hex;

namespace {

// Fixture tied to cEdItem and the m_pItems palette list; the tests use its Saved and Load to write
// and read items, and its m_cgCommon and m_cgStage lists as palette contents.
class ItemTest : public deffix::DefinitionTest<cEdItem, &PaletteLists::m_pItems> {};

// Wraps one item-family command with the given kind and parameters in its own stream, so a test
// can put it into the fixture Item's command list.
Bytes ItemCommand(int kind, std::vector<int32_t> params)
{
    flowfix::Cmd c;
    c.family = COMMAND_FAMILY_ITEM;
    c.kind = kind;
    c.params = params;
    return flowfix::CommandStream(c);
}

// Two writers must give the same golden bytes: a fresh cEdItem saved directly, and a default
// fixture Item streamed as a version 501 file.
TEST_F(ItemTest, DefaultItemGoldenBytesAndRoundTrip)
{
    cEdItem item;
    Bytes expected = kstest::ByteBuilder()
                         .I32(501)
                         .I32(17)
                         .Bytes({0, 0, 0, 0, 0})           // inherit kind, index, judge, latch
                         .Bytes({0, 0, 0, 0, 0, 0, 2})     // offsets X, Y, graphic number, item sheet
                         .Bytes({0, 0, 6, 0, 0, 0, 0})     // frame value, depth 6, transparent, emblem
                         .Bytes({1, 0, 1, 0, 0})           // shown when taken, take type, normal size, sound
                         .I32(1).I32(1)                    // the empty name
                         .I16(0).I16(0)
                         .I32(13).Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                         .I32(0).I32(0)                    // no conditions, no commands
                         .Data();
    EXPECT_EQ(Hex(expected), Hex(Saved(item)));
    EXPECT_EQ(Hex(expected), Hex(FileOf(501, ItemStream(Item()))));
    cEdItem read;
    // A non-default graphic number set before Load shows that reading the default bytes overwrites
    // it, since the result must equal a fresh item.
    read.m_nGraphicNo = 4;
    Load(read, expected);
    EXPECT_TRUE(read == cEdItem());
    // The 13 inherit flags match the 13 inherit groups checked in
    // EachGroupCopiesExactlyItsMembers.
    EXPECT_EQ(13, read.m_bbInherit.Count());
    EXPECT_EQ(6, read.m_cZ);
}

TEST_F(ItemTest, ShowOnTakeIsStoredBeforeTakeType)
{
    cEdItem item;
    item.m_nGraphicNo = 3;
    item.m_cTakeType = 1;
    item.m_bShowOnTake = 0;
    Bytes bytes = Saved(item);
    // The offset 4 + 23 skips the version word, the field count and the 5 + 7 + 7 bytes before it.
    // Show-on-take therefore sits at byte 27 and take type at byte 28.
    EXPECT_EQ(0, bytes[4 + 23]);
    EXPECT_EQ(1, bytes[4 + 24]);
}

TEST_F(ItemTest, StreamWithCommandsAndMigration)
{
    Item t;
    t.graphicNo = 7, t.graphicKind = 3, t.shiftX = -640, t.shiftY = 640, t.frameCount = 999, t.z = 7;
    t.transparent = 1, t.emblemShow = 2, t.emblemNo = 119, t.showOnTake = 0, t.takeType = 2, t.giant = 10;
    t.takeSound = 9, t.name = "薬草", t.cellX = 1, t.cellY = 2;
    t.commands = {ItemCommand(ITEM_CMD_FLOW_CHANGE, {1, 0}), ItemCommand(2, {})};
    cEdItem item;
    Load(item, FileOf(218, ItemStream(t)));
    EXPECT_EQ(8, item.m_nGraphicNo);  // shot sheet before 219
    EXPECT_EQ(-640, item.m_nShiftX);
    EXPECT_EQ(10, item.m_cGiant);
    EXPECT_EQ(9, item.m_nTakeSound);
    EXPECT_EQ("薬草", item.m_strName);
    ASSERT_EQ(2, item.m_cgCommand.Count());
    EXPECT_EQ(ITEM_CMD_FLOW_CHANGE, item.m_cgCommand[0].m_kind);

    Load(item, FileOf(501, ItemStream(t)));
    EXPECT_EQ(7, item.m_nGraphicNo);
    Bytes written = Saved(item);
    cEdItem again;
    Load(again, written);
    EXPECT_TRUE(again == item);
    // After a round trip the copies are equal. Changing only one command's kind makes them
    // unequal, so equality also compares the commands one by one.
    again.m_cgCommand[1].m_kind = 3;
    EXPECT_TRUE(again != item);
}

TEST_F(ItemTest, Validation)
{
    Item t;
    t.graphicNo = 1;
    t.takeSound = 10;  // the Sound database's size
    t.giant = 0;
    t.takeType = 3;
    cEdItem item;
    // Load validates what it reads. A take sound equal to the Sound database's size is out of
    // range and drops to 0, giant 0 becomes 1 and take type 3 becomes 0.
    Load(item, FileOf(501, ItemStream(t)));
    EXPECT_EQ(0, item.m_nTakeSound);
    EXPECT_EQ(1, item.m_cGiant);
    EXPECT_EQ(0, item.m_cTakeType);
    item.m_cGraphicKind = 7;
    item.m_cGiant = 12;
    // Validate also works on its own: graphic kind 7 is reset to 2 and giant 12 is reset to 1.
    item.Validate();
    EXPECT_EQ(2, item.m_cGraphicKind);
    EXPECT_EQ(1, item.m_cGiant);
}

TEST_F(ItemTest, PaletteEntriesAndBlockItemReferences)
{
    m_cgCommon[2].m_strName = "c2";
    m_cgStage[1].m_strName = "s1";
    struct Case {
        int kind, index;
        const char* name;  // null: none
    };
    // Kind 1 looks up m_cgCommon and kind 2 looks up m_cgStage. The pairs (2, 2), (1, 3), a
    // negative index and kinds 0 and 3 all give no entry.
    const Case cases[] = {{1, 2, "c2"}, {2, 1, "s1"}, {2, 2, nullptr}, {1, 3, nullptr}, {1, -1, nullptr},
                          {0, 1, nullptr}, {3, 1, nullptr}};
    for (const Case& c : cases) {
        cEdItem* p = cEdItem::GetItemPaletteEntry(static_cast<int8_t>(c.kind), static_cast<int16_t>(c.index));
        if (c.name) {
            ASSERT_NE(nullptr, p) << c.kind << "," << c.index;
            EXPECT_EQ(c.name, p->m_strName);
        } else {
            EXPECT_EQ(nullptr, p) << c.kind << "," << c.index;
        }

        cEdBlock block;
        block.m_cTakeItemKind = static_cast<int8_t>(c.kind);
        block.m_nTakeItemIndex = static_cast<int16_t>(c.index);
        block.ValidateItemPaletteRef();
        // ValidateItemPaletteRef keeps a reference that resolves, and also keeps kinds 0 and 3
        // even though they give no entry. Any other unresolved pair is reset to kind 0, index 0.
        bool bKept = c.name || c.kind == 0 || c.kind == 3;
        EXPECT_EQ(bKept ? c.kind : 0, block.m_cTakeItemKind) << c.kind << "," << c.index;
        EXPECT_EQ(bKept ? c.index : 0, block.m_nTakeItemIndex) << c.kind << "," << c.index;
    }
}

// Pairs a member's name with a function that turns its value into a string. Before/after snapshots
// can then be compared the same way for every member; for lists, only the length is compared.
struct Member {
    const char* name;
    std::function<std::string(const cEdItem&)> value;
};

// For numeric members the string is std::to_string of the value.
#define ITEM_MEMBER(m) {#m, [](const cEdItem& t) { return std::to_string(t.m); }}
const std::vector<Member> kItemMembers = {
    {"m_strName", [](const cEdItem& t) { return t.m_strName; }},
    {"m_cgAppearCond", [](const cEdItem& t) { return std::to_string(t.m_cgAppearCond.Count()); }},
    {"m_cgCommand", [](const cEdItem& t) { return std::to_string(t.m_cgCommand.Count()); }},
    ITEM_MEMBER(m_cAppearJudge), ITEM_MEMBER(m_bAppearLatch), ITEM_MEMBER(m_nShiftX), ITEM_MEMBER(m_nShiftY),
    ITEM_MEMBER(m_nGraphicNo), ITEM_MEMBER(m_cGraphicKind), ITEM_MEMBER(m_nFrameCount), ITEM_MEMBER(m_cZ),
    ITEM_MEMBER(m_bTransparent), ITEM_MEMBER(m_cEmblemShow), ITEM_MEMBER(m_nEmblemNo), ITEM_MEMBER(m_cTakeType),
    ITEM_MEMBER(m_bShowOnTake), ITEM_MEMBER(m_cGiant), ITEM_MEMBER(m_nTakeSound), ITEM_MEMBER(m_cInheritKind),
    ITEM_MEMBER(m_nInheritIndex), ITEM_MEMBER(m_nCellX), ITEM_MEMBER(m_nCellY),
};
#undef ITEM_MEMBER

TEST_F(ItemTest, EachGroupCopiesExactlyItsMembers)
{
    const std::vector<std::set<std::string>> expected = {
        {"m_strName"},
        {"m_cgAppearCond", "m_cAppearJudge", "m_bAppearLatch"},
        {"m_nShiftX"},
        {"m_nShiftY"},
        {"m_cGraphicKind", "m_nGraphicNo", "m_nFrameCount"},
        {"m_cZ"},
        {"m_bTransparent"},
        {"m_cEmblemShow", "m_nEmblemNo"},
        {"m_cGiant"},
        {"m_cTakeType"},
        {"m_bShowOnTake"},
        {"m_nTakeSound"},
        {"m_cgCommand"},
    };
    ASSERT_EQ(static_cast<size_t>(ITEM_INHERIT_GROUP_COUNT), expected.size());
    cEdItem& s = m_cgStage[1];
    s.m_strName = "src";
    s.m_cgAppearCond.resize(1);
    s.m_cgCommand.resize(2);
    s.m_cAppearJudge = 1, s.m_bAppearLatch = 1, s.m_nShiftX = 5, s.m_nShiftY = 6, s.m_nGraphicNo = 7;
    s.m_cGraphicKind = 1, s.m_nFrameCount = 8, s.m_cZ = 2, s.m_bTransparent = 1, s.m_cEmblemShow = 1;
    s.m_nEmblemNo = 9, s.m_cTakeType = 2, s.m_bShowOnTake = 0, s.m_cGiant = 3, s.m_nTakeSound = 4;
    s.m_cInheritKind = 1, s.m_nInheritIndex = 2, s.m_nCellX = 1, s.m_nCellY = 1;
    // For each group k, the destination inherits from kind 2, index 1, which is the filled source
    // s, with only flag k set. The set of changed members must equal exactly that group's row. The
    // inherit kind, inherit index and cell members appear in no row, so applying inheritance must
    // never change them.
    for (int k = 0; k < ITEM_INHERIT_GROUP_COUNT; ++k) {
        cEdItem d;
        d.m_nGraphicNo = 1;
        d.m_cInheritKind = 2;
        d.m_nInheritIndex = 1;
        d.m_bbInherit[k] = 1;
        cEdItem before = d;
        d.ApplyInheritance();
        std::set<std::string> changed;
        for (const Member& m : kItemMembers)
            if (m.value(before) != m.value(d)) changed.insert(m.name);
        EXPECT_EQ(expected[k], changed) << "group " << k << " " << ItemInheritGroups[k].m_szLabel;
    }
    // These two labels fix the table order against the expected rows: index 10 must be the
    // show-on-take group and index 12 the command group.
    EXPECT_STREQ("取得時、キャラの頭上にアイテムを表示", ItemInheritGroups[10].m_szLabel);
    EXPECT_STREQ("効果", ItemInheritGroups[12].m_szLabel);
}

}  // namespace
