// The text record of one spread or one spread leg, as the spread pane keeps
// its spreads: the spread-list form (16 fields ending with "~") held in a
// chain window's `SpreadList` key, and the file form (18 fields) of one line
// of a spread list file. No GUI: the pane fills and reads it.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CLegInfo {
public:
    static constexpr int SpreadListFields = 16;
    static constexpr int FileFields = 18;
    static constexpr int CustomBuy = 40936;
    static constexpr int CustomSell = 40937;

    CLegInfo();
    virtual ~CLegInfo() = default;

    void Reset();

    // Each field is followed by the separator; a field holding the
    // separator, "~" or "\" is written with a "\" before that character.
    CString ToSpreadListText() const;
    CString ToFileText() const;
    // The fields the text holds are stored in order; fields it does not
    // reach keep their values, fields beyond the form's are ignored. False
    // when the field count is not the form's (a list written under another
    // separator, or a damaged line).
    bool FromSpreadListText(const CString& text);
    bool FromFileText(const CString& text);

    // The separator: the first character of the program's settings'
    // `Delimiter`, "," when that is empty, "~" or "\". Read anew at every
    // call.
    static TCHAR Separator();
    // Where the separator comes from in place of the program's settings;
    // null reads those (and "," without a program).
    static inline const CString* DelimiterSetting = nullptr;

    // The records of a `SpreadList` value: split at every "~" that is not
    // escaped, empty pieces left out, each piece without its "~".
    static std::vector<CString> SplitSpreadList(const CString& value);

    int SpreadNumber;
    TCHAR SpreadSide;
    int Qty;
    int Strategy;
    CString Name;
    CString Underlying;
    CString Account;
    CString Destination;
    CString Tif;
    CString Price;
    CString PriceType;
    CString StopLimitPrice;
    CString Display;
    TCHAR LegSide;
    TCHAR OpenClose;
    int Ratio;
    CString LegSymbol;
    int EquityState;

private:
    void Finish();
};
