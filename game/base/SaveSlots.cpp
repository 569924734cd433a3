/*
 * Keeps the story slot list in step with the slot files and moves progress between those files and
 * SaveData. SlotFileName gives every slot path. LoadSlotList fills SaveSlotList when the list is
 * built, and SaveToSlot updates one row after a successful save, so the list is not read again.
 * Loading a slot or the challenge file applies the lives rule of its play mode, but only after the
 * file has been read.
 */
#include "game/base/SaveSlots.h"

#include <cstdio>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/PlayerFiles.h"
#include "game/base/SaveData.h"
#include "game/base/SystemTextBox.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/Font.h"

// All 99 rows start unused and get their values only from LoadSlotList or a successful SaveToSlot.
CheckedVector<SlotSummary> SaveSlotList(SAVE_SLOT_COUNT);

namespace {

const int32_t SLOT_LIST_WIDTH = 320;
const int32_t SLOT_ROW_HEIGHT = 16;
const uint32_t SLOT_LINE_COLOUR = 240;
const int32_t SOUND_ERROR = 3;  // system sound of a refused action

// A progress saved while lives were unlimited keeps 999999 as its lives left; a
// mode with a limit starts such a progress again from its starting lives.
void ApplyLivesRule(SaveData& save, int32_t nMode)
{
    // In an unlimited mode both counts become 999999, whatever the file held. In a limited mode
    // with 3 starting lives, a progress saved at 999999 restarts with 3 left, and one saved with 5
    // left keeps 5. m_nLives is not touched in that case.
    if (ProjectSystemData.m_cgInfiniteLives[nMode]) {
        save.m_nLives = save.m_nLivesLeft = UNLIMITED_LIVES;
        return;
    }
    if (save.m_nLivesLeft == UNLIMITED_LIVES) save.m_nLivesLeft = ProjectSystemData.m_cgStartLives[nMode];
}

}  // namespace

SlotSummary::SlotSummary()
{
    RegisterFields(CurrentDataVersion);
}

void SlotSummary::RegisterFields(int32_t)
{
    ClearFields();
    // Only m_bUsed is registered as a field; m_Time is set from the save or cleared by hand.
    AddField4(&m_bUsed, 1);
}

void SlotSummary::SetFromSave(const SaveData& save)
{
    m_bUsed = 1;
    m_Time = save.m_SaveTime;
}

void SlotSummary::DrawTime(DDSURFACEDATA* lpDest, int32_t x, int32_t y)
{
    // A damaged file keeps its row but has no time to show.
    if (!m_bUsed || m_Time.wYear == 0) return;
    GameFonts[GAME_FONT_MENU].DrawFormat(lpDest, x, y, "%04d/%02d/%02d %02d:%02d\n", m_Time.wYear, m_Time.wMonth,
                                         m_Time.wDay, m_Time.wHour, m_Time.wMinute);
}

void SlotFileName(char* szBuffer, size_t nSize, int32_t nSlot)
{
    char szNumber[16];
    // Slot 0 gives "01" and slot 98 gives "99"; the 16-byte buffer holds any int.
    snprintf(szNumber, sizeof szNumber, "%02d", static_cast<int>(nSlot + 1));
    snprintf(szBuffer, nSize, "%s%s.dat", PathTable[PATH_STORY_SAVE_PREFIX], szNumber);
}

// Each row reads into a progress of its own: a damaged file then shows no time
// rather than the time of the row before it or a time of zeros.
void LoadSlotList(CheckedVector<SlotSummary>& list)
{
    for (int32_t r = 0; r < list.Count(); ++r) {
        char szPath[MAX_PATH];
        SlotFileName(szPath, sizeof szPath, r);
        SlotSummary& row = list[r];
        // The row is cleared before the open, so a missing file leaves it unused with no time.
        row.m_bUsed = 0;
        row.m_Time = SYSTEMTIME{};
        RecordFile file = OpenRecordFileRead(szPath);
        if (!file.IsOpen()) continue;
        SaveData save;
        const bool bRead = save.Read(file);
        CloseRecordFile(file);
        // A file that opens counts as used even when its read fails; its time stays zero, so
        // DrawTime skips it.
        row.m_bUsed = 1;
        if (bRead) row.SetFromSave(save);
    }
}

void DrawSlotList(DDSURFACEDATA* lpDest, int32_t x, int32_t y, CheckedVector<SlotSummary>& list, int32_t nFirst,
                  int32_t nRows)
{
    GameFonts[GAME_FONT_MENU].DrawWindowFrame(lpDest, x, y, SLOT_LIST_WIDTH, SLOT_ROW_HEIGHT * nRows);
    for (int32_t i = 0; i < nRows; ++i) {
        const int32_t nRowY = y + SLOT_ROW_HEIGHT * i;
        // Every row but the last gets a one-dot line in colour 240 along its bottom. The lines are
        // drawn before the count check, so rows past the list's end still get them.
        if (i < nRows - 1) DDFillRect(lpDest, x, nRowY + SLOT_ROW_HEIGHT - 1, SLOT_LIST_WIDTH, 1, SLOT_LINE_COLOUR);
        if (nFirst + i >= list.Count()) break;
        // The shown number is one-based: nFirst 10 and i 0 show "11".
        GameFonts[GAME_FONT_MENU].DrawFormat(lpDest, x + 16, nRowY, "%d", static_cast<int>(nFirst + i + 1));
        list[nFirst + i].DrawTime(lpDest, x + 64, nRowY);
    }
}

int32_t SaveData::SaveToSlot(int32_t nSlot)
{
    char szPath[MAX_PATH];
    SlotFileName(szPath, sizeof szPath, nSlot);
    const SYSTEMTIME oldTime = m_SaveTime;
    // The new time is set before Save so that the file holds it. On failure it is put back, so the
    // progress keeps its old save time.
    GetLocalTime(&m_SaveTime);
    if (!Save(szPath)) {
        m_SaveTime = oldTime;
        RequestSound(SOUND_ERROR);
        ReportPlayerFileSaveFailure(szPath);
        return 0;
    }
    // Updating the row from this progress shows the new time without reading the file again.
    SaveSlotList[nSlot].SetFromSave(*this);
    return 1;
}

int32_t SaveData::LoadSlot(int32_t nSlot)
{
    char szPath[MAX_PATH];
    SlotFileName(szPath, sizeof szPath, nSlot);
    if (!LoadPlayerFile(*this, szPath, false)) return 0;
    ApplyLivesRule(*this, GAME_STORY);
    return 1;
}

int32_t SaveData::LoadChallenge()
{
    if (!LoadPlayerFile(*this, PathTable[PATH_CHALLENGE_DATA], true)) return 0;
    ApplyLivesRule(*this, GAME_CHALLENGE);
    return 1;
}

int32_t SaveData::SaveChallenge()
{
    // Unlike SaveToSlot, no error sound plays and no slot row changes.
    return SavePlayerFile(*this, PathTable[PATH_CHALLENGE_DATA]);
}
