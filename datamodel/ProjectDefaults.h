#pragma once
// The project's default block, character and item: the records a padded palette
// gives its entry 1 and new palette entries start from. They belong to the project
// options; until the options record exists they are the built-in defaults (each
// record's defaults with graphic 1), and the options replace them through
// SetProjectDefaultsSource.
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
// built-in defaults. Returns the previous source.
ProjectDefaultsSource SetProjectDefaultsSource(const ProjectDefaultsSource& source);
