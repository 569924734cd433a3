#pragma once
// The sound-effect table of the Game: entries 0 to 16 are the System record's
// seventeen system sounds, entry 16 + k is record k of the Sound database (record 0
// means no sound and is not loaded); and the master volume of the options' step.
#include <cstdint>

#include "datamodel/SoundRecord.h"
#include "datamodel/SystemData.h"
#include "library/core/CheckedContainers.h"
#include "library/sound/SoundEffects.h"

// A Sound database number n plays entry n + USER_SOUND_BASE.
const int32_t USER_SOUND_BASE = 16;

// The table's size: the database records + 16, and never fewer than the seventeen
// system sounds (a Sound database without records still has them all).
int32_t GameSoundTableSize(int32_t nSoundRecords);

// Sizes both vectors, zeroes the entries and names each definition's file (one
// buffer, volume 0, flag 1); entries without a file stay empty.
void BuildGameSoundTable(const SystemData& system, const CheckedVector<SoundRecord>& sounds,
                         CheckedVector<SoundEntry>& entries, CheckedVector<SoundDefinition>& definitions);

// DirectSound attenuation (hundredths of a decibel) of the volume steps 0 to 10.
const int32_t VOLUME_STEP_COUNT = 11;
extern const int32_t MasterVolumeTable[VOLUME_STEP_COUNT];
// The attenuation of a step; a step outside 0..10 is taken as the nearest one.
int32_t MasterVolume(int32_t nStep);
