#pragma once
// The dialogs of the shot, sword and summon commands (character kinds 11 to 15), on
// the generic command dialog with their rows of ShotCommandDefs.cpp. The shot and the
// summons arrange their objects by a formation whose three parameters the dialog
// labels, ranges and enables; it remembers the formation it showed last so that an
// existing command keeps its parameters and the defaults of a formation come only
// when the user chooses another. The shot does the same for its move type and draws
// its graphic; the sword shows the time its sword type takes.
#include <windows.h>

#include <cstdint>

#include "editor/commands/CommandDialog.h"
#include "editor/controls/ValueEditCtrl.h"
#include "library/window/BitmapControl.h"

struct ParamLabelRow;

// The labels, edits and table of one set of three parameters (a formation's, a move
// type's).
struct ShotParamSet {
    WORD wCombo;                  // the combo that chooses the row
    WORD wLabels[3];
    WORD wEdits[3];
    const ParamLabelRow& (*pfnParam)(int32_t nRow, int32_t nParam);
};

// Shows the parameters of the row the set's combo shows: each label its text, each
// edit the row's range (its value held to it) and enabled while its label is not
// empty. When a row was shown before (cShown not -1) and it differs, each edit takes
// the row's default. cShown becomes the row shown.
void UpdateShotParams(CommandDialog& dialog, const ShotParamSet& set, int8_t& cShown);

// A dialog whose objects are placed by a formation (the shot and the summons).
class FormationCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    // The generic initialisation, then the formation's parameters.
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The formation's parameters from the formation combo.
    virtual void UpdateFormationParams();
    // The formation shown last, -1 before the first update.
    int8_t FormationShown() const { return m_cFormationShown; }

protected:
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

    int8_t m_cFormationShown = -1;
};

class ShotCommandDialog : public FormationCommandDialog {
public:
    using FormationCommandDialog::FormationCommandDialog;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // Also the aiming and launch-position check boxes the formation allows.
    void UpdateFormationParams() override;
    // The move type's parameters from the move-type combo.
    void UpdateMoveTypeParams();
    // The graphic of the number the graphic edit shows, on colour 0, into the preview.
    void DrawPreview();

    int8_t MoveTypeShown() const { return m_cMoveTypeShown; }
    // The preview's image (empty before the dialog initialised).
    const GdiSurface& PreviewImage() const { return m_Preview.m_Ctrl.m_Surface; }

protected:
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // "一覧": the graphic chosen on the shot sheet into the graphic edit.
    void ChooseGraphic();

    int8_t m_cMoveTypeShown = -1;
    ControlGroup<BitmapControl> m_Preview;
};

class SwordCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The execution time: the sum of the frame times of the sword type the combo shows.
    void UpdateTime();

protected:
    // The execution time edit (disabled): bound beside the table, since the time is
    // the sword type's whatever the command held (the record's own check makes it so).
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    ControlGroup<ValueEditCtrl<int16_t>> m_Time;
};

// The three summons differ only in their rows.
class SummonBlockCommandDialog : public FormationCommandDialog {
public:
    using FormationCommandDialog::FormationCommandDialog;
};

class SummonCharaCommandDialog : public FormationCommandDialog {
public:
    using FormationCommandDialog::FormationCommandDialog;
};

class SummonItemCommandDialog : public FormationCommandDialog {
public:
    using FormationCommandDialog::FormationCommandDialog;
};

// The cell of a shot graphic on the shot sheet: columns of 30 cells of 16 x 16 dots,
// 32 dots apart.
POINT ShotGraphicCell(int32_t nGraphic);
