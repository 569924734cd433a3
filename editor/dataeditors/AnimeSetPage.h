#pragma once
// AnimeSetPage ("基本アニメセット", tab 0 of the database window): the animation sets
// (AnimeSet.dat), the basic motions of a character: four fixed animations ("立ち",
// "立ち移動", "飛行", "飛行移動") and the frame offsets added while it flies, is
// invincible or blocks. The sample of a set is its first animation's; the frames of
// an animation are edited in the pattern dialog (1067 "編集" or a double click on
// list 1160), which first gives the animation the first one's sample.
//
// Being the first tab, whose window exists whenever the sheet does, the page carries
// the window's apply (PSN_APPLY: DatabaseWindow::SaveAll; a file that could not be
// written keeps the sheet open), tells the window when the sheet ends (OK written,
// PSN_RESET) and carries its close step (WM_DESTROY: the preview music stopped and
// the stage window's closing step, through the EditorHost).
#include <windows.h>

#include <cstdint>

#include "datamodel/AnimeSetRecord.h"
#include "editor/controls/DialogHolder.h"
#include "editor/dataeditors/AnimeFields.h"
#include "editor/dataeditors/AnimeSample.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/recordlist/RecordListTypes.h"

class AnimeSetPage : public DatabasePageOf<AnimeSetPage, AnimeSetRecord> {
public:
    AnimeSetPage(WindowBase* lpOwner, WindowGroup* lpGroup);

    void OnIdleStep(int32_t bAdvance) override { DrawPreview(bAdvance); }
    bool HasMovingPreview() const override { return true; }
    // The sample moved on by one tick (bAdvance) or redrawn where it is.
    void DrawPreview(int32_t bAdvance);
    // The picture the sample was drawn into last.
    const GdiSurface& SamplePicture() const { return m_cgPicture.m_Ctrl.m_Surface; }
    // The sample as it is drawn with the pattern at nPatternFrame: the controls'
    // values, the flying offset typed in 1201 added for the flying animations.
    AnimeSampleView SampleView(int32_t nPatternFrame);
    // The flying frame offset as edit 1201 shows it (before it is stored).
    int32_t TypedFlyOffset();
    // Whether the animation is "飛行" or "飛行移動" of the set being edited.
    bool IsFlyingAnimation(const AnimeRecord* lpAnime);
    // The row of list 1160 that is current (-1 for none).
    int32_t CurrentAnimeRow() const;

protected:
    void AttachPageControls() override;
    void UpdateControls() override;
    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterCommand() override;
    LRESULT OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult) override;
    void BeforeLoad() override { m_Sample.LoadFrom(Editor()); }
    void AfterStore() override { m_Sample.StoreInto(Editor()); }

private:
    // The frames of the current animation of list 1160 in the pattern dialog.
    void EditFrames();

    AnimeSetSample m_Sample;
    RecordListGroup<AnimeRecord> m_cgAnimes;
    ControlGroup<ButtonControl> m_cgEditFrames;
    ControlGroup<ButtonControl> m_cgChoose;
    ControlGroup<BitmapControl> m_cgPicture;
    DialogHolder m_PatternHolder;
};

// The page of tab 0 (null when it cannot be allocated).
DatabasePage* CreateAnimeSetPage(WindowBase* lpOwner, WindowGroup* lpGroup);
