// The definitions of the command dialogs of kinds 11 to 15 (ShotCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/ShotCommandDialogs.h"

const CommandDefinitionGroup ShotCommandDefs = {};
