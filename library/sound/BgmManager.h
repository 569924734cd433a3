#pragma once
// BgmManager: background music on a few channels from a table of tracks. A track is
// an Ogg Vorbis file played through Vox.dll, a standard MIDI file played through a
// MIDI stream, or a file of another kind tried as Ogg first and as MIDI second. Ogg
// and MIDI never sound together: starting one kind stops the other. The current
// track is never restarted unless asked to.
#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/sound/MidiPlayerList.h"
#include "library/sound/VoxPlayer.h"

// Sizes of one entry of the callers' track tables (the two strides differ).
const int32_t BGM_OGG_PATH_SIZE = 260;
const int32_t BGM_MIDI_PATH_SIZE = 264;

// Track kinds and channel kinds.
enum BgmKind { BGM_KIND_NONE = 0, BGM_KIND_OGG = 1, BGM_KIND_MIDI = 2 };

class BgmManager {
public:
    typedef char OggPath[BGM_OGG_PATH_SIZE];
    typedef char MidiPath[BGM_MIDI_PATH_SIZE];

    BgmManager();
    ~BgmManager();
    BgmManager(const BgmManager&) = delete;
    BgmManager& operator=(const BgmManager&) = delete;

    // Loads the Ogg library and sizes the tables. The two track tables belong to the
    // caller and must hold nTracks entries each. 0 when the library is missing
    // (after its error box): the manager then stays uninitialised and plays nothing.
    int32_t Init(int32_t nChannels, OggPath* lpOggTable, MidiPath* lpMidiTable, int32_t nTracks);
    void SetChannelCount(int32_t nChannels);
    // Sets a track's file; its kind follows the extension. 1 when the kind is known.
    int32_t SetTrack(int32_t nTrack, const char* szPath);
    // Plays a track on a channel. 1 when something plays (or nothing had to change).
    int32_t Play(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode, int32_t bForce);
    void Stop();
    void Release();

    bool IsInitialised() const { return m_bInitialised != 0; }
    int32_t CurrentTrack() const { return m_nCurrentTrack; }
    int32_t TrackKind(int32_t nTrack) const { return m_cgTrackKind[nTrack]; }
    int32_t ChannelKind(int32_t nChannel) const { return m_cgChannelKind[nChannel]; }
    const VoxPlayer& Vox() const { return m_Vox; }
    const MidiPlayerList& MidiPlayers() const { return m_MidiPlayers; }

private:
    void ResizeChannels(int32_t nChannels);
    bool CheckIndex(int32_t nIndex, int32_t nCount) const;
    bool PlayOgg(int32_t nChannel, int32_t nTrack, int32_t bLoop, int32_t nMidiStopMode);
    bool PlayMidi(int32_t nChannel, int32_t nTrack, int32_t bLoop);

    int32_t m_bInitialised;
    VoxPlayer m_Vox;
    OggPath* m_lpOggTable;
    MidiPlayerList m_MidiPlayers;
    MidiPath* m_lpMidiTable;
    int32_t m_nCurrentTrack;
    LibraryVector<int32_t> m_cgTrackKind;
    LibraryVector<int32_t> m_cgChannelKind;
};
