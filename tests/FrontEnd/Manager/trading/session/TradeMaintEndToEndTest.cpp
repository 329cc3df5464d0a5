// "Maintain" on a fill in the trade monitor opens the trade maintenance
// window after the demo login: the trade record request reaches the
// connect peer, the form fills from its answer, a change goes and the
// monitor shows the changed execution. Two window families meet here, so
// the test lives with the session's end-to-end tests.
#include "../../core/app/session/PeerLogin.h"
#include "../PeerWindowSupport.h"
#include "../monitor/MonitorFixture.h"
#include "../../framework/FocusWait.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/maintenance/OrderMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cwctype>

namespace {

constexpr UINT TradingMonitorCommand = 32774, MaintainCommand = 33402;

class TradeMaintEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerStation station = Peers.Station();
        station.Features[0] |= CGlobal::MaintenanceRight;
        Peers.SetStation(station);
        CPeerLoginTest::SetUp();
        InstallTradeMaintenanceWindow();
        InstallOrderMaintenanceWindow();
        monitor_test::InstallMonitor(m_app, *H.Global);
    }
    void TearDown() override
    {
        monitor_test::RemoveMonitor(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    std::vector<CPeerFrame> Received(int type)
    {
        std::vector<CPeerFrame> all;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                all.push_back(f);
        return all;
    }
    // The demo login, the order send, the day's lists, then the trade
    // monitor from "&Windows"; null when one of them failed.
    CSingleMonitorFrame* OpenMonitorAfterLogin()
    {
        if (!LogIn()) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        CGlobal& global = *H.Global;
        InstallOrderSend(global);
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('X')
                    && global.Cache.IsTradeListDone('X');
            })) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
        return dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    }
    // The local date as eight digits, "%Y%m%d".
    static std::string Today()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16] = {};
        std::strftime(text, sizeof text, "%Y%m%d", &local);
        return text;
    }
    // The open order the trader sent at a limit far under the market (with
    // `execInst`), once
    // it shows in the monitor's open orders, selected; null when it did not.
    const COrderUpdateItem* SelectOpenOrder(CSingleMonitorFrame& monitor, const char* execInst = "")
    {
        CGlobal& global = *H.Global;
        CSingleMonitorView& view = *monitor.View();
        if (!SendRestingLimitOrder(global, &monitor, "DEMO-A1", execInst))
            return nullptr;
        view.ShowTab(1);
        int item = -1;
        const COrderUpdateItem* open = nullptr;
        if (!H.PumpUntil([&] {
                for (int i = 0; i < view.List().GetItemCount(); ++i) {
                    const auto* row = reinterpret_cast<const CTmOrderRow*>(view.List().GetItemData(i));
                    if (row != nullptr && row->Record != nullptr && row->Record->RecordId > 0
                        && row->Record->LmtPrice == 1) {
                        item = i;
                        open = row->Record;
                        return true;
                    }
                }
                return false;
            }))
            return nullptr;
        view.List().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        view.List().SetSelectionMark(item);
        return open;
    }
    // The order maintenance window of an open order (with `execInst`),
    // opened by the monitor's Maintain after the login, its record in; null
    // when a step failed.
    COrderMaintFrame* MaintainAnOpenOrder(const char* execInst = "")
    {
        CSingleMonitorFrame* monitor = OpenMonitorAfterLogin();
        if (monitor == nullptr || SelectOpenOrder(*monitor, execInst) == nullptr) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        monitor->View()->SendMessage(WM_COMMAND, MaintainCommand);
        auto* frame = dynamic_cast<COrderMaintFrame*>(H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr
            || !H.PumpUntil([&] { return frame->View->KeptRecord != nullptr; })) {
            ADD_FAILURE() << "no order maintenance window with its record: " << H.LogText();
            return nullptr;
        }
        return frame;
    }
    // A fill of AAPL the trader bought, once it shows in the monitor's
    // executions, selected; null when it did not.
    const CTradeUpdateItem* SelectFill(CSingleMonitorFrame& monitor)
    {
        CGlobal& global = *H.Global;
        CSingleMonitorView& view = *monitor.View();
        COrderMsg order;
        FillTestOrder(order, "DEMO-A1");
        order.Sym = "AAPL";
        if (global.Services.CheckOrderBeforeSend(&order, &monitor, nullptr, true).IsEmpty())
            return nullptr;
        view.ShowTab(2);
        int item = -1;
        const CTradeUpdateItem* fill = nullptr;
        if (!H.PumpUntil([&] {
                for (int i = 0; i < view.List().GetItemCount(); ++i) {
                    const auto* row = reinterpret_cast<const CTmTradeRow*>(view.List().GetItemData(i));
                    if (row != nullptr && row->Record != nullptr && row->Record->Sym == "AAPL"
                        && row->Record->RecordId > 0) {
                        item = i;
                        fill = row->Record;
                        return true;
                    }
                }
                return false;
            }))
            return nullptr;
        view.List().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        view.List().SetSelectionMark(item);
        return fill;
    }
    // Waits for a message box with `text` (answered with OK) and says
    // whether one came.
    bool BoxShown(const CString& text)
    {
        std::vector<qel::gui::MessageBoxRecord> shown;
        const bool came = H.PumpUntil([&] {
            for (const auto& box : qel::gui::TakeMessageBoxRecords())
                shown.push_back(box);
            for (const auto& box : shown)
                if (box.text == text)
                    return true;
            return false;
        });
        for (const auto& box : shown)
            if (box.text != text)
                ADD_FAILURE() << "another box: " << qel::WideToUtf8(box.text);
        return came;
    }
    CWinApp m_app{_T("TradeMaintEndToEnd")};
};

TEST_F(TradeMaintEndToEnd, MaintainLooksTheFillUpAndAChangeReachesTheMonitor)
{
    CGlobal& global = *H.Global;
    CSingleMonitorFrame* monitor = OpenMonitorAfterLogin();
    ASSERT_NE(monitor, nullptr);
    CSingleMonitorView& view = *monitor->View();

    const CTradeUpdateItem* fill = SelectFill(*monitor);
    ASSERT_NE(fill, nullptr) << H.LogText();
    const int recordId = fill->RecordId;
    // The server's record of the fill carries a commission.
    std::atomic<bool> charged{false};
    Peers.Post([this, recordId, &charged] {
        Peers.Market().TradeCommissions[recordId] = 12.5;
        charged = true;
    });
    ASSERT_TRUE(Peers.WaitFor([&] { return charged.load(); }, 30000));

    view.SendMessage(WM_COMMAND, MaintainCommand);
    auto* frame = dynamic_cast<CTradeMaintFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the trade maintenance window, not a stand-in";
    ASSERT_NE(frame->View, nullptr);
    CTradeMaintView& form = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return form.KeptReply != nullptr; })) << H.LogText();
    const std::vector<CPeerFrame> asked = Received(static_cast<int>(MsgTypes::TradeRecordRqstMsg));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().Field("RecordId"), std::to_string(recordId));
    EXPECT_EQ(asked.back().Field("Acct"), "DEMO-A1");
    // Today's record of the fill's instrument; the record id alone names it.
    EXPECT_EQ(asked.back().Field("Date"), Today());
    EXPECT_EQ(asked.back().Field("Instrument"), "E");
    EXPECT_EQ(asked.back().Text.find("~55="), std::string::npos) << asked.back().Text;
    EXPECT_EQ(form.Values.Symbol, CString(L"AAPL"));
    EXPECT_EQ(form.Values.Qty, 100);
    EXPECT_EQ(form.Values.Account, CString(L"DEMO-A1"));

    // A second Maintain only brings the window to the front.
    const int frames = static_cast<int>(global.Frames.GetCount());
    view.SendMessage(WM_COMMAND, MaintainCommand);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), frames);

    frame->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("trade-maintenance-e2e.png").c_str())));

    // The contra changed: the request goes, the window closes on the
    // server's answer, the monitor's execution shows the new contra.
    form.Values.Contra = L"GSCO";
    form.UpdateData(FALSE);
    ASSERT_TRUE(form.OnSend()) << CStringA(frame->StatusText()).GetString();
    ASSERT_TRUE(H.PumpUntil([&] { return !global.IsFrameOpen(frame); })) << H.LogText();
    const std::vector<CPeerFrame> changes = Received(static_cast<int>(MsgTypes::TradeMaintRqstMsg));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Field("Action"), "C");
    EXPECT_EQ(changes.back().Field("Contra"), "GSCO");
    EXPECT_EQ(changes.back().Field("CommAmt"), "12.5") << "the record's commission";
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTradeUpdateItem* trade = global.Cache.FindTradeById(recordId);
        return trade != nullptr && trade->Contra == "GSCO";
    })) << H.LogText();
}

TEST_F(TradeMaintEndToEnd, MaintainOnAnOpenOrderClosesItThroughOrderMaintenance)
{
    CGlobal& global = *H.Global;
    CSingleMonitorFrame* monitor = OpenMonitorAfterLogin();
    ASSERT_NE(monitor, nullptr);
    CSingleMonitorView& view = *monitor->View();
    const COrderUpdateItem* open = SelectOpenOrder(*monitor);
    ASSERT_NE(open, nullptr) << H.LogText();
    const int recordId = open->RecordId;

    view.SendMessage(WM_COMMAND, MaintainCommand);
    auto* frame = dynamic_cast<COrderMaintFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the order maintenance window, not a stand-in";
    ASSERT_NE(frame->View, nullptr);
    COrderMaintView& form = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return form.KeptRecord != nullptr; })) << H.LogText();
    EXPECT_EQ(Received(static_cast<int>(MsgTypes::OrderRecordRqstMsg)).back().Field("RecordId"),
              std::to_string(recordId));
    EXPECT_EQ(form.Values.Qty, 100);
    EXPECT_EQ(form.Values.Leaves, 100);

    form.Values.Action = L"Close";
    form.UpdateData(FALSE);
    ASSERT_TRUE(form.OnSend()) << CStringA(frame->StatusText()).GetString();
    ASSERT_TRUE(H.PumpUntil([&] {
        const COrderUpdateItem* record = global.Cache.FindOrderByNumber(recordId);
        return record != nullptr && record->LvsQty == 0;
    })) << H.LogText();
    const std::vector<CPeerFrame> sent = Received(static_cast<int>(MsgTypes::OrderMaintRqstMsg));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Field("Status"), "16");
    EXPECT_EQ(sent.back().Field("LvsQty"), "0");
    EXPECT_EQ(sent.back().Field("Open"), "0");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->StatusText() == L"Order changed successfully"; }))
        << CStringA(frame->StatusText()).GetString();
}

// The Trader list of an account whose stations the program has not cached
// opens on the connect server's answer: the drop-down asks for the list and
// waits for it.
TEST_F(TradeMaintEndToEnd, TheOrderWindowsTraderDropDownWaitsForTheStationList)
{
    CGlobal& global = *H.Global;
    COrderMaintFrame* frame = MaintainAnOpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& form = *frame->View;
    CStringList* cached = nullptr;
    ASSERT_FALSE(global.Cache.m_mapStationLists.Lookup(L"DEMO-A1", cached) && cached != nullptr)
        << "the account's stations are cached already";
    const size_t asked = Received(static_cast<int>(MsgTypes::StationListRqstMsg)).size();
    form.TraderBox.ShowDropDown(TRUE);
    const size_t askedAfter = Received(static_cast<int>(MsgTypes::StationListRqstMsg)).size();
    std::vector<std::wstring> listed;
    for (int i = 0; i < form.TraderBox.GetCount(); ++i) {
        CString text;
        form.TraderBox.GetLBText(i, text);
        listed.push_back(text.GetString());
    }
    form.TraderBox.ShowDropDown(FALSE);
    EXPECT_EQ(askedAfter, asked + 1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"TRADER1"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"TRADER2"), listed.end());
    EXPECT_TRUE(form.TraderBox.GetCount() > 0 && listed.front().empty()) << "an empty entry first";
}

// The trade window's Trader list of an account whose stations are not
// cached opens on the connect server's answer, and the trade's trader
// stays chosen.
TEST_F(TradeMaintEndToEnd, TheTradeWindowsTraderDropDownWaitsForTheStationListAndKeepsTheTrader)
{
    CGlobal& global = *H.Global;
    CSingleMonitorFrame* monitor = OpenMonitorAfterLogin();
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(SelectFill(*monitor), nullptr) << H.LogText();
    monitor->View()->SendMessage(WM_COMMAND, MaintainCommand);
    auto* frame = dynamic_cast<CTradeMaintFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CTradeMaintView& form = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return form.KeptReply != nullptr; })) << H.LogText();
    CStringList* cached = nullptr;
    ASSERT_FALSE(global.Cache.m_mapStationLists.Lookup(L"DEMO-A1", cached) && cached != nullptr)
        << "the account's stations are cached already";
    CString trader;
    form.TraderBox.GetWindowText(trader);
    ASSERT_FALSE(trader.IsEmpty());
    const size_t asked = Received(static_cast<int>(MsgTypes::StationListRqstMsg)).size();
    form.TraderBox.ShowDropDown(TRUE);
    std::vector<std::wstring> listed;
    for (int i = 0; i < form.TraderBox.GetCount(); ++i) {
        CString text;
        form.TraderBox.GetLBText(i, text);
        listed.push_back(text.GetString());
    }
    CString after;
    form.TraderBox.GetWindowText(after);
    form.TraderBox.ShowDropDown(FALSE);
    EXPECT_EQ(Received(static_cast<int>(MsgTypes::StationListRqstMsg)).size(), asked + 1);
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"TRADER1"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"TRADER2"), listed.end());
    EXPECT_EQ(after, trader) << "the trade's trader stays chosen";
}

// In the order window, main Enter sends only from "&Send": Enter in the
// Quantity box sends nothing. The change keeps the record's other
// instructions apart as they were, without the cleared all-or-none.
TEST_F(TradeMaintEndToEnd, TheOrderWindowSendsOnEnterOnlyFromSendAndKeepsTheRecordsInstructions)
{
    CGlobal& global = *H.Global;
    COrderMaintFrame* frame = MaintainAnOpenOrder("G M N");
    ASSERT_NE(frame, nullptr);
    COrderMaintView& form = *frame->View;
    CWnd* aon = form.GetDlgItem(maintenance::IdOmAon);
    ASSERT_NE(aon, nullptr);
    ASSERT_EQ(aon->SendMessage(BM_GETCHECK), BST_CHECKED) << "the record's G";
    aon->SendMessage(BM_CLICK);
    ASSERT_EQ(aon->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    const auto sent = [&] { return Received(static_cast<int>(MsgTypes::OrderMaintRqstMsg)); };
    const size_t before = sent().size();

    for (const UINT id : {maintenance::IdOmQty, maintenance::IdOmSymbol, maintenance::IdOmLeaves,
                          maintenance::IdOmSolicited}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(FocusAndWait(form.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
        qel::gui::SimulateKeyStroke(VK_RETURN);
        qel::gui::PumpPending();
        ASSERT_TRUE(global.IsFrameOpen(frame));
    }
    ASSERT_TRUE(FocusAndWait(form.GetDlgItem(maintenance::IdOmSend)->GetSafeHwnd()));
    qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] {
        return sent().size() > before && frame->StatusText() == L"Order changed successfully";
    })) << H.LogText();
    const std::vector<CPeerFrame> changes = sent();
    // The server answers in order: by its answer to the Send button's
    // change it has every request sent before.
    ASSERT_EQ(changes.size(), before + 1) << "one change, from the Send button";
    EXPECT_EQ(changes.back().Field("ExecInst"), "M N");
}

TEST_F(TradeMaintEndToEnd, AnOrderRecordTheServerDoesNotHoldIsReportedRejected)
{
    CGlobal& global = *H.Global;
    ASSERT_NE(OpenMonitorAfterLogin(), nullptr);
    // The window opened for a record id the server never gave out.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    global.OpenOrderMaintenance(9999, CString(L"DEMO-A1"), 'E');
    auto* frame = dynamic_cast<COrderMaintFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(BoxShown(L"Order record request rejected.")) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    const std::vector<CPeerFrame> asked = Received(static_cast<int>(MsgTypes::OrderRecordRqstMsg));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().Field("RecordId"), "9999");
    EXPECT_EQ(asked.back().Field("Acct"), "DEMO-A1");
    EXPECT_EQ(asked.back().Field("Instrument"), "E");
    ASSERT_NE(frame->View, nullptr);
    EXPECT_EQ(frame->View->KeptRecord, nullptr) << "nothing to edit";
}

TEST_F(TradeMaintEndToEnd, ALostConnectServerClosesTheMaintenanceWindows)
{
    constexpr UINT TradeMaintenanceCommand = 32829;
    CGlobal& global = *H.Global;
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, TradeMaintenanceCommand);
    auto maintenanceOpen = [&] {
        for (POSITION pos = global.Frames.GetHeadPosition(); pos != nullptr;)
            if (dynamic_cast<CTradeMaintFrame*>(global.Frames.GetNext(pos)) != nullptr)
                return true;
        return false;
    };
    ASSERT_TRUE(maintenanceOpen());

    // Every connect server drops its links, so the session is lost whichever
    // server the program is on; the program may log in again at once.
    ASSERT_NE(LoggedInConnectServer(), nullptr);
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->DropConnections();
    EXPECT_TRUE(H.PumpUntil([&] { return !maintenanceOpen(); })) << "what it would change belongs to the lost session";
}

TEST_F(TradeMaintEndToEnd, TheSymbolsQuoteIsAskedOnceAndReleasedOnce)
{
    constexpr UINT TradeMaintenanceCommand = 32829;
    CGlobal& global = *H.Global;
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, TradeMaintenanceCommand);
    auto* frame = dynamic_cast<CTradeMaintFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CTradeMaintView& form = *frame->View;
    // The symbol typed, then Tab: the box's focus loss asks the quote.
    const HWND edit = ::GetDlgItem(form.SymbolBox.GetSafeHwnd(), 1001);
    ASSERT_NE(edit, nullptr);
    form.SymbolBox.SetWindowText(L"");
    ::SetFocus(edit);
    qel::gui::PumpPending();
    for (const wchar_t* key : {L"i", L"b", L"m"})
        qel::gui::SimulateKeyStroke(static_cast<UINT>(std::towupper(key[0])), 0, key);
    qel::gui::SimulateKeyStroke(VK_TAB, 0, L"\t");
    qel::gui::PumpPending();
    const auto asked = [&] { return trading_test::QuoteRequestsOf(Peers, frame->GetFrameId()); };
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto seen = asked();
        return !seen.empty() && seen.back().rfind("IBM", 0) == 0 && seen.back().find(" 0 0") != std::string::npos;
    })) << ::testing::PrintToString(asked()) << H.LogText();
    // The release's answer asks for nothing more.
    const auto seen = asked();
    qel::gui::PumpFor(1000);
    EXPECT_EQ(asked(), seen);
    EXPECT_EQ(seen.size(), 2u) << "one registration, one release: " << ::testing::PrintToString(seen);
}

} // namespace
