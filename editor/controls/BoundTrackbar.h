#pragma once
// BoundTrackbar: a trackbar bound to a 32-bit value, with an optional read-only value
// edit beside it (its buddy) that shows the position while the thumb moves. The buddy is
// attached by the trackbar and is not in the dialog's control list: it never feeds the
// value.
#include <windows.h>

#include <cstdint>

#include "editor/controls/ValueEditCtrl.h"
#include "library/window/BoundControl.h"

struct TrackbarDesc {
    WORD wId;
    int32_t* lpData;
    int32_t nMin;
    int32_t nMax;
    int32_t nPageSize;
    int32_t nLineSize;
    WORD wBuddyId;  // 0: no buddy

    void Set(WORD wTrackbarId, int32_t* lpValue, int32_t nMinimum, int32_t nMaximum, int32_t nPage, int32_t nLine,
             WORD wBuddy)
    {
        wId = wTrackbarId;
        lpData = lpValue;
        nMin = nMinimum;
        nMax = nMaximum;
        nPageSize = nPage;
        nLineSize = nLine;
        wBuddyId = wBuddy;
    }
};

class BoundTrackbar : public BoundControl {
public:
    typedef TrackbarDesc Desc;

    BoundTrackbar() { m_nKind = CTRL_KIND_TRACKBAR; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const TrackbarDesc& desc);
    // Moves the thumb and shows the position in the buddy.
    void SetPos(int32_t nValue);
    int32_t GetPos() const;

    void Enable(BOOL bEnable) override;
    void LoadToControl() override;
    void StoreFromControl() override;
    // The buddy follows the thumb; 0, so the scroll message goes on to the other controls.
    int32_t OnScroll(WPARAM wParam, LPARAM lParam) override;

    int32_t* m_lpData = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nPageSize = 0;
    int32_t m_nLineSize = 0;
    ValueEditCtrl<int32_t> m_Buddy;
};
