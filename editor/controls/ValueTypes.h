#pragma once
// The value types of the numeric edits: a code per type, the type's limits by code, and
// the number of decimals that a step asks for.
#include <cstdint>
#include <type_traits>

// Codes of the value types, in the order the edits know them.
const int32_t VALUE_TYPE_CHAR = 0;
const int32_t VALUE_TYPE_UCHAR = 1;
const int32_t VALUE_TYPE_SHORT = 2;
const int32_t VALUE_TYPE_USHORT = 3;
const int32_t VALUE_TYPE_INT = 4;
const int32_t VALUE_TYPE_UINT = 5;
const int32_t VALUE_TYPE_FLOAT = 6;
const int32_t VALUE_TYPE_DOUBLE = 7;
const int32_t VALUE_TYPE_OTHER = -1;

// The code of T, decided when compiling (run-time type names differ between compilers).
template <class T>
int32_t ValueTypeCodeOf()
{
    if (std::is_same<T, int32_t>::value) return VALUE_TYPE_INT;
    if (std::is_same<T, uint32_t>::value) return VALUE_TYPE_UINT;
    if (std::is_same<T, int8_t>::value || std::is_same<T, char>::value) return VALUE_TYPE_CHAR;
    if (std::is_same<T, uint8_t>::value) return VALUE_TYPE_UCHAR;
    if (std::is_same<T, int16_t>::value) return VALUE_TYPE_SHORT;
    if (std::is_same<T, uint16_t>::value) return VALUE_TYPE_USHORT;
    if (std::is_same<T, double>::value) return VALUE_TYPE_DOUBLE;
    if (std::is_same<T, float>::value) return VALUE_TYPE_FLOAT;
    return VALUE_TYPE_OTHER;
}

// The limits of a code as 64-bit numbers; -1 for the fractional types and unknown codes.
int64_t ValueTypeMaxOfCode(int32_t nCode);
int64_t ValueTypeMinOfCode(int32_t nCode);

// The limits of a code converted to T (only T's own code is ever asked for).
template <class T>
T ValueTypeMax(int32_t nCode)
{
    return static_cast<T>(ValueTypeMaxOfCode(nCode));
}
template <class T>
T ValueTypeMin(int32_t nCode)
{
    return static_cast<T>(ValueTypeMinOfCode(nCode));
}

// Decimals that a step shows: 0.1 gives 1, 0.25 and 0.05 give 2, 1 and 0 give 0.
int32_t DecimalPlacesOf(double dStep);
