/*
 * Builds the animation tab of the database window over the project's animation list. Controls
 * attach with the field rows bound to the record being edited, plus the pattern button, the choose
 * button and the sample picture. Button clicks open the pattern dialog or choose a sample graphic.
 * After any command the preview pattern is rebuilt from the edited record. The idle loop redraws
 * the moving sample through DrawPreview, which does nothing before initialisation or once the
 * window is gone.
 */
#include "editor/dataeditors/AnimePage.h"

#include <new>

#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/AnimeFields.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/AnimePatternDialog.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
// The row of RecordListConfigs of the animations.
const int32_t LIST_ANIMES = 1;
}  // namespace

AnimePage::AnimePage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DatabasePageOf(IDD_ANIME_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgAnime, *FindRecordListConfig(LIST_ANIMES),
                     RecordNameRowText<AnimeRecord>)
{
    // Only ids and the picture size are set here; the controls are attached later, in
    // AttachPageControls.
    m_cgEditPattern.m_Desc.Set(IDC_ANIME_EDIT_PATTERN);
    m_cgChoose.m_Desc.Set(IDC_SAMPLE_CHOOSE);
    m_cgPicture.m_Desc.Set(IDC_SAMPLE_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE);
}

DatabasePage* CreateAnimePage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return new (std::nothrow) AnimePage(lpOwner, lpGroup);
}

void AnimePage::AttachPageControls()
{
    // The rows are bound to the edited record before they attach, so the controls load from the
    // current animation.
    m_Fields.Bind(AnimeFields, &Editor());
    m_Fields.Attach(this);
    AttachOne(&m_cgEditPattern);
    AttachOne(&m_cgChoose);
    AttachOne(&m_cgPicture);
}

void AnimePage::UpdateControls()
{
    // The ranges of the sample edits are applied again on every update.
    ApplySampleRanges(m_Fields, m_cgChoose.m_Ctrl);
}

PageCommandEnd AnimePage::OnPageCommand(WPARAM wParam, LPARAM)
{
    // Only clicks are acted on, and every command is passed on, whether handled or not.
    if (HIWORD(wParam) != BN_CLICKED) return PAGE_COMMAND_GO_ON;
    switch (LOWORD(wParam)) {
    case IDC_ANIME_EDIT_PATTERN:
        EditPattern();
        break;
    case IDC_SAMPLE_CHOOSE:
        ChooseSampleGraphic(*this, m_Fields, m_cgChoose.m_Ctrl);
        break;
    default:
        break;
    }
    return PAGE_COMMAND_GO_ON;
}

void AnimePage::EditPattern()
{
    // -1 means no row is current, so there is no animation to open.
    if (List().GetCurDataIndex() == -1) return;
    // The dialog's constructor reads this global, so it is set before the dialog is created.
    EditedAnimation = &Editor();
    if (m_lpGroup) m_lpGroup->Enable(FALSE);
    auto* lpDialog = new (std::nothrow)
        AnimePatternDialog(IDD_ANIME_PATTERN, this, 1, m_lpGroup, &m_cgEditPattern.m_Ctrl, FALSE);
    if (!lpDialog) {
        // The group is enabled again before OutOfMemoryExit, so the disable above is undone on
        // this path too.
        if (m_lpGroup) m_lpGroup->Enable(TRUE);
        OutOfMemoryExit();
        return;
    }
    // The holder keeps the dialog while it runs; SafeDelete frees it and clears the holder once
    // DoModal returns, before the group is enabled again.
    m_PatternHolder.m_lpDialog = lpDialog;
    lpDialog->DoModal(0);
    SafeDelete(&m_PatternHolder.m_lpDialog);
    if (m_lpGroup) m_lpGroup->Enable(TRUE);
}

void AnimePage::AfterCommand()
{
    BuildPreviewPattern(Editor());
}

AnimeSampleView AnimePage::SampleView(int32_t nPatternFrame)
{
    return SampleViewOfControls(m_Fields, nPatternFrame);
}

void AnimePage::DrawPreview(int32_t bAdvance)
{
    if (!m_bInitialised || !HasWindow()) return;
    // PreviewPatternFrame moves the pattern on only when bAdvance is set; otherwise it redraws the
    // same frame.
    DrawAnimeSample(m_cgPicture.m_Ctrl, SampleView(PreviewPatternFrame(bAdvance)));
}
