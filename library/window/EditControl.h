#pragma once
// EditControl: the common base of the controls that wrap an EDIT of a dialog template
// (the text edit and the numeric value edit). It adds nothing to BoundControl and is
// never used alone.
#include "library/window/BoundControl.h"

class EditControl : public BoundControl {
protected:
    EditControl() = default;
};
