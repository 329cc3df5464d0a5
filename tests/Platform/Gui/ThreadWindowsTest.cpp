// The top-level windows of a thread: this program's belong to its
// user-interface thread; another program's are found on the display by the
// process that owns them, and are visible while it shows them.
#include "GuiTest.h"
#include "OtherProcessWindow.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Lists a thread's top-level windows through EnumThreadWindows and checks the list for this
// program's thread, for ids without windows and for a second process. ThreadWindows gathers the
// handles and the call's result in one value, and AnyVisible condenses such a list to one answer.
// The second process changes its window in its own time, so the last test enumerates afresh at
// each poll until the expected state shows.
struct Listed {
    std::vector<HWND> windows;
    BOOL result = FALSE;
};

Listed ThreadWindows(DWORD thread)
{
    Listed listed;
    // A callback without captures converts to a plain function pointer, so the vector travels in
    // the LPARAM. Returning TRUE keeps the enumeration going.
    listed.result = EnumThreadWindows(
        thread,
        [](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&listed.windows));
    return listed;
}

// False for an empty list as well, so "none visible" alone does not prove that a window is still
// listed.
bool AnyVisible(const std::vector<HWND>& windows)
{
    return std::any_of(windows.begin(), windows.end(), [](HWND h) { return IsWindowVisible(h) != FALSE; });
}

// The body of the second process: the last test hands this test's name to COtherProcessWindow.
// When RunOtherProcessWindow returns false, the test is skipped.
TEST(OtherProcessWindow, Runs)
{
    if (!RunOtherProcessWindow())
        GTEST_SKIP() << "the window of another process of this program";
}

class ThreadWindowsTest : public GuiTest {};

TEST_F(ThreadWindowsTest, TheUserInterfaceThreadHasThisProgramsTopLevelWindows)
{
    CWnd shown, hidden, child;
    ASSERT_TRUE(CreateTop(shown, 10, 10, 100, 80));
    // The style lacks WS_VISIBLE, which makes this the hidden window.
    ASSERT_TRUE(CreateTop(hidden, 20, 20, 100, 80, WS_POPUP));
    ASSERT_TRUE(CreateChild(child, shown, 0, 0, 20, 20));
    const Listed own = ThreadWindows(GetCurrentThreadId());
    EXPECT_TRUE(own.result);
    const auto has = [&](const CWnd& w) {
        return std::find(own.windows.begin(), own.windows.end(), w.GetSafeHwnd()) != own.windows.end();
    };
    EXPECT_TRUE(has(shown));
    EXPECT_TRUE(has(hidden)) << "hidden windows are listed too";
    EXPECT_FALSE(has(child)) << "top-level windows only";

    // A callback that stops ends the enumeration, which then fails.
    int calls = 0;
    // At least two windows exist here, so a count of 1 shows that FALSE stopped the enumeration
    // after the first.
    EXPECT_FALSE(EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM p) -> BOOL {
            ++*reinterpret_cast<int*>(p);
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&calls)));
    EXPECT_EQ(calls, 1);

    // No thread, no callback, and a thread without windows.
    EXPECT_FALSE(ThreadWindows(0).result);
    EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId(), nullptr, 0));
    // On Linux a process id is also the id of its first thread, so the parent process supplies the
    // id of a thread outside this program.
    const Listed none = ThreadWindows(static_cast<DWORD>(::getppid()));
    EXPECT_FALSE(none.result);
    EXPECT_TRUE(none.windows.empty());
}

TEST_F(ThreadWindowsTest, AnotherProgramsWindowIsListedAndVisibleWhileItShowsIt)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "another program's windows are on a display";
    COtherProcessWindow other("OtherProcessWindow.Runs");
    ASSERT_NE(other.ThreadId(), 0u);
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return AnyVisible(ThreadWindows(other.ThreadId()).windows); }, 20000));
    const Listed listed = ThreadWindows(other.ThreadId());
    EXPECT_TRUE(listed.result);
    ASSERT_EQ(listed.windows.size(), 1u);
    // The enumeration gives handles of foreign windows, but IsWindow knows only this program's
    // own.
    EXPECT_FALSE(IsWindow(listed.windows[0])) << "not one of this program's windows";
    EXPECT_FALSE(AnyVisible(ThreadWindows(GetCurrentThreadId()).windows)) << "this program shows none";

    ASSERT_TRUE(other.Show(false));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return !AnyVisible(ThreadWindows(other.ThreadId()).windows); }, 20000));
    // Comparing with the earlier list rules out that the wait ended because the list was empty,
    // and shows that the handle stays the same.
    EXPECT_EQ(ThreadWindows(other.ThreadId()).windows, listed.windows) << "hidden, still listed";
    ASSERT_TRUE(other.Show(true));
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return AnyVisible(ThreadWindows(other.ThreadId()).windows); }, 20000));
}

} // namespace
