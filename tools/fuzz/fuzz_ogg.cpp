// Fuzz driver of Vox.dll: opens each input with a player of the real library and
// decodes the whole stream into memory (VoxDecodeAll), without a sound device. The
// seeds are the small Ogg files that the build makes with oggenc beside this program
// (ogg_seeds\), plus any seed folder given (the sound theme's .oga files).
#include <windows.h>

#include <string>

#include "tools/fuzz/FuzzHarness.h"
#include "vox/Vox.h"
#include "vox/VoxExtras.h"

const char* const g_szFuzzKind = "ogg";

namespace {
struct VoxLibrary {
    HMODULE hModule = nullptr;
    VoxObject* lpVox = nullptr;
    VoxDecodeAllProc pfnDecodeAll = nullptr;
};

volatile LONG g_nReportLines = 0;

void __stdcall CountReportLine(const char*)
{
    InterlockedIncrement(&g_nReportLines);
}

std::string ProgramFolder()
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string path(szPath, n);
    return path.substr(0, path.find_last_of('\\') + 1);
}

// Loaded once per process; a library that cannot be loaded ends the run at once.
VoxLibrary& Library()
{
    static VoxLibrary s_Library;
    if (s_Library.lpVox) return s_Library;
    s_Library.hModule = LoadLibraryA((ProgramFolder() + VOX_LIBRARY_NAME).c_str());
    if (!s_Library.hModule) ExitProcess(1);
    auto pfnCreate = reinterpret_cast<CreateVoxProc>(
        reinterpret_cast<void*>(GetProcAddress(s_Library.hModule, VOX_CREATE_EXPORT)));
    auto pfnReport = reinterpret_cast<VoxSetReportProc>(
        reinterpret_cast<void*>(GetProcAddress(s_Library.hModule, VOX_SET_REPORT_EXPORT)));
    s_Library.pfnDecodeAll = reinterpret_cast<VoxDecodeAllProc>(
        reinterpret_cast<void*>(GetProcAddress(s_Library.hModule, VOX_DECODE_ALL_EXPORT)));
    if (!pfnCreate || !pfnReport || !s_Library.pfnDecodeAll) ExitProcess(1);
    pfnReport(CountReportLine);
    s_Library.lpVox = pfnCreate();
    if (!s_Library.lpVox) ExitProcess(1);
    return s_Library;
}

std::vector<uint8_t> ReadWhole(const std::string& path)
{
    std::vector<uint8_t> bytes;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    DWORD nSize = GetFileSize(h, nullptr);
    DWORD nRead = 0;
    if (nSize != INVALID_FILE_SIZE) {
        bytes.resize(nSize);
        if (!ReadFile(h, bytes.data(), nSize, &nRead, nullptr)) nRead = 0;
        bytes.resize(nRead);
    }
    CloseHandle(h);
    return bytes;
}
}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    const std::string folder = ProgramFolder() + "ogg_seeds\\";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*.ogg").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::vector<uint8_t> bytes = ReadWhole(folder + fd.cFileName);
        if (!bytes.empty()) seeds.push_back(bytes);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

bool FuzzLoad(const char* szPath)
{
    VoxLibrary& library = Library();
    VoxObject* lpVox = library.lpVox;
    if (!lpVox->lpVtbl->Open(lpVox, szPath)) return false;
    int32_t nFrames = library.pfnDecodeAll(lpVox);
    lpVox->lpVtbl->Close(lpVox);
    return nFrames >= 0;
}
