#pragma once
// The seam between the flow run time and the command handlers: one step of a
// command, and the move start a command gets when its flow is built.
#include <cstdint>

class Character;
struct CommandInstance;

void DispatchFlowCommand(Character* pChara, CommandInstance* pCmd);   // result ignored
void RunMoveStart(CommandInstance* pCmd, Character* pChara, int32_t nFacing);  // MoveStartTable
