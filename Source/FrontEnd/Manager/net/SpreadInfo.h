// CSpreadInfo: a synthetic instrument the trader defines from two legs. One
// price of each leg's quote is adjusted by an operator and a constant, the
// two are combined by a third operator, and the result is taken once more
// with a final operation and constant. The definition comes from the file
// ".\$QelSpreads.dat"; the value, the close value, the change and the tick
// direction are computed from the legs' quote records in the data cache.
//
// The file is UTF-16 text, by its byte-order mark and little-endian without
// one, one definition a line, twelve fields separated by commas:
//   name,symbol 1,symbol 2,operator 1,operator 2,operator,data 1,data 2,
//   result operation,constant,constant 1,constant 2
// the three texts at most 51 characters and non-empty once trimmed of the
// blanks at their ends, six decimal integers and three decimal numbers with
// '.' as decimal point, whatever the user's locale. A line of more than 511
// characters, one that does not read as the twelve fields, or one whose
// definition would not be written back within 511 characters, is skipped
// whole, so that it can never be matched by a part of it. The cache's list
// of spread names and LoadByName read the file through ReadDefinitions
// alike, so that every name listed loads.
//
// The codes are the positions of the entries of the spread dialog's lists.
// User-interface thread only.
#pragma once

#include "FrontEnd/Manager/core/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "Platform/Core/String.h"

#include <functional>
#include <vector>

class CBaseFrame;

class CSpreadInfo {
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
    // A change within this distance of zero shows no direction.
    static constexpr double TickBand = 1e-10;

    CSpreadInfo() = default;
    CSpreadInfo(const CSpreadInfo&) = delete;
    CSpreadInfo& operator=(const CSpreadInfo&) = delete;
    // Neither the quote records nor the windows are touched.
    virtual ~CSpreadInfo() = default;

    // The definition and the computed figures back to nothing (the legs
    // and the windows stay).
    void Clear();
    // Reads the definition of that name (matched exactly, case and all)
    // from the spread file. False, with the definition cleared, when the
    // file cannot be read or holds no readable line of that name.
    bool LoadByName(const wchar_t* name);
    // Reads one line of the spread file into `out` (its definition only);
    // false, with `out` unchanged, when the line does not read as the
    // twelve fields.
    static bool ParseLine(const CString& line, CSpreadInfo& out);
    // Hands each definition of the file, in file order, to `take`, which
    // answers true to stop. False when the file cannot be read.
    static bool ReadDefinitions(const std::function<bool(const CSpreadInfo&)>& take);
    // The definition as one line of the file:
    // "%s,%s,%s,%d,%d,%d,%d,%d,%d,%.6lf,%.6lf,%.6lf".
    CString ToLine() const;

    // Value and change from the legs' chosen prices; both 0, and the tick
    // unchanged, without both legs or while a leg is not entitled.
    void CalcValue(const CQuoteEntitlements& entitlements);
    // The close value from the legs' close prices, whatever Data1 and Data2
    // say; then change and tick as above.
    void CalcCloseValue(const CQuoteEntitlements& entitlements);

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
    char Tick = 0; // 'U', 'D' or '?'; 0 before the first computation
    double Value = 0;
    double CloseValue = 0;
    double Change = 0;
    CQuoteInfo* Leg1Quote = nullptr; // the cache's; not owned
    CQuoteInfo* Leg2Quote = nullptr;
    std::vector<CBaseFrame*> Windows; // that show this spread; not owned

private:
    void TakeDefinition(const CSpreadInfo& from); // the twelve fields
    bool LegsUsable(const CQuoteEntitlements& entitlements) const;
    double Compute(double price1, double price2) const;
    void UpdateChange();
};
