// Field tables and their binding on the test dialog's real controls: where each kind
// of field reference lies, the controls a table makes and what they load and store,
// a table bound again on another record, the groups' enabling and the end of a partly
// typed number.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/controls/FieldBinding.h"
#include "tests/editor/EditorControlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kstest::ScriptedDialog;

struct Block {
    int16_t nSpeed = 0;
};

struct Sample {
    int32_t nValue = 0;
    double dRate = 0;
    int16_t nKind = 0;
    int8_t bFlag = 0;
    std::string strName;
    int32_t nTrack = 0;
    CheckedVector<int8_t> cgKeys;
    int16_t nArray[3] = {};
    std::shared_ptr<Block> pBlock;
};

struct Locals {
    int32_t nShown = 0;
    CheckedVector<StringEx> cgNames;
};

using F = FieldsOf<Sample, Locals>;

const char* const KINDS[] = {"一", "二", "三", ""};
const int32_t GROUP_A = 3;

const FieldRow SampleRows[] = {
    ValueRow(IDC_E_VALUE, F::Member<&Sample::nValue>(), -50, 50, IDC_E_VALUE_SPIN).Group(GROUP_A),
    ValueRow(IDC_E_NUMBER, F::Member<&Sample::dRate>(), 0.0, 9.9, 0, 0.1),
    ComboRow(IDC_E_COMBO, F::Member<&Sample::nKind>(), KINDS, 1).Keep().Group(GROUP_A),
    CheckRow(IDC_E_CHECK3, F::Member<&Sample::bFlag>()),
    TextRow(IDC_E_TEXT, F::Member<&Sample::strName>(), 4, 0),
    TrackbarRow(IDC_E_TRACK, F::Member<&Sample::nTrack>(), 0, 100, 10, 1, IDC_E_TRACK_BUDDY),
};
const FieldTable<Sample, Locals> SampleFields = TableOf<Sample, Locals>(SampleRows);

TEST(FieldTableTest, ReferencesFindTheirFieldsOnTheTarget)
{
    Sample sample;
    sample.cgKeys.Resize(2);
    Locals locals;
    FieldBindTarget target;
    target.lpRecord = &sample;
    target.lpLocals = &locals;
    EXPECT_EQ(F::Member<&Sample::nKind>().Address(target), &sample.nKind);
    EXPECT_EQ(F::Member<&Sample::nKind>().eType, FIELD_INT16);
    EXPECT_EQ(F::Member<&Sample::strName>().eType, FIELD_STRING);
    EXPECT_EQ(F::Member<&Sample::dRate>().eType, FIELD_DOUBLE);
    EXPECT_EQ(F::Element<&Sample::cgKeys>(1).Address(target), &sample.cgKeys[1]);
    EXPECT_EQ(F::Element<&Sample::cgKeys>(1).eType, FIELD_INT8);
    EXPECT_EQ(F::Element<&Sample::cgKeys>(2).Address(target), nullptr);  // past the end
    EXPECT_EQ(F::Element<&Sample::cgKeys>(-1).Address(target), nullptr);
    EXPECT_EQ(F::Element<&Sample::nArray>(2).Address(target), &sample.nArray[2]);
    EXPECT_EQ(F::Element<&Sample::nArray>(3).Address(target), nullptr);
    EXPECT_EQ((F::Through<&Sample::pBlock, &Block::nSpeed>().Address(target)), nullptr);  // no block
    sample.pBlock = std::make_shared<Block>();
    EXPECT_EQ((F::Through<&Sample::pBlock, &Block::nSpeed>().Address(target)), &sample.pBlock->nSpeed);
    EXPECT_EQ(F::Local<&Locals::nShown>().Address(target), &locals.nShown);
    EXPECT_EQ(F::LocalList<&Locals::cgNames>()(target), &locals.cgNames);
    FieldBindTarget none;
    EXPECT_EQ(F::Member<&Sample::nKind>().Address(none), nullptr);
    EXPECT_EQ(F::Local<&Locals::nShown>().Address(none), nullptr);
}

// The table makes one control of the field's type per row; they load the record and
// store it back; a kept combo value survives; a group is enabled as one.
TEST(FieldTableTest, TheBindingLoadsAndStoresEveryKindOfControl)
{
    kstest::InitEditorControlClasses();
    Sample sample;
    sample.nValue = -7;
    sample.dRate = 2.5;
    sample.nKind = 9;  // no item shows it: kept
    sample.bFlag = 1;
    sample.strName = "ab";
    sample.nTrack = 40;
    FieldBinding binding;
    binding.Bind(SampleFields, &sample);
    int32_t nListed = 0;
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) {
            binding.Attach(&d);
            nListed = d.m_cgControls.Count();
        },
        [&](ScriptedDialog& d) {
            d.LoadControls();
            EXPECT_EQ(kstest::WindowText(GetDlgItem(d.m_hWnd, IDC_E_VALUE)), "-7");
            EXPECT_EQ(kstest::WindowText(GetDlgItem(d.m_hWnd, IDC_E_NUMBER)), "2.5");
            EXPECT_EQ(SendDlgItemMessageA(d.m_hWnd, IDC_E_COMBO, CB_GETCURSEL, 0, 0), -1);
            EXPECT_EQ(SendDlgItemMessageA(d.m_hWnd, IDC_E_CHECK3, BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_EQ(kstest::WindowText(GetDlgItem(d.m_hWnd, IDC_E_TEXT)), "ab");
            EXPECT_EQ(SendDlgItemMessageA(d.m_hWnd, IDC_E_TRACK, TBM_GETPOS, 0, 0), 40);
            ASSERT_NE(binding.FindAs<ValueEditCtrl<int32_t>>(IDC_E_VALUE), nullptr);
            ASSERT_NE(binding.FindAs<BoundCombo<int16_t>>(IDC_E_COMBO), nullptr);
            EXPECT_EQ(binding.FindAs<BoundCombo<int32_t>>(IDC_E_COMBO), nullptr);
            EXPECT_EQ(binding.RowOf(IDC_E_COMBO)->nOffset, 1);
            binding.EnableGroup(GROUP_A, FALSE);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.m_hWnd, IDC_E_VALUE)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.m_hWnd, IDC_E_VALUE_SPIN)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d.m_hWnd, IDC_E_COMBO)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.m_hWnd, IDC_E_NUMBER)));
            binding.EnableGroup(GROUP_A, TRUE);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.m_hWnd, IDC_E_COMBO)));
            SetDlgItemTextA(d.m_hWnd, IDC_E_VALUE, "12");
            SetDlgItemTextA(d.m_hWnd, IDC_E_NUMBER, "3.7");
            SendDlgItemMessageA(d.m_hWnd, IDC_E_CHECK3, BM_SETCHECK, BST_UNCHECKED, 0);
            SetDlgItemTextA(d.m_hWnd, IDC_E_TEXT, "xyz");
            SendDlgItemMessageA(d.m_hWnd, IDC_E_TRACK, TBM_SETPOS, TRUE, 75);
            d.StoreControls();
            d.End(IDOK);
        });
    EXPECT_EQ(nListed, 6);
    EXPECT_EQ(sample.nValue, 12);
    EXPECT_DOUBLE_EQ(sample.dRate, 3.7);
    EXPECT_EQ(sample.nKind, 9);
    EXPECT_EQ(sample.bFlag, 0);
    EXPECT_EQ(sample.strName, "xyz");
    EXPECT_EQ(sample.nTrack, 75);
}

// A page stepping to another record binds the same table again: the controls edit
// the new record, the old one keeps its values, the dialog lists no control twice.
TEST(FieldTableTest, BindingTheTableAgainRepointsTheAttachedControls)
{
    kstest::InitEditorControlClasses();
    Sample first, second;
    first.nValue = 5;
    second.nValue = -20;
    second.nKind = 2;
    FieldBinding binding;
    binding.Bind(SampleFields, &first);
    kstest::RunControlsDialog([&](ScriptedDialog& d) { binding.Attach(&d); },
                              [&](ScriptedDialog& d) {
                                  const int32_t nListed = d.m_cgControls.Count();
                                  binding.Bind(SampleFields, &second);
                                  EXPECT_EQ(d.m_cgControls.Count(), nListed);
                                  d.LoadControls();
                                  EXPECT_EQ(kstest::WindowText(GetDlgItem(d.m_hWnd, IDC_E_VALUE)), "-20");
                                  EXPECT_EQ(SendDlgItemMessageA(d.m_hWnd, IDC_E_COMBO, CB_GETCURSEL, 0, 0), 1);
                                  SetDlgItemTextA(d.m_hWnd, IDC_E_VALUE, "33");
                                  d.StoreControls();
                                  d.End(IDOK);
                              });
    EXPECT_EQ(second.nValue, 33);
    EXPECT_EQ(first.nValue, 5);
}

// OK ends every number edit first: a lone "-" or an emptied field stores a value of
// the range, as the field shows it once the focus leaves.
TEST(FieldTableTest, EndingTheEditsHoldsAPartlyTypedNumberToTheRange)
{
    kstest::InitEditorControlClasses();
    const FieldRow rows[] = {ValueRow(IDC_E_VALUE, F::Member<&Sample::nValue>(), 1, 9999, IDC_E_VALUE_SPIN),
                             ValueRow(IDC_E_NUMBER, F::Member<&Sample::dRate>(), 0.5, 9.9, 0, 0.1)};
    Sample sample;
    sample.nValue = 40;
    sample.dRate = 1.0;
    FieldBinding binding;
    binding.BindRows(rows, 2, FieldBindTarget{&sample, nullptr});
    kstest::RunControlsDialog([&](ScriptedDialog& d) { binding.Attach(&d); },
                              [&](ScriptedDialog& d) {
                                  d.LoadControls();
                                  SetDlgItemTextA(d.m_hWnd, IDC_E_VALUE, "-");
                                  SetDlgItemTextA(d.m_hWnd, IDC_E_NUMBER, "");
                                  binding.EndEdits();
                                  d.StoreControls();
                                  d.End(IDOK);
                              });
    EXPECT_EQ(sample.nValue, 1);
    EXPECT_DOUBLE_EQ(sample.dRate, 0.5);
}

// A row whose kind does not take its field's type makes no control; a lookup of an
// identifier no row has finds nothing.
// The values the items of a combo stand for (0, 2, 5).
CheckedVector<int32_t>& SpacedValues()
{
    static CheckedVector<int32_t> s_Values;
    if (s_Values.empty())
        for (int32_t nValue : {0, 2, 5}) s_Values.push_back(nValue);
    return s_Values;
}

// Item p of a combo with a values table stands for entry p of the table.
TEST(FieldTableTest, AComboWithValuesStoresTheValueOfItsItem)
{
    kstest::InitEditorControlClasses();
    const FieldRow rows[] = {ComboRow(IDC_E_COMBO, F::Member<&Sample::nValue>(), KINDS).Values(SpacedValues)};
    Sample sample;
    sample.nValue = 5;
    FieldBinding binding;
    binding.BindRows(rows, 1, FieldBindTarget{&sample, nullptr});
    kstest::RunControlsDialog([&](ScriptedDialog& d) { binding.Attach(&d); },
                              [&](ScriptedDialog& d) {
                                  d.LoadControls();
                                  EXPECT_EQ(SendDlgItemMessageA(d.m_hWnd, IDC_E_COMBO, CB_GETCURSEL, 0, 0), 2);
                                  SendDlgItemMessageA(d.m_hWnd, IDC_E_COMBO, CB_SETCURSEL, 1, 0);
                                  d.StoreControls();
                                  d.End(IDOK);
                              });
    EXPECT_EQ(sample.nValue, 2);
}

TEST(FieldTableTest, ARowOfTheWrongTypeMakesNoControl)
{
    const FieldRow rows[] = {CheckRow(IDC_E_CHECK3, F::Member<&Sample::strName>()),
                             ComboRow(IDC_E_COMBO, F::Member<&Sample::dRate>(), KINDS),
                             TextRow(IDC_E_TEXT, F::Member<&Sample::nValue>(), 4, 0),
                             ValueRow(IDC_E_VALUE, F::Member<&Sample::nValue>(), 0, 9),
                             // values tables are for int32 fields only
                             ComboRow(IDC_E_COMBO, F::Member<&Sample::nKind>(), KINDS).Values(SpacedValues)};
    Sample sample;
    FieldBinding binding;
    binding.BindRows(rows, 5, FieldBindTarget{&sample, nullptr});
    EXPECT_EQ(binding.ControlOfRow(0), nullptr);
    EXPECT_EQ(binding.ControlOfRow(1), nullptr);
    EXPECT_EQ(binding.ControlOfRow(2), nullptr);
    EXPECT_NE(binding.ControlOfRow(3), nullptr);
    EXPECT_EQ(binding.ControlOfRow(4), nullptr);
    EXPECT_EQ(binding.Find(IDC_E_LABEL), nullptr);
    EXPECT_EQ(binding.RowOf(IDC_E_LABEL), nullptr);
}

}  // namespace
