#pragma once
// The display lines of the report log (screen mode, video memory, refresh rate and,
// under Direct3D, a description of every display device through DxDiag), and the
// display driver's DDI version. The drawing layer hands in its state; the lines of
// each step are formatted by the small functions below, so they are checked with
// fixed inputs.
#include <windows.h>
#include <d3d9.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct IDirectDraw7;

// What the report needs of the drawing layer. The drawing layer fills it from its
// own state; ReportDisplayInfo without arguments is the drawing layer's, which
// passes that state here.
struct DisplayReportState {
    bool bWindowMode;
    int32_t nBpp;
    IDirectDraw7* lpDD;                 // the DirectDraw object; null without one
    IDirect3D9* lpD3D;                  // the Direct3D state; null without one
    IDirect3DDevice9* lpD3DDevice;      // its device (may be null)
    UINT nAdapter;                      // adapter in use
    D3DDEVTYPE nDeviceType;             // device type in use
    D3DFORMAT nDisplayFormat;           // display format in use
};

// Appends the display lines to the report log; 0 when it cannot be opened.
int32_t ReportDisplayInfo(const DisplayReportState& state);

// The Direct3D and DxDiag lines into fp. 1 when the DxDiag part ran; 0 when there
// is no Direct3D state or COM cannot be initialised.
int32_t ReportDirect3DInfo(FILE* fp, const DisplayReportState& state);

// The DDI version of the first display device by DxDiag: 99999 when it cannot be
// determined, 0 when COM cannot be initialised.
int32_t GetDDIVersion();
// The leading decimal digits of a DDI text; 99999 for none or 0.
int32_t ParseDDIVersion(const char* szText);

// Line formatters. Each writes one line or block with its "\n" into szBuf (nSize
// bytes, always terminated) and returns the length.
size_t FormatDriverLine(char* szBuf, size_t nSize, const char* szDriver, LARGE_INTEGER nVersion);
size_t FormatCapsBlock(char* szBuf, size_t nSize, const D3DCAPS9& caps);
// One row of the format table: row 0 to 10 (AU, DE, ... WR) and the results of the
// surface and texture tests.
size_t FormatUsageLine(char* szBuf, size_t nSize, int32_t nRow, HRESULT hrSurface, HRESULT hrTexture);
const char* FormatResultMark(HRESULT hr);

const int32_t USAGE_ROW_COUNT = 11;
DWORD UsageOfRow(int32_t nRow);
