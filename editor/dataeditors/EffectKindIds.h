#pragma once
// The templates and controls of the character-effect and screen-effect pages of the
// database window (EffectKindPages.rc).
#include "editor/dataeditors/DatabaseIds.h"

#define IDD_CHARA_EFFECT_PAGE 210
#define IDD_SCR_EFFECT_PAGE 235

#define IDC_CHARA_EFFECT_LIST 1157
#define IDC_SCR_EFFECT_LIST 1224

#define IDC_KIND 1040
#define IDC_PARAM1 1160
#define IDC_PARAM1_SPIN 1163
#define IDC_PARAM2 1161
#define IDC_PARAM2_SPIN 1164
#define IDC_PARAM3 1162
#define IDC_PARAM3_SPIN 1057
#define IDC_PARAM4 1169
#define IDC_PARAM4_SPIN 1058
#define IDC_PARAM5 1171
#define IDC_PARAM5_SPIN 1059
#define IDC_PARAM1_LABEL 1165
#define IDC_PARAM2_LABEL 1166
#define IDC_PARAM3_LABEL 1167
#define IDC_PARAM4_LABEL 1168
#define IDC_PARAM5_LABEL 1170
#define IDC_KIND_NOTE 1455
// The character-effect page's colour swatch (kind "色変化").
#define IDC_KIND_SWATCH 1185
