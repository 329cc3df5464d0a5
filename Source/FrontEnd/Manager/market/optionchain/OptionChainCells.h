// The option chain's cells: a call or put value (COcCpCell), the strike or
// expiry header in the middle (COcCpDescCell) and the underlying's level 1
// values (COcL1Cell). None stores its text: each builds it from the live
// quote record at every paint, so repainting is what keeps the chain live.
// The cells point to rows the view owns and never own them.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "Platform/Core/String.h"

class CGlobal;
class CQuoteInfo;
class CSwRow;
class COptionsChainView;

// The option's expiry type, as its quote record carries it: 0 standard,
// 1 quarterly, 2 weekly.
int ExpiryTypeOf(const CQuoteInfo& quote);
// " Q" for a quarterly expiry, " W" for a weekly one, else empty.
CString GetExpiryTypeSuffix(int type);
// "?": the text of an expiry that is no "YYYYMMDD" date.
CString UnusableDateText();
// "%s : %s" of the date in display form and the amount, or "N/A".
CString FormatDividend(const CString& date, double amount);
// The strike with at least two decimals: "42.50", "42.125", "40.00".
CString FormatStrike(double strike);
// An expiry header: "%b %d, %y" of the date with its type's suffix; "?" for
// a date that is not "YYYYMMDD".
CString FormatExpiryHeader(const CString& date, int type);

// The colours a tick highlight gives a cell by the style (`Hilite`):
// 1 Border, a dark background, white text and a frame; 3 Text, the up or
// down text colour over the background; any other value Solid.
struct COcTickColours {
    bool SetText = false, SetBack = false, Frame = false;
    COLORREF Text = 0, Back = 0, FrameColour = 0;
};
COcTickColours TickColours(int style, bool up, COLORREF upText, COLORREF downText);

class COcCpCell : public CGridCell {
    DECLARE_DYNCREATE(COcCpCell)
public:
    COcCpCell() = default;
    ~COcCpCell() override = default;

    // The heading of a chain column kind; empty for an unknown kind.
    static CString Heading(int kind);
    // The text of a kind for one side's row (the kind below 99 a call's,
    // from 100 a put's); empty without a row, a record or the permission.
    // `underlying` gives the pricing and historical volatility columns
    // their underlying's record.
    static CString CellText(int kind, const CSwRow* row, const CGlobal* global, bool symRoot,
                            const CSwRow* underlying = nullptr);
    // The value a column's colour follows: the net change for "Chg", the
    // position or a position Greek for the long/negative columns; 0 for
    // the others.
    static double ColourValue(int kind, const CSwRow* row);
    // Whether the side is in the money: a call when the underlying's last is
    // above the strike, a put when below; neither at equal prices.
    static bool InTheMoney(int kind, double underlyingLast, double strike);

    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    int Kind = -1;
    CSwRow* CallRow = nullptr;
    CSwRow* PutRow = nullptr;
    COptionsChainView* View = nullptr;
};

class COcCpDescCell : public COcCpCell {
    DECLARE_DYNCREATE(COcCpDescCell)
public:
    COcCpDescCell() { Kind = 99; }
    ~COcCpDescCell() override = default;

    // A date: the header text (or "?") and, when it is a date, the expiry.
    // No date: a strike row takes its option's expiry, the text stays.
    void SetExpiry(const CString& date, int type);
    // The cell's colours: the monthly or description background, blue when
    // selected, orange under an unusable date.
    void Colours(bool selected, COLORREF& back, COLORREF& text) const;
    // Paints itself whole: the background over the grid lines, the
    // month's expanded or collapsed mark, the text indented past it.
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    // What the cell shows: the header text, or the strike of a row with a
    // quoted option.
    CString DisplayedText() const;

    bool Header = false;
    bool Expanded = false;
    int ExpiryType = 0;
    double Strike = 0;
    CString DisplayText;
    CString ExpiryDate;
};

class COcL1Cell : public CGridCell {
    DECLARE_DYNCREATE(COcL1Cell)
public:
    COcL1Cell() = default;
    ~COcL1Cell() override = default;

    static CString Heading(int kind);
    // `account` narrows the summed position Greeks (every account when empty).
    static CString CellText(int kind, const CSwRow* row, const CGlobal* global, const CString& account = CString());
    // "Pos Delta", "Pos Gamma" and "Pos Theta" (19-21): the cache's option
    // positions of the underlying summed; 0 for other kinds.
    static double SummedGreek(int kind, const CSwRow* row, const CGlobal* global, const CString& account);
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    int Kind = -1;
    CSwRow* Row = nullptr;
    COptionsChainView* View = nullptr;
};
