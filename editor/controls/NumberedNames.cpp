#include "editor/controls/NumberedNames.h"

void FormatNumberedName(StringEx& strOut, int32_t nNumber, const char* szName)
{
    FormatString(strOut, "%03d %s", nNumber, szName ? szName : "");
}
