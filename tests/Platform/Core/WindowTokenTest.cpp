/*
 * Draws window tokens from one process-wide source, first on a single thread, then on four at
 * once, and checks that they are positive and never repeat. The refusal filter is shared state
 * too, so it is cleared after use.
 */
#include "Platform/Core/WindowToken.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(WindowToken, TokensArePositiveDistinctAndSkipRefusedNumbers)
{
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int token = qel::NextWindowToken();
        EXPECT_GT(token, 0);
        EXPECT_TRUE(seen.insert(token).second) << token;
    }
    // A refused number (a thread id a client holds) is never handed out.
    const int next = qel::NextWindowToken() + 1;
    // If the draw above gave 1001, 1002 is refused and the next draw must give 1003.
    qel::SetWindowTokenFilter([next](int token) { return token != next; });
    const int drawn = qel::NextWindowToken();
    qel::SetWindowTokenFilter({});
    EXPECT_EQ(next + 1, drawn);
}

TEST(WindowToken, ThreadsDrawingAtOnceNeverShareAToken)
{
    std::vector<std::vector<int>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& list : drawn)
        threads.emplace_back([&list] {
            for (int i = 0; i < 2000; ++i)
                list.push_back(qel::NextWindowToken());
        });
    for (auto& t : threads)
        t.join();
    std::set<int> all;
    for (const auto& list : drawn)
        all.insert(list.begin(), list.end());
    // 4 threads times 2000 draws; a token drawn twice would collapse in the set and lower the
    // count.
    EXPECT_EQ(8000u, all.size());
}
