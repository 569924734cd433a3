#pragma once
// Identifiers of the probe's condition list page.
#define IDD_PROBE_CONDITION_PAGE 133
