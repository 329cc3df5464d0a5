/*
 * Checks what the cache asks the quote server for: currency pairs, held symbols and index lists.
 * Its outgoing hooks are replaced by recorders: Registered collects keys that are just signed up
 * for the main window, Requested those asked for with a snapshot as well. A test fills the cache's
 * maps, calls a request method and compares the lists, clearing them before a second round. With
 * NoQuote set, both lists must stay empty. The last two tests hook the window registration, the
 * server messages and the local broadcast instead.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ReferenceQuotes : public cachetest::WorkingFolder {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that its working folder is in place before the cache is
        // constructed.
        cachetest::WorkingFolder::SetUp();
        Cache = std::make_unique<CBaseCache>();
        Cache->RegisterMainQuote = [this](const CString& key) { Registered.push_back(CStringA(key).GetString()); };
        Cache->RequestMainQuotes = [this](CQuoteRqstMsg& request) {
            for (const CStringA& sym : request.Syms)
                Requested.push_back(sym.GetString());
            // Checked inside the hook, so it holds for every quote request in these tests.
            EXPECT_TRUE(request.Registering && request.SnapQuote);
        };
    }
    void Account(const wchar_t* name, const char* base)
    {
        auto* account = new CAcctItem;
        account->Acct = CStringA(name);
        account->BaseCurrency = base;
        Cache->m_mapAccounts.SetAt(name, account);
    }

    std::unique_ptr<CBaseCache> Cache;
    std::vector<std::string> Registered;
    std::vector<std::string> Requested;
};

TEST_F(ReferenceQuotes, AsksForEachPairOfTheKnownCurrenciesWithEachBaseCurrencyOnce)
{
    Account(L"A1", "USD");
    // An empty base currency counts as USD. This account adds no pairs to those of A1, and the
    // call writes USD into its record, as checked further down.
    Account(L"A2", "");
    Account(L"A3", "EUR");
    auto* live = new CQuoteInfo;
    // A usable quote is already live, so its pair needs a registration but no new snapshot.
    live->QuoteUsable = true;
    Cache->m_mapQuoteInfo.SetAt(L"CAD/USD", live);
    Cache->RequestAccountCurrencyQuotes();
    EXPECT_EQ(Registered, std::vector<std::string>{"CAD/USD@*"});
    // Ten pairs for USD and ten for EUR make 20, less the live CAD/USD.
    EXPECT_EQ(Requested.size(), 19u); // ten pairs each, CAD/USD only registered
    for (const char* pair : {"GBP/USD@*", "CNY/USD@*", "USD/EUR@*", "CNY/EUR@*"})
        EXPECT_NE(std::find(Requested.begin(), Requested.end(), pair), Requested.end()) << pair;
    // A currency is not paired with itself.
    EXPECT_EQ(std::find(Requested.begin(), Requested.end(), "EUR/EUR@*"), Requested.end());
    CAcctItem* empty = nullptr;
    ASSERT_TRUE(Cache->m_mapAccounts.Lookup(L"A2", empty));
    EXPECT_EQ(empty->BaseCurrency, "USD");

    Registered.clear();
    Requested.clear();
    Cache->NoQuote = true;
    Cache->RequestAccountCurrencyQuotes();
    EXPECT_TRUE(Registered.empty() && Requested.empty());
}

TEST_F(ReferenceQuotes, AsksForEachHeldSymbolOnceAndThePairOfItsCurrencyWithTheAccounts)
{
    Account(L"A1", "USD");
    Account(L"A2", "");
    Account(L"A3", "EUR");
    Cache->m_mapSymbolCurrency.SetAt(L"RY.T", L"CAD");
    auto quote = [this](const wchar_t* key, char instrument, const char* currency, bool live) {
        auto* record = new CQuoteInfo;
        record->Instrument = instrument;
        record->Currency = currency;
        record->QuoteUsable = live;
        Cache->m_mapQuoteInfo.SetAt(key, record);
    };
    quote(L"BP.L", 'E', "GBX", false); // no stored currency: the record's, in pence
    quote(L"MSFT", 'E', "USD", true);  // live: only registered
    quote(L"ESZ5", 'F', "USD", true);  // a live future is asked for again
    auto position = [this](const char* acct, const char* sym, char instrument = 'E') {
        CPositionMsg msg;
        msg.Acct = acct;
        msg.Sym = sym;
        msg.Instrument = instrument;
        msg.OpeningPosition = 100;
        // A failed ASSERT leaves the lambda, not the test, so the checks below would still run.
        ASSERT_NE(Cache->StorePosition(msg), nullptr);
    };
    position("A1", "RY.T");
    position("A2", "RY.T"); // the symbol again, and CAD/USD again
    position("A3", "RY.T"); // the symbol again, but CAD/EUR
    position("A1", "BP.L");
    position("A1", "MSFT");
    position("A1", "ESZ5", 'F');
    position("A3", "IBM"); // no currency known anywhere: USD
    position("A1", "VOD.L.LN"); // the exchange before the region suffix
    position("A1", "=ES.H");    // a dot of the symbol's own
    // Drops whatever storing the positions has recorded, so that the lists show the work of
    // RequestPositionQuotes alone.
    Registered.clear();
    Requested.clear();

    Cache->RequestPositionQuotes();
    // Sorted, because the order in which the positions are walked is not part of the check.
    std::sort(Requested.begin(), Requested.end());
    // RY.T is held in three accounts but asked for once, with CAD/USD for the two USD accounts and
    // CAD/EUR for A3. BP.L in GBX brings GBP/USD, and IBM, taken as USD, brings USD/EUR because A3
    // is in EUR. The USD holdings of USD accounts bring no pair.
    EXPECT_EQ(Requested, (std::vector<std::string>{"=ES.H@*", "BP@L", "CAD/EUR@*", "CAD/USD@*", "ESZ5@*", "GBP/USD@*",
                                                   "IBM@*", "RY@T", "USD/EUR@*", "VOD.LN@L"}));
    EXPECT_EQ(Registered, std::vector<std::string>{"MSFT@*"});

    Registered.clear();
    Requested.clear();
    Cache->NoQuote = true;
    Cache->RequestPositionQuotes();
    Cache->RefreshReferenceQuotes();
    EXPECT_TRUE(Registered.empty() && Requested.empty());
}

TEST_F(ReferenceQuotes, TheMainWindowIsRegisteredUnderTheRequestFormOfAKey)
{
    struct Case {
        const wchar_t* key;
        const char* want;
    };
    const Case cases[] = {
        {L"IBM.N", "IBM@N"},            // a key with its exchange
        {L"IBM", "IBM@*"},              // the composite quote
        {L"CAD/USD", "CAD/USD@*"},      // a currency pair
        {L"BRK.B.N", "BRK.B@N"},        // the exchange after the last "."
        {L"VOD.L.LN", "VOD.LN@L"},      // the exchange before the region suffix
        {L"=ES.H", "=ES.H@*"},          // a dot of the symbol's own
        {L"IBM 240119C150.O", "IBM 240119C150@O"},
    };
    for (const Case& c : cases)
        Cache->RegisterQuoteKeyForMain(c.key);
    std::vector<std::string> want;
    for (const Case& c : cases)
        want.push_back(c.want);
    EXPECT_EQ(Registered, want);
    Cache->RegisterMainQuote = nullptr;
    Cache->RegisterQuoteKeyForMain(L"IBM"); // without the hook: nothing, and no crash
}

TEST_F(ReferenceQuotes, KnowsASymbolsCurrencyOrItsDefault)
{
    Cache->m_mapSymbolCurrency.SetAt(L"RY.TO", L"CAD");
    EXPECT_EQ(Cache->GetSymbolCurrency(L"RY.TO", false), L"CAD");
    // The flag decides what an unknown symbol gives: USD when true, an empty string when false.
    EXPECT_EQ(Cache->GetSymbolCurrency(L"IBM", true), L"USD");
    EXPECT_EQ(Cache->GetSymbolCurrency(L"IBM", false), L"");
    // Pence have no pair of their own and are quoted through the pound.
    EXPECT_EQ(CBaseCache::MakeCurrencyPair(L"GBX", L"USD"), L"GBP/USD");
}

TEST_F(ReferenceQuotes, ARefreshRegistersTheMainWindowForAlertsThenAsksForTheFiveIndexLists)
{
    std::vector<int> registered;
    std::vector<std::string> objects;
    std::vector<int> sent;
    Cache->RegisterMainWindow = [&](CRegisterMsg& msg) {
        EXPECT_TRUE(msg.Registering);
        for (const CStringA& object : msg.ObjectList)
            objects.push_back(object.GetString());
        for (MsgTypes type : msg.MsgTypeList)
            registered.push_back(static_cast<int>(type));
        // The registration enters the same list as a 0, among the types of the messages sent, so
        // one comparison proves that it came first.
        sent.push_back(0);
    };
    Cache->SendQuoteServerMsg = [&](CBaseMsg& msg) {
        EXPECT_EQ(msg.Object, "-ALERT-");
        sent.push_back(msg.MsgType);
    };
    Cache->RefreshReferenceQuotes();
    EXPECT_EQ(objects, (std::vector<std::string>{"-ALERT-"}));
    EXPECT_EQ(registered, (std::vector<int>{90, 167, 181, 190, 193}));
    EXPECT_EQ(sent, (std::vector<int>{0, 91, 179, 188, 191, 165})) << "the registration first, then the lists in order";
}

TEST_F(ReferenceQuotes, ReadingTheSpreadsAgainTellsTheLocalProgramsEvenWithoutSpreads)
{
    std::vector<int> codes;
    Cache->BroadcastGeneralMsg = [&](int code, const CString& text) {
        codes.push_back(code);
        EXPECT_TRUE(text.IsEmpty());
    };
    // No spreads have been set up, so the notice must not depend on finding one.
    Cache->RefreshSpreads();
    EXPECT_EQ(codes, (std::vector<int>{18}));
}

} // namespace
