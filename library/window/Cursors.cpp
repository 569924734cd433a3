/*
 * Sets the cursor to the system wait shape or the arrow shape.
 */
#include "library/window/Cursors.h"

#include <windows.h>

void SetWaitCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void SetArrowCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
