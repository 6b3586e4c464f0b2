/*
 * Checks the single instance on one thread, then with four readers against one writer. Both tests
 * change the same process-wide object and do not restore it, so each sets the values it reads.
 */
#include <basalt/CGlobalSet.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CGlobalSetTest, KeepsTheValuesSet) {
    CGlobalSet* set = CGlobalSet::Instance();
    EXPECT_EQ(set, CGlobalSet::Instance());
    set->SetServerAddress("gw.example");
    set->SetSessionID("S-1");
    set->SetDefaultPort(8080);
    set->SetDefaultTimeout(7);
    EXPECT_EQ(set->GetServerAddress(), "gw.example");
    EXPECT_EQ(set->GetSessionID(), "S-1");
    EXPECT_EQ(set->GetDefaultPort(), 8080);
    EXPECT_EQ(set->GetDefaultTimeout(), 7);
}

TEST(CGlobalSetTest, ReadersOnSeveralThreadsSeeWholeValues) {
    CGlobalSet* set = CGlobalSet::Instance();
    // The two values differ in both length and letter, so a mixture of them would equal neither.
    const std::string a(100, 'a'), b(200, 'b');
    // Must come before the readers start, or they could see an earlier session ID and count it as
    // torn.
    set->SetSessionID(a);
    std::vector<std::thread> readers;
    std::atomic<int> torn{0};
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                std::string id = set->GetSessionID();
                if (id != a && id != b)
                    ++torn;
            }
        });
    for (int i = 0; i < 2000; ++i)
        set->SetSessionID(i % 2 ? a : b);
    // Joining first makes the count final before it is checked.
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
