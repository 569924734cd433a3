#pragma once
// The story's save slots as the title's slot list shows them: one summary per slot
// file (used, and the time of its save), the file name of a slot, and the list
// drawn as rows of a window.
#include <windows.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"
#include "library/draw/DrawSurface.h"

class SaveData;

const int32_t SAVE_SLOT_COUNT = 99;

// One row of the slot list: whether the slot holds a save, and when it was made.
class SlotSummary : public SerializableRecord {
public:
    SlotSummary();
    SlotSummary(const SlotSummary& src) = default;
    SlotSummary& operator=(const SlotSummary& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // Used, with the progress's save time.
    void SetFromSave(const SaveData& save);
    // "yyyy/mm/dd hh:mm" in the menu font at (x, y); nothing for an unused row.
    void DrawTime(DDSURFACEDATA* lpDest, int32_t x, int32_t y);

    int32_t m_bUsed = 0;
    SYSTEMTIME m_Time = {};
};

// The 99 rows, row r for slot file r.
extern CheckedVector<SlotSummary> SaveSlotList;

// user_data\story\StoryNN.dat with NN the slot number plus one in two digits.
void SlotFileName(char* szBuffer, size_t nSize, int32_t nSlot);
// Fills every row from its slot file: used when the file exists, with the time of
// its save when it reads whole (a damaged file shows no time).
void LoadSlotList(CheckedVector<SlotSummary>& list);
// The list window at (x, y), 320 wide and 16 dots per row, with nRows rows from
// row nFirst: lines between the rows, the slot number and the save time.
void DrawSlotList(DDSURFACEDATA* lpDest, int32_t x, int32_t y, CheckedVector<SlotSummary>& list, int32_t nFirst,
                  int32_t nRows);
