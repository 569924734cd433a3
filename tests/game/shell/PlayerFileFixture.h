#pragma once
// The fixture of the player's files: a temporary folder with the player's folders,
// the project records at their defaults, the running progress reset, and the
// game-thread requests recorded instead of sent.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/TestSupport.h"

namespace kstest {

struct SentRequest {
    UINT uMsg;
    WPARAM wParam;
};
inline std::vector<SentRequest>& SentRequests()
{
    static std::vector<SentRequest> requests;
    return requests;
}
inline void RecordRequest(UINT uMsg, WPARAM wParam, LPARAM, volatile int32_t* pDone)
{
    SentRequests().push_back({uMsg, wParam});
    if (pDone) *pDone = 1;
}

class PlayerFileTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ResetGameGlobals();
        SetDataVersion(DATA_VERSION, 1);
        g_SaveData.Reset();
        for (const char* szDir : {"user_data", "user_data\\story", "user_data\\challenge", "user_data\\free"})
            CreateDirectoryA(szDir, nullptr);
        SentRequests().clear();
        m_pfnOldSender = SetGameRequestSender(RecordRequest);
    }
    void TearDown() override
    {
        SetGameRequestSender(m_pfnOldSender);
        g_SaveData.Reset();
        ResetGameGlobals();
        TempDirTest::TearDown();
    }
    // The number of sound requests for system sound nSound.
    static int SoundsPlayed(int32_t nSound)
    {
        int n = 0;
        for (const SentRequest& r : SentRequests())
            if (r.uMsg == WM_REQ_SOUND && r.wParam == static_cast<WPARAM>(nSound)) ++n;
        return n;
    }
    // The bytes of a record stream (no data version) as the record writes it.
    static std::vector<uint8_t> StreamOf(SerializableRecord& record)
    {
        RecordFile file = OpenRecordStreamWrite();
        record.Write(file);
        CloseRecordFile(file);
        return file.Buffer();
    }

private:
    GameRequestSender m_pfnOldSender = nullptr;
};

// Whether a progress meets what Validate promises, whatever a file held.
inline ::testing::AssertionResult MeetsSaveInvariants(const SaveData& s)
{
    auto fail = [](const char* szWhat) { return ::testing::AssertionFailure() << szWhat; };
    if (s.m_vWorldCleared.Count() != WORLD_FLAG_COUNT || s.m_vWorldCleared[0] != 1) return fail("world flags");
    if (s.m_vCommonVars.Count() != COMMON_VAR_COUNT) return fail("common variables");
    if (s.m_vStockHeld.Count() != STOCK_FLAG_COUNT) return fail("held flags");
    if (s.m_vStock.empty()) return fail("no stock entry");
    if (s.m_vChallenge.Count() != ProjectSystemData.m_nChallengeWorlds) return fail("challenges");
    const int32_t nFirstOpen = ProjectSystemData.m_nChallengeWorlds > 0 ? 1 : 0;
    if (s.m_nChallengeOpen < nFirstOpen || s.m_nChallengeOpen > ProjectSystemData.m_nChallengeWorlds) return fail("open");
    if (s.m_nRankingKind < 0 || s.m_nRankingKind > 4) return fail("ranking kind");
    if (s.m_nLastSlot < -1 || s.m_nLastSlot > 98) return fail("last slot");
    for (int32_t n : {s.m_nLives, s.m_nLivesLeft})
        if (n != UNLIMITED_LIVES && (n < 0 || n > 99)) return fail("lives");
    const WorldMapData& map = ProjectWorldMap;
    for (int32_t x : {s.m_nMapX, s.m_nPrevX})
        if (x < 0 || x >= map.m_nWidth) return fail("map x");
    for (int32_t y : {s.m_nMapY, s.m_nPrevY})
        if (y < 0 || y >= map.m_nHeight) return fail("map y");
    if (s.m_pMapEntry < -1 || s.m_pMapEntry >= map.m_cgEvents.Count()) return fail("map entry");
    return ::testing::AssertionSuccess();
}

// Two progresses hold the same stored values (fields, time and every list).
inline bool SameProgress(SaveData& a, SaveData& b)
{
    std::vector<uint8_t> x, y;
    SaveData ca(a), cb(b);
    // Validate runs on a write: compare what each would store.
    ca.SaveToBuffer(x);
    cb.SaveToBuffer(y);
    return x == y;
}

}  // namespace kstest
