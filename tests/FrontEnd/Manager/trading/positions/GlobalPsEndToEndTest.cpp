// The global position summary against the peers: after the demo login the
// window opened from "&Windows" lists the demo accounts with their
// positions and live values, expands, groups by currency, and an alias set
// in one window shows in a second.
#include "../PeerWindowSupport.h"
#include "../TestHotKeys.h"
#include "OpenOrders.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/trading/positions/AccountAliasDlg.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using trading_test::FindCommand;
using trading_test::Popup;

class GlobalPositionSummaryWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        InstallGlobalPositionSummaryWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CGlobalPsFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        const UINT command = FindCommand(windows, _T("Global Position Summary"));
        EXPECT_NE(command, 0u);
        const int before = H.Global->Frames.GetCount();
        H.Frame->SendMessage(WM_COMMAND, command);
        if (H.Global->Frames.GetCount() == before)
            return nullptr;
        return dynamic_cast<CGlobalPsFrame*>(H.Global->Frames.GetTail());
    }

    // After the demo login, the window from the menu with the demo
    // accounts that hold positions listed; null when it does not come.
    CGlobalPsView* OpenWithAccounts()
    {
        if (!LogIn())
            return nullptr;
        CGlobalPsFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        CGlobalPsView& view = *frame->View;
        const bool listed = H.PumpUntil([&] {
            view.LoadRows();
            return view.FindAccountRow(_T("DEMO-A2")) != nullptr && view.FindAccountRow(_T("DEMO-A3")) != nullptr
                && view.FindAccountRow(_T("DEMO-A4")) != nullptr;
        });
        return listed ? &view : nullptr;
    }

    // The North American quote server keeps the requests that ask for the
    // CAD listing's quote (DEMO-A4's MAPL), alone or among others,
    // unanswered until released: the interleaving in which its quote comes
    // after the window has grouped its rows, as a loaded server makes it
    // now and then.
    CPeerServer& HoldCadListingQuote()
    {
        CPeerServer& na = *Peers.QuoteServer("NA");
        na.HoldRequests([](const CPeerFrame& f) {
            return f.Type == MsgTypes::QuoteRqstMsg && ("," + f.Field("Syms")).find(",MAPL@") != std::string::npos;
        });
        return na;
    }
    bool CadListingQuoted() const
    {
        return H.Global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(_T("MAPL"), 'E')) != nullptr;
    }

    CWinApp m_app{_T("GlobalPositionSummary")};
};

TEST_F(GlobalPositionSummaryWindow, ListsTheDemoAccountsWithTheirPositionsLive)
{
    CPeerServer& na = HoldCadListingQuote();
    CGlobalPsView* shown = OpenWithAccounts();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CGlobalPsView& view = *shown;
    // DEMO-A1 holds no positions.
    EXPECT_EQ(view.FindAccountRow(_T("DEMO-A1")), nullptr);
    const int a2 = view.FindAccountRow(_T("DEMO-A2"))->ListIndex;
    ASSERT_GE(a2, 0);
    view.ToggleAccount(a2);
    const CPosRow* aapl = view.FindPositionRow(CPosRowKey::ForPosition(_T("AAPL"), _T("DEMO-A2"), 'E'));
    ASSERT_NE(aapl, nullptr);
    EXPECT_EQ(aapl->Item->Position, 200);
    // The values come with the recalculations over live quotes.
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        return aapl->QuoteRecord != nullptr && aapl->QuoteRecord->LastPrice > 0
            && !view.GetCellText(aapl, 9).IsEmpty() && view.FindAccountRow(_T("DEMO-A2"))->BaseCurValue > 0;
    }));
    EXPECT_FALSE(view.GetCellText(view.FindAccountRow(_T("DEMO-A2")), 10).IsEmpty());
    // By "Currency" the CAD listing's total comes before the USD ones: the
    // grouping waits for the listing's quote, which names its currency.
    na.ReleaseHeldRequests();
    ASSERT_TRUE(H.PumpUntil([&] { return CadListingQuoted(); }));
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    EXPECT_NE(view.FindGrandSubtotal(_T("USD")), nullptr);
    ASSERT_GE(view.GetListCtrl().GetItemCount(), 2);
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 1), _T("Total CAD"));
    EXPECT_EQ(view.GetCellText(view.RowAt(1), 1), _T("Total USD"));

    // An alias set in this window shows in a second one.
    CGlobalPsFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->View->LoadRows();
    view.DialogRunner = [](CDialog& dialog) {
        static_cast<CAccountAliasDlg&>(dialog).m_alias = _T(" Active ");
        return static_cast<INT_PTR>(IDOK);
    };
    view.m_rightClickItem = 0;
    view.m_rightClickSubItem = 1;
    view.m_rightClickAccount = _T("DEMO-A3");
    view.OnSetAccountAlias();
    EXPECT_EQ(second->View->GetCellText(second->View->FindAccountRow(_T("DEMO-A3")), 2), _T("Active"));

    // "Selected @ MKT" from the row menu flattens the selected position at
    // the peers.
    const CPosRow* msft = view.FindPositionRow(CPosRowKey::ForPosition(_T("MSFT"), _T("DEMO-A2"), 'E'));
    ASSERT_NE(msft, nullptr);
    ASSERT_GE(msft->ListIndex, 0);
    CListCtrl& list = view.GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == msft->ListIndex ? LVIS_SELECTED : 0, LVIS_SELECTED);
    EXPECT_TRUE(view.IsCloseOutEnabled(33122));
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    ASSERT_TRUE(H.PumpUntil([&] { return msft->QuoteRecord != nullptr; }));
    qel::gui::TakeMessageBoxRecords();
    view.SendMessage(WM_COMMAND, 33122);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, _T("Cover All Positions Confirmation"));
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPosRow* row = view.FindPositionRow(CPosRowKey::ForPosition(_T("MSFT"), _T("DEMO-A2"), 'E'));
        return row != nullptr && row->Item != nullptr && row->Item->Position == 0;
    })) << H.LogText() << [&] {
        std::string text;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            text += CStringA(box.text).GetString() + std::string("\n");
        return text;
    }();
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(GlobalPositionSummaryWindow, AHotKeyOrderAndACancelOfTheSelectedPositionReachThePeers)
{
    CGlobalPsView* shown = OpenWithAccounts();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CGlobalPsView& view = *shown;
    view.ToggleAccount(view.FindAccountRow(_T("DEMO-A2"))->ListIndex);
    const auto aapl = [&] { return view.FindPositionRow(CPosRowKey::ForPosition(_T("AAPL"), _T("DEMO-A2"), 'E')); };
    ASSERT_TRUE(H.PumpUntil([&] {
        return aapl() != nullptr && aapl()->QuoteRecord != nullptr && aapl()->QuoteRecord->LastPrice > 0;
    }));
    const auto selectAapl = [&] {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == aapl()->ListIndex ? LVIS_SELECTED : 0, LVIS_SELECTED);
        list.SetSelectionMark(aapl()->ListIndex);
    };
    const auto arrived = [&](const char* side, const char* qty, const char* tracking) {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "AAPL" && f.Field("Side") == side && f.Field("Qty") == qty
                && f.Field("Tracking").rfind(tracking, 0) == 0)
                return true;
        return false;
    };

    // A hot key buys 10 of the selected position's symbol for its account.
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddRow(11001).Qty = 10;
    selectAapl();
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    const bool hotKeyArrived = H.PumpUntil([&] { return arrived("B", "10", "Order(PosSum-Hotkey)"); });
    hotKeys.Uninstall();
    EXPECT_TRUE(hotKeyArrived) << H.LogText();

    // "Cancel All Selected", "Orders": an open limit order of the row goes.
    COrderMsg limit;
    limit.AddReason(MsgReasons::Create);
    limit.Acct = "DEMO-A2";
    limit.Sym = "AAPL";
    limit.Side = 'B';
    limit.Qty = 5;
    limit.PriceType = PriceTypes::Lmt;
    limit.LmtPrice = 1.00;
    limit.Tif = 'D';
    limit.Dest = "NSDQ";
    limit.SeqNo = 961;
    ASSERT_TRUE(H.Global->SendToServer(&limit));
    const auto openOrders = [&] { return H.Global->Cache.GetOpenOrderMap('E')->GetCount(); };
    // The limit order itself open, the hot key's order gone (a slow fill of
    // the hot key's order would otherwise be the one open order counted).
    ASSERT_TRUE(H.PumpUntil(
        [&] { return openOrders() == 1 && FindAcceptedOpenOrder(*H.Global, 'E', 5, 1.00) != nullptr; }));
    H.Global->Settings.MultiCxlConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    selectAapl();
    view.SendMessage(WM_COMMAND, CPsRowCommands::IdCancelOrders);
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; }));
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(GlobalPositionSummaryWindow, AListingGroupedBeforeItsQuoteCameMovesUnderTheCurrencyTheQuoteNames)
{
    CPeerServer& na = HoldCadListingQuote();
    CGlobalPsView* shown = OpenWithAccounts();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CGlobalPsView& view = *shown;
    // Grouped by currency with MAPL's quote still out: the default stands in.
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    ASSERT_FALSE(CadListingQuoted());
    EXPECT_NE(view.FindAccountSubtotal(_T("DEMO-A4"), _T("USD")), nullptr);
    EXPECT_EQ(view.FindGrandSubtotal(_T("CAD")), nullptr);

    // The quote comes: at the next refresh DEMO-A4's position is grouped
    // under CAD, its grand total first.
    na.ReleaseHeldRequests();
    ASSERT_TRUE(H.PumpUntil([&] { return CadListingQuoted(); }));
    H.Global->Cache.RecalcAll(false);
    view.RefreshAfterRecalc();
    const CPosRow* cad = view.FindAccountSubtotal(_T("DEMO-A4"), _T("CAD"));
    ASSERT_NE(cad, nullptr);
    EXPECT_EQ(cad->Item->Position, 300);
    EXPECT_EQ(view.FindAccountSubtotal(_T("DEMO-A4"), _T("USD")), nullptr);
    ASSERT_NE(view.FindGrandSubtotal(_T("CAD")), nullptr);
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 1), _T("Total CAD"));
    // Sorted again, the same groups.
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    view.SortByColumn(CGlobalPsView::CurrencyPosition);
    EXPECT_NE(view.FindAccountSubtotal(_T("DEMO-A4"), _T("CAD")), nullptr);
    EXPECT_EQ(view.FindAccountSubtotal(_T("DEMO-A4"), _T("USD")), nullptr);
}

// An account row's value in the base currency once its pair is live: the
// account's market value at the pair's mid. False while it is pending.
bool ConvertsAtThePair(CGlobalPsView& view, CGlobal& global, LPCTSTR account, LPCTSTR pair)
{
    global.Cache.RecalcAll(false);
    view.RefreshAfterRecalc();
    const CPosRow* row = view.FindAccountRow(account);
    const CQuoteInfo* quote = global.Cache.FindQuoteInfo(pair);
    if (row == nullptr || quote == nullptr || !quote->QuoteUsable || std::isnan(row->BaseCurValue) || row->BaseCurValue == 0)
        return false;
    const double mid = quote->Mid > 0 ? quote->Mid : (quote->BidPrice + quote->AskPrice) / 2;
    EXPECT_NEAR(row->BaseCurValue, row->Item->MarketValue * mid, 0.01 + std::fabs(row->BaseCurValue) * 1e-9)
        << CStringA(account).GetString() << " at " << CStringA(pair).GetString();
    return true;
}

TEST_F(GlobalPositionSummaryWindow, AccountsConvertToTheBaseCurrencyOnceTheirPairIsLive)
{
    CGlobalPsView* shown = OpenWithAccounts();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CGlobalPsView& view = *shown;
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        view.RefreshAfterRecalc();
        return view.FindAccountRow(_T("DEMO-A4"))->Item->MarketValue > 0;
    })) << H.LogText();
    EXPECT_EQ(view.FindAccountRow(_T("DEMO-A4"))->Currency, _T("CAD"));

    // Base USD: the CAD account waits for CAD/USD, then converts; its
    // cached record keeps its own currency.
    view.m_baseCurrency = _T("USD");
    EXPECT_TRUE(H.PumpUntil([&] { return ConvertsAtThePair(view, *H.Global, _T("DEMO-A4"), _T("CAD/USD")); }));
    EXPECT_EQ(view.FindAccountRow(_T("DEMO-A2"))->BaseCurValue, view.FindAccountRow(_T("DEMO-A2"))->Item->MarketValue);
    EXPECT_EQ(H.Global->Cache.FindAccount(_T("DEMO-A4"))->BaseCurrency, "CAD");

    // Base EUR: the USD accounts through USD/EUR, the CAD one through CAD/EUR.
    view.m_baseCurrency = _T("EUR");
    EXPECT_TRUE(H.PumpUntil([&] { return ConvertsAtThePair(view, *H.Global, _T("DEMO-A2"), _T("USD/EUR")); }));
    EXPECT_TRUE(H.PumpUntil([&] { return ConvertsAtThePair(view, *H.Global, _T("DEMO-A4"), _T("CAD/EUR")); }));
}

} // namespace

namespace {

// The close-outs of the global window, from its row menu, with the orders
// kept unanswered: unlike the position summary it closes a flagged
// position, and "All Visible" closes the positions listed under an expanded
// account only, never the account rows themselves.
TEST_F(GlobalPositionSummaryWindow, CloseOutsFromTheRowMenuCloseTheListedPositionsFlaggedOnesToo)
{
    CGlobalPsView* shown = OpenWithAccounts();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CGlobalPsView& view = *shown;
    CPositionItemEx* aaplItem = H.Global->Cache.FindPosition(_T("DEMO-A2"), _T("AAPL"), 'E');
    ASSERT_NE(aaplItem, nullptr);
    aaplItem->Flags |= 1;
    view.ToggleAccount(view.FindAccountRow(_T("DEMO-A2"))->ListIndex);
    const auto position = [&](LPCTSTR sym) {
        return view.FindPositionRow(CPosRowKey::ForPosition(sym, _T("DEMO-A2"), 'E'));
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        return position(_T("AAPL")) != nullptr && position(_T("AAPL"))->QuoteRecord != nullptr
            && position(_T("MSFT")) != nullptr && position(_T("MSFT"))->QuoteRecord != nullptr;
    }));
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests([](const CPeerFrame& f) { return f.Type == MsgTypes::OrderMsg; });
    H.Global->Settings.MultiCoverConfirm = false;
    H.Global->Settings.RoundUp = false;

    const std::string mkt = std::to_string(static_cast<int>(PriceTypes::Mkt));
    struct Case {
        UINT command;
        LPCTSTR selected; // null for the "All Visible" commands
        std::multiset<std::string> orders;
    };
    const Case cases[] = {
        {33122, _T("AAPL"), {"AAPL S 200 " + mkt}},
        {33126, _T("MSFT"), {"MSFT B 50 " + mkt}},
        {33139, nullptr, {"AAPL S 200 " + mkt, "MSFT B 100 " + mkt}},
        {33142, nullptr, {"AAPL S 200 " + mkt}},
        {33159, nullptr, {"MSFT B 100 " + mkt}},
        {33320, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CListCtrl& list = view.GetListCtrl();
        const CPosRow* chosen = c.selected != nullptr ? position(c.selected) : nullptr;
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, chosen != nullptr && view.RowAt(i) == chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (chosen != nullptr)
            list.SetSelectionMark(chosen->ListIndex);
        const std::size_t before = Peers.ReceivedOrders().size();
        qel::gui::QueuePopupMenuAnswer(static_cast<int>(c.command));
        view.ShowRowMenu(CPoint(120, 120));
        qel::gui::PumpPending();
        std::multiset<std::string> sent;
        for (const CPeerFrame& f :
             trading_test::OrdersUpToMarker(*H.Global, Peers, before, 980 + static_cast<int>(&c - cases))) {
            EXPECT_EQ(f.Field("Tracking").rfind("Order(PosSum)", 0), 0u) << f.Text;
            sent.insert(f.Field("Sym") + " " + f.Field("Side") + " " + f.Field("Qty") + " " + f.Field("PriceType"));
        }
        EXPECT_EQ(sent, c.orders);
    }
}

} // namespace
