#pragma once
// The row texts of the flow page's flow list and key-condition list (the record
// lists' row-text callbacks; the index is not used):
//
//   flows:           "×3 - A"                the commands, the group letter, the ID letter
//   key conditions:  "1～∞ ： ← + Z "        the input window, then each pressed key
//                    "5～20 ： → ･ X "       joined by the judgement type's sign
//
// Each is appended to the text the list passes. A key released ("離") or left free is
// not shown. Letters and key names are read checked: a value from a damaged file that
// names no row gives an empty piece.
#include <cstdint>

#include "datamodel/FlowRecord.h"
#include "datamodel/KeyConditionRecord.h"
#include "library/core/StringEx.h"

void FormatFlowListText(StringEx& strOut, int32_t nIndex, FlowRecord* lpFlow);
void FormatKeyConditionText(StringEx& strOut, int32_t nIndex, KeyConditionRecord* lpCondition);
