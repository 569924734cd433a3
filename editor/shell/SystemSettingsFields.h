#pragma once
// The field tables of the game-system settings sheet's six pages, each bound on the
// project's one SystemData record, and the control numbers the pages' enables and
// buttons go by. Page 3 binds its music combos to a name list it builds itself.
#include <windows.h>

#include <cstdint>

#include "datamodel/SystemData.h"
#include "editor/controls/FieldTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

struct SystemStockLocals {
    CheckedVector<StringEx> m_cgBgmNames;  // "なし", then the music database
};

extern const FieldTable<SystemData> SystemGeneralFields;
extern const FieldTable<SystemData> SystemModesFields;
extern const FieldTable<SystemData, SystemStockLocals> SystemStockFields;
extern const FieldTable<SystemData> SystemStatusFields;
extern const FieldTable<SystemData> SystemTermsFields;
extern const FieldTable<SystemData> SystemIniFields;

// Page 2: per play mode (story, challenge, free) the lives edit, its "∞" check, and
// the "ランキングON" check followed by its five kinds.
const int32_t PLAY_MODE_COUNT = 3;
struct PlayModeIds {
    WORD wLives, wLivesSpin, wInfinite;
    WORD wRanking[1 + RANKING_KIND_COUNT];
};
extern const PlayModeIds PlayModeControls[PLAY_MODE_COUNT];

// Page 3: the stock check of each pair (its reset check is IDC_SYS_STOCK_RESET + i),
// each sound's edit and buttons, each music's combo, button and loop check.
extern const WORD StockTargetIds[STOCK_TARGET_COUNT];
struct SoundRowIds {
    WORD wEdit, wBrowse, wPlay;
};
extern const SoundRowIds SystemSoundControls[SYSTEM_SOUND_COUNT];
struct MusicRowIds {
    WORD wCombo, wPlay, wLoop;
};
extern const MusicRowIds MenuMusicControls[MENU_BGM_COUNT];

// Page 4: each status item's checks, caption and digits (0 for HP and SP, which have
// the number check instead), and each menu row's check and text.
struct StatusItemIds {
    WORD wShown, wSymbol, wCaption, wDigits, wDigitsSpin, wNumber;
};
extern const StatusItemIds StatusItemControls[STATUS_ITEM_COUNT];
struct MenuRowIds {
    WORD wOffered, wText;
};
const int32_t MENU_ROW_COUNT = TITLE_MENU_COUNT + MAP_MENU_COUNT + OPTION_MENU_COUNT;
extern const MenuRowIds MenuRowControls[MENU_ROW_COUNT];

// Page 6: each System.ini row's key edit, number edit with its spin, text edit (0
// where the row has none).
struct IniRowIds {
    WORD wKey, wNumber, wNumberSpin, wText;
};
extern const IniRowIds IniRowControls[INI_KEY_COUNT];
