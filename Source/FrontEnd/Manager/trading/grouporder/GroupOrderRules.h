// The rules of the group order window that need no window: a sub-account's
// quantity from its participation, the unit price it is worked out at, the
// violations text of a validated row, the position test of the master
// accounts and the quantity texts of the accounts grid.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

// A sub-account's participation as a row keeps it: the amounts truncated
// toward zero to whole units.
struct CGoParticipation {
    int Qty = 0;
    long long Dollar = 0;
    int OptQty = 0;
    long long OptDollar = 0;
};

// An amount over a unit price, truncated toward zero; 0 when the price or
// the result is not positive.
int QtyForAmount(double amount, double unitPrice);

// A single order's quantity: an option's OptQty, else its OptDollar over the
// contract multiplier and the unit price; any other symbol's Qty, else its
// Dollar over the unit price.
int SingleOrderQty(const CGoParticipation& part, bool option, int multiplier, double unitPrice);

// A spread counted in contracts: OptQty, but with an equity leg and a Qty
// the smaller of OptQty and Qty over the shares per contract (100 without
// an option record, or when it gives 0).
int SpreadQtyForContracts(const CGoParticipation& part, bool hasLegs, bool hasEquity, int sharesPerContract);
// A spread counted in money: OptDollar (with an equity leg and a Dollar the
// smaller of the two) over the cost of one spread unit; 0 without legs or
// without a positive cost.
int SpreadQtyForAmount(const CGoParticipation& part, bool hasLegs, bool hasEquity, double unitCost);

// The price one unit is counted at: the order's limit when above 0, else
// its stop; without either, from the quote (`hasQuote`): the ask for a buy,
// else the bid, then the last, then the previous close; else 0.
struct CGoUnitPrices {
    bool PriceGiven = false; // the price field holds text
    double Limit = 0, Stop = 0;
    bool HasQuote = false;
    double Ask = 0, Bid = 0, Last = 0, Close = 0;
};
double GroupUnitPrice(const CGoUnitPrices& prices, bool buy);

// The check's violation fragments of one row, cleaned: each piece once, in
// order, each followed by ", ", the whole trimmed (so it ends in ","); a
// hidden "Invalid qty" leaves one blank " " at the end.
CString CleanViolations(const CString& text);

// Whether a master position allows the order: buy to open needs 0 or more,
// buy to close below 0, sell to open 0 or less, sell to close above 0.
bool IsPositionConsistent(bool buy, bool open, int position);

// A quantity cell's text as a number: its digits grouped by the user's
// thousands separator ("1,500", "1.500"), the leading integer.
int QtyTextValue(const CString& text);

// The order of two rows of the accounts grid by a column's kind: the check
// column by state (unchecked first), the quantity column by value, the
// others by their texts, code unit by code unit.
enum class GoAccountColumn { Check, SubAccount, Qty, Violations };
int CompareAccountCells(GoAccountColumn column, const CString& a, const CString& b, int checkA, int checkB);

// The spread kinds of the strategy list, in the list's order: the text, the
// command on the buy and on the sell side and the legs the kind starts with
// (side: the form's, the other one, or a fixed BUY or SELL).
struct CGoTemplateLeg {
    enum Side { Own, Other, Buy, Sell };
    bool Equity = false;
    Side LegSide = Own;
    int Ratio = 1;
};
struct CGoStrategy {
    const wchar_t* Text;
    int BuyCommand;
    int SellCommand;
    std::vector<CGoTemplateLeg> Legs;
};
const std::vector<CGoStrategy>& GoStrategies();
// The kind of a list text; null for any other text.
const CGoStrategy* FindGoStrategy(const CString& text);
