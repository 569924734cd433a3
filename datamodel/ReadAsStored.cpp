#include "datamodel/ReadAsStored.h"

namespace {
// Per thread: the stage-loading thread reads project files while the game thread
// may read a save.
thread_local int32_t AsStoredDepth = 0;
}  // namespace

ReadAsStoredScope::ReadAsStoredScope()
{
    ++AsStoredDepth;
}

ReadAsStoredScope::~ReadAsStoredScope()
{
    --AsStoredDepth;
}

bool ReadingAsStored()
{
    return AsStoredDepth > 0;
}
