#pragma once
// BoundCombo: a drop-down list bound to an integer field (int8, int16 or int32). Item p
// stands for the value nMin + p, or, with a conversion table, for the table's entry p.
// The items come from one of two sources: a text table of the project (an array of
// texts ended by an empty or null entry) or a vector of texts (every element an item,
// empty ones included). Filling the items again keeps the selected value where it still
// exists, else selects the nearest end.
//
// With the keep flag a value that no item shows (a stored index past a list that has
// since shrunk, a variable beyond the names) shows as no selection and is kept: it is
// stored back and survives a refill, until the user picks an item or the program sets
// a value that an item shows.
#include <windows.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/MessageBox.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

template <class T>
struct ComboDesc {
    int32_t nId;
    T* lpData;
    const char* const* lpItemTexts;
    CheckedVector<StringEx>* lpItemVector;
    int32_t nMin;
    CheckedVector<T>* lpConvTable;
    int32_t bKeep;  // a value outside the items is kept (see above)

    void Set(WORD wId, T* lpValue, const char* const* lpTexts, int32_t nMinimum, int32_t bKeepValue = 0)
    {
        nId = wId;
        lpData = lpValue;
        lpItemTexts = lpTexts;
        lpItemVector = nullptr;
        nMin = nMinimum;
        lpConvTable = nullptr;
        bKeep = bKeepValue;
    }
    void SetVector(WORD wId, T* lpValue, CheckedVector<StringEx>* lpTexts, int32_t nMinimum, int32_t bKeepValue = 0)
    {
        nId = wId;
        lpData = lpValue;
        lpItemTexts = nullptr;
        lpItemVector = lpTexts;
        nMin = nMinimum;
        lpConvTable = nullptr;
        bKeep = bKeepValue;
    }
};

// Number of texts of a table before its first empty or null entry.
int32_t TextTableCount(const char* const* lpTexts);

template <class T>
class BoundCombo : public BoundControl {
public:
    typedef ComboDesc<T> Desc;

    BoundCombo() { m_nKind = CTRL_KIND_COMBO; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const ComboDesc<T>& desc)
    {
        BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
        m_lpData = desc.lpData;
        m_lpItemTexts = desc.lpItemTexts;
        m_lpItemVector = desc.lpItemVector;
        m_bKeep = 0;
        m_bKept = 0;
        // The combo is still empty here, so the fill ends with the first item selected.
        if (desc.lpItemTexts) SetItems(desc.lpItemTexts);
        else if (desc.lpItemVector) SetItems(desc.lpItemVector);
        m_nMin = desc.nMin;
        m_lpConvTable = desc.lpConvTable;
        m_bKeep = desc.bKeep;
    }

    void LoadToControl() override
    {
        if (m_lpData) SetCurData(*m_lpData);
    }
    // With nothing selected this stores nMin - 1 (a kept value with the keep flag).
    void StoreFromControl() override
    {
        if (m_lpData) *m_lpData = GetCurData();
    }
    // CBN_SELCHANGE: the user picked an item, so a kept value is given up.
    void OnChange() override
    {
        if (CurSel() != -1) m_bKept = 0;
    }

    // The value shown, or the value kept.
    T GetCurData() const { return m_bKept ? m_KeptValue : PosToData(CurSel()); }
    // Selects the item that shows the value. A value no item shows clears the
    // selection (the list box would keep the old one); with the keep flag the value
    // is kept.
    void SetCurData(T value)
    {
        const int32_t nPos = DataToPos(value);
        const bool bShown = nPos >= 0 && nPos < ShownCount();
        m_bKept = m_bKeep && !bShown ? 1 : 0;
        m_KeptValue = value;
        if (m_hWnd) SendMessageA(m_hWnd, CB_SETCURSEL, bShown ? static_cast<WPARAM>(nPos) : static_cast<WPARAM>(-1), 0);
    }
    bool IsKeptValue() const { return m_bKept != 0; }

    // The position that shows the value; -1 when a conversion table lacks it.
    int32_t DataToPos(T value) const
    {
        if (!m_lpConvTable) return static_cast<int32_t>(value) - m_nMin;
        for (int32_t i = 0; i < m_lpConvTable->Count(); ++i) {
            if ((*m_lpConvTable)[i] == value) return i;
        }
        return -1;
    }
    // The value at a position (-1: no selection, nMin - 1). A position past the
    // conversion table is a configuration fault: reported, and the value -1.
    T PosToData(int32_t nPos) const
    {
        if (!m_lpConvTable || nPos == -1) return static_cast<T>(m_nMin + nPos);
        if (nPos >= 0 && nPos < m_lpConvTable->Count()) return (*m_lpConvTable)[nPos];
        DebugErrorBoxF("コンボボックスのPosToDataに失敗！");
        return static_cast<T>(-1);
    }

    void SetItems(const char* const* lpTexts)
    {
        m_lpItemTexts = lpTexts;
        m_lpItemVector = nullptr;
        FillItems();
    }
    void SetItems(CheckedVector<StringEx>* lpTexts)
    {
        m_lpItemVector = lpTexts;
        m_lpItemTexts = nullptr;
        FillItems();
    }
    void RefillItems()
    {
        static_assert(sizeof(T) >= 2, "the byte combos are never filled again");
        if (m_lpItemTexts) SetItems(m_lpItemTexts);
        else if (m_lpItemVector) SetItems(m_lpItemVector);
    }
    // Keeps the value within the items: below them the first, above them the last. A
    // kept value stays.
    void Adjust()
    {
        if (m_bKept) return;
        if (m_lpConvTable) {
            DebugErrorBoxF("Adjust Err 変換テーブルポインタには未対応です");
            return;
        }
        const int32_t nLow = m_nMin;
        const int32_t nHigh = m_nMin + ItemCount() - 1;
        const int32_t nValue = static_cast<int32_t>(GetCurData());
        if (nValue < nLow) SetCurData(static_cast<T>(nLow));
        else if (nValue > nHigh) SetCurData(static_cast<T>(nHigh));
    }
    // A new value for position 0; a bound value below it is raised to it. The selected
    // position stays where it was.
    void SetMin(int32_t nMinimum)
    {
        static_assert(sizeof(T) >= 2, "the byte combos keep their minimum");
        if (m_lpConvTable) {
            DebugErrorBoxF("SetMin Err 変換テーブルポインタには未対応です");
            return;
        }
        m_nMin = nMinimum;
        if (m_lpData && static_cast<int32_t>(*m_lpData) < nMinimum) *m_lpData = static_cast<T>(nMinimum);
        RefillItems();
    }

    int32_t ItemCount() const
    {
        if (m_lpItemTexts) return TextTableCount(m_lpItemTexts);
        return m_lpItemVector ? m_lpItemVector->Count() : 0;
    }

    T* m_lpData = nullptr;
    const char* const* m_lpItemTexts = nullptr;
    CheckedVector<StringEx>* m_lpItemVector = nullptr;
    int32_t m_nMin = 0;
    CheckedVector<T>* m_lpConvTable = nullptr;
    int32_t m_bKeep = 0;
    int32_t m_bKept = 0;  // the value is kept, no item shows it
    T m_KeptValue = 0;

private:
    // The items the control holds (its source may have changed since the last fill).
    int32_t ShownCount() const
    {
        return m_hWnd ? static_cast<int32_t>(SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : ItemCount();
    }
    int32_t CurSel() const { return m_hWnd ? static_cast<int32_t>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1; }
    void FillItems()
    {
        const T value = GetCurData();
        if (m_hWnd) {
            SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
            const int32_t nCount = ItemCount();
            for (int32_t i = 0; i < nCount; ++i) {
                const char* szText = m_lpItemTexts ? m_lpItemTexts[i] : (*m_lpItemVector)[i].SafeCStr();
                SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szText));
            }
        }
        SetCurData(value);
        Adjust();
    }
};

typedef BoundCombo<int8_t> BoundCombo8;
typedef BoundCombo<int16_t> BoundCombo16;
typedef BoundCombo<int32_t> BoundCombo32;

// Gives a combo new items whose first stands for nMin. The value shown (or kept)
// stays when an item shows it; otherwise, when bByUser (the user changed what the
// items follow), it moves to the first item, else it is kept as the keep flag says.
template <class T>
void ShowComboItems(BoundCombo<T>* lpCombo, CheckedVector<StringEx>* lpItems, int32_t nMin, bool bByUser)
{
    if (!lpCombo) return;
    const T value = lpCombo->GetCurData();
    const int32_t bKeep = lpCombo->m_bKeep;
    if (bByUser) lpCombo->m_bKeep = 0;
    // The fill reads the value by its position, which the new minimum moves: with
    // the keep flag it reads the value held here instead.
    lpCombo->m_bKept = lpCombo->m_bKeep ? 1 : 0;
    lpCombo->m_KeptValue = value;
    lpCombo->m_nMin = nMin;
    lpCombo->SetItems(lpItems);
    lpCombo->SetCurData(value);
    lpCombo->Adjust();
    lpCombo->m_bKeep = bKeep;
}
