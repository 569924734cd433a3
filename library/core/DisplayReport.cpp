#include "library/core/DisplayReport.h"

#include <ddraw.h>
#include <initguid.h>
#include <dxdiag.h>
#include <oleauto.h>

#include <cstring>

#include "library/core/Log.h"
#include "library/core/StringUtil.h"

namespace {
const double BYTES_PER_MB = 1048576.0;
const size_t DXDIAG_TEXT_SIZE = 101;  // DxDiag texts are taken up to 100 bytes
const int32_t DDI_UNKNOWN = 99999;

struct UsageRow {
    const char* szSurface;
    const char* szTexture;
    DWORD nUsage;
};
const UsageRow USAGE_ROWS[USAGE_ROW_COUNT] = {
    {"AU-SU", "AU-TE", D3DUSAGE_AUTOGENMIPMAP},
    {"DE-SU", "DE-TE", D3DUSAGE_DEPTHSTENCIL},
    {"DM-SU", "DM-TE", D3DUSAGE_DMAP},
    {"DO-SU", "DO-TE", D3DUSAGE_DONOTCLIP},
    {"DY-SU", "DY-TE", D3DUSAGE_DYNAMIC},
    {"NP-SU", "NP-TE", D3DUSAGE_NPATCHES},
    {"PO-SU", "PO-TE", D3DUSAGE_POINTS},
    {"RT-SU", "RT-TE", D3DUSAGE_RTPATCHES},
    {"RE-SU", "RE-TE", D3DUSAGE_RENDERTARGET},
    {"SO-SU", "SO-TE", D3DUSAGE_SOFTWAREPROCESSING},
    {"WR-SU", "WR-TE", D3DUSAGE_WRITEONLY},
};

// An open DxDiag provider with its root container; released on destruction. COM
// must be initialised around it.
class DxDiagSession {
public:
    DxDiagSession()
    {
        if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                    reinterpret_cast<void**>(&m_pProvider))))
            return;
        DXDIAG_INIT_PARAMS params;
        memset(&params, 0, sizeof params);
        params.dwSize = sizeof params;
        params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
        params.bAllowWHQLChecks = FALSE;
        if (FAILED(m_pProvider->Initialize(&params))) return;
        m_pProvider->GetRootContainer(&m_pRoot);
    }
    ~DxDiagSession()
    {
        if (m_pRoot) m_pRoot->Release();
        if (m_pProvider) m_pProvider->Release();
    }
    DxDiagSession(const DxDiagSession&) = delete;
    DxDiagSession& operator=(const DxDiagSession&) = delete;
    IDxDiagContainer* Root() const { return m_pRoot; }

private:
    IDxDiagProvider* m_pProvider = nullptr;
    IDxDiagContainer* m_pRoot = nullptr;
};

// A child container by name or index, owned by the caller; null when missing.
IDxDiagContainer* ChildByName(IDxDiagContainer* pParent, const wchar_t* szName)
{
    IDxDiagContainer* pChild = nullptr;
    if (!pParent || FAILED(pParent->GetChildContainer(szName, &pChild))) return nullptr;
    return pChild;
}

IDxDiagContainer* ChildByIndex(IDxDiagContainer* pParent, DWORD nIndex)
{
    wchar_t szName[256];
    if (!pParent || FAILED(pParent->EnumChildContainerNames(nIndex, szName, 256))) return nullptr;
    return ChildByName(pParent, szName);
}

DWORD ChildCount(IDxDiagContainer* pParent)
{
    DWORD n = 0;
    if (!pParent || FAILED(pParent->GetNumberOfChildContainers(&n))) return 0;
    return n;
}

// A string property in the ANSI code page (at most 100 bytes); false when it is
// missing, not a string or empty.
bool GetTextProp(IDxDiagContainer* p, const wchar_t* szName, char* szBuf, size_t nSize)
{
    szBuf[0] = '\0';
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(p->GetProp(szName, &v)) && v.vt == VT_BSTR && v.bstrVal) {
        char szAnsi[1024];
        int n = WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, szAnsi, sizeof szAnsi, nullptr, nullptr);
        szAnsi[n > 0 ? sizeof szAnsi - 1 : 0] = '\0';
        BoundedCopy(szBuf, nSize, szAnsi);
    }
    VariantClear(&v);
    return szBuf[0] != '\0';
}

// A boolean property; false when it is missing or not a boolean. DxDiag gives
// VARIANT_TRUE (-1) for true: every non-zero value counts as true.
bool GetBoolProp(IDxDiagContainer* p, const wchar_t* szName, bool& bValue)
{
    VARIANT v;
    VariantInit(&v);
    bool bFound = SUCCEEDED(p->GetProp(szName, &v)) && v.vt == VT_BOOL;
    if (bFound) bValue = v.boolVal != 0;
    VariantClear(&v);
    return bFound;
}

void WriteLine(FILE* fp, const char* format, ...)
{
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    BoundedFormatV(buf, sizeof buf, format, args);
    va_end(args);
    fputs(buf, fp);
}

void WriteSystemContainer(FILE* fp, IDxDiagContainer* pRoot, const DisplayReportState& state)
{
    IDxDiagContainer* pSystem = ChildByName(pRoot, L"DxDiag_SystemInfo");
    char szText[DXDIAG_TEXT_SIZE];
    if (pSystem && GetTextProp(pSystem, L"szDirectXVersionLongEnglish", szText, sizeof szText))
        WriteLine(fp, "%s\n", szText);
    if (pSystem) pSystem->Release();
    if (state.lpD3DDevice)
        WriteLine(fp, "TextureMem : %dMB\n", static_cast<int>(state.lpD3DDevice->GetAvailableTextureMem() >> 20));
}

void WriteCaps(FILE* fp, const DisplayReportState& state, UINT nAdapter)
{
    D3DCAPS9 caps;
    memset(&caps, 0, sizeof caps);
    if (FAILED(state.lpD3D->GetDeviceCaps(nAdapter, state.nDeviceType, &caps))) return;
    WriteLine(fp, "TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
              static_cast<int>(caps.MaxTextureHeight));
    WriteLine(fp, "TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
              static_cast<int>(caps.MaxSimultaneousTextures));
    char szBlock[2048];
    FormatCapsBlock(szBlock, sizeof szBlock, caps);
    fputs(szBlock, fp);
    if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) fputs("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n", fp);
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) fputs("D3DPTEXTURECAPS_POW2\n", fp);
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) fputs("D3DPTEXTURECAPS_SQUAREONLY\n", fp);
}

void WriteFormatTable(FILE* fp, const DisplayReportState& state, UINT nAdapter)
{
    for (int32_t nRow = 0; nRow < USAGE_ROW_COUNT; ++nRow) {
        DWORD nUsage = UsageOfRow(nRow);
        HRESULT hrSurface = state.lpD3D->CheckDeviceFormat(nAdapter, state.nDeviceType, state.nDisplayFormat,
                                                           nUsage, D3DRTYPE_SURFACE, state.nDisplayFormat);
        HRESULT hrTexture = state.lpD3D->CheckDeviceFormat(nAdapter, state.nDeviceType, state.nDisplayFormat,
                                                           nUsage, D3DRTYPE_TEXTURE, state.nDisplayFormat);
        char szLine[128];
        FormatUsageLine(szLine, sizeof szLine, nRow, hrSurface, hrTexture);
        fputs(szLine, fp);
    }
}

void WriteAcceleration(FILE* fp, IDxDiagContainer* pDevice)
{
    static const struct {
        const wchar_t* szProp;
        const char* szYes;
        const char* szNo;
    } ROWS[] = {
        {L"bDDAccelerationEnabled", "DirectDraw : ○\n", "DirectDraw : ×\n"},
        {L"b3DAccelerationEnabled", "Direct3D : ○\n", "Direct3D : ×\n"},
        {L"bAGPEnabled", "AGP : ○\n", "AGP : ×\n"},
    };
    for (const auto& row : ROWS) {
        bool bValue = false;
        if (GetBoolProp(pDevice, row.szProp, bValue)) fputs(bValue ? row.szYes : row.szNo, fp);
    }
}

// The lines of display device i. pDevice is its DxDiag container, or null when
// DxDiag has none: the Direct3D lines are written all the same.
void WriteDevice(FILE* fp, const DisplayReportState& state, UINT nAdapter, IDxDiagContainer* pDevice)
{
    WriteLine(fp, "---デバイス%d\n", static_cast<int>(nAdapter));
    char szText[DXDIAG_TEXT_SIZE];
    if (pDevice && GetTextProp(pDevice, L"szChipType", szText, sizeof szText))
        WriteLine(fp, "Destination : %s\n", szText);
    if (pDevice && GetTextProp(pDevice, L"szDisplayMemoryEnglish", szText, sizeof szText))
        WriteLine(fp, "VRAM : %s\n", szText);
    D3DADAPTER_IDENTIFIER9 id;
    memset(&id, 0, sizeof id);
    if (SUCCEEDED(state.lpD3D->GetAdapterIdentifier(nAdapter, 0, &id))) {
        char szLine[LOG_BUFFER_SIZE];
        id.Driver[sizeof id.Driver - 1] = '\0';
        FormatDriverLine(szLine, sizeof szLine, id.Driver, id.DriverVersion);
        fputs(szLine, fp);
    }
    if (pDevice && GetTextProp(pDevice, L"szDDIVersionEnglish", szText, sizeof szText))
        WriteLine(fp, "DDI : %s\n", szText);
    WriteCaps(fp, state, nAdapter);
    WriteFormatTable(fp, state, nAdapter);
    if (pDevice) WriteAcceleration(fp, pDevice);
}
}  // namespace

DWORD UsageOfRow(int32_t nRow)
{
    return (nRow >= 0 && nRow < USAGE_ROW_COUNT) ? USAGE_ROWS[nRow].nUsage : 0;
}

const char* FormatResultMark(HRESULT hr)
{
    if (SUCCEEDED(hr)) return "○ ";
    if (hr == D3DERR_NOTAVAILABLE) return "× ";
    if (hr == D3DERR_INVALIDCALL) return "？ ";
    return "－ ";
}

size_t FormatUsageLine(char* szBuf, size_t nSize, int32_t nRow, HRESULT hrSurface, HRESULT hrTexture)
{
    if (nRow < 0 || nRow >= USAGE_ROW_COUNT) return BoundedCopy(szBuf, nSize, "");
    const UsageRow& row = USAGE_ROWS[nRow];
    return BoundedFormat(szBuf, nSize, "%s%s%s%s\n", row.szSurface, FormatResultMark(hrSurface), row.szTexture,
                         FormatResultMark(hrTexture));
}

size_t FormatDriverLine(char* szBuf, size_t nSize, const char* szDriver, LARGE_INTEGER nVersion)
{
    DWORD nHigh = static_cast<DWORD>(nVersion.HighPart);
    DWORD nLow = nVersion.LowPart;
    return BoundedFormat(szBuf, nSize, "Driver : %s %1d.%02d.%04d.%04d\n", szDriver ? szDriver : "",
                         static_cast<int>(HIWORD(nHigh)), static_cast<int>(LOWORD(nHigh)),
                         static_cast<int>(HIWORD(nLow)), static_cast<int>(LOWORD(nLow)));
}

// Every field of the capability record in declaration order, floating-point fields
// widened to double, leaving out two: the pixel-shader 2.0 instruction-slot count,
// and the adapter ordinal, which the "---デバイス" line above already gives. The
// format has one conversion fewer than the record has other fields; leaving the
// ordinal out pairs every float with a %f.
size_t FormatCapsBlock(char* szBuf, size_t nSize, const D3DCAPS9& c)
{
    typedef unsigned U;
    return BoundedFormat(szBuf, nSize,
        "%08x %08x %08x %08x %08x %08x %08x %08x\n%08x %08x %08x %08x %08x %08x %08x %08x\n"
        "%08x %08x %08x %08x %08x %08x %08x %08x\n%08x %08x %08x %f %f %f %f %f\n"
        "%f %08x %08x %08x %08x %08x %08x %08x\n%08x %08x %08x %f %08x %08x %08x %08x\n"
        "%08x %08x %08x %f %08x %f %08x %u\n%u %u %08x %08x %08x\n%08x %d %d %d \n%08x %d %d %d \n"
        "%08x %08x %08x %08x %08x\n",
        U(c.DeviceType), U(c.Caps), U(c.Caps2), U(c.Caps3), U(c.PresentationIntervals), U(c.CursorCaps),
        U(c.DevCaps), U(c.PrimitiveMiscCaps),
        U(c.RasterCaps), U(c.ZCmpCaps), U(c.SrcBlendCaps), U(c.DestBlendCaps), U(c.AlphaCmpCaps), U(c.ShadeCaps),
        U(c.TextureCaps), U(c.TextureFilterCaps),
        U(c.CubeTextureFilterCaps), U(c.VolumeTextureFilterCaps), U(c.TextureAddressCaps),
        U(c.VolumeTextureAddressCaps), U(c.LineCaps), U(c.MaxTextureWidth), U(c.MaxTextureHeight),
        U(c.MaxVolumeExtent),
        U(c.MaxTextureRepeat), U(c.MaxTextureAspectRatio), U(c.MaxAnisotropy), double(c.MaxVertexW),
        double(c.GuardBandLeft), double(c.GuardBandTop), double(c.GuardBandRight), double(c.GuardBandBottom),
        double(c.ExtentsAdjust), U(c.StencilCaps), U(c.FVFCaps), U(c.TextureOpCaps), U(c.MaxTextureBlendStages),
        U(c.MaxSimultaneousTextures), U(c.VertexProcessingCaps), U(c.MaxActiveLights),
        U(c.MaxUserClipPlanes), U(c.MaxVertexBlendMatrices), U(c.MaxVertexBlendMatrixIndex),
        double(c.MaxPointSize), U(c.MaxPrimitiveCount), U(c.MaxVertexIndex), U(c.MaxStreams),
        U(c.MaxStreamStride),
        U(c.VertexShaderVersion), U(c.MaxVertexShaderConst), U(c.PixelShaderVersion),
        double(c.PixelShader1xMaxValue), U(c.DevCaps2), double(c.MaxNpatchTessellationLevel), U(c.Reserved5),
        U(c.MasterAdapterOrdinal),
        U(c.AdapterOrdinalInGroup), U(c.NumberOfAdaptersInGroup), U(c.DeclTypes), U(c.NumSimultaneousRTs),
        U(c.StretchRectFilterCaps),
        U(c.VS20Caps.Caps), int(c.VS20Caps.DynamicFlowControlDepth), int(c.VS20Caps.NumTemps),
        int(c.VS20Caps.StaticFlowControlDepth),
        U(c.PS20Caps.Caps), int(c.PS20Caps.DynamicFlowControlDepth), int(c.PS20Caps.NumTemps),
        int(c.PS20Caps.StaticFlowControlDepth),
        U(c.VertexTextureFilterCaps), U(c.MaxVShaderInstructionsExecuted), U(c.MaxPShaderInstructionsExecuted),
        U(c.MaxVertexShader30InstructionSlots), U(c.MaxPixelShader30InstructionSlots));
}

int32_t ParseDDIVersion(const char* szText)
{
    if (!szText) return DDI_UNKNOWN;
    int32_t n = 0;
    for (const char* p = szText; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > DDI_UNKNOWN) return DDI_UNKNOWN;  // no real version is that long
    }
    return n == 0 ? DDI_UNKNOWN : n;
}

int32_t GetDDIVersion()
{
    if (FAILED(CoInitialize(nullptr))) return 0;
    int32_t nVersion = DDI_UNKNOWN;
    {
        DxDiagSession session;
        IDxDiagContainer* pDevices = ChildByName(session.Root(), L"DxDiag_DisplayDevices");
        IDxDiagContainer* pFirst = ChildCount(pDevices) > 0 ? ChildByIndex(pDevices, 0) : nullptr;
        char szText[DXDIAG_TEXT_SIZE];
        if (pFirst && GetTextProp(pFirst, L"szDDIVersionEnglish", szText, sizeof szText))
            nVersion = ParseDDIVersion(szText);
        if (pFirst) pFirst->Release();
        if (pDevices) pDevices->Release();
    }
    CoUninitialize();
    return nVersion;
}

int32_t ReportDirect3DInfo(FILE* fp, const DisplayReportState& state)
{
    if (!state.lpD3D) return 0;
    if (FAILED(CoInitialize(nullptr))) return 0;
    {
        DxDiagSession session;
        WriteSystemContainer(fp, session.Root(), state);
        IDxDiagContainer* pDevices = ChildByName(session.Root(), L"DxDiag_DisplayDevices");
        // Without DxDiag's device list the adapters of Direct3D are described.
        DWORD nCount = pDevices ? ChildCount(pDevices) : state.lpD3D->GetAdapterCount();
        for (DWORD i = 0; i < nCount; ++i) {
            IDxDiagContainer* pDevice = ChildByIndex(pDevices, i);
            WriteDevice(fp, state, i, pDevice);
            if (pDevice) pDevice->Release();
        }
        if (pDevices) pDevices->Release();
    }
    CoUninitialize();
    return 1;
}

int32_t ReportDisplayInfo(const DisplayReportState& state)
{
    const char* szPath = ReportLogPath();
    FILE* fp = szPath[0] ? fopen(szPath, "rt+") : nullptr;
    if (!fp) return 0;
    fseek(fp, 0, SEEK_END);
    fputs(state.bWindowMode ? "Mode : Window\n" : "Mode : Fullscreen\n", fp);
    fprintf(fp, "Bpp : %d\n", static_cast<int>(state.nBpp));
    if (state.lpDD) {
        DDSCAPS2 caps;
        memset(&caps, 0, sizeof caps);
        caps.dwCaps = DDSCAPS_VIDEOMEMORY;
        DWORD nTotal = 0, nFree = 0;
        state.lpDD->GetAvailableVidMem(&caps, &nTotal, &nFree);
        fprintf(fp, "VRAM Total : %.3fMB\n", nTotal / BYTES_PER_MB);
        fprintf(fp, "VRAM Free : %.3fMB\n", nFree / BYTES_PER_MB);
        DWORD nRate = 0;
        state.lpDD->GetMonitorFrequency(&nRate);
        fprintf(fp, "RR : %u\n", static_cast<unsigned>(nRate));
    }
    if (state.lpD3D) ReportDirect3DInfo(fp, state);
    fclose(fp);
    return 1;
}
