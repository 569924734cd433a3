/*
 * DirectDraw's table stands until DDInit installs another; DDBackEndTag names whichever runs.
 */
#include "library/draw/DrawBackEnd.h"

const DDBACKENDOPS* g_lpDrawBackEnd = &g_DirectDrawOps;

const char* DDBackEndTag()
{
    switch (DDBackEnd()) {
    case DDBACKEND_DIRECT3D: return "D3D";
    case DDBACKEND_NULL: return "Null";
    default: return "DD";
    }
}
