#pragma once
// One key of System.ini with the default the Game takes when the file lacks it:
// a number (kind 0) or a text (kind 1).
// Stream: two int32 (kind, default number), two strings (key, default text).
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

const int32_t INI_KEY_NUMBER = 0;
const int32_t INI_KEY_TEXT = 1;

class IniKeyEntry : public SerializableRecord {
public:
    IniKeyEntry();
    IniKeyEntry(const IniKeyEntry& src) = default;
    IniKeyEntry& operator=(const IniKeyEntry& src) = default;

    void RegisterFields(int32_t nVersion) override;

    void SetNumber(const char* szKey, int32_t nDefault);
    void SetText(const char* szKey, const char* szDefault);

    int32_t m_nKind = INI_KEY_NUMBER;
    std::string m_strKey;      // "識別文字列", the key as written in System.ini
    int32_t m_nDefault = 0;    // default number, 0..99
    std::string m_strDefault;  // default text
};
