#pragma once
// The definitions table of the command dialogs: one row per command kind, saying
// which template and dialog class edit the kind, its caption (the kind's name), its
// field table, the parameter block it needs, the values a new command of the kind
// gets, and its rules: a check before OK stores, a step after OK stored, the enabling
// of its controls and its own commands. One generic dialog (CommandDialog) runs every
// row; a kind whose dialog keeps state of its own has a subclass.
//
// The table is assembled in CommandDefinitions.cpp from one group table per family of
// dialogs (CommandDefinitionGroups.h), each in a file of its own; item kinds 2 to 21
// use the rows of character kinds 17 to 36.
//
//     constexpr CommandDefinition MoveRows[] = {
//         CommandRow(CMD_WAIT, IDD_WAIT_COMMAND, "ウエイト", COMMAND_DIALOG_CLASS(WaitCommandDialog), WaitFields)
//             .Preset(&PresetWait),
//     };
//     const CommandDefinitionGroup MoveCommandDefs = CommandGroupOf(MoveRows);
#include <windows.h>

#include <cstdint>
#include <new>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/CommandFieldRows.h"

class BoundControl;
class CommandDialog;
class DialogBase;
class WindowBase;
class WindowGroup;

// The parameter block a kind's dialog binds through the command's pointers; a command
// without it gets a default one before the dialog binds, new or not.
enum CommandBlock : int32_t {
    COMMAND_BLOCK_NONE = 0,
    COMMAND_BLOCK_MOVE = 1,  // cEdMove
    COMMAND_BLOCK_SHOT = 2,  // cEdShot
};

// Makes the dialog of a class on the launcher's arguments (null when out of memory).
typedef DialogBase* (*CommandDialogFactory)(WORD wTemplateId, WindowBase* lpParent, int32_t nMode,
                                            CommandContext* lpContext, WindowGroup* lpGroup,
                                            BoundControl* lpPlaceOver, BOOL bCenter);

template <class T>
DialogBase* CreateCommandDialog(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, CommandContext* lpContext,
                                WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
{
    return new (std::nothrow) T(wTemplateId, lpParent, nMode, lpContext, lpGroup, lpPlaceOver, bCenter);
}

// A dialog class as a row names it: its name and how to make it.
struct CommandDialogClass {
    const char* szName;
    CommandDialogFactory pfnCreate;
};
#define COMMAND_DIALOG_CLASS(T) CommandDialogClass{#T, &CreateCommandDialog<T>}

// The rules of a row (null: none).
typedef void (*CommandPresetFn)(CommandRecord& command);       // a new command's values
typedef bool (*CommandCheckFn)(CommandDialog& dialog);         // before OK stores; false keeps the dialog open
typedef void (*CommandDialogFn)(CommandDialog& dialog);        // after OK stored; the enabling
typedef void (*CommandCommandFn)(CommandDialog& dialog, WPARAM wParam, LPARAM lParam);  // own commands

struct CommandDefinition {
    int8_t cFamily = COMMAND_FAMILY_CHARA;  // COMMAND_FAMILY_ITEM only for the item kinds of their own
    int32_t nKind = 0;
    WORD wTemplateId = 0;
    const char* szCaption = "";             // the kind's name
    CommandDialogClass dialogClass = {"", nullptr};
    CommandFieldTable fields;
    CommandBlock eBlock = COMMAND_BLOCK_NONE;
    CommandPresetFn pfnPreset = nullptr;
    CommandCheckFn pfnCheckOk = nullptr;
    CommandDialogFn pfnAfterOk = nullptr;
    CommandDialogFn pfnEnables = nullptr;
    CommandCommandFn pfnCommand = nullptr;
    const WORD* lpPlainIds = nullptr;       // buttons and labels the dialog attaches beside its fields, 0-ended

    // The row with one member changed.
    template <auto M, class V>
    constexpr CommandDefinition With(V value) const
    {
        CommandDefinition d = *this;
        d.*M = value;
        return d;
    }

    constexpr CommandDefinition Family(int8_t cValue) const { return With<&CommandDefinition::cFamily>(cValue); }
    constexpr CommandDefinition Block(CommandBlock eValue) const { return With<&CommandDefinition::eBlock>(eValue); }
    constexpr CommandDefinition Preset(CommandPresetFn pfn) const { return With<&CommandDefinition::pfnPreset>(pfn); }
    constexpr CommandDefinition CheckOk(CommandCheckFn pfn) const { return With<&CommandDefinition::pfnCheckOk>(pfn); }
    constexpr CommandDefinition AfterOk(CommandDialogFn pfn) const { return With<&CommandDefinition::pfnAfterOk>(pfn); }
    constexpr CommandDefinition Enables(CommandDialogFn pfn) const { return With<&CommandDefinition::pfnEnables>(pfn); }
    constexpr CommandDefinition OnCommand(CommandCommandFn pfn) const
    {
        return With<&CommandDefinition::pfnCommand>(pfn);
    }
    constexpr CommandDefinition Plain(const WORD* lpIds) const { return With<&CommandDefinition::lpPlainIds>(lpIds); }
};

// A row of a character kind; the builders above add the rest.
constexpr CommandDefinition CommandRow(int32_t nKind, WORD wTemplateId, const char* szCaption,
                                       CommandDialogClass dialogClass, CommandFieldTable fields)
{
    CommandDefinition d;
    d.nKind = nKind;
    d.wTemplateId = wTemplateId;
    d.szCaption = szCaption;
    d.dialogClass = dialogClass;
    d.fields = fields;
    return d;
}

// The rows of one family of dialogs.
struct CommandDefinitionGroup {
    const CommandDefinition* lpRows = nullptr;
    int32_t nCount = 0;
};

template <size_t N>
constexpr CommandDefinitionGroup CommandGroupOf(const CommandDefinition (&rows)[N])
{
    return CommandDefinitionGroup{rows, static_cast<int32_t>(N)};
}

// The row that edits a command of the family and kind (the kind read as a signed
// byte): a character kind's own row, an item kind 1's own row, item kinds 2 to 21 the
// rows of character kinds 17 to 36; null when the kind has no row.
const CommandDefinition* CommandDefinitionOf(int8_t cFamily, int32_t nKind);
// The row whose dialog the template is, or null.
const CommandDefinition* CommandDefinitionOfTemplate(WORD wTemplateId);
// Every row: the groups in order, then their rows.
int32_t CommandDefinitionCount();
const CommandDefinition& CommandDefinitionAt(int32_t nIndex);

// Tests: a group searched before the table (null: none again); the group before.
const CommandDefinitionGroup* SetExtraCommandDefinitions(const CommandDefinitionGroup* lpGroup);
