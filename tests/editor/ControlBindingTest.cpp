// Attaching groups of controls to a dialog and finding them again by id, the numbered
// name lists of combo boxes, the handler tables of data pages, stepping a page through
// its records, the owning holder of modal dialogs and the window group's sheet list.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "datamodel/GValInfoEntry.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/ControlHandlerEntry.h"
#include "editor/controls/ControlLookup.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/LabelControl.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/RecordStepping.h"
#include "editor/controls/ValueEditCtrl.h"
#include "library/core/Log.h"
#include "library/window/RectSize.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/EditorControlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ScriptedDialog;

// Listed attaches add each control to m_cgControls, and unlisted attaches add none. A lookup by a
// repeated id returns the first group that has it.
TEST(ControlBindingTest, ListedAndUnlistedAttachAndLookupsById)
{
    int32_t a = 1;
    int32_t b = 2;
    CheckedVector<ControlGroup<ValueEditCtrl<int32_t>>> edits;
    edits.Resize(3);
    edits[0].m_Desc.Set(IDC_E_NUMBER, &a, 0, 9, 0, 1);
    // This binds the same dialog window as edits[0]; FindControlById below must still return
    // edits[0].
    edits[1].m_Desc.Set(IDC_E_NUMBER, &b, 0, 9, 0, 1);  // the same id again
    edits[2].m_Desc.Set(IDC_E_VALUE, &b, 0, 9, 0, 1);
    CheckedVector<ControlGroup<LabelControl>> labels;
    labels.Resize(1);
    labels[0].m_Desc.Set(IDC_E_LABEL);
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) {
            d.AttachControls(&edits);
            d.AttachControlsUnlisted(&labels);
        },
        [&](ScriptedDialog& d) {
            ASSERT_EQ(d.m_cgControls.Count(), 3);
            EXPECT_EQ(d.m_cgControls[2], &edits[2].m_Ctrl);
            EXPECT_EQ(FindControlById(&edits, IDC_E_NUMBER), &edits[0].m_Ctrl);
            EXPECT_EQ(FindControlById(&edits, IDC_E_VALUE), &edits[2].m_Ctrl);
            EXPECT_EQ(FindControlById(&labels, IDC_E_LABEL), &labels[0].m_Ctrl);
            EnableControlById(&edits, IDC_E_VALUE, FALSE);
            EXPECT_FALSE(IsWindowEnabled(edits[2].m_Ctrl.m_hWnd));
            ShowControlById(&labels, IDC_E_LABEL, FALSE);
            EXPECT_FALSE(labels[0].m_Ctrl.HasStyle(WS_VISIBLE));
            ShowControlById(&labels, IDC_E_LABEL, TRUE);
            EXPECT_TRUE(labels[0].m_Ctrl.HasStyle(WS_VISIBLE));
            // Attached again unlisted (a page bound to another record): still three.
            d.AttachControlsUnlisted(&edits);
            EXPECT_EQ(d.m_cgControls.Count(), 3);
            d.AttachOne(&labels[0]);
            EXPECT_EQ(d.m_cgControls.Count(), 4);
            d.End(IDOK);
        });
}

TEST(ControlBindingTest, AMissingIdEndsTheEditorAndShowsItsBoxOnlyWithDebugOutput)
{
    kstest::TempDir dir;
    // The report log is created once, before the loop, so both passes append to the same file that
    // is read at the end.
    ReportLogCreate("Report_Editor.txt");
    CheckedVector<ControlGroup<LabelControl>> labels;
    labels.Resize(1);
    // The only label has id 5, so looking up 1234 fails in both passes.
    labels[0].m_Ctrl.m_wId = 5;
    for (int nDebug = 0; nDebug < 2; ++nDebug) {
        SCOPED_TRACE(nDebug);
        // The probe stands in as the main window, and a fresh one is made on each pass because the
        // previous pass's window has already been closed.
        kstest::MainWindowProbe probe;
        EcLogSetup(nDebug, "EC_Test.txt");
        kstest::MessageBoxLog::Get().Clear();
        EXPECT_EQ(FindControlById(&labels, 1234), nullptr);
        // After these two lookups with a missing id the probe window no longer exists, with or
        // without debug output. Only the boxes depend on nDebug.
        EnableControlById(&labels, 1234, TRUE);
        EXPECT_FALSE(IsWindow(probe.Handle()));
        const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
        if (nDebug) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, "コントロールID 【1234】 が見つかりません！");
            EXPECT_EQ(boxes[0].caption, "エラー");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    EcLogSetup(0, "EC_Test.txt");
    // Either way the report log keeps why the Editor ended.
    char buf[512] = {};
    FILE* fp = std::fopen("Report_Editor.txt", "rb");
    ASSERT_NE(fp, nullptr);
    std::fread(buf, 1, sizeof buf - 1, fp);
    std::fclose(fp);
    EXPECT_NE(std::string(buf).find("コントロールID 【1234】 が見つかりません！"), std::string::npos);
}

// Each kind matches only the id it was set with together with its one change code. Bitmaps, labels
// and trackbars match no code at all.
TEST(ControlHandlerEntryTest, MatchesTheChangeNotificationOfEachKind)
{
    struct Row {
        int32_t nKind;
        WORD wCode;
        BOOL bMatch;
    };
    const Row rows[] = {
        {CTRL_KIND_BUTTON, BN_CLICKED, TRUE},        {CTRL_KIND_BUTTON, BN_DBLCLK, FALSE},
        {CTRL_KIND_CHECK, BN_CLICKED, TRUE},         {CTRL_KIND_CHECK, 1, FALSE},
        {CTRL_KIND_VALUE_EDIT, EN_CHANGE, TRUE},     {CTRL_KIND_VALUE_EDIT, EN_UPDATE, FALSE},
        {CTRL_KIND_EDIT, EN_CHANGE, TRUE},           {CTRL_KIND_EDIT, EN_KILLFOCUS, FALSE},
        {CTRL_KIND_COMBO, CBN_SELCHANGE, TRUE},      {CTRL_KIND_COMBO, 0, FALSE},
        {CTRL_KIND_LIST, LBN_SELCHANGE, TRUE},       {CTRL_KIND_LIST, LBN_KILLFOCUS, FALSE},
        {CTRL_KIND_BITMAP, 0, FALSE},                {CTRL_KIND_BITMAP, 1, FALSE},
        {CTRL_KIND_LABEL, 0, FALSE},                 {CTRL_KIND_TRACKBAR, 0, FALSE},
    };
    struct Handlers {
        int nCalls = 0;
        void Count() { ++nCalls; }
    };
    for (const Row& r : rows) {
        ControlHandlerEntry<Handlers> entry;
        entry.Set(r.nKind, 1500, &Handlers::Count);
        EXPECT_EQ(entry.Matches(MAKEWPARAM(1500, r.wCode)), r.bMatch) << r.nKind << " " << r.wCode;
        EXPECT_FALSE(entry.Matches(MAKEWPARAM(1501, r.wCode)));
    }
    // The first matching row runs, and only it.
    Handlers h;
    // Rows 1 and 2 are duplicates. A single call returning TRUE with the count at 1 shows that the
    // search stops at the first match.
    ControlHandlerEntry<Handlers> table[3];
    table[0].Set(CTRL_KIND_COMBO, 10, &Handlers::Count);
    table[1].Set(CTRL_KIND_BUTTON, 11, &Handlers::Count);
    table[2].Set(CTRL_KIND_BUTTON, 11, &Handlers::Count);
    EXPECT_TRUE(RunControlHandler(&h, table, 3, MAKEWPARAM(11, BN_CLICKED)));
    EXPECT_EQ(h.nCalls, 1);
    // Id 10 exists but belongs to a combo, which waits for CBN_SELCHANGE, so BN_CLICKED matches no
    // row and no handler runs.
    EXPECT_FALSE(RunControlHandler(&h, table, 3, MAKEWPARAM(10, BN_CLICKED)));
    EXPECT_EQ(h.nCalls, 1);
}

TEST(RecordSteppingTest, AddWrappedAndRectangleSizes)
{
    struct Row {
        int32_t v, step, min, max, result;
    };
    // Leaving the range wraps to the opposite end and does not take a remainder. 1 - 1 = 0 gives
    // max 3, 3 + 1 gives min 1, and 1 + 5 = 6 also gives 1, where a modulo would give 3.
    const Row rows[] = {{3, -1, 1, 3, 2}, {1, -1, 1, 3, 3}, {3, 1, 1, 3, 1}, {2, 1, 1, 3, 3}, {1, 5, 1, 3, 1}};
    for (const Row& r : rows) {
        int32_t v = r.v;
        EXPECT_EQ(AddWrapped(&v, r.step, r.min, r.max), r.result);
        EXPECT_EQ(v, r.result);
    }
    // Width and height count both edges: right 10 - left 10 + 1 = 1, and bottom 25 - top 20 + 1 =
    // 6.
    RECT rc = {10, 20, 10, 25};
    EXPECT_EQ(RectWidth(rc), 1);
    EXPECT_EQ(RectHeight(rc), 6);
}

TEST(NumberedNamesTest, ListsSkipTheDefaultEntryAndNumberFromOne)
{
    CheckedVector<GValInfoEntry> vars;
    vars.Resize(256);
    for (int32_t i = 0; i < 256; ++i) vars[i].m_strName = "変数" + std::to_string(i);
    CheckedVector<StringEx> names;
    // Element 0 is skipped, and each remaining name is numbered by its index, padded to three
    // digits. 256 entries give 255 names, from "001" to "255".
    BuildNumberedNameListSkipFirst(&names, &vars);
    ASSERT_EQ(names.Count(), 255);
    EXPECT_STREQ(names[0].SafeCStr(), "001 変数1");
    EXPECT_STREQ(names[254].SafeCStr(), "255 変数255");
    CheckedVector<cEdItem> items;
    items.Resize(1001);
    items[1000].m_strName = "最後";
    // Index 1000 needs four digits, so the number is not cut to three; a one-element list gives no
    // names at all.
    BuildNumberedNameListSkipFirst(&names, &items);
    ASSERT_EQ(names.Count(), 1000);
    EXPECT_STREQ(names[999].SafeCStr(), "1000 最後");
    items.Resize(1);
    BuildNumberedNameListSkipFirst(&names, &items);
    EXPECT_EQ(names.Count(), 0);

    // Given to a combo bound with minimum offset 1: the value is the record's number.
    items.Resize(4);
    items[2].m_strName = "二";
    int16_t value = 2;
    CheckedVector<ControlGroup<BoundCombo<int16_t>>> combos;
    combos.Resize(1);
    // The vector is left null here; SetComboNumberedNames fills shown from items and hands it to
    // the combo with that id.
    combos[0].m_Desc.SetVector(IDC_E_COMBO, &value, nullptr, 1);
    CheckedVector<StringEx> shown;
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachControls(&combos); },
                              [&](ScriptedDialog& d) {
                                  SetComboNumberedNames(&combos, IDC_E_COMBO, &shown, &items);
                                  d.LoadControls();
                                  HWND h = combos[0].m_Ctrl.m_hWnd;
                                  EXPECT_EQ(SendMessageA(h, CB_GETCOUNT, 0, 0), 3);
                                  // Four items give three names. With minimum 1, value 2 selects
                                  // position 1, which is the name of items[2].
                                  EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 1);
                                  EXPECT_EQ(kstest::WindowText(h), "002 二");
                                  d.End(IDOK);
                              });
}

// A data page over a list of records: one value edit shows the working copy's number.
struct Record {
    int32_t nValue = 0;
};
class SteppingPage : public ScriptedDialog {
public:
    SteppingPage() : ScriptedDialog(IDD_CONTROLS) {}
    CheckedVector<Record>& RecordVector() { return m_Records; }
    Record& WorkingCopy() { return m_Work; }
    // The page edits a copy of the record, not the record itself, and the edit is rebound to that
    // copy. Once the window exists, the rebind is unlisted so the list keeps one entry.
    void BindToRecord(Record* lpRecord)
    {
        m_Work = *lpRecord;
        m_cgEdits[0].m_Desc.Set(IDC_E_NUMBER, &m_Work.nValue, 0, 999, 0, 1);
        if (m_hWnd) AttachControlsUnlisted(&m_cgEdits);
        ++m_nBinds;
    }
    // Only paints are counted here, so the test can see that a step asks the page to redraw.
    void OnPaint() override { ++m_nPaintsByStep; }

    CheckedVector<Record> m_Records;
    Record m_Work;
    CheckedVector<ControlGroup<ValueEditCtrl<int32_t>>> m_cgEdits{1};
    int m_nBinds = 0;
    int m_nPaintsByStep = 0;
};

TEST(RecordSteppingTest, StepsWrapPastTheEndsAndWriteTheShownValuesBack)
{
    // Three records at indices 0 to 2. The steps below move only between 1 and 2, so record 0 is
    // never shown.
    SteppingPage page;
    page.m_Records.Resize(3);
    page.m_Records[1].nValue = 11;
    page.m_Records[2].nValue = 22;
    Record* lpCurrent = &page.m_Records[2];
    int32_t nIndex = 2;
    // This first bind happens before the window exists, so only m_Desc is set; it counts as the
    // first of the three binds checked at the end.
    page.BindToRecord(lpCurrent);
    ControlGroup<LabelControl> number;
    number.m_Desc.Set(IDC_E_LABEL);
    std::vector<std::string> labels;
    page.m_fnInit = [&](ScriptedDialog& d) {
        d.AttachControls(&page.m_cgEdits);
        number.Attach(&d);
        d.LoadControls();
    };
    page.m_fnStep = [&](ScriptedDialog& d) {
        HWND h = page.m_cgEdits[0].m_Ctrl.m_hWnd;
        // The edit's text is replaced with 25, and the step below writes that back into records[2]
        // before it leaves the record.
        kstest::EmptyField(h);
        kstest::TypeChars(h, "25");
        // Index 2 + 1 = 3 passes the last index 2 and wraps to 1. The label is given, so it shows
        // the new number.
        StepEditedRecord(&lpCurrent, &nIndex, 1, &page, &number.m_Ctrl);  // past the last: to 1
        labels.push_back(kstest::WindowText(number.m_Ctrl.m_hWnd));
        EXPECT_EQ(kstest::WindowText(h), "11");
        // Index 1 - 1 = 0 falls below 1 and wraps to 2. The edit shows 25, the value written back
        // by the first step.
        StepEditedRecord(&lpCurrent, &nIndex, -1, &page, nullptr);  // below 1: to the last
        EXPECT_EQ(kstest::WindowText(h), "25");
        d.End(IDOK);
    };
    EXPECT_EQ(page.Run(), IDOK);
    EXPECT_EQ(page.m_Records[2].nValue, 25);
    EXPECT_EQ(page.m_Records[0].nValue, 0);  // never shown
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(lpCurrent, &page.m_Records[2]);
    EXPECT_EQ(labels, (std::vector<std::string>{"No.1"}));
    EXPECT_EQ(page.m_nPaintsByStep >= 2, true);
    EXPECT_EQ(page.m_nBinds, 3);

    // A list of fewer than two records is not stepped.
    SteppingPage lone;
    lone.m_Records.Resize(1);
    Record* lpLone = &lone.m_Records[0];
    int32_t nLone = 0;
    StepEditedRecord(&lpLone, &nLone, 1, &lone, nullptr);
    EXPECT_EQ(nLone, 0);
    EXPECT_EQ(lone.m_nBinds, 0);
}

class CountedDialog : public DialogBase {
public:
    explicit CountedDialog(int* lpDeleted) : m_lpDeleted(lpDeleted) {}
    // Each destruction is counted through the pointer, so the test can tell how many times the
    // dialog was deleted.
    ~CountedDialog() override { ++*m_lpDeleted; }
    int* m_lpDeleted;
};

TEST(DialogHolderTest, SafeDeleteDeletesOnceAndTheHolderFreesWhatIsLeft)
{
    int nDeleted = 0;
    {
        DialogHolder holder;
        // Deleting through a null pointer does nothing, and a second SafeDelete after the pointer
        // is cleared adds no second deletion.
        SafeDelete(&holder.m_lpDialog);  // null: nothing
        holder.m_lpDialog = new CountedDialog(&nDeleted);
        SafeDelete(&holder.m_lpDialog);
        EXPECT_EQ(holder.m_lpDialog, nullptr);
        SafeDelete(&holder.m_lpDialog);
        EXPECT_EQ(nDeleted, 1);
        // This dialog is left in the holder; the holder's destructor at the closing brace must
        // delete it, which brings the count to 2.
        holder.m_lpDialog = new CountedDialog(&nDeleted);
    }
    EXPECT_EQ(nDeleted, 2);
}

TEST(SheetListTest, DataWindowsAppendToTheSheetList)
{
    WindowGroup group;
    int nHolderA = 0;
    int nHolderB = 0;
    HWND hSheet = reinterpret_cast<HWND>(0x10);
    PropertySheetWindow* lpA = reinterpret_cast<PropertySheetWindow*>(&nHolderA);
    PropertySheetWindow* lpB = reinterpret_cast<PropertySheetWindow*>(&nHolderB);
    // Each call appends one entry in call order. When the third argument is left out, the entry's
    // window pointer is null.
    group.RegisterDataWindow(lpA, &nHolderA, &hSheet);
    group.RegisterDataWindow(lpB, &nHolderB);
    ASSERT_EQ(group.m_cgSheets.Count(), 2);
    EXPECT_EQ(group.m_cgSheets[0].lpSheet, lpA);
    EXPECT_EQ(group.m_cgSheets[0].lpHolder, &nHolderA);
    EXPECT_EQ(group.m_cgSheets[0].lpWnd, &hSheet);
    EXPECT_EQ(group.m_cgSheets[1].lpSheet, lpB);
    EXPECT_EQ(group.m_cgSheets[1].lpWnd, nullptr);
}

}  // namespace
