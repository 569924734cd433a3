#pragma once
// An item whose commands count its pick-ups, for the tests that give items.
#include "datamodel/CommandRecord.h"
#include "datamodel/PaletteData.h"

// An item whose commands add 1 to common variable 5 (and, with bClear, then clear
// the stage).
inline cEdItem CountingItem(bool bClear = false)
{
    cEdItem item;
    item.m_nGraphicNo = 2;
    CommandRecord code;
    code.m_family = 1;
    code.m_kind = 21;
    code.m_text = "C5 = C5 + 1";
    item.m_cgCommand.push_back(code);
    if (bClear) {
        CommandRecord clear;
        clear.m_family = 1;
        clear.m_kind = 2;
        clear.m_params.assign(5, 0);
        item.m_cgCommand.push_back(clear);
    }
    return item;
}
