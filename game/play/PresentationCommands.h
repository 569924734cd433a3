#pragma once
// The presentation commands (character kinds 25 to 36, item kinds 10 to 21): how a
// character or the screen looks and sounds, and the run-code command. The bodies
// take the receiving character and the command record; the character handlers
// and the item commands share them.
#include <cstdint>

class Character;
class CommandRecord;
struct CommandInstance;

void DoChangeGraphic(Character& chara, const CommandRecord& rec);
void DoChangeBasicAnimeSet(Character& chara, const CommandRecord& rec);
void DoRunAnime(Character& chara, const CommandRecord& rec);
void DoRunEffect(Character& chara, const CommandRecord& rec);
void DoRunCharaEffect(Character& chara, const CommandRecord& rec);
void DoRunScreenEffect(Character& chara, const CommandRecord& rec);
void DoShowPicture(Character& chara, const CommandRecord& rec);
void DoChangeScreenColour(Character& chara, const CommandRecord& rec);
void DoChangeBackground(Character& chara, const CommandRecord& rec);
void DoPlaySoundEffect(Character& chara, const CommandRecord& rec);
void DoPlayBgm(Character& chara, const CommandRecord& rec);
void DoRunCode(Character& chara, const CommandRecord& rec);

// The character command handlers of kinds 25 to 36.
void CmdChangeGraphic(Character* pChara, CommandInstance* pCmd);
void CmdChangeBasicAnimeSet(Character* pChara, CommandInstance* pCmd);
void CmdRunAnime(Character* pChara, CommandInstance* pCmd);
void CmdRunEffect(Character* pChara, CommandInstance* pCmd);
void CmdRunCharaEffect(Character* pChara, CommandInstance* pCmd);
void CmdRunScreenEffect(Character* pChara, CommandInstance* pCmd);
void CmdShowPicture(Character* pChara, CommandInstance* pCmd);
void CmdChangeScreenColour(Character* pChara, CommandInstance* pCmd);
void CmdChangeBackground(Character* pChara, CommandInstance* pCmd);
void CmdPlaySoundEffect(Character* pChara, CommandInstance* pCmd);
void CmdPlayBgm(Character* pChara, CommandInstance* pCmd);
void CmdRunCode(Character* pChara, CommandInstance* pCmd);

// Position kinds of an effect or picture.
const int32_t PLACE_SCREEN_CENTRE = 0, PLACE_CHARA_CENTRE = 1, PLACE_HERO_CENTRE = 2, PLACE_SCREEN = 3,
              PLACE_STAGE = 4;
// The top-left stage position of a picture or effect of a size; (0, 0) for a kind
// outside 0..4.
void PositionFor(double& dX, double& dY, int32_t nWidth, int32_t nHeight, const Character& chara, int32_t nKind,
                 int32_t nBlockX, int32_t nBlockY, int32_t nDotX, int32_t nDotY);
