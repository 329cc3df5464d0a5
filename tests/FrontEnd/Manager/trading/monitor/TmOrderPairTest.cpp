// The order pair record: made from an order as its child, written as the
// order's frame and three fields, read back into an equal record.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderPair.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/FieldTable.h"
#include "Platform/Core/Convert.h"

#include <locale.h>

namespace {

using namespace monitor_test;

class OrderPairRecord : public MonitorWindow {};

TEST_F(OrderPairRecord, IsAChildOfItsOrderAndReadsBackEqual)
{
    COrderUpdateItem& o = AddOrder(1234);
    o.Dest = "NSDQ";
    o.Station = "TR7";
    o.Tif = 'D';
    // The constructor copies the order and makes the copy a new child: its parent is the order's
    // id 1234, its own id is 0, the Station is emptied and Qty becomes 300.
    CTmOrderPair pair(o, 300, _T("B9"), 0, _T("093000"), CString());
    EXPECT_EQ(pair.Order.ParentRecordId, 1234);
    EXPECT_EQ(pair.Order.RecordId, 0);
    EXPECT_TRUE(pair.Order.Station.IsEmpty());
    EXPECT_EQ(pair.Order.Qty, 300);
    EXPECT_EQ(pair.Order.BatchId, CStringA("B9"));
    pair.Value10002 = 7;
    pair.Flag10000 = true;
    const CString text = pair.ToText();
    EXPECT_NE(text.Find(_T("~378=1234~")), -1) << "in the order part";
    // The pair's own fields follow the order part in tag order, each closed by a ~: 8 + 11 + 8 =
    // 27 characters.
    EXPECT_EQ(text.Right(27), CString(_T("10000=1~10001=1234~10002=7~")));

    CTmOrderPair back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(back.Order.ParentRecordId, 1234);
    EXPECT_EQ(back.Order.Qty, 300);
    EXPECT_EQ(back.Order.Sym, CStringA("IBM"));
    EXPECT_EQ(back.Value10002, 7);
    EXPECT_TRUE(back.Flag10000);
    std::string diff;
    EXPECT_TRUE(FieldsEqual(COrderMsg::Fields(), back.SnapshotOrder, back.Order, &diff)) << diff;

    EXPECT_FALSE(CTmOrderPair().FromText(CString()));
    CTmOrderPair bad;
    // Fields are stored as they are read, so a false result can leave a half-filled record: 60=300
    // is in before oops fails.
    EXPECT_FALSE(bad.FromText(_T("60=300~oops")));
    EXPECT_EQ(bad.Order.Qty, 300) << "the field before the bad one is kept";
}

TEST_F(OrderPairRecord, ADeskOrderHasNoDestinationAndALongTextReadsBack)
{
    auto* desk = new CPropDestItemEx;
    desk->Dest = "D9";
    desk->RealDest = "DESK";
    desk->Instrument = 'E';
    H.Global->Cache.m_listPropDest.AddTail(desk);
    COrderUpdateItem& o = AddOrder(5);
    o.Dest = "D9";
    // This order is itself a child, so the pair takes over 77 and not the order's own id 5.
    o.ParentRecordId = 77;
    CString longText;
    // 220 times 5 characters make 1100, enough to carry the whole text past the 1023 checked
    // below.
    for (int i = 0; i < 220; ++i)
        longText += _T("note ");
    CTmOrderPair pair(o, 100, CString(), 0, CString(), _T("10.5"));
    pair.Order.Text = qel::WideToAnsi(longText);
    EXPECT_TRUE(pair.Order.Dest.IsEmpty());
    EXPECT_EQ(pair.Order.ParentRecordId, 77) << "a parent kept";
    EXPECT_EQ(pair.Order.LocateTime.GetLength(), 6) << "now, HHMMSS";
    const CString text = pair.ToText();
    EXPECT_GT(text.GetLength(), 1023);
    CTmOrderPair back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(back.Order.Text, pair.Order.Text);
}

TEST_F(OrderPairRecord, ItsTextIsWindows1252AndTheThreadKeepsItsLocale)
{
    COrderUpdateItem& o = AddOrder(9);
    o.LmtPrice = 10.25;
    CTmOrderPair pair(o, 100, CString(), 0, _T("093000"), CString());
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two apart; 0xE9 is the same letter in both.
    pair.Order.Text = "caf\xE9 \x80 5";
    const CString text = pair.ToText();
    EXPECT_NE(text.Find(L"caf\u00e9 \u20ac 5"), -1) << "the ANSI bytes as Windows-1252";

    // A null argument only asks for the thread's current locale, to compare the handle after
    // reading.
    const locale_t before = uselocale(static_cast<locale_t>(nullptr));
    CTmOrderPair back;
    ASSERT_TRUE(back.FromText(text));
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), before) << "the thread's own locale comes back";
    EXPECT_EQ(back.Order.Text, pair.Order.Text);
    EXPECT_DOUBLE_EQ(back.Order.LmtPrice, 10.25);
}

} // namespace
