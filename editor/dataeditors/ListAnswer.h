#pragma once
// What the list of a data page made of a command, and so whether the page tells its
// sheet of a change (PSM_CHANGED enables "適用").
#include <cstdint>

enum ListAnswer : int32_t {
    LIST_NOT_MINE = 0,  // not a command of the list
    LIST_HANDLED = 1,   // the list's, nothing changed
    LIST_CHANGED = 2,   // the list's, and its elements changed
    LIST_REFUSED = 3,   // a paste the list refused: nothing changed, and the sheet is not told
};
