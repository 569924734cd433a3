// The combo box bound to a field, on a real drop-down list: the value mapping, the fill
// from text tables and vectors keeping the value, the minimum offset and the faults of
// a conversion table.
#include <windows.h>

#include <gtest/gtest.h>

#include "editor/controls/BoundCombo.h"
#include "library/core/Log.h"
#include "tests/editor/EditorControlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ScriptedDialog;

const char* const ABC[] = {"A", "B", "C", ""};

// CB_GETCURSEL gives CB_ERR, which is -1, when no item is selected, so the tests compare against
// -1 for an empty selection.
LRESULT Sel(HWND h)
{
    return SendMessageA(h, CB_GETCURSEL, 0, 0);
}

LRESULT Count(HWND h)
{
    return SendMessageA(h, CB_GETCOUNT, 0, 0);
}

// The zeroed 64-byte buffer must hold the item text and its terminator; the items used in these
// tests fit easily.
std::string ItemText(HWND h, int i)
{
    char buf[64] = {};
    SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// With minimum 1, a value v sits at position v - 1: value 2 shows item 1 ("B"), position 2 stores
// 3, and no selection stores 1 - 1 = 0.
TEST(BoundComboTest, ValuesMapToItemsFromTheMinimum)
{
    int32_t value = 2;
    ControlGroup<BoundCombo<int32_t>> combo;
    // The last argument is the minimum, the value carried by the first item; ABC stops at its
    // empty entry, so the list holds three items.
    combo.m_Desc.Set(IDC_E_COMBO, &value, ABC, 1);
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&combo); },
                              [&](ScriptedDialog& d) {
                                  BoundCombo<int32_t>& c = combo.m_Ctrl;
                                  HWND h = c.m_hWnd;
                                  EXPECT_EQ(Count(h), 3);
                                  d.LoadControls();
                                  EXPECT_EQ(Sel(h), 1);  // B
                                  SendMessageA(h, CB_SETCURSEL, 2, 0);
                                  d.StoreControls();
                                  EXPECT_EQ(value, 3);
                                  // WPARAM -1 clears the selection, so the store that follows has
                                  // no position to convert.
                                  SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                                  d.StoreControls();
                                  EXPECT_EQ(value, 0);  // nothing selected: min - 1
                                  // Value 9 maps to position 8, past the three items, so the load
                                  // leaves nothing selected.
                                  value = 9;
                                  d.LoadControls();
                                  EXPECT_EQ(Sel(h), -1);
                                  // A refill with no selection lands on position 0, so GetCurData
                                  // reports 1 while the bound field still holds 9.
                                  c.SetItems(ABC);  // the lost value comes back to the first item
                                  EXPECT_EQ(Sel(h), 0);
                                  EXPECT_EQ(c.GetCurData(), 1);
                                  EXPECT_EQ(value, 9);  // only a store writes the field
                                  // Value 3 is position 3 - 1 = 2. The refill below finds that
                                  // position among the new items and keeps it.
                                  c.SetCurData(3);
                                  EXPECT_EQ(Sel(h), 2);
                                  c.SetItems(ABC);  // a value that still exists stays
                                  EXPECT_EQ(Sel(h), 2);
                                  // DataToPos subtracts the minimum (1 - 1 = 0). PosToData adds it
                                  // back, so -1 + 1 = 0.
                                  EXPECT_EQ(c.DataToPos(1), 0);
                                  EXPECT_EQ(c.PosToData(-1), 0);
                                  d.End(IDOK);
                              });
}

TEST(BoundComboTest, TextTablesStopAtTheirFirstEmptyOrNullEntryVectorsDoNot)
{
    // xyz stops at its first empty text and pq at its null, which leaves two items each. The
    // vector keeps its empty element as an item of its own.
    const char* const xyz[] = {"X", "Y", "", "Z", ""};
    const char* const pq[] = {"P", "Q", nullptr};
    CheckedVector<StringEx> vec;
    vec.push_back("甲");
    vec.push_back("");
    vec.push_back("丙");
    int16_t value = 1;
    ControlGroup<BoundCombo<int16_t>> combo;
    // Minimum 4 puts X at value 4 and Y at value 5. SetCurData(5) below selects position 1, and
    // the refill from the same table keeps it.
    combo.m_Desc.Set(IDC_E_COMBO, &value, xyz, 4);
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&combo); },
                              [&](ScriptedDialog& d) {
                                  BoundCombo<int16_t>& c = combo.m_Ctrl;
                                  HWND h = c.m_hWnd;
                                  EXPECT_EQ(Count(h), 2);
                                  c.SetCurData(5);
                                  c.SetItems(xyz);
                                  EXPECT_EQ(c.GetCurData(), 5);  // within min and min + 1
                                  c.SetItems(pq);
                                  EXPECT_EQ(Count(h), 2);
                                  EXPECT_EQ(c.ItemCount(), 2);
                                  // Filling from a vector switches the bound source: the text
                                  // pointer becomes null and the vector pointer is kept, which
                                  // RefillItems reads again later.
                                  c.SetItems(&vec);
                                  EXPECT_EQ(Count(h), 3);
                                  EXPECT_EQ(ItemText(h, 0), "甲");
                                  EXPECT_EQ(ItemText(h, 1), "");
                                  EXPECT_EQ(ItemText(h, 2), "丙");
                                  EXPECT_EQ(c.m_lpItemTexts, nullptr);
                                  EXPECT_EQ(c.m_lpItemVector, &vec);
                                  // A value above the items ends on the last one.
                                  vec.resize(1);
                                  // The list still has three items, so 6 - 4 = 2 selects the last
                                  // one.
                                  c.SetCurData(6);
                                  EXPECT_EQ(Sel(h), 2);
                                  // RefillItems reads the bound vector again, now one element
                                  // long. Value 6 lies above the only item, which carries value 4,
                                  // so the selection drops to position 0.
                                  c.RefillItems();
                                  EXPECT_EQ(Count(h), 1);
                                  EXPECT_EQ(Sel(h), 0);
                                  d.End(IDOK);
                              });
}

// Value 3 at minimum 1 selects position 2. After SetMin(5) the field, now below the minimum,
// becomes 5, and the selection stays on position 2, so GetCurData gives 5 + 2 = 7.
TEST(BoundComboTest, SetMinRaisesTheFieldAndKeepsThePosition)
{
    int16_t value = 3;
    ControlGroup<BoundCombo<int16_t>> combo;
    combo.m_Desc.Set(IDC_E_COMBO, &value, ABC, 1);
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&combo); },
                              [&](ScriptedDialog& d) {
                                  d.LoadControls();
                                  EXPECT_EQ(Sel(combo.m_Ctrl.m_hWnd), 2);
                                  combo.m_Ctrl.SetMin(5);
                                  EXPECT_EQ(value, 5);
                                  EXPECT_EQ(Count(combo.m_Ctrl.m_hWnd), 3);
                                  EXPECT_EQ(Sel(combo.m_Ctrl.m_hWnd), 2);
                                  EXPECT_EQ(combo.m_Ctrl.GetCurData(), 7);
                                  d.End(IDOK);
                              });
}

// The conversion table maps positions to stored values: position 0 stores 10 and position 1 stores
// -5. A value missing from the table, or a position past its end, gives -1.
TEST(BoundComboTest, ConversionTableFaultsAreReportedOnlyWithDebugOutput)
{
    kstest::TempDir dir;
    CheckedVector<int8_t> table;
    table.push_back(10);
    table.push_back(-5);
    int8_t value = -5;
    for (int nDebug = 0; nDebug < 2; ++nDebug) {
        ControlGroup<BoundCombo<int8_t>> combo;
        // Minimum 0 and a table: value -5 is found at table index 1, which becomes the selection
        // that the load should show.
        combo.m_Desc.Set(IDC_E_COMBO, &value, ABC, 0);
        combo.m_Desc.lpConvTable = &table;
        EcLogSetup(nDebug, "EC_Test.txt");
        // The captured boxes are cleared on each pass, so the check after the dialog counts only
        // the boxes this pass raised.
        kstest::MessageBoxLog::Get().Clear();
        kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&combo); },
                                  [&](ScriptedDialog& d) {
                                      BoundCombo<int8_t>& c = combo.m_Ctrl;
                                      d.LoadControls();
                                      EXPECT_EQ(Sel(c.m_hWnd), 1);
                                      // 7 is not in the table, yet only the failing PosToData and
                                      // Adjust appear in the expected boxes, so this miss raises
                                      // no box.
                                      EXPECT_EQ(c.DataToPos(7), -1);
                                      EXPECT_EQ(c.PosToData(0), 10);
                                      EXPECT_EQ(c.PosToData(2), -1);
                                      c.Adjust();
                                      d.End(IDOK);
                                  });
        // The box texts are collected in the order they were shown, and the comparison below
        // depends on that order.
        std::vector<std::string> texts;
        for (const auto& box : kstest::MessageBoxLog::Get().Boxes()) texts.push_back(box.text);
        if (nDebug) {
            EXPECT_EQ(texts, (std::vector<std::string>{"コンボボックスのPosToDataに失敗！",
                                                       "Adjust Err 変換テーブルポインタには未対応です"}));
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
    EcLogSetup(0, "EC_Test.txt");
    int16_t wide = 1;
    // A two-element table, both entries 1, bound to a 16-bit field. It checks that SetMin with a
    // table also reports and leaves the field alone.
    CheckedVector<int16_t> wideTable(2, 1);
    ControlGroup<BoundCombo<int16_t>> wideCombo;
    wideCombo.m_Desc.Set(IDC_E_COMBO, &wide, ABC, 0);
    wideCombo.m_Desc.lpConvTable = &wideTable;
    EcLogSetup(1, "EC_Test.txt");
    kstest::MessageBoxLog::Get().Clear();
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&wideCombo); },
                              [&](ScriptedDialog& d) {
                                  wideCombo.m_Ctrl.SetMin(5);
                                  d.End(IDOK);
                              });
    EcLogSetup(0, "EC_Test.txt");
    // The dialog only calls SetMin, so exactly one box is expected.
    ASSERT_EQ(kstest::MessageBoxLog::Get().Boxes().size(), 1u);
    EXPECT_EQ(kstest::MessageBoxLog::Get().Boxes()[0].text, "SetMin Err 変換テーブルポインタには未対応です");
    EXPECT_EQ(wide, 1);  // unchanged
}

// A stored value that no item shows (a condition on stage variable 300 where the
// stage names 6 variables) is kept through load, refill and store until the user
// picks an item; without the flag the same store loses it.
TEST(BoundComboTest, TheKeepFlagKeepsAValueOutsideTheItemsUntilTheUserPicks)
{
    // Six empty names at minimum 1 cover values 1 to 6. Value 300 would be position 299, so the
    // load selects nothing.
    CheckedVector<StringEx> names(6);
    for (int32_t nKeep = 0; nKeep < 2; ++nKeep) {
        int16_t value = 300;
        ControlGroup<BoundCombo<int16_t>> combo;
        // The last argument is the keep flag; the loop runs once without it and once with it.
        combo.m_Desc.SetVector(IDC_E_COMBO, &value, &names, 1, nKeep);
        kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&combo); },
                                  [&](ScriptedDialog& d) {
                                      BoundCombo<int16_t>& c = combo.m_Ctrl;
                                      HWND h = c.m_hWnd;
                                      d.LoadControls();
                                      EXPECT_EQ(Sel(h), -1);
                                      if (!nKeep) {
                                          d.StoreControls();
                                          EXPECT_EQ(value, 0);  // min - 1: lost
                                          d.End(IDOK);
                                          return;
                                      }
                                      EXPECT_TRUE(c.IsKeptValue());
                                      EXPECT_EQ(c.GetCurData(), 300);
                                      // With eight names the value 300 is still out of range, so
                                      // the refill leaves the selection empty and the kept value
                                      // survives.
                                      names.Resize(8);
                                      c.SetItems(&names);  // a refill does not move it
                                      EXPECT_EQ(Sel(h), -1);
                                      d.StoreControls();    // OK
                                      EXPECT_EQ(value, 300);
                                      // The user picks the third item.
                                      SendMessageA(h, CB_SETCURSEL, 2, 0);
                                      // CB_SETCURSEL sends no CBN_SELCHANGE, so the test sends the
                                      // notification to the dialog itself, as a user's pick would.
                                      // That is what clears the kept state.
                                      SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_E_COMBO, CBN_SELCHANGE),
                                                   reinterpret_cast<LPARAM>(h));
                                      EXPECT_FALSE(c.IsKeptValue());
                                      d.StoreControls();
                                      // Position 2 plus minimum 1 stores 3.
                                      EXPECT_EQ(value, 3);
                                      // A value the items show is selected; one they do not is kept again.
                                      c.SetCurData(5);
                                      // 5 - 1 = 4 is within the eight items, so it is selected and
                                      // not kept.
                                      EXPECT_EQ(Sel(h), 4);
                                      c.SetCurData(-7);
                                      // -7 - 1 = -8 lies below the items, so nothing is selected
                                      // and the value is held. The Adjust below leaves GetCurData
                                      // at -7.
                                      EXPECT_EQ(Sel(h), -1);
                                      c.Adjust();
                                      EXPECT_EQ(c.GetCurData(), -7);
                                      d.End(IDOK);
                                  });
        // After the dialog the field holds whatever the last store wrote: 3 from the user's pick
        // with the flag, and the lost value 0 without it.
        EXPECT_EQ(value, nKeep ? 3 : 0);
    }
}

}  // namespace
