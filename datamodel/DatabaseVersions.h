#pragma once
// Data versions shared by several database records.
#include <cstdint>

// The "ファイル名と同じ" flag is stored from 151 (152 for the character-specific
// bitmaps), but what files of 151 and 152 hold there is not a usable flag: files
// before 153 read it as 0.
const int32_t VERSION_SAME_AS_FILE_NAME = 151;
const int32_t VERSION_SAME_AS_FILE_NAME_VALID = 153;
