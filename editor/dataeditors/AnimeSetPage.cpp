/*
 * Runs the animation-set page: the main list holds the sets, while a second list edits the current
 * set's animations in place. OnPageCommand reacts to that list, the frames button and the chooser.
 * AfterCommand then rebuilds the shared preview pattern from the current animation, and idle steps
 * advance it through DrawPreview. Frame edits go through the pattern dialog, which is given the
 * animation through EditedAnimation. The page also carries the database window's apply, reset and
 * destroy steps.
 */
#include "editor/dataeditors/AnimeSetPage.h"

#include <algorithm>
#include <new>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/EditorHost.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/AnimePatternDialog.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "editor/recordlist/RecordListRowTexts.h"

namespace {
// The rows of RecordListConfigs: the sets, and the four animations of a set.
const int32_t LIST_ANIME_SETS = 2;
const int32_t LIST_SET_ANIMES = 3;
// The flying animations of a set: "飛行" and "飛行移動".
const int32_t FLY_ROW_FIRST = 2;
const int32_t FLY_ROW_LAST = 3;
// A typed flying offset is held to 0..999 before it is added to a frame.
const int32_t FLY_OFFSET_MAX = 999;
// The pattern dialog disables the window group while it runs.
const int32_t HIDE_MODE_DISABLE = 2;
}  // namespace

// The animation list is given neither a source vector nor an editor record, so its rows are the
// elements of Editor().m_cgAnime themselves.
AnimeSetPage::AnimeSetPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DatabasePageOf(IDD_ANIME_SET_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgAnimeSet,
                     *FindRecordListConfig(LIST_ANIME_SETS), RecordNameRowText<AnimeSetRecord>)
{
    // The four animations of the set being edited: the list works on them directly.
    CheckedVector<AnimeRecord>* lpNoSource = nullptr;
    AnimeRecord* lpNoEditor = nullptr;
    SetDescFromConfig(&m_cgAnimes.m_Desc, *FindRecordListConfig(LIST_SET_ANIMES), lpNoSource, &Editor().m_cgAnime,
                      lpNoEditor, AnimeInSetRowText);
    m_cgEditFrames.m_Desc.Set(IDC_SET_EDIT_FRAMES);
    m_cgChoose.m_Desc.Set(IDC_SAMPLE_CHOOSE);
    m_cgPicture.m_Desc.Set(IDC_SAMPLE_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE);
}

DatabasePage* CreateAnimeSetPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    // Returns null instead of throwing when allocation fails; the caller has to check.
    return new (std::nothrow) AnimeSetPage(lpOwner, lpGroup);
}

void AnimeSetPage::AttachPageControls()
{
    // The fields work on the edited set and on m_Sample, which BeforeLoad and AfterStore copy from
    // and into the set.
    m_Fields.Bind(AnimeSetFields, &Editor(), &m_Sample);
    m_Fields.Attach(this);
    AttachOne(&m_cgAnimes);
    AttachOne(&m_cgEditFrames);
    AttachOne(&m_cgChoose);
    AttachOne(&m_cgPicture);
}

void AnimeSetPage::UpdateControls()
{
    // The ranges are applied first, so the redraw reads values already held to the current kind's
    // bounds; 0 redraws the pattern's current frame without stepping it.
    ApplySampleRanges(m_Fields, m_cgChoose.m_Ctrl);
    DrawPreview(0);
}

PageCommandEnd AnimeSetPage::OnPageCommand(WPARAM wParam, LPARAM)
{
    const WORD wId = LOWORD(wParam);
    const WORD wCode = HIWORD(wParam);
    if (wId == IDC_SET_ANIMES && wCode == LBN_SELCHANGE) {
        m_cgAnimes.m_Ctrl.ReadSelection();
    } else if ((wId == IDC_SET_ANIMES && wCode == LBN_DBLCLK) || (wId == IDC_SET_EDIT_FRAMES && wCode == BN_CLICKED)) {
        EditFrames();
    } else if (wId == IDC_SAMPLE_CHOOSE && wCode == BN_CLICKED) {
        ChooseSampleGraphic(*this, m_Fields, m_cgChoose.m_Ctrl);
    }
    // Always lets the page's common handling run after these cases.
    return PAGE_COMMAND_GO_ON;
}

void AnimeSetPage::EditFrames()
{
    RecordListCtrl<AnimeRecord>& animes = m_cgAnimes.m_Ctrl;
    CheckedVector<AnimeRecord>& cgAnimes = Editor().m_cgAnime;
    const int32_t nIndex = animes.GetCurDataIndex();
    // With no current row, or one past the animations, nothing opens.
    if (nIndex < 0 || nIndex >= cgAnimes.Count()) return;
    // The sample of a set is its first animation's; the edited one shows the same.
    const AnimeRecord& first = cgAnimes[0];
    AnimeRecord& anime = cgAnimes[nIndex];
    anime.m_cSampleKind = first.m_cSampleKind;
    anime.m_nSampleNo = first.m_nSampleNo;
    anime.m_nStartFrame = first.m_nStartFrame;
    // Must be set before EditCurrent constructs the dialog, which reads it then.
    EditedAnimation = &anime;
    // The set list only records a change when the dialog stored its frames.
    if (animes.EditCurrent<AnimePatternDialog>(&m_PatternHolder, IDD_ANIME_PATTERN, m_lpGroup, HIDE_MODE_DISABLE,
                                                TRUE))
        List().ApplyEdit();
}

// Rebuilt after every command, so the moving sample follows both the current row and any edited
// frames. With no row selected (-1), animation 0 is used; with no animations, the old pattern
// stays.
void AnimeSetPage::AfterCommand()
{
    const CheckedVector<AnimeRecord>& cgAnimes = Editor().m_cgAnime;
    if (cgAnimes.empty()) return;
    const int32_t nRow = CurrentAnimeRow();
    BuildPreviewPattern(cgAnimes[nRow >= 0 && nRow < cgAnimes.Count() ? nRow : 0]);
}

LRESULT AnimeSetPage::OnPageMessage(HWND hWnd, UINT uMsg, WPARAM, LPARAM lParam, LRESULT lResult)
{
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
        // A file that could not be written (its message is shown) keeps the sheet
        // open, so that the user can apply again or cancel knowingly.
        DatabaseWindow* lpWindow = Database();
        // Without a database window, the apply counts as not saved.
        const int32_t bSaved = lpWindow ? lpWindow->SaveAll() : 0;
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, bSaved ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
        // "OK" (not "適用") ends the sheet once everything is written.
        if (bSaved && reinterpret_cast<PSHNOTIFY*>(lParam)->lParam) lpWindow->OnSheetEnded();
        lResult = TRUE;
    } else if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_RESET) {
        if (DatabaseWindow* lpWindow = Database()) lpWindow->OnSheetEnded();
    } else if (uMsg == WM_DESTROY) {
        CurrentEditorHost().StopMusic();
        CurrentEditorHost().OnDatabaseClosed();
    }
    // Redraws after destroy, any notification, or any message that produced a result; DrawPreview
    // itself returns early when there is no window or the page is not initialised.
    if (uMsg == WM_DESTROY || uMsg == WM_NOTIFY || lResult) DrawPreview(0);
    return lResult;
}

int32_t AnimeSetPage::CurrentAnimeRow() const
{
    // Before the list's window exists there is no current row, hence -1.
    return m_cgAnimes.m_Ctrl.m_hWnd ? m_cgAnimes.m_Ctrl.GetCurSel() : -1;
}

int32_t AnimeSetPage::TypedFlyOffset()
{
    if (!m_bInitialised) return 0;
    auto* lpFly = m_Fields.FindAs<ValueEditCtrl<int32_t>>(IDC_SET_FLY);
    if (!lpFly) return 0;
    // For example, a typed 1500 gives 999 and a typed -5 gives 0.
    return std::min(std::max(lpFly->ReadValue(), 0), FLY_OFFSET_MAX);
}

// Compares addresses, so only rows 2 and 3 of this editor's own vector count, and only when they
// exist; a copy of an animation never counts.
bool AnimeSetPage::IsFlyingAnimation(const AnimeRecord* lpAnime)
{
    const CheckedVector<AnimeRecord>& cgAnimes = Editor().m_cgAnime;
    for (int32_t nRow = FLY_ROW_FIRST; nRow <= FLY_ROW_LAST && nRow < cgAnimes.Count(); ++nRow)
        if (lpAnime == &cgAnimes[nRow]) return true;
    return false;
}

AnimeSampleView AnimeSetPage::SampleView(int32_t nPatternFrame)
{
    const int32_t nRow = CurrentAnimeRow();
    const bool bFlying = nRow >= FLY_ROW_FIRST && nRow <= FLY_ROW_LAST;
    // For example, with start 2, pattern frame 3 and offset 10 on a flying row, the sample draws
    // frame 15.
    return SampleViewOfControls(m_Fields, static_cast<int64_t>(nPatternFrame) + (bFlying ? TypedFlyOffset() : 0));
}

void AnimeSetPage::DrawPreview(int32_t bAdvance)
{
    if (!m_bInitialised || !HasWindow()) return;
    DrawAnimeSample(m_cgPicture.m_Ctrl, SampleView(PreviewPatternFrame(bAdvance)));
}
