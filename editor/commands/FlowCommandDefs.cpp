// The definitions of the command dialogs of kinds 16 to 21 (FlowCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/FlowCommandDialogs.h"

const CommandDefinitionGroup FlowCommandDefs = {};
