/*
 * Owns the MidiStream objects of the channel slots. Play deletes every stream before filling one
 * slot, so at most one slot holds a stream. DeleteAll, Resize and the destructor delete the
 * streams they drop.
 */
#include "library/sound/MidiPlayerList.h"

#include <windows.h>

#include <cstring>

#include "library/sound/MidiStream.h"
#include "library/core/PathUtil.h"

MidiPlayerList::~MidiPlayerList()
{
    DeleteAll();
}

void MidiPlayerList::PauseAll(int32_t nMode)
{
    for (MidiStream* lpStream : m_cgStreams) {
        if (lpStream) lpStream->Pause(nMode);
    }
}

int32_t MidiPlayerList::Play(int32_t nChannel, const char* szPath, int32_t bLoop)
{
    PauseAll(1);
    DeleteAll();
    char szExt[MAX_PATH];
    if (!szPath || !GetExtension(szExt, szPath) || strcmp(szExt, "mid") != 0) return 0;
    MidiStream*& lpSlot = m_cgStreams[nChannel];
    lpSlot = new MidiStream(szPath);
    // A stream that failed to open stays in its slot until the next DeleteAll.
    if (!lpSlot->IsOpen()) return 0;
    lpSlot->Restart(bLoop);
    return 1;
}

void MidiPlayerList::DeleteAll()
{
    for (MidiStream*& lpStream : m_cgStreams) {
        delete lpStream;
        lpStream = nullptr;
    }
}

void MidiPlayerList::Clear()
{
    DeleteAll();
    ReleaseVectorStorage(m_cgStreams);
    ReleaseVectorStorage(m_cgValues);
}

void MidiPlayerList::Resize(int32_t nChannels)
{
    // Streams in slots past the new count are deleted first, because shrinking the vector alone
    // would drop their pointers without deleting them.
    for (int32_t i = nChannels; i < m_cgStreams.Count(); ++i) {
        delete m_cgStreams[i];
        m_cgStreams[i] = nullptr;
    }
    m_cgStreams.Resize(nChannels, nullptr);
    m_cgValues.Resize(nChannels, 0);
}
