#pragma once
// AnimePatternDialog ("アニメパターン"): edits the frames of one animation, the one
// EditedAnimation names when the dialog is constructed (the opener sets it and keeps
// the animation alive while the dialog runs). A list of 1 to 99 frames ("実行 %d-%d"
// when the frame runs the flow's command, else "%d-%d": frame and display time) with
// "挿入" and "削除", the frame's controls and a still preview of the animation's
// sample at that frame. OK stores the frames into the animation; Cancel, Escape and
// the close box leave them. An animation without frames gets one at construction,
// which stays also after Cancel.
//
// Opened from the animation-set page, the dialog's run-command box is disabled (the
// set's animations run no commands), and for the flying animations the preview adds
// the flying frame offset that the page shows.
#include <windows.h>

#include <cstdint>

#include "datamodel/AnimeFrameRecord.h"
#include "datamodel/AnimeRecord.h"
#include "editor/controls/EditorContainers.h"
#include "editor/controls/FieldDialog.h"
#include "editor/dataeditors/AnimeSample.h"
#include "editor/recordlist/RecordListTypes.h"
#include "library/window/BitmapControl.h"

class AnimeSetPage;

// The animation the next pattern dialog edits.
extern AnimeRecord* EditedAnimation;

class AnimePatternDialog : public FieldDialog<AnimePatternDialog> {
public:
    // As a list's element editor constructs it: the template, the opener (the page
    // that owns the list), the mode (1 modal), the window group, and the control it
    // opens over (centred on it with bCenter).
    AnimePatternDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                       BoundControl* lpPlaceOver, BOOL bCenter);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override { DrawPreview(); }
    void UpdateEnables() override;

    // The still preview: the animation's sample at its start frame plus the frame
    // edit's value (and the set's flying offset when it applies).
    void DrawPreview();
    AnimeSampleView PreviewView();
    // Whether the preview adds the animation-set page's flying frame offset.
    bool AddsFlyOffset() const { return m_bFlyOffset; }

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    // Before OK stores: the frame's controls are applied to the current frame.
    bool CanStore() override;

private:
    void StoreFrame();
    void ShowFrame();

    AnimeRecord* m_lpAnime = nullptr;
    AnimeSetPage* m_lpSetPage = nullptr;  // the opener when it is the animation-set page
    bool m_bFlyOffset = false;
    EditorVector<AnimeFrameRecord> m_cgWork;
    AnimeFrameRecord m_Frame;
    RecordListGroup<AnimeFrameRecord> m_cgList;
    ControlGroup<BitmapControl> m_cgPicture;
    int32_t m_nReloading = 0;
};
