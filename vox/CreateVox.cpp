#include "vox/Vox.h"

#include <new>

#include "vox/VoxInstance.h"

extern "C" VoxObject* CreateVox(void)
{
    return new (std::nothrow) VoxInstance();
}
