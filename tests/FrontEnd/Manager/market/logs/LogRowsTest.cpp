// The log windows' list core without a window: which pushed messages become
// notification log rows and how, which belong to an order's history, where
// a row goes, the time sort, the texts and the printed report's pages.
#include "FrontEnd/Manager/market/logs/LogRows.h"

#include "FrontEnd/Messages/BasketMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// CString is wide in this build while the log items' own texts are narrow, so cell texts and
// titles go through W and item fields through std::string. Both copy into a standard string, so
// EXPECT_EQ compares characters and not pointers.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// One moment in two forms, date with time and time of day alone, so a check on Time shows which
// form a message kind takes.
const logs::Now Stamp{"20261231093005", "093005"};

CLogItem Item(const char* time, int recordId, const char* text = "line")
{
    CLogItem item;
    item.Time = time;
    item.RecordId = recordId;
    item.LogMsg = text;
    return item;
}

TEST(NotificationRows, WhichMessagesAddARow)
{
    CLogItem r;
    CLogMsg log;
    log.LogMsg = "ORDER PRICE CHANGED to 10.00";
    EXPECT_TRUE(logs::NotificationRecord(log, MsgTypes::LogMsg, Stamp, {}, r));
    // Only the letter case differs from the accepted text, so the match is case-sensitive. Setting
    // Flags to 1 then lets the same text through.
    log.LogMsg = "Order Price Changed to 10.00";
    EXPECT_FALSE(logs::NotificationRecord(log, MsgTypes::LogMsg, Stamp, {}, r));
    log.Flags = 1;
    EXPECT_TRUE(logs::NotificationRecord(log, MsgTypes::LogMsg, Stamp, {}, r));

    COrderUpdateMsg order;
    order.LogMsg = "held";
    order.Type = 'O';
    order.SubType = 'J';
    order.RecordId = 77;
    EXPECT_TRUE(logs::NotificationRecord(order, MsgTypes::OrderUpdateMsg, Stamp, {}, r));
    EXPECT_EQ(r.OrderRecordId, 77);
    CTradeUpdateMsg trade;
    trade.LogMsg = "held";
    trade.Type = 'O';
    trade.SubType = 'J';
    // The same text, Type and SubType gave a row as an order update, so the pair alone does not
    // admit a trade update.
    EXPECT_FALSE(logs::NotificationRecord(trade, MsgTypes::TradeUpdateMsg, Stamp, {}, r));

    COrderMsg rejected;
    rejected.RecordId = 12;
    // An order message needs a reject text, passed as the fourth argument; with an empty one there
    // is no row.
    EXPECT_FALSE(logs::NotificationRecord(rejected, MsgTypes::OrderMsg, Stamp, {}, r));
    EXPECT_TRUE(logs::NotificationRecord(rejected, MsgTypes::OrderMsg, Stamp, L"Too big", r));
    // The expected text has 18 characters and Left(19) asks for one more, so the check also fails
    // if anything follows the last blank.
    EXPECT_EQ(std::string(r.LogMsg.Left(19).GetString()), "Reject - Too big: ");
    EXPECT_EQ(std::string(r.Time.GetString()), "20261231093005");
    EXPECT_EQ(r.OrderRecordId, 12);

    CGeneralMsg notice;
    notice.Action = 90001;
    notice.Value = "Symbol limit reached";
    EXPECT_TRUE(logs::NotificationRecord(notice, MsgTypes::GeneralMsg, Stamp, {}, r));
    // A general notice takes the short stamp, where the order reject above took the long one.
    EXPECT_EQ(std::string(r.Time.GetString()), "093005");
    notice.Action = 90000;
    EXPECT_FALSE(logs::NotificationRecord(notice, MsgTypes::GeneralMsg, Stamp, {}, r));

    CMailMsg mail;
    mail.Text = "see me";
    EXPECT_FALSE(logs::NotificationRecord(mail, MsgTypes::MailMsg, Stamp, {}, r));
    mail.Flags = 1;
    EXPECT_TRUE(logs::NotificationRecord(mail, MsgTypes::MailMsg, Stamp, {}, r));

    CBasketOrderMsg basket;
    basket.Text = "no buying power";
    basket.RecordId = 5;
    // No flag is needed here, unlike mail, and the message's RecordId lands in BasketRecordId
    // instead of OrderRecordId.
    EXPECT_TRUE(logs::NotificationRecord(basket, MsgTypes::BasketOrderMsg, Stamp, {}, r));
    EXPECT_EQ(std::string(r.LogMsg.GetString()), "Basket Reject - no buying power");
    EXPECT_EQ(r.BasketRecordId, 5);
}

TEST(NotificationRows, NewRowsOnTopOrAtTheBottom)
{
    CLogRows rows(logs::LogKind::Notifications);
    // AddRow returns the index where the row went. Ascending starts out false, so each new row
    // goes to index 0 and pushes the older ones down.
    EXPECT_EQ(rows.AddRow(Item("093000", 1)), 0);
    EXPECT_EQ(rows.AddRow(Item("093001", 2)), 0);
    EXPECT_EQ(rows.Row(0).RecordId, 2);
    // Setting the field does not reorder rows already there: they stay 2, 1 and record 3 is
    // appended at index 2.
    rows.Ascending = true;
    EXPECT_EQ(rows.AddRow(Item("093002", 3)), 2);
    // A text of 300 characters is kept to 255.
    CStringA text('x', 300);
    rows.AddRow(Item("093003", 4, text.GetString()));
    EXPECT_EQ(rows.Row(3).LogMsg.GetLength(), 255);
}

TEST(NotificationRows, TimeSortComparesTheTimeOfDayThenRecordId)
{
    CLogRows rows(logs::LogKind::Notifications);
    rows.AddRow(Item("093000", 5));
    // Compared as whole strings, this time would sort after "093000". By its last six digits,
    // 092959, it comes first.
    rows.AddRow(Item("20261231092959", 9)); // stamped by the view
    rows.AddRow(Item("093000", 4));
    rows.SortByTime(); // ascending
    EXPECT_EQ(rows.Row(0).RecordId, 9);
    EXPECT_EQ(rows.Row(1).RecordId, 4);
    EXPECT_EQ(rows.Row(2).RecordId, 5);
    // Each call flips the direction, and the RecordId tie-break flips with it: 9, 4, 5 becomes 5,
    // 4, 9.
    rows.SortByTime();
    EXPECT_EQ(rows.Row(0).RecordId, 5);
    EXPECT_EQ(W(rows.CellText(2, 0)), L"09:29:59");
}

TEST(NotificationRows, SelectionTextHasTheFillerColumn)
{
    CLogRows rows(logs::LogKind::Notifications);
    rows.AddRow(Item("093000", 1, "first"));
    rows.AddRow(Item("093001", 2, "second"));
    // The third column is empty but still gets its tab, so each line ends in one. The line break
    // stands between rows only, not after the last.
    EXPECT_EQ(W(rows.SelectionText({0, 1}, 3)), L"09:30:01\tsecond\t\r\n09:30:00\tfirst\t");
}

TEST(OrderHistoryRows, WhatBelongsToTheWindow)
{
    CLogItem r;
    CTradeUpdateMsg trade;
    trade.LogMsg = "filled";
    trade.OrderRecordId = 8;
    trade.BasketRecordId = 3;
    EXPECT_TRUE(logs::HistoryRecord(trade, MsgTypes::TradeUpdateMsg, 0, 3, r)); // the basket's window
    // The arguments are the window's order id, then its basket id. The trade carries order 8 and
    // basket 3, so 7 and 0 match neither.
    EXPECT_FALSE(logs::HistoryRecord(trade, MsgTypes::TradeUpdateMsg, 7, 0, r)); // another order's
    EXPECT_TRUE(logs::HistoryRecord(trade, MsgTypes::TradeUpdateMsg, 8, 0, r));
    CBasketUpdateMsg basket;
    basket.LogMsg = "sent";
    basket.RecordId = 3;
    // A basket update is matched by its own RecordId against the basket id, so an order's window
    // does not take it.
    EXPECT_FALSE(logs::HistoryRecord(basket, MsgTypes::BasketUpdateMsg, 8, 0, r));
    EXPECT_TRUE(logs::HistoryRecord(basket, MsgTypes::BasketUpdateMsg, 0, 3, r));
    EXPECT_EQ(r.BasketRecordId, 3);
}

TEST(OrderHistoryRows, ReplyReplacesTheRowsNewestFirst)
{
    CLogRows rows(logs::LogKind::OrderHistory);
    rows.AddRow(Item("20261231080000", 1, "pushed"));
    CLogListRplyMsg reply;
    reply.AddLogItem(new CLogItem(Item("20261231093000", 2, "sent")));
    reply.AddLogItem(new CLogItem(Item("20261231100000", 3, "filled")));
    reply.AddLogItem(new CLogItem(Item("20261231094500", 4, "")));
    reply.AddLogItem(new CLogItem(Item("20261231090000", 5, "entered")));
    rows.ReplaceFromReply(reply);
    // Four items arrive, the one with empty text is dropped, and the row pushed earlier is gone
    // too.
    ASSERT_EQ(rows.Count(), 3);
    // The reply is not in time order (09:30, 10:00, 09:00 once the empty one is out), so the rows
    // must be sorted to give 3, 2, 5.
    EXPECT_EQ(rows.Row(0).RecordId, 3);
    EXPECT_EQ(rows.Row(2).RecordId, 5);
    EXPECT_FALSE(rows.Ascending);
    // Order history cells show the date as well; notification cells show the time of day alone.
    EXPECT_EQ(W(rows.CellText(0, 0)), L"12/31/26 10:00:00");
}

TEST(LogPrinting, PagesAndTitles)
{
    // 610 / 10 gives 61 lines, less 11 leaves 50. A line height of 0 counts as 1, hence 100 - 11 =
    // 89 below.
    EXPECT_EQ(logs::LinesPerPage(610, 10), 50);
    EXPECT_EQ(logs::LinesPerPage(100, 10), 1); // shorter than 12 lines
    EXPECT_EQ(logs::LinesPerPage(100, 0), 89);
    std::vector<int> all(120);
    for (int i = 0; i < 120; ++i)
        all[i] = i;
    EXPECT_EQ(logs::PageCount(120, 50), 3);
    // Pages count from 1, so page 3 starts at index 2 * 50 = 100 and holds the remaining 20 rows.
    EXPECT_EQ(logs::PageRows(all, 3, 50).size(), 20u);
    EXPECT_EQ(logs::PageRows(all, 3, 50).front(), 100);
    EXPECT_EQ(logs::PageCount(10, 50), 1);
    // Even with no rows and zero lines per page the count is 1, so zero must not be used as a
    // divisor.
    EXPECT_EQ(logs::PageCount(0, 0), 1);
    EXPECT_EQ(W(logs::ReportTitle(logs::LogKind::Notifications, false, 1)), L"Report:  Activity Log - all messages");
    EXPECT_EQ(W(logs::ReportTitle(logs::LogKind::Notifications, true, 2)),
              L"Report:  Activity Log - selected messages (cont.)");
    EXPECT_EQ(W(logs::ReportTitle(logs::LogKind::OrderHistory, false, 3)),
              L"Report:  Order History - all messages (cont.)");
}

} // namespace
