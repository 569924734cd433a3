#pragma once
// The action, flow and state commands of characters (kinds 11 to 24): shots,
// swords and summons, the flow operation, stage clear, the game wait, messages,
// warps, target setting, the two status operations and item acquisition.
//
// The handlers run on every step of their command's duration. The kinds 17 to 24
// share their bodies with the item commands 2 to 9, which call them once with the
// character that receives the item. A body reads the current flow of the play
// scene never: an item command runs outside any flow run.
#include <cstdint>

class Character;
class CommandRecord;
struct CommandInstance;

// Handlers of CommandHandlerTable.
void CmdShot(Character* pChara, CommandInstance* pCmd);
void CmdSword(Character* pChara, CommandInstance* pCmd);
void CmdSummonBlock(Character* pChara, CommandInstance* pCmd);
void CmdSummonChara(Character* pChara, CommandInstance* pCmd);
void CmdSummonItem(Character* pChara, CommandInstance* pCmd);
void CmdFlowOperation(Character* pChara, CommandInstance* pCmd);
void CmdStageClear(Character* pChara, CommandInstance* pCmd);
void CmdGameWait(Character* pChara, CommandInstance* pCmd);
void CmdMessage(Character* pChara, CommandInstance* pCmd);
void CmdWarp(Character* pChara, CommandInstance* pCmd);
void CmdSetTarget(Character* pChara, CommandInstance* pCmd);
void CmdStatusOperation(Character* pChara, CommandInstance* pCmd);
void CmdStatusOperation2(Character* pChara, CommandInstance* pCmd);
void CmdAcquireItem(Character* pChara, CommandInstance* pCmd);

// The shared bodies.
// The next stage and the world-map warp; 1 (the stage ends).
int32_t DoStageClear(Character& chara, const CommandRecord& rec);
// Holds the game for parameter 0 x 6 frames in a nested loop.
void DoGameWait(Character& chara, const CommandRecord& rec);
// Shows the command's text in a message window; with the pause option the game
// waits in a nested loop until the key or the time. bWindowOpen: an earlier
// window of the same flow (or item) is still open.
void DoMessage(Character& chara, const CommandRecord& rec, int32_t bWindowOpen);
// Moves the character by its move block; undone when it would end outside the
// stage or inside a block.
void DoWarp(Character& chara, const CommandRecord& rec);
void DoSetTarget(Character& chara, const CommandRecord& rec);
void DoStatusOperation2(Character& chara, const CommandRecord& rec);
// Runs the item commands of a palette item for the hero; the result becomes the
// play scene's end request.
void DoAcquireItem(Character& chara, const CommandRecord& rec);

// Parameters of the flow operation.
enum FlowOperation : int32_t {
    FLOW_OP_START, FLOW_OP_END, FLOW_OP_PAUSE, FLOW_OP_RESUME, FLOW_OP_DELETE, FLOW_OP_HALT
};
enum FlowOperationScope : int32_t { FLOW_SCOPE_THIS, FLOW_SCOPE_OTHERS, FLOW_SCOPE_BY_ID };
