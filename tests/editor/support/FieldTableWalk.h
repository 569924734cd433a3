#pragma once
// The walk over the field tables of the Editor's dialogs and pages. Every table a
// test program registers is checked against the real template of its dialog:
//   - each row's control exists and is of the row's kind (an edit, a check box, a
//     drop-down list, a trackbar), and so is the up-down button or buddy it names;
//   - each row's field lies on the record (or the dialog's values) and no two rows
//     bind one field;
//   - values written into the fields (distinct ones, then every field at the top and
//     at the bottom of its range) load into the real controls and store back byte
//     for byte (the record's bytes as written, every field as it was);
// and every registered field (SerializableRecord::Fields, Strings) of each record
// kind that a table edits is bound by some table or listed as not edited.
//
// A test program takes the walk by adding this folder's FieldTableWalk.cpp to its
// sources (with the resource script of its templates); the walk's two tests then run
// over what that program registers. Adding a table to the walk is one line in any
// test file of the program:
//     const bool s_KeyConditionWalk = kstest::WalkFieldTable("KeyConditionDialog", IDD_KEY_CONDITION,
//                                                            KeyConditionFields);
// and once per record kind, the fields no table binds (an empty list when every one
// is bound):
//     const bool s_KeyConditionFields = kstest::WalkRecordFields<KeyConditionRecord>({});
// A table whose fields need the record made ready (a move block present, a parameter
// vector sized, a name list of the dialog's values filled) passes a function that
// prepares the record and the dialog's values.
//
// Records whose dialogs differ by a kind (the commands) count their coverage per kind:
// a table then names its coverage (WalkTable::strRecord, the record class by default)
// and the coverage line of that name lists what the kind's tables leave. A coverage
// may also walk parts of the record beside its own registered fields (WalkPart): a
// block it holds through a pointer (the block's registered fields) and the elements of
// a vector member. A part is checked when the coverage's tables bind a field in it, so
// a kind that edits nothing of a block does not list the block's every field.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/controls/FieldTable.h"
#include "library/core/SerializableRecord.h"

namespace kstest {

// A record (and the dialog's values) that a table is bound on in the walk.
class WalkSubject {
public:
    virtual ~WalkSubject() = default;
    virtual FieldBindTarget Target() = 0;
    virtual SerializableRecord& Record() = 0;
    virtual size_t RecordSize() const = 0;
};

template <class TRecord, class TLocals>
class WalkSubjectOf : public WalkSubject {
public:
    FieldBindTarget Target() override
    {
        FieldBindTarget target;
        target.lpRecord = &m_Record;
        target.lpLocals = &m_Locals;
        return target;
    }
    SerializableRecord& Record() override { return m_Record; }
    size_t RecordSize() const override { return sizeof(TRecord); }

    TRecord m_Record;
    TLocals m_Locals{};
};

typedef std::function<std::unique_ptr<WalkSubject>()> WalkSubjectMaker;

struct WalkTable {
    std::string strName;
    WORD wTemplateId;
    std::string strRecord;  // the coverage it counts toward: the record class (typeid) unless named
    const FieldRow* lpRows;
    int32_t nRows;
    WalkSubjectMaker fnMake;
};

// A field of a part as the coverage walks it.
struct WalkSlot {
    const uint8_t* lpAddress;
    size_t nWidth;
    std::string strName;
};

// Where a part lies in one subject and its fields.
struct WalkSpan {
    const uint8_t* lpBase = nullptr;
    size_t nSize = 0;
    std::vector<WalkSlot> slots;
};

struct WalkPart {
    std::string strName;
    std::function<WalkSpan(WalkSubject&)> fnSpan;
};

struct WalkCoverage {
    std::string strRecord;
    WalkSubjectMaker fnMake;
    std::vector<FieldRef> notEdited;
    std::vector<WalkPart> parts;  // beside the record's own fields
};

// The registered fields (each element of each) and strings of a record, named by the
// part's name.
void AddRecordSlots(WalkSpan& span, SerializableRecord& record, const std::string& strPart);

// The block a TRecord holds through pointer member P (a shared or unique pointer to a
// SerializableRecord), as a part: its registered fields; nothing while it holds none.
template <class TRecord, auto P>
WalkPart WalkBlockPart(const char* szName)
{
    WalkPart part;
    part.strName = szName;
    part.fnSpan = [strName = part.strName](WalkSubject& subject) {
        WalkSpan span;
        auto* lpBlock = (static_cast<TRecord&>(subject.Record()).*P).get();
        if (!lpBlock) return span;
        span.lpBase = reinterpret_cast<const uint8_t*>(lpBlock);
        span.nSize = sizeof(*lpBlock);
        AddRecordSlots(span, *lpBlock, strName);
        return span;
    };
    return part;
}

// The elements of a TRecord's vector member V, as a part: one field per element.
template <class TRecord, auto V>
WalkPart WalkElementsPart(const char* szName)
{
    WalkPart part;
    part.strName = szName;
    part.fnSpan = [strName = part.strName](WalkSubject& subject) {
        WalkSpan span;
        auto& elements = static_cast<TRecord&>(subject.Record()).*V;
        const size_t nWidth = sizeof(elements[0]);
        span.lpBase = reinterpret_cast<const uint8_t*>(elements.data());
        span.nSize = elements.size() * nWidth;
        for (size_t i = 0; i < elements.size(); ++i)
            span.slots.push_back({span.lpBase + i * nWidth, nWidth, strName + " " + std::to_string(i)});
        return span;
    };
    return part;
}

std::vector<WalkTable>& WalkTables();
std::vector<WalkCoverage>& WalkCoverages();

// A table as the walk sees it.
template <class TRecord, class TLocals>
WalkTable MakeWalkTable(const char* szName, WORD wTemplateId, const FieldTable<TRecord, TLocals>& table,
                        void (*pfnPrepare)(TRecord&, TLocals&) = nullptr)
{
    WalkTable entry;
    entry.strName = szName;
    entry.wTemplateId = wTemplateId;
    entry.strRecord = typeid(TRecord).name();
    entry.lpRows = table.lpRows;
    entry.nRows = table.nCount;
    entry.fnMake = [pfnPrepare]() -> std::unique_ptr<WalkSubject> {
        auto subject = std::make_unique<WalkSubjectOf<TRecord, TLocals>>();
        if (pfnPrepare) pfnPrepare(subject->m_Record, subject->m_Locals);
        return subject;
    };
    return entry;
}

// Registers a table for the walk (its template must be in the program's resources).
template <class TRecord, class TLocals>
bool WalkFieldTable(const char* szName, WORD wTemplateId, const FieldTable<TRecord, TLocals>& table,
                    void (*pfnPrepare)(TRecord&, TLocals&) = nullptr)
{
    WalkTables().push_back(MakeWalkTable(szName, wTemplateId, table, pfnPrepare));
    return true;
}

// The walk of one table against its template: one line per failure, none when it
// passes.
std::vector<std::string> CheckWalkTable(const WalkTable& table);

// The record kind's coverage as the walk sees it: the fields no table binds (made with
// FieldsOf<TRecord>).
template <class TRecord>
WalkCoverage MakeWalkCoverage(std::initializer_list<FieldRef> notEdited)
{
    WalkCoverage entry;
    entry.strRecord = typeid(TRecord).name();
    entry.fnMake = []() -> std::unique_ptr<WalkSubject> {
        return std::make_unique<WalkSubjectOf<TRecord, NoLocals>>();
    };
    entry.notEdited.assign(notEdited.begin(), notEdited.end());
    return entry;
}

// Registers the record kind's fields that no table binds.
template <class TRecord>
bool WalkRecordFields(std::initializer_list<FieldRef> notEdited)
{
    WalkCoverages().push_back(MakeWalkCoverage<TRecord>(notEdited));
    return true;
}

// The coverage of one record kind by the registered tables: one line per field that
// no table binds and the list does not name.
std::vector<std::string> CheckWalkCoverage(const WalkCoverage& coverage);

}  // namespace kstest
