#pragma once
// CheckedVector and CheckedList: the standard containers with checked access by
// index. A bad index is a fatal program error: it is written to both logs, the
// main window is asked to close, and the access still yields a usable element so
// that the caller runs on safely until the close takes effect.
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

// Writes the bad-index message ("err V[%d] ( %d , %d )" or "err L[...]") to the
// debug log and the report log, then requests the program's close.
void ReportBadIndex(char cKind, int32_t nIndex, int32_t nSize, int32_t nElementSize);

template <class T>
class CheckedVector : public std::vector<T> {
    typedef std::vector<T> Base;

public:
    using Base::Base;
    CheckedVector() = default;

    T& operator[](int32_t i) { return Base::operator[](CheckIndex(i)); }
    const T& operator[](int32_t i) const { return Base::operator[](CheckIndex(i)); }
    T& At(int32_t i) { return (*this)[i]; }
    const T& At(int32_t i) const { return (*this)[i]; }

    int32_t Count() const { return static_cast<int32_t>(Base::size()); }

    // Sizes the vector to n; new elements are default elements (or copies of value).
    void Resize(int32_t n) { Base::resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void Resize(int32_t n, const T& value) { Base::resize(n < 0 ? 0 : static_cast<size_t>(n), value); }

    void Fill(const T& value)
    {
        for (int32_t i = 0; i < Count(); ++i) (*this)[i] = value;
    }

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

private:
    size_t CheckIndex(int32_t i) const
    {
        if (i >= 0 && static_cast<size_t>(i) < Base::size()) return static_cast<size_t>(i);
        ReportBadIndex('V', i, Count(), static_cast<int32_t>(sizeof(T)));
        if (Base::empty()) throw std::out_of_range("invalid vector<T> subscript");
        return 0;
    }
};

template <class T>
class CheckedList : public std::list<T> {
    typedef std::list<T> Base;

public:
    using Base::Base;
    CheckedList() = default;

    int32_t Count() const { return static_cast<int32_t>(Base::size()); }

    // Walks the list from its first node. A bad index returns one default element
    // kept by the access itself: the same object on every failure, never an exception.
    T& operator[](int32_t i)
    {
        if (i >= 0 && static_cast<size_t>(i) < Base::size()) {
            auto it = Base::begin();
            std::advance(it, i);
            return *it;
        }
        ReportBadIndex('L', i, Count(), static_cast<int32_t>(sizeof(T)));
        static T s_Fallback;
        return s_Fallback;
    }
};

// Frees a vector's storage; the vector is empty afterwards.
template <class T>
void ReleaseVectorStorage(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}
