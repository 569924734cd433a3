#pragma once
// BootRecord: the player's answer to the start-up dialog, kept in user_data\Boot.dat:
// the drawing back end chosen and whether the dialog is shown again.
//
// File: the data version; the record stream (two int32 fields, no string).
#include <cstdint>

#include "library/core/SerializableRecord.h"

class BootRecord : public SerializableRecord {
public:
    BootRecord();
    BootRecord(const BootRecord& src) = default;
    BootRecord& operator=(const BootRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;

    int32_t nDrawMode = 1;  // 1 Direct3D, 0 DirectDraw
    int32_t bNoDialog = 0;  // 1: the start-up dialog is not shown again
};

// The Game's one boot record; Direct3D with the dialog until Boot.dat says otherwise.
extern BootRecord GameBoot;
