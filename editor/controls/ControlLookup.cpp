#include "editor/controls/ControlLookup.h"

#include "library/core/AppState.h"
#include "library/core/MessageBox.h"

void ReportMissingControlId(WORD wId)
{
    DebugErrorBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(wId));
    // The Editor's own fault: it ends at once, without the exit question of WM_CLOSE.
    if (MainWindowHandle && IsWindow(MainWindowHandle)) DestroyWindow(MainWindowHandle);
}
