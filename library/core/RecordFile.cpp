/*
 * Reads and writes a binary record format: an int32 version first, then values copied byte for
 * byte from memory, and strings as an int32 length that counts a terminating NUL. A RecordFile
 * comes from one of the Open functions, working either on a disk file read through a 64 KiB buffer
 * or on m_cgMemory; a written disk file goes to a new temporary file beside the target, which
 * Close renames over the target only when every step succeeded. Fail logs only the first reason,
 * and m_bFailed then stays set.
 */
#include "library/core/RecordFile.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>

#include "library/core/DbcsText.h"
#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StringUtil.h"

namespace {
const size_t RECORD_PATH_SIZE = MAX_PATH;  // paths of at most 259 characters
const size_t READ_BUFFER_SIZE = 64 * 1024;
const char* const MEMORY_NAME = "(memory)";  // the name of a record file in memory in the report log
}

size_t RecordStringLength(const char* szText, size_t nLen)
{
    // Longer strings are cut to the length DbcsSafeLength gives for RECORD_STRING_MAX bytes.
    if (nLen <= RECORD_STRING_MAX) return nLen;
    return DbcsSafeLength(szText, RECORD_STRING_MAX);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
{
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    // Discarding first closes any file this object held, deleting its temporary file if it was
    // being written, before taking over other's.
    if (this != &other) {
        Discard();
        m_fp = other.m_fp;
        m_bOpen = other.m_bOpen;
        m_bMemory = other.m_bMemory;
        m_bWrite = other.m_bWrite;
        m_bFailed = other.m_bFailed;
        m_nPos = other.m_nPos;
        m_nSize = other.m_nSize;
        m_strPath = std::move(other.m_strPath);
        m_strTempPath = std::move(other.m_strTempPath);
        m_strError = std::move(other.m_strError);
        m_cgReadBuffer = std::move(other.m_cgReadBuffer);
        m_nBufferPos = other.m_nBufferPos;
        m_nBufferEnd = other.m_nBufferEnd;
        m_cgMemory = std::move(other.m_cgMemory);
        // The source loses its handle and open flag, so its destructor neither closes the file nor
        // deletes the temporary file now owned here.
        other.m_fp = nullptr;
        other.m_bOpen = false;
        other.m_nBufferPos = other.m_nBufferEnd = 0;
    }
    return *this;
}

RecordFile::~RecordFile()
{
    // A write that never reached Close is abandoned: its temporary file goes and the target stays
    // as it was.
    Discard();
}

void RecordFile::Discard()
{
    m_bOpen = false;
    if (!m_fp) return;
    fclose(m_fp);
    m_fp = nullptr;
    // After Close m_fp is null, so a committed file is never deleted here.
    if (m_bWrite) DeleteFileA(m_strTempPath.c_str());
}

bool RecordFile::Fail(const char* szReason)
{
    if (!m_bFailed) {
        m_bFailed = true;
        m_strError = szReason;
        ReportLog("Record file %s: %s (byte %lu)", m_strPath.c_str(), szReason,
                  static_cast<unsigned long>(m_nPos));
    }
    return false;
}

// Reads on from the file into the emptied buffer; false when nothing came.
bool RecordFile::FillReadBuffer()
{
    // Allocated on first use, so memory and write files never hold a read buffer.
    if (m_cgReadBuffer.empty()) m_cgReadBuffer.resize(READ_BUFFER_SIZE);
    m_nBufferPos = 0;
    m_nBufferEnd = fread(m_cgReadBuffer.data(), 1, m_cgReadBuffer.size(), m_fp);
    return m_nBufferEnd > 0;
}

// Small reads are served from the buffer; a read larger than the buffer takes
// what the buffer holds and the rest straight from the file.
bool RecordFile::ReadBytes(void* pDest, size_t nBytes)
{
    if (!Ok() || m_bWrite) return false;
    // m_nPos advances only after a read fully succeeds.
    if (nBytes > Remaining()) return Fail("ends too early");
    if (m_bMemory) {
        if (nBytes) memcpy(pDest, m_cgMemory.data() + m_nPos, nBytes);
        m_nPos += nBytes;
        return true;
    }
    char* pTo = static_cast<char*>(pDest);
    size_t nLeft = nBytes;
    while (nLeft) {
        if (m_nBufferPos == m_nBufferEnd) {
            // A large request bypasses the buffer once it is drained: reading 100 KiB with 10 KiB
            // buffered takes those 10, then reads the other 90 straight into pDest.
            if (nLeft >= READ_BUFFER_SIZE) {
                if (fread(pTo, 1, nLeft, m_fp) != nLeft) return Fail("read error");
                break;
            }
            if (!FillReadBuffer()) return Fail("read error");
        }
        size_t n = m_nBufferEnd - m_nBufferPos;
        if (n > nLeft) n = nLeft;
        memcpy(pTo, m_cgReadBuffer.data() + m_nBufferPos, n);
        m_nBufferPos += n;
        pTo += n;
        nLeft -= n;
    }
    m_nPos += nBytes;
    return true;
}

bool RecordFile::ReadInt32(int32_t& nValue) { return ReadBytes(&nValue, 4); }
bool RecordFile::ReadInt16(int16_t& nValue) { return ReadBytes(&nValue, 2); }
bool RecordFile::ReadInt8(int8_t& nValue) { return ReadBytes(&nValue, 1); }
bool RecordFile::ReadDouble(double& dValue) { return ReadBytes(&dValue, 8); }

bool RecordFile::ReadCount(int32_t& nCount, size_t nMinElementBytes)
{
    int32_t n;
    if (!ReadInt32(n)) return false;
    if (n < 0) return Fail("negative count");
    // Rejects a count whose elements could not fit in the rest of the data before the caller
    // allocates for them; the product is taken in 64 bits, so 1,000,000 elements of 8 bytes need
    // 8,000,000 remaining. A minimum of 0 skips this check.
    if (nMinElementBytes && static_cast<uint64_t>(n) * nMinElementBytes > Remaining())
        return Fail("count larger than the rest of the file");
    nCount = n;
    return true;
}

bool RecordFile::ReadString(std::string& str)
{
    int32_t nLen;
    if (!ReadInt32(nLen)) return false;
    // The length counts the NUL, so 1 is an empty string with no bytes following, as WriteString
    // stores it.
    if (nLen < 1) return Fail("bad string length");
    if (nLen == 1) {
        str.clear();
        return true;
    }
    if (static_cast<uint64_t>(nLen) > Remaining()) return Fail("string longer than the rest of the file");
    std::string bytes(static_cast<size_t>(nLen), '\0');
    if (!ReadBytes(&bytes[0], bytes.size())) return false;
    const size_t nText = strlen(bytes.c_str());  // up to the first NUL within the stored bytes
    const size_t nKept = RecordStringLength(bytes.c_str(), nText);
    if (nKept < nText) {
        // The logged position is the start of the string's bytes, just after its length.
        ReportLog("Record file %s: a string of %lu bytes cut to %lu (byte %lu)", m_strPath.c_str(),
                  static_cast<unsigned long>(nText), static_cast<unsigned long>(nKept),
                  static_cast<unsigned long>(m_nPos - static_cast<uint64_t>(nLen)));
    }
    str.assign(bytes.c_str(), nKept);
    return true;
}

bool RecordFile::WriteBytes(const void* pSrc, size_t nBytes)
{
    if (!Ok() || !m_bWrite) return false;
    if (m_bMemory) {
        const uint8_t* p = static_cast<const uint8_t*>(pSrc);
        m_cgMemory.insert(m_cgMemory.end(), p, p + nBytes);
    } else if (nBytes && fwrite(pSrc, 1, nBytes, m_fp) != nBytes) {
        return Fail("write error");
    }
    m_nPos += nBytes;
    return true;
}

bool RecordFile::WriteInt32(int32_t nValue) { return WriteBytes(&nValue, 4); }
bool RecordFile::WriteInt16(int16_t nValue) { return WriteBytes(&nValue, 2); }
bool RecordFile::WriteInt8(int8_t nValue) { return WriteBytes(&nValue, 1); }
bool RecordFile::WriteDouble(double dValue) { return WriteBytes(&dValue, 8); }

bool RecordFile::WriteString(const std::string& str)
{
    // Stored up to its first NUL, with the terminating NUL counted in the length.
    const size_t nText = strlen(str.c_str());
    const size_t nLen = RecordStringLength(str.c_str(), nText);
    if (nLen < nText) {
        ReportLog("Record file %s: a string of %lu bytes written as %lu", m_strPath.c_str(),
                  static_cast<unsigned long>(nText), static_cast<unsigned long>(nLen));
    }
    // abc is stored as the length 4, then a, b, c and a NUL.
    if (!WriteInt32(static_cast<int32_t>(nLen + 1))) return false;
    if (nLen == 0) return true;
    const char cNul = '\0';
    return WriteBytes(str.c_str(), nLen) && WriteBytes(&cNul, 1);
}

bool RecordFile::Close()
{
    // A second Close, or one on a file never opened, returns false.
    if (!m_bOpen) return false;
    m_bOpen = false;
    bool bOk = !m_bFailed;
    if (m_bMemory) return bOk;
    if (m_bWrite) {
        // Flushing and closing come before the rename, so every byte has been handed to the system
        // and no open handle blocks the move.
        if (fflush(m_fp) != 0) bOk = Fail("write error");
        if (fclose(m_fp) != 0 && bOk) bOk = Fail("close error");
        m_fp = nullptr;
        if (bOk) bOk = CommitTempFile();
        // Any failure deletes the temporary file, leaving the target untouched.
        if (!bOk) DeleteFileA(m_strTempPath.c_str());
    } else {
        fclose(m_fp);
        m_fp = nullptr;
    }
    return bOk;
}

namespace {

// The temporary files of one target are "rec" + four hex digits that the target's
// file name gives + four hex digits that make the name unique + ".tmp": beside the
// target, under a name that matches none of the project's file patterns, and
// recognisable as the target's own when an interrupted save left one behind.
const char* const TEMP_PREFIX = "rec";
const char* const TEMP_SUFFIX = ".tmp";
const size_t TEMP_NAME_LENGTH = 15;  // "rec" + 8 hex digits + ".tmp"

// The folder part of a path ("" for a bare file name).
std::string FolderOf(const char* szPath)
{
    char szDir[MAX_PATH];
    BoundedCopy(szDir, sizeof szDir, szPath);
    PathRemoveFileSpecA(szDir);
    return szDir;
}

std::string TempPathIn(const std::string& strDir, const char* szName)
{
    return strDir.empty() ? std::string(szName) : strDir + "\\" + szName;
}

// Letters in either case name the same file: they give the same number.
uint32_t TargetNameHash(const char* szPath)
{
    uint32_t nHash = 2166136261u;
    // Hashes only the file name: single-byte lowercase ASCII letters are folded to uppercase and
    // double-byte characters pass as they are; the 32-bit hash is then folded into 16 bits, four
    // hex digits.
    for (const char* p = PathFindFileNameA(szPath); *p;) {
        int nBytes = IsDbcsPair(p) ? 2 : 1;
        for (int i = 0; i < nBytes; ++i, ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (nBytes == 1 && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
            nHash = (nHash ^ c) * 16777619u;
        }
    }
    return (nHash ^ (nHash >> 16)) & 0xFFFF;
}

std::string TempPrefixFor(const char* szPath)
{
    char szPrefix[16];
    BoundedFormat(szPrefix, sizeof szPrefix, "%s%04X", TEMP_PREFIX, static_cast<unsigned>(TargetNameHash(szPath)));
    return szPrefix;
}

// Creates a new empty temporary file for the target; its path, or "" when none
// could be made.
std::string CreateTempFileFor(const char* szPath)
{
    const std::string strDir = FolderOf(szPath);
    const std::string strPrefix = TempPrefixFor(szPath);
    // The start point varies with time and process, so concurrent saves seldom probe the same
    // names first; all 65536 suffixes are tried from there, wrapping at 0xFFFF.
    const uint32_t nStart = (GetTickCount() ^ (GetCurrentProcessId() << 7)) & 0xFFFF;
    for (uint32_t n = 0; n < 0x10000; ++n) {
        char szName[32];
        BoundedFormat(szName, sizeof szName, "%s%04X%s", strPrefix.c_str(), static_cast<unsigned>((nStart + n) & 0xFFFF),
                      TEMP_SUFFIX);
        std::string strTemp = TempPathIn(strDir, szName);
        // CREATE_NEW fails on an existing name, so the returned file is new and no other save's
        // file is taken over; the handle is closed at once and reopened later by fopen.
        HANDLE h = CreateFileA(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return strTemp;
        }
        DWORD dwError = GetLastError();
        // Any error other than a name in use, such as a folder that cannot be written, ends the
        // search at once.
        if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS) break;
    }
    return std::string();
}

// Removes the temporary files that interrupted saves of the target left beside it.
// A file another save is writing now stays: it is open without shared deletion, so
// it cannot be deleted.
void RemoveLeftTempFiles(const char* szPath)
{
    const std::string strDir = FolderOf(szPath);
    const std::string strPattern = TempPathIn(strDir, (TempPrefixFor(szPath) + "????" + TEMP_SUFFIX).c_str());
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(strPattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> cgLeft;
    do {
        // Only plain files whose names have exactly the pattern's fifteen characters are
        // collected.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && strlen(fd.cFileName) == TEMP_NAME_LENGTH)
            cgLeft.push_back(TempPathIn(strDir, fd.cFileName));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // Names are gathered before deleting, so the search handle is closed first.
    for (const std::string& strLeft : cgLeft) {
        if (DeleteFileA(strLeft.c_str())) ReportLog("Record file %s: removed %s, left by an interrupted save", szPath, strLeft.c_str());
    }
}

}  // namespace

// The temporary file replaces the target; then the leftovers of earlier saves that
// were cut off go.
bool RecordFile::CommitTempFile()
{
    if (!MoveFileExA(m_strTempPath.c_str(), m_strPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Sets m_bFailed directly, so m_strError is not set and the system error code goes to the
        // log instead.
        m_bFailed = true;
        ReportLog("Record file %s: cannot replace it (error %lu)", m_strPath.c_str(), GetLastError());
        return false;
    }
    // The save's own temporary file has been renamed away by now, so only leftovers match.
    RemoveLeftTempFiles(m_strPath.c_str());
    return true;
}

RecordFile OpenRecordFileRead(const char* szPath)
{
    RecordFile file;
    // A null or empty path is opened as the name err.
    if (!szPath || !szPath[0]) szPath = "err";
    if (strlen(szPath) >= RECORD_PATH_SIZE) return file;
    FILE* fp = fopen(ProjectPath(szPath).c_str(), "rb");
    if (!fp) return file;
    int32_t nVersion;
    long nSize = -1;
    if (fseek(fp, 0, SEEK_END) == 0) nSize = ftell(fp);
    // The size must cover the 4-byte version, which goes to the global FileDataVersion rather than
    // being handed to the caller.
    if (nSize < 4 || fseek(fp, 0, SEEK_SET) != 0 || fread(&nVersion, 4, 1, fp) != 1) {
        fclose(fp);
        ReportLog("Record file %s: too short for a record file", szPath);
        return file;
    }
    FileDataVersion = nVersion;
    file.m_fp = fp;
    file.m_bOpen = true;
    file.m_bWrite = false;
    file.m_nSize = static_cast<uint64_t>(nSize);
    // The position counts the version bytes already read; m_strPath keeps the path as given, for
    // the log.
    file.m_nPos = 4;
    file.m_strPath = szPath;
    return file;
}

RecordFile OpenRecordFileWrite(const char* szPath)
{
    RecordFile file;
    if (!szPath || !szPath[0] || strlen(szPath) >= RECORD_PATH_SIZE) return file;
    // The temporary file sits in the target's folder, so the replace is a rename.
    const std::string strFull = ProjectPath(szPath);
    std::string strTemp = CreateTempFileFor(strFull.c_str());
    if (strTemp.empty()) return file;
    FILE* fp = fopen(strTemp.c_str(), "wb");
    if (!fp) {
        DeleteFileA(strTemp.c_str());
        return file;
    }
    file.m_fp = fp;
    file.m_bOpen = true;
    file.m_bWrite = true;
    // Here m_strPath holds the resolved path, since Close renames the temporary file onto it.
    file.m_strPath = strFull;
    file.m_strTempPath = strTemp;
    // The version is the first thing written; the target itself is untouched until Close.
    file.WriteInt32(CurrentDataVersion);
    return file;
}

RecordFile OpenMemoryRead(const void* pData, size_t nSize, bool bVersion)
{
    RecordFile file;
    const uint8_t* p = static_cast<const uint8_t*>(pData);
    if (bVersion && (!p || nSize < 4)) {
        ReportLog("Record file %s: too short for a record file", MEMORY_NAME);
        return file;
    }
    // The data is copied, so the caller's buffer need not outlive the file; a null pointer without
    // a version gives an open, empty file.
    if (p) file.m_cgMemory.assign(p, p + nSize);
    file.m_bOpen = true;
    file.m_bMemory = true;
    file.m_bWrite = false;
    file.m_nSize = file.m_cgMemory.size();
    file.m_nPos = 0;
    file.m_strPath = MEMORY_NAME;
    if (bVersion) {
        int32_t nVersion = 0;
        file.ReadInt32(nVersion);
        FileDataVersion = nVersion;
    }
    return file;
}

RecordFile OpenMemoryWrite(bool bVersion)
{
    RecordFile file;
    file.m_bOpen = true;
    file.m_bMemory = true;
    file.m_bWrite = true;
    file.m_strPath = MEMORY_NAME;
    // Buffer variants carry the version; Stream variants start straight with data.
    if (bVersion) file.WriteInt32(CurrentDataVersion);
    return file;
}

RecordFile OpenRecordBufferRead(const void* pData, size_t nSize)
{
    return OpenMemoryRead(pData, nSize, true);
}

RecordFile OpenRecordBufferRead(const std::vector<uint8_t>& bytes)
{
    return OpenMemoryRead(bytes.data(), bytes.size(), true);
}

RecordFile OpenRecordBufferWrite()
{
    return OpenMemoryWrite(true);
}

RecordFile OpenRecordStreamRead(const void* pData, size_t nSize)
{
    return OpenMemoryRead(pData, nSize, false);
}

RecordFile OpenRecordStreamWrite()
{
    return OpenMemoryWrite(false);
}

bool CloseRecordFile(RecordFile& file)
{
    if (!file.IsOpen()) return false;
    return file.Close();
}
