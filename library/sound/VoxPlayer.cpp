/*
 * Binds the Vox player library: Init picks a creation function, either the one set by
 * SetVoxFactory or the export of the library loaded from the program's folder. CreatePlayers fills
 * an array of players with it, so Init must come first or every slot stays empty. Play, Stop and
 * DestroyPlayers keep m_nPlaying as the one playing index, or -1.
 */
#include "library/sound/VoxPlayer.h"

#include <cstring>
#include <new>

#include "library/core/CheckedContainers.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "vox/VoxExtras.h"

namespace {
// While non-null, Init uses this function and never loads the library.
CreateVoxProc g_pfnFactory = nullptr;

// The library is taken from the folder of the program only, never from the current
// folder or the search path, so that a file dropped beside a project cannot be
// loaded in its place.
HMODULE LoadVoxLibrary()
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so a truncated path is never used.
    if (n == 0 || n >= MAX_PATH) return nullptr;
    char* pSlash = strrchr(szPath, '\\');
    if (!pSlash) return nullptr;
    // nDir counts the folder part with its backslash; sizeof of the name includes its terminator,
    // which memcpy copies too.
    size_t nDir = static_cast<size_t>(pSlash + 1 - szPath);
    if (nDir + sizeof VOX_LIBRARY_NAME > MAX_PATH) return nullptr;
    memcpy(pSlash + 1, VOX_LIBRARY_NAME, sizeof VOX_LIBRARY_NAME);
    return LoadLibraryExA(szPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The library's report lines (files it refuses, streams that fail while they play)
// go to both logs, as the MIDI player's do.
void __stdcall WriteVoxReport(const char* szLine)
{
    ReportLogBoth("%s", szLine);
}

// The report export is optional: a library without it simply reports nothing.
void InstallVoxReport(HMODULE hModule)
{
    VoxSetReportProc pfnSet =
        reinterpret_cast<VoxSetReportProc>(reinterpret_cast<void*>(GetProcAddress(hModule, VOX_SET_REPORT_EXPORT)));
    if (pfnSet) pfnSet(WriteVoxReport);
}
}  // namespace

CreateVoxProc SetVoxFactory(CreateVoxProc pfnCreate)
{
    CreateVoxProc pfnOld = g_pfnFactory;
    g_pfnFactory = pfnCreate;
    return pfnOld;
}

VoxPlayer::VoxPlayer()
    : m_lplpPlayers(nullptr), m_nCount(0), m_nPlaying(-1), m_hModule(nullptr), m_pfnCreateVox(nullptr)
{
}

VoxPlayer::~VoxPlayer()
{
    Release();
}

int32_t VoxPlayer::Init()
{
    // m_hModule is left as it was, so a library loaded by an earlier Init stays loaded until
    // Release.
    if (g_pfnFactory) {
        m_pfnCreateVox = g_pfnFactory;
        return 1;
    }
    if (!m_hModule) m_hModule = LoadVoxLibrary();
    m_pfnCreateVox = m_hModule ? reinterpret_cast<CreateVoxProc>(
                                     reinterpret_cast<void*>(GetProcAddress(m_hModule, VOX_CREATE_EXPORT)))
                               : nullptr;
    if (!m_pfnCreateVox) {
        ErrorBoxF("oggの初期化に失敗！");
        return 0;
    }
    InstallVoxReport(m_hModule);
    return 1;
}

void VoxPlayer::DestroyPlayers()
{
    Stop();
    for (int32_t i = 0; i < m_nCount; ++i) {
        VoxObject* lpVox = m_lplpPlayers[i];
        if (lpVox) lpVox->lpVtbl->Destroy(lpVox);
    }
    delete[] m_lplpPlayers;
    m_lplpPlayers = nullptr;
    m_nCount = 0;
    m_nPlaying = -1;
}

void VoxPlayer::CreatePlayers(int32_t n)
{
    DestroyPlayers();
    if (n <= 0) return;
    // Value-initialised, so every slot starts null and DestroyPlayers skips slots that creation
    // left empty.
    m_lplpPlayers = new (std::nothrow) VoxObject*[n]();
    if (!m_lplpPlayers) {
        OutOfMemoryExit();
        return;
    }
    m_nCount = n;
    bool bReported = false;
    for (int32_t i = 0; i < n; ++i) {
        m_lplpPlayers[i] = m_pfnCreateVox ? m_pfnCreateVox() : nullptr;
        // Only the first failed slot calls OutOfMemoryExit; later failures leave their slots null
        // without another report.
        if (!m_lplpPlayers[i] && !bReported) {
            OutOfMemoryExit();
            bReported = true;
        }
    }
}

VoxObject* VoxPlayer::Player(int32_t nIndex) const
{
    return (nIndex >= 0 && nIndex < m_nCount) ? m_lplpPlayers[nIndex] : nullptr;
}

int32_t VoxPlayer::Play(int32_t nIndex, const char* szPath, int32_t bLoop)
{
    if (!szPath || !szPath[0]) return 0;
    // Stops the current player even when the index is then refused, so a bad request still
    // silences the music.
    Stop();
    if (nIndex < 0 || nIndex >= m_nCount) {
        ReportBadIndex('V', nIndex, m_nCount, static_cast<int32_t>(sizeof(VoxObject*)));
        return 0;
    }
    VoxObject* lpVox = m_lplpPlayers[nIndex];
    if (!lpVox) return 0;
    lpVox->lpVtbl->Close(lpVox);
    if (!lpVox->lpVtbl->Open(lpVox, szPath)) {
        // m_nPlaying is already -1 from Stop; this keeps a failed Open from recording a player.
        m_nPlaying = -1;
        return 0;
    }
    lpVox->lpVtbl->SetLoop(lpVox, bLoop ? VOX_LOOP_ENDLESS : 0);
    lpVox->lpVtbl->Play(lpVox);
    m_nPlaying = nIndex;
    return 1;
}

void VoxPlayer::Stop()
{
    // Player returns null for -1, so Stop with nothing playing only resets the index.
    VoxObject* lpVox = Player(m_nPlaying);
    if (lpVox) lpVox->lpVtbl->Stop(lpVox);
    m_nPlaying = -1;
}

void VoxPlayer::Release()
{
    DestroyPlayers();
    if (m_hModule) FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_pfnCreateVox = nullptr;
}
