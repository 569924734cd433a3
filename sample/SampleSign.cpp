/*
 * Builds the sign character and the coin it reveals, puts both into the common palette and places
 * them on the stage. The sign's single flow checks a horizontal distance condition and a press of
 * Up, then shows the message and afterwards runs code that sets common variable
 * SAMPLE_SIGN_VARIABLE to 1. The coin's appear condition tests that same variable for 1, so the
 * variable is the only link between the two. Definitions must be added before placing.
 */
#include "sample/SampleSign.h"

#include <string>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "sample/SampleDefinitions.h"

const char* const SAMPLE_SIGN_TEXT = "ようこそ、サンプルへ！\n右のゴールを目指そう。\nZキーで閉じる";

namespace {
const int32_t KEY_UP = 3;               // key slot "↑"
const int8_t CONDITION_COMMON_VARIABLE = 1;
const int8_t CONDITION_DISTANCE = 7;
const int8_t COMPARE_EQUAL = 0;
const int8_t DISTANCE_HORIZONTAL = 0;
const int8_t DISTANCE_WITHIN = 0;
// The message: above the sign, kept on the screen, until the decide key, pausing.
enum MessageParam : int32_t { MSG_PLACE, MSG_KEEP_ON_SCREEN = 5, MSG_SHOW_MODE, MSG_TIME, MSG_PAUSE, MSG_CODES };
const int32_t PLACE_ABOVE_SELF = 1;
const int32_t SHOW_UNTIL_KEY = 0;

FlowRecord ReadFlow()
{
    FlowRecord flow;
    // With no trigger the flow runs whenever both its distance and key conditions hold.
    flow.m_trigger = 0;  // always, while its conditions hold
    ConditionRecord closeBy;
    closeBy.m_kind = CONDITION_DISTANCE;
    closeBy.m_compare = DISTANCE_WITHIN;
    closeBy.m_value = SAMPLE_SIGN_REACH;
    closeBy.m_distanceMeasure = DISTANCE_HORIZONTAL;
    flow.m_conditions.push_back(closeBy);
    KeyConditionRecord up;
    up.m_keys[KEY_UP] = KEY_PRESSED;
    up.m_holdUnbounded = 1;
    flow.m_keyConditions.push_back(up);  // once per press
    CommandRecord message;
    message.m_family = COMMAND_FAMILY_CHARA;
    message.m_kind = CMD_MESSAGE;
    // Sized from the command table's parameter count, so every index in MessageParam must stay
    // below that count.
    message.m_params.assign(static_cast<size_t>(CommandKindTable[CMD_MESSAGE].m_nParamCount), 0);
    message.m_params[MSG_PLACE] = PLACE_ABOVE_SELF;
    message.m_params[MSG_KEEP_ON_SCREEN] = 1;
    message.m_params[MSG_SHOW_MODE] = SHOW_UNTIL_KEY;
    message.m_params[MSG_PAUSE] = 1;
    message.m_text = SAMPLE_SIGN_TEXT;
    flow.m_commands.push_back(message);
    CommandRecord read;
    read.m_family = COMMAND_FAMILY_CHARA;
    read.m_kind = CMD_RUN_CODE;
    // With SAMPLE_SIGN_VARIABLE 1 the code is "C1 = 1". It comes after the message, which pauses
    // the game, so the variable is set once the message has been shown.
    read.m_text = "C" + std::to_string(SAMPLE_SIGN_VARIABLE) + " = 1";
    flow.m_commands.push_back(read);
    return flow;
}
}  // namespace

cEdItem MakeSampleSignCoin()
{
    // Starts from the ordinary coin, so it looks and scores alike; only its name and its appearing
    // differ.
    cEdItem coin = MakeSampleCoin();
    coin.m_strName = "看板のコイン";
    ConditionRecord read;
    read.m_kind = CONDITION_COMMON_VARIABLE;
    read.m_leftVar = SAMPLE_SIGN_VARIABLE;
    read.m_compare = COMPARE_EQUAL;
    read.m_value = 1;
    coin.m_cgAppearCond.push_back(read);
    // The latch keeps the coin shown after it has appeared.
    coin.m_bAppearLatch = 1;
    return coin;
}

cEdChara MakeSampleSign()
{
    cEdChara sign;
    sign.m_strName = "看板";
    sign.m_cGraphicKind = SAMPLE_SHEET_CHARA;
    sign.m_nGraphicNo = SAMPLE_GRAPHIC_SIGN;
    sign.m_cControl = 1;                     // the computer
    sign.m_cFaction = SAMPLE_FACTION_HERO;   // on the hero's side: no contact damage
    sign.m_bFaceRight = 1;
    sign.m_bFixedDirection = 1;
    // With no body power and the hero's faction, touching the sign does no harm.
    sign.m_nBodyPower = 0;
    sign.m_cgFlow.push_back(ReadFlow());
    return sign;
}

void AddSampleSignDefinition(PaletteData& palette)
{
    PutEntry(palette.m_cgChara, SAMPLE_CHARA_SIGN, MakeSampleSign());
    PutEntry(palette.m_cgItem, SAMPLE_ITEM_SIGN_COIN, MakeSampleSignCoin());
}

void PlaceSampleSign(StageData& stage, PaletteData& palette)
{
    SampleCommonPaletteScope scope(palette);
    SamplePlacer placer(palette);
    stage.PlaceCharacterAt(SAMPLE_SIGN_CELL.x, SAMPLE_SIGN_CELL.y, placer.Chara(SAMPLE_CHARA_SIGN));
    stage.m_cgItem[stage.CellIndex(SAMPLE_SIGN_COIN_CELL.x, SAMPLE_SIGN_COIN_CELL.y)] =
        placer.Item(SAMPLE_ITEM_SIGN_COIN);
}
