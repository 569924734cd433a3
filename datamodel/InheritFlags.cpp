#include "datamodel/InheritFlags.h"

// Read like the other byte lists: the length is checked against the bytes left
// before anything is taken, and a short list costs no allocation.
bool ReadInheritFlags(InheritFlags& flags, RecordFile& file)
{
    int32_t nCount = 0;
    if (!file.ReadCount(nCount, 1)) return false;
    int8_t bbSmall[INHERIT_FLAGS_INLINE];
    std::vector<int8_t> cgLong;
    int8_t* pRead = bbSmall;
    if (nCount > INHERIT_FLAGS_INLINE) {
        cgLong.resize(static_cast<size_t>(nCount));
        pRead = cgLong.data();
    }
    if (nCount && !file.ReadBytes(pRead, static_cast<size_t>(nCount))) return false;
    flags.assign(pRead, pRead + nCount);
    return true;
}

bool WriteInheritFlags(const InheritFlags& flags, RecordFile& file)
{
    file.WriteInt32(flags.Count());
    if (!flags.empty()) file.WriteBytes(flags.data(), flags.size());
    return file.Ok();
}
