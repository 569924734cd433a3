/*
 * These tests check the path helpers on names in a double-byte code page, where a character's
 * second byte can equal the backslash. The cases cover cutting off folders, finding and replacing
 * extensions, inserting a number before the extension, turning paths full or relative, and finding
 * the highest numbered file. On failure a helper returns 0 and either leaves its output alone or
 * holds a plain copy of the input, as each case shows. The last test sets a project folder that
 * relative paths are joined to, and clears it again at the end.
 */
#include <windows.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "library/core/PathUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// StripDirectory works in place, so the path is first copied into a writable MAX_PATH buffer.
std::string Stripped(const char* szPath)
{
    char buf[MAX_PATH];
    strcpy(buf, szPath);
    StripDirectory(buf);
    return buf;
}

TEST(PathUtilTest, StripDirectoryCutsOnlyAtRealSeparators)
{
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"dir\\表", "表"},           // 表 ends in the byte 5C
        {"ソ\\表", "表"},
        {"c:\\data\\ソ", "ソ"},
        {"表", "表"},                 // no separator at all
        {"ソ表\\x.bmp", "x.bmp"},
        {"a\\b\\", ""},
        {"＝\\x", "x"},               // 81 81 5C: the backslash follows a whole pair
        {"dir/表", "dir/表"},         // only the backslash separates
        {"name", "name"},
        {"", ""},
    };
    // The path is printed when a case fails, so the failing one can be found.
    for (const Case& c : cases) EXPECT_EQ(c.name, Stripped(c.path)) << c.path;
}

TEST(PathUtilTest, ExtensionsAreFoundAtTheLastDot)
{
    char buf[MAX_PATH];
    // Returns 1 when a dot is found; nullptr as the extension drops the dot along with it.
    EXPECT_EQ(1, ReplaceExtension(buf, "表.txt", "bmp"));
    EXPECT_STREQ("表.bmp", buf);
    EXPECT_EQ(1, ReplaceExtension(buf, "a.b\\ソ", "x"));  // the dot of a folder name
    EXPECT_STREQ("a.x", buf);
    EXPECT_EQ(1, ReplaceExtension(buf, "a.b\\ソ", nullptr));
    EXPECT_STREQ("a", buf);
    // With no dot anywhere, 0 is returned and the buffer holds the plain copy of the source.
    EXPECT_EQ(0, ReplaceExtension(buf, "ソ\\表", "x"));
    EXPECT_STREQ("ソ\\表", buf);

    strcpy(buf, "unchanged");
    EXPECT_EQ(1, GetExtension(buf, "a.b.c"));
    EXPECT_STREQ("c", buf);
    EXPECT_EQ(1, GetExtension(buf, "ソ表.stg4_012"));
    EXPECT_STREQ("stg4_012", buf);
    strcpy(buf, "unchanged");
    // GetExtension writes nothing when no dot is found.
    EXPECT_EQ(0, GetExtension(buf, "ソ\\表"));
    EXPECT_STREQ("unchanged", buf);
}

TEST(PathUtilTest, InsertNumberSuffixGoesBeforeTheExtension)
{
    char buf[MAX_PATH];
    // The two numbers become two digits after an underscore: 1 and 2 give "_12", 0 and 9 give
    // "_09".
    EXPECT_EQ(1, InsertNumberSuffix(buf, "bmp\\x.bmp", 1, 2));
    EXPECT_STREQ("bmp\\x_12.bmp", buf);
    EXPECT_EQ(1, InsertNumberSuffix(buf, "ソ\\表.bmp", 0, 9));
    EXPECT_STREQ("ソ\\表_09.bmp", buf);
    // A name without an extension gets no suffix; the result is 0 and a plain copy.
    EXPECT_EQ(0, InsertNumberSuffix(buf, "ソ\\表", 1, 2));
    EXPECT_STREQ("ソ\\表", buf);

    // A result longer than a path may be is refused; the plain copy stays.
    std::string strLong = std::string(251, 'a') + ".bmpxx";  // 257 characters; 260 with the suffix
    // 257 + 3 = 260 characters is refused.
    EXPECT_EQ(0, InsertNumberSuffix(buf, strLong.c_str(), 1, 2));
    EXPECT_EQ(strLong, buf);
    strLong.erase(0, 1);  // 259 with the suffix: fits
    EXPECT_EQ(1, InsertNumberSuffix(buf, strLong.c_str(), 1, 2));
    EXPECT_EQ(std::string(250, 'a') + "_12.bmpxx", buf);
}

class PathFolderTest : public kstest::TempDirTest {
protected:
    // Reads the current folder, which the tests change.
    std::string Cwd()
    {
        char buf[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, buf);
        return buf;
    }
    void Touch(const std::string& path) { ASSERT_TRUE(kstest::WriteFileBytes(path, {1})); }
};

TEST_F(PathFolderTest, RelativeAndFullPathsKeepDoubleByteNames)
{
    ASSERT_TRUE(CreateDirectoryA("表", nullptr));
    ASSERT_TRUE(CreateDirectoryA("表\\ソ", nullptr));
    std::string strRoot = Cwd();

    char buf[MAX_PATH];
    strcpy(buf, "表\\ソ\\a.txt");
    // The full path is the current folder joined to the relative one.
    EXPECT_EQ(1, MakeFullPath(buf));
    EXPECT_EQ(strRoot + "\\表\\ソ\\a.txt", buf);
    // A path inside the current folder gets a leading ".\\".
    EXPECT_EQ(1, MakeRelativePath(buf));
    EXPECT_STREQ(".\\表\\ソ\\a.txt", buf);
    EXPECT_EQ(1, MakeRelativePath(buf));  // already relative: left alone
    EXPECT_STREQ(".\\表\\ソ\\a.txt", buf);

    ASSERT_TRUE(SetCurrentDirectoryA("表\\ソ"));
    strcpy(buf, (strRoot + "\\表\\b.txt").c_str());
    EXPECT_EQ(1, MakeRelativePath(buf));
    // From the nested folder, a sibling's file is reached through "..".
    EXPECT_STREQ("..\\b.txt", buf);

    // No relative path leads to another drive: the buffer stays.
    std::string strOther = (strRoot[0] == 'Z' || strRoot[0] == 'z') ? "C:\\x\\表.txt" : "Z:\\x\\表.txt";
    strcpy(buf, strOther.c_str());
    EXPECT_EQ(0, MakeRelativePath(buf));
    EXPECT_EQ(strOther, buf);

    std::string str = strRoot + "\\表\\ソ\\c.txt";
    EXPECT_EQ(1, MakeRelativePathString(str));
    EXPECT_EQ(".\\c.txt", str);
    // 300 characters is more than MAX_PATH, so the string form returns 0 and leaves the string as
    // it was.
    std::string strLong = strRoot + "\\" + std::string(300, 'a');
    EXPECT_EQ(0, MakeRelativePathString(strLong));
    EXPECT_EQ(strRoot + "\\" + std::string(300, 'a'), strLong);
}

TEST_F(PathFolderTest, LatestNumberedFileIsSearchedFrom999Down)
{
    struct Case {
        std::vector<const char*> existing;
        const char* expected;  // null: none found
    } cases[] = {
        {{"ステージ表.stg4_000", "ステージ表.stg4_012"}, "ステージ表.stg4_012"},
        {{"ステージ表.stg4_000"}, "ステージ表.stg4_000"},
        {{"ステージ表.stg4_998", "ステージ表.stg4_999", "ステージ表.stg4_100"}, "ステージ表.stg4_999"},
        {{"ステージ表.stg4", "ステージ表.stg4_1000", "ステージ表.stg4_01"}, nullptr},
        {{}, nullptr},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder so that files from earlier cases are not found.
        std::string strDir = "case" + std::to_string(nCase++);
        ASSERT_TRUE(CreateDirectoryA(strDir.c_str(), nullptr));
        ASSERT_TRUE(SetCurrentDirectoryA(strDir.c_str()));
        for (const char* name : c.existing) Touch(name);

        char buf[MAX_PATH] = "unchanged";
        int nFound = FindLatestNumberedFile(buf, "ステージ表.stg4", "stg4");
        std::string str = "unchanged";
        // The string form is given a name that already has a suffix and still finds the same file
        // as the bare name.
        int nFoundString = FindLatestNumberedFileString(str, "ステージ表.stg4_005", "stg4");
        if (c.expected) {
            EXPECT_EQ(1, nFound) << strDir;
            EXPECT_STREQ(c.expected, buf);
            EXPECT_EQ(1, nFoundString);
            EXPECT_EQ(c.expected, str);
        } else {
            EXPECT_EQ(0, nFound) << strDir;
            // When nothing is found, neither form touches its output.
            EXPECT_STREQ("unchanged", buf);
            EXPECT_EQ(0, nFoundString);
            EXPECT_EQ("unchanged", str);
        }
        ASSERT_TRUE(SetCurrentDirectoryA(".."));
    }
}

TEST_F(PathFolderTest, NumberedFolderCountsAndFoldersArePartOfTheName)
{
    ASSERT_TRUE(CreateDirectoryA("表", nullptr));
    Touch("表\\a.stg4_003");
    // A folder with a numbered name counts like a file, and the folder part of the pattern stays
    // in the result.
    ASSERT_TRUE(CreateDirectoryA("表\\a.stg4_007", nullptr));
    char buf[MAX_PATH];
    EXPECT_EQ(1, FindLatestNumberedFile(buf, "表\\a.stg4", "stg4"));
    EXPECT_STREQ("表\\a.stg4_007", buf);
}

// The resolution itself: relative paths are joined to the project folder once it is
// set, absolute ones and any path before it stay as given.
TEST(ProjectPath, RelativePathsJoinTheProjectFolder)
{
    // Without a project folder, a relative path is returned as given.
    SetProjectFolder(nullptr);
    EXPECT_EQ("bgm\\Menu.ogg", ProjectPath("bgm\\Menu.ogg"));
    SetProjectFolder("C:\\game");
    // The stored folder gets a trailing backslash.
    EXPECT_STREQ("C:\\game\\", ProjectFolder());
    struct Case {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"bgm\\Menu.ogg", "C:\\game\\bgm\\Menu.ogg"},
        {"C:\\other\\x.bmp", "C:\\other\\x.bmp"},
        {"\\root.dat", "\\root.dat"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.resolved, ProjectPath(c.path)) << c.path;
    // A folder ending in a double-byte character whose second byte is 0x5C (表)
    // still gets its separator.
    SetProjectFolder("C:\\\x95\x5C");
    EXPECT_STREQ("C:\\\x95\x5C\\", ProjectFolder());
    char szShort[8];
    SetProjectFolder("C:\\game");
    // The joined path is longer than the 8-byte buffer, so the call returns false.
    EXPECT_FALSE(ResolveProjectPath(szShort, sizeof szShort, "bgm\\Menu.ogg"));
    // Relative to the project folder, not to the current one.
    char szPath[MAX_PATH] = "C:\\game\\data\\stg4\\x.stg4_501";
    // With a project folder set, the path is made relative to it rather than to the current
    // folder.
    ASSERT_EQ(1, MakeRelativePath(szPath));
    EXPECT_NE('\\', szPath[0]) << szPath;
    EXPECT_TRUE(PathIsRelativeA(szPath)) << szPath;
    EXPECT_NE(nullptr, strstr(szPath, "data\\stg4\\x.stg4_501")) << szPath;
    char szFull[MAX_PATH] = "data\\x.dat";
    ASSERT_EQ(1, MakeFullPath(szFull));
    // MakeFullPath likewise joins the project folder, not the current one.
    EXPECT_STREQ("C:\\game\\data\\x.dat", szFull);
    // Clears the project folder so that later tests resolve paths as given.
    SetProjectFolder(nullptr);
}

}  // namespace
