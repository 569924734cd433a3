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
#include "datamodel/CommandKinds.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"

namespace {

const char* const BENCH_FILE = "stage_bench.stg4_501";

FlowRecord MakeFlow(int32_t nTrigger)
{
    FlowRecord flow;
    flow.m_trigger = static_cast<int8_t>(nTrigger);
    const int8_t kinds[] = {CMD_WAIT, CMD_MOVE_STRAIGHT, CMD_JUMP, CMD_TURN};
    for (int8_t cKind : kinds) {
        CommandRecord command;
        command.m_kind = cKind;
        command.Validate();
        flow.m_commands.push_back(command);
    }
    return flow;
}

void BuildStage(StageData& stage, int32_t nCharas)
{
    stage.SetDefaults();
    stage.SetSize(STAGE_MAX_CELLS, STAGE_MAX_CELLS, 0, 0);
    stage.Validate();  // the palettes get their entry 1
    stage.m_cgBlockPalette[1].m_nGraphicNo = 3;
    stage.m_cgBlockPalette[1].m_strName = "壁";
    cEdBlock block = stage.m_cgBlockPalette[1];
    {
        PaletteBindingScope scope(PALETTE_STAGE, stage.Palettes());
        SetInheritSource(block, PALETTE_BLOCK, SOURCE_STAGE, 1, ProjectOptions.m_bbStagePlaceInherit[PALETTE_BLOCK]);
    }
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) stage.m_cgBlock[stage.CellIndex(x, y)] = block;

    cEdChara chara = stage.m_cgCharaPalette[1];
    chara.m_nGraphicNo = 2;
    chara.m_strName = "敵";
    chara.m_cgFlow.clear();
    for (int32_t i = 0; i < 3; ++i) chara.m_cgFlow.push_back(MakeFlow(i));
    uint32_t nSeed = 1;
    for (int32_t i = 0; i < nCharas; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        int32_t nIndex = stage.CellIndex(static_cast<int32_t>((nSeed >> 8) % 512), static_cast<int32_t>((nSeed >> 20) % 512));
        stage.m_cgChara[nIndex] = chara;
    }
}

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
    BuildStage(*pStage, nCharas);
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
