#pragma once
// RecordListCtrl: a list box of a dialog turned into a numbered, editable view of a
// vector of records. The owner supplies the source vector (copied whole into and out
// of the working vector), the working vector that every operation edits, and the
// element editor record that its other controls show; the list keeps its selection by
// row number, rebuilds all rows after every change, and offers new, insert, delete,
// clear, count, edit, cut, copy and paste from buttons, keys and its popup menu.
//
// Rows: row r shows element m_nFirstIndex + r; with m_nTermRows 1 a terminator row
// follows the last element row and stands for the place after it. Refusals beep and
// return FALSE; nothing else is reported.
#include <windows.h>

#include <cstdint>
#include <new>
#include <type_traits>

#include "editor/controls/DialogHolder.h"
#include "editor/controls/EditorContainers.h"
#include "editor/recordlist/RecordListBase.h"
#include "library/core/MessageBox.h"
#include "library/core/NumberFormat.h"
#include "library/window/DialogBase.h"
#include "library/window/WindowGroup.h"

// What the second form of the element editor passes through to its dialog: the
// element being edited, 1 when it was inserted just before (else 0), and four words
// that belong to the dialog. Callers clear the whole record first.
struct EditContext {
    void* lpElement;
    uint32_t nInserted;
    uint32_t nWords[4];
};

// The owner's row text of one element (without the number): the output, empty on
// entry, the element's data index and the element.
template <class T>
using RowTextFn = void (*)(StringEx& strOut, int32_t nIndex, T* lpElement);

template <class T>
struct RecordListDesc {
    uint32_t nId;  // the LISTBOX id in the low 16 bits
    int32_t nDataMode;
    BOOL bMultiSelect;
    CheckedVector<T>* lpSrcVector;
    CheckedList<T>* lpSrcList;
    CheckedVector<T>* lpWorkVector;
    CheckedList<T>* lpWorkList;
    T* lpEditRecord;
    BOOL bNumbering;
    int32_t nMinCount;
    int32_t nMaxCount;
    int32_t nFirstIndex;
    int32_t nTermRows;
    BOOL bAllowNoSel;
    RowTextFn<T> pfnRowText;

    void Set(WORD wId, CheckedVector<T>* lpSrc, CheckedVector<T>* lpWork, T* lpEdit, BOOL bMulti,
             RowTextFn<T> pfnText, BOOL bNumber, int32_t nMin, int32_t nMax, int32_t nFirst, int32_t nTerm,
             BOOL bNoSel)
    {
        nDataMode = 1;
        nId = wId;
        lpSrcList = nullptr;
        lpWorkList = nullptr;
        lpSrcVector = lpSrc;
        lpWorkVector = lpWork;
        lpEditRecord = lpEdit;
        bMultiSelect = bMulti;
        pfnRowText = pfnText;
        bNumbering = bNumber;
        nMinCount = nMin;
        nMaxCount = nMax;
        nFirstIndex = nFirst;
        nTermRows = nTerm;
        bAllowNoSel = bNoSel;
    }
};

template <class T>
class RecordListCtrl;

// A list with its descriptor, as an owner keeps it (m_cgKeyCondList).
template <class T>
using RecordListGroup = ControlGroup<RecordListCtrl<T>>;

namespace recordlist_detail {
// Resets an element to its record defaults: SetDefaults where the record has one, else
// a freshly constructed element.
template <class T>
auto ResetElement(T& element, int) -> decltype(element.SetDefaults(), void())
{
    element.SetDefaults();
}
template <class T>
void ResetElement(T& element, long)
{
    element = T();
}
}  // namespace recordlist_detail

template <class T>
class RecordListCtrl : public RecordListBase {
public:
    typedef RecordListDesc<T> Desc;

    RecordListCtrl() = default;
    ~RecordListCtrl() override = default;

    // Makes the group freshly constructed again (pointers null, default ids, the
    // descriptor left as it is). Only for a list not yet attached to a window: an
    // attached list box keeps reaching the object through its property.
    static void Construct(RecordListGroup<T>* lpGroup)
    {
        lpGroup->m_Ctrl.~RecordListCtrl();
        new (&lpGroup->m_Ctrl) RecordListCtrl();
    }

    // Binding (attach, load, store, the right-click hit test).
    void Attach(DialogBase* lpDialog, const Desc* lpDesc);
    void Attach(DialogBase* lpDialog, const Desc& desc) { Attach(lpDialog, &desc); }
    void LoadToControl() override;
    void StoreFromControl() override;
    BOOL SelectAtPoint(const POINT* lpScreenPoint);

    // Rows and selection.
    BOOL IsTerminatorRow(int32_t nRow) const;
    void CopyCurrentToEditor();
    void Refresh();
    void RestoreSelection() override;
    void SetCurSel(int32_t nRow, BOOL bToEditor);
    void SelectSingle(int32_t nRow, BOOL bToEditor);
    BOOL ReadSelection();
    int32_t GetCurSel() const;
    int32_t GetCurDataIndex() const;
    void SelectNextRow(BOOL bToEditor);

    // Editing.
    BOOL ApplyEdit();
    BOOL AppendNew();
    BOOL InsertNew();
    BOOL DeleteSelected(int32_t nRow, BOOL bOnlyCurrent);
    BOOL ClearSelected();
    BOOL SetCount(int32_t nCount);
    template <class D>
    BOOL OpenElementEditor(DialogHolder* lpHolder, int32_t nTemplateId, WindowGroup* lpGroup, int32_t nHideMode,
                           BOOL bAnchorToList);
    template <class D>
    BOOL OpenElementEditor(DialogHolder* lpHolder, int32_t nTemplateId, EditContext* lpContext, WindowGroup* lpGroup,
                           int32_t nHideMode, BOOL bCentre, BoundControl* lpAnchor);
    template <class D>
    BOOL EditCurrent(DialogHolder* lpHolder, int32_t nTemplateId, WindowGroup* lpGroup, int32_t nHideMode,
                     BOOL bAnchorToList)
    {
        return OpenElementEditor<D>(lpHolder, nTemplateId, lpGroup, nHideMode, bAnchorToList);
    }
    template <class D>
    BOOL EditCurrent(DialogHolder* lpHolder, int32_t nTemplateId, EditContext* lpContext, WindowGroup* lpGroup,
                     int32_t nHideMode, BOOL bCentre, BoundControl* lpAnchor)
    {
        return OpenElementEditor<D>(lpHolder, nTemplateId, lpContext, lpGroup, nHideMode, bCentre, lpAnchor);
    }
    template <class D>
    BOOL InsertAndEdit(DialogHolder* lpHolder, int32_t nTemplateId, WindowGroup* lpGroup, int32_t nHideMode,
                       BOOL bAnchorToList);
    // The same with the second form of the element editor: the context's element
    // becomes the inserted one and its inserted flag 1 before the dialog opens.
    template <class D>
    BOOL InsertAndEdit(DialogHolder* lpHolder, int32_t nTemplateId, EditContext* lpContext, WindowGroup* lpGroup,
                       int32_t nHideMode, BOOL bCentre, BoundControl* lpAnchor);

    // Commands: configuration, keys, the two handlers, the clipboard.
    BOOL SetCommandTables(WORD wAccelTableId, WORD wPopupMenuId, int32_t nCmdMode, int32_t nCmdSet);
    BOOL SetAccelerators(WORD wAccelTableId, int32_t nCmdMode, int32_t nCmdSet);
    BOOL SetPopupMenu(WORD wPopupMenuId, int32_t nCmdMode, int32_t nCmdSet);
    void SetAcceleratorIds(WORD wAccelTableId, WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert,
                           WORD wClear, WORD wDelete);
    void SetPopupMenuIds(WORD wPopupMenuId, WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert,
                         WORD wClear, WORD wDelete);
    void OnKeyDown(WPARAM wVirtKey, LPARAM lKeyData, int32_t bCtrlDown) override;
    BOOL HandleAccelCommand(WPARAM wParam);
    BOOL HandlePopupCommand(WPARAM wParam);
    BOOL Cut();
    BOOL Copy();
    BOOL Paste();

    // The file-path list only (T = StringEx).
    void AppendData(const StringEx& strPath, BOOL bUnique);
    void AppendData(const CheckedVector<StringEx>& cgPaths, BOOL bUnique);
    void ClearData();

    CheckedList<T>* m_lpSrcList = nullptr;
    CheckedVector<T>* m_lpSrcVector = nullptr;
    CheckedVector<T>* m_lpWorkVector = nullptr;
    CheckedList<T>* m_lpWorkList = nullptr;
    T* m_lpEditRecord = nullptr;
    EditorList<T> m_ClipList;  // declared for the list data mode; never filled
    EditorVector<T> m_ClipVector;
    T m_Default{};
    RowTextFn<T> m_pfnRowText = nullptr;

private:
    int32_t ElementCount() const { return m_lpWorkVector ? m_lpWorkVector->Count() : 0; }
    int32_t ShownCount() const { return ElementCount() - m_nFirstIndex; }
    int32_t RowCount() const { return ShownCount() + m_nTermRows; }
    bool IsDataRow(int32_t nRow) const { return nRow >= 0 && nRow < ShownCount(); }
    // The element at a data index, through the Editor's bad-index path.
    T& Element(int32_t nIndex);
    void LoadEditorFromRow(int32_t nRow)
    {
        if (m_lpEditRecord && IsDataRow(nRow)) *m_lpEditRecord = Element(m_nFirstIndex + nRow);
    }
    void ResetEditor()
    {
        if (m_lpEditRecord) recordlist_detail::ResetElement(*m_lpEditRecord, 0);
    }
    BOOL Finish()
    {
        Refresh();
        RestoreSelection();
        return TRUE;
    }
    BOOL Refuse()
    {
        WarningBeep(MB_OK);
        return FALSE;
    }
    // The nCount rows from nRow on become the selection, alone, nRow current (a
    // single-selection list: nRow current).
    void SelectRowsAlone(int32_t nRow, int32_t nCount);
    BOOL RunSlot(int32_t nSlot);
    BOOL HandleCommand(WPARAM wParam, const WORD* lpIds);
    // The data index the insert puts its element at (after its own refusal test).
    BOOL InsertNewAt(int32_t* lpDataIndex);
    // Takes the element an insert-and-edit added out again, by its data index, and
    // makes the row that was current before current and alone selected.
    void UndoInsert(int32_t nDataIndex, int32_t nRow);
    static void ShowGroup(WindowGroup* lpGroup, int32_t nHideMode, BOOL bShow);
    template <class D, class... TArgs>
    BOOL RunElementEditor(DialogHolder* lpHolder, WindowGroup* lpGroup, int32_t nHideMode, TArgs... args);
};

// The working vector of the file-path list, seen as a set of paths (equal by
// lstrcmpA, so case-sensitive).
class FileNameList {
public:
    explicit FileNameList(CheckedVector<StringEx>& cgPaths) : m_cgPaths(cgPaths) {}
    // FALSE when the path is already there; else appended.
    BOOL AddUnique(const StringEx& strPath);
    // AddUnique of each path in order; TRUE when one at least was appended.
    BOOL AddUniqueAll(const CheckedVector<StringEx>& cgPaths);
    BOOL Contains(StringEx strPath) const;

private:
    CheckedVector<StringEx>& m_cgPaths;
};

template <>
void RecordListCtrl<StringEx>::AppendData(const StringEx& strPath, BOOL bUnique);
template <>
void RecordListCtrl<StringEx>::AppendData(const CheckedVector<StringEx>& cgPaths, BOOL bUnique);
template <>
void RecordListCtrl<StringEx>::ClearData();

#include "editor/recordlist/RecordListCtrlImpl.h"
