#pragma once
// The command tests' own templates (CommandTestDialogs.rc).
#define IDD_TEST_COMMAND_PAGE 9100   // a page owning a command list
#define IDD_TEST_COMMAND 9101        // a command dialog of the tests' own rows
#define IDC_TEST_COMMAND_LIST 1095   // the page's command list, as the flow page's
#define IDC_TEST_COMBO 1127          // a combo of six rows
#define IDC_TEST_VARIABLE 1046       // a variable combo and its rename button
#define IDC_TEST_RENAME 1378
#define IDC_TEST_NESTED 1179         // opens a dialog of the same row over the test dialog
