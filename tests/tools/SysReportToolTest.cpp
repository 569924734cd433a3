#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// Runs a program of the build in the current folder; its exit code, or -1.
int RunProgram(std::string strExe, const std::string& strArgs, DWORD nTimeout)
{
    for (char& c : strExe)
        if (c == '/') c = '\\';
    std::string strCommand = "\"" + strExe + "\" " + strArgs;
    std::vector<char> command(strCommand.begin(), strCommand.end());
    command.push_back('\0');
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(strExe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD nExit = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, nTimeout) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &nExit);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(nExit);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The lines that begin with the prefix.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& s : lines)
        if (StartsWith(s, prefix)) found.push_back(s);
    return found;
}

class SysReportToolTest : public kstest::TempDirTest {};

// The real queries on the machine under Wine: operating system, processor (with the
// one-second clock measurement), memory, disk, and the display through DirectDraw,
// Direct3D 9 and DxDiag.
TEST_F(SysReportToolTest, WritesEveryPartOfTheReport)
{
    ASSERT_EQ(0, RunProgram(KS_SYSREPORT_EXE, "Report_表.txt", 60000));
    std::vector<std::string> lines = kstest::SplitLines(kstest::ReadFileText("Report_表.txt"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ("App : ver 501", lines[0]);

    // The machine lines, in their order, right after the version line.
    const char* machine[] = {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ",
                             "HD Free : "};
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(StartsWith(lines[1 + i], machine[i])) << lines[1 + i];
    EXPECT_NE(std::string::npos, lines[1].find(" PID 2 Build "));
    // The vendor is 12 characters from CPUID; the clock a number of MHz at the end.
    const std::string& cpu = lines[2];
    ASSERT_GT(cpu.size(), 19u);
    EXPECT_EQ(' ', cpu[6 + 12]) << cpu;
    EXPECT_GT(atoi(cpu.substr(cpu.rfind(' ') + 1).c_str()), 0) << cpu;
    EXPECT_NE(std::string::npos, lines[3].find(".")) << lines[3];  // totals have three decimals
    EXPECT_EQ(std::string::npos, lines[4].find(".")) << lines[4];  // free values none

    // The display lines.
    EXPECT_EQ("Mode : Window", lines[8]);
    EXPECT_TRUE(StartsWith(lines[9], "Bpp : "));
    EXPECT_EQ(1u, LinesStarting(lines, "VRAM Total : ").size());
    EXPECT_EQ(1u, LinesStarting(lines, "VRAM Free : ").size());
    EXPECT_EQ(1u, LinesStarting(lines, "RR : ").size());
    EXPECT_EQ(1u, LinesStarting(lines, "TextureMem : ").size());
    EXPECT_EQ(1u, LinesStarting(lines, "---デバイス0").size());
    EXPECT_FALSE(LinesStarting(lines, "Driver : ").empty());
    EXPECT_FALSE(LinesStarting(lines, "TextureMaxSize : (").empty());
    const char* formats[] = {"AU", "DE", "DM", "DO", "DY", "NP", "PO", "RT", "RE", "SO", "WR"};
    for (const char* f : formats) {
        std::vector<std::string> rows = LinesStarting(lines, std::string(f) + "-SU");
        ASSERT_FALSE(rows.empty()) << f;
        EXPECT_NE(std::string::npos, rows[0].find(std::string(f) + "-TE")) << rows[0];
    }
}

TEST_F(SysReportToolTest, LogThatCannotBeCreatedIsReported)
{
    EXPECT_EQ(1, RunProgram(KS_SYSREPORT_EXE, "no_such_folder\\Report.txt", 60000));
}

}  // namespace
