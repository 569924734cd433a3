/*
 * Test helpers. A process-wide message box log records boxes and hands out scripted answers. A
 * fresh folder is made current for each test and deleted with its contents afterwards, and a
 * fixture opens new logs inside it. A hidden window stands in for the main window. Byte, file and
 * text helpers round it out.
 */
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"

namespace kstest {

MessageBoxLog& MessageBoxLog::Get()
{
    static MessageBoxLog s_Log;
    return s_Log;
}

void MessageBoxLog::Clear()
{
    m_Boxes.clear();
    m_Answers.clear();
}

void MessageBoxLog::Answer(int nButton)
{
    m_Answers.push_back(nButton);
}

int MessageBoxLog::Show(const char* szText, const char* szCaption, UINT uType)
{
    m_Boxes.push_back(ShownBox{szText ? szText : "", szCaption ? szCaption : "", uType});
    // Answers are used first in, first out, one per box; once the script runs out every box gets
    // IDOK.
    if (m_Answers.empty()) return IDOK;
    int n = m_Answers.front();
    m_Answers.pop_front();
    return n;
}

namespace {
int RecordBox(const char* szText, const char* szCaption, UINT uType)
{
    return MessageBoxLog::Get().Show(szText, szCaption, uType);
}

// Clears each file's attributes so a read-only file can still be deleted, recurses into
// subfolders, then removes the folder, which only succeeds once it is empty.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            // Skipping these keeps the walk from recursing into the folder itself or its parent.
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}
}  // namespace

void InstallMessageBoxRecorder()
{
    SetMessageBoxHandler(RecordBox);
}

TempDir::TempDir()
{
    char szCwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szCwd);
    m_strOldCwd = szCwd;
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    // The process id plus a serial shared by every TempDir keeps names apart across runs and
    // within one. If all 1000 attempts fail, m_strPath stays empty and the destructor deletes
    // nothing.
    static int s_nSerial = 0;
    for (int i = 0; i < 1000; ++i) {
        char szName[MAX_PATH];
        snprintf(szName, sizeof szName, "%sks_%lu_%d_%d", szTemp, GetCurrentProcessId(), ++s_nSerial, i);
        if (CreateDirectoryA(szName, nullptr)) {
            m_strPath = szName;
            break;
        }
    }
    SetCurrentDirectoryA(m_strPath.c_str());
}

TempDir::~TempDir()
{
    // The old folder is made current again first, since a folder that is a process's current
    // folder cannot be removed.
    SetCurrentDirectoryA(m_strOldCwd.c_str());
    if (!m_strPath.empty()) RemoveTree(m_strPath);
}

void TempDirTest::SetUp()
{
    // The folder must exist first so the relative log names below land inside it. Clearing the log
    // keeps earlier tests' boxes out.
    m_pDir = new TempDir();
    MessageBoxLog::Get().Clear();
    char szPath[MAX_PATH] = "Report_Test.txt";
    GetFullPathNameA("Report_Test.txt", MAX_PATH, szPath, nullptr);
    ReportLogCreate(szPath);
    EcLogSetup(0, "EC_Test.txt");
}

void TempDirTest::TearDown()
{
    // Removes the folder and everything the test wrote in it, logs included.
    delete m_pDir;
    m_pDir = nullptr;
}

MainWindowProbe::MainWindowProbe()
{
    // A message-only window is never shown but can still receive posted messages.
    m_hWnd = CreateWindowExA(0, "STATIC", "probe", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    MainWindowHandle = m_hWnd;
}

MainWindowProbe::~MainWindowProbe()
{
    // The global is only cleared while it still names this window, so a newer probe's handle
    // survives.
    if (MainWindowHandle == m_hWnd) MainWindowHandle = nullptr;
    DestroyWindow(m_hWnd);
}

int MainWindowProbe::TakeCloseRequests()
{
    int n = 0;
    MSG msg;
    while (PeekMessageA(&msg, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++n;
    return n;
}

ByteBuilder& ByteBuilder::Raw(const void* p, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    m_Data.insert(m_Data.end(), b, b + n);
    return *this;
}

ByteBuilder& ByteBuilder::Bytes(std::initializer_list<uint8_t> bytes)
{
    m_Data.insert(m_Data.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Append(const std::vector<uint8_t>& bytes)
{
    m_Data.insert(m_Data.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Str(const std::string& s)
{
    // The length counts the terminating NUL: "abc" gives 04 00 00 00 61 62 63 00. An empty string
    // writes only the length 1 and no bytes.
    I32(static_cast<int32_t>(s.size() + 1));
    if (!s.empty()) Raw(s.c_str(), s.size() + 1);
    return *this;
}

bool ByteBuilder::WriteTo(const std::string& path) const
{
    return WriteFileBytes(path, m_Data);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::string& path)
{
    std::vector<uint8_t> b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data)
{
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return false;
    // Empty data still creates or truncates the file. A failed close also fails the call.
    bool ok = data.empty() || fwrite(data.data(), 1, data.size(), fp) == data.size();
    return fclose(fp) == 0 && ok;
}

bool FileExists(const std::string& path)
{
    // True for folders as well as files.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // A carriage return is dropped only right before a newline. "a\r\n\r\nb" gives "a",
            // "", "b", and a final newline adds no empty line.
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += text[i];
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two hex digits and the NUL fit the buffer: {0x0A, 0xFF} becomes "0A FF".
        snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i) s += ' ';
        s += buf;
    }
    return s;
}

}  // namespace kstest
