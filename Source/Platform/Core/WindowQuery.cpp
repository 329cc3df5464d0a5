/*
 * Holds the installed query in an atomic pointer; IsWindowVisible loads it once, so its null test
 * and call see the same function.
 */
#include "Platform/Core/WindowQuery.h"

#include <atomic>

namespace {

std::atomic<qel::WindowVisibleFn> g_query{nullptr};

} // namespace

namespace qel {

void SetWindowVisibleQuery(WindowVisibleFn query) { g_query.store(query); }

bool IsWindowVisible(HWND hwnd)
{
    const WindowVisibleFn query = g_query.load();
    return query && hwnd && query(hwnd);
}

} // namespace qel
