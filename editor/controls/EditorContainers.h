#pragma once
// The Editor's ending of a bad index: the same report line to both logs as the
// library's, then the main window destroyed at once, without the exit question that
// the library's WM_CLOSE would ask. The access yields element 0, or for an empty
// container (and for every bad list index) one default element of the type: nothing
// is thrown, since the access runs inside window procedures.
//
// The start-up installs it as the program's ending (InstallEditorBadIndexEnding), so
// that every CheckedVector and CheckedList of the Editor's code and of the data model
// ends this way; EditorVector and EditorList take it whether installed or not. The
// library's own tables keep the library's ending (LibraryVector).
#include <cstdint>

#include "library/core/CheckedContainers.h"

// WriteBadIndexReport, then DestroyWindow on MainWindowHandle (nothing more while
// there is no main window yet, as during the project load).
void EditorBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
// EditorBadIndex as a path of a failed access: an empty container always answers.
bool EndEditorBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);
// Makes EditorBadIndex, never raising, the ending of the program's containers.
void InstallEditorBadIndexEnding();

template <class T>
class EditorVector : public CheckedVector<T> {
    typedef CheckedVector<T> Base;

public:
    using Base::Base;
    EditorVector() = default;

    T& operator[](int32_t i) { return Base::Access(i, EndEditorBadIndex); }
    const T& operator[](int32_t i) const { return const_cast<EditorVector*>(this)->Access(i, EndEditorBadIndex); }
    T& At(int32_t i) { return (*this)[i]; }
    const T& At(int32_t i) const { return (*this)[i]; }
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
