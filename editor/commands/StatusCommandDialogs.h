#pragma once
// The dialogs of the status operations and the item acquisition (character kinds 22
// to 24, item kinds 7 to 9), on the generic command dialog with their rows of
// StatusCommandDefs.cpp. Each keeps state of its own: which lists its combos show.
#include <windows.h>

#include <cstdint>

#include "datamodel/StateRow.h"
#include "editor/commands/CommandDialog.h"

// The lists the combos of the rows start with; a dialog gives them the lists its
// command's values want before it binds.
void BuildLeftStatusNames(CheckedVector<StringEx>* lpOut);     // a character's statuses
void BuildRightStatusNames(CheckedVector<StringEx>* lpOut);
void BuildLeftVariableNames(CheckedVector<StringEx>* lpOut);   // the character variables
void BuildRightVariableNames(CheckedVector<StringEx>* lpOut);
void BuildStatus2StateNames(CheckedVector<StringEx>* lpOut);   // a character's states
void BuildStatus2ValueNames(CheckedVector<StringEx>* lpOut);   // the values of state 0
void BuildAcquiredItemNames(CheckedVector<StringEx>* lpOut);   // the common palette's items

// "ステータスの操作": left side, operator, right side. The status combos list the
// statuses of their owner (a character's or the system's); the variable combos the
// eight character variables when the side is a character's status 0 ("キャラ変数"),
// else the variables of the side's scope. The constant and the random bounds take the
// operand range of the left status.
class StatusOperationCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    void UpdateEnables() override;
    // The variable combo of a side with its list, its enabling and its rename button.
    void UpdateLeftVariable();
    void UpdateRightVariable();
    // After the status combo wId (the left or the right one) changed.
    void OnStatusChanged(WORD wId);

    // What a variable combo lists.
    enum VariableList : int32_t { LIST_CHARA = 0, LIST_COMMON = 1, LIST_STAGE = 2 };

    // One side of the assignment: its controls, the kind values that make it a status
    // or a variable, and the lists its combos show now.
    struct Side {
        WORD wKind, wOwner, wStatus, wScope, wVariable, wRename;
        int32_t nStatusKind, nVariableKind;
        bool bSystemStatuses;
        int32_t nVariables;
    };

protected:
    void BindFields() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateVariable(Side& side);
    void ShowStatuses(Side& side);
    void ApplyLeftStatus(bool bRevalidate);
    void Rename(Side& side);
    int32_t Value(WORD wId);

    Side m_Left = {};
    Side m_Right = {};
    int32_t m_nShownLeftStatus = -1;  // the left status whose ranges the values have
    bool m_bInRule = false;           // writing a value's text notifies the dialog again
};

// "ステータスの操作2": a state of a character or of the system set to one of its
// values; the value combo lists the chosen state's values from its minimum.
class StatusOperation2CommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    void UpdateEnables() override;
    // The value combo of the chosen state: its minimum and its value names.
    void UpdateValueList();

protected:
    void BindFields() override;
    void AttachOwnControls() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    // The giant sizes stored within their rows.
    void AfterStore() override;

private:
    bool m_bSystemStates = false;
    const StateRow* m_lpValueRow = nullptr;  // the state whose values the value combo lists
};

// "アイテムの取得": an item of the common or the stage palette (only the common one
// for a common-palette entry's commands). The note on items that change flows is
// shown for the commands of flows, hidden in an item's own command list.
class ItemAcquisitionCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void UpdateEnables() override;

protected:
    void BindFields() override;
    void AttachOwnControls() override;

private:
    int32_t m_nShownPalette = -1;
};
