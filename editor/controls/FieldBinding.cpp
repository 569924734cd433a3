/*
 * Turns a field table into bound controls, one vector per control class. BindRows gives each row a
 * slot through SlotOf and an index within that slot's vector, sizes the vectors, then fills each
 * control's descriptor through the Describe overload for its class. ForSlot is the one switch from
 * a slot to its vector, so every walk over the rows goes through it. Rows that got no slot keep
 * SLOT_NONE; ForSlot does nothing for them, so they have no control and ControlOfRow gives null
 * for them.
 */
#include "editor/controls/FieldBinding.h"

#include <type_traits>

#include "editor/controls/ControlLookup.h"
#include "library/core/MessageBox.h"
#include "library/window/DialogBase.h"

namespace {
// The vectors of the binding, one per control class.
enum FieldSlot : int32_t {
    // SLOT_NONE falls to ForSlot's default case, and SLOT_COUNT sizes BindRows' per-slot counts.
    SLOT_NONE = -1,
    SLOT_VALUE8,
    SLOT_VALUE_U8,
    SLOT_VALUE16,
    SLOT_VALUE32,
    SLOT_VALUE_DOUBLE,
    SLOT_CHECK8,
    SLOT_CHECK_U8,
    SLOT_CHECK16,
    SLOT_CHECK32,
    SLOT_COMBO8,
    SLOT_COMBO16,
    SLOT_COMBO32,
    SLOT_TEXT,
    SLOT_TRACKBAR,
    SLOT_COUNT,
};

// The control class that edits a field of the type as the kind says; none when the
// kind does not take the type.
int32_t SlotOf(FieldControlKind eKind, FieldType eType)
{
    // For example, a combo on a uint8_t field or a check box on a double gets SLOT_NONE, so that
    // row makes no control.
    switch (eKind) {
    case FIELD_VALUE:
        switch (eType) {
        case FIELD_INT8: return SLOT_VALUE8;
        case FIELD_UINT8: return SLOT_VALUE_U8;
        case FIELD_INT16: return SLOT_VALUE16;
        case FIELD_INT32: return SLOT_VALUE32;
        case FIELD_DOUBLE: return SLOT_VALUE_DOUBLE;
        default: return SLOT_NONE;
        }
    case FIELD_CHECK:
        switch (eType) {
        case FIELD_INT8: return SLOT_CHECK8;
        case FIELD_UINT8: return SLOT_CHECK_U8;
        case FIELD_INT16: return SLOT_CHECK16;
        case FIELD_INT32: return SLOT_CHECK32;
        default: return SLOT_NONE;
        }
    case FIELD_COMBO:
        switch (eType) {
        case FIELD_INT8: return SLOT_COMBO8;
        case FIELD_INT16: return SLOT_COMBO16;
        case FIELD_INT32: return SLOT_COMBO32;
        default: return SLOT_NONE;
        }
    case FIELD_TEXT: return eType == FIELD_STRING ? SLOT_TEXT : SLOT_NONE;
    case FIELD_TRACKBAR: return eType == FIELD_INT32 ? SLOT_TRACKBAR : SLOT_NONE;
    default: return SLOT_NONE;
    }
}

template <class T>
void Describe(ControlGroup<ValueEditCtrl<T>>& group, const FieldRow& row, void* lpField, const FieldBindTarget&)
{
    group.m_Desc.Set(row.wId, static_cast<T*>(lpField), static_cast<T>(row.dMin), static_cast<T>(row.dMax),
                     row.wSpinId, static_cast<T>(row.dStep));
}

template <class T>
void Describe(ControlGroup<BoundCheckT<T>>& group, const FieldRow& row, void* lpField, const FieldBindTarget&)
{
    group.m_Desc.Set(row.wId, static_cast<T*>(lpField));
}

template <class T>
void Describe(ControlGroup<BoundCombo<T>>& group, const FieldRow& row, void* lpField, const FieldBindTarget& target)
{
    // A combo takes its items from the row's fixed table when it has one, and otherwise from the
    // name list of the target.
    const int32_t bKeep = (row.nFlags & FIELD_ROW_KEEP) ? 1 : 0;
    if (row.lpItems) {
        group.m_Desc.Set(row.wId, static_cast<T*>(lpField), row.lpItems, row.nOffset, bKeep);
    } else {
        // Without a list function, the descriptor gets a null list.
        CheckedVector<StringEx>* lpList = row.pfnItemList ? row.pfnItemList(target) : nullptr;
        group.m_Desc.SetVector(row.wId, static_cast<T*>(lpField), lpList, row.nOffset, bKeep);
    }
    // Only int32 combos take a value table, which matches BindRows skipping pfnValues rows of
    // other slots. The descriptor keeps the address of the table the function returns.
    if constexpr (std::is_same<T, int32_t>::value) {
        if (row.pfnValues) group.m_Desc.lpConvTable = &row.pfnValues();
    }
}

void Describe(ControlGroup<BoundEdit>& group, const FieldRow& row, void* lpField, const FieldBindTarget&)
{
    const int32_t bCount = (row.nFlags & FIELD_ROW_COUNT_CHARS) ? 1 : 0;
    std::string* lpText = static_cast<std::string*>(lpField);
    // With nLines above 0, nLimit is the limit of each line.
    if (row.nLines > 0) group.m_Desc.SetMultiLine(row.wId, lpText, bCount, row.nLimit, row.nLines);
    else group.m_Desc.Set(row.wId, lpText, row.nLimit, bCount);
}

void Describe(ControlGroup<BoundTrackbar>& group, const FieldRow& row, void* lpField, const FieldBindTarget&)
{
    // For a trackbar, the row's nLimit is the page size, dStep the line size and wSpinId the buddy
    // edit.
    group.m_Desc.Set(row.wId, static_cast<int32_t*>(lpField), static_cast<int32_t>(row.dMin),
                     static_cast<int32_t>(row.dMax), row.nLimit, static_cast<int32_t>(row.dStep), row.wSpinId);
}
}  // namespace

template <class F>
void FieldBinding::ForSlot(int32_t nSlot, F&& f)
{
    // The generic lambda is instantiated for each vector type, so the Describe overload and the
    // control type are chosen per slot.
    switch (nSlot) {
    case SLOT_VALUE8: f(m_cgValue8); break;
    case SLOT_VALUE_U8: f(m_cgValueU8); break;
    case SLOT_VALUE16: f(m_cgValue16); break;
    case SLOT_VALUE32: f(m_cgValue32); break;
    case SLOT_VALUE_DOUBLE: f(m_cgValueDouble); break;
    case SLOT_CHECK8: f(m_cgCheck8); break;
    case SLOT_CHECK_U8: f(m_cgCheckU8); break;
    case SLOT_CHECK16: f(m_cgCheck16); break;
    case SLOT_CHECK32: f(m_cgCheck32); break;
    case SLOT_COMBO8: f(m_cgCombo8); break;
    case SLOT_COMBO16: f(m_cgCombo16); break;
    case SLOT_COMBO32: f(m_cgCombo32); break;
    case SLOT_TEXT: f(m_cgText); break;
    case SLOT_TRACKBAR: f(m_cgTrackbar); break;
    default: break;
    }
}

void FieldBinding::BindRows(const FieldRow* lpRows, int32_t nCount, const FieldBindTarget& target)
{
    // The table counts as the same by its pointer and count, not by its contents.
    const bool bSameTable = lpRows == m_lpRows && nCount == m_nRows;
    if (!bSameTable && m_lpDialog) {
        // The dialog lists controls inside the vectors: they must not be made anew.
        DebugErrorBoxF("FieldBinding: 別の表は結び付けられません！");
        return;
    }
    // The target is replaced on every call, including a rebind of the same table.
    m_Target = target;
    if (!bSameTable) {
        m_lpRows = lpRows;
        m_nRows = nCount;
        int32_t nPerSlot[SLOT_COUNT] = {};
        m_cgPlaces.assign(static_cast<size_t>(nCount > 0 ? nCount : 0), Place{SLOT_NONE, 0});
        for (int32_t i = 0; i < nCount; ++i) {
            const int32_t nSlot = SlotOf(lpRows[i].eKind, lpRows[i].field.eType);
            if (nSlot == SLOT_NONE) continue;
            // Item values are for int32 combos only.
            if (lpRows[i].pfnValues && nSlot != SLOT_COMBO32) continue;
            // For example, the rows value int32, check int8, value int32 get the places
            // (VALUE32,0), (CHECK8,0) and (VALUE32,1), which leaves nPerSlot[SLOT_VALUE32] at 2.
            m_cgPlaces[i] = Place{nSlot, nPerSlot[nSlot]++};
        }
        // Every vector is cleared and resized, even those with no rows, so no control of an
        // earlier table is left.
        for (int32_t s = 0; s < SLOT_COUNT; ++s) {
            ForSlot(s, [&](auto& groups) {
                groups.clear();
                groups.Resize(nPerSlot[s]);
            });
        }
    }
    // Each bind remakes every descriptor, so the controls point at the fields of the new target.
    for (int32_t i = 0; i < m_nRows; ++i) MakeDescriptor(i, m_cgPlaces[i]);
    if (!m_lpDialog) return;
    for (int32_t i = 0; i < m_nRows; ++i) {
        const Place& place = m_cgPlaces[i];
        // After Attach, a rebind attaches the controls again, but unlisted, so they stay in the
        // dialog's control list only once.
        ForSlot(place.nSlot, [&](auto& groups) { m_lpDialog->AttachOneUnlisted(&groups[place.nIndex]); });
    }
}

void FieldBinding::MakeDescriptor(int32_t nRow, const Place& place)
{
    const FieldRow& row = m_lpRows[nRow];
    // The address is null when the target lacks the field, and the control then binds nothing.
    void* lpField = row.field.Address(m_Target);
    ForSlot(place.nSlot, [&](auto& groups) { Describe(groups[place.nIndex], row, lpField, m_Target); });
}

void FieldBinding::Attach(DialogBase* lpDialog)
{
    // Remembering the dialog makes later binds re-attach the controls and refuse another table.
    m_lpDialog = lpDialog;
    for (int32_t i = 0; i < m_nRows; ++i) {
        const Place& place = m_cgPlaces[i];
        ForSlot(place.nSlot, [&](auto& groups) { lpDialog->AttachOne(&groups[place.nIndex]); });
    }
}

BoundControl* FieldBinding::ControlOfRow(int32_t i)
{
    if (i < 0 || i >= m_nRows) return nullptr;
    BoundControl* lpControl = nullptr;
    const Place& place = m_cgPlaces[i];
    // The lambda never runs for SLOT_NONE, so lpControl stays null.
    ForSlot(place.nSlot, [&](auto& groups) { lpControl = &groups[place.nIndex].m_Ctrl; });
    return lpControl;
}

const FieldRow* FieldBinding::RowOf(WORD wId) const
{
    for (int32_t i = 0; i < m_nRows; ++i) {
        if (m_lpRows[i].wId == wId) return &m_lpRows[i];
    }
    return nullptr;
}

BoundControl* FieldBinding::Find(WORD wId)
{
    // A row with this identifier that made no control is skipped, and the search goes on to a
    // later row with the same identifier.
    for (int32_t i = 0; i < m_nRows; ++i) {
        if (m_lpRows[i].wId != wId) continue;
        if (BoundControl* lpControl = ControlOfRow(i)) return lpControl;
    }
    ReportMissingControlId(wId);
    return nullptr;
}

void FieldBinding::Enable(WORD wId, BOOL bEnable)
{
    if (BoundControl* lpControl = Find(wId)) lpControl->Enable(bEnable);
}

void FieldBinding::EnableGroup(int32_t nGroup, BOOL bEnable)
{
    for (int32_t i = 0; i < m_nRows; ++i) {
        if (m_lpRows[i].nGroup != nGroup) continue;
        if (BoundControl* lpControl = ControlOfRow(i)) lpControl->Enable(bEnable);
    }
}

void FieldBinding::EndEdits()
{
    for (int32_t i = 0; i < m_nRows; ++i) {
        // Only number edits whose window exists are ended.
        if (m_lpRows[i].eKind != FIELD_VALUE) continue;
        BoundControl* lpControl = ControlOfRow(i);
        if (lpControl && lpControl->m_hWnd) lpControl->OnEndEdit();
    }
}
