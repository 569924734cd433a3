#pragma once
// A record file: an int32 data version followed by record streams.
//
// Reading checks everything it takes from the file: a short read, or a count or
// length that the rest of the file cannot hold, fails the file (sticky) and is
// written to the report log once. Writing goes to a temporary file beside the
// target ("rec*.tmp") and replaces it only when every write and the close
// succeeded, so a failed save leaves the previous file intact; a successful save
// also removes the temporary files that interrupted saves of the same target left.
//
// The same record file can be held in memory instead (a stage snapshot embedded in
// another file; a round trip without a folder): it reads and writes exactly the
// bytes the file would hold.
//
// Strings are at most RECORD_STRING_MAX bytes: a longer one read from a file (no
// writer of the system makes one) is cut to that length, never inside a
// double-byte character, with a line in the report log; the writer cuts the same
// way, so every file written is one that every reader of the format takes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Longest string a record file holds, without its terminating NUL: strings pass
// through a 5120-byte work buffer.
const size_t RECORD_STRING_MAX = 5119;

// The length of the text's first nLen bytes once cut to RECORD_STRING_MAX bytes,
// never inside a double-byte character.
size_t RecordStringLength(const char* szText, size_t nLen);

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();  // an unfinished write is discarded

    bool IsOpen() const { return m_bOpen; }
    bool IsWriting() const { return m_bWrite; }
    bool IsInMemory() const { return m_bMemory; }
    bool Ok() const { return m_bOpen && !m_bFailed; }
    const std::string& Path() const { return m_strPath; }
    const std::string& Error() const { return m_strError; }

    // Reading. Each returns false (and fails the file) when the bytes are not there.
    bool ReadBytes(void* pDest, size_t nBytes);
    bool ReadInt32(int32_t& nValue);
    bool ReadInt16(int16_t& nValue);
    bool ReadInt8(int8_t& nValue);
    bool ReadDouble(double& dValue);
    // Reads an element count: it must be 0 or more, and the rest of the file must be
    // able to hold that many elements of at least nMinElementBytes each.
    bool ReadCount(int32_t& nCount, size_t nMinElementBytes);
    // Reads a stored string (int32 length with its NUL, then the bytes), cut to
    // RECORD_STRING_MAX bytes.
    bool ReadString(std::string& str);
    uint64_t Remaining() const { return m_nSize - m_nPos; }
    uint64_t Position() const { return m_nPos; }
    bool AtEnd() const { return m_nPos >= m_nSize; }

    // Writing. Failures are remembered and make the close fail.
    bool WriteBytes(const void* pSrc, size_t nBytes);
    bool WriteInt32(int32_t nValue);
    bool WriteInt16(int16_t nValue);
    bool WriteInt8(int8_t nValue);
    bool WriteDouble(double dValue);
    // Writes the string up to its first NUL, cut to RECORD_STRING_MAX bytes.
    bool WriteString(const std::string& str);

    // The bytes of a record file in memory: what was written so far (also after
    // the close), or what is being read.
    const std::vector<uint8_t>& Buffer() const { return m_cgMemory; }
    std::vector<uint8_t> TakeBuffer() { return std::move(m_cgMemory); }

    // Marks the file as failed and writes the reason to the report log (once).
    bool Fail(const char* szReason);

    // Closes the file. A write is committed (the temporary file replaces the
    // target) only when every step succeeded. Returns whether all went well. A
    // record file in memory keeps its buffer.
    bool Close();

private:
    friend RecordFile OpenRecordFileRead(const char* szPath);
    friend RecordFile OpenRecordFileWrite(const char* szPath);
    friend RecordFile OpenMemoryRead(const void* pData, size_t nSize, bool bVersion);
    friend RecordFile OpenMemoryWrite(bool bVersion);
    void Discard();
    bool FillReadBuffer();
    bool CommitTempFile();

    FILE* m_fp = nullptr;
    bool m_bOpen = false;
    bool m_bMemory = false;
    bool m_bWrite = false;
    bool m_bFailed = false;
    uint64_t m_nPos = 0;
    uint64_t m_nSize = 0;
    std::string m_strPath;
    std::string m_strTempPath;
    std::string m_strError;
    // Reading goes through a buffer of its own: records are read a few bytes at a
    // time, and a C library read per field would cost more than the record.
    std::vector<char> m_cgReadBuffer;
    size_t m_nBufferPos = 0;   // next unread byte of the buffer
    size_t m_nBufferEnd = 0;   // bytes in the buffer
    std::vector<uint8_t> m_cgMemory;  // the whole record file when it is in memory
};

// Opens for reading and reads the data version into FileDataVersion. A null or
// empty path is read as "err", a name that normally does not exist. A file too
// short to hold the version does not open.
RecordFile OpenRecordFileRead(const char* szPath);
// Opens for writing (to the temporary file) and writes CurrentDataVersion.
RecordFile OpenRecordFileWrite(const char* szPath);
// A record file in memory: reading takes a copy of the bytes and, like the file,
// reads the data version into FileDataVersion first (too few bytes: not open);
// writing starts with CurrentDataVersion, and Buffer gives the bytes.
RecordFile OpenRecordBufferRead(const void* pData, size_t nSize);
RecordFile OpenRecordBufferRead(const std::vector<uint8_t>& bytes);
RecordFile OpenRecordBufferWrite();
// Record streams in memory without a data version of their own: a part of another
// record file (such as a stage snapshot), read with the FileDataVersion of the file
// it came from.
RecordFile OpenRecordStreamRead(const void* pData, size_t nSize);
RecordFile OpenRecordStreamWrite();
// Closes the file when it is open; the result of RecordFile::Close (true when closed).
bool CloseRecordFile(RecordFile& file);
