#pragma once
// The project's default block, character and item: the records a padded palette
// gives its entry 1 and new palette entries start from. They are those of the
// project options (ProjectOptions) unless another source is set.
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"

const cEdBlock& ProjectDefaultBlock();
const cEdChara& ProjectDefaultChara();
const cEdItem& ProjectDefaultItem();

struct ProjectDefaultsSource {
    const cEdBlock* pBlock;
    const cEdChara* pChara;
    const cEdItem* pItem;
};
// Where the defaults come from from now on; null members fall back to the
// project options. Returns the previous source.
ProjectDefaultsSource SetProjectDefaultsSource(const ProjectDefaultsSource& source);
