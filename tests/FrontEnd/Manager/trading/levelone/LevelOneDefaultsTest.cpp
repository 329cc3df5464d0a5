// The Level I form's defaults: the side, quantity and price the window's
// rules give from the position, the quantity units and the price keywords,
// and their application to the form of an open window.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Core/Convert.h"

#include <optional>

namespace {

// One row of the prefill table: a position, the order settings and quantity units it meets, and
// the side and quantity expected from them.
struct PrefillCase {
    const char* name;
    // Signed: above zero is long, below zero is short, and zero is flat, where flatPrice picks the
    // side instead.
    int position;
    // True expects the side that closes the position (SELL for a long, BUY for a short), false the
    // side that adds to it (BUY for a long, SSHRT for a short). Flat rows ignore it.
    bool qtyIsClose;
    // The sign changes the meaning. A positive qtyToClose is a percentage and a negative one a
    // fixed amount, so 25 of 300 gives 75 and -100 gives 100. A positive qtyToInc is a fixed
    // amount, while -1 fills up to the next multiple of qtyToOpen.
    int qtyToClose, qtyToInc, qtyToOpen;
    const wchar_t* flatPrice;
    // Zero means the unit is not set. The first one set, in this order, replaces the quantity
    // worked out from the position.
    int lotSize, lotSizeAlt, perSymbol;
    const wchar_t* side;
    // Empty means that no quantity is given at all, which is a different result from a quantity of
    // 0.
    std::optional<int> qty;
};

TEST(LevelOneDefaults, PositionPrefillGivesTheSideAndQuantityOfTheWindowsRules)
{
    // For the rows that add with -1, -250 needs 50 to reach 300, while 300 already is a multiple
    // of 100 and so gets a full 100 more. With a qtyToOpen of 0 there is no multiple to reach, so
    // the side comes without a quantity.
    const PrefillCase cases[] = {
        // Half of 300 rounded up to the lot, not above the position.
        {"long, close half", 300, true, 50, 0, 100, L"", 0, 0, 0, L"SELL", 200},
        {"long, close 25 percent", 300, true, 25, 0, 100, L"", 0, 0, 0, L"SELL", 75},
        {"long, close a fixed 100", 300, true, -100, 0, 100, L"", 0, 0, 0, L"SELL", 100},
        {"short, close", -300, true, -100, 0, 100, L"", 0, 0, 0, L"BUY", 100},
        {"short, add up to the next 100", -250, false, 0, -1, 100, L"", 0, 0, 0, L"SSHRT", 50},
        {"long, add a fixed 400", 300, false, 0, 400, 100, L"", 0, 0, 0, L"BUY", 400},
        {"long, on a multiple: the next one", 300, false, 0, -1, 100, L"", 0, 0, 0, L"BUY", 100},
        {"add by a QtyToOpen of 0: no quantity", 300, false, 0, -1, 0, L"", 0, 0, 0, L"BUY", std::nullopt},
        {"flat, Long", 0, true, 50, 0, 700, L"Long", 0, 0, 0, L"BUY", 700},
        {"flat, anything else", 0, true, 50, 0, 700, L"Short", 0, 0, 0, L"SSHRT", 700},
        {"the quantity unit wins", 300, true, 50, 0, 100, L"", 10, 0, 0, L"SELL", 10},
        {"the unit over the second unit and the table", 0, false, 0, 0, 100, L"Long", 10, 20, 30, L"BUY", 10},
        {"the second unit over the table", 0, false, 0, 0, 100, L"Long", 0, 20, 30, L"BUY", 20},
    };
    for (const PrefillCase& c : cases) {
        LevelOneOrderSettings settings;
        settings.QtyIsClose = c.qtyIsClose;
        settings.QtyToClose = c.qtyToClose;
        settings.QtyToInc = c.qtyToInc;
        settings.QtyToOpen = c.qtyToOpen;
        settings.FlatPrice = c.flatPrice;
        LevelOneQtyInputs inputs;
        inputs.Position = c.position;
        inputs.LotSize = c.lotSize;
        inputs.LotSizeAlt = c.lotSizeAlt;
        inputs.PerSymbolQty = c.perSymbol;
        // Rounding is on for the whole table; the first row shows it, where half of 300 is 150 and
        // becomes 200.
        inputs.RoundUp = true;
        const LevelOneSideQty got = LevelOnePositionPrefill(settings, inputs);
        EXPECT_EQ(got.Side, CString(c.side)) << c.name;
        // Both sides are optionals, so an expected empty quantity matches only an empty result and
        // a returned 0 would fail.
        EXPECT_EQ(got.Qty, c.qty) << c.name;
    }
}

// Here the side is given and the position's sign decides what it means: a side against the
// position uses QtyToClose, a side along with it uses QtyToInc.
TEST(LevelOneDefaults, DefaultQuantityClosesOrAddsByTheSide)
{
    LevelOneOrderSettings settings;
    settings.QtyToClose = 50;
    settings.QtyToInc = -1;
    settings.QtyToOpen = 100;
    LevelOneQtyInputs inputs;
    inputs.Position = 300;
    inputs.RoundUp = true;
    // Counts only when the last argument of the call is true; the calls that pass false ignore it
    // although it stays set.
    inputs.OpenerQty = 1234;
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("SELL"), false), 200) << "a sell closes a long";
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("BUY"), false), 100) << "a buy adds to it";
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("BUY"), true), 1234) << "the opener's quantity";
    // Half of 250 is 125, which rounds up to 200 for the closing buy. The short sale adds the 50
    // that are missing to 300.
    inputs.Position = -250;
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("BUY CVR"), false), 200) << "a buy closes a short";
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("SSHRT"), false), 50);
    inputs.Position = 0;
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("SELL"), false), 100) << "flat: QtyToOpen";
    // The unit replaces the percentage: the same SELL on 300 shares gave 200 above and now gives
    // 10.
    inputs.LotSize = 10;
    inputs.Position = 300;
    EXPECT_EQ(LevelOneDefaultQty(settings, inputs, _T("SELL"), false), 10);
}

// The fourth argument tells whether the symbol has opened. False reads the keywords and stop types
// from the pre-set, true from the order settings, and a text passed last replaces the keyword.
TEST(LevelOneDefaults, PriceKeywordsComeFromThePreSetUntilTheOpen)
{
    LevelOneOrderSettings settings;
    settings.BuyPrice = _T("(Ask)");
    // A non-zero increment is appended to the keyword, without a leading zero: (Ask) becomes
    // "(Ask) + .05".
    settings.BuyInc = 0.05;
    settings.SellPrice = _T("(Bid)");
    settings.BuyStp = 1;
    LevelOnePrePrices pre;
    pre.BuyPrice = _T("(YClo)");
    pre.SellPrice = _T("MKT");
    pre.SellStp = 2;

    LevelOnePricePrefill before = LevelOnePricePrefillFor(settings, pre, _T("BUY"), false, CString());
    EXPECT_EQ(before.Text, CString(_T("(YClo)")));
    EXPECT_EQ(before.StopType, 0);
    LevelOnePricePrefill after = LevelOnePricePrefillFor(settings, pre, _T("BUY"), true, CString());
    EXPECT_EQ(after.Text, CString(_T("(Ask) + .05")));
    EXPECT_EQ(after.StopType, 1);
    EXPECT_EQ(LevelOnePricePrefillFor(settings, pre, _T("SSHRT"), false, CString()).StopType, 2) << "not a buy: sell";
    EXPECT_EQ(LevelOnePricePrefillFor(settings, pre, _T("SELL"), true, _T("12.5")).Text, CString(_T("12.5")))
        << "the opener's price text";
    for (int stop : {1, 2, 5, 10})
        EXPECT_TRUE(LevelOneStopNeedsExtended(stop)) << stop;
    for (int stop : {0, 6, 9, -1})
        EXPECT_FALSE(LevelOneStopNeedsExtended(stop)) << stop;
}

TEST_F(LevelOneFormTest, AOneAccountBoxWinsOverTheWindowsDefault)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->DefAcct = _T("DEMO-A1");
    EXPECT_EQ(frame->DefaultAccount(CString(), CString()), CString()) << "no symbol, no account";
    EXPECT_EQ(frame->DefaultAccount(_T("ZZQX"), CString()), CString(_T("DEMO-A1")));
    CComboBox* accounts = Box(frame->Form(), IDC_L1_ACCOUNT);
    ASSERT_NE(accounts, nullptr);
    accounts->ResetContent();
    // With exactly one entry the box decides by itself, even for an empty symbol, which gave no
    // account before. The list is emptied first because a second entry would no longer be a single
    // choice.
    accounts->AddString(_T("DEMO-A2"));
    EXPECT_EQ(frame->DefaultAccount(_T("ZZQX"), CString()), CString(_T("DEMO-A2")));
    EXPECT_EQ(frame->DefaultAccount(CString(), CString()), CString(_T("DEMO-A2")));
}

TEST_F(LevelOneFormTest, AfterAClearASymbolChangePrefillsFromThePosition)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("ZZQX"))) << H.LogText();
    frame->OrderSettings.QtyToOpen = 700;
    frame->OrderSettings.FlatPrice = _T("Long");
    frame->OrderSettings.PriceDef = false;
    CLevelOneForm* form = frame->Form();
    // A marker that the settings above cannot produce, so a changed text proves that a prefill
    // ran.
    form->SetQtyText(_T("5"));

    frame->AccountSymbolDefaults(true, CString(), CString());
    EXPECT_EQ(form->GetQtyText(), CString(_T("5"))) << "not cleared: the quantity stays";
    // The flag works once: the next call prefills the quantity and resets it, so it has to be set
    // again before another clear can be tested.
    frame->Cleared = true;
    frame->AccountSymbolDefaults(true, CString(), CString());
    EXPECT_EQ(form->GetQtyText(), CString(_T("700"))) << "flat: QtyToOpen";
    EXPECT_FALSE(frame->Cleared);
    EXPECT_EQ(frame->BaseSymbol, CString(_T("ZZQX")));

    frame->PrefillFromPosition(true);
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY"))) << "flat with Long";
    frame->SymbolSet = false;
    form->SetQtyText(_T("1"));
    frame->PrefillFromPosition(true);
    EXPECT_EQ(form->GetQtyText(), CString(_T("1"))) << "nothing while no symbol is set";
}

TEST_F(LevelOneFormTest, ThePricePrefillFollowsTheOpenAndAStopTypeAsksForTheExtendedForm)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    AllowStopTypes();
    levelone_test::OpenNewWindowsCompact(*H.Global);
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.BuyPricePre = _T("(YClo)");
    settings.BuyStpPre = 0;
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.BuyStp = 0;
    frame->OrderSettings.PriceDef = true;
    frame->PriceAsNum = false;
    frame->LinkedPrice = 0;
    CQuoteInfo* record = frame->Row().Quote;
    ASSERT_NE(record, nullptr);
    // The test writes into the record the window itself reads, so the real open is kept here and
    // put back after the price checks.
    const double open = record->OpenPrice;

    // An open price of zero is what counts as "not open yet" and selects the pre-set keyword.
    record->OpenPrice = 0;
    frame->PrefillPrice(_T("BUY"));
    EXPECT_EQ(frame->Form()->GetPriceText(), CString(_T("(YClo)"))) << "before the open";
    record->OpenPrice = 101.25;
    frame->PrefillPrice(_T("BUY"));
    EXPECT_EQ(frame->Form()->GetPriceText(), CString(_T("(Ask)"))) << "after the open";
    // A non-zero linked price stops the prefill, so the text left by the BUY call stays although
    // the side is now SELL.
    frame->LinkedPrice = 99.5;
    frame->PrefillPrice(_T("SELL"));
    EXPECT_EQ(frame->Form()->GetPriceText(), CString(_T("(Ask)"))) << "a linked price is kept";
    frame->LinkedPrice = 0;

    // A stop type on the compact form asks the frame for the extended one.
    ASSERT_NE(dynamic_cast<CLevelOneView*>(frame->GetActiveView()), nullptr);
    // Handles whatever is still queued, so that the message looked for below can only come from
    // the next prefill.
    qel::gui::PumpPending();
    frame->OrderSettings.BuyStp = 1;
    frame->PrefillPrice(_T("BUY"));
    MSG posted{};
    // The message is only looked at and stays in the queue. Nothing is pumped in between, so the
    // frame has not acted on it yet and the stop type is still pending.
    EXPECT_TRUE(PeekMessage(&posted, frame->GetSafeHwnd(), WM_APP + 519, WM_APP + 519, PM_NOREMOVE));
    EXPECT_EQ(frame->PendingStopType, 1);
    record->OpenPrice = open;

    // The extended form then shows the remembered stop type.
    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    // The form is fetched again because the switch replaced the view; a pointer taken earlier
    // would refer to the compact form.
    CWnd* form = frame->Form();
    ASSERT_NE(dynamic_cast<CLevelOneViewEx*>(form), nullptr);
    auto* types = dynamic_cast<CComboBox*>(form->GetDlgItem(IDC_L1_TYPE));
    ASSERT_NE(types, nullptr);
    CString shown;
    types->GetWindowText(shown);
    EXPECT_EQ(shown, CString(_T("STP")));
    // Showing the type uses up the remembered value, so a later switch does not apply it again.
    EXPECT_EQ(frame->PendingStopType, 0);
}

} // namespace

TEST_F(LevelOneFormTest, AQuoteRePrefillsThePriceAndAPositionChangeTheSideAndQuantity)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("ZZQX"))) << H.LogText();
    CLevelOneForm* form = frame->Form();
    CQuoteInfo* record = frame->Row().Quote;
    ASSERT_NE(record, nullptr);
    // A non-zero open makes the prefill use the order settings and not the pre-set keywords.
    record->OpenPrice = 20;
    record->AskPrice = 21.5;
    frame->OrderSettings.PriceDef = true;
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.BuyInc = 0;
    frame->OrderSettings.BuyStp = 0;
    frame->LinkedPrice = 0;
    form->SetSideText(_T("BUY"));
    form->SetQtyText(_T("123"));

    CQuoteMsg quote;
    // Symbol and source are copied from the window's own record so that the message addresses the
    // quote it shows.
    quote.Sym = record->Sym;
    quote.QuoteSource = record->QuoteSource;
    // Marks the ask as the field that changed. The test sets no ask on the message itself; the
    // expected 21.5 is the value put into the record above.
    quote.Valid1 = CQuoteMsg::AskValid;
    // The price follows a quote only when both flags are on; either one off leaves "1.00" in the
    // field.
    struct QuoteCase { bool updatePrice, priceAsNum, follows; };
    for (const QuoteCase& c : {QuoteCase{false, true, false}, QuoteCase{true, false, false}, QuoteCase{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.updatePrice << c.priceAsNum);
        frame->UpdatePrice = c.updatePrice;
        frame->PriceAsNum = c.priceAsNum;
        form->SetPriceText(_T("1.00"));
        frame->OnUpdateMsg(&quote, 0);
        EXPECT_EQ(std::string(CStringA(form->GetPriceText())), c.follows ? "21.5" : "1.00");
        EXPECT_EQ(form->GetQtyText(), CString(_T("123"))) << "the quantity is kept";
    }
    frame->UpdatePrice = false;

    // A changed position prefills side and quantity only with PosChg off.
    frame->AccountSymbolDefaults(true, CString(), _T("DEMO-A1"));
    frame->PositionQty = 0;
    frame->OrderSettings.QtyIsClose = true;
    frame->OrderSettings.QtyToClose = -100;
    CPositionMsg position;
    position.Acct = "DEMO-A1";
    position.Sym = "ZZQX";
    position.SharesBot = 300;
    // With this on, the new position is still stored but the form keeps its side and quantity.
    H.Global->Settings.LevelOnePosChg = 1;
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(frame->PositionQty, 300);
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY")));
    EXPECT_EQ(form->GetQtyText(), CString(_T("123")));
    H.Global->Settings.LevelOnePosChg = 0;
    // The position has to differ from the stored 300, since an unchanged one prefills nothing. The
    // quantity is then the fixed 100 from QtyToClose, not a share of 400.
    position.SharesBot = 400;
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(frame->PositionQty, 400);
    EXPECT_EQ(form->GetSideText(), CString(_T("SELL"))) << "long: the closing side";
    EXPECT_EQ(form->GetQtyText(), CString(_T("100")));
    form->SetQtyText(_T("7"));
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(form->GetQtyText(), CString(_T("7"))) << "the same position again changes nothing";
}

// A linked price reaches the price field and outlasts the new symbol's quote
// reply; the logged-in broadcast applies the account's position again.
TEST_F(LevelOneFormTest, ALinkedPriceOutlastsTheQuoteReplyAndALoginRefreshesThePosition)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; }));
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("IBM"))) << H.LogText();
    CLevelOneForm* form = frame->Form();
    H.Global->Settings.LevelOneSymAcctChg = 0;
    // The pre-set and the regular prices of both sides get the same keyword, so the expected text
    // does not depend on the side or on whether the symbol has opened.
    H.Global->Settings.BuyPricePre = H.Global->Settings.SellPricePre = _T("(Ask)");
    H.Global->Settings.BuyStpPre = H.Global->Settings.SellStpPre = 0;
    frame->OrderSettings.BuyPrice = frame->OrderSettings.SellPrice = _T("(Ask)");
    frame->OrderSettings.BuyStp = frame->OrderSettings.SellStp = 0;
    frame->OrderSettings.PriceDef = true;
    frame->PriceAsNum = false;
    frame->LinkGroup = 2;
    const auto showing = [&](const char* symbol) {
        return H.PumpUntil([&] { return frame->Row().Quote != nullptr && frame->Row().Quote->Sym == symbol; });
    };

    struct Case { const char* name; LPCTSTR symbol; int group; double price; LPCTSTR want; };
    // The order matters: the MSFT row follows a priced link and shows that 181.75 is not carried
    // over to the next symbol, and the KO row expects what MSFT left behind.
    const Case cases[] = {
        {"a price of the group", _T("AAPL"), 2, 181.75, _T("181.75")},
        {"no price: the prefill", _T("MSFT"), 2, 0, _T("(Ask)")},
        {"another group: nothing", _T("KO"), 3, 42.5, _T("(Ask)")},
    };
    for (const Case& c : cases) {
        // The broadcast takes the price by pointer to a non-const double, so the const case hands
        // over a local copy.
        double price = c.price;
        H.Global->Services.BroadcastLinkSymbol(c.symbol, CString(), c.group, nullptr, nullptr, 0, &price, 0);
        // A broadcast to another group loads nothing, so there is no new symbol to wait for.
        if (c.group == 2) {
            ASSERT_TRUE(showing(CStringA(c.symbol).GetString())) << c.name;
        }
        qel::gui::PumpPending();
        EXPECT_EQ(form->GetPriceText(), CString(c.want)) << c.name;
    }
    EXPECT_EQ(frame->Row().Symbol, CString(_T("MSFT")));

    // DEMO-A2 is short 100 MSFT.
    form->SetAccountText(_T("DEMO-A2"));
    // Zeroed so that the -100 below can only come from the logged-in broadcast.
    frame->PositionQty = 0;
    H.Global->Services.BroadcastLoggedIn();
    EXPECT_EQ(frame->PositionQty, -100);
}
