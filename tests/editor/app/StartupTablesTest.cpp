// What the start-up fills before anything is shown: the scroll directions, the system
// states (the stage's scroll kinds with their values) and the lines of the command
// lists.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/FlowVocabulary.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "editor/shell/EditorApp.h"

namespace {

TEST(StartupTablesTest, TheSystemStatesAreTheScrollKindsWithTheirValues)
{
    FillStartupTables();
    EXPECT_STREQ(ScrollDirectionNames[0], "横スクロール");
    EXPECT_STREQ(ScrollDirectionNames[1], "縦スクロール");
    for (const StateRow& row : SystemStatus2Table) {
        EXPECT_EQ(row.m_nMin, 0);
        EXPECT_EQ(row.m_nMax, 1);
        EXPECT_STREQ(row.ValueName(0), "主人公の位置に合わせてスクロール");
        EXPECT_STREQ(row.ValueName(1), "オートスクロール");
    }
    EXPECT_EQ(SystemStatus2Table[0].m_strName, "横スクロール");
    EXPECT_EQ(SystemStatus2Table[1].m_strName, "縦スクロール");
}

TEST(StartupTablesTest, TheCommandListsShowTheCommandLines)
{
    FillStartupTables();
    CommandRecord cmd;
    cmd.m_kind = CMD_STATUS2;
    cmd.m_parallel = 1;
    cmd.m_params.Resize(3);
    cmd.m_params[0] = 2;  // "システム"
    cmd.m_params[2] = 1;
    StringEx strLine;
    CommandListRowText(strLine, 0, &cmd);
    EXPECT_STREQ(strLine.SafeCStr(), "P-0 ◆ ステータスの操作2 ◆ 横スクロール を オートスクロール にする");
    SetCommandListRowText(nullptr);
}

}  // namespace
