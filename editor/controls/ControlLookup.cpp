#include "editor/controls/ControlLookup.h"

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/StringEx.h"

void ReportMissingControlId(WORD wId)
{
    StringEx strText;
    FormatString(strText, "コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(wId));
    // The box shows only with debug output on; the report log keeps why the Editor ended.
    ReportLog("%s", strText.SafeCStr());
    DebugErrorBoxF("%s", strText.SafeCStr());
    // The Editor's own fault: it ends at once, without the exit question of WM_CLOSE.
    if (MainWindowHandle && IsWindow(MainWindowHandle)) DestroyWindow(MainWindowHandle);
}
