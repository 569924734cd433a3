#include "sample/SampleSounds.h"

#include <cstring>

const SampleTone SAMPLE_SYSTEM_TONES[] = {
    {"wave\\Cursor.wav", 1200, 1200, 40},      // "カーソル移動"
    {"wave\\Decide.wav", 880, 1760, 120},      // "決定"
    {"wave\\Cancel.wav", 880, 440, 120},       // "キャンセル"
    {"wave\\Error.wav", 220, 200, 200},        // "エラー"
    {"wave\\Menu.wav", 660, 990, 100},         // "メニュー呼出し"
    {"wave\\Save.wav", 520, 1560, 250},        // "セーブ"
    {"wave\\Page.wav", 1000, 800, 60},         // "ページ切り替え"
    {"wave\\Damage.wav", 400, 120, 180},       // "ダメージ"
    {"wave\\HeroDeath.wav", 600, 80, 600},     // "主人公死亡"
    {"wave\\EnemyDeath.wav", 300, 60, 250},    // "敵死亡"
    {"wave\\BlockJump.wav", 300, 1200, 150},   // "ブロックジャンプ"
    {"wave\\Message.wav", 1320, 1320, 80},     // "メッセージ通知"
    {"wave\\MessageNext.wav", 990, 990, 50},   // "メッセージ進行"
    {"wave\\Warning.wav", 1760, 1760, 100},    // "警告カウント"
    {"wave\\StageClear.wav", 523, 2093, 700},  // "ステージクリア"
    {"wave\\ExtraLife.wav", 1047, 2093, 300},  // "クリア後の1UP"
    {"wave\\Ranking.wav", 784, 1568, 400},     // "ランキング登録"
};
const int32_t SAMPLE_SYSTEM_TONE_COUNT = sizeof SAMPLE_SYSTEM_TONES / sizeof SAMPLE_SYSTEM_TONES[0];

const SampleTone SAMPLE_COIN_TONE = {"wave\\Coin.wav", 1976, 2637, 90};

namespace {
void Put16(std::vector<uint8_t>& bytes, uint32_t nValue)
{
    bytes.push_back(static_cast<uint8_t>(nValue));
    bytes.push_back(static_cast<uint8_t>(nValue >> 8));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t nValue)
{
    Put16(bytes, nValue & 0xFFFF);
    Put16(bytes, nValue >> 16);
}

void PutTag(std::vector<uint8_t>& bytes, const char* szTag)
{
    bytes.insert(bytes.end(), szTag, szTag + 4);
}
}  // namespace

std::vector<uint8_t> SampleToneWave(const SampleTone& tone)
{
    const uint32_t nSamples = static_cast<uint32_t>(SAMPLE_WAVE_RATE / 1000 * tone.m_nMilliseconds);
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    Put32(bytes, 36 + nSamples);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, SAMPLE_WAVE_RATE);
    Put32(bytes, SAMPLE_WAVE_RATE);  // bytes per second
    Put16(bytes, 1);                 // block align
    Put16(bytes, 8);                 // bits per sample
    PutTag(bytes, "data");
    Put32(bytes, nSamples);
    // The phase runs in fractions of a cycle; the pitch slides linearly and the
    // loudness falls to silence, so the tone ends without a click.
    double dPhase = 0.0;
    for (uint32_t i = 0; i < nSamples; ++i) {
        double dAt = static_cast<double>(i) / nSamples;
        double dHz = tone.m_nStartHz + (tone.m_nEndHz - tone.m_nStartHz) * dAt;
        dPhase += dHz / SAMPLE_WAVE_RATE;
        dPhase -= static_cast<int32_t>(dPhase);
        double dLevel = 48.0 * (1.0 - dAt);
        int32_t nSample = 128 + static_cast<int32_t>(dPhase < 0.5 ? dLevel : -dLevel);
        bytes.push_back(static_cast<uint8_t>(nSample));
    }
    return bytes;
}
