// The numeric value edits on a real EDIT with its up-down control: what typing,
// pasting, emptying and leaving a field show and read, the spin at the type's limits,
// and the subclass across a dialog made again.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/controls/ValueEditCtrl.h"
#include "editor/controls/ValueEditFilter.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

using kstest::ScriptedDialog;

// What the user does to a field that shows nInitial, and what it shows and reads then.
template <class T>
struct FieldCase {
    const char* szName;
    T min;
    T max;
    T step;
    T initial;
    // A null szType skips both the emptying and the typing. An empty string empties the field and
    // types nothing, which is how the paste-only and emptied rows are written.
    const char* szType;   // typed after emptying the field (null: not emptied, nothing typed)
    const char* szPaste;  // pasted after typing (null: nothing)
    // The field's text right after typing and pasting, before focus leaves it.
    const char* szShown;
    // What ReadValue returns at that same moment, while the text may still be partial, such as a
    // lone "-".
    T read;
    // The field's text once focus has moved on to the OK button.
    const char* szAfterLeave;
};

// Binds a local variable to the control, then runs a scripted dialog. The first lambda attaches
// the control, and the second acts on its live window. Everything observed is copied into locals,
// and the expectations are checked only after RunControlsDialog returns.
template <class T>
void RunFieldCase(const FieldCase<T>& c)
{
    SCOPED_TRACE(c.szName);
    T value = c.initial;
    ControlGroup<ValueEditCtrl<T>> edit;
    // The 0 goes in the slot where RunSpinCase passes IDC_E_VALUE_SPIN, so these fields are set up
    // with no up-down id.
    edit.m_Desc.Set(IDC_E_NUMBER, &value, c.min, c.max, 0, c.step);
    std::string strShown;
    std::string strAfter;
    T read = 0;
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&edit); },
                              [&](ScriptedDialog& d) {
                                  HWND h = edit.m_Ctrl.m_hWnd;
                                  // Focus comes first so that the typed characters and the later
                                  // LeaveField act on this field.
                                  SetFocus(h);
                                  if (c.szType) {
                                      kstest::EmptyField(h);
                                      kstest::TypeChars(h, c.szType);
                                  }
                                  if (c.szPaste) kstest::PasteText(h, c.szPaste);
                                  strShown = kstest::WindowText(h);
                                  // Read before leaving, so it reports the value of the pending
                                  // text. For example, a lone "-" reads 0 while still showing "-".
                                  read = edit.m_Ctrl.ReadValue();
                                  // LeaveField moves focus to the OK button. The text checked next
                                  // is what the field shows after it has reformatted on losing
                                  // focus.
                                  kstest::LeaveField(h, GetDlgItem(d.m_hWnd, IDC_E_OK));
                                  strAfter = kstest::WindowText(h);
                                  d.End(IDOK);
                              });
    EXPECT_EQ(strShown, c.szShown);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(strAfter, c.szAfterLeave);
}

// A lone "-" or "-0" reads 0. On leaving it settles to 0 when 0 is in range, otherwise to the
// nearer end: in 5..100 it becomes "5", in -100..-5 it becomes "-5". Text past the range is
// replaced by the limit at once ("500" in 0..100 shows "100"). An emptied field reads min when min
// is above 0, otherwise 0. Overlong pastes saturate to INT_MAX or INT_MIN.
TEST(ValueEditTest, IntegerFieldsShowAndReadWhatIsTyped)
{
    const FieldCase<int32_t> cases[] = {
        {"a '.' typed is dropped at once", -1000, 1000, 1, 0, "12.5", nullptr, "125", 125, "125"},
        {"a pasted fraction reads to the '.'", -1000, 1000, 1, 0, "", "12.5", "12", 12, "12"},
        {"a lone minus stays", -100, 100, 1, 7, "-", nullptr, "-", 0, "0"},
        {"a lone minus leaves at the nearer end (low)", 5, 100, 1, 7, "-", nullptr, "-", 0, "5"},
        {"a lone minus leaves at the nearer end (high)", -100, -5, 1, -7, "-", nullptr, "-", 0, "-5"},
        {"minus zero stays", -100, 100, 1, 7, "-0", nullptr, "-0", 0, "0"},
        {"a minus after digits is dropped", -100, 100, 1, 0, "5-", nullptr, "5", 5, "5"},
        {"letters never get in", -100, 100, 1, 0, "1a2", nullptr, "12", 12, "12"},
        {"past the range the field shows max", 0, 100, 1, 0, "500", nullptr, "100", 100, "100"},
        {"a negative paste below the range shows min", 0, 10, 1, 3, "", "-7", "0", 0, "0"},
        {"an emptied field reads min above 0", 5, 100, 1, 50, "", nullptr, "", 5, "5"},
        {"an emptied field reads 0", -10, 10, 1, 5, "", nullptr, "", 0, "0"},
        {"an overlong number is held to the type", INT_MIN, INT_MAX, 1, 0, "", "99999999999", "2147483647", INT_MAX,
         "2147483647"},
        {"and so is an overlong negative", INT_MIN, INT_MAX, 1, 0, "", "-99999999999", "-2147483648", INT_MIN,
         "-2147483648"},
    };
    for (const auto& c : cases) RunFieldCase(c);
}

// Each narrow type holds typed text to its own limits, not int32's. "99999" shows 32767 for int16,
// "300" shows 127 for int8, and for uint8 "-3" shows 0 while "999" shows 255.
TEST(ValueEditTest, NarrowFieldsAreHeldToTheirType)
{
    RunFieldCase(FieldCase<int16_t>{"int16", -32768, 32767, 1, 0, "99999", nullptr, "32767", 32767, "32767"});
    RunFieldCase(FieldCase<int8_t>{"int8", -128, 127, 1, 0, "300", nullptr, "127", 127, "127"});
    RunFieldCase(FieldCase<uint8_t>{"uint8", 0, 255, 1, 0, "-3", nullptr, "0", 0, "0"});
    RunFieldCase(FieldCase<uint8_t>{"uint8 high", 0, 255, 1, 0, "999", nullptr, "255", 255, "255"});
}

// For double fields the typed text stays as typed until focus leaves. The value read is rounded to
// the step's decimal places: step 0.1 gives 1 place, so 1.26 reads 1.3. Step 0.25 gives 2 places,
// so -2.126 reads -2.13. Step 0 gives whole numbers, so 1.5 reads 2. A value past the range shows
// the formatted max "5.0" at once.
TEST(ValueEditTest, FractionalFieldsKeepTheTypedTextUntilLeft)
{
    const FieldCase<double> cases[] = {
        {"1 decimal: typed text kept, value rounded", 0, 100, 0.1, 0, "1.26", nullptr, "1.26", 1.3, "1.3"},
        {"1 decimal: a trailing '.' stays", 0, 100, 0.1, 0, "1.", nullptr, "1.", 1.0, "1.0"},
        {"step 0: whole numbers", 0, 100, 0, 0, "1.5", nullptr, "1.5", 2.0, "2"},
        {"2 decimals", -10, 10, 0.25, 0, "-2.126", nullptr, "-2.126", -2.13, "-2.13"},
        {"past the range the formatted max", 0, 5, 0.1, 0, "7", nullptr, "5.0", 5.0, "5.0"},
        {"emptied", 1.5, 5, 0.1, 2, "", nullptr, "", 1.5, "1.5"},
    };
    for (const auto& c : cases) RunFieldCase(c);
}

// Spin presses from a shown value; what the field shows and the bound value stores.
template <class T>
struct SpinCase {
    const char* szName;
    T min;
    T max;
    T step;
    T initial;
    const char* szTyped;  // typed over the value first (null: none)
    // True presses the up arrow, false the down arrow.
    bool bUp;
    int nClicks;
    // The field's text after all the presses.
    const char* szShown;
    // The bound variable's value after StoreControls.
    T stored;
};

// Unlike RunFieldCase, this passes IDC_E_VALUE_SPIN, so the control has an up-down window in
// m_Spin that ClickSpin presses.
template <class T>
void RunSpinCase(const SpinCase<T>& c)
{
    SCOPED_TRACE(c.szName);
    T value = c.initial;
    ControlGroup<ValueEditCtrl<T>> edit;
    edit.m_Desc.Set(IDC_E_VALUE, &value, c.min, c.max, IDC_E_VALUE_SPIN, c.step);
    std::string strShown;
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&edit); },
                              [&](ScriptedDialog& d) {
                                  HWND h = edit.m_Ctrl.m_hWnd;
                                  if (c.szTyped) {
                                      kstest::EmptyField(h);
                                      kstest::TypeChars(h, c.szTyped);
                                  }
                                  for (int i = 0; i < c.nClicks; ++i) kstest::ClickSpin(edit.m_Ctrl.m_Spin.m_hWnd, c.bUp);
                                  strShown = kstest::WindowText(h);
                                  // Copies the field into the bound variable before the dialog
                                  // ends, so value can be compared with stored.
                                  d.StoreControls();
                                  d.End(IDOK);
                              });
    EXPECT_EQ(strShown, c.szShown);
    EXPECT_EQ(value, c.stored);
}

// Spinning starts from the field's text, not the bound value: typing "7" with step 2 goes up to 9
// while the value was 50. At either end the result is clamped rather than wrapped. INT_MAX plus 5
// stays INT_MAX, uint8 1 down by 3 gives 0 (not 254), and int16 32000 plus 1000 gives 32767. For
// doubles, 0.5 plus two steps of 0.1 shows "0.7".
TEST(ValueEditTest, SpinStepsFromTheFieldAndStopsAtTheEnds)
{
    RunSpinCase(SpinCase<int32_t>{"int32 at max", 0, 10, 1, 10, nullptr, true, 1, "10", 10});
    RunSpinCase(SpinCase<int32_t>{"int32 down", 0, 10, 1, 10, nullptr, false, 3, "7", 7});
    RunSpinCase(SpinCase<int32_t>{"from the typed value", 0, 100, 2, 50, "7", true, 1, "9", 9});
    RunSpinCase(SpinCase<int32_t>{"int32 at the type's max", INT_MIN, INT_MAX, 5, INT_MAX, nullptr, true, 1,
                                  "2147483647", INT_MAX});
    RunSpinCase(SpinCase<int8_t>{"int8 127 never wraps", -128, 127, 1, 127, nullptr, true, 2, "127", 127});
    RunSpinCase(SpinCase<int8_t>{"int8 -128 never wraps", -128, 127, 1, -128, nullptr, false, 1, "-128", -128});
    RunSpinCase(SpinCase<uint8_t>{"uint8 255 never wraps", 0, 255, 1, 255, nullptr, true, 1, "255", 255});
    RunSpinCase(SpinCase<uint8_t>{"uint8 0 never wraps", 0, 255, 3, 1, nullptr, false, 1, "0", 0});
    RunSpinCase(SpinCase<int16_t>{"int16 big step", -32768, 32767, 1000, 32000, nullptr, true, 1, "32767", 32767});
    RunSpinCase(SpinCase<double>{"double step 0.1", 0, 1, 0.1, 0.5, nullptr, true, 2, "0.7", 0.7});
}

// After attaching, the edit has lost ES_NUMBER, and the up-down control has lost UDS_SETBUDDYINT
// and carries the spin id. The type code must be VALUE_TYPE_INT, and the window property
// "CTRL_EDITVAL_CLASS" must point back at the control object.
TEST(ValueEditTest, AttachTakesTheNumberStyleAndTheBuddyIntegerOff)
{
    int32_t value = 4;
    ControlGroup<ValueEditCtrl<int32_t>> edit;
    edit.m_Desc.Set(IDC_E_VALUE, &value, 0, 9, IDC_E_VALUE_SPIN, 1);
    std::string strPending;
    kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&edit); },
                              [&](ScriptedDialog& d) {
                                  ValueEditCtrl<int32_t>& c = edit.m_Ctrl;
                                  EXPECT_FALSE(c.HasStyle(ES_NUMBER));
                                  EXPECT_FALSE(c.m_Spin.HasStyle(UDS_SETBUDDYINT));
                                  EXPECT_EQ(c.m_Spin.m_wId, IDC_E_VALUE_SPIN);
                                  EXPECT_EQ(c.m_nTypeCode, VALUE_TYPE_INT);
                                  EXPECT_EQ(GetPropA(c.m_hWnd, "CTRL_EDITVAL_CLASS"), &c);
                                  EXPECT_EQ(kstest::WindowText(c.m_hWnd), "4");
                                  // A pending "-" gives way to a loaded value.
                                  kstest::EmptyField(c.m_hWnd);
                                  kstest::TypeChars(c.m_hWnd, "-");
                                  // Captured here and checked after the dialog, to show that a
                                  // typed "-" is held as pending text before LoadControls replaces
                                  // it.
                                  strPending = c.m_strPending.SafeCStr();
                                  value = 6;
                                  d.LoadControls();
                                  EXPECT_EQ(kstest::WindowText(c.m_hWnd), "6");
                                  // Enable reaches the up-down control too.
                                  c.Enable(FALSE);
                                  EXPECT_FALSE(IsWindowEnabled(c.m_Spin.m_hWnd));
                                  d.End(IDOK);
                              });
    EXPECT_EQ(strPending, "-");
}

// One ControlGroup is reused for two dialogs in turn. Each run checks three things: the window
// procedure is ValueEditWndProc, the filter drops the 'x' from "4x2", and m_lpfnOldWndProc is null
// after the window is gone. The second run shows that attaching again after destruction subclasses
// the new window.
TEST(ValueEditTest, DestroyingTheDialogUnsubclassesAndANewDialogFiltersAgain)
{
    int32_t value = 1;
    ControlGroup<ValueEditCtrl<int32_t>> edit;
    edit.m_Desc.Set(IDC_E_NUMBER, &value, 0, 1000, 0, 1);
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        std::string strShown;
        bool bSubclassed = false;
        kstest::RunControlsDialog([&](ScriptedDialog& d) { d.AttachOne(&edit); },
                                  [&](ScriptedDialog& d) {
                                      HWND h = edit.m_Ctrl.m_hWnd;
                                      bSubclassed = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) ==
                                                    ValueEditCtrl<int32_t>::ValueEditWndProc;
                                      kstest::EmptyField(h);
                                      kstest::TypeChars(h, "4x2");
                                      strShown = kstest::WindowText(h);
                                      d.End(IDOK);
                                  });
        EXPECT_TRUE(bSubclassed);
        EXPECT_EQ(strShown, "42");
        EXPECT_EQ(edit.m_Ctrl.m_lpfnOldWndProc, nullptr);  // given back when the window went
    }
}

TEST(ValueEditFilterTest, CharactersThatReachTheEdit)
{
    // Digits, '-', '.', backspace and the listed control codes must pass, and so must the space
    // and the punctuation up to the apostrophe.
    const std::string strPass = "-0123456789.\b\x03\x16\x18 !\"#$%&'";
    for (char c : strPass) EXPECT_TRUE(ValueEditPassesChar(static_cast<uint8_t>(c))) << int(c);
    // Later punctuation, letters, DEL, 0 and 0x82 are refused.
    for (char c : std::string("()+,/:aZ~\x7f")) EXPECT_FALSE(ValueEditPassesChar(static_cast<uint8_t>(c))) << int(c);
    EXPECT_FALSE(ValueEditPassesChar(0));
    EXPECT_FALSE(ValueEditPassesChar(0x82));
}

TEST(ValueEditFilterTest, FullWidthTableOfTheInputMethod)
{
    struct Row {
        uint16_t nCode;
        char c;
    };
    const Row rows[] = {{0x8250, '1'}, {0x8251, '2'}, {0x8252, '3'}, {0x8253, '4'}, {0x8254, '5'},
                        {0x8255, '6'}, {0x8256, '7'}, {0x8257, '8'}, {0x8258, '9'}, {0x824F, '0'},
                        {0x817C, '-'}, {0x8144, '.'}, {0x8260, 0},   {0x8259, 0},   {0x817B, 0},
                        {0x8145, 0},   {0x82A0, 0}};
    // Each code must map to the character in its row, and the rows with 0 must be refused.
    for (const Row& r : rows) EXPECT_EQ(FullWidthNumberChar(r.nCode), r.c) << std::hex << r.nCode;
    // Full-width one, two, full stop, five; then kana, letters and half-width digits dropped.
    EXPECT_EQ(NumberCharsOfImeResult("１２．５"), "12.5");
    EXPECT_EQ(NumberCharsOfImeResult("－３あＡ7ｱ"), "-3");
    EXPECT_EQ(NumberCharsOfImeResult(""), "");
}

// CleanNumberText keeps digits, '.' and a single leading '-'. So "-1-2" gives "-12", "a-5" gives
// "-5" once the letter is gone, "--" gives "-", and full-width or other non-ASCII characters are
// dropped. ParseSaturatedInt clamps overflow to INT_MAX or INT_MIN and stops at '.' or a letter.
// It accepts a leading space and plus (" +7x" gives 7), and reads "-" and "" as 0.
TEST(ValueEditFilterTest, CleaningAndSaturatingReads)
{
    struct Row {
        const char* szIn;
        const char* szClean;
    };
    const Row rows[] = {{"12.5", "12.5"}, {"-1-2", "-12"}, {"a-5", "-5"}, {"１2", "2"},
                        {"1 2", "12"},    {"--", "-"},     {"", ""},      {"表5", "5"}};
    for (const Row& r : rows) EXPECT_EQ(CleanNumberText(r.szIn), r.szClean) << r.szIn;
    struct Parse {
        const char* szIn;
        int32_t n;
    };
    const Parse parses[] = {{"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX},
                            {"-2147483648", INT_MIN}, {"12.5", 12},               {"-", 0},
                            {"", 0},                  {" +7x", 7},                {"-0", 0}};
    for (const Parse& p : parses) EXPECT_EQ(ParseSaturatedInt(p.szIn), p.n) << p.szIn;
}

// The type codes run 0 to 7 from int8 to double, and an unlisted type such as int64 gets -1. The
// limit lookups return -1 for double's max and for code -1. DecimalPlacesOf counts the decimals of
// a step: 0.05 gives 2, 12.5 gives 1, and 0.001 gives 3. Whole steps and 0 give 0.
TEST(ValueTypesTest, CodesLimitsAndDecimals)
{
    EXPECT_EQ(ValueTypeCodeOf<int8_t>(), 0);
    EXPECT_EQ(ValueTypeCodeOf<uint8_t>(), 1);
    EXPECT_EQ(ValueTypeCodeOf<int16_t>(), 2);
    EXPECT_EQ(ValueTypeCodeOf<uint16_t>(), 3);
    EXPECT_EQ(ValueTypeCodeOf<int32_t>(), 4);
    EXPECT_EQ(ValueTypeCodeOf<uint32_t>(), 5);
    EXPECT_EQ(ValueTypeCodeOf<float>(), 6);
    EXPECT_EQ(ValueTypeCodeOf<double>(), 7);
    EXPECT_EQ(ValueTypeCodeOf<int64_t>(), -1);
    EXPECT_EQ(ValueTypeMax<int8_t>(0), 127);
    EXPECT_EQ(ValueTypeMin<int8_t>(0), -128);
    EXPECT_EQ(ValueTypeMax<uint8_t>(1), 255);
    EXPECT_EQ(ValueTypeMin<int16_t>(2), -32768);
    EXPECT_EQ(ValueTypeMax<uint16_t>(3), 65535);
    EXPECT_EQ(ValueTypeMin<int32_t>(4), INT_MIN);
    EXPECT_EQ(ValueTypeMax<uint32_t>(5), 4294967295u);
    EXPECT_EQ(ValueTypeMax<double>(7), -1);
    EXPECT_EQ(ValueTypeMin<int32_t>(-1), -1);
    const double steps[] = {0.1, 0.25, 0.05, 1, 0, 10, 12.5, 0.001};
    const int32_t decimals[] = {1, 2, 2, 0, 0, 0, 1, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DecimalPlacesOf(steps[i]), decimals[i]) << steps[i];
}

}  // namespace
