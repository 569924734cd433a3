#include "datamodel/ProjectDefaults.h"

namespace {
ProjectDefaultsSource s_Source = {nullptr, nullptr, nullptr};

template <class T>
const T& BuiltIn()
{
    static const T s_Default = [] {
        T record;
        record.m_nGraphicNo = 1;
        return record;
    }();
    return s_Default;
}
}  // namespace

const cEdBlock& ProjectDefaultBlock()
{
    return s_Source.pBlock ? *s_Source.pBlock : BuiltIn<cEdBlock>();
}

const cEdChara& ProjectDefaultChara()
{
    return s_Source.pChara ? *s_Source.pChara : BuiltIn<cEdChara>();
}

const cEdItem& ProjectDefaultItem()
{
    return s_Source.pItem ? *s_Source.pItem : BuiltIn<cEdItem>();
}

ProjectDefaultsSource SetProjectDefaultsSource(const ProjectDefaultsSource& source)
{
    ProjectDefaultsSource previous = s_Source;
    s_Source = source;
    return previous;
}
