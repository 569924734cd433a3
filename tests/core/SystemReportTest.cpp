/*
 * Tests the machine report in two kinds. Pure formatting helpers for the OS name, version
 * comparison, disk cap and the Direct3D table rows, driver lines, caps blocks and device text are
 * given fixed inputs and compared with exact text. The log tests run in a temporary folder and
 * read Report_Test.txt back as lines; some write through a FILE* opened on that log, others open
 * it themselves and write nothing when it is missing. The background report is complete only after
 * WaitReportTasks, and the last test queries the machine the tests run on.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/DisplayReport.h"
#include "library/core/Log.h"
#include "library/core/ReportTask.h"
#include "library/core/SystemReport.h"
#include "tests/support/TestSupport.h"

using kstest::SplitLines;

namespace {

// Fills only the platform, version numbers, build and service pack text, the fields the cases
// vary.
OSVERSIONINFOA Version(DWORD nPlatform, DWORD nMajor, DWORD nMinor, DWORD nBuild, const char* szServicePack)
{
    OSVERSIONINFOA vi = {};
    vi.dwOSVersionInfoSize = sizeof vi;
    vi.dwPlatformId = nPlatform;
    vi.dwMajorVersion = nMajor;
    vi.dwMinorVersion = nMinor;
    vi.dwBuildNumber = nBuild;
    strcpy(vi.szCSDVersion, szServicePack);
    return vi;
}

TEST(SystemReportTest, OsNameAndComparisonNumbers)
{
    struct Case {
        OSVERSIONINFOA vi;
        const char* text;
        int32_t major, minor;
    } cases[] = {
        {Version(2, 5, 1, 2600, "Service Pack 2"), "Windows XP Service Pack 2 PID 2 Build 2600", 5, 1},
        {Version(1, 4, 0, 950, ""), "Windows 95  PID 1 Build 950", 1, 0},
        {Version(1, 4, 10, 2222, " A "), "Windows 98  A  PID 1 Build 2222", 1, 10},
        {Version(1, 4, 90, 3000, ""), "Windows Me  PID 1 Build 3000", 1, 90},
        {Version(0, 3, 10, 0, ""), "Windows 3.1  PID 0 Build 0", 1, 0},
        {Version(2, 3, 51, 1057, ""), "Windows NT 3.51  PID 2 Build 1057", 3, 51},
        {Version(2, 4, 0, 1381, "Service Pack 6"), "Windows NT 4.0 Service Pack 6 PID 2 Build 1381", 4, 0},
        {Version(2, 5, 0, 2195, ""), "Windows 2000  PID 2 Build 2195", 5, 0},
        {Version(2, 5, 2, 3790, ""), "Windows XP Professional x64 Edition ?  PID 2 Build 3790", 5, 2},
        {Version(2, 6, 0, 6002, "Service Pack 2"), "Windows Vista Service Pack 2 PID 2 Build 6002", 6, 0},
        {Version(2, 6, 1, 7601, "Service Pack 1"), "Windows 7 Service Pack 1 PID 2 Build 7601", 6, 1},
        {Version(2, 10, 0, 19045, ""), "  PID 2 Build 19045", 10, 0},  // not in the table
        {Version(3, 4, 0, 0, ""), "  PID 3 Build 0", 5, 1},
    };
    // The text is the name, a space, the service pack text, a space and "PID <platform> Build
    // <build>", so an empty service pack leaves two spaces; platform 1 reports major 1 with its
    // own minor, platform 0 reports 1.0, platform 3 reports 5.1, and versions outside the table
    // give an empty name.
    for (const Case& c : cases) {
        char buf[256];
        int32_t nMajor = -1, nMinor = -1;
        // FormatOSName returns the length of the text it writes and gives the comparison numbers
        // through the two pointers.
        EXPECT_EQ(static_cast<int32_t>(strlen(c.text)), FormatOSName(c.vi, buf, sizeof buf, &nMajor, &nMinor));
        EXPECT_STREQ(c.text, buf);
        EXPECT_EQ(c.major, nMajor) << c.text;
        EXPECT_EQ(c.minor, nMinor) << c.text;
    }
    // Numbers alone, and a small buffer that stays terminated.
    int32_t nMajor = 0;
    // With no buffer only the numbers come back, and the length is 0.
    EXPECT_EQ(0, FormatOSName(cases[0].vi, nullptr, 0, &nMajor, nullptr));
    EXPECT_EQ(5, nMajor);
    char small[8];
    FormatOSName(cases[0].vi, small, sizeof small, nullptr, nullptr);
    // An 8-byte buffer keeps the first 7 characters and the terminator.
    EXPECT_STREQ("Windows", small);
}

TEST(SystemReportTest, VersionComparison)
{
    struct Case {
        int32_t haveMajor, haveMinor, major, minor;
        bool atLeast;
    } cases[] = {
        {6, 0, 6, 0, true},   // Vista
        {6, 1, 6, 0, true},   // 7
        {10, 0, 6, 0, true},
        {5, 1, 6, 0, false},  // XP
        {1, 90, 6, 0, false}, // the Windows 95 family reports major 1
        {6, 0, 6, 1, false},
    };
    // The major decides unless the majors are equal, so 1.90 stays below 6.0 and 6.0 below 6.1.
    for (const Case& c : cases)
        EXPECT_EQ(c.atLeast, VersionAtLeast(c.haveMajor, c.haveMinor, c.major, c.minor))
            << c.haveMajor << "." << c.haveMinor << " >= " << c.major << "." << c.minor;
}

TEST(SystemReportTest, DiskBytesAreCappedAt2GB)
{
    // Values up to 2147483647 pass unchanged; any larger one, 5 GB included, gives that maximum.
    EXPECT_EQ(0, CapDiskBytes(0));
    EXPECT_EQ(2147483647, CapDiskBytes(2147483647ull));
    EXPECT_EQ(2147483647, CapDiskBytes(2147483648ull));
    EXPECT_EQ(2147483647, CapDiskBytes(5ull << 30));
}

class SystemReportLogTest : public kstest::TempDirTest {
protected:
    std::vector<std::string> Lines() { return SplitLines(kstest::ReadFileText("Report_Test.txt")); }
};

TEST_F(SystemReportLogTest, MachineLinesFromFixedInputs)
{
    SystemInfo info = {};
    strcpy(info.szOSName, "Windows XP Service Pack 2 PID 2 Build 2600");
    strcpy(info.cpu.szVendor, "GenuineIntel");
    strcpy(info.cpu.szBrand, "       Intel(R) Pentium(R) 4 CPU 3.00GHz");
    info.cpu.dClock = 2999999999.9;  // truncated to 2999 MHz
    info.nMemTotal = 1073741824;     // 1024 MB
    info.nMemFree = 1572864;         // 1.5 MB: no decimals, width 3
    info.nVirTotal = 2147352576;     // 2047.875 MB
    // Just under 4096 MB, shown rounded to 4096.
    info.nVirFree = 0xFFFFFFFFu;
    info.nDiskFree = 2147483647;

    FILE* fp = fopen(ReportLogPath(), "rt+");
    ASSERT_NE(nullptr, fp);
    fseek(fp, 0, SEEK_END);
    // WriteSystemInfo writes through fp, so the log is opened for update and its position set to
    // the end first.
    WriteSystemInfo(fp, info);
    fclose(fp);

    // Totals show three decimals and frees none at width 3, all in MB; the CPU line joins vendor,
    // brand with its leading spaces and the truncated MHz by single spaces.
    std::vector<std::string> expected = {
        "OS : Windows XP Service Pack 2 PID 2 Build 2600",
        "CPU : GenuineIntel        Intel(R) Pentium(R) 4 CPU 3.00GHz 2999",
        "Mem Total : 1024.000MB",
        "Mem Free :   2MB",
        "Vir Total : 2047.875MB",
        "Vir Free : 4096MB",
        "HD Free : 2048MB",
    };
    EXPECT_EQ(expected, Lines());
    // The log is a text file: every line ends in CR LF.
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("2600\r\nCPU"));
}

// The clock measured beside the caller: the OS line at once, the CPU line in its
// place a second later, the lines written meanwhile behind it.
TEST_F(SystemReportLogTest, InTheBackgroundTheClockLineTakesItsPlaceWhenReady)
{
    const DWORD nStart = GetTickCount();
    // Returns 1 as soon as the OS line is written, leaving the clock measurement to a background
    // task.
    ASSERT_EQ(1, ReportSystemInfoInBackground());
    EXPECT_LT(GetTickCount() - nStart, 500u);  // the caller did not wait for the clock
    ReportLog("App goes on");
    std::vector<std::string> early = Lines();
    // Even the line logged since is not in the file yet: it is held until the system lines are
    // written, and then follows them.
    ASSERT_EQ(1u, early.size());
    EXPECT_EQ(0u, early[0].find("OS : "));
    // Blocks until the background measurement and the held lines are written; reading before it
    // gives the partial log.
    WaitReportTasks();
    EXPECT_GE(GetTickCount() - nStart, 990u);  // a second of measuring
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(8u, lines.size());
    const char* prefixes[] = {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ",
                              "HD Free : ", "App goes on"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(0u, lines[i].find(prefixes[i])) << lines[i];
    // The clock in MHz ends the CPU line: measured, not 0.
    EXPECT_GT(atoi(lines[1].substr(lines[1].rfind(' ') + 1).c_str()), 0) << lines[1];
}

TEST_F(SystemReportLogTest, NoReportFileNoReport)
{
    ASSERT_TRUE(DeleteFileA("Report_Test.txt"));
    DWORD nStart = GetTickCount();
    // Without the report file each report returns 0 at once, the background one without measuring
    // the clock, and no file is created.
    EXPECT_EQ(0, ReportSystemInfo());
    EXPECT_EQ(0, ReportSystemInfoInBackground());
    WaitReportTasks();
    EXPECT_LT(GetTickCount() - nStart, 900u);  // gave up before measuring the clock
    DisplayReportState state = {};
    EXPECT_EQ(0, ReportDisplayInfo(state));
    EXPECT_FALSE(kstest::FileExists("Report_Test.txt"));
}

TEST_F(SystemReportLogTest, DisplayLinesWithoutDevices)
{
    DisplayReportState state = {};
    state.bWindowMode = true;
    state.nBpp = 16;
    // Each call adds a Mode and a Bpp line, bWindowMode choosing Window or Fullscreen.
    EXPECT_EQ(1, ReportDisplayInfo(state));
    state.bWindowMode = false;
    state.nBpp = 8;
    EXPECT_EQ(1, ReportDisplayInfo(state));
    std::vector<std::string> expected = {"Mode : Window", "Bpp : 16", "Mode : Fullscreen", "Bpp : 8"};
    EXPECT_EQ(expected, Lines());

    FILE* fp = fopen(ReportLogPath(), "rt+");
    ASSERT_NE(nullptr, fp);
    // A state with no Direct3D objects gives 0 and adds nothing to the log.
    EXPECT_EQ(0, ReportDirect3DInfo(fp, state));  // no Direct3D state
    fclose(fp);
    EXPECT_EQ(expected, Lines());
}

TEST(DisplayReportTest, FormatTableRows)
{
    struct Case {
        int32_t row;
        HRESULT surface, texture;
        const char* line;
    } cases[] = {
        {0, D3D_OK, D3DERR_NOTAVAILABLE, "AU-SU○ AU-TE× \n"},
        {1, D3DERR_INVALIDCALL, E_FAIL, "DE-SU？ DE-TE－ \n"},
        {2, S_FALSE, D3D_OK, "DM-SU○ DM-TE○ \n"},
        {8, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE, "RE-SU× RE-TE× \n"},
        {10, D3DERR_WRONGTEXTUREFORMAT, D3DERR_INVALIDCALL, "WR-SU－ WR-TE？ \n"},
    };
    for (const Case& c : cases) {
        char buf[64];
        // The line is the row's two-letter tag with "-SU" and "-TE", each followed by a mark and a
        // space: ○ for D3D_OK and S_FALSE, × for D3DERR_NOTAVAILABLE, ？ for D3DERR_INVALIDCALL and
        // － for the other codes here; a newline ends it.
        FormatUsageLine(buf, sizeof buf, c.row, c.surface, c.texture);
        EXPECT_STREQ(c.line, buf) << c.row;
    }
    const DWORD usages[USAGE_ROW_COUNT] = {
        D3DUSAGE_AUTOGENMIPMAP, D3DUSAGE_DEPTHSTENCIL, D3DUSAGE_DMAP,    D3DUSAGE_DONOTCLIP,
        D3DUSAGE_DYNAMIC,       D3DUSAGE_NPATCHES,     D3DUSAGE_POINTS,  D3DUSAGE_RTPATCHES,
        D3DUSAGE_RENDERTARGET,  D3DUSAGE_SOFTWAREPROCESSING, D3DUSAGE_WRITEONLY};
    // Each of the USAGE_ROW_COUNT rows maps to its D3DUSAGE flag in this order, the same order the
    // tags follow.
    for (int32_t i = 0; i < USAGE_ROW_COUNT; ++i) EXPECT_EQ(usages[i], UsageOfRow(i)) << i;
}

TEST(DisplayReportTest, DriverLineSplitsTheVersionIntoFourParts)
{
    LARGE_INTEGER version;
    version.HighPart = 0x00060014;  // 6.20
    version.LowPart = 0x00100BB8;   // 16.3000
    char buf[256];
    // The version prints as the two 16-bit halves of HighPart, then of LowPart: 0x0006 and 0x0014
    // give 6.20, 0x0010 and 0x0BB8 give 0016.3000, the second part padded to two digits and the
    // last two to four.
    FormatDriverLine(buf, sizeof buf, "nv4_disp.dll", version);
    EXPECT_STREQ("Driver : nv4_disp.dll 6.20.0016.3000\n", buf);
    version.HighPart = static_cast<LONG>(0xFFFF0001);
    version.LowPart = 0x00020003;
    FormatDriverLine(buf, sizeof buf, "", version);
    // 0xFFFF prints as 65535, and an empty driver name leaves two spaces after the colon.
    EXPECT_STREQ("Driver :  65535.01.0002.0003\n", buf);
}

TEST(DisplayReportTest, CapsBlockPairsFloatsWithFloatConversions)
{
    D3DCAPS9 c = {};
    c.DeviceType = D3DDEVTYPE_HAL;
    c.AdapterOrdinal = 7;  // not written: the device line gives it
    c.Caps = 0x20000;
    c.Caps3 = 0x3A0;
    c.LineCaps = 0x1F;
    c.MaxTextureWidth = 4096;
    c.MaxTextureHeight = 2048;
    c.MaxVolumeExtent = 256;
    c.MaxTextureRepeat = 8192;
    c.MaxTextureAspectRatio = 4096;
    c.MaxAnisotropy = 16;
    c.MaxVertexW = 1e10f;
    c.GuardBandLeft = -1e8f;
    c.GuardBandTop = -1e8f;
    c.GuardBandRight = 1e8f;
    c.GuardBandBottom = 1e8f;
    c.ExtentsAdjust = 0.5f;
    c.StencilCaps = 0xFF;
    c.MaxTextureBlendStages = 8;
    c.MaxSimultaneousTextures = 8;
    c.MaxVertexBlendMatrixIndex = 255;
    c.MaxPointSize = 64.0f;
    c.MaxStreamStride = 508;
    c.VertexShaderVersion = 0xFFFE0300;
    c.PixelShaderVersion = 0xFFFF0300;
    c.PixelShader1xMaxValue = 1.0f;
    c.DevCaps2 = 0x51;
    c.MaxNpatchTessellationLevel = 2.5f;
    c.MasterAdapterOrdinal = 1;
    c.AdapterOrdinalInGroup = 2;
    c.NumberOfAdaptersInGroup = 3;
    c.StretchRectFilterCaps = 0x3030000;
    c.VS20Caps.DynamicFlowControlDepth = 24;
    c.VS20Caps.NumTemps = 32;
    c.VS20Caps.StaticFlowControlDepth = 4;
    c.PS20Caps.Caps = 0x1F;
    c.PS20Caps.NumTemps = -1;
    c.PS20Caps.NumInstructionSlots = 512;  // not written
    c.MaxPixelShader30InstructionSlots = 32768;

    char buf[2048];
    // Flags and counts print as eight-digit lowercase hex, floats with six decimals, and the
    // adapter group numbers and most VS20/PS20 counts in decimal; those two lines end in a space.
    FormatCapsBlock(buf, sizeof buf, c);
    const char* expected =
        "00000001 00020000 00000000 000003a0 00000000 00000000 00000000 00000000\n"
        "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000\n"
        "00000000 00000000 00000000 00000000 0000001f 00001000 00000800 00000100\n"
        "00002000 00001000 00000010 10000000000.000000 -100000000.000000 -100000000.000000 "
        "100000000.000000 100000000.000000\n"
        "0.500000 000000ff 00000000 00000000 00000008 00000008 00000000 00000000\n"
        "00000000 00000000 000000ff 64.000000 00000000 00000000 00000000 000001fc\n"
        "fffe0300 00000000 ffff0300 1.000000 00000051 2.500000 00000000 1\n"
        "2 3 00000000 00000000 03030000\n"
        "00000000 24 32 4 \n"
        "0000001f 0 -1 0 \n"
        "00000000 00000000 00000000 00000000 00008000\n";
    EXPECT_STREQ(expected, buf);
}

TEST(DisplayReportTest, DdiVersionIsTheLeadingNumber)
{
    struct Case {
        const char* text;
        int32_t version;
    } cases[] = {
        {"9", 9},           {"10", 10},         {"9 (or higher)", 9}, {"11.1", 11},
        {"", 99999},        {"Unknown", 99999}, {"0", 99999},         {"123456789012345", 99999},
    };
    // The leading integer is taken, so "9 (or higher)" gives 9 and "11.1" gives 11; no number, 0,
    // a 15-digit number and null all give 99999.
    for (const Case& c : cases) EXPECT_EQ(c.version, ParseDDIVersion(c.text)) << c.text;
    EXPECT_EQ(99999, ParseDDIVersion(nullptr));
}

// The Direct3D lines from facts asked apart: DxDiag's device list decides how many
// devices are written; a device Direct3D does not have gets no driver or caps
// lines and "？" in the format table.
TEST(DisplayReportTest, Direct3DLinesFromFactsAskedApart)
{
    Direct3DFacts d3d;
    d3d.bDirect3D = true;
    d3d.bTextureMem = true;
    d3d.nTextureMemMB = 256;
    AdapterFacts adapter;
    adapter.bIdentifier = true;
    adapter.strDriver = "wined3d";
    adapter.nDriverVersion.QuadPart = 0x0001000200030004LL;
    // Every result is D3D_OK, so adapter 0's table is all ○.
    for (int32_t i = 0; i < USAGE_ROW_COUNT; ++i) adapter.hrSurface[i] = adapter.hrTexture[i] = D3D_OK;
    d3d.adapters.push_back(adapter);

    DxDiagFacts dx;
    dx.bComReady = true;
    dx.strDirectXVersion = "DirectX 9.0c";
    dx.bDeviceList = true;
    DxDiagDeviceFacts device;
    device.bFound = true;
    device.strChip = "llvmpipe";
    device.strDDI = "9";
    device.nAcceleration[1] = 1;
    // The second device is default-constructed and Direct3D has only one adapter, so it gets only
    // its table.
    dx.devices = {device, DxDiagDeviceFacts()};

    const std::vector<std::string> lines = SplitLines(FormatDirect3DInfo(d3d, dx));
    std::vector<std::string> expected = {"DirectX 9.0c", "TextureMem : 256MB", "---デバイス0", "Destination : llvmpipe",
                                         "Driver : wined3d 1.02.0003.0004", "DDI : 9"};
    for (int32_t i = 0; i < USAGE_ROW_COUNT; ++i) {
        char szLine[64];
        FormatUsageLine(szLine, sizeof szLine, i, D3D_OK, D3D_OK);
        // The newline FormatUsageLine adds is dropped to match the lines SplitLines gives.
        expected.push_back(std::string(szLine, strlen(szLine) - 1));
    }
    expected.push_back("Direct3D : ○");
    expected.push_back("---デバイス1");  // DxDiag's second device: Direct3D has no adapter 1
    expected.push_back("AU-SU？ AU-TE？ ");
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], lines[i]) << i;
    // The second device adds only its rows of ？, with no Destination, driver, DDI or Direct3D
    // line.
    EXPECT_EQ(expected.size() - 1 + USAGE_ROW_COUNT, lines.size());

    dx.bDeviceList = false;  // no list: Direct3D's adapters are described
    // Without DxDiag's list the single Direct3D adapter decides, so only device 0 is written.
    const std::string strAdapters = FormatDirect3DInfo(d3d, dx);
    EXPECT_NE(std::string::npos, strAdapters.find("---デバイス0"));
    EXPECT_EQ(std::string::npos, strAdapters.find("---デバイス1"));
    dx.bComReady = false;
    // Without COM ready, or with default facts, the text is empty.
    EXPECT_EQ("", FormatDirect3DInfo(d3d, dx));
    EXPECT_EQ("", FormatDirect3DInfo(Direct3DFacts(), DxDiagFacts()));
}

// The queries that need no clock measurement, on the machine the tests run on.
TEST(SystemReportMachineTest, QuickQueriesAnswer)
{
    char buf[256];
    int32_t nMajor = 0, nMinor = 0;
    int32_t nLength = GetOSName(buf, sizeof buf, &nMajor, &nMinor);
    EXPECT_EQ(static_cast<int32_t>(strlen(buf)), nLength);
    EXPECT_NE(nullptr, strstr(buf, " PID 2 Build "));
    EXPECT_TRUE(IsOSVersionAtLeast(6, 0));  // every Windows and Wine the kit runs on
    EXPECT_EQ(VersionAtLeast(nMajor, nMinor, 6, 1), IsOSVersionAtLeast(6, 1));
    EXPECT_GT(GetDiskFree(nullptr), 0);
    // A path on a drive that does not exist gives 0 free bytes.
    EXPECT_EQ(0, GetDiskFree("Q:\\no\\such\\drive\\"));
    MEMORYSTATUS ms;
    GetMemoryStatus(ms);
    EXPECT_GT(ms.dwTotalPhys, 0u);
    int32_t nDdi = GetDDIVersion();
    EXPECT_GT(nDdi, 0);
}

}  // namespace
