// The position summary's hot keys: a table of (hot key, selected row) to the
// order it submits or the refusal it shows, the smart swipe lists, the
// primary range doing nothing, and the table's row left as it was.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

// Drives the hot keys end to end without sending an order: OpenWith builds one account, one
// position and an open view with that row selected, Fire issues the hot key's command, and Boxes
// sorts the message boxes that came up into refusals, which it returns, and order confirmations,
// which it appends to `confirmed`. The tests therefore read an order from its confirmation text,
// and have to call Boxes before they look at `confirmed`.
class PositionHotKeyTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        // Without this setting no confirmation box would come up, and the tests would have nothing
        // to read the orders from.
        Global.Settings.OrderConfirm = true;
        hotKeys.Install();
        Global.ActivityLogHook = [this](const CString& line) { log += qel::WideToAnsi(line).GetString() + std::string("\n"); };
        // Stands in for the price parser: "MKT" gives a market order, any other text a limit order
        // at the number wcstod reads, and an empty text leaves the price type as it was. The stop
        // price is copied in every case.
        Global.SetOrderPriceFromText = [](COrderMsg& order, const CString& price, const CString&, double stop,
                                          const CQuoteItem*) {
            if (price == _T("MKT")) {
                order.PriceType = PriceTypes::Mkt;
            } else if (!price.IsEmpty()) {
                order.PriceType = PriceTypes::Lmt;
                order.LmtPrice = std::wcstod(price.GetString(), nullptr);
            }
            order.StpPrice = stop;
        };
    }
    void TearDown() override
    {
        hotKeys.Uninstall();
        PositionSummaryTest::TearDown();
    }
    CHotKeyRow& AddRow(int id) { return hotKeys.AddRow(id); }
    // Replaces `quote`, which frees the record that rows of an earlier view still point to, so a
    // test that calls this in a loop has to destroy the old frames first.
    CPositionSummaryView& OpenWith(const char* sym, int position, char instrument = 'E')
    {
        Account("A1");
        Position("A1", sym, position, instrument);
        quote = std::make_unique<CQuoteInfo>();
        quote->Sym = sym;
        quote->Instrument = instrument;
        CPositionSummaryFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            CPosRow* row = view.RowAt(i);
            if (row != nullptr && row->Item != nullptr) {
                // The row takes a plain pointer; the fixture keeps ownership of the quote.
                row->QuoteRecord = quote.get();
                list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
                list.SetSelectionMark(i);
            }
        }
        return view;
    }
    // Sends the id moved into the secondary range, the one that submits orders. Eight IDOK answers
    // are queued beforehand because the boxes take theirs while the command runs. None of them is
    // IDYES, so no confirmation is accepted. The unused ones are cleared at the end, or they would
    // answer boxes of the next call.
    static void Fire(CPositionSummaryView& view, int rowId)
    {
        for (int i = 0; i < 8; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        view.OnCommand(static_cast<WPARAM>(rowId + CHotKeyTable::SecondaryOffset), 0);
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
    }
    // The refusals shown; each order's confirmation box (answered No, so
    // nothing goes) is kept in `confirmed`.
    std::string Boxes()
    {
        std::string out;
        for (const auto& record : qel::gui::TakeMessageBoxRecords()) {
            // The order's line stands between the first and second blank line of the box. In
            // "Q\n\nBUY 100\n\nSure" the breaks are at 1 and 10, so 10 - 1 - 2 = 7 characters are
            // taken from position 3: "BUY 100".
            const std::string text = qel::WideToAnsi(record.text).GetString();
            if (record.caption == _T("Order Confirmation"))
                confirmed.push_back(text.substr(text.find("\n\n") + 2, text.find("\n\n", text.find("\n\n") + 2) - text.find("\n\n") - 2));
            else
                out += text + "\n";
        }
        return out;
    }
    // Grows with every call of Boxes, so a test that fires more than once clears it in between.
    std::vector<std::string> confirmed;

    hotkeytest::CTestHotKeys hotKeys;
    CHotKeyTable& table = hotKeys.table;
    std::unique_ptr<CQuoteInfo> quote;
    std::string log;
};

TEST_F(PositionHotKeyTest, HotKeyAndSelectedRowGiveTheOrderOrTheRefusal)
{
    struct Case {
        const char* name;
        int position;
        // Changes the fresh row that AddRow gives; the lambdas capture nothing, which lets them
        // convert to this plain function pointer.
        void (*edit)(CHotKeyRow&);
        const char* order;   // the order's confirmation line, or ""
        const char* refusal;
    };
    // The unedited row buys 100 at market on NSDQ. Action 7 closes the position, so 300 is sold
    // and -300 bought; action 8 takes half, 450 giving 225. A limit of 1e-10 passes while 0.5e-10
    // is refused, so the smallest accepted price lies between the two. Blanks around a symbol do
    // not count when it is compared with the row's.
    const Case cases[] = {
        {"buy 100", 300, [](CHotKeyRow&) {}, "BUY 100 AAPL MKT A1 NSDQ ", ""},
        {"close long", 300, [](CHotKeyRow& r) { r.Action = 7; }, "SELL 300 AAPL MKT A1 NSDQ ", ""},
        {"close short", -300, [](CHotKeyRow& r) { r.Action = 7; }, "BUY 300 AAPL MKT A1 NSDQ ", ""},
        {"half of 450", 450, [](CHotKeyRow& r) { r.Action = 8; }, "SELL 225 AAPL MKT A1 NSDQ ", ""},
        {"other symbol", 300, [](CHotKeyRow& r) { r.Symbol = _T(" IBM "); }, "",
         "Hotkey symbol does not match selected row."},
        {"own symbol", 300, [](CHotKeyRow& r) { r.Symbol = _T(" AAPL "); }, "BUY 100 AAPL MKT A1 NSDQ ", ""},
        {"current dest", 300, [](CHotKeyRow& r) { r.Dest = _T("Current"); }, "",
         "'Current' destination is not valid from this window."},
        {"best price", 300, [](CHotKeyRow& r) { r.PriceBase = _T("[Best]"); }, "",
         "'Best' hotkey orders are not valid from this window."},
        {"close flat", 0, [](CHotKeyRow& r) { r.Action = 7; }, "", "Hotkey order contains an invalid quantity."},
        {"limit 1e-10", 300, [](CHotKeyRow& r) { r.PriceBase = _T("0.0000000001"); }, "BUY 100 AAPL 1.00001e-10 A1 NSDQ ", ""},
        {"limit 0.5e-10", 300, [](CHotKeyRow& r) { r.PriceBase = _T("0.00000000005"); }, "",
         "Hotkey order contains an invalid limit price."},
        {"swipe skips prices", 300,
         [](CHotKeyRow& r) {
             // Zero lies below the limit price refused in the case above, yet with SWIPE as
             // destination the order still reaches its confirmation.
             r.PriceBase = _T("0");
             r.Dest = _T("SWIPE");
         },
         "BUY 100 AAPL 0 A1 SWIPE ", ""},
        {"other account", 300, [](CHotKeyRow& r) { r.Account = _T("B9"); }, "",
         "Hotkey account does not match selected row."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPositionSummaryView& view = OpenWith("AAPL", c.position);
        CHotKeyRow& row = AddRow(11001);
        c.edit(row);
        // Copied after the edit and before the key fires, so the comparison below catches a
        // command that trims " AAPL " in the table itself instead of in a copy.
        const CHotKeyRow before(row);
        confirmed.clear();
        Fire(view, 11001);
        EXPECT_EQ(Boxes(), c.refusal[0] != 0 ? std::string(c.refusal) + "\n" : std::string());
        if (c.order[0] == 0) {
            EXPECT_TRUE(confirmed.empty());
        } else {
            // An assertion rather than an expectation, because the next line would index an empty
            // vector.
            ASSERT_EQ(confirmed.size(), 1u) << log;
            EXPECT_EQ(confirmed[0], c.order);
        }
        EXPECT_EQ(row.Symbol, before.Symbol) << "the table's row is left as it was";
        // The id is recorded for refused orders as well as for submitted ones.
        EXPECT_EQ(view.LastHotKeyId(), 11001);
        table.Rows.clear();
        // Ends only because destroying a frame takes it off the list. The frames have to go before
        // the next pass replaces the quote, and the cached items are cleared afterwards so that
        // the next pass starts with its own position alone.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        Global.Cache.ClearItemInfo();
    }
}

TEST_F(PositionHotKeyTest, RepeatsWithoutTheRightSendOnceAndKeepTheRow)
{
    CPositionSummaryView& view = OpenWith("AAPL", 300);
    CHotKeyRow& row = AddRow(11001);
    row.Repeat = 3;
    row.Currency = _T("USD");
    // With this bit off a repeat count of 3 still gives one order, and the count stays in the row
    // instead of being reset there.
    Global.StationCfg.Features &= ~0x2000000u;
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(row.Repeat, 3);
    EXPECT_EQ(row.Currency, _T("USD"));
}

TEST_F(PositionHotKeyTest, WithTheRightTheRepeatCountIsTheNumberOfOrders)
{
    CPositionSummaryView& view = OpenWith("AAPL", 300);
    CHotKeyRow& row = AddRow(11001);
    Global.StationCfg.Features |= 0x2000000u;
    Global.Settings.HkRepeatBox = false;
    for (const int repeat : {0, -1, 1, 3}) {
        confirmed.clear();
        row.Repeat = repeat;
        // Each order's confirmation answered Yes: the next one follows.
        for (int i = 0; i < 3; ++i)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        // The three IDYES answers were queued ahead of the IDOK ones that Fire adds, so the
        // confirmations take them first.
        Fire(view, 11001);
        EXPECT_EQ(Boxes(), "") << repeat;
        // Zero and negative counts send nothing: -1 gives max(-1, 0) = 0 orders, while 3 gives
        // three.
        EXPECT_EQ(confirmed.size(), static_cast<std::size_t>(std::max(repeat, 0))) << repeat;
    }
}

TEST_F(PositionHotKeyTest, AnOptionsConfirmationNamesTheContract)
{
    CPositionSummaryView& view = OpenWith("IBMAX", 5, 'O');
    qel::quote::CompanyName(*quote) = "IBM JAN 150 CALL";
    qel::quote::Underlying(*quote) = "IBM";
    CHotKeyRow& row = AddRow(11001);
    row.Action = 7;
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(confirmed.size(), 1u) << log;
    EXPECT_NE(confirmed[0].find("IBMAX (IBM JAN 150 CALL)"), std::string::npos) << confirmed[0];

    // An equity's names nothing more, whatever its quote's text.
    confirmed.clear();
    // Only the quote changes; the position is still held as an option. The missing bracket shows
    // that the quote's instrument decides whether the contract is named.
    quote->Instrument = 'E';
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(confirmed.size(), 1u) << log;
    EXPECT_EQ(confirmed[0].find("("), std::string::npos) << confirmed[0];
}

TEST_F(PositionHotKeyTest, SwipeListsSendOncePerDestinationInOrder)
{
    CPositionSummaryView& view = OpenWith("AAPL", 300);
    auto* list = new CStringList;
    for (LPCTSTR dest : {_T("D1"), _T("D2"), _T("D3"), _T("D4"), _T("D5"), _T("D6")})
        list->AddTail(dest);
    Global.Settings.SwipeLists.SetAt(_T("FAST"), list);
    CHotKeyRow& row = AddRow(11001);
    row.Dest = _T("FAST");

    // This bit turns on smart swipe, so FAST is looked up as a list and its six entries give six
    // orders. Answers other than IDYES do not stop the run.
    Global.StationCfg.Features2 |= 0x1;
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(confirmed.size(), 6u);
    EXPECT_NE(confirmed[0].find("D1"), std::string::npos) << confirmed[0];
    EXPECT_NE(confirmed[5].find("D6"), std::string::npos) << confirmed[5];

    confirmed.clear();
    // With this bit the list is cut to its first four entries, and D5 and D6 get no order.
    Global.StationCfg.Features5 |= 0x10;
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(confirmed.size(), 4u);
    EXPECT_NE(confirmed[3].find("D4"), std::string::npos) << confirmed[3];

    // Without smart swipe the list's name is the destination itself.
    confirmed.clear();
    Global.StationCfg.Features2 &= ~0x1u;
    Fire(view, 11001);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_NE(confirmed[0].find("FAST"), std::string::npos) << confirmed[0];
    Global.Settings.ClearSwipeLists();
}

TEST_F(PositionHotKeyTest, AnOptionRowsListIsTheOptionsListOfThatName)
{
    // The destinations each order went to, in order.
    const auto dests = [this] {
        std::vector<std::string> out;
        // Takes the last word of each line, ignoring trailing blanks. For "BUY 100 AAPL MKT A1 EQ1
        // " the word ends at 22 and the blank before it is at 19, so 22 - 19 = 3 characters from
        // 20 give "EQ1".
        for (const std::string& line : confirmed) {
            const std::size_t end = line.find_last_not_of(' ');
            const std::size_t start = line.rfind(' ', end);
            out.push_back(line.substr(start + 1, end - start));
        }
        return out;
    };
    struct Case {
        const char* name;
        char instrument;
        bool equityList, optionsList;
        std::vector<std::string> sent;
    };
    // An option row looks for the name with "_^" added, an equity row for the bare name. Neither
    // falls back to the other's list: without its own, FAST itself becomes the destination.
    const Case cases[] = {
        {"equity over the equity list", 'E', true, false, {"EQ1", "EQ2"}},
        {"equity beside an options list only", 'E', false, true, {"FAST"}},
        {"option over the options list", 'O', false, true, {"OP1", "OP2", "OP3"}},
        {"option beside an equity list only", 'O', true, false, {"FAST"}},
        {"equity with both lists", 'E', true, true, {"EQ1", "EQ2"}},
        {"option with both lists", 'O', true, true, {"OP1", "OP2", "OP3"}},
        {"option without a list", 'O', false, false, {"FAST"}},
    };
    Global.StationCfg.Features2 |= 0x1;
    Global.Settings.OoeDefQty = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lists left by the previous case would otherwise be found by this one.
        Global.Settings.ClearSwipeLists();
        const auto put = [this](LPCTSTR key, std::initializer_list<LPCTSTR> entries) {
            auto* list = new CStringList;
            for (LPCTSTR entry : entries)
                list->AddTail(entry);
            Global.Settings.SwipeLists.SetAt(key, list);
        };
        if (c.equityList)
            put(_T("FAST"), {_T("EQ1"), _T("EQ2")});
        if (c.optionsList)
            put(_T("FAST_^"), {_T("OP1"), _T("OP2"), _T("OP3")});
        CPositionSummaryView& view = OpenWith(c.instrument == 'O' ? "AAPL 240119C00150000" : "AAPL", 300, c.instrument);
        AddRow(11001).Dest = _T("FAST");
        confirmed.clear();
        Fire(view, 11001);
        EXPECT_EQ(Boxes(), "");
        EXPECT_EQ(dests(), c.sent) << log;
        table.Rows.clear();
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        Global.Cache.ClearItemInfo();
    }
    Global.Settings.ClearSwipeLists();
}

TEST_F(PositionHotKeyTest, PrimaryRangeOrderRowsDoNothing)
{
    CPositionSummaryView& view = OpenWith("AAPL", 300);
    AddRow(11001);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Sends the bare id, without the offset Fire adds. The order row is not carried out, yet the
    // id is still recorded as the last hot key.
    view.SendMessage(WM_COMMAND, 11001, 0);
    qel::gui::PumpPending();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Boxes(), "");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(view.LastHotKeyId(), 11001);
}

} // namespace
