#pragma once
// StringInputDialog ("文字列の入力"): asks for one line of text within a length
// limit and stores it into the caller's string only on OK.
#include <cstdint>
#include <string>

#include "editor/controls/DialogPlacement.h"
#include "editor/controls/OneFieldDialog.h"
#include "library/window/BoundEdit.h"

class StringInputDialog : public OneFieldDialog<StringInputDialog, BoundEdit> {
public:
    // Opens the dialog modally next to the anchor control (centred on it when
    // bCenter is set; the owner's group stays as it is). nLimit counts characters
    // (a double-byte one as one) when bCountChars is set, else bytes. IDOK with the
    // text stored, or 0 with the string untouched.
    static INT_PTR Run(WindowBase* lpOwner, WindowGroup* lpGroup, std::string* lpText, int32_t nLimit,
                       int32_t bCountChars, const char* szTitle, BoundControl* lpAnchor, BOOL bCenter);

    StringInputDialog(WindowBase* lpOwner, WindowGroup* lpGroup, const DialogPlacement& placement);
    ~StringInputDialog() override;
};
