/*
 * AddWrapped jumps to the opposite end whatever the step size: in range 1..5, 5 + 1 gives 1 and 1
 * - 1 gives 5.
 */
#include "editor/controls/RecordStepping.h"

int32_t AddWrapped(int32_t* lpValue, int32_t nStep, int32_t nMin, int32_t nMax)
{
    int32_t nValue = *lpValue + nStep;
    if (nValue < nMin) nValue = nMax;
    else if (nValue > nMax) nValue = nMin;
    *lpValue = nValue;
    return nValue;
}

void WriteRecordNumber(BoundControl* lpLabel, int32_t nIndex)
{
    StringEx strText;
    FormatString(strText, "No.%d", nIndex);
    lpLabel->SetText(strText.SafeCStr());
}
