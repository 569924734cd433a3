/*
 * Registers the stored fields of one auto-vanish rule for a given file version and sets all four
 * edges at once.
 */
#include "datamodel/StageSubRecord.h"

StageSubRecord::StageSubRecord()
{
    RegisterFields(CurrentDataVersion);
    Clear();
}

void StageSubRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddField4(&m_bLeft, 1);
    // Files older than 125 store the left flag alone, so the right, top and bottom flags are not
    // in their stream.
    if (nVersion >= VERSION_VANISH_ALL_EDGES) {
        AddField4(&m_bRight, 1);
        AddField4(&m_bTop, 1);
        AddField4(&m_bBottom, 1);
    }
    AddField4(&m_nLeftMargin, 1);
    AddField4(&m_nRightMargin, 1);
    AddField4(&m_nTopMargin, 1);
    AddField4(&m_nBottomMargin, 1);
}

void StageSubRecord::Set(int32_t bOn, int32_t nMargin)
{
    m_bLeft = m_bRight = m_bTop = m_bBottom = bOn;
    m_nLeftMargin = m_nRightMargin = m_nTopMargin = m_nBottomMargin = nMargin;
}
