// Tool tips: tools by rectangle and by window, callback text asked for at
// each showing, the delays, and the tool tips of windows that enable them.
#include "GuiTest.h"

#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

#include <chrono>
#include <cwchar>
#include <functional>
#include <thread>

namespace {

// Drives tool tips with a simulated pointer and watches both the tip's window and the
// notifications its owner receives. CTipOwner supplies texts and logs what it was asked,
// ToolTipTest provides that owner and the pointer moves, and CMappedOwner answers the same
// question through a message map. Tips appear after a delay, so WaitFor pumps messages and polls
// until a condition holds or time runs out. Where a tip must stay away, the same wait runs its
// full length and is expected to fail.
bool WaitFor(const std::function<bool()>& done, int ms = 3000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until) {
        qel::gui::PumpPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so that a condition met by the last round of messages still counts when the
    // time is up.
    return done();
}

// A window that answers TTN_NEEDTEXT and records the tool tip notifications.
class CTipOwner : public CWnd {
public:
    // With TTF_IDISHWND in flags, id holds a window handle; without it, the number the tool was
    // added with.
    struct Asked {
        UINT_PTR id;
        UINT flags;
        HWND from;
    };
    std::vector<Asked> asked;
    // Notification codes in order of arrival, which lets a test check that the text is asked for
    // before the tip shows.
    std::vector<UINT> codes;
    CString answer = L"Last 12.50";

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == TTN_NEEDTEXT) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
            asked.push_back({hdr->idFrom, info->uFlags, hdr->hwndFrom});
            codes.push_back(hdr->code);
            // Shows both ways to answer: control 601 gets a pointer to a constant text, any other
            // tool a copy in the structure's own buffer. The flag is tested first because idFrom
            // may be treated as a window only when it is set.
            if ((info->uFlags & TTF_IDISHWND) && ::GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom)) == 601)
                info->lpszText = const_cast<LPTSTR>(L"Price");
            else
                wcsncpy(info->szText, answer.GetString(), 79);
            *pResult = 0;
            return TRUE;
        }
        // Only noted here; the notification still goes on to the base class.
        if (hdr->code == TTN_SHOW || hdr->code == TTN_POP)
            codes.push_back(hdr->code);
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

class ToolTipTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(CreateTop(owner, 100, 100, 300, 200));
    }
    // The pointer comes to rest at a point of the owner's client area.
    void MoveTo(CWnd& wnd, int x, int y)
    {
        // The point is in the client area of the window passed in, which may be a child of the
        // owner, and is converted because the simulated mouse works in screen coordinates.
        CPoint pt(x, y);
        wnd.ClientToScreen(&pt);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, pt);
        Pump();
    }
    CTipOwner owner;
};

TEST_F(ToolTipTest, RectangleToolAsksForItsTextEachTimeItShows)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    // A short delay keeps the test quick.
    tip.SetDelayTime(TTDT_INITIAL, 20);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 20);
    // The tool covers x 0 to 100 and y 0 to 50, so (20, 20) and (30, 30) hit it and (200, 20)
    // misses. The callback marker in place of a text makes the tip send TTN_NEEDTEXT.
    ASSERT_TRUE(tip.AddTool(&owner, LPSTR_TEXTCALLBACK, CRect(0, 0, 100, 50), 7));
    EXPECT_EQ(tip.GetToolCount(), 1);

    MoveTo(owner, 20, 20);
    ASSERT_TRUE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }));
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].id, 7u);
    EXPECT_EQ(owner.asked[0].from, tip.m_hWnd);
    EXPECT_EQ(owner.codes, (std::vector<UINT>{TTN_NEEDTEXT, TTN_SHOW}));
    TOOLINFO current{};
    // The size has to be filled in before the call, as it tells the control which layout of the
    // structure it was given.
    current.cbSize = sizeof current;
    EXPECT_TRUE(tip.GetCurrentTool(&current));
    EXPECT_EQ(current.uId, 7u);
    CRect shown;
    tip.GetWindowRect(&shown);
    EXPECT_GT(shown.Width(), 20);

    // Leaving the tool pops the tip.
    MoveTo(owner, 200, 20);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(owner.codes.back(), static_cast<UINT>(TTN_POP));

    // The text is asked for again at the next showing.
    owner.answer = L"Last 12.75";
    MoveTo(owner, 30, 30);
    ASSERT_TRUE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }));
    // A second request proves that the first answer was not kept.
    EXPECT_EQ(owner.asked.size(), 2u);

    // A text of its own replaces the callback.
    tip.UpdateTipText(L"Fixed", &owner, 7);
    CString text;
    tip.GetText(text, &owner, 7);
    EXPECT_EQ(text, CString(L"Fixed"));
    tip.Pop();
    EXPECT_FALSE(tip.IsWindowVisible());

    // A tool is identified by its window and id together, so both are needed to remove it.
    tip.DelTool(&owner, 7);
    EXPECT_EQ(tip.GetToolCount(), 0);
}

TEST_F(ToolTipTest, WindowToolShowsOverItsWindowAndAClickPopsIt)
{
    CButton button;
    ASSERT_TRUE(button.Create(L"Send", WS_VISIBLE, CRect(150, 100, 250, 140), &owner, 40));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetDelayTime(TTDT_INITIAL, 10);
    // Without a rectangle and id the whole button is the tool, and its window handle serves as the
    // id, as the hit test below confirms.
    ASSERT_TRUE(tip.AddTool(&button, L"Sends the order"));
    TOOLINFO found{};
    found.cbSize = sizeof found;
    EXPECT_TRUE(tip.HitTest(&button, CPoint(5, 5), &found));
    EXPECT_TRUE(found.uFlags & TTF_IDISHWND);
    EXPECT_EQ(found.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));

    // Starts outside the button, which begins at x 150 and y 100, so the next move enters the
    // tool.
    MoveTo(owner, 20, 20);
    MoveTo(button, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }));
    EXPECT_TRUE(owner.asked.empty()) << "a tool with its own text asks nobody";
    CPoint pt(10, 10);
    button.ClientToScreen(&pt);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Pump();
    EXPECT_FALSE(tip.IsWindowVisible());
    // Releases the button, so that the moves below are not made with it held down.
    qel::gui::SimulateMouse(WM_LBUTTONUP, pt, 0);
    Pump();

    // A switched-off control shows nothing.
    tip.Activate(FALSE);
    // Leaves and enters again, the same path that showed the tip before; only the Activate call
    // differs.
    MoveTo(owner, 20, 20);
    MoveTo(button, 12, 12);
    EXPECT_FALSE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }, 150));
}

TEST_F(ToolTipTest, RelayedMessagesDriveATipWithoutSubclassing)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetDelayTime(TTDT_INITIAL, 10);
    // The flags stay zero: uId is then a plain number, the rectangle counts, and the control does
    // not subclass the owner to see its mouse messages.
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = owner.m_hWnd;
    ti.uId = 9;
    ti.rect = CRect(0, 0, 50, 50);
    ti.lpszText = LPSTR_TEXTCALLBACK;
    ASSERT_TRUE(tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    // The return value is the former width; -1 means that no limit was set.
    EXPECT_EQ(tip.SetMaxTipWidth(120), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 120);

    // Nothing reaches the tip unless relayed.
    MoveTo(owner, 10, 10);
    // Waits 100 ms, ten times the initial delay, so a tip that was going to show would have done
    // so.
    EXPECT_FALSE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }, 100));

    CPoint pt(12, 12);
    owner.ClientToScreen(&pt);
    // The message carries the position twice: client coordinates in lParam, and screen coordinates
    // in pt, hence the conversion before it.
    MSG msg{owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(12, 12), 0, pt, 0};
    tip.RelayEvent(&msg);
    ASSERT_TRUE(WaitFor([&] { return tip.IsWindowVisible() != FALSE; }));
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].id, 9u);
}

TEST_F(ToolTipTest, EnabledToolTipsNameTheChildControlUnderThePointer)
{
    CEdit price;
    ASSERT_TRUE(price.Create(WS_VISIBLE, CRect(10, 10, 110, 32), &owner, 601));
    owner.EnableToolTips(TRUE);
    MoveTo(owner, 200, 150);
    MoveTo(price, 20, 5);
    ASSERT_TRUE(WaitFor([&] { return !owner.asked.empty(); }));
    EXPECT_TRUE(owner.asked[0].flags & TTF_IDISHWND);
    EXPECT_EQ(owner.asked[0].id, reinterpret_cast<UINT_PTR>(price.m_hWnd));
    // No CToolTipCtrl of the test is involved here, as EnableToolTips brings its own tip, so the
    // window is looked up by its class.
    const HWND shown = ::FindWindow(TOOLTIPS_CLASS, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(shown) != FALSE; }));

    // Switched off, the tip goes and stays away.
    owner.EnableToolTips(FALSE);
    EXPECT_FALSE(::IsWindowVisible(shown));
    // The list already holds the earlier requests, so a new one shows only as growth beyond this
    // count.
    const std::size_t before = owner.asked.size();
    MoveTo(owner, 200, 150);
    MoveTo(price, 25, 6);
    EXPECT_FALSE(WaitFor([&] { return owner.asked.size() > before; }, 700));
}

} // namespace

namespace {

// Answers the tool tip of its control 601 through its message map, as the
// program's windows do.
class CMappedOwner : public CWnd {
public:
    // Counts the requests for control 601 only.
    int answered = 0;

protected:
    afx_msg BOOL OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
        // FALSE marks the notification as not handled here. The order matters: idFrom is a window
        // handle only if the flag is set.
        if ((info->uFlags & TTF_IDISHWND) == 0 || ::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)) != 601)
            return FALSE;
        ++answered;
        info->lpszText = const_cast<LPTSTR>(L"Price");
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The entry is listed under id 0 although idFrom carries the control's window handle, a value no
// fixed map entry could name.
BEGIN_MESSAGE_MAP(CMappedOwner, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &CMappedOwner::OnToolTipNotify)
END_MESSAGE_MAP()

TEST_F(ToolTipTest, NeedTextReachesAMessageMapEntryForId0)
{
    CMappedOwner mapped;
    // Placed at y 350, below the fixture's owner, which ends at 300, so the two do not compete for
    // the pointer.
    ASSERT_TRUE(CreateTop(mapped, 100, 350, 300, 100));
    CEdit price;
    ASSERT_TRUE(price.Create(WS_VISIBLE, CRect(10, 10, 110, 32), &mapped, 601));
    mapped.EnableToolTips(TRUE);
    MoveTo(mapped, 200, 50);
    MoveTo(price, 20, 5);
    EXPECT_TRUE(WaitFor([&] { return mapped.answered > 0; }));
    // Switched off while the window and its edit still exist.
    mapped.EnableToolTips(FALSE);
}

} // namespace
