// Record comparison: every registered field of one record against the field of
// the same index of the other.
#include <gtest/gtest.h>

#include "library/core/SerializableRecord.h"

namespace {

// Registers one field of each width, a three-element int16 array and one or two strings; m_strNote
// is registered only while m_bWithNote is true, so clearing the flag and registering again leaves
// one string fewer. m_nPrepared counts PrepareCopySource calls.
class SampleRecord : public SerializableRecord {
public:
    int8_t m_cFlag = 1;
    int16_t m_sTriple[3] = {1, 2, 3};
    int32_t m_nValue = 100;
    double m_dScale = 1.5;
    std::string m_strName = "名前";
    std::string m_strNote;
    bool m_bWithNote = true;
    int m_nPrepared = 0;
    SampleRecord() { RegisterFields(DATA_VERSION); }
    void PrepareCopySource(int32_t) override { ++m_nPrepared; }
    void RegisterFields(int32_t) override
    {
        ClearFields();
        AddField1(&m_cFlag, 1);
        AddField2(m_sTriple, 3);
        AddField4(&m_nValue, 1);
        AddField8(&m_dScale, 1);
        AddString(&m_strName, 1);
        if (m_bWithNote) AddString(&m_strNote, 1);
    }
};

TEST(RecordEqualityTest, EveryFieldAndEveryElementCounts)
{
    SampleRecord a, b;
    // IsEqual gives 1 for equal records and, as the next two checks show, calls PrepareCopySource
    // once on each side.
    EXPECT_EQ(1, SerializableRecord::IsEqual(a, b));
    EXPECT_EQ(1, a.m_nPrepared);
    EXPECT_EQ(1, b.m_nPrepared);

    struct Change {
        const char* what;
        void (*apply)(SampleRecord&);
    };
    const Change changes[] = {
        {"byte", [](SampleRecord& r) { r.m_cFlag = 0; }},
        {"first element", [](SampleRecord& r) { r.m_sTriple[0] = 9; }},
        {"last element", [](SampleRecord& r) { r.m_sTriple[2] = 9; }},
        {"int32", [](SampleRecord& r) { r.m_nValue = -100; }},
        {"double", [](SampleRecord& r) { r.m_dScale = 1.25; }},
        {"text", [](SampleRecord& r) { r.m_strName = "名"; }},
        {"case of a text", [](SampleRecord& r) { r.m_strNote = "A"; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        SampleRecord x, y;
        // Both notes start as "a", so each change is the only difference and the last one, to "A",
        // shows that text is compared case by case.
        x.m_strNote = y.m_strNote = "a";
        c.apply(y);
        EXPECT_EQ(0, SerializableRecord::IsEqual(x, y));
        // A difference must show whichever record is passed first.
        EXPECT_EQ(0, SerializableRecord::IsEqual(y, x));
    }
}

TEST(RecordEqualityTest, DoublesCompareAsNumbers)
{
    SampleRecord a, b;
    a.m_dScale = 0.0;
    b.m_dScale = -0.0;
    // The two zeros differ only in their sign bit yet compare equal, so doubles are compared by
    // value rather than byte by byte.
    EXPECT_EQ(1, SerializableRecord::IsEqual(a, b));
}

TEST(RecordEqualityTest, AStringTheOtherLacksCountsAsEmpty)
{
    SampleRecord a, b;
    b.m_bWithNote = false;
    // Registering again with the flag off leaves b one string short of a; a's extra note is then
    // compared as against an empty string.
    b.RegisterFields(DATA_VERSION);
    EXPECT_EQ(1, SerializableRecord::IsEqual(a, b));  // a's note is empty
    a.m_strNote = "x";
    EXPECT_EQ(0, SerializableRecord::IsEqual(a, b));
}

TEST(RecordEqualityTest, CopiesAreEqualToTheirSource)
{
    SampleRecord a;
    a.m_sTriple[1] = 77;
    a.m_strNote = "note";
    SampleRecord b(a);
    EXPECT_EQ(1, SerializableRecord::IsEqual(a, b));
    b.m_sTriple[1] = 78;  // the copy's descriptors point into the copy
    EXPECT_EQ(0, SerializableRecord::IsEqual(a, b));
}

}  // namespace
