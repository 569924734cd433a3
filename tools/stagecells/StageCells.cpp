// Prints the placed objects of a stage file read with the data model's own reader,
// for the end-to-end tests: one line per occupied cell, "B x y graphic" for blocks,
// "C x y graphic facing" for characters and "I x y graphic" for items, in row order.
// Run in the project folder: the common palette is read first when it is there.
// With --size the first line is "size width height"; with --charas the lines are the
// entries of the stage's character palette instead, "P index name hp", and with
// --item-palette those of its item palette, "P index take-type name" (names in the
// file's Shift-JIS). With --chara-commands N the lines are the commands of the flows
// of character palette entry N, field by field:
//   "flow F command C family K kind K time T clone T parallel P anime A sound S
//    offscreen O move M shot S params P0 P1 ..." (move and shot: 1 when the block is there)
// Usage: stagecells [--size | --charas | --item-palette | --chara-commands N] STAGE_FILE
// (exit code 0 when the stage was read)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"

int main(int argc, char** argv)
{
    const bool bSize = argc >= 3 && std::string(argv[1]) == "--size";
    const bool bCharas = argc >= 3 && std::string(argv[1]) == "--charas";
    const bool bItemPalette = argc >= 3 && std::string(argv[1]) == "--item-palette";
    const bool bCommands = argc >= 4 && std::string(argv[1]) == "--chara-commands";
    int32_t nEntry = -1;
    if (bCommands) {
        nEntry = atoi(argv[2]);
        argc -= 2;
        argv += 2;
    } else if (bSize || bCharas || bItemPalette) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: stagecells [--size | --charas | --item-palette] STAGE_FILE\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    ProjectCommonPalette.Load(PathTable[PATH_COMMON_PALETTE]);
    if (!OpenStage.Load(argv[1])) return 1;
    const StageData& stage = OpenStage;
    if (bCharas) {
        for (int32_t i = 0; i < stage.m_cgCharaPalette.Count(); ++i)
            printf("P %d %s %d\n", i, stage.m_cgCharaPalette[i].m_strName.c_str(), stage.m_cgCharaPalette[i].m_nHP);
        return 0;
    }
    if (bCommands) {
        if (nEntry < 0 || nEntry >= stage.m_cgCharaPalette.Count()) return 1;
        const CheckedVector<FlowRecord>& flows = stage.m_cgCharaPalette[nEntry].m_cgFlow;
        for (int32_t f = 0; f < flows.Count(); ++f) {
            for (int32_t c = 0; c < flows[f].m_commands.Count(); ++c) {
                const CommandRecord& cmd = flows[f].m_commands[c];
                printf("flow %d command %d family %d kind %d time %d clone %d parallel %d anime %d sound %d offscreen %d "
                       "move %d shot %d params",
                       f, c, cmd.m_family, cmd.m_kind, cmd.m_time, cmd.m_cloneTime, cmd.m_parallel, cmd.m_anime,
                       cmd.m_sound, cmd.m_soundOnScreenOnly, cmd.GetMove() ? 1 : 0, cmd.GetShot() ? 1 : 0);
                for (int32_t p = 0; p < cmd.m_params.Count(); ++p) printf(" %d", cmd.m_params[p]);
                printf("\n");
            }
        }
        return 0;
    }
    if (bItemPalette) {
        for (int32_t i = 0; i < stage.m_cgItemPalette.Count(); ++i)
            printf("P %d %d %s\n", i, stage.m_cgItemPalette[i].m_cTakeType, stage.m_cgItemPalette[i].m_strName.c_str());
        return 0;
    }
    if (bSize) printf("size %d %d\n", stage.m_nWidth, stage.m_nHeight);
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            const int32_t i = stage.CellIndex(x, y);
            if (stage.m_cgBlock[i].m_nGraphicNo) printf("B %d %d %d\n", x, y, stage.m_cgBlock[i].m_nGraphicNo);
            if (stage.m_cgChara[i].m_nGraphicNo)
                printf("C %d %d %d %d\n", x, y, stage.m_cgChara[i].m_nGraphicNo, stage.m_cgChara[i].m_bFaceRight);
            if (stage.m_cgItem[i].m_nGraphicNo) printf("I %d %d %d\n", x, y, stage.m_cgItem[i].m_nGraphicNo);
        }
    return 0;
}
