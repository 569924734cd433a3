#pragma once
// The stage window's files: how a stage and the common palette are written, so
// that tests can make a write fail (or stop half-way, as a killed process would),
// and the rules of the stage files' names.
#include <cstdint>
#include <string>

class StageData;

// The writers the stage window saves through; null members write through the
// data model (StageData::Save, the common palette's Save).
struct StageFileWriters {
    int32_t (*pfnWriteStage)(StageData& stage, const char* szPath) = nullptr;
    int32_t (*pfnWriteCommonPalette)(const char* szPath) = nullptr;
};
// Replaces the writers; returns the previous ones.
StageFileWriters SetStageFileWriters(const StageFileWriters& writers);

// The extension of stage files of this data version: "stg4_501".
std::string CurrentStageExtension();
// The backup of a stage file while it is written over: "data\work\" and its name.
std::string StageBackupPath(const std::string& strStagePath);
// Where a stage file of an older version goes when the options say move:
// "data\stg4\old_ver\" and its name.
std::string OldVersionPath(const std::string& strStagePath);
// True when the two paths name the same file (full paths, letters in either case).
bool SameFilePath(const std::string& strA, const std::string& strB);
// True when strNew is a newer version of strOld: the same path once the
// extensions are removed, but another file.
bool IsOlderVersionOf(const std::string& strOld, const std::string& strNew);
