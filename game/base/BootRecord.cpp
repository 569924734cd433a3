/*
 * Registers the record's two int32 fields, draw mode then dialog flag, for its stream.
 */
#include "game/base/BootRecord.h"

BootRecord::BootRecord()
{
    RegisterFields(DATA_VERSION);
}

void BootRecord::RegisterFields(int32_t)
{
    ClearFields();
    AddField4(&nDrawMode, 1);
    AddField4(&bNoDialog, 1);
}
