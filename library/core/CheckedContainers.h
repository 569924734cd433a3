#pragma once
// CheckedVector and CheckedList: the standard containers with checked access by
// index. A bad index is a fatal program error: it is written to both logs, the
// program is asked to end, and the access still yields a usable element so that the
// caller runs on safely until the end takes effect.
//
// How the program ends is its own choice, installed once at start-up
// (SetBadIndexEnding): the Game keeps the library's ending (WM_CLOSE posted to the
// main window; an empty vector raises std::out_of_range), the Editor destroys its
// main window at once and never raises. CheckedVector and CheckedList take the
// program's ending: they are the containers of the data model and of the programs'
// own code. The library's own tables (the record stream, animation patterns, the
// menu cursor, the music players) are LibraryVectors, which keep the library's
// WM_CLOSE in every program.
#include <cstdint>
#include <cstring>
#include <list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Writes the bad-index message ("err V[%d] ( %d , %d )" or "err L[...]") to the
// debug log and the report log.
void WriteBadIndexReport(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
// WriteBadIndexReport, then requests the program's close (the library's ending).
void ReportBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);

// A program's ending of a bad index in its containers.
struct BadIndexEnding {
    // Reports the index and ends the program its way; null: ReportBadIndex.
    void (*pfnEnd)(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
    // An access to an empty vector then answers with its type's default element
    // instead of raising std::out_of_range, in the library's own vectors too: a
    // program whose window procedures must never see an exception sets it.
    bool bNeverRaise;
};
// Installs the program's ending; returns the one it replaces. Until a program
// installs one: ReportBadIndex, and an empty vector raises.
BadIndexEnding SetBadIndexEnding(const BadIndexEnding& ending);

// The two paths of a failed access (only failures reach them): report and end the
// program's way, or the library's; true when an empty container may answer with a
// default element, false when it raises.
bool EndProgramBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
bool EndLibraryBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
typedef bool (*BadIndexPath)(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);

// After a failed access to an empty container: raises unless the ending answered.
inline void RaiseUnlessAnswered(bool bAnswered)
{
    if (!bAnswered) throw std::out_of_range("invalid vector<T> subscript");
}

// The element a failed access yields when there is no element 0: one default
// element per type (zero for a scalar), built on the first failure and kept, so
// every such failure returns the same object.
template <class T>
T& BadIndexFallback()
{
    static T s_Fallback{};
    return s_Fallback;
}

// Fills a plain structure with zero bytes.
template <class T>
void ZeroStruct(T* lpStruct)
{
    static_assert(std::is_trivially_copyable<T>::value, "ZeroStruct clears plain structures only");
    std::memset(static_cast<void*>(lpStruct), 0, sizeof(T));
}

template <class T>
class CheckedVector : public std::vector<T> {
    typedef std::vector<T> Base;

public:
    using Base::Base;
    CheckedVector() = default;

    T& operator[](int32_t i) { return Access(i, EndProgramBadIndex); }
    const T& operator[](int32_t i) const { return const_cast<CheckedVector*>(this)->Access(i, EndProgramBadIndex); }
    T& At(int32_t i) { return (*this)[i]; }
    const T& At(int32_t i) const { return (*this)[i]; }
    // The access on the library's path, for the library's code that indexes a vector
    // it was given.
    T& LibraryAt(int32_t i) { return Access(i, EndLibraryBadIndex); }
    const T& LibraryAt(int32_t i) const { return const_cast<CheckedVector*>(this)->Access(i, EndLibraryBadIndex); }

    int32_t Count() const { return static_cast<int32_t>(Base::size()); }

    // Sizes the vector to n; new elements are default elements (or copies of value).
    void Resize(int32_t n) { Base::resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void Resize(int32_t n, const T& value) { Base::resize(n < 0 ? 0 : static_cast<size_t>(n), value); }

    void Fill(const T& value)
    {
        for (int32_t i = 0; i < Count(); ++i) (*this)[i] = value;
    }

    // Inserts a copy of value before the element at nIndex; an index at or past the
    // end (-1 among them, as an unsigned number) appends.
    void Insert(uint32_t nIndex, const T& value)
    {
        if (nIndex < Base::size()) {
            Base::insert(Base::begin() + nIndex, value);
        } else {
            Base::push_back(value);
        }
    }

    // Removes the element at nIndex: 1, or 0 (nothing changed, nothing reported)
    // when there is no such element.
    int32_t EraseAt(uint32_t nIndex)
    {
        if (nIndex >= Base::size()) return 0;
        Base::erase(Base::begin() + nIndex);
        return 1;
    }

    // Removes nCount elements from nIndex on: 1 when all of them existed, else 0
    // after removing those that did. A count of 0 or less changes nothing (1).
    int32_t EraseCount(uint32_t nIndex, int32_t nCount)
    {
        for (int32_t i = 0; i < nCount; ++i) {
            if (!EraseAt(nIndex)) return 0;
        }
        return 1;
    }

    // Position of element n, counted from the first element, without a range test:
    // n equal to the size is the end position. A negative n gives element 0's.
    T* ElementPtr(int32_t n) { return Base::data() + (n < 0 ? 0 : n); }
    const T* ElementPtr(int32_t n) const { return Base::data() + (n < 0 ? 0 : n); }

    // Removes every element equal to value; true when at least one was removed.
    bool RemoveValue(const T& value)
    {
        bool bRemoved = false;
        for (size_t i = 0; i < Base::size();) {
            if (Base::operator[](i) == value) {
                Base::erase(Base::begin() + i);
                bRemoved = true;
            } else {
                ++i;
            }
        }
        return bRemoved;
    }

protected:
    // Element i; a bad index takes pfnPath and yields element 0, or for an empty
    // vector the type's default element (or raises, as the path answers).
    T& Access(int32_t i, BadIndexPath pfnPath)
    {
        if (i >= 0 && static_cast<size_t>(i) < Base::size()) return Base::operator[](static_cast<size_t>(i));
        return Failed(i, pfnPath);
    }

private:
    // Kept out of line: the access that succeeds stays small.
    __attribute__((noinline)) T& Failed(int32_t i, BadIndexPath pfnPath)
    {
        const bool bAnswered = pfnPath('V', i, Count(), static_cast<int32_t>(sizeof(T)));
        if (!Base::empty()) return Base::front();
        RaiseUnlessAnswered(bAnswered);
        return BadIndexFallback<T>();
    }
};

// A table of the library's own code: a bad index ends the program the library's way
// (WM_CLOSE to the main window, so that a program that asks before it ends asks).
template <class T>
class LibraryVector : public CheckedVector<T> {
    typedef CheckedVector<T> Base;

public:
    using Base::Base;
    LibraryVector() = default;

    T& operator[](int32_t i) { return Base::LibraryAt(i); }
    const T& operator[](int32_t i) const { return Base::LibraryAt(i); }
    T& At(int32_t i) { return Base::LibraryAt(i); }
    const T& At(int32_t i) const { return Base::LibraryAt(i); }
};

template <class T>
class CheckedList : public std::list<T> {
    typedef std::list<T> Base;

public:
    using Base::Base;
    CheckedList() = default;

    CheckedList(const CheckedList&) = default;

    // Makes this list an element-wise copy of other: sized to other's count with
    // default elements appended or the last ones removed, then other's elements
    // assigned in order. The nodes both lists have stay in place.
    CheckedList& operator=(const CheckedList& other)
    {
        if (&other == this) return *this;
        const T def{};
        while (Base::size() < other.size()) Base::push_back(def);
        while (Base::size() > other.size()) Base::pop_back();
        auto it = Base::begin();
        for (const T& value : other) *it++ = value;
        return *this;
    }

    int32_t Count() const { return static_cast<int32_t>(Base::size()); }

    // Walks the list from its first node. A bad index returns one default element
    // kept by the access itself: the same object on every failure, never an exception.
    T& operator[](int32_t i)
    {
        if (T* p = Find(i)) return *p;
        EndProgramBadIndex('L', i, Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexFallback<T>();
    }

protected:
    // The element at index i, or null when there is none.
    T* Find(int32_t i)
    {
        if (i < 0 || static_cast<size_t>(i) >= Base::size()) return nullptr;
        auto it = Base::begin();
        std::advance(it, i);
        return &*it;
    }
};

// Frees a vector's storage; the vector is empty afterwards.
template <class T>
void ReleaseVectorStorage(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}
