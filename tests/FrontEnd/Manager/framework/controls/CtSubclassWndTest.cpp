/*
 * Checks how several CCtSubclassWnd hooks share one window: the order in which they see a message,
 * what GetHookMap() answers, and whether the window gets its own procedure back however the hooks
 * leave. The hooks and the window procedure write into one shared list, g_seen, so its contents
 * are the path a message took. A hook passes the probe on through Default() and adds 1 to the
 * answer, so the result also counts the hooks passed. The fixture gives each test a new window and
 * an empty list.
 */
#include "FrontEnd/Manager/framework/controls/CtSubclassWnd.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/Wnd.h"

#include "ControlsTestSupport.h"

#include <string>
#include <vector>

namespace {

// Messages from WM_APP up are left to the application, so the system does not send this one by
// itself.
constexpr UINT WM_PROBE = WM_APP + 77;

// Entries pile up until cleared, so a test clears the list before a new probe whose path it
// compares.
std::vector<std::string> g_seen;

LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PROBE)
        g_seen.push_back("window");
    // WM_NCDESTROY is the last message a window gets; the lookup records whether the hooks had
    // already left the map by then.
    if (msg == WM_NCDESTROY)
        g_seen.push_back(GetHookMap().Lookup(hwnd) == nullptr ? "ncdestroy, unhooked" : "ncdestroy, still hooked");
    // 5 is the answer with no hook in the way: one hook makes it 6, two make it 7.
    return msg == WM_PROBE ? 5 : DefWindowProc(hwnd, msg, wp, lp);
}

class CNamedHook : public CCtSubclassWnd {
public:
    explicit CNamedHook(std::string name) : m_name(std::move(name)) {}
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Everything but the probe goes to the base class unrecorded, so other messages leave no
        // hook names in g_seen.
        if (msg != WM_PROBE)
            return CCtSubclassWnd::WindowProc(msg, wp, lp);
        g_seen.push_back(m_name);
        // Default passes on the message being handled, as WindowProc does.
        return Default() + 1;
    }

private:
    std::string m_name;
};

// A plain window of a class of its own: no CWnd owns it.
class SubclassChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // A window class can be registered once per process, so the first test does it and the
        // later ones reuse the result.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &OwnProc;
            wc.lpszClassName = L"QelHookProbe";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        m_hwnd = CreateWindowEx(0, L"QelHookProbe", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        ASSERT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
        // Destroying the previous test's window left an "ncdestroy" entry behind.
        g_seen.clear();
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself.
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    WNDPROC Proc() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hwnd, GWLP_WNDPROC)); }
    LRESULT Probe() { return SendMessage(m_hwnd, WM_PROBE, 0, 0); }

    HWND m_hwnd = nullptr;
};

} // namespace

TEST_F(SubclassChainTest, NewerHooksSeeMessagesFirstAndUnhookInAnyOrder)
{
    CNamedHook older("older"), newer("newer");
    ASSERT_EQ(Proc(), &OwnProc);
    EXPECT_TRUE(older.HookWindow(m_hwnd));
    EXPECT_TRUE(newer.HookWindow(m_hwnd));
    EXPECT_EQ(Probe(), 7);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"newer", "older", "window"}));
    EXPECT_EQ(GetHookMap().Lookup(m_hwnd), &newer);
    // The second hook also holds the window's own procedure, not that of the hook before it.
    EXPECT_EQ(newer.m_pOldWndProc, &OwnProc);

    g_seen.clear();
    // Hooking on a null window is how a hook is taken off; the cast gives the null the type HWND.
    older.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_FALSE(older.IsHooked());
    EXPECT_EQ(Probe(), 6);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"newer", "window"}));
    EXPECT_NE(Proc(), &OwnProc) << "the newer hook still holds the window";

    // Again with the newer one going first.
    older.HookWindow(m_hwnd);
    newer.HookWindow(static_cast<HWND>(nullptr));
    g_seen.clear();
    EXPECT_EQ(Probe(), 6);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"older", "window"}));
    EXPECT_EQ(GetHookMap().Lookup(m_hwnd), &older);

    older.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_EQ(Proc(), &OwnProc) << "the last unhook gives the window its procedure back";
    EXPECT_EQ(GetHookMap().Lookup(m_hwnd), nullptr);
    g_seen.clear();
    EXPECT_EQ(Probe(), 5);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"window"}));
    EXPECT_TRUE(older.HookWindow(static_cast<HWND>(nullptr))) << "unhooking an idle hook does nothing";
}

TEST_F(SubclassChainTest, DestroyingTheWindowUnhooksEveryHookFirst)
{
    CNamedHook first("first"), second("second");
    first.HookWindow(m_hwnd);
    second.HookWindow(m_hwnd);
    DestroyWindow(m_hwnd);
    // The single entry shows that the window procedure still gets its last message after both
    // hooks are off.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"ncdestroy, unhooked"}));
    EXPECT_FALSE(first.IsHooked());
    EXPECT_FALSE(second.IsHooked());
    EXPECT_EQ(GetHookMap().Lookup(m_hwnd), nullptr);
}

TEST_F(SubclassChainTest, DestroyingAHookUnhooksIt)
{
    {
        // Nothing unhooks this one explicitly: its destructor at the end of the block has to.
        CNamedHook scoped("scoped");
        scoped.HookWindow(m_hwnd);
    }
    EXPECT_EQ(Proc(), &OwnProc);
    EXPECT_EQ(Probe(), 5);
}

TEST_F(SubclassChainTest, AHookHookedAgainLeavesItsFormerWindowWhole)
{
    const HWND second = CreateWindowEx(0, L"QelHookProbe", L"second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
        nullptr, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    CNamedHook stays("stays"), moves("moves");
    stays.HookWindow(m_hwnd);
    moves.HookWindow(m_hwnd);
    // Hooked on the same window again: once in the chain, still first.
    moves.HookWindow(m_hwnd);
    EXPECT_EQ(Probe(), 7);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"moves", "stays", "window"}));

    // Moved to another window: the first window keeps only its other hook.
    moves.HookWindow(second);
    g_seen.clear();
    EXPECT_EQ(Probe(), 6);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"stays", "window"}));
    EXPECT_EQ(GetHookMap().Lookup(m_hwnd), &stays);
    g_seen.clear();
    EXPECT_EQ(SendMessage(second, WM_PROBE, 0, 0), 6);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"moves", "window"}));
    EXPECT_EQ(moves.m_hWnd, second);

    stays.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_EQ(Proc(), &OwnProc);
    // TearDown destroys only m_hwnd, so the second window has to go here.
    DestroyWindow(second);
    EXPECT_FALSE(moves.IsHooked());
}
