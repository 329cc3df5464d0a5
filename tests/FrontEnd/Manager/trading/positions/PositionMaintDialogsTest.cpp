// The dialogs of the position summary's maintenance commands: the opening
// position dialog's checks, trimming and override question, the fees
// dialog's commission checks, the allocation dialog's original positions,
// and each reached from its command when no hook stands in for it.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/trading/positions/AdjOpgPosDlg.h"
#include "FrontEnd/Manager/trading/positions/CommRatesDlg.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"

#include <memory>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

using pstest::Grab;
using pstest::Press;

// Reading the records also empties them: the tests call this after each press and expect only the
// texts shown since the last call. A call that expects no box therefore also proves that no
// earlier one was left unread.
std::vector<CString> Boxes()
{
    std::vector<CString> out;
    for (const auto& record : qel::gui::TakeMessageBoxRecords())
        out.push_back(record.text);
    return out;
}

// FindRefusal is called without a window or a view, so the checks are tested on plain values. The
// first case has every field wrong and still gets the account's text, which pins the order:
// account, symbol, instrument, then price.
TEST(AdjOpgPosDlgChecks, RefuseInTheirOrderAndLetAZeroPositionPassWithAnyPrice)
{
    struct Case {
        const char* what;
        LPCTSTR account, symbol, instrument;
        int position;
        double price;
        LPCTSTR text; // nullptr: accepted
        UINT control;
    };
    // The price counts only when the position is not 0: 5 at 0 and -5 at -1 are refused, -5 at
    // 0.01 passes, and so does 0 at 0.
    const Case cases[] = {
        {"no account first", _T(""), _T(""), _T(""), 5, 0, _T("Please select an account."), CAdjOpgPosDlg::AccountCombo},
        {"no symbol", _T("A1"), _T(""), _T(""), 5, 0, _T("Please enter a symbol."), CAdjOpgPosDlg::SymbolEdit},
        {"no instrument", _T("A1"), _T("IBM"), _T(""), 5, 0, _T("Please enter an instrument."),
         CAdjOpgPosDlg::InstrumentCombo},
        {"a position at no price", _T("A1"), _T("IBM"), _T("Equity"), 5, 0,
         _T("Opening price must be greater than zero."), CAdjOpgPosDlg::PriceEdit},
        {"a short position at no price", _T("A1"), _T("IBM"), _T("Equity"), -5, -1,
         _T("Opening price must be greater than zero."), CAdjOpgPosDlg::PriceEdit},
        {"a short position priced", _T("A1"), _T("IBM"), _T("Equity"), -5, 0.01, nullptr, 0},
        {"no position at price 0", _T("A1"), _T("IBM"), _T("Futures"), 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAdjOpgPosDlg::CRefusal refusal;
        const bool refused =
            CAdjOpgPosDlg::FindRefusal(c.account, c.symbol, c.instrument, c.position, c.price, refusal);
        EXPECT_EQ(refused, c.text != nullptr);
        // An accepted entry promises nothing about the refusal's contents, so they are compared
        // only where a text is expected.
        if (c.text != nullptr) {
            EXPECT_EQ(refusal.text, CString(c.text));
            EXPECT_EQ(refusal.control, c.control);
        }
    }
}

// Shared by the dialog tests: it opens the position summary with the maintenance messages caught
// in a list instead of sent, so a test can check what a command would have asked for.
class PositionMaintDialogTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        // Both masks are assigned whole, not added to what the base fixture set, and that happens
        // before a test opens the window.
        Global.StationCfg.Features2 = 0x4;
        Global.StationCfg.Features = 0x4000;
    }
    // Called once the test's accounts and positions are in place. The sender it installs keeps a
    // pointer to the fixture, so the view must not send after the fixture is gone.
    CPositionSummaryView& OpenRecording()
    {
        CPositionSummaryFrame* frame = Open();
        // A fatal ASSERT works only in a function returning void, hence EXPECT here.
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        // Replaces the sending of every maintenance message. Opening position requests are copied
        // field by field, so a record does not depend on the message living on; other message
        // types are dropped without a trace.
        view.MaintenanceSender = [this](CBaseMsg& msg) {
            if (auto* o = dynamic_cast<COpeningPositionMaintRqstMsg*>(&msg))
                openings.push_back({o->Acct, o->Sym, o->Instrument, o->Position, o->ClosePrice});
        };
        return view;
    }
    // Filled by position from a braced list in the sender above, so the order of the fields here
    // must match the order there.
    struct Opening {
        CStringA Acct, Sym;
        char Instrument;
        int Position;
        double ClosePrice;
    };
    // In the order of sending, and never cleared within a test: the second command's request is
    // openings[1].
    std::vector<Opening> openings;
};

// Drives one dialog through three presses of OK: refused for its price, then stopped by the
// override question, then accepted for another instrument.
TEST_F(PositionMaintDialogTest, TheOpeningPositionDialogTrimsChecksAndAsksBeforeOverridingAnEntry)
{
    // Added in reverse, so that the account list checked below must come out sorted.
    Account("A2");
    Account("A1");
    Position("A1", "IBM", 100).OpeningPosition = 40;
    Position("A1", "MSFT", 10); // no opening position: nothing to override
    CPositionSummaryView& view = OpenRecording();
    EXPECT_EQ(qel::alloc::AccountNames(), (std::vector<CString>{_T("A1"), _T("A2")}));
    // An entry is found by account, symbol and instrument together, the symbol matched by case,
    // and only if the position has an opening quantity: IBM has 40, while MSFT's position of 10
    // alone is not enough.
    EXPECT_TRUE(CAdjOpgPosDlg::EntryExists(view, _T("A1"), _T("IBM"), _T("Equity")));
    EXPECT_FALSE(CAdjOpgPosDlg::EntryExists(view, _T("A1"), _T("IBM"), _T("Options")));
    EXPECT_FALSE(CAdjOpgPosDlg::EntryExists(view, _T("A1"), _T("ibm"), _T("Equity")));
    EXPECT_FALSE(CAdjOpgPosDlg::EntryExists(view, _T("A1"), _T("MSFT"), _T("Equity")));

    // Created modeless, so the test keeps control and can fill in fields and press buttons itself.
    // The view is set first, since OK looks up existing entries in it.
    CAdjOpgPosDlg dialog;
    dialog.m_view = &view;
    ASSERT_TRUE(dialog.Create(CAdjOpgPosDlg::IDD, nullptr));
    EXPECT_EQ(dialog.m_accountCombo.GetCount(), 2);
    EXPECT_EQ(dialog.m_instrumentCombo.GetCount(), 4);
    EXPECT_FALSE(dialog.m_accountEdit.IsWindowVisible());
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, _T("Create Opening Position"));

    dialog.m_accountCombo.SelectString(-1, _T("A1"));
    dialog.m_symbolEdit.SetWindowText(_T("  IBM "));
    dialog.m_instrumentCombo.SelectString(-1, _T("Equity"));
    // A short position of 25 at price 0 trips the price check, the last one, which shows that
    // account, symbol and instrument were accepted.
    dialog.m_positionEdit.SetWindowText(_T("-25"));
    dialog.m_priceEdit.SetWindowText(_T("0"));
    EXPECT_TRUE(Grab(dialog, "opening-position-dialog.png"));
    // Queued ahead of the press, because the message box comes up while OK is being handled.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Opening price must be greater than zero.")});
    // The fields reach the members even when OK is refused, the symbol already without its spaces.
    EXPECT_EQ(dialog.m_symbol, _T("IBM"));
    EXPECT_EQ(dialog.m_position, -25);

    dialog.m_priceEdit.SetWindowText(_T("12.5"));
    // Now the price passes and the existing entry for IBM in A1 raises the question. After No the
    // dialog stays open with its fields, and the test goes on using it.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Press(dialog, IDOK);
    const std::vector<CString> asked = Boxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], _T("Opening position already exists for IBM/A1 (Equity).\n\n")
                        _T("Do you want to override the existing values?"));
    // Another instrument is another entry: no question.
    dialog.m_instrumentCombo.SelectString(-1, _T("Options"));
    // No answer is queued, as no box may appear.
    Press(dialog, IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(dialog.m_instrument, _T("Options"));
    EXPECT_EQ(dialog.m_price, 12.5);
    // An accepted OK may already have closed the window, so it is destroyed only if it still
    // exists.
    if (dialog.GetSafeHwnd() != nullptr)
        dialog.DestroyWindow();
}

// A new entry starts with no account and no instrument chosen: OK refuses
// until the trader picks both, rather than taking the first of each list.
TEST_F(PositionMaintDialogTest, ANewOpeningPositionWaitsForTheTraderToPickAccountAndInstrument)
{
    Account("A1");
    Account("B2");
    CPositionSummaryView& view = OpenRecording();
    CAdjOpgPosDlg dialog;
    dialog.m_view = &view;
    ASSERT_TRUE(dialog.Create(CAdjOpgPosDlg::IDD, nullptr));
    EXPECT_EQ(dialog.m_accountCombo.GetCurSel(), CB_ERR);
    EXPECT_EQ(dialog.m_instrumentCombo.GetCurSel(), CB_ERR);
    EXPECT_TRUE(Grab(dialog, "opening-position-new.png"));
    // Symbol, position and price are all acceptable, 0 shares needing no price, so only the two
    // empty lists can cause a refusal.
    dialog.m_symbolEdit.SetWindowText(_T("IBM"));
    dialog.m_positionEdit.SetWindowText(_T("0"));
    dialog.m_priceEdit.SetWindowText(_T("0"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Please select an account.")});
    // With the account chosen, the next check in order answers.
    dialog.m_accountCombo.SelectString(-1, _T("B2"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Please enter an instrument.")});
    EXPECT_EQ(dialog.m_account, _T("B2"));
    if (dialog.GetSafeHwnd() != nullptr)
        dialog.DestroyWindow();
}

// Runs both commands up to the message they send. The hook plays the trader: it notes the values
// the dialog starts with, changes its members and returns OK without showing a window.
TEST_F(PositionMaintDialogTest, TheOpeningPositionCommandsRunTheDialogWithoutAHook)
{
    Account("A1");
    CPositionItemEx& ibm = Position("A1", "IBM", 100);
    ibm.OpeningPosition = 40;
    // The adjust dialog offers this as its price, as the comparison with 161.5 below shows.
    ibm.ClosePrice = 161.5;
    CPositionSummaryView& view = OpenRecording();
    std::vector<std::tuple<bool, CString, CString, CString, int, double>> shown;
    Global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CAdjOpgPosDlg*>(d);
        // A dialog of another type is cancelled, so it cannot pass for the expected one; the count
        // of shown dialogs then fails the test.
        if (dialog == nullptr)
            return IDCANCEL;
        shown.emplace_back(dialog->m_create, dialog->m_account, dialog->m_symbol, dialog->m_instrument,
                           dialog->m_position, dialog->m_price);
        EXPECT_EQ(dialog->m_view, &view);
        // Only a new entry chooses its account, symbol and instrument. When adjusting, they must
        // stay those of the selected row.
        if (dialog->m_create) {
            dialog->m_account = _T("A1");
            dialog->m_symbol = _T("SPY");
            dialog->m_instrument = _T("Futures");
        }
        dialog->m_position = 7;
        dialog->m_price = 3.25;
        return IDOK;
    };
    // SendMessage returns after the command has finished, so the results can be checked at once.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdCreateOpeningPosition);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(std::get<0>(shown[0]));
    EXPECT_TRUE(std::get<1>(shown[0]).IsEmpty());
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].Sym, "SPY");
    // The dialog works with the instrument's text, the message with its one-letter code: "Futures"
    // is sent as F.
    EXPECT_EQ(openings[0].Instrument, 'F');
    EXPECT_EQ(openings[0].Position, 7);
    EXPECT_EQ(openings[0].ClosePrice, 3.25);

    const CPosRow* row = view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'));
    ASSERT_NE(row, nullptr);
    // The command acts on the list's selection, so the row is selected at the index the view's
    // sort gave it.
    view.GetListCtrl().SetItemState(row->ListIndex, LVIS_SELECTED, LVIS_SELECTED);
    view.GetListCtrl().SetSelectionMark(row->ListIndex);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAdjustOpeningPosition);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::make_tuple(false, CString(_T("A1")), CString(_T("IBM")), CString(_T("Equity")), 40, 161.5));
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[1].Sym, "IBM");
    EXPECT_EQ(openings[1].Instrument, 'E');
    // The quantity sent is the new opening position itself, not the change: 7 in place of 40, not
    // -33.
    EXPECT_EQ(openings[1].Position, 7);
    // The hook refers to locals of this test, so it must be gone before they are.
    Global.ModalDialogHook = nullptr;
}

// The values stand in this order: SEC fee charged or not, its rate, equities commission, its unit,
// then futures, options and the minimum per order.
TEST(CommRatesDlgChecks, RefuseTheFirstBadValueInTheirOrder)
{
    using V = CCommRatesDlg::CValues;
    struct Case {
        const char* what;
        V values;
        LPCTSTR text; // nullptr: accepted
        UINT control;
    };
    // Zero is a valid amount, only negative ones are refused. A unit of -1 means nothing is
    // selected, while 0 is the first unit. With all five of these at -1 the equities commission is
    // named first, and a SEC rate of -3 matters only while the fee is charged.
    const Case cases[] = {
        {"all well", V{false, 0, 0.005, 0, 1.5, 0.75, 1}, nullptr, 0},
        {"equities first", V{false, 0, -1, -1, -1, -1, -1}, _T("Invalid equities commission."),
         CCommRatesDlg::EquityEdit},
        {"no unit", V{false, 0, 0, -1, 0, 0, 0}, _T("Please select an equities commission unit."),
         CCommRatesDlg::UnitCombo},
        {"futures", V{false, 0, 0, 1, -0.1, 0, 0}, _T("Invalid futures commission."), CCommRatesDlg::FutureEdit},
        {"options", V{false, 0, 0, 1, 0, -0.1, 0}, _T("Invalid options commission."), CCommRatesDlg::OptionsEdit},
        {"minimum", V{false, 0, 0, 1, 0, 0, -2}, _T("Invalid minimun per order."), CCommRatesDlg::MinimumEdit},
        {"SEC rate while charged", V{true, -3, 0, 1, 0, 0, 0}, _T("Invalid Sec Fee rate."), CCommRatesDlg::SecRateEdit},
        {"SEC rate not charged", V{false, -3, 0, 1, 0, 0, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString text;
        UINT control = 0;
        EXPECT_EQ(CCommRatesDlg::FindRefusal(c.values, text, control), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(text, CString(c.text));
            EXPECT_EQ(control, c.control);
        }
    }
}

// First works the dialog's own window, then runs the command with a hook to see the values arrive
// in the settings.
TEST_F(PositionMaintDialogTest, TheFeesDialogShowsTheScheduleAndStoresTheCommissionsOnOk)
{
    CPsFee fee;
    fee.Name = _T("*");
    fee.Billable = 0.002;
    fee.PctNotionalOver = 0.5;
    CCommRatesDlg dialog;
    dialog.m_values = {true, 22.9, 0.01, 1, 2, 0.65, 1};
    // The dialog holds pointers to the fee records, so the fee is declared before it and outlives
    // it.
    dialog.m_fees = {&fee};
    ASSERT_TRUE(dialog.Create(CCommRatesDlg::IDD, nullptr));
    ASSERT_EQ(dialog.m_list.GetItemCount(), 1);
    EXPECT_EQ(dialog.m_list.GetItemText(0, 0), _T("*"));
    // The billable rate is shown with its unit, the notional percentage as the bare number.
    EXPECT_EQ(dialog.m_list.GetItemText(0, 1), _T("0.002 /shr"));
    EXPECT_EQ(dialog.m_list.GetItemText(0, 6), _T("0.5"));
    // The unit is stored as its index in the list.
    EXPECT_EQ(dialog.m_unitCombo.GetCurSel(), 1);
    EXPECT_TRUE(dialog.m_secRateEdit.IsWindowEnabled());
    EXPECT_TRUE(Grab(dialog, "fees-dialog.png"));

    dialog.m_unitCombo.SetCurSel(-1);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Please select an equities commission unit.")});
    dialog.m_unitCombo.SetCurSel(0);
    dialog.m_futureEdit.SetWindowText(_T("3.5"));
    Press(dialog, IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(dialog.m_values.EquityCommUnit, 0);
    EXPECT_EQ(dialog.m_values.FutureComm, 3.5);
    // The refused press in between has not disturbed the values that were left alone.
    EXPECT_TRUE(dialog.m_values.SecFee);
    if (dialog.GetSafeHwnd() != nullptr)
        dialog.DestroyWindow();

    // "&Fees..." without a hook: OK stores the values in the settings.
    Account("A1");
    Position("A1", "IBM", 100);
    CPositionSummaryView& view = OpenRecording();
    Global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* rates = dynamic_cast<CCommRatesDlg*>(d);
        if (rates == nullptr)
            return IDCANCEL;
        // Changes members only, as an edit would; the command must copy them to the settings after
        // IDOK.
        rates->m_values.MinPerOrder = 4.5;
        rates->m_values.EquityCommUnit = 1;
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdFees);
    EXPECT_EQ(Global.Settings.MinPerOrder, 4.5);
    EXPECT_EQ(Global.Settings.EquityCommUnit, 1);
    Global.ModalDialogHook = nullptr;
}

// Executions are grouped by side and symbol into one row each, with shares summed, the price
// averaged and the destinations merged.
TEST_F(PositionMaintDialogTest, TheAllocationDialogGroupsTheExecutionsIntoOriginalPositions)
{
    // Owns the executions while the dialog keeps plain pointers, so it is declared first and
    // destroyed last. Growing the vector moves the owners, not the executions, so pointers already
    // handed out stay valid.
    std::vector<std::unique_ptr<CTradeUpdateItem>> trades;
    auto trade = [&](const char* sym, const char* acct, char side, int qty, double price, const char* dest,
                     int coverQty = 0, bool clear = true) {
        auto t = std::make_unique<CTradeUpdateItem>();
        t->Sym = sym;
        t->Acct = acct;
        t->Side = side;
        t->Qty = qty;
        t->ExecPrice = price;
        t->Dest = dest;
        t->CoverQty = coverQty;
        t->ClearFlag = clear;
        trades.push_back(std::move(t));
        return trades.back().get();
    };
    CNewAllocationDlg dialog;
    dialog.m_trades = {trade("IBM", "A1", 'B', 100, 10, "NSDQ"), trade("IBM", "A1", 'B', 100, 12, "ARCA"),
                       trade("IBM", "A1", 'S', 50, 11, "NSDQ"), trade("MSFT", "A1", 'B', 500, 2, "NSDQ", 200),
                       trade("AAPL", "A2", 'B', 10, 1, "NSDQ", 0, false)};
    // The split must come before the grouping: the MSFT buy of 500 with 200 to cover becomes a BUY
    // CVR of 200 and a BUY of 300.
    dialog.SplitBuyToCover();
    dialog.FillOriginalPositions();
    struct Want {
        LPCTSTR side, sym, dest;
        int qty;
        double avg;
    };
    // IBM's two buys give 200 shares at (100 * 10 + 100 * 12) / 200 = 11. They went to two
    // destinations, so the row shows MULTPL in place of either name. AAPL is missing because its
    // clear flag is off.
    const Want wanted[] = {{_T("BUY"), _T("IBM"), _T("MULTPL"), 200, 11},
                           {_T("SELL"), _T("IBM"), _T("NSDQ"), 50, 11},
                           {_T("BUY CVR"), _T("MSFT"), _T("NSDQ"), 200, 2},
                           {_T("BUY"), _T("MSFT"), _T("NSDQ"), 300, 2}};
    const auto& rows = dialog.OriginalPositions();
    ASSERT_EQ(rows.size(), std::size(wanted));
    for (const Want& w : wanted) {
        // Rows are looked up by side and symbol, so their order is left open.
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r->Side == w.side && r->Sym == w.sym;
        });
        ASSERT_NE(found, rows.end()) << CStringA(w.side).GetString() << " " << CStringA(w.sym).GetString();
        EXPECT_EQ((*found)->Destination, w.dest);
        EXPECT_EQ((*found)->Shares, w.qty);
        EXPECT_DOUBLE_EQ((*found)->AvgPrice, w.avg);
    }
    // The non-clearable trade counts once it is included.
    dialog.m_includeNonClearable = true;
    // Filling again rebuilds the list rather than adding to it: 5 rows, not 4 + 5.
    dialog.FillOriginalPositions();
    EXPECT_EQ(dialog.OriginalPositions().size(), 5u);

    // "Allocate..." without a hook runs the dialog with the kept executions.
    Account("A1");
    Position("A1", "IBM", 100);
    auto* cached = new CTradeUpdateItem;
    cached->RecordId = 1;
    cached->Sym = "IBM";
    cached->Acct = "A1";
    cached->Side = 'B';
    cached->Qty = 100;
    // Filed in the equities' map under its record id, where the command finds the executions of
    // the selected position.
    Global.Cache.m_mapTrades[qel::cache::TradeMapIndex('E')].SetAt(1, cached);
    CPositionSummaryView& view = OpenRecording();
    std::size_t handed = 0;
    Global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        if (auto* allocation = dynamic_cast<CNewAllocationDlg*>(d)) {
            handed = allocation->m_trades.size();
            EXPECT_EQ(allocation->m_owner, view.m_frame);
        }
        // Cancelled, since only what the dialog is handed matters here.
        return IDCANCEL;
    };
    const CPosRow* row = view.FindRow(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E'));
    ASSERT_NE(row, nullptr);
    view.GetListCtrl().SetItemState(row->ListIndex, LVIS_SELECTED, LVIS_SELECTED);
    view.GetListCtrl().SetSelectionMark(row->ListIndex);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdAllocate);
    // Just the cached execution: those above were given to a local dialog and never entered the
    // cache.
    EXPECT_EQ(handed, 1u);
    Global.ModalDialogHook = nullptr;
}

// One buy gives one original position and a total of 300 shares, but no new trades, so OK is
// disabled and only Cancel can be pressed.
TEST_F(PositionMaintDialogTest, TheAllocationDialogListsItsPositionsAndCannotSubmitWithoutNewTrades)
{
    // Lives on the stack and is declared before the dialog, which only points to it.
    CTradeUpdateItem buy;
    buy.Sym = "IBM";
    buy.Acct = "A1";
    buy.Side = 'B';
    buy.Qty = 300;
    buy.ExecPrice = 20;
    buy.Dest = "NSDQ";
    CNewAllocationDlg dialog;
    dialog.m_trades = {&buy};
    ASSERT_TRUE(dialog.Create(CNewAllocationDlg::IDD, nullptr));
    ASSERT_EQ(dialog.m_originalList.GetItemCount(), 1);
    EXPECT_EQ(dialog.m_originalList.GetItemText(0, 0), _T("BUY"));
    EXPECT_EQ(dialog.m_originalList.GetItemText(0, 6), _T("NSDQ"));
    CString total;
    dialog.GetDlgItemText(CNewAllocationDlg::TotalShares, total);
    EXPECT_EQ(total, _T("300"));
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_TRUE(Grab(dialog, "allocation-dialog.png"));
    dialog.DestroyWindow();
}

} // namespace
