#pragma once
// The command choosers ("コマンド"): the modal dialogs through which a page edits one
// command of its list. CommandSelectDialog (template 205) chooses among the 36
// character command kinds, ItemCommandSelectDialog (216) among the 21 item command
// kinds: one labelled button per kind, the other buttons of the template hidden, no
// OK or Cancel. A button writes the command's family and kind and runs the kind's
// dialog (its row of the definitions table) through the chooser's launcher, placed
// on the list the chooser was opened on; the chooser then ends with that dialog's
// result (1 OK, 0 cancelled). For an existing command the chooser presses its kind's
// button itself while it initialises, so the kind's dialog opens at once and the
// chooser is never seen; a kind outside the chooser's kinds leaves the chooser open
// showing every kind.
//
// Escape and the close box end the chooser with 0. A cancelled dialog leaves an
// existing command as it was when the chooser wrote another kind into it.
//
// A page opens a chooser as its command list's element editor, on a context whose
// element is the command (RecordListCtrl::OpenElementEditor).
#include <windows.h>

#include <cstdint>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/RoutedDialogProc.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/DialogHolder.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/window/DialogBase.h"

// Rows of a chooser's button table: row 0 (no button) and the 45 button rows.
const int32_t CHOOSER_ROW_COUNT = 46;
const int32_t CHOOSER_BUTTON_COUNT = 45;
// Kinds of the character chooser (rows 1 to 36) and of the item chooser (rows 1 to 21).
const int32_t CHOOSER_CHARA_KINDS = CHARA_COMMAND_KIND_COUNT - 1;
const int32_t CHOOSER_ITEM_KINDS = ITEM_COMMAND_KIND_COUNT - 1;

// The button of row r (1 to 45): 1266 + r up to row 32, 1267 + r after (1299 unused).
WORD CommandChooserButtonId(int32_t nRow);

// One row of a chooser's button table.
struct CommandButtonRecord {
    WORD m_wButtonId = 0;            // 0 in row 0
    WORD m_wTemplateId = 0;          // the kind's dialog template; 0 while the kind has no dialog
    DialogHolder* m_lpHolder = nullptr;  // the chooser's holder of the kind's dialog
    int32_t m_bEnabled = 0;          // 1: a command kind, its button labelled and shown

    // Stores the members and empties the holder.
    void Set(WORD wButtonId, WORD wTemplateId, DialogHolder* lpHolder, int32_t bEnabled);
};

class CommandChooser : public DialogBase {
public:
    ~CommandChooser() override = default;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    const CommandContext& Context() const { return m_Context; }
    const CommandButtonRecord& ButtonRow(int32_t nRow) const { return m_Buttons[nRow]; }
    // The kinds this chooser offers: 36 or 21.
    int32_t KindCount() const { return m_nKinds; }

protected:
    // The family written into the command, the kinds offered and their names.
    CommandChooser(int8_t cFamily, int32_t nKinds, const CommandKindRow* lpKindTable, WORD wTemplateId,
                   WindowBase* lpParent, int32_t nMode, const CommandContext& context, WindowGroup* lpGroup,
                   BoundControl* lpPlaceOver, BOOL bCenter);

    // The launcher of the chooser's family.
    virtual INT_PTR Launch(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup) = 0;
    // Makes the dialog of the template (the row of the kind the chooser wrote into the
    // command) into the holder, parented on the chooser, on its context and centred on
    // its placement owner, runs it modally and deletes it: 1 for OK, else 0 (none runs
    // when the kind's row has another template or none).
    INT_PTR RunCommandDialog(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup);

private:
    void PressRow(int32_t nRow);

    int8_t m_cFamily;
    int32_t m_nKinds;
    const CommandKindRow* m_lpKindTable;
    CommandContext m_Context;
    CommandButtonRecord m_Buttons[CHOOSER_ROW_COUNT];
    CheckedVector<ControlGroup<ButtonControl>> m_cgButtons;
    DialogHolder m_Holders[CHOOSER_CHARA_KINDS];
};

// The live instance and the dialog procedure of a chooser class T, and the constructors
// a page calls: T names its family (FAMILY), its kinds (KINDS) and their table
// (KindTable()).
template <class T>
class ChooserOf : public CommandChooser {
public:
    // As the command list's element editor constructs it.
    ChooserOf(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, EditContext* lpContext, WindowGroup* lpGroup,
              BoundControl* lpPlaceOver, BOOL bCenter)
        : ChooserOf(wTemplateId, lpParent, nMode, CommandContextOf(lpContext), lpGroup, lpPlaceOver, bCenter)
    {
    }
    ChooserOf(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, CommandContext* lpContext, WindowGroup* lpGroup,
              BoundControl* lpPlaceOver, BOOL bCenter)
        : ChooserOf(wTemplateId, lpParent, nMode, lpContext ? *lpContext : CommandContext(), lpGroup, lpPlaceOver,
                    bCenter)
    {
    }
    ~ChooserOf() override
    {
        if (s_lpLive == this) s_lpLive = nullptr;
    }

    static T* Live() { return static_cast<T*>(s_lpLive); }
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return RouteDialogMessage(s_lpLive, hWnd, uMsg, wParam, lParam);
    }

private:
    ChooserOf(WORD wTemplateId, WindowBase* lpParent, int32_t nMode, const CommandContext& context,
              WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
        : CommandChooser(T::FAMILY, T::KINDS, T::KindTable(), wTemplateId, lpParent, nMode, context, lpGroup,
                         lpPlaceOver, bCenter)
    {
        s_lpLive = this;
        m_lpfnDlgProc = DialogProc;
    }

    static ChooserOf* s_lpLive;
};

template <class T>
ChooserOf<T>* ChooserOf<T>::s_lpLive = nullptr;

class CommandSelectDialog : public ChooserOf<CommandSelectDialog> {
public:
    static const int8_t FAMILY = COMMAND_FAMILY_CHARA;
    static const int32_t KINDS = CHOOSER_CHARA_KINDS;
    static const CommandKindRow* KindTable() { return CommandKindTable; }

    using ChooserOf::ChooserOf;

    // The page's lists are drawn again after every message the chooser handles.
    void OnPaint() override;
    INT_PTR OpenCommandDialog(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup);

protected:
    INT_PTR Launch(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup) override;
};

class ItemCommandSelectDialog : public ChooserOf<ItemCommandSelectDialog> {
public:
    static const int8_t FAMILY = COMMAND_FAMILY_ITEM;
    static const int32_t KINDS = CHOOSER_ITEM_KINDS;
    static const CommandKindRow* KindTable() { return ItemCommandKindTable; }

    using ChooserOf::ChooserOf;

    INT_PTR OpenItemCommandDialog(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup);

protected:
    INT_PTR Launch(DialogHolder* lpHolder, WORD wTemplateId, WindowGroup* lpGroup) override;
};
