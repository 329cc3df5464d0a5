// Which currency a symbol trades in, and the quotes the main window holds so
// that amounts convert into each account's base currency: every pair of a
// known currency with a base currency, the symbols accounts hold positions
// in, and the pairs of those symbols' currencies with the base currencies.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/FxRates.h"
#include "FrontEnd/Manager/core/cache/MainQuoteRequest.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <set>

const std::vector<CString>& CBaseCache::KnownCurrencies()
{
    static const std::vector<CString> currencies = {L"USD", L"CAD", L"GBP", L"EUR", L"CHF", L"SEK",
                                                    L"DKK", L"BRL", L"JPY", L"HKD", L"CNY"};
    return currencies;
}

CString CBaseCache::NormalizeCurrency(const CString& code)
{
    return code == L"GBX" ? CString(L"GBP") : code;
}

CString CBaseCache::MakeCurrencyPair(const CString& a, const CString& b)
{
    return NormalizeCurrency(a) + L"/" + NormalizeCurrency(b);
}

CString CBaseCache::GetSymbolCurrency(const CString& symbol, bool useDefault) const
{
    CString currency;
    if (m_mapSymbolCurrency.Lookup(symbol, currency))
        return currency;
    return useDefault ? CString(L"USD") : CString();
}

namespace {

CString BaseCurrencyOf(CAcctItem& account)
{
    CString base(account.BaseCurrency);
    base.Trim();
    if (base.IsEmpty()) {
        base = L"USD";
        account.BaseCurrency = "USD";
    }
    return base;
}
} // namespace

void CBaseCache::RequestAccountCurrencyQuotes()
{
    if (NoQuote)
        return;
    CMainQuoteRequest work{*this, {}, {}};
    std::set<CString> bases;
    for (POSITION pos = m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        m_mapAccounts.GetNextAssoc(pos, name, account);
        if (account == nullptr)
            continue;
        const CString base = BaseCurrencyOf(*account);
        if (!bases.insert(base).second)
            continue;
        for (const CString& currency : KnownCurrencies()) {
            if (NormalizeCurrency(currency) != NormalizeCurrency(base))
                work.Handle(MakeCurrencyPair(currency, base), true, false);
        }
    }
    work.Send();
}

void CBaseCache::RequestPositionQuotes()
{
    if (NoQuote)
        return;
    CMainQuoteRequest work{*this, {}, {}};
    for (POSITION pos = m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString name;
        CItemInfo* item = nullptr;
        m_mapItemInfo.GetNextAssoc(pos, name, item);
        if (item == nullptr)
            continue;
        for (POSITION p = item->Positions.GetHeadPosition(); p != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(p);
            CAcctItem* account = nullptr;
            if (position == nullptr || !m_mapAccounts.Lookup(CString(position->Acct), account) || account == nullptr)
                continue;
            const CString key = MakeSymbolKey(CString(position->Sym), position->Instrument);
            work.Handle(key, false, true);
            const CString base = BaseCurrencyOf(*account);
            CString currency = GetSymbolCurrency(CString(position->Sym), false);
            CQuoteInfo* record = nullptr;
            if (currency.IsEmpty() && m_mapQuoteInfo.Lookup(key, record) && record != nullptr && !record->Currency.IsEmpty())
                currency = CString(record->Currency);
            if (currency.IsEmpty())
                currency = L"USD";
            if (NormalizeCurrency(currency) != NormalizeCurrency(base))
                work.Handle(MakeCurrencyPair(currency, base), true, false);
        }
    }
    work.Send();
}

void CBaseCache::RefreshReferenceQuotes()
{
    ClearChartData();
    ClearQuoteItemLists();
    RequestAccountCurrencyQuotes();
    RequestPositionQuotes();
    SubscribeAlertsAndMdxLists();
}

void CBaseCache::SubscribeAlertsAndMdxLists()
{
    CRegisterMsg alerts;
    alerts.Registering = 1;
    alerts.AddObject("-ALERT-");
    for (MsgTypes type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                          MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
        alerts.AddMsgType(type);
    if (RegisterMainWindow)
        RegisterMainWindow(alerts);
    for (MsgTypes type : {MsgTypes::MdxListRqst2Msg, MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                          MsgTypes::ArcaMdxListRqstMsg, MsgTypes::NasdaqMdxListRqstMsg}) {
        CMdxListRqst2Msg request;
        request.MsgType = type;
        if (SendQuoteServerMsg)
            SendQuoteServerMsg(request);
    }
}

void CBaseCache::RefreshSpreads()
{
    for (POSITION pos = m_mapSpreadInfo.GetStartPosition(); pos != nullptr;) {
        CString name;
        CSpreadInfo* spread = nullptr;
        m_mapSpreadInfo.GetNextAssoc(pos, name, spread);
        if (spread == nullptr)
            continue;
        spread->LoadByName(spread->Name.IsEmpty() ? name.GetString() : spread->Name.GetString());
        spread->CalcCloseValue(Entitlements);
        spread->CalcValue(Entitlements);
        if (NotifySpreadFrames)
            NotifySpreadFrames(*spread);
    }
    if (BroadcastGeneralMsg)
        BroadcastGeneralMsg(18, CString());
}

double CBaseCache::GetFxRate(const CString& symbol, char instrument, CAcctItem& account, CQuoteInfo* quote,
                             CQuoteRqstMsg* request, bool* ok, const CString& defaultCurrency)
{
    const CString symbolCurrency = FxSymbolCurrency(*this, symbol, instrument, quote, defaultCurrency);
    return FxRateFromCurrency(*this, symbolCurrency, account, request, ok);
}

CString FxSymbolCurrency(const CBaseCache& cache, const CString& symbol, char instrument, CQuoteInfo*& quote,
                         const CString& defaultCurrency)
{
    if (quote == nullptr)
        cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(symbol, instrument), quote);
    CString symbolCurrency = quote != nullptr ? CString(quote->Currency) : CString();
    if (symbolCurrency.IsEmpty())
        symbolCurrency = cache.GetSymbolCurrency(symbol, false);
    if (symbolCurrency.IsEmpty())
        symbolCurrency = defaultCurrency;
    if (symbolCurrency.IsEmpty())
        symbolCurrency = L"USD";
    return symbolCurrency;
}

double FxRateFromCurrency(CBaseCache& cache, const CString& symbolCurrency, CAcctItem& account,
                          CQuoteRqstMsg* request, bool* ok)
{
    account.BaseCurrency.Trim();
    if (account.BaseCurrency.IsEmpty())
        account.BaseCurrency = "USD";
    const CString accountCurrency(account.BaseCurrency);
    double rate = 1.0;
    if (CBaseCache::NormalizeCurrency(accountCurrency) != CBaseCache::NormalizeCurrency(symbolCurrency)) {
        const CString pair = CBaseCache::MakeCurrencyPair(symbolCurrency, accountCurrency);
        CQuoteInfo* pairQuote = nullptr;
        const bool found = cache.m_mapQuoteInfo.Lookup(pair, pairQuote) && pairQuote != nullptr;
        bool usable = false;
        if (found && pairQuote->QuoteUsable) {
            rate = pairQuote->LastPrice;
            cache.RegisterQuoteKeyForMain(pair);
            usable = rate >= 1e-10;
        }
        if (!usable) {
            const CStringA entry = CStringA(pair) + "@*";
            if ((!found || !pairQuote->QuoteUsable) && !cache.NoQuote && request != nullptr
                && std::find(request->Syms.begin(), request->Syms.end(), entry) == request->Syms.end())
                request->AddSym(CStringA(pair), "*");
            if (ok != nullptr) {
                *ok = false;
                if (!cache.NoQuote) {
                    CString line;
                    line.Format(L"Missing quote for Unreal (%s,%s)", pair.GetString(),
                                CString(account.Acct).GetString());
                    if (cache.LogLine)
                        cache.LogLine(line);
                }
            }
            return 1.0;
        }
    }
    if (symbolCurrency == L"GBX")
        rate /= 100;
    if (accountCurrency == L"GBX")
        rate *= 100;
    return rate;
}
