#pragma once
// The run-code command's language: one line of code that reads and assigns
// character statuses, common and stage variables and a few game values.
//
// The language itself (keywords, words, groups and rand calls, the operator
// levels, the arithmetic) is shared with the Editor's check of it
// (datamodel/ExprLanguage.h, datamodel/ExprEvaluator.h); here it is bound to the
// play: a variable is a common or stage variable, a status one of the running
// character (my), its target (tg) or the hero (pl), a system value one of the
// stage or the save data, rand one draw of the play generator. "=" clamps the
// right value to the left side's bounds and stores it in the left side's width.
//
// An error shows its message, sets the error flag and ends the whole run with 0;
// assignments made before it remain. An unknown word reads as a number
// (ParseNumber); an unknown object after the first word is dropped.
#include <cstdint>
#include <string>

#include "datamodel/ExprLanguage.h"

class Character;

// Set by an error of the current run; cleared when a run starts.
extern int32_t g_bRunCodeError;

// Runs a code text for a character: 1 when it ran, 0 on an error. A change of the
// character's HP or SP starts its gauge display.
int32_t RunCode(const std::string& strCode, Character& chara);
// The value of a text: groups and calls rewritten, then the tokens evaluated.
int32_t EvaluateCode(const std::string& strText, Character& chara, int32_t nDepth = 0);
// The value of a text without groups.
int32_t ExecuteTokens(const std::string& strText, Character& chara);

// count bytes from position pos: a negative position shortens the count and
// starts at 0; a position past the end or a count of 0 or less gives "".
std::string Substring(const std::string& str, int32_t nPos, int32_t nCount);
