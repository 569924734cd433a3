#include "datamodel/AnimeSetRecord.h"

#include "datamodel/RecordList.h"

namespace {
const int32_t VERSION_FLY_SHIFT = 119;  // the fly shift and the two flying animations
const int32_t VERSION_FLY_NAMES = 128;  // the flying animations named in the file
const int32_t FLY_ANIME = 2;
const int32_t FLY_MOVE_ANIME = 3;
}  // namespace

const char* const AnimeSetAnimeNames[ANIME_SET_ANIME_COUNT] = {"立ち", "立ち移動", "飛行", "飛行移動"};

AnimeSetRecord::AnimeSetRecord()
{
    RegisterFields(DATA_VERSION);
    SetDefaults();
}

AnimeSetRecord& AnimeSetRecord::operator=(const AnimeSetRecord& src)
{
    if (this != &src) {
        SerializableRecord::operator=(src);
        CopyFrom(src);
        m_cgAnime = src.m_cgAnime;
    }
    return *this;
}

void AnimeSetRecord::SetDefaults()
{
    Clear();
    m_nInvincibleFrameShift = 4;
    m_nBlockFrameShift = 8;
    m_nFlyFrameShift = 0;
    m_cgAnime.clear();
    m_cgAnime.Resize(ANIME_SET_ANIME_COUNT);
    for (int32_t i = 0; i < ANIME_SET_ANIME_COUNT; ++i) m_cgAnime[i].m_strName = AnimeSetAnimeNames[i];
}

void AnimeSetRecord::RegisterFields(int32_t nVersion)
{
    ClearFields();
    AddString(&m_strName, 1);
    AddField4(&m_nInvincibleFrameShift, 1);
    AddField4(&m_nBlockFrameShift, 1);
    if (nVersion >= VERSION_FLY_SHIFT) AddField4(&m_nFlyFrameShift, 1);
}

bool AnimeSetRecord::Read(RecordFile& file)
{
    if (!SerializableRecord::Read(file)) return false;
    m_cgAnime.clear();
    if (!ReadRecordList(m_cgAnime, file)) return false;
    MigrateAnimations(FileDataVersion);
    return true;
}

bool AnimeSetRecord::Write(RecordFile& file)
{
    return SerializableRecord::Write(file) && WriteRecordList(m_cgAnime, file);
}

// Sets before 119 had two animations, the flying ones came later and were named
// from 128 on. Every part of the system indexes the four animations by their
// role, so a set that holds fewer (a damaged or foreign file) is completed with
// the animations of a new set.
void AnimeSetRecord::MigrateAnimations(int32_t nVersion)
{
    if (nVersion < VERSION_FLY_SHIFT) m_cgAnime.Resize(ANIME_SET_ANIME_COUNT);
    if (nVersion < VERSION_FLY_NAMES) {
        m_cgAnime.Resize(ANIME_SET_ANIME_COUNT);
        m_cgAnime[FLY_ANIME].m_strName = AnimeSetAnimeNames[FLY_ANIME];
        m_cgAnime[FLY_MOVE_ANIME].m_strName = AnimeSetAnimeNames[FLY_MOVE_ANIME];
    }
    for (int32_t i = m_cgAnime.Count(); i < ANIME_SET_ANIME_COUNT; ++i) {
        m_cgAnime.Resize(i + 1);
        m_cgAnime[i].m_strName = AnimeSetAnimeNames[i];
    }
}
