// The item commands 10 to 21: the bodies of the presentation commands 25 to 36
// (graphics, animations, effects, pictures, screen colour, background, sound,
// music, run code), run once for the receiving character. Each does nothing yet
// and lets the command list go on.
#include "game/play/ItemCommands.h"

int32_t ItemChangeGraphic(Character*, const CommandRecord&) { return 0; }
int32_t ItemChangeBasicAnimeSet(Character*, const CommandRecord&) { return 0; }
int32_t ItemRunAnime(Character*, const CommandRecord&) { return 0; }
int32_t ItemRunEffect(Character*, const CommandRecord&) { return 0; }
int32_t ItemRunCharaEffect(Character*, const CommandRecord&) { return 0; }
int32_t ItemRunScreenEffect(Character*, const CommandRecord&) { return 0; }
int32_t ItemShowPicture(Character*, const CommandRecord&) { return 0; }
int32_t ItemChangeScreenColour(Character*, const CommandRecord&) { return 0; }
int32_t ItemChangeBackground(Character*, const CommandRecord&) { return 0; }
int32_t ItemPlaySoundEffect(Character*, const CommandRecord&) { return 0; }
int32_t ItemPlayBgm(Character*, const CommandRecord&) { return 0; }
int32_t ItemRunCode(Character*, const CommandRecord&) { return 0; }
