// Creating "data" from "default": the four situations at start-up and a failed
// copy, each in a fresh project folder with a real copy through the shell.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/DefaultData.h"
#include "tests/support/TestSupport.h"

using kstest::MessageBoxLog;

namespace {

// Relative path -> content ("<dir>" for folders) of a whole tree.
typedef std::map<std::string, std::string> Tree;

void Snapshot(const std::string& root, const std::string& rel, Tree& tree)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((root + rel + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string child = rel + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[child] = "<dir>";
            Snapshot(root, child, tree);
        } else {
            tree[child] = kstest::ReadFileText(root + child);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

Tree TreeOf(const std::string& folder)
{
    Tree tree;
    Snapshot(folder, "", tree);
    return tree;
}

bool IsFolder(const char* szPath)
{
    DWORD a = GetFileAttributesA(szPath);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

class DefaultDataTest : public kstest::TempDirTest {
protected:
    // A template project: files at the top, nested folders, an empty folder, binary
    // content and a Japanese file name.
    void MakeDefaultFolder()
    {
        for (const char* dir : {"default", "default\\database", "default\\stg4", "default\\empty"})
            ASSERT_TRUE(CreateDirectoryA(dir, nullptr)) << dir;
        ASSERT_TRUE(kstest::ByteBuilder().I32(501).I32(0).I32(0).WriteTo("default\\System.dat"));
        ASSERT_TRUE(kstest::ByteBuilder().Bytes({0, 1, 2, 0xFF, 0x0D, 0x0A}).WriteTo("default\\database\\Anime.dat"));
        ASSERT_TRUE(kstest::ByteBuilder().I32(7).WriteTo("default\\stg4\\Default.stg4_501"));
        ASSERT_TRUE(kstest::ByteBuilder().Raw("ok", 2).WriteTo("default\\ステージ一覧.txt"));
    }
    const std::vector<kstest::ShownBox>& Boxes() { return MessageBoxLog::Get().Boxes(); }
};

TEST_F(DefaultDataTest, DataPresentAsksNothing)
{
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    MakeDefaultFolder();
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(TreeOf("data").empty());  // nothing copied over an existing data folder
}

TEST_F(DefaultDataTest, NeitherFolderReturnsZeroWithoutAsking)
{
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(kstest::FileExists("data"));
}

TEST_F(DefaultDataTest, YesCopiesTheWholeDefaultTree)
{
    MakeDefaultFolder();
    Tree before = TreeOf("default");
    MessageBoxLog::Get().Answer(IDYES);
    EXPECT_EQ(1, CreateDefaultData(nullptr));

    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("データが存在しません！デフォルトデータを作成しますか？\n", Boxes()[0].text);
    EXPECT_EQ("デフォルトデータ作成の確認", Boxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), Boxes()[0].type & 0xF);

    ASSERT_TRUE(IsFolder("data"));
    Tree copy = TreeOf("data");
    EXPECT_EQ(7u, copy.size());
    EXPECT_TRUE(copy == before);
    EXPECT_EQ("<dir>", copy["\\empty"]);
    EXPECT_EQ(std::string("\x00\x01\x02\xFF\r\n", 6), copy["\\database\\Anime.dat"]);
    EXPECT_TRUE(TreeOf("default") == before);  // the template stays as it was
    EXPECT_FALSE(kstest::FileExists("data\\default"));

    // Once data exists, later starts ask nothing.
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    EXPECT_EQ(1u, Boxes().size());
}

TEST_F(DefaultDataTest, NoLeavesTheProjectWithoutData)
{
    MakeDefaultFolder();
    MessageBoxLog::Get().Answer(IDNO);
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    EXPECT_EQ(1u, Boxes().size());
    EXPECT_FALSE(kstest::FileExists("data"));
}

// A file that cannot be read makes the copy fail: the partial data folder goes.
// (The shell here skips such a file and still reports success; the copy is
// therefore checked against the template.)
TEST_F(DefaultDataTest, FailedCopyRemovesThePartialData)
{
    MakeDefaultFolder();
    HANDLE hLock = CreateFileA("default\\stg4\\Default.stg4_501", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    MessageBoxLog::Get().Answer(IDYES);
    int32_t nResult = CreateDefaultData(nullptr);
    CloseHandle(hLock);
    EXPECT_EQ(0, nResult);
    EXPECT_FALSE(kstest::FileExists("data"));
    EXPECT_TRUE(kstest::FileExists("default\\stg4\\Default.stg4_501"));
}

// A file named "data" is not the data folder, and it is not this call's to remove.
TEST_F(DefaultDataTest, AFileNamedDataIsLeftAlone)
{
    MakeDefaultFolder();
    ASSERT_TRUE(kstest::ByteBuilder().Raw("keep", 4).WriteTo("data"));
    MessageBoxLog::Get().Answer(IDYES);
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    EXPECT_EQ("keep", kstest::ReadFileText("data"));
}

}  // namespace
