// A quote context for the record tests: settings, quote records and rates
// the test sets, a fixed "today" and server clock, and a record of what the
// record asked for.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteInfo.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

// The fields are public so that a test can set them directly. A symbol or key the test hasn't
// entered is reported as not found.
class CTestQuoteContext : public CQuoteContext {
public:
    const CQuoteSettings& QuoteSettings() const override { return Settings; }
    void GetExchangeAccess(int exchangeId, bool& first, bool& second) const override
    {
        // 127 opens both flags, EntitledExchange only the first, and any other number neither.
        first = exchangeId == 127 || exchangeId == EntitledExchange;
        second = exchangeId == 127;
    }
    char DetectInstrument(const CStringA& sym, char instrument) const override
    {
        // These four codes are taken as given. Anything else, 'E' included, is decided by the
        // symbol, so "/ESZ6" with 'E' becomes 'F'.
        if (instrument == 'B' || instrument == 'F' || instrument == 'O' || instrument == 'X')
            return instrument;
        return sym.Left(1) == "/" ? 'F' : 'E';
    }
    bool FindFuturesProduct(const CStringA& sym, CString& name, double& multiplier) const override
    {
        // On false, name and multiplier keep the caller's values.
        if (sym.Left(3) != "/ES")
            return false;
        name = L"E-mini";
        multiplier = 50;
        return true;
    }
    bool FindFuturesYear(const CStringA& sym, CString& year) const override
    {
        const auto it = Years.find(sym.GetString());
        if (it == Years.end())
            return false;
        year = it->second;
        return true;
    }
    CString MonthText(int month) const override
    {
        static const wchar_t* const names[] = {L"JAN", L"FEB", L"MAR", L"APR", L"MAY", L"JUN",
                                               L"JUL", L"AUG", L"SEP", L"OCT", L"NOV", L"DEC"};
        // The range is checked before the index is formed, so month 0 or 13 gives the question
        // marks.
        return month >= 1 && month <= 12 ? CString(names[month - 1]) : CString(L"???");
    }
    CString FuturesMonthText(char code) const override
    {
        static const wchar_t* const names[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                               L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
        // The letters stand in month order, F for January to Z for December. Code 0 is ruled out
        // first because strchr would match the string's terminating null, one place past the last
        // month.
        const char* at = code != 0 ? std::strchr("FGHJKMNQUVXZ", code) : nullptr;
        return at != nullptr ? CString(names[at - "FGHJKMNQUVXZ"]) : CString(L"???");
    }
    FuturesForm FuturesSymbolForm(const CStringA& sym) const override
    {
        // A symbol entered in both sets counts as a spread.
        if (Spreads.count(sym.GetString()))
            return FuturesSpread;
        return Suffixed.count(sym.GetString()) ? FuturesWithSuffix : FuturesPlain;
    }
    void UpdateMarketStatus(const CQuoteInfo& quote) override { ++MarketStatusUpdates; }
    void SpreadChanged(CSpreadInfo&, bool) override {}
    const CQuoteInfo* FindQuote(const CStringA& key) const override
    {
        const auto it = Quotes.find(key.GetString());
        // The map keeps ownership; the pointer is good only while the entry stays in Quotes.
        return it == Quotes.end() ? nullptr : it->second.get();
    }
    double InterestRate(const CStringA&) const override { return Rate; }
    __time64_t ServerNow() const override { return Now; }
    __time64_t TodayMidnight() const override { return Today; }

    CQuoteSettings Settings;
    int EntitledExchange = 5;
    std::map<std::string, CString> Years;
    std::set<std::string> Spreads;  // calendar spread symbols
    std::set<std::string> Suffixed; // symbols ending in an exchange suffix
    std::map<std::string, std::unique_ptr<CQuoteInfo>> Quotes;
    double Rate = 0.05;
    // Now and Today are independent: setting the clock doesn't move the date.
    __time64_t Now = 0;
    __time64_t Today = 0;
    int MarketStatusUpdates = 0;
};
