// The hyperlink as a dialog meets it: sized to its text keeping the edge its
// style names, the hover colour gone at the next tick once the pointer left,
// what a click opens and whom it tells.
#include "FrontEnd/Manager/framework/controls/QelHyperLink.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Global because the opener is a plain function pointer and has no object to keep its record in.
std::vector<CString> g_opened;
// Takes the place of the real opener, so no browser starts; returning true reports the address as
// opened.
bool RecordOpen(const CString& url)
{
    g_opened.push_back(url);
    return true;
}

// Collects the wParam of each click message, which is the control id of the link.
class LinkParent : public CWnd {
public:
    std::vector<WPARAM> clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message number comes from a function call, so it is compared at run time here. The
        // message ends here with 0 and does not reach the base class.
        if (message == CQelHyperLink::ClickedMessage()) {
            clicks.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class QelHyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The opener is shared by every link in the process, so the previous one is kept for
        // TearDown to put back.
        m_previous = CQelHyperLink::OpenUrl;
        CQelHyperLink::OpenUrl = &RecordOpen;
        g_opened.clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Dialog", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The parent and its links go, and pending messages run, while the recorder is still
        // installed; a late click could not reach the real opener.
        parent.DestroyWindow();
        qel::gui::PumpPending();
        CQelHyperLink::OpenUrl = m_previous;
    }
    // A static of the dialog template, 200 pixels wide at x 50, taken over.
    void Make(CQelHyperLink& link, DWORD style, LPCTSTR text, int id = 7)
    {
        HWND hwnd = ::CreateWindowEx(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, 50, 20, 200, 40, parent.m_hWnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // The link takes over an existing window, as it would in a dialog, and has already sized
        // itself when this returns: the tests measure it right after Make.
        ASSERT_TRUE(link.SubclassWindow(hwnd));
    }
    // Gives the rectangle in the parent's client coordinates, the same ones Make uses to place the
    // static, so expected edges can be written as plain numbers.
    CRect RectInParent(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
    LinkParent parent;
    bool (*m_previous)(const CString&) = nullptr;
};

TEST_F(QelHyperLinkTest, AutoSizeKeepsTheEdgeTheStyleNames)
{
    struct Case {
        const char* what;
        DWORD style;
        int left, right, centre; // -1: not kept
    };
    // The static spans x 50 to 250. Left alignment keeps 50, right keeps 250 and centre keeps the
    // middle, 150, while the width shrinks to the text.
    const Case cases[] = {
        {"left", SS_LEFT, 50, -1, -1},
        {"right", SS_RIGHT, -1, 250, -1},
        {"centre", SS_CENTER, -1, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQelHyperLink link;
        Make(link, c.style, L"Forgot password?");
        const CRect rect = RectInParent(link);
        // The text's width depends on the font, so only bounds are checked: wider than a sliver,
        // narrower than the original 200.
        EXPECT_GT(rect.Width(), 20);
        EXPECT_LT(rect.Width(), 200);
        EXPECT_LT(rect.Height(), 40);
        EXPECT_EQ(rect.top, 20);
        if (c.left >= 0) {
            EXPECT_EQ(rect.left, c.left);
        }
        if (c.right >= 0) {
            EXPECT_EQ(rect.right, c.right);
        }
        if (c.centre >= 0) {
            // Halving an odd sum drops half a pixel, hence the tolerance of 1.
            EXPECT_NEAR((rect.left + rect.right) / 2, c.centre, 1);
        }
        link.DestroyWindow();
    }
}

TEST_F(QelHyperLinkTest, AnEmptyStaticShowsItsAddressAndIsSizedToIt)
{
    CQelHyperLink link;
    // The address is set before the static is taken over, so it is known when the link finds its
    // text empty.
    link.SetURL(L"https://help.example/");
    Make(link, SS_LEFT, L"");
    CString text;
    link.GetWindowText(text);
    EXPECT_EQ(text, CString(L"https://help.example/"));
    EXPECT_LT(RectInParent(link).Width(), 200);
    EXPECT_EQ(link.GetLinkCursor(), ::LoadCursor(nullptr, IDC_HAND));
}

TEST_F(QelHyperLinkTest, TheHoverColourGoesAtTheFirstTickAfterThePointerLeft)
{
    CQelHyperLink link;
    Make(link, SS_LEFT, L"Download the new version");
    CRect client;
    link.GetClientRect(&client);
    // Grabs the window again on each call, so every count reflects the state at that moment.
    auto count = [&](COLORREF colour) { return qel::gui::GrabWindow(link.m_hWnd, TRUE).CountPixels(client, colour); };
    EXPECT_GT(count(CQelHyperLink::LinkColour), 0);

    CRect screen;
    link.GetWindowRect(&screen);
    ::SetCursorPos(screen.CenterPoint().x, screen.CenterPoint().y);
    // The move message starts the hover, but the tick goes by where the pointer really is, so the
    // cursor is placed over the link as well.
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(link.IsHovering());
    EXPECT_GT(count(CQelHyperLink::HoverColour), 0);
    EXPECT_EQ(count(CQelHyperLink::LinkColour), 0);

    // Still over it: the tick keeps the hover.
    link.SendMessage(WM_TIMER, CQelHyperLink::kHoverTimer, 0);
    EXPECT_TRUE(link.IsHovering());

    ::SetCursorPos(screen.right + 100, screen.bottom + 100);
    // No mouse message is sent to the link here. The real timer has to fire within the 250 ms and
    // notice that the pointer is gone.
    qel::gui::PumpFor(250);
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(count(CQelHyperLink::HoverColour), 0);
    EXPECT_GT(count(CQelHyperLink::LinkColour), 0);
}

TEST_F(QelHyperLinkTest, OnlyAPlainHttpsAddressReachesTheOpener)
{
    struct Case {
        const char* what;
        const wchar_t* url;
        bool opened;
        bool visited;
    };
    const Case cases[] = {
        {"http", L"http://example.com/", false, false},
        {"javascript", L"javascript:alert(1)", false, false},
        {"file", L"file:///etc/passwd", false, false},
        {"https with a blank", L"https://example.com/ --new-window", false, false},
        {"empty: nothing to open, counted as success", L"", false, true},
        {"plain https", L"https://example.com/help", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_opened.clear();
        parent.clicks.clear();
        CQelHyperLink link;
        Make(link, SS_LEFT, L"Help", 9);
        link.SetURL(c.url);
        link.SetNotifyParent(TRUE);
        // Follow returns true only when an address was opened. The empty address returns false as
        // well, yet it marks the link visited, unlike the refused ones.
        EXPECT_EQ(link.Follow(), c.opened);
        EXPECT_EQ(g_opened, c.opened ? std::vector<CString>{c.url} : std::vector<CString>{});
        EXPECT_EQ(bool(link.GetVisited()), c.visited);
        // 9 is the control id given to Make. Refused addresses are reported as well: notifying
        // does not depend on opening.
        EXPECT_EQ(parent.clicks, std::vector<WPARAM>{9}) << "the parent hears of every click";
        link.DestroyWindow();
    }
}

TEST_F(QelHyperLinkTest, TheParentHearsOfAClickOnlyWhenAsked)
{
    CQelHyperLink link;
    Make(link, SS_LEFT, L"Help", 9);
    link.SetURL(L"https://example.com/help");
    CRect screen;
    link.GetWindowRect(&screen);
    qel::gui::SimulateClick(screen.CenterPoint());
    qel::gui::PumpPending();
    EXPECT_EQ(g_opened, std::vector<CString>{L"https://example.com/help"});
    EXPECT_TRUE(link.GetVisited());
    // SetNotifyParent has not been called yet, and without it the parent hears nothing.
    EXPECT_TRUE(parent.clicks.empty());

    link.SetNotifyParent(TRUE);
    // With opening switched off a click still counts as a click, so the parent is told although
    // the opener is not called.
    link.SetURLEnabled(FALSE);
    g_opened.clear();
    qel::gui::SimulateClick(screen.CenterPoint());
    qel::gui::PumpPending();
    EXPECT_TRUE(g_opened.empty()) << "opening is off";
    EXPECT_EQ(parent.clicks, std::vector<WPARAM>{9});
}

} // namespace
