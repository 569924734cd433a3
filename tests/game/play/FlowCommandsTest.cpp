// The command dispatch and the movement commands on characters of a small stage
// built in code: the kind table and its guards, direction, target and circle
// moves, charges, direction changes, jumps of the hero and of other characters.
#include <memory>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/cEdMove.h"
#include "game/play/FlowCommands.h"
#include "game/play/Hero.h"
#include "game/play/NpcCharacter.h"
#include "game/base/StageLoading.h"
#include "library/core/AppState.h"
#include "library/core/SerializableRecord.h"
#include "library/sound/SoundRequest.h"
#include "tests/game/play/ContactBody.h"
#include "tests/game/play/FlowTestSupport.h"

namespace {

// A stage of 40 x 15 cells with its logic steps, a play scene over it and the
// view at the stage's top left.
class CommandStage {
public:
    explicit CommandStage(int32_t nSteps = 1)
    {
        // Records made here carry every field of the current version.
        SetDataVersion(DATA_VERSION, 0);
        CurrentStage.SetDefaults();
        CurrentStage.SetHitLevel(nSteps);
        flowtest::ViewTopLeftOf40x15(m_Map.Scene());
    }
    ~CommandStage() { CurrentStage.SetDefaults(); }
    ContactMap& Map() { return m_Map; }

private:
    ContactMap m_Map;
};

// A 32 x 32 character at stage cell (col, row), facing right unless told.
template <class C>
void SetUpBody(C& c, int32_t nCol, int32_t nRow, int32_t bFlying, int32_t bFacingRight = 1)
{
    c.m_nWidth = c.m_nBaseWidth = 32;
    c.m_nHeight = c.m_nBaseHeight = 32;
    c.m_Draw.m_Rect.m_nDrawWidth = c.m_Draw.m_Rect.m_nBaseDrawWidth = 32;
    c.m_Draw.m_Rect.m_nDrawHeight = c.m_Draw.m_Rect.m_nBaseDrawHeight = 32;
    c.m_Def.m_cGiant = 1;
    c.m_nController = 1;
    c.m_nGroup = 1;
    c.SetMoveMode(bFlying ? 2 : 0);
    c.m_bFacingRight = bFacingRight;
    c.m_dX = ContactMap::Dot(nCol);
    c.m_dY = ContactMap::Dot(nRow);
    c.ClampX(2);
    c.ClampY(2);
    c.UpdateScreenRect();
}

std::unique_ptr<CommandRecord> MoveCommand(int8_t cKind)
{
    std::unique_ptr<CommandRecord> p(new CommandRecord());
    p->m_kind = cKind;
    p->m_params.Resize(5, 0);
    p->m_move = boost::make_shared<cEdMove>();
    return p;
}

CommandInstance InstanceOf(CommandRecord& rec, double dSpeed, int32_t nDuration = 60)
{
    CommandInstance ci;
    ci.m_lpCommand = &rec;
    ci.m_dSpeed = dSpeed;
    ci.m_nDuration = nDuration;
    ci.m_nRemaining = nDuration;
    if (rec.GetMove()) ci.m_cDirection = rec.GetMove()->m_direction;
    return ci;
}

TEST(FlowCommandsTest, KindsOutsideTheTableAndMovesWithoutABlockDoNothing)
{
    CommandStage stage;
    NpcCharacter c;
    SetUpBody(c, 5, 5, 1);
    for (int8_t cKind : {int8_t(-3), int8_t(37), int8_t(100), int8_t(2), int8_t(5), int8_t(8)}) {
        CommandRecord rec;
        rec.m_kind = cKind;
        CommandInstance ci = InstanceOf(rec, 2.0);
        c.m_dSpeedX = 1.5;
        DispatchFlowCommand(&c, &ci);
        RunMoveStart(&ci, &c, 1);
        EXPECT_EQ(1.5, c.m_dSpeedX) << int(cKind);
        EXPECT_EQ(0, c.m_bMoveDisabled) << int(cKind);
    }
    // With its block the stop command acts.
    auto stop = MoveCommand(8);
    CommandInstance ci = InstanceOf(*stop, 0.0);
    c.m_dImpactX = 3.0;
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(0.0, c.m_dSpeedX);
    EXPECT_EQ(0.0, c.m_dImpactX);
    EXPECT_EQ(1, c.m_bMoveDisabled);
}

TEST(FlowCommandsTest, StraightMovesByDirectionAndAngle)
{
    CommandStage stage;
    struct Row { int nDir, nAngle, bFly; int nSignX, nSignY; } rows[] = {
        {10, 0, 1, 1, -1}, {10, 10, 1, 1, -1}, {11, 10, 1, 1, 1}, {10, 0, 0, 1, 0}, {6, 0, 0, 0, 0}, {6, 0, 1, 0, -1},
    };
    for (const Row& r : rows) {
        NpcCharacter c;
        SetUpBody(c, 5, 5, r.bFly);
        auto rec = MoveCommand(2);
        rec->m_move->m_direction = static_cast<int8_t>(r.nDir);
        rec->m_move->m_angle = static_cast<int16_t>(r.nAngle);
        CommandInstance ci = InstanceOf(*rec, 2.0);
        RunMoveStart(&ci, &c, 1);
        DispatchFlowCommand(&c, &ci);
        const auto sign = [](double d) { return d > 1e-9 ? 1 : d < -1e-9 ? -1 : 0; };
        EXPECT_EQ(r.nSignX, sign(c.m_dSpeedX)) << r.nDir << "/" << r.nAngle << "/" << r.bFly;
        EXPECT_EQ(r.nSignY, sign(c.m_dSpeedY)) << r.nDir << "/" << r.nAngle << "/" << r.bFly;
        EXPECT_EQ(1, c.m_bMovedThisFrame);
    }
}

TEST(FlowCommandsTest, TargetMoveWithStopEndsOnArrival)
{
    CommandStage stage;
    NpcCharacter c;
    SetUpBody(c, 5, 5, 1);
    auto rec = MoveCommand(2);
    cEdMove& mv = *rec->m_move;
    mv.m_specType = 1;
    mv.m_targetType = 1;  // relative
    mv.m_targetXDot = 10;
    mv.m_stopAtTarget = 1;
    CommandInstance ci = InstanceOf(*rec, 2.0, 600);
    RunMoveStart(&ci, &c, 0);
    // Steps as the flow counts them: the handler, then one step less.
    int nSteps = 0;
    do {
        DispatchFlowCommand(&c, &ci);
        ++nSteps;
    } while (--ci.m_nRemaining > 0 && nSteps < 100);
    EXPECT_EQ(5, nSteps);
    EXPECT_DOUBLE_EQ(10.0, 5 * ci.m_dVx);
}

TEST(FlowCommandsTest, CircleOfRadiusZeroAndChargeWithoutTargetDoNothing)
{
    CommandStage stage;
    NpcCharacter c;
    SetUpBody(c, 5, 5, 1);
    auto circle = MoveCommand(4);
    CommandInstance ci = InstanceOf(*circle, 2.0);
    RunMoveStart(&ci, &c, 1);
    EXPECT_EQ(0, ci.m_nInterval);
    for (int i = 0; i < 3; ++i) DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(0.0, c.m_dSpeedX);
    EXPECT_EQ(0.0, c.m_dSpeedY);
    EXPECT_EQ(0, c.m_bMovedThisFrame);

    auto charge = MoveCommand(5);
    CommandInstance cc = InstanceOf(*charge, 2.0);
    RunMoveStart(&cc, &c, 1);
    for (int i = 0; i < 3; ++i) DispatchFlowCommand(&c, &cc);
    EXPECT_EQ(0.0, c.m_dSpeedX);
    EXPECT_EQ(0.0, c.m_dSpeedY);
    EXPECT_EQ(0, c.m_bMovedThisFrame);

    // A circle of radius 1 moves.
    circle->m_move->m_extra = 1;
    circle->m_move->m_distance = 360;
    CommandInstance c2 = InstanceOf(*circle, 2.0);
    RunMoveStart(&c2, &c, 1);
    EXPECT_EQ(16, c2.m_nInterval);
    for (int i = 0; i < 20; ++i) DispatchFlowCommand(&c, &c2);
    EXPECT_EQ(1, c.m_bMovedThisFrame);
    EXPECT_NE(0.0, c.m_dSpeedX);
}

// The sounds the main window is asked to play.
std::vector<WPARAM> g_Sounds;
LRESULT CALLBACK SoundProbeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PLAY_SOUND) {
        g_Sounds.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// "向き変更" plays its sound on each step at the start of a period, first: toward or
// away from a missing target it plays and turns nothing (the counter stays, so it
// plays again at the next step); without a fixed facing nothing at all.
TEST(FlowCommandsTest, ADirectionChangePlaysItsSoundEvenWithoutATarget)
{
    CommandStage stage;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SoundProbeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KS_DIRECTION_SOUND_PROBE";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hWnd);
    MainWindowHandle = hWnd;
    struct Row {
        int nChoice;
        int bFixed;
        bool bTarget;
        size_t nSounds;  // over two steps
        int nStepCount;
        int nFacing;
    } rows[] = {{2, 1, false, 2, 0, 1}, {3, 1, false, 2, 0, 1}, {2, 1, true, 1, 2, 0}, {0, 1, false, 1, 2, 0},
                {2, 0, false, 0, 0, 1}};
    for (const Row& r : rows) {
        NpcCharacter c, target;
        SetUpBody(c, 8, 5, 0, 1);
        SetUpBody(target, 3, 5, 0, 1);
        c.m_Def.m_bFixedDirection = static_cast<int8_t>(r.bFixed);
        c.m_lpTarget = r.bTarget ? &target : nullptr;
        CommandRecord rec;
        rec.m_kind = 9;
        rec.m_sound = 7;
        rec.m_params.Resize(1, r.nChoice);
        CommandInstance ci = InstanceOf(rec, 0.0);
        g_Sounds.clear();
        DispatchFlowCommand(&c, &ci);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(r.nSounds, g_Sounds.size()) << r.nChoice << "/" << r.bFixed << "/" << r.bTarget;
        for (WPARAM n : g_Sounds) EXPECT_EQ(static_cast<WPARAM>(16 + 7), n);
        EXPECT_EQ(r.nStepCount, ci.m_nStepCount) << r.nChoice << "/" << r.bFixed << "/" << r.bTarget;
        EXPECT_EQ(r.nFacing, c.m_bFacingRight) << r.nChoice << "/" << r.bFixed << "/" << r.bTarget;
        c.m_lpTarget = nullptr;
    }
    MainWindowHandle = nullptr;
    DestroyWindow(hWnd);
}

TEST(FlowCommandsTest, DirectionChanges)
{
    CommandStage stage;
    // Facing after one step for choices 0..5 starting facing right with the
    // target on the left and the last block on the right (side 1).
    struct Row { int nChoice; int bFixed; int nAfter; } rows[] = {
        {0, 1, 0}, {1, 1, 1}, {2, 1, 0}, {3, 1, 1}, {4, 1, 1}, {5, 1, 0},
        {0, 0, 1}, {2, 0, 1}, {5, 0, 1},
    };
    for (const Row& r : rows) {
        NpcCharacter c, target;
        SetUpBody(c, 8, 5, 0, 1);
        SetUpBody(target, 3, 5, 0, 1);
        c.m_Def.m_bFixedDirection = static_cast<int8_t>(r.bFixed);
        c.m_lpTarget = &target;
        c.m_nLastBlockSide = 1;
        CommandRecord rec;
        rec.m_kind = 9;
        rec.m_params.Resize(1, r.nChoice);
        CommandInstance ci = InstanceOf(rec, 0.0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(r.nAfter, c.m_bFacingRight) << r.nChoice << "/" << r.bFixed;
        c.m_lpTarget = nullptr;
    }
    // Equal centres: "toward" turns left, "away" turns right; no target: nothing.
    for (int nChoice : {2, 3}) {
        NpcCharacter c, target;
        SetUpBody(c, 8, 5, 0, nChoice == 2 ? 1 : 0);
        SetUpBody(target, 8, 2, 0);
        c.m_lpTarget = &target;
        CommandRecord rec;
        rec.m_kind = 9;
        rec.m_params.Resize(1, nChoice);
        CommandInstance ci = InstanceOf(rec, 0.0);
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(nChoice == 2 ? 0 : 1, c.m_bFacingRight);
        c.m_lpTarget = nullptr;
        const int32_t nBefore = c.m_bFacingRight;
        CommandInstance c2 = InstanceOf(rec, 0.0);
        DispatchFlowCommand(&c, &c2);
        EXPECT_EQ(nBefore, c.m_bFacingRight);
        EXPECT_EQ(0, c2.m_nStepCount);
    }
    // The choice is made again once per repeat period (6 steps at 1 logic step).
    NpcCharacter c;
    SetUpBody(c, 8, 5, 0, 1);
    CommandRecord rec;
    rec.m_kind = 9;
    rec.m_params.Resize(1, 0);
    CommandInstance ci = InstanceOf(rec, 0.0);
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(0, c.m_bFacingRight);
    c.m_bFacingRight = 1;
    for (int i = 1; i < 6; ++i) {
        DispatchFlowCommand(&c, &ci);
        EXPECT_EQ(1, c.m_bFacingRight) << i;
    }
    EXPECT_EQ(0, ci.m_nStepCount);
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(0, c.m_bFacingRight);
}

TEST(FlowCommandsTest, OtherCharactersJumpOnlyFromTheGround)
{
    CommandStage stage;
    NpcCharacter c;
    SetUpBody(c, 5, 5, 0);
    CommandRecord rec;
    rec.m_kind = 10;
    rec.m_params.Resize(5, 0);
    rec.m_params[2] = 4;
    CommandInstance ci = InstanceOf(rec, 0.0);
    RunMoveStart(&ci, &c, 1);
    EXPECT_NEAR(-7.358, ci.m_dSpeed, 0.0005);
    EXPECT_EQ(4, rec.m_time);
    EXPECT_EQ(24, ci.m_nDuration);
    c.m_nAirSteps = 1;
    DispatchFlowCommand(&c, &ci);
    EXPECT_EQ(0.0, c.m_dSpeedY);
    EXPECT_EQ(0, c.m_bJumping);
    c.m_nAirSteps = 0;
    DispatchFlowCommand(&c, &ci);
    EXPECT_DOUBLE_EQ(ci.m_dSpeed, c.m_dSpeedY);
    EXPECT_EQ(1, c.m_bJumping);
}

// The hero's jump kinds.
class HeroJump : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpBody(m_Hero, 5, 5, 0);
        m_Hero.m_nController = 0;
        m_Hero.m_bJumpReady = 1;
        m_Rec.m_kind = 10;
        m_Rec.m_params.Resize(5, 0);
        m_Rec.m_params[2] = 4;
    }
    // One frame: the hero's jump command runs once.
    void Frame(CommandInstance& ci)
    {
        m_Hero.m_bJumpedThisFrame = 0;
        DispatchFlowCommand(&m_Hero, &ci);
    }
    CommandStage m_Stage;
    Hero m_Hero;
    CommandRecord m_Rec;
};

TEST_F(HeroJump, KindZeroJumpsFullHeightWhateverTheKeys)
{
    CommandInstance ci = InstanceOf(m_Rec, 0.0);
    RunMoveStart(&ci, &m_Hero, 1);
    EXPECT_NEAR(-7.211, ci.m_dSpeed, 0.0005);
    Frame(ci);
    EXPECT_DOUBLE_EQ(ci.m_dSpeed, m_Hero.m_dSpeedY);
    EXPECT_EQ(1, m_Hero.m_bJumping);
    // Later frames of the command keep the speed (no cut without keys).
    m_Hero.m_dSpeedY = -3.0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(-3.0, m_Hero.m_dSpeedY);
    // A jump refused in the air: falling.
    Hero h2;
    SetUpBody(h2, 5, 5, 0);
    h2.m_nController = 0;
    h2.m_bJumpReady = 1;
    h2.m_bFalling = 1;
    CommandInstance c2 = InstanceOf(m_Rec, 0.0);
    RunMoveStart(&c2, &h2, 1);
    DispatchFlowCommand(&h2, &c2);
    EXPECT_EQ(0.0, h2.m_dSpeedY);
    EXPECT_EQ(0, h2.m_bJumping);
}

TEST_F(HeroJump, KindOneWithoutKeysIsCutAfterOneStep)
{
    // Kind 1 without key conditions counts as released: a short hop.
    m_Rec.m_params[0] = 1;
    CommandInstance ci = InstanceOf(m_Rec, 0.0);
    RunMoveStart(&ci, &m_Hero, 1);
    m_Hero.m_nJumpHoldSteps = 1;  // held for one step
    m_Hero.m_dSpeedY = -7.0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(-7.0 * 0.3, m_Hero.m_dSpeedY);
    EXPECT_EQ(1, m_Hero.m_bJumpStarted);
    EXPECT_EQ(0, m_Hero.m_nJumpHoldSteps);
    // Only once.
    m_Hero.m_nJumpHoldSteps = 1;
    Frame(ci);
    EXPECT_DOUBLE_EQ(-7.0 * 0.3, m_Hero.m_dSpeedY);
}

TEST_F(HeroJump, OnABlockCharacterOnlyInTheLastStepAndStronger)
{
    CommandStage three(3);
    g_pPlayScene->m_nLogicStep = 1;
    m_Hero.m_bOnBlockChara = 1;
    CommandInstance ci = InstanceOf(m_Rec, 0.0);
    RunMoveStart(&ci, &m_Hero, 1);
    Frame(ci);
    EXPECT_EQ(0.0, m_Hero.m_dSpeedY);
    EXPECT_EQ(1, m_Hero.m_bOnBlockChara);
    g_pPlayScene->m_nLogicStep = 3;
    m_Hero.m_nJumpHoldSteps = 0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(ci.m_dSpeed * 1.0199999809265137, m_Hero.m_dSpeedY);
    EXPECT_EQ(0, m_Hero.m_bOnBlockChara);
}

TEST_F(HeroJump, KindTwoHeightFollowsTheRunSpeed)
{
    m_Rec.m_params[0] = 2;
    m_Rec.m_params[1] = 60;
    m_Rec.m_params[2] = 6;
    m_Rec.m_params[3] = 20;
    m_Rec.m_params[4] = 2;
    CommandInstance ci = InstanceOf(m_Rec, 0.0);
    m_Hero.m_dCmdSpeedX = 4.0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(m_Hero.JumpSpeed(16 * 4), ci.m_dSpeed);
    m_Hero.m_dCmdSpeedX = 7.0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(m_Hero.JumpSpeed(16 * 6), ci.m_dSpeed);
    m_Hero.m_dCmdSpeedX = -1.0;
    Frame(ci);
    EXPECT_DOUBLE_EQ(m_Hero.JumpSpeed(16 * 2), ci.m_dSpeed);
}

}  // namespace
