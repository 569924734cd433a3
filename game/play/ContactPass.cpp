// The contact pass of a logic step (shots against characters, characters against
// characters, shots against shots), the defeat rule, the HP check and the hero's
// contact with the items of the stage.
//
// Pairs are visited group by group and, inside a pair of groups, in list order
// (characters in their group list's insertion order); the first result 1 or 2
// ends the pass. A grid broad phase finds the candidates of each inner loop:
// they are exactly the members whose box overlaps, in list order, so the pass
// does what the full scan does. Death flows and item commands run inside the pass
// and may change anything: after such a call the inner loop goes on by a plain
// walk of the list and the grids are built again before their next use.
#include <algorithm>
#include <cstdio>

#include "datamodel/PaletteData.h"
#include "datamodel/SystemData.h"
#include "game/play/CharacterLists.h"
#include "game/play/ContactGrid.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"

namespace {

const int32_t SYSTEM_SOUND_DAMAGE = 7;
const int32_t TRIGGER_CHARA_CONTACT = 4, TRIGGER_SHOT_CONTACT = 7;
const int32_t SHOT_SETTING_PASS = 2;
// Inner loops of at most this many boxes scan the list instead of building a grid.
const size_t SCANS_BEFORE_GRID = 4;
// How many members ahead a scan of a group list asks for a member's memory.
const size_t MEMBER_PREFETCH_AHEAD = 8;
// How many places ahead a walk of a group's shots asks for a shot's memory.
const size_t CONTACT_SHOTS_AHEAD = 8;

bool Overlap(const HitBox& a, const HitBox& b)
{
    return a.m_dLeft <= b.m_dRight && a.m_dRight >= b.m_dLeft && a.m_dTop <= b.m_dBottom && a.m_dBottom >= b.m_dTop;
}

bool MainBoxesOverlap(const GameObject& a, const GameObject& b)
{
    return a.m_dX <= b.m_dRight && a.m_dRight >= b.m_dX && a.m_dY <= b.m_dBottom && a.m_dBottom >= b.m_dY;
}

HitBox MainBox(const GameObject& o)
{
    HitBox box;
    box.m_dLeft = o.m_dX;
    box.m_dRight = o.m_dRight;
    box.m_dTop = o.m_dY;
    box.m_dBottom = o.m_dBottom;
    return box;
}

bool OnScreenOnly()
{
    return CurrentStage.m_bNoDamageOffScreen != 0;
}

bool IsBlockChara(const Character& c)
{
    return c.m_Def.m_bBlock != 0;
}

// The first member of a group list after a sequence number: where an inner loop
// goes on by the list once a flow may have changed it.
std::vector<Character*>::const_iterator FirstAfter(const CharacterGroupList& list, uint32_t nSeq)
{
    const std::vector<Character*>& v = list.Ordered();
    return std::upper_bound(v.begin(), v.end(), nSeq, [](uint32_t n, const Character* p) { return n < p->m_nGroupSeq; });
}

// The members after a sequence number, in order, into out.
void MembersAfter(const CharacterGroupList& list, uint32_t nSeq, std::vector<Character*>& out)
{
    out.assign(FirstAfter(list, nSeq), list.Ordered().end());
}

// One contact pass over the play scene's lists.
class ContactRun {
public:
    ContactRun(PlayScene& scene, ContactStore& store)
        : m_Scene(scene), m_Store(store), m_bGrid(!scene.m_bContactFullScan)
    {
        m_Store.InvalidateAll();
    }

    int32_t Run()
    {
        int32_t r = 0;
        const int32_t nStep = m_Scene.m_nLogicStep - 1;
        const bool bShotStep = nStep >= 0 && nStep < m_Scene.m_vStepFlags.Count() && m_Scene.m_vStepFlags[nStep];
        if (bShotStep) r = ShotsAgainstCharas();
        if (!r) r = CharasAgainstCharas();
        if (!r) ShotsAgainstShots();
        return r;
    }

private:
    void Log(const char* szFormat, int32_t a, int32_t b)
    {
        if (!m_Scene.m_pContactLog) return;
        char sz[64];
        snprintf(sz, sizeof(sz), szFormat, a, b);
        m_Scene.m_pContactLog->push_back(sz);
    }

    CharacterGroupList& Group(int32_t n) { return m_Scene.m_GroupLists[n]; }

    // The grid of group h, built again when a flow may have changed anything since
    // it was built. It holds the members that take part (TakesShots, TakesPart).
    const ContactGrid& Grid(int32_t h, bool bShotBox)
    {
        ContactGrid& grid = bShotBox ? m_Store.m_ShotBoxGrids[h] : m_Store.m_BodyGrids[h];
        if (m_bDirty || !grid.IsBuilt()) {
            if (m_bDirty) {
                for (ContactGrid& g : m_Store.m_ShotBoxGrids) g.Invalidate();
                for (ContactGrid& g : m_Store.m_BodyGrids) g.Invalidate();
                m_bDirty = false;
            }
            grid.Build(Group(h), bShotBox, bShotBox ? TakesShots : TakesPart);
        }
        return grid;
    }

    // Whether the inner loops of nQueries boxes ask a grid: building one costs
    // about as much as a few scans of its list.
    void UseGridFor(size_t nQueries) { m_bGridNow = m_bGrid && nQueries > SCANS_BEFORE_GRID; }

    // Phase 1: shots against characters.
    int32_t ShotsAgainstCharas()
    {
        for (int32_t g = 0; g < GROUP_COUNT; ++g) {
            for (int32_t h = 0; h < GROUP_COUNT; ++h) {
                if (h == g || Group(h).empty()) continue;
                const int32_t r = ShotsAgainstGroup(g, h);
                if (r) return r;
            }
        }
        return 0;
    }

    // The shots of group g against group h, in list order (shots a flow adds on
    // the way are walked too, those it erases are not).
    int32_t ShotsAgainstGroup(int32_t g, int32_t h)
    {
        ShotGroupList& shots = m_Scene.m_ShotGroups[g];
        ShotGroupList::Walk walk(shots);
        UseGridFor(shots.size());
        for (size_t i = 0; i < shots.Places(); ++i) {
            // The shot a few places ahead is asked for while one is tested.
            if (i + CONTACT_SHOTS_AHEAD < shots.Places()) {
                if (const ShotObject* pAhead = shots.At(i + CONTACT_SHOTS_AHEAD)) pAhead->PrefetchForContact();
            }
            ShotObject* s = shots.At(i);
            if (!s || (OnScreenOnly() && !s->m_bOnScreen)) continue;
            // (A shot far from every member of the group meets none.)
            if (!m_bGridNow || Grid(h, true).MayOverlap(s->m_CharaBox)) {
                const int32_t r = ShotAgainstGroup(*s, h);
                if (r) return r;
                // A flow may have erased the shot itself.
                if (shots.At(i) != s) continue;
            }
            if (s->m_bVanish) {
                Log("vanish s%d g%d", s->m_nId, g);
                m_Scene.m_ShotList.Remove(s);
            }
        }
        return 0;
    }

    // One shot against the members of group h.
    int32_t ShotAgainstGroup(ShotObject& s, int32_t h)
    {
        bool bChanged = false;
        return VisitGroup(h, true, s.m_CharaBox, bChanged, [&](Character& c, int32_t nId, bool& bChangedHere) {
            return ShotMeetsChara(s, c, nId, bChangedHere);
        });
    }

    // The members of group h that take part and whose box (shot box or body box)
    // overlaps a box, in list order, each given to meet(member, its id, changed):
    // from the grid while no flow has run, then by the list after the member a flow
    // ran for. bChanged: a flow ran.
    template <class Meet>
    int32_t VisitGroup(int32_t h, bool bShotBox, const HitBox& box, bool& bChanged, Meet meet)
    {
        // Until a flow runs the list is walked in place, then a copy of the rest.
        const std::vector<Character*>* pWalk = &Group(h).Ordered();
        if (m_bGridNow) {
            const ContactGrid& grid = Grid(h, bShotBox);
            std::vector<const ContactGrid::Entry*>& found = m_Store.m_vFound;
            grid.Query(box, found);
            size_t i = 0;
            for (; i < found.size(); ++i) {
                const ContactGrid::Entry& e = *found[i];
                const uint32_t nSeq = e.m_nSeq;
                bool bChangedHere = false;
                const int32_t r = meet(*e.m_p, e.m_nId, bChangedHere);
                if (r) return r;
                if (bChangedHere) {
                    pWalk = GoOnAfter(h, nSeq, bChanged);
                    break;
                }
            }
            if (i == found.size()) return 0;
        }
        for (size_t i = 0; i < pWalk->size(); ++i) {
            // The box first: most members are far from it, and their flags lie in
            // other cache lines.
            if (i + MEMBER_PREFETCH_AHEAD < pWalk->size()) {
                const Character* pAhead = (*pWalk)[i + MEMBER_PREFETCH_AHEAD];
                __builtin_prefetch(bShotBox ? &pAhead->m_ShotBox : &pAhead->m_BodyBox);
            }
            Character& c = *(*pWalk)[i];
            if (bShotBox ? !Overlap(c.m_ShotBox, box) || !TakesShots(c) : !Overlap(c.m_BodyBox, box) || !TakesPart(c))
                continue;
            const uint32_t nSeq = c.m_nGroupSeq;
            bool bChangedHere = false;
            const int32_t r = meet(c, c.m_nId, bChangedHere);
            if (r) return r;
            if (bChangedHere) {
                pWalk = GoOnAfter(h, nSeq, bChanged);
                i = static_cast<size_t>(-1);
            }
        }
        return 0;
    }

    // A flow ran for the member of group h at nSeq: the rest of the inner loop
    // walks a copy of the list after it.
    const std::vector<Character*>* GoOnAfter(int32_t h, uint32_t nSeq, bool& bChanged)
    {
        m_bDirty = true;
        bChanged = true;
        MembersAfter(Group(h), nSeq, m_Store.m_vMembers);
        return &m_Store.m_vMembers;
    }

    // A character that shots can meet.
    static bool TakesShots(const Character& c)
    {
        if (OnScreenOnly() && !c.m_bOnScreen) return false;
        return c.m_bActive && !c.m_bDead && c.m_Def.m_cInvincible != SHOT_SETTING_PASS;
    }

    // A shot meets a character that takes shots and whose box overlaps its own.
    int32_t ShotMeetsChara(ShotObject& s, Character& c, int32_t nId, bool& bChanged)
    {
        if (s.HasHit(nId)) return 0;
        Log("shot s%d c%d", s.m_nId, nId);
        c.FireTrigger(TRIGGER_SHOT_CONTACT);
        const cEdShot& p = s.Params();
        if (p.m_power == 0 && p.m_impact == 0 && p.m_itemPaletteKind == 0) return 0;
        if (c.IsInvincible()) return 0;
        if (c.TakeShotHit(s) == 1) {
            Log("down s%d c%d", s.m_nId, c.m_nId);
            if (c.m_nController != 0) m_Scene.PlaySystemSound(SYSTEM_SOUND_CHARA_DOWN);
            const int32_t r = m_Scene.DefeatRule(c);
            bChanged = true;
            if (r) return r;
        } else {
            m_Scene.PlaySystemSound(SYSTEM_SOUND_DAMAGE);
            c.StartInvincibility();
        }
        if (s.IsSword() || p.m_passCharas) s.m_lsHit.push_back(nId);
        else s.m_bVanish = 1;
        if (p.m_itemPaletteKind != 0) {
            const CheckedVector<cEdItem>& palette =
                p.m_itemPaletteKind == 1 ? ProjectCommonPalette.m_cgItem : CurrentStage.m_cgItemPalette;
            Hero* pHero = PlayerHero();
            if (pHero && p.m_itemIndex >= 0 && p.m_itemIndex < palette.Count()) {
                ItemObject item;
                item.InitFromPlacement(0, palette[p.m_itemIndex], 0);
                item.m_bActive = 1;
                Log("item s%d i%d", s.m_nId, p.m_itemIndex);
                const int32_t r = m_Scene.ApplyItemToCharacter(&item, *pHero);
                bChanged = true;
                if (r) return r;
            }
        }
        return 0;
    }

    static bool TakesPart(const Character& c)
    {
        if (OnScreenOnly() && !c.m_bOnScreen) return false;
        return !IsBlockChara(c) && c.m_bActive && !c.m_bDead;
    }

    // Phase 2: characters against characters.
    int32_t CharasAgainstCharas()
    {
        std::vector<Character*>& outer = m_Store.m_vOuter;
        for (int32_t i = 0; i < GROUP_COUNT; ++i) {
            if (Group(i).empty()) continue;
            for (int32_t j = i + 1; j < GROUP_COUNT; ++j) {
                if (Group(j).empty()) continue;
                outer = Group(i).Ordered();
                UseGridFor(outer.size());
                for (size_t k = 0; k < outer.size(); ++k) {
                    Character& l = *outer[k];
                    if (!TakesPart(l)) continue;
                    const uint32_t nSeq = l.m_nGroupSeq;
                    bool bOuterChanged = false;
                    const int32_t r = VisitGroup(j, false, l.m_BodyBox, bOuterChanged,
                                                 [&](Character& n, int32_t, bool& bChanged) {
                                                     return CharasMeet(l, n, bChanged);
                                                 });
                    if (r) return r;
                    if (bOuterChanged) {
                        MembersAfter(Group(i), nSeq, outer);
                        k = static_cast<size_t>(-1);
                    }
                }
            }
        }
        return 0;
    }

    static bool Attacks(const Character& a)
    {
        return a.m_Def.m_nBodyPower != 0 || a.m_Def.m_cBodyImpact != 0;
    }

    // After a body hit: a defeat goes through the defeat rule, else the attacker's
    // invincibility window starts.
    int32_t AfterBodyHit(Character& c, const Character& attacker, int32_t nHit, bool& bChanged)
    {
        if (nHit == 1) {
            Log("down c%d by c%d", c.m_nId, attacker.m_nId);
            if (c.m_nController != 0) m_Scene.PlaySystemSound(SYSTEM_SOUND_CHARA_DOWN);
            bChanged = true;
            return m_Scene.DefeatRule(c);
        }
        c.StartInvincibilityFrom(attacker.m_nId);
        return 0;
    }

    // Two characters that take part and whose body boxes overlap meet.
    int32_t CharasMeet(Character& l, Character& n, bool& bChanged)
    {
        Log("touch c%d c%d", l.m_nId, n.m_nId);
        l.FireTrigger(TRIGGER_CHARA_CONTACT);
        n.FireTrigger(TRIGGER_CHARA_CONTACT);
        int32_t nHitL = -1, nHitN = -1;
        if (Attacks(n) && !l.IsImmuneTo(n.m_nId)) nHitL = l.TakeBodyAttack(n);
        if (Attacks(l) && !n.IsImmuneTo(l.m_nId)) nHitN = n.TakeBodyAttack(l);
        if (nHitL < 0 && nHitN < 0) return 0;
        Log("body c%d c%d", nHitL >= 0 ? l.m_nId : -1, nHitN >= 0 ? n.m_nId : -1);
        m_Scene.PlaySystemSound(SYSTEM_SOUND_DAMAGE);
        if (nHitL >= 0) {
            const int32_t r = AfterBodyHit(l, n, nHitL, bChanged);
            if (r) return r;
        }
        if (nHitN >= 0) {
            const int32_t r = AfterBodyHit(n, l, nHitN, bChanged);
            if (r) return r;
        }
        return 0;
    }

    // Phase 3: shots against shots. Shots that vanish are taken out of the pass at
    // once and erased at its end.
    void ShotsAgainstShots()
    {
        std::vector<ShotObject*>& gone = m_Store.m_vGone;
        std::vector<ShotObject*>& cands = m_Store.m_vShotCandidates;
        gone.clear();
        ShotGrid* all = m_Store.m_AllShots;
        ShotGrid* vanishing = m_Store.m_VanishingShots;
        for (int32_t i = 0; i < GROUP_COUNT; ++i) {
            for (int32_t j = i + 1; j < GROUP_COUNT; ++j) {
                ShotGroupList& outer = m_Scene.m_ShotGroups[i];
                ShotGroupList& inner = m_Scene.m_ShotGroups[j];
                if (outer.empty() || inner.empty()) continue;
                ShotGroupList::Walk outerWalk(outer), innerWalk(inner);
                for (size_t k = 0; k < outer.Places(); ++k) {
                    ShotObject* s = outer.At(k);
                    if (!s || s->m_bGone) continue;
                    const bool bSVanishes = s->Params().m_vanishOnShot != 0;
                    if (m_bGrid) {
                        ShotGrid& grid = bSVanishes ? all[j] : vanishing[j];
                        if (!grid.IsBuilt()) grid.Build(inner, !bSVanishes);
                        grid.Query(MainBox(*s), cands);
                    } else {
                        cands.clear();
                        for (size_t n = 0; n < inner.Places(); ++n)
                            if (inner.At(n)) cands.push_back(inner.At(n));
                    }
                    for (ShotObject* t : cands) {
                        if (t->m_bGone) continue;
                        const bool bTVanishes = t->Params().m_vanishOnShot != 0;
                        if ((!bSVanishes && !bTVanishes) || !MainBoxesOverlap(*s, *t)) continue;
                        bool bS = bSVanishes, bT = bTVanishes;
                        if (bS && bT) {
                            const int32_t vs = s->Params().m_vanishValue, vt = t->Params().m_vanishValue;
                            bS = vs <= vt;
                            bT = vt <= vs;
                        }
                        Log("shots s%d s%d", s->m_nId, t->m_nId);
                        if (bT) {
                            t->m_bGone = 1;
                            gone.push_back(t);
                        }
                        if (bS && !s->m_bVanish) s->m_bVanish = 1;
                    }
                    if (s->m_bVanish) {
                        s->m_bGone = 1;
                        gone.push_back(s);
                    }
                }
            }
        }
        for (ShotObject* p : gone) m_Scene.m_ShotList.Remove(p);
    }

    PlayScene& m_Scene;
    ContactStore& m_Store;
    bool m_bGrid;
    bool m_bGridNow = false;  // the grid serves the inner loops of this pair of lists
    bool m_bDirty = false;  // a flow ran since the grids were built: they may be stale
};

}  // namespace

int32_t PlayScene::ContactPass()
{
    if (!m_pContactStore) m_pContactStore.reset(new ContactStore());
    // A pass started from inside a pass (none does today) works in storage of its own.
    std::unique_ptr<ContactStore> pNested;
    ContactStore* pStore = m_pContactStore.get();
    if (pStore->m_bInUse) {
        pNested.reset(new ContactStore());
        pStore = pNested.get();
    }
    pStore->m_bInUse = true;
    ContactRun run(*this, *pStore);
    const int32_t r = run.Run();
    pStore->m_bInUse = false;
    return r;
}

int32_t PlayScene::DefeatRule(Character& chara)
{
    if (chara.m_nController == 0) return 2;
    return chara.m_bDead ? 0 : chara.Die();
}

int32_t PlayScene::CheckDefeats()
{
    Hero* pHero = PlayerHero();
    if (pHero && pHero->m_nHp <= 0) {
        PlaySystemSound(SYSTEM_SOUND_HERO_DOWN);
        if (pHero->Die() == 1) {
            FinishStage();
            m_nState = PLAY_RESULT;
        }
        return 1;
    }
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        NpcCharacter* p = (it++)->get();
        if (p->m_bVanished) {
            RemoveCharacter(p);
            continue;
        }
        if (p->m_nHp > 0 || p->m_bDead) continue;
        const int32_t r = DefeatCharacter(*p);
        if (ProjectSystemData.m_bStatusDeathEffect) {
            if (r == 1) {
                RemoveCharacter(p);
                return 1;
            }
            PlaySystemSound(SYSTEM_SOUND_CHARA_DOWN);
        } else {
            RemoveCharacter(p);
            if (r) return 1;
        }
    }
    return 0;
}
