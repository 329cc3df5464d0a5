// CSpreadRow: one spread definition as the file ".\$QelSpreads.dat" keeps
// it, the twelve values and nothing computed. The spread record of the
// market-data side (CSpreadInfo) is a row with the live figures added; both
// read the file through the one line reader here.
//
// The file is UTF-16 text, by its byte-order mark and little-endian without
// one, one definition a line, twelve fields separated by commas:
//   name,symbol 1,symbol 2,operator 1,operator 2,operator,data 1,data 2,
//   result operation,constant,constant 1,constant 2
// the three texts at most 51 characters and non-empty once trimmed of the
// blanks at their ends, six decimal integers and three decimal numbers with
// '.' as decimal point, whatever the user's locale. A line of more than 511
// characters, a text field of more than 51, one that does not read as the
// twelve fields, or one whose definition would not be written back within
// 511 characters, is skipped whole, so that it can never be matched by a
// part of it.
//
// The codes are the positions of the entries of the spread dialog's lists.
#pragma once

#include "Platform/Core/String.h"

#include <functional>
#include <vector>

class CSpreadRow {
public:
    // "Minus", "Plus", "Times", "Divided by"
    enum Operators { Minus, Plus, Times, DividedBy };
    // "Last", "Bid", "Ask", "High", "Low", "Open", "Close"
    enum Prices { Last, Bid, Ask, High, Low, Open, Close };
    // "Multiply by", "Multiply the reciprocal by", "Add", "Subtract"
    enum ResultOperations { MultiplyBy, MultiplyReciprocalBy, Add, Subtract };

    static constexpr const wchar_t* FileName = L".\\$QelSpreads.dat";
    static constexpr int MaxLineLength = 511;
    static constexpr int MaxTextLength = 51;

    CSpreadRow() = default;
    CSpreadRow(const CSpreadRow&) = default;
    CSpreadRow& operator=(const CSpreadRow&) = default;
    virtual ~CSpreadRow() = default;

    // All codes and constants 0, the texts empty.
    void Clear();
    // Reads the first definition of that name (matched exactly, case and
    // all) from the spread file. False, with the row cleared, when the file
    // cannot be read or holds no readable line of that name.
    bool LoadByName(const wchar_t* name);
    // Reads one line of the spread file; false, with `out` unchanged, when
    // the line does not read as the twelve fields.
    static bool ParseLine(const CString& line, CSpreadRow& out);
    // Hands each definition of the file, in file order, to `take`, which
    // answers true to stop. False when the file cannot be read.
    static bool ReadDefinitions(const std::function<bool(const CSpreadRow&)>& take);
    // Writes the rows in this order as the whole file. The new file is
    // written beside the old one and renamed over it, so a failed write
    // leaves every earlier definition in place.
    static bool WriteDefinitions(const std::vector<CSpreadRow>& rows);
    // The definition as one line of the file:
    // "%s,%s,%s,%d,%d,%d,%d,%d,%d,%.6lf,%.6lf,%.6lf".
    CString ToLine() const;
    // The spread's value from the two legs' chosen prices: each leg adjusted
    // by its operator and constant, the two combined, then the result
    // operation (a zero divisor leaves the value as it is).
    double Compute(double price1, double price2) const;

    int Operator = Minus;
    int Operator1 = Minus;
    int Operator2 = Minus;
    int Data1 = Last;
    int Data2 = Last;
    int ResultOperation = MultiplyBy;
    double Constant = 0;
    double Constant1 = 0;
    double Constant2 = 0;
    CString Symbol1;
    CString Symbol2;
    CString Name;
};

// The price of a leg's quote record (the cache's or a quote reply's) that a
// Prices code names; 0 for an unknown code.
template <class Quote> double SpreadPrice(const Quote& quote, int data)
{
    switch (data) {
    case CSpreadRow::Last: return quote.LastPrice;
    case CSpreadRow::Bid: return quote.BidPrice;
    case CSpreadRow::Ask: return quote.AskPrice;
    case CSpreadRow::High: return quote.HighPrice;
    case CSpreadRow::Low: return quote.LowPrice;
    case CSpreadRow::Open: return quote.OpenPrice;
    case CSpreadRow::Close: return quote.ClosePrice;
    default: return 0;
    }
}

// Whether a text can stand in a text field of a spread line: no comma, which
// would shift the fields, and no control character.
bool IsSpreadFieldText(const CString& text);
