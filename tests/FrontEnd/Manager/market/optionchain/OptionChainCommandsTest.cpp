// The chain view's commands: the strikes of a month, Expand and Collapse
// All, linking, the spread pane's button, and the drag and drop of options.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"

#include <algorithm>
#include <string>

using namespace optionchain_test;

namespace {

class ChainCommands : public OptionChainWindow {
protected:
    // Two months of strikes 80 to 120 (both sides), the first expanded.
    COptionsChainView* OpenChain()
    {
        COptionsChainView* view = OpenWithUnderlying(100);
        if (view == nullptr)
            return nullptr;
        view->Settings.Strikes = 2;
        view->Settings.Expanded = 1;
        std::vector<Option> options;
        for (const CStringA& expiry : {DayText(7), DayText(40)})
            for (int strike = 80; strike <= 120; strike += 5)
                for (char side : {'C', 'P'})
                    options.push_back({Name(expiry, side, std::to_string(strike)), expiry, double(strike), side});
        m_chain = Chain(options);
        m_frame->OnReplyMsg(m_chain.get());
        return view;
    }
    // The number of option symbols the quote servers were asked for since
    // `from` requests, and how many requests that took.
    std::pair<int, int> AskedSince(std::size_t from) const
    {
        const std::vector<std::string> all = QuoteRequests();
        int symbols = 0, requests = 0;
        for (std::size_t i = from; i < all.size(); ++i) {
            const std::string syms = all[i].substr(0, all[i].find(' '));
            if (syms.find("@O") == std::string::npos || all[i].substr(all[i].find(' ')) != " 1 1 1")
                continue;
            ++requests;
            symbols += 1 + static_cast<int>(std::count(syms.begin(), syms.end(), ','));
        }
        return {symbols, requests};
    }
    int SecondHeader(const COptionsChainView& view) const
    {
        for (int r = COptionsChainView::FirstRow + 1; r < view.ChainRowCount(); ++r)
            if (view.IsHeaderRow(r))
                return r;
        return -1;
    }
    std::unique_ptr<CQuoteRplyMsg> m_chain;
};

TEST_F(ChainCommands, AMonthShowsAllOrItsDefaultStrikesAndEveryMonthExpandsOrCollapses)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int second = SecondHeader(*view);
    ASSERT_GT(second, 0);
    H.PumpUntil([] { return false; }, 100);

    // All strikes of the second month: its nine rows, both sides.
    std::size_t before = QuoteRequests().size();
    view->ChainGrid().SetFocusCell(second + 3, 1);
    view->SendMessage(WM_COMMAND, ID_OC_SHOW_ALL_STRIKES);
    EXPECT_TRUE(view->DescCell(second)->Expanded);
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before).first == 18; })) << ::testing::PrintToString(QuoteRequests());
    // Its default strikes: two each way from the money.
    before = QuoteRequests().size();
    view->SendMessage(WM_COMMAND, ID_OC_SHOW_DEFAULT_STRIKES);
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before).first == 8; })) << ::testing::PrintToString(QuoteRequests());

    // Collapse All hides every strike row; Expand All asks for each month's
    // default strikes in a request of its own.
    view->SendMessage(WM_COMMAND, ID_OC_COLLAPSE_ALL);
    for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
        if (!view->IsHeaderRow(r)) {
            EXPECT_EQ(view->ChainGrid().GetRowHeight(r), 0) << r;
        }
    EXPECT_FALSE(view->DescCell(second)->Expanded);
    before = QuoteRequests().size();
    view->SendMessage(WM_COMMAND, ID_OC_EXPAND_ALL);
    EXPECT_TRUE(view->DescCell(COptionsChainView::FirstRow)->Expanded);
    EXPECT_TRUE(view->DescCell(second)->Expanded);
    ASSERT_TRUE(H.PumpUntil([&] { return AskedSince(before) == std::make_pair(16, 2); }))
        << ::testing::PrintToString(QuoteRequests());
}

TEST_F(ChainCommands, AnOptionDragsItsSymbolAndUnderlyingAndADropLoadsTheUnderlying)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int row = COptionsChainView::FirstRow + 1;
    const CSwRow* call = view->CallRowOf(row);
    ASSERT_NE(call, nullptr);
    CDragAndDropInfo info;
    ASSERT_TRUE(info.DecodeFixString(view->DragTextAt(CCellID(row, 1))));
    ASSERT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(info.m_SymList.GetHead(), call->Symbol);
    EXPECT_EQ(info.m_AcctList.GetHead(), call->Symbol) << "an option without an underlying text drags itself";
    const CSwRow* put = view->PutRowOf(row);
    ASSERT_TRUE(info.DecodeFixString(view->DragTextAt(CCellID(row, COptionsChainView::DescColumn + 2))));
    EXPECT_EQ(info.m_SymList.GetTail(), put->Symbol);
    // Headers, the description column and rows outside give nothing.
    EXPECT_TRUE(view->DragTextAt(CCellID(COptionsChainView::FirstRow, 1)).IsEmpty());
    EXPECT_TRUE(view->DragTextAt(CCellID(row, COptionsChainView::DescColumn)).IsEmpty());
    EXPECT_TRUE(view->DragTextAt(CCellID(view->ChainRowCount(), 1)).IsEmpty());

    // A drop loads the underlying of the record, else its symbol.
    CDragAndDropInfo dropped;
    dropped.m_SymList.AddTail(_T("AAPL240119C185"));
    dropped.m_AcctList.AddTail(_T("AAPL"));
    EXPECT_TRUE(view->DropSymbolText(dropped.IncodeFixString()));
    EXPECT_EQ(view->GetSymbolText(), _T("AAPL"));
    CDragAndDropInfo bare;
    bare.m_SymList.AddTail(_T("MSFT"));
    EXPECT_TRUE(view->DropSymbolText(bare.IncodeFixString()));
    EXPECT_EQ(view->GetSymbolText(), _T("MSFT"));
    EXPECT_FALSE(view->DropSymbolText(_T("nonsense")));
}

TEST_F(ChainCommands, TheSpreadButtonShowsAndHidesThePaneAndLinkingNeedsAGroup)
{
    COptionsChainView* view = OpenChain();
    ASSERT_NE(view, nullptr) << H.LogText();
    m_frame->MoveWindow(10, 10, 800, 600);
    qel::gui::PumpPending();
    EXPECT_FALSE(m_frame->IsSpreadPaneVisible()) << "the pane starts closed";
    view->SendMessage(WM_COMMAND, IDC_OC_SPREAD_BUTTON);
    qel::gui::PumpPending();
    EXPECT_TRUE(m_frame->IsSpreadPaneVisible());
    view->SendMessage(WM_COMMAND, IDC_OC_SPREAD_BUTTON);
    qel::gui::PumpPending();
    EXPECT_FALSE(m_frame->IsSpreadPaneVisible());

    // Set Link Symbol is offered with a focused option and a link group.
    view->ChainGrid().SetFocusCell(COptionsChainView::FirstRow + 1, 1);
    for (int group : {0, 2}) {
        SCOPED_TRACE(group);
        m_frame->LinkGroup = group;
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        view->ShowChainMenu(CPoint(0, 0));
        const auto menus = qel::gui::TakePopupMenuRecords();
        ASSERT_EQ(menus.size(), 1u);
        bool enabled = false;
        for (const auto& item : menus[0].items)
            if (item.id == ID_OC_SET_LINK_SYMBOL)
                enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
        EXPECT_EQ(enabled, group > 0);
    }
}

} // namespace
