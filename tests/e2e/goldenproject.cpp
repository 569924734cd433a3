// Turns a project folder made by the sample's script into the golden replays'
// project (GoldenProject.h), so that the Game can play a checked-in golden replay:
// data\System.dat and data\CommonPalette.cplt4 written anew with the data model's
// writers, the golden settings and palette. The stages need no files: a replay
// holds its stage.
// Usage: goldenproject FOLDER   (exit code 0 when both files were written)
#include <windows.h>

#include <cstdio>

#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "library/core/SerializableRecord.h"
#include "tests/game/play/golden/GoldenProject.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: goldenproject FOLDER\n");
        return 2;
    }
    if (!SetCurrentDirectoryA(argv[1])) {
        fprintf(stderr, "goldenproject: no folder %s\n", argv[1]);
        return 1;
    }
    SetDataVersion(DATA_VERSION, 0);
    SystemData system;
    BuildGoldenSystemData(system);
    PaletteData palette;
    BuildGoldenPalette(palette);
    if (!system.Save(PathTable[PATH_SYSTEM]) || !palette.Save(PathTable[PATH_COMMON_PALETTE])) {
        fprintf(stderr, "goldenproject: the files of data\\ cannot be written in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
