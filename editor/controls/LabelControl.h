#pragma once
// LabelControl: a STATIC text of a dialog template whose caption the program changes.
#include "editor/controls/ButtonControl.h"

class LabelControl : public BoundControl {
public:
    typedef ButtonDesc Desc;

    LabelControl() { m_nKind = CTRL_KIND_LABEL; }

    using BoundControl::Attach;
    void Attach(DialogBase* lpDialog, const ButtonDesc& desc) { AttachPlainControl(*this, lpDialog, desc); }
};
