/*
 * Keeps the arithmetic, texts and ordering of one row apart from any window. A reply item
 * overwrites a row's figures through CopyItem, trades then add to them through AddTrade, and both
 * end in Rebalance so that the sums agree with the two sides. GridText and ExportText write the
 * same row as text, the first handing the second the kinds it does not treat itself. Compare
 * orders two rows by the stored figures, not by those texts.
 */
#include "FrontEnd/Manager/market/brokers/BobRows.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiFormatWide.h"

#include <cmath>
#include <cwchar>

namespace bob {

namespace {

// Recomputed from the two sides instead of adjusted, so both sides must be set before the call.
// Bought 300 and sold 500 give a balance of -200 and a total of 800.
void Rebalance(CBOBRow& row)
{
    row.BalanceQty = row.BuyQty - row.SellQty;
    row.BalanceValue = row.BuyValue - row.SellValue;
    row.TotalQty = row.BuyQty + row.SellQty;
}

CString Printf(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Integer(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

CString Money(double value, const Formats& formats) { return FormatCurrency(value, false, formats.moneyDecimals); }

CString SignedMoney(double value, const Formats& formats)
{
    // The sign is put in front here and the formatter sees the magnitude alone: -1500 is "-"
    // followed by the text of 1500.
    return value < 0 ? L"-" + Money(-value, formats) : Money(value, formats);
}

CString SignedQty(long long value)
{
    return value < 0 ? L"-" + FormatQty64(-value, true, false) : FormatQty64(value, true, false);
}

CString Volume(long long value, const Formats& formats)
{
    // Calling an empty std::function throws, so a Formats without a volume format falls back on
    // the plain quantity text.
    return formats.volume ? formats.volume(value) : FormatQty64(value, true, false);
}

template <class T> int Order(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

// A NaN (a value that does not compare) sorts before every number and equals
// another NaN, so that the grid's sort sees a strict weak order: were a NaN
// equal to every value, 1 and 2 would both equal it and yet differ.
int OrderDoubles(double a, double b)
{
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    if (nanA || nanB)
        return nanA == nanB ? 0 : nanA ? -1 : 1;
    return Order(a, b);
}

double Figure(int kind, const CBOBRow& row)
{
    switch (kind) {
    case 4: return row.BuyValue;
    case 5: return row.BuyAverage;
    case 7: return row.SellValue;
    case 8: return row.SellAverage;
    case 10: return row.BalanceValue;
    default: return 0;
    }
}

} // namespace

// The mask 0x06 is bits 1 and 2: "2" (0x32) counts by bit 1, "1" (0x31) has neither and does not.
bool ItemCounts(const CStringA& flags) { return !flags.IsEmpty() && (static_cast<unsigned char>(flags[0]) & 0x06) != 0; }

void CopyItem(CBOBRow& row, const Side& buy, const Side& sell)
{
    row.BuyTrades = buy.trades;
    row.BuyValue = buy.value;
    row.BuyAverage = buy.average < 0 ? 0 : buy.average;
    row.SellTrades = sell.trades;
    row.SellValue = sell.value;
    row.SellAverage = sell.average < 0 ? 0 : sell.average;
    row.BuyQty = buy.qty;
    row.SellQty = sell.qty;
    Rebalance(row);
}

void AddTrade(CBOBRow& row, bool buySide, long long size, double price)
{
    int& trades = buySide ? row.BuyTrades : row.SellTrades;
    long long& qty = buySide ? row.BuyQty : row.SellQty;
    double& value = buySide ? row.BuyValue : row.SellValue;
    double& average = buySide ? row.BuyAverage : row.SellAverage;
    ++trades;
    qty += size;
    value += static_cast<double>(size) * price;
    // At a quantity of 0 the former average stays and nothing is divided by zero. With 100 at 2.00
    // held, 300 more at 4.00 make 1400 over 400, an average of 3.50.
    if (qty > 0)
        average = value / static_cast<double>(qty);
    Rebalance(row);
}

CString GridText(int kind, const CBOBRow& row, const Formats& formats)
{
    switch (kind) {
    case 4: return Money(row.BuyValue, formats);
    case 7: return Money(row.SellValue, formats);
    case 11: return row.TotalQty > 0 ? Volume(row.TotalQty, formats) : CString();
    default: return ExportText(kind, row, formats);
    }
}

CString ExportText(int kind, const CBOBRow& row, const Formats& formats)
{
    switch (kind) {
    case 0: return row.Symbol;
    case 1: return row.BrokerName;
    case 2: return row.BrokerCode;
    case 3: return Integer(row.BuyTrades);
    case 4: return Printf(L"%.2f", row.BuyValue);
    case 5: return Printf(L"%.2f", row.BuyAverage);
    case 6: return Integer(row.SellTrades);
    case 7: return Money(row.SellValue, formats);
    case 8: return Printf(L"%.2f", row.SellAverage);
    case 9: return SignedQty(row.BalanceQty);
    case 10: return SignedMoney(row.BalanceValue, formats);
    case 11: return Volume(row.TotalQty, formats);
    default: return CString();
    }
}

int Compare(const CBOBRow& a, const CBOBRow& b, int kind)
{
    switch (kind) {
    case 0: return Order(a.Symbol.Compare(b.Symbol), 0);
    case 1: return Order(a.BrokerName.Compare(b.BrokerName), 0);
    // Read as numbers, "9" comes before "10", which a text comparison would reverse. Text that
    // does not begin with a number counts as 0.
    case 2: return Order(std::wcstol(a.BrokerCode.GetString(), nullptr, 10), std::wcstol(b.BrokerCode.GetString(), nullptr, 10));
    case 3: return Order(a.BuyTrades, b.BuyTrades);
    case 6: return Order(a.SellTrades, b.SellTrades);
    case 9: return Order(a.BalanceQty, b.BalanceQty);
    case 11: return Order(a.TotalQty, b.TotalQty);
    case 4: case 5: case 7: case 8: case 10: return OrderDoubles(Figure(kind, a), Figure(kind, b));
    default: return 0;
    }
}

} // namespace bob
