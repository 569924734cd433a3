#pragma once
// The run-code command's language: one line of code that reads and assigns
// character statuses, common and stage variables and a few game values.
//
// The text (up to its first NUL, at most RUN_CODE_LIMIT bytes) is first rewritten:
// a parenthesised group standing at the start of a token is evaluated and
// replaced by its decimal value, and a call of rand(lo, hi) by one draw of the
// play generator. The rewritten text is split at blanks into tokens: operators
// (= + - * / %), variables (C1.., S1..), statuses (v1..v8, hp, sp, ...) of an
// object (my., tg., pl., sys.; my by default), system values (time, scrlx, scrly,
// score, life) and constants. "* / %" bind first, then "+ -", then "=", each
// leftmost first. Arithmetic is 64-bit and saturating; "=" clamps the right value
// to the left side's bounds and stores it in the left side's width.
//
// An error shows its message, sets the error flag and ends the whole run with 0;
// assignments made before it remain.
#include <cstdint>
#include <string>

class Character;

// The longest code text read (bytes); the rest of a longer text is ignored.
const int32_t RUN_CODE_LIMIT = 5119;
// The deepest nesting of groups: deeper code is refused with the ")" message.
const int32_t RUN_CODE_MAX_DEPTH = 256;

// Set by an error of the current run; cleared when a run starts.
extern int32_t g_bRunCodeError;

// Runs a code text for a character: 1 when it ran, 0 on an error. A change of the
// character's HP or SP starts its gauge display.
int32_t RunCode(const std::string& strCode, Character& chara);
// The value of a text: groups and calls rewritten, then the tokens evaluated.
int32_t EvaluateCode(const std::string& strText, Character& chara, int32_t nDepth = 0);
// The value of a text without groups.
int32_t ExecuteTokens(const std::string& strText, Character& chara);

// The string cut at its first NUL and at RUN_CODE_LIMIT bytes; returns its length.
int32_t TruncateAtNul(std::string& str);
// count bytes from position pos: a negative position shortens the count and
// starts at 0; a position past the end or a count of 0 or less gives "".
std::string Substring(const std::string& str, int32_t nPos, int32_t nCount);
