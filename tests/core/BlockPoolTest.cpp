/*
 * Tests BlockPool and PoolAllocator. One pool hands out fixed-size blocks aligned to a given
 * boundary, packed a set number to a chunk, and gives freed blocks back newest first. Four threads
 * share one pool and each checks that its blocks keep its own data. A std::list built on
 * PoolAllocator keeps its order through erases, inserts and a splice.
 */
#include <cstdint>
#include <cstring>
#include <list>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "library/core/BlockPool.h"

namespace {

uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

TEST(BlockPoolTest, BlocksAreAlignedApartInAddressOrderAndReusedLastFreedFirst)
{
    // 100-byte blocks on 64-byte lines take 128 bytes; four to a chunk, so ten
    // blocks take three chunks.
    BlockPool pool(100, 64, 4);
    std::vector<void*> v;
    for (int i = 0; i < 10; ++i) {
        v.push_back(pool.Allocate());
        EXPECT_EQ(0u, Address(v.back()) % 64) << i;
        // Each block is filled with its own number. A later check of byte 99 then shows whether
        // any block overlaps the one before it.
        memset(v.back(), i, 100);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i, static_cast<unsigned char*>(v[i])[99]) << "a later block overwrote block " << i;
        // The first block of each chunk may sit anywhere, so only blocks 1–3, 5–7 and 9 are
        // checked against the block before them.
        if (i % 4 != 0) {
            EXPECT_EQ(Address(v[i - 1]) + 128, Address(v[i])) << "blocks of a chunk in a row";
        }
    }
    pool.Free(v[2]);
    pool.Free(v[7]);
    // Blocks come back in the reverse order they were freed.
    EXPECT_EQ(v[7], pool.Allocate());
    EXPECT_EQ(v[2], pool.Allocate());
    pool.Free(nullptr);
}

TEST(BlockPoolTest, ThreadsShareAPool)
{
    BlockPool pool(sizeof(uint64_t) * 4, 16, 64);
    const int nThreads = 4, nRounds = 2000, nHeld = 50;
    std::vector<std::thread> threads;
    std::vector<int> failures(nThreads, 0);
    for (int t = 0; t < nThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<uint64_t*> held;
            for (int r = 0; r < nRounds; ++r) {
                uint64_t* p = static_cast<uint64_t*>(pool.Allocate());
                // Each value tags the thread in the high half and the round in the low half.
                // Checking both q[0]'s tag and q[0] == q[3] catches another thread writing into
                // the block.
                for (int k = 0; k < 4; ++k) p[k] = static_cast<uint64_t>(t) << 32 | r;
                held.push_back(p);
                if (held.size() < static_cast<size_t>(nHeld)) continue;
                // Every block still holds what its own thread wrote.
                for (uint64_t* q : held)
                    if (q[0] >> 32 != static_cast<uint64_t>(t) || q[0] != q[3]) ++failures[t];
                for (uint64_t* q : held) pool.Free(q);
                held.clear();
            }
            for (uint64_t* q : held) pool.Free(q);
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < nThreads; ++t) EXPECT_EQ(0, failures[t]) << "thread " << t;
}

TEST(BlockPoolTest, AListOfPooledNodesKeepsItsOrderThroughErasesAndInserts)
{
    std::list<int, PoolAllocator<int>> a, b;
    for (int i = 0; i < 300; ++i) a.push_back(i);
    // Keeps the multiples of three, 0 to 297, which is 100 nodes. Pushing 50 to the front makes
    // 150, and splicing off the first 10 (-50 to -41) leaves 140. So va[40] is 0 and va[41] is 3.
    for (auto it = a.begin(); it != a.end();) it = *it % 3 ? a.erase(it) : std::next(it);
    for (int i = 1; i <= 50; ++i) a.push_front(-i);
    b.splice(b.end(), a, a.begin(), std::next(a.begin(), 10));
    std::vector<int> va(a.begin(), a.end()), vb(b.begin(), b.end());
    ASSERT_EQ(10u, vb.size());
    ASSERT_EQ(140u, va.size());
    EXPECT_EQ(-50, vb.front());
    EXPECT_EQ(-41, vb.back());
    EXPECT_EQ(297, va.back());
    EXPECT_EQ(0, va[40]);
    EXPECT_EQ(3, va[41]);
}

}  // namespace
