#pragma once
// The definitions of the sample project's common palette: the ground blocks, the
// hero, the walker, the coin and the goal. The headless play tests build the
// same palette to play the sample stage, so every value a test relies on is a
// constant here.
#include <cstdint>

#include "datamodel/CommandRecord.h"
#include "datamodel/PaletteData.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "datamodel/ProjectOptionData.h"

// Common palette entries (entry 0 is the empty definition).
const int16_t SAMPLE_BLOCK_DIRT = 1;
const int16_t SAMPLE_BLOCK_GRASS = 2;
const int16_t SAMPLE_CHARA_HERO = 1;
const int16_t SAMPLE_CHARA_WALKER = 2;
const int16_t SAMPLE_ITEM_COIN = 1;
const int16_t SAMPLE_ITEM_GOAL = 2;

// Graphics of the standard art: block sheet (dirt, grass-topped dirt, the goal
// flag), character sheet (the blue runner, the green blob), item sheet (the
// yellow coin).
const int16_t SAMPLE_GRAPHIC_DIRT = 42;
const int16_t SAMPLE_GRAPHIC_GRASS = 35;
const int16_t SAMPLE_GRAPHIC_HERO = 1;
const int16_t SAMPLE_GRAPHIC_WALKER = 2;
const int16_t SAMPLE_GRAPHIC_COIN = 15;
const int16_t SAMPLE_GRAPHIC_GOAL = 118;
const int8_t SAMPLE_SHEET_BLOCK = 0;
const int8_t SAMPLE_SHEET_CHARA = 1;
const int8_t SAMPLE_SHEET_ITEM = 2;

// Behaviour. Speeds are in tenths of a dot per frame, heights in half blocks,
// command times in tenths of a second.
const int16_t SAMPLE_HERO_SPEED = 30;
const int32_t SAMPLE_HERO_JUMP_HEIGHT = 8;
const int32_t SAMPLE_HERO_HP = 3;
// The written project's hero has SP, which its status window shows (the stages the
// tests build in code keep the hero without).
const int32_t SAMPLE_HERO_SP = 60;
const int16_t SAMPLE_WALKER_SPEED = 10;
const int32_t SAMPLE_WALKER_BODY_POWER = 1;
const int32_t SAMPLE_WALKER_SCORE = 100;
const int32_t SAMPLE_COIN_SCORE = 10;
const int16_t SAMPLE_MOVE_TIME = 1;

// Factions: the hero's side and the walkers'.
const int8_t SAMPLE_FACTION_HERO = 0;
const int8_t SAMPLE_FACTION_ENEMY = 1;

// The hero's flows, in this order: walk left while a left key is held, walk right
// while a right key is held (both restart every frame the keys stay down), and
// jump when button 1 goes down (the longer it is held, the higher).
enum SampleHeroFlow : int32_t {
    SAMPLE_FLOW_LEFT, SAMPLE_FLOW_RIGHT, SAMPLE_FLOW_JUMP, SAMPLE_FLOW_PICTURE, SAMPLE_HERO_FLOW_COUNT
};
// The walker's flows: walk on, turning back at a ledge; turn away from a block it
// runs into.
enum SampleWalkerFlow : int32_t { SAMPLE_FLOW_WALK, SAMPLE_FLOW_TURN_AT_WALL, SAMPLE_WALKER_FLOW_COUNT };

cEdBlock MakeSampleBlock(int16_t nPaletteEntry);
cEdChara MakeSampleHero();
cEdChara MakeSampleWalker();
cEdItem MakeSampleCoin();
cEdItem MakeSampleGoal();

// The whole common palette: the defaults, then the definitions above at their
// entries.
void BuildSamplePalette(PaletteData& palette);

// The entry of a palette or database list, the list padded with default records
// up to it first.
template <class T>
T& EntryAt(CheckedVector<T>& list, int32_t nEntry)
{
    if (list.Count() <= nEntry) list.Resize(nEntry + 1);
    return list[nEntry];
}
template <class T>
void PutEntry(CheckedVector<T>& list, int32_t nEntry, const T& record)
{
    EntryAt(list, nEntry) = record;
}

// Copies of common palette entries that inherit from them with the default flags
// of a placement from the common palette (those of new project options, which the
// sample's options file holds).
class SamplePlacer {
public:
    explicit SamplePlacer(PaletteData& palette) : m_Palette(palette) {}

    template <class T>
    T From(CheckedVector<T>& list, int16_t nEntry, int32_t nObjectKind) const
    {
        T placed = list[nEntry];
        SetInheritSource(placed, nObjectKind, static_cast<int8_t>(m_Options.m_nCommonPlaceKind[nObjectKind]),
                         nEntry, m_Options.m_bbCommonPlaceInherit[nObjectKind]);
        return placed;
    }
    cEdBlock Block(int16_t nEntry) const { return From(m_Palette.m_cgBlock, nEntry, PALETTE_BLOCK); }
    cEdChara Chara(int16_t nEntry) const { return From(m_Palette.m_cgChara, nEntry, PALETTE_CHARA); }
    cEdItem Item(int16_t nEntry) const { return From(m_Palette.m_cgItem, nEntry, PALETTE_ITEM); }

private:
    PaletteData& m_Palette;
    ProjectOptionData m_Options;
};

// A character command of the kind with its time and the kind's parameter count of
// zeros; the sample's flows and the test projects build their commands from it.
CommandRecord CharaCommand(int32_t nKind, int16_t nTime);
