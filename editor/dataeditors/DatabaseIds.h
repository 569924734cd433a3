#pragma once
// Control identifiers that every page of the database window shares: the record's
// name, the list buttons "新規", "クリア" and "データ数", and the hidden focus picture.
#include "editor/dataeditors/DataEditorIds.h"

#define IDC_DB_NAME 1002
#define IDC_DB_CLEAR 1056
#define IDC_DB_NEW 1066
#define IDC_DB_COUNT 11071
