#pragma once
// Field tables: one table per dialog or page, one row per bound control, saying
// which control (its identifier and kind) edits which field, within which range and
// step, with which up-down button, items and item offset, and in which inheritance
// group of the record (-1 for none). A FieldBinding makes the bound controls of a
// table on one record and attaches them to the dialog; the tests walk every table
// against the real templates and the records' registered fields.
//
// A row's field is found from what the table is bound on (FieldBindTarget): a
// member of the record or one of its elements, a member of a block the record holds
// through a pointer (a command's move or shot block), or one of the dialog's own
// values (its "locals", a plain struct of values that no record keeps). The field
// helpers of FieldsOf<TRecord, TLocals> make these references; their type follows
// the member's.
//
//     using F = FieldsOf<KeyConditionRecord>;
//     const FieldRow KeyConditionRows[] = {
//         ValueRow(1038, F::Member<&KeyConditionRecord::m_holdFrom>(), 1, 999, 1039),
//         ComboRow(1089, F::Element<&KeyConditionRecord::m_keys>(0), KeyStateNames).Keep(),
//     };
//     const FieldTable<KeyConditionRecord> KeyConditionFields = TableOf<KeyConditionRecord>(KeyConditionRows);
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

// The type of a field, from its member's type.
enum FieldType : uint8_t {
    FIELD_TYPE_NONE = 0,
    FIELD_INT8,
    FIELD_UINT8,
    FIELD_INT16,
    FIELD_INT32,
    FIELD_DOUBLE,
    FIELD_STRING,
};

template <class T>
constexpr FieldType FieldTypeFor()
{
    return std::is_same<T, int8_t>::value        ? FIELD_INT8
           : std::is_same<T, uint8_t>::value     ? FIELD_UINT8
           : std::is_same<T, int16_t>::value     ? FIELD_INT16
           : std::is_same<T, int32_t>::value     ? FIELD_INT32
           : std::is_same<T, double>::value      ? FIELD_DOUBLE
           : std::is_same<T, std::string>::value ? FIELD_STRING
                                                 : FIELD_TYPE_NONE;
}

// Bytes of a field of the type (0 for a string).
constexpr int32_t FieldTypeSize(FieldType eType)
{
    return eType == FIELD_INT8 || eType == FIELD_UINT8 ? 1
           : eType == FIELD_INT16                      ? 2
           : eType == FIELD_INT32                      ? 4
           : eType == FIELD_DOUBLE                     ? 8
                                                       : 0;
}

// What a table is bound on: the record, and the dialog's own values.
struct FieldBindTarget {
    void* lpRecord = nullptr;
    void* lpLocals = nullptr;
};

typedef void* (*FieldAddressFn)(const FieldBindTarget& target, int32_t nIndex);

// A field of a row: where it lies on a target (null: nowhere, the control binds
// nothing), and its type.
struct FieldRef {
    FieldAddressFn pfnAddress = nullptr;
    int32_t nIndex = 0;
    FieldType eType = FIELD_TYPE_NONE;

    void* Address(const FieldBindTarget& target) const { return pfnAddress ? pfnAddress(target, nIndex) : nullptr; }
};

// The items of a combo that shows a name list the dialog builds: the list on a target.
typedef CheckedVector<StringEx>* (*NameListFn)(const FieldBindTarget& target);

namespace field_detail {
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Type = T;
};

template <class V>
struct ElementOf {
    using Type = typename V::value_type;
    static void* At(V& v, int32_t i)
    {
        return i >= 0 && i < static_cast<int32_t>(v.size()) ? v.data() + i : nullptr;
    }
};
template <class T, size_t N>
struct ElementOf<T[N]> {
    using Type = T;
    static void* At(T (&a)[N], int32_t i) { return i >= 0 && i < static_cast<int32_t>(N) ? &a[i] : nullptr; }
};

template <class TOwner, auto M>
void* MemberAt(void* lpOwner)
{
    return lpOwner ? &(static_cast<TOwner*>(lpOwner)->*M) : nullptr;
}
}  // namespace field_detail

// No dialog values.
struct NoLocals {
};

// The field references of tables bound on a TRecord with the dialog values TLocals.
template <class TRecord, class TLocals = NoLocals>
struct FieldsOf {
    // A member of the record (of its class or a base).
    template <auto M>
    static constexpr FieldRef Member()
    {
        using T = typename field_detail::MemberOf<decltype(M)>::Type;
        return FieldRef{&RecordMember<M>, 0, FieldTypeFor<T>()};
    }
    // Element i of a vector or array member of the record (nowhere past its end).
    template <auto M>
    static constexpr FieldRef Element(int32_t i)
    {
        using V = typename field_detail::MemberOf<decltype(M)>::Type;
        using T = typename field_detail::ElementOf<V>::Type;
        return FieldRef{&RecordElement<M>, i, FieldTypeFor<T>()};
    }
    // Member M of the block the record holds through pointer member P (nowhere
    // while it holds none).
    template <auto P, auto M>
    static constexpr FieldRef Through()
    {
        using T = typename field_detail::MemberOf<decltype(M)>::Type;
        return FieldRef{&BlockMember<P, M>, 0, FieldTypeFor<T>()};
    }
    // A member of the dialog's own values.
    template <auto M>
    static constexpr FieldRef Local()
    {
        using T = typename field_detail::MemberOf<decltype(M)>::Type;
        return FieldRef{&LocalMember<M>, 0, FieldTypeFor<T>()};
    }
    // A name list held by the dialog's own values.
    template <auto M>
    static constexpr NameListFn LocalList()
    {
        return &LocalListAt<M>;
    }

private:
    template <auto M>
    static void* RecordMember(const FieldBindTarget& t, int32_t)
    {
        return field_detail::MemberAt<TRecord, M>(t.lpRecord);
    }
    template <auto M>
    static void* RecordElement(const FieldBindTarget& t, int32_t i)
    {
        if (!t.lpRecord) return nullptr;
        auto& v = static_cast<TRecord*>(t.lpRecord)->*M;
        return field_detail::ElementOf<std::remove_reference_t<decltype(v)>>::At(v, i);
    }
    template <auto P, auto M>
    static void* BlockMember(const FieldBindTarget& t, int32_t)
    {
        if (!t.lpRecord) return nullptr;
        auto* lpBlock = (static_cast<TRecord*>(t.lpRecord)->*P).get();
        return lpBlock ? &(lpBlock->*M) : nullptr;
    }
    template <auto M>
    static void* LocalMember(const FieldBindTarget& t, int32_t)
    {
        return field_detail::MemberAt<TLocals, M>(t.lpLocals);
    }
    template <auto M>
    static CheckedVector<StringEx>* LocalListAt(const FieldBindTarget& t)
    {
        return static_cast<CheckedVector<StringEx>*>(field_detail::MemberAt<TLocals, M>(t.lpLocals));
    }
};

// The control a row binds.
enum FieldControlKind : uint8_t {
    FIELD_VALUE = 0,     // a number edit, with its up-down button when the row names one
    FIELD_CHECK = 1,     // a check box: 0 or 1
    FIELD_COMBO = 2,     // a drop-down list: item p stands for the offset + p
    FIELD_TEXT = 3,      // a text edit
    FIELD_TRACKBAR = 4,  // a trackbar, with its buddy edit when the row names one
};

// Row flags.
const int32_t FIELD_ROW_KEEP = 1;         // combo: a value outside the items is kept (BoundCombo)
const int32_t FIELD_ROW_COUNT_CHARS = 2;  // text: the limits count characters, not bytes

struct FieldRow {
    WORD wId = 0;
    FieldControlKind eKind = FIELD_VALUE;
    FieldRef field;
    double dMin = 0;             // value, trackbar: the range
    double dMax = 0;
    double dStep = 1;            // value: the up-down step (a fraction sets the decimals); trackbar: the line size
    WORD wSpinId = 0;            // value: its up-down button; trackbar: its buddy edit
    const char* const* lpItems = nullptr;  // combo: an item table ended by an empty text
    NameListFn pfnItemList = nullptr;      // combo: else a name list of the target
    int32_t nOffset = 0;         // combo: the value of item 0
    int32_t nLimit = 0;          // text: the length limit (several lines: per line); trackbar: the page size
    int32_t nLines = 0;          // text: 0 one line, else the most lines
    int32_t nGroup = -1;         // the record's inheritance group of the field, -1 none
    int32_t nFlags = 0;
    // combo of an int32 field: the values its items stand for, in item order, in place
    // of the offset (a table shared by the combos that show the same items)
    CheckedVector<int32_t>& (*pfnValues)() = nullptr;

    constexpr FieldRow Keep() const
    {
        FieldRow r = *this;
        r.nFlags |= FIELD_ROW_KEEP;
        return r;
    }
    constexpr FieldRow Values(CheckedVector<int32_t>& (*pfnItemValues)()) const
    {
        FieldRow r = *this;
        r.pfnValues = pfnItemValues;
        return r;
    }
    constexpr FieldRow Group(int32_t nInheritGroup) const
    {
        FieldRow r = *this;
        r.nGroup = nInheritGroup;
        return r;
    }
};

// A row of the kind for the control and its field; the builders below add the rest.
constexpr FieldRow MakeRow(WORD wId, FieldControlKind eKind, FieldRef field)
{
    FieldRow r;
    r.wId = wId;
    r.eKind = eKind;
    r.field = field;
    return r;
}

constexpr FieldRow ValueRow(WORD wId, FieldRef field, double dMin, double dMax, WORD wSpinId = 0,
                            double dStep = 1)
{
    FieldRow r = MakeRow(wId, FIELD_VALUE, field);
    r.dMin = dMin;
    r.dMax = dMax;
    r.dStep = dStep;
    r.wSpinId = wSpinId;
    return r;
}

constexpr FieldRow CheckRow(WORD wId, FieldRef field)
{
    FieldRow r = MakeRow(wId, FIELD_CHECK, field);
    r.dMax = 1;
    return r;
}

constexpr FieldRow ComboRow(WORD wId, FieldRef field, const char* const* lpItems, int32_t nOffset = 0)
{
    FieldRow r = MakeRow(wId, FIELD_COMBO, field);
    r.lpItems = lpItems;
    r.nOffset = nOffset;
    return r;
}

constexpr FieldRow ListComboRow(WORD wId, FieldRef field, NameListFn pfnList, int32_t nOffset = 0)
{
    FieldRow r = ComboRow(wId, field, nullptr, nOffset);
    r.pfnItemList = pfnList;
    return r;
}

// One line of at most nLimit bytes, or characters with bCountChars.
constexpr FieldRow TextRow(WORD wId, FieldRef field, int32_t nLimit, int32_t bCountChars)
{
    FieldRow r = MakeRow(wId, FIELD_TEXT, field);
    r.nLimit = nLimit;
    r.nFlags = bCountChars ? FIELD_ROW_COUNT_CHARS : 0;
    return r;
}

// Several lines of at most nPerLine each.
constexpr FieldRow TextLinesRow(WORD wId, FieldRef field, int32_t nPerLine, int32_t nLines, int32_t bCountChars)
{
    FieldRow r = TextRow(wId, field, nPerLine, bCountChars);
    r.nLines = nLines;
    return r;
}

constexpr FieldRow TrackbarRow(WORD wId, FieldRef field, int32_t nMin, int32_t nMax, int32_t nPage, int32_t nLine,
                               WORD wBuddyId = 0)
{
    FieldRow r = MakeRow(wId, FIELD_TRACKBAR, field);
    r.dMin = nMin;
    r.dMax = nMax;
    r.dStep = nLine;
    r.nLimit = nPage;
    r.wSpinId = wBuddyId;
    return r;
}

// The rows of one dialog or page, bound on a TRecord with the dialog values TLocals.
template <class TRecord, class TLocals = NoLocals>
struct FieldTable {
    typedef TRecord Record;
    typedef TLocals Locals;

    const FieldRow* lpRows = nullptr;
    int32_t nCount = 0;
};

template <class TRecord, class TLocals = NoLocals, size_t N>
constexpr FieldTable<TRecord, TLocals> TableOf(const FieldRow (&rows)[N])
{
    return FieldTable<TRecord, TLocals>{rows, static_cast<int32_t>(N)};
}
