#pragma once
// StringEx: the string class of the programs' texts (record names, control texts,
// list rows, messages). A value type holding one Shift-JIS text and its length in
// bytes; it adds to an ordinary string an assignment that accepts a null text, a
// text accessor that never yields null, printf formatting through the 5120-byte
// buffer (FormatString, AppendFormatString) and an equality test.
//
// The bytes can be changed in place by index; a NUL written that way is seen by the
// stored length only once the text is measured again (GetLength, Normalize).
#include <cstdarg>
#include <cstdint>
#include <string>

class StringEx {
public:
    StringEx() = default;
    // From a text up to its NUL; a null text gives the empty text.
    // Implicit, so that a table of texts can be written as a list of literals.
    StringEx(const char* szText) : m_str(szText ? szText : "") {}
    StringEx(const StringEx& src) = default;
    ~StringEx() = default;

    // Null: the string becomes empty and the result is null. Otherwise the string
    // becomes a copy of the text and the result is its own text.
    const char* Set(const char* szText);
    // An empty source: empty, and null as the result; otherwise as above.
    const char* Set(const StringEx& src);
    StringEx& Assign(const StringEx& src);
    StringEx& operator=(const StringEx& src) { return Assign(src); }

    // The text; "" for an empty string, never null. Valid until the string changes.
    const char* SafeCStr() const { return m_str.c_str(); }
    bool IsEmpty() const { return m_str.empty(); }
    bool HasText() const { return !m_str.empty(); }
    // Cuts the text at its first NUL byte (through the 5120-byte buffer, so at most
    // 5119 bytes stay); returns the length.
    int Normalize();
    int GetLength();
    // lstrcmpA of the two texts is 0 (case-sensitive).
    bool Equals(const StringEx& other) const;
    // A stretch of the text, on the length measured again (GetLength): a negative start
    // shortens the count by as much and starts at 0; a start past the end or a
    // count of 0 gives an empty string; a negative count, or one that runs past the
    // end, gives the rest of the text. The string itself keeps its text.
    StringEx Mid(int nStart, int nCount);
    // The decimal text of the value (FormatPaddedNumber, width 0, no fill, no plus).
    StringEx& NumberToString(int32_t nValue);

    // Byte access by index (0 .. stored length - 1).
    char& operator[](int nIndex) { return m_str[static_cast<size_t>(nIndex)]; }
    char operator[](int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
    // The stored length, as it stands (not measured again).
    int StoredLength() const { return static_cast<int>(m_str.size()); }

private:
    friend StringEx& AppendFormatStringV(StringEx& str, const char* szFormat, va_list args);
    std::string m_str;
};

// Formats like vsprintf into a 5120-byte buffer (a longer text is cut, never inside
// a double-byte character) and sets the target to it. The arguments may name the
// target's own text: they are read before the target changes.
void FormatString(StringEx& str, const char* szFormat, ...);
void FormatStringV(StringEx& str, const char* szFormat, va_list args);
// Formats the same way and appends the text to the target; returns the target.
StringEx& AppendFormatString(StringEx& str, const char* szFormat, ...);
StringEx& AppendFormatStringV(StringEx& str, const char* szFormat, va_list args);
