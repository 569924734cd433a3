#include "sample/SampleDefinitions.h"

#include "sample/SamplePicture.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "sample/SampleSounds.h"

namespace {
// Key slots of a key condition: the direction tests, then the buttons.
const int32_t KEY_LEFT = 1;
const int32_t KEY_RIGHT = 2;
const int32_t KEY_LEFT_UP = 5;
const int32_t KEY_LEFT_DOWN = 6;
const int32_t KEY_RIGHT_UP = 7;
const int32_t KEY_RIGHT_DOWN = 8;
const int32_t KEY_BUTTON_1 = 11;
// Key judgements: every key true, or at least one.
const int8_t KEYS_ALL = 0;
const int8_t KEYS_ANY = 1;

// Directions of a straight move.
const int8_t MOVE_LEFT = 2;
const int8_t MOVE_RIGHT = 3;
// Jump kind 1: the jump rises while the flow's last key condition holds.
const int32_t JUMP_WHILE_KEY_HELD = 1;
enum JumpParam : int32_t { JUMP_KIND, JUMP_FULL_SPEED, JUMP_HEIGHT, JUMP_LOW_SPEED, JUMP_LOW_HEIGHT };
// "向き変更": turn away from the side the last block touched.
const int32_t TURN_AWAY_FROM_BLOCK = 5;
// "ステータスの操作": the system value "スコア", plus a constant.
enum StatusParam : int32_t { STATUS_LEFT_GROUP = 0, STATUS_LEFT_OWNER = 3, STATUS_LEFT_KIND = 4,
                             STATUS_OPERATOR = 5, STATUS_OPERAND = 6, STATUS_CONSTANT = 7 };
const int32_t OWNER_SYSTEM = 2;
const int32_t SYSTEM_SCORE = 3;
const int32_t OPERATOR_ADD = 1;
const int32_t OPERAND_CONSTANT = 0;
// "ステージクリア": on to the next stage.
const int32_t CLEAR_NEXT_STAGE = 0;

// Triggers.
const int8_t TRIGGER_BLOCK_LEFT_OR_RIGHT = 10;

// A key condition on which at least one (or every) key of the list is down, for
// as long as it is held.
KeyConditionRecord KeysDown(std::initializer_list<int32_t> keys, int8_t cJudge)
{
    KeyConditionRecord condition;
    for (int32_t nSlot : keys) condition.m_keys[nSlot] = KEY_PRESSED;
    condition.m_holdUnbounded = 1;
    condition.m_keyJudge = cJudge;
    return condition;
}

// The item family's command for a character command kind, with that kind's
// parameter list.
CommandRecord ItemCommand(int32_t nCharaKind)
{
    CommandRecord command;
    command.m_family = COMMAND_FAMILY_ITEM;
    command.m_kind = static_cast<int8_t>(nCharaKind - ITEM_KIND_OFFSET);
    command.m_params.assign(static_cast<size_t>(CommandKindTable[nCharaKind].m_nParamCount), 0);
    return command;
}

// A straight walk for one tenth of a second; the flow starts it again while the
// keys stay down.
CommandRecord Walk(int8_t cDirection)
{
    CommandRecord command = CharaCommand(CMD_MOVE_STRAIGHT, SAMPLE_MOVE_TIME);
    command.ResetMove();
    command.m_move->m_direction = cDirection;
    command.m_move->m_speed = SAMPLE_HERO_SPEED;
    return command;
}

FlowRecord WalkFlow(std::initializer_list<int32_t> keys, int8_t cDirection)
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_ALWAYS;
    flow.m_allowHoldRepeat = 1;
    flow.m_keyConditions.push_back(KeysDown(keys, KEYS_ANY));
    flow.m_commands.push_back(Walk(cDirection));
    return flow;
}

FlowRecord JumpFlow()
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_ALWAYS;
    flow.m_keyConditions.push_back(KeysDown({KEY_BUTTON_1}, KEYS_ALL));
    CommandRecord jump = CharaCommand(CMD_JUMP, SAMPLE_MOVE_TIME);
    jump.m_params[JUMP_KIND] = JUMP_WHILE_KEY_HELD;
    jump.m_params[JUMP_HEIGHT] = SAMPLE_HERO_JUMP_HEIGHT;
    flow.m_commands.push_back(jump);
    return flow;
}

FlowRecord GroundWalkFlow()
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_ALWAYS;
    CommandRecord walk = CharaCommand(CMD_MOVE_GROUND_TURN, SAMPLE_MOVE_TIME);
    walk.ResetMove();
    walk.m_move->m_speed = SAMPLE_WALKER_SPEED;
    flow.m_commands.push_back(walk);
    return flow;
}

FlowRecord TurnAtWallFlow()
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_BLOCK_LEFT_OR_RIGHT;
    CommandRecord turn = CharaCommand(CMD_TURN, SAMPLE_MOVE_TIME);
    turn.m_params[0] = TURN_AWAY_FROM_BLOCK;
    flow.m_commands.push_back(turn);
    return flow;
}

void SetGraphic(cEdChara& chara, int16_t nGraphic)
{
    chara.m_cGraphicKind = SAMPLE_SHEET_CHARA;
    chara.m_nGraphicNo = nGraphic;
}
}  // namespace

CommandRecord CharaCommand(int32_t nKind, int16_t nTime)
{
    CommandRecord command;
    command.m_family = COMMAND_FAMILY_CHARA;
    command.m_kind = static_cast<int8_t>(nKind);
    command.m_time = nTime;
    command.m_params.assign(static_cast<size_t>(CommandKindTable[nKind].m_nParamCount), 0);
    return command;
}

cEdBlock MakeSampleBlock(int16_t nPaletteEntry)
{
    cEdBlock block;
    bool bGrass = nPaletteEntry == SAMPLE_BLOCK_GRASS;
    block.m_strName = bGrass ? "草地" : "土";
    block.m_cGraphicKind = SAMPLE_SHEET_BLOCK;
    block.m_nGraphicNo = bGrass ? SAMPLE_GRAPHIC_GRASS : SAMPLE_GRAPHIC_DIRT;
    block.m_cBlockType = 1;  // solid
    return block;
}

cEdChara MakeSampleHero()
{
    cEdChara hero;
    hero.m_strName = "主人公";
    SetGraphic(hero, SAMPLE_GRAPHIC_HERO);
    hero.m_cControl = 0;  // the player
    hero.m_cPlayerNo = 0;
    hero.m_cFaction = SAMPLE_FACTION_HERO;
    hero.m_bFaceRight = 1;
    hero.m_bFixedDirection = 0;  // turns to the way it walks
    hero.m_nHP = SAMPLE_HERO_HP;
    hero.m_cgFlow.push_back(WalkFlow({KEY_LEFT, KEY_LEFT_UP, KEY_LEFT_DOWN}, MOVE_LEFT));
    hero.m_cgFlow.push_back(WalkFlow({KEY_RIGHT, KEY_RIGHT_UP, KEY_RIGHT_DOWN}, MOVE_RIGHT));
    hero.m_cgFlow.push_back(JumpFlow());
    hero.m_cgFlow.push_back(SamplePictureFlow());
    return hero;
}

cEdChara MakeSampleWalker()
{
    cEdChara walker;
    walker.m_strName = "歩く敵";
    SetGraphic(walker, SAMPLE_GRAPHIC_WALKER);
    walker.m_cControl = 1;  // the computer
    walker.m_cFaction = SAMPLE_FACTION_ENEMY;
    walker.m_bFaceRight = 0;
    walker.m_bFixedDirection = 1;  // only its own flows turn it
    walker.m_nBodyPower = SAMPLE_WALKER_BODY_POWER;
    walker.m_nScore = SAMPLE_WALKER_SCORE;
    walker.m_cgFlow.push_back(GroundWalkFlow());
    walker.m_cgFlow.push_back(TurnAtWallFlow());
    return walker;
}

cEdItem MakeSampleCoin()
{
    cEdItem coin;
    coin.m_strName = "コイン";
    coin.m_cGraphicKind = SAMPLE_SHEET_ITEM;
    coin.m_nGraphicNo = SAMPLE_GRAPHIC_COIN;
    coin.m_cTakeType = 0;  // taken once
    coin.m_bShowOnTake = 0;
    coin.m_nTakeSound = SAMPLE_SOUND_COIN;
    CommandRecord score = ItemCommand(CMD_STATUS);
    score.m_params[STATUS_LEFT_GROUP] = 0;
    score.m_params[STATUS_LEFT_OWNER] = OWNER_SYSTEM;
    score.m_params[STATUS_LEFT_KIND] = SYSTEM_SCORE;
    score.m_params[STATUS_OPERATOR] = OPERATOR_ADD;
    score.m_params[STATUS_OPERAND] = OPERAND_CONSTANT;
    score.m_params[STATUS_CONSTANT] = SAMPLE_COIN_SCORE;
    coin.m_cgCommand.push_back(score);
    return coin;
}

cEdItem MakeSampleGoal()
{
    cEdItem goal;
    goal.m_strName = "ゴール";
    goal.m_cGraphicKind = SAMPLE_SHEET_BLOCK;
    goal.m_nGraphicNo = SAMPLE_GRAPHIC_GOAL;
    goal.m_cTakeType = 0;
    goal.m_bShowOnTake = 1;
    CommandRecord clear = ItemCommand(CMD_STAGE_CLEAR);
    clear.m_params[0] = CLEAR_NEXT_STAGE;
    goal.m_cgCommand.push_back(clear);
    return goal;
}

void BuildSamplePalette(PaletteData& palette)
{
    palette.SetDefaults();
    PutEntry(palette.m_cgBlock, SAMPLE_BLOCK_DIRT, MakeSampleBlock(SAMPLE_BLOCK_DIRT));
    PutEntry(palette.m_cgBlock, SAMPLE_BLOCK_GRASS, MakeSampleBlock(SAMPLE_BLOCK_GRASS));
    PutEntry(palette.m_cgChara, SAMPLE_CHARA_HERO, MakeSampleHero());
    PutEntry(palette.m_cgChara, SAMPLE_CHARA_WALKER, MakeSampleWalker());
    PutEntry(palette.m_cgItem, SAMPLE_ITEM_COIN, MakeSampleCoin());
    PutEntry(palette.m_cgItem, SAMPLE_ITEM_GOAL, MakeSampleGoal());
}
