/*
 * Returns the default block, character and item from a settable global source. Each null member
 * falls back to ProjectOptions.
 */
#include "datamodel/ProjectDefaults.h"

#include "datamodel/ProjectOptionData.h"

namespace {
ProjectDefaultsSource s_Source = {nullptr, nullptr, nullptr};
}  // namespace

const cEdBlock& ProjectDefaultBlock()
{
    return s_Source.pBlock ? *s_Source.pBlock : ProjectOptions.m_DefBlock;
}

const cEdChara& ProjectDefaultChara()
{
    return s_Source.pChara ? *s_Source.pChara : ProjectOptions.m_DefChara;
}

const cEdItem& ProjectDefaultItem()
{
    return s_Source.pItem ? *s_Source.pItem : ProjectOptions.m_DefItem;
}

ProjectDefaultsSource SetProjectDefaultsSource(const ProjectDefaultsSource& source)
{
    // The old source is returned so a caller can put it back afterwards.
    ProjectDefaultsSource previous = s_Source;
    s_Source = source;
    return previous;
}
