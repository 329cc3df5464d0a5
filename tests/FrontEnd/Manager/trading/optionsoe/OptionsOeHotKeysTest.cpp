// The options order entry window's hot keys field by field, pressed as the
// trader presses them (their accelerator command ids) on SPY's nearest
// call, with the orders as the connect server receives them; and the
// form's default price.
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "peers/PeerMarket.h"
#include "../TestHotKeys.h"

#include <functional>
#include <string>

namespace {

using namespace optionsoe_test;

class OptionsOeHotKeys : public OptionsOeTicket {
protected:
    void SetUp() override
    {
        OptionsOeTicket::SetUp();
        m_HotKeys.Install();
    }
    void TearDown() override
    {
        m_HotKeys.Uninstall();
        qel::gui::ClearMessageBoxAnswers();
        OptionsOeTicket::TearDown();
    }
    // A buy of 2 at 1.10 to OPTX for DEMO-A2, DAY.
    CHotKeyRow& AddRow(int id)
    {
        CHotKeyRow& row = m_HotKeys.AddRow(id);
        row.Dest = _T("OPTX");
        row.Account = _T("DEMO-A2");
        row.Qty = 2;
        row.PriceBase = _T("1.10");
        return row;
    }
    // Load and Go of the row: the order the server received, or nothing
    // (with the message boxes shown) when none came.
    std::string Go(COptionsOeView& view, int id, std::string* boxes = nullptr)
    {
        const size_t before = Peers.ReceivedOrders().size();
        // The demo account may buy options (an account update may have
        // come since the window opened).
        if (CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2")))
            account->Flags4 |= 0x3;
        Boxes();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id + CHotKeyTable::SecondaryOffset));
        const bool sent = H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; }, 30000);
        qel::gui::ClearMessageBoxAnswers();
        if (boxes != nullptr)
            *boxes = Boxes();
        return sent ? Peers.ReceivedOrders().back().Text : std::string();
    }
    static CString Text(const CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }
    static bool HasFocus(CWnd& control)
    {
        CWnd* focus = CWnd::GetFocus();
        return focus != nullptr && (focus == &control || control.IsChild(focus));
    }
    // The window on SPY's call with its contract's record.
    COptionsOeView* OpenView()
    {
        COptionsOeFrame* frame = OpenOnSpy();
        m_Contract = frame != nullptr ? frame->View->m_ContractRow.Quote : nullptr;
        return frame != nullptr && m_Contract != nullptr ? frame->View : nullptr;
    }
    // Writes the rows to the hot key file and builds the keys from it: each
    // row's key loads it, with Ctrl it loads and sends.
    void UseHotKeyFile(HotKeyRows rows)
    {
        ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
        m_HotKeys.table.Mode = 2;
        m_HotKeys.table.ModeMask = 8;
        m_HotKeys.table.BuildAccelerators(true, false);
        ASSERT_NE(m_HotKeys.table.Accelerators(), nullptr);
    }
    // AddRow's row of 7 on `key`, for the hot key file (the file's rows
    // replace the table's).
    std::unique_ptr<CHotKeyRow> KeyRow(int id, UINT key)
    {
        auto row = std::make_unique<CHotKeyRow>(AddRow(id));
        row->Key = static_cast<std::uint16_t>(key);
        row->Qty = 7;
        return row;
    }
    static void Type(CWnd& focus, UINT key, UINT input = 0)
    {
        focus.SetFocus();
        qel::gui::PumpPending();
        qel::gui::SimulateKeyStroke(key, input);
        qel::gui::PumpPending();
    }
    const CQuoteInfo* m_Contract = nullptr;
    static double Number(const std::string& text) { return text.empty() ? -1 : std::stod(text); }
    static double Number(const CString& text) { return text.IsEmpty() ? -1 : std::stod(Narrow(text)); }
    hotkeytest::CTestHotKeys m_HotKeys;
};

TEST_F(OptionsOeHotKeys, LoadAndGoBuildsEachFieldByTheRowsRules)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsOeView& view = *frame->View;
    CSettings& s = H.Global->Settings;
    s.HkRepeatBox = false;
    s.OoeDefQty = 4;
    H.Global->StationCfg.Features5 |= 0x80; // stop orders
    ASSERT_EQ(frame->ContractPosition, 0);

    // A close of a flat position has no side and no quantity: refused.
    CHotKeyRow& close = AddRow(11001);
    close.Action = 7;
    std::string boxes;
    EXPECT_EQ(Go(view, 11001, &boxes), "");
    EXPECT_EQ(boxes, "Hotkey order contains an invalid quantity.\n");
    // Loaded, it leaves the side empty and the quantity 0.
    view.SetSide(_T("SELL"));
    view.SendMessage(WM_COMMAND, 11001);
    EXPECT_EQ(Narrow(view.GetHighlightedSide()), "");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "0");

    struct Case {
        const char* What;
        std::function<void(CHotKeyRow&)> Row;
        std::function<void()> Form;
        const char* Field;
        std::string Want;
    };
    const auto noForm = [] {};
    const Case cases[] = {
        {"a quantity of 0 is the default quantity", [](CHotKeyRow& r) { r.Qty = 0; }, noForm, "Qty", "4"},
        {"\"Default\" is the default quantity", [](CHotKeyRow& r) { r.Qty = -2; }, noForm, "Qty", "4"},
        {"a peg type puts its letter into ExecInst", [](CHotKeyRow& r) { r.PriceType = 8; }, noForm, "ExecInst", "M"},
        // (The "Stp Lmt Px" field is the limit of a stop limit order.)
        {"the stop \"Current\" is the form's stop limit price",
         [](CHotKeyRow& r) {
             r.PriceType = 3;
             r.StopBase = _T("Current");
         },
         [&] { view.GetDlgItem(IDC_OOE_STOP_LIMIT)->SetWindowText(_T("1.30")); }, "LmtPrice", "1.3"},
        {"the Covered box decides while the expanded bar shows it", [](CHotKeyRow&) {},
         [&] {
             if (!view.BarShown(OptionsOeBar::ExpandedOe))
                 view.SendMessage(WM_COMMAND, ID_OOE_EXPANDED_OE_BAR);
             view.CheckDlgButton(IDC_OOE_COVERED, BST_CHECKED);
         },
         "CoverUncover", "C"},
        {"without the expanded bar the setting decides",
         [](CHotKeyRow&) {},
         [&] {
             if (view.BarShown(OptionsOeBar::ExpandedOe))
                 view.SendMessage(WM_COMMAND, ID_OOE_EXPANDED_OE_BAR);
         },
         "CoverUncover", "U"},
    };
    int id = 11100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CHotKeyRow& row = AddRow(++id);
        c.Row(row);
        c.Form();
        const std::string sent = Go(view, id);
        ASSERT_FALSE(sent.empty()) << H.LogText();
        const std::string got = TextField(sent, c.Field);
        if (c.Want.find('.') != std::string::npos)
            EXPECT_DOUBLE_EQ(Number(got), Number(c.Want)) << sent;
        else
            EXPECT_EQ(got, c.Want) << sent;
    }

    // While the desk bar is shown the order must have a desk order.
    view.OnCmdMsg(ID_OOE_DESK_BAR, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(view.BarShown(OptionsOeBar::Desk));
    AddRow(11201);
    EXPECT_EQ(Go(view, 11201, &boxes), "");
    EXPECT_EQ(boxes, "No desk order is currently selected.\n");
    view.OnCmdMsg(ID_OOE_DESK_BAR, CN_COMMAND, nullptr, nullptr);

    // After the send: "AfterAction" 0 lets the contract go, once.
    s.OoeAfterAction = 0;
    s.OoeAfterFocus = 0;
    AddRow(11202);
    EXPECT_FALSE(Go(view, 11202).empty());
    EXPECT_TRUE(view.ControlText(IDC_OOE_UNDERLYING).IsEmpty());
    EXPECT_TRUE(frame->ContractSymbol.IsEmpty());
    EXPECT_TRUE(HasFocus(view.m_Underlying));
}

TEST_F(OptionsOeHotKeys, LoadFillsTheFormFieldByField)
{
    COptionsOeView* opened = OpenView();
    ASSERT_NE(opened, nullptr) << H.LogText();
    COptionsOeView& view = *opened;
    CSettings& s = H.Global->Settings;
    const CQuoteInfo* contract = m_Contract;
    ASSERT_GT(contract->AskPrice, 0);

    // The trader's price types.
    for (LPCTSTR type : {_T("STP"), _T("STP LMT")})
        s.TypeList.AddTail(type);
    view.FillPriceTypeCombo();

    // A keyword goes in as its price; the row's type is chosen, the stop
    // price of a stop limit worked out; display quantities by the row.
    CHotKeyRow& row = AddRow(11301);
    row.PriceBase = _T("(Ask)");
    row.PriceType = 3;
    row.StopBase = _T("1.5");
    row.Dest = _T("Default");
    row.Tif = _T("IOC");
    row.DisplayQty = 5;
    view.SendMessage(WM_COMMAND, 11301);
    EXPECT_DOUBLE_EQ(Number(Text(view.m_Price.m_combo)), contract->AskPrice);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_PRICE_TYPE)), "STP LMT");
    EXPECT_DOUBLE_EQ(Number(view.ControlText(IDC_OOE_STOP_LIMIT)), 1.5);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DEST)), Narrow(view.GetDefaultDestination()));
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_TIF)), "IOC");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DISPLAY_QTY)), "5");
    EXPECT_TRUE(HasFocus(view.m_Price.m_combo)) << "the price field is next";
    EXPECT_EQ(Peers.ReceivedOrders().size(), 0u) << "Load sends nothing";

    // "Default" prices by the side's default with its stop type; off, none.
    s.OoePriceDef = 1;
    s.OoeBuyPrice = _T("(Bid)");
    s.OoeBuyInc = 0;
    s.OoeBuyStp = 1;
    CHotKeyRow& byDefault = AddRow(11302);
    byDefault.PriceBase = _T("Default");
    byDefault.DisplayQty = -1;
    byDefault.Qty = 0;
    view.SendMessage(WM_COMMAND, 11302);
    EXPECT_DOUBLE_EQ(Number(Text(view.m_Price.m_combo)), contract->BidPrice);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_PRICE_TYPE)), "STP");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DISPLAY_QTY)), "Ordr qty");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "0") << "a quantity of 0 loads as 0";
    s.OoePriceDef = 0;
    view.SendMessage(WM_COMMAND, 11302);
    EXPECT_DOUBLE_EQ(Number(Text(view.m_Price.m_combo)), 0);

    // "Current" leaves a field as the trader set it.
    CHotKeyRow& current = AddRow(11303);
    current.Dest = _T("Current");
    current.Tif = _T("Current");
    current.PriceBase = _T("Current");
    view.m_Dest.SetCurSel(view.m_Dest.FindStringExact(-1, _T("OISE")));
    view.m_Tif.SetCurSel(view.m_Tif.FindStringExact(-1, _T("IOC")));
    view.m_Price.m_combo.SetWindowText(_T("2.35"));
    view.SendMessage(WM_COMMAND, 11303);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DEST)), "OISE");
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_TIF)), "IOC");
    EXPECT_EQ(Narrow(Text(view.m_Price.m_combo)), "2.35");
}

// The form's default price: a keyword without a price type word goes in as
// its number, "MKT" as it is.
TEST_F(OptionsOeHotKeys, TheDefaultPriceOfAKeywordIsItsNumber)
{
    COptionsOeView* opened = OpenView();
    ASSERT_NE(opened, nullptr) << H.LogText();
    COptionsOeView& view = *opened;
    CSettings& s = H.Global->Settings;
    const CQuoteInfo* contract = m_Contract;
    s.OoePriceDef = 1;
    s.OoeClearAction = 1;
    view.Frame()->PreFilled = false;
    struct Case {
        const char* What;
        LPCTSTR Keyword;
        double Number; // -1: the text stays
        const char* Text;
    };
    const Case cases[] = {
        {"the offer", _T("(Ask)"), contract->AskPrice, ""},
        {"the bid", _T("(Bid)"), contract->BidPrice, ""},
        {"a market order", _T("MKT"), -1, "MKT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        s.OoeBuyPrice = s.OoeSellPrice = c.Keyword;
        view.SetSide(CString());
        Click(*view.GetDlgItem(IDC_OOE_CLEAR));
        const CString shown = Text(view.m_Price.m_combo);
        if (c.Number >= 0)
            EXPECT_DOUBLE_EQ(Number(shown), c.Number) << Narrow(shown);
        else
            EXPECT_EQ(Narrow(shown), c.Text);
    }
}

// A row whose destination names a multi-destination list sends to each of
// its entries (four at most with the limit), and the form's after-send step
// runs once, after the last.
TEST_F(OptionsOeHotKeys, AListDestinationSendsToEachEntry)
{
    COptionsOeView* opened = OpenView();
    ASSERT_NE(opened, nullptr) << H.LogText();
    COptionsOeView& view = *opened;
    CSettings& s = H.Global->Settings;
    s.HkRepeatBox = false;
    H.Global->StationCfg.Features2 |= 0x1;
    auto* list = new CStringList;
    for (const wchar_t* entry : {L"OPTX", L"OCBOE", L"", L"OISE", L"OPTX", L"OCBOE", L"OISE"})
        list->AddTail(entry);
    s.OptMultiLists.SetAt(_T("[SIX]"), list);
    CHotKeyRow& row = AddRow(11401);
    row.Dest = _T("[SIX]");
    s.OoeAfterAction = 1;
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "limited to four" : "all six");
        if (four)
            H.Global->StationCfg.Features5 |= 0x10;
        view.m_Qty.SetWindowText(_T("9"));
        const size_t before = Peers.ReceivedOrders().size();
        const size_t want = four ? 4 : 6;
        if (CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2")))
            account->Flags4 |= 0x3;
        view.SendMessage(WM_COMMAND, 11401 + CHotKeyTable::SecondaryOffset);
        EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() >= before + want; })) << H.LogText();
        H.PumpUntil([] { return false; }, 200);
        std::vector<std::string> dests;
        const auto received = Peers.ReceivedOrders();
        for (size_t i = before; i < received.size(); ++i)
            dests.push_back(received[i].Field("Dest"));
        const std::vector<std::string> all{"OPTX", "OCBOE", "OISE", "OPTX", "OCBOE", "OISE"};
        EXPECT_EQ(dests, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(want)));
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "0") << "the after-send step ran";
    }
    H.Global->StationCfg.Features5 &= ~0x10u;
    // Letting the contract go after the send waits for the last entry.
    s.OoeAfterAction = 0;
    const size_t before = Peers.ReceivedOrders().size();
    view.SendMessage(WM_COMMAND, 11401 + CHotKeyTable::SecondaryOffset);
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() >= before + 6; })) << H.LogText();
    EXPECT_TRUE(view.Frame()->ContractSymbol.IsEmpty());
    H.Global->StationCfg.Features2 &= ~0x1u;
}

// A Load row saved without a symbol lets the window's contract go and loads
// onto the emptied form; a key whose contract has no record asks nothing
// and sends nothing, even for repeats.
TEST_F(OptionsOeHotKeys, ALoadRowWithoutASymbolEmptiesTheUnderlyingAndARecordlessContractAsksNothing)
{
    COptionsOeView* opened = OpenView();
    ASSERT_NE(opened, nullptr) << H.LogText();
    COptionsOeView& view = *opened;
    H.Global->StationCfg.Features |= 0x2000000; // repeats
    H.Global->Settings.HkRepeatBox = true;
    HotKeyRows rows;
    rows.push_back(KeyRow(11501, VK_F7));
    rows.back()->Symbol.Empty();
    rows.push_back(KeyRow(11502, VK_F9));
    rows.back()->Symbol = _T("Current");
    rows.back()->Repeat = 3;
    UseHotKeyFile(std::move(rows));
    ASSERT_NE(m_HotKeys.table.GetRowById(11501), nullptr);
    EXPECT_TRUE(m_HotKeys.table.GetRowById(11501)->Symbol.IsEmpty()) << "the file keeps the empty symbol";
    view.Frame()->ShowWindow(SW_SHOWNORMAL);
    ASSERT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), "SPY");
    Boxes();

    Type(view.m_Qty, VK_F7);
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), "");
    EXPECT_TRUE(view.Frame()->BookSymbol.IsEmpty());
    EXPECT_TRUE(view.Frame()->Montage.Rows(COptionsOeMontage::Ask).empty()) << "the contract's montage let go";
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_QTY)), "7") << "the row loaded at once";
    EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_DEST)), "OPTX");
    EXPECT_EQ(Peers.ReceivedOrders().size(), 0u);

    // A window without a contract: Ctrl+F9 would send three times.
    COptionsOeFrame* bare = OpenFromMenu();
    ASSERT_NE(bare, nullptr);
    ASSERT_TRUE(bare->ContractSymbol.IsEmpty());
    bare->ShowWindow(SW_SHOWNORMAL);
    Boxes();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Type(bare->View->m_Qty, VK_F9, qel::gui::kInputControl);
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Boxes(), "") << "no repeat question without the contract's record";
    EXPECT_EQ(Peers.ReceivedOrders().size(), 0u);
    ::DeleteFile(CHotKeyTable::FileName);
}

// A key naming a contract of another underlying takes the window there in
// the chain's order (montage, underlying, chain, the contract's quote), so
// whichever reply the servers hold back, the window ends on the key's
// contract with its lists filled, the order goes out on it and the form
// sends on it too.
TEST_F(OptionsOeHotKeys, AKeyNamingAnotherUnderlyingsContractEndsOnItWhateverRepliesFirst)
{
    COptionsOeView* opened = OpenView();
    ASSERT_NE(opened, nullptr) << H.LogText();
    COptionsOeView& view = *opened;
    COptionsOeFrame& frame = *view.Frame();
    H.Global->Settings.HkRepeatBox = false;
    // The put of the highest strike in the last expiry: never the chain's
    // own pick (the first expiry's call nearest the money).
    const auto lastPut = [&](const std::string& underlying) {
        const CMarketSymbol* found = nullptr;
        for (const CMarketSymbol& symbol : Peers.Market().Data().Symbols)
            if (symbol.Underlying == underlying && symbol.PutCall == 'P'
                && (found == nullptr || symbol.Maturity > found->Maturity
                    || (symbol.Maturity == found->Maturity && symbol.Strike > found->Strike)))
                found = &symbol;
        return found;
    };
    const auto holdAtQuoteServers = [&](std::function<bool(const CPeerFrame&)> pick) {
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region)) {
                server->HoldRequests(pick);
                if (!pick)
                    server->ReleaseHeldRequests();
            }
    };
    struct Case {
        const char* What;
        const char* Underlying;
        UINT Key;
        bool HoldChain; // else the contract's montage waits
    };
    const Case cases[] = {
        {"the contract's quote could come before its montage", "AAPL", VK_F7, false},
        {"the montage and the quote could come before the chain", "TSLA", VK_F9, true},
    };
    HotKeyRows rows;
    int id = 11600;
    for (const Case& c : cases) {
        const CMarketSymbol* contract = lastPut(c.Underlying);
        ASSERT_NE(contract, nullptr) << c.Underlying;
        rows.push_back(KeyRow(++id, c.Key));
        rows.back()->Symbol = CString(contract->Sym.c_str());
    }
    UseHotKeyFile(std::move(rows));
    frame.ShowWindow(SW_SHOWNORMAL);
    id = 11600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ++id;
        const std::string sym = lastPut(c.Underlying)->Sym;
        const CString contract(sym.c_str());
        const std::string underlying = c.Underlying;
        // The chain is asked for as "UNDERLYING@$", the montage as "SYM@^".
        const std::string heldSyms = c.HoldChain ? underlying + "@$" : sym + "@^";
        holdAtQuoteServers([heldSyms](const CPeerFrame& f) {
            return f.Type == MsgTypes::QuoteRqstMsg && f.Field("Syms") == heldSyms;
        });
        const size_t before = Peers.ReceivedOrders().size();
        if (CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2")))
            account->Flags4 |= 0x3;
        Boxes();
        Type(view.m_Qty, c.Key, qel::gui::kInputControl);
        // The held request reached the server, and whatever else the window
        // asked about the contract came back.
        const auto held = [&] {
            for (const SeenRequest& r : Requests())
                if (r.Syms == heldSyms)
                    return true;
            return false;
        };
        const auto contractQuoteAnswered = [&] {
            for (const SeenRequest& r : Requests())
                if (r.Syms == sym + "@O" && r.Registering == "1")
                    return view.m_ContractRow.Symbol == contract;
            return true;
        };
        ASSERT_TRUE(H.PumpUntil([&] { return held() && contractQuoteAnswered(); })) << H.LogText();
        holdAtQuoteServers(nullptr);
        EXPECT_TRUE(H.PumpUntil([&] {
            return Peers.ReceivedOrders().size() > before && frame.ContractSymbol == contract
                   && view.m_ContractRow.Quote != nullptr && view.m_Strike.GetCount() > 0;
        })) << H.LogText();
        ASSERT_GT(Peers.ReceivedOrders().size(), before);
        EXPECT_EQ(TextField(Peers.ReceivedOrders()[before].Text, "Sym"), sym);
        EXPECT_EQ(Narrow(frame.ContractSymbol), sym) << "the window stays on the key's contract";
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_UNDERLYING)), underlying);
        EXPECT_EQ(Narrow(view.ControlText(IDC_OOE_CALLPUT)), "PUT");
        EXPECT_EQ(view.m_Expiration.GetCurSel(), view.m_Expiration.GetCount() - 1) << "the last expiry";
        EXPECT_GT(view.m_Expiration.GetCount(), 1);
        EXPECT_DOUBLE_EQ(Number(view.ControlText(IDC_OOE_STRIKE)), lastPut(c.Underlying)->Strike);
        EXPECT_EQ(view.m_Strike.GetCurSel(), view.m_Strike.GetCount() - 1);
        EXPECT_EQ(Narrow(frame.ContractStrike), Narrow(view.ControlText(IDC_OOE_STRIKE)));

        // The form sends on the same contract.
        Fill(view);
        view.SetSide(_T("BUY"));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(*view.GetDlgItem(IDC_OOE_SEND));
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before + 1; })) << Boxes();
        if (Peers.ReceivedOrders().size() > before + 1) {
            EXPECT_EQ(TextField(Peers.ReceivedOrders().back().Text, "Sym"), sym);
        }
    }
    ::DeleteFile(CHotKeyTable::FileName);
}

} // namespace
