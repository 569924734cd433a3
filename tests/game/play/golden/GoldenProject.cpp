#include "tests/game/play/golden/GoldenProject.h"

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/cEdMove.h"
#include "datamodel/cEdShot.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleProject.h"

namespace {

// Key slots of a key condition.
const int32_t KEY_BUTTON_2 = 12;
// Directions of moves and shots: the user's front, left, right.
const int8_t DIRECTION_FRONT = 0;
const int8_t DIRECTION_LEFT = 2;
const int8_t DIRECTION_RIGHT = 3;
// Shot formation "直進A", move kind "主人公を狙う".
const int8_t FORMATION_STRAIGHT = 0;
const int8_t SHOT_AIMS_AT_HERO = 1;
// The message's parameters: place, show mode, time (1/10 s), pause.
enum MessageParam : int32_t { MSG_PLACE, MSG_SHOW_MODE = 6, MSG_TIME, MSG_PAUSE };
const int32_t PLACE_ABOVE_SELF = 1;
const int32_t SHOW_TIMED = 2;
// Status operation: the hero's HP plus a constant.
enum StatusParam : int32_t { STATUS_LEFT_GROUP = 0, STATUS_LEFT_OWNER = 3, STATUS_LEFT_KIND = 4,
                             STATUS_OPERATOR = 5, STATUS_OPERAND = 6, STATUS_CONSTANT = 7 };
const int32_t OWNER_SELF = 0;
const int32_t STATUS_HP = 0;
const int32_t OPERATOR_ADD = 1;
const int32_t OPERAND_CONSTANT = 0;

CommandRecord Wait(int16_t nTenths)
{
    return CharaCommand(CMD_WAIT, nTenths);
}

CommandRecord Glide(int8_t cDirection, int16_t nSpeed, int16_t nTenths)
{
    CommandRecord command = CharaCommand(CMD_MOVE_STRAIGHT, nTenths);
    command.ResetMove();
    command.m_move->m_direction = cDirection;
    command.m_move->m_speed = nSpeed;
    return command;
}

// A shot block that flies straight at a speed (tenths of a dot a frame) and ends
// after a lifetime in tenths of a second.
cEdShot StraightShot(int16_t nSpeed, int32_t nPower)
{
    cEdShot shot;
    shot.m_count = 1;
    shot.m_formation = FORMATION_STRAIGHT;
    shot.m_direction = DIRECTION_FRONT;
    shot.m_graphic = 1;
    shot.m_giant = 1;
    shot.m_forceOfUser = 1;
    shot.m_speed = nSpeed;
    shot.m_power = nPower;
    shot.m_useLifetime = 1;
    shot.m_lifetime = 20;
    return shot;
}

CommandRecord Shot(const cEdShot& block)
{
    CommandRecord command = CharaCommand(CMD_SHOT, 1);
    command.ResetShot();
    *command.m_shot = block;
    return command;
}

// A summon of a common palette entry beside the user, living a while.
CommandRecord Summon(int32_t nKind, int16_t nEntry, int16_t nOffsetX)
{
    CommandRecord command = CharaCommand(nKind, 1);
    command.ResetShot();
    cEdShot& p = *command.m_shot;
    p.m_count = 1;
    p.m_direction = DIRECTION_FRONT;
    p.m_giant = 1;
    p.m_offsetX = nOffsetX;
    p.m_summonPaletteKind = 0;
    p.m_summonIndex = nEntry;
    p.m_useRange = 1;
    p.m_range = 80;  // lives 8 s
    return command;
}

FlowRecord Flow(std::vector<CommandRecord> commands, int8_t cTrigger = TRIGGER_ALWAYS)
{
    FlowRecord flow;
    flow.m_trigger = cTrigger;
    for (CommandRecord& c : commands) flow.m_commands.push_back(c);
    return flow;
}

// The hero's shot: once per press of button 2.
FlowRecord HeroShotFlow()
{
    FlowRecord flow = Flow({Shot(StraightShot(60, GOLDEN_SHOT_POWER))});
    KeyConditionRecord press;
    press.m_keys[KEY_BUTTON_2] = KEY_PRESSED;
    press.m_holdUnbounded = 1;
    flow.m_keyConditions.push_back(press);
    return flow;
}

cEdChara Computer(const char* szName, int16_t nGraphic)
{
    cEdChara c;
    c.m_strName = szName;
    c.m_cGraphicKind = SAMPLE_SHEET_CHARA;
    c.m_nGraphicNo = nGraphic;
    c.m_cControl = 1;
    c.m_cFaction = SAMPLE_FACTION_ENEMY;
    c.m_bFaceRight = 0;
    c.m_bFixedDirection = 1;
    c.m_nHP = 2;
    return c;
}

// Fires a shot aimed at the hero, spread at random by up to 20 degrees, every second.
cEdChara MakeTurret()
{
    cEdChara c = Computer("砲台", 3);
    c.m_nBodyPower = 1;
    c.m_nScore = 50;
    cEdShot shot = StraightShot(30, 1);
    shot.m_moveType = SHOT_AIMS_AT_HERO;
    shot.m_spread = 20;
    c.m_cgFlow.push_back(Flow({Wait(10), Shot(shot)}));
    return c;
}

// Summons a walker in front of itself, then a coin behind, every two seconds.
cEdChara MakeSummoner()
{
    cEdChara c = Computer("召喚師", 5);
    c.m_nHP = 3;
    c.m_cgFlow.push_back(Flow({Wait(10), Summon(CMD_SUMMON_CHARA, SAMPLE_CHARA_WALKER, -32), Wait(10),
                               Summon(CMD_SUMMON_ITEM, SAMPLE_ITEM_COIN, 32)}));
    return c;
}

// A flying block that rides right for three seconds and back for three.
cEdChara MakeLift()
{
    cEdChara c = Computer("リフト", 6);
    c.m_cFaction = SAMPLE_FACTION_HERO;
    c.m_bBlock = 1;
    c.m_cFly = 1;
    c.m_nBodyPower = 0;
    c.m_cgFlow.push_back(Flow({Glide(DIRECTION_RIGHT, 15, 30), Glide(DIRECTION_LEFT, 15, 30)}));
    return c;
}

// Waits half a second, then shows a message for one second that holds the game,
// then stands for a minute.
cEdChara MakeHerald()
{
    cEdChara c = Computer("伝令", 4);
    c.m_cFaction = SAMPLE_FACTION_HERO;
    CommandRecord message = CharaCommand(CMD_MESSAGE, 0);
    message.m_params[MSG_PLACE] = PLACE_ABOVE_SELF;
    message.m_params[MSG_SHOW_MODE] = SHOW_TIMED;
    message.m_params[MSG_TIME] = 10;
    message.m_params[MSG_PAUSE] = 1;
    message.m_text = GOLDEN_HERALD_TEXT;
    c.m_cgFlow.push_back(Flow({Wait(5), message, Wait(600)}));
    return c;
}

// Adds one to the hero's HP when taken.
cEdItem MakeHeart()
{
    cEdItem heart = MakeSampleCoin();
    heart.m_strName = "ハート";
    heart.m_nGraphicNo = 16;
    heart.m_nTakeSound = 0;
    CommandRecord& add = heart.m_cgCommand[0];
    add.m_params[STATUS_LEFT_GROUP] = 0;
    add.m_params[STATUS_LEFT_OWNER] = OWNER_SELF;
    add.m_params[STATUS_LEFT_KIND] = STATUS_HP;
    add.m_params[STATUS_OPERATOR] = OPERATOR_ADD;
    add.m_params[STATUS_OPERAND] = OPERAND_CONSTANT;
    add.m_params[STATUS_CONSTANT] = 1;
    return heart;
}

// The stage builder's small vocabulary: ground along the bottom with gaps, and
// objects by cell.
class StageBuilder {
public:
    StageBuilder(StageData& stage, int32_t nWidth) : m_Stage(stage)
    {
        stage.SetDefaults();
        stage.SetSize(nWidth, GOLDEN_STAGE_HEIGHT, 0, 0);
        stage.SetHitLevel(stage.m_nHitLevel);
        m_Palette.SetDefaults();
        BuildGoldenPalette(m_Palette);
        for (int32_t x = 0; x < nWidth; ++x) Column(x, GOLDEN_GROUND_TOP);
        Chara(2, GOLDEN_GROUND_TOP - 1, SAMPLE_CHARA_HERO);
    }
    // Column x from row nTop down (grass on top); a negative top empties it.
    void Column(int32_t x, int32_t nTop)
    {
        for (int32_t y = 0; y < GOLDEN_STAGE_HEIGHT; ++y) {
            cEdBlock block;
            if (nTop >= 0 && y >= nTop) block = m_Palette.m_cgBlock[y == nTop ? SAMPLE_BLOCK_GRASS : SAMPLE_BLOCK_DIRT];
            m_Stage.m_cgBlock[m_Stage.CellIndex(x, y)] = block;
        }
    }
    void Gap(int32_t nFirst, int32_t nLast)
    {
        for (int32_t x = nFirst; x <= nLast; ++x) Column(x, -1);
    }
    // The hero placed at the start with its own HP.
    void HeroHp(int32_t nHp)
    {
        cEdChara hero = m_Palette.m_cgChara[SAMPLE_CHARA_HERO];
        hero.m_nHP = nHp;
        m_Stage.PlaceCharacterAt(2, GOLDEN_GROUND_TOP - 1, hero);
    }
    void Chara(int32_t x, int32_t y, int16_t nEntry) { m_Stage.PlaceCharacterAt(x, y, m_Palette.m_cgChara[nEntry]); }
    void Item(int32_t x, int32_t y, int16_t nEntry)
    {
        m_Stage.m_cgItem[m_Stage.CellIndex(x, y)] = m_Palette.m_cgItem[nEntry];
    }
    StageData& m_Stage;
    PaletteData m_Palette;
};

const int32_t G = GOLDEN_GROUND_TOP;

// Ground with a gap and a step: walking, short and long jumps.
void FieldStage(StageBuilder& b)
{
    b.Gap(12, 14);
    for (int32_t x = 20; x < 30; ++x) b.Column(x, G - 2);
    for (int32_t x : {6, 7, 8}) b.Item(x, G - 3, SAMPLE_ITEM_COIN);
}

// Two walkers and a turret to shoot at.
void ShotStage(StageBuilder& b)
{
    b.Chara(10, G - 1, SAMPLE_CHARA_WALKER);
    b.Chara(14, G - 1, SAMPLE_CHARA_WALKER);
    b.Chara(16, G - 1, GOLDEN_CHARA_TURRET);
}

void SummonStage(StageBuilder& b)
{
    b.Chara(14, G - 1, GOLDEN_CHARA_SUMMONER);
}

// Coins, a heart and the goal at the right end.
void ItemStage(StageBuilder& b)
{
    for (int32_t x = 5; x < 12; ++x) b.Item(x, G - 1, SAMPLE_ITEM_COIN);
    b.Item(13, G - 3, GOLDEN_ITEM_HEART);
    b.Item(18, G - 1, SAMPLE_ITEM_GOAL);
}

// A pit the lift crosses.
void LiftStage(StageBuilder& b)
{
    b.Gap(6, 15);
    b.Chara(6, G - 1, GOLDEN_CHARA_LIFT);
}

void HeraldStage(StageBuilder& b)
{
    b.Chara(5, G - 1, GOLDEN_CHARA_HERALD);
    b.Chara(16, G - 1, SAMPLE_CHARA_WALKER);
}

void TimeLimitStage(StageBuilder& b)
{
    b.m_Stage.m_bTimeLimit = 1;
    b.m_Stage.m_nTimeLimit = GOLDEN_TIME_LIMIT;
    b.m_Stage.m_nWarningTime = 2;
}

// A pit to fall into, and a goal beyond it.
void PitStage(StageBuilder& b)
{
    b.Gap(8, 10);
    b.Item(16, G - 1, SAMPLE_ITEM_GOAL);
}

// The hero takes its HP from the stock; a walker comes towards it.
void StockStage(StageBuilder& b)
{
    b.m_Stage.m_bStatusFromStock = 1;
    b.Chara(9, G - 1, SAMPLE_CHARA_WALKER);
}

// The heaviest: a wide stage of summoners, turrets and walkers, and a hero that
// stands a long fight.
void CrowdStage(StageBuilder& b)
{
    b.HeroHp(99);
    for (int32_t x = 8; x < 60; x += 6) {
        b.Chara(x, G - 1, SAMPLE_CHARA_WALKER);
        b.Chara(x + 3, G - 1, x % 12 == 2 ? GOLDEN_CHARA_SUMMONER : GOLDEN_CHARA_TURRET);
    }
}

// Ground without a pit for random input: coins, a turret (its shots spread at
// random) and a summoner, and a hero no random walk defeats.
void RandomStage(StageBuilder& b)
{
    b.HeroHp(999);
    b.Chara(16, G - 1, GOLDEN_CHARA_TURRET);
    for (int32_t x = 4; x < 20; x += 3) b.Item(x, G - 2, SAMPLE_ITEM_COIN);
    b.Chara(24, G - 1, GOLDEN_CHARA_SUMMONER);
}

struct StageEntry {
    const char* szName;
    int32_t nWidth;
    void (*pfnBuild)(StageBuilder&);
};

const StageEntry STAGES[] = {
    {"field", 40, FieldStage},   {"shots", 30, ShotStage},         {"summons", 30, SummonStage},
    {"items", 24, ItemStage},    {"lift", 30, LiftStage},          {"herald", 24, HeraldStage},
    {"timelimit", 20, TimeLimitStage}, {"pit", 24, PitStage},      {"stock", 20, StockStage},
    {"crowd", 64, CrowdStage},   {"random", 30, RandomStage},
};

}  // namespace

void BuildGoldenPalette(PaletteData& palette)
{
    BuildSamplePalette(palette);
    // The sample hero's walks and jump; its picture (a bitmap file) is left out.
    cEdChara hero = palette.m_cgChara[SAMPLE_CHARA_HERO];
    hero.m_cgFlow.Resize(SAMPLE_FLOW_PICTURE);
    hero.m_cgFlow.push_back(HeroShotFlow());
    palette.m_cgChara[SAMPLE_CHARA_HERO] = hero;
    PutEntry(palette.m_cgChara, GOLDEN_CHARA_TURRET, MakeTurret());
    PutEntry(palette.m_cgChara, GOLDEN_CHARA_SUMMONER, MakeSummoner());
    PutEntry(palette.m_cgChara, GOLDEN_CHARA_LIFT, MakeLift());
    PutEntry(palette.m_cgChara, GOLDEN_CHARA_HERALD, MakeHerald());
    PutEntry(palette.m_cgItem, GOLDEN_ITEM_HEART, MakeHeart());
}

bool BuildGoldenStage(const std::string& strName, StageData& stage, GoldenStart& start)
{
    for (const StageEntry& e : STAGES) {
        if (strName != e.szName) continue;
        StageBuilder b(stage, e.nWidth);
        e.pfnBuild(b);
        stage.m_strName = e.szName;
        start = GoldenStart();
        start.bStock = stage.m_bStatusFromStock;
        return true;
    }
    return false;
}

std::vector<std::string> GoldenStageNames()
{
    std::vector<std::string> names;
    for (const StageEntry& e : STAGES) names.push_back(e.szName);
    return names;
}

void BuildGoldenSystemData(SystemData& system)
{
    BuildSampleSystemData(system);
    system.m_bReplaySaveKeys = 1;
    system.m_cgStock.assign(25, 0);
    system.m_cgStock[GOLDEN_STOCK_TARGET_HP] = 1;
}
