#pragma once
// MessageDialog: a one-line message without buttons, shown while a long operation
// runs (loading, saving or creating a stage, resizing it). At most one exists: a new
// one replaces the one still open. While it is open the window group is disabled.
#include <cstdint>
#include <string>

#include "library/window/DialogBase.h"

// How the message is placed over its anchor window.
const int32_t MESSAGE_AT_CORNER = 0;
const int32_t MESSAGE_CENTRED = 1;

class MessageDialog : public DialogOf<MessageDialog> {
public:
    // Deletes a message dialog that is still open, then creates the new one modeless
    // with the group disabled, over the anchor window (none: where Windows puts it),
    // shows it and sets its caption and text; with bWaitCursor the wait cursor shows.
    static void Show(WindowBase* lpOwner, WindowGroup* lpGroup, const char* szText, const char* szCaption,
                     WindowBase* lpAnchor, int32_t nPlacement, int32_t bWaitCursor);
    // Deletes the open message dialog (its window goes and the group is enabled
    // again) and restores the arrow cursor. Nothing to delete: the cursor alone.
    static void Close();
    // The open message dialog, or null.
    static MessageDialog* Current();

    MessageDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WindowBase* lpAnchor, BOOL bCenter);
    ~MessageDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    std::string m_strText;
    std::string m_strCaption;
};

// Shows a message for the lifetime of the object and closes it on every way out of
// the scope, early returns included.
class MessageDialogScope {
public:
    MessageDialogScope(WindowBase* lpOwner, WindowGroup* lpGroup, const char* szText, const char* szCaption,
                       WindowBase* lpAnchor, int32_t nPlacement, int32_t bWaitCursor)
    {
        MessageDialog::Show(lpOwner, lpGroup, szText, szCaption, lpAnchor, nPlacement, bWaitCursor);
    }
    ~MessageDialogScope() { MessageDialog::Close(); }
    MessageDialogScope(const MessageDialogScope&) = delete;
    MessageDialogScope& operator=(const MessageDialogScope&) = delete;
};
