// The definitions of the command dialogs of kinds 34 to 36 (SoundCommandDialogs.h): none yet.
#include "editor/commands/CommandDefinitionGroups.h"
#include "editor/commands/SoundCommandDialogs.h"

const CommandDefinitionGroup SoundCommandDefs = {};
