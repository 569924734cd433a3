// The command-id families of the record lists and the keys of the seven slots.
#include "editor/recordlist/RecordListCtrl.h"

namespace recordlist_detail {

const WORD SlotKeys[LIST_SLOT_COUNT] = {'X', 'C', 'V', 'I', 'I', VK_DELETE, VK_DELETE};
const BOOL SlotNeedsCtrl[LIST_SLOT_COUNT] = {TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};

namespace {
// [mode][set - 1]: mode 0 has new and clear, mode 1 insert and delete.
const WORD s_AccelIds[2][4][LIST_SLOT_COUNT] = {
    {{40009, 40001, 40007, 40002, 0, 40008, 0},
     {40019, 40012, 40017, 40013, 0, 40018, 0},
     {40029, 40022, 40027, 40023, 0, 40028, 0},
     {40098, 40091, 40096, 40092, 0, 40097, 0}},
    {{40009, 40001, 40007, 0, 40033, 0, 40032},
     {40019, 40012, 40017, 0, 40034, 0, 40035},
     {40029, 40022, 40027, 0, 40036, 0, 40037},
     {40098, 40091, 40096, 0, 40101, 0, 40102}},
};
// The new slot is 0 in every popup row. Mode 0 also zeroes insert and delete, and mode 1 zeroes
// clear.
const WORD s_PopupIds[2][4][LIST_SLOT_COUNT] = {
    {{40038, 40039, 40040, 0, 0, 40041, 0},
     {40103, 40104, 40105, 0, 0, 40113, 0},
     {40108, 40109, 40110, 0, 0, 40114, 0},
     {40115, 40116, 40117, 0, 0, 40118, 0}},
    {{40038, 40039, 40040, 0, 40042, 0, 40043},
     {40103, 40104, 40105, 0, 40106, 0, 40107},
     {40108, 40109, 40110, 0, 40111, 0, 40112},
     {40115, 40116, 40117, 0, 40119, 0, 40120}},
};

// The mode must be 0 or 1 and the set 1 to 4, since the set indexes the tables as set - 1.
bool ValidPair(int32_t nCmdMode, int32_t nCmdSet)
{
    return (nCmdMode == 0 || nCmdMode == 1) && nCmdSet >= 1 && nCmdSet <= 4;
}
}  // namespace

// For example, mode 1 set 2 gives s_AccelIds[1][1], whose insert id is 40034. An invalid pair
// gives null.
const WORD* AccelIdsOf(int32_t nCmdMode, int32_t nCmdSet)
{
    return ValidPair(nCmdMode, nCmdSet) ? s_AccelIds[nCmdMode][nCmdSet - 1] : nullptr;
}

const WORD* PopupIdsOf(int32_t nCmdMode, int32_t nCmdSet)
{
    return ValidPair(nCmdMode, nCmdSet) ? s_PopupIds[nCmdMode][nCmdSet - 1] : nullptr;
}

}  // namespace recordlist_detail
