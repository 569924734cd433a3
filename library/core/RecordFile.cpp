#include "library/core/RecordFile.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>

#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "library/core/StringUtil.h"

namespace {
const size_t RECORD_PATH_SIZE = MAX_PATH;  // paths of at most 259 characters
const size_t READ_BUFFER_SIZE = 64 * 1024;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
{
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        m_fp = other.m_fp;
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
        other.m_fp = nullptr;
        other.m_nBufferPos = other.m_nBufferEnd = 0;
    }
    return *this;
}

RecordFile::~RecordFile()
{
    Discard();
}

void RecordFile::Discard()
{
    if (!m_fp) return;
    fclose(m_fp);
    m_fp = nullptr;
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
    if (nBytes > Remaining()) return Fail("ends too early");
    char* pTo = static_cast<char*>(pDest);
    size_t nLeft = nBytes;
    while (nLeft) {
        if (m_nBufferPos == m_nBufferEnd) {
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
    if (nMinElementBytes && static_cast<uint64_t>(n) * nMinElementBytes > Remaining())
        return Fail("count larger than the rest of the file");
    nCount = n;
    return true;
}

bool RecordFile::ReadString(std::string& str)
{
    int32_t nLen;
    if (!ReadInt32(nLen)) return false;
    if (nLen < 1) return Fail("bad string length");
    if (nLen == 1) {
        str.clear();
        return true;
    }
    if (static_cast<uint64_t>(nLen) > Remaining()) return Fail("string longer than the rest of the file");
    std::string bytes(static_cast<size_t>(nLen), '\0');
    if (!ReadBytes(&bytes[0], bytes.size())) return false;
    str.assign(bytes.c_str());  // up to the first NUL within the stored bytes
    return true;
}

bool RecordFile::WriteBytes(const void* pSrc, size_t nBytes)
{
    if (!Ok() || !m_bWrite) return false;
    if (nBytes && fwrite(pSrc, 1, nBytes, m_fp) != nBytes) return Fail("write error");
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
    size_t nLen = strlen(str.c_str());
    if (nLen >= 0x7FFFFFFF) return Fail("string too long");
    if (!WriteInt32(static_cast<int32_t>(nLen + 1))) return false;
    return nLen == 0 || WriteBytes(str.c_str(), nLen + 1);
}

bool RecordFile::Close()
{
    if (!m_fp) return false;
    bool bOk = !m_bFailed;
    if (m_bWrite) {
        if (fflush(m_fp) != 0) bOk = Fail("write error");
        if (fclose(m_fp) != 0 && bOk) bOk = Fail("close error");
        m_fp = nullptr;
        if (bOk && !MoveFileExA(m_strTempPath.c_str(), m_strPath.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            bOk = false;
            m_bFailed = true;
            ReportLog("Record file %s: cannot replace it (error %lu)", m_strPath.c_str(), GetLastError());
        }
        if (!bOk) DeleteFileA(m_strTempPath.c_str());
    } else {
        fclose(m_fp);
        m_fp = nullptr;
    }
    return bOk;
}

RecordFile OpenRecordFileRead(const char* szPath)
{
    RecordFile file;
    if (!szPath || !szPath[0]) szPath = "err";
    if (strlen(szPath) >= RECORD_PATH_SIZE) return file;
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return file;
    int32_t nVersion;
    long nSize = -1;
    if (fseek(fp, 0, SEEK_END) == 0) nSize = ftell(fp);
    if (nSize < 4 || fseek(fp, 0, SEEK_SET) != 0 || fread(&nVersion, 4, 1, fp) != 1) {
        fclose(fp);
        ReportLog("Record file %s: too short for a record file", szPath);
        return file;
    }
    FileDataVersion = nVersion;
    file.m_fp = fp;
    file.m_bWrite = false;
    file.m_nSize = static_cast<uint64_t>(nSize);
    file.m_nPos = 4;
    file.m_strPath = szPath;
    return file;
}

RecordFile OpenRecordFileWrite(const char* szPath)
{
    RecordFile file;
    if (!szPath || !szPath[0] || strlen(szPath) >= RECORD_PATH_SIZE) return file;
    // The temporary file sits in the target's folder (so the replace is a rename)
    // under a name that matches none of the project's file patterns.
    char szDir[MAX_PATH];
    BoundedCopy(szDir, sizeof szDir, szPath);
    PathRemoveFileSpecA(szDir);
    char szTemp[MAX_PATH];
    if (!GetTempFileNameA(szDir[0] ? szDir : ".", "rec", 0, szTemp)) return file;
    std::string strTemp = szTemp;
    FILE* fp = fopen(strTemp.c_str(), "wb");
    if (!fp) {
        DeleteFileA(szTemp);
        return file;
    }
    file.m_fp = fp;
    file.m_bWrite = true;
    file.m_strPath = szPath;
    file.m_strTempPath = strTemp;
    file.WriteInt32(CurrentDataVersion);
    return file;
}

bool CloseRecordFile(RecordFile& file)
{
    if (!file.IsOpen()) return false;
    return file.Close();
}
