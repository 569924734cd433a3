#pragma once
// StageBackgroundRecord: one background layer of a stage: a bitmap or a plain
// colour, in front of or behind the characters, scrolled at its own speed.
//
// Stream at 501: 10 fixed fields (56 bytes) and the image file. Files up to 60
// store two int32 in place of the scroll speeds and neither the auto-scroll flags
// nor the two trailing doubles; 61 stores two int32 in place of those doubles;
// the shown-from-start flag comes with 62. Stored int32 in place of a double are
// read and dropped.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

const int32_t VERSION_BACKGROUND_SPEEDS = 61;
const int32_t VERSION_BACKGROUND_SHOWN = 62;

class StageBackgroundRecord : public SerializableRecord {
public:
    StageBackgroundRecord();  // the defaults below
    StageBackgroundRecord(const StageBackgroundRecord& src) = default;
    StageBackgroundRecord& operator=(const StageBackgroundRecord& src) = default;

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    int32_t m_bShown = 1;             // shown from the start
    int32_t m_bColourFill = 0;        // a plain colour instead of the image
    int32_t m_nColour = 16;           // palette colour, 16..207
    int32_t m_bFront = 0;             // in front of the characters
    double m_dScrollX = 0.1;          // -640.0..640.0; 1.00 moves with the player
    double m_dScrollY = 0.1;          // -480.0..480.0
    int32_t m_bAutoScrollX = 0;
    int32_t m_bAutoScrollY = 0;
    std::string m_strImage;           // the bitmap file of the layer
    double m_dSpare[2] = {0.0, 0.0};  // stored, neither edited nor used by the Editor

private:
    int32_t m_nDropped[2] = {0, 0};   // where the int32 of old files go
};
