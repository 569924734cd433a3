// What the probe's sheet shows: one row per page, in tab order. The first page has a
// list whose keys apply only while it has the focus; both pages answer one key with a
// command of their own, so only the current page's table may translate it.
#include "tools/editorprobe/ProbeConditionIds.h"
#include "tools/editorprobe/ProbeConditions.h"
#include "tools/editorprobe/ProbeIds.h"
#include "tools/editorprobe/ProbeRecordList.h"
#include "tools/editorprobe/ProbeRecordListIds.h"
#include "tools/editorprobe/ProbeWindows.h"

const ProbePageDef g_ProbePages[] = {
    {IDD_PROBE_PAGE_ONE, "page1", IDR_PAGE_ONE_KEYS, IDC_PROBE_LIST, IDR_LIST_KEYS, nullptr},
    {IDD_PROBE_PAGE_TWO, "page2", IDR_PAGE_TWO_KEYS, 0, 0, nullptr},
    {IDD_PROBE_LIST_PAGE, "page3", 0, 0, 0, ProbeCreateListPage},
    {IDD_PROBE_CONDITION_PAGE, "page4", 0, 0, 0, ProbeCreateConditionPage},
};
const int32_t g_nProbePages = sizeof g_ProbePages / sizeof g_ProbePages[0];
