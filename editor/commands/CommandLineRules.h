#pragma once
// The pieces that the command formatters are built from. Every line has one frame:
//
//   time column, " ◆ " and the kind's name, " ◆", tail
//
// so a kind's formatter is its time column and its tail, put together by
// ComposeCommandLine. Each piece appends to the line being built.
#include "datamodel/CommandRecord.h"
#include "editor/commands/CommandTextFormatter.h"
#include "library/core/StringEx.h"

typedef void (*CommandLinePiece)(StringEx& strLine, const CommandRecord& cmd);

template <CommandLinePiece TimeColumn, CommandLinePiece Tail>
void ComposeCommandLine(StringEx& strOut, const CommandRecord& cmd)
{
    StringEx strLine;
    TimeColumn(strLine, cmd);
    FormatCommandHead(strLine, cmd);
    AppendCommandSeparator(strLine);
    Tail(strLine, cmd);
    AppendFormatString(strOut, "%s", strLine.SafeCStr());
}

// Time columns shared by many kinds: the execution time, and 0.
void ExecutionTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void ZeroTimeColumn(StringEx& strLine, const CommandRecord& cmd);
// The tail of a kind that shows nothing more than its name.
void NoTail(StringEx& strLine, const CommandRecord& cmd);
// " %s" with the command's text (the message, the code line).
void CommandTextTail(StringEx& strLine, const CommandRecord& cmd);
// The time column of a message or picture by how long it stays (nDuration): "?" until
// a key is pressed, "P-∞" until the stage ends, else the time nTime.
void AppendShowDurationColumn(StringEx& strLine, const CommandRecord& cmd, int32_t nDuration, int32_t nTime);

// Movement (CommandMoveLines.cpp): kinds 2 to 10 and the warp.
void MoveTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void StraightMoveTail(StringEx& strLine, const CommandRecord& cmd);
void MoveSettingsTail(StringEx& strLine, const CommandRecord& cmd);
void AvoidMoveTail(StringEx& strLine, const CommandRecord& cmd);
void CircleTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void CircleTail(StringEx& strLine, const CommandRecord& cmd);
void TurnTail(StringEx& strLine, const CommandRecord& cmd);
void JumpTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void JumpTail(StringEx& strLine, const CommandRecord& cmd);
void WarpTail(StringEx& strLine, const CommandRecord& cmd);

// Shots, swords, summons and items (CommandObjectLines.cpp): kinds 11 to 15, 24.
void ShotTail(StringEx& strLine, const CommandRecord& cmd);
void SwordTail(StringEx& strLine, const CommandRecord& cmd);
void BlockSummonTail(StringEx& strLine, const CommandRecord& cmd);
void CharaSummonTail(StringEx& strLine, const CommandRecord& cmd);
void ItemSummonTail(StringEx& strLine, const CommandRecord& cmd);
void GetItemTail(StringEx& strLine, const CommandRecord& cmd);

// Flows, messages and targets (CommandFlowLines.cpp): kinds 16, 18, 19, 21.
void FlowOperationTail(StringEx& strLine, const CommandRecord& cmd);
void GameWaitTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void MessageTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void TargetTail(StringEx& strLine, const CommandRecord& cmd);

// Statuses (CommandStatusLines.cpp): kinds 22 and 23.
void StatusTail(StringEx& strLine, const CommandRecord& cmd);
void Status2Tail(StringEx& strLine, const CommandRecord& cmd);

// Animations, effects, pictures, colour, background and sound (CommandShowLines.cpp):
// kinds 26 to 35.
void AnimeSetTail(StringEx& strLine, const CommandRecord& cmd);
void AnimeTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void AnimeTail(StringEx& strLine, const CommandRecord& cmd);
void EffectTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void EffectTail(StringEx& strLine, const CommandRecord& cmd);
void CharaEffectTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void CharaEffectTail(StringEx& strLine, const CommandRecord& cmd);
void ScrEffectTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void ScrEffectTail(StringEx& strLine, const CommandRecord& cmd);
void PictureTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void PictureTail(StringEx& strLine, const CommandRecord& cmd);
void ScreenColourTimeColumn(StringEx& strLine, const CommandRecord& cmd);
void ScreenColourTail(StringEx& strLine, const CommandRecord& cmd);
void BackgroundTail(StringEx& strLine, const CommandRecord& cmd);
void SoundTail(StringEx& strLine, const CommandRecord& cmd);
void BgmTail(StringEx& strLine, const CommandRecord& cmd);
