#pragma once
// The group tables of the definitions table (CommandDefinition.h), one per family of
// command dialogs, each defined in its own file with its field tables and rules.
#include "editor/commands/CommandDefinition.h"

extern const CommandDefinitionGroup MoveCommandDefs;      // kinds 1-10, MoveCommandDefs.cpp
extern const CommandDefinitionGroup ShotCommandDefs;      // kinds 11-15, ShotCommandDefs.cpp
extern const CommandDefinitionGroup FlowCommandDefs;      // kinds 16-21, FlowCommandDefs.cpp
extern const CommandDefinitionGroup StatusCommandDefs;    // kinds 22-24, StatusCommandDefs.cpp
extern const CommandDefinitionGroup ShowCommandDefs;      // kinds 25-33, ShowCommandDefs.cpp
extern const CommandDefinitionGroup SoundCommandDefs;     // kinds 34-36, SoundCommandDefs.cpp
extern const CommandDefinitionGroup ItemFlowCommandDefs;  // item kind 1, ItemFlowCommandDefs.cpp
