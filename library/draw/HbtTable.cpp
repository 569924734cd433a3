/*
 * Loads the highlight table from a project-relative path for DirectDraw; under Direct3D it reports
 * success without reading anything.
 */
#include "library/draw/HbtTable.h"

#include <cstdio>

#include "library/core/PathUtil.h"

#include "library/draw/DrawBackEnd.h"

bool LoadHbtTable(uint8_t* pDest, const char* szPath)
{
    if (DDBackEnd() == DDBACKEND_DIRECT3D) return true;
    FILE* fp = szPath ? fopen(ProjectPath(szPath).c_str(), "rb") : nullptr;
    if (!fp) return false;
    fread(pDest, 1, HBT_TABLE_SIZE, fp);
    fclose(fp);
    return true;
}
