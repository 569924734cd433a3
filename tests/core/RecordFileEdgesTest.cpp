// Record files in memory, strings longer than a record file holds, and the
// temporary files that cut-off saves leave beside their targets.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/core/RecordFile.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::ReadFileBytes;

namespace {

typedef std::vector<uint8_t> Bytes;

class TextRecord : public SerializableRecord {
public:
    int32_t m_nValue = 9;
    double m_dScale = 2.5;
    std::string m_strText = "表示";
    std::string m_strNote;
    TextRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t nVersion) override
    {
        ClearFields();
        AddField4(&m_nValue, 1);
        if (nVersion >= 300) AddField8(&m_dScale, 1);
        AddString(&m_strText, 1);
        AddString(&m_strNote, 1);
    }
};

class RecordFileEdgesTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    std::string Log() { return kstest::ReadFileText(ReportLogPath()); }
};

// --- In memory -----------------------------------------------------------------

TEST_F(RecordFileEdgesTest, MemoryHoldsTheBytesOfTheFile)
{
    TextRecord r;
    r.m_nValue = -4;
    r.m_strNote = "ノート\r\n";
    ASSERT_EQ(1, r.Save("r.dat"));
    Bytes inMemory;
    ASSERT_EQ(1, r.SaveToBuffer(inMemory));
    EXPECT_EQ(Hex(ReadFileBytes("r.dat")), Hex(inMemory));

    TextRecord back;
    back.m_nValue = 0;
    FileDataVersion = 0;
    ASSERT_EQ(1, back.LoadFromBuffer(inMemory));
    EXPECT_EQ(DATA_VERSION, FileDataVersion);
    EXPECT_EQ(-4, back.m_nValue);
    EXPECT_EQ("ノート\r\n", back.m_strNote);
}

TEST_F(RecordFileEdgesTest, MemoryFileOfAnOlderVersionReadsWithItsFieldList)
{
    Bytes old = ByteBuilder().I32(200).I32(1).I32(77).I32(2).Str("古い").Str("").Data();
    TextRecord r;
    ASSERT_EQ(1, r.LoadFromBuffer(old));
    EXPECT_EQ(200, FileDataVersion);
    EXPECT_EQ(77, r.m_nValue);
    EXPECT_EQ(2.5, r.m_dScale);  // not stored before 300
    EXPECT_EQ("古い", r.m_strText);
}

// A damaged memory file fails like the same bytes on disk: the record stays as it
// was and the report log says why.
TEST_F(RecordFileEdgesTest, DamagedMemoryFilesAreRefusedLikeFiles)
{
    const Bytes cases[] = {
        {},
        ByteBuilder().I16(1).Data(),
        ByteBuilder().I32(501).Data(),
        ByteBuilder().I32(501).I32(2).I32(1).Data(),
        ByteBuilder().I32(501).I32(1).I32(1).I32(1).I32(50).Raw("ab", 2).Data(),
    };
    for (const Bytes& bad : cases) {
        SCOPED_TRACE(Hex(bad));
        ASSERT_TRUE(ByteBuilder().Append(bad).WriteTo("bad.dat"));
        TextRecord fromFile, fromMemory;
        size_t nBefore = Log().size();
        EXPECT_EQ(0, fromFile.Load("bad.dat"));
        std::string strFileLines = Log().substr(nBefore);
        nBefore = Log().size();
        EXPECT_EQ(0, fromMemory.LoadFromBuffer(bad));
        std::string strMemoryLines = Log().substr(nBefore);
        EXPECT_FALSE(strMemoryLines.empty());
        EXPECT_EQ(std::count(strFileLines.begin(), strFileLines.end(), '\n'),
                  std::count(strMemoryLines.begin(), strMemoryLines.end(), '\n'));
        EXPECT_EQ(9, fromMemory.m_nValue);
        EXPECT_EQ("表示", fromMemory.m_strText);
    }
}

// An embedded stream has no version of its own: it is read with the version of the
// file it came from, which it leaves as it is.
TEST_F(RecordFileEdgesTest, StreamWithoutVersionIsReadWithTheEnclosingFilesVersion)
{
    TextRecord a;
    a.m_strText = "埋め込み";
    RecordFile out = OpenRecordStreamWrite();
    ASSERT_TRUE(out.IsInMemory());
    ASSERT_TRUE(a.Write(out));
    out.WriteInt32(123456789);
    ASSERT_TRUE(CloseRecordFile(out));
    Bytes stream = out.TakeBuffer();
    Bytes whole;
    ASSERT_EQ(1, a.SaveToBuffer(whole));
    EXPECT_EQ(Hex(Bytes(whole.begin() + 4, whole.end())), Hex(Bytes(stream.begin(), stream.end() - 4)));

    FileDataVersion = DATA_VERSION;
    RecordFile in = OpenRecordStreamRead(stream.data(), stream.size());
    ASSERT_TRUE(in.IsOpen());
    TextRecord b;
    ASSERT_TRUE(b.Read(in));
    int32_t nEnd = 0;
    ASSERT_TRUE(in.ReadInt32(nEnd));
    EXPECT_EQ(123456789, nEnd);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.ReadInt8(*reinterpret_cast<int8_t*>(&nEnd)));
    EXPECT_EQ("ends too early", in.Error());
    CloseRecordFile(in);
    EXPECT_EQ(DATA_VERSION, FileDataVersion);
    EXPECT_EQ("埋め込み", b.m_strText);
}

// --- Strings longer than a record file holds -----------------------------------

// Lengths of a string of nBytes bytes once read: at most 5,119 bytes, never ending
// in the first byte of a double-byte character.
TEST_F(RecordFileEdgesTest, LongStringsAreCutOnReadingNeverInsideACharacter)
{
    const std::string strKanji = "表";  // two bytes
    struct Case {
        const char* szLabel;
        std::string strStored;
        size_t nExpected;
    };
    const Case cases[] = {
        {"6000 single bytes", std::string(6000, 'a'), RECORD_STRING_MAX},
        {"5119 bytes stay", std::string(RECORD_STRING_MAX, 'a'), RECORD_STRING_MAX},
        {"5120 bytes", std::string(RECORD_STRING_MAX + 1, 'a'), RECORD_STRING_MAX},
        // A pair over bytes 5118 and 5119 (from 0): the cut falls before it.
        {"pair across the limit", std::string(RECORD_STRING_MAX - 1, 'a') + strKanji + "bb", RECORD_STRING_MAX - 1},
        // A pair ending exactly at the limit stays whole.
        {"pair ending at the limit", std::string(RECORD_STRING_MAX - 2, 'a') + strKanji + "bb", RECORD_STRING_MAX},
        {"pairs only", [&] {
             std::string s;
             while (s.size() < 6000) s += strKanji;
             return s;
         }(), RECORD_STRING_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLabel);
        Bytes file = ByteBuilder().I32(501).I32(1).I32(3).I32(2).Str(c.strStored).Str("後").Data();
        TextRecord r;
        size_t nLogBefore = Log().size();
        ASSERT_EQ(1, r.LoadFromBuffer(file));
        ASSERT_EQ(c.nExpected, r.m_strText.size());
        EXPECT_EQ(c.strStored.substr(0, c.nExpected), r.m_strText);
        EXPECT_EQ("後", r.m_strNote);  // the stream goes on after the cut string
        bool bCut = c.nExpected < c.strStored.size();
        EXPECT_EQ(bCut, Log().find("cut to", nLogBefore) != std::string::npos);
    }
}

// A file from elsewhere with a 6,000-byte string reads as 5,119 bytes, and the
// record is written back so: a file every reader of the format takes.
TEST_F(RecordFileEdgesTest, SixThousandByteStringReadsAndIsWrittenBackAs5119Bytes)
{
    std::string strLong;
    while (strLong.size() < 6000) strLong += "文字列abc";
    strLong.resize(6000);
    ASSERT_TRUE(ByteBuilder().I32(501).I32(1).I32(3).I32(2).Str(strLong).Str("").WriteTo("long.dat"));
    TextRecord r;
    ASSERT_EQ(1, r.Load("long.dat"));
    ASSERT_EQ(1, r.Save("again.dat"));
    Bytes expected =
        ByteBuilder().I32(501).I32(2).I32(3).F64(2.5).I32(2).Str(strLong.substr(0, r.m_strText.size())).Str("").Data();
    Bytes again = ReadFileBytes("again.dat");
    EXPECT_EQ(expected.size(), again.size());
    EXPECT_TRUE(expected == again);
    EXPECT_GE(r.m_strText.size(), RECORD_STRING_MAX - 1);
    EXPECT_LE(r.m_strText.size(), RECORD_STRING_MAX);
}

// The writer cuts a longer member the same way, and the member with it.
TEST_F(RecordFileEdgesTest, LongMemberIsWrittenCut)
{
    TextRecord r;
    r.m_strText = std::string(RECORD_STRING_MAX - 1, 'x') + "表表";
    Bytes saved;
    ASSERT_EQ(1, r.SaveToBuffer(saved));
    EXPECT_EQ(RECORD_STRING_MAX - 1, r.m_strText.size());
    Bytes expected =
        ByteBuilder().I32(501).I32(2).I32(9).F64(2.5).I32(2).Str(std::string(RECORD_STRING_MAX - 1, 'x')).Str("").Data();
    EXPECT_EQ(expected.size(), saved.size());
    EXPECT_TRUE(expected == saved);
    EXPECT_NE(std::string::npos, Log().find("written as 5118"));

    // Lists of strings written straight through the file are cut alike.
    RecordFile out = OpenRecordBufferWrite();
    out.WriteString(std::string(6000, 'y'));
    ASSERT_TRUE(CloseRecordFile(out));
    EXPECT_EQ(4u + 4u + RECORD_STRING_MAX + 1u, out.Buffer().size());
}

// --- Temporary files of cut-off saves ------------------------------------------

// The temporary files in a folder ("" the current one, else ending in a backslash).
std::vector<std::string> TempFiles(const std::string& strDir = "")
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((strDir + "rec*.tmp").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

// A save cut off in the middle leaves its temporary file; here one is made by
// copying the file of a save in progress under another unique number, as a save
// that never reached its close would have left it.
std::string LeaveTempFileOf(const char* szTarget, const std::string& strDir = "")
{
    std::vector<std::string> before = TempFiles(strDir);
    RecordFile file = OpenRecordFileWrite(szTarget);
    std::vector<std::string> during = TempFiles(strDir);
    std::string strOwn;
    for (const std::string& name : during)
        if (std::find(before.begin(), before.end(), name) == before.end()) strOwn = name;
    EXPECT_EQ(15u, strOwn.size());
    std::string strLeft = strOwn.substr(0, 7) + (strOwn.substr(7, 4) == "0000" ? "0001" : "0000") + ".tmp";
    EXPECT_TRUE(CopyFileA((strDir + strOwn).c_str(), (strDir + strLeft).c_str(), TRUE));
    return strDir + strLeft;  // the open write is discarded here
}

TEST_F(RecordFileEdgesTest, SuccessfulSaveRemovesTheTempFilesItsTargetLeft)
{
    TextRecord r;
    ASSERT_EQ(1, r.Save("a.dat"));
    std::string strLeftA = LeaveTempFileOf("a.dat");
    std::string strLeftB = LeaveTempFileOf("b.dat");
    ASSERT_EQ((std::vector<std::string>{std::min(strLeftA, strLeftB), std::max(strLeftA, strLeftB)}), TempFiles());

    // A failed save of a.dat keeps it (and the previous a.dat).
    CreateDirectoryA("a-folder", nullptr);
    EXPECT_EQ(0, r.Save("a-folder"));
    EXPECT_TRUE(kstest::FileExists(strLeftA));

    // A successful one removes it, and only it: b.dat's leftover is b.dat's to remove.
    ASSERT_EQ(1, r.Save("A.DAT"));  // the same file, named in other letters
    EXPECT_EQ((std::vector<std::string>{strLeftB}), TempFiles());
    EXPECT_NE(std::string::npos, Log().find("left by an interrupted save"));
    ASSERT_EQ(1, r.Save("b.dat"));
    EXPECT_TRUE(TempFiles().empty());
}

// Two saves of one target at once: the first to finish does not take away the
// temporary file the other is still writing.
TEST_F(RecordFileEdgesTest, TempFileOfASaveInProgressStays)
{
    RecordFile slow = OpenRecordFileWrite("c.dat");
    ASSERT_TRUE(slow.IsOpen());
    slow.WriteInt32(1);
    TextRecord r;
    ASSERT_EQ(1, r.Save("c.dat"));
    EXPECT_EQ(1u, TempFiles().size());
    slow.WriteInt32(2);
    EXPECT_TRUE(CloseRecordFile(slow));
    EXPECT_EQ("F5 01 00 00 01 00 00 00 02 00 00 00", Hex(ReadFileBytes("c.dat")));
    EXPECT_TRUE(TempFiles().empty());
}

// Temporary files of targets in a folder sit in that folder and are removed there.
TEST_F(RecordFileEdgesTest, TempFilesSitBesideTheirTarget)
{
    CreateDirectoryA("data", nullptr);
    TextRecord r;
    std::string strLeft = LeaveTempFileOf("data\\w.dat", "data\\");
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_TRUE(kstest::FileExists(strLeft));
    ASSERT_EQ(1, r.Save("data\\w.dat"));
    EXPECT_FALSE(kstest::FileExists(strLeft));
}

}  // namespace
