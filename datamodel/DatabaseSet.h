#pragma once
// DatabaseSet: the project's ten databases, lists of shared resources that stages,
// definitions and commands refer to by index (several lists keep index 0 as the
// empty entry). Each list is one file under data\database (template under
// default\database): an int32 count and the records.
#include <cstdint>

#include "datamodel/AnimeRecord.h"
#include "datamodel/AnimeSetRecord.h"
#include "datamodel/BgmRecord.h"
#include "datamodel/CharaEffectRecord.h"
#include "datamodel/CharaExcBmpRecord.h"
#include "datamodel/EffectRecord.h"
#include "datamodel/PathTable.h"
#include "datamodel/PictureRecord.h"
#include "datamodel/ScrEffectRecord.h"
#include "datamodel/SoundRecord.h"
#include "datamodel/SwordTypeRecord.h"
#include "library/core/SerializableRecord.h"

const int32_t DATABASE_COUNT = 10;

class DatabaseSet : public SerializableRecord {
public:
    DatabaseSet();

    // Every list emptied and filled with its default records: one animation set,
    // the animations "なし" and "アクションA", one sword type, two of each other.
    void SetDefaults();
    // Never stored as one record: registers nothing.
    void RegisterFields(int32_t nVersion) override;

    // Reads every list from data\database, else from default\database, else keeps
    // the defaults (at least the fallback count of records), and writes what was not
    // read from data\database there at once. A file that exists but cannot be read
    // (damaged, or not a file) is never written over: its list keeps what it held,
    // the file is named in the report log, and the result is 0; the caller must not
    // go on with the project, or a later save would replace the file. 1 otherwise,
    // also when a write-back failed (that is logged; the lists are loaded).
    int32_t LoadAll();
    // Writes the ten lists to data\database. 1 when all were written; otherwise each
    // file that could not be written is named in the report log, one error box
    // names them all, and the result is 0 (every file that failed keeps its
    // previous contents).
    int32_t SaveAll();
    // Entry 0 of the character-effect and screen-effect lists is the empty effect.
    void FixEffectNoneEntries();
    // The duration of an attack of sword type nIndex in 1/10 s: the display times of
    // its positions added up, held at 9999 (and never below 0); 0 for an index
    // outside the list.
    int16_t SwordTypeTime(int32_t nIndex) const;

    // Calls f(list, data path index, fallback count) for the ten lists, in the order
    // of loading and saving; the template of each file is the data path index + 1.
    template <class F>
    void ForEachList(F f)
    {
        f(m_cgAnimeSet, PATH_ANIME_SET, 1);
        f(m_cgAnime, PATH_ANIME, 2);
        f(m_cgCharaExcBmp, PATH_CHARA_EXC_BMP, 2);
        f(m_cgSwordType, PATH_SWORD_TYPE, 1);
        f(m_cgEffect, PATH_EFFECT, 2);
        f(m_cgCharaEffect, PATH_CHARA_EFFECT, 2);
        f(m_cgScrEffect, PATH_SCR_EFFECT, 2);
        f(m_cgPicture, PATH_PICTURE, 2);
        f(m_cgSound, PATH_SOUND, 2);
        f(m_cgBgm, PATH_BGM, 2);
    }

    CheckedVector<AnimeSetRecord> m_cgAnimeSet;
    CheckedVector<AnimeRecord> m_cgAnime;
    CheckedVector<CharaExcBmpRecord> m_cgCharaExcBmp;
    CheckedVector<SwordTypeRecord> m_cgSwordType;
    CheckedVector<EffectRecord> m_cgEffect;
    CheckedVector<CharaEffectRecord> m_cgCharaEffect;
    CheckedVector<ScrEffectRecord> m_cgScrEffect;
    CheckedVector<PictureRecord> m_cgPicture;
    CheckedVector<SoundRecord> m_cgSound;
    CheckedVector<BgmRecord> m_cgBgm;
};

// The program's one set of databases: the records of stages, palettes and commands
// check their database indices against it.
extern DatabaseSet ProjectDatabases;
