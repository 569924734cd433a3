/*
 * Holds the program's single database set and loads or saves its ten lists, one file each, through
 * the DatabaseFile.h templates. LoadAll and SaveAll both walk ForEachList, so they handle the
 * lists in the same order. LoadAll fixes entry 0 of the two effect lists after loading, and
 * SaveAll fixes it before writing.
 */
#include "datamodel/DatabaseSet.h"

#include <windows.h>

#include <string>

#include "datamodel/DatabaseFile.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

DatabaseSet ProjectDatabases;

namespace {
const char* const ANIME_NONE_NAME = "なし";
const char* const ANIME_FIRST_NAME = "アクションA";
const char* const SAVE_FAILED_TEXT = "データベースの保存に失敗しました！";

bool PathExists(const char* szPath)
{
    return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES;
}

// Creates the folders of a relative file path that do not exist yet, so that a
// project whose data folder lacks "database" still gets its files.
void CreateFoldersOf(const char* szPath)
{
    std::string strPath = szPath;
    // Each backslash ends one folder prefix. For "data\database\x" this creates "data" and then
    // "data\database"; a folder that already exists only makes the call fail, which is ignored.
    for (size_t nPos = strPath.find('\\'); nPos != std::string::npos; nPos = strPath.find('\\', nPos + 1))
        CreateDirectoryA(strPath.substr(0, nPos).c_str(), nullptr);
}

template <class T>
bool SaveList(CheckedVector<T>& list, const char* szPath)
{
    CreateFoldersOf(szPath);
    if (SaveDatabaseFile(list, szPath)) return true;
    ReportLog("Database %s: cannot be written", szPath);
    return false;
}

// One list: data, else the template, else the defaults; what did not come from
// data is written there. False when a file that exists could not be read.
template <class T>
bool LoadList(CheckedVector<T>& list, int32_t nDataPath, int32_t nFallbackCount)
{
    const char* szData = PathTable[nDataPath];
    const char* szDefault = PathTable[nDataPath + 1];
    // The current entry 0 is what a file with no records falls back to.
    const T fallback = list.empty() ? T() : list[0];
    if (LoadDatabaseFile(list, szData, fallback)) return true;
    // A data file that exists but did not load must not reach the write-back below, which would
    // replace it.
    if (PathExists(szData)) {
        ReportLog("Database %s: cannot be read; it is left as it is", szData);
        return false;
    }
    if (!LoadDatabaseFile(list, szDefault, fallback)) {
        if (PathExists(szDefault)) {
            ReportLog("Database %s: cannot be read; it is left as it is", szDefault);
            return false;
        }
        // With no template either, the current records stay, grown to the fallback count.
        if (list.Count() < nFallbackCount) list.Resize(nFallbackCount);
    }
    // A failed write-back is only logged; the list is loaded, so the result stays true.
    SaveList(list, szData);
    return true;
}
}  // namespace

DatabaseSet::DatabaseSet()
{
    SetDefaults();
}

void DatabaseSet::RegisterFields(int32_t)
{
    ClearFields();
}

void DatabaseSet::SetDefaults()
{
    Clear();
    ForEachList([](auto& list, int32_t, int32_t nCount) {
        list.clear();
        list.Resize(nCount);
    });
    m_cgAnime[0].m_strName = ANIME_NONE_NAME;
    m_cgAnime[1].m_strName = ANIME_FIRST_NAME;
}

int32_t DatabaseSet::LoadAll()
{
    int32_t nResult = 1;
    ForEachList([&](auto& list, int32_t nDataPath, int32_t nFallbackCount) {
        if (!LoadList(list, nDataPath, nFallbackCount)) nResult = 0;
    });
    FixEffectNoneEntries();
    return nResult;
}

int32_t DatabaseSet::SaveAll()
{
    FixEffectNoneEntries();
    std::string strFailed;
    ForEachList([&](auto& list, int32_t nDataPath, int32_t) {
        // A failure does not stop the walk: every list is attempted, and one box names all the
        // failures.
        if (!SaveList(list, PathTable[nDataPath])) strFailed = strFailed + "\n" + PathTable[nDataPath];
    });
    if (strFailed.empty()) return 1;
    ErrorBox((SAVE_FAILED_TEXT + strFailed).c_str());
    return 0;
}

void DatabaseSet::FixEffectNoneEntries()
{
    if (!m_cgCharaEffect.empty()) m_cgCharaEffect[0].m_nKind = 0;
    if (!m_cgScrEffect.empty()) m_cgScrEffect[0].m_nKind = 0;
}

int16_t DatabaseSet::SwordTypeTime(int32_t nIndex) const
{
    const int32_t MAX_TIME = 9999;
    if (nIndex < 0 || nIndex >= m_cgSwordType.Count()) return 0;
    int32_t nTime = 0;
    for (const SwordFrameRecord& frame : m_cgSwordType[nIndex].m_cgFrame) {
        // Each time is clamped to 0..9999 and the sum is capped after each step, so the int16 cast
        // cannot overflow; 6000 then 5000 gives 9999.
        nTime += frame.m_nTime < 0 ? 0 : (frame.m_nTime > MAX_TIME ? MAX_TIME : frame.m_nTime);
        if (nTime > MAX_TIME) nTime = MAX_TIME;
    }
    return static_cast<int16_t>(nTime);
}
