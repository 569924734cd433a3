#pragma once
// Identifiers of the project options sheet's two pages, shared by their resource
// script and their code. Each page numbers its controls on its own: 1371 to 1373 are
// the Game program's controls on the general page and character checks on the
// inheritance page.
#define IDD_PROJECT_GENERAL 193
#define IDD_INHERIT_DEFAULTS 146

// The general page.
#define IDC_PRJ_DEFAULT_BLOCK 1430
#define IDC_PRJ_DEFAULT_CHARA 1431
#define IDC_PRJ_DEFAULT_ITEM 1432
#define IDC_PRJ_OLD_VERSION 1436
#define IDC_PRJ_FIND_GAME 1373
#define IDC_PRJ_GAME_PATH 1372
#define IDC_PRJ_BROWSE_GAME 1371

// The inheritance page: the default inheritance palette of each kind and situation
// ("ステージ", "コモン→配置", "ステージ→配置"); the checks are listed in
// ProjectOptionsFields.cpp.
#define IDC_INH_BLOCK_STAGE_KIND 1255
#define IDC_INH_BLOCK_COMMON_PLACE_KIND 1304
#define IDC_INH_BLOCK_STAGE_PLACE_KIND 1256
#define IDC_INH_CHARA_STAGE_KIND 1266
#define IDC_INH_CHARA_COMMON_PLACE_KIND 1305
#define IDC_INH_CHARA_STAGE_PLACE_KIND 1267
#define IDC_INH_ITEM_STAGE_KIND 1230
#define IDC_INH_ITEM_COMMON_PLACE_KIND 1306
#define IDC_INH_ITEM_STAGE_PLACE_KIND 1254
