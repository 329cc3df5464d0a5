#include "Platform/Core/WindowToken.h"

#include <limits>
#include <mutex>

namespace qel {
namespace {
std::mutex g_lock;
int g_next = FirstWindowToken;
std::function<bool(int)> g_accept;
} // namespace

int NextWindowToken()
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (;;) {
        const int token = g_next;
        // Past the top the counter goes on from 1, which was never drawn; a
        // run would need a billion windows to get there.
        g_next = token == std::numeric_limits<int>::max() ? 1 : token + 1;
        if (!g_accept || g_accept(token))
            return token;
    }
}

void SetWindowTokenFilter(std::function<bool(int)> accept)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_accept = std::move(accept);
}

} // namespace qel
