#pragma once
// The link audit of stage play, for any test to run after any step: every link
// between the live objects goes both ways and points at live objects.
//   - a character's target is live and lists the character at its slot;
//   - every character in a target list is live, targets that character and knows
//     its slot; likewise every shot in a character's list of aiming shots;
//   - every shot's target is live and lists the shot;
//   - the group lists hold exactly the live characters (each in one list) and their
//     nearest-character index agrees with every member's screen rectangle;
//   - the id look-up finds every live character's id;
//   - the play scene's current character is live or null.
// AuditLinks() returns "" when all is well, else a description of what is wrong.
#include <set>
#include <sstream>
#include <string>

#include "game/play/CharacterLists.h"
#include "game/play/PlayScene.h"

inline std::string AuditLinks()
{
    std::ostringstream out;
    int nProblems = 0;
    auto problem = [&](const std::string& s) {
        if (++nProblems <= 8) out << s << "\n";
    };
    auto nameOf = [](const Character* p) { return "character " + std::to_string(p ? p->m_nId : -1); };

    std::set<const Character*> live;
    std::vector<Character*> order;
    for (const auto& p : PlayerHeroes)
        if (p) {
            live.insert(p.get());
            order.push_back(p.get());
        }
    for (const auto& p : CharaList) {
        live.insert(p.get());
        order.push_back(p.get());
    }
    std::set<const ShotObject*> shots;
    if (g_pPlayScene)
        for (const auto& p : g_pPlayScene->m_ShotList) shots.insert(p.get());

    for (const Character* c : order) {
        if (c->m_lpTarget) {
            const Character* t = c->m_lpTarget;
            if (!live.count(t)) {
                problem(nameOf(c) + " targets a character that is gone");
            } else if (c->m_nTargetSlot < 0 || c->m_nTargetSlot >= static_cast<int>(t->m_vTargetedBy.size()) ||
                       t->m_vTargetedBy[c->m_nTargetSlot] != c) {
                problem(nameOf(c) + " targets " + nameOf(t) + ", which does not list it at its slot");
            }
        } else if (c->m_nTargetSlot != -1) {
            problem(nameOf(c) + " has no target but a target slot");
        }
        for (size_t i = 0; i < c->m_vTargetedBy.size(); ++i) {
            const Character* p = c->m_vTargetedBy[i];
            if (!live.count(p)) problem(nameOf(c) + " is targeted by a character that is gone");
            else if (p->m_lpTarget != c || p->m_nTargetSlot != static_cast<int>(i))
                problem(nameOf(c) + " lists " + nameOf(p) + ", which does not target it at that slot");
        }
        for (size_t i = 0; i < c->m_vTargetingShots.size(); ++i) {
            const ShotObject* s = c->m_vTargetingShots[i];
            if (g_pPlayScene && !shots.count(s)) problem(nameOf(c) + " is aimed at by a shot that is gone");
            else if (s->m_lpTarget != c || s->m_nTargetSlot != static_cast<int>(i))
                problem(nameOf(c) + " lists a shot that does not aim at it at that slot");
        }
    }
    if (g_pPlayScene) {
        for (int32_t g = 0; g < g_pPlayScene->m_ShotGroups.Count(); ++g) {
            const ShotGroupList& list = g_pPlayScene->m_ShotGroups[g];
            if (!list.IsConsistent()) problem("shot group list " + std::to_string(g) + " is not consistent");
            for (size_t i = 0; i < list.Places(); ++i)
                if (list.At(i) && !shots.count(list.At(i)))
                    problem("shot group list " + std::to_string(g) + " holds a shot that is gone");
        }
        for (const ShotObject* s : shots)
            if (s->m_pGroupList && (s->m_nGroupSlot >= s->m_pGroupList->Places() || s->m_pGroupList->At(s->m_nGroupSlot) != s))
                problem("a shot is not at its place in its group list");
    }
    for (const ShotObject* s : shots) {
        if (!s->m_lpTarget) continue;
        const Character* t = s->m_lpTarget;
        if (!live.count(t)) problem("a shot aims at a character that is gone");
        else if (s->m_nTargetSlot < 0 || s->m_nTargetSlot >= static_cast<int>(t->m_vTargetingShots.size()) ||
                 t->m_vTargetingShots[s->m_nTargetSlot] != s)
            problem("a shot aims at " + nameOf(t) + ", which does not list it");
    }

    if (g_pPlayScene && g_pPlayScene->m_GroupLists.Count() > 0) {
        std::set<const Character*> listed;
        for (int32_t g = 0; g < g_pPlayScene->m_GroupLists.Count(); ++g) {
            const CharacterGroupList& list = g_pPlayScene->m_GroupLists[g];
            if (!list.IndexIsCurrent()) problem("group list " + std::to_string(g) + ": its index is not current");
            for (const Character* p : list) {
                if (!live.count(p)) problem("group list " + std::to_string(g) + " holds a character that is gone");
                else if (!listed.insert(p).second) problem(nameOf(p) + " is in two group lists");
            }
        }
        for (const Character* c : order)
            if (!listed.count(c)) problem(nameOf(c) + " is in no group list");
        if (g_pPlayScene->m_pCurChara && !live.count(g_pPlayScene->m_pCurChara))
            problem("the current character is gone");
    }

    for (const auto& p : CharaList) {
        const Character* pFound = FindCharacterById(p->m_nId);
        if (!pFound || pFound->m_nId != p->m_nId) problem("the id look-up misses " + nameOf(p.get()));
    }
    if (nProblems > 8) out << "(" << nProblems - 8 << " more)\n";
    return out.str();
}
