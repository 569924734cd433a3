// The definitions of the command dialogs of kinds 25 to 33 (ShowCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/ShowCommandDialogs.h"

const CommandDefinitionGroup ShowCommandDefs = {};
