// Until the command handlers are in, a command only lasts its duration and a move
// start prepares nothing.
#include "game/characters/FlowCommands.h"

void DispatchFlowCommand(Character*, CommandInstance*) {}

void RunMoveStart(CommandInstance*, Character*, int32_t) {}
