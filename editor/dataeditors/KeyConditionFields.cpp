/*
 * Builds the key-condition field table. It holds one combo row per key slot over KeyStateNames,
 * then the direction-replacement box, the from and to frame edits with their spins, the unbounded
 * box and the judgement combo.
 */
#include "editor/dataeditors/KeyConditionFields.h"

namespace {
using F = FieldsOf<KeyConditionRecord>;

// The table's range for both frame edits is 1..999; KeyConditionDialog raises the to edit's
// minimum at run time.
const int32_t FRAME_MIN = 1;
const int32_t FRAME_MAX = 999;

// Binds slot nSlot's combo id to element nSlot of m_keys, so nSlot must stay below KEY_SLOT_COUNT.
constexpr FieldRow SlotRow(int32_t nSlot)
{
    return ComboRow(KeyConditionSlotIds[nSlot], F::Element<&KeyConditionRecord::m_keys>(nSlot), KeyStateNames).Keep();
}

const FieldRow KeyConditionRows[] = {
    SlotRow(0),
    SlotRow(1),
    SlotRow(2),
    SlotRow(3),
    SlotRow(4),
    SlotRow(5),
    SlotRow(6),
    SlotRow(7),
    SlotRow(8),
    SlotRow(9),
    SlotRow(10),
    SlotRow(11),
    SlotRow(12),
    SlotRow(13),
    SlotRow(14),
    SlotRow(15),
    SlotRow(16),
    SlotRow(17),
    SlotRow(18),
    CheckRow(IDC_KEY_FORWARD_BACK, F::Member<&KeyConditionRecord::m_forwardBack>()),
    ValueRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_holdFrom>(), FRAME_MIN, FRAME_MAX, IDC_KEY_FROM_SPIN),
    ValueRow(IDC_KEY_TO, F::Member<&KeyConditionRecord::m_holdTo>(), FRAME_MIN, FRAME_MAX, IDC_KEY_TO_SPIN),
    CheckRow(IDC_KEY_UNBOUNDED, F::Member<&KeyConditionRecord::m_holdUnbounded>()),
    ComboRow(IDC_KEY_JUDGE, F::Member<&KeyConditionRecord::m_keyJudge>(), KeyJudgeNames).Keep(),
};
}  // namespace

// Rows are matched to controls by id, so each slot id must appear only once in
// KeyConditionSlotIds.
const FieldTable<KeyConditionRecord> KeyConditionFields = TableOf<KeyConditionRecord>(KeyConditionRows);
