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
    std::string strRecord;  // the record class (typeid), by which the coverage groups
    const FieldRow* lpRows;
    int32_t nRows;
    WalkSubjectMaker fnMake;
};

struct WalkCoverage {
    std::string strRecord;
    WalkSubjectMaker fnMake;
    std::vector<FieldRef> notEdited;
};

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
