/*
 * Collects display facts from DirectDraw, Direct3D 9 and DxDiag and turns them into report-log
 * text. The Query functions fill plain fact structures, one AdapterFacts per Direct3D adapter and
 * one DxDiagDeviceFacts per DxDiag display device, and FormatDirect3DInfo pairs entry i of both
 * lists into the lines of device i, using placeholder facts where one list is shorter. Each DxDiag
 * query initialises COM, opens its own DxDiagSession in an inner scope and uninitialises COM once
 * the session is gone. ReportDisplayInfo queries and writes in one go;
 * ReportDisplayInfoInBackground writes the mode lines at once and leaves the Direct3D and DxDiag
 * text to a report task.
 */
#include "library/core/DisplayReport.h"

#include <ddraw.h>
#include <initguid.h>
#include <dxdiag.h>
#include <oleauto.h>

#include <cstdarg>
#include <cstring>

#include "library/core/Log.h"
#include "library/core/ReportTask.h"
#include "library/core/StringUtil.h"

namespace {
// Divisor for the VRAM lines: 3145728 bytes print as 3.000MB.
const double BYTES_PER_MB = 1048576.0;
const size_t DXDIAG_TEXT_SIZE = 101;  // DxDiag texts are taken up to 100 bytes
// The answer of ParseDDIVersion and GetDDIVersion when no version number can be read, and the cap
// on a parsed number.
const int32_t DDI_UNKNOWN = 99999;

// One format-check line: its two labels and the usage flag tested for a surface and for a texture.
struct UsageRow {
    const char* szSurface;
    const char* szTexture;
    DWORD nUsage;
};
// Indexed by row number in UsageOfRow and FormatUsageLine; QueryAdapterFacts stores its two
// results for each row at the same index.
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
    // Any failed step leaves Root() null; every helper below takes a null container and answers
    // nothing, so the caller then just gets empty facts.
    DxDiagSession()
    {
        if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                    reinterpret_cast<void**>(&m_pProvider))))
            return;
        DXDIAG_INIT_PARAMS params;
        memset(&params, 0, sizeof params);
        params.dwSize = sizeof params;
        // The header version of the DirectX 9 SDK; WHQL checks are left out.
        params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
        params.bAllowWHQLChecks = FALSE;
        if (FAILED(m_pProvider->Initialize(&params))) return;
        // A failure here leaves m_pRoot null while the provider is still held, and the destructor
        // releases it.
        m_pProvider->GetRootContainer(&m_pRoot);
    }
    ~DxDiagSession()
    {
        // The root is released before the provider that made it.
        if (m_pRoot) m_pRoot->Release();
        if (m_pProvider) m_pProvider->Release();
    }
    // A copy would release both interfaces a second time.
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
    // The child comes with its own reference, which the caller releases.
    if (!pParent || FAILED(pParent->GetChildContainer(szName, &pChild))) return nullptr;
    return pChild;
}

IDxDiagContainer* ChildByIndex(IDxDiagContainer* pParent, DWORD nIndex)
{
    wchar_t szName[256];
    // Takes the name at nIndex, up to 256 wide characters, then opens the child by that name.
    if (!pParent || FAILED(pParent->EnumChildContainerNames(nIndex, szName, 256))) return nullptr;
    return ChildByName(pParent, szName);
}

DWORD ChildCount(IDxDiagContainer* pParent)
{
    DWORD n = 0;
    // Zero for a null container or a failed count, so a loop over the children runs no times.
    if (!pParent || FAILED(pParent->GetNumberOfChildContainers(&n))) return 0;
    return n;
}

// A string property in the ANSI code page (at most 100 bytes); false when it is
// missing, not a string or empty.
bool GetTextProp(IDxDiagContainer* p, const wchar_t* szName, char* szBuf, size_t nSize)
{
    // Emptied first: every path that copies no text answers false.
    szBuf[0] = '\0';
    VARIANT v;
    // VariantClear at the end frees the BSTR whatever GetProp put in.
    VariantInit(&v);
    if (SUCCEEDED(p->GetProp(szName, &v)) && v.vt == VT_BSTR && v.bstrVal) {
        char szAnsi[1024];
        // A length of -1 converts through the terminator, so n counts it; a text too long for 1024
        // bytes fails with n = 0.
        int n = WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, szAnsi, sizeof szAnsi, nullptr, nullptr);
        // On success the last byte is forced to a terminator; on failure the buffer starts with
        // one, so the property reads as empty.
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
    // A property of another type counts as missing and leaves bValue untouched.
    bool bFound = SUCCEEDED(p->GetProp(szName, &v)) && v.vt == VT_BOOL;
    if (bFound) bValue = v.boolVal != 0;
    VariantClear(&v);
    return bFound;
}

void AppendLine(std::string& out, const char* format, ...)
{
    // Each line is formatted within LOG_BUFFER_SIZE bytes before it is appended.
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    BoundedFormatV(buf, sizeof buf, format, args);
    va_end(args);
    out += buf;
}

std::string TextProp(IDxDiagContainer* p, const wchar_t* szName)
{
    char szText[DXDIAG_TEXT_SIZE];
    // A null container or a missing or empty text gives an empty string, which AppendDevice takes
    // as no line to write.
    return p && GetTextProp(p, szName, szText, sizeof szText) ? std::string(szText) : std::string();
}

// A boolean of DxDiag as DxDiagDeviceFacts keeps it.
int8_t BoolProp(IDxDiagContainer* p, const wchar_t* szName)
{
    bool bValue = false;
    // -1 stands for unknown, then 1 or 0; AppendAcceleration writes no line for -1.
    if (!p || !GetBoolProp(p, szName, bValue)) return -1;
    return bValue ? 1 : 0;
}

// Order of nAcceleration: DirectDraw, Direct3D, AGP, the same as the rows of AppendAcceleration.
const wchar_t* const ACCELERATION_PROPS[DXDIAG_ACCELERATION_COUNT] = {L"bDDAccelerationEnabled",
                                                                      L"b3DAccelerationEnabled", L"bAGPEnabled"};

DxDiagDeviceFacts DeviceFacts(IDxDiagContainer* pDevice)
{
    DxDiagDeviceFacts facts;
    // A null device still yields facts: bFound false, empty texts and every acceleration -1.
    facts.bFound = pDevice != nullptr;
    facts.strChip = TextProp(pDevice, L"szChipType");
    facts.strMemory = TextProp(pDevice, L"szDisplayMemoryEnglish");
    facts.strDDI = TextProp(pDevice, L"szDDIVersionEnglish");
    for (int32_t i = 0; i < DXDIAG_ACCELERATION_COUNT; ++i) facts.nAcceleration[i] = BoolProp(pDevice, ACCELERATION_PROPS[i]);
    return facts;
}

AdapterFacts QueryAdapterFacts(const DisplayReportState& state, UINT nAdapter)
{
    AdapterFacts facts;
    D3DADAPTER_IDENTIFIER9 id;
    memset(&id, 0, sizeof id);
    // Flags 0 asks for the identifier without a WHQL check.
    if (SUCCEEDED(state.lpD3D->GetAdapterIdentifier(nAdapter, 0, &id))) {
        // The driver name is cut at the array's end in case it comes unterminated.
        id.Driver[sizeof id.Driver - 1] = '\0';
        facts.bIdentifier = true;
        facts.strDriver = id.Driver;
        facts.nDriverVersion = id.DriverVersion;
    }
    // Zeroed first, so a failed GetDeviceCaps leaves zeros behind and bCaps stays false.
    memset(&facts.caps, 0, sizeof facts.caps);
    facts.bCaps = SUCCEEDED(state.lpD3D->GetDeviceCaps(nAdapter, state.nDeviceType, &facts.caps));
    // Each usage flag is checked for a surface and for a texture, with the display format as both
    // adapter and resource format.
    for (int32_t nRow = 0; nRow < USAGE_ROW_COUNT; ++nRow) {
        const DWORD nUsage = UsageOfRow(nRow);
        facts.hrSurface[nRow] = state.lpD3D->CheckDeviceFormat(nAdapter, state.nDeviceType, state.nDisplayFormat,
                                                               nUsage, D3DRTYPE_SURFACE, state.nDisplayFormat);
        facts.hrTexture[nRow] = state.lpD3D->CheckDeviceFormat(nAdapter, state.nDeviceType, state.nDisplayFormat,
                                                               nUsage, D3DRTYPE_TEXTURE, state.nDisplayFormat);
    }
    return facts;
}

// What Direct3D answers for an adapter it does not have.
AdapterFacts MissingAdapterFacts()
{
    AdapterFacts facts;
    memset(&facts.caps, 0, sizeof facts.caps);
    // Every row then prints the invalid-call mark for both kinds.
    for (int32_t nRow = 0; nRow < USAGE_ROW_COUNT; ++nRow) facts.hrSurface[nRow] = facts.hrTexture[nRow] = D3DERR_INVALIDCALL;
    return facts;
}

void AppendCaps(std::string& out, const AdapterFacts& adapter)
{
    // Nothing when GetDeviceCaps failed.
    if (!adapter.bCaps) return;
    const D3DCAPS9& caps = adapter.caps;
    AppendLine(out, "TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
               static_cast<int>(caps.MaxTextureHeight));
    AppendLine(out, "TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
               static_cast<int>(caps.MaxSimultaneousTextures));
    char szBlock[2048];
    FormatCapsBlock(szBlock, sizeof szBlock, caps);
    out += szBlock;
    // Three capability bits are spelled out after the hex block.
    if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) out += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) out += "D3DPTEXTURECAPS_POW2\n";
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) out += "D3DPTEXTURECAPS_SQUAREONLY\n";
}

void AppendAcceleration(std::string& out, const DxDiagDeviceFacts& device)
{
    static const struct {
        const char* szYes;
        const char* szNo;
    } ROWS[DXDIAG_ACCELERATION_COUNT] = {
        {"DirectDraw : ○\n", "DirectDraw : ×\n"},
        {"Direct3D : ○\n", "Direct3D : ×\n"},
        {"AGP : ○\n", "AGP : ×\n"},
    };
    for (int32_t i = 0; i < DXDIAG_ACCELERATION_COUNT; ++i) {
        // Unknown (-1) writes nothing; 1 and 0 pick the ○ or × line.
        if (device.nAcceleration[i] >= 0) out += device.nAcceleration[i] ? ROWS[i].szYes : ROWS[i].szNo;
    }
}

// The lines of display device i: DxDiag's texts where it has the device, the
// Direct3D lines in any case.
void AppendDevice(std::string& out, UINT nAdapter, const AdapterFacts& adapter, const DxDiagDeviceFacts& device)
{
    // The header carries the index shared by the adapter and the DxDiag device.
    AppendLine(out, "---デバイス%d\n", static_cast<int>(nAdapter));
    if (!device.strChip.empty()) AppendLine(out, "Destination : %s\n", device.strChip.c_str());
    if (!device.strMemory.empty()) AppendLine(out, "VRAM : %s\n", device.strMemory.c_str());
    // The driver line needs the adapter identifier; a placeholder adapter has none.
    if (adapter.bIdentifier) {
        char szLine[LOG_BUFFER_SIZE];
        FormatDriverLine(szLine, sizeof szLine, adapter.strDriver.c_str(), adapter.nDriverVersion);
        out += szLine;
    }
    if (!device.strDDI.empty()) AppendLine(out, "DDI : %s\n", device.strDDI.c_str());
    AppendCaps(out, adapter);
    // The usage lines are always written, also for a placeholder adapter, whose rows all carry the
    // invalid-call mark.
    for (int32_t nRow = 0; nRow < USAGE_ROW_COUNT; ++nRow) {
        char szLine[128];
        FormatUsageLine(szLine, sizeof szLine, nRow, adapter.hrSurface[nRow], adapter.hrTexture[nRow]);
        out += szLine;
    }
    AppendAcceleration(out, device);
}
}  // namespace

DWORD UsageOfRow(int32_t nRow)
{
    // 0, no usage flag, for a row outside the table.
    return (nRow >= 0 && nRow < USAGE_ROW_COUNT) ? USAGE_ROWS[nRow].nUsage : 0;
}

const char* FormatResultMark(HRESULT hr)
{
    // Success, not available, invalid call and any other failure each get their own mark, followed
    // by a space.
    if (SUCCEEDED(hr)) return "○ ";
    if (hr == D3DERR_NOTAVAILABLE) return "× ";
    if (hr == D3DERR_INVALIDCALL) return "？ ";
    return "－ ";
}

size_t FormatUsageLine(char* szBuf, size_t nSize, int32_t nRow, HRESULT hrSurface, HRESULT hrTexture)
{
    // A row outside the table gives an empty line without a newline.
    if (nRow < 0 || nRow >= USAGE_ROW_COUNT) return BoundedCopy(szBuf, nSize, "");
    const UsageRow& row = USAGE_ROWS[nRow];
    return BoundedFormat(szBuf, nSize, "%s%s%s%s\n", row.szSurface, FormatResultMark(hrSurface), row.szTexture,
                         FormatResultMark(hrTexture));
}

size_t FormatDriverLine(char* szBuf, size_t nSize, const char* szDriver, LARGE_INTEGER nVersion)
{
    DWORD nHigh = static_cast<DWORD>(nVersion.HighPart);
    DWORD nLow = nVersion.LowPart;
    // The 64-bit version prints as four 16-bit parts, high to low: HighPart 0x00060014 and LowPart
    // 0x000A1234 give 6.20.0010.4660. A null driver name prints as empty.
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
    // Unsigned fields go through U to match %08x and %u; the flow-control and temp counts go as
    // int for %d.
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
    // Reads the leading decimal digits only: "9" gives 9, "11.1" gives 11, and text without a
    // leading digit, or with only zeros, gives DDI_UNKNOWN.
    if (!szText) return DDI_UNKNOWN;
    int32_t n = 0;
    for (const char* p = szText; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // Stopping here also keeps n from overflowing int32_t.
        if (n > DDI_UNKNOWN) return DDI_UNKNOWN;  // no real version is that long
    }
    return n == 0 ? DDI_UNKNOWN : n;
}

int32_t GetDDIVersion()
{
    // S_FALSE (COM already initialised on this thread) counts as success, and each success is
    // balanced by the CoUninitialize below; 0 when COM cannot start.
    if (FAILED(CoInitialize(nullptr))) return 0;
    int32_t nVersion = DDI_UNKNOWN;
    {
        DxDiagSession session;
        IDxDiagContainer* pDevices = ChildByName(session.Root(), L"DxDiag_DisplayDevices");
        // Only the first display device is read.
        IDxDiagContainer* pFirst = ChildCount(pDevices) > 0 ? ChildByIndex(pDevices, 0) : nullptr;
        char szText[DXDIAG_TEXT_SIZE];
        if (pFirst && GetTextProp(pFirst, L"szDDIVersionEnglish", szText, sizeof szText))
            nVersion = ParseDDIVersion(szText);
        // Both containers were handed out with their own references.
        if (pFirst) pFirst->Release();
        if (pDevices) pDevices->Release();
    }
    CoUninitialize();
    return nVersion;
}

Direct3DFacts QueryDirect3DFacts(const DisplayReportState& state)
{
    Direct3DFacts facts;
    // Without Direct3D every flag stays false and no adapter is listed.
    if (!state.lpD3D) return facts;
    facts.bDirect3D = true;
    if (state.lpD3DDevice) {
        facts.bTextureMem = true;
        // Bytes to whole megabytes, rounded down: 268435456 gives 256.
        facts.nTextureMemMB = static_cast<int32_t>(state.lpD3DDevice->GetAvailableTextureMem() >> 20);
    }
    const UINT nCount = state.lpD3D->GetAdapterCount();
    // One entry per adapter Direct3D counts, in its order.
    for (UINT i = 0; i < nCount; ++i) facts.adapters.push_back(QueryAdapterFacts(state, i));
    return facts;
}

DxDiagFacts QueryDxDiagFacts()
{
    DxDiagFacts facts;
    if (FAILED(CoInitialize(nullptr))) return facts;
    // Set only once COM is up; FormatDirect3DInfo writes nothing without it.
    facts.bComReady = true;
    {
        // The same inner scope as in GetDDIVersion: every release happens before CoUninitialize.
        DxDiagSession session;
        IDxDiagContainer* pSystem = ChildByName(session.Root(), L"DxDiag_SystemInfo");
        facts.strDirectXVersion = TextProp(pSystem, L"szDirectXVersionLongEnglish");
        if (pSystem) pSystem->Release();
        IDxDiagContainer* pDevices = ChildByName(session.Root(), L"DxDiag_DisplayDevices");
        // A list that exists but is empty still counts: FormatDirect3DInfo then describes no
        // device.
        facts.bDeviceList = pDevices != nullptr;
        const DWORD nCount = ChildCount(pDevices);
        for (DWORD i = 0; i < nCount; ++i) {
            IDxDiagContainer* pDevice = ChildByIndex(pDevices, i);
            // A device that fails to open is still listed, as unfound facts, so index i keeps
            // matching adapter i.
            facts.devices.push_back(DeviceFacts(pDevice));
            if (pDevice) pDevice->Release();
        }
        if (pDevices) pDevices->Release();
    }
    CoUninitialize();
    return facts;
}

std::string FormatDirect3DInfo(const Direct3DFacts& d3d, const DxDiagFacts& dx)
{
    std::string out;
    // Empty when Direct3D is missing or COM could not start.
    if (!d3d.bDirect3D || !dx.bComReady) return out;
    if (!dx.strDirectXVersion.empty()) AppendLine(out, "%s\n", dx.strDirectXVersion.c_str());
    if (d3d.bTextureMem) AppendLine(out, "TextureMem : %dMB\n", static_cast<int>(d3d.nTextureMemMB));
    // Without DxDiag's device list the adapters of Direct3D are described.
    const size_t nCount = dx.bDeviceList ? dx.devices.size() : d3d.adapters.size();
    // Example: two adapters and a DxDiag list of one device describe device 0 only; with no list
    // at all, both adapters are described with placeholder DxDiag facts.
    const AdapterFacts missingAdapter = MissingAdapterFacts();
    const DxDiagDeviceFacts missingDevice;
    for (size_t i = 0; i < nCount; ++i) {
        AppendDevice(out, static_cast<UINT>(i), i < d3d.adapters.size() ? d3d.adapters[i] : missingAdapter,
                     i < dx.devices.size() ? dx.devices[i] : missingDevice);
    }
    return out;
}

int32_t ReportDirect3DInfo(FILE* fp, const DisplayReportState& state)
{
    // 0 and nothing written without Direct3D or when COM cannot start; otherwise the whole text
    // goes to fp.
    if (!state.lpD3D) return 0;
    const Direct3DFacts d3d = QueryDirect3DFacts(state);
    const DxDiagFacts dx = QueryDxDiagFacts();
    if (!dx.bComReady) return 0;
    fputs(FormatDirect3DInfo(d3d, dx).c_str(), fp);
    return 1;
}

namespace {
// Mode and depth, and DirectDraw's video memory and refresh rate.
std::string DisplayModeLines(const DisplayReportState& state)
{
    std::string out = state.bWindowMode ? "Mode : Window\n" : "Mode : Fullscreen\n";
    AppendLine(out, "Bpp : %d\n", static_cast<int>(state.nBpp));
    // Without DirectDraw only the mode and depth lines are written.
    if (state.lpDD) {
        DDSCAPS2 caps;
        memset(&caps, 0, sizeof caps);
        caps.dwCaps = DDSCAPS_VIDEOMEMORY;
        // The results of GetAvailableVidMem and GetMonitorFrequency are not checked, so a failed
        // call prints the starting zeros.
        DWORD nTotal = 0, nFree = 0;
        state.lpDD->GetAvailableVidMem(&caps, &nTotal, &nFree);
        AppendLine(out, "VRAM Total : %.3fMB\n", nTotal / BYTES_PER_MB);
        AppendLine(out, "VRAM Free : %.3fMB\n", nFree / BYTES_PER_MB);
        DWORD nRate = 0;
        state.lpDD->GetMonitorFrequency(&nRate);
        AppendLine(out, "RR : %u\n", static_cast<unsigned>(nRate));
    }
    return out;
}
}  // namespace

int32_t ReportDisplayInfo(const DisplayReportState& state)
{
    // An empty text is written first: when that write answers 0, nothing is queried and the answer
    // is 0.
    if (!ReportLogText("")) return 0;
    std::string out = DisplayModeLines(state);
    // The Direct3D part is appended only when Direct3D exists; the answer is that of writing the
    // whole text.
    if (state.lpD3D) out += FormatDirect3DInfo(QueryDirect3DFacts(state), QueryDxDiagFacts());
    return ReportLogText(out.c_str());
}

int32_t ReportDisplayInfoInBackground(const DisplayReportState& state)
{
    // The mode lines are written at once, before the slow part.
    if (!ReportLogText(DisplayModeLines(state).c_str())) return 0;
    // Without Direct3D there is no task to start.
    if (!state.lpD3D) return 1;
    const Direct3DFacts d3d = QueryDirect3DFacts(state);
    // A Game ended before DxDiag has answered reports what Direct3D itself tells.
    DxDiagFacts withoutDxDiag;
    // COM marked ready but no device list: the fallback text describes each Direct3D adapter
    // without DxDiag lines.
    withoutDxDiag.bComReady = true;
    // The task's code uses only its own copy of the Direct3D facts and a fresh DxDiag query, never
    // state.
    StartReportTask(
        // DxDiag waits at the measuring gate: under Wine it holds Direct3D's lock
        // for as long as it looks at the display, and would stop the drawing.
        [d3d]() { return FormatDirect3DInfo(d3d, QueryDxDiagFacts()); }, true,
        FormatDirect3DInfo(d3d, withoutDxDiag));
    // 1 once the mode lines are written.
    return 1;
}
