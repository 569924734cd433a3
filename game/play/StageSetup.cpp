// Stage set-up: the run-time state of a stage from the stage record, the placement
// and summoning of characters, items and blocks, and the per-step activity.
#include <algorithm>
#include <new>

#include "datamodel/cEdShot.h"
#include "game/play/PlayScene.h"
#include "game/play/ReplayPlay.h"
#include "game/play/StageReports.h"
#include "game/play/SightMask.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/Timing.h"
#include "library/draw/DrawDevice.h"

namespace {
const int32_t TRIGGER_BEFORE_START = 18;
const int32_t STAGE_FRAME_RATE_MIN = 30, STAGE_FRAME_RATE_MAX = 120;
const double STAGE_GRAVITY_MIN = 0.1, STAGE_GRAVITY_MAX = 1.0;

// Moves an object's rectangle by an offset (edges and cells follow).
void ShiftBy(GameObject& obj, double dX, double dY)
{
    obj.m_dX += dX;
    obj.m_dY += dY;
    obj.ClampX(-1);
    obj.ClampY(-1);
}

// Each placed object's stage cell, in index order.
template <class T, class F>
void ForEachPlaced(CellGrid<T>& grid, const StageData& stage, F f)
{
    grid.ForEachBuilt([&](int32_t nIndex, T& record) {
        if (!record.m_nGraphicNo || !stage.IsStageCell(nIndex)) return;
        f(nIndex & (stage.m_nPitch - 1), nIndex >> stage.m_nPitchShift, record);
    });
}
}  // namespace

void PlayStageBgm(int32_t nIndex, int32_t bLoop)
{
    RequestBgm(BGM_SLOT_STAGE, nIndex, bLoop);
    g_SaveData.nStageBgm = nIndex;
}

void PlayScene::SetStage(int32_t bRestart, int32_t bKeepProgress)
{
    EcLogLine("In SetStage");
    ResetStageReports();
    // The shots leave their group lists as they go, so they go first.
    m_ShotList.clear();
    m_ShotGroups.Resize(GROUP_COUNT);
    for (auto& group : m_ShotGroups) group.clear();
    m_GroupLists.Resize(GROUP_COUNT);
    for (auto& group : m_GroupLists) group.Clear();
    CharaList.Clear();
    ItemList.clear();
    StageData& stage = CurrentStage;
    // A replay starts every time from the stage as it was loaded (kept in memory:
    // the file is not read again), so its settings come back at the first start too.
    if (bRestart || ReplayPlaying()) stage.CopySettingsFrom(StageTemplate, 0);
    // A stage file may hold any gravity and frame rate; play needs the ranges the
    // Editor offers (a gravity of 0 makes jump times infinite).
    stage.m_dGravity = std::min(std::max(stage.m_dGravity, STAGE_GRAVITY_MIN), STAGE_GRAVITY_MAX);
    ClampInt(stage.m_nFrameRate, STAGE_FRAME_RATE_MIN, STAGE_FRAME_RATE_MAX);

    StartReplayAtSetUp();
    m_Random.Seed(static_cast<uint32_t>(m_nRandomSeed));
    // A stage that takes the hero's status from the stock: the hero's placement
    // becomes what the stock holds (its HP and SP follow when it is placed).
    if (stage.m_bStatusFromStock) {
        const POINT pt = stage.FindHero();
        if (pt.x >= 0) g_SaveData.ApplyStock(0, stage.m_cgChara[stage.CellIndex(pt.x, pt.y)]);
    }
    PlayStageMusic(stage, bKeepProgress);

    m_nNextCharaSerial = m_nNextItemSerial = m_nNextShotSerial = 0;
    stage.SetHitLevel(stage.m_nHitLevel);
    const int32_t nSteps = LogicSteps();

    ScrollAxis& ax = m_ScrollX;
    ax.m_nAxis = 0;
    ax.m_nViewSize = 640;
    ax.m_nMargin = MAP_MARGIN_CELLS;
    ax.m_nCells = stage.m_nWidth + 2 * MAP_MARGIN_CELLS;
    ax.m_nWorldSize = stage.m_nWidth * CELL_DOTS + 640;
    ax.m_nShift = HalvingsToZero(stage.m_nWidth + 19);
    ax.m_nPitch = 1 << ax.m_nShift;
    ax.m_nAreaStart = MAP_MARGIN_DOTS;
    ax.m_nAreaEnd = std::max(0, (ax.m_nCells - MAP_MARGIN_CELLS) * 32);
    ax.SetAutoScroll(stage.m_nScrollKindX == 1, stage.m_nAutoScrollX, nSteps);
    ax.SetLimits(stage.m_nScrollLimit[EDGE_LEFT], stage.m_nScrollLimit[EDGE_RIGHT], stage.m_bScrollLimitOn[EDGE_LEFT],
                 stage.m_bScrollLimitOn[EDGE_RIGHT]);
    ScrollAxis& ay = m_ScrollY;
    ay.m_nAxis = 1;
    ay.m_nViewSize = 480;
    ay.m_nMargin = MAP_MARGIN_CELLS;
    ay.m_nWorldSize = stage.m_nHeight * CELL_DOTS + 640;
    ay.m_nShift = 0;
    ay.m_nAreaStart = MAP_MARGIN_DOTS;
    ay.m_nCells = ay.m_nPitch = stage.m_nHeight + 2 * MAP_MARGIN_CELLS;
    ay.m_nAreaEnd = (stage.m_nHeight + MAP_MARGIN_CELLS) * 32;
    ay.SetAutoScroll(stage.m_nScrollKindY == 1, stage.m_nAutoScrollY, nSteps);
    ay.SetLimits(stage.m_nScrollLimit[EDGE_TOP], stage.m_nScrollLimit[EDGE_BOTTOM], stage.m_bScrollLimitOn[EDGE_TOP],
                 stage.m_bScrollLimitOn[EDGE_BOTTOM]);

    if (!SetUpMap(stage)) return;
    PlaceStageObjects(stage);

    const auto anyEdge = [](const StageSubRecord& r) { return r.m_bLeft || r.m_bRight || r.m_bTop || r.m_bBottom; };
    m_bAreaCharas = anyEdge(stage.m_VanishRule[VANISH_ENEMY]);
    m_bAreaBlockCharas = anyEdge(stage.m_VanishRule[VANISH_BLOCK_ENEMY]);
    m_bAreaItems = anyEdge(stage.m_VanishRule[VANISH_ITEM]);

    m_TextList.clear();
    m_EffectList.clear();
    ClearPictures();
    if (m_ScreenEffect.m_nId != 0) EndScreenEffect();
    m_ScreenEffect = EffectState();
    m_ScreenColour.Reset();
    RestoreShownPalette();
    for (auto& offset : m_dBackOffset) offset[0] = offset[1] = 0.0;
    m_PauseWait[4] = 0;

    BuildStepFlags(nSteps, stage.m_nShotPrecision);
    m_nEndRequest = 0;
    m_nCounter = m_nCounter2 = 0;
    if (stage.m_bTimeLimit) {
        m_nTimeLeft = stage.m_nTimeLimit;
        m_bTimeStopped = 0;
    } else {
        m_nTimeLeft = 999;
        m_bTimeStopped = 1;
    }
    m_nPlayFrames = m_nPlayTime = 0;
    m_vActionGroups.assign(ACTION_GROUP_COUNT, 0);
    m_nNextStage = 0;
    m_nSubStep = m_nStepCount = 0;

    // The totals run over the stages of a game: only a replay and a test play of one
    // stage (the Editor's stage on the command line) start them anew at every start;
    // a test play of the whole game carries them from stage to stage as a game does.
    g_SaveData.m_nScore = 0;
    if (g_SceneManager.m_nGameType == GAME_TYPE_REPLAY || (bTestPlay && bStartupStage)) {
        g_SaveData.m_nTotalScore = 0;
        g_SaveData.m_nSumTimeLeft = g_SaveData.m_nSumPlayTime = 0;
        g_SaveData.m_nSumHpLeft = g_SaveData.m_nSumSpLeft = 0;
    }
    // The progress a retry, a defeat and a replay go back to.
    g_SaveData.SaveStageStart();
    for (InputState& input : PlayerInputs) {
        input.ClearHistory();
        input.ResetKeyRuns();
    }
    GameMenuCursor.ResetLevels();
    EveryNth(0, 0);
    m_nStageFrameRate = stage.m_nFrameRate;
    g_SceneManager.m_nFrameRate = stage.m_nFrameRate;

    FireStartTriggers();
    UpdateActivity();
    if (Initialised) DDSetVirtualBackBuffer(0);
    EcLogLine("Out SetStage");
}

// The seed and the replay buffers at every start and restart. Recording and playback
// meet here at the same point of the set-up, so that both go on from one state.
void PlayScene::StartReplayAtSetUp()
{
    if (ReplayPlaying()) {
        // The progress of the recorded start, whole (not only what a restart after a
        // defeat restores); the stage music playing now stays the scene's.
        const int32_t nBgm = g_SaveData.nStageBgm, bLoop = g_SaveData.bStageBgmLoop;
        g_SaveData = g_SaveAtStart;
        g_SaveData.nStageBgm = nBgm;
        g_SaveData.bStageBgmLoop = bLoop;
        ReplayRecord& record = ReplayBuffers[0];
        m_nRandomSeed = record.m_nSeed;
        record.Rewind();
        return;
    }
    m_nRandomSeed = static_cast<int32_t>(TimingNow());
    if (!ReplayRecording()) return;
    g_SaveAtPrevStart = g_SaveAtStart;
    g_SaveAtStart = g_SaveData;
    ReplayBuffers[1] = ReplayBuffers[0];
    ReplayBuffers[0].Clear();
    ReplayBuffers[0].m_nSeed = m_nRandomSeed;
}

void PlayScene::PlayStageMusic(const StageData& stage, int32_t bKeepProgress)
{
    const bool bSame = g_SaveData.nStageBgm == stage.m_nBgm;
    if (bKeepProgress && stage.m_bBgmKeep && bSame) {
        if (stage.m_nBgm == 0) PlayStageBgm(0, stage.m_bBgmLoop);
    } else if (bKeepProgress || !bSame) {
        PlayStageBgm(stage.m_nBgm, stage.m_bBgmLoop);
    }
}

bool PlayScene::SetUpMap(const StageData& stage)
{
    try {
        ResizeMap(m_ScrollX.m_nPitch * (stage.m_nHeight + 2 * MAP_MARGIN_CELLS));
    } catch (const std::bad_alloc&) {
        ClearMap();
        ErrorBox("メモリ不足により、ステージの初期設定に失敗しました！");
        RequestFatalClose();
        return false;
    }
    const_cast<StageData&>(stage).m_cgBlock.ForEachBuilt([&](int32_t nIndex, cEdBlock& block) {
        if (!block.m_nGraphicNo || !stage.IsStageCell(nIndex)) return;
        PutMapBlock(MapCellIndex(nIndex & (stage.m_nPitch - 1), nIndex >> stage.m_nPitchShift), block);
    });
    return true;
}

void PlayScene::PlaceStageObjects(StageData& stage)
{
    m_nPlayers = 1;
    PlayerHeroes.clear();
    PlayerHeroes.emplace_back(NewHero());
    EcLogLine("A");
    Hero& hero = *PlayerHeroes[0];
    const POINT pt = stage.FindHero();
    if (pt.x >= 0) {
        const cEdChara& def = stage.m_cgChara[stage.CellIndex(pt.x, pt.y)];
        hero.InitFromPlacement(def, m_nNextCharaSerial++, CellCentre(pt.x), CellCentre(pt.y));
        hero.PlaceAt(pt.x, pt.y);
        ShiftBy(hero, def.NthOffsetX(0, def.m_bFaceRight), def.NthOffsetY(0, def.m_bFaceRight));
        if (stage.m_bStatusFromStock) g_SaveData.ApplyStockHpSp(0, hero.m_nHp, hero.m_nSp);
        hero.m_Draw.m_Anime.Set(hero.m_bFlying ? 2 : 0, 1);
    }
    EcLogLine("B");
    m_ScrollX.m_dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
    m_ScrollX.Clamp();
    m_ScrollY.m_dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
    m_ScrollY.Clamp();
    hero.UpdateScreenRect();
    // A hero whose sight is limited sees the stage through the darkness overlay.
    m_pSightMask = nullptr;
    if (hero.m_Def.m_cSightShape != 0) {
        BuildSightMask(&SightDarkSurface, &SightLightSurface);
        m_pSightMask = &SightDarkSurface;
    }

    m_vStageVars.assign(PLAY_STAGE_VARIABLES, 0);
    EcLogLine("10");
    // The items that characters hold, by their number among the placed items.
    std::vector<const cEdItem*> items;
    std::vector<std::pair<int32_t, int32_t>> itemCells;
    ForEachPlaced(stage.m_cgItem, stage, [&](int32_t x, int32_t y, cEdItem& item) {
        items.push_back(&item);
        itemCells.emplace_back(x, y);
    });
    std::vector<uint8_t> used(items.size(), 0);
    ForEachPlaced(stage.m_cgChara, stage, [&](int32_t x, int32_t y, cEdChara& chara) {
        if (chara.m_cControl == 0) return;
        std::unique_ptr<ItemObject> pHeld;
        const int32_t n = chara.m_nHeldItem;
        if (chara.m_bHoldItem && n >= 0 && n < static_cast<int32_t>(items.size())) {
            pHeld.reset(new ItemObject());
            pHeld->InitFromPlacement(m_nNextItemSerial++, *items[n], CellCentre(itemCells[n].first),
                                     CellCentre(itemCells[n].second));
            used[n] = 1;
        }
        PlaceCharacters(x, y, m_nNextCharaSerial, chara, std::move(pHeld));
    });
    for (size_t i = 0; i < items.size(); ++i)
        if (!used[i]) PlaceItems(itemCells[i].first, itemCells[i].second, m_nNextItemSerial, *items[i]);
    EcLogLine("11");
    EcLogLine("12");
    EcLogLine("C");
    EcLogLine("D");
    m_GroupLists[hero.m_nGroup & 7].Add(&hero);
    for (auto& p : CharaList) m_GroupLists[p->m_nGroup & 7].Add(p.get());
}

void PlayScene::PlaceCharacters(int32_t nX, int32_t nY, int32_t& nSerial, const cEdChara& placement,
                                std::unique_ptr<ItemObject> pHeld)
{
    const cEdChara& def = placement;
    for (int32_t i = 0; i <= def.m_cCloneCount; ++i) {
        // Built in its list: links made while it is set up (the hero's list of the
        // characters that target it) point at the kept object.
        NpcCharacter& c = CharaList.Append(NewCharacter());
        c.InitFromPlacement(nSerial, def, i == 0 ? pHeld.release() : nullptr, CellCentre(nX), CellCentre(nY), i);
        c.PlaceAtCell(nX, nY);
        ShiftBy(c, def.NthOffsetX(i, def.m_bFaceRight), def.NthOffsetY(i, def.m_bFaceRight));
        if (!c.IsInsideArea(1)) {
            CharaList.Erase(&c);
            continue;
        }
        c.UpdateHitBoxes();
        c.UpdateScreenRect();
        ++nSerial;
    }
}

void PlayScene::PlaceItems(int32_t nX, int32_t nY, int32_t& nSerial, const cEdItem& placement)
{
    ItemList.emplace_back(new ItemObject());
    ItemObject& item = *ItemList.back();
    item.InitFromPlacement(nSerial, placement, 0);
    item.PlaceAtCell(nX, nY);
    ShiftBy(item, placement.m_nShiftX, placement.m_nShiftY);
    if (!item.IsInsideArea(1)) {
        ItemList.pop_back();
        return;
    }
    ++nSerial;
}

void PlayScene::SpawnCharacter(double dX, double dY, int32_t nGroup, int32_t nFacing, int32_t nUserFacing,
                               const cEdShot& shot, const cEdChara& source, int32_t& nSerial)
{
    (void)nUserFacing;
    cEdChara def = source;
    def.m_cFaction = static_cast<int8_t>(nGroup);
    def.m_bFaceRight = static_cast<int8_t>(nFacing);
    // "獲得スコアを0にする": the summoned character pays no score when defeated.
    if (shot.m_zeroScore) def.m_nScore = 0;
    // The summoning point is already in map dots (margin included), as for items
    // and blocks: the character's centre is half a cell in from it.
    const double dCentreX = dX + 16, dCentreY = dY + 16;
    for (int32_t i = 0; i <= def.m_cCloneCount; ++i) {
        NpcCharacter& c = CharaList.Append(NewCharacter());
        c.InitFromPlacement(nSerial, def, nullptr, dCentreX, dCentreY, i);
        ShiftBy(c, def.NthOffsetX(i, nFacing), def.NthOffsetY(i, nFacing));
        if (!c.IsInsideArea(1)) {
            CharaList.Erase(&c);
            continue;
        }
        c.UpdateScreenRect();
        if (IsPlacementBlocked(c)) {
            CharaList.Erase(&c);
            continue;
        }
        if (shot.m_useRange) c.m_nLifetime = shot.m_range * 6 * LogicSteps();
        m_GroupLists[c.m_nGroup & 7].Add(&c);
        ++nSerial;
    }
}

void PlayScene::SpawnItem(double dX, double dY, int32_t nUserFacing, const cEdShot& shot, const cEdItem& def,
                          int32_t& nSerial)
{
    (void)nUserFacing;
    ItemList.emplace_back(new ItemObject());
    ItemObject& item = *ItemList.back();
    // The item's cell stands on the summoning point as a summoned character's and
    // block's do: its centre half a cell in from it.
    item.InitFromPlacement(nSerial, def, dX + 16, dY + 16);
    ShiftBy(item, def.m_nShiftX, def.m_nShiftY);
    if (!item.IsInsideArea(1)) {
        ItemList.pop_back();
        return;
    }
    if (shot.m_useRange) item.m_nLifetime = shot.m_range * 6 * LogicSteps();
    ++nSerial;
}

void PlayScene::SpawnBlock(double dX, double dY, int32_t nUserFacing, const cEdShot& shot, const cEdBlock& block)
{
    (void)nUserFacing;
    const int32_t nColumn = TruncateToInt(dX + 16.5) >> 5;
    const int32_t nRow = TruncateToInt(dY + 16.5) >> 5;
    // A column at or past the row pitch would wrap into the next row, a cell off
    // the map would be a bad index: such summons are ignored.
    if (nColumn < 0 || nColumn >= m_ScrollX.m_nPitch || nRow < 0 || nRow >= m_ScrollY.m_nCells) return;
    const int32_t nCell = nColumn + (nRow << m_ScrollX.m_nShift);
    if (nCell >= MapCells.Count()) return;
    MapCell& cell = MapCells[nCell];
    // A fixed cell (its block locked against summons) is left as it is by every mode.
    if (cell.m_nRunWords[2]) return;
    const MapCell saved = cell;
    const double dLeft = nColumn * 32.0, dTop = nRow * 32.0;
    // Characters the new block (already in the cell) overlaps get their block grace;
    // true when the command's cancel option finds one. The block acts on a character
    // as the map's blocks do: its appearance conditions and exception group count.
    auto overlapCheck = [&]() {
        auto overlaps = [&](const Character& c) {
            return c.m_dRight >= dLeft && c.m_dX <= dLeft + 31 && c.m_dBottom >= dTop - 0.1 &&
                   c.m_dY <= dTop + 31 - 0.1;
        };
        Hero* pHero = PlayerHero();
        if (pHero && BlockActsOn(cell.m_Block, *pHero) && overlaps(*pHero)) {
            pHero->m_nStepCounter = 2;
            if (shot.m_failOnHero) return true;
        }
        for (auto& p : CharaList) {
            if (p->m_bDead || !p->m_bActive || !BlockActsOn(cell.m_Block, *p) || !overlaps(*p)) continue;
            p->m_nStepCounter = 2;
            if (shot.m_failOnEnemy) return true;
        }
        return false;
    };
    auto put = [&]() {
        SetMapCellBlock(cell, block);
        cell.m_bLatched = 0;
    };
    switch (shot.m_summonType) {
    case 1:
        SetMapCellBlock(cell, cEdBlock());
        cell.m_nRunWords[0] = 0;
        break;
    case 2:
        if (std::find(m_vSpawnedCells.begin(), m_vSpawnedCells.end(), nCell) != m_vSpawnedCells.end()) return;
        if (cell.m_nBlock && BlockConditionsHold(nCell)) {
            SetMapCellBlock(cell, cEdBlock());
        } else {
            put();
            if (overlapCheck()) cell = saved;
        }
        m_vSpawnedCells.push_back(nCell);
        break;
    default:
        put();
        if (overlapCheck()) cell = saved;
        break;
    }
    MarkMapCell(nCell);
}

void PlayScene::UpdateActivity()
{
    StartActivity();
    for (auto& p : CharaList) CharaActivity(*p, false);
    for (auto& p : CharaList) CharaActs(*p);
    ItemAndShotActivity();
}

void PlayScene::StartActivity()
{
    Hero* pHero = PlayerHero();
    if (pHero) {
        pHero->m_bActive = pHero->m_bOnScreen = 1;
        pHero->ScreenRectWritten();
    }
    std::fill(m_vActionGroups.begin(), m_vActionGroups.end(), 0);
}

void PlayScene::CharaActivity(NpcCharacter& c, bool bCountInvincibility)
{
    // Only the contact pass and the drawing read the count: nothing here does.
    if (bCountInvincibility) c.CountInvincibility();
    if (CharaConditionsHold(c)) {
        c.m_bActive = 1;
        c.m_bOnScreen = c.IsOnScreen();
        c.CheckActionRange(m_vActionGroups);
    } else {
        c.m_bActive = c.m_bOnScreen = 0;
    }
    c.ScreenRectWritten();
}

void PlayScene::CharaActs(NpcCharacter& c)
{
    c.m_bActsThisFrame = c.m_bActive && c.IsActive(m_vActionGroups);
}

void PlayScene::ItemAndShotActivity()
{
    for (auto& p : ItemList) {
        p->m_bActive = ItemConditionsHold(*p);
        p->m_bOnScreen = p->m_bActive && p->IsOnScreen();
    }
    double dViewX, dViewY;
    GameObject::ViewOrigin(dViewX, dViewY);
    auto itAhead = ShotsAhead(m_ShotList.begin(), m_ShotList.end());
    for (auto& p : m_ShotList) {
        if (itAhead != m_ShotList.end()) (itAhead++)->get()->PrefetchForStep();
        p->m_bActive = 1;
        p->m_bOnScreen = p->IsOnScreenAt(dViewX, dViewY);
    }
}

void PlayScene::BuildStepFlags(int32_t nLogicSteps, int32_t nPrecision)
{
    const int32_t nSteps = std::max(nLogicSteps, 0);
    if (nPrecision == 0) {
        m_vStepFlags.assign(nSteps, 1);
        return;
    }
    m_vStepFlags.assign(nSteps, 0);
    if (nSteps == 0) return;
    const double s = static_cast<double>(nSteps) / nPrecision;
    double p = 0.0;
    int32_t nCount = 0;
    do {
        m_vStepFlags[TruncateToInt(p)] = 1;
        ++nCount;
        p += s;
    } while (TruncateToInt(p) < nSteps);
    if (nCount < nPrecision) m_vStepFlags[nSteps - 1] = 1;
}

void PlayScene::FireStartTriggers()
{
    Hero* pHero = PlayerHero();
    if (pHero) pHero->FireTrigger(TRIGGER_BEFORE_START);
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        NpcCharacter* p = (it++)->get();
        p->FireTrigger(TRIGGER_BEFORE_START);
        if (p->m_bVanished) {
            RemoveCharacter(p);
        } else if (p->m_nHp < 1) {
            DefeatCharacter(*p);
            RemoveCharacter(p);
        }
    }
}
