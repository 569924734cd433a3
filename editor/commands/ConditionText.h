#pragma once
// The one-line text of a condition, as the appearance-condition lists of the block,
// character and item data windows and the basic-condition list of the flow page show
// it:
//
//   "コモン変数条件 ： 「005 残機」 が 3 以上", "距離条件 ： 横 12 以内"
//
// The subjects of status conditions are named as the list's owner names them: the
// hero forms ("主人公", "ターゲット", "システム") where a condition belongs to a block
// or an item, the character forms ("自分", ...) where it belongs to a character or its
// flows. Every table the text reads is read checked: a number from a damaged file that
// names no row gives an empty piece, never a read past a table.
#include <cstdint>

#include "datamodel/ConditionRecord.h"
#include "library/core/StringEx.h"

// Which names the subjects of a condition list take.
enum ConditionSubjectForms : int32_t {
    SUBJECT_FORMS_HERO = 0,   // "主人公", "ターゲット"[, "システム"]: blocks and items
    SUBJECT_FORMS_CHARA = 1,  // "自分", "ターゲット"[, "システム"]: characters and flows
};

// The subject table of the forms, with or without the system row (each ends with an
// empty row). Any other forms value takes the hero forms.
const char* const* ConditionSubjectTable(ConditionSubjectForms eForms, bool bWithSystem);

// Appends the text of the condition to strOut; a kind outside 1 to 7 appends nothing.
void FormatConditionText(StringEx& strOut, const ConditionRecord& condition, ConditionSubjectForms eForms);

// The row texts of the condition lists (the index is not used): strOut becomes the
// condition's text, in the hero forms for the block and item lists, in the character
// forms for the character and flow lists.
void HeroConditionRowText(StringEx& strOut, int32_t nIndex, ConditionRecord* lpCondition);
void CharaConditionRowText(StringEx& strOut, int32_t nIndex, ConditionRecord* lpCondition);
