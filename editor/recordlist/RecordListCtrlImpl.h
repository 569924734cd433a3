/*
 * Implements the members of the RecordListCtrl list-box template. The control shows the elements
 * of a work vector as rows and keeps that vector in step with a source vector and an edit record.
 * Row r stands for element m_nFirstIndex + r, and an optional terminator row follows the last
 * element. Attach binds the control, LoadToControl and StoreFromControl copy between the two
 * vectors, and every editing command changes only the work vector. Selection lives in m_nCurRow,
 * m_nAnchorRow, m_nTopRow and, for multi-select lists, the flag arrays m_bbSelected and
 * m_bbSavedSelected; Refresh and RestoreSelection push these back into the list box after it is
 * rebuilt. Commands arrive by key, accelerator or popup menu and meet in RunSlot.
 */
#pragma once
// Members of RecordListCtrl (included by RecordListCtrl.h only).

// ---- Binding ----

template <class T>
void RecordListCtrl<T>::Attach(DialogBase* lpDialog, const Desc* lpDesc)
{
    // Only the low word of the descriptor id names the control.
    BoundControl::Attach(lpDialog, LOWORD(lpDesc->nId));
    // In data mode 1 both vectors come from the descriptor and the work copy is filled from the
    // source; in other modes the vector pointers are left as they were.
    m_nDataMode = lpDesc->nDataMode;
    if (m_nDataMode == 1) {
        m_lpSrcList = nullptr;
        m_lpWorkList = nullptr;
        m_lpSrcVector = lpDesc->lpSrcVector;
        m_lpWorkVector = lpDesc->lpWorkVector;
        if (m_lpSrcVector && m_lpWorkVector) *m_lpWorkVector = *m_lpSrcVector;
        // The rows stand for other elements now (another record, another flow): rows
        // selected before must not stay selected, or a delete or cut would take
        // elements the user never picked. Row 0 alone becomes current below.
        m_bbSelected.clear();
        m_bbSavedSelected.clear();
        if (m_lpWorkVector && lpDesc->bMultiSelect) {
            // There is one flag per list row: the elements from nFirstIndex on, plus the
            // terminator rows. Example: 10 elements, nFirstIndex 2 and one terminator row give 9
            // flags; a count of zero or less leaves the array empty.
            int32_t nRows = m_lpWorkVector->Count() - lpDesc->nFirstIndex + lpDesc->nTermRows;
            if (nRows > 0) m_bbSelected.Resize(nRows, 0);
        }
    }
    m_lpEditRecord = lpDesc->lpEditRecord;
    m_bMultiSelect = lpDesc->bMultiSelect;
    // Rows must stay in element order, because row r maps to element m_nFirstIndex + r, and a
    // sorting list box would reorder them.
    RemoveStyle(LBS_SORT);
    Subclass();
    m_pfnRowText = lpDesc->pfnRowText;
    m_bNumbering = lpDesc->bNumbering;
    m_nMinCount = lpDesc->nMinCount;
    m_nMaxCount = lpDesc->nMaxCount;
    m_nFirstIndex = lpDesc->nFirstIndex;
    m_nTermRows = lpDesc->nTermRows;
    m_bAllowNoSel = lpDesc->bAllowNoSel;
    // A list that may be empty and has no terminator row may also have no selection, whatever the
    // descriptor asks.
    if (m_nMinCount <= 0 && m_nTermRows == 0) m_bAllowNoSel = 1;
    m_nCurRow = -1;
    m_nSavedRow = -1;
    m_nAnchorRow = -1;
    m_nTopRow = 0;
    // SetCurSel also copies row 0 into the edit record.
    if (m_nDataMode == 1 && ElementCount() >= 1) SetCurSel(0, TRUE);
    // Refresh rebuilds the rows; RestoreSelection then reapplies the selection state and turns
    // redraw back on.
    Refresh();
    RestoreSelection();
}

template <class T>
void RecordListCtrl<T>::LoadToControl()
{
    // Reloads the work copy from the source, which drops any edits not yet stored.
    if (m_lpSrcVector && m_lpWorkVector) *m_lpWorkVector = *m_lpSrcVector;
    if (m_lpSrcVector && m_lpEditRecord) {
        int32_t nData = GetCurDataIndex();
        // The unsigned compare catches both -1 (no data row) and an index past the end in one
        // test; either case selects row ElementCount() - 1.
        if (static_cast<uint32_t>(nData) >= static_cast<uint32_t>(ElementCount())) {
            if (m_bMultiSelect) SelectSingle(ElementCount() - 1, TRUE);
            else SetCurSel(ElementCount() - 1, TRUE);
        }
        CopyCurrentToEditor();
    }
    Refresh();
}

template <class T>
void RecordListCtrl<T>::StoreFromControl()
{
    // Commits the edited work copy to the source vector.
    if (m_lpSrcVector && m_lpWorkVector) *m_lpSrcVector = *m_lpWorkVector;
}

template <class T>
BOOL RecordListCtrl<T>::SelectAtPoint(const POINT* lpScreenPoint)
{
    // Returns FALSE when the point lies outside the control or below the last row.
    if (!m_hWnd || !ContainsPoint(lpScreenPoint)) return FALSE;
    RECT rcWindow;
    GetWindowRect(m_hWnd, &rcWindow);
    const int32_t y = lpScreenPoint->y - rcWindow.top;
    m_nTopRow = static_cast<int32_t>(Send(LB_GETTOPINDEX));
    // The list box's own row height: the dialog font decides it (12 or 13 dots).
    const int32_t nRow = (y - TopBorder()) / RowHeight() + m_nTopRow;
    const int32_t nCount = GetCount();
    if (nRow < 0 || nRow >= nCount) return FALSE;
    if (m_bMultiSelect) {
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(nRow));
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(nRow));
        m_nAnchorRow = nRow;
        // Both flag arrays grow to the row count so that nRow can be indexed.
        m_bbSelected.Resize(nCount, 0);
        m_bbSavedSelected.Resize(nCount, 0);
        // A click on a row that is already selected keeps the whole multi-selection, so the next
        // command acts on all of it; any other row becomes the only selected row.
        if (m_bbSelected[nRow]) {
            Send(LB_SETSEL, TRUE, nRow);
        } else {
            m_bbSelected.Fill(0);
            m_bbSelected[nRow] = 1;
            for (int32_t i = 0; i < m_bbSelected.Count(); ++i) Send(LB_SETSEL, m_bbSelected[i] ? TRUE : FALSE, i);
        }
    } else {
        Send(LB_SETCURSEL, static_cast<WPARAM>(nRow));
    }
    m_nCurRow = nRow;
    // Focus moves to the list because HandleCommand answers only when this list has the focus.
    SetFocus(m_hWnd);
    CopyCurrentToEditor();
    return TRUE;
}

// ---- Rows and selection ----

template <class T>
T& RecordListCtrl<T>::Element(int32_t nIndex)
{
    CheckedVector<T>& v = *m_lpWorkVector;
    // The underlying std::vector is indexed directly once the range check has passed.
    if (nIndex >= 0 && nIndex < v.Count()) return static_cast<std::vector<T>&>(v)[static_cast<size_t>(nIndex)];
    // An index out of range is reported with the count and the element size. The caller then still
    // gets a reference: the first element, or the fallback when the vector is empty.
    EditorBadIndex('V', nIndex, v.Count(), static_cast<int32_t>(sizeof(T)));
    return v.empty() ? BadIndexFallback<T>() : v.front();
}

template <class T>
BOOL RecordListCtrl<T>::IsTerminatorRow(int32_t nRow) const
{
    if (m_nTermRows == 0) return FALSE;
    // The terminator is the row just past the last element. Example: nFirstIndex 1 and 5 elements
    // make row 4 the terminator.
    return nRow + m_nFirstIndex == ElementCount() ? TRUE : FALSE;
}

template <class T>
void RecordListCtrl<T>::CopyCurrentToEditor()
{
    // Rows that hold no element (none, the terminator, or past the last element of a
    // list without terminator) load nothing.
    LoadEditorFromRow(m_nCurRow);
}

template <class T>
void RecordListCtrl<T>::Refresh()
{
    const int32_t nShown = ShownCount();
    // The number width follows the count of shown elements. Example: 12 shown rows give width 2,
    // so the first row reads "01" and then its text.
    const int nWidth = m_bNumbering ? DigitCount(static_cast<uint32_t>(nShown > 0 ? nShown : 0)) : 0;
    // The list is rebuilt from scratch, which loses the list box's own selection; the state is
    // pushed back at the end.
    Send(LB_RESETCONTENT);
    // Elements below m_nFirstIndex get no row.
    for (int32_t i = m_nFirstIndex; i < ElementCount(); ++i) {
        StringEx strText;
        if (m_pfnRowText) m_pfnRowText(strText, i, &Element(i));
        if (m_bNumbering) {
            StringEx strNumber;
            FormatZeroPadded(strNumber, i - m_nFirstIndex + 1, nWidth);
            StringEx strRow;
            FormatString(strRow, "%s %s", strNumber.SafeCStr(), strText.SafeCStr());
            strText = strRow;
        }
        Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.SafeCStr()));
    }
    if (m_nTermRows) Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_strTermText.SafeCStr()));
    // Top row first, then the flags, caret and anchor, all taken from the fields.
    if (m_bMultiSelect) {
        Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopRow));
        for (int32_t j = 0; j < m_bbSelected.Count(); ++j) Send(LB_SETSEL, m_bbSelected[j] ? TRUE : FALSE, j);
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurRow));
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchorRow));
    } else {
        Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopRow));
        Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCurRow));
    }
}

template <class T>
void RecordListCtrl<T>::RestoreSelection()
{
    if (m_bMultiSelect) {
        if (!m_bAllowNoSel) {
            const int32_t nRows = GetCount();
            // More flags than rows means rows were removed, so both arrays are trimmed; if the
            // trim left nothing selected, row 0 is taken.
            if (m_bbSelected.Count() > nRows) {
                m_bbSelected.Resize(nRows, 0);
                m_bbSavedSelected.Resize(nRows, 0);
                if (CountSelected(m_bbSelected) == 0) {
                    if (m_bbSelected.Count() > 0) m_bbSelected[0] = 1;
                    m_nCurRow = 0;
                }
            }
            if (CountSelected(m_bbSelected) == 0) {
                // The saved flags are only used when their count still matches the rows; they
                // bring back the saved current row as well.
                if (m_bbSelected.Count() == m_bbSavedSelected.Count()) {
                    m_bbSelected = m_bbSavedSelected;
                    m_nCurRow = m_nSavedRow;
                    if (CountSelected(m_bbSelected) == 0 && m_bbSelected.Count() > 0) m_bbSelected[0] = 1;
                } else {
                    // Otherwise row 0 alone is selected, and a flag is added if there was none.
                    if (m_bbSelected.Count() == 0) m_bbSelected.Resize(1, 0);
                    m_bbSelected[0] = 1;
                    m_nCurRow = 0;
                }
                m_nAnchorRow = m_nCurRow;
            }
        }
        for (int32_t j = 0; j < m_bbSelected.Count(); ++j) Send(LB_SETSEL, m_bbSelected[j] ? TRUE : FALSE, j);
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchorRow));
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurRow));
        Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopRow));
        // The state just pushed becomes the saved state for the next restore.
        m_bbSavedSelected = m_bbSelected;
    } else {
        if (!m_bAllowNoSel) {
            // In single-select mode, no row falls back to the saved row and then to row 0; a row
            // past the end becomes 0.
            if (m_nCurRow == -1) m_nCurRow = m_nSavedRow;
            if (m_nCurRow == -1) m_nCurRow = 0;
            if (m_nCurRow >= GetCount()) m_nCurRow = 0;
        }
        Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCurRow));
        Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopRow));
    }
    m_nSavedRow = m_nCurRow;
    Send(WM_SETREDRAW, TRUE);
}

template <class T>
void RecordListCtrl<T>::SetCurSel(int32_t nRow, BOOL bToEditor)
{
    m_nCurRow = nRow;
    // The value -1 becomes row 0 when a selection is required. Any row outside 0..RowCount() - 1,
    // including -1, then ends as -1 through the unsigned compare.
    if (m_nCurRow == -1 && !m_bAllowNoSel) m_nCurRow = 0;
    if (static_cast<uint32_t>(m_nCurRow) >= static_cast<uint32_t>(RowCount())) m_nCurRow = -1;
    if (bToEditor) CopyCurrentToEditor();
    if (!m_bMultiSelect) {
        Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCurRow));
        return;
    }
    // In multi-select mode the row's flag is added to the existing flags. A row beyond the flags
    // falls back to the last flag, or to -1 when there are no flags.
    if (static_cast<uint32_t>(m_nCurRow) < static_cast<uint32_t>(m_bbSelected.Count())) {
        m_bbSelected[m_nCurRow] = 1;
    } else {
        m_nCurRow = m_bbSelected.Count() - 1;
    }
    // Row -1 would select every row of the list box.
    if (m_nCurRow >= 0) Send(LB_SETSEL, TRUE, m_nCurRow);
    Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurRow));
    // The row also becomes the anchor, so extending the selection starts from it.
    m_nAnchorRow = m_nCurRow;
    Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nCurRow));
}

template <class T>
void RecordListCtrl<T>::SelectSingle(int32_t nRow, BOOL bToEditor)
{
    // Every flag, the caret and the anchor are cleared first, so the flag that SetCurSel adds is
    // the only one.
    if (m_bMultiSelect) {
        m_nCurRow = -1;
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(-1));
        m_nAnchorRow = -1;
        Send(LB_SETANCHORINDEX, static_cast<WPARAM>(-1));
        m_bbSelected.Fill(0);
        for (int32_t j = 0; j < m_bbSelected.Count(); ++j) Send(LB_SETSEL, FALSE, j);
    }
    SetCurSel(nRow, bToEditor);
}

template <class T>
BOOL RecordListCtrl<T>::ReadSelection()
{
    // Reads the list box's state, as the user left it, back into the fields.
    m_nTopRow = static_cast<int32_t>(Send(LB_GETTOPINDEX));
    if (m_bMultiSelect) {
        int32_t nRows = GetCount();
        if (nRows < 0) nRows = 0;
        m_bbSelected.Resize(nRows, 0);
        m_bbSavedSelected.Resize(nRows, 0);
        // LB_GETSEL answers nonzero for a selected row.
        for (int32_t j = 0; j < nRows; ++j) m_bbSelected[j] = static_cast<int32_t>(Send(LB_GETSEL, j));
        m_nCurRow = GetCaretIndex();
        m_nAnchorRow = GetAnchorIndex();
        if (m_nCurRow < 0 || m_nCurRow >= nRows) {
            // A list box without rows has a caret on no flag.
            m_nCurRow = -1;
        } else if (m_lpEditRecord && m_bbSelected[m_nCurRow] == 0) {
            // With an edit record, a caret on an unselected row moves to the first selected row,
            // so the editor shows a selected element; if no row is selected, the caret stays where
            // it was.
            for (int32_t j = 0; j < nRows; ++j) {
                if (m_bbSelected[j]) {
                    m_nCurRow = j;
                    break;
                }
            }
            m_nAnchorRow = m_nCurRow;
            Send(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurRow));
            Send(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nCurRow));
        }
    } else {
        m_nCurRow = GetCurSel();
    }
    if (!IsDataRow(m_nCurRow)) {
        // A row that holds no element loads the default record into the editor, and the method
        // reports FALSE.
        if (m_lpEditRecord) {
            *m_lpEditRecord = m_Default;
            Refresh();
        }
        return FALSE;
    }
    // Row to element is m_nFirstIndex + row.
    if (m_lpEditRecord) *m_lpEditRecord = Element(m_nFirstIndex + m_nCurRow);
    Refresh();
    return TRUE;
}

template <class T>
int32_t RecordListCtrl<T>::GetCurSel() const
{
    if (GetCount() <= 0) return -1;
    // In multi-select mode the current row is the caret, but only while that row is flagged;
    // otherwise the result is -1.
    if (!m_bMultiSelect) return static_cast<int32_t>(Send(LB_GETCURSEL));
    const int32_t nCaret = GetCaretIndex();
    if (nCaret >= 0 && nCaret < m_bbSelected.Count() && m_bbSelected[nCaret]) return nCaret;
    return -1;
}

template <class T>
int32_t RecordListCtrl<T>::GetCurDataIndex() const
{
    const int32_t nRow = GetCurSel();
    // Example: row 3 with m_nFirstIndex 1 gives element 4; the terminator or no row gives -1.
    if (!IsDataRow(nRow)) return -1;
    return nRow + m_nFirstIndex;
}

template <class T>
void RecordListCtrl<T>::SelectNextRow(BOOL bToEditor)
{
    // In multi-select mode the next row is made the only flagged row before SetCurSel moves to it.
    if (m_bMultiSelect) {
        m_bbSelected.Fill(0);
        m_bbSelected[m_nCurRow + 1] = 1;
    }
    SetCurSel(m_nCurRow + 1, bToEditor);
}

// ---- Editing ----

template <class T>
BOOL RecordListCtrl<T>::ApplyEdit()
{
    // Copies the edit record into the current element; nothing happens on a row that holds no
    // element.
    if (!IsDataRow(m_nCurRow)) return FALSE;
    if (m_lpEditRecord) Element(m_nFirstIndex + m_nCurRow) = *m_lpEditRecord;
    return Finish();
}

template <class T>
void RecordListCtrl<T>::SelectRowsAlone(int32_t nRow, int32_t nCount)
{
    // Makes nRow current and, in multi-select mode, flags nCount rows from nRow on and no others,
    // clipped at the row count. Example: row 2, count 3 and 4 rows flag rows 2 and 3. The list box
    // itself is not touched here.
    m_nCurRow = nRow;
    if (!m_bMultiSelect) return;
    const int32_t nRows = RowCount();
    m_bbSelected.Resize(nRows, 0);
    m_bbSavedSelected.Resize(nRows, 0);
    m_bbSelected.Fill(0);
    for (int32_t i = nRow; i < nRow + nCount && i < nRows; ++i) m_bbSelected[i] = 1;
    m_nAnchorRow = nRow;
}

template <class T>
BOOL RecordListCtrl<T>::AppendNew()
{
    // The limit is m_nFirstIndex + m_nMaxCount elements. Example: first index 1 and maximum 8 let
    // a ninth element in and refuse a tenth.
    if (!m_lpWorkVector || ElementCount() >= m_nFirstIndex + m_nMaxCount) return Refuse();
    m_lpWorkVector->push_back(T());
    // The new element is the selection, so that every command after it acts on it.
    SelectRowsAlone(ShownCount() - 1, 1);
    LoadEditorFromRow(m_nCurRow);
    return Finish();
}

template <class T>
BOOL RecordListCtrl<T>::InsertNewAt(int32_t* lpDataIndex)
{
    // With no selection the new element goes in at row 0.
    m_nCurRow = GetCurSel();
    if (m_nCurRow == -1) m_nCurRow = 0;
    if (!m_lpWorkVector || ElementCount() >= m_nFirstIndex + m_nMaxCount) return Refuse();
    // The element goes before the current row's element; on the terminator row nIndex equals the
    // count, so the element is appended.
    const int32_t nIndex = m_nFirstIndex + m_nCurRow;
    *lpDataIndex = nIndex < ElementCount() ? nIndex : ElementCount();
    m_lpWorkVector->Insert(static_cast<uint32_t>(nIndex), T());
    // The new element's row (the terminator row: the new last element) is the
    // selection, alone.
    SelectRowsAlone(*lpDataIndex - m_nFirstIndex, 1);
    LoadEditorFromRow(m_nCurRow);
    return Finish();
}

template <class T>
BOOL RecordListCtrl<T>::InsertNew()
{
    // The index that InsertNewAt reports is not used.
    int32_t nIndex = 0;
    return InsertNewAt(&nIndex);
}

template <class T>
BOOL RecordListCtrl<T>::DeleteSelected(int32_t nRow, BOOL bOnlyCurrent)
{
    // Nothing is deleted at or below the floor count. Example: first index 1 and minimum 2 stop
    // deleting at 3 elements.
    const int32_t nFloor = m_nFirstIndex + m_nMinCount;
    if (!m_lpWorkVector) return FALSE;
    if (!m_bMultiSelect) {
        // An nRow of -1 means the list box's current row.
        m_nCurRow = nRow == -1 ? GetCurSel() : nRow;
        // A row that holds no element is not refused: nothing is deleted and Finish still runs.
        if (!IsDataRow(m_nCurRow)) return Finish();
        if (ElementCount() <= nFloor) return Refuse();
        m_lpWorkVector->EraseAt(static_cast<uint32_t>(m_nFirstIndex + m_nCurRow));
        // After the erase, the same row shows the next element; if the last element went, the row
        // above becomes current.
        if (IsDataRow(m_nCurRow)) {
            LoadEditorFromRow(m_nCurRow);
        } else {
            --m_nCurRow;
            Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCurRow));
            if (m_lpEditRecord) {
                if (ShownCount() > 0) {
                    LoadEditorFromRow(m_nCurRow);
                } else {
                    // When no element is left, the editor is reset and no row is current.
                    ResetEditor();
                    m_nCurRow = -1;
                }
            }
        }
        return Finish();
    }
    if (ElementCount() <= nFloor) return Refuse();
    int32_t nErased = 0;
    // The walk goes through the flags by row; with bOnlyCurrent, only the current row is looked
    // at.
    for (int32_t i = 0; i < m_bbSelected.Count();) {
        if (bOnlyCurrent && i != m_nCurRow) {
            ++i;
            continue;
        }
        if (ElementCount() <= nFloor) break;  // the minimum stops a delete part-way
        if (!IsDataRow(i) || m_bbSelected[i] == 0) {
            ++i;
            continue;
        }
        // Erasing a row above the current one moves the current row up by one, so it keeps its
        // element.
        if (i < m_nCurRow) --m_nCurRow;
        m_lpWorkVector->EraseAt(static_cast<uint32_t>(m_nFirstIndex + i));
        // The flag array shrinks with the elements, so the flags stay aligned with the rows.
        m_bbSelected.EraseAt(static_cast<uint32_t>(i));
        ++nErased;
        if (bOnlyCurrent) break;
        // The same i again: it now holds the next row.
    }
    // Nothing erased, because nothing was flagged or the floor was already reached, is refused.
    if (nErased == 0) return Refuse();
    // After a delete only the current row stays flagged.
    m_bbSelected.Fill(0);
    if (m_nCurRow >= 0 && m_nCurRow < m_bbSelected.Count()) m_bbSelected[m_nCurRow] = 1;
    if (IsDataRow(m_nCurRow)) {
        LoadEditorFromRow(m_nCurRow);
    } else if (m_lpEditRecord) {
        ResetEditor();
        if (ShownCount() <= 0) m_nCurRow = -1;
    }
    return Finish();
}

template <class T>
BOOL RecordListCtrl<T>::ClearSelected()
{
    // Without a work vector the command ends without a refusal.
    if (!m_lpWorkVector) return Finish();
    if (!m_bMultiSelect) {
        m_nCurRow = GetCurSel();
        if (IsDataRow(m_nCurRow)) {
            recordlist_detail::ResetElement(Element(m_nFirstIndex + m_nCurRow), 0);
            LoadEditorFromRow(m_nCurRow);
        }
        return Finish();
    }
    // Each flagged data row's element is reset in place; the number of elements stays the same.
    for (int32_t i = 0; i < m_bbSelected.Count(); ++i)
        if (m_bbSelected[i] && IsDataRow(i)) recordlist_detail::ResetElement(Element(m_nFirstIndex + i), 0);
    LoadEditorFromRow(m_nCurRow);
    return Finish();
}

template <class T>
BOOL RecordListCtrl<T>::SetCount(int32_t nCount)
{
    // nCount counts shown elements, and the vector is resized to m_nFirstIndex + nCount. Example:
    // first index 1 and count 5 give 6 elements.
    if (nCount < m_nMinCount || nCount > m_nMaxCount || !m_lpWorkVector) return Refuse();
    m_lpWorkVector->Resize(m_nFirstIndex + nCount, T());
    // A current row that still holds an element is reloaded; otherwise row 0 becomes current.
    if (IsDataRow(m_nCurRow)) {
        LoadEditorFromRow(m_nCurRow);
    } else {
        m_nCurRow = 0;
        Send(LB_SETCURSEL, 0);
        if (m_lpEditRecord) {
            if (ShownCount() > 0) {
                LoadEditorFromRow(0);
            } else {
                ResetEditor();
                m_nCurRow = -1;
            }
        }
    }
    return Finish();
}

template <class T>
void RecordListCtrl<T>::ShowGroup(WindowGroup* lpGroup, int32_t nHideMode, BOOL bShow)
{
    if (!lpGroup) return;
    // Mode 1 hides or shows the group and mode 2 disables or enables it; any other mode leaves it
    // alone.
    if (nHideMode == 1) lpGroup->Show(bShow);
    else if (nHideMode == 2) lpGroup->Enable(bShow);
}

template <class T>
template <class D, class... TArgs>
BOOL RecordListCtrl<T>::RunElementEditor(DialogHolder* lpHolder, WindowGroup* lpGroup, int32_t nHideMode,
                                         TArgs... args)
{
    // The editor only opens on a row that holds an element.
    if (GetCurDataIndex() == -1) return FALSE;
    ShowGroup(lpGroup, nHideMode, FALSE);
    D* lpDialog = new (std::nothrow) D(args...);
    // The holder points at the dialog while it runs, and SafeDelete releases it through the holder
    // after DoModal.
    lpHolder->m_lpDialog = lpDialog;
    if (!lpDialog) {
        // The group comes back before the program is told to end.
        ShowGroup(lpGroup, nHideMode, TRUE);
        OutOfMemoryExit();
        return FALSE;
    }
    // A nonzero result other than -1 means the edit was accepted, so the rows are rebuilt to show
    // the edited element; only then is TRUE returned.
    INT_PTR nResult = lpDialog->DoModal(0);
    SafeDelete(&lpHolder->m_lpDialog);
    // -1: the dialog could not be created; nothing was edited.
    if (nResult == -1) nResult = 0;
    if (nResult) {
        Refresh();
        RestoreSelection();
    }
    ShowGroup(lpGroup, nHideMode, TRUE);
    return nResult ? TRUE : FALSE;
}

template <class T>
template <class D>
BOOL RecordListCtrl<T>::OpenElementEditor(DialogHolder* lpHolder, int32_t nTemplateId, WindowGroup* lpGroup,
                                          int32_t nHideMode, BOOL bAnchorToList)
{
    // The arguments are forwarded to D's constructor in this order; with bAnchorToList the dialog
    // is placed by this list.
    BoundControl* lpAnchor = bAnchorToList ? static_cast<BoundControl*>(this) : nullptr;
    return RunElementEditor<D>(lpHolder, lpGroup, nHideMode, static_cast<WORD>(nTemplateId),
                               static_cast<WindowBase*>(m_lpParent), static_cast<int32_t>(1), lpGroup, lpAnchor,
                               static_cast<BOOL>(bAnchorToList ? 1 : 0));
}

template <class T>
template <class D>
BOOL RecordListCtrl<T>::OpenElementEditor(DialogHolder* lpHolder, int32_t nTemplateId, EditContext* lpContext,
                                          WindowGroup* lpGroup, int32_t nHideMode, BOOL bCentre,
                                          BoundControl* lpAnchor)
{
    BoundControl* lpPlace = nullptr;
    BOOL bPlaceCentre = 0;
    // An explicit anchor wins. Without one, the dialog is centred on this list only when bCentre
    // is set; otherwise it gets no placement.
    if (lpAnchor) {
        lpPlace = lpAnchor;
        bPlaceCentre = bCentre;
    } else if (bCentre) {
        lpPlace = this;
        bPlaceCentre = bCentre;
    }
    return RunElementEditor<D>(lpHolder, lpGroup, nHideMode, static_cast<WORD>(nTemplateId),
                               static_cast<WindowBase*>(m_lpParent), static_cast<int32_t>(1), lpContext, lpGroup,
                               lpPlace, bPlaceCentre);
}

template <class T>
void RecordListCtrl<T>::UndoInsert(int32_t nDataIndex, int32_t nRow)
{
    // Erases the element at the recorded index, provided it is still in range.
    if (nDataIndex < ElementCount()) m_lpWorkVector->EraseAt(static_cast<uint32_t>(nDataIndex));
    // The row is clipped to the last row.
    m_nCurRow = nRow < RowCount() ? nRow : RowCount() - 1;
    if (m_bMultiSelect) {
        // One flag is removed from each array to match the removed row.
        if (m_bbSelected.Count() > 0) m_bbSelected.pop_back();
        if (m_bbSavedSelected.Count() > 0) m_bbSavedSelected.pop_back();
        m_bbSelected.Fill(0);
        if (m_nCurRow >= 0 && m_nCurRow < m_bbSelected.Count()) m_bbSelected[m_nCurRow] = 1;
        m_nAnchorRow = m_nCurRow;
    }
    if (IsDataRow(m_nCurRow)) LoadEditorFromRow(m_nCurRow);
    else ResetEditor();
    // Finish's result is ignored, because the caller reports FALSE in any case.
    Finish();
}

template <class T>
template <class D>
BOOL RecordListCtrl<T>::InsertAndEdit(DialogHolder* lpHolder, int32_t nTemplateId, WindowGroup* lpGroup,
                                      int32_t nHideMode, BOOL bAnchorToList)
{
    int32_t nIndex = 0;
    // A full list has beeped; no dialog opens.
    if (!InsertNewAt(&nIndex)) return FALSE;
    // The inserted element's row is kept so it can be made current again after the dialog.
    const int32_t nRow = nIndex - m_nFirstIndex;
    if (!OpenElementEditor<D>(lpHolder, nTemplateId, lpGroup, nHideMode, bAnchorToList)) {
        // Cancelled, or no dialog opened: the inserted element goes, found by where it
        // was put, whatever the selection says.
        UndoInsert(nIndex, nRow);
        return FALSE;
    }
    // On acceptance the inserted row becomes current, then the row after it is selected and loaded
    // into the editor.
    m_nCurRow = nRow;
    SelectNextRow(TRUE);
    return TRUE;
}

template <class T>
template <class D>
BOOL RecordListCtrl<T>::InsertAndEdit(DialogHolder* lpHolder, int32_t nTemplateId, EditContext* lpContext,
                                      WindowGroup* lpGroup, int32_t nHideMode, BOOL bCentre, BoundControl* lpAnchor)
{
    int32_t nIndex = 0;
    if (!InsertNewAt(&nIndex)) return FALSE;
    const int32_t nRow = nIndex - m_nFirstIndex;
    // The context points the dialog at the new element and marks it as inserted; the pointer stays
    // valid only while the work vector is not reallocated.
    lpContext->lpElement = &Element(nIndex);
    lpContext->nInserted = 1;
    if (!OpenElementEditor<D>(lpHolder, nTemplateId, lpContext, lpGroup, nHideMode, bCentre, lpAnchor)) {
        UndoInsert(nIndex, nRow);
        return FALSE;
    }
    m_nCurRow = nRow;
    SelectNextRow(TRUE);
    return TRUE;
}

// ---- Commands ----

namespace recordlist_detail {
// The ids of one command set, by mode and set; null for a pair that has none.
const WORD* AccelIdsOf(int32_t nCmdMode, int32_t nCmdSet);
const WORD* PopupIdsOf(int32_t nCmdMode, int32_t nCmdSet);
// The key of each slot and whether it needs Ctrl.
extern const WORD SlotKeys[LIST_SLOT_COUNT];
extern const BOOL SlotNeedsCtrl[LIST_SLOT_COUNT];
}  // namespace recordlist_detail

template <class T>
BOOL RecordListCtrl<T>::SetCommandTables(WORD wAccelTableId, WORD wPopupMenuId, int32_t nCmdMode, int32_t nCmdSet)
{
    // Both tables are attempted even if the first fails; the result is TRUE only when both id sets
    // exist.
    BOOL bAccel = SetAccelerators(wAccelTableId, nCmdMode, nCmdSet);
    BOOL bPopup = SetPopupMenu(wPopupMenuId, nCmdMode, nCmdSet);
    return bAccel && bPopup ? TRUE : FALSE;
}

template <class T>
BOOL RecordListCtrl<T>::SetAccelerators(WORD wAccelTableId, int32_t nCmdMode, int32_t nCmdSet)
{
    // The parent's accelerator table is added for this window before the ids are looked up, even
    // when the lookup then fails.
    if (m_lpParent) m_lpParent->AddAccelerators(m_hWnd, wAccelTableId);
    const WORD* ids = recordlist_detail::AccelIdsOf(nCmdMode, nCmdSet);
    if (!ids) {
        DebugErrorBoxF("アクセラレータのIDが用意されていません！");
        return FALSE;
    }
    // The seven ids are in slot order: cut, copy, paste, new, insert, clear, delete.
    SetAccelCommands(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]);
    return TRUE;
}

template <class T>
BOOL RecordListCtrl<T>::SetPopupMenu(WORD wPopupMenuId, int32_t nCmdMode, int32_t nCmdSet)
{
    LoadPopupMenu(wPopupMenuId);
    const WORD* ids = recordlist_detail::PopupIdsOf(nCmdMode, nCmdSet);
    if (!ids) {
        DebugErrorBoxF("ポップアップメニューのIDが用意されていません！");
        return FALSE;
    }
    SetMenuCommands(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]);
    return TRUE;
}

template <class T>
void RecordListCtrl<T>::SetAcceleratorIds(WORD wAccelTableId, WORD wCut, WORD wCopy, WORD wPaste, WORD wNew,
                                          WORD wInsert, WORD wClear, WORD wDelete)
{
    if (m_lpParent) m_lpParent->AddAccelerators(m_hWnd, wAccelTableId);
    SetAccelCommands(wCut, wCopy, wPaste, wNew, wInsert, wClear, wDelete);
}

template <class T>
void RecordListCtrl<T>::SetPopupMenuIds(WORD wPopupMenuId, WORD wCut, WORD wCopy, WORD wPaste, WORD wNew,
                                        WORD wInsert, WORD wClear, WORD wDelete)
{
    LoadPopupMenu(wPopupMenuId);
    SetMenuCommands(wCut, wCopy, wPaste, wNew, wInsert, wClear, wDelete);
}

template <class T>
void RecordListCtrl<T>::OnKeyDown(WPARAM wVirtKey, LPARAM lKeyData, int32_t bCtrlDown)
{
    // Every matching slot sends its command; each is handled to the end before the next.
    for (int32_t nSlot = 0; nSlot < LIST_SLOT_COUNT; ++nSlot) {
        // A slot with id 0 is switched off, a Ctrl-only slot needs Ctrl held down, and the key
        // must equal the slot's key.
        if (m_wAccelIds[nSlot] == 0) continue;
        if (recordlist_detail::SlotNeedsCtrl[nSlot] && !bCtrlDown) continue;
        if (wVirtKey != recordlist_detail::SlotKeys[nSlot]) continue;
        SendMessageA(m_hParentWnd, WM_COMMAND, MAKEWPARAM(m_wAccelIds[nSlot], 0), 0);
    }
}

template <class T>
BOOL RecordListCtrl<T>::RunSlot(int32_t nSlot)
{
    switch (nSlot) {
    case LIST_SLOT_CUT: return Cut();
    case LIST_SLOT_COPY: return Copy();
    case LIST_SLOT_PASTE: return Paste();
    case LIST_SLOT_NEW: return AppendNew();
    case LIST_SLOT_INSERT: return InsertNew();
    case LIST_SLOT_CLEAR: return ClearSelected();
    // Delete from a slot acts on the current selection (-1) and on every flagged row.
    case LIST_SLOT_DELETE: return DeleteSelected(-1, FALSE);
    default: return FALSE;
    }
}

template <class T>
BOOL RecordListCtrl<T>::HandleCommand(WPARAM wParam, const WORD* lpIds)
{
    // Only the focused list answers, so several lists that share ids do not all act on one
    // command.
    if (!m_hWnd || GetFocus() != m_hWnd) return FALSE;
    const WORD wId = LOWORD(wParam);
    // Id 0 marks an unused slot and matches nothing.
    if (wId == 0) return FALSE;
    for (int32_t nSlot = 0; nSlot < LIST_SLOT_COUNT; ++nSlot)
        if (lpIds[nSlot] == wId) return RunSlot(nSlot);
    return FALSE;
}

template <class T>
BOOL RecordListCtrl<T>::HandleAccelCommand(WPARAM wParam)
{
    return HandleCommand(wParam, m_wAccelIds);
}

template <class T>
BOOL RecordListCtrl<T>::HandlePopupCommand(WPARAM wParam)
{
    return HandleCommand(wParam, m_wPopupIds);
}

template <class T>
BOOL RecordListCtrl<T>::Copy()
{
    // Copies into m_ClipVector; in single-select mode only the current element is copied.
    if (!m_lpWorkVector) return Refuse();
    if (!m_bMultiSelect) {
        m_nCurRow = GetCurSel();
        if (!IsDataRow(m_nCurRow)) return Refuse();
        m_ClipVector.Resize(1);
        m_ClipVector[0] = Element(m_nFirstIndex + m_nCurRow);
        return TRUE;
    }
    // In row order, whatever order the rows were selected in; the terminator's flag
    // copies nothing.
    int32_t nCount = 0;
    // The rows are counted first so that the clip vector is sized once.
    for (int32_t j = 0; j < m_bbSelected.Count(); ++j)
        if (m_bbSelected[j] && IsDataRow(j)) ++nCount;
    m_ClipVector.Resize(nCount);
    int32_t nPlace = 0;
    for (int32_t j = 0; j < m_bbSelected.Count(); ++j)
        if (m_bbSelected[j] && IsDataRow(j)) m_ClipVector[nPlace++] = Element(m_nFirstIndex + j);
    return TRUE;
}

template <class T>
BOOL RecordListCtrl<T>::Paste()
{
    m_nCurRow = GetCurSel();
    // With no current row the paste is refused; otherwise the pasted elements go in before the
    // current row's element.
    if (m_nCurRow == -1 || !m_lpWorkVector) return Refuse();
    // The whole clipboard must fit below the maximum, not just the first element.
    const int32_t nLimit = m_nFirstIndex + m_nMaxCount;
    // Example: first index 1 and maximum 8 give a limit of 9, so 6 elements plus 3 clipped fit,
    // while 7 plus 3 are refused.
    if (ElementCount() >= nLimit || ElementCount() + m_ClipVector.Count() > nLimit) return Refuse();
    for (int32_t i = 0; i < m_ClipVector.Count(); ++i)
        m_lpWorkVector->Insert(static_cast<uint32_t>(m_nFirstIndex + m_nCurRow + i), m_ClipVector[i]);
    // An empty clipboard leaves the selection as it was.
    if (m_ClipVector.Count() > 0) {
        // The pasted elements are the selection, the first of them current.
        SelectRowsAlone(m_nCurRow, m_ClipVector.Count());
        LoadEditorFromRow(m_nCurRow);
    }
    return Finish();
}

template <class T>
BOOL RecordListCtrl<T>::Cut()
{
    // If Copy refuses, the cut stops; otherwise the delete uses the same selection that was
    // copied.
    if (!Copy()) return FALSE;
    return DeleteSelected(-1, FALSE);
}
