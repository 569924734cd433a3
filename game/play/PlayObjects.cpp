#include "game/play/PlayObjects.h"

CheckedVector<std::unique_ptr<Hero>> PlayerHeroes;
CharacterList CharaList;
std::list<std::unique_ptr<ItemObject>> ItemList;
CheckedVector<MapCell> MapCells;

Hero* PlayerHero()
{
    return PlayerHeroes.empty() ? nullptr : PlayerHeroes[0].get();
}
