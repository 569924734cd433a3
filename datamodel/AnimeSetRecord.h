#pragma once
// A basic animation set ("基本アニメセット"; file AnimeSet.dat): the four animations
// of a character (standing, walking, flying, flying and moving) and the frame
// shifts applied while it is invincible, acts as a block or flies.
// Stream: 3 fixed fields (int32; the fly shift from version 119), one string, the
// name; then the animations (int32 count and the AnimeRecords).
#include <cstdint>
#include <string>

#include "datamodel/AnimeRecord.h"
#include "library/core/SerializableRecord.h"

const int32_t ANIME_SET_ANIME_COUNT = 4;
// The names of the four animations of a new set, in their order.
extern const char* const AnimeSetAnimeNames[ANIME_SET_ANIME_COUNT];

class AnimeSetRecord : public SerializableRecord {
public:
    AnimeSetRecord();
    AnimeSetRecord(const AnimeSetRecord& src) = default;
    AnimeSetRecord& operator=(const AnimeSetRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    std::string m_strName;
    int32_t m_nInvincibleFrameShift = 0;   // "無敵時のコマのズレ", 0..999
    int32_t m_nBlockFrameShift = 0;        // "ブロック時のコマのズレ", 0..999
    int32_t m_nFlyFrameShift = 0;          // [119] "飛行時のコマのズレ", 0..999
    CheckedVector<AnimeRecord> m_cgAnime;  // the four animations

private:
    void MigrateAnimations(int32_t nVersion);
};
