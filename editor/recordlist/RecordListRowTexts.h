#pragma once
// Row texts of the lists whose rows come from the record alone (the lists of
// conditions, key conditions and flows take theirs from the line formatters of their
// owners), and the row text of the command lists.
#include "editor/recordlist/RecordListTypes.h"

// "%s": the record's name (the database pages, the event palette).
template <class T>
void RecordNameRowText(StringEx& strOut, int32_t nIndex, T* lpRecord)
{
    FormatString(strOut, "%s", lpRecord->m_strName.c_str());
}

// "%s ×%d": an animation of an animation set, its name and number of frames.
void AnimeInSetRowText(StringEx& strOut, int32_t nIndex, AnimeRecord* lpRecord);
// "実行 %d-%d" for a frame that runs the command, else "%d-%d": frame and display time.
void AnimeFrameRowText(StringEx& strOut, int32_t nIndex, AnimeFrameRecord* lpRecord);
// "%d-%d": frame and display time.
void EffectFrameRowText(StringEx& strOut, int32_t nIndex, EffectFrameRecord* lpRecord);
// "%s(%d,%d) 横%d 縦%d 時間%d": direction, position shift, size and display time.
void SwordFrameRowText(StringEx& strOut, int32_t nIndex, SwordFrameRecord* lpRecord);
// "ワールド番号 %d": the page's world number.
void WorldEventPageRowText(StringEx& strOut, int32_t nIndex, WorldEventPage* lpRecord);
// "○" or "‐" (shown from the start or not), then " 色番号%d" for a plain colour,
// else " %s" with the image file.
void BackgroundRowText(StringEx& strOut, int32_t nIndex, StageBackgroundRecord* lpRecord);
// "%s": the file path.
void PathRowText(StringEx& strOut, int32_t nIndex, StringEx* lpPath);

// The row text of the command lists (the flow page's and item data page 2's): the line
// formatter that the command editor hands in at start-up. The command editor stands
// above the record list, so the list reaches it only through this hook; until a
// formatter is handed in, a row shows the name of the command's kind.
void SetCommandListRowText(RowTextFn<CommandRecord> pfnFormatter);
void CommandListRowText(StringEx& strOut, int32_t nIndex, CommandRecord* lpCommand);
