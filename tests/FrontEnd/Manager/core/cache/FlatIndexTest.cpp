// The rows' flat index: keys found after growing, keys of one hash kept
// apart, removal keeping the others in their order.
#include "FrontEnd/Manager/core/cache/FlatIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextHash {
    std::size_t operator()(const std::string& text) const { return std::hash<std::string>()(text); }
};
// Every key the same hash: the keys themselves tell them apart.
struct OneHash {
    std::size_t operator()(const std::string&) const { return 42; }
};

// Takes one index through filling, removal, clearing and reuse. The count must be at least 1,
// because key0 is expected to be there.
template <typename Hash> void AddFindRemove(int count)
{
    CFlatIndex<std::string, int, Hash> index;
    for (int i = 0; i < count; ++i) {
        const auto [entry, added] = index.TryEmplace("key" + std::to_string(i), i);
        ASSERT_TRUE(added);
        EXPECT_EQ(entry->second, i);
    }
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(count));
    // Adding a known key keeps its value.
    const auto [known, added] = index.TryEmplace("key0", -1);
    EXPECT_FALSE(added);
    EXPECT_EQ(known->second, 0);
    for (int i = 0; i < count; ++i)
        ASSERT_NE(index.Find("key" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(index.Find("key" + std::to_string(count)), nullptr);
    // The odd values go and the even ones stay, (count + 1) / 2 of them: for 33 these are 0 to 32,
    // 17 entries.
    index.RemoveIf([](const auto& entry) { return entry.second % 2 == 1; });
    EXPECT_EQ(index.Size(), static_cast<std::size_t>((count + 1) / 2));
    int expected = 0;
    // Iteration follows the order of insertion, so the values left must rise in steps of 2.
    for (const auto& [key, value] : index) {
        EXPECT_EQ(value, expected);
        expected += 2;
    }
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(index.Contains("key" + std::to_string(i)), i % 2 == 0) << i;
    index.Clear();
    EXPECT_TRUE(index.Empty());
    EXPECT_EQ(index.Find("key0"), nullptr);
    index.TryEmplace("again", 7);
    EXPECT_EQ(*index.Find("again"), 7);
    // FindOrMake makes a value only for a missing key.
    int made = 0;
    // Counts its calls, so a value made needlessly for a known key would show in the count even if
    // it were thrown away.
    const auto make = [&] { return 100 + made++; };
    const std::string fresh = "fresh";
    const auto [first, firstAdded] = index.FindOrMake(fresh, make);
    const auto [second, secondAdded] = index.FindOrMake(fresh, make);
    EXPECT_TRUE(firstAdded);
    EXPECT_FALSE(secondAdded);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->first, "fresh");
    EXPECT_EQ(second->second, 100);
    EXPECT_FALSE(index.FindOrMake(std::string("again"), make).second);
    EXPECT_EQ(made, 1);
}

TEST(FlatIndex, FindsEveryKeyThroughGrowthAndRemoval)
{
    const CFlatIndex<std::string, int, TextHash> empty;
    EXPECT_EQ(empty.Find("key0"), nullptr);
    // A count of 1 has nothing odd to remove, 31 to 33 lie around a power of two, and the large
    // counts make the index grow far beyond its start.
    for (int count : {1, 31, 32, 33, 1000, 20000})
        AddFindRemove<TextHash>(count);
}

TEST(FlatIndex, KeysOfOneHashStayApart)
{
    // Keys of one hash can be told apart only by comparing them, which gets slow as they add up,
    // so the count stays small.
    AddFindRemove<OneHash>(300);
}

TEST(FlatIndex, ReservedRoomTakesTheKeysWithoutLosingAny)
{
    CFlatIndex<std::string, int, TextHash> index;
    index.TryEmplace("first", 1);
    // Room is reserved while the index already holds an entry, which must survive the move; it is
    // the one beyond 5000 in the final size.
    index.Reserve(5000);
    for (int i = 0; i < 5000; ++i)
        index.TryEmplace(std::to_string(i), i);
    EXPECT_EQ(*index.Find("first"), 1);
    EXPECT_EQ(*index.Find("4999"), 4999);
    EXPECT_EQ(index.Size(), 5001u);
}

} // namespace
