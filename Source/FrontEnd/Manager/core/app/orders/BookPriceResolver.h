// Price keywords that a window with a level 2 book prices itself.
#pragma once

#include "Platform/Core/String.h"

class CGlobal;
class CQuoteItem;

// What a level 2 view gives the keyword evaluation: the top of its book.
class CBookPriceResolver {
public:
    virtual ~CBookPriceResolver() = default;
    // The book's own price of a keyword, or the global evaluation's.
    virtual double ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                                       const CString& account) = 0;
};

// The level 2 view's rule: "Bid%", "Ask%", "Bid" and "Ask", tested in that
// order by containment, are priced from the best bid and ask of the book;
// every other keyword goes to CGlobal::ResolvePriceKeyword.
class CLevelTwoPriceResolver : public CBookPriceResolver {
public:
    CLevelTwoPriceResolver(CGlobal& global) : m_global(global) {}
    double ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                               const CString& account) override;

    double BestBid = 0; // 0: no bid in the book
    double BestAsk = 0;

private:
    CGlobal& m_global;
};
