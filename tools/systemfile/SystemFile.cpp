// The game-system settings and the project options of a project folder for the
// end-to-end tests, read with the data model's own readers. Run in the project folder.
//   systemfile          prints "title=...", "font=N" and "ini<i>=key" for each
//                       System.ini row of data\System.dat (texts in Shift-JIS)
//   systemfile options  prints, per object kind k (0 blocks, 1 characters, 2 items)
//                       of data\PrjOption.dat, "stageplacekind<k>=N" and
//                       "stageplace<k>=" with the stage-placement flags as digits,
//                       and "defblock=<name of the default block>"
//   systemfile clearflag K G
//                       clears stage-placement flag G of object kind K in
//                       data\PrjOption.dat (a project prepared for a test)
// Exit code 0 when the file was read (and written).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/SystemData.h"
#include "library/core/SerializableRecord.h"

namespace {
int PrintOptions()
{
    ProjectOptionData options;
    if (!options.Load(PathTable[PATH_PRJ_OPTION])) return 1;
    for (int32_t k = 0; k < PALETTE_OBJECT_KIND_COUNT; ++k) {
        printf("stageplacekind%d=%d\n", static_cast<int>(k), static_cast<int>(options.m_nStagePlaceKind[k]));
        printf("stageplace%d=", static_cast<int>(k));
        for (int8_t cFlag : options.m_bbStagePlaceInherit[k]) printf("%d", static_cast<int>(cFlag));
        printf("\n");
    }
    printf("defblock=%s\n", options.m_DefBlock.m_strName.c_str());
    return 0;
}

int ClearFlag(int32_t nKind, int32_t nGroup)
{
    ProjectOptionData options;
    if (!options.Load(PathTable[PATH_PRJ_OPTION])) return 1;
    if (nKind < 0 || nKind >= PALETTE_OBJECT_KIND_COUNT) return 1;
    CheckedVector<int8_t>& flags = options.m_bbStagePlaceInherit[nKind];
    if (nGroup < 0 || nGroup >= flags.Count()) return 1;
    flags[nGroup] = 0;
    return options.Save(PathTable[PATH_PRJ_OPTION]) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    SetDataVersion(DATA_VERSION, 0);
    if (argc >= 2 && strcmp(argv[1], "options") == 0) return PrintOptions();
    if (argc >= 4 && strcmp(argv[1], "clearflag") == 0) return ClearFlag(atoi(argv[2]), atoi(argv[3]));
    SystemData data;
    if (!data.Load(PathTable[PATH_SYSTEM])) return 1;
    printf("title=%s\n", data.m_strGameTitle.c_str());
    printf("font=%d\n", static_cast<int>(data.m_nFont));
    for (int32_t i = 0; i < data.m_cgIniKeys.Count(); ++i)
        printf("ini%d=%s\n", static_cast<int>(i), data.m_cgIniKeys[i].m_strKey.c_str());
    return 0;
}
