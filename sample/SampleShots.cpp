/*
 * Builds the shooting enemy and the shot item as common-palette entries and places them on the
 * stage. ShotCommand makes one shot command that serves both the enemy's firing flow and the
 * hero's firing flow. The item carries the hero's flow inside a flow-change command, so whoever
 * takes it gains that flow. AddSampleShotDefinitions must run before PlaceSampleShots, since
 * placing copies the palette entries.
 */
#include "sample/SampleShots.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "sample/SampleDefinitions.h"

namespace {
const int32_t KEY_BUTTON_2 = 12;   // key slot "X"
const int8_t FORMATION_STRAIGHT = 0;  // "直進A"
const int8_t DIRECTION_FRONT = 0;     // "前"
// "フローの変更": add the carried flows.
const int32_t FLOW_CHANGE_ADD = 0;

// One shot straight ahead of its user, on its user's side, that flies a distance
// and vanishes.
CommandRecord ShotCommand(int16_t nGraphic, int16_t nSpeed, int16_t nRange, int32_t nPower)
{
    CommandRecord command = CharaCommand(CMD_SHOT, SAMPLE_MOVE_TIME);  // one launch
    // ResetShot must come first, because the next line dereferences m_shot.
    command.ResetShot();
    cEdShot& shot = *command.m_shot;
    shot.m_count = 1;
    shot.m_formation = FORMATION_STRAIGHT;
    shot.m_direction = DIRECTION_FRONT;
    shot.m_graphic = nGraphic;
    shot.m_giant = 1;
    // The shot is on its user's side, so the enemy's shot and the hero's shot each hit only the
    // other side.
    shot.m_forceOfUser = 1;
    shot.m_speed = nSpeed;
    // Without m_useRange the range is not applied; with it the enemy's shot stops after
    // SAMPLE_ENEMY_SHOT_RANGE (5) half blocks.
    shot.m_useRange = 1;
    shot.m_range = nRange;
    shot.m_power = nPower;
    return command;
}

// Fire, then wait: the flow starts again at once, so the enemy fires at intervals.
FlowRecord ShooterFlow()
{
    FlowRecord flow;
    // There are no conditions, so when the wait ends the flow starts over: fire, then pause 15
    // tenths of a second, then repeat.
    flow.m_trigger = TRIGGER_ALWAYS;
    flow.m_commands.push_back(
        ShotCommand(SAMPLE_GRAPHIC_ENEMY_SHOT, SAMPLE_ENEMY_SHOT_SPEED, SAMPLE_ENEMY_SHOT_RANGE, SAMPLE_ENEMY_SHOT_POWER));
    flow.m_commands.push_back(CharaCommand(CMD_WAIT, SAMPLE_SHOOTER_PAUSE));
    return flow;
}
}  // namespace

FlowRecord SampleHeroShotFlow()
{
    FlowRecord flow;
    // The ID names the flow once the item has added it to the hero.
    flow.m_id = SAMPLE_SHOT_FLOW_ID;
    flow.m_trigger = TRIGGER_ALWAYS;
    KeyConditionRecord fire;
    fire.m_keys[KEY_BUTTON_2] = KEY_PRESSED;
    fire.m_holdUnbounded = 1;
    flow.m_keyConditions.push_back(fire);  // once per press
    flow.m_commands.push_back(
        ShotCommand(SAMPLE_GRAPHIC_HERO_SHOT, SAMPLE_HERO_SHOT_SPEED, SAMPLE_HERO_SHOT_RANGE, SAMPLE_HERO_SHOT_POWER));
    return flow;
}

cEdChara MakeSampleShooter()
{
    cEdChara shooter;
    shooter.m_strName = "撃つ敵";
    shooter.m_cGraphicKind = SAMPLE_SHEET_CHARA;
    shooter.m_nGraphicNo = SAMPLE_GRAPHIC_SHOOTER;
    shooter.m_cControl = 1;  // the computer
    shooter.m_cFaction = SAMPLE_FACTION_ENEMY;
    shooter.m_bFaceRight = 0;  // towards the start
    // Keeps the enemy facing the start, so its shots always go towards the hero's side of the
    // stage.
    shooter.m_bFixedDirection = 1;
    shooter.m_nHP = SAMPLE_SHOOTER_HP;
    shooter.m_nBodyPower = SAMPLE_WALKER_BODY_POWER;
    shooter.m_nScore = SAMPLE_SHOOTER_SCORE;
    shooter.m_cgFlow.push_back(ShooterFlow());
    return shooter;
}

cEdItem MakeSampleShotItem()
{
    cEdItem item;
    item.m_strName = "ショット";
    item.m_cGraphicKind = SAMPLE_SHEET_ITEM;
    item.m_nGraphicNo = SAMPLE_GRAPHIC_SHOT_ITEM;
    item.m_cTakeType = 0;  // taken once
    item.m_bShowOnTake = 1;
    CommandRecord give;
    give.m_family = COMMAND_FAMILY_ITEM;
    give.m_kind = ITEM_CMD_FLOW_CHANGE;
    // Two parameters, both zeroed; only the first, the add mode, is set.
    give.m_params.assign(2, 0);
    give.m_params[0] = FLOW_CHANGE_ADD;
    // The hero's shot flow travels inside the command, so taking the item once adds it.
    give.m_flows.push_back(SampleHeroShotFlow());
    item.m_cgCommand.push_back(give);
    return item;
}

void AddSampleShotDefinitions(PaletteData& palette)
{
    PutEntry(palette.m_cgChara, SAMPLE_CHARA_SHOOTER, MakeSampleShooter());
    PutEntry(palette.m_cgItem, SAMPLE_ITEM_SHOT, MakeSampleShotItem());
}

void PlaceSampleShots(StageData& stage, PaletteData& palette)
{
    SampleCommonPaletteScope scope(palette);
    const SamplePlacer placer(palette);
    stage.PlaceCharacterAt(SAMPLE_SHOOTER_CELL.x, SAMPLE_SHOOTER_CELL.y, placer.Chara(SAMPLE_CHARA_SHOOTER));
    // Items go straight into their cell's slot, while characters go through PlaceCharacterAt.
    stage.m_cgItem[stage.CellIndex(SAMPLE_SHOT_ITEM_CELL.x, SAMPLE_SHOT_ITEM_CELL.y)] = placer.Item(SAMPLE_ITEM_SHOT);
}
