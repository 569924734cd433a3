#pragma once
// The wait cursor around the Editor's long operations, and the arrow after them.
void SetWaitCursor();
void SetArrowCursor();
