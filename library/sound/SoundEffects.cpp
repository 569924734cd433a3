#include "library/sound/SoundEffects.h"

#include <mmsystem.h>
#include <dsound.h>

#include <cstring>
#include <new>

#include "library/core/Log.h"
#include "library/core/StringUtil.h"

namespace {
IDirectSound* g_lpDirectSound = nullptr;
IDirectSoundBuffer* g_lpPrimary = nullptr;
HWND g_hOwner = nullptr;
CheckedVector<SoundEntry>* g_lpEntries = nullptr;
CheckedVector<SoundDefinition>* g_lpDefinitions = nullptr;

template <class T>
void SafeRelease(T*& lpObject)
{
    if (lpObject) lpObject->Release();
    lpObject = nullptr;
}

void ReleaseDevice()
{
    SafeRelease(g_lpPrimary);
    SafeRelease(g_lpDirectSound);
}

// Reads the "fmt " chunk into the format record (at most its 18 bytes). Only PCM is
// taken.
bool ReadFormat(HMMIO hFile, MMCKINFO& riff, WAVEFORMATEX& format)
{
    MMCKINFO chunk = {};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(hFile, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    memset(&format, 0, sizeof format);
    LONG nBytes = chunk.cksize < sizeof format ? static_cast<LONG>(chunk.cksize) : static_cast<LONG>(sizeof format);
    if (nBytes < 16) return false;
    if (mmioRead(hFile, reinterpret_cast<HPSTR>(&format), nBytes) != nBytes) return false;
    if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
    format.cbSize = 0;
    return mmioAscend(hFile, &chunk, 0) == MMSYSERR_NOERROR;
}

// Reads the "data" chunk. Its size is checked against what the file really holds
// before anything is allocated.
bool ReadSamples(HMMIO hFile, MMCKINFO& riff, WaveData& wave)
{
    MMCKINFO chunk = {};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(hFile, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    LONG nFileEnd = mmioSeek(hFile, 0, SEEK_END);
    if (nFileEnd < 0 || mmioSeek(hFile, static_cast<LONG>(chunk.dwDataOffset), SEEK_SET) < 0) return false;
    if (chunk.cksize > static_cast<DWORD>(nFileEnd) - chunk.dwDataOffset) return false;
    wave.m_lpData = new (std::nothrow) uint8_t[chunk.cksize ? chunk.cksize : 1];
    if (!wave.m_lpData) return false;
    wave.m_nSize = chunk.cksize;
    LONG nSize = static_cast<LONG>(chunk.cksize);
    return mmioRead(hFile, reinterpret_cast<HPSTR>(wave.m_lpData), nSize) == nSize;
}

void PlayBuffer(IDirectSoundBuffer* lpBuffer, DWORD dwFlags)
{
    lpBuffer->Stop();
    lpBuffer->SetCurrentPosition(0);
    lpBuffer->Play(0, 0, dwFlags);
}
}  // namespace

bool DS_IsActive()
{
    return g_lpDirectSound != nullptr;
}

bool DS_Init(HWND hWnd, int32_t nSamplesPerSec, int32_t nBitsPerSample, int32_t nChannels)
{
    DS_Release();
    if (FAILED(DirectSoundCreate(nullptr, &g_lpDirectSound, nullptr))) {
        g_lpDirectSound = nullptr;
        EcLogText("DIRECTSOUNDCREATE_ERR!");
        return false;
    }
    if (FAILED(g_lpDirectSound->SetCooperativeLevel(hWnd, DSSCL_PRIORITY))) {
        EcLogText("SETCOOPERATIVELEVEL_ERR!");
        ReleaseDevice();
        return false;
    }
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    if (FAILED(g_lpDirectSound->CreateSoundBuffer(&desc, &g_lpPrimary, nullptr))) {
        g_lpPrimary = nullptr;
        EcLogText("CREATESOUNDBUFFER_ERR!");
        ReleaseDevice();
        return false;
    }
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(nChannels);
    format.nSamplesPerSec = static_cast<DWORD>(nSamplesPerSec);
    format.wBitsPerSample = static_cast<WORD>(nBitsPerSample);
    format.nBlockAlign = static_cast<WORD>(nChannels * nBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    g_lpPrimary->SetFormat(&format);  // the device keeps its own format when it refuses
    g_hOwner = hWnd;
    g_lpEntries = nullptr;
    g_lpDefinitions = nullptr;
    return true;
}

void DS_Release()
{
    if (!g_lpDirectSound) return;
    if (g_lpEntries) {
        for (SoundEntry& entry : *g_lpEntries) DS_ReleaseEntry(entry);
    }
    ReleaseDevice();
    g_hOwner = nullptr;
    g_lpEntries = nullptr;
    g_lpDefinitions = nullptr;
}

int32_t DS_LoadAll(CheckedVector<SoundEntry>* lpEntries, CheckedVector<SoundDefinition>* lpDefinitions,
                   int32_t nVolume)
{
    if (!g_lpDirectSound || !lpEntries || !lpDefinitions) return 1;
    g_lpEntries = lpEntries;
    g_lpDefinitions = lpDefinitions;
    for (int32_t i = 0; i < lpEntries->Count(); ++i) {
        SoundEntry& entry = (*lpEntries)[i];
        if (entry.m_lplpBuffers) continue;
        if (i >= lpDefinitions->Count()) {  // a table shorter than the entries: a program error
            ReportBadIndex('V', i, lpDefinitions->Count(), static_cast<int32_t>(sizeof(SoundDefinition)));
            break;
        }
        const SoundDefinition& def = (*lpDefinitions)[i];
        DS_CreateEntry(entry, def.m_szFileName, def.m_nBufferCount, nVolume ? nVolume : def.m_nVolume);
    }
    return 1;
}

// A failed entry keeps a count of 0: it plays on its loaded buffer alone, if it has
// one, and its duplicates made before the failure are released at once.
bool DS_CreateEntry(SoundEntry& entry, const char* szPath, int32_t nCount, int32_t nVolume)
{
    if (!g_lpDirectSound) return true;
    DS_ReleaseEntry(entry);
    BoundedCopy(entry.m_szFileName, sizeof entry.m_szFileName, szPath ? szPath : "");
    if (nCount < 1) nCount = 1;
    entry.m_lplpBuffers = new (std::nothrow) IDirectSoundBuffer*[nCount]();
    if (!entry.m_lplpBuffers) {
        EcLog("%sのメモリ確保失敗！", entry.m_szFileName);
        return false;
    }
    if (!DS_LoadWave(&entry.m_lplpBuffers[0], entry.m_szFileName)) return false;
    for (int32_t j = 1; j < nCount; ++j) {
        if (!DS_Duplicate(&entry.m_lplpBuffers[j], entry.m_lplpBuffers[0])) {
            EcLog("%sのメモリ共用バッファの生成失敗！", entry.m_szFileName);
            for (int32_t k = 1; k < j; ++k) SafeRelease(entry.m_lplpBuffers[k]);
            return false;
        }
    }
    entry.m_nCount = nCount;
    if (nVolume) {
        for (int32_t j = 0; j < nCount; ++j) DS_SetVolume(entry, j, nVolume, 0);
    }
    return true;
}

void DS_ReleaseEntry(SoundEntry& entry)
{
    if (entry.m_lplpBuffers) {
        for (int32_t j = 1; j < entry.m_nCount; ++j) SafeRelease(entry.m_lplpBuffers[j]);
        SafeRelease(entry.m_lplpBuffers[0]);
        delete[] entry.m_lplpBuffers;
    }
    entry.m_lplpBuffers = nullptr;
    entry.m_nCount = 0;
    entry.m_nNext = 0;
}

bool DS_ReadWave(const char* szPath, WaveData& wave)
{
    wave.m_lpData = nullptr;
    wave.m_nSize = 0;
    HMMIO hFile = mmioOpenA(const_cast<LPSTR>(szPath), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!hFile) return false;
    MMCKINFO riff = {};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    bool bOk = mmioDescend(hFile, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR &&
               ReadFormat(hFile, riff, wave.m_Format) && ReadSamples(hFile, riff, wave);
    mmioClose(hFile, 0);
    if (!bOk) DS_FreeWave(wave);
    return bOk;
}

void DS_FreeWave(WaveData& wave)
{
    delete[] wave.m_lpData;
    wave.m_lpData = nullptr;
    wave.m_nSize = 0;
}

bool DS_LoadWave(IDirectSoundBuffer** lplpBuffer, const char* szPath)
{
    WaveData wave;
    if (!DS_ReadWave(szPath, wave)) {
        EcLog("%s読み込み失敗！", szPath);
        return false;
    }
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = wave.m_nSize;
    desc.lpwfxFormat = &wave.m_Format;
    void* lpBlock1 = nullptr;
    void* lpBlock2 = nullptr;
    DWORD nBytes1 = 0, nBytes2 = 0;
    bool bOk = SUCCEEDED(g_lpDirectSound->CreateSoundBuffer(&desc, lplpBuffer, nullptr));
    if (!bOk) *lplpBuffer = nullptr;
    if (bOk && SUCCEEDED((*lplpBuffer)->Lock(0, wave.m_nSize, &lpBlock1, &nBytes1, &lpBlock2, &nBytes2, 0))) {
        memcpy(lpBlock1, wave.m_lpData, nBytes1);
        if (lpBlock2) memcpy(lpBlock2, wave.m_lpData + nBytes1, nBytes2);
        (*lplpBuffer)->Unlock(lpBlock1, nBytes1, lpBlock2, nBytes2);
    } else if (bOk) {
        SafeRelease(*lplpBuffer);
        bOk = false;
    }
    DS_FreeWave(wave);
    if (!bOk) EcLog("%s生成失敗！", szPath);
    return bOk;
}

bool DS_Duplicate(IDirectSoundBuffer** lplpBuffer, IDirectSoundBuffer* lpSource)
{
    if (SUCCEEDED(g_lpDirectSound->DuplicateSoundBuffer(lpSource, lplpBuffer))) return true;
    *lplpBuffer = nullptr;
    return false;
}

IDirectSoundBuffer* DS_GetBuffer(SoundEntry& entry, int32_t nIndex)
{
    if (!entry.m_lplpBuffers) return nullptr;
    int32_t nLimit = entry.m_nCount > 0 ? entry.m_nCount : 1;
    if (nIndex < 0 || nIndex >= nLimit) return nullptr;
    return entry.m_lplpBuffers[nIndex];
}

// The next index stays within the buffers the entry has: a failed entry (count 0)
// always plays its first buffer, if it has one.
void DS_Play(SoundEntry& entry, DWORD dwFlags)
{
    if (!g_lpDirectSound) return;
    IDirectSoundBuffer* lpBuffer = DS_GetBuffer(entry, entry.m_nNext);
    if (lpBuffer) PlayBuffer(lpBuffer, dwFlags);
    ++entry.m_nNext;
    if (entry.m_nNext >= entry.m_nCount || entry.m_nNext < 0) entry.m_nNext = 0;
}

int32_t DS_SetVolume(SoundEntry& entry, int32_t nIndex, int32_t nVolume, int32_t bRelative)
{
    if (!g_lpDirectSound) return 0;
    IDirectSoundBuffer* lpBuffer = DS_GetBuffer(entry, nIndex);
    if (!lpBuffer) return 0;
    int64_t nNew = nVolume;
    if (bRelative == 1) nNew += DS_GetVolume(entry, nIndex);
    if (nNew < DS_VOLUME_MIN) nNew = DS_VOLUME_MIN;
    if (nNew > DS_VOLUME_MAX) nNew = DS_VOLUME_MAX;
    lpBuffer->SetVolume(static_cast<LONG>(nNew));
    return static_cast<int32_t>(nNew);
}

int32_t DS_GetVolume(SoundEntry& entry, int32_t nIndex)
{
    if (!g_lpDirectSound) return 0;
    IDirectSoundBuffer* lpBuffer = DS_GetBuffer(entry, nIndex);
    LONG nVolume = 0;
    if (lpBuffer) lpBuffer->GetVolume(&nVolume);
    return static_cast<int32_t>(nVolume);
}

void PlayCursorSound(uint16_t wKeys, int32_t nFlags, int32_t nEntry)
{
    if (!g_lpDirectSound || !g_lpEntries) return;
    if (nEntry < 0 || nEntry >= g_lpEntries->Count()) {
        ReportBadIndex('V', nEntry, g_lpEntries->Count(), static_cast<int32_t>(sizeof(SoundEntry)));
        return;
    }
    SoundEntry& entry = (*g_lpEntries)[nEntry];
    if ((nFlags & CURSOR_SOUND_HORIZONTAL) && (wKeys & 0x3)) DS_Play(entry, 0);
    if ((nFlags & CURSOR_SOUND_VERTICAL) && (wKeys & 0xC)) DS_Play(entry, 0);
}
