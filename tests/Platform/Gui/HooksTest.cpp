// WH_GETMESSAGE hooks over the queue: a hook sees what GetMessage and
// PeekMessage take, newest first, may change it, and may be removed while
// the chain runs.
#include "GuiTest.h"

#include "Platform/Gui/Hooks.h"

#include <string>
#include <thread>

namespace {

std::string g_trace;
HHOOK g_first = nullptr, g_second = nullptr;

LRESULT CALLBACK First(int code, WPARAM removed, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    g_trace += removed == PM_REMOVE ? "1r" : "1p";
    if (code >= 0 && removed == PM_REMOVE && msg->message == WM_KEYDOWN && msg->wParam == 'X') {
        msg->message = WM_NULL; // consumed
        msg->wParam = 0;
        msg->lParam = 0;
    }
    return CallNextHookEx(g_first, code, removed, lParam);
}

LRESULT CALLBACK Second(int code, WPARAM removed, LPARAM lParam)
{
    g_trace += "2";
    // Removing the first hook while the chain runs: it is skipped from now on.
    if (reinterpret_cast<MSG*>(lParam)->message == WM_APP + 7)
        UnhookWindowsHookEx(g_first);
    return CallNextHookEx(g_second, code, removed, lParam);
}

class CKeySink : public CWnd {};

} // namespace

using HooksTest = GuiTest;

TEST_F(HooksTest, HooksSeeTakenMessagesNewestFirstAndMayNullThem)
{
    CKeySink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg); // the first paint among them
    EXPECT_EQ(SetWindowsHookEx(5 /* WH_CBT */, First, nullptr, 0), nullptr); // only WH_GETMESSAGE
    EXPECT_EQ(SetWindowsHookEx(WH_GETMESSAGE, nullptr, nullptr, 0), nullptr);
    g_first = SetWindowsHookEx(WH_GETMESSAGE, First, nullptr, GetCurrentThreadId());
    g_second = SetWindowsHookEx(WH_GETMESSAGE, Second, nullptr, 0);
    ASSERT_NE(g_first, nullptr);
    ASSERT_NE(g_second, nullptr);

    g_trace.clear();
    ::PostMessage(sink.m_hWnd, WM_KEYDOWN, 'X', 0);
    ::PostMessage(sink.m_hWnd, WM_KEYDOWN, 'Y', 0);
    ASSERT_TRUE(::PeekMessage(&msg, sink.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN)); // a look leaves it
    EXPECT_EQ(g_trace, "21p");
    g_trace.clear();
    ASSERT_TRUE(::PeekMessage(&msg, sink.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(g_trace, "21r");
    ASSERT_TRUE(::GetMessage(&msg, sink.m_hWnd, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Y'));

    // A hook removed during a chain is skipped in it.
    g_trace.clear();
    ::PostMessage(sink.m_hWnd, WM_APP + 7, 0, 0);
    ASSERT_TRUE(::GetMessage(&msg, sink.m_hWnd, 0, 0));
    EXPECT_EQ(g_trace, "2");
    EXPECT_FALSE(UnhookWindowsHookEx(g_first)); // gone already
    EXPECT_TRUE(UnhookWindowsHookEx(g_second));
    g_trace.clear();
    ::PostMessage(sink.m_hWnd, WM_APP + 8, 0, 0);
    ASSERT_TRUE(::GetMessage(&msg, sink.m_hWnd, 0, 0));
    EXPECT_EQ(g_trace, "");
    EXPECT_EQ(CallNextHookEx(nullptr, 0, 0, 0), 0); // outside a chain
    sink.DestroyWindow();
}

TEST_F(HooksTest, AnotherThreadsHookIsRefused)
{
    HHOOK other = reinterpret_cast<HHOOK>(1);
    const DWORD self = GetCurrentThreadId();
    std::thread([&] { other = SetWindowsHookEx(WH_GETMESSAGE, First, nullptr, self); }).join();
    EXPECT_EQ(other, nullptr);
}
