// The position summary's maintenance commands over a recording sender: the
// exercise's two trades, the exercise dialog's refusals, the average
// prices, the allocation's messages, the opening position requests and
// their rights, the fees and the visible orders of an account or group.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/trading/positions/PositionMaintDlgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

// Runs the view's commands with a sender that records instead of transmitting: OpenWithSender
// copies the fields of trade and opening position messages into `trades` and `openings`, which the
// tests then compare. Dialogs are answered through Global.ModalDialogHook or through hooks on the
// view, so no test waits for input.
class PositionMaintTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        // The rights these commands need. The tests take them away one at a time: clearing 0x10
        // blocks the exercise, clearing 0x4 the opening positions, and setting Features to 0 the
        // allocation and the group's cancel.
        Global.StationCfg.Features2 = 0x10 | 0x4;
        Global.StationCfg.Features = 0x4000 | (1u << 24);
    }
    // The sender captures the fixture, so the view may not send once the fixture is gone.
    CPositionSummaryView& OpenWithSender()
    {
        CPositionSummaryFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        view.MaintenanceSender = [this](CBaseMsg& msg) {
            if (auto* t = dynamic_cast<CTradeMaintRqstMsg*>(&msg))
                trades.push_back({t->Action, t->Sym, t->Acct, t->Side, t->Qty, t->ExecPrice, t->LmtPrice, t->OpenClose,
                                  t->PutCall, t->Instrument, t->Source, t->Flags, t->OrderTime});
            else if (auto* o = dynamic_cast<COpeningPositionMaintRqstMsg*>(&msg))
                openings.push_back({o->Acct, o->Sym, o->Instrument, o->Position, o->ClosePrice});
            // Noted for messages of any type, so this list can be longer than `trades` and
            // `openings` together.
            threadIds.push_back(msg.SourceThreadId);
        };
        return view;
    }
    // Sets the selection to exactly the named symbols: rows that do not match are deselected, and
    // rows without an item are never chosen. The account is not compared, so a symbol held in two
    // accounts selects both rows.
    static void Select(CPositionSummaryView& view, std::initializer_list<const char*> symbols)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            bool chosen = false;
            for (const char* s : symbols)
                chosen = chosen || (row != nullptr && row->Item != nullptr && row->Item->Sym == s);
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (chosen)
                list.SetSelectionMark(i);
        }
    }
    // The instrument is part of the key, so an option's row is found only when 'O' is passed; with
    // the default 'E' it would be missed.
    CPosRow* RowOf(CPositionSummaryView& view, const char* sym, const char* acct = "A1", wchar_t instrument = 'E')
    {
        return view.FindRow(CPosRowKey::ForPosition(CString(sym), CString(acct), instrument));
    }
    std::vector<CString> Boxes()
    {
        std::vector<CString> out;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            out.push_back(record.text);
        return out;
    }
    // Filled by position from the brace list in OpenWithSender, so the members have to keep that
    // order. Swapping two of the same type would still compile and mix up their values.
    struct Trade {
        char Action;
        CStringA Sym, Acct;
        char Side;
        int Qty;
        double ExecPrice, LmtPrice;
        char OpenClose, PutCall, Instrument, Source;
        int Flags;
        CStringA OrderTime;
    };
    struct Opening {
        CStringA Acct, Sym;
        char Instrument;
        int Position;
        double ClosePrice;
    };
    std::vector<Trade> trades;
    std::vector<Opening> openings;
    std::vector<int> threadIds;
    std::vector<CString> log;
};

TEST_F(PositionMaintTest, ExercisingCallsAndPutsSendsTheOptionSaleAndTheStockTrade)
{
    struct Case {
        char putCall;
        char stockSide;
    };
    // Exercising a call buys the stock and exercising a put sells it; the option itself is sold in
    // both cases.
    for (const Case c : {Case{'C', 'B'}, Case{'P', 'S'}}) {
        SCOPED_TRACE(c.putCall);
        trades.clear();
        Account("A1");
        const CString sym = c.putCall == 'C' ? _T("IBM240119C50") : _T("IBM240119P50");
        Position("A1", CStringA(sym), 5, 'O');
        CQuoteInfo& quote = Quote(CStringA(sym));
        quote.Instrument = 'O';
        quote.Multiplier = 100;
        qel::quote::StrikePrice(quote) = 50;
        qel::quote::PutCall(quote) = c.putCall;
        qel::quote::Underlying(quote) = "IBM";
        qel::quote::ExpireDate(quote) = "20240119";
        CPositionSummaryView& view = OpenWithSender();
        CPosRow* row = RowOf(view, CStringA(sym), "A1", 'O');
        ASSERT_NE(row, nullptr);
        row->QuoteRecord = &quote;
        row->SymbolKey = sym;
        Select(view, {CStringA(sym)});
        int shown = 0;
        // Cancels any other dialog, so `shown` counts exercise dialogs alone.
        Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* exercise = dynamic_cast<CPsExerciseDlg*>(dialog);
            if (exercise == nullptr)
                return IDCANCEL;
            ++shown;
            EXPECT_EQ(exercise->m_max, 5);
            EXPECT_EQ(exercise->m_contracts, 5);
            // Lowered from the offered 5, so the quantities below show that the trades follow the
            // dialog's number and not the size of the position.
            exercise->m_contracts = 3;
            return IDOK;
        };
        view.SendMessage(WM_COMMAND, CPositionSummaryView::IdExercise);
        EXPECT_EQ(shown, 1);
        // Both trades have to be there before they are indexed. The option's comes first, then the
        // stock's.
        ASSERT_EQ(trades.size(), 2u);
        const Trade& option = trades[0];
        EXPECT_EQ(option.Action, 'A');
        EXPECT_EQ(option.Sym, CStringA(sym));
        EXPECT_EQ(option.Side, 'S');
        EXPECT_EQ(option.Qty, 3);
        // The option is closed at a price of 0, since the strike is paid or received in the stock
        // trade.
        EXPECT_EQ(option.ExecPrice, 0);
        EXPECT_EQ(option.OpenClose, 'C');
        EXPECT_EQ(option.PutCall, c.putCall);
        EXPECT_EQ(option.Instrument, 'O');
        EXPECT_EQ(option.Source, 'H');
        EXPECT_NE(option.Flags & 0x1000, 0);
        EXPECT_EQ(option.OrderTime.GetLength(), 14);
        const Trade& stock = trades[1];
        EXPECT_EQ(stock.Sym, "IBM");
        EXPECT_EQ(stock.Side, c.stockSide);
        // Contracts times the quote's multiplier: 3 * 100 = 300 shares, traded at the strike of
        // 50.
        EXPECT_EQ(stock.Qty, 300);
        EXPECT_EQ(stock.ExecPrice, 50);
        EXPECT_EQ(stock.LmtPrice, 50);
        EXPECT_EQ(stock.Instrument, 'E');
        EXPECT_EQ(stock.Acct, "A1");
        // The message carries the id of the frame the command came from.
        EXPECT_EQ(threadIds.back(), view.m_frame->GetFrameId());
        // Closes this pass's view before the next pass opens one for the put.
        Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
    }
}

TEST_F(PositionMaintTest, ExerciseNeedsItsRightALongOptionAndAConnection)
{
    Account("A1");
    Position("A1", "IBM240119C50", 5, 'O');
    Position("A1", "IBM240119C55", -2, 'O');
    CQuoteInfo& quote = Quote("IBM240119C50");
    quote.Multiplier = 100;
    CPositionSummaryView& view = OpenWithSender();
    RowOf(view, "IBM240119C50", "A1", 'O')->QuoteRecord = &quote;
    // Both rows share one quote, so the sign of the position is the only thing that can make their
    // results differ.
    RowOf(view, "IBM240119C55", "A1", 'O')->QuoteRecord = &quote;
    Select(view, {"IBM240119C50"});
    EXPECT_TRUE(view.IsMaintenanceEnabled(CPositionSummaryView::IdExercise));
    Select(view, {"IBM240119C55"});
    EXPECT_FALSE(view.IsMaintenanceEnabled(CPositionSummaryView::IdExercise)); // short
    Select(view, {"IBM240119C50"});
    Global.StationCfg.Features2 &= ~0x10u;
    EXPECT_FALSE(view.IsMaintenanceEnabled(CPositionSummaryView::IdExercise));
    int shown = 0;
    Global.ModalDialogHook = [&](CDialog*) -> INT_PTR {
        ++shown;
        return IDOK;
    };
    // The command re-tests its right: an accelerator bypasses the menu.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdExercise);
    EXPECT_EQ(shown, 0);

    // Without the connect server nothing goes out and nothing is logged.
    Global.StationCfg.Features2 |= 0x10;
    // An empty sender stands for a missing connection. The dialog still opens, which is why
    // `shown` goes to 1, but its OK leads to no log line.
    view.MaintenanceSender = nullptr;
    Global.ActivityLogHook = [this](const CString& line) { log.push_back(line); };
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdExercise);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PositionMaintTest, TheExerciseDialogRefusesNoneAndMoreThanThePosition)
{
    struct Case {
        const wchar_t* text;
        UINT refusal;
        int contracts;
    };
    // With a position of 5, empty text, text that is no number, zero and negative numbers get the
    // first message, and 6 the second. Exactly 5 is accepted, and blanks around a number are
    // ignored.
    const Case cases[] = {{L"", 6479, 0}, {L"0", 6479, 0}, {L"-1", 6479, 0}, {L"x", 6479, 0},
                          {L"6", 6481, 0}, {L"5", 0, 5}, {L" 3 ", 0, 3}};
    for (const Case& c : cases) {
        int contracts = 0;
        // Returns the string id of the refusal, or 0 when the text is accepted. The count is
        // written only on acceptance, so refused texts leave it at 0.
        EXPECT_EQ(CPsExerciseDlg::Refusal(c.text, 5, contracts), c.refusal) << CStringA(c.text).GetString();
        EXPECT_EQ(contracts, c.contracts);
    }
    EXPECT_EQ(LoadResString(6479), _T("Please enter number of contracts to exercise."));
    EXPECT_EQ(LoadResString(6481), _T("Number of contracts to exercise cannot exceed position."));
}

TEST_F(PositionMaintTest, AveragePricesOfTheSelectedRows)
{
    struct Case {
        const char *longSym, *shortSym;
        int shortQty;
        double shortPrice;
        const wchar_t *buy, *sell, *net;
    };
    // The net price is the money paid less the money received, divided by the net shares: (100 *
    // 10 - 50 * 12) / (100 - 50) = 8. In the second case the net shares are 0 and cannot divide,
    // and the result is the difference of the two prices, 10 - 12 = -2.
    const Case cases[] = {{"IBM", "MSFT", -50, 12, L"100 @ 10.0000", L"50 @ 12.0000", L"8.0000"},
                          {"DELL", "AAPL", -100, 12, L"100 @ 10.0000", L"100 @ 12.0000", L"-2.0000"}};
    for (const Case& c : cases) {
        Account("A1");
        // The first pass's positions are not removed, so the second uses other symbols and Select
        // picks just its own pair.
        Position("A1", c.longSym, 100).PosAvgPrice = 10;
        Position("A1", c.shortSym, c.shortQty).PosAvgPrice = c.shortPrice;
        CPositionSummaryView& view = OpenWithSender();
        Select(view, {c.longSym, c.shortSym});
        CString buy, sell, net;
        // Starts as true so that the check below fails if the dialog never came up to set it.
        bool approximate = true;
        Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            if (auto* prices = dynamic_cast<CPsAvgPriceDlg*>(dialog)) {
                buy = prices->m_buyText;
                sell = prices->m_sellText;
                net = prices->m_netText;
                approximate = prices->m_approximate;
            }
            return IDOK;
        };
        view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAveragePrices);
        EXPECT_EQ(buy, c.buy);
        EXPECT_EQ(sell, c.sell);
        EXPECT_EQ(net, c.net);
        EXPECT_FALSE(approximate);
        Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
    }
}

TEST_F(PositionMaintTest, AllocationNeedsEquityOrOptionRowsWithExecutions)
{
    Account("A1");
    Position("A1", "ESH4", 2, 'F');
    Position("A1", "IBM", 100);
    CPositionSummaryView& view = OpenWithSender();
    std::vector<std::size_t> handed;
    // Stands in for the allocation dialog. While it runs the frame points to the view that opened
    // it, and the pointer is null again once the command is done.
    view.AllocationRunner = [&](CWnd*, const std::vector<const CTradeUpdateItem*>& executions) {
        handed.push_back(executions.size());
        EXPECT_EQ(view.m_frame->AllocationDialog, &view);
    };
    // A future is neither equity nor option, so this selection is refused before executions are
    // looked at.
    Select(view, {"ESH4"});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAllocate);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("No valid positions selected for allocation.")});
    // The row is of the right kind now, but no trades are cached yet, so the executed quantity is
    // 0.
    Select(view, {"IBM"});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAllocate);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Total executed quantity is zero for the selected positions.")});
    EXPECT_TRUE(handed.empty());

    // Just the first trade counts: the second belongs to A2 while the selected row is A1's, and
    // the third has a quantity of 0. The runner is therefore handed one execution.
    for (const auto& [id, acct, qty] : {std::tuple{1, "A1", 100}, std::tuple{2, "A2", 50}, std::tuple{3, "A1", 0}}) {
        auto* trade = new CTradeUpdateItem;
        trade->RecordId = id;
        trade->Sym = "IBM";
        trade->Acct = acct;
        trade->Qty = qty;
        // Trades are kept in one map per instrument kind, so the index has to match the equity row
        // or the trade would not be found.
        Global.Cache.m_mapTrades[qel::cache::TradeMapIndex('E')].SetAt(id, trade);
    }
    qel::gui::ClearMessageBoxAnswers();
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAllocate);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(handed, std::vector<std::size_t>{1});
    EXPECT_EQ(view.m_frame->AllocationDialog, nullptr);
    // Without the allocation right the command does nothing.
    Global.StationCfg.Features = 0;
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAllocate);
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(PositionMaintTest, OpeningPositionsAreCreatedForHeldAccountsAndAdjustedFromTheRow)
{
    Account("A1");
    CPositionItemEx& ibm = Position("A1", "IBM", 100);
    ibm.OpeningPosition = 40;
    ibm.ClosePrice = 161.5;
    CPositionSummaryView& view = OpenWithSender();
    std::vector<CPositionSummaryView::COpeningPositionValues> asked;
    // Captured by reference in the editor below, so assigning a new account here changes what the
    // next call types in.
    CString typedAccount = _T("A1");
    view.OpeningPositionEditor = [&](CPositionSummaryView::COpeningPositionValues& values) {
        // Stored before the values are edited, so `asked` shows what the command filled in, not
        // what the editor returned.
        asked.push_back(values);
        // When an existing opening position is adjusted, the account, symbol and instrument stay
        // as the command set them; only position and price are changed.
        if (values.Create) {
            values.Account = typedAccount;
            values.Symbol = _T("MSFT");
            values.Instrument = _T("Options");
        }
        values.Position = 75;
        values.Price = 12.5;
        return true;
    };
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCreateOpeningPosition);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].Acct, "A1");
    EXPECT_EQ(openings[0].Sym, "MSFT");
    // The editor deals in words and the message in letters: "Options" is sent as 'O', and the
    // equity row below is offered as "Equity" and sent as 'E'.
    EXPECT_EQ(openings[0].Instrument, 'O');
    EXPECT_EQ(openings[0].Position, 75);
    EXPECT_EQ(openings[0].ClosePrice, 12.5);
    // An account the station does not hold: nothing is sent.
    typedAccount = _T("ZZ9");
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCreateOpeningPosition);
    EXPECT_EQ(openings.size(), 1u);

    Select(view, {"IBM"});
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAdjustOpeningPosition);
    // Three editor calls but one message so far: the unknown account was turned down after the
    // editor had closed, not before it opened.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[2].Create);
    EXPECT_EQ(asked[2].Account, _T("A1"));
    EXPECT_EQ(asked[2].Symbol, _T("IBM"));
    EXPECT_EQ(asked[2].Instrument, _T("Equity"));
    // Filled from the opening position of 40, not from the current 100, and the price from the
    // close.
    EXPECT_EQ(asked[2].Position, 40);
    EXPECT_EQ(asked[2].Price, 161.5);
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[1].Sym, "IBM");
    EXPECT_EQ(openings[1].Instrument, 'E');
    EXPECT_EQ(openings[1].Position, 75);

    // Both re-check the right.
    Global.StationCfg.Features2 &= ~0x4u;
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCreateOpeningPosition);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAdjustOpeningPosition);
    // The count has not moved, so the right is tested before the editor opens.
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(PositionMaintTest, FeesOkRecalculatesSavesTheFeesFileAndTellsTheWindows)
{
    Account("A1");
    Position("A1", "IBM", 100);
    CPositionSummaryView& view = OpenWithSender();
    int edits = 0;
    bool accept = false;
    view.CommRatesEditor = [&](CWnd*) {
        ++edits;
        // The rate changes even when the editor is cancelled, so the missing file after the first
        // call shows that saving depends on the returned value alone.
        Global.Settings.SecRate = 22.9;
        return accept;
    };
    const std::filesystem::path fees = m_folder / "$QelFees.dat";
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdFees);
    EXPECT_EQ(edits, 1);
    EXPECT_FALSE(std::filesystem::exists(fees));
    accept = true;
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdFees);
    EXPECT_EQ(edits, 2);
    EXPECT_TRUE(std::filesystem::exists(fees));
    // A super manager's station edits no fees.
    Global.StationType = _T('S');
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdFees);
    // The editor is not even opened, although `accept` is still true.
    EXPECT_EQ(edits, 2);
}

TEST_F(PositionMaintTest, CancelAllVisibleOfAnAccountOrGroupTouchesItsListedSymbolsOnly)
{
    Global.Cache.StationId = _T("TR7");
    Global.Settings.MultiCxlConfirm = true;
    std::vector<std::string> cancelled;
    // Records the id of each order message that would go out; the ids are the ones given to
    // OpenOrder below.
    Global.Cache.SendOrder = [&](COrderMsg& order) { cancelled.push_back(std::to_string(order.RecordId)); };
    const auto open = [&](int id, const char* sym, const char* acct) { OpenOrder(id, sym, acct, 'B'); };
    // Both accounts share one group, so the group's command reaches A2's orders while the
    // account's command does not.
    Account("A1").BoGroupId = "BO1";
    Account("A2").BoGroupId = "BO1";
    Position("A1", "IBM", 100);
    Position("A1", "MSFT", -50);
    Position("A2", "DELL", 10);
    open(1, "IBM", "A1");
    open(2, "MSFT", "A1");
    open(3, "AAPL", "A1"); // no row
    open(4, "DELL", "A2");
    CPositionSummaryView& view = OpenWithSender();
    Select(view, {"IBM"});

    // The question names the account; No cancels nothing.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    // One question covers the whole command, however many orders it would cancel.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCancelAccountOrders);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Are you sure you want to cancel the currently visible open A1 orders?"));
    EXPECT_EQ(boxes[0].caption, _T("Cancel All Open A1 Orders Confirmation"));
    EXPECT_TRUE(cancelled.empty());

    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCancelAccountOrders);
    // Sorted so that the comparison does not depend on the order in which the orders are visited.
    std::sort(cancelled.begin(), cancelled.end());
    // MSFT's order goes too although only IBM is selected: the selected row supplies the account,
    // not the symbols. AAPL's order 3 stays because the view has no row for it.
    EXPECT_EQ(cancelled, (std::vector<std::string>{"1", "2"}));

    // The group's command needs the group right and a group.
    cancelled.clear();
    CPosRow* ibm = RowOf(view, "IBM");
    ASSERT_NE(ibm, nullptr);
    EXPECT_EQ(ibm->BoGroup, _T("BO1"));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCancelBoGroupOrders);
    std::sort(cancelled.begin(), cancelled.end());
    // Order 4 joins through A2, which is in the same group; order 3 is still left alone, as no row
    // lists its symbol.
    EXPECT_EQ(cancelled, (std::vector<std::string>{"1", "2", "4"}));
    cancelled.clear();
    ibm->BoGroup.Empty();
    EXPECT_FALSE(view.IsMaintenanceEnabled(CPositionSummaryView::IdCancelBoGroupOrders));
    // Put back so that the next check can fail only because of the missing right.
    ibm->BoGroup = _T("BO1");
    Global.StationCfg.Features = 0;
    EXPECT_FALSE(view.IsMaintenanceEnabled(CPositionSummaryView::IdCancelBoGroupOrders));
    // The command tests the right for itself, so sending it past the disabled menu item cancels
    // nothing.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCancelBoGroupOrders);
    EXPECT_TRUE(cancelled.empty());
    qel::gui::ClearMessageBoxAnswers();
}

TEST(PositionOptionContract, ComesFromTheRecordOrElseFromTheSymbolText)
{
    struct Case {
        const char* what;
        const char* sym;
        // Decides which source is used: an underlying that differs from the symbol marks a record
        // with its own contract, while one equal to the symbol leaves the text to be parsed.
        const char* underlying; // the record's; nullptr: as a plain reply leaves it (its own symbol)
        double multiplier;
        const char* wantUnderlying;
        const char* wantExpiry;
        double wantStrike;
        char wantKind;
        int wantUnits;
    };
    // Text is read as root, six-digit date, C or P, and strike: AAPL240119C185 gives AAPL,
    // 20240119, a call and 185. If the root is missing or the date holds a letter, every contract
    // field stays empty. Units come from the record's multiplier when the record has a contract,
    // here 10; in the other cases a multiplier of 0 or 1 gives 100.
    const Case cases[] = {
        {"the record's contract", "XYZ1", "IBM", 10, "IBM", "20240315", 50, 'P', 10},
        {"a call from its text", "AAPL240119C185", nullptr, 0, "AAPL", "20240119", 185, 'C', 100},
        {"a put with a decimal strike", "SPY240216P470.5", nullptr, 0, "SPY", "20240216", 470.5, 'P', 100},
        {"a plain reply's multiplier of 1", "AAPL240119P185", nullptr, 1, "AAPL", "20240119", 185, 'P', 100},
        {"no contract in the text", "IBM", nullptr, 0, "", "", 0, 0, 100},
        {"a date that is not one", "AB24X119C185", nullptr, 0, "", "", 0, 0, 100},
        {"no root", "240119C185", nullptr, 0, "", "", 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteInfo quote;
        quote.Sym = c.sym;
        quote.Multiplier = c.multiplier;
        qel::quote::Underlying(quote) = c.underlying != nullptr ? c.underlying : c.sym;
        // Fills in the remaining contract fields only for a record with its own underlying, so the
        // other cases have nothing but the symbol to go by.
        if (c.underlying != nullptr) {
            qel::quote::ExpireDate(quote) = "20240315";
            qel::quote::StrikePrice(quote) = 50;
            qel::quote::PutCall(quote) = 'P';
        }
        const auto contract = CPositionSummaryView::OptionContractOf(quote);
        EXPECT_EQ(contract.Underlying, c.wantUnderlying);
        EXPECT_EQ(contract.Expiry, c.wantExpiry);
        EXPECT_DOUBLE_EQ(contract.Strike, c.wantStrike);
        EXPECT_EQ(contract.PutCall, c.wantKind);
        EXPECT_EQ(contract.Units, c.wantUnits);
    }
}

} // namespace
