#include "platform/rowidset.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Every id of a sequence goes in once as new and is known when it comes
// again, in ascending runs, out of order, dense enough to turn a block into
// its bitmap (and on past it), across block edges, negative and at the ends
// of the 64-bit range; an id never given is never taken for one given.
TEST(RowIdSet, KnowsEveryIdGivenAndNoOther)
{
    constexpr qint64 Low = std::numeric_limits<qint64>::min();
    constexpr qint64 High = std::numeric_limits<qint64>::max();
    std::mt19937_64 random(18);
    struct Case {
        std::string what;
        std::function<std::vector<qint64>()> ids;
    };
    const std::vector<Case> cases = {
        {"ascending, most of a block",
         [] {
             std::vector<qint64> v;
             for (qint64 i = 1; i <= 70000; i += 1 + i % 3)
                 v.push_back(i);
             return v;
         }},
        {"descending across a block's edge",
         [] {
             std::vector<qint64> v;
             for (qint64 i = 65536 + 5000; i >= 65536 - 5000; --i)
                 v.push_back(i);
             return v;
         }},
        {"random within a few blocks",
         [&] {
             std::vector<qint64> v;
             for (int i = 0; i < 30000; ++i)
                 v.push_back(qint64(random() % 200000));
             return v;
         }},
        {"sparse over the whole range",
         [&] {
             std::vector<qint64> v;
             for (int i = 0; i < 3000; ++i)
                 v.push_back(qint64(random()));
             return v;
         }},
        {"negative and the ends",
         [] {
             return std::vector<qint64>{-1, 0, -65536, -65537, 65535, 65536, Low, Low + 1, High, High - 1, -2, 1};
         }},
    };
    for (const Case &c : cases) {
        platform::RowIdSet set;
        std::set<qint64> reference;
        const std::vector<qint64> ids = c.ids();
        for (const qint64 id : ids)
            ASSERT_EQ(set.insert(id), reference.insert(id).second) << c.what << " id " << id;
        // Again, in the other order: every id known.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
            ASSERT_FALSE(set.insert(*id)) << c.what << " id " << *id;
        // Neighbours never given go in as new.
        int fresh = 0;
        for (const qint64 id : ids) {
            std::vector<qint64> near;
            if (id > Low)
                near.push_back(id - 1);
            if (id < High)
                near.push_back(id + 1);
            for (const qint64 n : near)
                if (!reference.count(n)) {
                    ASSERT_TRUE(set.insert(n)) << c.what << " id " << n;
                    reference.insert(n);
                    ++fresh;
                }
        }
        EXPECT_GT(fresh, 0) << c.what;
    }
}

} // namespace
