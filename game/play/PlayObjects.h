#pragma once
// The objects that live on a stage and their lists. Objects are built in their
// lists and never copied there, so that links made while one is set up (targets,
// owners, group lists) point at the kept object.
#include <cstdint>
#include <list>
#include <memory>

#include "game/characters/Character.h"
#include "game/characters/CharacterLists.h"
#include "game/characters/Hero.h"
#include "game/characters/NpcCharacter.h"
#include "game/play/GameObject.h"
#include "game/play/ItemObject.h"
#include "game/play/MapCell.h"
#include "game/play/ShotObject.h"
#include "library/core/CheckedContainers.h"

// The stage objects of the Game: the hero of each player (heroes never move once
// placed: the vector holds pointers), the other characters, the items and the map.
extern CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
extern CharacterList CharaList;
extern std::list<std::unique_ptr<ItemObject>> ItemList;
extern CheckedVector<MapCell> MapCells;

// The hero of player 1, or null before a stage is set up.
Hero* PlayerHero();

// Map dot of the centre of stage cell n.
inline double CellCentre(int32_t n) { return static_cast<double>(((n + 10) * 32) | 16); }
