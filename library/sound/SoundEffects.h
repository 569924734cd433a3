#pragma once
// Sound effects: short WAV files played through DirectSound. Every effect is loaded
// once into a static secondary buffer and duplicated into further buffers that share
// its memory, so that the same effect can sound several times at once; each play
// takes the effect's next buffer in turn (round robin). One process-wide state: the
// device, the primary buffer, the owner window and the two tables of the caller.
//
// Every function does nothing (and reports success) while there is no device, except
// DS_ReadWave, which only reads a file. Failures go to the debug log; a WAV file that
// the reader refuses also leaves one line in the report log with its reason.
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"

struct IDirectSoundBuffer;

// One sound effect: its loaded buffer (element 0) and the duplicates that share it.
struct SoundEntry {
    char m_szFileName[MAX_PATH];
    IDirectSoundBuffer** m_lplpBuffers;
    int32_t m_nCount;  // buffers in use; 0 when the entry failed to load
    int32_t m_nNext;   // the buffer the next play uses
};

// One sound definition as the caller's table holds it.
struct SoundDefinition {
    char m_szFileName[MAX_PATH];
    int32_t m_nBufferCount;
    int32_t m_nVolume;  // hundredths of a decibel, 0 = full volume
    int32_t m_nFlag;    // not read here
};

// A WAV file's format and its sample bytes (allocated by DS_ReadWave).
struct WaveData {
    WAVEFORMATEX m_Format;
    uint8_t* m_lpData;
    uint32_t m_nSize;
};

const int32_t DS_VOLUME_MIN = -10000;
const int32_t DS_VOLUME_MAX = 0;

bool DS_Init(HWND hWnd, int32_t nSamplesPerSec, int32_t nBitsPerSample, int32_t nChannels);
// Starts making the sound device on a thread of its own, so that the sound system
// is loaded and connected while the program does other start-up work (under Wine a
// few hundred milliseconds); DS_Init takes the device (waiting for the thread),
// DS_Release lets go of one no set-up took.
void DS_Prepare();
void DS_Release();
bool DS_IsActive();

// Loads every entry not loaded yet from its definition; a definition without a file
// name is no sound and leaves its entry empty.
int32_t DS_LoadAll(CheckedVector<SoundEntry>* lpEntries, CheckedVector<SoundDefinition>* lpDefinitions,
                   int32_t nVolume);
bool DS_CreateEntry(SoundEntry& entry, const char* szPath, int32_t nCount, int32_t nVolume);
void DS_ReleaseEntry(SoundEntry& entry);

// Reads a WAV file without a sound device. The reader walks the RIFF chunks itself,
// each checked against the end of the RIFF chunk and of the file, and takes only PCM
// of 1 or 2 channels, 8, 16, 24 or 32 bits, 1000 to 192000 Hz, with a consistent
// block alignment and byte rate, and at least one sample frame of data. Anything
// else is refused with a report-log line naming the file and the reason.
bool DS_ReadWave(const char* szPath, WaveData& wave);
void DS_FreeWave(WaveData& wave);
bool DS_LoadWave(IDirectSoundBuffer** lplpBuffer, const char* szPath);
bool DS_Duplicate(IDirectSoundBuffer** lplpBuffer, IDirectSoundBuffer* lpSource);

void DS_Play(SoundEntry& entry, DWORD dwFlags);
// Sets a buffer's volume (added to its current one when bRelative is 1), clamped to
// [-10000, 0]. Returns the volume set; 0 when the entry has no such buffer.
int32_t DS_SetVolume(SoundEntry& entry, int32_t nIndex, int32_t nVolume, int32_t bRelative);
int32_t DS_GetVolume(SoundEntry& entry, int32_t nIndex);
// The entry's buffer nIndex, or null when it has none.
IDirectSoundBuffer* DS_GetBuffer(SoundEntry& entry, int32_t nIndex);

// Key word bits of the cursor sound: 0 left, 1 right, 2 up, 3 down.
const int32_t CURSOR_SOUND_HORIZONTAL = 1;
const int32_t CURSOR_SOUND_VERTICAL = 2;
// Plays entry nEntry of the loaded table once for a horizontal move (flag 1) and
// once more for a vertical move (flag 2).
void PlayCursorSound(uint16_t wKeys, int32_t nFlags, int32_t nEntry);
