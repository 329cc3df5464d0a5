// The list order entry window's rules apart from its window: the round of
// sent orders, the default quantity of a row and the saved form.
#include <gtest/gtest.h>

#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/listoe/LoeRound.h"
#include "FrontEnd/Manager/trading/listoe/LoeSettings.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"

namespace {

// ------------------------------------------------------------ the round

TEST(LoeRound, TakesOnlyThisRoundsOrdersOnceEachSortedHighToLow)
{
    // A new round already holds 100 empty entries, so the size of Entries() says nothing about the
    // orders in it; CountOrders() does.
    CLoeRound round;
    ASSERT_EQ(round.Entries().size(), 100u);
    EXPECT_EQ(round.CountOrders(), 0);
    // An acknowledgement is matched by the id noted here, so NoteSent has to come before Add or
    // the order is refused as another round's.
    round.NoteSent(_T("T-1"));
    round.NoteSent(_T("T-2"));
    round.NoteSent(_T("T-3"));
    // The record ids come in as 20, 30, 25, an order that neither appending nor prepending would
    // turn into 30, 25, 20.
    EXPECT_TRUE(round.Add(20, _T("A1"), _T("AAPL"), _T("T-1")));
    EXPECT_TRUE(round.Add(30, _T("A1"), _T("MSFT"), _T("T-2")));
    EXPECT_TRUE(round.Add(25, _T("A1"), _T("IBM"), _T("T-3")));
    EXPECT_FALSE(round.Add(30, _T("A1"), _T("MSFT"), _T("T-2"))) << "a double acknowledgement enters once";
    EXPECT_FALSE(round.Add(40, _T("A1"), _T("GOOG"), _T("T-9"))) << "a late acknowledgement of another round";
    // T-1 was sent in this round, so the zero record id is the only ground for refusing it.
    EXPECT_FALSE(round.Add(0, _T("A1"), _T("GOOG"), _T("T-1"))) << "no record id";
    ASSERT_EQ(round.CountOrders(), 3);
    EXPECT_EQ(round.Entries()[0].nRecordId, 30);
    EXPECT_EQ(round.Entries()[1].nRecordId, 25);
    EXPECT_EQ(round.Entries()[2].nRecordId, 20);
    EXPECT_EQ(round.Entries()[3].nRecordId, 0) << "the empty entries come last";
    // 100 empty entries plus the three orders: an added order does not use up an empty entry.
    EXPECT_EQ(round.Entries().size(), 103u);

    round.Reset();
    EXPECT_EQ(round.CountOrders(), 0);
    EXPECT_FALSE(round.Add(50, _T("A1"), _T("AAPL"), _T("T-1"))) << "a reset forgets the orders sent before";
}

TEST(LoeRound, OnlyFinalStatesRemoveAnEntry)
{
    const struct {
        int status;
        bool removes;
    } cases[] = {
        {OrderStatus::Filled, true},          {OrderStatus::Canceled, true},  {OrderStatus::Rejected, true},
        {OrderStatus::Expired, true},         {OrderStatus::DoneForDay, true}, {OrderStatus::PendingCancel, false},
        {OrderStatus::New, false},            {OrderStatus::PartiallyFilled, false},
        {OrderStatus::PendingReplace, false}, {OrderStatus::Unknown, false},
    };
    for (const auto& c : cases) {
        // A fresh round for each status, since a final one removes the entry that the next case
        // needs.
        CLoeRound round;
        round.NoteSent(_T("T-1"));
        ASSERT_TRUE(round.Add(7, _T("A1"), _T("AAPL"), _T("T-1")));
        // OnUpdate returns true only when it removed the entry. A pending cancel or replace keeps
        // it, as the order may still be live.
        EXPECT_EQ(round.OnUpdate(7, c.status), c.removes) << c.status;
        EXPECT_EQ(round.CountOrders(), c.removes ? 0 : 1) << c.status;
        EXPECT_FALSE(round.OnUpdate(8, OrderStatus::Filled)) << "another order";
    }
}

// ---------------------------------------------------- default quantity

TEST(LoeDefaults, TheQuantityFollowsLotsTheTableAndThePosition)
{
    // A negative close quantity is a fixed number and a positive one a percentage of the position:
    // -200 closes 200, while 40 of 250 closes 100. An increment of -1 fills the position up to the
    // next multiple of the opening quantity: from 250 with 100 that is 50.
    const auto inputs = [](int position, int open, int close, int inc) {
        LoeQtyInputs in;
        in.Position = position;
        in.QtyToOpen = open;
        in.QtyToClose = close;
        in.QtyToInc = inc;
        return in;
    };
    // The next three inputs would give 100 by the position rules alone, so 10, 25 and 300 show
    // that the lot sizes and the table override them.
    LoeQtyInputs lot = inputs(0, 100, -100, 100);
    lot.LotSize = 10;
    LoeQtyInputs alt = inputs(0, 100, -100, 100);
    alt.LotSizeAlt = 25;
    LoeQtyInputs table = inputs(500, 100, -100, 100);
    table.PerSymbolQty = 300;
    const struct {
        const char* what;
        LoeQtyInputs in;
        const wchar_t* side;
        int qty;
    } cases[] = {
        {"short 300, buying, half", inputs(-300, 1000, 50, 1000), L"BUY", 150},
        {"long 250, buying up to the next 100", inputs(250, 100, -100, -1), L"BUY", 50},
        {"flat opens", inputs(0, 400, -100, 100), L"SELL", 400},
        {"long, selling closes a fixed 200", inputs(300, 100, -200, 100), L"SELL", 200},
        {"long, selling closes 40 per cent", inputs(250, 100, 40, 100), L"SELL", 100},
        {"short, selling adds", inputs(-300, 100, -100, 75), L"SHORT", 75},
        {"no opening quantity: nothing to add", inputs(250, 0, -100, -1), L"BUY", 0},
        {"the lot size first", lot, L"BUY", 10},
        {"then the second lot size", alt, L"BUY", 25},
        {"then the per-symbol table", table, L"SELL", 300},
    };
    // The position and the side together choose the rule: a flat position opens, a side against
    // the position closes, and a side along with it adds. Adding by -1 with an opening quantity of
    // 0 gives 0, as there is no multiple to fill up to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoeDefaultQuantity(c.in, c.side), c.qty);
    }
}

// -------------------------------------------------------- the saved form

TEST(LoeFields, TheFormRoundTripsAndBadValuesChangeNothing)
{
    LoeFormFields fields;
    fields.Side = _T("SELL");
    fields.Qty = 300;
    fields.Price = _T("(Ask) + 0.02");
    fields.Tif = _T("DAY");
    fields.StopType = _T("STP LMT");
    fields.StopPrice = 12.4;
    fields.Dest = _T("NSDQ");
    fields.Active = true;
    const CString text = LoeFieldsText(fields);
    // Texts are written with a blank in front and numbers without, so the unset text before the
    // last field is a lone blank between its commas.
    EXPECT_EQ(text, CString(_T(" SELL,300, (Ask) + 0.02, DAY, STP LMT,12.4, NSDQ, ,1")));
    LoeFormFields read;
    ASSERT_TRUE(LoeReadFields(text, read));
    EXPECT_EQ(read.Side, fields.Side);
    EXPECT_EQ(read.Qty, 300);
    EXPECT_EQ(read.Price, fields.Price);
    EXPECT_EQ(read.Tif, fields.Tif);
    EXPECT_EQ(read.StopType, fields.StopType);
    EXPECT_DOUBLE_EQ(read.StopPrice, 12.4);
    EXPECT_EQ(read.Dest, fields.Dest);
    EXPECT_TRUE(read.Active);

    // Empty texts are written as one blank and read back empty.
    LoeFormFields empty;
    // Starts out filled, so the empty stop type and the cleared Active flag can only come from the
    // read.
    LoeFormFields back = fields;
    ASSERT_TRUE(LoeReadFields(LoeFieldsText(empty), back));
    EXPECT_TRUE(back.StopType.IsEmpty());
    EXPECT_FALSE(back.Active);

    const CString forty(_T('X'), 40);
    const CString bad[] = {
        _T(" ") + forty + _T(",300, MKT, DAY, ,0, NSDQ, ,1"), // a text over 30 characters
        _T(" SELL,abc, MKT, DAY, ,0, NSDQ, ,1"),              // no quantity
        _T(" SELL,300, MKT"),                                // cut short
        CString(_T(' '), 513),                               // over 512 characters
    };
    for (const CString& value : bad) {
        // A failed read must leave the target untouched, so nothing may be stored before the whole
        // value is accepted. The value cut short has the same side and quantity as these fields;
        // only the price check would reveal a partial write.
        LoeFormFields kept = fields;
        EXPECT_FALSE(LoeReadFields(value, kept)) << CStringA(value.Left(40)).GetString();
        EXPECT_EQ(kept.Side, fields.Side);
        EXPECT_EQ(kept.Qty, 300);
        EXPECT_EQ(kept.Price, fields.Price);
    }
}

TEST(LoeFields, TextsThatWouldNotReadBackAreNotStorable)
{
    // A comma separates the saved fields, so "1,5" would read back as two of them and shift the
    // rest.
    for (const wchar_t* bad : {L"1,5", L"A|B", L"A~B", L"A=B", L"A\tB", L"\x01"})
        EXPECT_FALSE(IsLoeStorableText(bad)) << CStringA(bad).GetString();
    // The empty text is storable because it is written as one blank and comes back empty.
    for (const wchar_t* good : {L"(Ask) + 0.02", L"12.5", L"MKT", L""})
        EXPECT_TRUE(IsLoeStorableText(good));
}

} // namespace
