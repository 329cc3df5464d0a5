/*
 * Turns pushed server messages into log records, and keeps, sorts, pages and renders as text the
 * rows of the two log windows. NotificationRecord and HistoryRecord clear the record, decide by
 * message type whether it makes a row, and fill it through shared templates; when they return
 * false, nothing but the instrument has been set. CLogRows stores its own copies of the records,
 * and its Ascending flag decides both where AddRow puts a row and how Sort orders them. The page
 * functions work on lists of row numbers, so one report path serves all rows or a selection.
 */
#include "FrontEnd/Manager/market/logs/LogRows.h"

#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/BasketMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int NotificationFlag = 1;
constexpr const char PriceChanged[] = "ORDER PRICE CHANGED";

// Only the start of the text has to match: sizeof counts the terminating zero, and taking it off
// leaves the 19 visible characters to compare.
bool PriceChange(const CStringA& text) { return std::strncmp(text.GetString(), PriceChanged, sizeof PriceChanged - 1) == 0; }
bool Notified(int flags) { return (flags & NotificationFlag) != 0; }

// A template, so that it serves message classes that share these three members by name only.
template <class M> void Origin(const M& m, CLogItem& r)
{
    r.OriginPid = m.OriginPid;
    r.OriginHostName = m.OriginHostName;
    r.OriginIp = m.OriginIp;
}

// The fields a log line, an order update and a trade update all give.
template <class M> void LineFields(const M& m, CLogItem& r)
{
    r.LogMsg = m.LogMsg;
    Origin(m, r);
    r.Acct = m.Acct;
    r.Type = m.Type;
    r.SubType = m.SubType;
    r.Side = m.Side;
    r.Dest = m.Dest;
    r.Flags = m.Flags;
    r.BasketRecordId = m.BasketRecordId;
}

// The order an update belongs to: an order update's own record, a trade
// update's order.
int OrderOf(const COrderUpdateMsg& m) { return m.RecordId; }
// The overloads let UpdateFields and HistoryUpdate stay one template each, though the two messages
// keep the order's id in different members.
int OrderOf(const CTradeUpdateMsg& m) { return m.OrderRecordId; }

// An order or trade update: its update time, its log line's record id and
// its order.
template <class M> void UpdateFields(const M& m, CLogItem& r)
{
    LineFields(m, r);
    r.Time = m.UpdateTime;
    // An order update's own RecordId names the order, so the line's id has to come from
    // LogRecordId. CompareLogRows uses it to order lines of the same time.
    r.RecordId = m.LogRecordId;
    r.OrderRecordId = OrderOf(m);
}

// The order history: an update that belongs to the window's order or basket.
template <class M> bool HistoryUpdate(const M& m, int orderId, int basketId, CLogItem& r)
{
    const int order = OrderOf(m);
    // An id of 0 or less means the window does not filter by it. Without the tests above 0, a
    // window for order 500 with basket 0 would also take the updates of order 700 that carry
    // basket 0.
    if (m.LogMsg.IsEmpty() || !((orderId > 0 && order == orderId) || (basketId > 0 && m.BasketRecordId == basketId)))
        return false;
    UpdateFields(m, r);
    return true;
}

void FromLog(const CLogMsg& m, CLogItem& r)
{
    LineFields(m, r);
    r.Time = m.Time;
    r.OrderRecordId = m.OrderRecordId;
    r.RecordId = m.RecordId;
}

void FromBasketUpdate(const CBasketUpdateMsg& m, CLogItem& r)
{
    r.Time = m.Time;
    r.LogMsg = m.LogMsg;
    Origin(m, r);
    r.RecordId = m.LogRecordId;
    r.Type = m.Type;
    r.SubType = m.SubType;
    r.Flags = m.LogFlags;
    // Here the message's RecordId is the basket itself, while the log line has its own
    // LogRecordId. No order, account or side is set, as the update concerns the whole basket.
    r.BasketRecordId = m.RecordId;
}

} // namespace

namespace logs {

// The casts below are unchecked, so `type` must match the real class of `msg`. A line without text
// never makes a row; beyond that each type has its own condition.
bool NotificationRecord(const CBaseMsg& msg, int type, const Now& now, const CString& rejectText, CLogItem& r)
{
    r.Clear();
    r.Instrument = msg.Instrument;
    switch (type) {
    case MsgTypes::LogMsg: {
        const auto& m = static_cast<const CLogMsg&>(msg);
        if (m.LogMsg.IsEmpty() || !(Notified(m.Flags) || PriceChange(m.LogMsg)))
            return false;
        FromLog(m, r);
        return true;
    }
    case MsgTypes::OrderUpdateMsg: {
        const auto& m = static_cast<const COrderUpdateMsg&>(msg);
        // Order updates of type 'O' and subtype 'J' get in even without the notification flag, as
        // basket updates of 'B' and 'J' do below.
        if (m.LogMsg.IsEmpty()
            || !(Notified(m.Flags) || PriceChange(m.LogMsg) || (m.Type == 'O' && m.SubType == 'J')))
            return false;
        UpdateFields(m, r);
        return true;
    }
    case MsgTypes::TradeUpdateMsg: {
        const auto& m = static_cast<const CTradeUpdateMsg&>(msg);
        if (m.LogMsg.IsEmpty() || !(Notified(m.Flags) || PriceChange(m.LogMsg)))
            return false;
        UpdateFields(m, r);
        return true;
    }
    case MsgTypes::OrderMsg: {
        const auto& m = static_cast<const COrderMsg&>(msg);
        if (rejectText.IsEmpty())
            return false;
        // A reject is stamped here with the full 14 digits, while general messages get 6;
        // CompareLogRows and TimeOfDay cope with both.
        r.Time = now.DateTime;
        CStringA text;
        text.Format("Reject - %s: %s", qel::WideToAnsi(rejectText).GetString(), m.FormatLog(true).GetString());
        r.LogMsg = text;
        Origin(m, r);
        r.OrderRecordId = m.RecordId;
        r.Acct = m.Acct;
        r.Side = m.Side;
        r.Dest = m.Dest;
        r.BasketRecordId = m.BasketRecordId;
        return true;
    }
    case MsgTypes::GeneralMsg: {
        const auto& m = static_cast<const CGeneralMsg&>(msg);
        if (m.Action != 90001 || m.Value.IsEmpty())
            return false;
        r.Time = now.Time;
        r.LogMsg = m.Value;
        return true;
    }
    case MsgTypes::MailMsg: {
        const auto& m = static_cast<const CMailMsg&>(msg);
        // The messenger window takes the opposite half, mail whose flag is clear, so a mail with
        // text shows in one of the two places and not in both.
        if (m.Text.IsEmpty() || !Notified(m.Flags))
            return false;
        r.Time = m.Time;
        r.LogMsg = m.Text;
        r.OriginPid = m.OriginPid;
        r.Flags = m.Flags;
        return true;
    }
    case MsgTypes::BasketOrderMsg: {
        const auto& m = static_cast<const CBasketOrderMsg&>(msg);
        if (m.Text.IsEmpty())
            return false;
        r.Time = now.DateTime;
        // The loaded text serves as the format string, so a translation must keep exactly one %s.
        CStringA format = qel::WideToAnsi(LoadControlText(3732, _T("Basket Reject - %s")));
        CStringA text;
        text.Format(format.GetString(), m.Text.GetString());
        r.LogMsg = text;
        Origin(m, r);
        r.BasketRecordId = m.RecordId;
        return true;
    }
    case MsgTypes::BasketUpdateMsg: {
        const auto& m = static_cast<const CBasketUpdateMsg&>(msg);
        if (m.LogMsg.IsEmpty() || !(Notified(m.LogFlags) || (m.Type == 'B' && m.SubType == 'J')))
            return false;
        FromBasketUpdate(m, r);
        return true;
    }
    default: return false;
    }
}

bool HistoryRecord(const CBaseMsg& msg, int type, int orderId, int basketId, CLogItem& r)
{
    r.Clear();
    r.Instrument = msg.Instrument;
    // The same rule as in HistoryUpdate, for the log message, which names its order directly.
    auto belongs = [orderId, basketId](int order, int basket) {
        return (orderId > 0 && order == orderId) || (basketId > 0 && basket == basketId);
    };
    switch (type) {
    case MsgTypes::LogMsg: {
        const auto& m = static_cast<const CLogMsg&>(msg);
        if (m.LogMsg.IsEmpty() || !belongs(m.OrderRecordId, m.BasketRecordId))
            return false;
        FromLog(m, r);
        return true;
    }
    case MsgTypes::OrderUpdateMsg: return HistoryUpdate(static_cast<const COrderUpdateMsg&>(msg), orderId, basketId, r);
    case MsgTypes::TradeUpdateMsg: return HistoryUpdate(static_cast<const CTradeUpdateMsg&>(msg), orderId, basketId, r);
    case MsgTypes::BasketUpdateMsg: {
        const auto& m = static_cast<const CBasketUpdateMsg&>(msg);
        // A basket update carries no order id, so a window opened for an order alone takes none of
        // them.
        if (m.LogMsg.IsEmpty() || basketId <= 0 || m.RecordId != basketId)
            return false;
        FromBasketUpdate(m, r);
        return true;
    }
    default: return false;
    }
}

CString TimeOfDay(const CStringA& time) { return ToTimeDisplayGui(qel::AnsiToWide(time.GetString())); }

int CompareLogRows(const CLogItem& a, const CLogItem& b)
{
    // The time of day: the view stamps its own rows with 14 digits, the
    // server sends 6.
    auto clock = [](const CStringA& t) { return t.GetLength() >= 6 ? t.Right(6) : t; };
    // The date takes no part: a 14-digit stamp ending in 093000 and a bare 093000 are equal here,
    // and RecordId then decides.
    if (const int c = clock(a.Time).Compare(clock(b.Time)))
        return c < 0 ? -1 : 1;
    return a.RecordId < b.RecordId ? -1 : a.RecordId > b.RecordId ? 1 : 0;
}

int LinesPerPage(int pageHeight, int textHeight)
{
    const int h = textHeight > 0 ? textHeight : 1;
    // Eleven lines of the page are not given to rows. A page of 3000 with text of 50 holds 60 - 11
    // = 49 rows; a page of 400 would give 8 - 11 = -3 and is raised to 1, which keeps the
    // divisions by this count valid.
    return std::max(1, pageHeight / h - 11);
}

int PageCount(int rows, int linesPerPage)
{
    const int n = std::max(1, linesPerPage);
    // Rounds up: 100 rows at 49 a page give (100 + 48) / 49 = 3 pages. No rows still give one
    // page.
    return rows <= n ? 1 : (rows + n - 1) / n;
}

std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage)
{
    const std::size_t n = static_cast<std::size_t>(std::max(1, linesPerPage));
    // Page 3 at 49 rows starts at 98, so of 100 rows it gets the last two. A page below 1 counts
    // as page 1, and one past the end is empty.
    const std::size_t first = static_cast<std::size_t>(std::max(0, page - 1)) * n;
    if (first >= rows.size())
        return {};
    return std::vector<int>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                            rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + n)));
}

CString ReportTitle(LogKind kind, bool selection, int page)
{
    CString title;
    if (kind == LogKind::Notifications)
        title = selection ? LoadControlText(3739, _T("Report:  Activity Log - selected messages"))
                          : LoadControlText(3740, _T("Report:  Activity Log - all messages"));
    else
        title = selection ? LoadControlText(6353, _T("Report:  Order History - selected messages"))
                          : LoadControlText(6354, _T("Report:  Order History - all messages"));
    if (page >= 2)
        title += LoadControlText(3741, _T(" (cont.)"));
    return title;
}

} // namespace logs

int CLogRows::AddRow(const CLogItem& record, bool quiet)
{
    auto copy = std::make_unique<CLogItem>(record);
    // Only the list's copy is cut; the caller's record keeps its full text.
    if (copy->LogMsg.GetLength() > logs::MaxLogText)
        copy->LogMsg = copy->LogMsg.Left(logs::MaxLogText);
    if (Ascending || quiet) {
        m_rows.push_back(std::move(copy));
        return Count() - 1;
    }
    // Each row number grows by one, but only the pointers move and the records keep their
    // addresses. The list view relies on that when it notes selected records by pointer and finds
    // them again after an insert or a sort.
    m_rows.insert(m_rows.begin(), std::move(copy));
    return 0;
}

void CLogRows::ReplaceFromReply(const CLogListRplyMsg& reply)
{
    Clear();
    for (const auto& item : reply.Items) {
        if (item == nullptr)
            break;
        if (!item->LogMsg.IsEmpty())
            AddRow(*item, true);
    }
    // SortByTime flips the direction itself, so it is flipped here first and ends as it was: false
    // becomes true, then false again, newest first. The rows were appended quietly because this
    // one sort places them all.
    Ascending = !Ascending;
    SortByTime();
}

void CLogRows::Sort()
{
    // Equal rows must give false in both directions, as std::sort demands a strict order. Rows
    // with the same time and RecordId may end up in any order among themselves.
    std::sort(m_rows.begin(), m_rows.end(), [this](const auto& a, const auto& b) {
        const int c = logs::CompareLogRows(*a, *b);
        return Ascending ? c < 0 : c > 0;
    });
}

void CLogRows::SortByTime()
{
    Ascending = !Ascending;
    Sort();
}

CString CLogRows::CellText(int row, int column) const
{
    // A row number outside the list gives an empty text, so callers may pass one; Row itself does
    // not check.
    if (row < 0 || row >= Count())
        return CString();
    const CLogItem& r = Row(row);
    switch (column) {
    case 0:
        if (Kind == logs::LogKind::OrderHistory) {
            const CString time = qel::AnsiToWide(r.Time.GetString());
            return ToDateDisplayGui(time) + _T(" ") + ToTimeDisplayGui(time);
        }
        return logs::TimeOfDay(r.Time);
    case 1: return qel::AnsiToWide(r.LogMsg.GetString());
    case 2: return OriginColumns ? qel::AnsiToWide(r.OriginPid.GetString()) : CString();
    case 3: return OriginColumns ? qel::AnsiToWide(r.OriginHostName.GetString()) : CString();
    case 4: return OriginColumns ? qel::AnsiToWide(r.OriginIp.GetString()) : CString();
    default: return CString();
    }
}

// Rows come out in the order given, not sorted. With three columns and the origin columns off, a
// line is the time, a tab, the message and a last tab before the empty filler.
CString CLogRows::SelectionText(const std::vector<int>& rows, int columns) const
{
    CString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += _T("\r\n");
        text += CellText(rows[i], 0);
        for (int column = 1; column < columns; ++column)
            text += _T('\t') + CellText(rows[i], column);
    }
    return text;
}
