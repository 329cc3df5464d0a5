/*
 * Works out quantities, prices, texts and sort order purely from the values passed in, without
 * touching a window or the cache. Quantities based on money all end in QtyForAmount, so a unit
 * price of 0, which GroupUnitPrice returns when it finds none, becomes a quantity of 0. The
 * strategy table is the only lasting data; it is built once and then only read.
 */
#include "FrontEnd/Manager/trading/grouporder/GroupOrderRules.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

int QtyForAmount(double amount, double unitPrice)
{
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // prices.
    if (!(unitPrice > 0))
        return 0;
    const double qty = std::trunc(amount / unitPrice);
    if (!(qty > 0))
        return 0;
    // Limited before the cast, because converting a double beyond the int range is undefined. For
    // example, 10000 at 33.5 is 298.5 and gives 298.
    return qty >= 2147483647.0 ? 2147483647 : static_cast<int>(qty);
}

int SingleOrderQty(const CGoParticipation& part, bool option, int multiplier, double unitPrice)
{
    if (option) {
        if (part.OptQty > 0)
            return part.OptQty;
        // An amount of 5000 with a multiplier of 100 and a unit price of 2.5 gives 50 / 2.5 = 20
        // contracts.
        if (part.OptDollar > 0 && multiplier > 0)
            return QtyForAmount(static_cast<double>(part.OptDollar) / multiplier, unitPrice);
        return 0;
    }
    if (part.Qty > 0)
        return part.Qty;
    if (part.Dollar > 0)
        return QtyForAmount(static_cast<double>(part.Dollar), unitPrice);
    return 0;
}

int SpreadQtyForContracts(const CGoParticipation& part, bool hasLegs, bool hasEquity, int sharesPerContract)
{
    if (!hasLegs || !hasEquity || part.Qty <= 0)
        return std::max(part.OptQty, 0);
    const int shares = sharesPerContract > 0 ? sharesPerContract : 100;
    // With OptQty 5, Qty 250 and 100 shares per contract, the shares cover 2 contracts, so the
    // result is 2.
    return std::max(std::min(part.OptQty, part.Qty / shares), 0);
}

int SpreadQtyForAmount(const CGoParticipation& part, bool hasLegs, bool hasEquity, double unitCost)
{
    if (!hasLegs || !(unitCost > 0))
        return 0;
    // A Dollar of 0 sets no limit. With an equity leg, Dollar 3000, OptDollar 5000 and a unit cost
    // of 250, the smaller amount gives 12.
    const long long amount = hasEquity && part.Dollar > 0 ? std::min(part.Dollar, part.OptDollar) : part.OptDollar;
    return QtyForAmount(static_cast<double>(amount), unitCost);
}

double GroupUnitPrice(const CGoUnitPrices& prices, bool buy)
{
    if (!prices.PriceGiven)
        return 0;
    if (prices.Limit > 0)
        return prices.Limit;
    if (prices.Stop > 0)
        return prices.Stop;
    if (!prices.HasQuote)
        return 0;
    double price = buy ? prices.Ask : prices.Bid;
    if (!(price > 0))
        price = prices.Last;
    if (!(price > 0))
        price = prices.Close;
    return price > 0 ? price : 0;
}

CString CleanViolations(const CString& text)
{
    CString t = text;
    t.Trim();
    CString built;
    bool invalidQty = false;
    int start = 0;
    // An empty text still makes one turn with an empty piece, which adds nothing, and then leaves
    // at the break below.
    while (start <= t.GetLength()) {
        int comma = t.Find(_T(','), start);
        if (comma < 0)
            comma = t.GetLength();
        CString piece = t.Mid(start, comma - start);
        start = comma + 1;
        if (!piece.IsEmpty() && piece[0] == _T(' '))
            piece = piece.Mid(1);
        if (piece == _T("Invalid qty"))
            invalidQty = true;
        else if (!piece.IsEmpty() && built.Find(piece) < 0)
            built += piece + _T(", ");
        if (comma >= t.GetLength())
            break;
    }
    built.Trim();
    // Added after the trim, which would remove it. "Invalid qty" alone therefore gives " ", which
    // shows nothing but is not empty, so OnValidateOrders still unchecks the row.
    if (invalidQty)
        built += _T(" ");
    return built;
}

bool IsPositionConsistent(bool buy, bool open, int position)
{
    // A flat position of 0 allows opening on either side and closing on neither.
    if (buy)
        return open ? position >= 0 : position < 0;
    return open ? position <= 0 : position > 0;
}

int QtyTextValue(const CString& text)
{
    const double value = std::trunc(GroupedUserNumber(text));
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int CompareAccountCells(GoAccountColumn column, const CString& a, const CString& b, int checkA, int checkB)
{
    switch (column) {
    case GoAccountColumn::Check:
        return (checkA != 0) - (checkB != 0);
    case GoAccountColumn::Qty: {
        const int x = QtyTextValue(a), y = QtyTextValue(b);
        // Compared rather than subtracted, since the difference of two extreme quantities could
        // overflow an int.
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
        return a.Compare(b);
    }
}

const std::vector<CGoStrategy>& GoStrategies()
{
    using L = CGoTemplateLeg;
    // Static, so the entries keep their addresses and the pointers FindGoStrategy returns stay
    // valid between calls. Covered Call has one command for both sides, in line with its fixed
    // Sell and Buy legs.
    static const std::vector<CGoStrategy> kinds = {
        {L"Backspread/Ratio", 40904, 40914, {{false, L::Other, 1}, {false, L::Own, 2}}},
        {L"Butterfly", 40905, 40915, {{false, L::Own, 1}, {false, L::Other, 2}, {false, L::Own, 1}}},
        {L"Calendar", 40902, 40916, {{false, L::Other, 1}, {false, L::Own, 1}}},
        {L"Collar/Combination", 40906, 40917, {{false, L::Other, 1}, {false, L::Own, 1}, {true, L::Own, 100}}},
        {L"Condor", 40907, 40918, {{false, L::Own, 1}, {false, L::Other, 1}, {false, L::Other, 1}, {false, L::Own, 1}}},
        {L"Covered Call", 40908, 40908, {{false, L::Sell, 1}, {true, L::Buy, 100}}},
        {L"Diagonal", 40909, 40920, {{false, L::Own, 1}, {false, L::Other, 1}}},
        {L"Iron Condor", 40910, 40921, {{false, L::Own, 1}, {false, L::Other, 1}, {false, L::Other, 1}, {false, L::Own, 1}}},
        {L"Straddle", 40911, 40922, {{false, L::Own, 1}, {false, L::Own, 1}}},
        {L"Strangle", 40912, 40923, {{false, L::Own, 1}, {false, L::Own, 1}}},
        {L"Vertical", 40913, 40924, {{false, L::Own, 1}, {false, L::Other, 1}}},
        {L"Custom", 40936, 40937, {{false, L::Own, 1}}},
    };
    return kinds;
}

const CGoStrategy* FindGoStrategy(const CString& text)
{
    for (const CGoStrategy& kind : GoStrategies())
        if (text == kind.Text)
            return &kind;
    return nullptr;
}
