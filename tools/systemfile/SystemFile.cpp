// The game-system settings of a project folder for the end-to-end tests, read with
// the data model's own reader. Run in the project folder.
//   systemfile    prints "title=...", "font=N" and "ini<i>=key" for each System.ini
//                 row of data\System.dat (texts in Shift-JIS)
// Exit code 0 when the file was read.
#include <cstdio>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "library/core/SerializableRecord.h"

int main()
{
    SetDataVersion(DATA_VERSION, 0);
    SystemData data;
    if (!data.Load(PathTable[PATH_SYSTEM])) return 1;
    printf("title=%s\n", data.m_strGameTitle.c_str());
    printf("font=%d\n", static_cast<int>(data.m_nFont));
    for (int32_t i = 0; i < data.m_cgIniKeys.Count(); ++i)
        printf("ini%d=%s\n", static_cast<int>(i), data.m_cgIniKeys[i].m_strKey.c_str());
    return 0;
}
