/*
 * Checks the field tables that bind a dialog template's controls to a record's fields, each
 * against a subject made fresh for that check. For each registered table, the walk makes the
 * template's dialog and checks that each row's control is of the row's kind and that no two rows
 * share a field. It then binds the rows and runs three passes; each pass loads chosen values into
 * the controls, overwrites the fields, stores the controls, and demands the chosen values and the
 * record's bytes back. The coverage check compares field places across subjects, as a span and an
 * offset within it, and fails every registered field of a record kind that no table binds and no
 * entry lists as not edited. A further test measures each fixed drop-down item against its list.
 */
#include "tests/editor/support/FieldTableWalk.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "editor/controls/FieldBinding.h"
#include "library/window/DialogBase.h"
#include "tests/editor/support/DialogLayoutCheck.h"

namespace kstest {

// A function-local static is made on its first call, so it exists whenever any code adds a table
// to it, even another file's static initializer.
std::vector<WalkTable>& WalkTables()
{
    static std::vector<WalkTable> s_Tables;
    return s_Tables;
}

// Made the same way as the table list, for the coverage entries the third test reads.
std::vector<WalkCoverage>& WalkCoverages()
{
    static std::vector<WalkCoverage> s_Coverages;
    return s_Coverages;
}

namespace {

// The template's dialog, made modeless under a hidden window, with a dialog object
// that the controls attach to; the dialog manager alone handles its messages.
class TemplateDialog : public DialogBase {
public:
    explicit TemplateDialog(WORD wTemplateId)
    {
        // The owner is a popup made without WS_VISIBLE, so it never appears; the destructor
        // destroys the dialog before it.
        m_hOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        // Null when the template cannot be made; CheckWalkTable reports that, and the list test
        // skips the table.
        m_hWnd = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wTemplateId), m_hOwner, Proc, 0);
    }
    ~TemplateDialog() override
    {
        // The dialog object's controls are dropped first, while their windows still exist; then
        // the dialog goes, and its owner last.
        m_cgControls.clear();
        if (m_hWnd) DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        if (m_hOwner) DestroyWindow(m_hOwner);
    }

private:
    // Returning TRUE for WM_INITDIALOG lets the dialog manager give focus to the first control;
    // FALSE for every other message leaves it the default handling.
    static INT_PTR CALLBACK Proc(HWND, UINT uMsg, WPARAM, LPARAM) { return uMsg == WM_INITDIALOG ? TRUE : FALSE; }

    HWND m_hOwner = nullptr;
};

bool IsCheckBox(HWND hWnd)
{
    if (!IsClass(hWnd, "Button")) return false;
    // BS_TYPEMASK keeps only the button type, so two-state and three-state boxes pass while push
    // buttons, radio buttons and group boxes do not.
    const LONG nType = GetWindowLongA(hWnd, GWL_STYLE) & BS_TYPEMASK;
    return nType == BS_CHECKBOX || nType == BS_AUTOCHECKBOX || nType == BS_3STATE || nType == BS_AUTO3STATE;
}

// Whether the control of the row's identifier is of the row's kind; a message when not.
std::string KindMismatch(HWND hDlg, const FieldRow& row)
{
    HWND hCtrl = GetDlgItem(hDlg, row.wId);
    if (!hCtrl) return "the template has no control " + std::to_string(row.wId);
    bool bKind = false;
    switch (row.eKind) {
    case FIELD_VALUE:
    // Both a number and a text are expected in an edit control.
    case FIELD_TEXT: bKind = IsClass(hCtrl, "Edit"); break;
    case FIELD_CHECK: bKind = IsCheckBox(hCtrl); break;
    case FIELD_COMBO: bKind = IsClass(hCtrl, "ComboBox"); break;
    case FIELD_TRACKBAR: bKind = IsClass(hCtrl, TRACKBAR_CLASSA); break;
    }
    if (!bKind) return "control " + std::to_string(row.wId) + " is a " + ClassOf(hCtrl) + ", not of the row's kind";
    // An empty string means the control matches and the row names no second control.
    if (row.wSpinId == 0) return "";
    HWND hSecond = GetDlgItem(hDlg, row.wSpinId);
    // For a trackbar row the second control is an edit; for any other kind it is an up-down
    // button.
    const char* szSecond = row.eKind == FIELD_TRACKBAR ? "Edit" : UPDOWN_CLASSA;
    if (!hSecond || !IsClass(hSecond, szSecond))
        return "control " + std::to_string(row.wId) + ": no " + szSecond + " " + std::to_string(row.wSpinId);
    return "";
}

// A field's value in the widest form of its type.
struct FieldValue {
    double dNumber = 0;
    std::string strText;
};

FieldValue ReadField(const void* lpField, FieldType eType)
{
    // Each integer type and a double fit in dNumber without loss; a text goes to strText, and any
    // other type leaves both at zero and empty.
    FieldValue v;
    switch (eType) {
    case FIELD_INT8: v.dNumber = *static_cast<const int8_t*>(lpField); break;
    case FIELD_UINT8: v.dNumber = *static_cast<const uint8_t*>(lpField); break;
    case FIELD_INT16: v.dNumber = *static_cast<const int16_t*>(lpField); break;
    case FIELD_INT32: v.dNumber = *static_cast<const int32_t*>(lpField); break;
    case FIELD_DOUBLE: v.dNumber = *static_cast<const double*>(lpField); break;
    case FIELD_STRING: v.strText = *static_cast<const std::string*>(lpField); break;
    default: break;
    }
    return v;
}

void WriteField(void* lpField, FieldType eType, const FieldValue& v)
{
    switch (eType) {
    // The narrowing casts truncate toward zero; the values written here come from ReadField or
    // RowValue.
    case FIELD_INT8: *static_cast<int8_t*>(lpField) = static_cast<int8_t>(v.dNumber); break;
    case FIELD_UINT8: *static_cast<uint8_t*>(lpField) = static_cast<uint8_t>(v.dNumber); break;
    case FIELD_INT16: *static_cast<int16_t*>(lpField) = static_cast<int16_t>(v.dNumber); break;
    case FIELD_INT32: *static_cast<int32_t*>(lpField) = static_cast<int32_t>(v.dNumber); break;
    case FIELD_DOUBLE: *static_cast<double*>(lpField) = v.dNumber; break;
    case FIELD_STRING: *static_cast<std::string*>(lpField) = v.strText; break;
    default: break;
    }
}

// Step k of 0..nSteps, spread over the rows and away from the value to avoid.
int64_t PickStep(int64_t nSteps, int32_t k, int64_t nAvoid)
{
    // Multiplying by 7919 scatters consecutive rows over the range: nSteps 9 and k 3 give 23770 %
    // 10 = 0, and if 0 is the value to avoid, the step moves on to 1. With nSteps 0 the only step
    // is 0, and nothing is avoided.
    int64_t n = (static_cast<int64_t>(k) * 7919 + 13) % (nSteps + 1);
    if (n == nAvoid && nSteps > 0) n = (n + 1) % (nSteps + 1);
    return n;
}

int32_t ComboItems(BoundControl* lpControl)
{
    // Only the three integer widths of BoundCombo are tried; any other control counts as having no
    // items, which RowValue reports.
    if (auto* c = dynamic_cast<BoundCombo<int8_t>*>(lpControl)) return c->ItemCount();
    if (auto* c = dynamic_cast<BoundCombo<int16_t>*>(lpControl)) return c->ItemCount();
    if (auto* c = dynamic_cast<BoundCombo<int32_t>*>(lpControl)) return c->ItemCount();
    return 0;
}

int32_t Decimals(BoundControl* lpControl)
{
    // Any control other than a double value edit counts as having no decimals.
    auto* c = dynamic_cast<ValueEditCtrl<double>*>(lpControl);
    return c ? c->m_nDecimals : 0;
}

// The passes of the walk: values spread over the ranges, then every field at the
// top of its range (a full-length text, the last item), then at the bottom.
enum WalkPass { PASS_SPREAD, PASS_HIGH, PASS_LOW };

// The value row k shows in a pass (bScramble: another value of its range, from the
// value now shown); false when the row has no value to give.
bool RowValue(const FieldRow& row, BoundControl* lpControl, int32_t k, WalkPass ePass, const FieldValue& now,
              bool bScramble, FieldValue& out, std::string& strWhy)
{
    switch (row.eKind) {
    case FIELD_TEXT: {
        // A row with no limit gets 16 characters.
        const int32_t nLimit = row.nLimit > 0 ? row.nLimit : 16;
        std::string strText = "T" + std::to_string(k) + "x";
        // The spread text of row 3 is "T3x"; the high pass fills the whole limit and the low pass
        // leaves the text empty.
        if (ePass == PASS_HIGH) strText.assign(static_cast<size_t>(nLimit), 'W');
        if (ePass == PASS_LOW || bScramble) strText.clear();
        // A scrambled text is empty, or "Z" when the field is already empty, so it always differs
        // from the value that must come back; the resize keeps every text within the limit.
        if (bScramble && now.strText.empty()) strText = "Z";
        if (static_cast<int32_t>(strText.size()) > nLimit) strText.resize(static_cast<size_t>(nLimit));
        out.strText = strText;
        return true;
    }
    case FIELD_CHECK:
        // The high and low passes set the state; the spread pass and scrambling flip the current
        // one.
        if (!bScramble && ePass == PASS_HIGH) out.dNumber = 1;
        else if (!bScramble && ePass == PASS_LOW) out.dNumber = 0;
        else out.dNumber = now.dNumber != 0 ? 0 : 1;
        return true;
    case FIELD_COMBO: {
        const int32_t nItems = ComboItems(lpControl);
        if (nItems <= 0) {
            strWhy = "combo " + std::to_string(row.wId) + " has no items to walk";
            return false;
        }
        // Item p stands for the offset + p, or for entry p of the row's values.
        const CheckedVector<int32_t>* lpValues = row.pfnValues ? &row.pfnValues() : nullptr;
        if (lpValues && lpValues->Count() != nItems) {
            strWhy = "combo " + std::to_string(row.wId) + " has another number of values than items";
            return false;
        }
        // Without a values list, the index is the value less the offset; with one, it is the last
        // entry equal to the value, or -1 when none is.
        int64_t nNow = static_cast<int64_t>(now.dNumber) - row.nOffset;
        if (lpValues) {
            nNow = -1;
            for (int32_t p = 0; p < nItems; ++p)
                if ((*lpValues)[p] == static_cast<int32_t>(now.dNumber)) nNow = p;
        }
        // The high pass takes the last item, the low pass the first, and the spread pass a step
        // that avoids the current item.
        int64_t nPos = ePass == PASS_HIGH ? nItems - 1 : ePass == PASS_LOW ? 0 : PickStep(nItems - 1, k, nNow);
        // Scrambling moves to the next item and wraps: with 4 items, item 3 goes to 0, and an
        // unfound -1 goes to 0.
        if (bScramble) nPos = (nNow + 1) % nItems;
        out.dNumber = lpValues ? (*lpValues)[static_cast<int32_t>(nPos)] : static_cast<double>(row.nOffset + nPos);
        return true;
    }
    case FIELD_VALUE:
    case FIELD_TRACKBAR: {
        const double dStep = row.dStep > 0 ? row.dStep : 1;
        // The epsilon keeps a range that is a whole number of steps from losing its last step to
        // rounding: (0.3 - 0) / 0.1 comes out as 2.9999999999999996, which would otherwise floor
        // to 2 instead of 3.
        const int64_t nSteps = static_cast<int64_t>(std::floor((row.dMax - row.dMin) / dStep + 1e-9));
        const int64_t nNow = static_cast<int64_t>(std::llround((now.dNumber - row.dMin) / dStep));
        int64_t n = ePass == PASS_HIGH ? nSteps : ePass == PASS_LOW ? 0 : PickStep(nSteps, k, nNow);
        // Scrambling jumps to the far end: to the top when the value sits at the bottom, and to
        // the bottom otherwise.
        if (bScramble) n = nNow == 0 ? nSteps : 0;
        double d = row.dMin + dStep * static_cast<double>(n);
        // A double is rounded through the control's number of decimals, so the expected value is
        // one the control's text can hold and the exact comparison after the store can match.
        if (row.field.eType == FIELD_DOUBLE) d = std::atof(FormatDecimals(d, Decimals(lpControl)).c_str());
        out.dNumber = d;
        return true;
    }
    }
    return false;
}

bool SameValue(const FieldValue& a, const FieldValue& b)
{
    // Doubles are compared exactly, which the decimal rounding in RowValue allows for.
    return a.dNumber == b.dNumber && a.strText == b.strText;
}

std::string Describe(const FieldValue& v)
{
    // An empty text is shown as its number, so an empty string field prints as 0.000000.
    return v.strText.empty() ? std::to_string(v.dNumber) : "\"" + v.strText + "\"";
}

// One pass: the pass's values written into the fields, loaded into the controls,
// other values written over them, the controls stored; every field must hold its
// value again and the record its bytes.
void WalkValues(const WalkTable& table, FieldBinding& binding, DialogBase& dialog, const FieldBindTarget& target,
                WalkSubject& subject, WalkPass ePass, std::vector<std::string>& failures)
{
    // Indexed by WalkPass, so the names follow the enum's order.
    static const char* const PASS_NAMES[] = {"spread", "high", "low"};
    std::vector<FieldValue> values(static_cast<size_t>(table.nRows));
    for (int32_t i = 0; i < table.nRows; ++i) {
        const FieldRow& row = table.lpRows[i];
        void* lpField = row.field.Address(target);
        std::string strWhy;
        // The row index serves as k, and the field's current value is the one the spread step
        // avoids.
        if (!RowValue(row, binding.ControlOfRow(i), i, ePass, ReadField(lpField, row.field.eType), false, values[i],
                      strWhy)) {
            failures.push_back(strWhy);
            continue;
        }
        WriteField(lpField, row.field.eType, values[i]);
    }
    // A row with no value stops the pass before anything is loaded.
    if (!failures.empty()) return;
    std::vector<uint8_t> expected;
    // After the store, the record must hold these bytes again.
    subject.Record().SaveToBuffer(expected);
    // Fields go into the controls and are then overwritten, so a control that fails to store
    // leaves the scrambled value behind.
    dialog.LoadControls();
    for (int32_t i = 0; i < table.nRows; ++i) {
        const FieldRow& row = table.lpRows[i];
        FieldValue other;
        std::string strWhy;
        if (RowValue(row, binding.ControlOfRow(i), i, ePass, values[i], true, other, strWhy))
            WriteField(row.field.Address(target), row.field.eType, other);
    }
    dialog.StoreControls();
    for (int32_t i = 0; i < table.nRows; ++i) {
        const FieldRow& row = table.lpRows[i];
        const FieldValue back = ReadField(row.field.Address(target), row.field.eType);
        if (!SameValue(back, values[i]))
            failures.push_back(std::string(PASS_NAMES[ePass]) + " values: control " + std::to_string(row.wId) +
                               " stored " + Describe(back) + " for " + Describe(values[i]));
    }
    std::vector<uint8_t> stored;
    subject.Record().SaveToBuffer(stored);
    // The bytes are compared only when every field came back; the comparison then catches a store
    // that writes outside the bound fields.
    if (failures.empty() && stored != expected)
        failures.push_back(std::string(PASS_NAMES[ePass]) + " values: the record's bytes differ after the store");
}

}  // namespace

std::vector<std::string> CheckWalkTable(const WalkTable& table)
{
    std::vector<std::string> failures;
    // Each check makes its own subject, and the rows address its fields through the target.
    std::unique_ptr<WalkSubject> subject = table.fnMake();
    const FieldBindTarget target = subject->Target();
    TemplateDialog dialog(table.wTemplateId);
    if (!dialog.m_hWnd) return {"the template " + std::to_string(table.wTemplateId) + " cannot be made"};

    // Addresses already bound, to catch two rows on one field.
    std::set<void*> fields;
    for (int32_t i = 0; i < table.nRows; ++i) {
        const FieldRow& row = table.lpRows[i];
        const std::string strKind = KindMismatch(dialog.m_hWnd, row);
        if (!strKind.empty()) failures.push_back(strKind);
        void* lpField = row.field.Address(target);
        if (!lpField) failures.push_back("row " + std::to_string(row.wId) + " binds no field");
        else if (!fields.insert(lpField).second) failures.push_back("row " + std::to_string(row.wId) + " binds a field twice");
    }
    // Kind and field faults end the check before anything is bound.
    if (!failures.empty()) return failures;

    // Declared after the dialog, the binding is destroyed before the dialog it is attached to.
    FieldBinding binding;
    binding.BindRows(table.lpRows, table.nRows, target);
    binding.Attach(&dialog);
    for (int32_t i = 0; i < table.nRows; ++i) {
        if (!binding.ControlOfRow(i))
            failures.push_back("row " + std::to_string(table.lpRows[i].wId) + ": its kind does not take its field's type");
    }
    if (!failures.empty()) return failures;

    const WalkPass passes[] = {PASS_SPREAD, PASS_HIGH, PASS_LOW};
    for (WalkPass ePass : passes) {
        WalkValues(table, binding, dialog, target, *subject, ePass, failures);
        // The passes run in the order spread, high, low and stop after the first one that fails.
        if (!failures.empty()) break;
    }
    return failures;
}

void AddRecordSlots(WalkSpan& span, SerializableRecord& record, const std::string& strPart)
{
    const std::string strPrefix = strPart.empty() ? "" : strPart + " ";
    const CheckedVector<FieldDesc>& fields = record.Fields();
    for (int32_t f = 0; f < fields.Count(); ++f) {
        for (int32_t e = 0; e < fields[f].count; ++e) {
            // Each element of a field array is its own slot: a field of 3 elements, 2 bytes wide,
            // at A gives slots at A, A + 2 and A + 4.
            const uint8_t* lpField = static_cast<const uint8_t*>(fields[f].address) + e * fields[f].width;
            span.slots.push_back({lpField, static_cast<size_t>(fields[f].width),
                                  strPrefix + "field " + std::to_string(f) + " element " + std::to_string(e)});
        }
    }
    const CheckedVector<StringDesc>& strings = record.Strings();
    for (int32_t i = 0; i < strings.Count(); ++i) {
        // A string slot covers the whole std::string object, not its characters.
        span.slots.push_back({reinterpret_cast<const uint8_t*>(strings[i].address), sizeof(std::string),
                              strPrefix + "string " + std::to_string(i)});
    }
}

namespace {

// The spans of a subject: the record's own fields first, then the coverage's parts.
std::vector<WalkSpan> SpansOf(WalkSubject& subject, const std::vector<WalkPart>& parts)
{
    // Span 0 is the record object itself, RecordSize bytes from its address; part spans follow in
    // the coverage's order, so an index means the same span in every subject.
    std::vector<WalkSpan> spans(1);
    spans[0].lpBase = reinterpret_cast<const uint8_t*>(&subject.Record());
    spans[0].nSize = subject.RecordSize();
    AddRecordSlots(spans[0], subject.Record(), "");
    for (const WalkPart& part : parts) spans.push_back(part.fnSpan(subject));
    return spans;
}

// A field's place as the coverage compares it across subjects: its span and its offset there.
typedef std::pair<size_t, size_t> WalkLocation;

bool LocationOf(const std::vector<WalkSpan>& spans, const void* lpAddress, WalkLocation& out)
{
    // Spans with no base are skipped; the first span holding the address wins, and the offset from
    // its base is what subjects share, since their addresses differ.
    const uint8_t* lpField = static_cast<const uint8_t*>(lpAddress);
    for (size_t i = 0; i < spans.size(); ++i) {
        if (!spans[i].lpBase || lpField < spans[i].lpBase || lpField >= spans[i].lpBase + spans[i].nSize) continue;
        out = WalkLocation(i, static_cast<size_t>(lpField - spans[i].lpBase));
        return true;
    }
    return false;
}

// The places the tables counted toward the coverage bind.
std::set<WalkLocation> BoundLocations(const WalkCoverage& coverage)
{
    std::set<WalkLocation> locations;
    // Only tables of the coverage's record kind count; each makes a fresh subject, and its rows'
    // addresses become places comparable with those of other subjects.
    for (const WalkTable& table : WalkTables()) {
        if (table.strRecord != coverage.strRecord) continue;
        std::unique_ptr<WalkSubject> subject = table.fnMake();
        const FieldBindTarget target = subject->Target();
        const std::vector<WalkSpan> spans = SpansOf(*subject, coverage.parts);
        for (int32_t i = 0; i < table.nRows; ++i) {
            WalkLocation location;
            if (LocationOf(spans, table.lpRows[i].field.Address(target), location)) locations.insert(location);
        }
    }
    return locations;
}

// Records register their fields for the data version the program runs at: the
// Editor sets it at start, so the walk does too (a record made before that registers
// an older file's layout).
void RegisterAsTheEditorDoes()
{
    SetDataVersion(DATA_VERSION, 0);
}

}  // namespace

TEST(FieldTableWalk, EveryTableMatchesItsTemplateAndStoresBackWhatItLoads)
{
    RegisterAsTheEditorDoes();
    for (const WalkTable& table : WalkTables()) {
        const std::vector<std::string> failures = CheckWalkTable(table);
        for (const std::string& strFailure : failures) ADD_FAILURE() << table.strName << ": " << strFailure;
    }
}

// A drop-down list shows the chosen item in its field: each item of a table's fixed
// item list fits that field in the dialog's font (name lists built from the project's
// records hold the user's names, which may be of any length).
TEST(FieldTableWalk, EveryListShowsEachOfItsItemsWhole)
{
    for (const WalkTable& table : WalkTables()) {
        TemplateDialog dialog(table.wTemplateId);
        if (!dialog.m_hWnd) continue;  // the walk above reports it
        for (int32_t i = 0; i < table.nRows; ++i) {
            const FieldRow& row = table.lpRows[i];
            // Only combo rows with a fixed item list are measured.
            if (row.eKind != FIELD_COMBO || !row.lpItems) continue;
            std::vector<std::string> items;
            // The list ends at its first empty string.
            for (const char* const* lpItem = row.lpItems; **lpItem; ++lpItem) items.push_back(*lpItem);
            for (const std::string& strFault : CheckComboItems(GetDlgItem(dialog.m_hWnd, row.wId), items))
                ADD_FAILURE() << table.strName << ": " << strFault;
        }
    }
}

std::vector<std::string> CheckWalkCoverage(const WalkCoverage& coverage)
{
    std::vector<std::string> failures;
    const std::set<WalkLocation> bound = BoundLocations(coverage);
    std::unique_ptr<WalkSubject> subject = coverage.fnMake();
    const FieldBindTarget target = subject->Target();
    const std::vector<WalkSpan> spans = SpansOf(*subject, coverage.parts);
    std::set<const void*> listed;
    // Fields listed as not edited are matched by address, since they are taken from this same
    // subject.
    for (const FieldRef& ref : coverage.notEdited) listed.insert(ref.Address(target));
    for (size_t i = 0; i < spans.size(); ++i) {
        // A part nothing binds is not the kind's to edit.
        const bool bTouched = i == 0 || bound.lower_bound(WalkLocation(i, 0)) != bound.lower_bound(WalkLocation(i + 1, 0));
        if (!bTouched) continue;
        for (const WalkSlot& slot : spans[i].slots) {
            const WalkLocation location(i, static_cast<size_t>(slot.lpAddress - spans[i].lpBase));
            // A slot passes when it is listed by its address here or bound at its place by any
            // table.
            if (listed.count(slot.lpAddress) || bound.count(location)) continue;
            failures.push_back(slot.strName + " (offset " + std::to_string(location.second) + ", " +
                               std::to_string(slot.nWidth) + " bytes) is neither bound nor listed as not edited");
        }
    }
    return failures;
}

TEST(FieldTableWalk, EveryRegisteredFieldIsBoundByATableOrListedAsNotEdited)
{
    RegisterAsTheEditorDoes();
    std::set<std::string> covered;
    for (const WalkCoverage& coverage : WalkCoverages()) {
        covered.insert(coverage.strRecord);
        for (const std::string& strFailure : CheckWalkCoverage(coverage))
            ADD_FAILURE() << coverage.strRecord << ": " << strFailure;
    }
    for (const WalkTable& table : WalkTables()) {
        // A table whose record kind has no coverage entry leaves that kind's fields unchecked, so
        // the table fails.
        if (!covered.count(table.strRecord))
            ADD_FAILURE() << table.strName << ": its record kind has no WalkRecordFields line";
    }
}

}  // namespace kstest
