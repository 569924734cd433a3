/*
 * Tests the DirectSound effects layer in several areas: WAV reading and validation in DS_ReadWave,
 * entries of duplicate buffers played round robin, volume clamping, and loading a whole table of
 * sound definitions. The cursor sound and the behaviour with no device are covered too. Each test
 * gets a temporary folder holding one-second and four-second silent files, a window for DS_Init,
 * and the logs EC_Test.txt and Report_Test.txt. A refused file must leave exactly one report line
 * and an empty WaveData. Entries kept in m_Entries are released in TearDown before the device.
 */
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/SoundEffects.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

using kstest::FmtBody;
using kstest::MakeRiff;
using kstest::MakeWav;
using kstest::PcmFormat;
using kstest::RiffChunk;
using kstest::Silence8;
using kstest::WavFormat;

namespace {

// Seconds of 8-bit mono silence: the tests play real buffers without making the null
// sink ring.
std::vector<uint8_t> SilentWav(uint32_t nSeconds = 1)
{
    // The format gives 22050 bytes a second, so byte counts and play cursors read directly as
    // seconds; 8-bit silence is the midpoint 0x80, as the read test checks.
    return MakeWav(WAVE_FORMAT_PCM, 1, 22050, 8, Silence8(22050 * nSeconds));
}

class SoundEffectsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Load failures are expected in this log, as text the tests search for.
        EcLogSetup(1, "EC_Test.txt");
        ASSERT_TRUE(kstest::WriteFileBytes("beep.wav", SilentWav()));
        ASSERT_TRUE(kstest::WriteFileBytes("long.wav", SilentWav(4)));
        // DS_Init needs a window handle; a small static window serves and is destroyed in
        // TearDown.
        m_hWnd = CreateWindowExA(0, "STATIC", "sound", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // The device is opened in the same rate, bit depth and channel count as the test files.
        ASSERT_TRUE(DS_Init(m_hWnd, 22050, 8, 1)) << kstest::ReadFileText("EC_Test.txt");
    }
    void TearDown() override
    {
        // Entries are released before DS_Release so that no buffer outlives its device.
        for (SoundEntry& entry : m_Entries) DS_ReleaseEntry(entry);
        DS_Release();
        DestroyWindow(m_hWnd);
        TempDirTest::TearDown();
    }

    SoundEntry NewEntry() { return SoundEntry{}; }
    std::string EcText() { return kstest::ReadFileText("EC_Test.txt"); }

    // Accepts a null buffer, which is what DS_GetBuffer returns for an entry that failed to load.
    static bool IsPlaying(IDirectSoundBuffer* lpBuffer)
    {
        DWORD dwStatus = 0;
        return lpBuffer && SUCCEEDED(lpBuffer->GetStatus(&dwStatus)) && (dwStatus & DSBSTATUS_PLAYING);
    }
    // The cursor is a byte offset into the buffer, so 22050 here is one second in.
    static DWORD PlayCursor(IDirectSoundBuffer* lpBuffer)
    {
        DWORD dwPlay = 0, dwWrite = 0;
        lpBuffer->GetCurrentPosition(&dwPlay, &dwWrite);
        return dwPlay;
    }
    // Waits until a playing buffer is a second into its sound (the mixer may be slow
    // to start on a busy machine); returns the play cursor then.
    static DWORD PlayedOneSecond(IDirectSoundBuffer* lpBuffer)
    {
        // Polls for up to 500 × 10 ms, about five seconds.
        for (int i = 0; i < 500 && PlayCursor(lpBuffer) < 22050; ++i) Sleep(10);
        return PlayCursor(lpBuffer);
    }

    HWND m_hWnd = nullptr;
    // Entries loaded through DS_LoadAll, kept here so TearDown releases them.
    CheckedVector<SoundEntry> m_Entries;
};

// The device made ahead on a thread of its own is the one DS_Init takes: it plays.
TEST_F(SoundEffectsTest, ADevicePreparedAheadIsTakenAndPlays)
{
    // The device from SetUp is released first, so that DS_Init can take the one DS_Prepare makes.
    DS_Release();
    DS_Prepare();
    ASSERT_TRUE(DS_Init(m_hWnd, 22050, 8, 1)) << EcText();
    ASSERT_TRUE(DS_IsActive());
    m_Entries.push_back(NewEntry());
    ASSERT_TRUE(DS_CreateEntry(m_Entries[0], "beep.wav", 1, 0));
    DS_Play(m_Entries[0], 0);
    EXPECT_TRUE(IsPlaying(DS_GetBuffer(m_Entries[0], 0)));
}

TEST_F(SoundEffectsTest, ReadsPcmWavesAndRefusesEverythingElse)
{
    WaveData wave;
    ASSERT_TRUE(DS_ReadWave("beep.wav", wave));
    EXPECT_EQ(WAVE_FORMAT_PCM, wave.m_Format.wFormatTag);
    EXPECT_EQ(1, wave.m_Format.nChannels);
    EXPECT_EQ(22050u, wave.m_Format.nSamplesPerSec);
    EXPECT_EQ(8, wave.m_Format.wBitsPerSample);
    // The size is the data bytes only: one second, 22050 bytes.
    EXPECT_EQ(22050u, wave.m_nSize);
    EXPECT_EQ(0x80, wave.m_lpData[100]);
    DS_FreeWave(wave);

    std::vector<uint8_t> good = SilentWav();
    std::vector<uint8_t> bigData = good;
    bigData[40] = 0xFF;  // the data chunk claims more bytes than the file has
    bigData[42] = 0x7F;
    // Only the RIFF header and the fmt chunk, with no data chunk after them.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> shortFmt = good;
    // Byte 16 is the fmt chunk's size, set below the 16 bytes a PCM format needs.
    shortFmt[16] = 12;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"IEEE float", MakeWav(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32, std::vector<uint8_t>(400, 0))},
        {"ADPCM", MakeWav(2, 1, 22050, 4, std::vector<uint8_t>(400, 0))},
        {"data larger than the file", bigData},
        {"no data chunk", noData},
        {"format chunk too short", shortFmt},
        {"not RIFF", {'J', 'U', 'N', 'K', 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kstest::WriteFileBytes("bad.wav", c.bytes));
        EXPECT_FALSE(DS_ReadWave("bad.wav", wave)) << c.name;
        // Each failure leaves m_lpData null, so DS_FreeWave is not needed on that path.
        EXPECT_EQ(nullptr, wave.m_lpData) << c.name;
    }
    EXPECT_FALSE(DS_ReadWave("missing.wav", wave));
}

// The file of the endless chunk search: 68 bytes, and after "fmt " a chunk whose size
// 0xFFFFFFEF wraps a 32-bit position back into the file.
std::vector<uint8_t> WrappingChunkWav()
{
    return MakeRiff({{"fmt ", FmtBody(PcmFormat(1, 22050, 8))},
                     {"LIST", {}, 0xFFFFFFEF},
                     {"data", std::vector<uint8_t>(16, 0x80)}});
}

// A file with one "fmt " chunk of the given fields and the given data.
std::vector<uint8_t> WavOf(const WavFormat& format, size_t nDataBytes)
{
    return MakeRiff({{"fmt ", FmtBody(format)}, {"data", std::vector<uint8_t>(nDataBytes, 0x11)}});
}

// Returns a copy with the channel count and block alignment replaced; the byte rate is kept as it
// was.
WavFormat With(WavFormat f, uint16_t nChannels, uint16_t nBlockAlign)
{
    f.nChannels = nChannels;
    f.nBlockAlign = nBlockAlign;
    return f;
}

std::vector<std::string> ReportLines()
{
    return kstest::SplitLines(kstest::ReadFileText("Report_Test.txt"));
}

TEST_F(SoundEffectsTest, WalksTheChunksOfEveryPcmForm)
{
    std::vector<uint8_t> fmt16 = FmtBody(PcmFormat(2, 44100, 16));
    std::vector<uint8_t> fmt18 = fmt16;  // with cbSize, as many writers store it
    fmt18.insert(fmt18.end(), {0, 0});
    std::vector<uint8_t> fmt40 = fmt18;  // longer than the record: the rest is passed over
    fmt40.resize(40, 0x5A);
    std::vector<uint8_t> frames(400, 0x22);
    // 403 bytes at a block alignment of 4 keep 400, the whole frames only.
    std::vector<uint8_t> partial(403, 0x22);
    std::vector<uint8_t> oddTail = MakeRiff({{"fmt ", FmtBody(PcmFormat(1, 8000, 8))}, {"data", std::vector<uint8_t>(7, 1)}});
    oddTail.pop_back();  // the last chunk's pad byte may be missing
    std::vector<uint8_t> trailing = WavOf(PcmFormat(1, 22050, 8), 10);
    std::vector<uint8_t> garbage = {'J', 'U', 'N', 'K', 0xFF, 0xFF, 0xFF, 0xFF};
    trailing.insert(trailing.end(), garbage.begin(), garbage.end());  // after the RIFF chunk: not read

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint16_t channels, bits;
        uint32_t rate, size;
    } cases[] = {
        {"8 bits mono", WavOf(PcmFormat(1, 22050, 8), 100), 1, 8, 22050, 100},
        {"16 bits stereo", WavOf(PcmFormat(2, 44100, 16), 400), 2, 16, 44100, 400},
        {"24 bits mono", WavOf(PcmFormat(1, 48000, 24), 300), 1, 24, 48000, 300},
        {"32 bits stereo", WavOf(PcmFormat(2, 96000, 32), 400), 2, 32, 96000, 400},
        {"1000 Hz", WavOf(PcmFormat(1, 1000, 8), 10), 1, 8, 1000, 10},
        {"192000 Hz", WavOf(PcmFormat(2, 192000, 24), 60), 2, 24, 192000, 60},
        {"odd chunk padded before fmt", MakeRiff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", fmt16}, {"data", frames}}), 2, 16, 44100, 400},
        {"data before fmt", MakeRiff({{"data", frames}, {"fact", {1, 0, 0, 0}}, {"fmt ", fmt16}}), 2, 16, 44100, 400},
        {"fmt of 18 bytes", MakeRiff({{"fmt ", fmt18}, {"data", frames}}), 2, 16, 44100, 400},
        {"fmt of 40 bytes", MakeRiff({{"fmt ", fmt40}, {"data", frames}}), 2, 16, 44100, 400},
        {"partial frame left out", MakeRiff({{"fmt ", fmt16}, {"data", partial}}), 2, 16, 44100, 400},
        {"odd last chunk without its pad", oddTail, 1, 8, 8000, 7},
        {"RIFF size past the file", MakeRiff({{"fmt ", fmt16}, {"data", frames}}, 0x7FFFFFF0), 2, 16, 44100, 400},
        {"bytes after the RIFF chunk", trailing, 1, 8, 22050, 10},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kstest::WriteFileBytes("good.wav", c.bytes));
        WaveData wave;
        ASSERT_TRUE(DS_ReadWave("good.wav", wave)) << c.name << "\n" << kstest::ReadFileText("Report_Test.txt");
        EXPECT_EQ(WAVE_FORMAT_PCM, wave.m_Format.wFormatTag) << c.name;
        EXPECT_EQ(c.channels, wave.m_Format.nChannels) << c.name;
        EXPECT_EQ(c.bits, wave.m_Format.wBitsPerSample) << c.name;
        EXPECT_EQ(c.rate, wave.m_Format.nSamplesPerSec) << c.name;
        // cbSize is zero for every form, even when the file's fmt chunk stores its own.
        EXPECT_EQ(0, wave.m_Format.cbSize) << c.name;
        EXPECT_EQ(c.size, wave.m_nSize) << c.name;
        DS_FreeWave(wave);
    }
    // A plus sign in the name is part of the name, not a compound-file element.
    ASSERT_TRUE(kstest::WriteFileBytes("se+1.wav", WavOf(PcmFormat(1, 22050, 8), 100)));
    WaveData wave;
    ASSERT_TRUE(DS_ReadWave("se+1.wav", wave)) << kstest::ReadFileText("Report_Test.txt");
    DS_FreeWave(wave);
}

TEST_F(SoundEffectsTest, RefusesImpossibleFilesWithOneReportLineEach)
{
    WavFormat pcm = PcmFormat(1, 22050, 16);
    WavFormat byteRate = pcm;
    // For 16-bit mono at 22050 Hz the byte rate must be 44100, so 22050 is refused.
    byteRate.nByteRate = 22050;
    WavFormat bits17 = pcm;
    bits17.nBits = 17;
    WavFormat bits12 = PcmFormat(1, 22050, 12);
    // For 8-bit mono the byte rate equals the rate, so only the range check can fail.
    auto rate = [](uint32_t nRate) {
        WavFormat f = PcmFormat(1, 22050, 8);
        f.nRate = nRate;
        f.nByteRate = nRate;
        return f;
    };
    std::vector<uint8_t> fmtOnly = MakeRiff({{"fmt ", FmtBody(pcm)}});
    // The data chunk claims 102 bytes while 100 are written.
    std::vector<uint8_t> dataPastFile = MakeRiff({{"fmt ", FmtBody(pcm)}, {"data", std::vector<uint8_t>(100, 0), 102}});
    // The RIFF size covers the WAVE id, the fmt chunk (8 + 16), the data header and only 50 of its
    // 100 bytes.
    std::vector<uint8_t> chunkPastRiff = MakeRiff({{"fmt ", FmtBody(pcm)}, {"data", std::vector<uint8_t>(100, 0)}}, 4 + 24 + 8 + 50);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"68 bytes, chunk size 0xFFFFFFEF", WrappingChunkWav(),
         "チャンク'LIST'(大きさ4294967279、位置36)がRIFFチャンクかファイルの終わりを越えている"},
        {"data past the file", dataPastFile, "チャンク'data'(大きさ102、位置36)がRIFFチャンクかファイルの終わりを越えている"},
        {"data past the RIFF chunk", chunkPastRiff, "チャンク'data'(大きさ100、位置36)がRIFFチャンクかファイルの終わりを越えている"},
        {"50178 channels", WavOf(With(pcm, 50178, 2), 100), "チャンネル数50178が1か2でない"},
        {"no channels", WavOf(With(pcm, 0, 2), 100), "チャンネル数0が1か2でない"},
        {"3 channels", WavOf(PcmFormat(3, 22050, 16), 120), "チャンネル数3が1か2でない"},
        {"17 bits", WavOf(bits17, 100), "量子化ビット数17が8、16、24、32のどれでもない"},
        {"12 bits", WavOf(bits12, 100), "量子化ビット数12が8、16、24、32のどれでもない"},
        {"block alignment", WavOf(With(pcm, 1, 4), 100), "ブロック境界4がチャンネル数とビット数に合わない"},
        {"no block alignment", WavOf(With(pcm, 1, 0), 100), "ブロック境界0がチャンネル数とビット数に合わない"},
        {"byte rate", WavOf(byteRate, 100), "平均バイト数22050がサンプリング周波数とブロック境界に合わない"},
        {"999 Hz", WavOf(rate(999), 100), "サンプリング周波数999が1000から192000の外"},
        {"192001 Hz", WavOf(rate(192001), 100), "サンプリング周波数192001が1000から192000の外"},
        {"268435456 Hz", WavOf(rate(268435456), 100), "サンプリング周波数268435456が1000から192000の外"},
        {"empty data", WavOf(pcm, 0), "dataチャンクが空(0)"},
        {"data shorter than one frame", WavOf(PcmFormat(2, 22050, 24), 5), "dataチャンクが空(5)"},
        {"IEEE float", MakeWav(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32, std::vector<uint8_t>(400, 0)), "PCMでない(形式3)"},
        {"no fmt", MakeRiff({{"data", std::vector<uint8_t>(10, 0)}}), "fmtチャンクがない"},
        {"short fmt", MakeRiff({{"fmt ", std::vector<uint8_t>(14, 1)}, {"data", std::vector<uint8_t>(10, 0)}}), "fmtチャンクが短い(14)"},
        {"no data", fmtOnly, "dataチャンクがない"},
        {"not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "RIFF WAVEファイルでない"},
        {"11 bytes", {'R', 'I', 'F', 'F', 3, 0, 0, 0, 'W', 'A', 'V'}, "RIFF WAVEファイルでない"},
        {"empty file", {}, "RIFF WAVEファイルでない"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kstest::WriteFileBytes("bad.wav", c.bytes));
        // The count before each file shows that the read adds exactly one line, ending with the
        // case's reason after "WAV bad.wav ".
        size_t nBefore = ReportLines().size();
        WaveData wave;
        EXPECT_FALSE(DS_ReadWave("bad.wav", wave)) << c.name;
        EXPECT_EQ(nullptr, wave.m_lpData) << c.name;
        EXPECT_EQ(0u, wave.m_nSize) << c.name;
        std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(nBefore + 1, lines.size()) << c.name;
        EXPECT_EQ(std::string("WAV bad.wav ") + c.reason, lines.back()) << c.name;
    }
    WaveData wave;
    EXPECT_FALSE(DS_ReadWave("missing.wav", wave));
    // A file that cannot be opened gets its own report line too.
    EXPECT_EQ("WAV missing.wav ファイルが開けない", ReportLines().back());
}

// A refused file leaves its entry without buffers; the table keeps its size and the
// other entries load and play.
TEST_F(SoundEffectsTest, RefusedFileLeavesItsEntryEmptyInAWholeTable)
{
    ASSERT_TRUE(kstest::WriteFileBytes("loop.wav", WrappingChunkWav()));
    ASSERT_EQ(68u, WrappingChunkWav().size());
    CheckedVector<SoundDefinition> defs(3);
    const char* names[] = {"beep.wav", "loop.wav", "beep.wav"};
    for (int i = 0; i < 3; ++i) {
        strcpy(defs[i].m_szFileName, names[i]);
        defs[i].m_nBufferCount = 2;
    }
    m_Entries.Resize(3);
    // DS_LoadAll returns 1 even though one file is refused.
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    ASSERT_EQ(3, m_Entries.Count());
    EXPECT_EQ(2, m_Entries[0].m_nCount);
    // The refused entry has no buffers; DS_GetBuffer gives null and DS_Play on it does nothing.
    EXPECT_EQ(0, m_Entries[1].m_nCount);
    EXPECT_EQ(nullptr, DS_GetBuffer(m_Entries[1], 0));
    EXPECT_EQ(2, m_Entries[2].m_nCount);
    DS_Play(m_Entries[1], 0);
    DS_Play(m_Entries[2], 0);
    EXPECT_TRUE(IsPlaying(DS_GetBuffer(m_Entries[2], 0)));
    EXPECT_NE(std::string::npos, EcText().find("loop.wav読み込み失敗！"));
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("WAV loop.wav チャンク'LIST'"));
}

// The tables name no file for an event without a sound: such an entry stays empty
// without a failure in either log, and the others load.
TEST_F(SoundEffectsTest, EntryWithoutAFileIsNoSound)
{
    // Definitions 0 and 2 keep their empty default name, so only entry 1 loads.
    CheckedVector<SoundDefinition> defs(3);
    strcpy(defs[1].m_szFileName, "beep.wav");
    for (SoundDefinition& def : defs) def.m_nBufferCount = 1;
    m_Entries.Resize(3);
    const std::string strBefore = kstest::ReadFileText("Report_Test.txt");
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    EXPECT_EQ(0, m_Entries[0].m_nCount);
    EXPECT_EQ(nullptr, m_Entries[0].m_lplpBuffers);
    EXPECT_EQ(1, m_Entries[1].m_nCount);
    EXPECT_EQ(0, m_Entries[2].m_nCount);
    DS_Play(m_Entries[0], 0);
    // An unnamed entry writes nothing to the report, and DS_Play on it adds nothing either.
    EXPECT_EQ(strBefore, kstest::ReadFileText("Report_Test.txt"));
    EXPECT_EQ(std::string::npos, EcText().find("読み込み失敗"));
}

TEST_F(SoundEffectsTest, NonPcmEntryFailsWithItsLogLineAndStaysInBounds)
{
    ASSERT_TRUE(kstest::WriteFileBytes("float.wav", MakeWav(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32,
                                                             std::vector<uint8_t>(400, 0))));
    SoundEntry entry = NewEntry();
    EXPECT_FALSE(DS_CreateEntry(entry, "float.wav", 3, 0));
    EXPECT_NE(std::string::npos, EcText().find("float.wav読み込み失敗！"));
    EXPECT_EQ(0, entry.m_nCount);
    // With no buffers, DS_Play leaves m_nNext at 0 however often it is called.
    for (int i = 0; i < 5; ++i) {
        DS_Play(entry, 0);
        EXPECT_EQ(0, entry.m_nNext);
    }
    // Setting the volume of a buffer that does not exist returns 0.
    EXPECT_EQ(0, DS_SetVolume(entry, 0, -500, 0));
    DS_ReleaseEntry(entry);
}

TEST_F(SoundEffectsTest, DuplicatesPlayRoundRobin)
{
    SoundEntry entry = NewEntry();
    ASSERT_TRUE(DS_CreateEntry(entry, "long.wav", 3, 0));
    ASSERT_EQ(3, entry.m_nCount);
    EXPECT_STREQ("long.wav", entry.m_szFileName);
    for (int i = 0; i < 3; ++i) {
        DS_Play(entry, 0);
        EXPECT_EQ((i + 1) % 3, entry.m_nNext);
        // After play i, buffers 0 to i play, and m_nNext points at the next one modulo 3.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(j <= i, IsPlaying(DS_GetBuffer(entry, j))) << i << " " << j;
    }
    // The fourth play takes the first buffer again, from its beginning.
    IDirectSoundBuffer* lpFirst = DS_GetBuffer(entry, 0);
    // Waiting until the first buffer is a second in makes its rewind measurable as a lower cursor.
    DWORD dwBefore = PlayedOneSecond(lpFirst);
    ASSERT_GE(dwBefore, 22050u);
    DS_Play(entry, 0);
    EXPECT_EQ(1, entry.m_nNext);
    EXPECT_LT(PlayCursor(lpFirst), dwBefore);
    EXPECT_TRUE(IsPlaying(lpFirst));
    DS_ReleaseEntry(entry);
}

TEST_F(SoundEffectsTest, OneBufferRestartsFromTheBeginning)
{
    SoundEntry entry = NewEntry();
    ASSERT_TRUE(DS_CreateEntry(entry, "long.wav", 1, 0));
    DS_Play(entry, 0);
    IDirectSoundBuffer* lpBuffer = DS_GetBuffer(entry, 0);
    DWORD dwBefore = PlayedOneSecond(lpBuffer);
    ASSERT_GE(dwBefore, 22050u);
    DS_Play(entry, 0);
    EXPECT_LT(PlayCursor(lpBuffer), dwBefore);
    EXPECT_EQ(0, entry.m_nNext);
    DS_ReleaseEntry(entry);
}

TEST_F(SoundEffectsTest, VolumeIsClampedToTheDeviceRange)
{
    SoundEntry entry = NewEntry();
    ASSERT_TRUE(DS_CreateEntry(entry, "beep.wav", 2, 0));
    // A relative volume is added to the current one and the result is clamped to -10000..0. For
    // example, -9900 - 300 = -10200 gives -10000, and -10000 + 20000 gives 0. The large relative
    // case adds 2147483647 to -10000, which still fits in 32 bits before clamping to 0.
    struct Case {
        int32_t index, volume, relative, expected;
    } cases[] = {
        {0, -9900, 0, -9900},
        {0, -300, 1, -10000},
        {0, 20000, 1, 0},
        {1, -20000, 0, -10000},
        {1, 2147483647, 1, 0},
        {1, -1200, 0, -1200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, DS_SetVolume(entry, c.index, c.volume, c.relative));
        EXPECT_EQ(c.expected, DS_GetVolume(entry, c.index));
    }
    // An index outside 0..count-1, either way, returns 0.
    EXPECT_EQ(0, DS_SetVolume(entry, 2, -100, 0)) << "no such buffer";
    EXPECT_EQ(0, DS_SetVolume(entry, -1, -100, 0));
    DS_ReleaseEntry(entry);
}

TEST_F(SoundEffectsTest, LoadAllTakesEachDefinitionOrTheOverridingVolume)
{
    CheckedVector<SoundDefinition> defs(3);
    strcpy(defs[0].m_szFileName, "beep.wav");
    defs[0].m_nBufferCount = 2;
    strcpy(defs[1].m_szFileName, "missing.wav");
    defs[1].m_nBufferCount = 1;
    strcpy(defs[2].m_szFileName, "beep.wav");
    defs[2].m_nBufferCount = 1;
    defs[2].m_nVolume = -500;

    m_Entries.Resize(3);
    // With an override of 0 each entry takes its definition's volume: 0 by default, -500 for
    // definition 2.
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    EXPECT_EQ(2, m_Entries[0].m_nCount);
    EXPECT_EQ(0, DS_GetVolume(m_Entries[0], 1));
    EXPECT_EQ(0, m_Entries[1].m_nCount);
    EXPECT_NE(std::string::npos, EcText().find("missing.wav読み込み失敗！"));
    EXPECT_EQ(-500, DS_GetVolume(m_Entries[2], 0));

    for (SoundEntry& entry : m_Entries) DS_ReleaseEntry(entry);
    // A non-zero override replaces every definition's volume, on every buffer of each entry.
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, -1200));
    EXPECT_EQ(-1200, DS_GetVolume(m_Entries[0], 0));
    EXPECT_EQ(-1200, DS_GetVolume(m_Entries[0], 1));
    EXPECT_EQ(-1200, DS_GetVolume(m_Entries[2], 0));
}

TEST_F(SoundEffectsTest, CursorSoundPlaysOncePerMatchingDirection)
{
    CheckedVector<SoundDefinition> defs(1);
    strcpy(defs[0].m_szFileName, "beep.wav");
    defs[0].m_nBufferCount = 4;
    m_Entries.Resize(1);
    DS_LoadAll(&m_Entries, &defs, 0);
    const uint16_t LEFT = 1, RIGHT = 2, UP = 4, DOWN = 8;
    // m_nNext, counted modulo the 4 buffers, measures the plays. By the table, flag 1 lets LEFT
    // sound and flag 2 lets UP sound; with 3, LEFT|UP sounds twice, and no keys sound nothing.
    struct Case {
        uint16_t keys;
        int32_t flags;
        int32_t plays;
    } cases[] = {
        {LEFT, 1, 1}, {UP, 1, 0}, {UP, 2, 1}, {RIGHT, 2, 0}, {DOWN, 3, 1}, {LEFT | UP, 3, 2}, {0, 3, 0},
    };
    for (const Case& c : cases) {
        int32_t nBefore = m_Entries[0].m_nNext;
        PlayCursorSound(c.keys, c.flags, 0);
        EXPECT_EQ((nBefore + c.plays) % 4, m_Entries[0].m_nNext) << c.keys << " " << c.flags;
    }
    // Entry index 5 is outside the one-entry table, so the call writes a report line with the
    // index and the entry size.
    PlayCursorSound(LEFT, 1, 5);
    std::string expected = "err V[5] ( 1 , " + std::to_string(sizeof(SoundEntry)) + " )";
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find(expected));
}

TEST_F(SoundEffectsTest, WithoutADeviceEveryCallIsHarmless)
{
    DS_Release();
    EXPECT_FALSE(DS_IsActive());
    SoundEntry entry = NewEntry();
    // Without a device, creating an entry succeeds but leaves it with no buffers.
    EXPECT_TRUE(DS_CreateEntry(entry, "beep.wav", 2, -300));
    EXPECT_EQ(nullptr, entry.m_lplpBuffers);
    // The output pointer is preloaded with a non-null address to show that each call clears it to
    // null.
    IDirectSoundBuffer* lpBuffer = reinterpret_cast<IDirectSoundBuffer*>(&entry);
    EXPECT_TRUE(DS_LoadWave(&lpBuffer, "beep.wav"));
    EXPECT_EQ(nullptr, lpBuffer);
    lpBuffer = reinterpret_cast<IDirectSoundBuffer*>(&entry);
    EXPECT_TRUE(DS_Duplicate(&lpBuffer, nullptr));
    EXPECT_EQ(nullptr, lpBuffer);
    WaveData wave;  // reading needs no device
    ASSERT_TRUE(DS_ReadWave("beep.wav", wave));
    DS_FreeWave(wave);
    DS_Play(entry, 0);
    EXPECT_EQ(0, DS_SetVolume(entry, 0, -300, 1));
    CheckedVector<SoundDefinition> defs(1);
    m_Entries.Resize(1);
    // The one definition has an empty name, so the load succeeds with nothing loaded.
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    PlayCursorSound(0xF, 3, 0);
    DS_Release();
}

}  // namespace
