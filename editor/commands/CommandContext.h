#pragma once
// The hand-over records of the flow command editor.
//
// CommandContext: one command's edit, from the page that holds the command list to the
// chooser and on to the command dialog; each keeps a copy. The record lists pass it
// as their element editors' EditContext (the element, the new flag).
//
// FlowSetContext: the work the item flow-change dialog hands the flow page it opens in
// flow-set mode (the flows of an item command), filled before the page is made and
// its flow pointer cleared after the page has run.
#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "editor/recordlist/RecordListCtrl.h"

struct CommandContext {
    CommandRecord* m_lpCommand = nullptr;  // the command, in place in its list
    int32_t m_bNew = 0;                    // 1: inserted just before the chooser opened
};

// The command context of a record list's element edit.
inline CommandContext CommandContextOf(const EditContext* lpContext)
{
    CommandContext context;
    if (!lpContext) return context;
    context.m_lpCommand = static_cast<CommandRecord*>(lpContext->lpElement);
    context.m_bNew = lpContext->nInserted ? 1 : 0;
    return context;
}

struct FlowSetContextData {
    CheckedVector<FlowRecord>* m_lpFlows = nullptr;  // the flows to edit; null outside flow-set mode
    int32_t m_nOperation = 0;                        // the flow change's operation (0 add, 1 change, 2 delete)
    int32_t m_nId = 0;                               // the flow ID it changes or deletes
};

extern FlowSetContextData FlowSetContext;
