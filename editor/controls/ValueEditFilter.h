#pragma once
// The input rules of the numeric edits, apart from any window: which typed characters
// reach the edit, which full-width characters of the input method stand for number
// characters, how a text is cleaned before it is read, and how it is read as a
// 32-bit integer without overflowing.
#include <cstdint>
#include <string>

// True for '-', '0' to '9', '.' and the codes 1 to 39 (control characters such as
// Backspace and the clipboard keys, and space to '\''); every other character is
// swallowed.
bool ValueEditPassesChar(uint32_t nChar);

// The number character that a full-width Shift-JIS character (lead byte in the high
// byte) stands for: 0x8250-0x8258 '1'-'9', 0x824F '0', 0x817C '-', 0x8144 '.'; 0 for
// any other.
char FullWidthNumberChar(uint16_t nCode);

// The number characters of an input-method result, in order: full-width characters of
// the table become their number characters; other double-byte characters and every
// single-byte character are dropped.
std::string NumberCharsOfImeResult(const char* szResult);

// The text with every double-byte character removed whole, '-' kept only as the first
// character, '.' and '0' to '9' kept anywhere and every other byte removed.
std::string CleanNumberText(const char* szText);

// The text read as atoi reads it (blanks, an optional sign, digits up to the first
// other character), held to the range of a 32-bit integer instead of overflowing.
int32_t ParseSaturatedInt(const char* szText);
