// The contact grid answers a box with exactly the members a scan of its list finds
// overlapping, in list order, whatever shape the grid takes: members on one row (a
// floor), in one column, spread over a plane, members wider than the grid, boxes
// far outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/play/ContactGrid.h"

namespace {

// A grid of shots built from plain boxes; the members are never read through their
// pointers, so each stands for its index.
class BoxList : public BoxGrid<ShotObject> {
public:
    void Build(const std::vector<HitBox>& boxes)
    {
        Begin();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const HitBox& b = boxes[i];
            Push(Entry{b.m_dLeft, b.m_dTop, b.m_dRight, b.m_dBottom, Member(i), static_cast<uint32_t>(i + 1),
                       static_cast<int32_t>(i), 0, 0, 0, 0});
        }
        File();
    }
    static ShotObject* Member(size_t i) { return reinterpret_cast<ShotObject*>((i + 1) * 16); }
};

HitBox Box(double dLeft, double dTop, double dWidth, double dHeight)
{
    HitBox b;
    b.m_dLeft = dLeft;
    b.m_dTop = dTop;
    b.m_dRight = dLeft + dWidth - 1;
    b.m_dBottom = dTop + dHeight - 1;
    return b;
}

bool Overlap(const HitBox& a, const HitBox& b)
{
    return a.m_dLeft <= b.m_dRight && a.m_dRight >= b.m_dLeft && a.m_dTop <= b.m_dBottom && a.m_dBottom >= b.m_dTop;
}

struct Shape {
    const char* szName;
    double dWidth, dHeight;  // the area the members lie in
    double dMaxSize;         // their largest side
    int32_t nWide;           // in a hundred, members far wider than the area
};

}  // namespace

TEST(ContactGridTest, QueriesFindWhatAScanFinds)
{
    const Shape shapes[] = {
        {"a floor", 16000, 40, 40, 0},     {"a column", 40, 16000, 40, 0},  {"a plane", 3000, 2000, 96, 0},
        {"a small room", 200, 150, 64, 0}, {"wide members", 4000, 300, 64, 5}, {"one spot", 10, 10, 8, 0},
    };
    for (const Shape& shape : shapes) {
        for (uint32_t nSeed = 1; nSeed <= 20; ++nSeed) {
            std::mt19937 rng(nSeed);
            auto real = [&rng](double dLo, double dHi) {
                return std::uniform_real_distribution<double>(dLo, dHi)(rng);
            };
            const int32_t nMembers = 9 + static_cast<int32_t>(rng() % 400);
            std::vector<HitBox> members;
            for (int32_t i = 0; i < nMembers; ++i) {
                const bool bWide = static_cast<int32_t>(rng() % 100) < shape.nWide;
                const double w = bWide ? real(8000, 300000) : real(1, shape.dMaxSize);
                members.push_back(Box(real(-w / 2, shape.dWidth), 320 + real(0, shape.dHeight), w,
                                      real(1, shape.dMaxSize)));
            }
            BoxList grid;
            grid.Build(members);
            for (int32_t q = 0; q < 200; ++q) {
                // Boxes of every size, inside and around the area, some far outside it.
                const double w = q % 10 == 0 ? real(1, 500000) : real(1, 128);
                const HitBox box = Box(real(-1000, shape.dWidth + 1000), real(-1000, shape.dHeight + 1400), w,
                                       q % 7 == 0 ? real(1, 500000) : real(1, 128));
                std::vector<ShotObject*> expected, found;
                for (size_t i = 0; i < members.size(); ++i)
                    if (Overlap(members[i], box)) expected.push_back(BoxList::Member(i));
                grid.Query(box, found);
                ASSERT_EQ(expected, found) << shape.szName << ", seed " << nSeed << ", query " << q;
            }
        }
    }
}
