#include "editor/shell/StageUndo.h"

void StageUndo::Setup(int32_t, int32_t, int32_t)
{
    // No level is kept yet: the counts are all the stage window shows.
    m_nUndoCount = 0;
    m_nRedoCount = 0;
}
