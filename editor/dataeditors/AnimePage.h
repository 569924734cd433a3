#pragma once
// AnimePage ("アニメ", tab 1 of the database window): the animations (Anime.dat),
// named sequences of frames that the game plays on a graphic, each with the sample
// the page shows moving. "パターンの編集" (1226) edits the frames of the current
// animation in the pattern dialog. Element 0, "none", is never listed.
#include <windows.h>

#include <cstdint>

#include "datamodel/AnimeRecord.h"
#include "editor/controls/DialogHolder.h"
#include "editor/dataeditors/AnimeSample.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/recordlist/RecordListTypes.h"

class AnimePage : public DatabasePageOf<AnimePage, AnimeRecord> {
public:
    AnimePage(WindowBase* lpOwner, WindowGroup* lpGroup);

    void OnIdleStep(int32_t bAdvance) override { DrawPreview(bAdvance); }
    bool HasMovingPreview() const override { return true; }
    // The sample moved on by one tick (bAdvance) or redrawn where it is.
    void DrawPreview(int32_t bAdvance);
    // The picture the sample was drawn into last.
    const GdiSurface& SamplePicture() const { return m_cgPicture.m_Ctrl.m_Surface; }
    // The sample as the controls show it with the pattern at nPatternFrame.
    AnimeSampleView SampleView(int32_t nPatternFrame);

protected:
    void AttachPageControls() override;
    void UpdateControls() override;
    PageCommandEnd OnPageCommand(WPARAM wParam, LPARAM lParam) override;
    // Every command starts the preview again at the first frame of the element editor.
    void AfterCommand() override;

private:
    // The frames of the element editor in the pattern dialog, with the window group
    // disabled while it runs; only while a row is current.
    void EditPattern();

    ControlGroup<ButtonControl> m_cgEditPattern;
    ControlGroup<ButtonControl> m_cgChoose;
    ControlGroup<BitmapControl> m_cgPicture;
    DialogHolder m_PatternHolder;
};

// The page of tab 1 (null when it cannot be allocated).
DatabasePage* CreateAnimePage(WindowBase* lpOwner, WindowGroup* lpGroup);
