// How the process's allocator treats large blocks. The C library raises its
// threshold for mapping a block of its own each time such a block is freed,
// so that after one large block later ones of that size come from the heap,
// where they stay once freed. A program that receives bursts of large frames
// keeps the threshold fixed instead, so that their memory goes back to the
// system as each frame is done with.
#pragma once

#include <cstddef>

namespace qel {
// Blocks of `bytes` or more are mapped on their own and unmapped when freed;
// false when the allocator does not take the setting.
bool ReturnLargeBlocksToSystem(std::size_t bytes = 128 * 1024);
} // namespace qel
