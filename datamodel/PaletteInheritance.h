#pragma once
// The inheritance scheme that blocks, characters and items share: a definition
// names a source (m_cInheritKind: 0 none, 1 common palette, 2 stage palette; and
// m_nInheritIndex) and takes from it the field groups whose flag in m_bbInherit is
// set. Each class has one table of its groups (label and copy routine, in group
// order); reading, validation and the data windows all use that table.
//
// Index 0 of a palette is the empty entry and never serves as a source.
#include <cstdint>

#include "datamodel/DefinitionPalettes.h"
#include "datamodel/ReadAsStored.h"
#include "datamodel/VocabularyTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/MessageBox.h"

template <class T>
struct InheritGroup {
    const char* m_szLabel;                        // the check box of the data window
    void (*m_pfnCopy)(T& def, const T& source);   // copies exactly the group's members
};

// Copies the flagged groups from the source. A source outside its palette clears
// the kind (the index stays); another kind copies nothing. The flags are followed
// only as far as the group table goes: a longer vector (a damaged file) never
// indexes past it.
template <class T>
void ApplyInheritanceOf(T& def, const InheritGroup<T>* pGroups, int32_t nGroups)
{
    if (def.m_nInheritIndex == 0) return;
    int32_t nWhich = PaletteOfSourceKind(def.m_cInheritKind);
    if (nWhich < 0) return;
    CheckedVector<T>& palette = PaletteOf<T>(nWhich);
    if (!IsTableRow(def.m_nInheritIndex, palette.Count())) {
        def.m_cInheritKind = SOURCE_NONE;
        return;
    }
    const T& source = palette[def.m_nInheritIndex];
    int32_t nCount = def.m_bbInherit.Count() < nGroups ? def.m_bbInherit.Count() : nGroups;
    for (int32_t k = 0; k < nCount; ++k)
        if (def.m_bbInherit[k]) pGroups[k].m_pfnCopy(def, source);
}

// The source check of validation: a common or stage source outside its palette
// is dropped (kind and index 0); the flags stay, other kinds are left.
template <class T>
void ValidateInheritSourceOf(T& def)
{
    int32_t nWhich = PaletteOfSourceKind(def.m_cInheritKind);
    if (nWhich < 0) return;
    if (!IsTableRow(def.m_nInheritIndex, PaletteOf<T>(nWhich).Count())) {
        def.m_cInheritKind = SOURCE_NONE;
        def.m_nInheritIndex = 0;
    }
}

// The inheritance step of reading: a source the palettes do not hold (yet) is
// cleared whole, kind and index, so the definition is read without a source. A
// definition read as stored (a snapshot) keeps what it was written with.
template <class T>
void InheritOnRead(T& def)
{
    if (ReadingAsStored()) return;
    int8_t cKind = def.m_cInheritKind;
    def.ApplyInheritance();
    if (def.m_cInheritKind != cKind) def.m_nInheritIndex = 0;
}

// Gives the definition a source with the default flags, then inherits. The
// palettes checked are those of nObjectType (PALETTE_BLOCK, PALETTE_CHARA,
// PALETTE_ITEM); an out-of-range source clears kind, index and every flag.
template <class T>
void SetInheritSourceOf(T& def, int32_t nObjectType, int8_t cKind, int16_t nIndex,
                        const CheckedVector<int8_t>& cgDefaults)
{
    int32_t nWhich = PaletteOfSourceKind(cKind);
    if (nWhich >= 0 && !IsTableRow(nIndex, PaletteCount(nObjectType, nWhich))) {
        def.m_cInheritKind = SOURCE_NONE;
        def.m_nInheritIndex = 0;
        for (int8_t& cFlag : def.m_bbInherit) cFlag = 0;
    } else {
        def.m_cInheritKind = cKind;
        def.m_nInheritIndex = nIndex;
        if (def.m_bbInherit.Count() != cgDefaults.Count())
            DebugErrorBoxF("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        def.m_bbInherit.assign(cgDefaults.begin(), cgDefaults.end());
    }
    def.ApplyInheritance();
}
