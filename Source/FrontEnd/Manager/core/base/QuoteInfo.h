// What the data cache keeps for one quoted symbol: the level 1 quote as it
// accumulates from snapshots (quote replies) and streaming updates, the
// figures the windows and the risk calculation read (changes, VWAP, mid,
// spread, yield, multiplier, days to expiration, option values), the
// record's description and the spreads that use the symbol as a leg.
//
// The record is toolkit-free: what it needs of the application (settings,
// station permissions, instrument detection, the futures tables, the market
// status store, the other quote records, the spreads' recalculation and the
// frames' notice) it reaches through the CQuoteContext its owner gives it.
// Without one it works with the default settings and touches nothing else.
#pragma once

#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/base/OptionModel.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

class CSpreadInfo;
class CQuoteInfo;

// The settings of section General that quotes and option values follow.
struct CQuoteSettings {
    bool PrePostTrades = true;  // extended-hours trades set the last price
    bool L1OddLotTrades = true; // odd-lot trades set the last price
    int GreekModel = 0;         // 0 Black-Scholes, 1 binomial lattice, other: none
    int BinomSteps = 30;
    int VolType = 1;            // 0 the underlying's server volatility, 1 the implied, other: Volatility
    double Volatility = 0;
};

class CQuoteContext {
public:
    virtual ~CQuoteContext() = default;

    virtual const CQuoteSettings& QuoteSettings() const = 0;
    // The station's two permission flags for an exchange (127: both).
    virtual void GetExchangeAccess(int exchangeId, bool& first, bool& second) const = 0;
    // 'B', 'F', 'O' and 'X' stay; otherwise what the symbol's form says.
    virtual char DetectInstrument(const CStringA& sym, char instrument) const = 0;
    // The futures product of a symbol's root: its name and contract
    // multiplier (0 or less when the product has none). False when the
    // table has no product for the root.
    virtual bool FindFuturesProduct(const CStringA& sym, CString& name, double& multiplier) const = 0;
    // The two-digit expiry year the futures symbol list gave the symbol.
    virtual bool FindFuturesYear(const CStringA& sym, CString& year) const = 0;
    // The upper-case name of a month 1 to 12 in the program's language
    // ("JAN" ...); the unknown text for any other number.
    virtual CString MonthText(int month) const = 0;
    // The mixed-case month name ("Jan" ...) of a futures month code.
    virtual CString FuturesMonthText(char code) const = 0;
    enum FuturesForm { FuturesPlain, FuturesWithSuffix, FuturesSpread };
    // A calendar spread, a symbol that ends in a two-letter exchange suffix,
    // or neither.
    virtual FuturesForm FuturesSymbolForm(const CStringA& sym) const = 0;
    virtual void UpdateMarketStatus(const CQuoteInfo& quote) = 0;
    // Recomputes the spread (its close value too when asked) and tells the
    // frames that show it.
    virtual void SpreadChanged(CSpreadInfo& spread, bool withClose) = 0;
    virtual const CQuoteInfo* FindQuote(const CStringA& symbolKey) const = 0;
    // The annual rate of a month "YYYYMM"; 0 without an entry.
    virtual double InterestRate(const CStringA& month) const = 0;
    // The server's time now: the local clock plus the session's corrections.
    virtual __time64_t ServerNow() const = 0;
    // Today's local midnight, as the option recalculation stamps it.
    virtual __time64_t TodayMidnight() const = 0;
};

class CQuoteInfo : public CQuoteItem {
public:
    static constexpr double Tolerance = 1e-10;
    static constexpr double NoAsk = 99999; // an ask of exactly this means none

    CQuoteInfo();
    CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, void* source, CQuoteContext* context = nullptr);
    CQuoteInfo(const CQuoteInfo&) = delete;
    CQuoteInfo& operator=(const CQuoteInfo&) = delete;
    ~CQuoteInfo() override = default;

    void Clear();
    void ClampNegatives();
    void MergeItem(const CQuoteItem& item);
    void InitFromReply(const CQuoteItem& item, const CQuoteRplyMsg& reply, void* source);
    void UpdateSpreads(bool withClose);
    void UpdateTradeTick(const CQuoteMsg& msg);
    // Folds one streaming update in. It may complete the message: an empty
    // UpdateTime is filled, '?' ticks are decided, the first trade opens.
    // Allocates nothing (the texts are short enough for in-place storage).
    void ApplyQuoteMsg(CQuoteMsg& msg);
    void BuildDescription();
    void CalcOptionValues();

    CQuoteContext* Context = nullptr; // not owned
    void* Source = nullptr;           // the quote connection; not owned
    double Change = 0;
    double PctChange = 0;
    double RefChange = 0;
    double RefPctChange = 0;
    double OpenChange = 0;
    double OpenPctChange = 0;
    double HighChange = 0;
    double HighPctChange = 0;
    double LowChange = 0;
    double LowPctChange = 0;
    double GapChange = 0;
    double GapPctChange = 0;
    double Vwap = 0;
    double NumericText = 0;
    double MarketCap = 0;
    double Yield = 0;
    double Mid = 0;
    double Spread = 0;
    double TickPrice = 0;
    char TradeTick = 0;
    double DisplayLast = 0;
    double DisplayBid = 0;
    double DisplayAsk = 0;
    double Multiplier = 0;
    int ContractSize = 0;
    CStringA UpdateTime;
    CString Description;
    int LotSize = 0;
    CString InfoText2;
    CString CoverDest;
    bool ExchangeEntitled = false;
    bool ExchangeEntitled2 = false;
    bool Updated = false;
    bool ExpireValid = true;
    bool QuoteUsable = false;
    int DaysToExpire = 0;
    double UnderlyingPriceUsed = 0;
    double Delta = 1.0;
    double Gamma = 0;
    double Theta = 0;
    double Vega = 0;
    double Rho = 0;
    double TheoPrice = 0;
    double ImpVol = 0;
    double AltLast = 0;
    CList<CSpreadInfo*, CSpreadInfo*> Spreads; // not owned

private:
    // Whether CompanyName already holds its cleaned form ("&&" for each "&"):
    // a snapshot that brings a name clears it, so a name kept from an earlier
    // snapshot is not doubled again.
    bool m_nameCleaned = false;

    const CQuoteSettings& Settings() const;
    void FinishFigures();
    void ClearAdded();
};

// By VolType: 0 the underlying's server volatility (0 without one), 1 the
// option's implied volatility, any other the fixed Volatility.
double GetPricingVolatility(const CQuoteInfo& option, const CQuoteInfo* underlying, const CQuoteSettings& settings);

// At least 8 characters, characters 5-6 a month 1-12, 7-8 a day 1-31.
bool IsValidDateText(const CStringA& text);

// The date one dividend period after the local date of `time` ("YYYYMMDD"):
// 1, 2, 3, 4, 6 or 12 a year step by months (the day kept, the calendar
// normalising past a month's end), 52 by seven calendar days, 365 by one;
// any other frequency gives the same date. Empty for a date the calendar
// cannot represent or before 1970.
CStringA NextDividendDate(__time64_t time, int perYear);
// The local midnight of a "YYYYMMDD" text; -1 when it is not a date.
__time64_t DateTextMidnight(const CStringA& text);
// Whole days from one local midnight to another (DST-proof).
int WholeDaysBetween(__time64_t fromMidnight, __time64_t toMidnight);
