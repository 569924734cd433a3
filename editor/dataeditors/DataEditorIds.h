#pragma once
// Control identifiers shared by the templates of the data editors: the buttons
// "OK" and "ｷｬﾝｾﾙ" and the dialog picture of every dialog.
#define IDC_DATA_OK 1000
#define IDC_DATA_CANCEL 1001
#define IDC_DATA_PICTURE 1006
