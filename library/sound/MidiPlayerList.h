#pragma once
// MidiPlayerList: the MIDI streams of the music manager, one slot per channel, of
// which at most one holds a stream at a time.
#include <cstdint>

#include "library/core/CheckedContainers.h"

class MidiStream;

class MidiPlayerList {
public:
    MidiPlayerList() = default;
    ~MidiPlayerList();
    MidiPlayerList(const MidiPlayerList&) = delete;
    MidiPlayerList& operator=(const MidiPlayerList&) = delete;

    // Pause(nMode) on every stream that exists (0 stop and rewind, 1 pause).
    void PauseAll(int32_t nMode);

    // Stops and deletes every stream, then plays the file on the channel's slot.
    // 1 when it plays; 0 when the extension is not exactly "mid" or the file cannot
    // be loaded or the device not opened.
    int32_t Play(int32_t nChannel, const char* szPath, int32_t bLoop);

    // Deletes every stream; the slots stay, empty.
    void DeleteAll();
    // Empties both vectors (the streams must have been deleted).
    void Clear();
    // Sizes both vectors to n channels (new slots empty).
    void Resize(int32_t nChannels);

    LibraryVector<MidiStream*> m_cgStreams;
    LibraryVector<int32_t> m_cgValues;  // one per channel, passed along unused
};
