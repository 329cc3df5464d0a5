// What the allocation dialogs work out, without a window: the executions
// grouped as original positions (the buy-to-cover split first), the
// remaining quantity and average price of a side and symbol, the commission
// type texts, allocation template entries (`CAllocRow`) and files, a
// template applied to a position, the checks before a submission and the
// two trade allocation requests (equity and option) built from the new
// trades.
#pragma once

#include "FrontEnd/Manager/trading/listkit/TsSummaryRow.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <memory>
#include <set>
#include <vector>

namespace qel::alloc {

constexpr int BuyToCoverFlag = 0x400;   // trade flags and allocation item flags
constexpr int SolicitedFlag = 0x20000;  // allocation item flags
constexpr unsigned SolicitedRight = 0x40000000; // in the station configuration's Features, as Level I reads it
inline constexpr const wchar_t* DefaultText = L"<Default>";
inline constexpr const wchar_t* SameText = L"<SAME>";
inline constexpr const wchar_t* MultipleText = L"MULTPL";
// The longest template line a reader takes (longer ones are skipped).
constexpr int MaxTemplateLine = 1023;

using TradeList = std::vector<const CTradeUpdateItem*>;
using Positions = std::vector<std::unique_ptr<CTsSummaryRow>>;
using NewTrades = std::vector<std::unique_ptr<CTradeAllocItem>>;

// 'D' "Dollars Per Order"/"$/Order", 'C' "Dollars Per Share"/"$/Share",
// 'G' "Gross Amount"/"Gross Amt"; 0 and an empty text for anything else.
char CommTypeFromText(const CString& text);
CString CommTypeToText(char code, bool shortText);

// "BUY CVR" for an entry marked buy to cover, else the side's text.
CString AllocSideText(char side, int flags);

// Each buy with a cover quantity (and not yet marked) leaves `trades` and
// comes back at its end as a marked copy of the cover quantity and, when
// there is more, an unmarked copy of the rest; `owned` keeps the copies.
void SplitBuyToCover(TradeList& trades, std::vector<std::unique_ptr<CTradeUpdateItem>>& owned);
// Whether a trade counts as an original trade.
inline bool Considered(const CTradeUpdateItem& trade, bool includeNonClear)
{
    return trade.ClearFlag || includeNonClear;
}
// The original positions of the considered trades, in key order.
Positions BuildOriginalPositions(const TradeList& trades, bool includeNonClear);
// The destination of the considered trades: empty for none, "MULTPL" when
// they differ.
CString CommonDestination(const TradeList& trades, bool includeNonClear);
// The quantity of the positions of this side text and symbol that the new
// trades do not yet take (never below 0), and their average price.
int RemainingQty(const Positions& positions, const NewTrades& added, const CString& sideText, const CString& symbol);
double AveragePrice(const Positions& positions, const CString& sideText, const CString& symbol);

// One entry of an allocation template.
class CAllocRow {
public:
    CAllocRow() = default;
    CAllocRow(const CAllocRow&) = default;
    CAllocRow& operator=(const CAllocRow&) = default;
    virtual ~CAllocRow() = default;

    double Value = 0; // shares, or percent of the position
    CString Account;  // "<SAME>" or empty: the position's own
    CString CommName; // "<Default>" or empty: none
    double CommRate = 0;
    CString CommType; // a commission type text
    CString BoAcct;   // "<Default>" or empty: none
    int Solicited = 0;

    void Clear() { *this = CAllocRow(); }
    // The line: 2 value, 1 account, 3 schedule, 4 B.O. account, 7 type, 6
    // rate, 8 solicited; "<SAME>" and the "<Default>"s are emptied first
    // (left out).
    CString Format();
    // True when the whole line was read (a malformed field ends it).
    bool Parse(const CString& line);
};

// A template file as read: its mode and entries, and the lines that were
// skipped as malformed (or too long), in file order.
struct CAllocTemplate {
    // As the editor shows it: the header digit '0' is shares; anything else,
    // or no header, percent.
    bool Percent = true;
    // As it is applied: percent only for the header digit '1', or with no
    // header.
    bool ApplyPercent = true;
    std::vector<CAllocRow> Rows;
    std::vector<CString> Skipped;
};
// The template of the lines of a file (empty lines already left out).
CAllocTemplate ParseAllocTemplate(const std::vector<CString>& lines);
// False when the file cannot be read.
bool ReadAllocTemplate(const CString& path, CAllocTemplate& out);
// The header and one line per row; through a temporary file renamed over
// the old one. False when it could not be written.
bool WriteAllocTemplate(const CString& path, bool percent, std::vector<CAllocRow> rows);
// The warning that names the skipped lines; empty when none was skipped.
CString SkippedLinesText(const CString& path, const std::vector<CString>& skipped);

// The new trades of one position by the template, appended to `out`; true
// when their quantities add up to the position's.
bool ApplyTemplateToPosition(const CTsSummaryRow& position, const CAllocTemplate& entries, const CString& destination,
                             bool solicitedRight, NewTrades& out);

// The first original position (side text and symbol) whose quantity the
// new trades of that side text and symbol do not match, or a new trade
// that matches no position: false with its description in `what`.
bool TotalsMatch(const Positions& positions, const NewTrades& added, CString& what);
// The first account of the new trades that the station does not hold, or
// whose B.O. account is not among the station's: false with a text.
bool AccountsKnown(const NewTrades& added, const std::set<CString>& accounts, const std::set<CString>& boAccounts,
                   CString& what);

struct CAllocationRequests {
    std::unique_ptr<CTradeAllocRqstMsg> Equity = std::make_unique<CTradeAllocRqstMsg>();
    std::unique_ptr<CTradeAllocRqstMsg> Option = std::make_unique<CTradeAllocRqstMsg>();
};
struct CRequestSettings {
    bool OldClear = false, NewClear = true, IncludeNonClear = false;
    char Source = 'S';
    CStringA OriginPid;
};
// The two requests: the considered trades' accounts and order record ids by
// instrument, and the new trades, which the requests take over (`added` is
// left empty), routed by the first trade of the same symbol.
CAllocationRequests BuildAllocationRequests(const TradeList& trades, NewTrades& added, const CRequestSettings& settings);

} // namespace qel::alloc
