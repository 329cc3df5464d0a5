// The list core of the two log windows, the notification log and the order
// history, without a window: the records a pushed message becomes (each
// window's own conditions), the rows (copies of the records, owned by the
// list), where a new row goes (newest first on top, or at the bottom), the
// time sort, the cell and selection texts and the printed report's pages.
// The order history is the notification log's twin: its differences (the
// rows' sources, the Date/Time column, the report's titles) are the
// `LogKind` passed in.
#pragma once

#include "FrontEnd/Messages/LogMsgs.h"
#include "Platform/Core/String.h"

#include <memory>
#include <vector>

class CBaseMsg;

namespace logs {
enum class LogKind { Notifications, OrderHistory };
// At most this many characters of a line's text stay in the list.
constexpr int MaxLogText = 255;

// The current time (with the server delta) as "YYYYMMDDHHMMSS" and "HHMMSS".
struct Now {
    CStringA DateTime, Time;
};

// The notification log's record of a pushed message of the mapped type
// (25, 19, 20, 6, 32, 70, 152, 153); false when the message adds no row.
// `rejectText` is the order's reject text (type 6 only).
bool NotificationRecord(const CBaseMsg& msg, int type, const Now& now, const CString& rejectText, CLogItem& record);
// The order history's record of a pushed 25, 19, 20 or 153 that belongs to
// the order `orderId` or the basket `basketId`.
bool HistoryRecord(const CBaseMsg& msg, int type, int orderId, int basketId, CLogItem& record);

// "HH:MM:SS" of the time of day (the last six digits of 14, or 6 digits).
CString TimeOfDay(const CStringA& time);
// Orders two records by the time of day, then by RecordId.
int CompareLogRows(const CLogItem& a, const CLogItem& b);

// The report's pages: lines per page from the page's height and the text
// height, at least 1; the page count of `rows`, at least 1.
int LinesPerPage(int pageHeight, int textHeight);
int PageCount(int rows, int linesPerPage);
// The rows of page `page` (from 1): indexes into `rows`.
std::vector<int> PageRows(const std::vector<int>& rows, int page, int linesPerPage);
// "Report:  Activity Log - all messages" and its kin, with " (cont.)" from
// page 2.
CString ReportTitle(LogKind kind, bool selection, int page);
} // namespace logs

class CLogRows {
public:
    explicit CLogRows(logs::LogKind kind) : Kind(kind) {}

    // Adds a copy of the record (its text cut to 255): at the bottom when
    // ascending or quiet, else on top. The index it took.
    int AddRow(const CLogItem& record, bool quiet = false);
    void Clear() { m_rows.clear(); }
    // The order history's reply: the rows replaced by the reply's items in
    // list order (those with a text; an empty entry ends the list), sorted
    // by time in the current direction.
    void ReplaceFromReply(const CLogListRplyMsg& reply);
    // Flips the direction and sorts by time.
    void SortByTime();
    // Sorts in the current direction.
    void Sort();

    // The text of a cell: 0 time (the history: date and time), 1 message,
    // 2 to 4 station, host, address while the origin columns are on.
    CString CellText(int row, int column) const;
    // The rows (by index) as lines of "%s" then "\t%s" for each further
    // column (`columns`, the filler included), joined by "\r\n".
    CString SelectionText(const std::vector<int>& rows, int columns) const;

    int Count() const { return static_cast<int>(m_rows.size()); }
    const CLogItem& Row(int index) const { return *m_rows[static_cast<std::size_t>(index)]; }

    const logs::LogKind Kind;
    bool Ascending = false;
    bool OriginColumns = false;

private:
    std::vector<std::unique_ptr<CLogItem>> m_rows;
};
