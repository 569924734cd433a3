/*
 * Runs one fuzz batch: it builds each input from its index, writes it to disk and hands it to the
 * driver's FuzzLoad. It shares three volatile globals with a watchdog thread and with two
 * exception handlers. Whichever of these sees a hang or a crash copies current.bin under the index
 * it finds in g_nCurrent, then kills the process. So the file and the globals must be set before
 * each load, with g_nBusy switched on last.
 */
#include "tools/fuzz/FuzzHarness.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "library/core/Log.h"
#include "tools/fuzz/FuzzMutator.h"

namespace {

const DWORD HANG_LIMIT_MS = 5000;

std::string g_work;
// -1 until the first input is written.
volatile LONG g_nCurrent = -1;
volatile LONG g_nBusy = 0;      // 1 while an input is inside the reader
volatile DWORD g_dwStarted = 0;

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    // An empty input writes nothing and still counts as written; fclose is checked because
    // buffered write errors can appear only when the file is closed.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    return std::fclose(fp) == 0 && ok;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* fp = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!fp) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), fp)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(fp);
    return bytes;
}

// Keeps the input that is in the reader now, under a name that says what happened.
void KeepCurrent(const char* szWhat)
{
    char name[MAX_PATH];
    // Index 42 of kind K gives "<work>\crash-K-42.bin"; the name is cut to MAX_PATH.
    std::snprintf(name, sizeof(name), "%s\\%s-%s-%ld.bin", g_work.c_str(), szWhat, g_szFuzzKind,
                  static_cast<long>(g_nCurrent));
    // FALSE lets an earlier copy with the same name be overwritten.
    CopyFileA((g_work + "\\current.bin").c_str(), name, FALSE);
    std::printf("%s at input %ld: %s\n", szWhat, static_cast<long>(g_nCurrent), name);
    std::fflush(stdout);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* lpInfo)
{
    std::printf("exception %08lX\n", static_cast<unsigned long>(lpInfo->ExceptionRecord->ExceptionCode));
    KeepCurrent("crash");
    // The process ends here with exit code 2, so the return value below is never used.
    TerminateProcess(GetCurrentProcess(), 2);
    return EXCEPTION_EXECUTE_HANDLER;
}

DWORD WINAPI Watchdog(LPVOID)
{
    for (;;) {
        // Checked every 250 ms, so a hang is caught between 5000 and about 5250 ms after its input
        // started; the unsigned subtraction stays right across the wrap of GetTickCount.
        Sleep(250);
        if (g_nBusy && GetTickCount() - g_dwStarted > HANG_LIMIT_MS) {
            KeepCurrent("hang");
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
}

void AddSeedFolder(const std::string& folder, std::vector<std::vector<uint8_t>>& seeds)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // Only the folder's own files are read, not its subfolders; empty files are skipped.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            std::vector<uint8_t> bytes = ReadBytes(folder + "\\" + fd.cFileName);
            if (!bytes.empty()) seeds.push_back(bytes);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

}  // namespace

// Access violations and stack overflows are crashes even where a reader's own handler
// would swallow them. (A named WINAPI function: a lambda has no stdcall form on PE32.)
LONG WINAPI OnFirstChanceException(EXCEPTION_POINTERS* p)
{
    DWORD code = p->ExceptionRecord->ExceptionCode;
    // Other exceptions go on to the reader's own handlers.
    if (code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_STACK_OVERFLOW) OnCrash(p);
    return EXCEPTION_CONTINUE_SEARCH;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: fuzz_%s <work folder> <first index> <count> [seed folder]\n", g_szFuzzKind);
        return 1;
    }
    g_work = argv[1];
    long nFirst = std::strtol(argv[2], nullptr, 10);
    long nCount = std::strtol(argv[3], nullptr, 10);
    CreateDirectoryA(g_work.c_str(), nullptr);
    // Makes the relative Report_Fuzz.txt land in the work folder.
    SetCurrentDirectoryA(g_work.c_str());
    // Stops system error boxes from stalling an unattended run.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(OnCrash);
    // 0 puts the handler last in the list of vectored handlers.
    AddVectoredExceptionHandler(0, OnFirstChanceException);
    ReportLogCreate("Report_Fuzz.txt");
    CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);

    std::vector<std::vector<uint8_t>> seeds;
    FuzzSeeds(seeds);
    // The driver's seeds come first, then the folder's files.
    if (argc > 4) AddSeedFolder(argv[4], seeds);
    if (seeds.empty()) {
        std::printf("no seeds\n");
        return 1;
    }
    long nAccepted = 0;
    const std::string current = g_work + "\\current.bin";
    for (long i = nFirst; i < nFirst + nCount; ++i) {
        // Input i depends on i alone, so a batch can start anywhere.
        ksfuzz::Rng rng{static_cast<uint32_t>(i) * 2654435761u + 1u};
        const std::vector<uint8_t>& seed = seeds[rng.Below(static_cast<uint32_t>(seeds.size()))];
        std::vector<uint8_t> input = ksfuzz::Mutate(seed, rng);
        if (!WriteBytes(current, input)) {
            std::printf("cannot write %s\n", current.c_str());
            return 1;
        }
        g_nCurrent = i;
        const std::string index = std::to_string(i);
        // Written before the load, so a batch stopped by a crash or a hang leaves the index where
        // the run stopped.
        WriteBytes(g_work + "\\index.txt", std::vector<uint8_t>(index.begin(), index.end()));
        // The start time is set before g_nBusy, so the watchdog never sees a busy input with an
        // old start time.
        g_dwStarted = GetTickCount();
        g_nBusy = 1;
        if (FuzzLoad(current.c_str())) ++nAccepted;
        g_nBusy = 0;
        // The report log would grow without bound over a long run.
        if ((i & 1023) == 0) ReportLogCreate("Report_Fuzz.txt");
    }
    std::printf("done %ld inputs from %ld, %ld accepted\n", nCount, nFirst, nAccepted);
    return 0;
}
