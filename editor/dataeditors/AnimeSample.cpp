/*
 * Works out the sample controls' ranges for a sample kind, turns the values those controls show
 * into a clamped view, and draws that view into a picture. It also builds the single shared
 * preview pattern whose current frame the moving samples add to their start frame. Pages call
 * ApplySampleRanges so the edits hold the kind's bounds, then read the edits through
 * SampleViewOfControls. Drawing goes through one static character object into the picture's
 * off-screen surface, which is then copied to the picture's window.
 */
#include "editor/dataeditors/AnimeSample.h"

#include <algorithm>

#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdChara.h"
#include "editor/controls/CellDrawing.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/PaletteColour.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/GraphicDialog.h"

namespace {
// These are the bounds SampleRangesOf hands out for the number and start-frame edits; for the
// character-specific bitmap kind, the number bound comes from that database's size instead.
const int16_t SAMPLE_NUMBER_MAX = 119;
const int16_t CHARA_START_MAX = 19;
const int16_t CHARA_EXC_START_MAX = 239;
// The largest frame a cell can be asked for (the character's frame field).
const int64_t SAMPLE_FRAME_MAX = INT16_MAX;

// Reads the typed value and holds it to the edit's own range, so text typed past the range counts
// as the edit would show it: with range 1..119, a typed 500 gives 119. A missing edit gives 0.
template <class T>
T ValueShown(ValueEditCtrl<T>* lpEdit)
{
    if (!lpEdit) return 0;
    return std::min(std::max(lpEdit->ReadValue(), lpEdit->m_Min), lpEdit->m_Max);
}

// Without the kind combo, the character kind is assumed, so ranges and drawing fall back to the
// character sheet.
int32_t KindShown(FieldBinding& fields)
{
    auto* lpKind = fields.FindAs<BoundCombo<int8_t>>(IDC_SAMPLE_KIND);
    return lpKind ? lpKind->GetCurData() : CELL_GRAPHIC_CHARA;
}
}  // namespace

AnimeSampleRanges SampleRangesOf(int32_t nKind)
{
    switch (nKind) {
    case CELL_GRAPHIC_CHARA: return {SAMPLE_NUMBER_MAX, CHARA_START_MAX, true, true};
    case CELL_GRAPHIC_CHARA_EXC: {
        // Record 0 is "none"; with fewer than two records the only number left is 1.
        const int32_t nLast = ProjectDatabases.m_cgCharaExcBmp.Count() - 1;
        // Also capped at INT16_MAX so the cast cannot wrap. For example, 5 records give numbers
        // 1..4; 1 or 0 records give 1..1.
        const int16_t nMax = static_cast<int16_t>(std::min<int32_t>(std::max(nLast, 1), INT16_MAX));
        return {nMax, CHARA_EXC_START_MAX, true, false};
    }
    default: return {SAMPLE_NUMBER_MAX, CHARA_START_MAX, false, true};
    }
}

// The new range is set before OnChange so that the edit re-reads its text against the new bounds.
// The chooser button is only enabled or disabled once its window exists.
void ApplySampleRanges(FieldBinding& fields, BoundControl& choose)
{
    const AnimeSampleRanges ranges = SampleRangesOf(KindShown(fields));
    if (auto* lpNumber = fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SAMPLE_NUMBER)) {
        lpNumber->SetRange(1, ranges.nNumberMax);
        lpNumber->OnChange();
    }
    if (auto* lpStart = fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SAMPLE_START)) {
        lpStart->SetRange(0, ranges.nStartMax);
        lpStart->OnChange();
        lpStart->Enable(ranges.bStartEnabled);
    }
    if (choose.m_hWnd) choose.Enable(ranges.bChooseEnabled);
}

AnimeSampleView SampleViewOf(int32_t nKind, int32_t nNumber, int64_t nFrame)
{
    AnimeSampleView view;
    view.nKind = nKind;
    view.nNumber = std::min(std::max(nNumber, 0), static_cast<int32_t>(INT16_MAX));
    // The frame arrives as int64_t so that start plus an added offset cannot overflow before
    // clamping: start 19 plus offset 999 stays 1018, and -4 becomes 0.
    view.nFrame = static_cast<int32_t>(std::min(std::max<int64_t>(nFrame, 0), SAMPLE_FRAME_MAX));
    return view;
}

AnimeSampleView SampleViewOfControls(FieldBinding& fields, int64_t nFrameAdd)
{
    const int16_t nNumber = ValueShown(fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SAMPLE_NUMBER));
    const int16_t nStart = ValueShown(fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SAMPLE_START));
    return SampleViewOf(KindShown(fields), nNumber, nStart + nFrameAdd);
}

// Does nothing while the surface has no DC. The static character is shared by every picture, but
// each field set below is rewritten on every call, so those values never carry over from an
// earlier draw.
void DrawAnimeSample(BitmapControl& picture, const AnimeSampleView& view)
{
    GdiSurface& s = picture.m_Surface;
    if (!s.m_hDC) return;
    s.FillRgb(PaletteColourEntry(0));
    static cEdChara s_Sample;
    s_Sample.m_cGraphicKind = static_cast<int8_t>(view.nKind);
    // The view is clamped again because a caller may build it without SampleViewOf, and the
    // int16_t casts below must not wrap.
    const AnimeSampleView held = SampleViewOf(view.nKind, view.nNumber, view.nFrame);
    s_Sample.m_nGraphicNo = static_cast<int16_t>(held.nNumber);
    s_Sample.m_nGraphicShift = static_cast<int16_t>(held.nFrame);
    s_Sample.m_bFaceRight = 0;
    s_Sample.m_cFly = 0;
    s_Sample.m_cInvincible = 0;
    s_Sample.m_bBlock = 0;
    s_Sample.m_cEmblemShow = 0;
    DrawCharaCell(s, 0, 0, s_Sample, 0);
    const GdiSurface& shown = picture.m_WindowSurface;
    // Without a window DC, the sample stays only in the off-screen surface (what SamplePicture
    // returns).
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
}

bool ChooseSampleGraphic(DialogBase& page, FieldBinding& fields, BoundControl& anchor)
{
    auto* lpNumber = fields.FindAs<ValueEditCtrl<int16_t>>(IDC_SAMPLE_NUMBER);
    if (!lpNumber) return false;
    int16_t nChosen = ValueShown(lpNumber);
    // The chooser opens on the number as it is shown, clamped. The edit is only written when the
    // chooser ends with IDOK.
    if (OpenGraphicDialogForKind(&nChosen, KindShown(fields), &page, &anchor) != IDOK) return false;
    lpNumber->SetValue(nChosen);
    return true;
}

void BuildPreviewPattern(const AnimeRecord& anime)
{
    CheckedVector<AnimeFrame> cgRows;
    for (const AnimeFrameRecord& frame : anime.m_cgFrame) {
        // A negative frame would be read as a control code of the pattern.
        const int32_t nTime = std::min(std::max(frame.m_nTime, ANIME_TIME_MIN), ANIME_TIME_MAX);
        cgRows.push_back(AnimeFrame{std::max(frame.m_nFrame, 0), nTime * ANIME_TICKS_PER_TIME, 0});
    }
    // The loop row is always last, so an animation without frames yields a table holding only the
    // loop.
    cgRows.push_back(AnimeFrame{ANIME_LOOP, 0, 0});
    CheckedVector<CheckedVector<AnimeFrame>> cgTables;
    cgTables.push_back(cgRows);
    AnimePreviewPattern.SetPatterns(cgTables);
}

int32_t PreviewPatternFrame(int32_t bAdvance)
{
    if (AnimePreviewPattern.PatternCount() == 0) return 0;
    // Since the pattern is shared, stepping it here moves every preview that reads it.
    return bAdvance ? AnimePreviewPattern.Step() : AnimePreviewPattern.Frame();
}
