#pragma once
// PlayScene: scene 4 and the Game's one object of stage state. Every part of stage
// play reads and writes its fields through g_pPlayScene.
//
// A frame of play (state 2, Play): the abort check, the pause key, the replay save
// keys, the player's input, the play time and time limit, then LogicSteps logic
// steps and one draw. A step or frame that ends the stage draws nothing.
//
// The passes of later parts of stage play (map-block contact, character contact,
// shots, the frame draw, the stage end) are virtual members with neutral bodies
// (PlayPasses.cpp): each answers "nothing happened" until its own code replaces it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/ExprLanguage.h"
#include "game/play/EffectState.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayRandom.h"
#include "game/play/ScreenColour.h"
#include "game/play/ScrollAxis.h"
#include "game/play/ShotGroupList.h"
#include "game/base/Scene.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

class StageData;
struct CommandInstance;
struct FlowInstance;
struct DDSURFACEDATA;
class cEdShot;
struct ContactStore;

const int32_t ACTION_GROUP_COUNT = 60;
const int32_t RANK_KIND_COUNT = 5;
const int32_t SYSTEM_SOUND_DECIDE = 1, SYSTEM_SOUND_CANCEL = 2, SYSTEM_SOUND_PAUSE = 4,
              SYSTEM_SOUND_HERO_DOWN = 8, SYSTEM_SOUND_CHARA_DOWN = 9, SYSTEM_SOUND_SPRING = 10,
              SYSTEM_SOUND_EXTRA_LIFE = 15, SYSTEM_SOUND_RANKING = 16;
// The play scene's states.
enum PlayState : int32_t {
    PLAY_FADE_IN, PLAY_INTRO, PLAY_PLAY, PLAY_PAUSE, PLAY_RESULT, PLAY_CONTINUE, PLAY_END_SCREEN, PLAY_FADE_OUT,
    PLAY_STATE_COUNT
};

class PlayScene : public Scene {
public:
    PlayScene();
    ~PlayScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // The states of the table.
    void Intro();
    void Play();
    void PauseMenu();
    void Result();
    void ContinueMenu();
    void EndScreen();

    void ResetForRun();
    bool UseLife();
    bool CheckPauseKey();
    void CountPlayTime();
    bool CountTimeLimit(int32_t nDelta);
    int32_t ApplyGroundBlock(Hero& hero);
    int32_t ApplyItemBlock(Hero& hero);

    // Stage set-up (StageSetup.cpp).
    void SetStage(int32_t bRestart, int32_t bKeepProgress);
    void PlaceCharacters(int32_t nX, int32_t nY, int32_t& nSerial, const cEdChara& placement,
                         std::unique_ptr<ItemObject> pHeld);
    void PlaceItems(int32_t nX, int32_t nY, int32_t& nSerial, const cEdItem& placement);
    void SpawnCharacter(double dX, double dY, int32_t nGroup, int32_t nFacing, int32_t nUserFacing,
                        const cEdShot& shot, const cEdChara& def, int32_t& nSerial);
    void SpawnItem(double dX, double dY, int32_t nUserFacing, const cEdShot& shot, const cEdItem& def,
                   int32_t& nSerial);
    void SpawnBlock(double dX, double dY, int32_t nUserFacing, const cEdShot& shot, const cEdBlock& block);
    // Every object's activity and on-screen flags.
    void UpdateActivity();
    void BuildStepFlags(int32_t nLogicSteps, int32_t nPrecision);
    // The map cell of a stage cell.
    int32_t MapCellIndex(int32_t nCellX, int32_t nCellY) const
    {
        return (nCellX + MAP_MARGIN_CELLS) + ((nCellY + MAP_MARGIN_CELLS) << m_ScrollX.m_nShift);
    }

    // Removal of a character (CharacterList::Erase); the current character of a
    // flow run is forgotten with it.
    void RemoveCharacter(NpcCharacter* pChara);
    // The frame's logic steps per frame (the stage's).
    int32_t LogicSteps() const;

    // The end of a stage (StageEnd.cpp). FinishStage and DefeatCharacter are the
    // passes below.
    // Adds the stage's results to the running progress and gives the extra lives.
    void StageEnd();
    // The extra lives a total going from nOldTotal to nNewTotal earns (0..99).
    int32_t ExtraLivesEarned(int32_t nOldTotal, int32_t nNewTotal) const;
    void GiveExtraLives(int32_t nCount);
    // 1 when no later part nNumber of the stage's sequence exists.
    int32_t IsLastInSequence(int32_t nNumber);
    // What follows the result screen: the scene type to go to.
    int32_t NextSceneAfterStage();
    // Enters the stage's results in the rankings (a name asked for or the fixed
    // one) and shows the ranking until the player leaves it.
    void RegisterRanking();
    // The nested frame loops of the stage end: the 30-frame extra-life display and
    // the ranking display.
    virtual void ShowExtraLife();
    virtual void ShowRanking();
    // Reads the next part of a sequence into the stage being played.
    virtual bool LoadNextStage(const std::string& strPath);
    // The F3 key (ranking registration on the result screen), read from the keyboard.
    virtual bool RankKeyHeld();

    // Passes of later parts, neutral here (PlayPasses.cpp).
    virtual bool LoadStandardSurfaces();
    virtual bool LoadBackgroundSurfaces();
    virtual void FinishStage();
    virtual int32_t DefeatCharacter(Character& chara);
    virtual int32_t CheckDefeats();
    virtual int32_t BlockPassX(Character& chara);
    virtual int32_t BlockPassY(Character& chara);
    virtual int32_t KeepInViewX(Character& chara);
    virtual int32_t KeepInViewY(Character& chara);
    virtual int32_t BlockCharaPass(Character& chara);
    virtual int32_t BlockPassXBoth(Character& chara);
    virtual int32_t CheckGroundAndCeiling(Character& chara);
    virtual void FollowRiddenChara(Character& chara);
    // Block characters (BlockCharas.cpp): the live block characters of the stage
    // (flagged, not defeated, active, another id than the object's) as blocks.
    bool OverlapsBlockChara(const GameObject& obj) const;
    bool OverlapsOtherBlockChara(const GameObject& obj, int32_t nExceptId) const;
    bool StandsOnBlockChara(const Character& chara) const;
    bool StandsOnRiddenChara(const Character& chara) const;
    void PushOutOfBlockCharas(Character& chara, int32_t bVertical);
    bool IsSqueezed(const Character& chara, const SavedRect& start) const;
    virtual int32_t ContactPass();
    virtual int32_t HeroItemContact();
    // The contact pass's parts (ContactPass.cpp): a defeat as the step's result (0,
    // 1 the stage ends, 2 the hero is out), and an item given to the hero.
    int32_t DefeatRule(Character& chara);
    int32_t ApplyItemToCharacter(ItemObject* pItem, Hero& hero);
    // Tests: the contact pass without its broad phase, and a log of its events.
    int32_t m_bContactFullScan = 0;
    std::vector<std::string>* m_pContactLog = nullptr;
    std::unique_ptr<ContactStore> m_pContactStore;  // the pass's grids, kept between passes
    virtual bool ReplaySaveKeys();
    virtual bool IsPlacementBlocked(Character& chara);
    virtual int32_t ApplyItemToCharacter(Character& chara, const cEdItem& item);
    virtual bool BlockActsOn(const cEdBlock& block, const Character& chara);
    virtual bool CharaConditionsHold(Character& chara);
    virtual bool ItemConditionsHold(ItemObject& item);
    // The objects of the stage, built in their lists (tests make recording ones).
    virtual Hero* NewHero();
    virtual NpcCharacter* NewCharacter();
    // Plays a system sound (a request to the main thread).
    virtual void PlaySystemSound(int32_t nSound);
    // The Space key, read from the keyboard.
    virtual bool PauseKeyHeld();

    // The frame draw (FrameDraw.cpp): one whole play frame into the back buffer.
    // Drawing changes nothing of the world but the background offsets, the screen
    // colour's counters and the ends of defeats, effects, messages and pictures.
    virtual void DrawFrame(int32_t bAdvance, int32_t bFrozen, int32_t bStepStatus, int32_t bCaption);
    void ScrollBackgrounds();
    void DrawBackgrounds(DDSURFACEDATA* lpSurface, int32_t nLayer);
    void DrawMapBlocks(DDSURFACEDATA* lpSurface, int32_t nLayer);
    void DrawPictures(DDSURFACEDATA* lpSurface, int32_t nLayer, int32_t bFrozen);
    void DrawStatusWindow(DDSURFACEDATA* lpSurface);
    void DrawTimeLimit(DDSURFACEDATA* lpSurface, int32_t bStepStatus);
    // The value and maximum of the hero's HP (status item 2) or SP (3).
    void StatusGauge(int32_t nItem, int32_t& nValue, int32_t& nMax) const;
    // 1 when the defeat drawing is over (DrawCharacter: the caller removes it).
    int32_t DrawHero(int32_t bFrozen);
    int32_t DrawCharacter(NpcCharacter& chara, int32_t bFrozen);
    // The layers of the objects that draw themselves; 1 from an effect, message or
    // picture ends it (its list erases it).
    virtual void DrawItem(ItemObject& item, int32_t bFrozen);
    virtual void DrawShot(ShotObject& shot, int32_t bFrozen);
    virtual int32_t DrawEffect(GameObject& effect, int32_t bFrozen);
    virtual int32_t DrawMessage(GameObject& message, int32_t bFrozen);
    virtual int32_t PictureLayer(GameObject& picture);
    virtual int32_t DrawPicture(GameObject& picture, int32_t bFrozen);
    virtual void ScreenEffectDispatch(int32_t bFrozen);
    // Ends the screen effect: none runs, drawing returns to the real back buffer.
    void EndScreenEffect();
    // Releases every picture surface and empties both picture-surface lists and
    // m_PictureList (stage set-up; picture 0 of the picture command).
    void ClearPictures();
    // The hero's darkness overlay (its sight), drawn over the front layers.
    virtual void DrawDarkness(DDSURFACEDATA* lpSurface);
    // The darkness mask around the hero's lit circle or square (none: no overlay).
    DDSURFACEDATA* m_pSightMask = nullptr;
    // The HP and SP gauges under a character and the item it holds above it.
    virtual void DrawCharacterGauges(Character& chara, DDSURFACEDATA* lpSurface);
    virtual void DrawHeldItem(NpcCharacter& chara, DDSURFACEDATA* lpSurface);
    // The end of the hero's defeat: the stage start restored (replay: as recorded),
    // and the status stock reset where the stage takes status from it.
    virtual void RestoreStageStart(int32_t bReplay);
    virtual void ResetStockAfterDeath();

    // The stage's image sets (StageImageSets.cpp), built when play starts from
    // another scene, in this order, and released with the scene.
    void BuildShotSheets();
    void LoadCharaBitmaps();
    void LoadSwordBitmaps();
    void LoadEffectBitmaps();
    void ReleaseImageSets();

    // The trace of each play frame, written to the file named by the environment
    // variable KS_PLAY_TRACE and to m_pTraceLines when set. A line is the frame's
    // digest, fields split by spaces: trace frame, state, the hero's x and y (3
    // decimals), step count, generator state (hex), the hero's x and y as raw double
    // bits (hex), the hero's HP and SP, stage score, total score, lives, time left,
    // play time, the counts of characters, shots, items, texts and effects, and an
    // order-free hash (hex) of every character's serial, position bits and HP.
    // Two runs that play alike give equal lines.
    void TraceFrame();
    std::string TraceLine() const;
    std::vector<std::string>* m_pTraceLines = nullptr;

    int32_t m_nSavedState = 0, m_nSavedSubStep = 0;
    int32_t m_nEndRequest = 0;
    ScrollAxis m_ScrollX, m_ScrollY;
    ShotList m_ShotList;  // files each shot in m_ShotGroups too
    CheckedVector<CharacterGroupList> m_GroupLists;  // by group 0..7: the hero and the live characters
    CheckedVector<ShotGroupList> m_ShotGroups;
    std::list<std::unique_ptr<GameObject>> m_TextList;     // messages on screen
    std::list<std::unique_ptr<GameObject>> m_EffectList;   // running effects
    std::list<std::unique_ptr<GameObject>> m_PictureList;  // shown pictures
    EffectState m_ScreenEffect;  // the running screen effect (m_nId 0: none)
    ScreenColourState m_ScreenColour;
    // Offsets of the automatic scroll of the eight backgrounds (x, y).
    double m_dBackOffset[8][2] = {};
    int32_t m_PauseWait[5] = {};
    // Set by the main thread's close handling, read by the game thread and the
    // nested frame loops.
    std::atomic<int32_t> m_bAbort{0};
    Character* m_pCurChara = nullptr;
    FlowInstance* m_pCurFlow = nullptr;
    CommandInstance* m_pCurCommand = nullptr;
    int32_t m_bItemFlag = 0;
    int32_t m_nPlayers = 1;
    int32_t m_nLogicStep = 0;
    int32_t m_nStepCount = 0;
    CheckedVector<int32_t> m_vStepFlags;
    int32_t m_nTimeLeft = 0, m_bTimeStopped = 0;
    int32_t m_nPlayFrames = 0, m_nPlayTime = 0;
    int32_t m_nCounter = 0, m_nCounter2 = 0;
    int32_t m_nRandomSeed = 0;
    int32_t m_bDecideHeld = 0;
    int32_t m_bCheckHp = 0;
    CheckedVector<int32_t> m_vStageVars;
    CheckedVector<uint8_t> m_vActionGroups;
    int32_t m_nNextCharaSerial = 0, m_nNextItemSerial = 0, m_nNextShotSerial = 0;
    int32_t m_bAreaCharas = 0, m_bAreaBlockCharas = 0, m_bAreaItems = 0;
    CheckedVector<int32_t> m_vSpawnedCells;
    int32_t m_nNextStage = 0;
    int32_t m_bNewRecord = 0;
    CheckedVector<int32_t> m_vRankPos, m_vRankValues;
    std::string m_sRankName;
    int32_t m_bRankDone = 0;
    int32_t m_nRankSpare = 0;

    // The play scene's generator (PlayRandom.h).
    PlayRandom m_Random;
    int32_t m_nFps = 0;               // frames per second, stored by the scene manager
    int32_t m_nStageFrameRate = 60;   // of the stage being played, 30..120
    int32_t StageFrameRate() const { return m_nStageFrameRate; }
    int32_t m_nTraceFrame = 0;

private:
    // One logic step; false when it ended the frame.
    bool RunLogicStep(int32_t nStep);
    bool BlockCharaPassOf(NpcCharacter& c, bool bBlockPass);
    // The first character pass: the block characters in list order.
    bool BlockCharasFirst();
    bool HeroPass(Hero& hero);
    void ShotPass();
    void RemovalAreas();
    // The hero is defeated: sound 8 and Die; the stage's end on 1.
    void DefeatHero(Hero& hero);
    bool HeroCrushed(Hero& hero) const;
    void ApplyBlockAction(Hero& hero);
    // The parts of UpdateActivity: the hero and the group flags; one character's
    // activity (its group flag set); whether it acts (after every group flag is
    // set); the items and shots.
    void StartActivity();
    void CharaActivity(NpcCharacter& c, bool bCountInvincibility);
    void CharaActs(NpcCharacter& c);
    void ItemAndShotActivity();
    // A character's lifetime count and fresh contact flags at a step's start (an
    // expired character goes).
    void CharaStepStart(NpcCharacter& c, bool bCount);
    // The items' lifetime counts (an expired item goes).
    void CountItemLifetimes(bool bCount);
    // The activity (with the invincibility counts) and the step start of every
    // object at a logic step's start.
    void StartStepWalk(bool bCount);
    bool SetUpMap(const StageData& stage);
    void PlaceStageObjects(StageData& stage);
    void FireStartTriggers();
    void PlayStageMusic(const StageData& stage, int32_t bKeepProgress);
    void StartReplayAtSetUp();
    bool TakePlayerInput();
    void DrawObjects(int32_t bFrozen, int32_t nDepth);
    void DrawCaption();
    void EndHeroDefeat();
    void StoreStatusStock();
    int32_t StoryAfterStage(int32_t nSavedSeqNo);
    void ChallengeAfterStage();
    // The menus of the pause and continue states: the entry count, the cursor and
    // the drawing.
    int32_t PauseEntryCount() const;
    int32_t MoveMenuCursor(int32_t nFirstTerm, int32_t nEntries);
    void DrawMenu(int32_t nFirstTerm, int32_t nEntries);
    void LeaveForScene(int32_t nScene);
    void DrawResultScreen();
    int32_t m_nMenuX = 0;
    FILE* m_pTraceFile = nullptr;
};

// The play scene while it exists (SceneManager.h).
extern PlayScene* g_pPlayScene;

// The slots of the fixed surface table that play loads (and releases): all but the
// debug sheet kept from start-up, the menu scenes' own pictures and the world map's
// background. Fills pSlots (room for the whole table) and returns the count.
int32_t PlaySurfaceSlots(int32_t* pSlots);
// Stores the loop flag and asks the main thread for stage music nIndex.
void PlayStageBgm(int32_t nIndex, int32_t bLoop);
// The file of part nNumber of the sequence the stage being played starts (its
// newest numbered version) into strName: 1 found; 0 with strName empty when there
// is none or the stage is not part of a sequence.
int32_t NextSequenceFile(std::string& strName, int32_t nNumber);
// Whether a cell's block is shown: its appearance conditions (none hold; once held
// with the latch, always).
bool BlockConditionsHold(int32_t nCell);
