#pragma once
// The expression language of the run-code command ("コードの実行"), as the Game
// runs it and the Editor checks it: the keyword tables, the operator levels, the
// variables a text reaches, the limits of a text, how words and numbers are read,
// and the messages of its faults. The walk itself is ExprEvaluator.h.
//
// A text is one line: words separated by the ASCII space alone (a tab, CR or LF
// is part of a word), parenthesised groups and calls of "rand", operators between
// spaces, object prefixes ("tg.hp") inside a word.
#include <cstdint>
#include <string>

#include "datamodel/StatusArithmetic.h"

// The keyword tables, each ended by an empty string. A word matches an entry
// exactly (case-sensitive); the position of the entry is the word's index.
extern const char* const ExprFunctionNames[];     // "rand"
extern const char* const ExprOperatorNames[];     // "=", "+", "-", "*", "/", "%"
extern const char* const ExprObjectNames[];       // "my", "tg", "pl", "sys"
extern const char* const ExprScopeLetters[];      // "C" common, "S" stage variable
extern const char* const ExprStatusNames[];       // "v1".."v8", "hp", "sp", "mhp", ...
extern const char* const ExprSystemValueNames[];  // "time", "scrlx", "scrly", "score", "life"

enum ExprOperatorIndex : int32_t {
    EXPR_ASSIGN, EXPR_ADD, EXPR_SUBTRACT, EXPR_MULTIPLY, EXPR_DIVIDE, EXPR_REMAINDER, EXPR_OPERATOR_COUNT
};
// The level of each operator: level 0 ("*", "/", "%") binds first, then 1 ("+",
// "-"), then 2 ("="); within a level the leftmost goes first.
extern const int32_t ExprOperatorLevels[EXPR_OPERATOR_COUNT];
const int32_t EXPR_LEVEL_COUNT = 3;

enum ExprObjectIndex : int32_t { EXPR_OBJECT_MY, EXPR_OBJECT_TG, EXPR_OBJECT_PL, EXPR_OBJECT_SYS };
// What a word of a flat text is.
enum ExprOperandKind : int32_t { EXPR_NUMBER, EXPR_VARIABLE, EXPR_STATUS, EXPR_SYSTEM, EXPR_OPERATOR };
enum ExprScopeIndex : int32_t { EXPR_SCOPE_COMMON, EXPR_SCOPE_STAGE };
const int32_t EXPR_STATUS_COUNT = 22;
const int32_t EXPR_STATUS_HP = 8;
const int32_t EXPR_STATUS_SP = 9;

// The variables a text reaches: the common variables of the save data and the
// stage variables of the play scene. (A stage names 255 of its variables,
// STAGE_VARIABLE_COUNT; play keeps 256.)
const int32_t COMMON_VAR_COUNT = 256;
const int32_t PLAY_STAGE_VARIABLES = 256;

// The longest text read (bytes); the rest of a longer text is ignored. Rewriting
// groups into numbers keeps a text within it.
const int32_t RUN_CODE_LIMIT = 5119;
// The deepest nesting of groups and call arguments: deeper is refused with the ")"
// message.
const int32_t RUN_CODE_MAX_DEPTH = 256;

// The position of a word in a keyword table, or -1 (the ending empty string is no
// entry).
int32_t ExprFind(const char* const* ppTable, const std::string& strWord);
// The scope of a word that starts with a scope letter, or -1.
int32_t ExprScopeOf(const std::string& strWord);
// The variable count of a scope.
int32_t ExprVariableCount(int32_t nScope);

// The decimal value of a word as the run-code reads it: blanks skipped, one sign,
// the digits up to the first other byte (none: 0), saturated to the int32 range.
// A variable's index is read the same way from the bytes after its letter.
int32_t ParseNumber(const char* p);
// Whether a word is a number as the check accepts it: decimal digits only, the
// first byte may be a sign; at least one digit.
bool IsNumberWord(const std::string& strWord);

// The string cut at its first NUL and at RUN_CODE_LIMIT bytes; returns its length.
int32_t TruncateAtNul(std::string& str);

// What a status keyword names: a status kind and, for v1..v8, the character
// variable.
struct ExprStatusWord {
    int32_t m_nKind;
    int32_t m_nVariable;
};
extern const ExprStatusWord ExprStatusWords[EXPR_STATUS_COUNT];

// The words whose value does not depend on the play: the Game reads each as the
// number of its row, whatever the stage, the character or the moment, and the
// check computes with that number too (so that a division by it is refused before
// the Game meets it). Such a word is a number in the walk, with a number's bounds:
// an assignment into it stores nothing. A row names the word's kind (a status or a
// system value), its object (-1 any) and its keyword (-1 any); the table ends with
// a row of kind -1.
struct ExprFixedWord {
    int32_t m_nKind;
    int32_t m_nObject;
    int32_t m_nType;
    int32_t m_nValue;
};
extern const ExprFixedWord ExprFixedWords[];
// The row that fixes a word of this kind, object and keyword, or null.
const ExprFixedWord* ExprFindFixedWord(int32_t nKind, int32_t nObject, int32_t nType);

// The bounds of an assignment into a word.
struct ExprBounds {
    int32_t m_nLow;
    int32_t m_nHigh;
};
// Into a status keyword: its kind's play range, "mhp" and "msp" from 1, "hp" and
// "sp" up to the character's maximum nMaximum (only the play knows it).
ExprBounds ExprStatusBounds(int32_t nStatus, int32_t nMaximum);
bool ExprStatusBoundByCharacter(int32_t nStatus);
ExprBounds ExprSystemBounds(int32_t nSystem);

// The faults of a text and their messages.
enum ExprFault : int32_t {
    EXPR_FAULT_NONE = -1,
    EXPR_FAULT_SILENT,             // ends the run without a message (no target)
    EXPR_FAULT_MISSING_CLOSE,      // "(" without its ")"
    EXPR_FAULT_UNCLOSED_CALL,      // a call of a function without its ")"
    EXPR_FAULT_BAD_ARGUMENTS,      // a function with a wrong argument list
    EXPR_FAULT_UNKNOWN_WORD,       // a word that is nothing of the language
    EXPR_FAULT_UNKNOWN_OBJECT,     // a prefix that is no object
    EXPR_FAULT_DIVISION_BY_ZERO,   // "/" or "%" by 0
    EXPR_FAULT_MISPLACED,          // an operator or operand where the other belongs
    EXPR_FAULT_COUNT
};
// The message of a fault, its "%s" filled with strArg ("" for a silent fault).
std::string ExprFaultMessage(int32_t nFault, const std::string& strArg);
