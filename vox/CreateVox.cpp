/*
 * Exports the C entry points: CreateVox allocates a player, giving null when memory is short;
 * VoxDecodeAll gives -1 for a null object.
 */
#include "vox/Vox.h"

#include <new>

#include "vox/VoxExtras.h"
#include "vox/VoxInstance.h"
#include "vox/VoxReport.h"

extern "C" VoxObject* CreateVox(void)
{
    return new (std::nothrow) VoxInstance();
}

extern "C" void VoxSetReport(VoxReportProc pfnReport)
{
    SetVoxReportProc(pfnReport);
}

extern "C" int32_t VoxDecodeAll(VoxObject* lpVox)
{
    return lpVox ? static_cast<VoxInstance*>(lpVox)->DecodeAll() : -1;
}
