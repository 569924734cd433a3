/*
 * Holds the one flow-set hand-over shared by the flow-change dialog and the flow page.
 */
#include "editor/commands/CommandContext.h"

FlowSetContextData FlowSetContext;
