/*
 * Forwards each call to a function pointer held in a process-wide atomic, so one thread may swap a
 * hook while another is posting.
 */
#include "Platform/Core/WindowMessage.h"

#include <atomic>

namespace {

std::atomic<qel::WindowMessagePoster> g_poster{nullptr};
std::atomic<qel::WindowMessageSender> g_sender{nullptr};
std::atomic<qel::MainWindowQuery> g_mainWindow{nullptr};

} // namespace

namespace qel {

void SetWindowMessagePoster(WindowMessagePoster poster) { g_poster.store(poster); }
void SetWindowMessageSender(WindowMessageSender sender) { g_sender.store(sender); }
void SetMainWindowQuery(MainWindowQuery query) { g_mainWindow.store(query); }

BOOL PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Loaded once into a local: testing g_poster and then calling through it again could meet a
    // null stored between the two. The other two hooks are read the same way.
    const WindowMessagePoster poster = g_poster.load();
    return poster ? poster(hwnd, message, wParam, lParam) : FALSE;
}

LRESULT SendWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowMessageSender sender = g_sender.load();
    return sender ? sender(hwnd, message, wParam, lParam) : 0;
}

HWND MainWindow()
{
    const MainWindowQuery query = g_mainWindow.load();
    return query ? query() : nullptr;
}

} // namespace qel
