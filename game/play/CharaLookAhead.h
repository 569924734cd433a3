#pragma once
// Asking for the memory of the characters ahead of a walk over the character list.
//
// A stage holds far more characters than the processor's nearer caches, so every
// walk of a logic step meets each character, its flows and the records of its
// running commands afresh in distant memory; what a walk does with one character
// is short beside that wait. A look-ahead walks a few characters in front of the
// walk and asks for their memory in stages, each stage reading only what an
// earlier stage asked for: the line of the character object that leads to its
// flows first, then the flows, then the commands they run, then those commands'
// records. (Asking for the whole object as well cost more than it saved: the walk
// that reads most of it finds much of it still near.)
//
// Asking for memory changes no result. The look-ahead only follows list links; a
// walk whose step may add or erase characters (a flow ran) calls Step with the
// position it goes on from, and the look-ahead starts again from there when the
// list changed, so it never follows a link of an erased character.
#include <cstddef>
#include <cstdint>

#include "game/play/CharacterLists.h"
#include "game/play/NpcCharacter.h"
#include "game/play/PlayObjects.h"

// Characters between two stages of the look-ahead.
const int32_t CHARA_PREFETCH_STAGE = 2;

// The line of the character object that leads to its flows.
inline void PrefetchCharaFlowLink(const Character& c)
{
    __builtin_prefetch(&c.m_vFlows);
}

// The character's flow instances (their array is read by every trigger test).
inline void PrefetchCharaFlows(const Character& c)
{
    if (c.m_vFlows.empty()) return;
    const char* p = reinterpret_cast<const char*>(c.m_vFlows.data());
    const size_t nBytes = c.m_vFlows.size() * sizeof(FlowInstance);
    for (size_t i = 0; i < nBytes; i += 64) __builtin_prefetch(p + i);
    __builtin_prefetch(p + nBytes - 1);
}

// The current command instance of a running flow (null: none).
inline const CommandInstance* RunningCommand(const FlowInstance& flow)
{
    if (!flow.m_bRunning || flow.m_nCurrent < 0 || flow.m_nCurrent >= flow.m_vCommands.Count()) return nullptr;
    return flow.m_vCommands.data() + flow.m_nCurrent;
}

// The current command instance of each running flow.
inline void PrefetchCharaCommands(const Character& c)
{
    for (const FlowInstance& flow : c.m_vFlows) {
        const CommandInstance* pCmd = RunningCommand(flow);
        if (!pCmd) continue;
        __builtin_prefetch(pCmd);
        __builtin_prefetch(reinterpret_cast<const char*>(pCmd + 1) - 1);
    }
}

// The records of those commands.
inline void PrefetchCharaCommandRecords(const Character& c)
{
    for (const FlowInstance& flow : c.m_vFlows) {
        const CommandInstance* pCmd = RunningCommand(flow);
        const CommandRecord* pRecord = pCmd ? pCmd->m_lpCommand : nullptr;
        if (!pRecord) continue;
        __builtin_prefetch(pRecord);
        __builtin_prefetch(reinterpret_cast<const char*>(pRecord) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(pRecord) + 128);
    }
}

// What a walk reads of the characters.
enum CharaLookAheadDepth {
    LOOK_FLOWS,     // the flow instances
    LOOK_COMMANDS,  // the running commands and their records too (the walk runs flows)
};

// The look-ahead of one walk over CharaList.
class CharaLookAhead {
public:
    typedef CharacterList::iterator iterator;

    CharaLookAhead(iterator it, CharaLookAheadDepth nDepth) : m_nDepth(nDepth) { Start(it); }

    // The walk goes on from it: each stage moves one character on.
    void Step(iterator it)
    {
        if (CharaList.Changes() != m_nChanges) {
            Start(it);
            return;
        }
        if (m_nDepth == LOOK_COMMANDS) {
            Advance(m_it[0], PrefetchCharaCommandRecords);
            Advance(m_it[1], PrefetchCharaCommands);
        }
        Advance(m_it[2], PrefetchCharaFlows);
        Advance(m_it[3], PrefetchCharaFlowLink);
    }

private:
    // The stages, nearest first, CHARA_PREFETCH_STAGE characters apart: the command
    // records, the commands, the flows, the object's line that leads to them.
    static const int32_t STAGES = 4;

    template <class F>
    static void Advance(iterator& it, F f)
    {
        if (it == CharaList.end()) return;
        f(**it);
        ++it;
    }

    void Start(iterator it)
    {
        m_nChanges = CharaList.Changes();
        for (int32_t nStage = 0; nStage < STAGES; ++nStage) {
            for (int32_t i = 0; i < CHARA_PREFETCH_STAGE && it != CharaList.end(); ++i) ++it;
            m_it[nStage] = it;
        }
    }

    CharaLookAheadDepth m_nDepth;
    uint32_t m_nChanges = 0;
    iterator m_it[STAGES];
};
