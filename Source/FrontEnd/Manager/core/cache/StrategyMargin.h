// The option strategy margin of one account and one underlying: its
// positions, its open orders and a new order netted, paired into strategies
// (covered stock first, then call spreads, then put spreads), each pair and
// each unpaired remainder priced, and the kinds of strategy found counted
// for the options level that a new order needs.
//
// Quantities are signed (long above 0, short below) in maps from a symbol;
// a missing key reads as 0. Requirements are worked out on the parts taken
// from today's change (current position less the day-opening position);
// day-opening quantities are paired like the rest, and unpaired remainders
// are limited to today's change. Strikes compare with a tolerance of 1e-10;
// expiration dates compare as text, an option without one reading
// "99999999" (the latest).
#pragma once

#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "Platform/Core/String.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CBaseCache;
class CPositionItemEx;
class COrderMsg;
class COrderUpdateItem;
class CQuoteInfo;
struct COrderCheckState;

// An order on the buy side: 'B', 'C' or 'M'.
inline bool IsBuyOrderSide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

// Symbols in byte order, compared as whole strings at once.
struct CSymbolLess {
    bool operator()(const CStringA& a, const CStringA& b) const { return a.Std() < b.Std(); }
};
using CSymbolSet = std::set<CStringA, CSymbolLess>;
using CQtyMap = std::map<CStringA, int, CSymbolLess>;
int QtyOf(const CQtyMap& map, const CStringA& symbol);

// The order records of one calculation: copies that belong to it.
using COrderRecords = std::vector<COrderUpdateItem>;
// By BatchId: the spread's parent first, its legs after it.
using CSpreadGroups = std::map<CStringA, COrderRecords, CSymbolLess>;
// Cached order records to leave out, by identity.
using CExcludedOrders = std::set<const COrderUpdateItem*>;

// Which set of strategy counters a calculation counts into.
enum class StrategyPass { None, Before, After };
// The kinds counted, by the options level each needs.
enum class StrategyKind { Covered = 1, LongOption, Spread, ShortPut, NakedCall, NakedIndex };

// The account's option positions by the underlying their quote records
// name, from one walk of its risk item's list (a position without a quote
// record is asked for and left out): for the callers that work out many
// underlyings of one account.
class CHeldOptions {
public:
    CHeldOptions(CBaseCache& cache, const CString& account);
    struct Entry {
        CPositionItemEx* Position;
        const CQuoteInfo* Quote;
    };
    // The underlying's entries; null when it has none.
    const std::vector<Entry>* Of(const CStringA& underlying) const;
    // The underlyings, in the order their first position comes in the list.
    const std::vector<CStringA>& Underlyings() const { return m_order; }

private:
    std::map<CStringA, std::vector<Entry>, CSymbolLess> m_byUnderlying;
    std::vector<CStringA> m_order;
};

// What one calculation works with: the account and underlying, the pass,
// and the quote records it has looked up (a symbol without one is asked
// for once a calculation).
class CStrategyCall {
public:
    CStrategyCall(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying, const CString& account,
                  StrategyPass pass);

    CBaseCache& Cache;
    COrderCheckState& State;
    const CStringA Underlying;
    const CString Account;
    const CAcctItem* Record; // null when the account is not cached
    const StrategyPass Pass;

    // The option's quote record; null (and asked for) when there is none.
    const CQuoteInfo* OptionQuote(const CStringA& symbol);
    // The same for the underlying (an equity or index symbol).
    const CQuoteInfo* UnderlyingQuote();
    // The requirement of a position or a part of it (0: the whole position).
    double PositionRequirement(const CStringA& symbol, int qty, char instrument);
    double PositionRequirement(const CStringA& symbol, int qty)
    {
        return PositionRequirement(symbol, qty, symbol == Underlying ? 'E' : 'O');
    }
    // The same, not added to the position's accumulated requirement.
    double PositionRequirementAside(const CStringA& symbol, int qty);
    // The account's "Net" rule for debit spreads (Flags4 0x20000).
    bool NetDebitRule() const;
    // Adds 1 to the kind's counter of the pass.
    void Count(StrategyKind kind);
    // The kind of an unpaired short option: naked index for an underlying
    // that begins with "$", else short put for a put, else naked call (also
    // when the option has no quote record).
    StrategyKind ShortOptionKind(const CStringA& option);
    // A quote record already looked up.
    void KnowQuote(const CStringA& symbol, const CQuoteInfo* quote) { m_quotes.emplace(symbol, quote); }
    // The account's position record of the symbol (the underlying's equity
    // position, else the option's); null when it has none.
    CPositionItemEx* Position(const CStringA& symbol);
    void KnowPosition(const CStringA& symbol, CPositionItemEx* position) { m_positions.emplace(symbol, position); }
    // Appends a calculation line while the state builds the text.
    template <typename... Args> void Line(const wchar_t* format, const Args&... args)
    {
        if (State.BuildMarginText)
            State.MarginText.AppendFormat(format, Wide(args)...);
    }

private:
    // Symbols are narrow; the text is wide.
    static CString Wide(const CStringA& text) { return CString(text); }
    template <typename T> static const T& Wide(const T& value) { return value; }

    const CQuoteInfo* Lookup(const CStringA& symbol, char instrument);
    std::unordered_map<CStringA, const CQuoteInfo*> m_quotes;
    std::unordered_map<CStringA, CPositionItemEx*> m_positions;
};

// An entry chosen from a quantity map: its symbol, quote record and signed
// quantity; no quote record when nothing was chosen.
struct COptionPick {
    CStringA Sym;
    const CQuoteInfo* Quote = nullptr;
    int Qty = 0;
    explicit operator bool() const { return Quote != nullptr; }
};

// The account's margin for the underlying. Empties the state's MarginText,
// sets `ordersMargin` to 0 and resets the pass's counters (the before pass
// also RequiredOptionLevel); `ordersMargin` receives what the orders add.
// `newOrder` may be null; `excluded` (may be null) names cached open orders
// to leave out. After the after pass RequiredOptionLevel is raised to the
// highest kind whose count grew. `held` (may be null) is the account's
// option positions when the caller has them.
double CalcStrategyMargin(CBaseCache& cache, COrderCheckState& state, const CStringA& underlying,
                          const CString& account, StrategyPass pass, const COrderMsg* newOrder,
                          bool includeOpenOrders, double& ordersMargin, const CExcludedOrders* excluded = nullptr,
                          const CHeldOptions* held = nullptr);

// Every non-zero option entry of `in` with a quote record of the kind (calls
// or puts) into `out`; with `shortsOnly` only the negative ones.
void FilterOptions(CStrategyCall& call, CQtyMap& out, const CQtyMap& in, bool calls, bool shortsOnly);
// Takes `qty` (signed) from today's change first and the rest from the
// day-opening quantity; returns the part taken from today's change. The
// signs of the position and of `qty` are not compared.
int TakeQuantity(CQtyMap& current, CQtyMap& opening, const CStringA& symbol, int qty);
// Positions reduced by the orders that close them: single orders, then the
// spread legs, against today's change, then the same against the
// day-opening quantities. Each reducing order takes what it can off both
// the position and its own working quantity; a spread's parent is not netted.
void NetClosingOrders(CQtyMap& current, CQtyMap& opening, COrderRecords& singles, CSpreadGroups& groups);

// Requirements of pairs and of a naked short option.
double CalcDebitVerticalMargin(CStrategyCall& call, const COptionPick& longLeg, const COptionPick& shortLeg,
                               int longPart, int shortPart);
double CalcCreditVerticalMargin(CStrategyCall& call, const COptionPick& shortLeg, const COptionPick& longLeg,
                                int shortPart, int longPart);
// |qty| short options of the call's underlying, priced at its close (its
// last while the close is not positive), with their premium.
double CalcNakedOptionMargin(CStrategyCall& call, const CStringA& option, int qty, double premium);

// The selections. Candidates are the non-zero entries with a quote record;
// each returns nothing when none qualifies.
// Latest expiration; same expiration: lowest strike (highest with `highest`).
COptionPick PickLatestExpiryOption(CStrategyCall& call, const CQtyMap& map, bool highest);
// Lowest (highest) strike, of calls (puts) only when asked; same strike: a
// long entry before a short one, then the earliest expiration. Symbols in
// `skip` (may be null) are no candidates.
COptionPick PickLowestStrikeOption(CStrategyCall& call, const CQtyMap& map, bool callsOnly,
                                   const CSymbolSet* skip = nullptr);
COptionPick PickHighestStrikeOption(CStrategyCall& call, const CQtyMap& map, bool putsOnly,
                                    const CSymbolSet* skip = nullptr);
// The short partner of a long leg, expiring no later: at or above its
// strike, the lowest (at or below, the highest); same strike: the latest
// expiration.
COptionPick FindShortLegAbove(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1);
COptionPick FindShortLegBelow(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1);
// The long partner of a short leg, expiring no earlier: strictly above its
// strike, the lowest (strictly below, the highest); same strike: the
// earliest expiration.
COptionPick FindLongLegAbove(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1);
COptionPick FindLongLegBelow(CStrategyCall& call, const CQtyMap& map, const COptionPick& leg1);

// The rules the selections choose by, over the positions and the orders
// alike. A strike choice prefers the lower (or higher) strike, then at the
// same strike a long entry when asked, then the later (or earlier)
// expiration; a candidate must beat its starting strike and expiration. An
// expiry choice prefers the later expiration, then the lower (or higher)
// strike. Offer takes the candidate as the best when it beats it.
struct CStrikeChoice {
    bool Lower;
    bool LaterOnTie;
    bool LongFirstOnTie;
    double Strike;
    const char* Expiry;
    int Qty = 0;
    bool Offer(double strike, const char* expiry, int qty);
};
struct CExpiryChoice {
    bool HigherStrikeOnTie;
    bool Any = false;
    double Strike = 0;
    const char* Expiry = nullptr;
    bool Offer(double strike, const char* expiry);
};

// Reading an option's quote record as the engine does.
const char* ExpiryOf(const CQuoteInfo& quote);   // "99999999" without one
int SharesPerContractOf(const CQuoteInfo* quote); // 100 without one
double OptionMultiplierOf(const CQuoteInfo* quote); // 100 without one
