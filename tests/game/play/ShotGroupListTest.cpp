#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/ShotGroupList.h"
#include "game/play/ShotObject.h"

namespace {

std::vector<std::unique_ptr<ShotObject>> MakeShots(int n)
{
    std::vector<std::unique_ptr<ShotObject>> v;
    for (int i = 0; i < n; ++i) {
        v.emplace_back(new ShotObject());
        v.back()->m_nId = i;
    }
    return v;
}

// The ids of the shots in place order, gaps left out.
std::vector<int> Ids(const ShotGroupList& list)
{
    std::vector<int> v;
    for (size_t i = 0; i < list.Places(); ++i)
        if (list.At(i)) v.push_back(list.At(i)->m_nId);
    return v;
}

TEST(ShotGroupListTest, AWalkKeepsEveryPlaceWhileShotsGoAndComeThenTheGapsClose)
{
    std::vector<std::unique_ptr<ShotObject>> shots = MakeShots(101);
    ShotGroupList list;
    for (int i = 0; i < 100; ++i) list.Add(shots[i].get());
    {
        ShotGroupList::Walk walk(list);
        for (int i = 0; i < 100; ++i)
            if (i % 5 != 0) shots[i].reset();  // the destructor leaves the list
        list.Add(shots[100].get());
        ASSERT_EQ(101u, list.Places());
        EXPECT_EQ(21u, list.size());
        EXPECT_EQ(shots[45].get(), list.At(45));
        EXPECT_EQ(nullptr, list.At(46));
        EXPECT_EQ(100u, shots[100]->m_nGroupSlot);
        EXPECT_TRUE(list.IsConsistent());
    }
    // 80 gaps for 21 shots: they close when the walk ends, in the same order.
    EXPECT_EQ(21u, list.Places());
    EXPECT_TRUE(list.IsConsistent());
    std::vector<int> expected;
    for (int i = 0; i <= 100; i += 5) expected.push_back(i);
    EXPECT_EQ(expected, Ids(list));
}

TEST(ShotGroupListTest, WithoutAWalkGapsCloseOnlyOnceTheyOutnumberTheShots)
{
    std::vector<std::unique_ptr<ShotObject>> shots = MakeShots(100);
    ShotGroupList list;
    for (auto& p : shots) list.Add(p.get());
    for (int i = 0; i < 60; ++i) list.Remove(shots[i].get());
    // 60 gaps for 40 shots: they stay (a few gaps cost less than moving every shot).
    EXPECT_EQ(100u, list.Places());
    // The 67th gap outnumbers the 33 shots by more than 32: the gaps close.
    for (int i = 60; i < 67; ++i) list.Remove(shots[i].get());
    EXPECT_EQ(33u, list.Places());
    ASSERT_NE(nullptr, list.At(0));
    EXPECT_EQ(67, list.At(0)->m_nId);
    for (int i = 67; i < 80; ++i) list.Remove(shots[i].get());
    EXPECT_EQ(33u, list.Places());
    EXPECT_EQ(20u, list.size());
    std::vector<int> expected;
    for (int i = 80; i < 100; ++i) expected.push_back(i);
    EXPECT_EQ(expected, Ids(list));
    EXPECT_TRUE(list.IsConsistent());
    list.Remove(shots[0].get());  // not a member any more: nothing
    EXPECT_EQ(20u, list.size());
}

TEST(ShotGroupListTest, AShotIsInOneListAndAMovedListTakesItsShotsAlong)
{
    std::vector<std::unique_ptr<ShotObject>> shots = MakeShots(3);
    ShotGroupList a, b;
    a.Add(shots[0].get());
    a.Add(shots[1].get());
    b.Add(shots[0].get());
    EXPECT_EQ(1u, a.size());
    EXPECT_EQ(&b, shots[0]->m_pGroupList);
    std::vector<ShotGroupList> lists;
    lists.push_back(std::move(a));
    lists.push_back(std::move(b));
    lists.emplace_back();
    lists.back().Add(shots[2].get());
    lists.reserve(lists.capacity() + 1);  // every list moves
    EXPECT_EQ(&lists[0], shots[1]->m_pGroupList);
    EXPECT_EQ(&lists[1], shots[0]->m_pGroupList);
    EXPECT_EQ(&lists[2], shots[2]->m_pGroupList);
    for (const ShotGroupList& l : lists) EXPECT_TRUE(l.IsConsistent());
    lists.clear();
    EXPECT_EQ(nullptr, shots[0]->m_pGroupList);
}

}  // namespace
