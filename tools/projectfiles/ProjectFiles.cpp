// projectfiles: completes a project folder for the end-to-end tests. Every project
// file that data\ lacks is written there, from default\ when that has it, else with
// its defaults, the way the project load does; existing files are left alone.
//
// Usage: projectfiles [folder]    (default: the current folder)
// Exit code 0 when the project loads afterwards, 1 otherwise (the report log
// "Report_ProjectFiles.txt" in the folder names the file).
#include <windows.h>

#include "datamodel/ProjectRecords.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"

namespace {
// No box may wait for an answer in a test run: the text goes to the report log.
int LogInsteadOfBox(const char* szText, const char* szCaption, UINT)
{
    ReportLog("%s: %s", szCaption ? szCaption : "", szText ? szText : "");
    return IDOK;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !SetCurrentDirectoryA(argv[1])) return 1;
    SetMessageBoxHandler(LogInsteadOfBox);
    char szReport[MAX_PATH];
    if (!GetFullPathNameA("Report_ProjectFiles.txt", MAX_PATH, szReport, nullptr)) return 1;
    if (!ReportLogCreate(szReport)) return 1;
    SetDataVersion(DATA_VERSION, 0);
    CreateDirectoryA("data", nullptr);
    return LoadProjectRecords() ? 0 : 1;
}
