#include "library/sound/SoundEffects.h"

#include <process.h>

#include <mmsystem.h>
#include <dsound.h>

#include <cstdarg>
#include <cstring>
#include <new>
#include <string>

#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/core/WorkerThread.h"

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

// What DS_ReadWave takes of a WAV file: PCM whose header fields agree with each other.
const uint32_t WAVE_MIN_RATE = 1000;
const uint32_t WAVE_MAX_RATE = 192000;
const uint32_t WAVE_FORMAT_MIN_SIZE = 16;  // the PCM fields, without cbSize
const uint32_t RIFF_HEADER_SIZE = 12;      // "RIFF", size, "WAVE"
const uint32_t CHUNK_HEADER_SIZE = 8;      // id, size

// The file being read: the handle and the end of what may be read (the end of the
// RIFF chunk or of the file, whichever comes first).
struct WaveFile {
    HMMIO hFile;
    const char* szPath;
    uint32_t nEnd;
};

// Where the chunk walk found the two chunks the reader needs.
struct WaveChunks {
    bool bFormat;
    uint32_t nFormatOffset;
    uint32_t nFormatSize;
    bool bData;
    uint32_t nDataOffset;
    uint32_t nDataSize;
};

// One refusal: a report-log line with the file and the reason; always false.
bool Refuse(const char* szPath, const char* szFormat, ...)
{
    char szReason[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(szReason, sizeof szReason, szFormat, args);
    va_end(args);
    ReportLog("WAV %s %s", szPath, szReason);
    return false;
}

bool ReadAt(HMMIO hFile, uint32_t nOffset, void* lpOut, uint32_t nSize)
{
    if (mmioSeek(hFile, static_cast<LONG>(nOffset), SEEK_SET) != static_cast<LONG>(nOffset)) return false;
    return mmioRead(hFile, static_cast<HPSTR>(lpOut), static_cast<LONG>(nSize)) == static_cast<LONG>(nSize);
}

uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A chunk id as text for the log: bytes that are not printable ASCII become '?'.
void ChunkName(const uint8_t* lpId, char* szOut)
{
    for (int i = 0; i < 4; ++i) szOut[i] = (lpId[i] >= 0x20 && lpId[i] < 0x7F) ? static_cast<char>(lpId[i]) : '?';
    szOut[4] = 0;
}

// Checks the RIFF header and sets the end of what the chunks may use.
bool OpenRiff(WaveFile& file)
{
    LONG nFileSize = mmioSeek(file.hFile, 0, SEEK_END);
    if (nFileSize < 0) return Refuse(file.szPath, "ファイルが読めない");
    uint8_t header[RIFF_HEADER_SIZE];
    if (static_cast<uint32_t>(nFileSize) < RIFF_HEADER_SIZE || !ReadAt(file.hFile, 0, header, RIFF_HEADER_SIZE) ||
        memcmp(header, "RIFF", 4) != 0 || memcmp(header + 8, "WAVE", 4) != 0) {
        return Refuse(file.szPath, "RIFF WAVEファイルでない");
    }
    uint64_t nRiffEnd = uint64_t(CHUNK_HEADER_SIZE) + LittleEndian32(header + 4);
    file.nEnd = nRiffEnd < static_cast<uint64_t>(nFileSize) ? static_cast<uint32_t>(nRiffEnd)
                                                            : static_cast<uint32_t>(nFileSize);
    return true;
}

// Walks the chunks of the RIFF chunk one by one until both "fmt " and "data" are
// found. Every chunk must end within the RIFF chunk and the file; a chunk of odd size
// is followed by one pad byte (which the last chunk of a file may lack).
bool WalkChunks(const WaveFile& file, WaveChunks& chunks)
{
    chunks = WaveChunks{};
    uint64_t nPos = RIFF_HEADER_SIZE;
    while (nPos + CHUNK_HEADER_SIZE <= file.nEnd && !(chunks.bFormat && chunks.bData)) {
        uint8_t header[CHUNK_HEADER_SIZE];
        uint32_t nBody = static_cast<uint32_t>(nPos) + CHUNK_HEADER_SIZE;
        if (!ReadAt(file.hFile, static_cast<uint32_t>(nPos), header, CHUNK_HEADER_SIZE)) {
            return Refuse(file.szPath, "ファイルが読めない");
        }
        uint32_t nSize = LittleEndian32(header + 4);
        if (nSize > file.nEnd - nBody) {
            char szName[5];
            ChunkName(header, szName);
            return Refuse(file.szPath, "チャンク'%s'(大きさ%lu、位置%lu)がRIFFチャンクかファイルの終わりを越えている",
                          szName, static_cast<unsigned long>(nSize), static_cast<unsigned long>(nPos));
        }
        if (memcmp(header, "fmt ", 4) == 0 && !chunks.bFormat) {
            chunks.bFormat = true;
            chunks.nFormatOffset = nBody;
            chunks.nFormatSize = nSize;
        } else if (memcmp(header, "data", 4) == 0 && !chunks.bData) {
            chunks.bData = true;
            chunks.nDataOffset = nBody;
            chunks.nDataSize = nSize;
        }
        nPos = uint64_t(nBody) + nSize + (nSize & 1);
    }
    return true;
}

// Reads the "fmt " chunk (at most the record's 18 bytes) and checks that it is PCM
// whose fields agree: 1 or 2 channels of 8, 16, 24 or 32 bits, a block alignment of
// channels x bytes per sample, a byte rate of rate x block alignment and a rate that
// a sound device can play.
bool ReadFormat(const WaveFile& file, const WaveChunks& chunks, WAVEFORMATEX& format)
{
    if (!chunks.bFormat) return Refuse(file.szPath, "fmtチャンクがない");
    if (chunks.nFormatSize < WAVE_FORMAT_MIN_SIZE) {
        return Refuse(file.szPath, "fmtチャンクが短い(%lu)", static_cast<unsigned long>(chunks.nFormatSize));
    }
    memset(&format, 0, sizeof format);
    uint32_t nBytes = chunks.nFormatSize < sizeof format ? chunks.nFormatSize : static_cast<uint32_t>(sizeof format);
    if (!ReadAt(file.hFile, chunks.nFormatOffset, &format, nBytes)) return Refuse(file.szPath, "ファイルが読めない");
    format.cbSize = 0;
    if (format.wFormatTag != WAVE_FORMAT_PCM) {
        return Refuse(file.szPath, "PCMでない(形式%u)", static_cast<unsigned>(format.wFormatTag));
    }
    if (format.nChannels != 1 && format.nChannels != 2) {
        return Refuse(file.szPath, "チャンネル数%uが1か2でない", static_cast<unsigned>(format.nChannels));
    }
    WORD nBits = format.wBitsPerSample;
    if (nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32) {
        return Refuse(file.szPath, "量子化ビット数%uが8、16、24、32のどれでもない", static_cast<unsigned>(nBits));
    }
    if (format.nBlockAlign != format.nChannels * (nBits / 8)) {
        return Refuse(file.szPath, "ブロック境界%uがチャンネル数とビット数に合わない", static_cast<unsigned>(format.nBlockAlign));
    }
    if (format.nSamplesPerSec < WAVE_MIN_RATE || format.nSamplesPerSec > WAVE_MAX_RATE) {
        return Refuse(file.szPath, "サンプリング周波数%luが1000から192000の外", static_cast<unsigned long>(format.nSamplesPerSec));
    }
    if (format.nAvgBytesPerSec != format.nSamplesPerSec * format.nBlockAlign) {
        return Refuse(file.szPath, "平均バイト数%luがサンプリング周波数とブロック境界に合わない",
                      static_cast<unsigned long>(format.nAvgBytesPerSec));
    }
    return true;
}

// Reads the "data" chunk, whose size the chunk walk has checked against the file. It
// must hold at least one sample frame; a partial frame at its end is left out.
bool ReadSamples(const WaveFile& file, const WaveChunks& chunks, WaveData& wave)
{
    if (!chunks.bData) return Refuse(file.szPath, "dataチャンクがない");
    uint32_t nSize = chunks.nDataSize - chunks.nDataSize % wave.m_Format.nBlockAlign;
    if (nSize == 0) return Refuse(file.szPath, "dataチャンクが空(%lu)", static_cast<unsigned long>(chunks.nDataSize));
    wave.m_lpData = new (std::nothrow) uint8_t[nSize];
    if (!wave.m_lpData) return Refuse(file.szPath, "メモリが足りない(%lu)", static_cast<unsigned long>(nSize));
    wave.m_nSize = nSize;
    if (!ReadAt(file.hFile, chunks.nDataOffset, wave.m_lpData, nSize)) return Refuse(file.szPath, "ファイルが読めない");
    return true;
}

void PlayBuffer(IDirectSoundBuffer* lpBuffer, DWORD dwFlags)
{
    lpBuffer->Stop();
    lpBuffer->SetCurrentPosition(0);
    lpBuffer->Play(0, 0, dwFlags);
}
}  // namespace

namespace {
// The device made ahead on a thread of its own (DS_Prepare); never freed, since
// the thread may still run while the program's statics go.
struct PreparedSound {
    HANDLE hThread = nullptr;
    IDirectSound* lpDS = nullptr;
};
PreparedSound* g_pPreparedSound = nullptr;

unsigned __stdcall PrepareSoundThread(void* pArg)
{
    PreparedSound* pPrepared = static_cast<PreparedSound*>(pArg);
    if (FAILED(DirectSoundCreate(nullptr, &pPrepared->lpDS, nullptr))) pPrepared->lpDS = nullptr;
    return 0;
}

// The device made ahead, once its thread has ended; null without one.
IDirectSound* TakePreparedSound()
{
    if (!g_pPreparedSound) return nullptr;
    if (HANDLE hThread = g_pPreparedSound->hThread) {
        WaitDeliveringSentMessages(hThread);
        CloseHandle(hThread);
        g_pPreparedSound->hThread = nullptr;
    }
    IDirectSound* lpDS = g_pPreparedSound->lpDS;
    g_pPreparedSound->lpDS = nullptr;
    return lpDS;
}

// A device made ahead that no set-up took goes, its thread ended first: a program
// that ends before its sound starts (a failed start-up) must not leave the thread
// inside the sound system while the process unloads it.
void DropPreparedSound()
{
    IDirectSound* lpDS = TakePreparedSound();
    if (lpDS) lpDS->Release();
}
}  // namespace

void DS_Prepare()
{
    // One preparation at a time; a new one once DS_Init took the last.
    if (g_pPreparedSound && (g_pPreparedSound->hThread || g_pPreparedSound->lpDS)) return;
    if (!g_pPreparedSound) g_pPreparedSound = new PreparedSound;
    g_pPreparedSound->hThread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, PrepareSoundThread, g_pPreparedSound, 0, nullptr));
}

bool DS_IsActive()
{
    return g_lpDirectSound != nullptr;
}

bool DS_Init(HWND hWnd, int32_t nSamplesPerSec, int32_t nBitsPerSample, int32_t nChannels)
{
    IDirectSound* lpPrepared = TakePreparedSound();  // before DS_Release lets it go
    DS_Release();
    g_lpDirectSound = lpPrepared;
    if (!g_lpDirectSound && FAILED(DirectSoundCreate(nullptr, &g_lpDirectSound, nullptr))) {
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
    DropPreparedSound();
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
        if (!def.m_szFileName[0]) continue;  // no sound: nothing to load, nothing to report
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

// Needs no sound device: the file is only parsed and its samples read. A refused file
// leaves one report-log line that names it and the reason.
bool DS_ReadWave(const char* szPath, WaveData& wave)
{
    memset(&wave.m_Format, 0, sizeof wave.m_Format);
    wave.m_lpData = nullptr;
    wave.m_nSize = 0;
    if (!szPath) szPath = "";
    std::string strFull = ProjectPath(szPath);
    WaveFile file = {mmioOpenA(&strFull[0], nullptr, MMIO_READ | MMIO_ALLOCBUF), szPath, 0};
    if (!file.hFile) return Refuse(szPath, "ファイルが開けない");
    WaveChunks chunks;
    bool bOk = OpenRiff(file) && WalkChunks(file, chunks) && ReadFormat(file, chunks, wave.m_Format) &&
               ReadSamples(file, chunks, wave);
    mmioClose(file.hFile, 0);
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
    if (!g_lpDirectSound) {
        *lplpBuffer = nullptr;
        return true;
    }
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
    if (!g_lpDirectSound) {
        *lplpBuffer = nullptr;
        return true;
    }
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
