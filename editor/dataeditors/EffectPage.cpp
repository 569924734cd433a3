/*
 * Defines the effect page: a file page over the project's effects that also edits the frames of
 * the effect being edited. The frames list is described from its own config row with no source
 * vector, so it works directly on the editor copy's m_cgFrame. Commands go to the file page first.
 * Those it lets continue go to the element-list runner, which opens EffectFrameDialog over the
 * current frame. When the runner reports a change, the effects list applies the edit.
 */
#include "editor/dataeditors/EffectPage.h"

#include <new>

#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/EffectFrameDialog.h"
#include "editor/dataeditors/EffectIds.h"
#include "editor/dataeditors/ElementList.h"
#include "editor/recordlist/RecordListRowTexts.h"

namespace {
// The rows of RecordListConfigs: the effects and the frames of one.
const int32_t LIST_EFFECTS = 7;
const int32_t LIST_EFFECT_FRAMES = 8;

const FileChoice EFFECT_CHOICE = {"bmp\\effect\\", "ビットマップの選択", BitmapFileFilter, "bmp"};
const ElementListIds FRAME_LIST = {IDC_EFFECT_FRAMES, IDC_EFFECT_INSERT, IDC_EFFECT_EDIT, IDC_EFFECT_DELETE,
                                   IDD_EFFECT_FRAME};
// The order of BUTTON_IDS is the order of the m_cgButtons slots that the constructor describes and
// AttachOwnControls attaches.
const WORD BUTTON_IDS[] = {IDC_EFFECT_INSERT, IDC_EFFECT_EDIT, IDC_EFFECT_DELETE};
}  // namespace

EffectPage::EffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : FilePageOf(IDD_EFFECT_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgEffect, LIST_EFFECTS, EffectFields,
                 EFFECT_CHOICE)
{
    // The frames of the effect being edited: the list works on them directly.
    CheckedVector<EffectFrameRecord>* lpNoSource = nullptr;
    EffectFrameRecord* lpNoEditor = nullptr;
    SetDescFromConfig(&m_cgFrames.m_Desc, *FindRecordListConfig(LIST_EFFECT_FRAMES), lpNoSource, &Editor().m_cgFrame,
                      lpNoEditor, EffectFrameRowText);
    for (size_t i = 0; i < sizeof BUTTON_IDS / sizeof BUTTON_IDS[0]; ++i) m_cgButtons[i].m_Desc.Set(BUTTON_IDS[i]);
}

DatabasePage* CreateEffectPage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return new (std::nothrow) EffectPage(lpOwner, lpGroup);
}

EffectFrameRecord* EffectPage::CurrentFrame()
{
    CheckedVector<EffectFrameRecord>& cgFrames = Editor().m_cgFrame;
    // Before the frames list has a window, the index is -1. Any index outside the frame count also
    // gives null.
    const int32_t nIndex = Frames().m_hWnd ? Frames().GetCurDataIndex() : -1;
    return nIndex >= 0 && nIndex < cgFrames.Count() ? &cgFrames[nIndex] : nullptr;
}

void EffectPage::AttachOwnControls()
{
    AttachOne(&m_cgFrames);
    ConfigureCommands(&Frames(), *FindRecordListConfig(LIST_EFFECT_FRAMES));
    for (size_t i = 0; i < sizeof BUTTON_IDS / sizeof BUTTON_IDS[0]; ++i) AttachOne(&m_cgButtons[i]);
}

PageCommandEnd EffectPage::OnPageCommand(WPARAM wParam, LPARAM lParam)
{
    const PageCommandEnd eEnd = FilePageOf::OnPageCommand(wParam, lParam);
    // A command that the file page ends is never offered to the frames list.
    if (eEnd != PAGE_COMMAND_GO_ON) return eEnd;
    // The frames answer their keys and popup only while they have the focus.
    if (RunElementListCommand<EffectFrameDialog>(Frames(), &m_FrameHolder, m_lpGroup, FRAME_LIST, wParam))
        List().ApplyEdit();
    return PAGE_COMMAND_GO_ON;
}

LRESULT EffectPage::OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult)
{
    // The frames' menu opens only when no earlier handler answered, the menu was asked for over
    // the frames list, and the page is initialised. TRUE then marks the message handled; the empty
    // lambda adds no further step.
    if (uMsg == WM_CONTEXTMENU && !lResult && reinterpret_cast<HWND>(wParam) == Frames().m_hWnd && m_bInitialised) {
        PopupListMenu(Frames(), hWnd, lParam, []() {});
        return TRUE;
    }
    return lResult;
}
