/*
 * Compares two position rows for the list control's sort, once for the position summary and once
 * for the global window. Both comparisons take the same path: the column picks one SortValue from
 * each row, Rank settles pairs where a value is missing or flat, and CompareValues decides only
 * between two real values. The direction is applied to that last result alone, which keeps missing
 * and flat rows at the end either way. Nothing is stored between calls, so the parameters must
 * carry the column, the direction and the options.
 */
#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"

#include <cmath>
#include <string>

namespace {

// One cell's sort value.
struct SortValue {
    enum Kind { None, Narrow, Wide, Number, Flat } kind = None;
    // The texts are borrowed, not copied, so the strings must outlive the comparison.
    const std::string* narrow = nullptr;
    const std::wstring* wide = nullptr;
    double number = 0;
};

SortValue Text(const CStringA& s) { return {SortValue::Narrow, &s.Std(), nullptr, 0}; }
SortValue Text(const CString& s) { return {SortValue::Wide, nullptr, &s.Std(), 0}; }
SortValue Num(double v)
{
    // A NaN is neither below nor above any number, so it would count as equal to both 1 and 2
    // while 1 sorts before 2; treating it as no value keeps the order consistent.
    if (std::isnan(v))
        return {};
    return {SortValue::Number, nullptr, nullptr, v};
}
// Zero gets a kind of its own, so flat rows do not land between short and long ones.
SortValue Pos(int v) { return v == 0 ? SortValue{SortValue::Flat, nullptr, nullptr, 0} : Num(v); }

SortValue QuoteValue(const CQuoteInfo& q, int column, const CPositionItemEx& p)
{
    switch (column) {
    case 12: return Num(q.LastPrice);
    // The position's own close is subtracted here, not the quote's, which is column 37.
    case 13: return Num(q.LastPrice - p.ClosePrice);
    case 36: return Num(q.Change);
    case 37: return Num(q.ClosePrice);
    case 40: return Num(q.BidPrice);
    case 41: return Num(q.AskPrice);
    case 43: return Num(q.BidSize);
    case 44: return Num(q.AskSize);
    case 45: return Num(q.LastSize);
    case 46: return Num(q.OpenPrice);
    case 47: return Num(q.HighPrice);
    case 48: return Num(q.LowPrice);
    case 49: return Num(q.CumVolume);
    case 50: return Num(q.OpenChange);
    case 51: return Num(q.Vwap);
    case 57: return Text(qel::quote::ExpireDate(q));
    case 58: return Text(qel::quote::Underlying(q));
    case 59: return Num(qel::quote::StrikePrice(q));
    // The cast keeps the character code in 0 to 255, so it cannot sort as a negative number.
    case 60: return Num(static_cast<unsigned char>(qel::quote::PutCall(q)));
    case 63: return Num(q.PctChange);
    case 64: return Text(q.Description);
    case 65: return Num(q.High52Week);
    case 66: return Num(q.Low52Week);
    case 68: return Num(q.Delta);
    case 69: return Num(q.Gamma);
    case 70: return Num(q.Theta);
    case 71: return Num(q.Vega);
    case 72: return Num(q.Rho);
    case 73: return Num(q.TheoPrice);
    case 74: return Num(q.ImpVol);
    default: return {};
    }
}

bool IsQuoteColumn(int c)
{
    // These ranges must match the cases of QuoteValue: a column handled there but left out here
    // would go to the switch in ValueOf and find no value.
    return (c >= 12 && c <= 13) || (c >= 36 && c <= 37) || (c >= 40 && c <= 41) || (c >= 43 && c <= 51)
        || (c >= 57 && c <= 60) || (c >= 63 && c <= 66) || (c >= 68 && c <= 74);
}

// The value of `column` for a row; None when the row lacks it.
SortValue ValueOf(const CPosRow& row, int column, bool absolute)
{
    // Without a position record, columns kept on the row itself, such as the currency, count as
    // lacking too.
    if (row.Item == nullptr)
        return {};
    const CPositionItemEx& p = *row.Item;
    if (IsQuoteColumn(column))
        return row.QuoteRecord != nullptr ? QuoteValue(*row.QuoteRecord, column, p) : SortValue{};
    switch (column) {
    case 0: return Text(p.Sym);
    case 1: return Text(p.Acct);
    case 80: return Text(p.LocateBroker);
    case 14: return Text(row.AcctGroup);
    case 38: return Text(row.Text);
    case 78: return Text(row.Currency);
    case 79: return Text(row.AcctDesc);
    case 89: return Text(row.BoGroup);
    case 2: return Num(p.SharesBot);
    case 3: return Num(p.SharesSld);
    case 7: return Num(p.Executions);
    case 10: return Num(p.OpeningPosition);
    case 17: return Num(p.SharesSldLong);
    case 18: return Num(p.SharesSldShort);
    case 25: return Num(p.TotalQty);
    case 28: return Num(p.Locate);
    case 4: return Pos(p.Position);
    case 32: return Pos(p.DayPosition);
    // Sorted by character code, so ascending puts 'E' (69) before 'F' (70) before 'O' (79).
    case 61: return Num(static_cast<unsigned char>(p.Instrument));
    case 5: return Num(p.Unreal);
    case 6: return Num(p.Real);
    case 8: return Num(p.DollarsBot);
    case 9: return Num(p.DollarsSld);
    case 11: return Num(p.TotalPl);
    case 15: return Num(p.ClosePrice);
    case 16: return Num(p.PosAvgPrice);
    case 19: return Num(p.DollarsSldLong);
    case 20: return Num(p.DollarsSldShort);
    case 21: return Num(p.AvgPriceBot);
    case 22: return Num(p.AvgPriceSld);
    case 23: return Num(p.AvgPriceSldLong);
    case 24: return Num(p.AvgPriceSldShort);
    case 26: return Num(p.Fees);
    case 27: return Num(p.NetPl);
    case 31: return Num(p.PlPerShare);
    case 33: return Num(p.Leverage);
    case 39: return Num(p.PullBack);
    case 52: return Num(p.BuyVariance);
    case 53: return Num(p.SellVariance);
    case 54: return Num(p.PosPctChange);
    case 55: return Num(p.DailyPl);
    case 56: return Num(p.PositionValue);
    case 62: return Num(p.BpUsed);
    case 67: return Num(p.PctOfPortfolio);
    case 75: return Num(p.PosDelta);
    case 76: return Num(p.MarkToMkt);
    case 77: return Num(p.PosGamma);
    case 81: return Num(p.PosTheta);
    case 82: return Num(p.DeltaExposure);
    case 83: return Num(p.DeltaLeverage);
    case 84: return Num(p.RealNc);
    case 85: return Num(p.UnrealNc);
    case 86: return Num(p.TotalPlNc);
    case 87: return Num(p.NetPlNc);
    case 88: return Num(p.BpUsedNc);
    // With -500 and 300, ascending puts -500 first; with absolute set, 300 comes before 500.
    case 34: return Num(absolute ? std::fabs(p.MarketValue) : p.MarketValue);
    case 35: return Num(absolute ? std::fabs(p.DayExposure) : p.DayExposure);
    default: return {};
    }
}

// A string compare may return any magnitude; reducing it to -1, 0 or 1 lets the caller negate it
// without overflow.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Ranks: a value first, then a flat position, then no value.
int Rank(const SortValue& v) { return v.kind == SortValue::None ? 2 : v.kind == SortValue::Flat ? 1 : 0; }

int CompareValues(const SortValue& a, const SortValue& b)
{
    if (a.kind == SortValue::Narrow && b.kind == SortValue::Narrow)
        return Sign(a.narrow->compare(*b.narrow));
    if (a.kind == SortValue::Wide && b.kind == SortValue::Wide)
        return Sign(a.wide->compare(*b.wide));
    // Reached with two numbers, since a column gives the same kind for all its values and the
    // callers have already settled None and Flat.
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

} // namespace

int ComparePosRows(const CPosRow* row1, const CPosRow* row2, const CPsSortParams* params)
{
    if (row1 == nullptr || row2 == nullptr || params == nullptr)
        return 0;
    const int column = params->Column;
    // Calling every pair equal leaves the rows as they were under a stable sort.
    if (column < 0 || column > 89 || column == 29 || column == 30 || column == 42)
        return 0;
    const SortValue a = ValueOf(*row1, column, params->Absolute);
    const SortValue b = ValueOf(*row2, column, params->Absolute);
    const int ra = Rank(a), rb = Rank(b);
    // Positions 100, 0 and -50 become -50, 100, 0 ascending and 100, -50, 0 descending.
    if (ra != rb)
        return ra < rb ? -1 : 1; // the lacking and the flat go last both ways
    if (ra != 0)
        return 0;
    const int result = CompareValues(a, b);
    return params->Ascending ? result : -result;
}

// The list passes plain LPARAMs, so this function must be paired with a CPsSortParams; the global
// form below reads its parameter as CGlobalPsSortParams.
int ComparePosRowItems(LPARAM row1, LPARAM row2, LPARAM params)
{
    return ComparePosRows(reinterpret_cast<const CPosRow*>(row1), reinterpret_cast<const CPosRow*>(row2),
                          reinterpret_cast<const CPsSortParams*>(params));
}

// ------------------------------------------------- the global window's order

namespace {

SortValue GlobalValueOf(const CPosRow& row, int position, const CString& cellText)
{
    if (row.Item == nullptr)
        return {};
    const CPositionItemEx& p = *row.Item;
    const CQuoteInfo* q = row.QuoteRecord;
    switch (position) {
    case 1: return Text(p.Acct);
    case 2:
    case 4: return Text(cellText);
    case 3: return Num(static_cast<unsigned char>(p.Instrument));
    case 6: return Text(p.Sym);
    case 7: return Pos(p.Position);
    case 8: return Text(row.Currency);
    case 10: return Num(row.BaseCurValue);
    case 11: return Num(p.ValueNc);
    case 12: return Num(row.BaseCurDailyPnl);
    case 13: return Num(p.DailyPlNc);
    default: break;
    }
    // The positions answered above need no quote; the rest lack a value until the row has a quote
    // record.
    if (q == nullptr)
        return {};
    switch (position) {
    case 5: return Text(q->Description);
    case 9: return Num(q->LastPrice);
    case 14: return Num(qel::quote::StrikePrice(*q));
    case 15: return Text(qel::quote::ExpireDate(*q));
    case 16: return Num(q->DaysToExpire);
    case 17: return Num(static_cast<unsigned char>(qel::quote::PutCall(*q)));
    case 18: return Text(qel::quote::Underlying(*q));
    default: return {};
    }
}

} // namespace

int CompareGlobalPosRows(const CPosRow* row1, const CPosRow* row2, const CGlobalPsSortParams* params)
{
    if (row1 == nullptr || row2 == nullptr || params == nullptr)
        return 0;
    // Column holds a list position here, not a column id: 7 is the position size, whereas column 7
    // of ComparePosRows is Executions.
    const int position = params->Column;
    if (position < 1 || position > 18)
        return 0;
    // These must live until CompareValues returns, because the SortValues only point into them.
    // Without a CellText function both stay empty and rows with a record compare as equal.
    CString text1, text2;
    if ((position == 2 || position == 4) && params->CellText != nullptr) {
        text1 = params->CellText(params->Context, *row1, position);
        text2 = params->CellText(params->Context, *row2, position);
    }
    const SortValue a = GlobalValueOf(*row1, position, text1);
    const SortValue b = GlobalValueOf(*row2, position, text2);
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra != 0)
        return 0;
    const int result = CompareValues(a, b);
    return params->Ascending ? result : -result;
}

int CompareGlobalPosRowItems(LPARAM row1, LPARAM row2, LPARAM params)
{
    return CompareGlobalPosRows(reinterpret_cast<const CPosRow*>(row1), reinterpret_cast<const CPosRow*>(row2),
                                reinterpret_cast<const CGlobalPsSortParams*>(params));
}
