// The mini order entry window's mouse: the right button drags the window
// and a press and release in place opens the menu that stands in for its
// caption, the wheel steps the focused quantity or price, a dropped symbol
// loads (or switches quick order entry on), and the symbol box is painted
// by its state.
#include "MiniOeFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using namespace minioe_test;

class MiniOeMouse : public MiniOeWindow {
protected:
    CMiniOeFrame* OpenShown()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CMiniOeFrame* frame = OpenMini();
        if (frame == nullptr)
            return nullptr;
        frame->MoveWindow(120, 110, 300, 140);
        frame->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        return frame;
    }
    static CRect FrameRect(CWnd& frame)
    {
        CRect rect;
        frame.GetWindowRect(&rect);
        return rect;
    }
    // A point of the view's own background: between the symbol box and
    // the quote line.
    static CPoint Background(CMiniOeView& view)
    {
        CRect symbol, bid;
        view.m_edSymbol.GetWindowRect(&symbol);
        view.m_stBidPrice.GetWindowRect(&bid);
        view.ScreenToClient(&symbol);
        view.ScreenToClient(&bid);
        return CPoint(symbol.CenterPoint().x, (symbol.bottom + bid.top) / 2);
    }
    static void Wheel(CMiniOeView& view, int clicks)
    {
        view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<short>(clicks * WHEEL_DELTA)), 0);
    }
    // The colour painted at the symbol box's right end, past its text.
    static COLORREF SymbolBoxPaint(CMiniOeView& view)
    {
        CRect box;
        view.m_edSymbol.GetWindowRect(&box);
        view.ScreenToClient(&box);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        return image.GetPixel(box.right - 4, box.CenterPoint().y);
    }
};

TEST_F(MiniOeMouse, TheRightButtonDragsTheWindowAndAClickInPlaceOpensTheMenu)
{
    CMiniOeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    const CPoint at = Background(view);
    qel::gui::TakePopupMenuRecords();

    // A longer move only moves the window, keeping its size.
    const CRect before = FrameRect(*frame);
    view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(::GetCapture(), view.GetSafeHwnd());
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 4, at.y));
    const CRect moved = FrameRect(*frame);
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x + 4, at.y));
    EXPECT_EQ(moved.TopLeft(), before.TopLeft() + CPoint(4, 0));
    EXPECT_EQ(moved.Size(), before.Size());
    EXPECT_NE(::GetCapture(), view.GetSafeHwnd());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "4 pixels is a drag";

    // Released within 3 pixels of the press (the view moved with the
    // window, so the same client point is the same screen point): the menu.
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x + 3, at.y - 3));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(Narrow(item.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"Actions", "View", "System", "Exit", "Exit All"}));
    EXPECT_EQ(FrameRect(*frame).TopLeft(), moved.TopLeft());

    // "Tool Tips" chosen from the menu switches the window's tool tips.
    const bool tips = view.m_bToolTips;
    for (bool expected : {!tips, tips}) {
        qel::gui::QueuePopupMenuAnswer(32856);
        view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
        view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
        const auto chosen = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].chosen, 32856u);
        EXPECT_EQ(view.m_bToolTips, expected);
    }
}

TEST_F(MiniOeMouse, TheWheelStepsOnlyTheFocusedQuantityOrPrice)
{
    CMiniOeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    CMiniOeView& view = *frame->View();
    view.m_edQty.SetWindowText(_T("300"));
    view.m_edPrice.SetWindowText(_T("12.50"));
    struct Case {
        const char* what;
        CWnd* focus;
        int clicks;
        const char* qty;
        const char* price;
    };
    const Case cases[] = {
        {"the account box: neither field changes", &view.m_edAccount, 1, "300", "12.50"},
        {"the quantity up one step", &view.m_edQty, 1, "400", "12.50"},
        {"the quantity down one step", &view.m_edQty, -1, "300", "12.50"},
        {"the price up one step", &view.m_edPrice, 1, "300", "12.51"},
        {"the price down one step", &view.m_edPrice, -1, "300", "12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->SetFocus();
        ASSERT_EQ(::GetFocus(), c.focus->GetSafeHwnd());
        Wheel(view, c.clicks);
        EXPECT_EQ(Narrow(Text(view.m_edQty)), c.qty);
        EXPECT_EQ(Narrow(Text(view.m_edPrice)), c.price);
    }
}

TEST_F(MiniOeMouse, ADroppedSymbolLoadsOrSwitchesQuickModeOnAndTheSymbolBoxIsPaintedByItsState)
{
    CMiniOeFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    const CString shot = _T("MiniOeMouse-loaded.png");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), shot));
    const COLORREF loaded = SymbolBoxPaint(view);
    EXPECT_EQ(loaded, view.m_clrSkinSymBack) << "a loaded symbol shows the skin's colour";

    // A typed symbol not yet loaded is blue from the next idle pass.
    view.m_edSymbol.SetWindowText(_T("MSF"));
    m_app.OnIdle(0);
    EXPECT_TRUE(H.PumpUntil([&] { return SymbolBoxPaint(view) == 0xC67200; }));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), _T("MiniOeMouse-typed.png")));

    // Dropped with AutoEnable off: the symbol loads, the mode stays off.
    auto drop = [&](LPCTSTR symbol) {
        CDragAndDropInfo info;
        info.m_SymList.AddTail(symbol);
        return qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(5, 5), info.IncodeFixString(),
                                          DROPEFFECT_COPY);
    };
    H.Global->Settings.QuickOEAutoEnable = false;
    EXPECT_EQ(drop(_T("MSFT")), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Narrow(Text(view.m_edSymbol)), "MSFT");
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_pQuoteRow->Symbol == _T("MSFT"); })) << H.LogText();
    EXPECT_FALSE(view.m_bQuickOeMode);

    // With AutoEnable on, outside quick order entry: the mode goes on, the
    // focus to the price box, the symbol loads and the box turns yellow.
    H.Global->Settings.QuickOEAutoEnable = true;
    EXPECT_EQ(drop(_T("IBM")), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(view.m_bQuickOeMode);
    EXPECT_EQ(::GetFocus(), view.m_edPrice.GetSafeHwnd());
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_pQuoteRow->Symbol == _T("IBM"); })) << H.LogText();
    m_app.OnIdle(0);
    EXPECT_TRUE(H.PumpUntil([&] { return SymbolBoxPaint(view) == 0x00C0C0; }));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), _T("MiniOeMouse-quick.png")));

    // Already in the mode, a drop only loads; the "Quick OE" toggle turns
    // it off and the focus goes back to the symbol box.
    EXPECT_EQ(drop(_T("KO")), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(view.m_bQuickOeMode);
    view.ToggleQuickOeMode();
    EXPECT_FALSE(view.m_bQuickOeMode);
    EXPECT_EQ(::GetFocus(), view.m_edSymbol.GetSafeHwnd());
    H.Global->Settings.QuickOEAutoEnable = false;
}

} // namespace
