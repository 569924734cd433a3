/*
 * Edits the frames of one animation in a modal dialog. The constructor copies the animation's
 * frame vector into m_cgWork for the list. The list makes a frame current in m_Frame, and the
 * field rows edit m_Frame. StoreFrame writes the fields back and has the list apply them. The
 * animation comes from the global EditedAnimation, which must be set before construction. When the
 * owner is an animation-set page, the run-command field is disabled and the preview may add that
 * page's typed fly offset.
 */
#include "editor/dataeditors/AnimePatternDialog.h"

#include <algorithm>

#include "editor/dataeditors/AnimeFields.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/AnimeSetPage.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/dataeditors/ElementList.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListRowTexts.h"

AnimeRecord* EditedAnimation = nullptr;

namespace {
// The row of RecordListConfigs of the frames.
const int32_t LIST_FRAMES = 4;
}  // namespace

AnimePatternDialog::AnimePatternDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                                       BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter)
{
    // A static record stands in when no animation was set, so m_lpAnime is never null.
    static AnimeRecord s_Unnamed;
    m_lpAnime = EditedAnimation ? EditedAnimation : &s_Unnamed;
    // An animation plays at least one frame; the one it gets stays, whatever the end.
    if (m_lpAnime->m_cgFrame.empty()) m_lpAnime->m_cgFrame.push_back(AnimeFrameRecord());
    m_cgWork.assign(m_lpAnime->m_cgFrame.begin(), m_lpAnime->m_cgFrame.end());
    // dynamic_cast yields null for any owner other than an animation-set page, which turns off the
    // set-only behaviour below.
    m_lpSetPage = dynamic_cast<AnimeSetPage*>(lpOwner);
    m_bFlyOffset = m_lpSetPage && m_lpSetPage->IsFlyingAnimation(m_lpAnime);
    SetDescFromConfig(&m_cgList.m_Desc, *FindRecordListConfig(LIST_FRAMES), &m_lpAnime->m_cgFrame, &m_cgWork,
                      &m_Frame, AnimeFrameRowText);
    m_cgPicture.m_Desc.Set(IDC_PATTERN_PICTURE, SAMPLE_PICTURE_SIZE, SAMPLE_PICTURE_SIZE);
}

void AnimePatternDialog::BindFields()
{
    m_Fields.Bind(AnimePatternFields, &m_Frame);
}

void AnimePatternDialog::AttachOwnControls()
{
    ControlReload reload(m_nReloading);
    AttachOne(&m_cgList);
    ConfigureCommands(&m_cgList.m_Ctrl, *FindRecordListConfig(LIST_FRAMES));
    // The first frame is made current while the reload guard is held, so the command it sends is
    // not stored back by OnOwnCommand.
    m_cgList.m_Ctrl.SetCurSel(0, TRUE);
    AttachOne(&m_cgPicture);
}

void AnimePatternDialog::UpdateEnables()
{
    // The animations of a set run no commands of a flow.
    if (m_lpSetPage) m_Fields.Enable(IDC_PATTERN_RUN, FALSE);
}

LRESULT AnimePatternDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = FieldDialog::MsgProc(hWnd, uMsg, wParam, lParam);
    // The base handles the message first. The list's menu is shown only after initialisation, and
    // a menu command refreshes the controls to the frame that is then current.
    if (uMsg == WM_CONTEXTMENU && m_bInitialised && reinterpret_cast<HWND>(wParam) == m_cgList.m_Ctrl.m_hWnd) {
        PopupListMenu(m_cgList.m_Ctrl, hWnd, lParam, [this]() { ShowFrame(); });
        return TRUE;
    }
    return lResult;
}

void AnimePatternDialog::OnOwnCommand(WPARAM wParam, LPARAM)
{
    RecordListCtrl<AnimeFrameRecord>& list = m_cgList.m_Ctrl;
    // Commands sent while controls are being reloaded are ignored, so showing a frame never writes
    // it back into the list.
    if (m_bInitialised && !m_nReloading && HasWindow()) {
        const bool bMoved =
            RunCurrentElementCommand(list, IDC_PATTERN_LIST, IDC_PATTERN_INSERT, IDC_PATTERN_DELETE, wParam);
        // The controls show the frame the list made current, so that the next change
        // is stored into that frame and not with another's values.
        if (bMoved) ShowFrame();
        // Any change to a field stores every field into the current frame and the list.
        if (ChangedControlId(wParam)) StoreFrame();
    }
    // The base turned the list's drawing off; showing its selection turns it on.
    if (list.m_hWnd) list.RestoreSelection();
}

bool AnimePatternDialog::CanStore()
{
    // Open edits are ended first so their typed text is stored; closing is never refused.
    m_Fields.EndEdits();
    StoreFrame();
    return true;
}

void AnimePatternDialog::StoreFrame()
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        // The list is left out because it is not bound to m_Frame; ApplyEdit then hands the stored
        // frame to the list.
        if (m_cgControls[i]->m_nKind != CTRL_KIND_LIST) m_cgControls[i]->StoreFromControl();
    }
    m_cgList.m_Ctrl.ApplyEdit();
}

void AnimePatternDialog::ShowFrame()
{
    // The guard makes the refresh's own change commands be ignored in OnOwnCommand.
    ControlReload reload(m_nReloading);
    RefreshControlsExcept(&m_cgList.m_Ctrl);
}

AnimeSampleView AnimePatternDialog::PreviewView()
{
    int64_t nFrame = m_Frame.m_nFrame;
    if (m_Fields.RowCount() > 0) {
        if (auto* lpFrame = m_Fields.FindAs<ValueEditCtrl<int32_t>>(IDC_PATTERN_FRAME))
            nFrame = std::min(std::max(lpFrame->ReadValue(), lpFrame->m_Min), lpFrame->m_Max);
    }
    // The sum is built in 64 bits, so adding the fly offset and the start frame cannot overflow an
    // int32.
    if (m_bFlyOffset && m_lpSetPage) nFrame += m_lpSetPage->TypedFlyOffset();
    return SampleViewOf(m_lpAnime->m_cSampleKind, m_lpAnime->m_nSampleNo, m_lpAnime->m_nStartFrame + nFrame);
}

void AnimePatternDialog::DrawPreview()
{
    // Nothing is drawn before initialisation or once the window is gone.
    if (!m_bInitialised || !HasWindow()) return;
    DrawAnimeSample(m_cgPicture.m_Ctrl, PreviewView());
}
