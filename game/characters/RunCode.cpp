// The run-code language: rewriting of groups and rand calls, tokens, the three
// precedence passes and the stores with what follows them.
#include "game/characters/RunCode.h"

#include <cstring>
#include <vector>

#include "game/characters/Character.h"
#include "game/characters/CharacterStatus.h"
#include "game/characters/StatusKinds.h"
#include "game/play/PlayScene.h"
#include "game/play/SightMask.h"
#include "game/shell/SaveData.h"
#include "game/play/StageLoading.h"
#include "library/core/CheckedContainers.h"
#include "library/core/MessageBox.h"

// Set by every failure path through Fail and cleared only by RunCode; callers test it after each
// nested evaluation so the run stops at the first error.
int32_t g_bRunCodeError = 0;

namespace {

const char* const FUNCTIONS[] = {"rand"};
const char* const OPERATORS[] = {"=", "+", "-", "*", "/", "%"};
// Lower levels bind tighter: the passes apply level 0 (* / %) first, then + and -, then = last, so
// in "my.hp = 2 + 3 * 4" the product 12, then the sum 14, is what gets stored.
const int32_t OPERATOR_LEVEL[] = {2, 1, 1, 0, 0, 0};
const int32_t OPERATOR_COUNT = 6;
const char* const OBJECTS[] = {"my", "tg", "pl", "sys"};
const int32_t OBJECT_MY = 0, OBJECT_TG = 1, OBJECT_PL = 2, OBJECT_SYS = 3, OBJECT_COUNT = 4;
const char* const SYSTEM_WORDS[] = {"time", "scrlx", "scrly", "score", "life"};

// The status keywords: the status kind each names and, for v1..v8, the variable.
struct StatusWord {
    const char* szWord;
    int32_t nKind;
    int32_t nVariable;
};
// A status token's nType indexes this table, so StatusToken and StoreStatus must both read the
// same order.
const StatusWord STATUS_WORDS[] = {
    {"v1", CHARA_STATUS_VARIABLE, 1}, {"v2", CHARA_STATUS_VARIABLE, 2}, {"v3", CHARA_STATUS_VARIABLE, 3},
    {"v4", CHARA_STATUS_VARIABLE, 4}, {"v5", CHARA_STATUS_VARIABLE, 5}, {"v6", CHARA_STATUS_VARIABLE, 6},
    {"v7", CHARA_STATUS_VARIABLE, 7}, {"v8", CHARA_STATUS_VARIABLE, 8}, {"hp", CHARA_STATUS_HP, 0},
    {"sp", CHARA_STATUS_SP, 0},       {"mhp", CHARA_STATUS_MAX_HP, 0},  {"msp", CHARA_STATUS_MAX_SP, 0},
    {"cid", CHARA_STATUS_ID, 0},      {"z", CHARA_STATUS_Z, 0},         {"mark", CHARA_STATUS_MARK, 0},
    {"sight", CHARA_STATUS_SIGHT, 0}, {"power", CHARA_STATUS_BODY_POWER, 0},
    {"imp", CHARA_STATUS_BODY_IMPACT, 0}, {"def", CHARA_STATUS_DEFENCE, 0},
    {"impd", CHARA_STATUS_IMPACT_RESIST, 0}, {"stop", CHARA_STATUS_STOP_EASILY, 0},
    {"getsc", CHARA_STATUS_SCORE, 0},
};

enum TokenKind : int32_t { TOKEN_CONSTANT, TOKEN_VARIABLE, TOKEN_STATUS, TOKEN_SYSTEM, TOKEN_OPERATOR };

// One token: what it is, the value read when it was made, and where a store into
// it goes (pTarget for variables; the owner and keyword for statuses; the
// system index). A constant or a result has no target.
struct Token {
    int32_t nKind = TOKEN_CONSTANT;
    int32_t nValue = 0;
    int32_t* pTarget = nullptr;
    // The bounds an assignment into this token is clamped to; a constant or a result keeps the
    // widest status range.
    int32_t nLow = -STATUS_VALUE_MAX, nHigh = STATUS_VALUE_MAX;
    int32_t nType = 0;  // operator index, status keyword index or system index
    Character* pOwner = nullptr;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Exact, case-sensitive match; -1 when absent.
int32_t Find(const char* const* table, int32_t nCount, const std::string& str)
{
    for (int32_t i = 0; i < nCount; ++i)
        if (str == table[i]) return i;
    return -1;
}

// Returns 0 so an error path can return Fail() directly as its value.
int32_t Fail()
{
    g_bRunCodeError = 1;
    return 0;
}

// atoi that saturates at the int32 range instead of overflowing.
int32_t ParseNumber(const char* p)
{
    while (IsBlank(*p)) ++p;
    // Reads an optional sign and the digits that follow and stops at anything else: "12ab" gives
    // 12, "x" gives 0.
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // Holding the magnitude at 2^31 keeps -2147483648 exact, while a larger positive number
        // such as 99999999999 clamps to 2147483647.
        if (n > 2147483648LL) n = 2147483648LL;
    }
    return static_cast<int32_t>(ClampStatus(bNegative ? -n : n, INT32_MIN, INT32_MAX));
}

// The position of the ")" closing the "(" at nOpen, or npos.
size_t MatchClose(const std::string& t, size_t nOpen)
{
    // Expects t[nOpen] to be "(": the depth reaches zero at its partner, with nested pairs raising
    // and lowering it in between.
    int32_t nDepth = 0;
    for (size_t i = nOpen; i < t.size(); ++i) {
        if (t[i] == '(') ++nDepth;
        else if (t[i] == ')' && --nDepth == 0) return i;
    }
    return std::string::npos;
}

int32_t MissingClose()
{
    ErrorBoxF("\")\"が見つかりません！");
    return Fail();
}

// One draw of the play scene's generator (the thread's C generator without one).
int32_t Draw()
{
    return g_pPlayScene ? g_pPlayScene->m_Random.Next() : rand();
}

// rand(a, b): the arguments split at the commas outside nested groups, each
// evaluated; then one draw. false on an error.
bool CallRand(const std::string& strName, const std::string& strArgs, Character& chara, int32_t nDepth,
              int32_t& nOut)
{
    // Starts with one empty argument, and a comma at nesting level 0 opens the next, so
    // "rand(1,2),5" splits into "rand(1,2)" and "5".
    std::vector<std::string> args(1);
    int32_t nNest = 0;
    for (char c : strArgs) {
        if (c == '(') ++nNest;
        if (c == ')') --nNest;
        if (c == ',' && nNest == 0) args.emplace_back();
        else args.back() += c;
    }
    // Exactly two arguments are needed; an empty argument text still counts as one and fails.
    if (args.size() != 2) {
        ErrorBoxF("関数 %s の引数が不正です！", strName.c_str());
        Fail();
        return false;
    }
    // Each argument is a full expression at the next depth, so it may hold groups and calls of its
    // own.
    const int32_t a = EvaluateCode(args[0], chara, nDepth + 1);
    if (g_bRunCodeError) return false;
    const int32_t b = EvaluateCode(args[1], chara, nDepth + 1);
    if (g_bRunCodeError) return false;
    // The span is computed in 64 bits: rand(-2147483648, 2147483647) draws too.
    nOut = RandomOperand(a, b, Draw());
    return true;
}

// A status token of a character.
Token StatusToken(int32_t nWord, Character& owner)
{
    const StatusWord& w = STATUS_WORDS[nWord];
    Token t;
    t.nKind = TOKEN_STATUS;
    t.nType = nWord;
    t.pOwner = &owner;
    t.nValue = ReadStatusValue(owner, w.nKind, w.nVariable);
    const StatusKindRow& row = StatusKindTable[w.nKind];
    t.nLow = row.m_nLow;
    t.nHigh = row.m_nHigh;
    // The hit and skill point keywords are capped by the owner's definition maxima, and the maxima
    // themselves never go below 1.
    if (w.nKind == CHARA_STATUS_HP) t.nHigh = owner.m_Def.m_nHP;
    if (w.nKind == CHARA_STATUS_SP) t.nHigh = owner.m_Def.m_nSP;
    if (w.nKind == CHARA_STATUS_MAX_HP || w.nKind == CHARA_STATUS_MAX_SP) t.nLow = 1;
    return t;
}

Token SystemToken(int32_t nIndex)
{
    Token t;
    t.nKind = TOKEN_SYSTEM;
    t.nType = nIndex;
    t.nValue = ReadSystemValue(nIndex);
    t.nLow = SystemKindTable[nIndex].m_nLow;
    t.nHigh = SystemKindTable[nIndex].m_nHigh;
    return t;
}

Token VariableToken(const std::string& str)
{
    Token t;
    t.nKind = TOKEN_VARIABLE;
    // The rest after the one-letter prefix is the index: "C12" reads common variable 12. An S
    // variable without a play scene has no target, so it reads 0 and takes no store.
    const int32_t nIndex = ParseNumber(str.c_str() + 1);
    if (str[0] == 'C') {
        t.pTarget = &g_SaveData.m_vCommonVars[nIndex];
    } else if (g_pPlayScene) {
        t.pTarget = &g_pPlayScene->m_vStageVars[nIndex];
    }
    t.nValue = t.pTarget ? *t.pTarget : 0;
    return t;
}

// Classifies a completed token of an object; false ends the run (a target that
// is not there).
bool Classify(const std::string& str, int32_t nObject, Character& chara, Token& t)
{
    // Checked in order: operator, then any token starting with upper-case C or S as a variable,
    // then status words, system words, and lastly a number.
    t = Token();
    const int32_t nOperator = Find(OPERATORS, OPERATOR_COUNT, str);
    if (nOperator >= 0) {
        t.nKind = TOKEN_OPERATOR;
        t.nType = nOperator;
        return true;
    }
    if (str[0] == 'C' || str[0] == 'S') {
        t = VariableToken(str);
        return true;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof STATUS_WORDS / sizeof STATUS_WORDS[0]); ++i) {
        if (str != STATUS_WORDS[i].szWord) continue;
        Character* pOwner = nObject == OBJECT_MY ? &chara
                            : nObject == OBJECT_TG ? chara.m_lpTarget
                            : nObject == OBJECT_PL ? static_cast<Character*>(PlayerHero())
                                                   : nullptr;
        // A status of the system has no owner: it reads 0 and takes no store.
        if (nObject == OBJECT_SYS) return true;
        // e.g. "tg.hp" with no target ends the run through Fail.
        if (!pOwner) return false;
        t = StatusToken(i, *pOwner);
        return true;
    }
    // The object prefix plays no part for system words.
    const int32_t nSystem = Find(SYSTEM_WORDS, SYSTEM_VALUE_COUNT, str);
    if (nSystem >= 0) {
        t = SystemToken(nSystem);
        return true;
    }
    // Anything unrecognised is read as a number, e.g. "abc" as 0.
    t.nValue = ParseNumber(str.c_str());
    return true;
}

void StoreStatus(Token& t, int32_t v, Character& runner)
{
    // v arrives already clamped to the token's bounds.
    Character& c = *t.pOwner;
    cEdChara& d = c.m_Def;
    const StatusWord& w = STATUS_WORDS[t.nType];
    switch (w.nKind) {
    case CHARA_STATUS_VARIABLE:
        // A variable number beyond the owner's list is dropped without a report.
        if (w.nVariable < c.m_vVars.Count()) c.m_vVars[w.nVariable] = v;
        break;
    case CHARA_STATUS_HP:
        c.m_nHp = v;
        // Only another character's fall to zero or less asks the scene for a hit point check.
        if (&c != &runner && c.m_nHp <= 0 && g_pPlayScene) g_pPlayScene->m_bCheckHp = 1;
        break;
    case CHARA_STATUS_SP: c.m_nSp = v; break;
    case CHARA_STATUS_MAX_HP:
        d.m_nHP = v;
        // The current value is held within 1 to the new maximum: 50 with a new maximum of 30
        // becomes 30, and 0 becomes 1.
        c.m_nHp = static_cast<int32_t>(ClampStatus(c.m_nHp, 1, v));
        break;
    case CHARA_STATUS_MAX_SP:
        d.m_nSP = v;
        c.m_nSp = static_cast<int32_t>(ClampStatus(c.m_nSp, 1, v));
        break;
    case CHARA_STATUS_ID: d.m_cCharaId = static_cast<int8_t>(v); break;
    case CHARA_STATUS_Z: d.m_cZ = static_cast<int8_t>(v); break;
    case CHARA_STATUS_MARK: d.m_nEmblemNo = static_cast<int16_t>(v); break;
    case CHARA_STATUS_SIGHT:
        d.m_cSightRange = static_cast<int8_t>(v);
        if (c.m_nController == 0) {
            // Only characters with controller 0 get their sight in dots, 16 per range unit, so
            // range 5 gives 80; for the player's hero with a sight shape the mask is also rebuilt
            // and the scene uses its dark surface.
            c.m_nSightDots = v * 16;
            if (g_pPlayScene && &c == PlayerHero() && d.m_cSightShape != 0) {
                BuildSightMask(&SightDarkSurface, &SightLightSurface);
                g_pPlayScene->m_pSightMask = &SightDarkSurface;
            }
        }
        break;
    case CHARA_STATUS_BODY_POWER: d.m_nBodyPower = v; break;
    case CHARA_STATUS_BODY_IMPACT: d.m_cBodyImpact = static_cast<int8_t>(v); break;
    case CHARA_STATUS_DEFENCE: d.m_nDefense = v; break;
    case CHARA_STATUS_IMPACT_RESIST: d.m_cImpactResist = static_cast<int8_t>(v); break;
    case CHARA_STATUS_STOP_EASILY: d.m_nInertiaStop = static_cast<int16_t>(v); break;
    case CHARA_STATUS_SCORE: d.m_nScore = v; break;
    default: break;
    }
}

void StoreSystem(int32_t nIndex, int32_t v)
{
    switch (nIndex) {
    case SYSTEM_VALUE_TIME:
        if (g_pPlayScene) g_pPlayScene->m_nTimeLeft = v;
        break;
    case SYSTEM_VALUE_SCROLL_X:
        CurrentStage.m_nAutoScrollX = v;
        // The stage keeps the speed, and the scroll also takes it, with whether the scroll kind is
        // 1, at the current logic step.
        if (g_pPlayScene)
            g_pPlayScene->m_ScrollX.SetAutoScroll(CurrentStage.m_nScrollKindX == 1, v, g_pPlayScene->LogicSteps());
        break;
    case SYSTEM_VALUE_SCROLL_Y:
        CurrentStage.m_nAutoScrollY = v;
        if (g_pPlayScene)
            g_pPlayScene->m_ScrollY.SetAutoScroll(CurrentStage.m_nScrollKindY == 1, v, g_pPlayScene->LogicSteps());
        break;
    case SYSTEM_VALUE_SCORE: g_SaveData.m_nScore = v; break;
    case SYSTEM_VALUE_LIVES:
        // Unlimited lives stay unlimited.
        if (g_SaveData.m_nLivesLeft != UNLIMITED_LIVES) g_SaveData.m_nLivesLeft = v;
        break;
    default: break;
    }
}

// "=": the right value within the left side's bounds, stored where the left side
// has a place; the result is that value.
int32_t Assign(Token& left, int32_t nRight, Character& runner)
{
    // e.g. "my.hp = 999" with a definition maximum of 100 stores and returns 100; a constant on
    // the left stores nothing, but the clamped value is still the result.
    const int32_t v = static_cast<int32_t>(ClampStatus(nRight, left.nLow, left.nHigh));
    if (left.nKind == TOKEN_VARIABLE && left.pTarget) *left.pTarget = v;
    else if (left.nKind == TOKEN_STATUS && left.pOwner) StoreStatus(left, v, runner);
    else if (left.nKind == TOKEN_SYSTEM) StoreSystem(left.nType, v);
    return v;
}

// One operator on its two neighbours; false on an error.
bool Apply(int32_t nOperator, Token& left, const Token& right, const std::string& strText, Character& runner,
           int32_t& nOut)
{
    // Maps the operator index to StatusArithmetic's codes; index 0 is handled before it is used.
    static const int32_t ARITHMETIC[] = {OPERATOR_SET, OPERATOR_ADD, OPERATOR_SUBTRACT, OPERATOR_MULTIPLY,
                                         OPERATOR_DIVIDE, OPERATOR_REMAINDER};
    if (nOperator == 0) {
        nOut = Assign(left, right.nValue, runner);
        return true;
    }
    // / and % by zero report with the whole text and fail; other results are bounded to the int32
    // range.
    if ((nOperator == 4 || nOperator == 5) && right.nValue == 0) {
        ErrorBoxF("0除算が行われました！(%s)", strText.c_str());
        Fail();
        return false;
    }
    nOut = static_cast<int32_t>(
        StatusArithmetic(left.nValue, right.nValue, ARITHMETIC[nOperator], INT32_MIN, INT32_MAX));
    return true;
}

}  // namespace

int32_t TruncateAtNul(std::string& str)
{
    // Cuts at the first NUL, then to RUN_CODE_LIMIT characters; returns the length kept.
    const size_t nNul = str.find('\0');
    if (nNul != std::string::npos) str.resize(nNul);
    if (str.size() > static_cast<size_t>(RUN_CODE_LIMIT)) str.resize(RUN_CODE_LIMIT);
    return static_cast<int32_t>(str.size());
}

std::string Substring(const std::string& str, int32_t nPos, int32_t nCount)
{
    // A negative start shortens the count by the part before the string: ("abcdef", -2, 4) gives
    // "ab"; a start past the end or a count of zero or less gives an empty string, and substr
    // clips a count past the end.
    if (nPos < 0) {
        nCount += nPos;
        nPos = 0;
    }
    if (nCount <= 0 || static_cast<size_t>(nPos) >= str.size()) return std::string();
    return str.substr(static_cast<size_t>(nPos), static_cast<size_t>(nCount));
}

int32_t RunCode(const std::string& strCode, Character& chara)
{
    g_bRunCodeError = 0;
    // Recorded so the change is shown once, after a run that succeeded; a failed run shows nothing
    // and returns 0, though stores made before the error stay.
    const int32_t nOldHp = chara.m_nHp, nOldSp = chara.m_nSp;
    std::string strText = strCode;
    TruncateAtNul(strText);
    EvaluateCode(strText, chara, 0);
    if (g_bRunCodeError) return 0;
    if (chara.m_nHp != nOldHp) chara.ShowHpChange(chara.m_nHp - nOldHp);
    if (chara.m_nSp != nOldSp) chara.ShowSpChange(chara.m_nSp - nOldSp);
    return 1;
}

int32_t EvaluateCode(const std::string& strText, Character& chara, int32_t nDepth)
{
    // Nesting that is too deep is reported as a missing ")".
    if (nDepth > RUN_CODE_MAX_DEPTH) return MissingClose();
    std::string t = strText;
    TruncateAtNul(t);
    // s is where the current blank-separated word starts; a "(" at s opens a group, and anywhere
    // else it ends a function name.
    size_t s = 0;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '(') {
            const size_t nClose = MatchClose(t, i);
            if (nClose == std::string::npos) return MissingClose();
            int32_t nValue = 0;
            if (i == s) {
                // Groups collapse from the inside: "my.hp = (2 + 3) * 4" becomes "my.hp = 5 * 4"
                // before any token is read.
                nValue = EvaluateCode(t.substr(i + 1, nClose - i - 1), chara, nDepth + 1);
                if (g_bRunCodeError) return 0;
            } else {
                const std::string strName = t.substr(s, i - s);
                // A name that is not a function leaves its "(" in the text, and the scan goes on
                // inside it.
                if (Find(FUNCTIONS, 1, strName) < 0) {
                    ++i;
                    continue;
                }
                if (!CallRand(strName, t.substr(i + 1, nClose - i - 1), chara, nDepth, nValue)) return 0;
            }
            // The text may grow; it stays within the limit.
            t = t.substr(0, s) + std::to_string(nValue) + t.substr(nClose + 1);
            TruncateAtNul(t);
            // Scanning resumes at the spliced value, whose digits hold no "(", so the loop moves
            // on past it.
            i = s;
            continue;
        }
        if (IsBlank(t[i])) s = i + 1;
        ++i;
    }
    return ExecuteTokens(t, chara);
}

int32_t ExecuteTokens(const std::string& strText, Character& chara)
{
    CheckedVector<Token> tokens;
    std::string strToken;
    int32_t nObject = OBJECT_MY;
    // The pass runs one past the end with a blank in hand so the last token is flushed.
    for (size_t i = 0; i <= strText.size(); ++i) {
        const char c = i < strText.size() ? strText[i] : ' ';
        // A "." closes an object prefix, so "tg.hp" reads hp of the target. An unknown prefix is
        // an error only before the first token; after that it falls back to my.
        if (c == '.') {
            const int32_t nFound = Find(OBJECTS, OBJECT_COUNT, strToken);
            if (nFound < 0 && tokens.empty()) {
                ErrorBoxF("オブジェクト \"%s.\" が認識できません！", strToken.c_str());
                return Fail();
            }
            nObject = nFound < 0 ? OBJECT_MY : nFound;
            strToken.clear();
            continue;
        }
        if (!IsBlank(c)) {
            strToken += c;
            continue;
        }
        if (strToken.empty()) continue;
        Token t;
        if (!Classify(strToken, nObject, chara, t)) return Fail();
        tokens.push_back(t);
        strToken.clear();
        // A prefix applies to one token only.
        nObject = OBJECT_MY;
    }
    bool bApplied = false;
    int32_t nResult = 0;
    // Each application replaces the operator and its two neighbours with one result token and
    // restarts the pass at the front, so operators of one level work left to right: "8 - 3 - 1"
    // gives 5, then 4.
    for (int32_t nLevel = 0; nLevel <= 2; ++nLevel) {
        for (int32_t k = 0; k < tokens.Count();) {
            const Token& op = tokens[k];
            if (op.nKind != TOKEN_OPERATOR || OPERATOR_LEVEL[op.nType] != nLevel) {
                ++k;
                continue;
            }
            // An operator at either end reads outside the tokens: the container's report.
            if (k == 0 || k + 1 >= tokens.Count()) {
                ReportBadIndex('V', k == 0 ? -1 : k + 1, tokens.Count(), static_cast<int32_t>(sizeof(Token)));
                return Fail();
            }
            if (!Apply(op.nType, tokens[k - 1], tokens[k + 1], strText, chara, nResult)) return 0;
            Token result;
            result.nValue = nResult;
            tokens.erase(tokens.begin() + (k - 1), tokens.begin() + (k + 2));
            tokens.insert(tokens.begin() + (k - 1), result);
            bApplied = true;
            k = 0;
        }
    }
    // The value is the last operator's result, or with no operator the last token's value, so
    // "my.hp" alone reads the hit points; no tokens give 0.
    if (bApplied) return nResult;
    return tokens.empty() ? 0 : tokens.back().nValue;
}
