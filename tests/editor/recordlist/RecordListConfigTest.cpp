// The table of the Editor's 26 lists, its command ids against the resources that carry
// them, and the row texts that come from the records alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/recordlist/RecordListConfigs.h"
#include "tests/editor/recordlist/RecordListFixture.h"

namespace kstest {
namespace {

// Each config must carry its position plus one as its number and be found again by that number;
// lookups outside 1 to 26 give null.
TEST(RecordListConfigTest, TwentySixListsOverTwentyOneElementTypes)
{
    std::set<std::string> types;
    for (int i = 0; i < RECORD_LIST_CONFIG_COUNT; ++i) {
        const RecordListConfig& c = RecordListConfigs[i];
        SCOPED_TRACE(c.nNumber);
        EXPECT_EQ(c.nNumber, i + 1);
        EXPECT_EQ(FindRecordListConfig(c.nNumber), &c);
        types.insert(c.szElementType);
        // Every list must keep a row: none has minimum 0 without the terminator row, and
        // every multiple-selection list has the terminator.
        EXPECT_FALSE(c.nMinCount <= 0 && c.nTermRows == 0);
        if (c.bMultiSelect) {
            EXPECT_EQ(c.nTermRows, 1);
        }
        // The minimum must not pass the maximum, and every list needs a row-text name.
        EXPECT_LE(c.nMinCount, c.nMaxCount);
        EXPECT_TRUE(c.szRowText && c.szRowText[0]);
    }
    // The 26 lists share 21 element types, so some element type serves more than one list.
    EXPECT_EQ(types.size(), 21u);
    EXPECT_EQ(FindRecordListConfig(0), nullptr);
    EXPECT_EQ(FindRecordListConfig(27), nullptr);
    // The key condition list of the flow page, and the command list of item page 2.
    EXPECT_EQ(FindRecordListConfig(20)->wListId, 1094);
    EXPECT_EQ(FindRecordListConfig(20)->wAccelTableId, 109);
    EXPECT_EQ(FindRecordListConfig(22)->wPopupMenuId, 115);
    EXPECT_STREQ(FindRecordListConfig(26)->szElementType, "StringEx");
}

// The accelerator entries of a table of the program's resources.
std::vector<ACCEL> TableEntries(WORD wTable)
{
    // The table comes from the running program's own resources; a missing table gives an empty
    // vector.
    HACCEL hAccel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wTable));
    std::vector<ACCEL> entries;
    if (!hAccel) return entries;
    // Called with a null buffer, CopyAcceleratorTableA returns the entry count, which sizes the
    // vector the second call fills.
    entries.resize(static_cast<size_t>(CopyAcceleratorTableA(hAccel, nullptr, 0)));
    CopyAcceleratorTableA(hAccel, entries.data(), static_cast<int>(entries.size()));
    DestroyAcceleratorTable(hAccel);
    return entries;
}

// The items of a menu's first popup as "id text" lines ("-" for a separator), after
// the popup's own title.
std::vector<std::string> PopupItems(WORD wMenu)
{
    std::vector<std::string> items;
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wMenu));
    if (!hMenu) return items;
    char szText[64] = {};
    // Position 0 of the loaded menu is the popup's title, stored first so items[0] is the title.
    GetMenuStringA(hMenu, 0, szText, sizeof(szText), MF_BYPOSITION);
    items.push_back(szText);
    HMENU hPopup = GetSubMenu(hMenu, 0);
    for (int i = 0; i < GetMenuItemCount(hPopup); ++i) {
        UINT uId = GetMenuItemID(hPopup, i);
        // A separator has no text, so GetMenuStringA returns 0 and the item is recorded as "-".
        if (GetMenuStringA(hPopup, i, szText, sizeof(szText), MF_BYPOSITION) <= 0) {
            items.push_back("-");
            continue;
        }
        items.push_back(std::to_string(uId) + " " + szText);
    }
    DestroyMenu(hMenu);
    return items;
}

// Slots pair up with the default ids: slots 3 and 4 share the key 'I', slots 5 and 6 share Delete,
// and slot 3 has no menu text.
const char* const SlotTexts[LIST_SLOT_COUNT] = {"切り取り", "コピー", "貼り付け", "", "新規挿入", "データのクリア", "削除"};
const WORD SlotKeys[LIST_SLOT_COUNT] = {'X', 'C', 'V', 'I', 'I', VK_DELETE, VK_DELETE};

// For each list with commands, every nonzero accelerator id must sit in its table on the slot's
// virtual key, with Ctrl on all keys but Delete, and every nonzero popup id must appear with the
// slot's text.
TEST(RecordListConfigTest, EveryConfiguredIdIsInItsTableOrMenu)
{
    for (const RecordListConfig& c : RecordListConfigs) {
        if (c.nCommandKind == LIST_COMMANDS_NONE) continue;
        SCOPED_TRACE(c.nNumber);
        const std::vector<ACCEL> entries = TableEntries(c.wAccelTableId);
        ASSERT_FALSE(entries.empty());
        const std::vector<std::string> items = PopupItems(c.wPopupMenuId);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0], "メニュー");
        for (int s = 0; s < LIST_SLOT_COUNT; ++s) {
            if (WORD wId = c.wAccelIds[s]) {
                bool bFound = false;
                for (const ACCEL& a : entries) {
                    if (a.cmd != wId) continue;
                    bFound = a.key == SlotKeys[s] && (a.fVirt & FVIRTKEY) &&
                             ((a.fVirt & FCONTROL) != 0) == (SlotKeys[s] != VK_DELETE);
                }
                EXPECT_TRUE(bFound) << "slot " << s << " id " << wId;
            }
            if (WORD wId = c.wPopupIds[s]) {
                const std::string want = std::to_string(wId) + " " + SlotTexts[s];
                EXPECT_NE(std::find(items.begin(), items.end(), want), items.end()) << want;
            }
        }
        // The table's own ids for a command set are the ones the list ends with.
        if (c.nCommandKind == LIST_COMMANDS_TABLES) {
            // For a list whose commands come from the tables, the mode and set must name id
            // arrays, and these must match the ids stored in the config.
            const WORD* a = recordlist_detail::AccelIdsOf(c.nCmdMode, c.nCmdSet);
            const WORD* p = recordlist_detail::PopupIdsOf(c.nCmdMode, c.nCmdSet);
            ASSERT_TRUE(a && p);
            EXPECT_EQ(std::vector<WORD>(a, a + LIST_SLOT_COUNT), std::vector<WORD>(c.wAccelIds, c.wAccelIds + 7));
            EXPECT_EQ(std::vector<WORD>(p, p + LIST_SLOT_COUNT), std::vector<WORD>(c.wPopupIds, c.wPopupIds + 7));
        }
    }
}

TEST(RecordListConfigTest, TheMenusHoldTheirItemsInOrder)
{
    // Menu 112 holds five slots (three clipboard items, a separator, clear), menu 177 all seven
    // with two separators; the sizes below count the title too.
    EXPECT_EQ(PopupItems(112), (std::vector<std::string>{"メニュー", "40038 切り取り", "40039 コピー", "40040 貼り付け",
                                                         "-", "40041 データのクリア"}));
    EXPECT_EQ(PopupItems(177), (std::vector<std::string>{"メニュー", "40115 切り取り", "40116 コピー", "40117 貼り付け",
                                                         "-", "40119 新規挿入", "-", "40120 削除"}));
    for (WORD wMenu : {113, 114, 176}) EXPECT_EQ(PopupItems(wMenu).size(), 6u) << wMenu;
    for (WORD wMenu : {115, 116, 117}) EXPECT_EQ(PopupItems(wMenu).size(), 8u) << wMenu;
    // Table 105 carries the owners' keys too; 109 and 110 cross over sets 3 and 2.
    EXPECT_EQ(TableEntries(105).size(), 15u);
    EXPECT_EQ(TableEntries(109).size(), 10u);
    // In table 110 each entry on the key 'I' must carry 40034.
    for (const ACCEL& a : TableEntries(110))
        if (a.key == 'I') {
            EXPECT_EQ(a.cmd, 40034);
        }
}

TEST_F(RecordListTest, ConfiguringAListGivesItTheTablesIds)
{
    // The same two condition records serve every config, since only the command setup and
    // selection mode are checked here.
    EditorVector<ConditionRecord> conditions(2);
    RecordListGroup<ConditionRecord> group;
    // The list without commands first: the others overwrite every slot.
    for (int n : {26, 1, 4, 19, 20, 21}) {
        SCOPED_TRACE(n);
        const RecordListConfig& c = *FindRecordListConfig(n);
        SetDescFromConfig<ConditionRecord>(&group.m_Desc, c, nullptr, &conditions, nullptr, nullptr);
        group.m_Desc.nId = IDC_L_MULTI;  // the test dialog's list box
        // The owner's accelerator registrations are cleared so each round counts only its own.
        m_Owner.m_cgAccel.clear();
        m_Owner.AttachOneUnlisted(&group);
        // A list with commands registers one accelerator entry for its own window and loads a
        // popup menu; the selection mode comes from the config, and no list allows an empty
        // selection.
        EXPECT_TRUE(ConfigureCommands(&group.m_Ctrl, c));
        EXPECT_EQ(std::vector<WORD>(group.m_Ctrl.m_wAccelIds, group.m_Ctrl.m_wAccelIds + 7),
                  std::vector<WORD>(c.wAccelIds, c.wAccelIds + 7));
        EXPECT_EQ(std::vector<WORD>(group.m_Ctrl.m_wPopupIds, group.m_Ctrl.m_wPopupIds + 7),
                  std::vector<WORD>(c.wPopupIds, c.wPopupIds + 7));
        const bool bCommands = c.nCommandKind != LIST_COMMANDS_NONE;
        EXPECT_EQ(m_Owner.m_cgAccel.Count(), bCommands ? 1 : 0);
        if (bCommands) {
            EXPECT_EQ(m_Owner.m_cgAccel[0].hWnd, group.m_Ctrl.m_hWnd);
        }
        EXPECT_EQ(group.m_Ctrl.m_hPopupMenu != nullptr, bCommands);
        EXPECT_EQ(group.m_Ctrl.m_bMultiSelect, c.bMultiSelect);
        EXPECT_FALSE(group.m_Ctrl.m_bAllowNoSel);
    }
    DestroyWindow(m_Owner.m_hWnd);
}

// A stand-in for the command editor's line formatter.
void StandInCommandLine(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand)
{
    // Writes the command's family and kind, so each row shows which record it came from.
    FormatString(strOut, "行 %d/%d", lpCommand->m_family, lpCommand->m_kind);
}

// The command lists take their row text from the table: the kind's name until the
// command editor hands its formatter in, then that formatter's line.
TEST_F(RecordListTest, TheCommandListsShowTheLinesTheCommandEditorHandsIn)
{
    // Only the configs whose element type is CommandRecord carry a command row-text function.
    for (int n = 1; n <= RECORD_LIST_CONFIG_COUNT; ++n) {
        const RecordListConfig& c = *FindRecordListConfig(n);
        EXPECT_EQ(c.pfnCommandRowText != nullptr, std::string(c.szElementType) == "CommandRecord") << n;
    }
    EditorVector<CommandRecord> commands(3);
    commands[0].m_kind = 1;
    commands[1].m_family = 1;
    commands[1].m_kind = 1;
    commands[2].m_kind = 99;  // no such kind: an empty row
    RecordListGroup<CommandRecord> group;
    const RecordListConfig& c = *FindRecordListConfig(22);
    SetDescFromConfig<CommandRecord>(&group.m_Desc, c, nullptr, &commands, nullptr, c.pfnCommandRowText);
    group.m_Desc.nId = IDC_L_MULTI;
    m_Owner.AttachOne(&group);
    // Kind 1 and family 1 with kind 1 give their kinds' names; the terminator row follows the
    // three records.
    EXPECT_EQ(ListRows(Multi()), (std::vector<std::string>{"ウエイト", "フローの変更", "", std::string(64, '-')}));
    SetCommandListRowText(StandInCommandLine);
    // After the formatter is set, Refresh rebuilds every row with it.
    group.m_Ctrl.Refresh();
    EXPECT_EQ(ListRows(Multi()), (std::vector<std::string>{"行 0/1", "行 1/1", "行 0/99", std::string(64, '-')}));
    // Clearing the formatter gives the later tests the kinds' names again.
    SetCommandListRowText(nullptr);
    DestroyWindow(m_Owner.m_hWnd);
}

TEST(RecordListConfigTest, RowTextsFromTheRecordAlone)
{
    StringEx s;
    AnimeRecord anime;
    anime.m_strName = "歩き";
    anime.m_cgFrame.resize(3);
    RecordNameRowText(s, 1, &anime);
    EXPECT_STREQ(s.SafeCStr(), "歩き");
    // The set row adds " ×" and the frame count to the name: three frames give "歩き ×3".
    AnimeInSetRowText(s, 0, &anime);
    EXPECT_STREQ(s.SafeCStr(), "歩き ×3");

    AnimeFrameRecord frame;
    frame.m_nFrame = 5;
    frame.m_nTime = 2;
    AnimeFrameRowText(s, 0, &frame);
    EXPECT_STREQ(s.SafeCStr(), "5-2");
    frame.m_bRunCommand = 1;
    AnimeFrameRowText(s, 0, &frame);
    // A frame that runs a command gets "実行 " before its "frame-time" text.
    EXPECT_STREQ(s.SafeCStr(), "実行 5-2");

    EffectFrameRecord effect;
    effect.m_nFrame = 3;
    effect.m_nTime = 40;
    EffectFrameRowText(s, 0, &effect);
    EXPECT_STREQ(s.SafeCStr(), "3-40");

    SwordFrameRecord sword;
    sword.m_nDirection = 2;
    sword.m_nShiftX = 1;
    sword.m_nShiftY = -2;
    sword.m_nWidth = 30;
    sword.m_nHeight = 40;
    sword.m_nTime = 5;
    SwordFrameRowText(s, 0, &sword);
    EXPECT_STREQ(s.SafeCStr(), "上(1,-2) 横30 縦40 時間5");
    sword.m_nDirection = 9;  // outside the table: no name
    SwordFrameRowText(s, 0, &sword);
    EXPECT_STREQ(s.SafeCStr(), "(1,-2) 横30 縦40 時間5");

    WorldEventPage page;
    page.m_nWorldNo = 7;
    WorldEventPageRowText(s, 0, &page);
    EXPECT_STREQ(s.SafeCStr(), "ワールド番号 7");
    WorldEvent event;
    event.m_strName = "城";
    RecordNameRowText(s, 0, &event);
    EXPECT_STREQ(s.SafeCStr(), "城");

    StageBackgroundRecord bg;
    bg.m_bShown = 1;
    bg.m_bColourFill = 1;
    bg.m_nColour = 20;
    BackgroundRowText(s, 0, &bg);
    // A shown background starts with "○"; with colour fill on it shows the colour number.
    EXPECT_STREQ(s.SafeCStr(), "○ 色番号20");
    bg.m_bShown = 0;
    bg.m_bColourFill = 0;
    bg.m_strImage = "bmp\\bg\\空.bmp";
    BackgroundRowText(s, 0, &bg);
    // A hidden background starts with "‐", and with colour fill off it shows the image path.
    EXPECT_STREQ(s.SafeCStr(), "‐ bmp\\bg\\空.bmp");

    StringEx path("bmp\\表.bmp");
    PathRowText(s, 0, &path);
    EXPECT_STREQ(s.SafeCStr(), "bmp\\表.bmp");
}

}  // namespace
}  // namespace kstest
