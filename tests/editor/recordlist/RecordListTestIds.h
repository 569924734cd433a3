#pragma once
// Identifiers of the record list tests' dialogs (shared by the resource script and the tests).
#define IDD_LIST_OWNER 300
#define IDD_LIST_EDITOR 301

#define IDC_L_MULTI 1300
#define IDC_L_SINGLE 1301
#define IDC_L_OK 1302
