/*
 * Formats and copies into fixed buffers, cutting a text that does not fit without splitting a
 * Shift-JIS double-byte character. DbcsSafeLength is the shared step; BoundedFormatV and
 * BoundedCopy call it only when the text overflowed. The std::string formatters here, and
 * StringEx, build on BoundedFormatV with the 5120-byte buffer.
 */
#include "library/core/StringUtil.h"

#include <windows.h>
#include <cstdio>
#include <cstring>

size_t DbcsSafeLength(const char* text, size_t len)
{
    size_t i = 0;
    while (i < len) {
        // The walk must start from the beginning, because a trail byte can have a lead byte's
        // value and only a forward scan tells them apart. With len 3 and a lead byte at index 2,
        // the result is 2.
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (i + 1 >= len) return i;  // lead byte without its trail byte
            i += 2;
        } else {
            i += 1;
        }
    }
    return len;
}

size_t BoundedFormatV(char* buf, size_t size, const char* format, va_list args)
{
    if (size == 0) return 0;
    // A null format is treated as an empty one.
    int n = vsnprintf(buf, size, format ? format : "", args);
    // Terminates the buffer whatever vsnprintf returned.
    buf[size - 1] = '\0';
    // A negative result or one of at least size means the text was cut. Then the length is
    // measured from what was stored: with size 8 and a 10-byte text, n is 10 and 7 bytes remain
    // before the boundary check.
    size_t len = (n < 0 || static_cast<size_t>(n) >= size) ? strlen(buf) : static_cast<size_t>(n);
    if (n < 0 || static_cast<size_t>(n) >= size) {
        len = DbcsSafeLength(buf, len);
        buf[len] = '\0';
    }
    return len;
}

size_t BoundedFormat(char* buf, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t len = BoundedFormatV(buf, size, format, args);
    va_end(args);
    return len;
}

size_t BoundedCopy(char* buf, size_t size, const char* src)
{
    if (size == 0) return 0;
    size_t len = src ? strlen(src) : 0;
    // With size 5 and a 6-byte source whose index 3 is a lead byte, the 4-byte prefix shrinks to
    // 3.
    if (len >= size) len = DbcsSafeLength(src, size - 1);
    if (len) memcpy(buf, src, len);
    buf[len] = '\0';
    return len;
}

void FormatStringV(std::string& str, const char* format, va_list args)
{
    char buf[FORMAT_BUFFER_SIZE];
    size_t len = BoundedFormatV(buf, sizeof buf, format, args);
    str.assign(buf, len);
}

void FormatString(std::string& str, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatStringV(str, format, args);
    va_end(args);
}

const char* SafeCStr(const std::string& str)
{
    return str.empty() ? "" : str.c_str();
}

int32_t FindAfterTrim(std::string& str, const char* szText, int32_t nStart)
{
    // Drops everything after the first NUL, so the search and the bounds check use the measured
    // length.
    str.resize(strlen(str.c_str()));
    // A start equal to the length is allowed; only an empty text is then found there.
    if (nStart < 0 || static_cast<size_t>(nStart) > str.size()) return -1;
    size_t nPos = str.find(szText ? szText : "", static_cast<size_t>(nStart));
    return nPos == std::string::npos ? -1 : static_cast<int32_t>(nPos);
}

int32_t LineLength(const char* szText)
{
    // A line feed is never the trail byte of a double-byte character.
    if (!szText) return 0;
    const char* pEnd = strchr(szText, '\n');
    return static_cast<int32_t>(pEnd ? pEnd - szText : strlen(szText));
}
