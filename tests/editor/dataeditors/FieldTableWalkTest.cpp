// The table walk finds what it is there to find: a control the template lacks or of
// another kind, an up-down button that is not one, a field bound twice or nowhere, a
// combo without items, a range the field's type cannot hold, and a registered field
// that no table binds and no list names.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/KeyConditionRecord.h"
#include "editor/dataeditors/KeyConditionFields.h"
#include "editor/dataeditors/KeyConditionIds.h"
#include "tests/editor/support/FieldTableWalk.h"

namespace {

using F = FieldsOf<KeyConditionRecord>;

// True when one failure line holds the text.
bool Names(const std::vector<std::string>& failures, const std::string& strText)
{
    for (const std::string& strLine : failures) {
        if (strLine.find(strText) != std::string::npos) return true;
    }
    return false;
}

template <size_t N>
std::vector<std::string> Walk(const FieldRow (&rows)[N])
{
    const FieldTable<KeyConditionRecord> table = TableOf<KeyConditionRecord>(rows);
    return kstest::CheckWalkTable(kstest::MakeWalkTable("probe", IDD_KEY_CONDITION, table));
}

TEST(FieldTableWalkTest, ARealTablePassesFaultsOfTheTemplateAreNamed)
{
    EXPECT_TRUE(kstest::CheckWalkTable(kstest::MakeWalkTable("real", IDD_KEY_CONDITION, KeyConditionFields)).empty());

    const FieldRow missing[] = {CheckRow(4242, F::Member<&KeyConditionRecord::m_forwardBack>())};
    EXPECT_TRUE(Names(Walk(missing), "no control 4242"));
    const FieldRow wrongKind[] = {CheckRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_forwardBack>())};
    EXPECT_TRUE(Names(Walk(wrongKind), "not of the row's kind"));
    const FieldRow noSpin[] = {
        ValueRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_holdFrom>(), 1, 999, IDC_KEY_JUDGE)};
    EXPECT_TRUE(Names(Walk(noSpin), "no msctls_updown32"));
    const FieldRow twice[] = {ValueRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_holdFrom>(), 1, 999),
                              ValueRow(IDC_KEY_TO, F::Member<&KeyConditionRecord::m_holdFrom>(), 1, 999)};
    EXPECT_TRUE(Names(Walk(twice), "binds a field twice"));
    const FieldRow nowhere[] = {ComboRow(IDC_KEY_SLOT_0, F::Element<&KeyConditionRecord::m_keys>(40), KeyStateNames)};
    EXPECT_TRUE(Names(Walk(nowhere), "binds no field"));
}

TEST(FieldTableWalkTest, RowsThatCannotCarryTheirValuesAreNamed)
{
    const FieldRow wrongType[] = {TextRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_holdFrom>(), 4, 0)};
    EXPECT_TRUE(Names(Walk(wrongType), "does not take its field's type"));
    const FieldRow noItems[] = {ComboRow(IDC_KEY_JUDGE, F::Member<&KeyConditionRecord::m_keyJudge>(), nullptr)};
    EXPECT_TRUE(Names(Walk(noItems), "has no items"));
    // A byte field offered 0..300: the values past 127 do not come back.
    const FieldRow tooWide[] = {ValueRow(IDC_KEY_FROM, F::Member<&KeyConditionRecord::m_forwardBack>(), 0, 300)};
    EXPECT_TRUE(Names(Walk(tooWide), "control 1038 stored"));
}

// A record of the test's own with three fixed fields and a string.
class ProbeRecord : public SerializableRecord {
public:
    ProbeRecord() { RegisterFields(DATA_VERSION); }
    void RegisterFields(int32_t) override
    {
        ClearFields();
        AddField1(&m_cFlag, 1);
        AddField2(m_nPair, 2);
        AddField4(&m_nValue, 1);
        AddString(&m_strName, 1);
    }

    int8_t m_cFlag = 0;
    int16_t m_nPair[2] = {};
    int32_t m_nValue = 0;
    std::string m_strName;
};

TEST(FieldTableWalkTest, AFieldNoTableBindsMustBeListed)
{
    using P = FieldsOf<ProbeRecord>;
    const std::vector<std::string> failures = kstest::CheckWalkCoverage(kstest::MakeWalkCoverage<ProbeRecord>(
        {P::Member<&ProbeRecord::m_cFlag>(), P::Element<&ProbeRecord::m_nPair>(1)}));
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_TRUE(Names(failures, "field 1 element 0"));
    EXPECT_TRUE(Names(failures, "field 2 element 0"));
    EXPECT_TRUE(Names(failures, "string 0"));
    EXPECT_TRUE(kstest::CheckWalkCoverage(kstest::MakeWalkCoverage<KeyConditionRecord>({})).empty());
}

}  // namespace
