#pragma once
// The Editor's 26 record lists: owner, list id, element type, descriptor settings,
// binding, command configuration and row text of each, as one constant table that the
// owners fill their descriptors from and configure their lists with.
#include <windows.h>

#include <cstdint>

#include "editor/recordlist/RecordListCtrl.h"

class CommandRecord;

const int32_t RECORD_LIST_CONFIG_COUNT = 26;

// How an owner chooses a list's command ids.
enum RecordListCommandKind : int32_t {
    LIST_COMMANDS_NONE = 0,      // the constructor's ids stay; no table, no popup menu
    LIST_COMMANDS_TABLES = 1,    // SetCommandTables with table, menu, mode and set
    LIST_COMMANDS_EXPLICIT = 2,  // SetAcceleratorIds and SetPopupMenuIds with the ids below
};

struct RecordListConfig {
    int32_t nNumber;  // 1 to 26
    const char* szOwner;
    WORD wTemplateId;  // the owner's dialog template
    WORD wListId;
    const char* szElementType;
    BOOL bMultiSelect;
    BOOL bNumbering;
    int32_t nMinCount;
    int32_t nMaxCount;
    int32_t nFirstIndex;
    int32_t nTermRows;
    BOOL bReBound;  // filled and attached again whenever the owner loads another record
    int32_t nCommandKind;
    WORD wAccelTableId;
    WORD wPopupMenuId;
    int32_t nCmdMode;
    int32_t nCmdSet;
    WORD wAccelIds[LIST_SLOT_COUNT];  // the ids the list ends with, in slot order
    WORD wPopupIds[LIST_SLOT_COUNT];
    const char* szRowText;  // the row text's format, or the line formatter that writes it
    // The lists of commands take their row text from the table (null for the others).
    RowTextFn<CommandRecord> pfnCommandRowText;
};

extern const RecordListConfig RecordListConfigs[RECORD_LIST_CONFIG_COUNT];

// The list of that number (1 to 26), or null.
const RecordListConfig* FindRecordListConfig(int32_t nNumber);

// Fills a descriptor from the table: no list allows an empty selection.
template <class T>
void SetDescFromConfig(RecordListDesc<T>* lpDesc, const RecordListConfig& config, CheckedVector<T>* lpSrc,
                       CheckedVector<T>* lpWork, T* lpEdit, RowTextFn<T> pfnRowText)
{
    lpDesc->Set(config.wListId, lpSrc, lpWork, lpEdit, config.bMultiSelect, pfnRowText, config.bNumbering,
                config.nMinCount, config.nMaxCount, config.nFirstIndex, config.nTermRows, FALSE);
}

// Chooses the list's command ids as the table says (after the list is attached).
template <class T>
BOOL ConfigureCommands(RecordListCtrl<T>* lpList, const RecordListConfig& config)
{
    const WORD* a = config.wAccelIds;
    const WORD* p = config.wPopupIds;
    switch (config.nCommandKind) {
    case LIST_COMMANDS_TABLES:
        return lpList->SetCommandTables(config.wAccelTableId, config.wPopupMenuId, config.nCmdMode, config.nCmdSet);
    case LIST_COMMANDS_EXPLICIT:
        lpList->SetAcceleratorIds(config.wAccelTableId, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        lpList->SetPopupMenuIds(config.wPopupMenuId, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        return TRUE;
    default:
        return TRUE;
    }
}
