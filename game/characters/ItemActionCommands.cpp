// The item commands 2 to 9: the bodies of the character commands 17 to 24 (stage
// clear, game wait, message, warp, target, the two status operations, item
// acquisition), run once for the receiving character. Each does nothing yet and
// lets the command list go on.
#include "game/play/ItemCommands.h"

int32_t ItemStageClear(Character*, const CommandRecord&) { return 0; }
int32_t ItemGameWait(Character*, const CommandRecord&) { return 0; }
int32_t ItemMessage(Character*, const CommandRecord&) { return 0; }
int32_t ItemWarp(Character*, const CommandRecord&) { return 0; }
int32_t ItemSetTarget(Character*, const CommandRecord&) { return 0; }
int32_t ItemStatusOperation(Character*, const CommandRecord&) { return 0; }
int32_t ItemStatusOperation2(Character*, const CommandRecord&) { return 0; }
int32_t ItemAcquireItem(Character*, const CommandRecord&) { return 0; }
