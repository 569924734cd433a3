// The test rig's own cases. tests/rig/check_rig.sh runs them through scripts/gtest-run
// with one switch in the environment at a time; without a switch every case passes.
// A switch that names a marker file acts once: the first run makes the file.
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Switch(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// True for the first run that asks for the marker file (it makes the file).
bool FirstRun(const char* switchName)
{
    const std::string marker = Switch(switchName);
    if (marker.empty())
        return false;
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace

TEST(RigSelfTest, Passes)
{
    SUCCEED();
}

TEST(RigSelfTest, FailsOnce)
{
    EXPECT_FALSE(FirstRun("KS_RIG_FAIL_ONCE")) << "failing the first time, as the switch asks";
}

TEST(RigSelfTest, FailsAlways)
{
    EXPECT_TRUE(Switch("KS_RIG_FAIL_ALWAYS").empty()) << "failing every time, as the switch asks";
}

TEST(RigSelfTest, EndsTheProgramOnce)
{
    if (FirstRun("KS_RIG_END_ONCE"))
        std::abort();
}

TEST(RigSelfTest, HangsOnce)
{
    if (FirstRun("KS_RIG_HANG_ONCE"))
        Sleep(INFINITE);
}

// A suite after the others: it runs even when a case before it ended the program.
TEST(RigSelfTestLater, Passes)
{
    SUCCEED();
}
