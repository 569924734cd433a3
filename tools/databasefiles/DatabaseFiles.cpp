// The animation databases of a project folder for the end-to-end tests, read and
// written with the data model's own readers and writers. Run in the project folder.
//   databasefiles sets      prints "index name" for every animation set of
//                           data\database\AnimeSet.dat (names in Shift-JIS)
//   databasefiles sounds    prints "index name|path|flag" for every sound effect of
//                           data\database\Sound.dat
//   databasefiles animes    prints "index name|frames" for every animation of
//                           data\database\Anime.dat (frames: their number)
//   databasefiles moving    gives animation 1 of data\database\Anime.dat three
//                           frames of 1/10 s each on character graphic 1, so that its
//                           sample moves
// Exit code 0 when the file was read (and written).
#include <cstdio>
#include <cstring>

#include "datamodel/AnimeRecord.h"
#include "datamodel/AnimeSetRecord.h"
#include "datamodel/DatabaseFile.h"
#include "datamodel/PathTable.h"
#include "datamodel/SoundRecord.h"
#include "library/core/SerializableRecord.h"

namespace {
const int32_t MOVING_ANIME = 1;
const int32_t MOVING_FRAMES = 3;

int PrintSets()
{
    CheckedVector<AnimeSetRecord> sets;
    if (!LoadDatabaseFile(sets, PathTable[PATH_ANIME_SET])) return 1;
    for (int32_t i = 0; i < sets.Count(); ++i) printf("%d %s\n", i, sets[i].m_strName.c_str());
    return 0;
}

int PrintSounds()
{
    CheckedVector<SoundRecord> sounds;
    if (!LoadDatabaseFile(sounds, PathTable[PATH_SOUND])) return 1;
    for (int32_t i = 0; i < sounds.Count(); ++i)
        printf("%d %s|%s|%d\n", i, sounds[i].m_strName.c_str(), sounds[i].m_strPath.c_str(),
               sounds[i].m_bSameAsFileName);
    return 0;
}

int PrintAnimes()
{
    CheckedVector<AnimeRecord> animes;
    if (!LoadDatabaseFile(animes, PathTable[PATH_ANIME])) return 1;
    for (int32_t i = 0; i < animes.Count(); ++i)
        printf("%d %s|%d\n", i, animes[i].m_strName.c_str(), animes[i].m_cgFrame.Count());
    return 0;
}

int MakeMoving()
{
    CheckedVector<AnimeRecord> animes;
    if (!LoadDatabaseFile(animes, PathTable[PATH_ANIME])) return 1;
    if (animes.Count() <= MOVING_ANIME) animes.Resize(MOVING_ANIME + 1);
    AnimeRecord& anime = animes[MOVING_ANIME];
    anime.m_cSampleKind = 1;
    anime.m_nSampleNo = 1;
    anime.m_nStartFrame = 0;
    anime.m_cgFrame.clear();
    for (int32_t i = 0; i < MOVING_FRAMES; ++i) {
        AnimeFrameRecord frame;
        frame.m_nFrame = i;
        frame.m_nTime = 1;
        anime.m_cgFrame.push_back(frame);
    }
    return SaveDatabaseFile(animes, PathTable[PATH_ANIME]) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    SetDataVersion(DATA_VERSION, 0);
    if (argc >= 2 && strcmp(argv[1], "sets") == 0) return PrintSets();
    if (argc >= 2 && strcmp(argv[1], "sounds") == 0) return PrintSounds();
    if (argc >= 2 && strcmp(argv[1], "animes") == 0) return PrintAnimes();
    if (argc >= 2 && strcmp(argv[1], "moving") == 0) return MakeMoving();
    fprintf(stderr, "usage: databasefiles sets|sounds|animes|moving\n");
    return 2;
}
