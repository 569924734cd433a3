#pragma once
// Identifiers of the probe's record list page and its modal list dialog.
#define IDD_PROBE_LIST_PAGE 130
#define IDD_PROBE_LIST_MODAL 131

#define IDC_PROBE_RECORDS 1301
#define IDC_PROBE_OPEN_MODAL 1302
