// The position summary against the peers: after the demo login the window
// opened from "&Windows" shows the demo positions with live prices, a fill
// changes a position at the cache's next recalculation, and a spread order
// the peers fill leg by leg shows in the Spreads tab with its members.
#include "../PeerWindowSupport.h"
#include "../TestHotKeys.h"
#include "OpenOrders.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/trading/positions/AddEditConversionDlg.h"
#include "FrontEnd/Manager/trading/positions/AdjOpgPosDlg.h"
#include "FrontEnd/Manager/trading/positions/PositionMaintDlgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "peers/MarketData.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace {

// How late the connect servers answer where a test stands in for a loaded
// server.
constexpr int SlowAnswerMs = 100;

// DEMO-A3's AAPL call and the next strike's, as the demo market lists them today.
const std::string DemoCall = CMarketData::SeriesSymbol("AAPL+1C185");
const std::string DemoCall190 = CMarketData::SeriesSymbol("AAPL+1C190");

// The menu look-ups of the Level I tests, which open their window the same way.
using trading_test::FindCommand;
using trading_test::Popup;

class PositionSummaryWindow : public CPeerLoginTest {
protected:
    PositionSummaryWindow() = default;
    // Peers with a market of the test's own.
    explicit PositionSummaryWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        InstallPositionSummaryWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        // A dialog no test answers (a refusal of the order check among them)
        // is counted and cancelled, never waited for.
        H.Global->ModalDialogHook = UnexpectedDialogs();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_unexpected, std::vector<std::string>{});
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CPositionSummaryFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        const UINT command = FindCommand(windows, _T("&Position Summary"));
        EXPECT_NE(command, 0u);
        H.Frame->SendMessage(WM_COMMAND, command);
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CPositionSummaryFrame*>(H.Global->Frames.GetNext(pos)))
                return frame;
        return nullptr;
    }
    const CPosRow* Row(CPositionSummaryView& view, LPCTSTR sym, LPCTSTR acct, wchar_t instrument = 'E')
    {
        return view.FindRow(CPosRowKey::ForPosition(sym, acct, instrument));
    }
    bool Send(COrderMsg& order) { return H.Global->SendToServer(&order); }
    // A new day market buy of DEMO-A2.
    static void MarketBuy(COrderMsg& order, const char* sym, int qty, const char* dest, int seqNo)
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A2";
        order.Sym = sym;
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = PriceTypes::Mkt;
        order.Tif = 'D';
        order.Dest = dest;
        order.SeqNo = seqNo;
    }

    // The frames of `type` the connect servers received.
    std::vector<CPeerFrame> Received(int type) const
    {
        std::vector<CPeerFrame> out;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                out.push_back(f);
        return out;
    }
    // The window open with the demo rows listed and AAPL's quote live.
    CPositionSummaryView* OpenWithLiveRows()
    {
        // Opened once the accounts and their positions are in, so that the
        // window registers for every account.
        if (!LogIn() || !H.PumpUntil([&] {
                return H.Global->Cache.m_mapAccounts.GetCount() == 4
                    && H.Global->Cache.FindPosition(_T("DEMO-A2"), _T("AAPL"), 'E') != nullptr;
            }))
            return nullptr;
        CPositionSummaryFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        CPositionSummaryView& view = *frame->View;
        const bool listed = H.PumpUntil([&] {
            view.LoadRows(0);
            return Row(view, _T("AAPL"), _T("DEMO-A2")) != nullptr && Row(view, _T("SPY"), _T("DEMO-A3")) != nullptr
                && Row(view, CString(DemoCall.c_str()), _T("DEMO-A3"), 'O') != nullptr;
        });
        const bool live = listed && H.PumpUntil([&] {
            const CPosRow* aapl = Row(view, _T("AAPL"), _T("DEMO-A2"));
            return aapl->QuoteRecord != nullptr && aapl->QuoteRecord->LastPrice > 0;
        });
        return live ? &view : nullptr;
    }
    static void SelectOnly(CPositionSummaryView& view, const CPosRow* row)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, view.RowAt(i) == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        list.SetSelectionMark(row->ListIndex);
    }
    // Picks `command` from the row menu.
    static void FromRowMenu(CPositionSummaryView& view, UINT command)
    {
        qel::gui::QueuePopupMenuAnswer(static_cast<int>(command));
        view.ShowRowMenu(CPoint(120, 120));
        qel::gui::PumpPending();
    }

    std::function<INT_PTR(CDialog*)> UnexpectedDialogs()
    {
        return [this](CDialog* dialog) -> INT_PTR {
            m_unexpected.push_back(dialog != nullptr ? typeid(*dialog).name() : "none");
            return IDCANCEL;
        };
    }
    // The demo station with the options right, which option orders need.
    void AllowOptions()
    {
        CPeerStation station = Peers.Station();
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
    }

    CWinApp m_app{_T("PositionSummary")};
    std::vector<std::string> m_unexpected;
};

TEST_F(PositionSummaryWindow, ShowsTheDemoPositionsLiveAndFollowsFillsAndSpreads)
{
    AllowOptions(); // the spread's legs are options
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPositionSummaryFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] {
        view.LoadRows(0);
        return Row(view, _T("AAPL"), _T("DEMO-A2")) && Row(view, _T("MSFT"), _T("DEMO-A2"))
            && Row(view, _T("SPY"), _T("DEMO-A3"));
    }));
    EXPECT_EQ(Row(view, _T("AAPL"), _T("DEMO-A2"))->Item->Position, 200);
    EXPECT_EQ(Row(view, _T("MSFT"), _T("DEMO-A2"))->Item->Position, -100);
    EXPECT_EQ(Row(view, _T("SPY"), _T("DEMO-A3"))->Item->Position, 50);
    EXPECT_EQ(view.GetCellText(Row(view, _T("MSFT"), _T("DEMO-A2")), 5), _T("(100)"));
    // The prices arrive live: the quote records bound, a last price shown.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPosRow* aapl = Row(view, _T("AAPL"), _T("DEMO-A2"));
        return aapl->QuoteRecord != nullptr && aapl->QuoteRecord->LastPrice > 0 && !view.GetCellText(aapl, 13).IsEmpty();
    }));

    // A fill: the row shows its new position at the next recalculation.
    COrderMsg buy;
    MarketBuy(buy, "AAPL", 100, "NSDQ", 901);
    ASSERT_TRUE(Send(buy));
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPosRow* aapl = Row(view, _T("AAPL"), _T("DEMO-A2"));
        return aapl != nullptr && aapl->Item != nullptr && aapl->Item->Position == 300;
    }));

    // A spread, filled leg by leg: the Spreads tab lists it and its members.
    COrderMsg spread;
    MarketBuy(spread, "AAPL", 2, "OPTX", 902);
    spread.Instrument = 'O';
    for (const auto& [sym, side, ratio] : {std::tuple{DemoCall, 'B', 1}, std::tuple{DemoCall190, 'S', 2}}) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'O';
        leg->LegSym = sym.c_str();
        leg->LegSide = side;
        leg->LegRatioQty = ratio;
        spread.LegList.Add(leg);
    }
    // From here on the options quotes come late, as from a loaded server:
    // the quote of C190, which the account first trades in this spread, is
    // still out when the spread's legs have filled.
    Peers.QuoteServer("OPT")->SetReplyDelayMs(SlowAnswerMs);
    ASSERT_TRUE(Send(spread));
    const CString key = _T("AAPL_C_DEMO-A2_1");
    ASSERT_TRUE(H.PumpUntil([&] {
        CBaseCache::CStringMap<CPosRow>* members = nullptr;
        return H.Global->Cache.m_mapPosRows.Lookup(key, members) && members->GetCount() == 2;
    }));
    view.LoadRows(1);
    const CPosRow* row = view.FindRow(CPosRowKey::ForSpread(key));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false); // the members re-summed, then the frames told
        return row->Item->Executions == 2;
    })) << [&] {
        std::string text;
        CBaseCache::CStringMap<CPosRow>* members = nullptr;
        H.Global->Cache.m_mapPosRows.Lookup(key, members);
        for (POSITION pos = members->GetStartPosition(); pos != nullptr;) {
            CString k;
            CPosRow* m = nullptr;
            members->GetNextAssoc(pos, k, m);
            text += std::string(CStringA(k)) + " trades " + std::to_string(m->Trades.GetCount()) + " exes "
                + std::to_string(m->Item->Executions) + "; ";
        }
        return text + " spread " + std::to_string(row->Item->Executions);
    }();
    view.GetListCtrl().SetSelectionMark(row->ListIndex);
    view.ToggleSpread();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    // The spread's position: 2 units (the first member with whole units).
    EXPECT_EQ(row->Item->Position, 2);

    // "Position..." on the spread row closes it with one spread order: its
    // legs reversed, the first member's units over its ratio. Each leg is
    // priced from its member's quote and a member without one is left out,
    // so the close waits for both quotes.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const std::string& sym : {DemoCall, DemoCall190}) {
            const CQuoteInfo* quote = H.Global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CString(sym.c_str()), 'O'));
            if (quote == nullptr || quote->BidPrice <= 0)
                return false;
        }
        return true;
    }));
    SelectOnly(view, row);
    ASSERT_TRUE(view.IsOrderCommandEnabled(CPositionSummaryView::IdCoverPosition))
        << CStringA(row->Item->Sym).GetString() << " " << view.GetListCtrl().GetSelectedCount() << " " << row->Item->Flags;
    FromRowMenu(view, CPositionSummaryView::IdCoverPosition);
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("SpreadId") == "AAPL_C_DEMO-A2_1" && f.Field("Legs") == "2" && f.Field("Qty") == "2"
                && f.Field("Tracking").rfind("Order(PosSum)", 0) == 0)
                return true;
        return false;
    }));
}

TEST_F(PositionSummaryWindow, TheRowMenuHotKeysAndCancelsActAtThePeers)
{
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CPosRow* aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    SelectOnly(*view, aapl);

    // "Selected @ MKT (50%)" sells half of 200 after the question.
    H.Global->Settings.MultiCoverConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    FromRowMenu(*view, 33126);
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "AAPL" && f.Field("Side") == "S" && f.Field("Qty") == "100"
                && f.Field("Tracking").rfind("Order(PosSum)", 0) == 0)
                return true;
        return false;
    })) << [&] {
        std::string text;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            text += std::string(CStringA(record.text)) + " | ";
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            text += f.Text + " || ";
        return text + std::string(CStringA(H.LogText()));
    }();
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPosRow* row = Row(*view, _T("AAPL"), _T("DEMO-A2"));
        return row != nullptr && row->Item != nullptr && row->Item->Position == 100;
    }));
    EXPECT_EQ(view->GetCellText(Row(*view, _T("AAPL"), _T("DEMO-A2")), 5), _T("100"));
    qel::gui::ClearMessageBoxAnswers();

    // A hot key order of the selected row. From here on the connect servers
    // answer late, as a loaded server does: the hot key's order is still
    // unanswered (a pending record the server has not numbered) when the
    // limit order below goes.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(SlowAnswerMs);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddRow(11001).Qty = 10;
    SelectOnly(*view, Row(*view, _T("AAPL"), _T("DEMO-A2")));
    view->OnCommand(static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset), 0);
    const bool hotKeyArrived = H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "AAPL" && f.Field("Side") == "B" && f.Field("Qty") == "10"
                && f.Field("Tracking").rfind("Order(PosSum-Hotkey)", 0) == 0)
                return true;
        return false;
    });
    hotKeys.Uninstall();
    EXPECT_TRUE(hotKeyArrived);

    // "Cancel All Selected", "Orders": an open limit order of the row goes.
    COrderMsg limit;
    MarketBuy(limit, "AAPL", 5, "NSDQ", 951);
    limit.PriceType = PriceTypes::Lmt;
    limit.LmtPrice = 1.00;
    ASSERT_TRUE(Send(limit));
    const auto openOrders = [&] { return H.Global->Cache.GetOpenOrderMap('E')->GetCount(); };
    // The limit order itself open and answered, the hot key's order gone:
    // the hot key's pending record would otherwise be the one open order
    // counted, and the cancel, finding nothing the server has numbered,
    // would send nothing.
    int limitId = 0;
    ASSERT_TRUE(H.PumpUntil([&] {
        const COrderUpdateItem* order = FindAcceptedOpenOrder(*H.Global, 'E', 5, 1.00);
        limitId = order != nullptr ? order->RecordId : 0;
        return openOrders() == 1 && limitId > 0;
    }));
    H.Global->Settings.MultiCxlConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    SelectOnly(*view, Row(*view, _T("AAPL"), _T("DEMO-A2")));
    FromRowMenu(*view, CPositionSummaryView::IdCancelOrders);
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; }));
    // Closed by the one cancel the row's command sent for it.
    int cancels = 0;
    for (const CPeerFrame& f : Peers.ReceivedOrders())
        cancels += f.Field("Reasons") == "4" && f.Field("RecordId") == std::to_string(limitId)
                   && f.Field("Tracking").rfind("Cancel(All)", 0) == 0;
    EXPECT_EQ(cancels, 1) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(PositionSummaryWindow, OpeningPositionsAndExercisesAreAnsweredByThePeers)
{
    // The station keys in opening positions (value 4 of the second rights
    // word) and exercises (0x10), as its login and configuration say.
    CPeerStation station = Peers.Station();
    station.Features[1] |= 0x4 | 0x10;
    Peers.SetStation(station);
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPositionSummaryFrame& frame = *view->m_frame;
    ASSERT_TRUE(view->IsMaintenanceEnabled(CPositionSummaryView::IdCreateOpeningPosition));

    // "Create..." for a held account: the answer in pane 0.
    CString symbol = _T("IBM");
    view->OpeningPositionEditor = [&](CPositionSummaryView::COpeningPositionValues& values) {
        values.Account = _T("DEMO-A1");
        values.Symbol = symbol;
        values.Instrument = _T("Equity");
        values.Position = 40;
        values.Price = 160.25;
        return true;
    };
    FromRowMenu(*view, CPositionSummaryView::IdCreateOpeningPosition);
    ASSERT_TRUE(H.PumpUntil([&] {
        return frame.StatusBar.GetPaneText(0) == _T("Opening position adjusted successfully");
    }));
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPosRow* ibm = Row(*view, _T("IBM"), _T("DEMO-A1"));
        return ibm != nullptr && ibm->Item != nullptr && ibm->Item->OpeningPosition == 40;
    }));
    const auto requests = Received(MsgTypes::OpeningPositionMaintRqstMsg);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Field("OriginPid"), std::string(CStringA(H.Global->CmdLine.m_strPid)));
    // One the server refuses (no symbol): the box.
    symbol.Empty();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    FromRowMenu(*view, CPositionSummaryView::IdCreateOpeningPosition);
    std::vector<qel::gui::MessageBoxRecord> boxes;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (auto& record : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(record);
        return !boxes.empty();
    }));
    EXPECT_EQ(boxes[0].text, _T("Opening position adjustment request rejected."));

    // Exercising one of DEMO-A3's two AAPL calls: the option sold, the
    // stock bought at the strike.
    const CPosRow* option = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        option = Row(*view, CString(DemoCall.c_str()), _T("DEMO-A3"), 'O');
        return option != nullptr && option->QuoteRecord != nullptr && option->QuoteRecord->LastPrice > 0;
    }));
    SelectOnly(*view, option);
    H.Global->ModalDialogHook = [](CDialog* dialog) -> INT_PTR {
        auto* exercise = dynamic_cast<CPsExerciseDlg*>(dialog);
        if (exercise == nullptr)
            return IDCANCEL;
        exercise->m_contracts = 1;
        return IDOK;
    };
    FromRowMenu(*view, CPositionSummaryView::IdExercise);
    H.Global->ModalDialogHook = UnexpectedDialogs();
    ASSERT_TRUE(H.PumpUntil([&] { return Received(MsgTypes::TradeMaintRqstMsg).size() >= 2; }));
    const auto trades = Received(MsgTypes::TradeMaintRqstMsg);
    ASSERT_EQ(trades.size(), 2u) << [&] {
        std::string text;
        for (const CPeerFrame& f : trades)
            text += f.Server + " " + std::to_string(f.Link) + " " + f.Text + " | ";
        return text;
    }();
    EXPECT_EQ(trades[0].Field("Sym"), DemoCall);
    EXPECT_EQ(trades[0].Field("Side"), "S");
    EXPECT_EQ(trades[0].Field("Qty"), "1");
    EXPECT_EQ(trades[0].Field("OpenClose"), "C");
    EXPECT_EQ(trades[1].Field("Sym"), "AAPL");
    EXPECT_EQ(trades[1].Field("Side"), "B");
    EXPECT_EQ(trades[1].Field("Qty"), "100");
    EXPECT_EQ(trades[1].Field("ExecPrice"), "185");
    EXPECT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPosRow* call = Row(*view, CString(DemoCall.c_str()), _T("DEMO-A3"), 'O');
        const CPosRow* stock = Row(*view, _T("AAPL"), _T("DEMO-A3"));
        return call != nullptr && call->Item->Position == 1 && stock != nullptr && stock->Item->Position == 100;
    }));
    view->OpeningPositionEditor = nullptr;
}

// The Group, Locate Bkr and BO Group cells follow bit 24 of the station's
// rights word as the connect server sends it: in the login and the station
// configuration, then in a station update that takes the right away, after
// which the banner is loaded again.
TEST_F(PositionSummaryWindow, TheBackOfficeCellsFollowTheStationsRightsWord)
{
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x1000000;
    Peers.SetStation(station);
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CPosRow* aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    ASSERT_NE(aapl, nullptr);
    constexpr int GroupCell = 14 + 1, BoGroupCell = 89 + 1; // column id + 1: the list's position
    EXPECT_EQ(view->GetCellText(aapl, GroupCell), _T("DEMO"));
    ASSERT_FALSE(aapl->BoGroup.IsEmpty());
    EXPECT_EQ(view->GetCellText(aapl, BoGroupCell), aapl->BoGroup);

    const HBITMAP banner = H.Frame->BannerBar.Bitmap();
    ASSERT_NE(banner, nullptr);
    station.Features[0] &= ~0x1000000u;
    const std::string update = StationUpdateFrame(station);
    ASSERT_FALSE(update.empty());
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushFrame(update);
    ASSERT_TRUE(H.PumpUntil([&] { return (H.Global->StationCfg.Features & 0x1000000) == 0; })) << H.LogText();
    aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    ASSERT_NE(aapl, nullptr);
    EXPECT_TRUE(view->GetCellText(aapl, GroupCell).IsEmpty());
    EXPECT_TRUE(view->GetCellText(aapl, BoGroupCell).IsEmpty());
    EXPECT_NE(H.Frame->BannerBar.Bitmap(), banner) << "the banner follows the station update";
}

// The "$Unreal" cell's amount: "(1,234.50)" is -1234.5.
double MoneyCell(CString text)
{
    const bool negative = text.Find(_T('(')) >= 0 || text.Find(_T('-')) >= 0;
    for (LPCTSTR mark : {_T(","), _T("("), _T(")"), _T("-"), _T("$")})
        text.Replace(mark, _T(""));
    const double amount = std::stod(std::string(CStringA(text.Trim())));
    return negative ? -amount : amount;
}

TEST_F(PositionSummaryWindow, AnOptionsAndAFuturesUnrealIsTheirContractsTimesThePriceOverTheCost)
{
    // The futures right too: the login then fetches the futures roots.
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x100000 | 0x1000;
    Peers.SetStation(station);
    // The day's futures trades are held back at the connect servers until
    // the future below has been bought, as a loaded server makes them come
    // now and then: the fill's own update comes while that list loads, and
    // the list's gate passes over it, so the trade comes with the list.
    const auto futuresTradeList = [](const CPeerFrame& f) {
        return f.Type == MsgTypes::TradeListRqstMsg && f.Field("Instrument") == "F";
    };
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests(futuresTradeList);
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Positions x multiplier x (price - cost per unit), the price the
    // recalculation used: the contract multiplier counts once.
    const auto check = [&](const CPosRow& row, double multiplier, double cost) {
        const CPositionItemEx& p = *row.Item;
        const double expected = p.Position * multiplier * (p.UnrealPrice - cost);
        SCOPED_TRACE(std::string(CStringA(p.Sym)) + " position " + std::to_string(p.Position) + " at "
                     + std::to_string(p.UnrealPrice) + " cost " + std::to_string(cost));
        EXPECT_GT(p.UnrealPrice, 0);
        EXPECT_NEAR(p.Unreal, expected, 0.01);
        EXPECT_NEAR(MoneyCell(view->GetCellText(&row, 6)), expected, 0.01)
            << CStringA(view->GetCellText(&row, 6)).GetString();
        EXPECT_NEAR(p.PosAvgPrice, cost, 1e-9);
    };

    // DEMO-A3's opening option positions, at their costs in the demo market.
    int options = 0;
    for (const CMarketOpening& o : CMarketData::Default().Openings) {
        const std::string sym = CMarketData::SeriesSymbol(o.Sym);
        const CMarketSymbol* listed = CMarketData::Default().FindSymbol(sym);
        if (o.Acct != "DEMO-A3" || listed == nullptr || listed->Instrument != 'O')
            continue;
        ++options;
        const CQuoteInfo* quote = nullptr;
        const CPosRow* row = nullptr;
        ASSERT_TRUE(H.PumpUntil([&] {
            H.Global->Cache.RecalcAll(false);
            quote = H.Global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CString(sym.c_str()), 'O'));
            row = Row(*view, CString(sym.c_str()), _T("DEMO-A3"), 'O');
            return quote != nullptr && quote->BidPrice > 0 && row != nullptr && row->Item->UnrealPrice > 0;
        })) << sym << " quote " << (quote != nullptr) << " row " << (row != nullptr);
        EXPECT_EQ(quote->Multiplier, 100);
        check(*row, 100, o.Cost);
    }
    EXPECT_EQ(options, 3);

    // A future bought today: its cost is the fill price, its multiplier the
    // contract's point value.
    const CMarketSymbol* future = CMarketData::Default().FindSymbol("ESH4");
    ASSERT_NE(future, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->FindPropDest(_T("FUTX"), _T('F')) != nullptr; }));
    COrderMsg buy;
    MarketBuy(buy, "ESH4", 2, "FUTX", 961);
    buy.Instrument = 'F';
    ASSERT_TRUE(Send(buy));
    // The position and its price come before the trade.
    const CQuoteInfo* quote = nullptr;
    const CPosRow* row = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        quote = H.Global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(_T("ESH4"), 'F'));
        row = Row(*view, _T("ESH4"), _T("DEMO-A2"), 'F');
        return quote != nullptr && row != nullptr && row->Item->Position == 2 && row->Item->UnrealPrice > 0;
    })) << "quote " << (quote != nullptr) << " row " << (row != nullptr) << " cached "
        << (H.Global->Cache.FindPosition(_T("DEMO-A2"), "ESH4", 'F') != nullptr) << " orders "
        << Peers.ReceivedOrders().size() << [&] {
               std::string text;
               for (int i = 0; i < Peers.ConnectCount(); ++i)
                   for (const CPeerFrame& f : Peers.ConnectServer(i)->SentFrames())
                       if (f.Text.find("ESH4") != std::string::npos)
                           text += " | " + f.TypeName + " " + f.Text;
               return text;
           }();
    EXPECT_EQ(H.Global->Cache.TradeIdsOf('F', "DEMO-A2", "ESH4"), nullptr);
    // The cost is the fill's, read from its trade: the test waits for it.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    const std::set<int>* trades = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        trades = H.Global->Cache.TradeIdsOf('F', "DEMO-A2", "ESH4");
        return trades != nullptr && !trades->empty();
    }));
    ASSERT_EQ(trades->size(), 1u);
    const CTradeUpdateItem* fill = H.Global->Cache.FindTradeById(*trades->begin());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(quote->Multiplier, future->PointValue);
    check(*row, future->PointValue, fill->ExecPrice);
    EXPECT_NEAR(row->Item->DollarsBot, 2 * fill->ExecPrice * future->PointValue, 0.01);
}

} // namespace

namespace {

bool WindowGrab(CWnd& window, const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1) + name;
    window.ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpFor(150);
    return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(folder.c_str()));
}

TEST_F(PositionSummaryWindow, TheLocateDialogCreatesAndAdjustsLocatesAtThePeers)
{
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPositionSummaryFrame& frame = *view->m_frame;
    const CPosRow* aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    ASSERT_NE(aapl, nullptr);
    SelectOnly(*view, aapl);

    // "Adjust..." (by its id: the row menu's "Located" carries no commands).
    bool adjusted = false;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CAddEditConversionDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(dialog->Create(CAddEditConversionDlg::IDD, nullptr));
        CString caption, account;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, _T("Adjust"));
        dialog->m_accountEdit.GetWindowText(account);
        EXPECT_EQ(account, _T("DEMO-A2"));
        EXPECT_FALSE(dialog->m_accountCombo.IsWindowVisible());
        dialog->SetDlgItemText(CAddEditConversionDlg::LocatedEdit, _T("500"));
        dialog->SetDlgItemText(CAddEditConversionDlg::BrokerEdit, _T("NSDQ"));
        EXPECT_TRUE(WindowGrab(*dialog, "locate-dialog.png"));
        dialog->SendMessage(WM_COMMAND, IDOK);
        adjusted = true;
        dialog->DestroyWindow();
        return IDOK;
    };
    view->SendMessage(WM_COMMAND, CPositionSummaryView::IdAdjustLocate);
    ASSERT_TRUE(adjusted);
    ASSERT_TRUE(H.PumpUntil([&] { return frame.StatusBar.GetPaneText(0) == _T("Locate adjusted successfully"); }))
        << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPositionItemEx* p = H.Global->Cache.FindPosition(_T("DEMO-A2"), "AAPL", 'E');
        return p != nullptr && p->Locate == 500 && p->LocateBroker == "NSDQ";
    }));
    const auto sent = Received(MsgTypes::BulletMaintRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("Acct"), "DEMO-A2");
    EXPECT_EQ(sent[0].Field("Locate"), "500");

    // "Create...": trimmed entries, the refusals titled "Adjust", and the
    // question over an existing locate (No keeps the dialog).
    std::vector<qel::gui::MessageBoxRecord> boxes;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CAddEditConversionDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(dialog->Create(CAddEditConversionDlg::IDD, nullptr));
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, _T("Create"));
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog->SendMessage(WM_COMMAND, IDOK); // no account
        dialog->m_accountCombo.SelectString(-1, _T("DEMO-A2"));
        dialog->SetDlgItemText(CAddEditConversionDlg::SymbolEdit, _T("  AAPL "));
        dialog->SetDlgItemText(CAddEditConversionDlg::LocatedEdit, _T("0"));
        qel::gui::QueueMessageBoxAnswer(IDNO);
        dialog->SendMessage(WM_COMMAND, IDOK); // AAPL has a locate: asked, No
        boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(dialog->m_symbol, _T("AAPL"));
        dialog->m_accountCombo.SelectString(-1, _T("DEMO-A1"));
        dialog->SendMessage(WM_COMMAND, IDOK); // none there: no question
        dialog->DestroyWindow();
        return IDOK;
    };
    view->SendMessage(WM_COMMAND, CPositionSummaryView::IdCreateLocate);
    H.Global->ModalDialogHook = UnexpectedDialogs();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, _T("Please select an account."));
    EXPECT_EQ(boxes[0].caption, _T("Adjust"));
    EXPECT_EQ(boxes[1].text, _T("Locate values already exist for AAPL/DEMO-A2.\n\nDo you want to override the existing values?"));
    EXPECT_EQ(boxes[1].caption, _T("Create"));
    ASSERT_TRUE(H.PumpUntil([&] { return Received(MsgTypes::BulletMaintRqstMsg).size() == 2; }));
    EXPECT_EQ(Received(MsgTypes::BulletMaintRqstMsg)[1].Field("Acct"), "DEMO-A1");
}

// "Create..." of an opening position asks before overriding an entry whose
// row a filter keeps out of the list, and the instrument words are the
// language module's: the one chosen goes out as its code.
TEST_F(PositionSummaryWindow, CreatingAnOpeningPositionFindsFilteredEntriesInTheLanguageOfTheModule)
{
    CPeerStation station = Peers.Station();
    station.Features[1] |= 0x4; // the station keys in opening positions
    Peers.SetStation(station);
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Only DEMO-A3's rows stay listed: Add/Replace Filter on its account cell.
    const CPosRow* spy = Row(*view, _T("SPY"), _T("DEMO-A3"));
    ASSERT_NE(spy, nullptr);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = view->GetListCtrl().GetSafeHwnd();
    click.hdr.idFrom = static_cast<UINT_PTR>(view->GetListCtrl().GetDlgCtrlID());
    click.hdr.code = NM_RCLICK;
    click.iItem = spy->ListIndex;
    click.iSubItem = 1;
    view->GetListCtrl().GetParent()->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    view->SendMessage(WM_COMMAND, CPositionSummaryView::IdAddReplaceFilter);
    const CPosRow* aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    ASSERT_NE(aapl, nullptr);
    ASSERT_LT(aapl->ListIndex, 0) << "DEMO-A2's AAPL is filtered out";
    ASSERT_NE(H.Global->Cache.FindPosition(_T("DEMO-A2"), "AAPL", 'E')->OpeningPosition, 0);

    const HINSTANCE english = AfxGetResourceHandle();
    // "Create..." for DEMO-A2's AAPL in the instrument `word`: the words
    // offered and the boxes shown.
    std::vector<CString> offered, asked;
    const auto create = [&](LPCTSTR word) {
        offered.clear();
        asked.clear();
        H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAdjOpgPosDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            EXPECT_TRUE(dialog->Create(CAdjOpgPosDlg::IDD, nullptr));
            for (int i = 0; i < dialog->m_instrumentCombo.GetCount(); ++i) {
                CString text;
                dialog->m_instrumentCombo.GetLBText(i, text);
                offered.push_back(text);
            }
            dialog->m_accountCombo.SelectString(-1, _T("DEMO-A2"));
            dialog->SetDlgItemText(CAdjOpgPosDlg::SymbolEdit, _T("AAPL"));
            dialog->m_instrumentCombo.SetCurSel(dialog->m_instrumentCombo.FindStringExact(-1, word));
            dialog->SetDlgItemText(CAdjOpgPosDlg::PositionEdit, _T("300"));
            dialog->SetDlgItemText(CAdjOpgPosDlg::PriceEdit, _T("180"));
            qel::gui::TakeMessageBoxRecords();
            qel::gui::QueueMessageBoxAnswer(IDYES);
            dialog->SendMessage(WM_COMMAND, IDOK);
            qel::gui::ClearMessageBoxAnswers();
            for (const auto& box : qel::gui::TakeMessageBoxRecords())
                asked.push_back(box.text);
            dialog->DestroyWindow();
            return IDOK;
        };
        FromRowMenu(*view, CPositionSummaryView::IdCreateOpeningPosition);
        H.Global->ModalDialogHook = UnexpectedDialogs();
    };
    struct Case {
        const char* what;
        bool language;
        LPCTSTR equity, futures;
    } const cases[] = {
        {"own resources", false, _T("Equity"), _T("Futures")},
        {"language module", true, _T("Acoes"), _T("Futuros")},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DWORD error = 0;
        if (c.language) {
            ASSERT_TRUE(SelectResourceModule(1, error));
        }
        // The existing equity entry: asked about, then overridden.
        create(c.equity);
        EXPECT_EQ(offered.size(), 4u);
        EXPECT_NE(std::find(offered.begin(), offered.end(), CString(c.equity)), offered.end());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].Find(_T("AAPL/DEMO-A2 (") + CString(c.equity) + _T(")")), -1) << asked[0].GetString();
        ASSERT_TRUE(H.PumpUntil([&] { return Received(MsgTypes::OpeningPositionMaintRqstMsg).size() == sent + 1; }));
        ++sent;
        EXPECT_EQ(Received(MsgTypes::OpeningPositionMaintRqstMsg).back().Field("Instrument"), "") << "equity";
        // A futures entry is another one: no question, its code sent.
        create(c.futures);
        AfxSetResourceHandle(english);
        EXPECT_TRUE(asked.empty());
        ASSERT_TRUE(H.PumpUntil([&] { return Received(MsgTypes::OpeningPositionMaintRqstMsg).size() == sent + 1; }));
        ++sent;
        const CPeerFrame request = Received(MsgTypes::OpeningPositionMaintRqstMsg).back();
        EXPECT_EQ(request.Field("Acct"), "DEMO-A2");
        EXPECT_EQ(request.Field("Instrument"), "F") << request.Text;
        EXPECT_EQ(request.Field("Position"), "300");
    }
}

// The located quantity takes digits only: a minus typed into it is refused,
// and the locate sent is the quantity typed.
TEST_F(PositionSummaryWindow, TheLocatedQuantityRefusesATypedMinus)
{
    CPositionSummaryView* view = OpenWithLiveRows();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CPosRow* aapl = Row(*view, _T("AAPL"), _T("DEMO-A2"));
    ASSERT_NE(aapl, nullptr);
    SelectOnly(*view, aapl);
    CString typed;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CAddEditConversionDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(dialog->Create(CAddEditConversionDlg::IDD, nullptr));
        dialog->ShowWindow(SW_SHOW);
        CWnd* located = dialog->GetDlgItem(CAddEditConversionDlg::LocatedEdit);
        located->SetFocus();
        qel::gui::PumpPending();
        located->SetWindowText(_T(""));
        for (const wchar_t c : std::wstring(L"-5")) {
            const wchar_t text[2] = {c, 0};
            qel::gui::SimulateKeyStroke(c == L'-' ? VK_OEM_MINUS : static_cast<UINT>(c), 0, text);
            qel::gui::PumpPending();
        }
        located->GetWindowText(typed);
        dialog->SendMessage(WM_COMMAND, IDOK);
        dialog->DestroyWindow();
        return IDOK;
    };
    view->SendMessage(WM_COMMAND, CPositionSummaryView::IdAdjustLocate);
    H.Global->ModalDialogHook = UnexpectedDialogs();
    EXPECT_EQ(std::wstring(typed.GetString()), L"5");
    ASSERT_TRUE(H.PumpUntil([&] { return Received(MsgTypes::BulletMaintRqstMsg).size() == 1; })) << H.LogText();
    EXPECT_EQ(Received(MsgTypes::BulletMaintRqstMsg)[0].Field("Locate"), "5");
}

} // namespace

namespace {

// Every close-out command of the "Cover" popup, from the row menu, with
// the connect servers keeping the orders unanswered: each command meets
// the demo positions as they were, and sends exactly the closing orders
// (symbol, side, quantity, price type) of the positions it selects. All
// thirteen commands run in one login and, on a clock that stands still
// until the test moves it, in one second: the 26th order of that second and
// those after it wait for the next one, the status bar says so, and once
// the second has passed each of them reaches the connect server.
TEST_F(PositionSummaryWindow, EachCloseOutCommandClosesThePositionsItSelects)
{
    AllowOptions();
    // The on-close right (Features3), which the market on close orders need.
    CPeerStation station = Peers.Station();
    station.Features[2] |= 0x40000;
    Peers.SetStation(station);
    CPositionSummaryView* shown = OpenWithLiveRows();
    ASSERT_NE(shown, nullptr) << H.LogText();
    CPositionSummaryView& view = *shown;
    const std::string call185 = DemoCall;
    const std::string call475 = CMarketData::SeriesSymbol("SPY+1C475");
    const std::string put465 = CMarketData::SeriesSymbol("SPY+1P465");
    const auto row = [&](const std::string& sym, LPCTSTR acct, wchar_t instrument) {
        return Row(view, CString(sym.c_str()), acct, instrument);
    };
    // DEMO-A2's MSFT short flagged (bit 0 of Flags): never closed here.
    CPositionItemEx* msft = H.Global->Cache.FindPosition(_T("DEMO-A2"), _T("MSFT"), 'E');
    ASSERT_NE(msft, nullptr);
    msft->Flags |= 1;
    // Every row quoted: a row without its quote record closes nothing.
    view.LoadRows(0);
    ASSERT_TRUE(H.PumpUntil([&] {
        for (CPosRow* r : view.Rows())
            if (r->Item != nullptr && r->Item->Position != 0 && r->QuoteRecord == nullptr)
                return false;
        return row(put465, _T("DEMO-A3"), 'O') != nullptr && row(call475, _T("DEMO-A3"), 'O') != nullptr
            && row("MAPL", _T("DEMO-A4"), 'E') != nullptr;
    }));
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests([](const CPeerFrame& f) { return f.Type == MsgTypes::OrderMsg; });
    H.Global->Settings.MultiCoverConfirm = false;
    H.Global->Settings.RoundUp = false;

    const std::string mkt = std::to_string(static_cast<int>(PriceTypes::Mkt));
    const std::string moc = std::to_string(static_cast<int>(PriceTypes::MktClo));
    const std::string aapl = "AAPL S 200 ", spy = "SPY S 50 ", mapl = "MAPL S 300 ";
    const std::string c185 = call185 + " S 2 ", c475 = call475 + " S 4 ", p465 = put465 + " B 3 ";
    struct Case {
        UINT command;
        std::vector<const CPosRow*> selected; // empty for the "All Visible" commands
        std::multiset<std::string> orders;    // "sym side qty price type"; the default price's type left out
    };
    const CPosRow* aaplRow = row("AAPL", _T("DEMO-A2"), 'E');
    const CPosRow* msftRow = row("MSFT", _T("DEMO-A2"), 'E');
    const CPosRow* putRow = row(put465, _T("DEMO-A3"), 'O');
    const CPosRow* spyRow = row("SPY", _T("DEMO-A3"), 'E');
    const Case cases[] = {
        {33122, {aaplRow, msftRow, putRow}, {aapl + mkt, p465 + mkt}},
        {33124, {aaplRow}, {"AAPL S 150 " + mkt}},
        {33126, {aaplRow}, {"AAPL S 100 " + mkt}},
        {33128, {spyRow}, {"SPY S 12 " + mkt}},
        {33275, {aaplRow, putRow}, {aapl + moc, p465 + moc}},
        {33337, {aaplRow, putRow, spyRow}, {aapl, spy}},
        {33139, {}, {aapl + mkt, spy + mkt, mapl + mkt, c185 + mkt, c475 + mkt, p465 + mkt}},
        {33142, {}, {aapl + mkt, spy + mkt, mapl + mkt, c185 + mkt, c475 + mkt}},
        {33159, {}, {p465 + mkt}},
        {33319, {}, {c185 + mkt, c475 + mkt}},
        {33320, {}, {p465 + mkt}},
        {33276, {}, {aapl + moc, spy + moc, mapl + moc, c185 + moc, c475 + moc, p465 + moc}},
        {33338, {}, {aapl, spy, mapl}},
    };
    __time64_t now = _time64(nullptr);
    H.Global->NowFn = [&now] { return now; };
    struct ClockBack {
        CGlobal& Global;
        ~ClockBack() { Global.NowFn = nullptr; }
    } clockBack{*H.Global};
    // The main status bar: the waiting orders show in its message line, and
    // the delay notice the server sent beside it stays.
    const auto pane = [&](int index) {
        return std::string(CStringA(H.Global->MainFrame->StatusBar.GetPaneText(index)).GetString());
    };
    const std::string delayed = "Market data delayed by at least 20 minutes";
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushGeneral(90015);
    ASSERT_TRUE(H.PumpUntil([&] { return pane(1) == delayed; })) << H.LogText();
    int waited = 0;
    qel::gui::TakeMessageBoxRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const bool chosen = std::find(c.selected.begin(), c.selected.end(), view.RowAt(i)) != c.selected.end();
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        if (!c.selected.empty())
            list.SetSelectionMark(c.selected.front()->ListIndex);
        const std::size_t before = Peers.ReceivedOrders().size();
        FromRowMenu(view, c.command);
        if (QueuedOrderActionCount(*H.Global) > 0) {
            waited += QueuedOrderActionCount(*H.Global);
            EXPECT_EQ(pane(0), "Sending queued orders...");
            EXPECT_EQ(pane(1), delayed);
            ++now;
        }
        const bool defaultPrice = c.command == 33337 || c.command == 33338;
        std::multiset<std::string> sent;
        for (const CPeerFrame& f :
             trading_test::OrdersUpToMarker(*H.Global, Peers, before, 970 + static_cast<int>(&c - cases))) {
            EXPECT_EQ(f.Field("Tracking").rfind("Order(PosSum)", 0), 0u) << f.Text;
            sent.insert(f.Field("Sym") + " " + f.Field("Side") + " " + f.Field("Qty") + " "
                        + (defaultPrice ? "" : f.Field("PriceType")));
        }
        EXPECT_EQ(sent, c.orders);
        // The "All Visible" commands leave every row selected.
        if (c.selected.empty()) {
            EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(list.GetItemCount()));
        }
    }
    // 33 orders: 25 in the first second, the 8 after them in the next.
    EXPECT_EQ(waited, 5) << "the orders of one command wait; those after them go in the new second";
    EXPECT_EQ(pane(0), "");
    EXPECT_EQ(pane(1), delayed) << "the burst leaves the delay notice";
    for (const auto& record : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << "box: " << CStringA(record.text).GetString();
}

} // namespace

namespace {

// A margin account that holds a future: a share of its buying power buys as
// many contracts as their margin allows, the setting's adjustment included.
class PositionSummaryFuturesMargin : public PositionSummaryWindow {
protected:
    PositionSummaryFuturesMargin() : PositionSummaryWindow(Options()) {}
    ~PositionSummaryFuturesMargin() override { std::remove(MarketPath().c_str()); }

    static constexpr double ContractMargin = 12650;
    static constexpr int MarginAdj = 200;

    static std::string MarketPath() { return "/tmp/qel-futures-margin-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-F1 type=margin cash=500000 bp=2000000 comm=STD flags=0x4000\n"
                                       "equity AAPL exch=Q price=185.20\n"
                                       "future ES months=H4 price=4742.25 tick=0.25 point=50 margin=12650\n"
                                       "position DEMO-F1 ESH4 qty=2 cost=4700\n"
                                       "dest NSDQ instruments=E\n"
                                       "dest FUTX instruments=F\n"
                                       "route DEMO-F1 dests=NSDQ,FUTX\n"
                                       "risk DEMO-F1 qty=5000\n"
                                       "risk DEMO-F1 type=F marginadj=200\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        options.MarketStepMs = 0; // the account's figures hold still
        return options;
    }
};

TEST_F(PositionSummaryFuturesMargin, APercentOfBuyingPowerHotKeyAtMarketBuysByTheContractsMargin)
{
    // The futures right (Features bit 12): the login asks for the futures
    // roots, their margins among them.
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x1000;
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    CItemInfo* item = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        global.Cache.RecalcAll(false);
        CSymItem* root = nullptr;
        return global.Cache.FindPosition(_T("DEMO-F1"), _T("ESH4"), 'F') != nullptr
            && global.Cache.m_mapSymItems.Lookup(_T("ES"), root) && root != nullptr
            && global.Cache.m_mapItemInfo.Lookup(_T("DEMO-F1"), item) && item != nullptr && item->Available > 0
            && global.FindPropDest(_T("FUTX"), _T('F')) != nullptr;
    })) << H.LogText();
    CPositionSummaryFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = *frame->View;
    // The window's own rows: a futures quote is always the server's, so the
    // row takes its record when the reply comes.
    const CPosRow* row = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        row = Row(view, _T("ESH4"), _T("DEMO-F1"), 'F');
        return row != nullptr && row->QuoteRecord != nullptr;
    })) << H.LogText();
    SelectOnly(view, row);

    // "25% of BP Left" at market: no limit or stop price, the contract's
    // margin times the setting's adjustment is the cost of one.
    const int wanted = static_cast<int>(0.25 * item->Available / (ContractMargin * MarginAdj / 100.0));
    ASSERT_GE(wanted, 1) << item->Available;
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& hotKey = hotKeys.AddRow(11001);
    hotKey.Qty = -6;
    hotKey.Dest = _T("FUTX");
    // A refusal's box is answered, so that it shows among the boxes below.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    qel::gui::ClearMessageBoxAnswers();
    std::string sent;
    const bool arrived = H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "ESH4" && f.Field("Tracking").rfind("Order(PosSum-Hotkey)", 0) == 0) {
                sent = f.Field("Qty");
                return true;
            }
        return false;
    });
    hotKeys.Uninstall();
    std::string boxes;
    for (const auto& record : qel::gui::TakeMessageBoxRecords())
        boxes += std::string(CStringA(record.text)) + " | ";
    ASSERT_TRUE(arrived) << boxes;
    EXPECT_EQ(sent, std::to_string(wanted)) << item->Available;
    EXPECT_EQ(boxes, "");
}

} // namespace
