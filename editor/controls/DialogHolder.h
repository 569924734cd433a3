#pragma once
// The owning pointer through which the opener of a modal dialog holds the dialog object:
// a launcher stores a new object in it, the opener runs the dialog modally and then
// deletes it with SafeDelete.
#include "library/window/DialogBase.h"

// Deletes the object through its virtual destructor and clears the pointer; a null
// pointer is left alone, so a second call does nothing.
template <class T>
void SafeDelete(T** lppObject)
{
    if (!lppObject || !*lppObject) return;
    delete *lppObject;
    *lppObject = nullptr;
}

struct DialogHolder {
    DialogHolder() = default;
    // An opener that leaves without SafeDelete still frees the dialog.
    ~DialogHolder() { SafeDelete(&m_lpDialog); }
    DialogHolder(const DialogHolder&) = delete;
    DialogHolder& operator=(const DialogHolder&) = delete;

    DialogBase* m_lpDialog = nullptr;
};
