// Price expressions of order templates, hot keys and order-entry fields: a
// keyword in parentheses with an optional offset, priced from the symbol's
// quote, its opening imbalance or the account's position.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/orders/BookPriceResolver.h"
#include "FrontEnd/Manager/core/app/orders/PriceRounding.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Messages/QuoteItem.h"

namespace {

// What a keyword is priced from. The opening sides and AvgPrice need a cache lookup; the others
// are read straight from the quote.
enum class Source { Last, Bid, Ask, Close, Mid, Open, High, Low, OpeningBid, OpeningAsk, AvgPrice };

// One keyword: its word (a string id, or a fixed text), whether the offset
// is a percentage, and what it is priced from. Tried in this order, by
// containment, so that "Last%" comes before "Last".
struct Keyword {
    // Used only when fixed is null, since a fixed word takes precedence over the string table.
    UINT id;
    LPCTSTR fixed;
    bool percent;
    Source source;
};
const Keyword Keywords[] = {
    {3055, nullptr, true, Source::Last},      {3056, nullptr, true, Source::Bid},
    {3057, nullptr, true, Source::Ask},       {3058, nullptr, true, Source::Close},
    {2834, nullptr, false, Source::Last},     {2836, nullptr, false, Source::Bid},
    {2837, nullptr, false, Source::Ask},      {0, _T("MidBA"), false, Source::Mid},
    {3059, nullptr, false, Source::Close},    {3060, nullptr, false, Source::Open},
    {2838, nullptr, false, Source::High},     {2839, nullptr, false, Source::Low},
    {3061, nullptr, false, Source::OpeningBid}, {3062, nullptr, false, Source::OpeningAsk},
    {0, _T("(PosAvgPx)"), false, Source::AvgPrice}, {0, _T("(PosAvgPx%)"), true, Source::AvgPrice},
};

// Covers the sources that come straight from the quote. OpeningBid, OpeningAsk and AvgPrice would
// give 0 here; ResolvePriceKeyword handles them in their own cases before it gets to this
// function.
double Quoted(const CQuoteItem& q, Source source)
{
    switch (source) {
    case Source::Last: return q.LastPrice;
    case Source::Bid: return q.BidPrice;
    case Source::Ask: return q.AskPrice;
    case Source::Close: return q.ClosePrice;
    case Source::Mid: return (q.BidPrice + q.AskPrice) / 2;
    case Source::Open: return q.OpenPrice;
    case Source::High: return q.HighPrice;
    case Source::Low: return q.LowPrice;
    default: return 0;
    }
}

// A number typed with the user's thousands separator: the separator is
// taken out before it is read.
double ReadTypedNumber(const CString& text)
{
    // Works on a copy, so the caller's text keeps its separators. With a comma as separator,
    // "1,250.5" is read as 1250.5.
    CString plain = text;
    if (const CUserNumberFormat& user = UserNumberFormat(); user.ThousandsLength > 0)
        plain.Replace(user.Thousands, L"");
    return StringToDouble(plain);
}

} // namespace

double CGlobal::ResolveBookPriceKeyword(const CString& text, const CQuoteItem* quote, CBookPriceResolver* view,
                                        const CString& account)
{
    // Without an opening parenthesis the text is a plain number, and neither the quote nor the
    // view is consulted.
    if (text.Find(_T('(')) < 0)
        return ReadTypedNumber(text);
    CString keyword;
    double offset = 0;
    ParsePriceStr(text, keyword, offset);
    // A view gets the keyword first, so that its own book prices can take the place of those in
    // the quote.
    if (view != nullptr)
        return view->ResolvePriceKeyword(keyword, offset, quote, account);
    return ResolvePriceKeyword(keyword, offset, quote, account);
}

double CGlobal::ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                                    const CString& account)
{
    // A quote from an exchange the station has no access to is treated like a missing one by all
    // sources except AvgPrice.
    const bool usable = quote != nullptr && StationCfg.GetExchangeAccess(quote->ExchangeId);
    for (const Keyword& k : Keywords) {
        const CString word = k.fixed ? CString(k.fixed) : LoadResString(k.id);
        // An empty word is skipped because it could match any keyword text and hide the rows after
        // it.
        if (word.IsEmpty() || keyword.Find(word) < 0)
            continue;
        switch (k.source) {
        case Source::AvgPrice: {
            // The quote is needed only to identify the symbol and instrument of the position, so
            // exchange access is not asked for here.
            if (quote == nullptr)
                return 0;
            const CPositionItemEx* position = Cache.FindPosition(account, quote->Sym, quote->Instrument);
            if (position == nullptr)
                return 0;
            const double average = position->PosAvgPrice;
            // Only the percentage form is rounded: an average of 20.333 with offset 1 is 20.53633
            // and becomes 20.54. The plain form adds the offset as it is.
            return k.percent ? RoundPrice(average + average * offset / 100) : offset + average;
        }
        case Source::OpeningBid:
        case Source::OpeningAsk: {
            if (!usable)
                return 0;
            CString key;
            key.Format(_T("%s_%s"), CString(quote->Sym).GetString(), GetRecordExchange(quote, false).GetString());
            // The record's market code is its exchange id.
            const CMdxInfo* record = Cache.FindMdxInfo(key);
            // Access is checked a second time, for the exchange of the imbalance record, after
            // that of the quote.
            if (record == nullptr || !StationCfg.GetExchangeAccess(record->MarketCode))
                return 0;
            return offset + record->OpeningPrice(k.source == Source::OpeningBid);
        }
        case Source::Mid:
            // The midpoint of two cent prices can end in half a cent, so this source is rounded.
            return usable ? RoundTo2Decimals(offset + Quoted(*quote, k.source)) : 0;
        default:
            if (!usable)
                return 0;
            // With a bid of 50, offset -1 gives 49.5 as a percentage and 49 as an amount.
            return k.percent ? (offset / 100 + 1) * Quoted(*quote, k.source) : offset + Quoted(*quote, k.source);
        }
    }
    // No keyword matched, so the text is read as a number and the offset is added to it.
    return ReadTypedNumber(keyword) + offset;
}

// Prices bid and ask keywords from BestBid and BestAsk instead of the quote, and passes all other
// keywords to the global resolver.
double CLevelTwoPriceResolver::ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                                                   const CString& account)
{
    struct BookWord {
        UINT id;
        bool percent;
        bool bid;
    };
    // The percent words come first for the same reason as in Keywords: the test is by containment.
    static constexpr BookWord words[] = {{3056, true, true}, {3057, true, false}, {2836, false, true}, {2837, false, false}};
    for (const BookWord& w : words) {
        const CString word = LoadResString(w.id);
        if (word.IsEmpty() || keyword.Find(word) < 0)
            continue;
        const double top = w.bid ? BestBid : BestAsk;
        // An empty side of the book gives 0; it does not fall back to the quote.
        if (top == 0)
            return 0;
        return w.percent ? (offset / 100 + 1) * top : offset + top;
    }
    return m_global.ResolvePriceKeyword(keyword, offset, quote, account);
}
