#pragma once
// A fixture of two frame lists on the owner dialog's real list boxes: the extended-
// selection list (numbered off, terminator row) and the single-selection list. Each
// element is marked by its frame number (100 + its place when filled), so a test reads
// which elements a list holds and in what order.
#include <gtest/gtest.h>

#include <vector>

#include "editor/recordlist/RecordListRowTexts.h"
#include "tests/editor/recordlist/RecordListTestSupport.h"

namespace kstest {

class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Owner.Create());
        StandInEditor::s_nResult = 1;
        StandInEditor::s_fnBeforeEnd = nullptr;
        StandInEditor::s_nOpened = 0;
    }
    void TearDown() override { StandInEditor::s_fnBeforeEnd = nullptr; }

    static AnimeFrameRecord Frame(int nMark)
    {
        AnimeFrameRecord r;
        r.m_nFrame = nMark;
        r.m_nTime = 1;
        return r;
    }
    static void Fill(CheckedVector<AnimeFrameRecord>& v, int n)
    {
        v.clear();
        for (int i = 0; i < n; ++i) v.push_back(Frame(100 + i));
    }
    static std::vector<int> Marks(const CheckedVector<AnimeFrameRecord>& v)
    {
        std::vector<int> marks;
        for (const AnimeFrameRecord& r : v) marks.push_back(r.m_nFrame);
        return marks;
    }
    // The multiple-selection list over m_Work: n elements, limits and first index as given.
    RecordListCtrl<AnimeFrameRecord>& AttachMulti(int n, int nMin = 1, int nMax = 99, int nFirst = 0, int nTerm = 1,
                                                  AnimeFrameRecord* lpEdit = nullptr)
    {
        Fill(m_Work, n);
        m_cgMulti.m_Desc.Set(IDC_L_MULTI, nullptr, &m_Work, lpEdit ? lpEdit : &m_Edit, TRUE, AnimeFrameRowText,
                             FALSE, nMin, nMax, nFirst, nTerm, FALSE);
        m_Owner.AttachOne(&m_cgMulti);
        return m_cgMulti.m_Ctrl;
    }
    RecordListCtrl<AnimeFrameRecord>& AttachSingle(int n, int nMin = 1, int nMax = 99, int nTerm = 1,
                                                   BOOL bAllowNoSel = FALSE)
    {
        Fill(m_Work2, n);
        m_cgSingle.m_Desc.Set(IDC_L_SINGLE, nullptr, &m_Work2, &m_Edit2, FALSE, AnimeFrameRowText, FALSE, nMin,
                              nMax, 0, nTerm, bAllowNoSel);
        m_Owner.AttachOne(&m_cgSingle);
        return m_cgSingle.m_Ctrl;
    }
    // Rows selected the way the user does it in the list box, then read by the list.
    void UserSelects(RecordListCtrl<AnimeFrameRecord>& list, std::vector<int> rows, int nCaret)
    {
        SendMessageA(list.m_hWnd, LB_SETSEL, FALSE, -1);
        for (int r : rows) SendMessageA(list.m_hWnd, LB_SETSEL, TRUE, r);
        SendMessageA(list.m_hWnd, LB_SETCARETINDEX, nCaret, 0);
        list.ReadSelection();
    }
    HWND Multi() const { return m_Owner.Item(IDC_L_MULTI); }
    HWND Single() const { return m_Owner.Item(IDC_L_SINGLE); }

    EditorVector<AnimeFrameRecord> m_Work;
    EditorVector<AnimeFrameRecord> m_Work2;
    AnimeFrameRecord m_Edit;
    AnimeFrameRecord m_Edit2;
    RecordListGroup<AnimeFrameRecord> m_cgMulti;
    RecordListGroup<AnimeFrameRecord> m_cgSingle;
    ListOwner m_Owner;  // last: its window goes before the lists
};

}  // namespace kstest
