// The "Price" cell of a prepared-order row: it keeps the row's price as a
// price kind and an offset, the stop type and stop-limit price, the TIF, the
// destination and the account, and works out the text the grid shows,
// either the keyword form ("(Ask) + 0.02") or, with `PriceAsNum`, the
// number it stands for in the row's live quote.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "Platform/Core/String.h"

class CGlobal;
class CLoeView;
class CQuoteInfo;

// What a prepared order's price is.
enum LoePriceKind : int {
    LoeNone = 0,
    LoeLast = 1,
    LoeBid = 2,
    LoeAsk = 3,
    LoeFixed = 4, // a number fixed in the row
    LoePlain = 5, // the text as typed ("MKT")
    LoeYClo = 6,
    LoeOpn = 7,
    LoeHigh = 8,
    LoeLow = 9,
    LoeOpB = 10,
    LoeOpA = 11,
};

// The kind a price field's text gives: kind 5 for a text holding a price
// word ("MKT", "PEG", "CLO", "MTL", "No Delta"); else the first keyword
// found of "Last", "Bid", "Ask", "YClo", "Opn", "High", "Low", "OpB", "OpA"
// (kinds 1, 2, 3, 6, 7, 8, 9, 10, 11); else kind 4.
int LoePriceKindFromText(const CString& text);
// The keyword of a kind ("(Ask)"); empty for kinds 0, 4, 5 and unknown ones.
CString LoePriceKeyword(int kind);
// The keyword form of a kind and offset as the grid shows it with
// `PriceAsNum` off: "(Ask) + 0.02", "(Ask) - 0.02", or "(Ask)" for an
// offset within 1e-10 of 0.
CString LoeKeywordText(int kind, double offset);

class CLoePriceCell : public CGridCell {
    DECLARE_DYNCREATE(CLoePriceCell)
public:
    static constexpr COLORREF FixedBackground = 0x80FFFF;
    static constexpr COLORREF OddRowBackground = 0xFFFFFF;
    static constexpr COLORREF EvenRowBackground = 0xF0F0F0;

    ~CLoePriceCell() override = default;

    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    // Recomputes `m_strPrice` into `buffer`; true when the text was set
    // (false keeps the previous text: a quote not permitted, or an
    // opening price while the window is not active).
    bool UpdateText(CString& buffer);
    // The text the grid shows for the current `m_strPrice`: "SWIPE " first
    // for that destination, else the price with its stop type.
    CString ShownText() const;
    // The row's price as the form's price field shows it.
    CString GetFormPriceText() const;
    // The number a keyword kind stands for in the row's live quote, as the
    // grid shows it with `PriceAsNum`; false when none can be given (no
    // quote, no permission, no opening price record).
    bool LiveNumberText(CString& text) const;
    // Same kind, offset, stop-limit price and stop type.
    bool SameSettings(const CLoePriceCell& other) const;

    CLoeView* m_pView = nullptr;
    const CQuoteInfo* m_pQuote = nullptr;
    int m_nKind = LoeNone;
    bool m_bL1Permitted = false;
    bool m_bL2Permitted = false;
    double m_dOffset = 0;
    double m_dStopPrice = 0; // the stop-limit price, or a T-STP's trail increment
    CString m_strPrice;
    CString m_strStopType;
    CString m_strTif;
    CString m_strDest;
    CString m_strAcct;

private:
    CString NumberText(const CGlobal& global) const;
    CString OpeningText(const CGlobal& global) const;
    bool QuotePermitted(const CGlobal& global) const;
};
