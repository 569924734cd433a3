#pragma once
// String formatting into bounded buffers and Shift-JIS safe truncation.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

// Size of the work buffer of FormatString: a formatted text holds at most 5119 bytes.
const size_t FORMAT_BUFFER_SIZE = 5120;

// Formats into buf (size bytes) and always terminates it. A text that does not fit
// is cut, never in the middle of a double-byte character. Returns the stored length.
size_t BoundedFormatV(char* buf, size_t size, const char* format, va_list args);
size_t BoundedFormat(char* buf, size_t size, const char* format, ...);

// Copies src into buf (size bytes), cut like BoundedFormat. Returns the stored length.
size_t BoundedCopy(char* buf, size_t size, const char* src);

// Formats into a 5120-byte buffer and assigns the result to the string.
void FormatString(std::string& str, const char* format, ...);
void FormatStringV(std::string& str, const char* format, va_list args);

// The string's characters; an empty text when it is empty. Never null.
const char* SafeCStr(const std::string& str);

// Length of the longest prefix of text[0..len) that does not end in the lead byte
// of a double-byte character cut off from its trail byte.
size_t DbcsSafeLength(const char* text, size_t len);

// Cuts the string at its first NUL character, then finds szText at or after nStart:
// its position, or -1 (also for a negative start or one past the end).
int32_t FindAfterTrim(std::string& str, const char* szText, int32_t nStart);

// Number of bytes before the first line feed or the end of the text (0 for null).
int32_t LineLength(const char* szText);
