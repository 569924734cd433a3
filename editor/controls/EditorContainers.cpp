#include "editor/controls/EditorContainers.h"

#include <windows.h>

#include "library/core/AppState.h"

void EditorBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    WriteBadIndexReport(cKind, nIndex, nSize, nElementSize);
    // The frame's WM_DESTROY ends the message loop: the Editor shuts down without
    // asking, and the caller runs on with the element it gets until then.
    if (MainWindowHandle) DestroyWindow(MainWindowHandle);
}

bool EndEditorBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize)
{
    EditorBadIndex(cKind, nIndex, nSize, nElementSize);
    return true;
}

void InstallEditorBadIndexEnding()
{
    SetBadIndexEnding(BadIndexEnding{EditorBadIndex, true});
}
