#pragma once
// Data versions shared by several database records.
#include <cstdint>

// The "ファイル名と同じ" flag is stored from 151 (152 for the character-specific
// bitmaps), but only files from 153 on keep it: a flag read from an older file is
// discarded (read as 0).
const int32_t VERSION_SAME_AS_FILE_NAME = 151;
const int32_t VERSION_SAME_AS_FILE_NAME_VALID = 153;
