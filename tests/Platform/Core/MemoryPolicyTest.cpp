#include "Platform/Core/MemoryPolicy.h"

#include <gtest/gtest.h>

namespace {

// What the setting does to a burst of large frames is shown by the hub's
// memory test; here only what the allocator takes.
TEST(MemoryPolicy, TakesAThresholdTheAllocatorCanHold)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocator takes no thresholds";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizers' allocator takes no thresholds";
#endif
#endif
    EXPECT_TRUE(qel::ReturnLargeBlocksToSystem());
    EXPECT_TRUE(qel::ReturnLargeBlocksToSystem(256 * 1024));
    EXPECT_FALSE(qel::ReturnLargeBlocksToSystem(0));
    EXPECT_FALSE(qel::ReturnLargeBlocksToSystem(static_cast<std::size_t>(1) << 40));
    EXPECT_TRUE(qel::ReturnLargeBlocksToSystem());
}

} // namespace
