/*
 * Loads each project record at the Editor's start in a fixed order: the common-variable names, the
 * databases, the system data, the common palette, the project options and the world map, then
 * copies a default stage. Each record goes through LoadWithFallback: the data file, then its
 * template, then the defaults, and whatever did not come from data is saved there. A file that
 * exists but does not load stops the whole load through RefuseFile, which logs it, shows an error
 * box and returns 0, so no later record is read.
 */
#include "datamodel/ProjectRecords.h"

#include <windows.h>

#include <string>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/GValInfo.h"
#include "datamodel/PaletteData.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"

namespace {
const char* const MSG_CANNOT_READ = "%s が読み込めません！";
const size_t STAGE_VERSION_DIGITS = 3;

// GetFileAttributesA succeeds for any existing path, a folder included, so a folder with a
// record's name counts as an unreadable file.
bool PathExists(const char* szPath)
{
    return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES;
}

// A file that exists but was not read: it is named and the load ends.
int32_t RefuseFile(const char* szPath)
{
    ReportLog("Project file %s: cannot be read; the project is not loaded", szPath);
    ErrorBoxF(MSG_CANNOT_READ, szPath);
    return 0;
}

// The data file nDataPath, else its template (nDataPath + 1), else the defaults that
// setDefaults gives; what did not come from data is saved there. 0 (the file named)
// when a file exists that cannot be read.
template <class Load, class Save, class Defaults>
int32_t LoadWithFallback(int32_t nDataPath, Load load, Save save, Defaults setDefaults)
{
    // The template's path must sit at the next PathTable index after the data path.
    const char* szData = PathTable[nDataPath];
    const char* szDefault = PathTable[nDataPath + 1];
    if (load(szData)) return 1;
    // Existence is checked only after a failed load, so a missing data file falls through to the
    // template while a damaged one is never replaced.
    if (PathExists(szData)) return RefuseFile(szData);
    if (!load(szDefault)) {
        if (PathExists(szDefault)) return RefuseFile(szDefault);
        setDefaults();
    }
    // A failed save is only logged: the record already holds its values in memory, so the load
    // goes on.
    if (!save(szData)) ReportLog("Project file %s: cannot be written", szData);
    return 1;
}

template <class T>
int32_t LoadRecordWithFallback(T& record, int32_t nDataPath)
{
    // Adapts a record with Load, Save and SetDefaults members to LoadWithFallback.
    return LoadWithFallback(
        nDataPath, [&](const char* szPath) { return record.Load(szPath); },
        [&](const char* szPath) { return record.Save(szPath); }, [&]() { record.SetDefaults(); });
}

// The database file that stopped DatabaseSet::LoadAll: the first existing file of
// data or default that does not read.
std::string FindUnreadableDatabase()
{
    std::string strFound;
    // Each list is read again into a copy so the live lists stay as LoadAll left them; returning
    // from the lambda moves on to the next list.
    ProjectDatabases.ForEachList([&](auto& list, int32_t nDataPath, int32_t) {
        if (!strFound.empty()) return;
        for (int32_t nPath : {nDataPath, nDataPath + 1}) {
            auto copy = list;
            if (LoadDatabaseFile(copy, PathTable[nPath])) return;
            if (PathExists(PathTable[nPath])) {
                strFound = PathTable[nPath];
                return;
            }
        }
    });
    return strFound;
}

int32_t LoadDatabases()
{
    if (ProjectDatabases.LoadAll()) return 1;
    std::string strFile = FindUnreadableDatabase();
    // When no single file can be named, the data folder is named instead.
    return RefuseFile(strFile.empty() ? PathTable[PATH_DATA_DIR] : strFile.c_str());
}
}  // namespace

int32_t CopyDefaultStage()
{
    const char* szExt = ExtensionTable[EXT_STAGE];
    std::string strFound;
    // Returns 1 at once when data already has a numbered default stage.
    if (FindLatestNumberedFileString(strFound, PathTable[PATH_DEFAULT_STAGE], szExt)) return 1;
    if (!FindLatestNumberedFileString(strFound, PathTable[PATH_DEFAULT_STAGE_DEFAULT], szExt)) return 0;
    if (strFound.size() < STAGE_VERSION_DIGITS) return 0;
    char szBase[MAX_PATH];
    ReplaceExtension(szBase, PathTable[PATH_DEFAULT_STAGE], szExt);
    // The last three characters of the found name are the version digits; a found name ending in
    // "045" gives the base with "_045" appended.
    std::string strTarget = std::string(szBase) + "_" + strFound.substr(strFound.size() - STAGE_VERSION_DIGITS);
    // Each folder on the target path is created in turn from the root; the results are ignored, so
    // folders that already exist do no harm.
    for (size_t nPos = strTarget.find('\\'); nPos != std::string::npos; nPos = strTarget.find('\\', nPos + 1))
        CreateDirectoryA(strTarget.substr(0, nPos).c_str(), nullptr);
    // Never over an existing file: the copy only fills a gap.
    if (!CopyFileA(strFound.c_str(), strTarget.c_str(), TRUE)) {
        ReportLog("Default stage %s: cannot be copied to %s", strFound.c_str(), strTarget.c_str());
        return 0;
    }
    return 1;
}

int32_t LoadProjectRecords()
{
    int32_t bOk = LoadWithFallback(
        PATH_GVALINFO, [](const char* szPath) { return LoadGValInfo(GValInfo, szPath); },
        [](const char* szPath) { return SaveGValInfo(GValInfo, szPath); },
        []() { GValInfo.assign(GVALINFO_COUNT, GValInfoEntry()); });
    if (!bOk) return 0;
    if (!LoadDatabases()) return 0;
    if (!LoadRecordWithFallback(ProjectSystemData, PATH_SYSTEM)) return 0;
    if (!LoadRecordWithFallback(ProjectCommonPalette, PATH_COMMON_PALETTE)) return 0;
    if (!LoadRecordWithFallback(ProjectOptions, PATH_PRJ_OPTION)) return 0;
    if (!LoadRecordWithFallback(ProjectWorldMap, PATH_WORLD_MAP)) return 0;
    // The default stage's result does not change the return: a missing one does not stop the
    // project.
    CopyDefaultStage();
    return 1;
}
