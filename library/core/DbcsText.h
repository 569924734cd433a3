#pragma once
// Shift-JIS aware text helpers. Lead and trail bytes are those of the C runtime's
// multibyte tables, which follow the system code page (932 on the target systems).
#include <cstdint>

// True when the byte at p is a lead byte and the one after it a trail byte. A lead
// byte before the terminating NUL is no pair, so the NUL is never skipped.
bool IsDbcsPair(const char* p);

// Number of characters: a double-byte pair counts one, "\n" counts nothing, every
// other byte counts one.
int32_t CountChars(const char* szText);
