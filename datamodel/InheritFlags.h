#pragma once
// InheritFlags: the inherit flags of a block, character or item definition, one
// int8 per field group of its class (m_bbInherit).
//
// The flags are kept inside the record itself: a stage holds three quarters of a
// million block, character and item records, and a flag vector on the heap would
// cost each of them an allocation whenever a grid is built, copied or freed. A
// list longer than INHERIT_FLAGS_INLINE (only from a damaged or foreign file; it
// is kept so that it is written back as it was read) goes to the heap.
//
// Used like CheckedVector<int8_t>: a bad index is reported as a fatal program
// error and still yields a usable flag.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "library/core/CheckedContainers.h"
#include "library/core/RecordFile.h"

// The most groups a definition class has (characters: 37), with room to spare.
const int32_t INHERIT_FLAGS_INLINE = 40;

class InheritFlags {
public:
    typedef int8_t value_type;

    InheritFlags() = default;
    InheritFlags(const InheritFlags& src) { CopyFrom(src); }
    InheritFlags& operator=(const InheritFlags& src)
    {
        if (this != &src) CopyFrom(src);
        return *this;
    }

    int32_t Count() const { return m_nCount; }
    size_t size() const { return static_cast<size_t>(m_nCount); }
    bool empty() const { return m_nCount == 0; }

    int8_t* data() { return m_pLong ? m_pLong.get() : m_bbInline; }
    const int8_t* data() const { return m_pLong ? m_pLong.get() : m_bbInline; }
    int8_t* begin() { return data(); }
    int8_t* end() { return data() + m_nCount; }
    const int8_t* begin() const { return data(); }
    const int8_t* end() const { return data() + m_nCount; }

    int8_t& operator[](int32_t i) { return data()[CheckIndex(i)]; }
    const int8_t& operator[](int32_t i) const { return data()[CheckIndex(i)]; }

    // n flags of the value.
    void assign(size_t n, int8_t cValue)
    {
        SetCount(n);
        memset(data(), cValue, n);
    }
    // The flags of a range of int8 values (it may be this list's own).
    template <class It, class = typename std::enable_if<!std::is_integral<It>::value>::type>
    void assign(It first, It last)
    {
        size_t n = static_cast<size_t>(std::distance(first, last));
        if (n > static_cast<size_t>(INHERIT_FLAGS_INLINE)) {
            std::vector<int8_t> cgFlags(first, last);
            SetCount(n);
            memcpy(data(), cgFlags.data(), n);
            return;
        }
        int8_t bbFlags[INHERIT_FLAGS_INLINE];
        for (size_t i = 0; i < n; ++i, ++first) bbFlags[i] = static_cast<int8_t>(*first);
        SetCount(n);
        if (n) memcpy(data(), bbFlags, n);
    }
    // Sizes the list to n; new flags take the value.
    void Resize(int32_t n, int8_t cValue = 0)
    {
        std::vector<int8_t> cgFlags(begin(), end());
        cgFlags.resize(n < 0 ? 0 : static_cast<size_t>(n), cValue);
        assign(cgFlags.begin(), cgFlags.end());
    }
    void swap(InheritFlags& other)
    {
        InheritFlags keep(other);
        other = *this;
        *this = keep;
    }
    operator std::vector<int8_t>() const { return std::vector<int8_t>(begin(), end()); }

private:
    // Room for n flags; the flags' values are then unspecified.
    void SetCount(size_t n)
    {
        if (n > static_cast<size_t>(INHERIT_FLAGS_INLINE)) m_pLong.reset(new int8_t[n]);
        else m_pLong.reset();
        m_nCount = static_cast<int32_t>(n);
    }
    void CopyFrom(const InheritFlags& src)
    {
        SetCount(src.size());
        memcpy(data(), src.data(), src.size());
    }
    size_t CheckIndex(int32_t i) const
    {
        if (i >= 0 && i < m_nCount) return static_cast<size_t>(i);
        const bool bAnswered = EndProgramBadIndex('V', i, m_nCount, 1);
        // An empty list answers with its first inline byte.
        if (m_nCount == 0) RaiseUnlessAnswered(bAnswered);
        return 0;
    }

    int8_t m_bbInline[INHERIT_FLAGS_INLINE] = {};
    int32_t m_nCount = 0;
    std::unique_ptr<int8_t[]> m_pLong;  // only for a list longer than the inline room
};

inline bool operator==(const InheritFlags& a, const InheritFlags& b)
{
    return a.Count() == b.Count() && memcmp(a.data(), b.data(), a.size()) == 0;
}
inline bool operator!=(const InheritFlags& a, const InheritFlags& b) { return !(a == b); }

// The stored form: an int32 length and one byte per flag. The flags change only
// when the whole list was read.
bool ReadInheritFlags(InheritFlags& flags, RecordFile& file);
bool WriteInheritFlags(const InheritFlags& flags, RecordFile& file);
