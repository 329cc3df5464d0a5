// The Level I forms' hot key orders against the protocol peers: the side
// kinds, quantity rules and price bases of a row as one table (loaded into
// the form, and executed to the connect peer), the repeat count and its
// question, and a multi-destination row typed as its key, one send per
// destination.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Gui/WindowTesting.h"

#include <cmath>

namespace {

using namespace levelone_test;

constexpr int RowId = 11001;
constexpr unsigned HotKeyRepeatRight = 0x2000000;  // Features
constexpr unsigned MultiListRight = 0x1;           // Features2

class LevelOneHotKeys : public LevelOneOrderWindow {
protected:
    void SetUp() override
    {
        LevelOneOrderWindow::SetUp();
        CHotKeyTable::SetInstance(&m_table);
    }
    void TearDown() override
    {
        CHotKeyTable::SetInstance(nullptr);
        LevelOneOrderWindow::TearDown();
    }

    // A logged-in window on IBM with its quote in the cache, the compact
    // form filled with a valid order of its own.
    CLevelOneForm* Open()
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        OpenNewWindowsCompact(*H.Global);
        m_frame = OpenFromMenu();
        if (m_frame == nullptr || !LoadSymbol(*m_frame, _T("IBM")))
            return nullptr;
        CLevelOneForm* form = m_frame->Form();
        for (const char* dest : {"NSDQ", "ARCA"})
            DestRecord(*H.Global, dest, dest).Tif = _T("DAY");
        for (LPCTSTR dest : {_T("NSDQ"), _T("ARCA"), _T("[MULTI]")})
            form->m_dest.AddString(dest);
        form->SetSideText(_T("BUY"));
        form->SetQtyText(_T("100"));
        form->SetPriceText(_T("MKT"));
        form->SetAccountText(_T("DEMO-A1"));
        form->SetDestText(_T("NSDQ"));
        m_frame->PriceAsNum = false;
        H.Global->Settings.LevelOneAfterAction = 2;
        // Limit prices near the market pass without the price warning.
        H.Global->Settings.PriceWarnConfirm = false;
        qel::gui::TakeMessageBoxRecords();
        return form;
    }
    // The one row of the table: an order row for DEMO-A1 to NSDQ at MKT.
    CHotKeyRow& Row()
    {
        if (m_table.Rows.empty()) {
            auto row = std::make_unique<CHotKeyRow>();
            row->Id = RowId;
            row->Kind = 4;
            row->Action = 1;
            row->Qty = 100;
            row->PriceBase = _T("MKT");
            row->Account = _T("DEMO-A1");
            row->Dest = _T("NSDQ");
            row->Tif = _T("DAY");
            row->Repeat = 1;
            m_table.Rows.push_back(std::move(row));
        }
        return *m_table.Rows.front();
    }
    void SetPosition(int qty)
    {
        CPositionMsg position;
        position.Acct = "DEMO-A1";
        position.Sym = "IBM";
        position.Instrument = m_frame->Row().Quote->Instrument;
        position.SharesBot = qty > 0 ? qty : 0;
        position.SharesSld = qty < 0 ? -qty : 0;
        H.Global->Cache.StorePosition(position);
        ASSERT_EQ(H.Global->Cache.GetPositionQty("IBM", _T("DEMO-A1"), position.Instrument), qty);
    }
    std::vector<CPeerFrame> Orders() const { return ReceivedOrders(Peers); }
    // The orders that reached the peer since the last call.
    std::vector<CPeerFrame> NewOrders(std::size_t expected)
    {
        H.PumpUntil([&] { return Orders().size() >= m_seen + expected; });
        H.PumpUntil([] { return false; }, 150);
        std::vector<CPeerFrame> all = Orders();
        std::vector<CPeerFrame> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, all.size())), all.end());
        m_seen = all.size();
        return fresh;
    }

    // The table's rows written to the hot key file and read back with
    // their keys, as the program builds them: F3 executes.
    void TypeRowsKey(CLevelOneForm& form)
    {
        HotKeyRows rows;
        for (const std::unique_ptr<CHotKeyRow>& row : m_table.Rows)
            rows.push_back(std::make_unique<CHotKeyRow>(*row));
        ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
        m_table.Mode = 1;
        m_table.ModeMask = 8;
        m_table.BuildAccelerators(true, false);
        ::DeleteFile(CHotKeyTable::FileName);
        ASSERT_NE(m_table.Accelerators(), nullptr);
        ASSERT_NE(m_table.GetRowById(RowId), nullptr);
        m_frame->ShowWindow(SW_SHOW);
        form.m_qty.SetFocus();
        qel::gui::PumpPending();
    }
    static void PressF3(CLevelOneForm& form)
    {
        form.m_qty.SetFocus();
        qel::gui::PumpPending();
        qel::gui::SimulateKey(VK_F3, true, 0);
        qel::gui::PumpPending();
        qel::gui::SimulateKey(VK_F3, false, 0);
        qel::gui::PumpPending();
    }

    CHotKeyTable m_table;
    CLevelOneFrame* m_frame = nullptr;
    std::size_t m_seen = 0;
};

// ------------------------------------------------ the row's rules, a table

struct RowCase {
    const char* name;
    int position;
    int sideKind, qty;
    LPCTSTR priceBase;
    double offset;
    LPCTSTR formPrice;   // the price field before the hot key
    bool roundUp, priceDef;
    // What the load writes into the form.
    LPCTSTR side, qtyText;
    CString priceText;
    // What the executed order carries; no side: not executed.
    const char* sentSide;
    const char* sentQty;
    double sentPrice;    // LmtPrice; 0 for a market order
};

std::vector<RowCase> RowCases()
{
    return {
        {"side kind 7 long 300", 300, 7, 0, _T("MKT"), 0, _T("MKT"), false, true, _T("SELL"), _T("300"), _T("MKT"),
         "S", "300", 0},
        {"side kind 7 short 200", -200, 7, 0, _T("MKT"), 0, _T("MKT"), false, true, _T("BUY"), _T("200"), _T("MKT"),
         "B", "200", 0},
        {"side kind 7 flat", 0, 7, 500, _T("MKT"), 0, _T("MKT"), false, true, _T("SSHRT"), _T("0"), _T("MKT"), nullptr,
         nullptr, 0},
        {"half of 250 rounded up", 250, 2, -4, _T("MKT"), 0, _T("MKT"), true, true, _T("SELL"), _T("200"), _T("MKT"),
         "S", "200", 0},
        {"half of 250", 250, 2, -4, _T("MKT"), 0, _T("MKT"), false, true, _T("SELL"), _T("125"), _T("MKT"), "S",
         "125", 0},
        {"the form's side and quantity", 0, 65, -3, _T("MKT"), 0, _T("MKT"), false, true, _T("BUY"), _T("100"),
         _T("MKT"), "B", "100", 0},
        {"price Current keeps the field's increment", 0, 1, 100, _T("Current"), 5, _T("162.25"), false, true, _T("BUY"),
         _T("100"), _T("162.25"), "B", "100", 162.25},
        {"price (Current) adds the offset to a number", 0, 1, 100, _T("(Current)"), 0.5, _T("162.25"), false, true,
         _T("BUY"), _T("100"), _T("162.75"), "B", "100", 162.75},
        {"price (Current) keeps a price word", 0, 1, 100, _T("(Current)"), 0.5, _T("MKT"), false, true, _T("BUY"),
         _T("100"), _T("MKT"), "B", "100", 0},
        {"price Default without PriceDef is empty", 0, 2, 100, _T("Default"), 0, _T("MKT"), false, false, _T("SELL"),
         _T("100"), _T(""), nullptr, nullptr, 0},
        {"a number with the row's offset", 0, 1, 100, _T("162"), 0.5, _T("MKT"), false, true, _T("BUY"), _T("100"),
         _T("162.5"), "B", "100", 162.5},
    };
}

TEST_F(LevelOneHotKeys, SideKindsQuantityRulesAndPriceBasesLoadAndSendAlike)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    // The default price of a sell side, once the symbol has opened.
    m_frame->Row().Quote->OpenPrice = 150;
    m_frame->OrderSettings.SellPrice = _T("(Bid)");
    m_frame->OrderSettings.SellInc = -0.1;
    for (const RowCase& c : RowCases()) {
        SCOPED_TRACE(c.name);
        SetPosition(c.position);
        H.Global->Settings.RoundUp = c.roundUp;
        m_frame->OrderSettings.PriceDef = c.priceDef;
        CHotKeyRow& row = Row();
        row.Action = c.sideKind;
        row.Qty = c.qty;
        row.PriceBase = c.priceBase;
        row.PriceOffset = c.offset;

        // Loaded: the form shows what the row makes of the form.
        form->SetSideText(_T("BUY"));
        form->SetQtyText(_T("100"));
        form->SetPriceText(c.formPrice);
        form->FillFromHotKey(RowId);
        EXPECT_EQ(form->GetSideText(), CString(c.side));
        EXPECT_EQ(form->GetQtyText(), CString(c.qtyText));
        EXPECT_EQ(form->GetPriceText(), c.priceText);

        // Executed from the same form: the order the peer receives. Orders
        // the frame's hot key check refuses are not sent here.
        if (c.sentSide == nullptr)
            continue;
        form->SetSideText(_T("BUY"));
        form->SetQtyText(_T("100"));
        form->SetPriceText(c.formPrice);
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        form->ExecuteHotKey(RowId);
        qel::gui::ClearMessageBoxAnswers();
        const std::vector<CPeerFrame> sent = NewOrders(1);
        ASSERT_EQ(sent.size(), 1u) << H.LogText();
        const CPeerFrame& order = sent[0];
        EXPECT_EQ(order.Field("Side"), c.sentSide) << order.Text;
        EXPECT_EQ(order.Field("Qty"), c.sentQty);
        EXPECT_NEAR(std::atof(order.Field("LmtPrice").c_str()), c.sentPrice, 1e-9) << order.Text;
        EXPECT_EQ(order.Field("Source"), "C");
        EXPECT_EQ(order.Field("Tracking").rfind("Order(L1OE-Hotkey),DEMO-A1,IBM,", 0), 0u) << order.Text;
        EXPECT_EQ(order.Field("Dest"), "NSDQ");
    }
}

TEST_F(LevelOneHotKeys, ADefaultPriceTakesTheSidesKeywordAndAPegTypeItsLetter)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    CQuoteInfo* quote = m_frame->Row().Quote;
    m_frame->OrderSettings.PriceDef = true;
    m_frame->OrderSettings.BuyPrice = _T("(Ask)");
    m_frame->OrderSettings.BuyInc = 0.05;
    H.Global->Settings.BuyPricePre = _T("(Last)");
    H.Global->Settings.BuyIncPre = 0;
    CHotKeyRow& row = Row();
    row.PriceBase = _T("Default");
    // Before the open the program-wide keyword, afterwards the window's.
    quote->OpenPrice = 0;
    form->FillFromHotKey(RowId);
    EXPECT_EQ(form->GetPriceText(), CString(_T("(Last)")));
    quote->OpenPrice = 150;
    form->FillFromHotKey(RowId);
    EXPECT_EQ(form->GetPriceText(), PriceAndIncToStr(_T("(Ask)"), 0.05));

    // A peg type sends no type but its letter in the instructions.
    row.PriceBase = _T("MKT");
    row.PriceType = 7;
    form->ExecuteHotKey(RowId);
    const std::vector<CPeerFrame> sent = NewOrders(1);
    ASSERT_EQ(sent.size(), 1u) << H.LogText();
    EXPECT_EQ(sent[0].Field("ExecInst"), "P") << sent[0].Text;
}

TEST_F(LevelOneHotKeys, APercentageOfTheBuyingPowerIsShownAsItsOwnDisplay)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    // The share of the account's available amount at the order's price.
    CItemInfo* item = nullptr;
    ASSERT_TRUE(H.Global->Cache.m_mapItemInfo.Lookup(_T("DEMO-A1"), item) && item != nullptr && item->Account != nullptr);
    item->Account->Flags |= 0x40000000;   // priced one to one in its currency
    item->Available = 64900;
    CHotKeyRow& row = Row();
    row.Qty = -6;   // 25 percent
    row.PriceBase = _T("162.25");
    row.DisplayQty = -1;
    form->ExecuteHotKey(RowId);
    const std::vector<CPeerFrame> sent = NewOrders(1);
    ASSERT_EQ(sent.size(), 1u) << H.LogText();
    EXPECT_EQ(sent[0].Field("Qty"), "100") << sent[0].Text;   // 16225 / 162.25
    EXPECT_EQ(sent[0].Field("Display"), sent[0].Field("Qty")) << "the display follows the final quantity";
    // Loaded, the same quantity lands in the field (the amount set again:
    // the order check recalculated the account's own).
    item->Available = 64900;
    form->FillFromHotKey(RowId);
    EXPECT_EQ(form->GetQtyText(), CString(sent[0].Field("Qty").c_str()));
}

// ------------------------------------------------------- the repeat count

TEST_F(LevelOneHotKeys, TheRepeatCountNeedsTheRightAndAsksAndNeverChangesTheRow)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    CHotKeyRow& row = Row();
    row.Repeat = 3;
    row.Currency = _T("USD");
    H.Global->Settings.HkRepeatBox = true;

    // Without the right: one order, no question, and the row keeps 3.
    H.Global->StationCfg.Features &= ~HotKeyRepeatRight;
    form->ExecuteHotKey(RowId);
    EXPECT_EQ(NewOrders(1).size(), 1u) << H.LogText();
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(row.Repeat, 3);
    EXPECT_EQ(row.Currency, CString(_T("USD"))) << "the currency rule works on a copy too";

    // With it: the question names the count; No sends nothing and leaves
    // the form alone, Yes sends three.
    H.Global->StationCfg.Features |= HotKeyRepeatRight;
    H.Global->Settings.LevelOneAfterAction = 1;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    form->ExecuteHotKey(RowId);
    qel::gui::ClearMessageBoxAnswers();
    std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Are you sure you want to send this order 3 times?")));
    EXPECT_EQ(boxes[0].caption, CString(_T("Hot Key Repeat Confirmation")));
    EXPECT_EQ(boxes[0].type & MB_ICONQUESTION, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_TRUE(NewOrders(0).empty());
    EXPECT_EQ(form->GetQtyText(), CString(_T("100")));

    qel::gui::QueueMessageBoxAnswer(IDYES);
    form->ExecuteHotKey(RowId);
    qel::gui::ClearMessageBoxAnswers();
    const std::vector<CPeerFrame> sent = NewOrders(3);
    ASSERT_EQ(sent.size(), 3u) << H.LogText();
    for (const CPeerFrame& order : sent) {
        EXPECT_EQ(order.Field("Source"), "C");
        EXPECT_EQ(order.Field("Tracking").rfind("Order(L1OE-Hotkey),", 0), 0u);
    }
    EXPECT_EQ(row.Repeat, 3);
    // One after-send step after the three.
    EXPECT_EQ(form->GetQtyText(), CString(_T("0")));
}

// ------------------------------------------------ multi-destination rows

// Each destination of a multi-destination row is a send of its own, typed
// as the row's key: its own repeat question, its own reading of the form
// and its own after-send step.
TEST_F(LevelOneHotKeys, EachDestinationOfAMultiDestinationRowIsASendOfItsOwn)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    H.Global->StationCfg.Features2 |= MultiListRight;
    H.Global->Settings.LevelOne = false;   // a refused order shows its box
    auto* list = new CStringList;
    for (LPCTSTR entry : {_T("NSDQ"), _T(""), _T("ARCA")})
        list->AddTail(entry);
    H.Global->Settings.MultiLists.SetAt(_T("[MULTI]"), list);
    CHotKeyRow& row = Row();
    row.Dest = _T("[MULTI]");
    row.Symbol = _T("Current");
    row.Key = VK_F3;
    TypeRowsKey(*form);

    // Repeat 2, asked for each destination: Yes sends NSDQ's two, No to
    // ARCA's question ends the hot key with NSDQ's orders sent.
    H.Global->StationCfg.Features |= HotKeyRepeatRight;
    H.Global->Settings.HkRepeatBox = true;
    m_table.Rows.front()->Repeat = 2;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    PressF3(*form);
    qel::gui::ClearMessageBoxAnswers();
    std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    EXPECT_EQ(boxes.size(), 2u);
    for (const qel::gui::MessageBoxRecord& box : boxes)
        EXPECT_EQ(box.text, CString(_T("Are you sure you want to send this order 2 times?")));
    std::vector<CPeerFrame> sent = NewOrders(2);
    EXPECT_EQ(sent.size(), 2u) << H.LogText();
    for (const CPeerFrame& order : sent)
        EXPECT_EQ(order.Field("Dest"), "NSDQ");

    // AfterAction 0: the step after NSDQ's send clears the symbol, so
    // ARCA's order has none and the frame's check refuses it.
    m_table.Rows.front()->Repeat = 1;
    H.Global->Settings.LevelOneAfterAction = 0;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    PressF3(*form);
    qel::gui::ClearMessageBoxAnswers();
    sent = NewOrders(1);
    ASSERT_EQ(sent.size(), 1u) << H.LogText();
    EXPECT_EQ(sent[0].Field("Dest"), "NSDQ");
    EXPECT_EQ(sent[0].Field("Sym"), "IBM");
    EXPECT_EQ(form->GetSymbolText(), CString()) << "the after-send step ran after NSDQ's send";
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u) << "ARCA's order refused";
    EXPECT_EQ(std::string(CStringA(boxes[0].text).GetString()), "Hotkey order does not contain a symbol.");
}

TEST_F(LevelOneHotKeys, AMissingRowDoesNothing)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    Row();
    form->ExecuteHotKey(RowId + 1);
    form->FillFromHotKey(RowId + 1);
    EXPECT_TRUE(NewOrders(0).empty());
    EXPECT_EQ(form->GetQtyText(), CString(_T("100")));
    EXPECT_EQ(form->GetPriceText(), CString(_T("MKT")));
}

// ------------------------------------------------ load on the two forms

TEST_F(LevelOneHotKeys, TheExtendedFormLoadsEveryFieldAndTheCompactFormLeavesItToIt)
{
    CLevelOneForm* form = Open();
    ASSERT_NE(form, nullptr) << H.LogText();
    AllowStopTypes();
    CHotKeyRow& row = Row();
    row.Action = 6;   // SSHRT EX
    row.Qty = 200;
    row.PriceBase = _T("162.5");
    row.PriceType = 1;
    row.Tif = _T("IOC");
    row.Pref = _T("ABC");
    row.StopBase = _T("");
    row.StopOffset = 0;

    // The compact form cannot show the side: it hands over and fills nothing.
    form->FillFromHotKey(RowId);
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY")));
    EXPECT_EQ(form->GetQtyText(), CString(_T("100")));
    EXPECT_EQ(form->GetPriceText(), CString(_T("MKT")));

    m_frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = dynamic_cast<CLevelOneViewEx*>(m_frame->Form());
    ASSERT_NE(ex, nullptr);
    ex->FillFromHotKey(RowId);
    EXPECT_EQ(ex->GetSideText(), CString(_T("SSHRT EX")));
    EXPECT_EQ(ex->GetQtyText(), CString(_T("200")));
    EXPECT_EQ(ex->GetPriceText(), CString(_T("162.5")));
    EXPECT_EQ(CLevelOneForm::ListText(ex->m_type), CString(_T("STP")));
    EXPECT_EQ(CLevelOneForm::ListText(ex->m_tif), CString(_T("IOC")));
    CString pref;
    ex->m_pref.GetWindowText(pref);
    EXPECT_EQ(pref, CString(_T("ABC")));
}

} // namespace
