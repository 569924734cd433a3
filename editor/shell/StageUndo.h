#pragma once
// StageUndo: the snapshots of the stage's placed objects that undo and redo step
// through. Setup rebuilds empty buffers for the stage's undo depth and size.
#include <cstdint>

class StageUndo {
public:
    // Empty buffers for nDepth levels of a stage of nStride x nHeight cells; every
    // earlier level is lost.
    void Setup(int32_t nDepth, int32_t nStride, int32_t nHeight);

    int32_t m_nUndoCount = 0;
    int32_t m_nRedoCount = 0;
};
