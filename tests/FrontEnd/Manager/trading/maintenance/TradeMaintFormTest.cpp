// The trade maintenance form: the checks of "&Send" in their order, the
// request of the form's values, the unchanged change, the replies, the
// saved defaults and the contra lists.
#include "MaintenanceFixture.h"

#include "FrontEnd/Manager/trading/maintenance/TradeMaintSettingsDlg.h"

#include "../PeerWindowSupport.h"
#include "../../framework/FocusWait.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"

#include <fstream>
#include <memory>

// Declared by hand, so its parameter types must stay equal to the definition's or the test no
// longer links. The return value tells whether the text was an option symbol, and the four
// reference parameters carry the parts.
bool TradeMaintParseOptionSymbol(const CString& symbol, CString& underlying, CString& maturity, TCHAR& putCall,
                                 double& strike);

// The trade side words (framework/controls/GuiCodes.h, which cannot meet
// the protocol's enums in one file).
CString QelGuiTradeSideCodeToString(TCHAR code);
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text);

namespace {

using maintenance_test::TradeMaintWindow;
using TradeMaintForm = TradeMaintWindow;
using namespace maintenance;

// A new trade that passes every check.
void FillValid(CTradeMaintView& view)
{
    // The whole struct is reset before the fields are set, so nothing a former case spoiled
    // survives a second call. Only Values changes here; a test that needs the texts in the
    // controls calls UpdateData(FALSE) afterwards.
    CTradeMaintValues& v = view.Values;
    v = CTradeMaintValues();
    v.Trader = L"DEMO1";
    // The side is kept as an index into the Side box, not as a code, so it is looked up by its
    // label in the open form. A label missing from the list would give -1, the value the checks
    // report as no side.
    v.SideIndex = view.SideBox.FindStringExact(-1, QelGuiTradeSideCodeToString(_T('B')));
    v.Symbol = L"IBM";
    v.Qty = 100;
    v.CoverQty = 0;
    v.Price = L"10.5";
    v.Account = L"A1";
    v.Dest = L"NSDQ";
    v.CommSchedule = L"(Default)";
    v.Instrument = L"Equity";
    // Zero keeps the date checks switched on; with 1 the form skips them and the times below would
    // not matter.
    v.CurrentTime = 0;
    // Order and received time are equal, and the trade follows 100 seconds later. That satisfies
    // both date rules, trade not before order and order not before received, and shows that equal
    // order and received times pass.
    v.OrderDate = v.OrderTime = v.RcvdDate = v.RcvdTime = 1'790'000'000;
    v.TradeDate = v.TradeTime = 1'790'000'100;
}

TEST_F(TradeMaintForm, TheChecksRunInTheirOrderWithTheirFocus)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // One broken form: how to break the valid values, the message expected for it, and the control
    // that should get the focus.
    struct Case {
        std::function<void(CTradeMaintValues&)> spoil;
        const wchar_t* message;
        unsigned focus;
    };
    // The first three rows break two fields at once and expect the message of the earlier check,
    // which is what pins the order. Options alone asks for OPEN or CLOSE; only with OPEN filled in
    // does the COVERED question come. In the last row the received time lies 50 seconds after the
    // order but still 50 before the trade, so just the order and received rule is broken.
    const Case cases[] = {
        {[](CTradeMaintValues& v) { v.Trader.Empty(); v.Symbol.Empty(); }, L"Please select a trader", IdTrader},
        {[](CTradeMaintValues& v) { v.SideIndex = -1; v.Symbol.Empty(); }, L"Please select a side", IdSide},
        {[](CTradeMaintValues& v) { v.Symbol.Empty(); v.Qty = 0; }, L"Please enter a symbol", IdSymbol},
        {[](CTradeMaintValues& v) { v.Qty = 0; }, L"Please enter a quantity", IdQty},
        {[](CTradeMaintValues& v) { v.CoverQty = 101; }, L"Invalid cover quantity", IdCoverQty},
        {[](CTradeMaintValues& v) { v.CoverQty = -1; }, L"Invalid cover quantity", IdCoverQty},
        {[](CTradeMaintValues& v) { v.Price.Empty(); }, L"Please enter a price", IdPrice},
        {[](CTradeMaintValues& v) { v.Price = L"abc"; }, L"Please enter a price", IdPrice},
        {[](CTradeMaintValues& v) { v.Account.Empty(); }, L"Please enter an account", IdAccount},
        {[](CTradeMaintValues& v) { v.Dest.Empty(); }, L"Please select a destination", IdDest},
        {[](CTradeMaintValues& v) { v.CommSchedule.Empty(); }, L"Please select a commission schedule", IdCommSchedule},
        {[](CTradeMaintValues& v) { v.SettAmount = -1; }, L"Settlement currency amount cannot be negative.", IdSettAmount},
        {[](CTradeMaintValues& v) { v.Instrument.Empty(); }, L"Please select an instrument", IdInstrument},
        {[](CTradeMaintValues& v) { v.Instrument = L"Options"; }, L"Please select OPEN or CLOSE", IdOpenClose},
        {[](CTradeMaintValues& v) { v.Instrument = L"Options"; v.OpenClose = L"OPEN"; },
         L"Please select COVERED or UNCOVERED", IdCovered},
        {[](CTradeMaintValues& v) { v.TradeTime = v.OrderTime - 1; v.TradeDate = v.OrderDate - 1; },
         L"Trade date/time cannot be earlier than order date/time", IdTradeDate},
        {[](CTradeMaintValues& v) { v.RcvdDate = v.RcvdTime = v.OrderTime + 50; },
         L"Order date/time cannot be earlier than order received date/time", IdRcvdDate},
    };
    for (const Case& c : cases) {
        // Each row starts again from valid values, so its message can come only from its own
        // change.
        FillValid(view);
        c.spoil(view.Values);
        unsigned focus = 0;
        // CheckValues returns the message text, empty when the form passes, and reports the
        // control to focus through its reference parameter.
        EXPECT_EQ(view.CheckValues(focus), CString(c.message)) << qel::WideToUtf8(c.message);
        EXPECT_EQ(focus, c.focus) << qel::WideToUtf8(c.message);
    }
    FillValid(view);
    // The upper limit itself: 100 of 100 passes, while 101 of 100 is refused in the table above.
    view.Values.CoverQty = 100;
    unsigned focus = 0;
    EXPECT_TRUE(view.CheckValues(focus).IsEmpty()) << "a cover quantity equal to the quantity passes";
    // With the current time chosen, trade times of 0 lie far before the order time and would fail
    // the date check if it still ran.
    view.Values.CurrentTime = 1;
    view.Values.TradeTime = view.Values.TradeDate = 0;
    EXPECT_TRUE(view.CheckValues(focus).IsEmpty()) << "no date checks with the current time";
}

TEST_F(TradeMaintForm, AnAddSendsTheFormsValues)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    FillValid(view);
    // This puts the values into the controls. BuildRequest itself works from Values: the side,
    // cover quantity and liquidity set further down are never written to the controls and still
    // reach the request.
    view.UpdateData(FALSE);
    CTradeMaintRqstMsg request;
    ASSERT_TRUE(view.BuildRequest(request));
    EXPECT_EQ(request.Action, 'A');
    // The one price text fills both the limit and the execution price. 10.5 is exact in binary, so
    // a plain comparison is enough.
    EXPECT_EQ(request.LmtPrice, 10.5);
    EXPECT_EQ(request.ExecPrice, 10.5);
    EXPECT_EQ(request.PriceType, 5);
    EXPECT_EQ(request.Tif, 'D');
    // Tested with a mask, so other bits of Flags may change without breaking this line.
    EXPECT_NE(request.Flags & 0x1000, 0);
    EXPECT_EQ(request.Source, 'T');
    EXPECT_FALSE(request.EcnFee) << "a new trade sends EcnFee 0";
    EXPECT_EQ(request.Side, 'B');
    EXPECT_EQ(request.Instrument, 'E');
    EXPECT_TRUE(request.CommName.IsEmpty()) << "(Default) goes as no name";
    EXPECT_EQ(request.TradeTime.GetLength(), 14);

    // BOT CVR goes as a buy that covers its whole quantity.
    view.Values.SideIndex = view.SideBox.FindStringExact(-1, QelGuiTradeSideCodeToString(_T('C')));
    // An index of -1 would mean that the box does not list the label, and the request would then
    // be built without a side.
    ASSERT_GE(view.Values.SideIndex, 0);
    // The cover quantity is set to 0 on purpose: the 100 expected in the request must come from
    // Qty, not from this field.
    view.Values.CoverQty = 0;
    CTradeMaintRqstMsg cover;
    ASSERT_TRUE(view.BuildRequest(cover));
    EXPECT_EQ(cover.Side, 'B');
    EXPECT_EQ(cover.CoverQty, 100);
    EXPECT_NE(cover.Flags & 0x400, 0);
    EXPECT_FALSE(cover.CoverPos) << "the box held 0";

    // A text as typed in the Liquidity box, the one-letter code it should give, and the text that
    // should go out as the native value.
    struct Liq {
        const wchar_t* typed;
        char code;
        const char* native;
    };
    // A code letter and its full word give the same result, so both R and Remove send R. The match
    // is case-sensitive: a small r is no known entry, so the code stays 0 and the typed text goes
    // out unchanged as the native value.
    for (const Liq& l : {Liq{L"R", 'R', "R"}, Liq{L"Remove", 'R', "R"}, Liq{L"r", 0, "r"}, Liq{L"Opg Auction", 'O', "O"}}) {
        view.Values.Liquidity = l.typed;
        // A fresh request for every text, so a code left from the previous pass cannot hide a
        // failure. That matters for the small r, which expects 0 right after two passes that gave
        // R.
        CTradeMaintRqstMsg request2;
        ASSERT_TRUE(view.BuildRequest(request2));
        EXPECT_EQ(request2.Liquidity, l.code) << qel::WideToUtf8(l.typed);
        EXPECT_EQ(request2.NativeLiq, CStringA(l.native)) << qel::WideToUtf8(l.typed);
    }
}

TEST_F(TradeMaintForm, TheSymbolBoxTakesTheSentSymbolIntoItsHistoryAndCompletesFromIt)
{
    // Completion and the NSDQ destination used by FillValid are set up before the form opens, so
    // both are in place while it is being built.
    H.Global->Settings.SymAutoComplete = true;
    trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").View = true;
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    frame->UpdateWindow();
    CStringList stations; // as the server lists them
    stations.AddTail(L"DEMO1");
    // The trader of FillValid is put in the list before UpdateData(FALSE) carries the values to
    // the controls.
    view.FillTradersFromList(stations);
    FillValid(view);
    view.UpdateData(FALSE);
    // Stands in for the form's yes or no question, so that OnSend goes on without waiting for a
    // user.
    view.Ask = [](const CString&) { return IDYES; };
    // No message box is expected. The queued answer lets one that does appear return, the clearing
    // below removes it if unused, and the loop then reports each recorded box as a failure with
    // its text.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnSend();
    qel::gui::ClearMessageBoxAnswers();
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << CStringA(box.text).GetString();
    ASSERT_EQ(view.SymbolBox.GetCount(), 1) << "sent or not, the symbol joins the history";
    CString first;
    view.SymbolBox.GetLBText(0, first);
    EXPECT_EQ(first, CString(L"IBM"));
    EXPECT_EQ(view.SymbolBox.GetCurSel(), 0);

    // Typed as a symbol: a plain key gives a capital, completed from the list.
    view.SymbolBox.SetWindowText(L"");
    ::SetFocus(::GetDlgItem(view.SymbolBox.GetSafeHwnd(), 1001));
    // The focus was given to child 1001, the id Windows gives the edit control inside a combo box,
    // since the keys must arrive there and not at the combo itself. Pending messages are handled
    // first so that the focus has settled before the key comes.
    qel::gui::PumpPending();
    // The key carries a small i as its text. IBM in the box therefore shows two things: the letter
    // was raised to a capital, and the rest came from the one history entry.
    qel::gui::SimulateKeyStroke('I', 0, L"i");
    qel::gui::PumpPending();
    EXPECT_EQ(std::wstring(TextOf(view.SymbolBox).GetString()), L"IBM");
}

TEST_F(TradeMaintForm, AnOptionSymbolGivesItsParts)
{
    // The expected parts count only where ok is true; the failing rows fill them with blanks and
    // zeros.
    struct Case {
        const wchar_t* symbol;
        bool ok;
        const wchar_t* underlying;
        const wchar_t* maturity;
        TCHAR putCall;
        double strike;
    };
    // In the first row the trailing digit of XYZ1 is dropped for the underlying, 250117 gets the
    // century and becomes 20250117, C is the put/call letter, and 12500 divided by 1000 is the
    // strike 12.5. The failing rows have a letter in the date, a letter in the strike, and no
    // second part at all.
    const Case cases[] = {
        {L"XYZ1 250117C12500", true, L"XYZ", L"20250117", _T('C'), 12.5},
        {L"IBM 261218P150000", true, L"IBM", L"20261218", _T('P'), 150.0},
        {L"XYZ 25A117C12500", false, L"", L"", 0, 0},
        {L"XYZ 250117C12x00", false, L"", L"", 0, 0},
        {L"XYZ", false, L"", L"", 0, 0},
    };
    for (const Case& c : cases) {
        CString underlying, maturity;
        TCHAR putCall = 0;
        double strike = 0;
        EXPECT_EQ(TradeMaintParseOptionSymbol(c.symbol, underlying, maturity, putCall, strike), c.ok)
            << qel::WideToUtf8(c.symbol);
        // After a failed parse the outputs are not looked at, so the test sets no rule for what
        // they hold then.
        if (!c.ok)
            continue;
        EXPECT_EQ(underlying, CString(c.underlying));
        EXPECT_EQ(maturity, CString(c.maturity));
        EXPECT_EQ(putCall, c.putCall);
        EXPECT_DOUBLE_EQ(strike, c.strike);
    }
}

TEST_F(TradeMaintForm, TheLookedUpTradeFillsTheFormAndAnUnchangedChangeIsNotSent)
{
    // Opening with a record id gives the form of an existing trade, which waits for its record.
    // The blanks around the account are deliberate, for the trimming checked next.
    CTradeMaintFrame* frame = Open(7, " A1 ", 'E');
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Account, CString(L"A1")) << "trimmed";
    CTradeMaintView& view = *frame->View;

    // The reply comes back to this window only: its record id is not
    // compared with the one asked for.
    CTradeRecordRplyMsg other = Record(0);
    other.Qty = 50;
    frame->OnReplyMsg(&other);
    ASSERT_NE(view.KeptReply, nullptr) << "a record id of 0";
    EXPECT_EQ(view.Values.Qty, 50);

    // A second record replaces the first in the form, so the quantity of 50 shown above is gone.
    // Setting 50 again further down is therefore a real change.
    CTradeRecordRplyMsg reply = Record();
    frame->OnReplyMsg(&reply);
    ASSERT_NE(view.KeptReply, nullptr);
    EXPECT_EQ(view.Values.Symbol, CString(L"IBM"));
    EXPECT_EQ(view.Values.Price, CString(L"101.25"));
    EXPECT_EQ(view.Values.Liquidity, CString(L"Add"));
    EXPECT_EQ(view.Values.Billable, 1);
    CString action;
    view.ActionBox.GetWindowText(action);
    EXPECT_EQ(action, CString(L"Change"));

    std::vector<CString> asked;
    // Reads back what the record put into the controls, so the comparison with the kept record
    // runs on values that went through the form. Nothing may be lost or reformatted on that way,
    // or an untouched trade would count as changed.
    view.UpdateData(TRUE);
    CTradeMaintRqstMsg request;
    // Here a box is expected; the answer must be queued before BuildRequest shows it.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view.BuildRequest(request)) << "nothing changed";
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // Checked before back() is used, which is undefined on an empty list.
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.Find(L"No changes were made to original trade."), -1);

    // One differing field is enough for the request to be built.
    view.Values.Qty = 50;
    CTradeMaintRqstMsg changed;
    ASSERT_TRUE(view.BuildRequest(changed));
    EXPECT_EQ(changed.Action, 'C');
    EXPECT_EQ(changed.RecordId, 7) << "the record's identifiers copied";
    EXPECT_EQ(changed.Qty, 50);
    EXPECT_TRUE(changed.EcnFee) << "the looked-up trade's flag";
    EXPECT_EQ(changed.Source, 'M') << "the program runs in manager mode";

    // Without the connect server the status bar says nothing went.
    view.UpdateData(FALSE);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // A false result with no box at all is expected: the refusal shows in the status bar alone.
    EXPECT_FALSE(view.OnSend());
    qel::gui::ClearMessageBoxAnswers();
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << "a box: " << qel::WideToUtf8(box.text);
    EXPECT_EQ(frame->StatusText(), CString(L"Not connected to the server: nothing was sent."));
}

// The program maintains trades as a manager whatever the type of the
// station that logged in: a change goes with source 'M' and the
// originating trader, and "&Clear" puts that trader back.
TEST_F(TradeMaintForm, AChangeGoesAsTheManagerWhateverTheStationType)
{
    // Both traders are given on the command line before the form opens. They are typed in small
    // letters, while the request is expected to carry the originating one as BOSS1.
    H.Global->CmdLine.ParseParam(L"Pid:trader1", FALSE, FALSE);
    H.Global->CmdLine.ParseParam(L"OriginPid:boss1", FALSE, FALSE);
    CTradeMaintFrame* frame = OpenLookedUp();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    view.UpdateData(TRUE);
    // Without a difference from the looked-up trade BuildRequest would refuse, and the loop could
    // not test the source.
    view.Values.Qty = 50;
    // The type is changed while the form stays open, so a request that took its source from the
    // station would differ between the passes.
    for (const TCHAR type : {_T('T'), _T('S'), _T('M'), _T('X')}) {
        SCOPED_TRACE(static_cast<char>(type));
        H.Global->StationType = type; // as the login reply sets it
        CTradeMaintRqstMsg changed;
        ASSERT_TRUE(view.BuildRequest(changed));
        EXPECT_EQ(changed.Source, 'M');
        EXPECT_EQ(changed.OriginPid, CStringA("BOSS1"));
    }
}

TEST_F(TradeMaintForm, TheSymbolsQuoteRefreshesTheTitleAndTheOptionSeries)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'O');
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // The starting series is XYZ 20250117 C 125. Each later quote differs from it in expiry and
    // strike, so any part taken over is visible.
    CTradeRecordRplyMsg trade = Record();
    trade.Sym = "XYZ1";
    trade.Instrument = 'O';
    trade.Underlying = "XYZ";
    trade.Maturity = "20250117";
    trade.PutCall = 'C';
    trade.StrikePrice = 125;
    frame->OnReplyMsg(&trade);
    ASSERT_NE(view.KeptReply, nullptr);
    // Asks for the active document on every call, so the title is the one at that moment; without
    // a document it is empty.
    const auto title = [&] {
        CDocument* document = frame->GetActiveDocument();
        return document != nullptr ? document->GetTitle() : CString();
    };
    const CString before = title();
    // Builds a reply holding one option item. The item is created with new and handed to the
    // message, and nothing here deletes it. The reply itself is a temporary at each call, alive
    // until RequestQuotes has returned and destroyed right after.
    const auto reply = [](const char* sym, const char* underlying, const char* maturity, double strike) {
        auto* item = new CQuoteItem;
        item->Sym = sym;
        item->Exchange = 'O';
        item->Instrument = 'O';
        qel::quote::Underlying(*item) = underlying;
        qel::quote::ExpireDate(*item) = maturity;
        qel::quote::StrikePrice(*item) = strike;
        auto made = std::make_unique<CQuoteRplyMsg>();
        made->AddQuoteItem(item);
        return made;
    };
    // Joins the four parts into one text so that a single comparison covers them all;
    // std::to_string writes six decimals, so 125 appears as 125.000000.
    const auto series = [&] {
        return qel::WideToUtf8(view.Underlying + L" " + view.Maturity + L" " + CString(view.PutCall) + L" ")
            + std::to_string(view.Strike);
    };

    // Another symbol's quote changes nothing.
    frame->RequestQuotes(reply("ABC", "ABC", "20250221", 130).get());
    // The reply for ABC carried another expiry and strike, so both would show here if the symbol
    // were not compared first.
    EXPECT_EQ(series(), "XYZ 20250117 C 125.000000");
    EXPECT_EQ(title(), before);

    // The symbol's quote: the record's description and put/call, the item's
    // underlying, expiry and strike; a change sends them. (The record as the
    // cache holds it while the window is registered; the reply above dropped
    // the registration.)
    auto* record = new CQuoteInfo;
    record->Sym = "XYZ1";
    record->Description = L"XYZ Feb 25 130 Put";
    qel::quote::PutCall(*record) = 'P';
    // The key is the symbol, a dot and the exchange letter, matching the item's Sym XYZ1 and
    // Exchange O. The record has to be in the cache before the quote arrives, because the item
    // built above sets neither a description nor a put/call.
    H.Global->Cache.m_mapQuoteInfo.SetAt(CString(L"XYZ1.O"), record);
    frame->RequestQuotes(reply("XYZ1", "XYZ", "20250221", 130).get());
    // The date and the strike come from the item and the P from the cached record, so one line
    // proves that both sources were read.
    EXPECT_EQ(series(), "XYZ 20250221 P 130.000000");
    EXPECT_EQ(title(), CString(L"XYZ Feb 25 130 Put"));
    // The form's other values are read from the controls first, then the quantity is altered so
    // that the request counts as a change.
    view.UpdateData(TRUE);
    view.Values.Qty = 50;
    CTradeMaintRqstMsg changed;
    ASSERT_TRUE(view.BuildRequest(changed));
    EXPECT_EQ(std::string(changed.Underlying.GetString()) + " " + changed.Maturity.GetString() + " "
                  + changed.PutCall + " " + std::to_string(changed.StrikePrice),
              "XYZ 20250221 P 130.000000");

    // An item that names no series (no fields of an unknown symbol) keeps the
    // form's.
    frame->RequestQuotes(reply("XYZ1", "", "", 0).get());
    // Empty texts and a strike of 0 do not overwrite the parts taken from the quote before.
    EXPECT_EQ(series(), "XYZ 20250221 P 130.000000");
}

TEST_F(TradeMaintForm, RepliesShowTheirOutcome)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The form's own request type coming back, instead of a reply, stands for a rejection.
    CTradeMaintRqstMsg returned;
    frame->OnReplyMsg(&returned);
    EXPECT_EQ(frame->StatusText(), CString(L"Request rejected"));
    CTradeMaintRplyMsg failed;
    failed.Action = 'C';
    // The reject reason is what makes this a failure: the last reply of this test has the same
    // action and no reason, and it counts as a success.
    failed.AddRejectReason(MsgRejectReasons::NotFound);
    frame->OnReplyMsg(&failed);
    EXPECT_EQ(frame->StatusText(), CString(L"Failed changing trade"));
    CTradeMaintRplyMsg added;
    added.Action = 'A';
    frame->OnReplyMsg(&added);
    // Queued messages are handled before the frame is looked for, so a close that was only posted
    // would have taken effect and be noticed.
    qel::gui::PumpPending();
    EXPECT_EQ(frame->StatusText(), CString(L"Trade added successfully"));
    ASSERT_TRUE(H.Global->IsFrameOpen(frame)) << "an add keeps the window";
    // This reply comes last because it closes the window; the frame must not be used as a window
    // after it.
    CTradeMaintRplyMsg changed;
    changed.Action = 'C';
    frame->OnReplyMsg(&changed);
    qel::gui::PumpPending();
    EXPECT_FALSE(H.Global->IsFrameOpen(frame)) << "a change closes it";
}

TEST_F(TradeMaintForm, DefaultsRoundTripTheirFields)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    FillValid(view);
    // Blanked so that the saved line holds an empty field, which must read back as empty and not
    // shift the fields behind it.
    view.Values.Account.Empty();
    // The fields are stored in one line with commas between them, so a comma inside a text has to
    // be escaped; the backslash in the next value checks that such a character survives as well.
    view.Values.Acronym = L"ACR,ONE";
    view.Values.LocateBroker = L"LB\\1";
    view.Values.Currency = L"USD";
    view.Values.Liquidity = L"Add";
    view.Values.Carded = 1;
    view.Values.Contra = L"C1";
    view.Values.ContraBadge = L"B2";
    view.UpdateData(FALSE);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnSaveAsDefault();
    qel::gui::ClearMessageBoxAnswers();
    // A copy, because Values is reset and filled again below while v refers to the live struct.
    const CTradeMaintValues saved = view.Values;

    view.Values = CTradeMaintValues();
    view.LoadDefaults();
    view.UpdateData(TRUE);
    const CTradeMaintValues& v = view.Values;
    EXPECT_TRUE(v.Account.IsEmpty()) << "a blank field reads back empty";
    EXPECT_EQ(v.Trader, saved.Trader);
    EXPECT_EQ(v.Symbol, saved.Symbol);
    EXPECT_EQ(v.Price, saved.Price);
    EXPECT_EQ(v.Qty, saved.Qty);
    EXPECT_EQ(v.Acronym, CString(L"ACR,ONE")) << "a comma inside a text";
    EXPECT_EQ(v.LocateBroker, CString(L"LB\\1"));
    EXPECT_EQ(v.Currency, CString(L"USD"));
    EXPECT_EQ(v.Instrument, CString(L"Equity"));
    EXPECT_EQ(v.Carded, 1);
    EXPECT_EQ(v.Contra, CString(L"C1"));
    // This field was never set and stands next to two filled contra fields, so a value moved by
    // one place would show up here.
    EXPECT_TRUE(v.ContraFirm.IsEmpty());
    EXPECT_EQ(v.ContraBadge, CString(L"B2"));

    // A line written before the escapes reads as it did.
    view.ParseOtherDefaults(L"0,A1, ,4,0,200,MSFT,1.5,NSDQ,0,(Default),Add,20261231,093000,20261231,093000,AC,LB,Equity, , ,20261231,093000,USD,CAD");
    // In this line a single blank stands for an empty field. No trader name is in it, so Trader
    // must come out empty, while 200 arrives as the quantity and the closing CAD as the settlement
    // currency.
    EXPECT_EQ(view.Values.Account, CString(L"A1"));
    EXPECT_TRUE(view.Values.Trader.IsEmpty());
    EXPECT_EQ(view.Values.Qty, 200);
    EXPECT_EQ(view.Values.SettCurrency, CString(L"CAD"));
}

TEST_F(TradeMaintForm, ContraFileLinesAreUpperCasedAndTrimmed)
{
    const std::string path = H.Folder + "/contra.txt";
    {
        // The block ends the stream's life, which flushes and closes the file before the form
        // reads it.
        std::ofstream out(path);
        // Six lines that should give three entries: a number and name with blanks around them, an
        // empty line, a name in small letters, 400 characters without a comma, and a name long
        // enough to widen the drop-down.
        out << " 12 , goldman sachs \n\n7,ubs\n" << std::string(400, 'x') << "\n"
            << "3,morgan stanley smith barney international securities\n";
    }
    const CString& last = H.Global->LastStateIni;
    // The keys are written before the form opens, since the list is expected to be there as soon
    // as Open returns. FileOneField 0 means that a line holds two fields, the number and the name.
    WritePrivateProfileString(L"TradeMaint", L"LoadContra", L"1", last);
    WritePrivateProfileString(L"TradeMaint", L"FileOneField", L"0", last);
    WriteProfileValue(L"TradeMaint", L"ContraFile", qel::Utf8ToWide(path.c_str()), last);
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // Asked with count first, because the square brackets of a map insert a missing key. That
    // would turn a missing name into an entry and spoil the size checked below.
    ASSERT_EQ(view.ContraMap.count(L"GOLDMAN SACHS"), 1u);
    EXPECT_EQ(view.ContraMap[L"GOLDMAN SACHS"], CString(L"12"));
    EXPECT_GE(view.ContraBox.FindStringExact(-1, L"UBS"), 0);
    EXPECT_EQ(view.ContraMap.size(), 3u) << "an over-long line without a comma is no entry";
    CRect box;
    view.ContraBox.GetWindowRect(&box);
    EXPECT_GT(view.ContraBox.GetDroppedWidth(), box.Width()) << "the drop-down shows the longest name";
}

TEST_F(TradeMaintForm, TheFormIsDrawn)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'E');
    ASSERT_NE(frame, nullptr);
    CTradeMaintRqstMsg unused;
    CTradeRecordRplyMsg reply = Record();
    // The record is shown and the queued messages and paints are carried out before the picture is
    // taken, so that it holds a filled form.
    frame->OnReplyMsg(&reply);
    qel::gui::PumpPending();
    frame->View->UpdateWindow();
    // Checked is that the picture could be written, not what it shows.
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("trade-maintenance.png").c_str())));
}

TEST_F(TradeMaintForm, KeypadDigitsFillTheQuantity)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CWnd* qty = frame->View->GetDlgItem(IdQty);
    CWnd* price = frame->View->GetDlgItem(IdPrice);
    ASSERT_NE(qty, nullptr);
    ASSERT_NE(price, nullptr);
    CSettings& settings = H.Global->Settings;
    // The result tells whether the keypad handling took the digit; false leaves it to the control
    // that has the focus.
    const auto press = [&](CWnd& focus, int digit) { return PressKeypadDigit(*frame, focus, digit); };
    const auto text = [&] { return TextOf(*qty); };
    // With quick quantities off, a digit is entered as itself: 8 pressed in the Price box appears
    // as 8 in Quantity, and the focus moves there.
    settings.NumPadQty = true;
    settings.QuickOeQty = false;
    EXPECT_TRUE(press(*price, 8));
    EXPECT_EQ(text(), CString(L"8"));
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), qty->GetSafeHwnd());
    EXPECT_FALSE(press(*qty, 1)) << "typed normally in the Quantity box";
    // With quick quantities on, the digit picks a step instead of being typed, so the expected
    // text comes from the same lookup the program offers and not from a fixed number.
    settings.QuickOeQty = true;
    EXPECT_TRUE(press(*price, 2));
    EXPECT_EQ(text(), H.Global->GetQtyStepText(2, false));
    // QuickOeQty is still on here, which shows that NumPadQty alone decides whether a digit from
    // the Price box is taken at all.
    settings.NumPadQty = false;
    qty->SetWindowText(L"100");
    EXPECT_FALSE(press(*price, 2));
    EXPECT_EQ(text(), CString(L"100"));
    // The settings were changed in place in the shared object, so both are switched off again at
    // the end.
    settings.NumPadQty = settings.QuickOeQty = false;
}

TEST_F(TradeMaintForm, TheNumberPadsFillTheirBoxes)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // The pad button and the box it serves, whether the pad should allow decimals, how it is
    // closed, what is typed, and what the box should hold afterwards.
    struct Case {
        unsigned button, box;
        BOOL decimal;
        int answer;
        LPCTSTR typed, expected;
    };
    // The order counts: the last row cancels with 900 typed and expects the 500 that the first row
    // left in the Quantity box.
    const Case cases[] = {
        {IdQtyPad, IdQty, FALSE, IDOK, L"500", L"500"},
        {IdPricePad, IdPrice, TRUE, IDOK, L"12.25", L"12.25"},
        {IdCoverPad, IdCoverQty, FALSE, IDOK, L"300", L"300"},
        {IdQtyPad, IdQty, FALSE, IDCANCEL, L"900", L"500"},
    };
    for (const Case& c : cases) {
        // Neither TRUE nor FALSE, so if the pad never opens the comparison below fails instead of
        // passing by chance.
        BOOL decimal = -1;
        CRect anchor;
        // The hook takes the place of the modal loop: it receives the dialog, reads its setup,
        // puts in the text and returns the closing answer. A dialog of another class is cancelled.
        H.Global->ModalDialogHook = [&](CDialog* shown) {
            auto* pad = dynamic_cast<CNumpadDlg*>(shown);
            if (pad == nullptr)
                return IDCANCEL;
            decimal = pad->m_bDecimal;
            anchor = pad->m_rcAnchor;
            pad->m_strText = c.typed;
            return c.answer;
        };
        // SendMessage returns only after the click has been handled, so the hook has run by the
        // next line.
        view.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        // The hook refers to local variables of this pass and must be gone before they are.
        H.Global->ModalDialogHook = nullptr;
        EXPECT_EQ(decimal, c.decimal) << c.button;
        CRect box;
        view.GetDlgItem(static_cast<int>(c.box))->GetWindowRect(&box);
        EXPECT_EQ(anchor, box) << "the pad opens at its box";
        CString text;
        view.GetDlgItemText(static_cast<int>(c.box), text);
        EXPECT_EQ(text, CString(c.expected)) << c.button;
    }
}

} // namespace

// The form's enable rules hold from the next idle pass: the contra boxes
// follow "Carded", the date pickers "Current date/time" (the received ones
// only for an Add), Open/Close and Covered/Un the Options instrument.
TEST_F(TradeMaintForm, IdleEnablesTheControlsByTheirRules)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    ASSERT_TRUE(frame->IsWindowVisible());
    const auto enabled = [&](unsigned id) { return view.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; };
    const auto expectAll = [&](std::initializer_list<unsigned> ids, bool on, const char* when) {
        for (unsigned id : ids)
            EXPECT_EQ(enabled(id), on) << "control " << id << " " << when;
    };
    const auto contra = {IdContraFirm, IdContraBadge, IdContraAcronym};
    const auto dates = {IdTradeDate, IdTradeTime, IdOrderDate, IdOrderTime, IdRcvdDate, IdRcvdTime};
    const auto optionBoxes = {IdOpenClose, IdCovered};
    // The click changes only the check box; the idle pass called by hand afterwards is what
    // applies the enable rules.
    const auto click = [&](unsigned id) {
        view.GetDlgItem(static_cast<int>(id))->SendMessage(BM_CLICK);
        m_app.OnIdle(0);
    };
    // Selecting an entry from code sends no notification, so CBN_SELCHANGE is sent by hand as a
    // user's choice would cause it. The assertion inside leaves only this lambda, not the whole
    // test.
    const auto chooseInstrument = [&](LPCTSTR text) {
        ASSERT_GE(view.InstrumentBox.SelectString(-1, text), 0);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IdInstrument, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(view.InstrumentBox.GetSafeHwnd()));
        m_app.OnIdle(0);
    };

    chooseInstrument(_T("Equity"));
    // Both boxes must start cleared, since the clicks below toggle them and each expected state
    // depends on that start.
    ASSERT_NE(view.IsDlgButtonChecked(IdCarded), BST_CHECKED);
    ASSERT_NE(view.IsDlgButtonChecked(IdCurrentTime), BST_CHECKED);
    expectAll(contra, false, "without Carded");
    expectAll(dates, true, "without Current date/time");
    expectAll(optionBoxes, false, "for an equity");

    click(IdCarded);
    expectAll(contra, true, "with Carded");
    click(IdCarded);
    expectAll(contra, false, "with Carded cleared again");

    click(IdCurrentTime);
    expectAll(dates, false, "with Current date/time");
    click(IdCurrentTime);
    expectAll(dates, true, "with Current date/time cleared again");

    // Going from Equity to Options and on to Futures shows that the option boxes are switched on
    // and off again, not just set when the form opens.
    chooseInstrument(_T("Options"));
    expectAll(optionBoxes, true, "for an option");
    chooseInstrument(_T("Futures"));
    expectAll(optionBoxes, false, "for a future");
}

// An existing trade's form keeps the received pickers and the option boxes
// off whatever the instrument, since its Action is not Add and its
// Instrument box is disabled.
TEST_F(TradeMaintForm, IdleKeepsAnExistingTradesAddOnlyControlsOff)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'O');
    ASSERT_NE(frame, nullptr);
    CTradeRecordRplyMsg reply = Record();
    reply.Instrument = 'O';
    frame->OnReplyMsg(&reply);
    qel::gui::PumpPending();
    CTradeMaintView& view = *frame->View;
    m_app.OnIdle(0);
    // With the current time chosen every date picker would be off. Ruling that out first means
    // that the received pickers are off because the trade exists already, as the enabled trade and
    // order pickers below confirm.
    ASSERT_NE(view.IsDlgButtonChecked(IdCurrentTime), BST_CHECKED);
    for (unsigned id : {IdRcvdDate, IdRcvdTime, IdOpenClose, IdCovered})
        EXPECT_FALSE(view.GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << "control " << id;
    for (unsigned id : {IdTradeDate, IdOrderTime})
        EXPECT_TRUE(view.GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << "control " << id;
}

// The settings dialog opened from the form's Settings button: at its idle
// time "..." and "File has only one field" follow "Load Contra list from
// file".
TEST_F(TradeMaintForm, TheSettingsFileControlsFollowLoadContraAtIdle)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // One pair for each look: whether the browse button is enabled, then whether the one-field box
    // is.
    std::vector<std::pair<bool, bool>> seen;
    bool ran = false;
    H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CTradeMaintSettingsDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        ran = true;
        // The hook gets the dialog instead of a modal loop, so it creates the window itself,
        // without a loop, and destroys it again before returning.
        dialog->Create(TradeSettingsId, &view);
        const auto look = [&] {
            // A modal loop sends this message when it goes idle. No such loop runs here, so it is
            // sent by hand to make the dialog update its controls.
            dialog->SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
            seen.emplace_back(dialog->GetDlgItem(IdBrowse)->IsWindowEnabled() != FALSE,
                              dialog->GetDlgItem(IdOneField)->IsWindowEnabled() != FALSE);
        };
        look();
        dialog->GetDlgItem(IdLoadContra)->SendMessage(BM_CLICK);
        look();
        dialog->GetDlgItem(IdLoadContra)->SendMessage(BM_CLICK);
        look();
        dialog->DestroyWindow();
        return IDCANCEL;
    };
    view.GetDlgItem(IdSettings)->SendMessage(BM_CLICK);
    H.Global->ModalDialogHook = nullptr;
    // Without this a dialog that never opened would show only as an empty list in the comparison
    // below.
    ASSERT_TRUE(ran);
    const std::vector<std::pair<bool, bool>> expected{{false, false}, {true, true}, {false, false}};
    EXPECT_EQ(seen, expected);
}

namespace {

// The order-entry increments as the settings file gives them, read as the
// program reads them; the keys go again when the test ends.
class TradeMaintIncrements : public TradeMaintWindow {
protected:
    // The tests call this before Open, so the form finds the increments when it is built.
    void Write(LPCTSTR key, LPCTSTR value) { WriteGeneral(key, value); }
};

TEST_F(TradeMaintIncrements, TheSpinsUpArrowRaisesItsBoxAndTheDownArrowLowersIt)
{
    // The quantity increment serves the Quantity and the cover box alike; the price has its own.
    Write(L"QtyInc", L"200");
    Write(L"PriceInc", L"0.05");
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // The steps are up, up, down. With 200 the quantity goes 500, 700, 900, 700 and the cover 0,
    // 200, 400, 200; with 0.05 the price goes 10.5, 10.55, 10.6, 10.55, shown without a trailing
    // zero.
    struct Case {
        unsigned spin, box;
        const wchar_t* start;
        const wchar_t* up;
        const wchar_t* upTwice;
        const wchar_t* down;
    } const cases[] = {
        {IdQtySpin, IdQty, L"500", L"700", L"900", L"700"},
        {IdCoverSpin, IdCoverQty, L"0", L"200", L"400", L"200"},
        {IdPriceSpin, IdPrice, L"10.5", L"10.55", L"10.6", L"10.55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CWnd* spin = view.GetDlgItem(static_cast<int>(c.spin));
        CWnd* box = view.GetDlgItem(static_cast<int>(c.box));
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(box, nullptr);
        box->SetWindowText(c.start);
        ClickSpin(*spin, true);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.up);
        ClickSpin(*spin, true);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.upTwice);
        ClickSpin(*spin, false);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.down);
    }
    // A quantity does not step below 100.
    view.GetDlgItem(IdQty)->SetWindowText(L"150");
    // 150 less 200 would be -50, so the result is held at 100.
    ClickSpin(*view.GetDlgItem(IdQtySpin), false);
    EXPECT_EQ(std::wstring(TextOf(*view.GetDlgItem(IdQty)).GetString()), L"100");
}

TEST_F(TradeMaintIncrements, ThePriceStepsByTheIncrementOfItsKeyAndModifier)
{
    // Four different increments, so each result below tells which key was read: Up and Down use
    // PriceInc, Left and Right PriceIncLR, and Shift switches to the matching Shift key.
    Write(L"PriceInc", L"0.05");
    Write(L"PriceIncLR", L"0.5");
    Write(L"PriceIncShift", L"1");
    Write(L"PriceIncLRShift", L"2");
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CWnd& price = *frame->View->GetDlgItem(IdPrice);
    price.SetWindowText(L"10");
    ASSERT_TRUE(FocusAndWait(price.GetSafeHwnd()));
    // The steps add up, so their order matters: 10 + 0.05 is 10.05, + 0.5 is 10.55, + 1 is 11.55,
    // + 2 is 13.55, then - 0.5 gives 13.05 and - 1 gives 12.05.
    struct Step {
        UINT key, modifiers;
        const wchar_t* shown;
    } const steps[] = {
        {VK_UP, 0, L"10.05"},
        {VK_RIGHT, 0, L"10.55"},
        {VK_UP, qel::gui::kInputShift, L"11.55"},
        {VK_RIGHT, qel::gui::kInputShift, L"13.55"},
        {VK_LEFT, 0, L"13.05"},
        {VK_DOWN, qel::gui::kInputShift, L"12.05"},
    };
    for (const Step& s : steps) {
        qel::gui::SimulateKeyStroke(s.key, s.modifiers);
        qel::gui::PumpPending();
        EXPECT_EQ(std::wstring(TextOf(price).GetString()), s.shown) << s.key << " " << s.modifiers;
    }
}

TEST_F(TradeMaintForm, TheSettlementAmountTakesTwoDecimals)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CWnd& amount = *frame->View->GetDlgItem(IdSettAmount);
    amount.SetWindowText(L"");
    ASSERT_TRUE(FocusAndWait(amount.GetSafeHwnd()));
    for (const wchar_t* key : {L"1", L"2", L".", L"3", L"4", L"5"}) {
        // Digits have virtual key codes equal to their characters, but the code of a full stop is
        // that of the Delete key, so the decimal key is sent in its place.
        qel::gui::SimulateKeyStroke(static_cast<UINT>(key[0] == L'.' ? VK_DECIMAL : key[0]), 0, key);
        qel::gui::PumpPending();
    }
    EXPECT_EQ(std::wstring(TextOf(amount).GetString()), L"12.34") << "the third decimal is refused";
    // Reads the text back as a number, which shows that the refused digit is missing from the
    // value too.
    frame->View->UpdateData(TRUE);
    EXPECT_DOUBLE_EQ(frame->View->Values.SettAmount, 12.34);
}

// A choice by the Down key in a box of the form, as the user makes it; the
// control id that has the focus afterwards.
int FocusAfterChoice(CTradeMaintFrame& frame, unsigned id)
{
    // The result is -1 when the box does not exist, when nothing has the focus or when the key
    // chose no entry, so a focus that moved without a choice does not count. The id must belong to
    // a combo box, as the cast below takes it for one.
    CWnd* box = frame.View->GetDlgItem(static_cast<int>(id));
    if (box == nullptr)
        return -1;
    box->SetFocus();
    qel::gui::PumpPending();
    qel::gui::SimulateKeyStroke(VK_DOWN);
    qel::gui::PumpPending();
    const CWnd* focus = CWnd::GetFocus();
    return focus != nullptr && static_cast<CComboBox*>(box)->GetCurSel() >= 0 ? focus->GetDlgCtrlID() : -1;
}

TEST_F(TradeMaintForm, ChoosingASideMovesTheFocusOn)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FocusAfterChoice(*frame, IdSide), static_cast<int>(IdQty));
}

// A new trade lists only "Add": the existing one's "Change" and "Delete".
TEST_F(TradeMaintForm, ChoosingAnActionMovesTheFocusOn)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'E');
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FocusAfterChoice(*frame, IdAction), static_cast<int>(IdAccount));
}

TEST_F(TradeMaintForm, TheSavedDefaultsSymbolEntersTheHistory)
{
    // The key is spelled here as the form looks it up; with another spelling the defaults would
    // not be found. The line has to be written before Open, which reads it.
    WriteProfileValue(L"TradeMaint", L"OtherDefauts",
                      L"0, , ,0,0,200,MSFT,1.5, ,0,(Default), ,20261231,093000,20261231,093000,AC, ,Equity, , ,"
                      L"20261231,093000, , ",
                      L".\\$QelGlobal.ini");
    CTradeMaintFrame* frame = Open();
    // Emptied straight after opening and before the first assertion, so a failure below cannot
    // leave these defaults behind for other tests.
    WriteProfileValue(L"TradeMaint", L"OtherDefauts", L"", L".\\$QelGlobal.ini");
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    EXPECT_EQ(view.Values.Symbol, CString(L"MSFT"));
    ASSERT_EQ(view.SymbolBox.GetCount(), 1);
    CString first;
    view.SymbolBox.GetLBText(0, first);
    EXPECT_EQ(first, CString(L"MSFT"));
    ASSERT_GE(view.AcronymBox.GetCount(), 1);
    view.AcronymBox.GetLBText(0, first);
    EXPECT_EQ(first, CString(L"AC"));
}

// Which of the form's date pickers open their calendar on F4 (the enabled
// ones tried; the received date is the new trade's only).
std::vector<bool> CalendarsOpened(CTradeMaintView& view)
{
    // Disabled pickers are skipped, since they could not take the focus, so the result may hold
    // fewer than three entries.
    std::vector<bool> opened;
    CDateTimeCtrl* pickers[] = {&view.TradeDatePicker, &view.OrderDatePicker, &view.RcvdDatePicker};
    for (CDateTimeCtrl* picker : pickers) {
        if (!picker->IsWindowEnabled())
            continue;
        picker->SetFocus();
        qel::gui::PumpPending();
        qel::gui::SimulateKeyStroke(VK_F4);
        qel::gui::PumpPending();
        // The message returns the calendar's window handle, which is zero while no calendar is
        // open.
        opened.push_back(picker->SendMessage(DTM_GETMONTHCAL) != 0);
        // Closed before the next picker is tried, so that its answer does not depend on a calendar
        // still open.
        picker->CloseMonthCal();
        qel::gui::PumpPending();
    }
    return opened;
}

TEST_F(TradeMaintForm, TheDatePickersOfANewTradeOpenTheirCalendar)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const std::vector<bool> opened = CalendarsOpened(*frame->View);
    // If no picker was enabled, both sides of the comparison below would be empty and equal; this
    // keeps that from passing.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened, std::vector<bool>(opened.size(), true));
}

TEST_F(TradeMaintForm, TheDatePickersOfAnExistingTradeOpenNoCalendar)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'E');
    ASSERT_NE(frame, nullptr);
    const std::vector<bool> opened = CalendarsOpened(*frame->View);
    // Needed here as well: with no picker tried, the absence of a calendar would prove nothing.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened, std::vector<bool>(opened.size(), false));
}

// The three spins and the four plain edits are the program's own controls,
// with digits only in Sequence # and upper case in the other three.
TEST_F(TradeMaintForm, TheSpinsAndPlainEditsAreTheProgramsOwnControls)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // The cast succeeds only if the form has attached an object of that class to the control; a
    // plain window wrapper gives null.
    for (const unsigned id : {IdQtySpin, IdPriceSpin, IdCoverSpin})
        EXPECT_NE(dynamic_cast<CQelSpinButtonCtrl*>(view.GetDlgItem(static_cast<int>(id))), nullptr) << id;
    struct Case {
        unsigned id;
        DWORD style;
    } const edits[] = {{IdSeqNo, ES_NUMBER}, {IdLocateBroker, ES_UPPERCASE}, {IdCurrency, ES_UPPERCASE},
                       {IdSettCurrency, ES_UPPERCASE}};
    for (const Case& c : edits) {
        CWnd* edit = view.GetDlgItem(static_cast<int>(c.id));
        EXPECT_NE(dynamic_cast<CQelEdit*>(edit), nullptr) << c.id;
        ASSERT_NE(edit, nullptr);
        EXPECT_NE(edit->GetStyle() & c.style, 0u) << c.id;
    }
    // Each spin starts in the middle of its range.
    for (const unsigned id : {IdQtySpin, IdPriceSpin, IdCoverSpin})
        EXPECT_TRUE(InTheMiddleOfItsRange(*view.GetDlgItem(static_cast<int>(id)))) << id;
}

// The Instrument label and box stand one pixel left of the template's
// column, which the boxes above and below keep.
TEST_F(TradeMaintForm, TheInstrumentLabelAndBoxStandOnePixelLeft)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    // GetWindowRect answers in screen coordinates, so the result is moved into the form's own
    // before positions are compared.
    const auto left = [&](unsigned id) {
        CRect place;
        view.GetDlgItem(static_cast<int>(id))->GetWindowRect(&place);
        view.ScreenToClient(&place);
        return place.left;
    };
    // A rectangle in dialog units, converted to pixels by MapDialogRect for the font in use. Only
    // its left edge, 4 units, is used below.
    CRect labelColumn(4, 62, 62, 70);
    view.MapDialogRect(&labelColumn);
    EXPECT_EQ(left(IdInstrument), left(IdSide) - 1);
    EXPECT_EQ(left(IdInstrument), left(IdSeqNo) - 1);
    EXPECT_EQ(left(IdInstrumentLabel), labelColumn.left - 1);
}

// A window that counts its paints.
class PaintCounter : public CWnd {
public:
    int Paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The paint is counted and then passed on, so the label is still drawn and validated as
        // usual.
        if (message == WM_PAINT)
            ++Paints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A paint of part of the form draws the whole form again with its
// controls, once.
TEST_F(TradeMaintForm, APaintOfTheFormRedrawsItWholeOnce)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    PaintCounter label;
    ASSERT_TRUE(label.SubclassWindow(view.GetDlgItem(IdLocateLabel)->GetSafeHwnd()));
    // Paints still due from showing the window are carried out first, so that the count starts
    // from zero on a clean form.
    view.UpdateWindow();
    label.UpdateWindow();
    label.Paints = 0;
    // Only a corner of two by two pixels is made invalid. The label gets a paint only if the form
    // extends that to itself and its controls.
    view.InvalidateRect(CRect(0, 0, 2, 2), FALSE);
    view.UpdateWindow();
    EXPECT_EQ(label.Paints, 1);
    // If painting made the form invalid again, further paints would arrive here and raise the
    // count.
    qel::gui::PumpPending();
    EXPECT_EQ(label.Paints, 1) << "no paint after paint";
    // The label object ends with this function while the control lives on, so it has to be
    // detached first.
    label.UnsubclassWindow();
}

// The Trader drop-down lists the account's cached stations and adds no
// trader of its own; with no account it lists nothing.
TEST_F(TradeMaintForm, TheTraderDropDownListsTheCachedStationsOnly)
{
    // The stations are in the cache before the form opens and the drop-down asks for them. The
    // list expected below begins with an empty entry, followed by the two stations.
    CacheStations("A1", {"S1", "S2"});
    CTradeMaintFrame* frame = OpenLookedUp();
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    ASSERT_EQ(TextOf(view.AccountBox), CString(L"A1"));
    EXPECT_EQ(ListedOnDropDown(view.TraderBox), (std::vector<std::wstring>{L"", L"S1", L"S2"}));

    // The account is taken away while a trader is still selected, so the empty list also shows
    // that the current trader is not kept as an entry.
    view.AccountBox.SetCurSel(-1);
    view.TraderBox.SetCurSel(view.TraderBox.FindStringExact(-1, L"S2"));
    EXPECT_TRUE(ListedOnDropDown(view.TraderBox).empty());
}

// A looked-up trade at price 0 can be changed and deleted: the checks let
// the price pass, and the send goes as far as the missing connect server.
TEST_F(TradeMaintForm, ATradeAtPriceZeroCanBeChangedAndDeleted)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'E');
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    view.Ask = [](const CString&) { return IDYES; };
    CTradeRecordRplyMsg reply = Record();
    reply.ExecPrice = 0;
    frame->OnReplyMsg(&reply);
    ASSERT_NE(view.KeptReply, nullptr);
    EXPECT_TRUE(FitsItsTemplate(view, 308, 280));
    // The price appears as 0 and not as a blank, which matters because an empty price is refused
    // by the checks.
    EXPECT_EQ(TextOf(*view.GetDlgItem(IdPrice)), CString(L"0"));
    for (const wchar_t* action : {L"Change", L"Delete"}) {
        SCOPED_TRACE(qel::WideToUtf8(action));
        ASSERT_GE(view.ActionBox.SelectString(-1, action), 0);
        // The quantity is altered so that the change is not refused as one that changes nothing.
        view.GetDlgItem(IdQty)->SetWindowText(L"50");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(view.OnSend());
        qel::gui::ClearMessageBoxAnswers();
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            ADD_FAILURE() << "a box: " << qel::WideToUtf8(box.text);
        EXPECT_EQ(frame->StatusText(), CString(L"Not connected to the server: nothing was sent."));
    }
}

// A change or a delete of a looked-up trade carries the trade's own
// commission amount and flags, not the request's defaults.
TEST_F(TradeMaintForm, AChangeOrDeleteCarriesTheTradesCommission)
{
    CTradeMaintFrame* frame = Open(7, "A1", 'E');
    ASSERT_NE(frame, nullptr);
    CTradeMaintView& view = *frame->View;
    view.Ask = [](const CString&) { return IDYES; };
    CTradeRecordRplyMsg reply = Record();
    // Values set on the record, so that finding them in the request proves they were copied from
    // it.
    reply.CommAmt = 12.5;
    reply.TradeFlags = 0x40;
    frame->OnReplyMsg(&reply);
    ASSERT_NE(view.KeptReply, nullptr);
    for (const wchar_t* action : {L"Change", L"Delete"}) {
        SCOPED_TRACE(qel::WideToUtf8(action));
        ASSERT_GE(view.ActionBox.SelectString(-1, action), 0);
        view.GetDlgItem(IdQty)->SetWindowText(L"50");
        // Brings the chosen action and the new quantity from the controls into Values, from which
        // BuildRequest works.
        view.UpdateData(TRUE);
        CTradeMaintRqstMsg request;
        ASSERT_TRUE(view.BuildRequest(request));
        // The first letter of the action's label is its code: C for Change and D for Delete.
        EXPECT_EQ(request.Action, static_cast<char>(action[0]));
        EXPECT_EQ(request.CommAmt, 12.5);
        EXPECT_NE(request.Flags & 0x40, 0);
    }
}

// The window of a new trade takes exactly its form's size (a looked-up
// trade's above).
TEST_F(TradeMaintForm, TheWindowFitsTheForm)
{
    CTradeMaintFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(FitsItsTemplate(*frame->View, 308, 280));
}

} // namespace
