// The file-path list of the bitmap converter: unique appends and emptying.
#include "editor/recordlist/RecordListCtrl.h"

// This is a linear scan, so each check costs one comparison per stored path.
BOOL FileNameList::Contains(StringEx strPath) const
{
    for (int32_t i = 0; i < m_cgPaths.Count(); ++i)
        if (m_cgPaths[i].Equals(strPath)) return TRUE;
    return FALSE;
}

BOOL FileNameList::AddUnique(const StringEx& strPath)
{
    // A duplicate leaves the vector unchanged and returns FALSE.
    if (Contains(strPath)) return FALSE;
    m_cgPaths.push_back(strPath);
    return TRUE;
}

BOOL FileNameList::AddUniqueAll(const CheckedVector<StringEx>& cgPaths)
{
    // With {a} stored and input {a, b, b}, a is refused, the first b appended and the second b
    // refused, giving TRUE.
    BOOL bAdded = FALSE;
    for (int32_t i = 0; i < cgPaths.Count(); ++i)
        if (AddUnique(cgPaths[i])) bAdded = TRUE;
    return bAdded;
}

template <>
void RecordListCtrl<StringEx>::AppendData(const StringEx& strPath, BOOL bUnique)
{
    if (!m_lpWorkVector) return;
    // The temporary FileNameList holds the working vector by reference, so the append lands in the
    // vector itself.
    if (bUnique) FileNameList(*m_lpWorkVector).AddUnique(strPath);
    else m_lpWorkVector->push_back(strPath);
    // Appended rows go at the end, so the saved selection's row numbers still name the same
    // elements.
    ReadSelection();
    Refresh();
    RestoreSelection();
}

template <>
void RecordListCtrl<StringEx>::AppendData(const CheckedVector<StringEx>& cgPaths, BOOL bUnique)
{
    if (!m_lpWorkVector) return;
    if (bUnique) {
        FileNameList(*m_lpWorkVector).AddUniqueAll(cgPaths);
    } else {
        const int32_t nOld = m_lpWorkVector->Count();
        // This grows the vector once, then fills the new tail from nOld on.
        m_lpWorkVector->Resize(nOld + cgPaths.Count());
        for (int32_t i = 0; i < cgPaths.Count(); ++i) (*m_lpWorkVector)[nOld + i] = cgPaths[i];
    }
    ReadSelection();
    Refresh();
    RestoreSelection();
}

template <>
void RecordListCtrl<StringEx>::ClearData()
{
    // The elements before m_nFirstIndex are never shown and are kept; with first index 1 and five
    // elements, one remains.
    if (m_lpWorkVector && m_lpWorkVector->Count() > m_nFirstIndex) m_lpWorkVector->Resize(m_nFirstIndex);
    ReadSelection();
    Refresh();
    RestoreSelection();
}
