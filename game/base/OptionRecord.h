#pragma once
// OptionRecord: the player's options (user_data\Option.dat): the colour variation
// of the palette, music on or off, the sound-effect volume step, how results are
// registered in the rankings and the name they are registered under.
//
// File: the data version and the record stream: four int32 (colour, music, volume,
// registration mode) and one string (the registration name), for every version.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

const int32_t OPTION_COLOR_MAX = 23;
const int32_t OPTION_VOLUME_MAX = 10;
const int32_t OPTION_REGISTER_MODE_COUNT = 4;
const int32_t OPTION_NAME_CHARS = 3;  // characters; a double-byte pair is one

// The registration modes, by value.
extern const char* const RegisterModeNames[OPTION_REGISTER_MODE_COUNT];

class OptionRecord : public SerializableRecord {
public:
    OptionRecord();
    OptionRecord(const OptionRecord& src) = default;
    OptionRecord& operator=(const OptionRecord& src) = default;

    // Every field cleared, then colour 0, music on, volume 7, mode 0, name "aaa".
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reads the file; a file that is missing or damaged leaves the options as they
    // were (0). What was read is brought into range (Clamp), since the volume and
    // the mode index tables and the name is drawn in a three-character field.
    int32_t LoadOptions(const char* szPath);
    // Saves the options; a failure is reported (report log and box). 1 saved.
    int32_t SaveOptions(const char* szPath);
    void Clamp();

    int32_t m_nColor = 0;         // palette variation 0..23
    int32_t m_bMusic = 0;         // background music on
    int32_t m_nVolume = 0;        // sound-effect volume step 0..10
    int32_t m_nRegisterMode = 0;  // RegisterModeNames
    std::string m_strRegisterName;
};

// The first nChars characters of a Shift-JIS text (a double-byte pair counts one;
// a lead byte without its trail byte is dropped).
std::string LeadingChars(const std::string& strText, int32_t nChars);
