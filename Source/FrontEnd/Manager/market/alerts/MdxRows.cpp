/*
 * Keeps the alert window's rows in one deque whose first m_used entries are filled and whose rest
 * are free, and shows a filtered selection of them through an array of row pointers. Live alerts
 * enter at the front through AddAlert, which tests the filter first and leaves the display slots
 * untouched until the next AssignDisplayRows. Rebuild merges cached records in behind them, then
 * runs the display pass and the time sort. Rows are recycled or moved but not freed while the list
 * lives, so a slot's pointer stays valid although its row may be refilled. The free functions turn
 * rows, time windows and symbol lists into text and back.
 */
#include "FrontEnd/Manager/market/alerts/MdxRows.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cwchar>
#include <map>

namespace {

// Indexed by the column numbers that CellText and Compare switch on, so the order here must match
// theirs. The eleventh entry is the filler that Column falls back to.
const mdx::ColumnInfo Columns[] = {
    {2679, L"Time", 60, false},     {4541, L"Type", 50, false},      {2619, L"Sym", 60, false},
    {2640, L"Message", 450, false}, {2723, L"Side", 0, false},       {2724, L"Qty", 0, true},
    {6204, L"Exch", 0, false},      {7445, L"Clr Price", 0, true},   {7443, L"Ref Price", 0, true},
    {7444, L"Pair Qty", 0, true},   {0, L"", 70, false},
};

CString Price(double price)
{
    // A price of zero or less counts as absent and gives an empty cell rather than "0.00".
    if (price <= 0)
        return CString();
    if (const CGlobal* global = CGlobal::Instance())
        return global->FormatPrice(price);
    CString text;
    text.Format(_T("%.2f"), price);
    return text;
}

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// The "HHMMSS" form of a display time (the colons dropped).
CString TimeDigits(const CString& text)
{
    // Row times carry colons while the filter's bounds do not; "09:30:00" becomes "093000" so that
    // both can be compared as text.
    CString digits = text;
    digits.Remove(_T(':'));
    return digits;
}

// Picks the switch that governs an exchange. The family flags are mostly tested before the code,
// so a Nasdaq family wins even with code "N". When nothing matches it returns false and leaves
// `on` alone, and the filters then let the exchange through.
bool SwitchOf(const CMdxFilter& f, const mdx::Family& family, const CString& code, bool& on)
{
    if (family.Nasdaq)
        on = f.Nasdaq;
    else if (family.Arca)
        on = f.Arca;
    else if (code == _T("N"))
        on = f.Nyse;
    else if (code == _T("A"))
        on = f.Amex;
    else if (family.Bovespa)
        on = f.Bovespa;
    else if (family.Tmx)
        on = f.Tmx;
    else
        return false;
    return true;
}

// Text comparison gives time order because both sides are fixed-width "HHMMSS". Both bounds are
// inclusive: with To at "160000", 160000 passes and 160001 is outside. An empty time sorts before
// From, so it is refused when FromOn is set.
bool OutsideTimes(const mdx::TimeWindow& w, const CString& hhmmss)
{
    return (w.FromOn && hhmmss.Compare(w.From) < 0) || (w.ToOn && hhmmss.Compare(w.To) > 0);
}

template <class T> int Order(const T& a, const T& b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

namespace mdx {

// An index equal to ColumnCount is valid here because the table has one entry more than that; any
// other index out of range also gets the filler.
const ColumnInfo& Column(int column) { return Columns[column >= 0 && column <= ColumnCount ? column : ColumnCount]; }

CString CellText(const CMdxRow& row, int column)
{
    switch (column) {
    case 0: return row.Time;
    case 1: return row.Type;
    case 2: return qel::AnsiToWide(row.Item.Sym.GetString());
    case 3: return row.Message;
    case 4: return row.Side;
    case 5: {
        const int quantity = row.Quantity();
        if (quantity <= 0)
            return CString();
        if (const CGlobal* global = CGlobal::Instance())
            return global->FormatVolume(static_cast<UINT>(quantity));
        return Number(quantity);
    }
    case 6: return row.Exchange;
    case 7: return Price(row.ClearingPrice);
    case 8: return Price(row.ReferencePrice);
    case 9: return row.PairedQuantity > 0 ? Number(row.PairedQuantity) : CString();
    default: return CString();
    }
}

CString CopyText(const std::vector<const CMdxRow*>& rows, const std::vector<int>& order,
                 const std::vector<int>& widths)
{
    CString text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += _T("\r\n");
        // `order` maps a display position to a column, while `widths` is indexed by column. With
        // order {2, 0, 3} and widths[0] at 0, a line is the symbol, a tab and the message.
        for (std::size_t position = 0; position < order.size() && position < static_cast<std::size_t>(ColumnCount);
             ++position) {
            const int column = order[position];
            if (column < 0 || column >= ColumnCount || column >= static_cast<int>(widths.size())
                || widths[column] <= 0)
                continue;
            if (position > 0)
                text += _T('\t');
            text += CellText(*rows[r], column);
        }
    }
    return text;
}

TimeWindow ParseTimes(const CString& text)
{
    TimeWindow w;
    std::vector<CString> parts;
    int start = 0;
    // The loop runs one step past the last character so that the final part, which has no comma
    // after it, is stored too. Empty text therefore yields one empty part.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == _T(',')) {
            parts.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    auto flag = [](const CString& part) { return std::wcstol(part.GetString(), nullptr, 10) != 0; };
    // Accepts a part only if it is exactly six digits after trimming. For "1,0,93000,160000" the
    // five-digit From falls back to "060000", To becomes "160000", and only FromOn is set.
    auto time = [](CString part, LPCTSTR fallback) {
        part.Trim();
        bool digits = part.GetLength() == 6;
        for (int i = 0; digits && i < 6; ++i)
            digits = part[i] >= _T('0') && part[i] <= _T('9');
        return digits ? part : CString(fallback);
    };
    if (parts.size() > 0)
        w.FromOn = flag(parts[0]);
    if (parts.size() > 1)
        w.ToOn = flag(parts[1]);
    w.From = time(parts.size() > 2 ? parts[2] : CString(), _T("060000"));
    w.To = time(parts.size() > 3 ? parts[3] : CString(), _T("180000"));
    return w;
}

CString FormatTimes(const TimeWindow& w)
{
    CString text;
    text.Format(_T("%d,%d,%s,%s"), w.FromOn ? 1 : 0, w.ToOn ? 1 : 0, w.From.GetString(), w.To.GetString());
    return text;
}

std::vector<CString> ParseSymbolList(const CString& text)
{
    std::vector<CString> symbols;
    int start = 0;
    // "A,B,,C," gives A and B: the third search finds a comma right at `start` and ends the
    // reading. "A,B" gives only A, since B has no comma after it.
    for (int comma = text.Find(_T(',')); comma >= 0; comma = text.Find(_T(','), start)) {
        if (comma == start)
            break;
        symbols.push_back(text.Mid(start, comma - start));
        start = comma + 1;
    }
    return symbols;
}

CString SymbolListText(const std::set<CString>& symbols)
{
    CString text;
    for (const CString& symbol : symbols) {
        if (!text.IsEmpty())
            text += _T(", ");
        text += symbol;
    }
    if (text.GetLength() > 50)
        text = text.Left(50) + _T("...");
    return text;
}

} // namespace mdx

namespace {
// The switch of an event's kind (the first that applies), or none.
const bool* KindSwitch(const CMdxFilter& f, int infoSide, int mocSide, int status, bool indication, bool trdDes,
                       bool securityInfo)
{
    // The order decides for events with several kinds: one with both an imbalance side and a
    // trading status follows the imbalance switch alone. Null means that no kind applies, and the
    // callers then refuse nothing on this ground.
    return infoSide != 0     ? &f.InfoImbalance
           : mocSide != 0    ? &f.MarketImbalance
           : status != 0     ? &f.DelayHalt
           : indication      ? &f.Indication
           : trdDes          ? &f.TrdDes
           : securityInfo    ? &f.SecurityInfo
                             : nullptr;
}
} // namespace

bool CMdxFilter::IsAlertFiltered(const CAlert2Msg& alert, const mdx::Family& family) const
{
    // The first byte packs the market imbalance side in bits 0-1, the status in bits 2-4, the
    // indication in bit 5 and the trade dissemination in bit 6. The second holds security
    // information in bit 5 and the info side in bits 6-7. A first byte of 0x0D gives side 1 and
    // status 3.
    const BYTE first = alert.FlagBytes[0], second = alert.FlagBytes[1];
    const bool* kind = KindSwitch(*this, (second >> 6) & 3, first & 3, (first >> 2) & 7, (first & 0x20) != 0,
                                  (first & 0x40) != 0, (second & 0x20) != 0);
    if (kind != nullptr && !*kind)
        return true;
    bool on = true;
    if (SwitchOf(*this, family, qel::AnsiToWide(alert.ExchangeCode().GetString()), on) && !on)
        return true;
    if (OutsideTimes(Times, qel::AnsiToWide(alert.Time2.GetString())))
        return true;
    return Symbols != nullptr && !Symbols->empty() && Symbols->count(qel::AnsiToWide(alert.Sym.GetString())) == 0;
}

// Applies the same tests as IsAlertFiltered to a stored row, so a switch changed after arrival can
// hide the row at the next display pass without removing it.
bool CMdxFilter::IsRowFiltered(const CMdxRow& row) const
{
    const bool* kind = KindSwitch(*this, row.InfoSide, row.MocSide, row.TradingStatus, row.Indication,
                                  row.TradeDissemination, row.SecurityInfo);
    if (kind != nullptr && !*kind)
        return true;
    bool on = true;
    if (SwitchOf(*this, row.Flags, row.Exchange, on) && !on)
        return true;
    if (OutsideTimes(Times, TimeDigits(row.Time)))
        return true;
    return Symbols != nullptr && !Symbols->empty() && Symbols->count(qel::AnsiToWide(row.Item.Sym.GetString())) == 0;
}

bool CMdxFilter::IsInfoFiltered(const CMdxInfo& record) const
{
    // A record is judged as a whole by its first matching kind: if that switch is off, Rebuild
    // adds no row for any of its aspects. An indication is recognised here by a price above 0.
    const bool* kind = record.InfoSide != 0                                ? &InfoImbalance
                       : record.MocSide != 0                               ? &MarketImbalance
                       : record.TradingStatus != 0                         ? &DelayHalt
                       : record.MocPrice1 > 0 || record.MocPrice2 > 0      ? &Indication
                                                                           : nullptr;
    if (kind != nullptr && !*kind)
        return true;
    bool on = true;
    if (SwitchOf(*this, mdx::FamilyOfCode(record.MarketText), record.MarketText, on) && !on)
        return true;
    if (OutsideTimes(Times, record.Time))
        return true;
    return Symbols != nullptr && !Symbols->empty() && Symbols->count(record.Symbol) == 0;
}

CMdxRows::CMdxRows() : m_slots(mdx::DisplayRows, nullptr)
{
    for (std::size_t i = 0; i < mdx::DisplayRows; ++i)
        m_rows.push_back(std::make_unique<CMdxRow>());
    // The filter reads the symbol set through this pointer, so changes to Symbols take effect
    // without being copied into Filter.
    Filter.Symbols = &Symbols;
}

bool CMdxRows::AddAlert(const CAlert2Msg& alert, const mdx::Family& family)
{
    // An alert the filters refuse is never stored.
    if (Filter.IsAlertFiltered(alert, family))
        return false;
    std::unique_ptr<CMdxRow> row;
    if (m_rows.size() < mdx::MaxRows) {
        row = std::make_unique<CMdxRow>();
    } else {
        // At the cap the back row is recycled. Free rows lie behind the used ones, so a used row
        // is taken only when none is free.
        row = std::move(m_rows.back());
        m_rows.pop_back();
        // Needed when the recycled row was in use: with 10,000 rows all used, the pop leaves
        // 9,999, m_used drops to 9,999, and the increment below restores 10,000.
        if (m_used > m_rows.size())
            m_used = m_rows.size();
    }
    row->FillFromAlert(alert, family);
    m_rows.push_front(std::move(row));
    ++m_used;
    return true;
}

void CMdxRows::ClearRows()
{
    for (auto& row : m_rows)
        row->Clear();
    m_used = 0;
    AssignDisplayRows(true);
}

void CMdxRows::TakeFreeRow(CMdxRow*& row)
{
    // m_used is both the count of used rows and the index of the first free one, so taking that
    // row and incrementing keeps the used rows contiguous.
    if (m_used < m_rows.size()) {
        row = m_rows[m_used++].get();
        return;
    }
    // The cache's rows go at the end even beyond the alerts' cap: one row a
    // symbol, exchange and aspect of the symbol set, so they stay bounded,
    // and no row already filled is overwritten.
    m_rows.push_back(std::make_unique<CMdxRow>());
    row = m_rows.back().get();
    ++m_used;
}

void CMdxRows::Rebuild(bool clear, const CString& exchangeCode, const std::vector<const CMdxInfo*>& records,
                       const Permission& permitted)
{
    if (clear) {
        ClearRows();
    }
    if (!Symbols.empty()) {
        // One text a key: a tuple of CStrings would compare their pointers.
        auto Key = [](const CString& symbol, const CString& exchange, int aspect) {
            // The \x01 separators keep keys distinct where plain joining would not, such as "AB"
            // with "C" and "A" with "BC".
            CString key;
            key.Format(_T("%s\x01%s\x01%d"), symbol.GetString(), exchange.GetString(), aspect);
            return key;
        };
        std::map<CString, CMdxRow*> cached;
        for (std::size_t i = 0; i < m_used; ++i) {
            CMdxRow& row = *m_rows[i];
            // Only cache rows are indexed. Live alerts have aspect 0, so a record never overwrites
            // one.
            if (row.Aspect != 0)
                cached[Key(qel::AnsiToWide(row.Item.Sym.GetString()), row.Exchange, row.Aspect)] = &row;
        }
        for (const CMdxInfo* record : records) {
            // Exchange id 127 skips the permission test, and an empty `permitted` function allows
            // every exchange.
            if (record == nullptr || (record->MarketCode != 127 && permitted && !permitted(record->MarketCode))
                || Filter.IsInfoFiltered(*record) || (!exchangeCode.IsEmpty() && exchangeCode != record->MarketText))
                continue;
            // The entries follow the numbering of mdx::Aspect, shifted by one. A record with
            // MocSide 2, no prices and TradingStatus 1 fills two rows, aspects 1 and 3.
            const bool aspects[3] = {record->MocSide != 0 || record->InfoSide != 0,
                                     record->MocPrice1 > 0 || record->MocPrice2 > 0, record->TradingStatus != 0};
            for (int aspect = mdx::ImbalanceAspect; aspect <= mdx::StatusAspect; ++aspect) {
                if (!aspects[aspect - 1])
                    continue;
                const CString key = Key(record->Symbol, record->MarketText, aspect);
                CMdxRow* row = nullptr;
                if (const auto found = cached.find(key); found != cached.end())
                    row = found->second;
                else
                    TakeFreeRow(row);
                row->FillFromInfo(*record, aspect);
                // Registers a newly taken row, so a later record with the same key in this list
                // refills it instead of taking another.
                cached[key] = row;
            }
        }
    }
    AssignDisplayRows(false);
    SortRows(0, false);
}

// Must run again after the row order or the filter changes, since the slots hold the earlier
// selection. Shown rows fill the slots without gaps and the remaining slots become null.
void CMdxRows::AssignDisplayRows(bool force)
{
    std::size_t slot = 0;
    for (std::size_t i = 0; i < m_used && slot < m_slots.size(); ++i)
        if (force || !Filter.IsRowFiltered(*m_rows[i]))
            m_slots[slot++] = m_rows[i].get();
    for (; slot < m_slots.size(); ++slot)
        m_slots[slot] = nullptr;
}

std::size_t CMdxRows::ShownCount() const
{
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(), [](const CMdxRow* r) { return r != nullptr; }));
}

int CMdxRows::Compare(const CMdxRow& a, const CMdxRow& b, int column)
{
    switch (column) {
    case 0: {
        // Equal times are ordered by exchange and then by sequence number, so events within one
        // second keep a defined order.
        if (const int c = a.Time.Compare(b.Time))
            return c < 0 ? -1 : 1;
        if (const int c = a.Exchange.Compare(b.Exchange))
            return c < 0 ? -1 : 1;
        return Order(a.Item.Number1, b.Item.Number1);
    }
    case 1: return Order(a.Type, b.Type);
    case 2: return Order(a.Item.Sym, b.Item.Sym);
    case 3: return Order(a.Message, b.Message);
    case 4: return Order(a.Side, b.Side);
    case 5: return Order(a.Quantity(), b.Quantity());
    case 6: return Order(a.Exchange, b.Exchange);
    case 7: return Order(a.ClearingPrice, b.ClearingPrice);
    case 8: return Order(a.ReferencePrice, b.ReferencePrice);
    case 9: return Order(a.PairedQuantity, b.PairedQuantity);
    default: return 0;
    }
}

void CMdxRows::SortRows(int column, bool ascending)
{
    // Only the used range is sorted; including free rows would mix them in and break the m_used
    // boundary.
    std::sort(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(m_used),
              [column, ascending](const std::unique_ptr<CMdxRow>& a, const std::unique_ptr<CMdxRow>& b) {
                  const int c = Compare(*a, *b, column);
                  // Descending order tests c > 0 rather than negating the ascending test, because
                  // std::sort requires that equal rows compare false both ways.
                  return ascending ? c < 0 : c > 0;
              });
    AssignDisplayRows(false);
}

// Takes its symbol set as an argument and ignores the filter's kind, exchange and time switches,
// so the totals can cover records whose rows are hidden.
CMdxTotals CMdxRows::Totals(const std::vector<const CMdxInfo*>& records, const std::set<CString>& symbols,
                            const Permission& permitted)
{
    CMdxTotals totals;
    for (const CMdxInfo* record : records) {
        if (record == nullptr || (record->MarketCode != 127 && permitted && !permitted(record->MarketCode)))
            continue;
        if (!symbols.empty() && symbols.count(record->Symbol) == 0)
            continue;
        (record->InfoImbalance > 0 ? totals.InfoBuy : totals.InfoSell) += record->InfoImbalance;
        (record->MocImbalance > 0 ? totals.MocBuy : totals.MocSell) += record->MocImbalance;
    }
    // Sell imbalances are summed as negative numbers and turned positive here: values of 500, -200
    // and -100 give a buy total of 500 and a sell total of 300.
    totals.InfoSell = -totals.InfoSell;
    totals.MocSell = -totals.MocSell;
    return totals;
}
