// The chain view's commands: the strikes of a month, Expand and Collapse
// All, linking, the spread pane's button, and the drag and drop of options.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Ole.h"

#include <algorithm>
#include <string>

using namespace optionchain_test;

namespace {

// Builds a chain without waiting for a server: the option list and the quotes are made here and
// handed straight to the frame. The requests that the commands then cause are read back from the
// fixture's log of quote requests.
class ChainCommands : public OptionChainWindow {
protected:
    // Two months of strikes 80 to 120 (both sides), the first expanded.
    COptionsChainView* OpenChain()
    {
        // The underlying's price of 100 sits in the middle of the strikes 80 to 120, so there are
        // enough strikes on both sides of the money. A failed opening comes back as null for the
        // test's own ASSERT to report.
        COptionsChainView* view = OpenWithUnderlying(100);
        if (view == nullptr)
            return nullptr;
        // Set before the chain reply arrives. Two strikes each way make 4 strikes on 2 sides, the
        // 8 symbols that the tests count for one month.
        view->Settings.Strikes = 2;
        view->Settings.Expanded = 1;
        std::vector<Option> options;
        // Each expiry gets 9 strikes, 80 to 120 in steps of 5, on 2 sides: 18 options a month, 36
        // altogether.
        for (const CStringA& expiry : {DayText(7), DayText(40)})
            for (int strike = 80; strike <= 120; strike += 5)
                for (char side : {'C', 'P'})
                    options.push_back({Name(expiry, side, std::to_string(strike)), expiry, double(strike), side});
        // The reply is held in the fixture, so it stays alive after this helper returns.
        m_chain = Chain(options);
        m_frame->OnReplyMsg(m_chain.get());
        return view;
    }
    // The same chain in a shown window.
    COptionsChainView* OpenChainShown()
    {
        COptionsChainView* view = OpenChain();
        // The tests that use the mouse need a shown window of known size, so that a cell can be
        // turned into a point.
        if (view != nullptr)
            ShowAt(*m_frame, 50, 50, 600, 500);
        return view;
    }
    // The first month's first strike row shown by its call's quote; the
    // call, or null when the row did not show.
    CSwRow* QuoteFirstStrike(COptionsChainView& view)
    {
        // FirstRow is the first month's heading, so its first strike is one row below.
        const int row = COptionsChainView::FirstRow + 1;
        CSwRow* call = view.CallRowOf(row);
        if (call == nullptr)
            return nullptr;
        // Quotes the call alone; one quoted side is enough to make the strike row appear.
        m_quotes = Quotes({CStringA(call->Symbol).GetString()});
        m_frame->OnReplyMsg(m_quotes.get());
        // A hidden row has height 0, so the height tells whether the quote made the row show.
        return view.ChainGrid().GetRowHeight(row) > 0 ? call : nullptr;
    }
    // The number of option symbols the quote servers were asked for since
    // `from` requests, and how many requests that took.
    std::pair<int, int> AskedSince(std::size_t from) const
    {
        // The log only grows, so a caller notes its size before a command and passes that as
        // `from` to leave older requests out.
        const std::vector<std::string> all = QuoteRequests();
        int symbols = 0, requests = 0;
        for (std::size_t i = from; i < all.size(); ++i) {
            // A request is logged as its symbols joined by commas, then a space, then its flags.
            const std::string syms = all[i].substr(0, all[i].find(' '));
            // Counts requests that name option symbols and end in these flags; requests for the
            // underlying and those of another form are skipped.
            if (syms.find("@O") == std::string::npos || all[i].substr(all[i].find(' ')) != " 1 1 1")
                continue;
            ++requests;
            // One symbol more than there are commas: "a,b,c" has two commas and adds 3.
            symbols += 1 + static_cast<int>(std::count(syms.begin(), syms.end(), ','));
        }
        return {symbols, requests};
    }
    int SecondHeader(const COptionsChainView& view) const
    {
        // Starts below the first month's heading, so the first heading met is the second month's.
        // With a single month the result is -1, which is why the caller checks for a row above 0.
        for (int r = COptionsChainView::FirstRow + 1; r < view.ChainRowCount(); ++r)
            if (view.IsHeaderRow(r))
                return r;
        return -1;
    }
    std::unique_ptr<CQuoteRplyMsg> m_chain;
    std::unique_ptr<CQuoteRplyMsg> m_quotes;
};

TEST_F(ChainCommands, AMonthShowsAllOrItsDefaultStrikesAndEveryMonthExpandsOrCollapses)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int second = SecondHeader(*view);
    ASSERT_GT(second, 0);
    // The condition never holds, so this just runs the message loop until the time is up. Requests
    // still pending from the opening go out now and are not counted below.
    H.PumpUntil([] { return false; }, 100);

    // All strikes of the second month: its nine rows, both sides.
    std::size_t before = QuoteRequests().size();
    // The month commands act on the month of the focused cell, and any strike row within it will
    // do.
    view->ChainGrid().SetFocusCell(second + 3, 1);
    view->SendMessage(WM_COMMAND, ID_OC_SHOW_ALL_STRIKES);
    EXPECT_TRUE(view->DescCell(second)->Expanded);
    // 9 strikes x 2 sides = 18 symbols. The request may leave after the command returns, hence the
    // wait. `before` is captured by reference, so setting it again starts a fresh count.
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before).first == 18; })) << ::testing::PrintToString(QuoteRequests());
    // Its default strikes: two each way from the money.
    before = QuoteRequests().size();
    view->SendMessage(WM_COMMAND, ID_OC_SHOW_DEFAULT_STRIKES);
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before).first == 8; })) << ::testing::PrintToString(QuoteRequests());

    // Collapse All hides every strike row; Expand All asks for each month's
    // default strikes in a request of its own.
    view->SendMessage(WM_COMMAND, ID_OC_COLLAPSE_ALL);
    // The heading rows are left out: they must stay visible so that a month can be opened again.
    for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
        if (!view->IsHeaderRow(r)) {
            EXPECT_EQ(view->ChainGrid().GetRowHeight(r), 0) << r;
        }
    EXPECT_FALSE(view->DescCell(second)->Expanded);
    // The count restarts here so that it covers Expand All alone.
    before = QuoteRequests().size();
    view->SendMessage(WM_COMMAND, ID_OC_EXPAND_ALL);
    EXPECT_TRUE(view->DescCell(COptionsChainView::FirstRow)->Expanded);
    EXPECT_TRUE(view->DescCell(second)->Expanded);
    // Two months x 8 default strike symbols make 16. Comparing the pair also fixes the number of
    // requests at 2, so one joint request for 16 symbols would not pass.
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before) == std::make_pair(16, 2); }))
        << ::testing::PrintToString(QuoteRequests());
}

// A left click with the mouse on a chain grid cell, or a double click.
void MouseClick(CGridCtrl& grid, int row, int column, bool twice = false)
{
    const CPoint at = PointAtCell(grid, row, column);
    // Mouse messages sent to a window carry client coordinates, with x in the low word and y in
    // the high word.
    const LPARAM where = MAKELPARAM(at.x, at.y);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, where);
    grid.SendMessage(WM_LBUTTONUP, 0, where);
    // Windows reports a double click as down, up, double click, up, so the grid handles a plain
    // click first and the double click second.
    if (twice) {
        grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        grid.SendMessage(WM_LBUTTONUP, 0, where);
    }
    // Lets work that the click has posted run before the caller checks the result.
    qel::gui::PumpPending();
}

TEST_F(ChainCommands, AClickOnAMonthsHeadingTogglesItsStrikesAndADoubleClickRunsTheChosenAction)
{
    COptionsChainView* view = OpenChainShown();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Requests from the opening go out now, so that the counts taken later belong to the clicks.
    H.PumpUntil([] { return false; }, 100);
    CGridCtrl& grid = view->ChainGrid();
    const int first = COptionsChainView::FirstRow;
    ASSERT_TRUE(view->IsHeaderRow(first));
    ASSERT_TRUE(view->DescCell(first)->Expanded);

    // A quoted strike row shows; a double click on its call runs the
    // double-click action: none, then the options order entry.
    CSwRow* call = QuoteFirstStrike(*view);
    ASSERT_NE(call, nullptr);
    // The number of windows is compared with this starting value, so windows that are already open
    // do not matter.
    const int windows = H.Global->CountWindowsOfKind(141);
    view->Settings.DoubleClkAct = 0;
    MouseClick(grid, first + 1, 1, true);
    // With action 0 the double click still moves the focus to the call; it just opens nothing.
    EXPECT_EQ(view->GetFocusedOption(), call);
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), windows);
    view->Settings.DoubleClkAct = 3;
    // The same double click with action 3 opens exactly one window more.
    MouseClick(grid, first + 1, 1, true);
    EXPECT_EQ(H.Global->CountWindowsOfKind(141), windows + 1);

    // The heading's description cell collapses the month, releasing its
    // options' quotes; the next click shows its default strikes again.
    MouseClick(grid, first, 1);
    EXPECT_TRUE(view->DescCell(first)->Expanded) << "only the description column toggles";
    std::size_t before = QuoteRequests().size();
    // A click on the description cell collapses the month: the flag is cleared and the rows up to
    // the next heading get height 0.
    MouseClick(grid, first, COptionsChainView::DescColumn);
    EXPECT_FALSE(view->DescCell(first)->Expanded);
    for (int r = first + 1; r < SecondHeader(*view); ++r)
        EXPECT_EQ(grid.GetRowHeight(r), 0) << r;
    // Any new request satisfies this wait. It has to be over before `before` is taken again, or
    // the release would fall into the next count.
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequests().size() > before; })) << "the release";
    before = QuoteRequests().size();
    MouseClick(grid, first, COptionsChainView::DescColumn);
    EXPECT_TRUE(view->DescCell(first)->Expanded);
    // Expanding again asks for the default strikes, 4 strikes x 2 sides, and not for the 18
    // symbols of the whole month.
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before).first == 8; })) << ::testing::PrintToString(QuoteRequests());
}

TEST_F(ChainCommands, AnOptionDraggedWithTheMouseGoesOutAsItsSymbolRecord)
{
    COptionsChainView* view = OpenChainShown();
    ASSERT_NE(view, nullptr) << H.LogText();
    CGridCtrl& grid = view->ChainGrid();
    const int row = COptionsChainView::FirstRow + 1;
    CSwRow* call = QuoteFirstStrike(*view);
    ASSERT_NE(call, nullptr);
    // Puts the focus on the call's cell first; the press that follows then starts the drag from
    // there.
    MouseClick(grid, row, 1);
    std::vector<CString> dragged;
    // Stands in for the drag loop: it is handed the dragged data and answers at once, so no drop
    // target is needed. It refers to `dragged`, a local of this test, and so must not stay
    // installed after the test.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT) {
        COleDataObject object;
        object.AttachMime(&data);
        // The block belongs to the caller. Its text is copied into a CString while the block is
        // locked, then the block is unlocked and freed.
        if (HGLOBAL block = object.GetGlobalData(CF_UNICODETEXT)) {
            dragged.emplace_back(static_cast<const wchar_t*>(::GlobalLock(block)));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
        }
        // Reports that nothing accepted the drop.
        return DROPEFFECT_NONE;
    });
    CPoint point = PointAtCell(grid, row, 1);
    // The simulated mouse takes screen coordinates, unlike the messages MouseClick sends, which
    // take client ones.
    grid.ClientToScreen(&point);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, point, MK_LBUTTON);
    qel::gui::PumpPending();
    // Moves to 4, 8 and 12 pixels from the press with the button held, so that the pointer clearly
    // leaves the press point. Each move is pumped so the grid sees it before the next.
    for (int step = 1; step <= 3; ++step) {
        qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(point.x + 4 * step, point.y), MK_LBUTTON);
        qel::gui::PumpPending();
    }
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(point.x + 12, point.y));
    qel::gui::PumpPending();
    // Taken out before the first ASSERT after the drag, since a failed ASSERT leaves the test at
    // once and `dragged` goes with it.
    qel::gui::SetDragDriver(nullptr);
    ASSERT_FALSE(dragged.empty()) << "the drag started";
    CDragAndDropInfo info;
    // The text must decode with the same class that reads drops, which ties the mouse path to the
    // record format tested below.
    ASSERT_TRUE(info.DecodeFixString(dragged.front())) << CStringA(dragged.front()).GetString();
    ASSERT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(info.m_SymList.GetHead(), call->Symbol);
}

TEST_F(ChainCommands, AnOptionDragsItsSymbolAndUnderlyingAndADropLoadsTheUnderlying)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int row = COptionsChainView::FirstRow + 1;
    const CSwRow* call = view->CallRowOf(row);
    ASSERT_NE(call, nullptr);
    CDragAndDropInfo info;
    // Asks the view for the drag text directly, so this test needs neither a shown window nor a
    // mouse.
    ASSERT_TRUE(info.DecodeFixString(view->DragTextAt(CCellID(row, 1))));
    ASSERT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(info.m_SymList.GetHead(), call->Symbol);
    EXPECT_EQ(info.m_AcctList.GetHead(), call->Symbol) << "an option without an underlying text drags itself";
    const CSwRow* put = view->PutRowOf(row);
    // Put columns start at DescColumn + 1, so this is the second of them. `info` is used again,
    // and the last entry is the put whether decoding replaces the list or adds to it.
    ASSERT_TRUE(info.DecodeFixString(view->DragTextAt(CCellID(row, COptionsChainView::DescColumn + 2))));
    EXPECT_EQ(info.m_SymList.GetTail(), put->Symbol);
    // Headers, the description column and rows outside give nothing.
    EXPECT_TRUE(view->DragTextAt(CCellID(COptionsChainView::FirstRow, 1)).IsEmpty());
    EXPECT_TRUE(view->DragTextAt(CCellID(row, COptionsChainView::DescColumn)).IsEmpty());
    // Rows count from 0, so the row count itself is the first index past the end.
    EXPECT_TRUE(view->DragTextAt(CCellID(view->ChainRowCount(), 1)).IsEmpty());

    // A drop loads the underlying of the record, else its symbol.
    CDragAndDropInfo dropped;
    // The symbol list carries the option and the account list its underlying; the drop has to
    // prefer the second.
    dropped.m_SymList.AddTail(_T("AAPL240119C185"));
    dropped.m_AcctList.AddTail(_T("AAPL"));
    EXPECT_TRUE(view->DropSymbolText(dropped.IncodeFixString()));
    EXPECT_EQ(view->GetSymbolText(), _T("AAPL"));
    CDragAndDropInfo bare;
    // With no underlying in the record, the symbol itself goes into the box.
    bare.m_SymList.AddTail(_T("MSFT"));
    EXPECT_TRUE(view->DropSymbolText(bare.IncodeFixString()));
    EXPECT_EQ(view->GetSymbolText(), _T("MSFT"));
    // Text that does not decode as a record is refused with false.
    EXPECT_FALSE(view->DropSymbolText(_T("nonsense")));
}

TEST_F(ChainCommands, TheSpreadButtonShowsAndHidesThePaneAndLinkingNeedsAGroup)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    // The frame gets a definite size before the pane is opened inside it.
    m_frame->MoveWindow(10, 10, 800, 600);
    qel::gui::PumpPending();
    EXPECT_FALSE(m_frame->IsSpreadPaneVisible()) << "the pane starts closed";
    // FromHandlePermanent finds the object that was attached to the window, where GetDlgItem may
    // hand out a temporary plain CWnd. The cast therefore tests the button's real class.
    EXPECT_NE(dynamic_cast<CThemedImageButton*>(CWnd::FromHandlePermanent(view->GetDlgItem(IDC_OC_SPREAD_BUTTON)->m_hWnd)),
        nullptr)
        << "the spread button paints itself in the theme";
    // The button points up while the pane is closed and down while it shows.
    const auto shownIcon = [&] {
        // The icon is refreshed by the idle update, which is sent by hand because the test does
        // not wait for the loop to go idle.
        view->SendMessage(WM_IDLEUPDATECMDUI);
        return static_cast<CButton*>(view->GetDlgItem(IDC_OC_SPREAD_BUTTON))->GetIcon();
    };
    const auto icon = [](UINT id) {
        // LR_SHARED returns the same handle for repeated loads of one resource, which makes
        // comparing handles meaningful. Shared icons are not destroyed by the caller.
        return static_cast<HICON>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, LR_SHARED));
    };
    // If the icon were missing, both sides of the next comparison could be null and it would pass
    // for nothing.
    ASSERT_NE(icon(IconArrowUp), nullptr);
    EXPECT_EQ(shownIcon(), icon(IconArrowUp));
    // The same command opens and closes the pane; it is sent again below to close it.
    view->SendMessage(WM_COMMAND, IDC_OC_SPREAD_BUTTON);
    qel::gui::PumpPending();
    EXPECT_TRUE(m_frame->IsSpreadPaneVisible());
    EXPECT_EQ(shownIcon(), icon(IconArrowDown));
    view->SendMessage(WM_COMMAND, IDC_OC_SPREAD_BUTTON);
    qel::gui::PumpPending();
    EXPECT_FALSE(m_frame->IsSpreadPaneVisible());
    EXPECT_EQ(shownIcon(), icon(IconArrowUp));

    // Options Order Entry is offered only on a focused option: not on a
    // month's heading, nor on the description column.
    const auto offered = [&](UINT id) {
        // Throws away records of earlier menus, so that the ones taken after the call belong to
        // this menu.
        qel::gui::TakePopupMenuRecords();
        // The answer has to be queued before the menu opens. 0 stands for a menu closed without a
        // choice, so no command runs.
        qel::gui::QueuePopupMenuAnswer(0);
        view->ShowChainMenu(CPoint(0, 0));
        const auto menus = qel::gui::TakePopupMenuRecords();
        // Stays false when no menu opens or the item is not in it, so "not offered" covers both a
        // missing and a greyed item.
        bool enabled = false;
        if (!menus.empty())
            for (const auto& item : menus[0].items)
                if (item.id == id)
                    enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
        return enabled;
    };
    // Refused on a heading and on the description column of a strike row; offered on that row's
    // call side and on its put side.
    const struct {
        int row, column;
        bool offered;
    } focusCases[] = {
        {COptionsChainView::FirstRow, 1, false},
        {COptionsChainView::FirstRow + 1, COptionsChainView::DescColumn, false},
        {COptionsChainView::FirstRow + 1, 1, true},
        {COptionsChainView::FirstRow + 1, COptionsChainView::DescColumn + 1, true},
    };
    for (const auto& k : focusCases) {
        SCOPED_TRACE(testing::Message() << k.row << "," << k.column);
        // The menu takes its option from the focused cell, not from the point it is opened at,
        // which is (0, 0) throughout.
        view->ChainGrid().SetFocusCell(k.row, k.column);
        EXPECT_EQ(offered(ID_OC_OPTIONS_OE), k.offered);
    }

    // Set Link Symbol is offered with a focused option and a link group.
    view->ChainGrid().SetFocusCell(COptionsChainView::FirstRow + 1, 1);
    // Group 0 means the window is not linked. The focus stays on an option for both values, so the
    // group alone makes the difference.
    for (int group : {0, 2}) {
        SCOPED_TRACE(group);
        m_frame->LinkGroup = group;
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        view->ShowChainMenu(CPoint(0, 0));
        const auto menus = qel::gui::TakePopupMenuRecords();
        // Checked before menus[0] is read.
        ASSERT_EQ(menus.size(), 1u);
        bool enabled = false;
        for (const auto& item : menus[0].items)
            if (item.id == ID_OC_SET_LINK_SYMBOL)
                enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
        EXPECT_EQ(enabled, group > 0);
    }
}

} // namespace

namespace {

std::vector<std::string> TabTexts(COptionsChainView& view)
{
    // The texts become plain strings, so a failed comparison prints readable lists.
    std::vector<std::string> texts;
    for (int i = 0; i < view.TabCount(); ++i)
        texts.push_back(std::string(CStringA(view.TabText(i)).GetString()));
    return texts;
}

TEST_F(ChainCommands, SymbolTabsAreKeptInOrderSavedAndRemovedFromTheirMenu)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Written before the window opens: a list in section 0 must not reach a new window.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SymbolList"), _T("SHOULD,NOT,LOAD,"), H.Global->LastStateIni);
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    EXPECT_EQ(view->TabCount(), 0) << "the template section's list is not loaded";

    // MSFT is added twice, so four calls leave three tabs in the order of their first appearance.
    for (const wchar_t* symbol : {L"MSFT", L"AAPL", L"MSFT", L"IBM"})
        view->AddSymbolTab(symbol);
    EXPECT_EQ(TabTexts(*view), (std::vector<std::string>{"MSFT", "AAPL", "IBM"})) << "a known tab is only selected";
    // The tab added last, IBM at index 2, is the selected one.
    EXPECT_EQ(view->Tabs().GetCurSel(), 2);
    view->Settings.SortTabs = true;
    // Sorts the tabs that are already there. With SortTabs on, GOOG then goes in at its sorted
    // place between AAPL and IBM.
    view->ResortSymbolTabs();
    view->AddSymbolTab(_T("GOOG"));
    EXPECT_EQ(TabTexts(*view), (std::vector<std::string>{"AAPL", "GOOG", "IBM", "MSFT"}));

    // Saved with a comma after each; a list whose last text lacks its comma
    // loads the others.
    view->SaveSymbolTabs(_T("OptionsChain-8"));
    // Read back from the file itself, so the saved format is tested apart from the loading code.
    TCHAR text[256] = {};
    GetPrivateProfileString(_T("OptionsChain-8"), _T("SymbolList"), _T(""), text, 256, H.Global->LastStateIni);
    EXPECT_STREQ(text, L"AAPL,GOOG,IBM,MSFT,");
    // Emptied first, so that the tabs found after loading come from the list in the file.
    view->RemoveAllTabs();
    // Loading reads the section named by the frame, whereas saving took the section as an
    // argument.
    frame->SectionName = _T("OptionsChain-5");
    WritePrivateProfileString(frame->SectionName, _T("SymbolList"), _T("SPY,QQQ,DIA"), H.Global->LastStateIni);
    view->LoadSymbolTabs();
    // A text counts when its comma is reached: "SPY," and "QQQ," do, the final "DIA" does not.
    // Sorting is still on, so QQQ comes before SPY.
    EXPECT_EQ(TabTexts(*view), (std::vector<std::string>{"QQQ", "SPY"}));

    // The menu: "Remove" is gone for the selected tab and names any other.
    const auto menuTexts = [&](int tab) {
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        view->ShowTabMenu(tab, CPoint(0, 0));
        std::vector<std::string> items;
        for (const auto& menu : qel::gui::TakePopupMenuRecords())
            for (const auto& item : menu.items)
                items.push_back(std::string(CStringA(item.text).GetString()));
        return items;
    };
    // With QQQ selected at index 0, its own menu offers just "Remove All", while tab 1 gets
    // "Remove SPY" as well.
    view->Tabs().SetCurSel(0);
    EXPECT_EQ(menuTexts(0), (std::vector<std::string>{"Remove All"}));
    EXPECT_EQ(menuTexts(1), (std::vector<std::string>{"Remove SPY", "Remove All"}));
    // This time the queued answer is the command itself, so the menu acts as if the item had been
    // picked.
    qel::gui::QueuePopupMenuAnswer(ID_OC_REMOVE_TAB);
    view->ShowTabMenu(1, CPoint(0, 0));
    // Lets the chosen command finish before the tabs are read.
    qel::gui::PumpPending();
    EXPECT_EQ(TabTexts(*view), (std::vector<std::string>{"QQQ"}));
    // The remembered tab is cleared once it is removed, so no old index is left for a later
    // command.
    EXPECT_EQ(view->RightClickedTab, -1);
    qel::gui::QueuePopupMenuAnswer(ID_OC_REMOVE_ALL_TABS);
    view->ShowTabMenu(0, CPoint(0, 0));
    qel::gui::PumpPending();
    EXPECT_EQ(view->TabCount(), 0);
}

TEST_F(ChainCommands, ALoadedSymbolGetsItsTab)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    // Only fills the box; the chain is asked for by the next call.
    view->SetSymbolText(_T("SPY"), false);
    // With an empty symbol the frame takes the one in the box, here SPY.
    frame->SetSymbol(CString(), false, false);
    // The tab does not appear at once, so the message loop has to run until it does.
    ASSERT_TRUE(H.PumpUntil([&] { return view->TabCount() == 1; })) << H.LogText();
    EXPECT_EQ(view->TabText(0), _T("SPY"));
}

} // namespace

namespace {

TEST_F(ChainCommands, MovedColumnsKeepTheirSideOfTheDescription)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    constexpr int Desc = COptionsChainView::DescColumn;
    // The order before any move, from which the expected orders are worked out below.
    std::vector<int> calls, puts, level1;
    for (int c = 0; c < COptionsChainView::CallColumns; ++c) {
        calls.push_back(view->GetChainColumnKind(c));
        puts.push_back(view->GetChainColumnKind(Desc + 1 + c));
    }
    for (int c = 0; c < COptionsChainView::L1ColumnCount; ++c)
        level1.push_back(view->GetL1ColumnKind(c));
    // Works out the expected order on a copy. `to` names the gap before which the column lands,
    // counted before it is taken out, so a move to the right goes in one place lower: 0 to 3 turns
    // a, b, c, d into b, c, a, d.
    const auto move = [](std::vector<int> list, int from, int to) {
        const int kind = list[static_cast<std::size_t>(from)];
        list.erase(list.begin() + from);
        list.insert(list.begin() + (to > from ? to - 1 : to), kind);
        return list;
    };
    const auto kinds = [&](int first) {
        std::vector<int> list;
        for (int c = 0; c < COptionsChainView::CallColumns; ++c)
            list.push_back(view->GetChainColumnKind(first + c));
        return list;
    };
    const auto send = [&](UINT grid, int from, int to) {
        // Sends the message a grid gives after a column drag, with the grid's id and the two
        // column indexes packed into one value.
        view->SendMessage(WM_GRID_COLUMNMOVED, grid, MAKELPARAM(from, to));
    };

    // A call column dragged past the description lands last among the calls.
    send(IDC_OC_CHAIN_GRID, 0, Desc + 4);
    EXPECT_EQ(kinds(0), move(calls, 0, Desc));
    EXPECT_EQ(view->GetChainColumnKind(Desc), COptionsChainView::DescKind);
    // The heading text has to move with the kind, or the title would no longer match the data
    // below it.
    EXPECT_EQ(view->ChainGrid().GetItemText(0, Desc - 1), COcCpCell::Heading(calls[0]));
    calls = kinds(0);
    // A put column dragged left of the description lands first among the puts.
    send(IDC_OC_CHAIN_GRID, Desc + 3, 2);
    EXPECT_EQ(kinds(Desc + 1), move(puts, 2, 0));
    EXPECT_EQ(kinds(0), calls) << "the calls are untouched";
    // The description never moves; indexes outside change nothing.
    send(IDC_OC_CHAIN_GRID, Desc, 0);
    EXPECT_EQ(view->GetChainColumnKind(Desc), COptionsChainView::DescKind);
    // Taken after the put move above, since the list read at the start no longer matches.
    const std::vector<int> putsNow = kinds(Desc + 1);
    send(IDC_OC_CHAIN_GRID, 70, 2);
    EXPECT_EQ(kinds(0), calls);
    EXPECT_EQ(kinds(Desc + 1), putsNow);
    // The level 1 grid moves its own columns.
    send(IDC_OC_L1_GRID, 0, 3);
    std::vector<int> moved;
    for (int c = 0; c < COptionsChainView::L1ColumnCount; ++c)
        moved.push_back(view->GetL1ColumnKind(c));
    EXPECT_EQ(moved, move(level1, 0, 3));
    EXPECT_EQ(view->L1Grid().GetItemText(0, 2), COcL1Cell::Heading(level1[0]));
}

} // namespace

namespace {

TEST_F(ChainCommands, TheSymbolBoxShowsATypedSymbolAndTakesItsKeys)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    view->SetSymbolText(_T("SPY"), false);
    frame->SetSymbol(CString(), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return view->TabCount() == 1; })) << H.LogText();
    // The box's state is brought up to date by the idle update, so it is sent by hand before each
    // check.
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(view->SymbolBoxLoaded) << "the loaded symbol is dark";
    // "QQ" differs from the loaded SPY, so the box no longer counts as loaded even though the
    // chain has not changed.
    view->SetSymbolText(_T("QQ"), false);
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(view->SymbolBoxLoaded) << "a typed one is highlighted";

    // The keys go to the edit control inside the box, so the messages below are addressed to that
    // child window.
    CWnd* edit = view->SymbolBox().GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    MSG back{edit->GetSafeHwnd(), WM_KEYDOWN, VK_BACK, 0, 0, {0, 0}};
    // The message is given to the view before any dispatch. TRUE means the view used the key up,
    // so the edit does not also delete a character; the whole "QQ" goes at once.
    EXPECT_TRUE(view->PreTranslateMessage(&back));
    EXPECT_TRUE(view->GetSymbolText().IsEmpty()) << "Backspace empties the box";

    // Enter loads what was typed: the new chain is asked for.
    view->SetSymbolText(_T("AAPL"), false);
    MSG enter{edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(view->PreTranslateMessage(&enter));
    // A second tab shows that AAPL was loaded. SPY keeps its own tab, and AAPL follows it because
    // the tabs are not sorted here.
    ASSERT_TRUE(H.PumpUntil([&] { return view->TabCount() == 2; })) << H.LogText();
    EXPECT_EQ(view->TabText(1), _T("AAPL"));
}

// A strike row's menu: the two spread submenus end with a separator and
// "Custom...", and the menu ends with "Options Order Entry".
TEST(OptionChainMenu, TheStrikeRowsMenuListsItsItemsInOrder)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(562));
    // The loaded menu is a bar, and the popup with the strike row's items is its first entry.
    CMenu* rows = menu.GetSubMenu(0);
    ASSERT_NE(rows, nullptr);
    const auto ids = [](CMenu& popup) {
        std::vector<UINT> out;
        for (UINT i = 0; i < popup.GetMenuItemCount(); ++i)
            out.push_back(popup.GetMenuItemID(static_cast<int>(i)));
        return out;
    };
    const std::vector<UINT> all = ids(*rows);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), static_cast<UINT>(33181)) << "Options Order Entry last";
    int spreads = 0;
    for (UINT i = 0; i < rows->GetMenuItemCount(); ++i) {
        // Null for a plain item or a separator, which is then passed over.
        CMenu* sub = rows->GetSubMenu(static_cast<int>(i));
        if (sub == nullptr)
            continue;
        ++spreads;
        const std::vector<UINT> items = ids(*sub);
        // Needed before the last two items are read by index.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[items.size() - 2], 0u) << "a separator before Custom...";
        // The two submenus end in different commands, and either id is accepted for either
        // submenu.
        EXPECT_TRUE(items.back() == 40936 || items.back() == 40937);
    }
    // Without this count the loop would also pass on a menu that has no submenus.
    EXPECT_EQ(spreads, 2);
}

} // namespace
