/*
 * Implements the record stream for SerializableRecord. A derived class's RegisterFields fills two
 * descriptor lists: fixed fields with address, element count and width, and string members. Clear,
 * CopyFrom, Write, Read and IsEqual all walk these lists by index. Each descriptor also keeps its
 * owner, so a copy can move it to the same offset inside the new object. Write registers for
 * CurrentDataVersion; Read registers for FileDataVersion and afterwards for CurrentDataVersion
 * again. Both are globals shared by every record. Load, Save and the buffer functions wrap one
 * record in a whole record file.
 */
#include "library/core/SerializableRecord.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "library/core/Log.h"
#include "library/core/PathUtil.h"

// Zero until SetDataVersion is called.
int32_t CurrentDataVersion = 0;
int32_t FileDataVersion = 0;
int32_t StripCROnRead = 0;

void SetDataVersion(int32_t nVersion, int32_t nStripCR)
{
    CurrentDataVersion = nVersion;
    StripCROnRead = nStripCR;
}

namespace {
void EraseCR(std::string& str)
{
    // For example, "a\0b" becomes "a".
    str.assign(str.c_str());  // a string ends at its first NUL, as stored
    // Compacts in place; the write index j never passes i. For example, "a\r\nb" becomes "a\nb".
    size_t j = 0;
    for (size_t i = 0; i < str.size(); ++i)
        if (str[i] != '\r') str[j++] = str[i];
    str.resize(j);
}

// Keeps the field's byte offset inside its owner and applies it to the new owner. For example,
// owner at 1000 and field at 1016 gives offset 16, so the field becomes new owner + 16.
template <class Desc>
Desc Repointed(const Desc& d, SerializableRecord* pNewOwner)
{
    Desc out = d;
    ptrdiff_t nOffset = reinterpret_cast<const char*>(d.address) - reinterpret_cast<const char*>(d.owner);
    out.owner = pNewOwner;
    out.address = reinterpret_cast<decltype(d.address)>(reinterpret_cast<char*>(pNewOwner) + nOffset);
    return out;
}
}  // namespace

SerializableRecord::SerializableRecord(const SerializableRecord& src)
{
    RepointFrom(src);
}

void SerializableRecord::RepointFrom(const SerializableRecord& src)
{
    // Cleared first, so the source's descriptors replace any that are already registered rather
    // than being appended to them.
    m_cgFields.clear();
    m_cgStrings.clear();
    // Exactly the source's size: records are copied by the hundred thousand into grids.
    m_cgFields.reserve(src.m_cgFields.size());
    m_cgStrings.reserve(src.m_cgStrings.size());
    for (const FieldDesc& d : src.m_cgFields) m_cgFields.push_back(Repointed(d, this));
    for (const StringDesc& d : src.m_cgStrings) m_cgStrings.push_back(Repointed(d, this));
}

SerializableRecord& SerializableRecord::operator=(const SerializableRecord& src)
{
    // Without this check, RepointFrom would clear the very lists it copies from.
    if (this == &src) return *this;
    RegisterFields(CurrentDataVersion);
    // The base hook does nothing; a derived class may use it to register the source before its
    // descriptors are read.
    const_cast<SerializableRecord&>(src).PrepareCopySource(CurrentDataVersion);
    RepointFrom(src);
    return *this;
}

// A record that overrides neither hook has empty lists, so Write stores just the two zero counts.
void SerializableRecord::PrepareCopySource(int32_t) {}
void SerializableRecord::RegisterFields(int32_t) {}

void SerializableRecord::ClearFields()
{
    m_cgFields.clear();
    m_cgStrings.clear();
}

void SerializableRecord::ReleaseFields()
{
    ReleaseVectorStorage(m_cgFields);
    ReleaseVectorStorage(m_cgStrings);
}

// The record's own storage (none for a record kept without field lists) goes to
// the store while the record uses the store's; ReturnFields swaps them back and
// frees what the record would otherwise keep.
void SerializableRecord::BorrowFields(FieldListStore& store)
{
    // After the swap, the store holds this record's former storage emptied, and the record has the
    // store's capacity with no entries.
    m_cgFields.clear();
    m_cgStrings.clear();
    m_cgFields.swap(store.m_cgFields);
    m_cgStrings.swap(store.m_cgStrings);
}

void SerializableRecord::ReturnFields(FieldListStore& store)
{
    m_cgFields.clear();
    m_cgStrings.clear();
    m_cgFields.swap(store.m_cgFields);
    m_cgStrings.swap(store.m_cgStrings);
    // The swap gives the lent storage back to the store. Storage of the record's own that still
    // has capacity is freed, so the record ends without field lists.
    if (m_cgFields.capacity() || m_cgStrings.capacity()) ReleaseFields();
}

void SerializableRecord::ReserveFields(int32_t nFields, int32_t nStrings)
{
    m_cgFields.reserve(static_cast<size_t>(nFields));
    m_cgStrings.reserve(static_cast<size_t>(nStrings));
}

void SerializableRecord::AddField(void* pAddress, int32_t nCount, int8_t cWidth)
{
    // The owner is stored so that copies can re-point the address.
    m_cgFields.push_back(FieldDesc{this, pAddress, nCount, cWidth});
}

void SerializableRecord::AddField1(void* pAddress, int32_t nCount) { AddField(pAddress, nCount, 1); }
void SerializableRecord::AddField2(void* pAddress, int32_t nCount) { AddField(pAddress, nCount, 2); }
void SerializableRecord::AddField4(void* pAddress, int32_t nCount) { AddField(pAddress, nCount, 4); }
void SerializableRecord::AddField8(void* pAddress, int32_t nCount) { AddField(pAddress, nCount, 8); }

// The count argument is not used: each call registers one string member.
void SerializableRecord::AddString(std::string* pAddress, int32_t)
{
    m_cgStrings.push_back(StringDesc{this, pAddress});
}

void SerializableRecord::Clear()
{
    RegisterFields(CurrentDataVersion);
    // Zeroes count × width bytes; for example, a field with count 3 and width 4 clears 12 bytes.
    // Strings are cleared through their own member function, not with memset.
    for (const FieldDesc& d : m_cgFields) memset(d.address, 0, static_cast<size_t>(d.count) * d.width);
    for (const StringDesc& d : m_cgStrings) d.address->clear();
}

void SerializableRecord::CopyFrom(const SerializableRecord& src)
{
    SerializableRecord& source = const_cast<SerializableRecord&>(src);
    RegisterFields(CurrentDataVersion);
    source.RegisterFields(CurrentDataVersion);
    // Only the leading fields both records register are copied. When the lists differ in length,
    // the extra fields on either side keep their values.
    int32_t nFields = m_cgFields.Count() < source.m_cgFields.Count() ? m_cgFields.Count() : source.m_cgFields.Count();
    for (int32_t i = 0; i < nFields; ++i) {
        const FieldDesc& d = m_cgFields[i];
        // The byte count is taken from the destination's descriptor, so both records must register
        // the same layout index by index.
        memmove(d.address, source.m_cgFields[i].address, static_cast<size_t>(d.count) * d.width);
    }
    int32_t nStrings = m_cgStrings.Count() < source.m_cgStrings.Count() ? m_cgStrings.Count() : source.m_cgStrings.Count();
    for (int32_t i = 0; i < nStrings; ++i) *m_cgStrings[i].address = *source.m_cgStrings[i].address;
}

void SerializableRecord::StripCR()
{
    for (const StringDesc& d : m_cgStrings) EraseCR(*d.address);
}

namespace {
template <class T>
bool ElementsEqual(const void* pA, const void* pB, int32_t nCount)
{
    const T* a = static_cast<const T*>(pA);
    const T* b = static_cast<const T*>(pB);
    for (int32_t i = 0; i < nCount; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

bool TextsEqual(const char* szA, const char* szB)
{
    // Compares up to the first NUL with the Windows locale-aware comparison, not byte by byte.
    return lstrcmpA(szA, szB) == 0;
}

bool FieldsEqual(const FieldDesc& a, const FieldDesc& b)
{
    // Fields of different width or count are never equal.
    if (a.width != b.width || a.count != b.count) return false;
    switch (a.width) {
    case 1: return ElementsEqual<int8_t>(a.address, b.address, a.count);
    case 2: return ElementsEqual<int16_t>(a.address, b.address, a.count);
    case 4: return ElementsEqual<int32_t>(a.address, b.address, a.count);
    // Width 8 is compared as double: 0.0 equals -0.0, and a NaN never equals itself.
    case 8: return ElementsEqual<double>(a.address, b.address, a.count);
    // Any other width is not compared, and the field counts as equal.
    default: return true;
    }
}
}  // namespace

// Every element of an array field counts: an edit to any element of a parameter
// triple must make the records differ, or the change would go unnoticed.
int32_t SerializableRecord::IsEqual(const SerializableRecord& a, const SerializableRecord& b)
{
    const_cast<SerializableRecord&>(a).PrepareCopySource(CurrentDataVersion);
    const_cast<SerializableRecord&>(b).PrepareCopySource(CurrentDataVersion);
    if (a.m_cgFields.Count() != b.m_cgFields.Count()) return 0;
    for (int32_t i = 0; i < a.m_cgFields.Count(); ++i)
        if (!FieldsEqual(a.m_cgFields[i], b.m_cgFields[i])) return 0;
    // When b has more strings than a, b's extra strings are ignored. When a has more, each missing
    // string of b is compared as "".
    for (int32_t i = 0; i < a.m_cgStrings.Count(); ++i) {
        const char* szB = i < b.m_cgStrings.Count() ? b.m_cgStrings[i].address->c_str() : "";
        if (!TextsEqual(a.m_cgStrings[i].address->c_str(), szB)) return 0;
    }
    return 1;
}

bool SerializableRecord::Write(RecordFile& file)
{
    RegisterFields(CurrentDataVersion);
    // Only the count and the raw bytes are stored, with no size per field. A reader must register
    // the same layout for the file's version.
    file.WriteInt32(m_cgFields.Count());
    // Write failures are kept by the file and checked once, through Ok, at the end of
    // WriteStrings.
    for (const FieldDesc& d : m_cgFields) file.WriteBytes(d.address, static_cast<size_t>(d.count) * d.width);
    return WriteStrings(file);
}

bool SerializableRecord::WriteStrings(RecordFile& file)
{
    file.WriteInt32(m_cgStrings.Count());
    for (const StringDesc& d : m_cgStrings) {
        file.WriteString(*d.address);
        // The member, too, ends as stored: at its first NUL, and cut to the longest
        // string a record file holds.
        d.address->assign(d.address->c_str(), RecordStringLength(d.address->c_str(), strlen(d.address->c_str())));
    }
    return file.Ok();
}

// The stream is read completely before any member changes, so a damaged stream
// leaves the record as it was. More entries than the file's version registers
// mean a damaged file (or a version this build does not know): the read fails.
bool SerializableRecord::Read(RecordFile& file)
{
    // The stream is read with the field list of the version the file was written with.
    RegisterFields(FileDataVersion);
    bool bOk = false;
    char small[256];  // most records: no allocation for the fixed fields
    std::vector<char> large;
    char* pFixed = small;
    // Nor for their strings: records by the hundred thousand are read in a stage.
    const int32_t SMALL_STRING_COUNT = 4;
    std::string smallStrings[SMALL_STRING_COUNT];
    CheckedVector<std::string> largeStrings;
    std::string* pStrings = smallStrings;
    // Records with more than four strings read them into heap storage.
    if (m_cgStrings.Count() > SMALL_STRING_COUNT) {
        largeStrings.Resize(m_cgStrings.Count());
        pStrings = largeStrings.data();
    }
    int32_t nStrings = 0;
    int32_t nFields = 0;
    if (file.ReadInt32(nFields)) {
        // A smaller count is accepted, as written by an older layout. For example, with 10 fields
        // registered and 8 stored, fields 8 and 9 keep their values.
        if (nFields < 0 || nFields > m_cgFields.Count()) {
            file.Fail("more fixed fields than the record's version stores");
        } else {
            size_t nBytes = 0;
            // The size comes from the registered descriptors, since the stream stores no sizes of
            // its own.
            for (int32_t i = 0; i < nFields; ++i) nBytes += static_cast<size_t>(m_cgFields[i].count) * m_cgFields[i].width;
            if (nBytes > sizeof small) {
                large.resize(nBytes);
                pFixed = large.data();
            }
            // Fields and strings both go into temporaries first; the members change only below,
            // once both reads succeeded.
            bOk = file.ReadBytes(pFixed, nBytes) && ReadStringsInto(file, pStrings, nStrings);
        }
    }
    if (bOk) {
        size_t nPos = 0;
        for (int32_t i = 0; i < nFields; ++i) {
            const FieldDesc& d = m_cgFields[i];
            size_t n = static_cast<size_t>(d.count) * d.width;
            memcpy(d.address, pFixed + nPos, n);
            nPos += n;
        }
        // The swap moves each read string in without a copy. Registered strings past nStrings keep
        // their values.
        for (int32_t i = 0; i < nStrings; ++i) m_cgStrings[i].address->swap(pStrings[i]);
        if (StripCROnRead) StripCR();
    }
    // Registers again for the current version, so later writes, clears and comparisons use the
    // current layout.
    if (CurrentDataVersion != FileDataVersion) RegisterFields(CurrentDataVersion);
    return bOk;
}

bool SerializableRecord::ReadStrings(RecordFile& file, CheckedVector<std::string>& cgRead)
{
    // Sized to the registered count, so ReadStringsInto has room for every string it may accept.
    CheckedVector<std::string> cgAll(static_cast<size_t>(m_cgStrings.Count()));
    int32_t nStrings = 0;
    if (!ReadStringsInto(file, cgAll.data(), nStrings)) return false;
    cgAll.resize(static_cast<size_t>(nStrings));
    cgRead.swap(cgAll);
    return true;
}

bool SerializableRecord::ReadStringsInto(RecordFile& file, std::string* pRead, int32_t& nStrings)
{
    int32_t nCount;
    // Each stored string takes at least 4 bytes, its int32 length, and ReadCount checks that the
    // rest of the file can hold that many.
    if (!file.ReadCount(nCount, 4)) return false;
    if (nCount > m_cgStrings.Count()) return file.Fail("more strings than the record's version stores");
    for (int32_t i = 0; i < nCount; ++i)
        if (!file.ReadString(pRead[i])) return false;
    // Set only when every string was read; on failure the caller's count stays as it was.
    nStrings = nCount;
    return true;
}

int32_t SerializableRecord::Load(const char* szPath)
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) return 0;
    bool bOk = Read(file);
    // For a read, only Read's result decides what is returned; the close's result is not used.
    CloseRecordFile(file);
    return bOk ? 1 : 0;
}

int32_t SerializableRecord::LoadLatestNumbered(SerializableRecord& record, const char* szPath, const char* szExt)
{
    char szFound[MAX_PATH];
    if (!FindLatestNumberedFile(szFound, szPath, szExt)) return 0;
    return record.Load(szFound);
}

int32_t SerializableRecord::Save(const char* szPath)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    bool bOk = Write(file);
    // The close commits the temporary file. Both the writes and the close must succeed for 1 to be
    // returned.
    return (CloseRecordFile(file) && bOk) ? 1 : 0;
}

int32_t SerializableRecord::LoadFromBuffer(const void* pData, size_t nSize)
{
    RecordFile file = OpenRecordBufferRead(pData, nSize);
    if (!file.IsOpen()) return 0;
    bool bOk = Read(file);
    CloseRecordFile(file);
    return bOk ? 1 : 0;
}

int32_t SerializableRecord::LoadFromBuffer(const std::vector<uint8_t>& bytes)
{
    return LoadFromBuffer(bytes.data(), bytes.size());
}

int32_t SerializableRecord::SaveToBuffer(std::vector<uint8_t>& bytes)
{
    RecordFile file = OpenRecordBufferWrite();
    // No open check is needed here: writing starts in memory.
    bool bOk = Write(file);
    bOk = CloseRecordFile(file) && bOk;
    // bytes is replaced only on success, so a failed save leaves it unchanged.
    if (bOk) bytes = file.TakeBuffer();
    return bOk ? 1 : 0;
}
