// The stock watch against the peers after the demo login: "Watchlist" opens
// a list file, registers for alerts and news, asks for its symbols' quotes
// once, shows them live with the alert and news icons, and sends a hot key
// order and a row command's cancel that reach the peers.
#include "StockWatchFixture.h"

#include "../../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <sstream>

namespace {

using namespace stockwatch_test;

bool HasRegistration(const std::vector<CPeerFrame>& frames, const std::string& object, const std::string& types)
{
    for (const CPeerFrame& f : frames)
        if (f.Field("Objects") == object && f.Field("Types") == types && f.Field("Registering") == "1")
            return true;
    return false;
}

TEST_F(StockWatchWindow, ShowsALiveListWithAlertsAndTradesFromIt)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM"), _T("*Tech"), _T("~~~")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->View, nullptr);
    CStockWatchView& view = *frame->View;
    ASSERT_EQ(view.RowCount(), 4);
    EXPECT_TRUE(view.RowAt(2)->IsText);
    EXPECT_TRUE(view.RowAt(3)->Symbol.IsEmpty());

    // Alerts and news registered, and one level 1 request for both symbols.
    ASSERT_TRUE(H.PumpUntil([&] {
        const std::vector<CPeerFrame> registrations = QuoteFrames(MsgTypes::RegisterMsg);
        return HasRegistration(registrations, "-ALERT-", "90,167,181,190,193")
               && HasRegistration(registrations, "-NEWS-", "76");
    })) << ::testing::PrintToString(QuoteFrames(MsgTypes::RegisterMsg).size()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, _T("AAPL"))->Quote != nullptr && RowOf(view, _T("IBM"))->Quote != nullptr; }))
        << H.LogText();
    // The list asks for each symbol once. The cache answers a symbol whose
    // quote it holds already, so AAPL, which the session asks for itself
    // (DEMO-A2 holds it), leaves the list's request when that quote came
    // first.
    const std::string token = std::to_string(frame->GetFrameId());
    const auto requestsOf = [&](const std::string& symbol, bool listOnly) {
        std::vector<CPeerFrame> asked;
        for (const CPeerFrame& f : QuoteFrames(MsgTypes::QuoteRqstMsg)) {
            if (f.Field("Level") != "1" || f.Field("Registering") != "1"
                || (listOnly && f.Field("SourceThreadId") != token))
                continue;
            std::stringstream syms(f.Field("Syms"));
            for (std::string sym; std::getline(syms, sym, ',');)
                if (sym.substr(0, sym.find('@')) == symbol)
                    asked.push_back(f);
        }
        return asked;
    };
    EXPECT_LE(requestsOf("AAPL", true).size(), 1u);
    EXPECT_GE(requestsOf("AAPL", false).size(), 1u);
    const std::vector<CPeerFrame> ibm = requestsOf("IBM", true);
    ASSERT_EQ(ibm.size(), 1u);
    EXPECT_EQ(ibm[0].Field("TimeSalesType"), "q") << ibm[0].Text;
    EXPECT_EQ(ibm[0].Field("FundamentalData"), "1") << ibm[0].Text;

    // Live quotes: Last, Chg, Bid and Ask shown, and Last moves.
    CSwRow& aapl = *RowOf(view, _T("AAPL"));
    for (int column : {1, 2, 4, 5})
        EXPECT_FALSE(view.GetCellText(&aapl, column).IsEmpty()) << column;
    const CString firstLast = view.GetCellText(&aapl, 1);
    EXPECT_TRUE(H.PumpUntil([&] {
        frame->OnBlinkTimer();
        return view.GetCellText(&aapl, 1) != firstLast || view.GetCellText(RowOf(view, _T("IBM")), 1) != CString();
    }));

    // The headline's icon, and a halt from the alert cycle.
    ASSERT_TRUE(H.PumpUntil([&] { return aapl.News; })) << H.LogText();
    // A halt of the alert cycle: its symbol, dropped on the list, shows the
    // halt from the market status the alert left in the cache.
    CString haltedSymbol;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (POSITION pos = H.Global->Cache.m_mapMdxInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CMdxInfo* status = nullptr;
            H.Global->Cache.m_mapMdxInfo.GetNextAssoc(pos, key, status);
            // (LACK is listed on a feed the demo station lacks: its quote never comes.)
            if (status != nullptr && status->IsHalted() && !status->Symbol.IsEmpty()
                && status->Symbol != CString(_T("LACK")))
                haltedSymbol = status->Symbol;
        }
        return !haltedSymbol.IsEmpty();
    })) << H.LogText();
    EXPECT_EQ(view.AddDroppedSymbols({haltedSymbol}), 1);
    EXPECT_TRUE(H.PumpUntil([&] {
        const CSwRow* row = view.RowAt(view.RowCount() - 1);
        return row->Quote != nullptr && row->TradingStatus != 0;
    })) << CStringA(haltedSymbol).GetString();
    view.ColumnWidths[12] = 60;
    view.GetListCtrl().SetColumnWidth(12, 60);

    std::vector<CString> boxes;
    view.MessageBox = [&](const CString& text, UINT) {
        boxes.push_back(text);
        return IDYES;
    };
    H.Global->Settings.OrderConfirm = false;
    // A hot key buy of AAPL for a demo account reaches the peers and fills.
    const CString account = _T("DEMO-A2");
    const int before = H.Global->Cache.GetPositionQty("AAPL", account, 'E');
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& buy = hotKeys.AddRow(11001);
    buy.Qty = 10;
    buy.Account = account;
    Select(view, 0);
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    const bool sent = H.PumpUntil([&] {
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Sym") == "AAPL" && f.Field("Side") == "B" && f.Field("Qty") == "10"
                && f.Field("Tracking").rfind("Order(StockWatch-Hotkey)", 0) == 0)
                return true;
        return false;
    });
    hotKeys.Uninstall();
    EXPECT_TRUE(sent) << (boxes.empty() ? std::string() : std::string(CStringA(boxes[0]).GetString())) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        frame->OnCacheRecalculated();
        return H.Global->Cache.GetPositionQty("AAPL", account, 'E') == before + 10 && aapl.Position != nullptr;
    })) << H.LogText();
    view.ColumnWidths[26] = 60;
    view.GetListCtrl().SetColumnWidth(26, 60);
    EXPECT_NE(view.GetCellText(&aapl, 26), CString(_T("0")));

    // "Cancel All Selected", "Orders": an open order of AAPL goes.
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
    limit.SeqNo = 962;
    ASSERT_TRUE(H.Global->SendToServer(&limit));
    const auto openOrders = [&] { return H.Global->Cache.GetOpenOrderMap('E')->GetCount(); };
    // The one open order is the limit, listed under its server's record: the
    // hot key's order stays listed from its trade until its own filled
    // update, which may come in a later read.
    const auto onlyOpenOrder = [&]() -> const COrderUpdateItem* {
        CBaseCache::CStringMap<COrderUpdateItem>& open = *H.Global->Cache.GetOpenOrderMap('E');
        if (open.GetCount() != 1)
            return nullptr;
        CString key;
        COrderUpdateItem* order = nullptr;
        POSITION pos = open.GetStartPosition();
        open.GetNextAssoc(pos, key, order);
        return order;
    };
    const COrderUpdateItem* listed = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        listed = onlyOpenOrder();
        return listed != nullptr && listed->SeqNo == 962 && listed->RecordId > 0 && listed->LvsQty == 5;
    })) << openOrders() << H.LogText();
    const int limitRecord = listed->RecordId;
    const std::size_t ordersBefore = Peers.ReceivedOrders().size();
    H.Global->Settings.MultiCxlConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Select(view, 0);
    ASSERT_EQ(view.RowAt(0), &aapl);
    const std::size_t boxesBefore = boxes.size();
    view.SendMessage(WM_COMMAND, 32961);
    ASSERT_EQ(boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.back(), CString(_T("Are you sure you want to cancel all of the open orders for the selected symbols?")));
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; })) << H.LogText();
    // One request went, the limit's cancel.
    const std::vector<CPeerFrame> received = Peers.ReceivedOrders();
    EXPECT_EQ(received.size(), ordersBefore + 1) << H.LogText();
    std::vector<CPeerFrame> cancels;
    for (const CPeerFrame& f : received)
        if (f.Field("Reasons") == "4")
            cancels.push_back(f);
    ASSERT_EQ(cancels.size(), 1u) << H.LogText();
    EXPECT_EQ(cancels[0].Field("RecordId"), std::to_string(limitRecord)) << cancels[0].Text;

    // The window as it is drawn.
    frame->MoveWindow(20, 20, 880, 220);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->Active = true;
    Select(view, 1);
    view.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "stock-watch.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// A symbol whose price indication and order imbalance came from the alert
// cycle: Opg Bid and Opg Ask show the indication's opening prices; LRP Hi
// and LRP Lo, which no alert gave, stay empty rather than showing the
// imbalance's clearing and near prices.
TEST_F(StockWatchWindow, OpeningAndLrpCellsShowTheAlertPricesOfTheirKind)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_NE(frame->View, nullptr);
    CStockWatchView& view = *frame->View;
    CString indicated;
    const CMdxInfo* status = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (POSITION pos = H.Global->Cache.m_mapMdxInfo.GetStartPosition(); pos != nullptr;) {
            CString key;
            CMdxInfo* record = nullptr;
            H.Global->Cache.m_mapMdxInfo.GetNextAssoc(pos, key, record);
            // An indication whose bid and ask differ, so that a swap shows.
            if (record != nullptr && record->OpeningBid() > 0 && record->OpeningAsk() > record->OpeningBid()
                && record->PriceE > 0
                && record->PriceF > 0 && !record->Symbol.IsEmpty() && record->Symbol != CString(_T("LACK"))) {
                indicated = record->Symbol;
                status = record;
            }
        }
        return status != nullptr;
    })) << H.LogText();
    ASSERT_EQ(view.AddDroppedSymbols({indicated}), 1);
    CSwRow* row = view.RowAt(view.RowCount() - 1);
    ASSERT_TRUE(H.PumpUntil([&] { return row->Quote != nullptr && row->Mdx != nullptr; }))
        << CStringA(indicated).GetString();
    ASSERT_EQ(row->Mdx, status);
    const struct {
        int column;
        double price; // 0: the cell is empty
    } cells[] = {{22, status->OpeningBid()}, {23, status->OpeningAsk()}, {39, status->InfoPrice1}, {40, status->InfoPrice2}};
    for (const auto& cell : cells) {
        const CString expected = cell.price != 0 ? H.Global->FormatPriceEx(cell.price, view.Precision) : CString();
        EXPECT_EQ(std::string(CStringA(view.GetCellText(row, cell.column)).GetString()),
                  std::string(CStringA(expected).GetString()))
            << cell.column;
    }
    EXPECT_FALSE(view.GetCellText(row, 22).IsEmpty());
}

// An exchange alert touches the rows of its symbol listed on its exchange
// only: the same symbol's alert from another exchange leaves the row as it
// was.
TEST_F(StockWatchWindow, AnExchangeAlertTouchesOnlyTheRowsOfItsExchange)
{
    CStockWatchFrame* frame = OpenOnList({_T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CSwRow& row = *view.RowAt(0);
    ASSERT_TRUE(H.PumpUntil([&] { return row.Quote != nullptr; })) << H.LogText();
    const CString exchange = H.Global->GetRecordExchange(row.Quote, false);
    ASSERT_FALSE(exchange.IsEmpty());
    CAlert2Msg alert;
    alert.MsgType = static_cast<int>(MsgTypes::Alert2Msg);
    alert.Sym = "IBM";
    alert.SourceCode = 127;
    alert.FlagBytes[0] = 4 << 2; // no open / no resume
    const WORD before = row.TradingStatus;
    ASSERT_NE(before, 4);
    alert.Text1 = CStringA(exchange + _T("X"));
    frame->OnUpdateMsg(&alert, 0);
    EXPECT_EQ(row.TradingStatus, before) << "another exchange's alert";
    alert.Text1 = CStringA(exchange);
    frame->OnUpdateMsg(&alert, 0);
    EXPECT_EQ(row.TradingStatus, 4);
}

} // namespace

// A spread row takes its direction from the spread's live value: both the
// change mark and the open-change mark, so that row highlighting based on
// "Open Chg" colours it as it does a symbol row.
TEST_F(StockWatchWindow, ASpreadRowTakesBothDirectionMarksFromItsSpread)
{
    {
        CStdioFile file(CString((H.Folder + "/$QelSpreads.dat").c_str()),
                        CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode);
        file.WriteString(L"AAPL-IBM,AAPL,IBM,1,1,0,0,0,2,0,0,0\n");
    }
    H.Global->Cache.LoadSpreadSymbols();
    CStockWatchFrame* frame = OpenOnList({_T("AAPL-IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CSwRow& row = *view.RowAt(0);
    ASSERT_TRUE(row.IsSpread);
    ASSERT_TRUE(H.PumpUntil([&] { return row.Spread != nullptr && (row.DirChg == 'U' || row.DirChg == 'D'); }))
        << H.LogText();
    EXPECT_EQ(row.DirOpnChg, row.DirChg);

    view.Settings.HiliteType = 2; // Row
    view.Settings.Hilite = 3;     // Text
    view.Settings.BasedOn = 22;   // Open Chg
    COLORREF background = view.Settings.FirstColor;
    const COLORREF expected = row.DirChg == 'U' ? view.Settings.PosColor : view.Settings.NegColor;
    EXPECT_EQ(view.GetCellColors(&row, 1, background), expected);
}
