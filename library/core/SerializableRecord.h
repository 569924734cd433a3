#pragma once
// SerializableRecord: base of every record kept in a project or player file.
//
// A derived class lists its persistent members per data version in RegisterFields;
// the base reads and writes them as one record stream:
//   int32 N, then the N fixed fields (count x width bytes each, in registration
//   order), int32 S, then the S strings (int32 length with the NUL, then the bytes;
//   an empty string is the length 1 alone).
// Older files are read with the field list of their own version (FileDataVersion)
// and the record is then registered for CurrentDataVersion again.
#include <cstdint>
#include <string>
#include <vector>

#include "library/core/CheckedContainers.h"
#include "library/core/RecordFile.h"

// Data version of this build of the data model: every record file is written with it.
const int32_t DATA_VERSION = 501;

extern int32_t CurrentDataVersion;  // 501 once the program has started
extern int32_t FileDataVersion;     // version of the record file opened last for reading
extern int32_t StripCROnRead;       // non-zero: strings lose their carriage returns when read

void SetDataVersion(int32_t nVersion, int32_t nStripCR);

class SerializableRecord;

struct FieldDesc {
    SerializableRecord* owner;
    void* address;
    int32_t count;
    int8_t width;
};

struct StringDesc {
    SerializableRecord* owner;
    std::string* address;
};

// Storage for field lists, lent to records kept without their own (the cells of
// a stage grid) while they are read or written one after another: each then
// registers its lists in the lent storage instead of allocating and freeing
// lists of its own.
class FieldListStore {
private:
    friend class SerializableRecord;
    LibraryVector<FieldDesc> m_cgFields;
    LibraryVector<StringDesc> m_cgStrings;
};

class SerializableRecord {
public:
    SerializableRecord() = default;
    // A copy's descriptors are re-pointed into the copy at once, so they never refer
    // to the source (which may be gone by the time the copy is used).
    SerializableRecord(const SerializableRecord& src);
    // Registers this record for CurrentDataVersion and re-points the source's
    // descriptor layout into it; copies no member values (the derived class does).
    SerializableRecord& operator=(const SerializableRecord& src);
    virtual ~SerializableRecord() = default;

    virtual void PrepareCopySource(int32_t nVersion);
    virtual void RegisterFields(int32_t nVersion);
    // Reads one record stream; false when the file is damaged (the members are then
    // as they were before the call). Derived classes call this first.
    virtual bool Read(RecordFile& file);
    virtual bool Write(RecordFile& file);

    void Clear();
    void CopyFrom(const SerializableRecord& src);
    void StripCR();

    // Record comparison: 1 when every registered fixed field of a equals the field
    // of the same index of b (every element; doubles as numbers) and every string
    // field equals b's (a string b lacks counts as empty), else 0. Registers
    // nothing: both records must be registered for the same version.
    static int32_t IsEqual(const SerializableRecord& a, const SerializableRecord& b);

    // Whole-file operations: 1 on success, 0 when the file cannot be opened, is
    // damaged or cannot be written (nothing then changes on disk).
    int32_t Load(const char* szPath);
    int32_t Save(const char* szPath);
    // The same with the bytes of a record file in memory: Load reads them, Save
    // replaces bytes with what the file would hold (bytes unchanged on failure).
    int32_t LoadFromBuffer(const void* pData, size_t nSize);
    int32_t LoadFromBuffer(const std::vector<uint8_t>& bytes);
    int32_t SaveToBuffer(std::vector<uint8_t>& bytes);
    // Loads the record from the newest numbered file of the path with its extension
    // replaced by szExt ("%s_%d%d%d", _999 down to _000): 1, or 0 when no such
    // file exists or it cannot be read.
    static int32_t LoadLatestNumbered(SerializableRecord& record, const char* szPath, const char* szExt);

    const CheckedVector<FieldDesc>& Fields() const { return m_cgFields; }
    const CheckedVector<StringDesc>& Strings() const { return m_cgStrings; }

    // Frees the field lists. The record registers them again whenever it is read,
    // written, cleared or assigned to; until then it cannot be compared field by
    // field nor have its strings stripped. For records kept by the hundred
    // thousand that mostly stay empty (the cells of a stage grid).
    void ReleaseFields();
    // Lends the store's storage to the record for its field lists (empty until the
    // record registers them), and takes it back: the record is then without field
    // lists again, as after ReleaseFields.
    void BorrowFields(FieldListStore& store);
    void ReturnFields(FieldListStore& store);

protected:
    void ClearFields();
    // Sizes the field lists for nFields fixed fields and nStrings strings, so that
    // a registration allocates them once.
    void ReserveFields(int32_t nFields, int32_t nStrings);
    void AddField1(void* pAddress, int32_t nCount);
    void AddField2(void* pAddress, int32_t nCount);
    void AddField4(void* pAddress, int32_t nCount);
    void AddField8(void* pAddress, int32_t nCount);
    void AddString(std::string* pAddress, int32_t nCount);

    bool ReadStrings(RecordFile& file, CheckedVector<std::string>& cgRead);
    // The same into the first nStrings of pRead (at least as many as registered).
    bool ReadStringsInto(RecordFile& file, std::string* pRead, int32_t& nStrings);
    bool WriteStrings(RecordFile& file);

private:
    void AddField(void* pAddress, int32_t nCount, int8_t cWidth);
    void RepointFrom(const SerializableRecord& src);

    LibraryVector<FieldDesc> m_cgFields;
    LibraryVector<StringDesc> m_cgStrings;
};

// Record-file helpers for readers of lists: the number of bytes a record stream
// takes at least (its two counts), the floor for ReadCount of record lists.
const size_t MIN_RECORD_STREAM_BYTES = 8;
