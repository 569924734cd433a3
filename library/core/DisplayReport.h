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
#include <string>
#include <vector>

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
// The same, but DxDiag (a second or more) is asked on a thread of its own, a part
// that only measures (ReportTask.h: it waits at the measuring gate): the Direct3D
// lines take their place after the mode lines when it has answered, and the lines
// written meanwhile wait behind them (WaitReportTasks waits for it). What Direct3D
// itself answers is asked at once, on the caller's thread.
int32_t ReportDisplayInfoInBackground(const DisplayReportState& state);

// The Direct3D and DxDiag lines into fp. 1 when the DxDiag part ran; 0 when there
// is no Direct3D state or COM cannot be initialised.
int32_t ReportDirect3DInfo(FILE* fp, const DisplayReportState& state);

const int32_t USAGE_ROW_COUNT = 11;  // rows of the format table

// What the Direct3D lines say, asked apart: Direct3D's answers for each adapter,
// and DxDiag's texts for each display device.
struct AdapterFacts {
    bool bIdentifier = false;
    std::string strDriver;
    LARGE_INTEGER nDriverVersion = {};
    bool bCaps = false;
    D3DCAPS9 caps;
    HRESULT hrSurface[USAGE_ROW_COUNT] = {};  // the format table's rows
    HRESULT hrTexture[USAGE_ROW_COUNT] = {};
};
struct Direct3DFacts {
    bool bDirect3D = false;  // a Direct3D state was there
    bool bTextureMem = false;
    int32_t nTextureMemMB = 0;
    std::vector<AdapterFacts> adapters;
};
const int32_t DXDIAG_ACCELERATION_COUNT = 3;  // DirectDraw, Direct3D, AGP
struct DxDiagDeviceFacts {
    bool bFound = false;
    std::string strChip, strMemory, strDDI;  // "" when missing
    int8_t nAcceleration[DXDIAG_ACCELERATION_COUNT] = {-1, -1, -1};  // -1 missing, 0 no, 1 yes
};
struct DxDiagFacts {
    bool bComReady = false;  // COM could be initialised
    std::string strDirectXVersion;
    bool bDeviceList = false;
    std::vector<DxDiagDeviceFacts> devices;
};
// Direct3D's answers; asked on the thread that owns the device.
Direct3DFacts QueryDirect3DFacts(const DisplayReportState& state);
// DxDiag's answers (slow); any thread.
DxDiagFacts QueryDxDiagFacts();
// The Direct3D and DxDiag lines; "" without a Direct3D state or without COM.
std::string FormatDirect3DInfo(const Direct3DFacts& d3d, const DxDiagFacts& dx);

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

DWORD UsageOfRow(int32_t nRow);
