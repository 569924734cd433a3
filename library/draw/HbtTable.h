#pragma once
// The 8-bit highlight (mixing) table: 256 x 256 palette indices, used only by the
// DirectDraw back end in 8-bit colour.
#include <cstddef>
#include <cstdint>

const size_t HBT_TABLE_SIZE = 256 * 256;

// Reads the table file into pDest (HBT_TABLE_SIZE bytes). While Direct3D runs
// (DDBackEnd()) there is nothing to load: true at once. A shorter file is read
// as far as it goes. False only when the file cannot be opened.
bool LoadHbtTable(uint8_t* pDest, const char* szPath);
