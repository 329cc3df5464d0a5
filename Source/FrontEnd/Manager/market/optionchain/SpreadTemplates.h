// The strategy templates of new spreads: which options of the chain, on
// which side and in which ratio, become the legs; the reversal of a spread;
// and the prefilled price of a new spread. The chain is seen through
// `CChainNavigator`, the searches of the chain grid.
#pragma once

#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Core/String.h"

#include <vector>

class CSettings;

// The text of string `id`, or `english` where the string table has none.
CString SpreadText(UINT id, const TCHAR* english);
// The side words the pane writes in its "Side" cells, in the program's
// language.
CSideWords SpreadSideWords();

// One option of the chain as the searches see it.
struct CChainOption {
    CString Symbol;
    CString Root; // the searches stay within one root
    CString Expiry; // "YYYYMMDD"
    double Strike = 0;
    TCHAR PutCall = 'C';
    bool HasQuote = true;
    int Row = -1; // the chain row holding it; its call and put share it
    bool IsCall() const { return PutCall == 'C'; }
};

class CChainNavigator {
public:
    virtual ~CChainNavigator() = default;
    // The nearest strike above or below within the same expiry.
    virtual const CChainOption* FindNextHigherStrike(const CChainOption& option, bool wantCall) const = 0;
    virtual const CChainOption* FindNextLowerStrike(const CChainOption& option, bool wantCall) const = 0;
    // The same strike in the next later expiry.
    virtual const CChainOption* FindLaterExpiry(const CChainOption& option, bool wantCall) const = 0;
    // A later expiry with a higher strike.
    virtual const CChainOption* FindLaterExpiryHigherStrike(const CChainOption& option, bool wantCall) const = 0;
    // The other option of the same chain row (same root, strike and expiry).
    virtual const CChainOption* FindOppositeOption(const CChainOption& option) const = 0;
};

// The searches over a plain list of options.
class CChainOptionList : public CChainNavigator {
public:
    std::vector<CChainOption> Options;
    const CChainOption* FindNextHigherStrike(const CChainOption& option, bool wantCall) const override;
    const CChainOption* FindNextLowerStrike(const CChainOption& option, bool wantCall) const override;
    const CChainOption* FindLaterExpiry(const CChainOption& option, bool wantCall) const override;
    const CChainOption* FindLaterExpiryHigherStrike(const CChainOption& option, bool wantCall) const override;
    const CChainOption* FindOppositeOption(const CChainOption& option) const override;
};

// One leg row that a template fills; `Filled` false leaves the row as it
// was added (no option, no side).
struct CTemplateLeg {
    bool Filled = false;
    bool Equity = false;
    const CChainOption* Option = nullptr;
    bool Buy = false;
    bool ShortSell = false;
    int Ratio = 1;
};

// The legs of a new spread of `commandId` on `chosen`: one entry per leg row
// (`legRows` of them, the last an equity row when `equityLegs` is 1).
// `underlyingQuoted` tells whether the chain's underlying row has a quote.
std::vector<CTemplateLeg> BuildStrategyLegs(int commandId, const CChainOption& chosen, const CChainNavigator& chain,
                                            int legRows, int equityLegs, bool underlyingQuoted);

// A reversed spread: its side text, its paired command and every leg's side
// (a bought leg becomes "SELL", an equity leg "SSHRT"; any other "BUY").
struct CFlipLeg {
    CString Side;
    bool Equity = false;
};
void FlipSpreadSides(CString& spreadSide, int& commandId, std::vector<CFlipLeg>& legs);

// The Price and Price Type a new spread starts with, by the options order
// entry defaults.
void DefaultSpreadPrice(const CSettings& settings, bool buy, CString& price, CString& priceType);
