/*
 * Builds the sound-effect table from the System record's file names and the Sound database
 * records, and turns the options' volume step into an attenuation.
 */
#include "game/shell/GameSoundTable.h"

#include <cstdio>

const int32_t MasterVolumeTable[VOLUME_STEP_COUNT] = {-10000, -3000, -2000, -1300, -800, -500,
                                                      -300,   -150,  -80,   -30,   0};

namespace {
void NameDefinition(SoundDefinition& def, const std::string& strFile)
{
    snprintf(def.m_szFileName, sizeof def.m_szFileName, "%s", strFile.c_str());
    def.m_nBufferCount = 1;
    def.m_nVolume = 0;
    def.m_nFlag = 1;
}
}  // namespace

int32_t GameSoundTableSize(int32_t nSoundRecords)
{
    // With 5 records the size is 5 + 16 = 21, unless SYSTEM_SOUND_COUNT is larger, in which case
    // the table keeps the full count of system sounds.
    const int32_t nSize = nSoundRecords + USER_SOUND_BASE;
    return nSize < SYSTEM_SOUND_COUNT ? SYSTEM_SOUND_COUNT : nSize;
}

void BuildGameSoundTable(const SystemData& system, const CheckedVector<SoundRecord>& sounds,
                         CheckedVector<SoundEntry>& entries, CheckedVector<SoundDefinition>& definitions)
{
    const int32_t nSize = GameSoundTableSize(sounds.Count());
    entries.assign(static_cast<size_t>(nSize), SoundEntry{});
    definitions.assign(static_cast<size_t>(nSize), SoundDefinition{});
    // Definitions without a file still get one buffer and flag 1, the same values NameDefinition
    // gives.
    for (int32_t i = 0; i < nSize; ++i) {
        definitions[i].m_nBufferCount = 1;
        definitions[i].m_nFlag = 1;
    }
    for (int32_t i = 0; i < SYSTEM_SOUND_COUNT && i < system.m_cgSoundFiles.Count(); ++i)
        NameDefinition(definitions[i], system.m_cgSoundFiles[i]);
    // Starting at k = 1 skips record 0, so entry USER_SOUND_BASE keeps whatever the system loop
    // gave it.
    for (int32_t k = 1; k < sounds.Count(); ++k) NameDefinition(definitions[USER_SOUND_BASE + k], sounds[k].m_strPath);
}

int32_t MasterVolume(int32_t nStep)
{
    // Out-of-range steps clamp to the ends: step -3 reads entry 0 (-10000, the quietest), and step
    // 15 reads entry 10 (0).
    if (nStep < 0) nStep = 0;
    if (nStep >= VOLUME_STEP_COUNT) nStep = VOLUME_STEP_COUNT - 1;
    return MasterVolumeTable[nStep];
}
