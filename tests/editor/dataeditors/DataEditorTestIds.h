#pragma once
// The data editor tests' own templates (DataEditorTestResources.rc).
#define IDD_TEST_CONDITION_PAGE 900
