// Prints the placed objects of a stage file read with the data model's own reader,
// for the end-to-end tests: one line per occupied cell, "B x y graphic" for blocks,
// "C x y graphic facing" for characters and "I x y graphic" for items, in row order.
// Run in the project folder: the common palette is read first when it is there.
// With --size the first line is "size width height"; with --charas the lines are the
// entries of the stage's character palette instead, "P index name hp", and with
// --item-palette those of its item palette, "P index take-type name" (names in the
// file's Shift-JIS).
// Usage: stagecells [--size | --charas | --item-palette] STAGE_FILE
// (exit code 0 when the stage was read)
#include <cstdio>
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
    if (bSize || bCharas || bItemPalette) {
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
