// Shared pieces of the window tests: a window that logs what reaches it and
// a fixture that cleans up the windows a test made.
#pragma once

#include "Platform/Gui/Afx.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <vector>

struct LoggedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Logs every message its window procedure gets (before the tables see it).
class CLogWnd : public CWnd {
public:
    std::vector<LoggedMessage> log;
    // Messages worth watching; empty: all.
    std::vector<UINT> only;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (only.empty() || std::find(only.begin(), only.end(), message) != only.end())
            log.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const LoggedMessage& m : log)
            out.push_back(m.message);
        return out;
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const LoggedMessage& m : log)
            n += m.message == message;
        return n;
    }
    const LoggedMessage* Last(UINT message) const
    {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->message == message)
                return &*it;
        return nullptr;
    }
};

inline BOOL CreateTop(CWnd& wnd, int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0)
{
    qel::gui::EnsureToolkit();
    return wnd.CreateEx(exStyle, nullptr, L"Test", style, x, y, cx, cy, nullptr, nullptr);
}

inline BOOL CreateChild(CWnd& wnd, CWnd& parent, int x, int y, int cx, int cy, UINT id = 100,
    DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0)
{
    return wnd.CreateEx(exStyle, nullptr, L"", style | WS_CHILD, x, y, cx, cy, parent.GetSafeHwnd(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    void TearDown() override
    {
        // Whatever a test left open goes, so that the next one starts clean.
        std::vector<HWND> tops;
        EnumWindows([](HWND h, LPARAM p) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&tops));
        for (HWND h : tops)
            DestroyWindow(h);
        ReleaseCapture();
        ClipCursor(nullptr);
        qel::gui::PumpPending();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        }
    }
    static void Pump() { qel::gui::PumpPending(); }
};
