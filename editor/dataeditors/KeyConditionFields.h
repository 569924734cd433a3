#pragma once
// The field table of the key-condition dialog (KeyConditionDialog.rc): the 19 key
// slots over "--", "押", "離", the direction replacement, the input window of the
// pressed keys (from 1..999, to from..999, "1～∞") and the judgement type.
#include <windows.h>

#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/KeyConditionRecord.h"
#include "editor/controls/FieldTable.h"
#include "editor/dataeditors/KeyConditionIds.h"

// The combo box of each key slot, in slot order.
inline constexpr WORD KeyConditionSlotIds[KEY_SLOT_COUNT] = {
    IDC_KEY_SLOT_0,  IDC_KEY_SLOT_1,  IDC_KEY_SLOT_2,  IDC_KEY_SLOT_3,  IDC_KEY_SLOT_4,
    IDC_KEY_SLOT_5,  IDC_KEY_SLOT_6,  IDC_KEY_SLOT_7,  IDC_KEY_SLOT_8,  IDC_KEY_SLOT_9,
    IDC_KEY_SLOT_10, IDC_KEY_SLOT_11, IDC_KEY_SLOT_12, IDC_KEY_SLOT_13, IDC_KEY_SLOT_14,
    IDC_KEY_SLOT_15, IDC_KEY_SLOT_16, IDC_KEY_SLOT_17, IDC_KEY_SLOT_18,
};

extern const FieldTable<KeyConditionRecord> KeyConditionFields;
