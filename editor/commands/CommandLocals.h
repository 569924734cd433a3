#pragma once
// CommandLocals: the command dialogs' own values, which no record keeps: the variable a
// rename combo shows and the name lists of the combos. A field table of a command
// dialog binds on the command and on these (FieldsOf<CommandRecord, CommandLocals>).
//
// A combo that shows a name list names a list function (NameListFn); the function
// builds its list once per dialog into the dialog's values and hands it to the combo,
// so a list exists only in the dialogs that show it and each family of dialogs adds
// its lists without touching this file:
//
//     void BuildAnimeNamesWithNone(CheckedVector<StringEx>* lpOut);
//     ListComboRow(IDC_COMMAND_ANIME, CommandFields::Member<&CommandRecord::m_anime>(),
//                  CommandNameList<BuildAnimeNamesWithNone>).Keep()
#include <cstdint>
#include <map>

#include "editor/controls/FieldTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

struct CommandLocals {
    int16_t m_nCommonVariable = 1;  // the common variable chosen for a rename, from 1
    int16_t m_nStageVariable = 1;   // the stage variable chosen for a rename, from 1
    // The name lists built so far, by the list function that builds each.
    std::map<NameListFn, CheckedVector<StringEx>> m_Lists;
};

typedef void (*NameListBuilder)(CheckedVector<StringEx>* lpOut);

// The list function of a builder: the list in the dialog's values, built on first use.
template <NameListBuilder BUILD>
CheckedVector<StringEx>* CommandNameList(const FieldBindTarget& target)
{
    auto* lpLocals = static_cast<CommandLocals*>(target.lpLocals);
    if (!lpLocals) return nullptr;
    const NameListFn key = &CommandNameList<BUILD>;
    auto it = lpLocals->m_Lists.find(key);
    if (it == lpLocals->m_Lists.end()) {
        it = lpLocals->m_Lists.emplace(key, CheckedVector<StringEx>()).first;
        BUILD(&it->second);
    }
    return &it->second;
}

// The list of a builder in the values when it has been built, else null (a dialog that
// rebuilds a list after a rename or a refill).
template <NameListBuilder BUILD>
CheckedVector<StringEx>* BuiltCommandNameList(CommandLocals& locals)
{
    auto it = locals.m_Lists.find(&CommandNameList<BUILD>);
    return it == locals.m_Lists.end() ? nullptr : &it->second;
}
