// The two nested frame loops of the stage end: the extra-life display, which holds
// the game for 30 frames while the lives icon rises over the hero, and the ranking
// table after a registration, shown until the player leaves it.
#include <memory>

#include "game/play/NestedLoops.h"
#include "game/play/PlayScene.h"
#include "game/play/TextObject.h"

namespace {
// The kind of wait the extra-life display leaves in the pause-wait record.
const int32_t PAUSE_KIND_EXTRA_LIFE = 4;
}  // namespace

void PlayScene::ShowExtraLife()
{
    Hero* pHero = PlayerHeroes[0].get();
    const int32_t nOwner = pHero ? pHero->m_nId : 0;
    const int32_t nId = PushTextObject(
        *this, std::make_unique<TextObject>(TEXT_KIND_LIVES, nullptr, 0, 0, 0, TEXT_PLACE_HERO_ABOVE, 0, 0, 0, 0, 0,
                                            TEXT_SHOW_TIMED, TEXT_RISE_FRAMES, 1, nOwner, 0, 0));
    m_PauseWait[PAUSE_WAIT_KIND] = PAUSE_KIND_EXTRA_LIFE;
    m_PauseWait[PAUSE_WAIT_DELAY] = 0;
    m_PauseWait[PAUSE_WAIT_DECIDE] = 0;
    m_PauseWait[PAUSE_WAIT_FRAMES] = TEXT_RISE_FRAMES;
    m_PauseWait[PAUSE_WAIT_SPARE] = 0;
    RunPauseLoop(*this, 1);
    RemoveTextObject(*this, nId);
}

void PlayScene::ShowRanking()
{
    RunRankingLoop(*this);
}
