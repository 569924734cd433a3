#pragma once
// SettingsSheet: what the Editor's settings sheets over one record file share. Two of
// their pages carry the sheet: both hear PSN_APPLY of one press, and the first of
// them that has a window applies (the other answers as applied); the first of them
// destroyed runs the stage window's closing step, once. The apply stores the pages
// and writes the record, with a message when the file cannot be written.
#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "editor/controls/FieldSheetPage.h"
#include "library/core/SerializableRecord.h"
#include "library/window/DialogBase.h"
#include "library/window/PropertySheetWindow.h"

class SettingsSheet : public PropertySheetWindow {
public:
    // Over the owner (the stage window), in its window group; the caller registers it
    // with the group (RegisterDataWindow).
    SettingsSheet(WindowBase* lpOwner, WindowGroup* lpGroup);

    // Stores the pages and writes the file. False after a message when the file
    // could not be written (the sheet then stays open).
    virtual bool ApplyAll() = 0;
    // PSN_APPLY of a page that carries the sheet: one apply per press. False when
    // the apply failed.
    bool ApplyFrom(const DialogBase* lpPage);
    // WM_DESTROY of a page that carries the sheet: the closing step, once.
    void OnPageDestroyed();

    // The stage window's step after the sheet closed.
    void (*m_pfnClosed)() = nullptr;

protected:
    // The two pages that carry the sheet, first first.
    void SetCarriers(const DialogBase* lpFirst, const DialogBase* lpSecond);
    // Every page stored in order, then all again: a page's store may rely on a value
    // another page stores after it (a page never shown stores nothing).
    static void StorePagesTwice(std::initializer_list<FieldSheetPage*> pages);
    // Writes the record to the file; false after "<file> の保存に失敗しました！".
    static bool SaveRecord(SerializableRecord& record, const char* szPath);
    // Runs before the closing step.
    virtual void BeforeClosed() {}

private:
    const DialogBase* m_lpCarriers[2] = {};
    int32_t m_bClosingDone = 0;
};

// A page's answer to PSN_APPLY: a failed apply keeps the sheet open on the page.
void AnswerApply(HWND hPage, bool bApplied);
