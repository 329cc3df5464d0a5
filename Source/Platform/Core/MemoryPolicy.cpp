#include "Platform/Core/MemoryPolicy.h"

#include <climits>
#include <malloc.h>

namespace qel {

bool ReturnLargeBlocksToSystem(std::size_t bytes)
{
    if (bytes == 0 || bytes > static_cast<std::size_t>(INT_MAX))
        return false;
    // Setting the threshold also ends its raising on every free.
    return ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)) == 1;
}

} // namespace qel
