/*
 * Builds the row text that the record lists show, one function per element type, each writing one
 * row's label into strOut. The command list's text can be replaced at run time by a formatter
 * installed through SetCommandListRowText. Until one is installed, a command row shows the name
 * from the command kind table.
 */
#include "editor/recordlist/RecordListRowTexts.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/DatabaseVocabulary.h"

void AnimeInSetRowText(StringEx& strOut, int32_t nIndex, AnimeRecord* lpRecord)
{
    // The row is the name, then × and the frame count, for example "walk ×4".
    FormatString(strOut, "%s ×%d", lpRecord->m_strName.c_str(), lpRecord->m_cgFrame.Count());
}

void AnimeFrameRowText(StringEx& strOut, int32_t nIndex, AnimeFrameRecord* lpRecord)
{
    // A frame-time pair such as "3-10"; a frame that runs a command gets a prefix word.
    FormatString(strOut, lpRecord->m_bRunCommand ? "実行 %d-%d" : "%d-%d", lpRecord->m_nFrame, lpRecord->m_nTime);
}

void EffectFrameRowText(StringEx& strOut, int32_t nIndex, EffectFrameRecord* lpRecord)
{
    FormatString(strOut, "%d-%d", lpRecord->m_nFrame, lpRecord->m_nTime);
}

void SwordFrameRowText(StringEx& strOut, int32_t nIndex, SwordFrameRecord* lpRecord)
{
    // A direction outside the table (a damaged file) names nothing rather than reading past it.
    const int32_t nDir = lpRecord->m_nDirection;
    const char* szDir = nDir >= 0 && nDir < SWORD_DIRECTION_COUNT ? SwordDirectionNames[nDir] : "";
    FormatString(strOut, "%s(%d,%d) 横%d 縦%d 時間%d", szDir, lpRecord->m_nShiftX, lpRecord->m_nShiftY,
                 lpRecord->m_nWidth, lpRecord->m_nHeight, lpRecord->m_nTime);
}

void WorldEventPageRowText(StringEx& strOut, int32_t nIndex, WorldEventPage* lpRecord)
{
    FormatString(strOut, "ワールド番号 %d", lpRecord->m_nWorldNo);
}

void BackgroundRowText(StringEx& strOut, int32_t nIndex, StageBackgroundRecord* lpRecord)
{
    // A leading mark tells whether the background is shown, followed by either its fill colour
    // number or its image name.
    strOut.Set(lpRecord->m_bShown ? "○" : "‐");
    if (lpRecord->m_bColourFill) AppendFormatString(strOut, " 色番号%d", lpRecord->m_nColour);
    else AppendFormatString(strOut, " %s", lpRecord->m_strImage.c_str());
}

void PathRowText(StringEx& strOut, int32_t nIndex, StringEx* lpPath)
{
    FormatString(strOut, "%s", lpPath->SafeCStr());
}

namespace {

// Stays null until SetCommandListRowText installs a formatter, and is shared by every command
// list.
RowTextFn<CommandRecord> CommandLineFormatter = nullptr;

}  // namespace

void SetCommandListRowText(RowTextFn<CommandRecord> pfnFormatter)
{
    // Passing null goes back to the name from the table.
    CommandLineFormatter = pfnFormatter;
}

void CommandListRowText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand)
{
    if (CommandLineFormatter) {
        CommandLineFormatter(strOut, nIndex, lpCommand);
        return;
    }
    // A null command, or a kind with no row in the table, gives an empty row.
    const CommandKindRow* lpRow = lpCommand ? CommandKindRowOf(lpCommand->m_family, lpCommand->m_kind) : nullptr;
    strOut.Set(lpRow ? lpRow->m_strName : "");
}
