// WH_GETMESSAGE hooks. A chain run takes a copy of the hooks installed for
// the thread, newest first; CallNextHookEx moves along that copy, skipping
// hooks removed meanwhile, so a hook may remove itself or another while the
// chain runs. Chains nest when a hook's work runs a message loop of its own.
#include "Platform/Gui/Hooks.h"

#include "Platform/Core/Sync.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
    DWORD thread;
};

struct Chain {
    std::vector<Hook> hooks;
    size_t next = 0;
};

std::mutex g_mutex;
std::vector<Hook> g_hooks; // in the order installed
std::atomic<int> g_count{0}; // messages pass without a lock while no hook is in
std::uintptr_t g_nextHandle = 1;
thread_local std::vector<Chain> t_chains;

bool Installed(HHOOK h)
{
    std::lock_guard lock(g_mutex);
    return std::any_of(g_hooks.begin(), g_hooks.end(), [h](const Hook& k) { return k.handle == h; });
}

// Calls the next installed hook of the innermost chain.
LRESULT CallNext(int code, WPARAM wParam, LPARAM lParam)
{
    if (t_chains.empty())
        return 0;
    const size_t depth = t_chains.size() - 1;
    for (;;) {
        Chain& chain = t_chains[depth];
        if (chain.next >= chain.hooks.size())
            return 0;
        const Hook hook = chain.hooks[chain.next++];
        if (Installed(hook.handle))
            return hook.proc(code, wParam, lParam);
    }
}

} // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId)
{
    const DWORD self = GetCurrentThreadId();
    if (idHook != WH_GETMESSAGE || lpfn == nullptr || (dwThreadId != 0 && dwThreadId != self))
        return nullptr;
    std::lock_guard lock(g_mutex);
    const HHOOK handle = reinterpret_cast<HHOOK>(g_nextHandle++);
    g_hooks.push_back({handle, lpfn, self});
    ++g_count;
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk)
{
    std::lock_guard lock(g_mutex);
    const auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hhk](const Hook& k) { return k.handle == hhk; });
    if (hhk == nullptr || it == g_hooks.end())
        return FALSE;
    g_hooks.erase(it);
    --g_count;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) { return CallNext(nCode, wParam, lParam); }

namespace qel::gui::detail {

void RunGetMessageHooks(MSG& msg, bool removed)
{
    if (g_count.load(std::memory_order_relaxed) == 0)
        return;
    Chain chain;
    {
        std::lock_guard lock(g_mutex);
        if (g_hooks.empty())
            return;
        const DWORD self = GetCurrentThreadId();
        for (auto it = g_hooks.rbegin(); it != g_hooks.rend(); ++it) {
            if (it->thread == self)
                chain.hooks.push_back(*it);
        }
    }
    if (chain.hooks.empty())
        return;
    t_chains.push_back(std::move(chain));
    CallNext(HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
    t_chains.pop_back();
}

} // namespace qel::gui::detail
