// The presentation commands: graphics, animation sets and runs, effects, character
// and screen effects, pictures, the screen colour, backgrounds, sounds, music and
// the run-code command.
#include "game/play/PresentationCommands.h"

#include <windows.h>

#include <cstdio>

#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "game/play/Character.h"
#include "game/play/FlowInstance.h"
#include "game/play/RunCode.h"
#include "game/play/AnimePatternTables.h"
#include "game/play/EffectObject.h"
#include "game/play/ItemCommands.h"
#include "game/play/NestedLoops.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawDevice.h"
#include "library/sound/SoundRequest.h"

namespace {

// Reads parameter n of the record, or 0 when the record holds fewer parameters, so a short record
// reads its missing trailing parameters as 0.
int32_t P(const CommandRecord& rec, int32_t n)
{
    return n < rec.m_params.Count() ? rec.m_params[n] : 0;
}

// The key of an animation run started outside any flow (an item's command): no
// flow serial is negative.
const int32_t NO_FLOW_KEY = -1;

// The pause kinds passed to SetPauseWait by a run-effect command and a show-picture command that
// wait.
const int32_t PAUSE_KIND_EFFECT = 2, PAUSE_KIND_PICTURE = 3;

// Removes the last shown picture with its surface and definition.
void RemoveLastPicture(PlayScene& scene)
{
    // Each of the three lists is popped only when it is not empty. The show-picture command calls
    // this after its pause loop to drop the picture it has just added.
    if (!PictureSurfaces.empty()) {
        DDReleaseSurface(&PictureSurfaces.back());
        PictureSurfaces.pop_back();
    }
    if (!PictureSurfaceDefs.empty()) PictureSurfaceDefs.pop_back();
    if (!scene.m_PictureList.empty()) scene.m_PictureList.pop_back();
}

}  // namespace

void PositionFor(double& dX, double& dY, int32_t nWidth, int32_t nHeight, const Character& chara, int32_t nKind,
                 int32_t nBlockX, int32_t nBlockY, int32_t nDotX, int32_t nDotY)
{
    // Zeroed first, so a missing scene, a missing hero or an unknown kind leaves (0, 0).
    dX = dY = 0.0;
    if (!g_pPlayScene) return;
    const double SX = g_pPlayScene->m_ScrollX.m_dPos, SY = g_pPlayScene->m_ScrollY.m_dPos;
    // Null when the kind is hero-centre and there is no hero; that case breaks with (0, 0).
    const Character* pCentre = nKind == PLACE_HERO_CENTRE ? PlayerHero() : &chara;
    switch (nKind) {
    case PLACE_SCREEN_CENTRE:
        // Centres the object on (320, 240) past the scroll position; e.g. scroll X 1000, width
        // 101, dot 0 gives 1000 + 320 - 50 = 1270, since the halving truncates.
        dX = SX + 320 - nWidth / 2 + nDotX;
        dY = SY + 240 - nHeight / 2 + nDotY;
        break;
    case PLACE_CHARA_CENTRE:
    case PLACE_HERO_CENTRE:
        if (!pCentre) break;
        // The character's drawn centre on screen plus the scroll gives a stage position, and half
        // the object's size moves that to its top-left.
        dX = pCentre->m_Draw.m_Rect.m_nScrLeft + pCentre->m_Draw.m_Rect.m_nDrawWidth / 2 + SX - nWidth / 2 + nDotX;
        dY = pCentre->m_Draw.m_Rect.m_nScrTop + pCentre->m_Draw.m_Rect.m_nDrawHeight / 2 + SY - nHeight / 2 + nDotY;
        break;
    case PLACE_SCREEN:
        // Block offsets are 32 dots each, counted from the scroll position, so the object stays at
        // the same place on screen.
        dX = SX + nBlockX * 32 + nDotX;
        dY = SY + nBlockY * 32 + nDotY;
        break;
    case PLACE_STAGE:
        // Stage blocks are shifted by the scroll margin in blocks. The sum is widened to double
        // before the multiply.
        dX = static_cast<double>(nBlockX + g_pPlayScene->m_ScrollX.m_nMargin) * 32 + nDotX;
        dY = static_cast<double>(nBlockY + g_pPlayScene->m_ScrollY.m_nMargin) * 32 + nDotY;
        break;
    default: break;
    }
}

void DoChangeGraphic(Character& chara, const CommandRecord& rec)
{
    // Only the low byte of parameter 0 is the kind. The draw state and the definition are both
    // set, so the two agree.
    const int32_t nKind = P(rec, 0) & 0xFF;
    const int16_t nNumber = static_cast<int16_t>(P(rec, 1));
    chara.m_Draw.m_nGraphicKind = nKind;
    chara.m_Def.m_cGraphicKind = static_cast<int8_t>(nKind);
    chara.m_Draw.m_nGraphic = nNumber;
    chara.m_Def.m_nGraphicNo = nNumber;
    chara.m_Def.m_nGraphicShift = static_cast<int16_t>(P(rec, 2));
}

void DoChangeBasicAnimeSet(Character& chara, const CommandRecord& rec)
{
    chara.SetBasicAnimeSet(static_cast<int16_t>(P(rec, 0)), 0);
}

void DoRunAnime(Character& chara, const CommandRecord& rec)
{
    // Parameter 0 picks one pattern table, wrapped as the only set. The run's key is the serial of
    // the flow now running, or NO_FLOW_KEY.
    AnimeRun run;
    CheckedVector<CheckedVector<AnimeFrame>> one;
    one.push_back(AnimePatternTables[P(rec, 0)]);
    run.m_Anime.SetPatterns(one);
    const FlowInstance* pFlow = g_pPlayScene ? g_pPlayScene->m_pCurFlow : nullptr;
    run.m_nKey = pFlow ? pFlow->m_nSerial : NO_FLOW_KEY;
    chara.m_lsAnimeRuns.push_front(run);
    // Set is called on the list's front, which is the entry just added.
    chara.m_lsAnimeRuns.front().m_Anime.Set(0, 1);
}

void DoRunEffect(Character& chara, const CommandRecord& rec)
{
    if (!g_pPlayScene) return;
    PlayScene& scene = *g_pPlayScene;
    // Parameter 0 is read as a signed 16-bit number. Effect 0 clears every effect instead of
    // adding one.
    const int32_t nEffect = static_cast<int16_t>(P(rec, 0));
    if (nEffect == 0) {
        scene.m_EffectList.clear();
        return;
    }
    const EffectRecord& record = ProjectDatabases.m_cgEffect[nEffect];
    EffectSpawn spawn;
    spawn.m_nEffect = nEffect;
    spawn.m_nWidth = ScaledSize(record.m_nWidth, P(rec, 6));
    spawn.m_nHeight = ScaledSize(record.m_nHeight, P(rec, 6));
    PositionFor(spawn.m_dX, spawn.m_dY, spawn.m_nWidth, spawn.m_nHeight, chara, P(rec, 1), P(rec, 2), P(rec, 3),
                P(rec, 4), P(rec, 5));
    // A non-zero parameter 7 makes the command wait. The wait is the sum of the frame times times
    // 6; e.g. frame times 2 and 3 give 30 frames, run by the pause loop before returning.
    spawn.m_bRunWhileWaiting = P(rec, 7);
    scene.m_EffectList.emplace_back(new EffectObject(spawn));
    if (!P(rec, 7)) return;
    int32_t nFrames = 0;
    for (const EffectFrameRecord& f : record.m_cgFrame) nFrames += f.m_nTime * 6;
    SetPauseWait(scene, PAUSE_KIND_EFFECT, 0, nFrames, 0);
    RunPauseLoop(scene, 1);
}

void DoRunCharaEffect(Character& chara, const CommandRecord& rec)
{
    chara.m_Effect.Start(static_cast<int16_t>(P(rec, 0)), P(rec, 1), P(rec, 2));
}

void DoRunScreenEffect(Character&, const CommandRecord& rec)
{
    if (g_pPlayScene) g_pPlayScene->m_ScreenEffect.StartScreen(static_cast<int16_t>(P(rec, 0)), P(rec, 1), P(rec, 2));
}

void DoShowPicture(Character& chara, const CommandRecord& rec)
{
    if (!g_pPlayScene) return;
    PlayScene& scene = *g_pPlayScene;
    // Picture 0 clears the pictures instead of showing one.
    const int32_t nPicture = static_cast<int16_t>(P(rec, 0));
    if (nPicture == 0) {
        scene.ClearPictures();
        return;
    }
    // Without a drawing layer (a headless play) there is nothing to load into.
    if (!Initialised) return;
    const PictureRecord& record = ProjectDatabases.m_cgPicture[nPicture];
    // The definition is zeroed apart from the file name and colour key 1. The surface and its
    // definition are pushed together, so both lists stay in step with m_PictureList.
    SURFACEDEF def = {};
    snprintf(def.szFileName, sizeof def.szFileName, "%s", record.m_strPath.c_str());
    def.nColorKey = 1;
    PictureSurfaces.emplace_back();
    PictureSurfaceDefs.push_back(def);
    DDSURFACEDATA& sd = PictureSurfaces.back();
    const int32_t nCode = DDCreateSurfaceFromFile(&sd, def.szFileName, def.nColorKey, ColorDepth, def.nMemoryKind,
                                                  def.nSystemMemory, def.nSubstitute, def.nKeepIndexMap, 0, 0, 0);
    if (!DDCheckSurfaceError(nCode)) {
        // The empty entries go again, so that the lists stay in step with the pictures.
        DDReleaseSurface(&sd);
        PictureSurfaces.pop_back();
        PictureSurfaceDefs.pop_back();
        ErrorBoxF("%s 読み込み失敗！", def.szFileName);
        EcLog("%s 読み込み失敗！", def.szFileName);
        RequestFatalClose();
        return;
    }
    // Parameters 7 to 10 are the scale, the mode, the time (times 6 frames) and the wait flag.
    const int32_t nScale = P(rec, 7);
    const int32_t w = ScaledSize(sd.nWidth, nScale), h = ScaledSize(sd.nHeight, nScale);
    double x, y;
    PositionFor(x, y, w, h, chara, P(rec, 1), P(rec, 2), P(rec, 3), P(rec, 4), P(rec, 5));
    const int32_t nMode = P(rec, 8);
    scene.m_PictureList.emplace_back(
        new PictureObject(nPicture, x, y, w, h, P(rec, 6), nScale, nMode, P(rec, 9) * 6, P(rec, 10)));
    if (!P(rec, 10)) return;
    // With the wait flag set, until-key waits for a key and for-time waits the given frames; any
    // other mode sets no wait but still runs the loop. Afterwards the picture is removed again.
    if (nMode == PICTURE_UNTIL_KEY) SetPauseWait(scene, PAUSE_KIND_PICTURE, 1, 0, 0);
    else if (nMode == PICTURE_FOR_TIME) SetPauseWait(scene, PAUSE_KIND_PICTURE, 0, P(rec, 9) * 6, 0);
    RunPauseLoop(scene, 1);
    RemoveLastPicture(scene);
}

void DoChangeScreenColour(Character&, const CommandRecord& rec)
{
    // The eight parameters go unchanged to the screen colour's start.
    if (g_pPlayScene)
        g_pPlayScene->m_ScreenColour.Start(P(rec, 0), P(rec, 1), P(rec, 2), P(rec, 3), P(rec, 4), P(rec, 5),
                                           P(rec, 6), P(rec, 7));
}

void DoChangeBackground(Character&, const CommandRecord& rec)
{
    // Backgrounds are numbered from 1; a number outside 1..count does nothing.
    const int32_t n = P(rec, 0);
    if (n < 1 || n > CurrentStage.m_cgBackground.Count()) return;
    StageBackgroundRecord& bg = CurrentStage.m_cgBackground[n - 1];
    // 0 shows the background, 1 hides it, 2 toggles it, and any other value leaves it as it is.
    switch (P(rec, 1)) {
    case 0: bg.m_bShown = 1; break;
    case 1: bg.m_bShown = 0; break;
    case 2: bg.m_bShown = !bg.m_bShown; break;
    default: break;
    }
}

void DoPlaySoundEffect(Character& chara, const CommandRecord& rec)
{
    // With the record's on-screen-only flag, a character off screen plays nothing.
    if (rec.m_soundOnScreenOnly && !chara.m_bOnScreen) return;
    PlayUserSound(static_cast<int16_t>(P(rec, 0)));
}

void DoPlayBgm(Character&, const CommandRecord& rec)
{
    PlayStageBgm(P(rec, 0), P(rec, 1));
}

void DoRunCode(Character& chara, const CommandRecord& rec)
{
    RunCode(rec.m_text, chara);
}

// For each name, defines the character handler, which does nothing when the character, the command
// or its record is null, and the item handler, which needs only a character and always returns 0.
#define PRESENTATION_COMMAND(Name)                                                    \
    void Cmd##Name(Character* pChara, CommandInstance* pCmd)                          \
    {                                                                                 \
        if (pChara && pCmd && pCmd->m_lpCommand) Do##Name(*pChara, *pCmd->m_lpCommand); \
    }                                                                                 \
    int32_t Item##Name(Character* pChara, const CommandRecord& rec)                  \
    {                                                                                 \
        if (pChara) Do##Name(*pChara, rec);                                           \
        return 0;                                                                     \
    }

// Each line produces the Cmd and Item pair for one Do function declared in the header.
PRESENTATION_COMMAND(ChangeGraphic)
PRESENTATION_COMMAND(ChangeBasicAnimeSet)
PRESENTATION_COMMAND(RunAnime)
PRESENTATION_COMMAND(RunEffect)
PRESENTATION_COMMAND(RunCharaEffect)
PRESENTATION_COMMAND(RunScreenEffect)
PRESENTATION_COMMAND(ShowPicture)
PRESENTATION_COMMAND(ChangeScreenColour)
PRESENTATION_COMMAND(ChangeBackground)
PRESENTATION_COMMAND(PlaySoundEffect)
PRESENTATION_COMMAND(PlayBgm)
PRESENTATION_COMMAND(RunCode)
