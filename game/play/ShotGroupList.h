#pragma once
// The shots of one group in the order they were filed: what the contact pass
// walks on every logic step, shot by shot against every other group.
//
// The shots lie in an array of places rather than in a linked list, so that a walk
// reads their addresses in a row and asks for shots well ahead of the one it tests
// (a list's nodes lie all over the heap, and each costs a cache miss). A shot that
// leaves leaves a gap (null) in its place; gaps close when the list is compacted,
// which never happens while a walk is going on (Walk), so a walk by place number
// stays valid whatever the flows it starts add or erase.
#include <cstddef>
#include <cstdint>
#include <vector>

class ShotObject;

class ShotGroupList {
public:
    ShotGroupList() = default;
    ShotGroupList(const ShotGroupList&) = delete;
    ShotGroupList& operator=(const ShotGroupList&) = delete;
    // A move takes the members along and files each at its new list (a filed shot
    // points at its list).
    ShotGroupList(ShotGroupList&& other) noexcept;
    ShotGroupList& operator=(ShotGroupList&& other) noexcept;
    ~ShotGroupList();

    // Appends a shot, filing it (its m_pGroupList and m_nGroupSlot); a shot is in
    // at most one group list, so it first leaves any other.
    void Add(ShotObject* p);
    // Takes a member out (its place becomes a gap); nothing for a shot that is not one.
    void Remove(ShotObject* p);
    void clear();
    size_t size() const { return m_nLive; }
    bool empty() const { return m_nLive == 0; }

    // Places 0 .. Places() - 1 in list order; a gap holds null. A walk reads
    // Places() again on every turn, so it also walks the shots added meanwhile.
    size_t Places() const { return m_vPlaces.size(); }
    ShotObject* At(size_t nPlace) const { return m_vPlaces[nPlace]; }

    // A walk of the places: while one lasts the gaps stay where they are.
    class Walk {
    public:
        explicit Walk(ShotGroupList& list) : m_List(list) { ++m_List.m_nWalks; }
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        ShotGroupList& m_List;
    };

    // Every member is filed at its place and every place holds a member or a gap
    // (for the link audit).
    bool IsConsistent() const;

private:
    // Gaps close once they outnumber the members by this many and no walk lasts.
    static const size_t GAPS_BEFORE_COMPACTING = 32;
    void CompactIfSparse();
    void Compact();

    std::vector<ShotObject*> m_vPlaces;
    size_t m_nLive = 0;
    int32_t m_nWalks = 0;
};
