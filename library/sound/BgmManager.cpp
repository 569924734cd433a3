/*
 * Routes background-music requests to one of two players: the Vox player for Ogg tracks and a list
 * of MIDI stream players for MIDI tracks. SetTrack stores each track's path in the caller's tables
 * and records its kind from the extension; Play uses that kind to pick a player and records the
 * kind playing on each channel. Init must succeed first: until then SetChannelCount, SetTrack,
 * Play, Stop and Release do nothing, and SetTrack and Play report 1. m_nCurrentTrack lets Play
 * skip a repeated request, and a failed play resets it to -1 so the same track can be tried again.
 */
#include "library/sound/BgmManager.h"

#include <windows.h>

#include <cstring>

#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

BgmManager::BgmManager()
    : m_bInitialised(0), m_lpOggTable(nullptr), m_lpMidiTable(nullptr), m_nCurrentTrack(-1)
{
    m_MidiPlayers.Clear();
}

BgmManager::~BgmManager()
{
    Release();
}

int32_t BgmManager::Init(int32_t nChannels, OggPath* lpOggTable, MidiPath* lpMidiTable, int32_t nTracks)
{
    // Clearing the MIDI players before loading Vox means a failed Init leaves no MIDI players
    // behind.
    m_MidiPlayers.Clear();
    if (!m_Vox.Init()) {
        EcLogLine("m_Vox.Init失敗！");
        return 0;
    }
    ResizeChannels(nChannels);
    m_lpOggTable = lpOggTable;
    m_lpMidiTable = lpMidiTable;
    // Every track starts as kind NONE, but the caller's path tables are not cleared here.
    m_cgTrackKind.Resize(nTracks);
    m_cgTrackKind.Fill(BGM_KIND_NONE);
    m_nCurrentTrack = -1;
    m_bInitialised = 1;
    return 1;
}

void BgmManager::SetChannelCount(int32_t nChannels)
{
    if (m_bInitialised) ResizeChannels(nChannels);
}

void BgmManager::ResizeChannels(int32_t nChannels)
{
    // A negative count is clamped to zero. With zero channels, every Play then fails CheckIndex.
    if (nChannels < 0) nChannels = 0;
    m_MidiPlayers.Resize(nChannels);
    m_Vox.CreatePlayers(nChannels);
    m_cgChannelKind.Resize(nChannels);
    // Resizing forgets which kind each channel was playing.
    m_cgChannelKind.Fill(BGM_KIND_NONE);
}

// A channel or track outside the tables is a fatal program error, reported as a bad
// index; the tables themselves are never touched with it.
bool BgmManager::CheckIndex(int32_t nIndex, int32_t nCount) const
{
    if (nIndex >= 0 && nIndex < nCount) return true;
    ReportBadIndex('V', nIndex, nCount, static_cast<int32_t>(sizeof(int32_t)));
    return false;
}

int32_t BgmManager::SetTrack(int32_t nTrack, const char* szPath)
{
    // Before Init nothing is stored, yet 1 is reported.
    if (!m_bInitialised) return 1;
    if (!CheckIndex(nTrack, m_cgTrackKind.Count())) return 0;
    char* szOgg = m_lpOggTable[nTrack];
    char* szMidi = m_lpMidiTable[nTrack];
    char szExt[MAX_PATH];
    // The players open the file again for every loop, from their own threads, also
    // while a file dialog has moved the current folder: they get the full path.
    char szFull[MAX_PATH];
    if (szPath) {
        ResolveProjectPath(szFull, sizeof szFull, szPath);
        // From here on szPath points into szFull, so the tables receive the resolved full path.
        szPath = szFull;
    }
    // With no path or no extension, both table entries are emptied and the track is marked NONE.
    if (!szPath || !GetExtension(szExt, szPath)) {
        szOgg[0] = '\0';
        szMidi[0] = '\0';
        m_cgTrackKind[nTrack] = BGM_KIND_NONE;
        return 0;
    }
    // Only "mid" and "MID" match; a mixed case such as "Mid" falls through to the last branch.
    // Only the MIDI entry is written, and the Ogg entry keeps whatever it held.
    if (strcmp(szExt, "mid") == 0 || strcmp(szExt, "MID") == 0) {
        char szMid[MAX_PATH];
        ReplaceExtension(szMid, szPath, "mid");
        BoundedCopy(szMidi, BGM_MIDI_PATH_SIZE, szMid);
        m_cgTrackKind[nTrack] = BGM_KIND_MIDI;
        return 1;
    }
    if (strcmp(szExt, "ogg") == 0 || strcmp(szExt, "OGG") == 0) {
        BoundedCopy(szOgg, BGM_OGG_PATH_SIZE, szPath);
        m_cgTrackKind[nTrack] = BGM_KIND_OGG;
        return 1;
    }
    // An unknown extension stores the same path in both tables and leaves the kind NONE. Play then
    // tries it as Ogg first and as MIDI second, even though this returns 0.
    BoundedCopy(szOgg, BGM_OGG_PATH_SIZE, szPath);
    BoundedCopy(szMidi, BGM_MIDI_PATH_SIZE, szPath);
    m_cgTrackKind[nTrack] = BGM_KIND_NONE;
    return 0;
}

bool BgmManager::PlayOgg(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode)
{
    // No index check is made here, because Play has validated both the channel and the track
    // before calling.
    if (!m_Vox.Play(nChannel, m_lpOggTable[nTrack], bLoop)) return false;
    m_cgChannelKind[nChannel] = BGM_KIND_OGG;
    m_MidiPlayers.PauseAll(nMidiStopMode);
    return true;
}

bool BgmManager::PlayMidi(int32_t nChannel, int32_t nTrack, int32_t bLoop)
{
    if (!m_MidiPlayers.Play(nChannel, m_lpMidiTable[nTrack], bLoop)) return false;
    m_cgChannelKind[nChannel] = BGM_KIND_MIDI;
    // Vox is stopped only after the MIDI player has started, so a failed MIDI start leaves a
    // playing Ogg alone.
    m_Vox.Stop();
    return true;
}

int32_t BgmManager::Play(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode, int32_t bForce)
{
    // A repeated track without bForce returns 1 before the indexes are checked, and neither player
    // is touched.
    if (!m_bInitialised || (nTrack == m_nCurrentTrack && !bForce)) return 1;
    if (!CheckIndex(nChannel, m_cgChannelKind.Count()) || !CheckIndex(nTrack, m_cgTrackKind.Count())) return 0;
    m_nCurrentTrack = nTrack;
    switch (m_cgTrackKind[nTrack]) {
    case BGM_KIND_NONE:
        // An unknown kind passes the caller's MIDI stop mode to the Ogg attempt, then falls back
        // to MIDI.
        if (PlayOgg(nChannel, nTrack, bLoop, nMidiStopMode)) return 1;
        if (PlayMidi(nChannel, nTrack, bLoop)) return 1;
        break;
    case BGM_KIND_OGG:
        // A known Ogg track always pauses the MIDI players with mode 0, not with the caller's
        // nMidiStopMode.
        if (PlayOgg(nChannel, nTrack, bLoop, 0)) return 1;
        break;
    case BGM_KIND_MIDI:
        if (PlayMidi(nChannel, nTrack, bLoop)) return 1;
        break;
    }
    // After every failed attempt, the channel is marked NONE and both players are silenced.
    m_cgChannelKind[nChannel] = BGM_KIND_NONE;
    m_nCurrentTrack = -1;
    m_Vox.Stop();
    m_MidiPlayers.PauseAll(0);
    return 0;
}

void BgmManager::Stop()
{
    if (!m_bInitialised) return;
    m_MidiPlayers.PauseAll(0);
    m_Vox.Stop();
}

void BgmManager::Release()
{
    // Calling it again is harmless, and the destructor calls it too. The track kinds are kept.
    if (!m_bInitialised) return;
    m_Vox.Release();
    m_MidiPlayers.Clear();
    m_bInitialised = 0;
    m_nCurrentTrack = -1;
}
