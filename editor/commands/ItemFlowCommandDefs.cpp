// The definitions of the command dialogs of item kind 1 (ItemFlowCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/ItemFlowCommandDialogs.h"

const CommandDefinitionGroup ItemFlowCommandDefs = {};
