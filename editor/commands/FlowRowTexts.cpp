#include "editor/commands/FlowRowTexts.h"

#include <string>

#include "datamodel/FlowLevelVocabulary.h"
#include "editor/commands/CommandLineParts.h"

namespace {
// The sign that joins the pressed keys, by judgement type: all, at least one, exactly one.
const char* const KeyJoiners[KEY_JUDGE_COUNT + 1] = {"+", "･", "/", ""};
}  // namespace

void FormatFlowListText(StringEx& strOut, int32_t, FlowRecord* lpFlow)
{
    if (!lpFlow) return;
    AppendFormatString(strOut, "×%d %s %s", lpFlow->m_commands.Count(), RowText(FlowGroupLetters, lpFlow->m_group),
                       RowText(FlowIdLetters, lpFlow->m_id));
}

void FormatKeyConditionText(StringEx& strOut, int32_t, KeyConditionRecord* lpCondition)
{
    if (!lpCondition) return;
    if (lpCondition->m_holdUnbounded) {
        AppendFormatString(strOut, "%s", "1～∞ ： ");
    } else {
        AppendFormatString(strOut, "%d～%d ： ", lpCondition->m_holdFrom, lpCondition->m_holdTo);
    }
    const char* szJoiner = RowText(KeyJoiners, lpCondition->m_keyJudge);
    std::string strKeys;
    for (int32_t nSlot = 0; nSlot < KEY_SLOT_COUNT && nSlot < lpCondition->m_keys.Count(); ++nSlot) {
        if (lpCondition->m_keys[nSlot] != KEY_PRESSED) continue;
        strKeys += RowText(KeyConditionKeyNames, nSlot);
        strKeys += " ";
        strKeys += szJoiner;
        strKeys += " ";
    }
    // The last key keeps its blank; its joiner and the joiner's blank go.
    const size_t nTail = std::char_traits<char>::length(szJoiner) + 1;
    if (!strKeys.empty() && strKeys.size() >= nTail) strKeys.erase(strKeys.size() - nTail);
    AppendFormatString(strOut, "%s", strKeys.c_str());
}
