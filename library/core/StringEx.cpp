/*
 * Implements StringEx over its std::string, truncating and formatting through StringUtil's bounded
 * buffers. Set returns null for a null or empty source, so its result can be tested directly.
 * Normalize measures the text again up to its first NUL, and GetLength and Mid depend on that. The
 * format functions build the text in a local 5120-byte buffer before the target is touched, so an
 * argument pointing into the target's own text is still readable.
 */
#include "library/core/StringEx.h"

#include <windows.h>

#include "library/core/NumberFormat.h"
#include "library/core/StringUtil.h"

const char* StringEx::Set(const char* szText)
{
    if (szText == nullptr) {
        m_str.clear();
        return nullptr;
    }
    m_str.assign(szText);
    return m_str.c_str();
}

const char* StringEx::Set(const StringEx& src)
{
    if (src.IsEmpty()) {
        m_str.clear();
        return nullptr;
    }
    // Setting from itself leaves the text as it is and still returns it.
    if (&src != this) m_str = src.m_str;
    return m_str.c_str();
}

StringEx& StringEx::Assign(const StringEx& src)
{
    if (&src != this) m_str = src.m_str;
    return *this;
}

int StringEx::Normalize()
{
    char buf[FORMAT_BUFFER_SIZE];
    // BoundedCopy stops at the first NUL and at 5119 bytes, never after a lone lead byte. A stored
    // "ab\0cd" of 5 bytes becomes "ab", and 2 is returned.
    size_t nLength = BoundedCopy(buf, sizeof buf, m_str.c_str());
    m_str.assign(buf, nLength);
    return static_cast<int>(nLength);
}

int StringEx::GetLength()
{
    // Not const: measuring may shorten the stored text.
    return Normalize();
}

bool StringEx::Equals(const StringEx& other) const
{
    // SafeCStr never yields null, so both arguments are valid; an embedded NUL ends the
    // comparison.
    return lstrcmpA(SafeCStr(), other.SafeCStr()) == 0;
}

StringEx StringEx::Mid(int nStart, int nCount)
{
    const int nLength = GetLength();
    if (nStart < 0) {
        // Mid(-2, 5) becomes Mid(0, 3).
        nCount += nStart;
        nStart = 0;
    } else if (nStart > nLength) {
        return StringEx();
    }
    if (nCount == 0) return StringEx();
    StringEx result;
    // The 64-bit sum keeps nStart + nCount from overflowing for a huge count.
    if (nCount < 0 || static_cast<int64_t>(nStart) + nCount > nLength) {
        result.m_str.assign(m_str, static_cast<size_t>(nStart), std::string::npos);
    } else {
        result.m_str.assign(m_str, static_cast<size_t>(nStart), static_cast<size_t>(nCount));
    }
    return result;
}

StringEx& StringEx::NumberToString(int32_t nValue)
{
    FormatPaddedNumber(*this, nValue, 0, 0, 0);
    return *this;
}

void FormatStringV(StringEx& str, const char* szFormat, va_list args)
{
    char buf[FORMAT_BUFFER_SIZE];
    // The arguments are fully consumed into buf before Set changes the target.
    BoundedFormatV(buf, sizeof buf, szFormat, args);
    str.Set(buf);
}

void FormatString(StringEx& str, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    FormatStringV(str, szFormat, args);
    va_end(args);
}

StringEx& AppendFormatStringV(StringEx& str, const char* szFormat, va_list args)
{
    char buf[FORMAT_BUFFER_SIZE];
    size_t nLength = BoundedFormatV(buf, sizeof buf, szFormat, args);
    // Appends exactly the stored length that BoundedFormatV returned.
    str.m_str.append(buf, nLength);
    return str;
}

StringEx& AppendFormatString(StringEx& str, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    AppendFormatStringV(str, szFormat, args);
    va_end(args);
    return str;
}
