#pragma once
// Shared fixtures of the test programs.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kstest {

// Every message box of a test program is recorded here instead of being shown
// (a modal box would hang the run). Answers come from a script, else IDOK.
struct ShownBox {
    std::string text;
    std::string caption;
    UINT type;
};
class MessageBoxLog {
public:
    static MessageBoxLog& Get();
    void Clear();
    void Answer(int nButton);  // next box is answered with this button
    const std::vector<ShownBox>& Boxes() const { return m_Boxes; }
    int Show(const char* szText, const char* szCaption, UINT uType);

private:
    std::vector<ShownBox> m_Boxes;
    std::deque<int> m_Answers;
};
void InstallMessageBoxRecorder();

// A fresh empty folder that is the current folder for the test's lifetime (all
// project paths are relative to the current folder); removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    std::string m_strOldCwd;
};

// Fixture base with a temporary current folder and a fresh report log in it.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    TempDir* m_pDir = nullptr;
    void TearDown() override;
};

// A window standing in for the program's main window: it becomes MainWindowHandle
// and counts the WM_CLOSE messages posted to it.
class MainWindowProbe {
public:
    MainWindowProbe();
    ~MainWindowProbe();
    HWND Handle() const { return m_hWnd; }
    int TakeCloseRequests();  // removes and counts pending WM_CLOSE messages

private:
    HWND m_hWnd;
};

// Builds binary fixtures field by field (little-endian).
class ByteBuilder {
public:
    ByteBuilder& I8(int8_t v) { return Raw(&v, 1); }
    ByteBuilder& I16(int16_t v) { return Raw(&v, 2); }
    ByteBuilder& I32(int32_t v) { return Raw(&v, 4); }
    ByteBuilder& F64(double v) { return Raw(&v, 8); }
    ByteBuilder& Str(const std::string& s);  // record-stream string: length+1, bytes, NUL
    ByteBuilder& Raw(const void* p, size_t n);
    ByteBuilder& Bytes(std::initializer_list<uint8_t> bytes);
    ByteBuilder& Append(const std::vector<uint8_t>& bytes);
    const std::vector<uint8_t>& Data() const { return m_Data; }
    size_t Size() const { return m_Data.size(); }
    bool WriteTo(const std::string& path) const;

private:
    std::vector<uint8_t> m_Data;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data);
bool FileExists(const std::string& path);
std::vector<std::string> SplitLines(const std::string& text);  // on "\r\n" or "\n"

// Hex dump for readable golden-byte failures.
std::string Hex(const std::vector<uint8_t>& bytes);

}  // namespace kstest
