// Stage file benchmark: the largest stage (512 x 512 cells) with every block cell
// placed, inheriting from the stage palette, and a few thousand characters with
// flows, saved and loaded. Prints the file size, the save and load times and the
// load speed against reading the same bytes raw (the file read whole with
// ReadFile, after the load has brought it into the cache). The goal is a load at
// no less than a fifth of the raw read speed.
//
// Usage: stage_file_bench [repetitions] [characters]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchStage.h"
#include "library/core/SerializableRecord.h"

namespace {

const char* const BENCH_FILE = "stage_bench.stg4_501";

// The raw read: the whole file in one ReadFile into a buffer.
double RawRead(size_t& nBytes)
{
    double t0 = Now();
    HANDLE h = CreateFileA(BENCH_FILE, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1.0;
    LARGE_INTEGER size;
    GetFileSizeEx(h, &size);
    std::vector<char> buffer(static_cast<size_t>(size.QuadPart));
    DWORD nRead = 0;
    ReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &nRead, nullptr);
    CloseHandle(h);
    nBytes = nRead;
    return Now() - t0;
}

}  // namespace

int main(int argc, char** argv)
{
    int32_t nRepetitions = argc > 1 ? atoi(argv[1]) : 3;
    int32_t nCharas = argc > 2 ? atoi(argv[2]) : 3000;
    if (nRepetitions < 1) nRepetitions = 1;
    SetDataVersion(DATA_VERSION, 0);

    double t0 = Now();
    StageData* pStage = new StageData;
    benchstage::BuildLargeStage(*pStage, nCharas, 0);
    printf("stage: %d x %d, %d blocks, %d characters with 3 flows of 4 commands (built in %.0f ms)\n",
           pStage->m_nWidth, pStage->m_nHeight, pStage->m_nWidth * pStage->m_nHeight, nCharas, (Now() - t0) * 1000.0);

    double dBestSave = 1e9, dBestLoad = 1e9, dBestRaw = 1e9;
    size_t nBytes = 0;
    for (int32_t r = 0; r < nRepetitions; ++r) {
        t0 = Now();
        if (!pStage->Save(BENCH_FILE)) {
            printf("save failed\n");
            return 1;
        }
        double dSave = Now() - t0;
        StageData* pLoaded = new StageData;
        t0 = Now();
        if (!pLoaded->Load(BENCH_FILE)) {
            printf("load failed\n");
            return 1;
        }
        double dLoad = Now() - t0;
        delete pLoaded;
        double dRaw = RawRead(nBytes);
        if (dSave < dBestSave) dBestSave = dSave;
        if (dLoad < dBestLoad) dBestLoad = dLoad;
        if (dRaw < dBestRaw) dBestRaw = dRaw;
        printf("run %d: save %.0f ms, load %.0f ms, raw read %.1f ms\n", r + 1, dSave * 1000.0, dLoad * 1000.0,
               dRaw * 1000.0);
    }
    double dMB = static_cast<double>(nBytes) / (1024.0 * 1024.0);
    printf("file size: %lu bytes (%.1f MB)\n", static_cast<unsigned long>(nBytes), dMB);
    printf("best save: %.0f ms (%.1f MB/s)\n", dBestSave * 1000.0, dMB / dBestSave);
    printf("best load: %.0f ms (%.1f MB/s)\n", dBestLoad * 1000.0, dMB / dBestLoad);
    printf("raw read:  %.1f ms (%.1f MB/s)\n", dBestRaw * 1000.0, dMB / dBestRaw);
    printf("load speed / raw read speed: 1/%.1f (goal: at least 1/5)\n", dBestLoad / dBestRaw);
    DeleteFileA(BENCH_FILE);
    delete pStage;
    return 0;
}
