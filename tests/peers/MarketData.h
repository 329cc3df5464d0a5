// The reference data of the peers' simulated market, read from a text file
// of records (market.txt in this folder, compiled into the library as the
// default): accounts, opening positions, the symbol universe (equities,
// option chains, futures months, forex pairs), destinations and routes,
// commissions and risk settings. The format is described at the top of
// market.txt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CMarketAccount {
    std::string Acct;
    bool Margin = false;
    double Cash = 0;
    double BuyingPower = 0;
    double Multiplier = 1; // buying power per dollar of equity (margin accounts)
    std::string Group;
    std::string BoGroup; // the back-office group
    std::string BoAcct;  // the master account (the account record's BoAcct)
    std::string CommName;
    std::string Description;
    std::string Currency = "USD"; // the account's base currency
    // The account record's AcctStatus: 0 enabled, 1 disabled, 2 close and
    // cancel only.
    int Status = 0;
    // The firm's limits the account record carries: the flag word Flags4
    // (its options levels among them), the symbol close price range (0
    // unset) and the minimum average daily volume in thousands (0 unset).
    int Flags4 = 0;
    double MinSymPrice = 0;
    double MaxSymPrice = 0;
    int MinAvgDailyVol = 0;
    // The other flag words, the sale rules' modes (-1 not set: the record
    // leaves them out), the loss controls and their actions, and the
    // options contract and position limits (0 none).
    int Flags = 0;
    int Flags2 = 0;
    int Flags3 = 0;
    int ShortSaleEnforcement = -1;
    int LongSaleEnforcement = -1;
    double MaxLoss = 0;
    double MaxLossPct = 0; // the max loss as a percentage (with flags3 0x400)
    char MaxLossAction = 'N';
    double MinBal = 0;
    char MinBalAction = 'N';
    int MaxOptionsQty = 0;
    int MaxOptionsPos = 0;
    // The clearing firm and the account's own commission rate (its unit
    // letter and the amount added to each order; 0: none).
    std::string ClearId;
    char Instrument = 'E'; // the account record's instrument: E equity, F futures
    double Rate = 0;
    char Unit = 0;
    double Addition = 0;
};

struct CMarketOpening {
    std::string Acct;
    std::string Sym;
    int Qty = 0;
    double Cost = 0; // per unit
};

struct CMarketSymbol {
    std::string Sym;
    char Instrument = 'E'; // 'E' equity, 'O' option, 'F' future, 'X' forex
    char ListingExch = 0;
    double Price = 0; // the previous close
    double Tick = 0.01;
    double PointValue = 1; // currency per point (contract multiplier)
    double Margin = 0;     // a futures root's margin per contract (0: none given)
    int Every = 1;         // moves on every n-th market step
    std::string Name;
    std::string Category;  // a futures root's category ("Index", "Energy")
    std::string Root;      // a futures contract's root when it is not the symbol less its month ("WIN.BR")
    int AvgVolume = 0;     // average daily volume in thousands, 0 none
    std::string Currency;  // an equity's listing currency ("GBX" pence); empty: USD
    // An equity's fundamentals (0 or empty: none): shares outstanding in
    // thousands, the ex-dividend date "yyyymmdd", payments a year and the
    // amount of one, the short interest, the 52-week range.
    int SharesOut = 0;
    std::string DivDate;
    int DivFreq = 0;
    double DivAmount = 0;
    double ShortInterest = 0;
    double High52 = 0, Low52 = 0;
    std::string Cusip; // an equity's CUSIP (nine letters and digits), sent with fundamental data
    // Options
    std::string Underlying;
    std::string Maturity; // yyyymmdd
    double Strike = 0;
    char PutCall = 0;
    int OpenInterest = 0; // contracts; more near the money and in nearer months
    // The expiry type code of the option's quote record.
    static constexpr int StandardExpiry = 0;
    static constexpr int QuarterlyExpiry = 1;
    static constexpr int WeeklyExpiry = 2;
    int ExpiryType = StandardExpiry;
    // An option that has not traded today and has no bid: its quotes carry
    // the close and the ask, the last price and the bid without their flags.
    bool Untraded = false;
    int Decimals() const;
};

struct CMarketDest {
    std::string Name;
    std::string Instruments; // letters of the instruments it takes
    char Billable = 0;       // its fills' billable flag: 'B', 'N' or none
    char Liquidity = 0;      // its fills' liquidity flag: 'A', 'R', 'X' or none
    char Type = 0;           // its record's type: 'A' a broker's algorithms, or none
    std::string Real;        // its real destination (an exchange, or a broker's own for an
                             // algo destination); empty: its name
    std::string Description;  // the firm's description of it; empty: its name
};

// An account allocation of the station: a parent's share to one child.
struct CMarketAlloc {
    std::string Parent;
    std::string Child;
    double Rate = 0; // percent
};

struct CMarketComm {
    std::string Name;
    std::string Description;
    double Rate = 0;
    char Unit = 'C'; // 'C' per share or contract, 'E' per execution
    double Min = 0;
    double Max = 0;
};

// A per-account symbol setting: for a symbol, every symbol with a suffix
// ("*.TO") or every symbol ("*") of one instrument. A negative limit is no
// limit; a negative multiplier leaves the account's in force.
struct CMarketRisk {
    std::string Acct;
    std::string Product = "*";
    char Type = 'E';
    int QtyLmt = -1;
    double DollarLmt = -1;
    int PosLmt = -1;
    int OpenOrderLmt = -1;
    double PositionCostLmt = -1;
    double DayMulti = -1;
    double NightMulti = -1;
    int MarginAdj = 0; // percent of a contract's margin an order costs (0: not sent)
};

// A symbol's easy-to-borrow answer: "Y" or "N" for each flag.
struct CMarketEtb {
    std::string Etb = "N";
    std::string Tpp = "N";
    int PosLmt = 0;           // the shares available to borrow
    std::string LocateBroker; // who locates them
};

// A newsletter: its sub-accounts, each with its participation (a fixed
// quantity or an amount, for equities and for options).
struct CMarketParticipation {
    std::string Acct;
    int Qty = 0;
    double Dollar = 0;
    int OptQty = 0;
    double OptDollar = 0;
};
struct CMarketNewsletter {
    std::string Name;
    std::vector<CMarketParticipation> Subs;
};

// A station (trader login) the connect server lists to administrators: its
// id, type ('T', 'M', 'S'), description, status, firms, rights words, its
// routing entries (destination and instrument), for a Manager the traders
// it manages; its accounts and commission schedules (answered to requests
// naming the station), tax code, profile fields, vendor login and servers.
struct CMarketStation {
    struct Server {
        std::string Type, Region, Ip;
        int Port = 0;
    };
    std::string Id;
    char Type = 'T';
    std::string Description;
    int Status = 0;
    std::string Firm, Firm2, Firm3, Firm4, Firm5;
    unsigned Features[5] = {0, 0, 0, 0, 0};
    std::vector<std::pair<std::string, char>> Routes;
    // Each route's give-up and routing flags (routes=DEST:INST:GIVEUP:FLAGS).
    std::vector<std::pair<std::string, int>> RouteExtras;
    std::vector<std::string> Traders;
    std::vector<std::string> Accts, Comms;
    char TaxCode = 0;
    std::string Name, Email, City, State, Country, MailState, MailCountry;
    // The vendor (external quote) login.
    std::string EqpUserName, EqpPassword;
    // The login password the administrators' list carries.
    std::string Password;
    std::vector<Server> Servers;
};

// Each symbol's place in a list of symbols, found by its text: a table of
// places kept open-addressed (the texts stay in the list, none copied), so
// that a chain of a hundred thousand contracts is checked for doubles and
// found in constant time.
class CMarketSymbolIndex {
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    // The place of `sym` in `symbols` (the list indexed); None when no
    // symbol indexed has that text.
    std::size_t Find(const std::vector<CMarketSymbol>& symbols, std::string_view sym) const;
    // Indexes symbols[place]; false, nothing changed, when a symbol of the
    // same text is indexed already.
    bool Add(const std::vector<CMarketSymbol>& symbols, std::size_t place);
    // Room for `count` symbols in all, so that adding them moves nothing.
    void Reserve(std::size_t count);
    std::size_t Size() const { return m_count; }

private:
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t Place = 0; // the place + 1; 0: an empty slot
    };
    static std::uint32_t HashOf(std::string_view sym);
    void Rehash(std::size_t slots);

    std::vector<Slot> m_slots; // a power of two of them, at most half in use
    std::size_t m_count = 0;
};

struct CMarketData {
    // The most symbols a market may list: the connect peer answers the
    // whole list in one symbol information reply, which carries at most
    // CSymItem::MaxPerList items.
    static constexpr std::size_t MaxSymbols = 262144;

    unsigned long long Seed = 1;
    std::vector<CMarketAccount> Accounts;
    std::vector<CMarketOpening> Openings;
    std::vector<CMarketSymbol> Symbols; // in the file's order, chains expanded
    std::vector<CMarketDest> Dests;
    std::map<std::string, std::vector<std::string>> Routes; // account -> destinations
    // A route line's routing codes (codes=DEST:CODE,...) and held flags
    // (held=DEST:FLAGS,... 1 held, 2 not held): account -> destination ->.
    std::map<std::string, std::map<std::string, std::string>> RouteCodes;
    std::map<std::string, std::map<std::string, int>> RouteFlags;
    std::vector<CMarketComm> Comms;
    std::vector<CMarketAlloc> Allocs;
    std::vector<CMarketRisk> Risks;
    std::map<std::string, CMarketEtb> Etb; // symbol -> its flags
    std::vector<CMarketNewsletter> Newsletters;
    std::vector<CMarketStation> Stations;
    // Each symbol's place in Symbols.
    CMarketSymbolIndex SymbolIndex;
    // The same for the accounts and destinations, and each account's risk
    // settings (their places in Risks, in file order), so that a market of
    // many accounts loads in time that grows with its size.
    std::unordered_map<std::string, std::size_t> AccountIndex;
    std::unordered_map<std::string, std::size_t> DestIndex;
    std::unordered_map<std::string, std::vector<std::size_t>> RiskIndex;

    const CMarketSymbol* FindSymbol(const std::string& sym) const;
    const CMarketAccount* FindAccount(const std::string& acct) const;
    const CMarketDest* FindDest(const std::string& name) const;
    // The account's setting for the symbol and instrument: the symbol's
    // own, else the first whose "*SUFFIX" ends the symbol, else "*".
    const CMarketRisk* FindRisk(const std::string& acct, const std::string& sym, char instrument) const;
    // Sets the account's setting for the setting's product and type, in
    // place of the one it had (a new one goes last).
    void SetRisk(const CMarketRisk& risk);

    // Parses `text`; false with "name:line: what" in `error` at the first bad
    // record (nothing of the text is kept then), a record that would take the
    // market beyond MaxSymbols included. Expiries given relative to the
    // current month ("+1") are read against `today`.
    bool Parse(const std::string& text, const std::string& name, std::string* error,
               std::time_t today = std::time(nullptr));
    bool Load(const std::string& path, std::string* error, std::time_t today = std::time(nullptr));
    // The market compiled in from market.txt, read against `today`, and the
    // same read once against the system clock.
    static CMarketData Demo(std::time_t today);
    static const CMarketData& Default();
    // A symbol as a position line gives it, as listed: an option series
    // named by its expiry ("AAPL+1C185") becomes its symbol for `today`;
    // any other symbol stays as it is. Empty for a series name that is
    // not one.
    static std::string SeriesSymbol(const std::string& sym, std::time_t today = std::time(nullptr));
};
