// Prints the block entries of a common palette file read with the data model's own
// reader, for the end-to-end tests: one line per entry, "B index name" followed by
// the kind of each of its appearance conditions (names in the file's Shift-JIS).
// Usage: palettefile PALETTE_FILE   (exit code 0 when the file was read)
#include <cstdio>

#include "datamodel/PaletteData.h"
#include "library/core/SerializableRecord.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: palettefile PALETTE_FILE\n");
        return 2;
    }
    SetDataVersion(DATA_VERSION, 0);
    PaletteData palette;
    if (!palette.Load(argv[1])) return 1;
    for (size_t i = 0; i < palette.m_cgBlock.size(); ++i) {
        const cEdBlock& block = palette.m_cgBlock[static_cast<int32_t>(i)];
        printf("B %d %s", static_cast<int>(i), block.m_strName.c_str());
        for (const ConditionRecord& condition : block.m_cgAppearCond) printf(" cond%d", condition.m_kind);
        printf("\n");
    }
    return 0;
}
