/*
 * Turns one CMdxInfo record into what the monitor filters, shows, colours, sorts and totals. The
 * column functions switch on the same column id and read the values through the imbalance
 * accessors, so a change to a column usually has to be made in CellText, CellNumber and Compare
 * together. Imbalances carry their side in the sign: texts, sorting and the minimum use the
 * magnitude, while CellSide and Totals use the sign. Nothing is kept between calls except the sums
 * that a caller's Totals object gathers.
 */
#include "FrontEnd/Manager/market/imbalance/ImbMonRows.h"

#include "FrontEnd/Manager/core/cache/ImbalanceFields.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiFormatWide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace imbmon {

bool SymbolMatches(const CString& pattern, const CString& symbol)
{
    // Only the first asterisk counts and what follows it is ignored: "AB*C" gives star = 2, so
    // "ABD" matches and "A" is too short.
    const int star = pattern.Find(L'*');
    if (star < 0)
        return pattern == symbol;
    return symbol.GetLength() >= star && symbol.Left(star) == pattern.Left(star);
}

bool Passes(const CMdxInfo& record, const Restriction& restriction)
{
    if (restriction.multi) {
        // A null or empty list restricts nothing; otherwise one matching entry is enough.
        if (restriction.list != nullptr && !restriction.list->empty() &&
            std::none_of(restriction.list->begin(), restriction.list->end(),
                         [&](const CString& entry) { return SymbolMatches(entry, record.Symbol); }))
            return false;
    } else if (!restriction.symbol.IsEmpty() && !SymbolMatches(restriction.symbol, record.Symbol)) {
        return false;
    }
    // The minimum applies to both sides: with minQty 500, both 500 and -500 pass and -499 does
    // not. A zero imbalance fails any minimum of 1 or more.
    return Magnitude(imbalance::CurrentImbalance(record)) >= restriction.minQty;
}

namespace {

double Price(int id, const CMdxInfo& r)
{
    switch (id) {
    case 5: return imbalance::ClearingPrice(r);
    case 6: return imbalance::ReferencePrice(r);
    case 8: return imbalance::NearPrice(r);
    case 9: return imbalance::FarPrice(r);
    default: return 0;
    }
}

int Imbalance(int id, const CMdxInfo& r)
{
    // Every id but ColCurImb reads the regulatory value, so callers check for the two imbalance
    // columns first.
    return id == ColCurImb ? imbalance::CurrentImbalance(r) : imbalance::RegulatoryImbalance(r);
}

// Compares instead of subtracting, so large values of opposite sign cannot overflow.
template <class T> int Order(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

CString CellText(int id, const CMdxInfo& r, const std::function<CString(double)>& price, CString* second)
{
    // Cleared first, so a string reused from cell to cell does not keep the previous column's
    // signed text.
    if (second != nullptr)
        second->Empty();
    switch (id) {
    case ColTime: return ToTimeDisplayGui(imbalance::Time(r));
    case ColSym: return r.Symbol;
    case ColExch: return r.MarketText;
    case ColCurImb:
    case ColRegImb:
        // For -1500 the second text is "-1500", while the returned text is built from 1500 and
        // does not show the side.
        if (second != nullptr)
            second->Format(L"%d", Imbalance(id, r));
        return FormatQty64(Magnitude(Imbalance(id, r)), true, false);
    case ColPairQty: return FormatQty(imbalance::PairedQuantity(r), true, false);
    case ColVolume: return FormatQty64(imbalance::Volume(r), true, false);
    case 11: {
        CString text;
        text.Format(L"%.2lf", imbalance::ImbalancePercent(r));
        return text;
    }
    // Calling an empty std::function throws, so without a formatter the price cells stay blank.
    case 5: case 6: case 8: case 9: return price ? price(Price(id, r)) : CString();
    default: return CString();
    }
}

double CellNumber(int id, const CMdxInfo& r)
{
    switch (id) {
    case ColCurImb:
    case ColRegImb: return static_cast<double>(Magnitude(Imbalance(id, r)));
    case ColPairQty: return imbalance::PairedQuantity(r);
    case ColVolume: return imbalance::Volume(r);
    case 11: return imbalance::ImbalancePercent(r);
    case 5: case 6: case 8: case 9: return Price(id, r);
    default: return 0;
    }
}

int CellSide(int id, const CMdxInfo& r)
{
    if (id != ColCurImb && id != ColRegImb)
        return 0;
    const int value = Imbalance(id, r);
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

int Compare(const CMdxInfo& a, const CMdxInfo& b, int id)
{
    switch (id) {
    case ColTime: return Order(imbalance::Time(a).Compare(imbalance::Time(b)), 0);
    case ColSym: return Order(a.Symbol.Compare(b.Symbol), 0);
    case ColExch: return Order(a.MarketText.Compare(b.MarketText), 0);
    case ColCurImb:
    // By magnitude, -900 sorts above 500, in line with the unsigned text shown.
    case ColRegImb: return Order(Magnitude(Imbalance(id, a)), Magnitude(Imbalance(id, b)));
    case ColPairQty: return Order(imbalance::PairedQuantity(a), imbalance::PairedQuantity(b));
    case ColVolume: return Order(imbalance::Volume(a), imbalance::Volume(b));
    case 5: case 6: case 8: case 9: case 11: {
        const double x = CellNumber(id, a), y = CellNumber(id, b);
        return std::isnan(x) || std::isnan(y) ? 0 : Order(x, y);
    }
    default: return 0;
    }
}

// The row holds a reference to its record, not a copy, so it must not outlive that record.
const CString& RecordFilterRow::Time() const { return imbalance::Time(m_record); }

// Signed, unlike CellNumber: -500 stays -500 here, where CellNumber gives 500.
double RecordFilterRow::CurrentImbalance() const { return imbalance::CurrentImbalance(m_record); }
double RecordFilterRow::RegulatoryImbalance() const { return imbalance::RegulatoryImbalance(m_record); }

void Totals::Add(const CMdxInfo& record)
{
    // Zero takes the sell branch but adds nothing. Records of 300 and -200 leave buy at 300 and
    // sell at -200.
    const int value = imbalance::CurrentImbalance(record);
    (value > 0 ? buy : sell) += value;
}

// Sell is zero or negative, hence the minus: buy 60,000,000 and sell -80,000,000 give 80,000,000.
// The floor keeps the result above zero when there are no records.
long long Totals::Scale() const { return std::max({buy, -sell, 50000000LL}); }

std::vector<CString> ParseSymbolList(const CString& text)
{
    std::vector<CString> symbols;
    int from = 0;
    // Find returns -1 when no comma is left and `from` itself for an empty entry; both end the
    // loop. "A,B,,C," gives A and B, and "A,B" gives only A.
    for (int comma; (comma = text.Find(L',', from)) > from;) {
        symbols.push_back(text.Mid(from, comma - from));
        from = comma + 1;
    }
    return symbols;
}

CString FormatSymbolList(const std::vector<CString>& symbols)
{
    CString text;
    // The comma after the last entry is needed, since ParseSymbolList drops text that no comma
    // follows.
    for (const CString& symbol : symbols)
        text += symbol + L",";
    return text;
}

} // namespace imbmon
