/*
 * The recorder becomes the editor host while it lives, and the previous host returns afterwards.
 */
#include "tests/editor/support/EditorHostRecorder.h"

namespace kstest {

EditorHostRecorder::EditorHostRecorder() : m_lpPrevious(SetEditorHost(this)) {}

EditorHostRecorder::~EditorHostRecorder()
{
    SetEditorHost(m_lpPrevious);
}

}  // namespace kstest
