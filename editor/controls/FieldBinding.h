#pragma once
// FieldBinding: the bound controls of one field table (FieldTable.h) on one record:
// Bind makes a control and its descriptor for every row, Attach attaches them to the
// dialog in row order and lists them, so the dialog's LoadControls and StoreControls
// reach them. Binding the same table again on another record (a page stepping to
// the next palette entry) re-points the controls and, once attached, attaches them
// again without listing them twice.
//
// A row whose field lies nowhere on the target binds its control to nothing, and a
// row whose control kind does not take its field's type (a configuration fault of
// the table) makes no control; both are found by the table walk of the tests.
#include <windows.h>

#include <cstdint>

#include "editor/controls/BoundCombo.h"
#include "editor/controls/BoundTrackbar.h"
#include "editor/controls/FieldTable.h"
#include "editor/controls/ValueEditCtrl.h"
#include "library/core/CheckedContainers.h"
#include "library/window/BoundCheck.h"
#include "library/window/BoundControl.h"
#include "library/window/BoundEdit.h"

class DialogBase;

class FieldBinding {
public:
    FieldBinding() = default;
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    template <class TRecord, class TLocals>
    void Bind(const FieldTable<TRecord, TLocals>& table, TRecord* lpRecord, TLocals* lpLocals = nullptr)
    {
        FieldBindTarget target;
        target.lpRecord = lpRecord;
        target.lpLocals = lpLocals;
        BindRows(table.lpRows, table.nCount, target);
    }
    void BindRows(const FieldRow* lpRows, int32_t nCount, const FieldBindTarget& target);
    // Attaches every control to the dialog (OnInitDialog) and appends it to the
    // dialog's control list.
    void Attach(DialogBase* lpDialog);

    // The control of the row with that identifier; a missing one is a fault of the
    // dialog's set-up (ReportMissingControlId) and gives null.
    BoundControl* Find(WORD wId);
    // The same as the control class the row made (null when it made another).
    template <class TCtrl>
    TCtrl* FindAs(WORD wId)
    {
        return dynamic_cast<TCtrl*>(Find(wId));
    }
    // The row with that identifier, or null.
    const FieldRow* RowOf(WORD wId) const;
    // Enables or disables the control of that identifier.
    void Enable(WORD wId, BOOL bEnable);
    // Enables or disables every control of the inheritance group.
    void EnableGroup(int32_t nGroup, BOOL bEnable);
    // Ends the edit of every number edit, as when the focus leaves it: a partly typed
    // or emptied number shows, and is then stored as, a value within its range.
    void EndEdits();

    int32_t RowCount() const { return m_nRows; }
    const FieldRow& Row(int32_t i) const { return m_lpRows[i]; }
    // The control made for row i, or null.
    BoundControl* ControlOfRow(int32_t i);
    const FieldBindTarget& Target() const { return m_Target; }

private:
    // Where the control of a row lies: its vector and its index there.
    struct Place {
        int32_t nSlot;
        int32_t nIndex;
    };

    template <class F>
    void ForSlot(int32_t nSlot, F&& f);
    void MakeDescriptor(int32_t nRow, const Place& place);

    CheckedVector<ControlGroup<ValueEditCtrl<int8_t>>> m_cgValue8;
    CheckedVector<ControlGroup<ValueEditCtrl<uint8_t>>> m_cgValueU8;
    CheckedVector<ControlGroup<ValueEditCtrl<int16_t>>> m_cgValue16;
    CheckedVector<ControlGroup<ValueEditCtrl<int32_t>>> m_cgValue32;
    CheckedVector<ControlGroup<ValueEditCtrl<double>>> m_cgValueDouble;
    CheckedVector<ControlGroup<BoundCheckT<int8_t>>> m_cgCheck8;
    CheckedVector<ControlGroup<BoundCheckT<uint8_t>>> m_cgCheckU8;
    CheckedVector<ControlGroup<BoundCheckT<int16_t>>> m_cgCheck16;
    CheckedVector<ControlGroup<BoundCheckT<int32_t>>> m_cgCheck32;
    CheckedVector<ControlGroup<BoundCombo<int8_t>>> m_cgCombo8;
    CheckedVector<ControlGroup<BoundCombo<int16_t>>> m_cgCombo16;
    CheckedVector<ControlGroup<BoundCombo<int32_t>>> m_cgCombo32;
    CheckedVector<ControlGroup<BoundEdit>> m_cgText;
    CheckedVector<ControlGroup<BoundTrackbar>> m_cgTrackbar;

    const FieldRow* m_lpRows = nullptr;
    int32_t m_nRows = 0;
    FieldBindTarget m_Target;
    CheckedVector<Place> m_cgPlaces;
    DialogBase* m_lpDialog = nullptr;
};
