// Writes a small playable stage file with the data model's own writer, for the
// end-to-end tests: 30 x 15 cells, a floor on the bottom row, the hero at (2, 12)
// and one computer character at (10, 12). With --palette the stage's character
// palette holds that character as entry 1, named "歩く敵".
// Usage: stagefixture [--palette] FILE [NAME]   (exit code 0 when the file was written)
#include <cstdio>
#include <string>

#include "datamodel/StageData.h"
#include "library/core/SerializableRecord.h"

int main(int argc, char** argv)
{
    const bool bPalette = argc >= 3 && std::string(argv[1]) == "--palette";
    if (bPalette) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: stagefixture [--palette] FILE [NAME]\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    StageData stage;
    stage.SetSize(30, 15, 0, 0);
    stage.m_strName = argc > 2 ? argv[2] : "fixture";
    cEdBlock floor;
    floor.m_nGraphicNo = 1;
    for (int32_t x = 0; x < stage.m_nWidth; ++x) stage.m_cgBlock[stage.CellIndex(x, 14)] = floor;
    cEdChara hero;
    hero.m_nGraphicNo = 1;
    hero.m_cControl = 0;
    stage.m_cgChara[stage.CellIndex(2, 12)] = hero;
    cEdChara walker;
    walker.m_nGraphicNo = 2;
    walker.m_cControl = 1;
    stage.m_cgChara[stage.CellIndex(10, 12)] = walker;
    if (bPalette) {
        walker.m_strName = "歩く敵";
        stage.m_cgCharaPalette.resize(2);
        stage.m_cgCharaPalette[1] = walker;
    }
    if (!stage.Save(argv[1])) {
        fprintf(stderr, "stagefixture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
