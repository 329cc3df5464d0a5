// The list order entry form and section: the form's fields reach only the
// target rows, the price kinds the price field gives, the steps, a keyword
// price resolved at send, and the window's section with its saved orders.
#include "LoeFixture.h"

#include "../../framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/StagedOrder.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using namespace listoe_test;

CString Key(const CString& section, LPCTSTR key, const CString& ini)
{
    return GetPrivateProfileString(section, key, _T("<none>"), ini);
}

TEST_F(LoeWindow, FormFieldsReachTheTargetRowsWithTheirKinds)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT,IBM,SPY");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(4)->m_pQuote != nullptr; }));

    // Rows 2 and 4 selected: the TIF changes there only.
    view.m_Grid.ResetSelectedRange();
    view.m_Grid.SelectRow(2, TRUE);
    view.m_Grid.SelectRow(4, TRUE);
    ASSERT_EQ(view.TargetRows(), (std::vector<int>{2, 4}));
    view.m_cbTif.SetCurSel(view.m_cbTif.FindStringExact(-1, _T("IOC")));
    view.OnTifChange();
    EXPECT_EQ(Narrow(view.PriceCell(2)->m_strTif), "IOC");
    EXPECT_EQ(Narrow(view.PriceCell(4)->m_strTif), "IOC");
    EXPECT_NE(Narrow(view.PriceCell(1)->m_strTif), "IOC");
    EXPECT_NE(Narrow(view.PriceCell(3)->m_strTif), "IOC");
    view.OnClearSelections();
    EXPECT_EQ(view.TargetRows().size(), 4u) << "nothing selected: every row";

    // The kinds the price field gives.
    const struct {
        const wchar_t* text;
        int kind;
        double offset;
    } prices[] = {{L"(Bid) + 0.05", LoeBid, 0.05}, {L"12.5", LoeFixed, 0}, {L"MKT", LoePlain, 0}, {L"(Opn)", LoeOpn, 0}};
    for (const auto& p : prices) {
        view.m_cbPrice.m_combo.SetWindowText(p.text);
        view.OnPriceChange();
        for (int row = 1; row <= 4; ++row) {
            EXPECT_EQ(view.PriceCell(row)->m_nKind, p.kind) << CStringA(p.text).GetString();
            EXPECT_NEAR(view.PriceCell(row)->m_dOffset, p.offset, 1e-9);
        }
    }
    // "MKT": the stop types are cleared and the list disabled.
    view.m_cbPrice.m_combo.SetWindowText(_T("MKT"));
    view.OnPriceChange();
    view.UpdateFormStates();
    EXPECT_FALSE(view.m_cbStopType.IsWindowEnabled());
    CString stop;
    view.m_edStopPrice.GetWindowText(stop);
    EXPECT_EQ(stop, CString(_T("0")));

    // A typed "|" is refused: the field keeps its text and the rows theirs.
    view.m_cbPrice.m_combo.SetWindowText(_T("1|2"));
    view.OnPriceChange();
    CString shown;
    view.m_cbPrice.m_combo.GetWindowText(shown);
    EXPECT_EQ(shown, CString(_T("MKT")));
    EXPECT_EQ(view.PriceCell(1)->m_nKind, LoePlain);

    // A price step never goes below 0; a quantity step neither.
    view.m_cbPrice.m_combo.SetWindowText(_T("0.01"));
    view.OnPriceChange();
    view.StepPrice(-0.05);
    EXPECT_EQ(view.PriceCell(1)->m_strPrice, CString(_T("0")));
    view.StepQuantity(-1000000);
    EXPECT_EQ(Narrow(view.RowQuantity(1)), "0");

    // "T-STP" relabels the two price fields.
    H.Global->StationCfg.Features |= 0x10000;
    H.Global->Settings.TypeList.AddTail(_T("T-STP"));
    view.FillStopTypes(false);
    view.m_cbPrice.m_combo.SetWindowText(_T("12.5"));
    view.OnPriceChange();
    view.m_cbStopType.SetCurSel(view.m_cbStopType.FindStringExact(-1, _T("T-STP")));
    view.OnStopTypeChange();
    CString label;
    view.GetDlgItem(1324)->GetWindowText(label);
    EXPECT_EQ(Narrow(label), "Trail amount:");
    view.GetDlgItem(1328)->GetWindowText(label);
    EXPECT_EQ(Narrow(label), "Trail increment:");
    view.m_cbStopType.SetCurSel(view.m_cbStopType.FindStringExact(-1, _T("None")));
    view.OnStopTypeChange();
    EXPECT_TRUE(view.PriceCell(1)->m_strStopType.IsEmpty()) << "\"None\" clears the stop type";
}

// Server stops are offered where the station has the right and the connect
// server's login reply sets its stop switch (bit 0 of its flags).
// The price list's choice as the list sends it: the entry selected, then
// its selection notice to the price field.
void ChoosePrice(CLoeView& view, LPCTSTR text)
{
    CPriceCombo& list = view.m_cbPrice.m_combo;
    ASSERT_GE(list.FindStringExact(-1, text), 0) << CStringA(text).GetString();
    list.SetCurSel(list.FindStringExact(-1, text));
    view.m_cbPrice.SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    qel::gui::PumpPending();
}

// Typed key by key into the control with the focus.
void TypeInto(CWnd& edit, const wchar_t* text)
{
    edit.SetFocus();
    qel::gui::PumpPending();
    edit.SendMessage(EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c != 0; ++c) {
        const wchar_t one[2] = {*c, 0};
        qel::gui::SimulateKeyStroke(*c == L',' ? VK_OEM_COMMA : static_cast<UINT>(*c), 0, one);
        qel::gui::PumpPending();
    }
}

TEST_F(LoeWindow, APriceChosenAgainFromTheListReachesTheNewlySelectedRows)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    H.Global->Settings.PriceAsNum = false;
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(3)->m_pQuote != nullptr; }));
    const auto kinds = [&] {
        return std::vector<int>{view.PriceCell(1)->m_nKind, view.PriceCell(2)->m_nKind, view.PriceCell(3)->m_nKind};
    };
    ChoosePrice(view, _T("(Ask)"));
    ASSERT_EQ(kinds(), (std::vector<int>{LoeAsk, LoeAsk, LoeAsk}));

    view.m_Grid.ResetSelectedRange();
    view.m_Grid.SelectRow(1, TRUE);
    view.m_Grid.SelectRow(3, TRUE);
    ChoosePrice(view, _T("(Bid)"));
    EXPECT_EQ(kinds(), (std::vector<int>{LoeBid, LoeAsk, LoeBid}));

    // Row 2 alone, the same choice again: row 2 takes it too.
    view.m_Grid.ResetSelectedRange();
    view.m_Grid.SelectRow(2, TRUE);
    ASSERT_EQ(view.TargetRows(), std::vector<int>{2});
    ChoosePrice(view, _T("(Bid)"));
    EXPECT_EQ(kinds(), (std::vector<int>{LoeBid, LoeBid, LoeBid}));
}

// Where the user's decimal separator is ",": a decimal price and stop-limit
// price are typed, reach the rows, step, go out as their numbers and come
// back from the window's section as typed.
TEST_F(LoeWindow, WithACommaDecimalSeparatorDecimalPricesAreTypedSentAndKept)
{
    CPeerStation station = Peers.Station();
    station.Features[4] |= 0x80; // stop orders
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    const ScopedSeparators comma(L",", L".");
    H.Global->Settings.TypeList.AddTail(_T("STP LMT"));
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetForegroundWindow();
    qel::gui::PumpPending();
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(2)->m_pQuote != nullptr; }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));

    TypeInto(view.m_cbPrice.m_combo.GetEdit(), L"12,5");
    CString shown;
    view.m_cbPrice.m_combo.GetWindowText(shown);
    EXPECT_EQ(W(shown), L"12,5");
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(W(view.PriceCell(row)->m_strPrice), L"12,5");
        EXPECT_EQ(view.PriceCell(row)->m_nKind, LoeFixed);
    }
    view.StepPrice(0.25);
    EXPECT_EQ(W(view.PriceCell(1)->m_strPrice), L"12,75");

    view.m_cbStopType.SetCurSel(view.m_cbStopType.FindStringExact(-1, _T("STP LMT")));
    view.OnStopTypeChange();
    view.UpdateFormStates();
    ASSERT_TRUE(view.m_edStopPrice.IsWindowEnabled());
    TypeInto(view.m_edStopPrice, L"3,25");
    EXPECT_NEAR(view.PriceCell(1)->m_dStopPrice, 3.25, 1e-9);

    view.m_ckKeep.SetCheck(BST_CHECKED);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 2) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 2; })) << H.LogText();
    const CPeerFrame order = Orders()[0];
    EXPECT_NE(order.Text.find(" StpPrice=12.75 "), std::string::npos) << order.Text;
    EXPECT_EQ(order.Field("LmtPrice"), "3.25");

    // The section holds the numbers in the "C" form and gives the form's back.
    frame->SaveSettings(1);
    const CString fields = Key(_T("Loe-1"), _T("Fields"), ini);
    EXPECT_NE(fields.Find(_T(" 12.75, ")), -1) << CStringA(fields).GetString();
    EXPECT_NE(fields.Find(_T(",3.25,")), -1) << CStringA(fields).GetString();
    frame->DestroyWindow();
    qel::gui::PumpPending();
    CLoeFrame* again = OpenKeptFirstWindow();
    ASSERT_NE(again, nullptr);
    CLoeView& back = *again->View();
    EXPECT_EQ(W(back.m_strPriceText), L"12,75");
    CString stop;
    back.m_edStopPrice.GetWindowText(stop);
    EXPECT_EQ(W(stop), L"3,25");
}

TEST_F(LoeWindow, ServerStopsFollowTheConnectServersLoginSwitch)
{
    const auto offered = [](CLoeView& view, const wchar_t* type) {
        return view.m_cbStopType.FindStringExact(-1, type) >= 0;
    };
    CPeerStation station = Peers.Station();
    station.SessionFlags = 0x01 | 0x02;
    station.Features[0] |= 0x100;
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(H.Global->ServerStop);
    CLoeFrame* frame = OpenByCode69("BUY,100,100,IBM");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(offered(*frame->View(), L"S-STP"));
    EXPECT_TRUE(offered(*frame->View(), L"S-STP LMT"));
}

// The stop types the form offers are the ones the station's rights leave in
// the order-entry lists; rights that refuse every one leave only "None".
struct StopRightsCase {
    const char* name;
    unsigned features3, features5;
    std::vector<std::wstring> offered;
};

class LoeStopRights : public LoeWindow, public ::testing::WithParamInterface<StopRightsCase> {};

TEST_P(LoeStopRights, TheStopTypeListOffersOnlyWhatTheStationsRightsAllow)
{
    const StopRightsCase& c = GetParam();
    CPeerStation station = Peers.Station();
    // Server stops on, without the station's right to them: no S-STP.
    station.SessionFlags = 0x01;
    station.Features[2] = c.features3;
    station.Features[4] = c.features5;
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,IBM");
    ASSERT_NE(frame, nullptr);
    std::vector<std::wstring> offered;
    CComboBox& types = frame->View()->m_cbStopType;
    for (int i = 0; i < types.GetCount(); ++i) {
        CString text;
        types.GetLBText(i, text);
        offered.emplace_back(text.GetString());
    }
    EXPECT_EQ(offered, c.offered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rights, LoeStopRights,
                         ::testing::Values(StopRightsCase{"every type refused", 0x8000, 0, {L"None"}},
                                           StopRightsCase{"plain stops", 0x8000, 0x80, {L"STP", L"STP LMT", L"None"}},
                                           StopRightsCase{"plain and closing stops", 0x8000 | 0x40000, 0x80,
                                                          {L"STP", L"STP LMT", L"CLO", L"None"}}),
                         [](const ::testing::TestParamInfo<StopRightsCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(LoeWindow, TheIdlePassEnablesTheStopFieldsByPriceAndStopType)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    H.Global->StationCfg.Features |= 0x10000;
    H.Global->Settings.TypeList.AddTail(_T("STP LMT"));
    H.Global->Settings.TypeList.AddTail(_T("T-STP"));
    view.FillStopTypes(false);
    // The stop type set as a default or a shown row sets it: no notification.
    struct Case { const wchar_t* price; const wchar_t* stopType; bool stopEnabled; bool stopPriceEnabled; const char* priceLabel; };
    const Case cases[] = {
        {L"12.5", L"STP LMT", true, true, "Price:"},
        {L"12.5", L"T-STP", true, true, "Trail amount:"},
        {L"MKT", L"STP LMT", false, false, "Price:"},
        {L"(Bid)", L"None", true, false, "Price:"},
    };
    for (const Case& c : cases) {
        view.m_cbStopType.EnableWindow(TRUE);
        view.m_cbPrice.m_combo.SetWindowText(c.price);
        view.m_cbStopType.SetCurSel(view.m_cbStopType.FindStringExact(-1, c.stopType));
        view.m_edStopPrice.SetWindowText(_T("3"));
        m_app.OnIdle(0);
        const std::string name = Narrow(CString(c.price) + _T(" ") + c.stopType);
        EXPECT_EQ(view.m_cbStopType.IsWindowEnabled() != FALSE, c.stopEnabled) << name;
        EXPECT_EQ(view.m_edStopPrice.IsWindowEnabled() != FALSE, c.stopPriceEnabled) << name;
        CString stopPrice, label;
        view.m_edStopPrice.GetWindowText(stopPrice);
        EXPECT_EQ(Narrow(stopPrice), c.stopPriceEnabled ? "3" : "0") << name;
        view.GetDlgItem(1324)->GetWindowText(label);
        EXPECT_EQ(Narrow(label), c.priceLabel) << name;
    }
}

TEST_F(LoeWindow, InactiveWithPriceAsNumAKeywordFixesAtTheBid)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    H.Global->Settings.PriceAsNum = true;
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(1)->m_pQuote != nullptr; }));
    const double bid = view.PriceCell(1)->m_pQuote->BidPrice;
    view.m_ckActive.SetCheck(BST_UNCHECKED);
    view.OnActive();
    EXPECT_FALSE(view.m_bActive);
    view.m_cbPrice.m_combo.SetWindowText(_T("(Bid)"));
    view.OnPriceChange();
    EXPECT_EQ(view.PriceCell(1)->m_nKind, LoeFixed);
    EXPECT_NEAR(std::wcstod(view.PriceCell(1)->m_strPrice.GetString(), nullptr), bid, 1e-9);
}

TEST_F(LoeWindow, WithPriceAsNumOffAKeywordGoesAtItsLiveNumberAndOneWithoutAPriceStays)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    H.Global->Settings.PriceAsNum = false;
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(2)->m_pQuote != nullptr && view.PriceCell(1)->m_bL2Permitted; }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    view.m_ckKeep.SetCheck(BST_CHECKED);
    view.m_bNotSentBox = true;
    view.m_cbPrice.m_combo.SetWindowText(_T("(Bid) - 100"));
    view.OnPriceChange();
    view.RefreshAllPrices();
    EXPECT_EQ(view.PriceCell(1)->m_strPrice, CString(_T("(Bid) - 100"))) << "the grid shows the keyword";
    // MSFT's quote is not permitted: its keyword has no number.
    view.PriceCell(2)->m_bL2Permitted = false;
    const double bid = view.PriceCell(1)->m_pQuote->BidPrice;
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 1) << BoxTexts();
    EXPECT_EQ(view.LastNotSent, 1);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 1; })) << H.LogText();
    const CPeerFrame order = Orders()[0];
    EXPECT_EQ(order.Field("Sym"), "AAPL");
    EXPECT_NEAR(std::stod(order.Field("LmtPrice")), bid - 100, 0.011) << "priced, not 0";
}

TEST_F(LoeWindow, TheSectionKeepsTheFormAndTheOrdersOnlyForAKeptNumberedWindow)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    H.Global->Settings.PriceAsNum = false;
    CLoeFrame* frame = OpenByCode69("SELL,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(3)->m_pQuote != nullptr; }));
    view.m_cbPrice.m_combo.SetWindowText(_T("(Ask) + 0.02"));
    view.OnPriceChange();

    // A layout without "Keep": only the deletion of "Keep".
    WritePrivateProfileString(_T("Loe-2"), _T("Keep"), _T("1"), ini);
    frame->SaveSettings(2);
    EXPECT_EQ(Key(_T("Loe-2"), _T("Keep"), ini), CString(_T("<none>")));
    EXPECT_EQ(Key(_T("Loe-2"), _T("Fields"), ini), CString(_T("<none>")));

    // Window 1 kept: "Loe-1" with its form and orders, "Loe-0" without.
    view.m_ckKeep.SetCheck(BST_CHECKED);
    frame->SaveSettings(1);
    EXPECT_EQ(Key(_T("Loe-1"), _T("Keep"), ini), CString(_T("1")));
    EXPECT_EQ(Key(_T("Loe-1"), _T("Orders"), ini), CString(_T("3")));
    const CString order1 = Key(_T("Loe-1"), _T("Order1"), ini);
    EXPECT_EQ(order1.Find(_T('=')), -1) << "every \"=\" is a \"|\"";
    EXPECT_NE(order1.Find(_T("13|(Ask)")), -1) << CStringA(order1).GetString();
    EXPECT_NE(Key(_T("Loe-1"), _T("Fields"), ini).Find(_T("(Ask) + 0.02")), -1);
    EXPECT_NE(Key(_T("Loe-0"), _T("Cols"), ini), CString(_T("<none>")));
    for (LPCTSTR key : {_T("Fields"), _T("Acct"), _T("Keep"), _T("Orders"), _T("Order1")})
        EXPECT_EQ(Key(_T("Loe-0"), key, ini), CString(_T("<none>"))) << CStringA(key).GetString();

    // Three rows, then one: "Orders" is 1, keys 2 and 3 stay unread.
    view.m_Grid.SetRowCount(2);
    frame->SaveSettings(1);
    EXPECT_EQ(Key(_T("Loe-1"), _T("Orders"), ini), CString(_T("1")));
    EXPECT_NE(Key(_T("Loe-1"), _T("Order2"), ini), CString(_T("<none>")));

    // A malformed order and a 40-character "Fields" text change nothing.
    WritePrivateProfileString(_T("Loe-1"), _T("Orders"), _T("2"), ini);
    WritePrivateProfileString(_T("Loe-1"), _T("Order2"), _T("17|MSFT~2x1~"), ini);
    const CString fields = Key(_T("Loe-1"), _T("Fields"), ini);
    frame->DestroyWindow();
    qel::gui::PumpPending();

    CLoeFrame* again = OpenKeptFirstWindow();
    ASSERT_NE(again, nullptr) << "a kept section opens";
    ASSERT_EQ(again->SectionName, CString(_T("Loe-1")));
    CLoeView& back = *again->View();
    ASSERT_EQ(back.DataRowCount(), 1) << "the malformed order gives no row";
    EXPECT_EQ(Narrow(back.RowSymbol(1)), "AAPL");
    EXPECT_EQ(back.PriceCell(1)->m_nKind, LoeAsk);
    EXPECT_NEAR(back.PriceCell(1)->m_dOffset, 0.02, 1e-9);
    EXPECT_EQ(back.m_strPriceText, CString(_T("(Ask) + 0.02")));
    EXPECT_EQ(back.m_ckKeep.GetCheck(), BST_CHECKED);

    // The window closed by hand writes only the template's keys.
    again->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    for (LPCTSTR key : {_T("Fields"), _T("Acct"), _T("Keep"), _T("Orders")})
        EXPECT_EQ(Key(_T("Loe-0"), key, ini), CString(_T("<none>"))) << CStringA(key).GetString();
    EXPECT_NE(Key(_T("Loe-0"), _T("WindowPos"), ini), CString(_T("<none>")));
    (void)fields;
}

} // namespace

namespace {

using namespace listoe_test;

// New rows and the form take the side's default price words: a row whose
// symbol has an opening price the regular ones, a row without a quote the
// pre-open ones, with their stop codes; "Active" switched back on puts the
// defaults back, and "<Default>" gives each row its own destination.
TEST_F(LoeWindow, RowsAndTheFormTakeTheSidesDefaultPricesAndEachRowItsOwnDefaultDestination)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        const CQuoteInfo* quote = H.Global->Cache.FindQuoteInfo(CString(_T("AAPL")));
        return quote != nullptr && quote->OpenPrice > 0;
    })) << "the cache quotes the position's AAPL";
    ASSERT_EQ(H.Global->Cache.FindQuoteInfo(CString(_T("ZZZQ"))), nullptr);
    CSettings& s = H.Global->Settings;
    s.PriceDef = true;
    s.PriceAsNum = false;
    s.SellPrice = _T("(Ask)");
    s.SellInc = 0.02;
    s.SellStp = 1;
    s.SellPricePre = _T("(Last)");
    s.SellIncPre = -0.05;
    s.SellStpPre = 2;
    s.BuyPrice = _T("(Bid)");
    if (s.TypeList.Find(_T("STP")) == nullptr)
        s.TypeList.AddTail(_T("STP"));
    CLoeFrame* frame = OpenByCode69("SELL,100,100,AAPL,ZZZQ");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const CLoePriceCell& opened = *view.PriceCell(1);
        EXPECT_EQ(opened.m_nKind, LoeAsk);
        EXPECT_NEAR(opened.m_dOffset, 0.02, 1e-9);
        EXPECT_EQ(Narrow(opened.m_strStopType), "STP");
        const CLoePriceCell& before = *view.PriceCell(2);
        EXPECT_EQ(before.m_nKind, LoeLast);
        EXPECT_NEAR(before.m_dOffset, -0.05, 1e-9);
        EXPECT_EQ(Narrow(before.m_strStopType), "S-STP");
        // Half the rows opened: the form shows the regular words.
        EXPECT_EQ(view.m_strPriceText, PriceAndIncToStr(_T("(Ask)"), 0.02));
        CString stop;
        view.m_cbStopType.GetWindowText(stop);
        EXPECT_EQ(Narrow(stop), "STP");
    };
    check("opened");

    // Edited, then "Active" off and on: the defaults come back.
    view.m_cbPrice.m_combo.SetWindowText(_T("12.5"));
    view.OnPriceChange();
    ASSERT_EQ(view.PriceCell(1)->m_nKind, LoeFixed);
    for (int state : {BST_UNCHECKED, BST_CHECKED}) {
        view.m_ckActive.SetCheck(state);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(1628, BN_CLICKED), 0);
    }
    EXPECT_TRUE(view.m_bActive);
    check("Active again");

    // One destination for all, then "<Default>": each row its own again.
    const CString dest1 = view.PriceCell(1)->m_strDest, dest2 = view.PriceCell(2)->m_strDest;
    CPropDestItemEx& arca = trading_test::DestRecord(*H.Global, "ARCA", "ARCA");
    arca.View = true;
    view.FillDestinations(false);
    view.m_cbDest.SetCurSel(view.m_cbDest.FindStringExact(-1, _T("ARCA")));
    view.OnDestChange();
    EXPECT_EQ(Narrow(view.PriceCell(2)->m_strDest), "ARCA");
    view.m_cbDest.SetCurSel(view.m_cbDest.FindStringExact(-1, _T("<Default>")));
    view.OnDestChange();
    EXPECT_EQ(view.PriceCell(1)->m_strDest, dest1);
    EXPECT_EQ(view.PriceCell(2)->m_strDest, dest2);
    EXPECT_NE(dest1, CString(_T("ARCA")));
}

} // namespace
