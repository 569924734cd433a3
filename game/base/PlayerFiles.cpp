/*
 * Shared by the save and load paths of the player's files: a failed save is reported once to the
 * log and in a box, and a refused file is renamed beside itself.
 */
#include "game/base/PlayerFiles.h"

#include <windows.h>

#include <string>

#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"

void ReportPlayerFileSaveFailure(const char* szPath)
{
    // A null path is shown as empty text, so both messages still get a string.
    const char* szShown = szPath ? szPath : "";
    ReportLog("%s の保存に失敗しました！", szShown);
    ErrorBoxF("%s の保存に失敗しました！", szShown);
}

int32_t SavePlayerFile(SerializableRecord& record, const char* szPath)
{
    if (record.Save(szPath)) return 1;
    ReportPlayerFileSaveFailure(szPath);
    return 0;
}

int32_t SetAsideBrokenFile(const char* szGivenPath)
{
    if (!szGivenPath || !szGivenPath[0]) return 0;
    // Every file call and log line uses the path resolved by ProjectPath, not the given one.
    const std::string strPath = ProjectPath(szGivenPath);
    const char* szPath = strPath.c_str();
    const DWORD dwAttributes = GetFileAttributesA(szPath);
    // A missing path or a directory returns 0 without a log line, since there is no file to move.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    const std::string strBroken = std::string(szPath) + ".broken";
    // MOVEFILE_REPLACE_EXISTING overwrites an older ".broken", so only the latest refused file is
    // kept.
    if (!MoveFileExA(szPath, strBroken.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ReportLog("%s: cannot set it aside as %s (error %lu)", szPath, strBroken.c_str(), GetLastError());
        return 0;
    }
    ReportLog("%s: set aside as %s", szPath, strBroken.c_str());
    return 1;
}
