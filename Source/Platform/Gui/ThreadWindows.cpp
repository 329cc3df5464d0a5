// The top-level windows of one thread (EnumThreadWindows).
//
// This program's windows all belong to its user-interface thread and are
// listed from the window records. Another program's windows live on the X
// display: a toolkit names the process that owns a top-level window in its
// _NET_WM_PID property, and on Linux the main thread of a process, which runs
// its user interface, has the process's id. So a foreign thread's windows are
// the display's top-level windows whose _NET_WM_PID is that id; they get
// handles above the 32-bit range of the handle table, which no window record
// uses, and IsWindowVisible answers for them from the display (viewable: the
// window and its ancestors mapped). The offscreen platform shows no other
// program's windows, so there a foreign thread has none.
#include <QCoreApplication>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include "Platform/Core/Sync.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace qel::gui::detail {
namespace {

constexpr std::uintptr_t kDisplayWindowTag = std::uintptr_t{1} << 32;

xcb_connection_t* DisplayConnection()
{
    if (!RealDisplay() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t PidAtom(xcb_connection_t* c)
{
    static const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r != nullptr ? r->atom : 0;
    std::free(r);
    return atom;
}

// The window's _NET_WM_PID, or 0 without one.
std::uint32_t WindowPid(xcb_connection_t* c, xcb_atom_t pidAtom, xcb_window_t w)
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::uint32_t pid = 0;
    if (r != nullptr && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        std::memcpy(&pid, xcb_get_property_value(r), sizeof pid);
    std::free(r);
    return pid;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (tree == nullptr)
        return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    out.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return out;
}

// The display's top-level windows of process `pid`, topmost first: the
// children of the root, or, under a window manager that frames its clients,
// the clients one level below.
std::vector<xcb_window_t> DisplayWindowsOf(xcb_connection_t* c, std::uint32_t pid)
{
    std::vector<xcb_window_t> found;
    const xcb_atom_t pidAtom = PidAtom(c);
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (pidAtom == 0 || screen.rem <= 0)
        return found;
    const std::vector<xcb_window_t> top = Children(c, screen.data->root);
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        const std::uint32_t owner = WindowPid(c, pidAtom, *it);
        if (owner == pid) {
            found.push_back(*it);
        } else if (owner == 0) {
            for (xcb_window_t client : Children(c, *it))
                if (WindowPid(c, pidAtom, client) == pid)
                    found.push_back(client);
        }
    }
    return found;
}

HWND DisplayHandle(xcb_window_t w) { return reinterpret_cast<HWND>(kDisplayWindowTag | w); }

} // namespace

bool IsDisplayWindowHandle(HWND hWnd)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hWnd);
    return (value & ~std::uintptr_t{0xFFFFFFFFu}) == kDisplayWindowTag && (value & 0xFFFFFFFFu) != 0;
}

bool IsDisplayWindowViewable(HWND hWnd)
{
    xcb_connection_t* c = DisplayConnection();
    if (c == nullptr || !IsDisplayWindowHandle(hWnd))
        return false;
    const auto w = static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(hWnd) & 0xFFFFFFFFu);
    xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = attrs != nullptr && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attrs);
    return viewable;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam)
{
    if (lpfn == nullptr || dwThreadId == 0)
        return FALSE;
    std::vector<HWND> list;
    if (IsUiThread() && dwThreadId == GetCurrentThreadId()) {
        for (WindowRecord* r : TopLevels())
            list.push_back(r->hwnd);
    } else if (dwThreadId != static_cast<DWORD>(::getpid())) {
        if (xcb_connection_t* c = DisplayConnection())
            for (xcb_window_t w : DisplayWindowsOf(c, dwThreadId))
                list.push_back(DisplayHandle(w));
    }
    bool any = false;
    for (HWND h : list) {
        if (!IsDisplayWindowHandle(h) && Find(h) == nullptr)
            continue;
        any = true;
        if (!lpfn(h, lParam))
            return FALSE;
    }
    return any ? TRUE : FALSE;
}
