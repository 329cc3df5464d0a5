/*
 * Turns hits into rows and decides which of them are shown. AddPushed and AddReplied take a row
 * from NewRow, fill it with CopyHit, make its texts with FormatRowTexts and then let Bound trim
 * the list. Pass walks the list from the front and returns plain pointers to the rows that pass
 * the filter. The list and the pool own the rows between them, and a row changes hands by moving
 * its pointer. What Pass returned should therefore be replaced after the list changes: a pooled
 * row is reset and used for another hit, and CreateRows destroys them all.
 */
#include "FrontEnd/Manager/market/scanner/ScannerRows.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/ScannerMsgs.h"

#include <algorithm>
#include <iterator>

namespace {

struct FlagKind {
    unsigned char flag;
    int kind;
};
// Pushed hits: rows made in the order 4, 1, 8, 2, each put on top.
constexpr FlagKind PushedOrder[] = {{ScannerPrices::High52Week, scanner::High52},
                                    {ScannerPrices::High, scanner::High},
                                    {ScannerPrices::Low52Week, scanner::Low52},
                                    {ScannerPrices::Low, scanner::Low}};
// Replied hits: 2, 8, 1, 4, each put at the bottom.
constexpr FlagKind RepliedOrder[] = {{ScannerPrices::Low, scanner::Low},
                                     {ScannerPrices::Low52Week, scanner::Low52},
                                     {ScannerPrices::High, scanner::High},
                                     {ScannerPrices::High52Week, scanner::High52}};

// A template because pushed messages and replied items are different classes with the same field
// names. ExchangeId is not set here: AddReplied fills it, and a pushed row keeps the default 127.
template <class Hit> void CopyHit(CScannerRow& row, const Hit& hit, int kind)
{
    row.Symbol = CString(hit.Sym);
    // Goes through unsigned char so that a code above 127 is not sign-extended into the wider
    // TCHAR.
    row.Instrument = static_cast<TCHAR>(static_cast<unsigned char>(hit.CharCode));
    // The hit's time travels as its text ("HHMMSS").
    row.Time = CString(hit.Text);
    row.Extra = hit.Number;
    row.Flags = hit.PriceFlags;
    // Price() picks by these fixed positions, so the order here and there must stay the same.
    row.Prices[0] = hit.HighPrice;
    row.Prices[1] = hit.LowPrice;
    row.Prices[2] = hit.High52Week;
    row.Prices[3] = hit.Low52Week;
    row.Kind = kind;
}

// Text returns a reference, so the empty result needs an object that outlives the call.
const CString& Empty()
{
    static const CString empty;
    return empty;
}

} // namespace

double CScannerRow::Price() const
{
    switch (Kind) {
    case scanner::High52: return Prices[2];
    case scanner::High: return Prices[0];
    case scanner::Low52: return Prices[3];
    case scanner::Low: return Prices[1];
    default: return 0;
    }
}

const CString& CScannerRow::Text(int column) const
{
    switch (column) {
    case scanner::TimeColumn: return TimeText;
    case scanner::SymbolColumn: return Symbol;
    case scanner::ValueColumn: return ValueText;
    case scanner::TriggerColumn: return TriggerText;
    default: return Empty();
    }
}

// The range test comes first because Kind is used as an index into Kinds.
bool CScannerFilter::Passes(const CScannerRow& row) const
{
    if (row.Kind < scanner::High52 || row.Kind > scanner::Low || !Kinds[row.Kind])
        return false;
    if (PriceOn) {
        // The row's own price, not its text read back.
        const double value = row.Price();
        // Both comparisons are strict: with PriceHL 1 and Threshold 50, a price of 50.00 fails and
        // 50.01 passes. A PriceHL other than 0 or 1 lets no row through.
        if (PriceHL == 0 ? !(value < Threshold) : PriceHL == 1 ? !(value > Threshold) : true)
            return false;
    }
    // With MultiSym on, a missing or empty symbol set shows nothing rather than everything.
    return !MultiSym || (Symbols != nullptr && Symbols->count(row.Symbol) != 0);
}

CScannerRows::CScannerRows(PriceText priceText) : m_priceText(std::move(priceText)) {}

CScannerRows::~CScannerRows() = default;

void CScannerRows::CreateRows()
{
    m_rows.clear();
    m_pool.clear();
    for (int i = 0; i < scanner::GridRows; ++i)
        m_rows.push_back(std::make_unique<CScannerRow>());
    m_mayHoldBlanks = true;
}

std::unique_ptr<CScannerRow> CScannerRows::NewRow()
{
    if (m_pool.empty())
        return std::make_unique<CScannerRow>();
    std::unique_ptr<CScannerRow> row = std::move(m_pool.back());
    m_pool.pop_back();
    // Bound and Pass put rows into the pool with their old contents, so they are wiped on the way
    // out.
    row->Reset();
    return row;
}

void CScannerRows::FormatRowTexts(CScannerRow& row) const
{
    row.TimeText = FormatHhmmss(row.Time);
    static const wchar_t* const Triggers[] = {L"", L"52 Wk High", L"High", L"52 Wk Low", L"Low"};
    // Guards the index into Triggers. A blank row gets its time text only.
    if (row.Kind < scanner::High52 || row.Kind > scanner::Low)
        return;
    row.TriggerText = Triggers[row.Kind];
    // Calling an empty std::function throws, so without a formatter the value text is left empty.
    row.ValueText = m_priceText ? m_priceText(row.Price()) : CString();
}

void CScannerRows::AddPushed(const CScannerMsg& msg)
{
    // With flags 5 (4 and 1) the 52-week high row goes in first and the high row then lands above
    // it.
    for (const FlagKind& fk : PushedOrder) {
        if ((msg.PriceFlags & fk.flag) == 0)
            continue;
        std::unique_ptr<CScannerRow> row = NewRow();
        CopyHit(*row, msg, fk.kind);
        FormatRowTexts(*row);
        m_rows.push_front(std::move(row));
    }
    Bound();
}

void CScannerRows::AddReplied(const CScannerItem& item, bool permitted)
{
    for (const FlagKind& fk : RepliedOrder) {
        if ((item.PriceFlags & fk.flag) == 0)
            continue;
        std::unique_ptr<CScannerRow> row = NewRow();
        CopyHit(*row, item, fk.kind);
        row->ExchangeId = item.ByteCode;
        // Must stand between CopyHit and FormatRowTexts, so that the value text is made from 0.
        // The price filter sees 0 for such a row too.
        if (!permitted)
            std::fill(std::begin(row->Prices), std::end(row->Prices), 0.0);
        FormatRowTexts(*row);
        m_rows.push_back(std::move(row));
    }
    Bound();
}

void CScannerRows::Bound()
{
    if (m_rows.size() <= scanner::MaxRows)
        return;
    // Blank rows never show: after a reset they make room first, so that a
    // full list still takes the hits that come after it.
    if (m_mayHoldBlanks) {
        // The partition is stable because the list's order is its age order, which both the
        // display and the trimming below rely on.
        const auto blanks = std::stable_partition(m_rows.begin(), m_rows.end(),
                                                  [](const auto& row) { return row->Kind != scanner::Blank; });
        std::move(blanks, m_rows.end(), std::back_inserter(m_pool));
        m_rows.erase(blanks, m_rows.end());
        // Added rows always have a kind, so no blanks can appear until CreateRows or ResetRows,
        // and later overflows skip this scan.
        m_mayHoldBlanks = false;
    }
    // Then the oldest rows.
    while (m_rows.size() > scanner::MaxRows) {
        // Rows leave from the back. When the list is already full of real hits, a replied hit just
        // appended is therefore the first to go.
        m_pool.push_back(std::move(m_rows.back()));
        m_rows.pop_back();
    }
}

void CScannerRows::ResetRows()
{
    for (auto& row : m_rows)
        row->Reset();
    for (auto& row : m_pool)
        row->Reset();
    m_mayHoldBlanks = true;
}

// Not a plain query: it also shortens the list once 150 rows pass.
std::vector<const CScannerRow*> CScannerRows::Pass(const CScannerFilter& filter)
{
    std::vector<const CScannerRow*> shown;
    shown.reserve(scanner::GridRows);
    std::size_t i = 0;
    // Afterwards i is one past the last row looked at. If the 150th match among 400 rows is at
    // index 219, i is 220 and the 180 rows from there on are pooled. With fewer than 150 matches
    // nothing is pooled. Rows in front of i that failed the filter stay and can show under another
    // filter; pooled ones cannot.
    for (; i < m_rows.size() && shown.size() < static_cast<std::size_t>(scanner::GridRows); ++i)
        if (filter.Passes(*m_rows[i]))
            shown.push_back(m_rows[i].get());
    // Behind the 150th passing row everything goes to the pool.
    if (shown.size() == static_cast<std::size_t>(scanner::GridRows))
        while (m_rows.size() > i) {
            m_pool.push_back(std::move(m_rows.back()));
            m_rows.pop_back();
        }
    return shown;
}

void CScannerRows::Reformat()
{
    for (auto& row : m_rows)
        if (row->Kind != scanner::Blank)
            FormatRowTexts(*row);
}
