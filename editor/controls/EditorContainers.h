#pragma once
// The containers of the Editor's own code (its windows, pages, dialogs, controls and
// record lists). They are the library's CheckedVector and CheckedList with the
// Editor's ending of a bad index: the same report line to both logs, then the main
// window destroyed at once, without the exit question that the library's WM_CLOSE
// would ask. The access yields element 0, or for an empty container (and for every
// bad list index) one default element of the type: nothing is thrown, since the
// access runs inside window procedures.
//
// An Editor container handed to library code as its base type is accessed on the
// library's path there, as the library's own code should be.
#include <cstdint>

#include "library/core/CheckedContainers.h"

// WriteBadIndexReport, then DestroyWindow on MainWindowHandle (nothing more while
// there is no main window yet, as during the project load).
void EditorBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);

template <class T>
class EditorVector : public CheckedVector<T> {
    typedef CheckedVector<T> Base;
    typedef std::vector<T> Storage;

public:
    using Base::Base;
    EditorVector() = default;

    T& operator[](int32_t i)
    {
        if (InRange(i)) return Storage::operator[](static_cast<size_t>(i));
        return Fail(i);
    }
    const T& operator[](int32_t i) const
    {
        if (InRange(i)) return Storage::operator[](static_cast<size_t>(i));
        return const_cast<EditorVector*>(this)->Fail(i);
    }
    T& At(int32_t i) { return (*this)[i]; }
    const T& At(int32_t i) const { return (*this)[i]; }

private:
    bool InRange(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < Storage::size(); }
    T& Fail(int32_t i)
    {
        EditorBadIndex('V', i, Base::Count(), static_cast<int32_t>(sizeof(T)));
        if (Storage::empty()) return BadIndexFallback<T>();
        return Storage::front();
    }
};

template <class T>
class EditorList : public CheckedList<T> {
    typedef CheckedList<T> Base;

public:
    using Base::Base;
    EditorList() = default;

    // Walks from the first node; a bad index yields the type's default element.
    T& operator[](int32_t i)
    {
        if (T* p = Base::Find(i)) return *p;
        EditorBadIndex('L', i, Base::Count(), static_cast<int32_t>(sizeof(T)));
        return BadIndexFallback<T>();
    }
};
