#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstring>

#include <gtest/gtest.h>

#include "library/core/Log.h"
#include "library/sound/SoundEffects.h"
#include "tests/sound/SoundMedia.h"
#include "tests/support/TestSupport.h"

using kstest::MakeWav;
using kstest::Silence8;

namespace {

// Seconds of 8-bit mono silence: the tests play real buffers without making the null
// sink ring.
std::vector<uint8_t> SilentWav(uint32_t nSeconds = 1)
{
    return MakeWav(WAVE_FORMAT_PCM, 1, 22050, 8, Silence8(22050 * nSeconds));
}

class SoundEffectsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        EcLogSetup(1, "EC_Test.txt");
        ASSERT_TRUE(kstest::WriteFileBytes("beep.wav", SilentWav()));
        ASSERT_TRUE(kstest::WriteFileBytes("long.wav", SilentWav(4)));
        m_hWnd = CreateWindowExA(0, "STATIC", "sound", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(DS_Init(m_hWnd, 22050, 8, 1)) << kstest::ReadFileText("EC_Test.txt");
    }
    void TearDown() override
    {
        for (SoundEntry& entry : m_Entries) DS_ReleaseEntry(entry);
        DS_Release();
        DestroyWindow(m_hWnd);
        TempDirTest::TearDown();
    }

    SoundEntry NewEntry() { return SoundEntry{}; }
    std::string EcText() { return kstest::ReadFileText("EC_Test.txt"); }

    static bool IsPlaying(IDirectSoundBuffer* lpBuffer)
    {
        DWORD dwStatus = 0;
        return lpBuffer && SUCCEEDED(lpBuffer->GetStatus(&dwStatus)) && (dwStatus & DSBSTATUS_PLAYING);
    }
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
        for (int i = 0; i < 500 && PlayCursor(lpBuffer) < 22050; ++i) Sleep(10);
        return PlayCursor(lpBuffer);
    }

    HWND m_hWnd = nullptr;
    CheckedVector<SoundEntry> m_Entries;
};

TEST_F(SoundEffectsTest, ReadsPcmWavesAndRefusesEverythingElse)
{
    WaveData wave;
    ASSERT_TRUE(DS_ReadWave("beep.wav", wave));
    EXPECT_EQ(WAVE_FORMAT_PCM, wave.m_Format.wFormatTag);
    EXPECT_EQ(1, wave.m_Format.nChannels);
    EXPECT_EQ(22050u, wave.m_Format.nSamplesPerSec);
    EXPECT_EQ(8, wave.m_Format.wBitsPerSample);
    EXPECT_EQ(22050u, wave.m_nSize);
    EXPECT_EQ(0x80, wave.m_lpData[100]);
    DS_FreeWave(wave);

    std::vector<uint8_t> good = SilentWav();
    std::vector<uint8_t> bigData = good;
    bigData[40] = 0xFF;  // the data chunk claims more bytes than the file has
    bigData[42] = 0x7F;
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> shortFmt = good;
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
        EXPECT_EQ(nullptr, wave.m_lpData) << c.name;
    }
    EXPECT_FALSE(DS_ReadWave("missing.wav", wave));
}

TEST_F(SoundEffectsTest, NonPcmEntryFailsWithItsLogLineAndStaysInBounds)
{
    ASSERT_TRUE(kstest::WriteFileBytes("float.wav", MakeWav(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32,
                                                             std::vector<uint8_t>(400, 0))));
    SoundEntry entry = NewEntry();
    EXPECT_FALSE(DS_CreateEntry(entry, "float.wav", 3, 0));
    EXPECT_NE(std::string::npos, EcText().find("float.wav読み込み失敗！"));
    EXPECT_EQ(0, entry.m_nCount);
    for (int i = 0; i < 5; ++i) {
        DS_Play(entry, 0);
        EXPECT_EQ(0, entry.m_nNext);
    }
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
        for (int j = 0; j < 3; ++j) EXPECT_EQ(j <= i, IsPlaying(DS_GetBuffer(entry, j))) << i << " " << j;
    }
    // The fourth play takes the first buffer again, from its beginning.
    IDirectSoundBuffer* lpFirst = DS_GetBuffer(entry, 0);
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
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    EXPECT_EQ(2, m_Entries[0].m_nCount);
    EXPECT_EQ(0, DS_GetVolume(m_Entries[0], 1));
    EXPECT_EQ(0, m_Entries[1].m_nCount);
    EXPECT_NE(std::string::npos, EcText().find("missing.wav読み込み失敗！"));
    EXPECT_EQ(-500, DS_GetVolume(m_Entries[2], 0));

    for (SoundEntry& entry : m_Entries) DS_ReleaseEntry(entry);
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
    PlayCursorSound(LEFT, 1, 5);
    std::string expected = "err V[5] ( 1 , " + std::to_string(sizeof(SoundEntry)) + " )";
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find(expected));
}

TEST_F(SoundEffectsTest, WithoutADeviceEveryCallIsHarmless)
{
    DS_Release();
    EXPECT_FALSE(DS_IsActive());
    SoundEntry entry = NewEntry();
    EXPECT_TRUE(DS_CreateEntry(entry, "beep.wav", 2, -300));
    EXPECT_EQ(nullptr, entry.m_lplpBuffers);
    DS_Play(entry, 0);
    EXPECT_EQ(0, DS_SetVolume(entry, 0, -300, 1));
    CheckedVector<SoundDefinition> defs(1);
    m_Entries.Resize(1);
    EXPECT_EQ(1, DS_LoadAll(&m_Entries, &defs, 0));
    PlayCursorSound(0xF, 3, 0);
    DS_Release();
}

}  // namespace
