#include "Platform/Core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, BlocksAreZeroedLockedAndFreedByHandle)
{
    const std::size_t before = qel::GlobalBlockCount();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0);
    std::memcpy(p, "trade", 6);
    EXPECT_EQ(GlobalLock(h), p); // a second lock, same bytes
    EXPECT_TRUE(GlobalUnlock(h)); // still locked once
    EXPECT_FALSE(GlobalUnlock(h)); // back to 0
    EXPECT_FALSE(GlobalUnlock(h)); // not locked at all

    // A locked block cannot move; an unlocked one grows and keeps its bytes.
    GlobalLock(h);
    EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), nullptr);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 64u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "trade");
    GlobalUnlock(h);

    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(qel::GlobalBlockCount(), before);
}

TEST(GlobalMemory, FreedAndMadeUpHandlesFindNothing)
{
    HGLOBAL h = GlobalAlloc(GHND, 8);
    GlobalFree(h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h); // unknown: handed back
    const auto madeUp = reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(0x1234));
    EXPECT_EQ(GlobalLock(madeUp), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    // A zero-byte block exists but has no memory to lock.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    GlobalFree(empty);
}
