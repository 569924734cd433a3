// Loading of the project records at the Editor's start: the three sources of every
// file (data, the template under default, the defaults) with the write-back, the
// copy of the default stage, the names of the common variables, and the refusal of
// files that exist but cannot be read.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/GValInfo.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectRecords.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::FileExists;
using kstest::MessageBoxLog;
using kstest::ReadFileBytes;

namespace {

// Maps each path to its bytes; folders are keyed with a trailing backslash and have no bytes.
typedef std::map<std::string, std::vector<uint8_t>> FolderSnapshot;

// Every file under the folder with its bytes (folders by name with no bytes).
void Snapshot(const std::string& folder, FolderSnapshot& out)
{
    // Recurses into every subfolder and skips "." and "..". A folder that cannot be listed adds
    // nothing.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out[path + "\\"] = {};
            Snapshot(path, out);
        } else {
            out[path] = ReadFileBytes(path);
        }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

FolderSnapshot Snapshot(const std::string& folder)
{
    FolderSnapshot s;
    Snapshot(folder, s);
    return s;
}

// The record files a loaded project holds in data.
std::vector<std::string> ProjectFiles()
{
    // Five fixed record files, plus every second PathTable entry from PATH_ANIME_SET up to
    // PATH_BGM.
    std::vector<std::string> files = {PathTable[PATH_GVALINFO], PathTable[PATH_SYSTEM],
                                      PathTable[PATH_COMMON_PALETTE], PathTable[PATH_PRJ_OPTION],
                                      PathTable[PATH_WORLD_MAP]};
    for (int32_t n = PATH_ANIME_SET; n <= PATH_BGM; n += 2) files.push_back(PathTable[n]);
    return files;
}

// Bytes no record file reader takes: after the version, counts larger than the file.
std::vector<uint8_t> DamagedBytes()
{
    // The current version, followed by two counts of 0x7FFFFFFF that no file here can hold.
    return ByteBuilder().I32(DATA_VERSION).I32(0x7FFFFFFF).I32(0x7FFFFFFF).Data();
}

class ProjectRecordsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
        MessageBoxLog::Get().Clear();
    }

    // A complete project in data, made from the defaults.
    void MakeProject(const char* szFolder = "data")
    {
        // Loading into an empty data folder writes the defaults. With another name, that folder is
        // then renamed so it can serve as the template, and the boxes raised so far are cleared.
        ASSERT_TRUE(CreateDirectoryA("data", nullptr));
        ASSERT_EQ(1, LoadProjectRecords());
        if (std::string(szFolder) != "data") { ASSERT_TRUE(MoveFileA("data", szFolder)); }
        MessageBoxLog::Get().Clear();
    }

    void WriteStage(const std::string& path, uint8_t tag)
    {
        // Creates only the first and the last folder of the path: "data" and then "data\stg4" for
        // "data\stg4\Default.stg4_300". The tag byte tells a copy from its template.
        CreateDirectoryA(path.substr(0, path.find('\\')).c_str(), nullptr);
        CreateDirectoryA(path.substr(0, path.rfind('\\')).c_str(), nullptr);
        ASSERT_TRUE(ByteBuilder().I32(DATA_VERSION).I8(static_cast<int8_t>(tag)).WriteTo(path)) << path;
    }
};

TEST_F(ProjectRecordsTest, NothingAnywhereWritesTheDefaultsToData)
{
    MakeProject();
    for (const std::string& file : ProjectFiles()) EXPECT_TRUE(FileExists(file)) << file;
    // 256 empty names: version, count, and per name 0, 1 and a string of length 1.
    EXPECT_EQ(3080u, ReadFileBytes(PathTable[PATH_GVALINFO]).size());
    EXPECT_EQ(GVALINFO_COUNT, GValInfo.Count());
    // Without a template stage, no stage folder is made in data.
    EXPECT_FALSE(FileExists("data\\stg4"));
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

TEST_F(ProjectRecordsTest, EmptyDataTakesTheTemplatesAndTheNewestDefaultStage)
{
    MakeProject("default");
    WriteStage("default\\stg4\\Default.stg4_501", 7);
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_EQ(1, LoadProjectRecords());
    for (const std::string& file : ProjectFiles()) {
        EXPECT_TRUE(FileExists(file)) << file;
        // Strips the four letters "data" so "data\X" maps to "default\X", and each file must equal
        // its template byte for byte.
        std::string templ = "default" + file.substr(4);
        EXPECT_EQ(ReadFileBytes(templ), ReadFileBytes(file)) << file;
    }
    EXPECT_EQ(ReadFileBytes("default\\stg4\\Default.stg4_501"), ReadFileBytes("data\\stg4\\Default.stg4_501"));
}

TEST_F(ProjectRecordsTest, DefaultStageIsCopiedOnlyWhenDataHasNone)
{
    struct Case {
        std::vector<std::string> data;
        std::vector<std::string> templ;
        std::vector<std::string> expected;  // the default stages of data afterwards
    };
    // A data folder that already holds 300 keeps it and ignores the template's 501. An empty one
    // takes only the newest template stage, 200 of 100 and 200. With neither, nothing appears.
    const Case cases[] = {
        {{"300"}, {"501"}, {"300"}},
        {{}, {"100", "200"}, {"200"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh temporary folder per case, so the stages of one case do not reach the next.
        kstest::TempDir dir;
        for (const std::string& v : c.data) WriteStage("data\\stg4\\Default.stg4_" + v, 1);
        for (const std::string& v : c.templ) WriteStage("default\\stg4\\Default.stg4_" + v, 2);
        CopyDefaultStage();
        std::vector<std::string> found;
        for (int v = 0; v <= 999; ++v) {
            char name[64];
            snprintf(name, sizeof(name), "data\\stg4\\Default.stg4_%03d", v);
            // Dropping the 23 characters of "data\stg4\Default.stg4_" leaves the three-digit
            // version.
            if (FileExists(name)) found.push_back(std::string(name).substr(23));
        }
        EXPECT_EQ(c.expected, found);
    }
}

TEST_F(ProjectRecordsTest, DamagedDataFileIsRefusedNamedAndKept)
{
    MakeProject();
    const std::vector<std::string> damaged = {PathTable[PATH_GVALINFO],  PathTable[PATH_ANIME],
                                              PathTable[PATH_SYSTEM],    PathTable[PATH_COMMON_PALETTE],
                                              PathTable[PATH_PRJ_OPTION], PathTable[PATH_WORLD_MAP]};
    // Each damaged file makes the load return 0, write nothing into data and raise one box naming
    // that file. The good bytes are put back before the next file.
    for (const std::string& file : damaged) {
        std::vector<uint8_t> good = ReadFileBytes(file);
        ASSERT_TRUE(kstest::WriteFileBytes(file, DamagedBytes()));
        FolderSnapshot before = Snapshot("data");
        MessageBoxLog::Get().Clear();
        EXPECT_EQ(0, LoadProjectRecords()) << file;
        EXPECT_EQ(before, Snapshot("data")) << file;
        ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size()) << file;
        EXPECT_EQ(file + " が読み込めません！", MessageBoxLog::Get().Boxes()[0].text);
        ASSERT_TRUE(kstest::WriteFileBytes(file, good));
    }
    // With every file restored, the same project loads again.
    EXPECT_EQ(1, LoadProjectRecords());
}

TEST_F(ProjectRecordsTest, DamagedTemplateIsRefusedAndNothingIsWritten)
{
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("default", nullptr));
    ASSERT_TRUE(kstest::WriteFileBytes(PathTable[PATH_GVALINFO_DEFAULT], DamagedBytes()));
    // A damaged template is refused before anything is written, so the empty data folder stays
    // empty.
    EXPECT_EQ(0, LoadProjectRecords());
    EXPECT_TRUE(Snapshot("data").empty());
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ(std::string(PathTable[PATH_GVALINFO_DEFAULT]) + " が読み込めません！",
              MessageBoxLog::Get().Boxes()[0].text);
}

TEST_F(ProjectRecordsTest, VariableNamesArePaddedTo256AndNeverShrunk)
{
    struct Case {
        int stored;
        int expected;
    };
    // Stored 0 and stored 3 are padded to 256 names, while stored 300 stays 300. The five entries
    // already in the list, "old" among them, are replaced.
    for (const Case& c : {Case{0, 256}, Case{3, 256}, Case{300, 300}}) {
        ByteBuilder b;
        b.I32(DATA_VERSION).I32(c.stored);
        // Each name is written as 0, 1 and the string.
        for (int i = 0; i < c.stored; ++i) b.I32(0).I32(1).Str("v" + std::to_string(i));
        ASSERT_TRUE(b.WriteTo("names.dat"));
        CheckedVector<GValInfoEntry> list(5);
        list[4].m_strName = "old";
        ASSERT_EQ(1, LoadGValInfo(list, "names.dat"));
        ASSERT_EQ(c.expected, list.Count());
        if (c.stored > 0) { EXPECT_EQ("v" + std::to_string(c.stored - 1), list[c.stored - 1].m_strName); }
        EXPECT_NE("old", list[4].m_strName);
        if (c.stored < c.expected) { EXPECT_EQ("", list[c.expected - 1].m_strName); }
        // Written back, the file reads the same names.
        ASSERT_EQ(1, SaveGValInfo(list, "copy.dat"));
        CheckedVector<GValInfoEntry> again;
        ASSERT_EQ(1, LoadGValInfo(again, "copy.dat"));
        ASSERT_EQ(list.Count(), again.Count());
        for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i].m_strName, again[i].m_strName);
    }
    // A damaged file and a missing file each return 0, and both leave the list at its two entries.
    CheckedVector<GValInfoEntry> kept(2);
    ASSERT_TRUE(kstest::WriteFileBytes("bad.dat", DamagedBytes()));
    EXPECT_EQ(0, LoadGValInfo(kept, "bad.dat"));
    EXPECT_EQ(0, LoadGValInfo(kept, "missing.dat"));
    EXPECT_EQ(2, kept.Count());
}

}  // namespace
