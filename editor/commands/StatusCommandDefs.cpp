// The definitions of the command dialogs of kinds 22 to 24 (StatusCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/StatusCommandDialogs.h"

const CommandDefinitionGroup StatusCommandDefs = {};
