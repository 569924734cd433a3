/*
 * Defines the keyword tables, operator levels, status mapping and fixed-word rows of the run-code
 * language, and the helpers that look words up, read numbers, cut texts and give bounds and fault
 * messages. Each keyword table ends in an empty string, where ExprFind and ExprScopeOf stop, and a
 * table position is the index that the enums and ExprStatusWords rely on.
 */
#include "datamodel/ExprLanguage.h"

const char* const ExprFunctionNames[] = {"rand", ""};
const char* const ExprOperatorNames[] = {"=", "+", "-", "*", "/", "%", ""};
const char* const ExprObjectNames[] = {"my", "tg", "pl", "sys", ""};
const char* const ExprScopeLetters[] = {"C", "S", ""};
// The order must match ExprStatusWords row for row; "hp" at 8 and "sp" at 9 are EXPR_STATUS_HP and
// EXPR_STATUS_SP.
const char* const ExprStatusNames[] = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "hp", "sp", "mhp", "msp",
                                       "cid", "z", "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc",
                                       ""};
const char* const ExprSystemValueNames[] = {"time", "scrlx", "scrly", "score", "life", ""};

const int32_t ExprOperatorLevels[EXPR_OPERATOR_COUNT] = {2, 1, 1, 0, 0, 0};

const ExprStatusWord ExprStatusWords[EXPR_STATUS_COUNT] = {
    {CHARA_STATUS_VARIABLE, 1},    {CHARA_STATUS_VARIABLE, 2},      {CHARA_STATUS_VARIABLE, 3},
    {CHARA_STATUS_VARIABLE, 4},    {CHARA_STATUS_VARIABLE, 5},      {CHARA_STATUS_VARIABLE, 6},
    {CHARA_STATUS_VARIABLE, 7},    {CHARA_STATUS_VARIABLE, 8},      {CHARA_STATUS_HP, 0},
    {CHARA_STATUS_SP, 0},          {CHARA_STATUS_MAX_HP, 0},        {CHARA_STATUS_MAX_SP, 0},
    {CHARA_STATUS_ID, 0},          {CHARA_STATUS_Z, 0},             {CHARA_STATUS_MARK, 0},
    {CHARA_STATUS_SIGHT, 0},       {CHARA_STATUS_BODY_POWER, 0},    {CHARA_STATUS_BODY_IMPACT, 0},
    {CHARA_STATUS_DEFENCE, 0},     {CHARA_STATUS_IMPACT_RESIST, 0}, {CHARA_STATUS_STOP_EASILY, 0},
    {CHARA_STATUS_SCORE, 0},
};

// The system is no character: a status word of "sys." has no owner and reads 0.
const ExprFixedWord ExprFixedWords[] = {
    {EXPR_STATUS, EXPR_OBJECT_SYS, -1, 0},
    {-1, -1, -1, 0},
};

// Returns the first matching row, -1 in a row matching anything: any status with the sys prefix
// matches the first row and reads 0, while a variable or a status of my matches none.
const ExprFixedWord* ExprFindFixedWord(int32_t nKind, int32_t nObject, int32_t nType)
{
    for (const ExprFixedWord* p = ExprFixedWords; p->m_nKind >= 0; ++p) {
        if (p->m_nKind == nKind && (p->m_nObject < 0 || p->m_nObject == nObject) &&
            (p->m_nType < 0 || p->m_nType == nType))
            return p;
    }
    return nullptr;
}

int32_t ExprFind(const char* const* ppTable, const std::string& strWord)
{
    // An empty word never matches, since the scan stops at the ending empty entry.
    for (int32_t i = 0; *ppTable[i]; ++i)
        if (strWord == ppTable[i]) return i;
    return -1;
}

int32_t ExprScopeOf(const std::string& strWord)
{
    if (strWord.empty()) return -1;
    // Only the first byte is compared, so "S" followed by anything is a stage variable.
    for (int32_t i = 0; *ExprScopeLetters[i]; ++i)
        if (strWord[0] == ExprScopeLetters[i][0]) return i;
    return -1;
}

int32_t ExprVariableCount(int32_t nScope)
{
    // Any scope other than common gets the play's stage variable count.
    return nScope == EXPR_SCOPE_COMMON ? COMMON_VAR_COUNT : PLAY_STAGE_VARIABLES;
}

int32_t ParseNumber(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t n = 0;
    // Reading stops at the first non-digit: "12ab" reads 12, "-" or "" reads 0.
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // The accumulator stops at 2^31, so int64 never overflows: "-2147483648" gives exactly
        // INT32_MIN, and any longer digit run clamps to INT32_MAX or INT32_MIN.
        if (n > 2147483648LL) n = 2147483648LL;
    }
    return static_cast<int32_t>(ClampStatus(bNegative ? -n : n, INT32_MIN, INT32_MAX));
}

bool IsNumberWord(const std::string& strWord)
{
    size_t i = !strWord.empty() && (strWord[0] == '-' || strWord[0] == '+') ? 1 : 0;
    // A lone sign has no digit and is refused; "+5" and "-5" pass, "5-" does not.
    if (i >= strWord.size()) return false;
    for (; i < strWord.size(); ++i)
        if (strWord[i] < '0' || strWord[i] > '9') return false;
    return true;
}

int32_t TruncateAtNul(std::string& str)
{
    const size_t nNul = str.find('\0');
    // The NUL cut comes first, then the length limit: a 6000-byte text keeps its first 5119 bytes.
    if (nNul != std::string::npos) str.resize(nNul);
    if (str.size() > static_cast<size_t>(RUN_CODE_LIMIT)) str.resize(RUN_CODE_LIMIT);
    return static_cast<int32_t>(str.size());
}

bool ExprStatusBoundByCharacter(int32_t nStatus)
{
    return nStatus == EXPR_STATUS_HP || nStatus == EXPR_STATUS_SP;
}

ExprBounds ExprStatusBounds(int32_t nStatus, int32_t nMaximum)
{
    const int32_t nKind = ExprStatusWords[nStatus].m_nKind;
    ExprBounds b = {StatusKindTable[nKind].m_nLow, StatusKindTable[nKind].m_nHigh};
    // hp and sp take the caller's maximum as upper bound; mhp and msp keep their kind's upper
    // bound but never go below 1.
    if (ExprStatusBoundByCharacter(nStatus)) b.m_nHigh = nMaximum;
    if (nKind == CHARA_STATUS_MAX_HP || nKind == CHARA_STATUS_MAX_SP) b.m_nLow = 1;
    return b;
}

ExprBounds ExprSystemBounds(int32_t nSystem)
{
    return {SystemKindTable[nSystem].m_nLow, SystemKindTable[nSystem].m_nHigh};
}

std::string ExprFaultMessage(int32_t nFault, const std::string& strArg)
{
    static const char* const MESSAGES[EXPR_FAULT_COUNT] = {
        "",
        "\")\"が見つかりません！",
        "関数 %s で\")\"が見つかりません！",
        "関数 %s の引数が不正です！",
        "定数 \"%s\" が認識できません！",
        "オブジェクト \"%s.\" が認識できません！",
        "0除算が行われました！(%s)",
        "\"%s\" の位置が正しくありません！",
    };
    // An unknown fault number gives an empty message, as does the silent fault, whose entry is
    // empty.
    if (nFault < 0 || nFault >= EXPR_FAULT_COUNT) return std::string();
    std::string str = MESSAGES[nFault];
    // Only the first "%s" is filled; a message without one ignores strArg.
    const size_t nAt = str.find("%s");
    if (nAt != std::string::npos) str.replace(nAt, 2, strArg);
    return str;
}
