/*
 * Runs on the main thread the requests that worker threads send to the game window, and gives the
 * workers the functions that send them. A worker's Request call goes through g_pfnSender, which is
 * SendAndPoll unless replaced: it sends a WM_REQ_ message and, for requests with a result, polls a
 * done flag. The window procedure passes the message to HandleGameRequest. Its handlers call
 * through the replaceable g_Handlers table, then store bRequestResult and set the done flag. The
 * volatile flags, g_SaveData's stage-music fields and GameBgm are the state the two threads share.
 */
#include "game/base/GameRequests.h"

#include <cstring>
#include <string>

#include "datamodel/DatabaseSet.h"
#include "datamodel/StageFile.h"
#include "datamodel/SystemData.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/NameEntryDialog.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/MessageBox.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawRestore.h"
#include "library/window/FileDialog.h"

// Handlers on the main thread write these and the waiting worker reads them; volatile makes each
// pass of the poll loop reread them.
volatile int32_t bNameEntryDone = 0;
volatile int32_t bRequestDone = 0;
volatile int32_t bRequestResult = 0;
volatile int32_t bRequestIsReplay = 0;

namespace {

// The buffer the file dialogs fill.
const size_t REQUEST_PATH_SIZE = 260;
// The tunes of the title's music.
const int32_t TITLE_MUSIC_TRACKS = 5;

// These wrappers fit the library calls to the handler table's signatures, and
// DefaultRequestHandlers installs them.
int32_t OpenFileThroughDialog(HWND hOwner, char* szFile, const char* szInitialDir, const char* szTitle,
                              const char* szFilter)
{
    return OpenFileDialog(hOwner, szFile, REQUEST_PATH_SIZE, szInitialDir, szTitle, szFilter, nullptr, 0, nullptr);
}

void PlayThroughDirectSound(SoundEntry& entry)
{
    DS_Play(entry, 0);
}

int32_t SetBgmTrack(int32_t nTrack, const char* szPath)
{
    return GameBgm.SetTrack(nTrack, szPath);
}

int32_t PlayBgmTrack(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode, int32_t bRestart)
{
    return GameBgm.Play(nChannel, nTrack, bLoop, nMidiStopMode, bRestart);
}

void StopBgm()
{
    GameBgm.Stop();
}

void RunNameEntry()
{
    RunNameEntryDialog();
}

// Built during static initialisation from the default table; RequestHandlers hands out a reference
// so single entries can be swapped.
GameRequestHandlers g_Handlers = DefaultRequestHandlers();

// A filter of the open dialog: its text and its pattern, each ended by a NUL, and
// a second NUL after the last.
std::string DialogFilter(const char* szText, const char* szPattern)
{
    // For ("A", "*.x") this gives A, NUL, *.x, NUL. The NUL that c_str adds after the last pattern
    // supplies the double NUL that ends the list.
    std::string s(szText);
    s.push_back('\0');
    s += szPattern;
    s.push_back('\0');
    return s;
}

// The open dialog in the drawing layer's dialog mode; 1 with the path chosen.
int32_t ChooseFile(HWND hWnd, char* szPath, const char* szDir, const char* szTitle, const char* szText,
                   const char* szPattern)
{
    // A missing open handler counts as a cancelled dialog.
    if (!g_Handlers.pfnOpenFile) return 0;
    const std::string strFilter = DialogFilter(szText, szPattern);
    // Dialog mode is switched on only around the dialog and is switched back off whatever the
    // dialog returns.
    DDDialogMode(1);
    int32_t nChosen = g_Handlers.pfnOpenFile(hWnd, szPath, szDir, szTitle, strFilter.c_str());
    DDDialogMode(0);
    return nChosen;
}

void FinishFileRequest(int32_t nResult)
{
    // The result is stored first and the done flag last, the order the polling worker relies on.
    bRequestResult = nResult;
    bRequestDone = 1;
}

// A replay chosen in one of the dialogs goes to the replay loader.
int32_t LoadChosenReplay(const char* szPath)
{
    // Without a loader the player is told and the request answers 0.
    if (!g_Handlers.pfnLoadReplay) {
        ErrorBox("リプレイファイルを再生できません！");
        return 0;
    }
    return g_Handlers.pfnLoadReplay(szPath);
}

void HandleNameEntry()
{
    // The modal dialog runs in dialog mode with every worker suspended; dialog mode is left before
    // the workers resume.
    if (g_Handlers.pfnNameEntry) {
        DDDialogMode(1);
        SuspendWorkers();
        g_Handlers.pfnNameEntry();
        DDDialogMode(0);
        ResumeWorkers();
    }
    // The flag is set even without a handler, so a waiting worker is never left polling.
    bNameEntryDone = 1;
}

// A failed start, load or save answers 0: the caller shows its message and the
// Game goes on.
void HandleStageFile(HWND hWnd)
{
    char szPath[REQUEST_PATH_SIZE] = {};
    // Cleared first, so a cancel or a plain stage file reports 0.
    bRequestIsReplay = 0;
    if (!ChooseFile(hWnd, szPath, "data\\stg4\\", "ステージファイルの選択", "StageFile ( *.stg4_*;*.rpl4_* )",
                    "*.stg4_*;*.rpl4_*")) {
        FinishFileRequest(0);
        return;
    }
    // For a replay, the loader's result is both the request's result and the replay flag.
    if (IsReplayPath(szPath)) {
        const int32_t nLoaded = LoadChosenReplay(szPath);
        bRequestIsReplay = nLoaded;
        FinishFileRequest(nLoaded);
        return;
    }
    // A stage file starts free play in mode 0; with no free-play handler the answer is 0.
    FinishFileRequest(g_Handlers.pfnStartFreePlay ? g_Handlers.pfnStartFreePlay(szPath, 0) : 0);
}

void HandleReplayFile(HWND hWnd)
{
    char szPath[REQUEST_PATH_SIZE] = {};
    // The loader is checked before the dialog opens, so no dialog appears when nothing could load
    // the file.
    if (!g_Handlers.pfnLoadReplay ||
        !ChooseFile(hWnd, szPath, "user_data\\rpl4", "リプレイファイルの選択", "ReplayFile ( *.rpl4_* )",
                    "*.rpl4_*")) {
        FinishFileRequest(0);
        return;
    }
    FinishFileRequest(g_Handlers.pfnLoadReplay(szPath));
}

void HandleSaveReplay(WPARAM wParam)
{
    char szPath[REQUEST_PATH_SIZE] = {};
    // Both handlers must exist before the save dialog opens; wParam is narrowed to 0 or 1 to pick
    // the replay buffer.
    if (!g_Handlers.pfnChooseReplayFile || !g_Handlers.pfnSaveReplayFile || !g_Handlers.pfnChooseReplayFile(szPath)) {
        FinishFileRequest(0);
        return;
    }
    FinishFileRequest(g_Handlers.pfnSaveReplayFile(szPath, wParam ? 1 : 0));
}

void HandleSound(WPARAM wParam)
{
    // The checked access reports an index outside the table and plays entry 0.
    SoundEntry& entry = GameSounds[static_cast<int32_t>(wParam)];
    // With no handler the sound is dropped; no done flag waits on it.
    if (g_Handlers.pfnPlaySound) g_Handlers.pfnPlaySound(entry);
}

// The file of BGM database record nBgm (checked).
const char* BgmPath(int32_t nBgm)
{
    return ProjectDatabases.m_cgBgm[nBgm].m_strPath.c_str();
}

void PlayMenuBgm(int32_t nSlot, int32_t bRestart)
{
    // Menu slots take their BGM number and loop flag from the system data, then play on channel 0
    // with MIDI stop mode 0.
    const int32_t nBgm = ProjectSystemData.m_cgMenuBgm[nSlot];
    const int32_t bLoop = ProjectSystemData.m_cgMenuBgmLoop[nSlot];
    g_Handlers.pfnSetTrack(nSlot, BgmPath(nBgm));
    g_Handlers.pfnPlayTrack(0, nSlot, bLoop, 0, bRestart);
}

// The world map and its menu share the story tune: moving between them keeps it.
bool MovesWithinStory()
{
    // For example, scene world map with previous scene world map menu gives true, so HandleBgm
    // passes bRestart 0 and the tune carries on.
    const int32_t a = g_SceneManager.m_nScene;
    const int32_t b = g_SceneManager.m_nPrevScene;
    return (a == SCENE_WORLD_MAP && b == SCENE_WORLD_MAP_MENU) || (a == SCENE_WORLD_MAP_MENU && b == SCENE_WORLD_MAP);
}

void HandleBgm(WPARAM wParam, LPARAM lParam)
{
    // Without all three music handlers the request is ignored.
    if (!g_Handlers.pfnSetTrack || !g_Handlers.pfnPlayTrack || !g_Handlers.pfnStopMusic) return;
    switch (wParam) {
    case BGM_SLOT_TITLE:
    case BGM_SLOT_CHALLENGE:
    case BGM_SLOT_OPTION:
        PlayMenuBgm(static_cast<int32_t>(wParam), 1);
        break;
    case BGM_SLOT_STORY:
        PlayMenuBgm(BGM_SLOT_STORY, MovesWithinStory() ? 0 : 1);
        break;
    case BGM_SLOT_STAGE:
        // lParam is the stage's BGM number. Number 0 still names its record as the track but stops
        // the music. The loop flag was stored by RequestBgm before sending.
        g_SaveData.nStageBgm = static_cast<int32_t>(lParam);
        g_Handlers.pfnSetTrack(BGM_SLOT_STAGE, BgmPath(g_SaveData.nStageBgm));
        if (g_SaveData.nStageBgm == 0) g_Handlers.pfnStopMusic();
        else g_Handlers.pfnPlayTrack(0, BGM_SLOT_STAGE, g_SaveData.bStageBgmLoop, 0, 1);
        break;
    default:
        break;
    }
}

void SendAndPoll(UINT uMsg, WPARAM wParam, LPARAM lParam, volatile int32_t* pDone)
{
    // The handle is read once. If that window is destroyed, IsWindow fails and the wait ends
    // without the done flag.
    HWND hWnd = MainWindowHandle;
    // Cleared before sending, so a 1 left by an earlier request cannot end this wait.
    if (pDone) *pDone = 0;
    SendMessageA(hWnd, uMsg, wParam, lParam);
    // The send returns once the request was handled; the poll is a fallback, and
    // ends when the window is gone.
    while (pDone && !*pDone && IsWindow(hWnd)) Sleep(1);
}

GameRequestSender g_pfnSender = SendAndPoll;

}  // namespace

void ResetMusicManager()
{
    // Releasing comes first. With music off the function returns with no manager, otherwise only
    // the title slot's paths are copied in, bounded by the buffer sizes, before Init.
    GameBgm.Release();
    if (!GameOptions.m_bMusic) return;
    BgmManager::OggPath* lpOgg = BgmOggTracks;
    BgmManager::MidiPath* lpMidi = BgmMidiTracks;
    lstrcpynA(lpOgg[BGM_SLOT_TITLE], "bgm\\Title.ogg", BGM_OGG_PATH_SIZE);
    lstrcpynA(lpMidi[BGM_SLOT_TITLE], "bgm\\Title.mid", BGM_MIDI_PATH_SIZE);
    GameBgm.Init(1, lpOgg, lpMidi, TITLE_MUSIC_TRACKS);
}

bool IsReplayPath(const char* szPath)
{
    // "a.rpl4_01" matches. "a.rpl4_x.stg4_1" does not, because only the text after the last dot is
    // compared, and case is ignored.
    const char* pDot = szPath ? strrchr(szPath, '.') : nullptr;
    return pDot && _strnicmp(pDot + 1, "rpl4_", 5) == 0;
}

GameRequestHandlers DefaultRequestHandlers()
{
    // Zeroed first, so any entry not assigned below stays null.
    GameRequestHandlers h = {};
    h.pfnOpenFile = OpenFileThroughDialog;
    h.pfnNameEntry = RunNameEntry;
    h.pfnStartFreePlay = StartFreePlay;
    h.pfnLoadReplay = LoadReplayForPlay;
    h.pfnChooseReplayFile = ChooseReplayFileToSave;
    h.pfnSaveReplayFile = SaveReplayBuffer;
    h.pfnResetDevice = DDRestoreSurface;
    h.pfnPlaySound = PlayThroughDirectSound;
    h.pfnSetTrack = SetBgmTrack;
    h.pfnPlayTrack = PlayBgmTrack;
    h.pfnStopMusic = StopBgm;
    h.pfnResetMusic = ResetMusicManager;
    return h;
}

GameRequestHandlers& RequestHandlers()
{
    return g_Handlers;
}

bool HandleGameRequest(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Every WM_REQ_ message answers true even when its handler is missing, so the window procedure
    // never passes it to DefWindowProcA.
    switch (uMsg) {
    case WM_REQ_NAMEENTRY: HandleNameEntry(); return true;
    case WM_REQ_STAGEFILE: HandleStageFile(hWnd); return true;
    case WM_REQ_REPLAYFILE: HandleReplayFile(hWnd); return true;
    case WM_REQ_SAVEREPLAY: HandleSaveReplay(wParam); return true;
    case WM_REQ_SOUND: HandleSound(wParam); return true;
    case WM_REQ_BGM: HandleBgm(wParam, lParam); return true;
    case WM_REQ_RESETMUSIC:
        if (g_Handlers.pfnResetMusic) g_Handlers.pfnResetMusic();
        return true;
    case WM_REQ_RESETDEVICE:
        if (g_Handlers.pfnResetDevice) g_Handlers.pfnResetDevice();
        return true;
    default: return false;
    }
}

void SuspendWorkers()
{
    thGame.Suspend();
    thPause.Suspend();
    RankingThread.Suspend();
    StageLoadThread.Suspend();
}

void ResumeWorkers()
{
    thGame.Resume();
    thPause.Resume();
    RankingThread.Resume();
    StageLoadThread.Resume();
}

GameRequestSender SetGameRequestSender(GameRequestSender pfnSender)
{
    GameRequestSender pfnOld = g_pfnSender;
    // Null puts SendAndPoll back; the previous sender is returned so a caller can restore it.
    g_pfnSender = pfnSender ? pfnSender : SendAndPoll;
    return pfnOld;
}

void SendGameRequest(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // No done flag is passed: the call ends when the sender returns.
    g_pfnSender(uMsg, wParam, lParam, nullptr);
}

void RequestNameEntry()
{
    g_pfnSender(WM_REQ_NAMEENTRY, 0, 0, &bNameEntryDone);
}

int32_t RequestStageFile()
{
    // Cleared before sending, so a sender that returns without the handler running yields 0.
    bRequestResult = 0;
    g_pfnSender(WM_REQ_STAGEFILE, 0, 0, &bRequestDone);
    return bRequestResult;
}

int32_t RequestReplayFile()
{
    bRequestResult = 0;
    g_pfnSender(WM_REQ_REPLAYFILE, 0, 0, &bRequestDone);
    return bRequestResult;
}

int32_t RequestSaveReplay(int32_t nBuffer)
{
    bRequestResult = 0;
    g_pfnSender(WM_REQ_SAVEREPLAY, nBuffer ? 1 : 0, 0, &bRequestDone);
    return bRequestResult;
}

void RequestSound(int32_t nEntry)
{
    g_pfnSender(WM_REQ_SOUND, static_cast<WPARAM>(nEntry), 0, nullptr);
}

void RequestBgm(int32_t nSlot, int32_t nBgm, int32_t bLoop)
{
    // The handler reads the loop flag from g_SaveData, so it is stored before the send. Menu slots
    // take their loop flag and BGM number from the system data instead.
    if (nSlot == BGM_SLOT_STAGE) g_SaveData.bStageBgmLoop = bLoop;
    g_pfnSender(WM_REQ_BGM, static_cast<WPARAM>(nSlot), static_cast<LPARAM>(nBgm), nullptr);
}

void RequestResetMusic()
{
    g_pfnSender(WM_REQ_RESETMUSIC, 0, 0, nullptr);
}
