#pragma once
// The owning pointer through which the opener of a modal dialog holds the dialog object:
// a launcher stores a new object in it, the opener runs the dialog modally and then
// deletes it with SafeDelete.
#include <new>
#include <utility>

#include "library/core/MessageBox.h"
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

// Runs a new dialog of class T, made from the arguments, modally with the DoModal
// flags, and deletes it after its run whatever its result; its result. A dialog
// that cannot be allocated ends the program through OutOfMemoryExit (result 0).
template <class T, class... TArgs>
INT_PTR RunHeldDialog(int32_t nFlags, TArgs&&... args)
{
    DialogHolder holder;
    T* lpDialog = new (std::nothrow) T(std::forward<TArgs>(args)...);
    if (!lpDialog) {
        OutOfMemoryExit();
        return 0;
    }
    holder.m_lpDialog = lpDialog;
    const INT_PTR nResult = lpDialog->DoModal(nFlags);
    SafeDelete(&holder.m_lpDialog);
    return nResult;
}
