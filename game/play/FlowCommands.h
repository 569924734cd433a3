#pragma once
// The seam between the flow run time and the command handlers: one step of a
// command, and the move start a command gets when its flow is built.
#include <cstdint>

class Character;
struct CommandInstance;

void DispatchFlowCommand(Character* pChara, CommandInstance* pCmd);   // result ignored
void RunMoveStart(CommandInstance* pCmd, Character* pChara, int32_t nFacing);  // MoveStartTable

class CommandRecord;

// The handler of each character command kind (0..36), its result ignored.
const int32_t COMMAND_HANDLER_COUNT = 37;
// The kinds that move by their move block (straight .. stop).
const int32_t CMD_FIRST_MOVE_KIND = 2, CMD_LAST_MOVE_KIND = 8;
typedef void (*CommandHandler)(Character* pChara, CommandInstance* pCmd);
typedef void (*MoveStart)(CommandInstance* pCmd, Character* pChara, int32_t nFacing);
extern const CommandHandler CommandHandlerTable[COMMAND_HANDLER_COUNT];
// The preparation of a movement command when its flow is built (empty: none).
extern const MoveStart MoveStartTable[COMMAND_HANDLER_COUNT];
// The command's sound, unless it is for on-screen users and the user is not.
void PlayCommandSound(const Character& chara, const CommandRecord& rec);
