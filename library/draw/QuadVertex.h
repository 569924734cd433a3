#pragma once
// The vertex of every quad Direct3D draws: blits, fills, fades and effect quads.
#include <windows.h>
#include <d3d9.h>

// x, y, z, rhw, a diffuse ARGB colour and one pair of texture co-ordinates (vertex
// format 0x144, 28 bytes).
struct QUADVERTEX {
    float x, y, z, rhw;
    DWORD nDiffuse;
    float u, v;
};
const DWORD QUADVERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The vertex buffer of a surface: the four corners of one quad (112 bytes).
const UINT QUAD_BYTES = 4 * sizeof(QUADVERTEX);
