#pragma once
// PaletteGraphicPageOf: the graphic and mark controls that the block page and item
// page 1 share under the same ids, with one implementation of their handlers:
//
//   - graphic sheet (1254): the character sheet takes frames 0..39, the
//     character-specific bitmaps frames 0..239 and graphic numbers 1 .. (records − 1)
//     without the chooser, the other sheets no frame (1038 disabled) and graphic
//     numbers 1..119; each edit re-shows its value clamped into its new range;
//   - graphic chooser (1446) and mark chooser (1445): the graphic selection dialog,
//     its choice written into 1036 / 11040;
//   - mark display (1260): 11040 and 1445 only while a mark is shown;
//   - 1036, 1038, 11040: the previews redrawn.
//
// A combo handler does nothing while its group is inherited (its combo disabled).
// The record needs m_cGraphicKind, m_nGraphicNo, m_cEmblemShow and m_nEmblemNo.
#include <windows.h>

#include <cstdint>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/ValueEditCtrl.h"
#include "editor/dataeditors/BlockDataFields.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "editor/dataeditors/PaletteDataPage.h"
#include "library/window/BitmapControl.h"
#include "library/window/GlobalPalette.h"

// A preview picture of the data pages: its surface cleared to colour 0, drawn by
// fnDraw, and shown.
template <class F>
void DrawPreviewPicture(ControlGroup<BitmapControl>& picture, F&& fnDraw)
{
    GdiSurface& s = picture.m_Ctrl.m_Surface;
    if (!s.m_hDC) return;
    s.FillRgb(&GlobalPalette.m_Entries[0]);
    fnDraw(s);
    const GdiSurface& shown = picture.m_Ctrl.m_WindowSurface;
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, s.m_nWidth, s.m_nHeight, s.m_hDC, 0, 0, SRCCOPY);
}

template <class TPage, class TRecord>
class PaletteGraphicPageOf : public PaletteDataPageOf<TPage, TRecord> {
    typedef PaletteDataPageOf<TPage, TRecord> Base;

public:
    using Base::Base;

    void OnGraphicSheet()
    {
        if (GroupInherited(IDC_BLOCK_SHEET)) return;
        const int8_t cSheet = this->m_Work.m_cGraphicKind;
        FieldBinding& fields = this->m_Fields;
        if (cSheet == GRAPHIC_KIND_CHARA_EXC) {
            fields.Enable(IDC_BLOCK_FRAME, TRUE);
            SetEditRange(IDC_BLOCK_FRAME, 0, BLOCK_EXC_FRAME_MAX);
            SetEditRange(IDC_BLOCK_GRAPHIC, 1, ProjectDatabases.m_cgCharaExcBmp.Count() - 1);
            this->EnableControl(IDC_BLOCK_GRAPHIC_LIST, FALSE);
        } else {
            fields.Enable(IDC_BLOCK_FRAME, cSheet == 1);
            if (cSheet == 1) SetEditRange(IDC_BLOCK_FRAME, 0, BLOCK_CHARA_FRAME_MAX);
            SetEditRange(IDC_BLOCK_GRAPHIC, 1, BLOCK_GRAPHIC_MAX);
            this->EnableControl(IDC_BLOCK_GRAPHIC_LIST, TRUE);
        }
        OnRedrawPreviews();
    }

    void OnRedrawPreviews()
    {
        if (this->m_bInitialised) this->OnPaint();
    }

    void OnGraphicChooser()
    {
        const int8_t cSheet = this->m_Work.m_cGraphicKind;
        if (cSheet == GRAPHIC_KIND_CHARA_EXC) return;
        int16_t nGraphic = this->m_Work.m_nGraphicNo;
        if (OpenGraphicDialogForKind(&nGraphic, cSheet, this, this->m_Fields.Find(IDC_BLOCK_GRAPHIC)) == IDOK)
            SetEditValue(IDC_BLOCK_GRAPHIC, nGraphic);
    }

    void OnMarkShow()
    {
        if (GroupInherited(IDC_BLOCK_MARK_SHOW)) return;
        const BOOL bShow = this->m_Work.m_cEmblemShow != 0;
        this->m_Fields.Enable(IDC_BLOCK_MARK, bShow);
        this->EnableControl(IDC_BLOCK_MARK_LIST, bShow);
        OnRedrawPreviews();
    }

    void OnMarkChooser()
    {
        int16_t nMark = this->m_Work.m_nEmblemNo;
        if (OpenGraphicDialog(&nMark, GRAPHIC_SHEET_MARK, this, this->m_Fields.Find(IDC_BLOCK_MARK)) == IDOK)
            SetEditValue(IDC_BLOCK_MARK, nMark);
    }

protected:
    // Whether the combo's group is inherited (the combo disabled, or not there).
    bool GroupInherited(WORD wComboId) const { return this->ControlOff(wComboId); }
    using Base::SetEditRange;
    using Base::SetEditValue;
};
