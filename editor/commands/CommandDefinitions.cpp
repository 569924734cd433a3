/*
 * Finds definition rows by family and kind or by template, and walks them by index. Every lookup
 * goes through FindRow. It searches the test group set by SetExtraCommandDefinitions first, then
 * the group tables in s_Groups order, and returns the first row that matches, so a test row
 * shadows any table row it matches. The count and the index walk only the group tables.
 */
#include "editor/commands/CommandDefinition.h"

#include "editor/commands/CommandDefinitionGroups.h"

namespace {
// The definitions table: the group tables in kind order.
const CommandDefinitionGroup* const s_Groups[] = {
    &MoveCommandDefs, &ShotCommandDefs, &FlowCommandDefs,     &StatusCommandDefs,
    &ShowCommandDefs, &SoundCommandDefs, &ItemFlowCommandDefs,
};

const CommandDefinitionGroup* s_lpExtra = nullptr;

template <class F>
const CommandDefinition* FindRow(F&& matches)
{
    if (s_lpExtra) {
        for (int32_t i = 0; i < s_lpExtra->nCount; ++i)
            if (matches(s_lpExtra->lpRows[i])) return &s_lpExtra->lpRows[i];
    }
    for (const CommandDefinitionGroup* lpGroup : s_Groups) {
        for (int32_t i = 0; i < lpGroup->nCount; ++i)
            if (matches(lpGroup->lpRows[i])) return &lpGroup->lpRows[i];
    }
    return nullptr;
}
}  // namespace

const CommandDefinition* CommandDefinitionOf(int8_t cFamily, int32_t nKind)
{
    // Item kinds 2 to 21 are character kinds 17 to 36.
    const int32_t nCharaKind = cFamily == COMMAND_FAMILY_CHARA ? CMD_NONE : EquivalentCharaKind(cFamily, nKind);
    // A non-character kind with no equivalent character kind, such as item kind 1, is searched
    // among the non-character rows.
    const bool bItemOwn = cFamily != COMMAND_FAMILY_CHARA && nCharaKind == CMD_NONE;
    // A zero or negative kind has no row; a signed byte above 127 reads as negative.
    if (nKind <= 0) return nullptr;
    return FindRow([&](const CommandDefinition& row) {
        if (bItemOwn) return row.cFamily != COMMAND_FAMILY_CHARA && row.nKind == nKind;
        const int32_t nWanted = cFamily == COMMAND_FAMILY_CHARA ? nKind : nCharaKind;
        return row.cFamily == COMMAND_FAMILY_CHARA && row.nKind == nWanted;
    });
}

const CommandDefinition* CommandDefinitionOfTemplate(WORD wTemplateId)
{
    // Template 0 means no dialog, so it never matches a row.
    if (wTemplateId == 0) return nullptr;
    return FindRow([&](const CommandDefinition& row) { return row.wTemplateId == wTemplateId; });
}

int32_t CommandDefinitionCount()
{
    int32_t nCount = 0;
    // The test group is not counted.
    for (const CommandDefinitionGroup* lpGroup : s_Groups) nCount += lpGroup->nCount;
    return nCount;
}

const CommandDefinition& CommandDefinitionAt(int32_t nIndex)
{
    for (const CommandDefinitionGroup* lpGroup : s_Groups) {
        if (nIndex < lpGroup->nCount) return lpGroup->lpRows[nIndex];
        nIndex -= lpGroup->nCount;
    }
    // An index past the end gets a default row: kind 0, template 0 and no factory.
    static const CommandDefinition s_None;
    return s_None;
}

const CommandDefinitionGroup* SetExtraCommandDefinitions(const CommandDefinitionGroup* lpGroup)
{
    // Returns the previous group so that a test can put it back.
    const CommandDefinitionGroup* lpPrevious = s_lpExtra;
    s_lpExtra = lpGroup;
    return lpPrevious;
}
