#pragma once
// The sample's sound effects: short tones drawn in code and written as 8-bit mono
// 22,050 Hz RIFF WAVE files under wave\ (the format the Game's sound device
// opens with), one for each system sound of the game-system settings and one for
// the coin.
#include <cstdint>
#include <string>
#include <vector>

struct SampleTone {
    const char* m_szFile;    // path under the project folder
    int32_t m_nStartHz;      // pitch at the start and at the end (a slide between)
    int32_t m_nEndHz;
    int32_t m_nMilliseconds;
};

// One tone per system sound, in the order of the System record's sound list.
extern const SampleTone SAMPLE_SYSTEM_TONES[];
extern const int32_t SAMPLE_SYSTEM_TONE_COUNT;
// The coin's sound: record SAMPLE_SOUND_COIN of the sound database.
extern const SampleTone SAMPLE_COIN_TONE;
const int16_t SAMPLE_SOUND_COIN = 1;

const int32_t SAMPLE_WAVE_RATE = 22050;

// The bytes of the WAVE file of a tone: a square wave fading out.
std::vector<uint8_t> SampleToneWave(const SampleTone& tone);
