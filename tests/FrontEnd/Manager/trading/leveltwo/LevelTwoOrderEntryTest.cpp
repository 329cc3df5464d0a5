// The Level 2 window's order entry: the side buttons' places and the time
// in force lists, the bar's order (fields, refusals, swipe fan-out), the
// prefills from the position and the quote, book clicks and routing, and
// an order from the bar after the demo login that reaches the peers and
// whose fill comes back.
#include "LevelTwoFixture.h"

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Core/Paths.h"

#include <array>
#include <cstring>
#include <functional>
#include <set>

namespace {

using namespace leveltwo_test;

std::string Narrow(const CString& text)
{
    return std::string(CStringA(text).GetString());
}

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Selects a text in a list box, added first when the list lacks it.
void Choose(CComboBox& box, LPCTSTR text)
{
    if (box.FindStringExact(-1, text) < 0)
        box.AddString(text);
    COrderEntryDlgBar::SelectPrefix(box, text);
}

// ------------------------------------------------------------ plain rules

TEST(LevelTwoSideButtons, PlacesFollowExemptBtnBuyOnLeftAndTheCoverGrant)
{
    struct Case {
        bool exempt, buyOnLeft, cover;
        std::vector<std::array<int, 3>> places; // id, offset, width
    } const cases[] = {
        {false, true, true, {{IDC_L2_SELL, 59, 55}, {IDC_L2_BUY, 2, 55}, {IDC_L2_SHORT, 116, 55}}},
        {false, false, true, {{IDC_L2_SELL, 59, 55}, {IDC_L2_SHORT, 2, 55}, {IDC_L2_BUY, 116, 55}}},
        {true, false, false, {{IDC_L2_SELL, 67, 39}, {IDC_L2_EXEMPT, 2, 24}, {IDC_L2_SHORT, 27, 39}, {IDC_L2_BUY, 107, 39}}},
        {true, true, true,
         {{IDC_L2_SELL, 67, 39}, {IDC_L2_COVER, 2, 24}, {IDC_L2_BUY, 27, 39}, {IDC_L2_SHORT, 107, 39},
          {IDC_L2_EXEMPT, 147, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exempt << c.buyOnLeft << c.cover);
        std::vector<std::array<int, 3>> got;
        for (const CSideButtonPlace& p : SideButtonPlaces(c.exempt, c.buyOnLeft, c.cover))
            got.push_back({static_cast<int>(p.Id), p.Offset, p.Width});
        EXPECT_EQ(got, c.places);
    }
}

TEST(LevelTwoSideButtons, TheTimeInForceListByRiskLevelAndGrants)
{
    const std::vector<CString> allowed{_T("DAY"), _T("IOC")};
    auto texts = [](const std::vector<CString>& entries) {
        std::string joined;
        for (const CString& e : entries)
            joined += Narrow(e) + " ";
        return joined;
    };
    CTifChoices lite;
    lite.RiskLevel = L'L';
    EXPECT_EQ(texts(TifEntries(lite, allowed)), "DAY ");
    lite.ServerStopGranted = true;
    EXPECT_EQ(texts(TifEntries(lite, allowed)), "DAY ") << "granted but not announced";
    lite.ServerStopAnnounced = true;
    EXPECT_EQ(texts(TifEntries(lite, allowed)), "DAY S-STP ");
    CTifChoices full;
    full.MarketGrant = true;
    full.Tifs = _T("DAY,GTD");
    full.Types = _T("STP,S-STP,T-STP");
    EXPECT_EQ(texts(TifEntries(full, allowed)), "DAY IOC GTD STP ") << "no stop rights";
    full.ServerStopGranted = full.ServerStopAnnounced = full.TrailingGranted = true;
    EXPECT_EQ(texts(TifEntries(full, allowed)), "DAY IOC GTD STP S-STP T-STP ");
    full.MarketGrant = false;
    EXPECT_EQ(texts(TifEntries(full, allowed)), "DAY IOC STP S-STP T-STP ");
}

TEST(LevelTwoRoutes, BookNamesMapToDestinations)
{
    CGlobal* global = CGlobal::Instance();
    (void)global;
    struct Case {
        const wchar_t* name;
        const wchar_t* reference;
        const wchar_t* expected;
    } const cases[] = {
        {L"BYX", L"", L"BYXX"},     {L"CINX", L"", L"NSDQ"},   {L"SIZE", L"", L"NSDQ"},
        {L"NYSE", L"", L"NYSE"},    {L"NYSE", L"NY/AM", L"NY/AM"}, {L"AMEX", L"NY/AM", L"NY/AM"},
        {L"nyse", L"NY/AM", L"nyse"}, {L"MM01", L"", L"MM01"},
    };
    for (const Case& c : cases) {
        CString name = c.name;
        CLevelTwoView::MapBookToDestination(name, c.reference);
        EXPECT_EQ(Narrow(name), Narrow(c.expected)) << Narrow(c.name);
    }
}

// The row under the last right press never outlives its place in a side.
TEST(LevelTwoBookMenuRow, ClearedWhenItsRowLeavesOrTheBookEmpties)
{
    CLevelTwoBook book;
    CBidAskRow proto;
    proto.Participant = _T("ARB");
    proto.Price = 101000;
    proto.Size = 100;
    CBidAskRow* row = book.InsertBidRow(proto, _T("ARB"));
    ASSERT_NE(row, nullptr);
    book.MenuRow = row;
    CBidAskRow other = proto;
    other.Participant = _T("NYB");
    CBidAskRow* second = book.InsertBidRow(other, _T("NYB"));
    ASSERT_NE(second, nullptr);
    book.RemoveBidRow(second);
    EXPECT_EQ(book.MenuRow, row) << "another row leaving keeps it";
    book.RemoveBidRow(row);
    EXPECT_EQ(book.MenuRow, nullptr);
    book.MenuRow = book.InsertBidRow(proto, _T("ARB"));
    ASSERT_NE(book.MenuRow, nullptr);
    book.ClearBook(true);
    EXPECT_EQ(book.MenuRow, nullptr);
}

// ------------------------------------------------------------- the window

class LevelTwoOrderEntry : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        LevelTwoWindow::SetUp();
        InstallOrderSend(*H.Global);
        // A pre-trade refusal's report is answered at once and counted.
        H.Global->ModalDialogHook = [this](CDialog*) {
            ++Refusals;
            return IDOK;
        };
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        H.Global->Settings.ClearSwipeLists();
        H.Global->Settings.ClearMultiLists();
        LevelTwoWindow::TearDown();
    }

    CLevelTwoFrame* OpenWithSymbol()
    {
        m_frame = OpenOnIbm();
        if (m_frame == nullptr)
            return nullptr;
        CLevelTwoView& view = *m_frame->View;
        for (const char* dest : {"NSDQ", "ARCA", "EDGX", "BATS", "NYSE", "BRAZ"})
            trading_test::DestRecord(*H.Global, dest, strcmp(dest, "BRAZ") == 0 ? "BVMF" : dest).Tif = _T("DAY");
        m_frame->OrderEntryBar.FillDestinations(CString());
        m_frame->OrderEntryBar.FillAccounts();
        view.ButtonHilite = 3;
        FillValid();
        qel::gui::TakeMessageBoxRecords();
        return m_frame;
    }
    void FillValid()
    {
        COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
        m_frame->View->PriceDef = false;
        bar.AccountBox.SetWindowText(_T("DEMO-A1"));
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
        bar.QtyBox.SetWindowText(_T("100"));
        bar.PrefBox.SetWindowText(CString());
        bar.SetPriceText(_T("10.50"));
        bar.DisplayQtyBox.SetWindowText(_T("Ordr qty"));
    }
    // Sends from the bar; a message box that comes is answered OK.
    bool Send(LPCTSTR side)
    {
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        const bool sent = m_frame->View->SendBarOrder(side);
        qel::gui::ClearMessageBoxAnswers();
        return sent;
    }
    std::vector<CPeerFrame> Orders() const { return trading_test::ReceivedOrders(Peers); }
    bool WaitForOrders(std::size_t count)
    {
        return H.PumpUntil([&] { return Orders().size() >= count; });
    }
    std::string Boxes()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "|";
        return texts;
    }

    CLevelTwoFrame* m_frame = nullptr;
    int Refusals = 0;
};

TEST_F(LevelTwoOrderEntry, TheBarsFieldsBecomeTheOrdersFields)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    H.Global->Settings.LevelTwoAfterAction = 2;
    H.Global->StationCfg.Features |= 0x10000; // trailing stops
    H.Global->StationCfg.Features5 |= 0x80;   // stop orders
    struct Case {
        const char* what;
        const wchar_t *tif, *price, *pref;
        std::vector<std::pair<const char*, const char*>> fields;
    } const cases[] = {
        {"stop limit", L"STP", L"10.50", L"10.45",
         {{"PriceType", "8"}, {"StpPrice", "10.5"}, {"LmtPrice", "10.45"}, {"ExecBroker", ""}, {"Tif", "D"}}},
        {"trailing stop", L"T-STP", L"0.20", L"0.05", {{"TrailAmt", "0.2"}, {"TrailInc", "0.05"}, {"PriceType", "1"}}},
        {"preference kept", L"DAY", L"10.50", L"ARCA", {{"ExecBroker", "ARCA"}, {"PriceType", "5"}}},
    };
    H.Global->Settings.AutoTstp = true; // a trailing stop gets no automatic one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillValid();
        Choose(bar.TifBox, c.tif);
        bar.SetPriceText(c.price);
        bar.PrefBox.SetWindowText(c.pref);
        const std::size_t before = Orders().size();
        EXPECT_TRUE(Send(_T("BUY"))) << Boxes();
        ASSERT_TRUE(WaitForOrders(before + 1)) << H.LogText();
        const CPeerFrame order = Orders().back();
        EXPECT_EQ(order.Field("Tracking").rfind("Order(L2OE),DEMO-A1,IBM,", 0), 0u) << order.Text;
        for (const auto& [field, value] : c.fields) {
            // The order's text as the peer logged it: "Name=value" words.
            std::string got;
            const std::string key = std::string(" ") + field + "=";
            if (const std::size_t at = (" " + order.Text).find(key); at != std::string::npos) {
                const std::size_t start = at + key.size() - 1;
                got = order.Text.substr(start, order.Text.find(' ', start) - start);
            }
            if (got.find('.') != std::string::npos)
                got = std::to_string(std::stod(got)).substr(0, std::strlen(value));
            EXPECT_EQ(got, value) << field << " in " << order.Text;
        }
        if (std::string(c.what) == "trailing stop") {
            EXPECT_EQ(std::stoi(order.Field("OrderFlags")) & 0x40000, 0) << "no automatic trailing stop";
        }
    }
    H.Global->Settings.AutoTstp = false;
}

TEST_F(LevelTwoOrderEntry, TheCanadianBarsBoxesAndUserGoWithTheOrder)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    m_frame->SendMessage(WM_COMMAND, ID_L2_CANADIAN_BAR, 0);
    ASSERT_TRUE(m_frame->ShowCanadianBar) << "the View menu's command shows the bar";
    CL2CanadianBar& canadian = m_frame->CanadianBar;
    struct Case {
        const char* what;
        bool insider, significant;
        const wchar_t* user;
        int flags;
    } const cases[] = {
        {"both boxes", true, true, L"JDOE", 0x30000},
        {"insider only", true, false, L"", 0x10000},
        {"significant shareholder only", false, true, L"AB", 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillValid();
        canadian.CheckDlgButton(IDC_L2_CANADIAN_A, c.insider ? BST_CHECKED : BST_UNCHECKED);
        canadian.CheckDlgButton(IDC_L2_CANADIAN_B, c.significant ? BST_CHECKED : BST_UNCHECKED);
        canadian.SetDlgItemText(IDC_L2_CANADIAN_USER, c.user);
        const std::size_t before = Orders().size();
        EXPECT_TRUE(Send(_T("BUY"))) << Boxes();
        ASSERT_TRUE(WaitForOrders(before + 1)) << H.LogText();
        const CPeerFrame order = Orders().back();
        const std::string flags = order.Field("OrderFlags2");
        EXPECT_EQ((flags.empty() ? 0 : std::stoi(flags)) & 0x30000, c.flags) << order.Text;
        EXPECT_EQ(order.Field("User"), Narrow(c.user)) << order.Text;
    }
}

TEST_F(LevelTwoOrderEntry, EachRefusalHasItsTextAndFocusAndSendsNothing)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    using B = COrderEntryDlgBar;
    struct Case {
        const char* what;
        std::function<void(B&)> spoil;
        const char* message;
        int focus;
    } const cases[] = {
        {"zero quantity", [](B& b) { b.QtyBox.SetWindowText(_T("0")); }, "Quantity must be greater than zero.", IDC_L2_QTY},
        {"negative display", [](B& b) { b.DisplayQtyBox.SetWindowText(_T("-1")); }, "Display quantity cannot be negative.",
         IDC_L2_DISPLAY_QTY},
        {"GTD elsewhere than BVMF",
         [](B& b) {
             Choose(b.TifBox, _T("GTD"));
         },
         "GTD is not a valid Tif for this destination.", IDC_L2_TIF},
        {"No Delta", [](B& b) { b.SetPriceText(_T("No Delta")); }, "'No Delta' is only valid for destination 'SWIPE'.", 0},
        {"bad price", [](B& b) { b.SetPriceText(_T("A B")); }, "Invalid price.", 0},
        {"no account", [](B& b) { b.AccountBox.SetWindowText(CString()); }, "Please enter or select an account.",
         IDC_L2_ACCOUNT},
        {"unknown account", [](B& b) { b.AccountBox.SetWindowText(_T("NOPE")); },
         "Entered account is not valid for this trader.", IDC_L2_ACCOUNT},
        {"no destination", [](B& b) { b.DestBox.SetCurSel(-1); }, "Please select a destination.", IDC_L2_DEST},
        {"no time in force", [](B& b) { b.TifBox.SetCurSel(-1); }, "Please select Tif.", IDC_L2_TIF},
        {"preference not alphanumeric", [](B& b) { b.PrefBox.SetWindowText(_T("AR-CA")); },
         "Preference can only contain alphanumeric characters.", -1},
    };
    const std::size_t before = Orders().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillValid();
        c.spoil(bar);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(view.SendBarOrder(_T("BUY")));
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Narrow(boxes[0].text), c.message);
        EXPECT_EQ(Narrow(boxes[0].caption), "Level II Order Entry");
        // The focus is in the control (a combo box's edit counts).
        const HWND focus = ::GetFocus();
        if (c.focus > 0) {
            const HWND control = ::GetDlgItem(bar.GetSafeHwnd(), c.focus);
            EXPECT_TRUE(focus == control || ::IsChild(control, focus)) << ::GetDlgCtrlID(focus);
        } else if (c.focus == 0) {
            EXPECT_TRUE(::IsChild(bar.PriceControl.GetSafeHwnd(), focus)) << "the price box";
        }
    }
    // A quantity that is no integer stops at the framework's own message.
    FillValid();
    bar.QtyBox.SetWindowText(_T("12a"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view.SendBarOrder(_T("BUY")));
    EXPECT_EQ(Boxes(), "Enter an integer.|");
    qel::gui::ClearMessageBoxAnswers();
    // GTD passes for a destination routed to BVMF.
    FillValid();
    Choose(bar.TifBox, _T("GTD"));
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("BRAZ"));
    EXPECT_TRUE(view.ValidateBarInputs(_T("BUY"))) << Boxes();
    // An empty price with PriceDef takes the side's keyword: before the
    // open the "Pre" one; a keyword is checked like a typed price.
    H.Global->Settings.SellPricePre = _T("(Bid)");
    H.Global->Settings.SellIncPre = -0.01;
    FillValid();
    view.PriceDef = true;
    bar.SetPriceText(CString());
    CQuoteInfo* quote = view.QuoteRow->Quote;
    const double open = quote->OpenPrice;
    quote->OpenPrice = 0;
    EXPECT_TRUE(view.ValidateBarInputs(_T("SELL"))) << Boxes();
    EXPECT_EQ(bar.PriceText(), PriceAndIncToStr(_T("(Bid)"), -0.01));
    view.QuoteRow->Quote = nullptr;
    bar.SetPriceText(CString());
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view.ValidateBarInputs(_T("SELL"))) << "no quote gives no price";
    EXPECT_EQ(Boxes(), "Invalid price.|");
    qel::gui::ClearMessageBoxAnswers();
    view.QuoteRow->Quote = quote;
    quote->OpenPrice = open;
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before) << "no refused order went";
}

TEST_F(LevelTwoOrderEntry, ARefusedOrderKeepsTheBarAndASentOneRunsTheAfterStep)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    H.Global->Settings.LevelTwoAfterAction = 1;
    H.Global->Settings.OrderConfirm = true;
    bar.HighlightSide(IDC_L2_BUY);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(view.SendBarOrder(_T("BUY")));
    H.Global->Settings.OrderConfirm = false;
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "100") << "a declined order leaves the bar";
    EXPECT_TRUE(bar.BuyHilite);
    const std::size_t before = Orders().size();
    EXPECT_TRUE(Send(_T("BUY"))) << Boxes();
    ASSERT_TRUE(WaitForOrders(before + 1));
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "0");
    EXPECT_TRUE(bar.PriceText().IsEmpty());
    EXPECT_FALSE(bar.BuyHilite);
}

// Puts a list of destinations into one of the settings' list maps.
void PutList(CSettings::CListMap& map, LPCTSTR key, std::initializer_list<LPCTSTR> dests)
{
    auto* list = new CStringList;
    for (LPCTSTR dest : dests)
        list->AddTail(dest);
    map.SetAt(key, list);
}

TEST_F(LevelTwoOrderEntry, TheDestinationBoxOffersTheEquityListsOnly)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    PutList(s.MultiLists, _T("[FAN3]"), {_T("ARCA")});
    PutList(s.OptMultiLists, _T("[OPTS]"), {_T("CBOE")});
    PutList(s.SwipeLists, _T("FAST"), {_T("ARCA")});
    PutList(s.SwipeLists, _T("FAST_^"), {_T("CBOE")});
    const auto entries = [&] {
        std::set<std::string> out;
        for (int i = 0; i < bar.DestBox.GetCount(); ++i) {
            CString text;
            bar.DestBox.GetLBText(i, text);
            out.insert(Narrow(text));
        }
        return out;
    };
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "lists granted" : "no lists");
        if (granted)
            H.Global->StationCfg.Features2 |= 0x1;
        else
            H.Global->StationCfg.Features2 &= ~0x1u;
        bar.FillDestinations(CString());
        const std::set<std::string> held = entries();
        EXPECT_EQ(held.count("[FAN3]"), granted ? 1u : 0u);
        EXPECT_EQ(held.count("NSDQ"), 1u);
        for (const char* other : {"[OPTS]", "FAST", "FAST_^"})
            EXPECT_EQ(held.count(other), 0u) << other;
        for (const std::string& entry : held)
            EXPECT_EQ(entry.find("_^"), std::string::npos) << entry;
    }
}

TEST_F(LevelTwoOrderEntry, AnEquityListSendsToEachDestinationUpToTheLimit)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    H.Global->StationCfg.Features2 |= 0x1;
    PutList(H.Global->Settings.MultiLists, _T("[FAN3]"), {_T("ARCA"), _T(""), _T("EDGX"), _T("BATS")});
    PutList(H.Global->Settings.MultiLists, _T("[FAN6]"),
            {_T("ARCA"), _T("EDGX"), _T("BATS"), _T("NYSE"), _T("NSDQ"), _T("ARCA")});
    // An options list of the same name never sends an equity order.
    PutList(H.Global->Settings.OptMultiLists, _T("[FAN3]"), {_T("CBOE"), _T("ISE")});
    bar.FillDestinations(CString());
    struct Case {
        const wchar_t* list;
        bool fourOnly;
        std::vector<std::string> dests;
    } const cases[] = {
        {L"[FAN3]", false, {"ARCA", "EDGX", "BATS"}},
        {L"[FAN6]", true, {"ARCA", "EDGX", "BATS", "NYSE"}},
    };
    H.Global->Settings.LevelTwoAfterAction = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.list));
        FillValid();
        if (c.fourOnly)
            H.Global->StationCfg.Features5 |= 0x10;
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, c.list);
        ASSERT_EQ(TextOf(bar.DestBox), CString(c.list));
        const std::size_t before = Orders().size();
        for (int i = 0; i < 8; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        view.EnterOrder(_T("BUY"));
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_FALSE(view.GroupOrderInProgress);
        ASSERT_TRUE(WaitForOrders(before + c.dests.size())) << Boxes() << H.LogText();
        qel::gui::PumpPending();
        std::vector<std::string> dests;
        for (std::size_t i = before; i < Orders().size(); ++i)
            dests.push_back(Orders()[i].Field("Dest"));
        EXPECT_EQ(dests, c.dests);
        EXPECT_EQ(TextOf(bar.DestBox), CString(c.list)) << "AfterAction 2 shows the list again";
    }
    H.Global->StationCfg.Features5 &= ~0x10u;
}

TEST_F(LevelTwoOrderEntry, ThePositionGivesSideAndQuantity)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    view.PriceDef = false;
    struct Case {
        const char* what;
        int position;
        bool close;
        int toOpen, toClose, toInc;
        const wchar_t* flat;
        bool roundUp;
        int button;
        const char* qty;
    } const cases[] = {
        {"flat long", 0, false, 500, 0, 0, L"Long", false, IDC_L2_BUY, "500"},
        {"flat short", 0, false, 500, 0, 0, L"Short", false, IDC_L2_SHORT, "500"},
        {"long closes half", 300, true, 100, 50, 0, L"Long", false, IDC_L2_SELL, "150"},
        {"long closes 30%", 300, true, 100, 30, 0, L"Long", false, IDC_L2_SELL, "90"},
        {"long closes 200", 300, true, 100, -200, 0, L"Long", false, IDC_L2_SELL, "200"},
        {"half of 500 rounded up", 500, true, 100, 50, 0, L"Long", true, IDC_L2_SELL, "300"},
        {"half of 500", 500, true, 100, 50, 0, L"Long", false, IDC_L2_SELL, "250"},
        {"long 150 adds to 200", 150, false, 100, 0, -1, L"Long", false, IDC_L2_BUY, "50"},
        {"long 200 adds to 300", 200, false, 100, 0, -1, L"Long", false, IDC_L2_BUY, "100"},
        {"short 300 adds to 400", -300, false, 100, 0, -1, L"Long", false, IDC_L2_SHORT, "100"},
        {"short 250 adds to 300", -250, false, 100, 0, -1, L"Long", false, IDC_L2_SHORT, "50"},
        {"no multiple without QtyToOpen", 250, false, 0, 0, -1, L"Long", false, IDC_L2_BUY, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_frame->OrderPosition = c.position;
        view.QtyIsClose = c.close;
        view.QtyToOpen = c.toOpen;
        view.QtyToClose = c.toClose;
        view.QtyToInc = c.toInc;
        view.FlatPrice = c.flat;
        H.Global->Settings.RoundUp = c.roundUp;
        bar.ApplyPositionDefaults();
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), c.qty);
        const bool lit[] = {bar.BuyHilite, bar.SellHilite, bar.ShortHilite};
        const int ids[] = {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lit[i], ids[i] == c.button) << ids[i];
    }
    H.Global->Settings.RoundUp = false;
    // After a reconnect nothing refills the bar.
    m_frame->PrefillEnabled = false;
    bar.QtyBox.SetWindowText(_T("77"));
    bar.ApplyPositionDefaults();
    bar.InitializeBar(CString());
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "77");
    m_frame->PrefillEnabled = true;
    // HighlightSide(1): short when flat, sell when long; nothing in the
    // other highlight modes.
    m_frame->OrderPosition = 0;
    bar.HighlightSide(1);
    EXPECT_TRUE(bar.ShortHilite);
    m_frame->OrderPosition = 200;
    bar.HighlightSide(1);
    EXPECT_TRUE(bar.SellHilite);
    for (int mode : {1, 2}) {
        view.ButtonHilite = mode;
        bar.HighlightSide(IDC_L2_BUY);
        EXPECT_FALSE(bar.BuyHilite) << mode;
        EXPECT_TRUE(bar.SellHilite) << mode;
    }
}

// "&Clr" refills the price from the side's default keyword, as a number
// with PriceAsNum; a side without a keyword leaves the price empty, not 0.
TEST_F(LevelTwoOrderEntry, TheClearedBarsDefaultPriceIsANumberOrNothing)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    view.PriceDef = true;
    view.PriceAsNum = true;
    view.FlatPrice = _T("Long");
    m_frame->LinkPrice = 0;
    const CString buy = view.BuyPrice, buyPre = s.BuyPricePre;
    const double buyInc = view.BuyPriceValue, buyIncPre = s.BuyIncPre;
    view.BuyPriceValue = s.BuyIncPre = 0;
    struct Case {
        const wchar_t* keyword;
        bool number;
    } const cases[] = {{L"(Bid)", true}, {L"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.keyword));
        view.BuyPrice = s.BuyPricePre = c.keyword;
        bar.SetPriceText(_T("12.34"));
        m_frame->SendMessage(WM_COMMAND, IDC_L2_CLEAR);
        ASSERT_TRUE(bar.BuyHilite);
        const CString shown = bar.PriceText();
        if (c.number) {
            EXPECT_FALSE(shown.IsEmpty());
            EXPECT_EQ(shown.Find(_T('(')), -1) << Narrow(shown);
        } else {
            EXPECT_TRUE(shown.IsEmpty()) << Narrow(shown);
        }
    }
    view.BuyPrice = buy;
    s.BuyPricePre = buyPre;
    view.BuyPriceValue = buyInc;
    s.BuyIncPre = buyIncPre;
    view.PriceDef = view.PriceAsNum = false;
}

TEST_F(LevelTwoOrderEntry, TheDefaultQuantityAndTheBookKeywords)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    view.QtyToOpen = 100;
    view.QtyToInc = -1;
    view.QtyToClose = 50;
    struct Case {
        int position;
        const wchar_t* side;
        bool roundUp;
        int qty;
    } const cases[] = {
        {0, L"SELL", false, 100},     {500, L"SELL", true, 300},   {500, L"SELL", false, 250},
        {-300, L"BUY CVR", false, 150}, {-300, L"SSHRT", false, 100}, {-250, L"SSHRT", false, 50},
    };
    for (const Case& c : cases) {
        m_frame->OrderPosition = c.position;
        H.Global->Settings.RoundUp = c.roundUp;
        EXPECT_EQ(view.GetDefaultQty(c.side, _T("IBM")), c.qty) << c.position << Narrow(c.side);
    }
    H.Global->Settings.RoundUp = false;
    // The book keywords price from the quote record.
    CQuoteInfo quote;
    quote.BidPrice = 20.00;
    quote.AskPrice = 20.10;
    quote.ExchangeId = 127;
    CQuoteInfo* saved = view.QuoteRow->Quote;
    view.QuoteRow->Quote = &quote;
    EXPECT_NEAR(view.ResolveBidAskKeyword(_T("Bid%"), -1, &quote, CString()), 19.80, 1e-9);
    EXPECT_NEAR(view.ResolveBidAskKeyword(_T("Ask"), 0.05, &quote, CString()), 20.15, 1e-9);
    quote.ExchangeId = 3;
    CStationCfg& station = H.Global->StationCfg;
    const unsigned saved0 = station.QuoteEntitlement0, saved1 = station.QuoteEntitlement1,
                   saved2 = station.QuoteEntitlement2, saved3 = station.QuoteEntitlement3;
    station.QuoteEntitlement0 = station.QuoteEntitlement1 = station.QuoteEntitlement2 = station.QuoteEntitlement3 = 0;
    ASSERT_FALSE(station.GetExchangeAccess(3));
    EXPECT_EQ(view.ResolveBidAskKeyword(_T("Bid"), 0.05, &quote, CString()), 0) << "unentitled";
    station.QuoteEntitlement0 = saved0;
    station.QuoteEntitlement1 = saved1;
    station.QuoteEntitlement2 = saved2;
    station.QuoteEntitlement3 = saved3;
    view.QuoteRow->Quote = saved;
}

TEST_F(LevelTwoOrderEntry, ABookRowFillsTheBarAndRoutes)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    trading_test::DestRecord(*H.Global, "ARCX", "ARCA");
    trading_test::DestRecord(*H.Global, "BYXX", "BYXX");
    bar.FillDestinations(CString());
    CBidAskRow row;
    row.Participant = _T("ARB");
    row.ShowBookPrefix = true;
    row.Price = 101250; // 10.125
    row.Size = 1200;
    view.Precision = 3;
    view.RouteByBook = true;
    view.RouteByParticipant = false;
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
    bar.QtyBox.SetWindowText(_T("100"));
    bar.PrefBox.SetWindowText(_T("PREF"));
    H.Global->Settings.LevelTwoDisableQty = true;
    view.FillBarFromRow(row);
    const CString arcaDest = H.Global->GetPropDestForRealDest(_T("ARCA"), _T('E'));
    EXPECT_EQ(TextOf(bar.DestBox), arcaDest) << "the destination whose real destination is ARCA";
    EXPECT_EQ(Narrow(bar.PriceText()), "10.125");
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "100") << "DisableQty keeps the quantity";
    EXPECT_TRUE(TextOf(bar.PrefBox).IsEmpty());
    H.Global->Settings.LevelTwoDisableQty = false;
    view.FillBarFromRow(row);
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "1200");
    // A participant that names no destination of ours leaves the box.
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
    row.Participant = _T("XYZB");
    view.FillBarFromRow(row);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "NSDQ");
    row.Participant = _T("BYX");
    view.FillBarFromRow(row);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "BYXX");

    // The route table: a maker to "Default", everything else of an OTC
    // symbol to NSDQ.
    view.RouteByBook = false;
    view.RouteByParticipant = true;
    view.DefDest = _T("EDGX");
    H.Global->Settings.LevelTwoRoutes.RemoveAll();
    H.Global->Settings.LevelTwoRoutes.SetAt(_T("MM01"), _T("Default"));
    H.Global->Settings.LevelTwoRoutes.SetAt(_T("Other OTC"), _T("NSDQ"));
    CString name = _T("MM01");
    EXPECT_TRUE(view.ResolveCustomRoute(name));
    EXPECT_EQ(name, view.DefaultDestForSymbol(view.QuoteRow->Symbol));
    name = _T("MM02");
    const bool listed = H.Global->IsExchangeListed(view.QuoteRow->Symbol);
    EXPECT_EQ(view.ResolveCustomRoute(name), !listed);
    EXPECT_EQ(Narrow(name), listed ? "MM02" : "NSDQ");
    H.Global->Settings.LevelTwoRoutes.RemoveAll();
    name = _T("MM01");
    EXPECT_FALSE(view.ResolveCustomRoute(name)) << "an empty table takes no route";
}

TEST_F(LevelTwoOrderEntry, TheBarsListsAndTheThirdRow)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // GTD enables the date box; another time in force resets and disables it.
    Choose(bar.TifBox, _T("GTD"));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_TIF, CBN_SELCHANGE), reinterpret_cast<LPARAM>(bar.TifBox.m_hWnd));
    EXPECT_TRUE(bar.DateBox.IsWindowEnabled());
    COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_TIF, CBN_SELCHANGE), reinterpret_cast<LPARAM>(bar.TifBox.m_hWnd));
    EXPECT_FALSE(bar.DateBox.IsWindowEnabled());
    // ".JP" adds FUNARI, another symbol removes it.
    bar.UpdateOrderTypesForSymbol(_T("7203.JP"));
    EXPECT_GE(bar.TifBox.FindStringExact(-1, _T("FUNARI")), 0);
    bar.UpdateOrderTypesForSymbol(_T("IBM"));
    EXPECT_LT(bar.TifBox.FindStringExact(-1, _T("FUNARI")), 0);
    // A cached trader list fills the station box with no request.
    auto* traders = new CStringList;
    traders->AddTail(_T("TRADER2"));
    traders->AddTail(_T("TRADER1"));
    H.Global->Cache.m_mapStationLists.SetAt(_T("DEMO-A1"), traders);
    bar.AccountBox.SetWindowText(_T("DEMO-A1"));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_STATION, CBN_DROPDOWN), reinterpret_cast<LPARAM>(bar.StationBox.m_hWnd));
    ASSERT_EQ(bar.StationBox.GetCount(), 3);
    CString first;
    bar.StationBox.GetLBText(0, first);
    EXPECT_TRUE(first.IsEmpty());
    // Without a cached list the box asks the connect server with the
    // window's token and opens on the reply's stations; an unknown account
    // asks nothing.
    auto stationRequests = [&] {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::StationListRqstMsg))
                if (!f.Sent)
                    seen.push_back(f);
        return seen;
    };
    const std::size_t asked = stationRequests().size();
    bar.AccountBox.SetWindowText(_T("DEMO-A2"));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_STATION, CBN_DROPDOWN), reinterpret_cast<LPARAM>(bar.StationBox.m_hWnd));
    EXPECT_GT(bar.StationBox.GetCount(), 1) << "the list is there when the box opens";
    EXPECT_FALSE(m_frame->StationListLoaded);
    ASSERT_TRUE(H.PumpUntil([&] { return stationRequests().size() > asked; })) << H.LogText();
    EXPECT_EQ(stationRequests().back().Text.rfind("Acct=DEMO-A2 ", 0), 0u) << stationRequests().back().Text;
    bar.AccountBox.SetWindowText(_T("NOPE"));
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_STATION, CBN_DROPDOWN), reinterpret_cast<LPARAM>(bar.StationBox.m_hWnd));
    qel::gui::PumpPending();
    EXPECT_EQ(stationRequests().size(), asked + 1);
    // The third row makes the bar taller.
    bar.ShowThirdRow(false);
    const int compact = bar.m_sizeDefault.cy;
    EXPECT_FALSE(m_frame->ThirdRow);
    bar.ShowThirdRow(true);
    EXPECT_GT(bar.m_sizeDefault.cy, compact);
    EXPECT_TRUE(m_frame->ThirdRow);
    bar.ShowThirdRow(false);
}

TEST_F(LevelTwoOrderEntry, TheBarsIconsTheDisplayQuantitysArrowsAndTheFramesKeysFirst)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // The cancel and lock buttons show icons.
    for (int id : {IDC_L2_CANCEL_LAST, IDC_L2_LOCK})
        EXPECT_NE(bar.GetDlgItem(id)->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0), 0) << id;
    // Up and Down step the display quantity's edit.
    CQtyEdit& display = bar.DisplayQtyBox.m_edit;
    EXPECT_EQ(display.GetArrows(), 1);
    display.SetWindowText(_T("Ordr qty"));
    display.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Narrow(TextOf(display)), "100") << "up from no number: the box's minimum";

    // Enter is a hot key: on the focused SELL button the frame's hot key
    // comes first, and no bar order goes.
    HotKeyRows rows;
    auto row = std::make_unique<CHotKeyRow>();
    row->Id = 11000;
    row->Kind = CHotKeyRow::OrderKind;
    row->Key = VK_RETURN;
    rows.push_back(std::move(row));
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
    CHotKeyTable table;
    table.Mode = 2;
    table.ModeMask = 8;
    table.BuildAccelerators(true, false);
    ASSERT_NE(table.Accelerators(), nullptr);
    CHotKeyTable* before = CHotKeyTable::Instance();
    CHotKeyTable::SetInstance(&table);
    FillValid();
    bar.SellButton.SetFocus();
    view.HotKeyId = 0;
    const std::size_t sent = Orders().size();
    MSG enter{bar.SellButton.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&enter));
    qel::gui::PumpPending();
    EXPECT_EQ(view.HotKeyId, 11000) << "the hot key was loaded";
    EXPECT_EQ(Orders().size(), sent) << "the SELL button sent nothing";
    CHotKeyTable::SetInstance(before);
    ::DeleteFile(CHotKeyTable::FileName);
    qel::gui::TakeMessageBoxRecords();
}

TEST_F(LevelTwoOrderEntry, AfterTheDemoLoginABarOrderIsFilledAndTheBarRefills)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    m_frame->MoveWindow(20, 20, 560, 360);
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    H.Global->Settings.LevelTwoAfterAction = 2;
    view.QtyIsClose = true;
    view.QtyToClose = -40;
    FillValid();
    bar.SetPriceText(_T("MKT"));
    view.ApplyOrderSymbolAccount(false);
    ASSERT_EQ(Narrow(m_frame->OrderAccount), "DEMO-A1");
    const int held = m_frame->OrderPosition;
    const std::size_t before = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_BUY, BN_CLICKED), 0);
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes() << H.LogText();
    EXPECT_EQ(Orders().back().Field("Tracking").rfind("Order(L2OE),DEMO-A1,IBM,", 0), 0u) << Orders().back().Text;
    // The fill comes back: the log line and the position, and the bar's
    // quantity by the closing rule.
    EXPECT_TRUE(H.PumpUntil([&] { return m_frame->OrderPosition == held + 100; })) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return !m_frame->LogLine.IsEmpty(); })) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return m_frame->LogLine.Find(_T("Filled B 100 IBM @ ")) == 0; }))
        << Narrow(m_frame->LogLine);
    // The position update itself refills the bar (PosChg off).
    if (m_frame->OrderPosition > 0) {
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "40");
        EXPECT_TRUE(bar.SellHilite);
    }
    EXPECT_EQ(Narrow(CLevelTwoFrame::PositionText(m_frame->OrderPosition)),
              Narrow(CLevelTwoFrame::PositionText(held + 100)));
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->OrderEntryBar.GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("level-two-order-entry.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(m_frame->OrderEntryBar.GetSafeHwnd()), 0);
    }
}

// ------------------------------------------------------- symbol change

TEST_F(LevelTwoOrderEntry, TheSymbolsStepsAndQuantityUnitReachTheBar)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    s.PriceInc = 0.02;
    s.PriceIncLR = 0.03;
    s.PriceIncShift = 0.1;
    s.PriceIncLRShift = 0.5;
    view.SetPriceIncrements(_T("IBM"));
    const CPriceEdit& edit = bar.PriceControl.m_combo.m_edit;
    EXPECT_DOUBLE_EQ(bar.PriceInc, H.Global->CalcPriceForSymbol(_T("IBM"), 0.02));
    EXPECT_DOUBLE_EQ(edit.GetIncAmt(), bar.PriceInc);
    EXPECT_DOUBLE_EQ(edit.GetIncAmtLR(), H.Global->CalcPriceForSymbol(_T("IBM"), 0.03));
    EXPECT_DOUBLE_EQ(edit.GetShiftIncAmt(), H.Global->CalcPriceForSymbol(_T("IBM"), 0.1));
    EXPECT_DOUBLE_EQ(edit.GetShiftIncAmtLR(), H.Global->CalcPriceForSymbol(_T("IBM"), 0.5));
    // The tick pilot steps the price box by a nickel; the plain step stays.
    m_frame->TickPilot = true;
    view.SetPriceIncrements(_T("IBM"));
    EXPECT_DOUBLE_EQ(edit.GetIncAmt(), 0.05);
    EXPECT_DOUBLE_EQ(bar.PriceInc, H.Global->CalcPriceForSymbol(_T("IBM"), 0.02));
    m_frame->TickPilot = false;

    // No lot: QtyInc is the minimum and the unit, the step 100; a lot is all three.
    CQuoteInfo* quote = view.QuoteRow->Quote;
    ASSERT_NE(quote, nullptr);
    s.QtyInc = 25;
    for (const auto& [lot, minimum, step] : {std::array<int, 3>{0, 25, 100}, std::array<int, 3>{10, 10, 10}}) {
        qel::quote::LotSize2(*quote) = lot;
        view.SetQuantityUnit(_T("IBM"));
        EXPECT_EQ(bar.QtyBox.GetMinAmt(), minimum) << lot;
        EXPECT_EQ(bar.QtyBox.GetIncAmt(), step) << lot;
        EXPECT_EQ(bar.QtyUnit, minimum) << lot;
    }
    qel::quote::LotSize2(*quote) = 0;
    s.QtyInc = 100;
}

TEST_F(LevelTwoOrderEntry, ASymbolChangeClearsTheBarUnlessLockedAndItsReplyRefillsIt)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    struct Case {
        const char* what;
        bool lock;
        int symAcctChg;
        bool force;
        const char* qty;
    } const cases[] = {
        {"plain", false, 0, false, "0"},
        {"locked", true, 0, true, "100"},
        {"symbol and account kept", false, 1, false, "100"},
        {"kept, but forced", false, 1, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillValid();
        view.PriceLock = c.lock;
        s.LevelTwoSymAcctChg = c.symAcctChg;
        // The reply of the new symbol must not refill what the case checks.
        view.PendingButtonHotKey.Arm(_T("MSFT"));
        view.ChangeSymbol(_T("MSFT"), c.force, false);
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), c.qty);
        view.PendingButtonHotKey.Set = false;
    }
    view.PriceLock = false;
    s.LevelTwoSymAcctChg = 0;
    // A Japanese symbol offers FUNARI; the next symbol takes it away.
    view.ChangeSymbol(_T("7203.JP"), false, false);
    EXPECT_GE(bar.TifBox.FindStringExact(-1, _T("FUNARI")), 0);
    // The level 1 reply sets the bar's defaults: flat, QtyToOpen. (A
    // symbol no position holds: the main window keeps a position's quote
    // live, and the cache would answer at once.)
    view.QtyToOpen = 500;
    FillValid();
    view.ChangeSymbol(_T("GOOG"), false, false);
    EXPECT_LT(bar.TifBox.FindStringExact(-1, _T("FUNARI")), 0);
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "0");
    ASSERT_TRUE(H.PumpUntil([&] { return !view.FirstQuotePending && view.QuoteRow->Quote != nullptr; }))
        << H.LogText();
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "500");
    EXPECT_EQ(bar.QtyBox.GetMinAmt(), s.QtyInc) << "the reply sets the quantity unit";
}

TEST_F(LevelTwoOrderEntry, TheFramesKeys)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    std::set<int> held;
    H.Global->KeyHeldHook = [&](int key) { return held.count(key) > 0; };
    auto key = [&](CWnd& target, WPARAM code, LPARAM bits = 1, UINT message = WM_KEYDOWN) {
        MSG msg{target.GetSafeHwnd(), message, code, bits, 0, {0, 0}};
        return m_frame->PreTranslateMessage(&msg) != FALSE;
    };
    CWnd& qty = bar.QtyBox;
    CWnd& priceEdit = bar.PriceControl.m_combo.m_edit;
    CWnd* symbolEdit = m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
    ASSERT_NE(symbolEdit, nullptr);

    // Window cycling comes before quick order entry, which takes every key.
    view.QuickOeMode = true;
    bar.HighlightSide(-1);
    held = {VK_CONTROL};
    EXPECT_TRUE(key(qty, VK_TAB));
    EXPECT_FALSE(bar.BuyHilite || bar.SellHilite || bar.ShortHilite);
    held.clear();
    EXPECT_TRUE(key(qty, 'S'));
    EXPECT_TRUE(bar.SellHilite);
    EXPECT_TRUE(key(qty, 'X'));
    EXPECT_TRUE(bar.SellHilite) << "only B, S and T latch a side";
    view.QuickOeMode = false;

    // Enter sends only with one highlighted side and a transmit key.
    s.EnterXmit = true;
    s.EnterXmitSymbol = true;
    FillValid();
    bar.HighlightSide(IDC_L2_BUY);
    view.ButtonHilite = 1;
    EXPECT_FALSE(key(qty, VK_RETURN));
    view.ButtonHilite = 3;
    bar.HighlightSide(IDC_L2_BUY);
    std::size_t before = Orders().size();
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(key(qty, VK_RETURN));
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_TRUE(WaitForOrders(before + 1)) << Boxes();
    // In the symbol box Enter loads the typed symbol and sends nothing.
    before = Orders().size();
    m_frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("MSFT"));
    EXPECT_FALSE(key(*symbolEdit, VK_RETURN));
    EXPECT_EQ(Narrow(view.QuoteRow->Symbol), "MSFT");
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);
    s.EnterXmit = s.EnterXmitSymbol = false;
    ASSERT_TRUE(H.PumpUntil([&] { return !view.FirstQuotePending; })) << H.LogText();

    // The keypad: exact quantities with Ctrl, which alone empties nothing.
    s.NumPadQty = s.QuickOeQty = s.QuickOEExactQty = true;
    qty.SetWindowText(_T("500"));
    EXPECT_TRUE(key(qty, VK_CONTROL));
    held = {VK_CONTROL};
    EXPECT_TRUE(key(qty, VK_TAB));
    EXPECT_EQ(Narrow(TextOf(qty)), "500") << "Ctrl+Tab leaves the quantity";
    for (WPARAM digit : {VK_NUMPAD1, VK_NUMPAD0, VK_NUMPAD0})
        EXPECT_TRUE(key(qty, digit));
    EXPECT_EQ(Narrow(TextOf(qty)), "100");
    held.clear();
    s.QuickOeQty = s.QuickOEExactQty = false;
    // Without quick quantities a digit elsewhere goes into the quantity box.
    EXPECT_TRUE(key(priceEdit, VK_NUMPAD5));
    EXPECT_EQ(Narrow(TextOf(qty)), "5");
    EXPECT_EQ(::GetFocus(), qty.GetSafeHwnd());
    EXPECT_FALSE(key(qty, VK_NUMPAD5)) << "the box types its own digit";
    s.NumPadQty = false;

    // A letter in the quantity box starts a new symbol.
    s.AlphaSym = true;
    EXPECT_TRUE(key(qty, 'x', 1, WM_CHAR));
    EXPECT_EQ(Narrow(TextOf(*symbolEdit)), "X");
    EXPECT_EQ(m_frame->ReturnFocusWnd, &qty);
    s.AlphaSym = false;
    m_frame->ReturnFocusWnd = nullptr;
    H.Global->KeyHeldHook = nullptr;

    // Tab from the tab stop before the symbol box (a child of it counts)
    // goes to the box; from elsewhere it stays the bar's.
    CWnd* firstTab = view.FirstTabWnd;
    view.FirstTabWnd = &bar.PriceControl;
    m_frame->ShowControlBar(&m_frame->LevelOneBar, TRUE, FALSE);
    priceEdit.SetFocus();
    const HWND symbolBox = m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetSafeHwnd();
    auto inSymbolBox = [&] { return ::GetFocus() == symbolBox || ::IsChild(symbolBox, ::GetFocus()); };
    MSG tab{priceEdit.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&tab));
    EXPECT_TRUE(inSymbolBox());
    qty.SetFocus();
    tab.hwnd = qty.GetSafeHwnd();
    bar.PreTranslateMessage(&tab);
    EXPECT_FALSE(inSymbolBox());
    view.FirstTabWnd = firstTab;
}

TEST_F(LevelTwoOrderEntry, TransmitAndThePriceStepHook)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    // An empty symbol box: the warning, nothing sent.
    m_frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, CString());
    const std::size_t before = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    m_frame->OnHotKeyPrepare();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Boxes(), "Please enter a symbol.|");
    // A new symbol loads first; the order waits for its level 1 reply.
    m_frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("MSFT"));
    // The lock keeps the bar's fields through the symbol change.
    view.PriceLock = true;
    FillValid();
    bar.HighlightSide(IDC_L2_BUY);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    m_frame->OnHotKeyPrepare();
    EXPECT_EQ(Narrow(view.PendingFrameAction.Symbol), "MSFT");
    EXPECT_EQ(Narrow(view.QuoteRow->Symbol), "MSFT");
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes() << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_FALSE(view.PendingFrameAction.Set);
    EXPECT_EQ(Orders().back().Field("Tracking").rfind("Order(L2OE),DEMO-A1,MSFT,", 0), 0u) << Orders().back().Text;
    view.PriceLock = false;
    ASSERT_TRUE(H.PumpUntil([&] { return !view.FirstQuotePending; })) << H.LogText();

    // The arrow-key hook: a number steps; a keyword takes the side's default.
    view.PriceDef = true;
    view.PriceAsNum = false;
    view.ButtonHilite = 3;
    Choose(bar.TifBox, _T("STP"));
    COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
    bar.SetPriceText(_T("10.25"));
    EXPECT_TRUE(m_frame->OnHotKeyOrder());
    EXPECT_EQ(Narrow(bar.PriceText()), "10.25");
    bar.HighlightSide(-1);
    bar.SetPriceText(_T("Bid"));
    EXPECT_FALSE(m_frame->OnHotKeyOrder());
    EXPECT_EQ(Narrow(bar.PriceText()), "Bid") << "no side: the keyword stays";
    if (view.QuoteRow->Quote != nullptr)
        view.QuoteRow->Quote->OpenPrice = 0;
    s.BuyPricePre = _T("(Bid)");
    s.BuyIncPre = 0.05;
    s.BuyStpPre = 1;
    bar.HighlightSide(IDC_L2_BUY);
    EXPECT_TRUE(m_frame->OnHotKeyOrder());
    EXPECT_EQ(bar.PriceText(), PriceAndIncToStr(_T("(Bid)"), 0.05));
    EXPECT_EQ(Narrow(TextOf(bar.TifBox)), "STP");
    view.PriceDef = false;
    bar.SetPriceText(_T("Bid"));
    EXPECT_FALSE(m_frame->OnHotKeyOrder()) << "a keyword without PriceDef is not stepped";
    s.BuyPricePre.Empty();
    s.BuyIncPre = 0;
    s.BuyStpPre = 0;
}

TEST_F(LevelTwoOrderEntry, APositionUpdateRefillsTheBarUnlessHeldBack)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    view.QtyIsClose = true;
    view.QtyToClose = -200;
    view.ApplyOrderSymbolAccount(false);
    ASSERT_EQ(Narrow(m_frame->OrderSymbol), "IBM");
    const struct {
        int posChg;
        bool priceLock, deskMode, refills;
    } cases[] = {
        {0, false, false, true}, {1, false, false, false}, {0, true, false, false}, {0, false, true, false},
    };
    int opening = 1000;
    for (const auto& c : cases) {
        s.LevelTwoPosChg = c.posChg;
        view.PriceLock = c.priceLock;
        m_frame->DeskMode = c.deskMode;
        bar.QtyBox.SetWindowText(_T("1"));
        bar.HighlightSide(IDC_L2_BUY);
        CPositionMsg position;
        position.Acct = CStringA(m_frame->OrderAccount);
        position.Sym = "IBM";
        position.OpeningPosition = opening += 100;
        m_frame->OnUpdateMsg(&position, 0);
        EXPECT_EQ(m_frame->OrderPosition, opening);
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), c.refills ? "200" : "1") << c.posChg << c.priceLock << c.deskMode;
        EXPECT_EQ(bar.SellHilite, c.refills);
        EXPECT_EQ(Narrow(m_frame->StatusBar.FieldText(IDC_L2_STATUS_POSITION)),
                  Narrow(CLevelTwoFrame::PositionText(opening)));
    }
    s.LevelTwoPosChg = 0;
    view.PriceLock = false;
    m_frame->DeskMode = false;
}

// A refill while the trader is in the quantity or the price box selects the
// box's whole new text, so that typing replaces it.
TEST_F(LevelTwoOrderEntry, ARefillSelectsTheTextOfTheFocusedBox)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    view.ApplyOrderSymbolAccount(false);
    view.PriceDef = true;
    view.QtyIsClose = false;
    view.QtyToInc = 300;
    m_frame->LinkPrice = 0;
    const CString buy = view.BuyPrice, buyPre = H.Global->Settings.BuyPricePre;
    view.BuyPrice = H.Global->Settings.BuyPricePre = _T("(Bid)");
    CEdit& priceEdit = bar.PriceControl.m_combo.m_edit;
    struct Case {
        const char* box;
        CWnd* focus;
    } const cases[] = {{"quantity", &bar.QtyBox}, {"price", &priceEdit}};
    int opening = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        bar.QtyBox.SetWindowText(_T("1"));
        bar.SetPriceText(_T("1"));
        m_frame->ActivateFrame();
        c.focus->SetFocus();
        ASSERT_TRUE(H.PumpUntil([&] { return CWnd::GetFocus() == c.focus; }));
        bar.QtyBox.SetSel(0, 0);
        priceEdit.SetSel(0, 0);
        CPositionMsg position;
        position.Acct = CStringA(m_frame->OrderAccount);
        position.Sym = "IBM";
        position.OpeningPosition = opening += 100; // long: add to it
        m_frame->OnUpdateMsg(&position, 0);
        ASSERT_TRUE(bar.BuyHilite);
        CEdit& edit = c.focus == &priceEdit ? priceEdit : static_cast<CEdit&>(bar.QtyBox);
        const CString text = TextOf(edit);
        ASSERT_GT(text.GetLength(), 1) << Narrow(text);
        int start = -1, end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, text.GetLength()) << Narrow(text);
    }
    view.BuyPrice = buy;
    H.Global->Settings.BuyPricePre = buyPre;
    view.PriceDef = false;
}

TEST_F(LevelTwoOrderEntry, ABookReplyOrSnapshotRefillsTheBarWhenTheBboComesWithTheBooks)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    view.QtyToOpen = 300;
    m_frame->OrderPosition = 0;
    const bool bbo = s.LevelTwoLevelTwoBBO, withBooks = s.LevelTwoBboWithBooks;
    const struct {
        const char* what;
        bool snapshot, bbo, withBooks, lock;
        const char* qty;
    } cases[] = {
        {"reply", false, true, true, false, "300"},     {"snapshot", true, true, true, false, "300"},
        {"snapshot, no book BBO", true, false, true, false, "1"},
        {"snapshot, BBO without books", true, true, false, false, "1"},
        {"snapshot, price locked", true, true, true, true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.LevelTwoLevelTwoBBO = c.bbo;
        s.LevelTwoBboWithBooks = c.withBooks;
        view.PriceLock = c.lock;
        bar.QtyBox.SetWindowText(_T("1"));
        CBookRplyMsg book;
        book.Sym = CStringA(m_frame->BaseSymbol);
        book.Origin = "ARB";
        auto* entry = new CBookItem;
        entry->Side = 'B';
        entry->Price = 10.05;
        entry->Size = 200;
        entry->Time = "093000";
        book.AddBookItem(entry);
        if (c.snapshot) {
            book.MsgType = MsgTypes::BookSnapUpdateMsg;
            m_frame->OnUpdateMsg(&book, 0);
        } else {
            m_frame->OnReplyMsg(&book);
        }
        EXPECT_FALSE(view.Book.BidBook.IsEmpty());
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), c.qty);
    }
    s.LevelTwoLevelTwoBBO = bbo;
    s.LevelTwoBboWithBooks = withBooks;
    view.PriceLock = false;
}

TEST_F(LevelTwoOrderEntry, TheBestBidAndAskComeFromTheBookByTheBboOptions)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    CSettings& s = H.Global->Settings;
    const bool bbo = s.LevelTwoLevelTwoBBO, withBooks = s.LevelTwoBboWithBooks, byDest = s.LevelTwoPriceByDest;
    const CString defDest = view.DefDest;
    // Two book feeds join the market's book at its top, inside the spread:
    // the NYSE book has the best bid, the ARCA book the best ask.
    const struct {
        const char* origin;
        double bid, ask;
    } books[] = {{"NYB", 162.3980, 162.4050}, {"ARB", 162.3950, 162.4000}};
    for (const auto& b : books) {
        CBookRplyMsg book;
        book.Sym = CStringA(m_frame->BaseSymbol);
        book.Origin = b.origin;
        for (const auto& [side, price] : {std::pair{'B', b.bid}, std::pair{'S', b.ask}}) {
            auto* entry = new CBookItem;
            entry->Side = side;
            entry->Price = price;
            entry->Size = 200;
            entry->Time = "093000";
            book.AddBookItem(entry);
        }
        m_frame->OnReplyMsg(&book);
    }
    ASSERT_NE(view.QuoteRow, nullptr);
    ASSERT_NE(view.QuoteRow->Quote, nullptr);
    CQuoteInfo& quote = *view.QuoteRow->Quote;
    const double savedBid = quote.BidPrice, savedAsk = quote.AskPrice;
    quote.BidPrice = 9.90;
    quote.AskPrice = 10.40;
    view.DefDest = _T("ARCA");
    const struct {
        const char* what;
        bool bbo, withBooks, byDest;
        double bid, ask; // 0: a participant row behind the book feeds
    } cases[] = {
        {"the quote record", false, true, false, 9.90, 10.40},
        {"the book's top", true, true, false, 162.3980, 162.4000},
        {"book feeds left out", true, false, false, 0, 0},
        {"the default destination's book only", true, true, true, 162.3950, 162.4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.LevelTwoLevelTwoBBO = c.bbo;
        s.LevelTwoBboWithBooks = c.withBooks;
        s.LevelTwoPriceByDest = c.byDest;
        const double bid = view.GetBestBidPrice(), ask = view.GetBestAskPrice();
        if (c.bid > 0) {
            EXPECT_NEAR(bid, c.bid, 1e-9);
            EXPECT_NEAR(ask, c.ask, 1e-9);
        } else {
            EXPECT_GT(bid, 0);
            EXPECT_LT(bid, 162.3950);
            EXPECT_GT(ask, 162.4050);
        }
    }
    // The keywords price from the same best bid and ask.
    s.LevelTwoLevelTwoBBO = true;
    s.LevelTwoBboWithBooks = true;
    s.LevelTwoPriceByDest = false;
    const CQuoteInfo* record = view.QuoteRow->Quote;
    EXPECT_NEAR(view.ResolveBidAskKeyword(_T("Bid"), 0.01, record, CString()), 162.4080, 1e-9);
    EXPECT_NEAR(view.ResolveBidAskKeyword(_T("Ask%"), 1, record, CString()), 162.4000 * 1.01, 1e-9);
    s.LevelTwoLevelTwoBBO = bbo;
    s.LevelTwoBboWithBooks = withBooks;
    s.LevelTwoPriceByDest = byDest;
    view.DefDest = defDest;
    quote.BidPrice = savedBid;
    quote.AskPrice = savedAsk;
}

TEST_F(LevelTwoOrderEntry, TheDefaultAccountByPosition)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    CSettings& s = H.Global->Settings;
    // Two accounts in XYZ: the larger opening position, or the more tickets.
    auto store = [&](const char* account, int opening, int tickets) {
        CPositionMsg position;
        position.Acct = account;
        position.Sym = "XYZ";
        position.Instrument = 'E';
        position.OpeningPosition = opening;
        position.TicketsBot = tickets;
        ASSERT_NE(H.Global->Cache.StorePosition(position), nullptr) << account;
    };
    store("DEMO-A1", -500, 1);
    store("DEMO-A2", 300, 5);
    view.DefAcct = _T("DEMO-A3");
    const struct {
        int acctByPos;
        const char* account;
    } cases[] = {{1, "DEMO-A1"}, {0, "DEMO-A2"}, {2, "DEMO-A3"}};
    for (const auto& c : cases) {
        s.AcctByPos = c.acctByPos;
        EXPECT_EQ(Narrow(view.GetDefaultAccount(_T("XYZ"), _T("NSDQ"))), c.account) << c.acctByPos;
        EXPECT_TRUE(view.SymbolPositions.IsEmpty());
    }
    s.AcctByPos = 1;
    EXPECT_EQ(Narrow(view.GetDefaultAccount(CString(), _T("NSDQ"))), "") << "no symbol, no account";
}

TEST_F(LevelTwoOrderEntry, TheFramesHooksReachTheBarsAndTheBook)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CStationCfg& station = H.Global->StationCfg;
    // The window opened without its third row: the bar is the compact one,
    // and the expanded bar command switches it.
    ASSERT_FALSE(m_frame->ThirdRow);
    const int compact = bar.m_sizeDefault.cy;
    const unsigned features5 = station.Features5;
    station.Features5 |= 0x10000u; // the expanded bar's grant
    m_frame->SendMessage(WM_COMMAND, ID_L2_EXPANDED_OE_BAR);
    EXPECT_TRUE(m_frame->ThirdRow);
    EXPECT_GT(bar.m_sizeDefault.cy, compact);
    m_frame->SendMessage(WM_COMMAND, ID_L2_EXPANDED_OE_BAR);
    EXPECT_EQ(bar.m_sizeDefault.cy, compact);
    // Shown again, the bar follows ThirdRow.
    m_frame->ThirdRow = true;
    m_frame->SendMessage(WM_COMMAND, ID_L2_ORDER_ENTRY_BAR);
    m_frame->SendMessage(WM_COMMAND, ID_L2_ORDER_ENTRY_BAR);
    EXPECT_GT(bar.m_sizeDefault.cy, compact);
    bar.ShowThirdRow(false);
    station.Features5 = features5;

    // A station configuration: the currency box by the station's grant, the
    // primary market field emptied, the symbol subscribed again.
    const unsigned features2 = station.Features2;
    for (const bool granted : {false, true}) {
        station.Features2 = granted ? features2 | 0x8000u : features2 & ~0x8000u;
        bar.CurrencyBox.SetCurSel(0);
        m_frame->StatusBar.SetField(IDC_L2_STATUS_MARKET, _T("N"));
        CStationConfigMsg config;
        m_frame->OnUpdateMsg(&config, 0);
        EXPECT_EQ(bar.CurrencyBox.IsWindowEnabled() != FALSE, granted);
        EXPECT_EQ(bar.CurrencyBox.GetCurSel() == 0, granted);
        EXPECT_EQ(Narrow(m_frame->StatusBar.FieldText(IDC_L2_STATUS_MARKET)), "");
        EXPECT_EQ(Narrow(m_frame->BaseSymbol), "IBM");
    }
    station.Features2 = features2;

    // New destinations: the book rows' routable flags again.
    CBookUpdateMsg update;
    update.Sym = "IBM";
    update.Origin = "ARB";
    update.Action = 'A';
    update.Side = 'B';
    update.Price = 10.05;
    update.Size = 100;
    update.Time = "093000";
    update.ExchangeId = 127;
    view.Book.ClearBook(false);
    m_frame->OnUpdateMsg(&update, 0);
    ASSERT_EQ(view.Book.BidBook.GetCount(), 1);
    CBidAskRow* row = view.Book.BidBook.GetHead();
    const bool routable = row->Routable;
    row->Routable = !routable;
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("BATS"));
    bar.QtyBox.SetWindowText(_T("7"));
    m_frame->OnDestinationsChanged();
    EXPECT_EQ(row->Routable, routable);
    EXPECT_NE(Narrow(TextOf(bar.DestBox)), "BATS") << "the bar's fields reset to the defaults";
    EXPECT_NE(Narrow(TextOf(bar.QtyBox)), "7");

    // An account reply: the quote row looks its position records up again.
    view.QuoteRow->Position = reinterpret_cast<CPositionItemEx*>(&update);
    m_frame->OnAccountReply();
    EXPECT_EQ(view.QuoteRow->Position, nullptr);

    // Clear without ClearAction: the symbol box and the window's symbol go.
    H.Global->Settings.LevelTwoClearAction = 0;
    m_frame->SendMessage(WM_COMMAND, IDC_L2_CLEAR);
    EXPECT_EQ(Narrow(TextOf(*m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))), "");
    EXPECT_EQ(Narrow(view.QuoteRow->Symbol), "");
    EXPECT_EQ(Narrow(m_frame->BaseSymbol), "");
    H.Global->Settings.LevelTwoClearAction = 1;
}

TEST_F(LevelTwoOrderEntry, TheOpenOrdersBarStaysEmptyAndTheBarsGiveTheirToolTips)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COpenOrdersBar& orders = m_frame->OpenOrdersBar;
    COrderIdMsg ids;
    ids.RecordId = 42;
    m_frame->OnUpdateMsg(&ids, 0);
    orders.ApplyFont();
    EXPECT_EQ(orders.List.GetItemCount(), 0);
    EXPECT_EQ(orders.List.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(orders.TopOrder(), nullptr);
    orders.CancelTopOrder();
    // The tool tips by control: the bar's table, the list's own text.
    auto tip = [](CWnd& bar, CWnd& control) {
        NMTTDISPINFO info{};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control.GetSafeHwnd());
        info.hdr.code = TTN_NEEDTEXTW;
        info.uFlags = TTF_IDISHWND;
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return Narrow(info.lpszText != nullptr ? CString(info.lpszText) : CString());
    };
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    EXPECT_EQ(tip(bar, bar.QtyBox), "Quantity");
    bar.AccountBox.SetWindowText(CString());
    EXPECT_EQ(tip(bar, bar.AccountBox), "Account");
    EXPECT_EQ(tip(orders, orders.List), "Open Orders");
}

} // namespace

namespace {

// The open orders list draws in the program's theme: its header is the
// themed one and its empty view the theme's dark background (a system list
// would be white).
TEST_F(LevelTwoOrderEntry, TheOpenOrdersListWearsTheThemedHeaderAndColours)
{
    Write(_T("LevelTwo-0"), _T("DialogBars"), _T("1,1,0,1"), DefIni());
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    WritePrivateProfileString(_T("LevelTwo-0"), nullptr, nullptr, DefIni());
    COpenOrdersBar& orders = m_frame->OpenOrdersBar;
    ASSERT_NE(orders.List.GetSafeHwnd(), nullptr);
    EXPECT_NE(dynamic_cast<CQelHeaderCtrl*>(orders.List.GetHeaderCtrl()), nullptr) << "the header is taken over";
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    ASSERT_TRUE(orders.IsWindowVisible()) << "the bar is on in the window's settings";
    CRect list;
    orders.List.GetWindowRect(&list);
    ASSERT_GT(list.Width(), 100);
    ASSERT_GT(list.Height(), 2);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(orders.GetSafeHwnd(), FALSE);
    ASSERT_FALSE(image.IsNull());
    orders.ScreenToClient(&list);
    if (!qel::skin::kClassicControls) {
        EXPECT_EQ(image.CountPixels(list, qel::theme::Background), list.Width() * list.Height());
    }
    EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(PngPath("level-two-open-orders.png").c_str())));
}

// The list is the bar's control 1201, the id the order windows' lists share;
// a right click on it through the mouse opens the orders menu with its top
// order commands disabled (there is no top order).
TEST_F(LevelTwoOrderEntry, ARightClickOnTheOpenOrdersListOpensTheOrdersMenu)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    if (!m_frame->OpenOrdersBar.IsWindowVisible())
        m_frame->SendMessage(WM_COMMAND, ID_L2_OPEN_ORDERS_BAR);
    COpenOrdersBar& orders = m_frame->OpenOrdersBar;
    ASSERT_TRUE(orders.IsWindowVisible());
    EXPECT_EQ(orders.List.GetDlgCtrlID(), 1201);
    EXPECT_EQ(orders.GetDlgItem(1201), &orders.List);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    CRect client;
    orders.List.GetClientRect(&client);
    const CPoint at = client.CenterPoint();
    orders.List.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    orders.List.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    std::vector<qel::gui::PopupMenuRecord> menus;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (auto& menu : qel::gui::TakePopupMenuRecords())
            menus.push_back(menu);
        return !menus.empty();
    })) << "the orders menu opens";
    qel::gui::ClearPopupMenuAnswers();
    std::vector<std::pair<UINT, std::string>> items;
    for (const auto& item : menus[0].items) {
        items.emplace_back(item.id, Narrow(item.text));
        EXPECT_NE(item.state & MF_GRAYED, 0u) << Narrow(item.text);
    }
    EXPECT_EQ(items, (std::vector<std::pair<UINT, std::string>>{
                         {ID_L2_OO_CANCEL, "Cancel"}, {ID_L2_OO_QUICK_CHANGE, "Quick Change..."}, {ID_L2_OO_HISTORY, "History"}}));
    EXPECT_EQ(menus[0].owner, m_frame->GetSafeHwnd());
}

// The bar's texts come from the string table, so the language module
// translates its column headers and its tool tip; its list sits 2 dialog
// units in and 250 wide.
TEST_F(LevelTwoOrderEntry, TheOpenOrdersBarsTextsFollowTheLanguageModuleAndItsListSitsInside)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    CLevelTwoFrame* frame = OpenFromMenu();
    const auto headers = [&](CListCtrl& list) {
        std::vector<std::string> texts;
        CHeaderCtrl* header = list.GetHeaderCtrl();
        for (int i = 0; header != nullptr && i < header->GetItemCount(); ++i) {
            wchar_t text[64] = {};
            HDITEM item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            header->GetItem(i, &item);
            texts.push_back(Narrow(CString(text)));
        }
        return texts;
    };
    std::vector<std::string> portuguese;
    std::string tipText;
    if (frame != nullptr) {
        COpenOrdersBar& orders = frame->OpenOrdersBar;
        portuguese = headers(orders.List);
        NMTTDISPINFO info{};
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(orders.List.GetSafeHwnd());
        info.hdr.code = TTN_NEEDTEXTW;
        info.uFlags = TTF_IDISHWND;
        orders.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        tipText = Narrow(info.lpszText != nullptr ? CString(info.lpszText) : CString());
    }
    ASSERT_TRUE(SelectResourceModule(0, error));
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_EQ(portuguese, (std::vector<std::string>{"Canc", "Lado", "Qtd"}));
    EXPECT_EQ(tipText, "Ordens Abertas");

    COpenOrdersBar& orders = frame->OpenOrdersBar;
    CRect inside(2, 0, 252, 14);
    orders.MapDialogRect(&inside);
    CRect list;
    orders.List.GetWindowRect(&list);
    orders.ScreenToClient(&list);
    EXPECT_EQ(list.left, 2) << "two pixels in, after the bar's sizing";
    EXPECT_EQ(list.top, 0);
    EXPECT_EQ(list.Width(), inside.Width()) << "250 dialog units, inside the bar's 254";
}

} // namespace
