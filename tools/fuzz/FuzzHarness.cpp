#include "tools/fuzz/FuzzHarness.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "library/core/Log.h"
#include "tools/fuzz/FuzzMutator.h"

namespace {

const DWORD HANG_LIMIT_MS = 5000;
const long REPORT_SAMPLE = 16;

std::string g_work;
volatile LONG g_nCurrent = -1;
volatile LONG g_nBusy = 0;      // 1 while an input is inside the reader
volatile DWORD g_dwStarted = 0;

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* fp = std::fopen(path.c_str(), "rb");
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
    std::snprintf(name, sizeof(name), "%s\\%s-%s-%ld.bin", g_work.c_str(), szWhat, g_szFuzzKind,
                  static_cast<long>(g_nCurrent));
    CopyFileA((g_work + "\\current.bin").c_str(), name, FALSE);
    std::printf("%s at input %ld: %s\n", szWhat, static_cast<long>(g_nCurrent), name);
    std::fflush(stdout);
}

// Writes "crash at input <n>" without the heap or the C library: a reader that
// overran its buffers may have broken both, and a fault in here would come back to
// this handler for ever. scripts/fuzz.sh keeps the input from that line.
void ReportCrash(DWORD dwCode)
{
    char line[64] = "exception ";
    size_t n = 10;
    for (int nShift = 28; nShift >= 0; nShift -= 4) line[n++] = "0123456789ABCDEF"[(dwCode >> nShift) & 15];
    const char szAt[] = "\ncrash at input ";
    for (size_t i = 0; szAt[i]; ++i) line[n++] = szAt[i];
    char digits[20];
    size_t nDigits = 0;
    unsigned long nIndex = static_cast<unsigned long>(g_nCurrent);
    do {
        digits[nDigits++] = static_cast<char>('0' + nIndex % 10);
        nIndex /= 10;
    } while (nIndex && nDigits < sizeof digits);
    while (nDigits) line[n++] = digits[--nDigits];
    line[n++] = '\n';
    DWORD dwWritten = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(n), &dwWritten, nullptr);
}

volatile LONG g_nCrashing = 0;

LONG WINAPI OnCrash(EXCEPTION_POINTERS* lpInfo)
{
    // One report; a second fault (another thread, or this handler) waits for the end.
    if (InterlockedExchange(&g_nCrashing, 1)) Sleep(INFINITE);
    std::fflush(stdout);
    ReportCrash(lpInfo->ExceptionRecord->ExceptionCode);
    TerminateProcess(GetCurrentProcess(), 2);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Access violations and stack overflows are crashes even where a reader's own handler
// would swallow them. A named function: 32-bit builds cannot pass a lambda as a
// stdcall handler.
LONG WINAPI OnFirstChanceException(EXCEPTION_POINTERS* lpInfo)
{
    DWORD dwCode = lpInfo->ExceptionRecord->ExceptionCode;
    if (dwCode == EXCEPTION_ACCESS_VIOLATION || dwCode == EXCEPTION_STACK_OVERFLOW) OnCrash(lpInfo);
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI Watchdog(LPVOID)
{
    for (;;) {
        Sleep(250);
        if (g_nBusy && GetTickCount() - g_dwStarted > HANG_LIMIT_MS) {
            KeepCurrent("hang");
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
}

// A file rewritten in place: open for the whole run, readable by others meanwhile.
class InputFile {
public:
    explicit InputFile(const std::string& path)
    {
        m_h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~InputFile()
    {
        if (IsOpen()) CloseHandle(m_h);
    }
    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    bool Rewrite(const std::vector<uint8_t>& bytes)
    {
        DWORD dwWritten = 0;
        return SetFilePointer(m_h, 0, nullptr, FILE_BEGIN) == 0 &&
               (bytes.empty() || (WriteFile(m_h, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, nullptr) &&
                                  dwWritten == bytes.size())) &&
               SetEndOfFile(m_h);
    }

private:
    HANDLE m_h;
};

void AddSeedFolder(const std::string& folder, std::vector<std::vector<uint8_t>>& seeds)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            std::vector<uint8_t> bytes = ReadBytes(folder + "\\" + fd.cFileName);
            if (!bytes.empty()) seeds.push_back(bytes);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

}  // namespace

void FuzzFault(const char* szWhat)
{
    std::printf("fault: %s\n", szWhat);
    KeepCurrent("crash");
    TerminateProcess(GetCurrentProcess(), 2);
    for (;;) Sleep(INFINITE);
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
    SetCurrentDirectoryA(g_work.c_str());
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(OnCrash);
    AddVectoredExceptionHandler(0, OnFirstChanceException);
    ReportLogCreate("Report_Fuzz.txt");
    CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);

    std::vector<std::vector<uint8_t>> seeds;
    FuzzSeeds(seeds);
    if (argc > 4) AddSeedFolder(argv[4], seeds);
    if (seeds.empty()) {
        std::printf("no seeds\n");
        return 1;
    }
    long nAccepted = 0;
    const std::string current = g_work + "\\current.bin";
    // Both files stay open and are rewritten in place for each input: creating a file
    // per input costs more under Wine than most reads.
    InputFile currentFile(current);
    InputFile indexFile(g_work + "\\index.txt");
    if (!currentFile.IsOpen() || !indexFile.IsOpen()) {
        std::printf("cannot write %s\n", current.c_str());
        return 1;
    }
    for (long i = nFirst; i < nFirst + nCount; ++i) {
        // Input i depends on i alone, so a batch can start anywhere.
        ksfuzz::Rng rng{static_cast<uint32_t>(i) * 2654435761u + 1u};
        const std::vector<uint8_t>& seed = seeds[rng.Below(static_cast<uint32_t>(seeds.size()))];
        std::vector<uint8_t> input = ksfuzz::Mutate(seed, rng);
        if (!currentFile.Rewrite(input)) {
            std::printf("cannot write %s\n", current.c_str());
            return 1;
        }
        g_nCurrent = i;
        const std::string index = std::to_string(i);
        indexFile.Rewrite(std::vector<uint8_t>(index.begin(), index.end()));
        // Every report line opens and closes the log file, which under Wine costs more
        // than the read itself: the log is written for one input in REPORT_SAMPLE
        // (afresh each time, so it stays small).
        if (i % REPORT_SAMPLE == 0) ReportLogCreate("Report_Fuzz.txt");
        else ReportLogStop();
        g_dwStarted = GetTickCount();
        g_nBusy = 1;
        if (FuzzLoad(current.c_str())) ++nAccepted;
        g_nBusy = 0;
    }
    std::printf("done %ld inputs from %ld, %ld accepted\n", nCount, nFirst, nAccepted);
    return 0;
}
