// The database record classes: their streams at the current version, the older
// versions they migrate from, the list reading rules and damaged list files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/DatabaseVocabulary.h"
#include "library/core/SerializableRecord.h"
#include "tests/datamodel/DatabaseFixtures.h"
#include "tests/support/TestSupport.h"

using dbfix::Bytes;
using dbfix::ListFile;
using kstest::ByteBuilder;
using kstest::Hex;

namespace {

// Every test starts at the current data version with the second argument 0, so carriage returns
// are kept unless a test switches that setting. The helpers pass all lists through real files in
// the temp directory.
class DatabaseRecordsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }

    template <class T>
    Bytes Saved(CheckedVector<T>& list)
    {
        // EXPECT rather than ASSERT: a failed save is recorded, but the helper still returns
        // whatever the file holds.
        EXPECT_EQ(1, SaveDatabaseFile(list, "list.dat"));
        return kstest::ReadFileBytes("list.dat");
    }

    // A list of one default record, as a file.
    template <class T>
    Bytes SavedDefault()
    {
        CheckedVector<T> list(1);
        return Saved(list);
    }

    template <class T>
    CheckedVector<T> Loaded(const Bytes& file, CheckedVector<T> list = CheckedVector<T>())
    {
        EXPECT_TRUE(ByteBuilder().Append(file).WriteTo("in.dat"));
        EXPECT_EQ(1, LoadDatabaseFile(list, "in.dat"));
        return list;
    }

    template <class T>
    T LoadedOne(const Bytes& stream, int version)
    {
        CheckedVector<T> list = Loaded<T>(ListFile(version, {stream}));
        // If loading failed and left the list empty, a default record comes back instead of
        // indexing past the end.
        return list.empty() ? T() : list[0];
    }
};

// Default records at version 501 must save to these hand-built streams. For example, frame equals
// AnimeFrameStream(0, 1, 0), and anime(name) equals AnimeStream(501, name, 1) with sample 0, kind
// 1 and start 0.
TEST_F(DatabaseRecordsTest, DefaultRecordsGoldenBytes)
{
    auto file = [](const Bytes& stream) { return ListFile(501, {stream}); };
    Bytes frame = ByteBuilder().I32(3).I32(0).I32(1).I32(0).I32(0).Data();
    auto anime = [&](const std::string& name) {
        return ByteBuilder().I32(3).I16(0).I8(1).I16(0).I32(1).Str(name).I32(1).Append(frame).Data();
    };
    // The default set has an empty name, invincible shift 4, block shift 8, fly shift 0 and four
    // named one-frame animations: AnimeSetStream(501, "", names) with its defaults.
    Bytes animeSet = ByteBuilder().I32(3).I32(4).I32(8).I32(0).I32(1).Str("").I32(4)
        .Append(anime("立ち")).Append(anime("立ち移動")).Append(anime("飛行")).Append(anime("飛行移動")).Data();
    // Unlike SwordFrameStream, the default frame has direction 0 and zero source and size. Mirror
    // X is still 1 and the time is 1.
    Bytes swordFrame = ByteBuilder().I32(10).I32(0).I32(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0)
        .I32(1).I32(0).Data();
    Bytes effectParam = ByteBuilder().I32(2).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(1).Str("").Data();
    Bytes namedFile = ByteBuilder().I32(1).I32(0).I32(2).Str("").Str("").Data();

    EXPECT_EQ(Hex(file(animeSet)), Hex(SavedDefault<AnimeSetRecord>()));
    EXPECT_EQ(Hex(file(anime(""))), Hex(SavedDefault<AnimeRecord>()));
    // At 501 both CharaExcBmpStream gates (152 and 172) are passed, so the header is 1 + 2 = 3,
    // followed by flag 0, giant 0 and size 2.
    EXPECT_EQ(Hex(file(ByteBuilder().I32(3).I32(0).I32(0).I32(2).I32(2).Str("").Str("").Data())),
              Hex(SavedDefault<CharaExcBmpRecord>()));
    EXPECT_EQ(Hex(file(ByteBuilder().I32(1).I32(0).I32(3).Str("").Str("").Str("").I32(1).Append(swordFrame).Data())),
              Hex(SavedDefault<SwordTypeRecord>()));
    // A default effect is 32 by 32 with no frames.
    EXPECT_EQ(Hex(file(ByteBuilder().I32(4).I32(0).I32(32).I32(32).I32(0).I32(2).Str("").Str("").I32(0).Data())),
              Hex(SavedDefault<EffectRecord>()));
    EXPECT_EQ(Hex(file(effectParam)), Hex(SavedDefault<CharaEffectRecord>()));
    EXPECT_EQ(Hex(file(effectParam)), Hex(SavedDefault<ScrEffectRecord>()));
    EXPECT_EQ(Hex(file(namedFile)), Hex(SavedDefault<PictureRecord>()));
    EXPECT_EQ(Hex(file(namedFile)), Hex(SavedDefault<SoundRecord>()));
    EXPECT_EQ(Hex(file(namedFile)), Hex(SavedDefault<BgmRecord>()));
}

// Each fixture stream loads and saves back to identical bytes, so no field is lost or reordered at
// version 501.
TEST_F(DatabaseRecordsTest, EveryFieldRoundTripsAtTheCurrentVersion)
{
    std::vector<Bytes> sets = {dbfix::AnimeSetStream(501, "セットA", {"a", "b", "c", "d"}, 1, 2, 3),
                               dbfix::AnimeSetStream(501, "セットB", {"e", "f", "g", "h", "i"}, 7, 8, 9)};
    std::vector<Bytes> animes = {dbfix::AnimeStream(501, "歩き", 3, 119, 4, 19)};
    std::vector<Bytes> bitmaps = {dbfix::CharaExcBmpStream(501, "巨人", "bmp\\chara\\giant.bmp", 1, 1, 10)};
    std::vector<Bytes> swords = {dbfix::SwordTypeStream(501, "剣", 3, 1)};
    std::vector<Bytes> effects = {dbfix::EffectStream(501, "爆発", 2, 1, 640, 480, 1)};
    std::vector<Bytes> params = {dbfix::EffectParamStream("揺れ", 13, 9999)};
    std::vector<Bytes> files = {dbfix::NamedFileStream(501, "ジャンプ", "wave\\jump.wav", 1)};

    // The generic lambda takes the list by value and returns the loaded copy for the field checks
    // below.
    auto roundTrip = [&](auto list, const std::vector<Bytes>& records) {
        Bytes file = ListFile(501, records);
        list = Loaded(file, list);
        EXPECT_EQ(Hex(file), Hex(Saved(list)));
        return list;
    };
    auto animeSets = roundTrip(CheckedVector<AnimeSetRecord>(), sets);
    ASSERT_EQ(2, animeSets.Count());
    EXPECT_EQ("セットB", animeSets[1].m_strName);
    EXPECT_EQ(9, animeSets[1].m_nFlyFrameShift);
    // All five animations survive because a set at 128 or later keeps everything it stores.
    EXPECT_EQ(5, animeSets[1].m_cgAnime.Count());
    auto anime = roundTrip(CheckedVector<AnimeRecord>(), animes);
    EXPECT_EQ(119, anime[0].m_nSampleNo);
    EXPECT_EQ(4, anime[0].m_cSampleKind);
    EXPECT_EQ(19, anime[0].m_nStartFrame);
    // Frame i is written with time i + 1, so frame 2 has time 3.
    EXPECT_EQ(3, anime[0].m_cgFrame[2].m_nTime);
    auto bitmap = roundTrip(CheckedVector<CharaExcBmpRecord>(), bitmaps);
    EXPECT_EQ("bmp\\chara\\giant.bmp", bitmap[0].m_strPath);
    EXPECT_EQ(10, bitmap[0].m_nGiantSize);
    auto sword = roundTrip(CheckedVector<SwordTypeRecord>(), swords);
    EXPECT_EQ("right.bmp", sword[0].m_strPathRight);
    // SwordFrameStream writes -shiftX as shift Y and frame i has shiftX i, so frame 2 gives -2;
    // the direction is always 3.
    EXPECT_EQ(-2, sword[0].m_cgFrame[2].m_nShiftY);
    EXPECT_EQ(3, sword[0].m_cgFrame[2].m_nDirection);
    auto effect = roundTrip(CheckedVector<EffectRecord>(), effects);
    EXPECT_EQ(480, effect[0].m_nHeight);
    EXPECT_EQ(2, effect[0].m_cgFrame[1].m_nTime);
    auto scr = roundTrip(CheckedVector<ScrEffectRecord>(), params);
    EXPECT_EQ(13, scr[0].m_nKind);
    EXPECT_EQ(9999, scr[0].m_nParam[0]);
    // After p0 the stream writes 1, 2, 3, 4, so the last parameter is 4.
    EXPECT_EQ(4, scr[0].m_nParam[4]);
    roundTrip(CheckedVector<CharaEffectRecord>(), params);
    auto sound = roundTrip(CheckedVector<SoundRecord>(), files);
    EXPECT_EQ("wave\\jump.wav", sound[0].m_strPath);
    EXPECT_EQ(1, sound[0].m_bSameAsFileName);
    roundTrip(CheckedVector<PictureRecord>(), files);
    roundTrip(CheckedVector<BgmRecord>(), files);
}

// Sets before 119 held two animations and no fly shift; before 128 the flying
// animations had no names of their own. A newer set keeps what it holds, but never
// fewer than the four animations every character indexes.
TEST_F(DatabaseRecordsTest, AnimationSetsOfOlderVersions)
{
    struct Case {
        int version;
        std::vector<std::string> stored;
        std::vector<std::string> expected;
    };
    // Before 128 only the first two stored animations are kept and the two flying ones get their
    // default names. From 128 on, stored animations are kept and padded to four. An empty set at
    // 501 takes all four default names, while at 118 the first two come out empty.
    const Case cases[] = {
        {118, {"A", "B"}, {"A", "B", "飛行", "飛行移動"}},
        {118, {}, {"", "", "飛行", "飛行移動"}},
        {118, {"A", "B", "C", "D", "E"}, {"A", "B", "飛行", "飛行移動"}},
        {127, {"A", "B", "C", "D", "E", "F"}, {"A", "B", "飛行", "飛行移動"}},
        {128, {"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "E", "F"}},
        {501, {"A", "B"}, {"A", "B", "飛行", "飛行移動"}},
        {501, {}, {"立ち", "立ち移動", "飛行", "飛行移動"}},
    };
    for (const Case& c : cases) {
        // The trace label is the version times 100 plus the stored count; for example, 118 with
        // two animations shows 11802.
        SCOPED_TRACE(c.version * 100 + static_cast<int>(c.stored.size()));
        CheckedVector<AnimeSetRecord> seed(1);
        seed[0].m_nFlyFrameShift = 6;  // kept where the file stores no fly shift
        auto list = Loaded(ListFile(c.version, {dbfix::AnimeSetStream(c.version, "S", c.stored, 1, 2, 3)}), seed);
        ASSERT_EQ(1, list.Count());
        const AnimeSetRecord& set = list[0];
        ASSERT_EQ(static_cast<int>(c.expected.size()), set.m_cgAnime.Count());
        for (int i = 0; i < set.m_cgAnime.Count(); ++i) {
            EXPECT_EQ(c.expected[i], set.m_cgAnime[i].m_strName) << i;
            // Padded animations also hold one frame, the same count that AnimeSetStream writes for
            // each stored one.
            EXPECT_EQ(1, set.m_cgAnime[i].m_cgFrame.Count()) << i;
        }
        EXPECT_EQ(1, set.m_nInvincibleFrameShift);
        EXPECT_EQ(2, set.m_nBlockFrameShift);
        // Only a file of version 119 or later stores the fly shift (3); below that, the seed's 6
        // survives.
        EXPECT_EQ(c.version < 119 ? 6 : 3, set.m_nFlyFrameShift);
    }
}

TEST_F(DatabaseRecordsTest, MembersAnOlderVersionDidNotStoreKeepTheirDefaults)
{
    // Version 54 predates the sample fields, so kind and number keep their defaults of 1 and 0.
    AnimeRecord anime = LoadedOne<AnimeRecord>(dbfix::AnimeStream(54, "古い", 2), 54);
    EXPECT_EQ("古い", anime.m_strName);
    EXPECT_EQ(1, anime.m_cSampleKind);
    EXPECT_EQ(0, anime.m_nSampleNo);
    EXPECT_EQ(2, anime.m_cgFrame.Count());
    anime = LoadedOne<AnimeRecord>(dbfix::AnimeStream(55, "新しい", 1, 12, 3, 7), 55);
    EXPECT_EQ(12, anime.m_nSampleNo);
    EXPECT_EQ(3, anime.m_cSampleKind);
    EXPECT_EQ(7, anime.m_nStartFrame);

    // At 171 the flag is written (152 or later) but the giant fields are not (they need 172), so
    // giant 0 and size 2 stay.
    CharaExcBmpRecord bitmap = LoadedOne<CharaExcBmpRecord>(dbfix::CharaExcBmpStream(171, "n", "p.bmp", 1), 171);
    EXPECT_EQ(0, bitmap.m_bGiant);
    EXPECT_EQ(2, bitmap.m_nGiantSize);
    EXPECT_EQ("p.bmp", bitmap.m_strPath);

    // Before 138 a sword position stored no mirror flags: X mirrors, as in a new one.
    SwordTypeRecord sword = LoadedOne<SwordTypeRecord>(dbfix::SwordTypeStream(137, "剣", 2), 137);
    ASSERT_EQ(2, sword.m_cgFrame.Count());
    const SwordFrameRecord& frame = sword.m_cgFrame[1];
    // Frame 1 was written with shiftX 1 and shift Y -1, and time 2.
    EXPECT_EQ(1, frame.m_nShiftX);
    EXPECT_EQ(-1, frame.m_nShiftY);
    EXPECT_EQ(1, frame.m_bMirrorShiftX);
    EXPECT_EQ(0, frame.m_bMirrorShiftY);
    EXPECT_EQ(3, frame.m_nDirection);
    EXPECT_EQ(40, frame.m_nHeight);
    EXPECT_EQ(2, frame.m_nTime);
    EXPECT_STREQ("下", SwordDirectionNames[frame.m_nDirection]);
    // The index one past the last direction still yields an empty name.
    EXPECT_STREQ("", SwordDirectionNames[SWORD_DIRECTION_COUNT]);
}

// A file-name flag stored by a file before 153 is discarded, for every record that
// has one (the character-specific bitmaps store it from 152, the others from 151).
TEST_F(DatabaseRecordsTest, FileNameFlagBefore153ReadsAsZero)
{
    // The versions straddle each gate. At 150 no flag is written; at 151 and 152 it is written by
    // most records but read as 0; at 153 the 1 is kept.
    for (int version : {150, 151, 152, 153, 501}) {
        SCOPED_TRACE(version);
        int expected = version >= 153 ? 1 : 0;
        EXPECT_EQ(expected, LoadedOne<SoundRecord>(dbfix::NamedFileStream(version, "s", "a.wav", 1), version).m_bSameAsFileName);
        EXPECT_EQ(expected, LoadedOne<PictureRecord>(dbfix::NamedFileStream(version, "p", "a.bmp", 1), version).m_bSameAsFileName);
        EXPECT_EQ(expected, LoadedOne<BgmRecord>(dbfix::NamedFileStream(version, "b", "a.mid", 1), version).m_bSameAsFileName);
        EXPECT_EQ(expected, LoadedOne<SwordTypeRecord>(dbfix::SwordTypeStream(version, "w", 1, 1), version).m_bSameAsFileName);
        EXPECT_EQ(expected, LoadedOne<EffectRecord>(dbfix::EffectStream(version, "e", 1, 1), version).m_bSameAsFileName);
        EXPECT_EQ(expected, LoadedOne<CharaExcBmpRecord>(dbfix::CharaExcBmpStream(version, "c", "c.bmp", 1), version).m_bSameAsFileName);
        // The path still reads correctly after the flag is discarded, which shows the stream stays
        // aligned.
        SoundRecord sound = LoadedOne<SoundRecord>(dbfix::NamedFileStream(version, "s", "a.wav", 1), version);
        EXPECT_EQ("a.wav", sound.m_strPath);
    }
}

// A database list is read over what it holds: leading records keep members the
// file does not store, surplus records go, missing ones start from the defaults.
// A nested list starts empty, so its elements always start from the defaults.
TEST_F(DatabaseRecordsTest, ListReadingKeepsLeadingRecordsAndEmptiesNestedLists)
{
    // The file at 171 stores no giant size, so any record it reads over keeps the 7.
    CheckedVector<CharaExcBmpRecord> seed(3);
    for (CharaExcBmpRecord& r : seed) r.m_nGiantSize = 7;
    Bytes two = ListFile(171, {dbfix::CharaExcBmpStream(171, "a", "a.bmp"), dbfix::CharaExcBmpStream(171, "b", "b.bmp")});
    // Two records read into three: the third goes, and the second takes the new name but keeps
    // size 7.
    auto fewer = Loaded(two, seed);
    ASSERT_EQ(2, fewer.Count());
    EXPECT_EQ(7, fewer[1].m_nGiantSize);
    EXPECT_EQ("b", fewer[1].m_strName);
    // With one seed, record 0 keeps 7 while the added record 1 starts from the default of 2.
    seed.Resize(1);
    auto more = Loaded(two, seed);
    ASSERT_EQ(2, more.Count());
    EXPECT_EQ(7, more[0].m_nGiantSize);
    EXPECT_EQ(2, more[1].m_nGiantSize);

    CheckedVector<AnimeRecord> animes(1);
    animes[0].m_cgFrame.Resize(3);
    animes[0].m_cgFrame[0].m_bRunCommand = 1;
    // The seed's three frames and run flag are dropped; only the file's single frame remains, with
    // run 0.
    auto read = Loaded(ListFile(501, {dbfix::AnimeStream(501, "a", 1)}), animes);
    ASSERT_EQ(1, read[0].m_cgFrame.Count());
    EXPECT_EQ(0, read[0].m_cgFrame[0].m_bRunCommand);
}

// Lists whose records always hold an element keep one when a file holds none; the
// effect animation may be empty.
TEST_F(DatabaseRecordsTest, EmptyListsKeepTheirFallbackRecord)
{
    // A stored count of zero leaves one default frame (time 1); a sword frame additionally keeps
    // mirror X 1.
    AnimeRecord anime = LoadedOne<AnimeRecord>(dbfix::AnimeStream(501, "a", 0), 501);
    ASSERT_EQ(1, anime.m_cgFrame.Count());
    EXPECT_EQ(1, anime.m_cgFrame[0].m_nTime);
    SwordTypeRecord sword = LoadedOne<SwordTypeRecord>(dbfix::SwordTypeStream(501, "s", 0), 501);
    ASSERT_EQ(1, sword.m_cgFrame.Count());
    EXPECT_EQ(1, sword.m_cgFrame[0].m_nTime);
    EXPECT_EQ(1, sword.m_cgFrame[0].m_bMirrorShiftX);
    EffectRecord effect = LoadedOne<EffectRecord>(dbfix::EffectStream(501, "e", 0), 501);
    EXPECT_EQ(0, effect.m_cgFrame.Count());

    // A database file without records: the list keeps the given fallback record.
    ASSERT_TRUE(ByteBuilder().Append(ListFile(501, {})).WriteTo("empty.dat"));
    CheckedVector<SoundRecord> sounds(5);
    SoundRecord fallback;
    fallback.m_strName = "なし";
    EXPECT_EQ(1, LoadDatabaseFile(sounds, "empty.dat", fallback));
    ASSERT_EQ(1, sounds.Count());
    EXPECT_EQ("なし", sounds[0].m_strName);
    CheckedVector<CharaEffectRecord> effects;
    EXPECT_EQ(1, LoadDatabaseFile(effects, "empty.dat"));
    EXPECT_EQ(1, effects.Count());
}

TEST_F(DatabaseRecordsTest, CarriageReturnsAreStrippedInNestedRecordsWhenAsked)
{
    // The file is built once, and the setting in force when Loaded runs decides whether carriage
    // returns are stripped. Stripping applies to the set's name and to the nested animation names
    // alike.
    Bytes file = ListFile(501, {dbfix::AnimeSetStream(501, "a\r\nb", {"c\r\nd", "e", "f", "g"})});
    SetDataVersion(DATA_VERSION, 1);
    auto stripped = Loaded<AnimeSetRecord>(file);
    EXPECT_EQ("a\nb", stripped[0].m_strName);
    EXPECT_EQ("c\nd", stripped[0].m_cgAnime[0].m_strName);
    SetDataVersion(DATA_VERSION, 0);
    auto kept = Loaded<AnimeSetRecord>(file);
    EXPECT_EQ("c\r\nd", kept[0].m_cgAnime[0].m_strName);
}

TEST_F(DatabaseRecordsTest, DamagedListFilesAreRefusedAndLeaveTheList)
{
    // The cut case drops the last five bytes of a valid record. The nested cases repeat the set
    // header up to the animation count and then give it -1 or 0x10000000.
    Bytes good = dbfix::AnimeSetStream(501, "S", {"a", "b", "c", "d"});
    Bytes cut(good.begin(), good.end() - 5);
    Bytes nestedNegative = ByteBuilder().I32(3).I32(4).I32(8).I32(0).I32(1).Str("S").I32(-1).Data();
    Bytes nestedHuge = ByteBuilder().I32(3).I32(4).I32(8).I32(0).I32(1).Str("S").I32(0x10000000).Data();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"version only", ByteBuilder().I32(501).Data()},
        {"negative count", ByteBuilder().I32(501).I32(-1).Data()},
        {"huge count", ByteBuilder().I32(501).I32(0x7FFFFFFF).Append(good).Data()},
        {"count beyond the records", ByteBuilder().I32(501).I32(3).Append(good).Append(good).Data()},
        {"record cut short", ListFile(501, {good, cut})},
        {"nested count negative", ListFile(501, {nestedNegative})},
        {"nested count huge", ListFile(501, {nestedHuge})},
        {"bytes after the records", ByteBuilder().Append(ListFile(501, {good})).I32(0).Data()},
        {"too short for a version", ByteBuilder().I16(501).Data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kstest::MainWindowProbe probe;
        ASSERT_TRUE(ByteBuilder().Append(c.bytes).WriteTo("bad.dat"));
        CheckedVector<AnimeSetRecord> list(2);
        list[1].m_strName = "keep";
        // The list is saved before and after the refused load, and the two are compared byte for
        // byte to show the load changed nothing.
        Bytes before = Saved(list);
        // The report log must grow during each refusal, which shows the failure was reported.
        size_t logBefore = kstest::ReadFileText("Report_Test.txt").size();
        EXPECT_EQ(0, LoadDatabaseFile(list, "bad.dat"));
        EXPECT_EQ(Hex(before), Hex(Saved(list)));
        EXPECT_GT(kstest::ReadFileText("Report_Test.txt").size(), logBefore);
        EXPECT_EQ(0, probe.TakeCloseRequests());
    }
    CheckedVector<AnimeSetRecord> list(1);
    // A missing file is also refused, and the one existing record stays.
    EXPECT_EQ(0, LoadDatabaseFile(list, "missing.dat"));
    EXPECT_EQ(1, list.Count());
}

// Copy construction and assignment must copy the nested frame lists deeply. They must also leave
// every field and string descriptor owned by the copy itself, not by the record it came from.
TEST_F(DatabaseRecordsTest, CopiesCarryNestedListsAndDescribeThemselves)
{
    AnimeSetRecord a;
    a.m_strName = "元";
    a.m_cgAnime[1].m_cgFrame.Resize(3);
    a.m_cgAnime[1].m_cgFrame[2].m_nFrame = 42;
    AnimeSetRecord b(a);
    AnimeSetRecord c;
    c = b;
    for (AnimeSetRecord* p : {&b, &c}) {
        EXPECT_EQ("元", p->m_strName);
        ASSERT_EQ(3, p->m_cgAnime[1].m_cgFrame.Count());
        EXPECT_EQ(42, p->m_cgAnime[1].m_cgFrame[2].m_nFrame);
        for (const FieldDesc& d : p->Fields()) EXPECT_EQ(p, d.owner);
        for (const StringDesc& d : p->Strings()) EXPECT_EQ(p, d.owner);
        for (const FieldDesc& d : p->m_cgAnime[1].m_cgFrame[2].Fields())
            EXPECT_EQ(&p->m_cgAnime[1].m_cgFrame[2], d.owner);
    }
    // Changing c leaves b at 42, so the two copies share no frames.
    c.m_cgAnime[1].m_cgFrame[2].m_nFrame = 1;
    EXPECT_EQ(42, b.m_cgAnime[1].m_cgFrame[2].m_nFrame);

    CheckedVector<AnimeSetRecord> one(1, a);
    CheckedVector<AnimeSetRecord> other(1, c);
    // List assignment must give the same saved bytes as the source list.
    other = one;
    EXPECT_EQ(Hex(Saved(one)), Hex(Saved(other)));
}

}  // namespace
