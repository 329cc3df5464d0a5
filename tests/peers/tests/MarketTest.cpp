// The market's data file and its quote servers: records refused with the
// file and line named, and quote subscriptions, books, time and sales and
// chart histories against a walk that moves only when the test steps it.
#include "peers/MarketData.h"
#include "peers/PeerMarket.h"
#include "peers/PeerServers.h"
#include "peers/QelPeers.h"
#include "peers/tests/PeerClient.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/NewsMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TopTenMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

using peertest::Loop;
using peertest::Str;

// Each text is refused with one exact message. A fault seen while reading a line carries the
// line's number; a missing account and a reference to an unknown account or symbol carry the file
// name alone, because they can be judged only once the whole text is read. An option line is
// different: its equity has to stand before it, so that fault has a number.
TEST(MarketData, RefusesBadRecordsNamingTheFileAndLine)
{
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"unknown kind", "account A type=cash cash=1 bp=1\nbond X price=1\n", "m.txt:2: unknown record kind bond"},
        {"misspelt setting", "account A type=cash cash=1 bp=1 csh=2\n", "m.txt:1: unknown setting csh"},
        {"not a number", "account A type=cash cash=lots bp=1\n", "m.txt:1: cash=lots is not a number"},
        {"missing price", "account A type=cash cash=1 bp=1\nequity X exch=N\n", "m.txt:2: price= is missing"},
        {"open quote", "account A type=cash cash=1 bp=1 desc=\"no end\n", "m.txt:1: a quote is not closed"},
        {"option of no equity", "account A type=cash cash=1 bp=1\noption ZZ expiries=20240119 strikes=1\n",
         "m.txt:2: option root ZZ is not an equity given before it"},
        {"bad month", "account A type=cash cash=1 bp=1\nfuture ES months=A4 price=1 tick=1 point=1\n",
         "m.txt:2: month A4 is not a month code and a year digit"},
        {"position of nobody", "account A type=cash cash=1 bp=1\nequity X exch=N price=1\nposition B X qty=1 cost=1\n",
         "m.txt: the position B X names an unknown account or symbol"},
        {"no account", "equity X exch=N price=1\n", "m.txt: no account"},
        {"status out of range", "account A type=cash cash=1 bp=1 status=3\n", "m.txt:1: status=3 is none of 0, 1 and 2"},
        {"status not a number", "account A type=cash cash=1 bp=1 status=off\n",
         "m.txt:1: status=off is not a whole number"},
        {"CUSIP of eight characters", "account A type=cash cash=1 bp=1\nequity X exch=N price=1 cusip=12345678\n",
         "m.txt:2: cusip=12345678 is not nine capital letters and digits"},
        {"CUSIP in lower case", "account A type=cash cash=1 bp=1\nequity X exch=N price=1 cusip=12345a789\n",
         "m.txt:2: cusip=12345a789 is not nine capital letters and digits"},
        {"negative volume", "account A type=cash cash=1 bp=1\nequity X exch=N price=1 adv=-5\n",
         "m.txt:2: adv=-5 is negative"},
        {"flag word not a number", "account A type=cash cash=1 bp=1 flags3=0x80000g\n",
         "m.txt:1: flags3=0x80000g is not a flag word"},
        {"sale mode out of range", "account A type=cash cash=1 bp=1 sse=4\n", "m.txt:1: sse=4 is not from 0 to 3"},
        {"loss action unknown", "account A type=cash cash=1 bp=1 maxlossaction=X\n",
         "m.txt:1: maxlossaction=X is not one of the letters NMCDL"},
        {"negative options limit", "account A type=cash cash=1 bp=1 maxoptpos=-1\n",
         "m.txt:1: maxoptpos=-1 is negative"},
        {"risk instrument unknown", "account A type=cash cash=1 bp=1\nrisk A type=Q\n",
         "m.txt:2: type=Q is not one of the letters EOFX"},
        {"risk quantity not whole", "account A type=cash cash=1 bp=1\nrisk A qty=1.5\n",
         "m.txt:2: qty=1.5 is not a whole number"},
        {"risk symbol empty", "account A type=cash cash=1 bp=1\nrisk A sym=\n",
         "m.txt:2: sym= is neither a symbol, *SUFFIX nor *"},
        {"position value of 0", "account A type=cash cash=1 bp=1\nrisk A posvalue=0\n",
         "m.txt:2: posvalue=0 cannot be sent; give a limit above 0, or none"},
        {"risk setting twice", "account A type=cash cash=1 bp=1\nrisk A sym=IBM\nrisk A sym=IBM qty=1\n",
         "m.txt:3: risk A sym=IBM type=E is given twice"},
        {"risk of nobody", "account A type=cash cash=1 bp=1\nrisk B qty=1\n",
         "m.txt: the risk setting of B names an unknown account"},
        {"billable flag of two letters", "account A type=cash cash=1 bp=1\ndest D instruments=E billable=BN\n",
         "m.txt:2: billable=BN is none of BN"},
        {"unknown liquidity flag", "account A type=cash cash=1 bp=1\ndest D instruments=E liquidity=Q\n",
         "m.txt:2: liquidity=Q is none of ARX"},
        {"expiry of seven digits", "account A type=cash cash=1 bp=1\nequity X exch=N price=1\noption X expiries=2024011 strikes=1\n",
         "m.txt:3: expiry 2024011 is not yyyymmdd or +n, with W or Q after it or not"},
        {"unknown expiry mark", "account A type=cash cash=1 bp=1\nequity X exch=N price=1\noption X expiries=+1M strikes=1\n",
         "m.txt:3: expiry +1M is not +n with n a whole number (from 1 for W and Q, up to 600)"},
        {"contract of no shares", "account A type=cash cash=1 bp=1\nequity X exch=N price=1\noption X expiries=+1 strikes=1 shares=0\n",
         "m.txt:3: shares=0 is not positive"},
        {"no weekly of this week", "account A type=cash cash=1 bp=1\nequity X exch=N price=1\noption X expiries=+0W strikes=1\n",
         "m.txt:3: expiry +0W is not +n with n a whole number (from 1 for W and Q, up to 600)"},
        {"series of no side", "account A type=cash cash=1 bp=1\nposition A X+1X5 qty=1 cost=1\n",
         "m.txt:2: position symbol X+1X5 is not root+n, W or Q or none, C or P and a strike"},
        {"series of no root", "account A type=cash cash=1 bp=1\nposition A +1C5 qty=1 cost=1\n",
         "m.txt:2: position symbol +1C5 is not root+n, W or Q or none, C or P and a strike"},
        {"series of no strike", "account A type=cash cash=1 bp=1\nposition A X+1C qty=1 cost=1\n",
         "m.txt:2: position symbol X+1C is not root+n, W or Q or none, C or P and a strike"},
        {"series of no month", "account A type=cash cash=1 bp=1\nposition A X+C5 qty=1 cost=1\n",
         "m.txt:2: expiry + is not +n with n a whole number (from 1 for W and Q, up to 600)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that nothing an earlier text left behind can decide the
        // result of the next one.
        CMarketData data;
        std::string error;
        EXPECT_FALSE(data.Parse(c.text, "m.txt", &error));
        // The whole message is compared, so changing its wording in the parser means changing the
        // table as well.
        EXPECT_EQ(error, c.error);
    }
}

// Noon UTC of a day: the same day in every zone the tests run in.
std::time_t Noon(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // timegm reads the fields as UTC whatever TZ says, where mktime would read them as local time.
    // Noon leaves room on both sides: 12:00 UTC on 5 January is 07:00 in New York and 21:00 in
    // Tokyo, the same date in both.
    return timegm(&t);
}

// The table fixes how a relative expiry is counted. +n is the third Friday of the month n months
// after today's. +nW counts the Fridays after today and passes over those that are already a
// monthly or quarterly expiry, so that two kinds do not share a date. +nQ counts the last weekdays
// of quarters, and one that falls on today no longer counts.
TEST(MarketData, RelativeExpiriesFollowTodayAndNeverMeet)
{
    struct Case {
        std::time_t today;
        const char* expiry;
        const char* date;
    };
    const Case cases[] = {
        // A Friday before the month's third: this month's, the next ones.
        {Noon(2024, 1, 5), "+0", "240119"},
        {Noon(2024, 1, 5), "+1", "240216"},
        {Noon(2024, 1, 5), "+2", "240315"},
        {Noon(2024, 1, 5), "+1W", "240112"},
        {Noon(2024, 1, 5), "+2W", "240126"}, // the 19th is the monthly
        {Noon(2024, 1, 5), "+1Q", "240329"},
        {Noon(2024, 1, 5), "+2Q", "240628"}, // June ends on a Sunday
        // The day before a quarter's last weekday, and that day itself.
        {Noon(2024, 3, 28), "+1Q", "240329"},
        {Noon(2024, 3, 28), "+1W", "240405"}, // the 29th is the quarterly
        {Noon(2024, 3, 29), "+1Q", "240628"},
        {Noon(2024, 3, 29), "+1W", "240405"},
        {Noon(2024, 7, 1), "+1Q", "240930"},
        // Across the year's end.
        {Noon(2026, 12, 30), "+1", "270115"},
        {Noon(2026, 12, 30), "+1Q", "261231"},
        {Noon(2026, 12, 30), "+1W", "270101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expiry) + " on " + std::to_string(c.today));
        // Just the expiry part is replaced: root, side and strike come out as they went in, so
        // R+1C10.5 on 5 January 2024 becomes R240216C10.5.
        EXPECT_EQ(CMarketData::SeriesSymbol(std::string("R") + c.expiry + "C10.5", c.today),
                  std::string("R") + c.date + "C10.5");
    }
    EXPECT_EQ(CMarketData::SeriesSymbol("IBM"), "IBM") << "a symbol that names no series stays";
    // This name already carries a date, so it is returned as given and today's date plays no part.
    EXPECT_EQ(CMarketData::SeriesSymbol("R240119C10"), "R240119C10");
    EXPECT_EQ(CMarketData::SeriesSymbol("R+1C"), "");

    // A chain of every kind lists its types; a position names a series of it.
    CMarketData data;
    std::string error;
    // The position stands before the equity and the option line that create its series, so
    // openings have to be matched to symbols after the last line. With today at 5 January, +1W is
    // the 12th and the position becomes R240112P10. The option line mixes relative expiries with
    // fixed dates; a W after a fixed date makes it a weekly.
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\nposition A R+1WP10 qty=1 cost=1\n"
                           "equity R exch=Q price=10\noption R expiries=+1,+1W,+1Q,20240126W,20240419 strikes=10\n",
                           "m.txt", &error, Noon(2024, 1, 5)))
        << error;
    ASSERT_EQ(data.Openings.size(), 1u);
    EXPECT_EQ(data.Openings[0].Sym, "R240112P10");
    // One strike over five expiries gives a call and a put for each expiry; the list picks one of
    // the two per expiry. The two fixed dates show the difference the mark makes: 20240126W is
    // weekly, 20240419 without a mark is standard.
    for (const auto& [sym, type] : {std::pair{"R240216C10", CMarketSymbol::StandardExpiry},
                                    std::pair{"R240329P10", CMarketSymbol::QuarterlyExpiry},
                                    std::pair{"R240112C10", CMarketSymbol::WeeklyExpiry},
                                    std::pair{"R240126P10", CMarketSymbol::WeeklyExpiry},
                                    std::pair{"R240419C10", CMarketSymbol::StandardExpiry}}) {
        const CMarketSymbol* s = data.FindSymbol(sym);
        ASSERT_NE(s, nullptr) << sym;
        EXPECT_EQ(s->ExpiryType, type) << sym;
    }
    // ... which the same date given twice clashes with; a series not listed is refused.
    EXPECT_FALSE(data.Parse("account A type=cash cash=1 bp=1\nequity R exch=Q price=10\n"
                            "option R expiries=+1W,20240112W strikes=10\n",
                            "m.txt", &error, Noon(2024, 1, 5)));
    // On 5 January +1W is also 20240112, so both entries of the line build the same names. The
    // call is made before the put, which is why the message names the call.
    EXPECT_EQ(error, "m.txt:3: symbol R240112C10 is given twice");
    EXPECT_FALSE(data.Parse("account A type=cash cash=1 bp=1\nposition A R+2C10 qty=1 cost=1\n"
                            "equity R exch=Q price=10\noption R expiries=+1 strikes=10\n",
                            "m.txt", &error, Noon(2024, 1, 5)));
    // +2 is 15 March while the chain lists just +1, 16 February. The message shows the dated name,
    // not R+2C10 as the text had it.
    EXPECT_EQ(error, "m.txt: the position A R240315C10 names an unknown account or symbol");
}

// An option line of `expiries` by `strikes` (calls and puts) on ROOT, the
// third line of the market.
std::string ChainMarket(int expiries, int strikes, const std::string& more = {})
{
    std::string text = "account A type=cash cash=1 bp=1\nequity ROOT exch=Q price=500\noption ROOT expiries=";
    // Expiry i gets month 1 + i / 28 and day 1 + i % 28. Stopping at day 28 keeps the date real in
    // each month, and the months stay within the year for fewer than 336 expiries. Example: i = 74
    // gives 20240101 + 200 + 18 = 20240319.
    for (int i = 0; i < expiries; ++i)
        text += (i ? "," : "") + std::to_string(20240101 + (i / 28) * 100 + i % 28);
    text += " strikes=";
    // Strikes are the whole numbers from 1 up, so a call and a put per pair make 2 * expiries *
    // strikes contracts besides the root.
    for (int i = 0; i < strikes; ++i)
        text += (i ? "," : "") + std::to_string(1 + i);
    return text + "\n" + more;
}

TEST(MarketData, AChainOfAHundredThousandsLoadsAndTheLimitNamesItsLine)
{
    CMarketData data;
    std::string error;
    // 150,000 contracts, then an equity that clashes with one of them.
    ASSERT_TRUE(data.Parse(ChainMarket(75, 1000), "m.txt", &error)) << error;
    // 75 expiries * 1000 strikes * 2 sides, and the root equity.
    EXPECT_EQ(data.Symbols.size(), 150001u);
    // The 75th expiry is 20240319 and the highest strike 1000, so this put is the last contract
    // made. Comparing its address with Symbols.back() checks the order of the list as well as the
    // lookup.
    const CMarketSymbol* last = data.FindSymbol("ROOT240319P1000");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, &data.Symbols.back());
    EXPECT_EQ(data.FindSymbol("ROOT"), &data.Symbols.front());
    EXPECT_EQ(data.FindSymbol("ROOT240319P1001"), nullptr);
    EXPECT_FALSE(data.Parse(ChainMarket(75, 1000, "equity ROOT240101C1 exch=N price=1\n"), "m.txt", &error));
    // ROOT240101C1 is the chain's first call, so an equity that brings the same name later has to
    // be checked against the generated contracts, not just against names written out in the file.
    EXPECT_EQ(error, "m.txt:4: symbol ROOT240101C1 is given twice");

    // The root, a chain of 262,000 and 143 equities fill the market; one more
    // is refused on the line that brings it.
    std::string equities;
    for (int i = 0; i < 143; ++i)
        equities += "equity E" + std::to_string(i) + " exch=N price=1\n";
    // 1 root + 100 * 1310 * 2 contracts + 143 equities = 262,144, exactly the limit, which is
    // still accepted.
    ASSERT_TRUE(data.Parse(ChainMarket(100, 1310, equities), "m.txt", &error)) << error;
    EXPECT_EQ(data.Symbols.size(), CMarketData::MaxSymbols);
    EXPECT_FALSE(data.Parse(ChainMarket(100, 1310, equities + "equity LAST exch=N price=1\n"), "m.txt", &error));
    EXPECT_EQ(error, "m.txt:147: more than 262144 symbols, more than the peers can serve");
    EXPECT_FALSE(data.Parse(ChainMarket(100, 1311), "m.txt", &error));
    EXPECT_EQ(error, "m.txt:3: more than 262144 symbols, more than the peers can serve");
    // 262,144 is also the count of the market that was last accepted, before the two refusals.
    EXPECT_EQ(data.Symbols.size(), CMarketData::MaxSymbols) << "a refused file keeps nothing";
}

// A series is named by its root, its expiry as yymmdd, C or P and the
// strike as "%g" prints it: six significant digits, an exponent for the
// very large and the very small.
TEST(MarketData, SeriesNamesPrintTheStrikeAsPercentG)
{
    // Picked around the places where %g changes its form: 1234567 prints as 1.23457e+06, 0.0001
    // stays as it is but 0.00001 becomes 1e-05, 123.456789 is cut to 123.457, and 999999.5 rounds
    // up to 1e+06 while 100000 keeps its six digits.
    const std::vector<std::string> strikes = {"185",     "0.5",        "12.25", "1234567", "0.0001",
                                              "0.00001", "123.456789", "1e21",  "999999.5", "100000"};
    std::string text = "account A type=cash cash=1 bp=1\nequity ROOT exch=Q price=10\noption ROOT expiries=20240119 strikes=";
    for (std::size_t i = 0; i < strikes.size(); ++i)
        text += (i ? "," : "") + strikes[i];
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse(text + "\n", "m.txt", &error)) << error;
    ASSERT_EQ(data.Symbols.size(), 1 + 2 * strikes.size());
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        for (const char pc : {'C', 'P'}) {
            char want[64];
            std::snprintf(want, sizeof want, "ROOT240119%c%g", pc, std::stod(strikes[i]));
            // Symbol 0 is the root, then each strike has its call followed by its put. The put of
            // strike 2 (12.25) is therefore at 1 + 2 * 2 + 1 = 6.
            const CMarketSymbol& s = data.Symbols[1 + 2 * i + (pc == 'P' ? 1 : 0)];
            EXPECT_EQ(s.Sym, want) << strikes[i];
            // The address is compared, so the lookup has to lead to this very entry and not to
            // another one with an equal name.
            EXPECT_EQ(data.FindSymbol(want), &s);
        }
    }
}

TEST(MarketData, EightyThousandAccountsWithPositionsRisksAndRoutesLoadAndAreFoundByName)
{
    constexpr int Count = 80000;
    // Four lines that stand once, then five lines per account in the loop; the line numbers
    // expected at the end of the test are worked out from these two counts.
    std::string text = "equity IBM exch=N price=100\nequity MSFT exch=Q price=300\ndest NSDQ instruments=E\n"
                       "dest NYSE instruments=E\n";
    for (int i = 0; i < Count; ++i) {
        const std::string acct = "A" + std::to_string(i);
        text += "account " + acct + " type=cash cash=1000 bp=1000\n";
        // Quantities depend on i, so a lookup that lands on a neighbouring account shows up as a
        // wrong number.
        text += "position " + acct + " IBM qty=" + std::to_string(i + 1) + " cost=99\n";
        text += "risk " + acct + " sym=IBM qty=" + std::to_string(i + 10) + "\n";
        // A second risk line without sym= is the account's general setting. It may stand beside
        // the IBM one because the two differ in symbol.
        text += "risk " + acct + " qty=5\n";
        text += "route " + acct + " dests=NSDQ,NYSE\n";
    }
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse(text, "big.txt", &error)) << error;
    ASSERT_EQ(data.Accounts.size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(data.Openings.size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(data.Risks.size(), static_cast<std::size_t>(2 * Count));
    // The first two, a middle and the last account stand for the 80,000.
    for (const int i : {0, 1, Count / 2, Count - 1}) {
        const std::string acct = "A" + std::to_string(i);
        ASSERT_NE(data.FindAccount(acct), nullptr) << acct;
        EXPECT_EQ(data.FindAccount(acct)->Acct, acct);
        const CMarketRisk* own = data.FindRisk(acct, "IBM", 'E');
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->QtyLmt, i + 10) << "the symbol's own setting";
        // The account has no setting for MSFT, so the lookup falls back to the general one.
        const CMarketRisk* rest = data.FindRisk(acct, "MSFT", 'E');
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->QtyLmt, 5) << "the account's \"*\" setting";
    }
    EXPECT_EQ(data.FindAccount("A" + std::to_string(Count)), nullptr);
    EXPECT_EQ(data.FindRisk("NOBODY", "IBM", 'E'), nullptr);
    ASSERT_NE(data.FindDest("NYSE"), nullptr);
    EXPECT_EQ(data.FindDest("NYSE")->Name, "NYSE");

    // Doubles are still refused on their line, the last account's too.
    EXPECT_FALSE(data.Parse(text + "account A" + std::to_string(Count - 1) + " type=cash cash=1 bp=1\n", "big.txt",
                            &error));
    // 4 + 5 * 80000 + 1 = 400005, the line appended after the big text.
    EXPECT_EQ(error, "big.txt:" + std::to_string(4 + 5 * Count + 1) + ": account A" + std::to_string(Count - 1)
                         + " is given twice");
    EXPECT_FALSE(data.Parse(text + "risk A7 qty=6\n", "big.txt", &error));
    // The appended line gives neither sym= nor type=, so it means * and E, the same as the general
    // setting A7 already has. The message spells out these defaults.
    EXPECT_EQ(error, "big.txt:" + std::to_string(4 + 5 * Count + 1) + ": risk A7 sym=* type=E is given twice");
}

TEST(MarketData, AnAlgoDestinationNamesTheBrokersRealDestination)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\ndest ALGOB instruments=E type=A real=BOFA\n"
                           "dest NSDQ instruments=E\n",
                           "m.txt", &error))
        << error;
    // Destinations keep the order of the file, which the indexes below depend on.
    ASSERT_EQ(data.Dests.size(), 2u);
    EXPECT_EQ(data.Dests[0].Type, 'A');
    EXPECT_EQ(data.Dests[0].Real, "BOFA");
    EXPECT_EQ(data.Dests[1].Real, "") << "a plain destination routes to itself";
}

TEST(MarketData, TheDefaultHoldsTheDemoUniverse)
{
    const CMarketData& data = CMarketData::Default();
    // One counter for each value of an unsigned char. The cast at both uses keeps the index from
    // going negative where plain char is signed.
    int kinds[256] = {};
    for (const CMarketSymbol& s : data.Symbols)
        ++kinds[static_cast<unsigned char>(s.Instrument)];
    const auto count = [&](char instrument) { return kinds[static_cast<unsigned char>(instrument)]; };
    EXPECT_GE(count('E'), 50);
    EXPECT_GT(count('O'), 0);
    EXPECT_GT(count('F'), 0);
    EXPECT_GT(count('X'), 0);
    // DEMO-A3's AAPL call is a listed series.
    const auto opening = std::find_if(data.Openings.begin(), data.Openings.end(), [](const CMarketOpening& o) {
        return o.Acct == "DEMO-A3" && o.Sym.rfind("AAPL", 0) == 0 && o.Sym != "AAPL";
    });
    ASSERT_NE(opening, data.Openings.end());
    // The expected name is computed, not written out, because +1 means another month as time goes
    // on.
    EXPECT_EQ(opening->Sym, CMarketData::SeriesSymbol("AAPL+1C185"));
    const CMarketSymbol* call = data.FindSymbol(opening->Sym);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->Underlying, "AAPL");
    // Maturity has the century in front, the name does not. For AAPL240216C185 the six characters
    // after the four-letter root are 240216, which have to equal Maturity from its third character
    // on.
    EXPECT_EQ(call->Maturity.substr(2), opening->Sym.substr(4, 6));
    EXPECT_EQ(call->ExpiryType, CMarketSymbol::StandardExpiry);
    // Its chain has a weekly and a quarterly series.
    std::set<int> types;
    for (const CMarketSymbol& s : data.Symbols)
        if (s.Underlying == "AAPL")
            types.insert(s.ExpiryType);
    EXPECT_EQ(types, (std::set<int>{CMarketSymbol::StandardExpiry, CMarketSymbol::QuarterlyExpiry,
                                    CMarketSymbol::WeeklyExpiry}));
    EXPECT_NE(data.FindSymbol("ESH4"), nullptr);
    EXPECT_GE(data.Accounts.size(), 2u);
}

TEST(MarketData, AnAccountsStatusReachesItsRecordAndDefaultsToEnabled)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\n"
                           "account B type=cash cash=1 bp=1 status=1\n"
                           "account C type=margin cash=1 bp=1 status=2\n",
                           "m.txt", &error))
        << error;
    // The market takes its time from this function. It stands still at 5 January 2024, 14:30 UTC,
    // so the result does not depend on the day the test runs.
    const CPeerMarket market(data, 1, [] { return std::time_t{1704465000}; });
    std::vector<int> statuses;
    for (const CMarketAccount& acct : data.Accounts) {
        // A new item per account, so a status that FillAccount did not write could not be carried
        // over from the account before.
        CAcctItem item;
        market.FillAccount(acct, item);
        statuses.push_back(item.AcctStatus);
    }
    // The missing status= of account A comes out as 0, the value that a line could also have given
    // in so many words.
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2}));
    for (const CMarketAccount& acct : CMarketData::Default().Accounts)
        EXPECT_EQ(acct.Status, 0) << acct.Acct << ": the demo login shows enabled accounts";
}

TEST(MarketData, AnAccountsLimitsReachItsRecordAndAreUnsetByDefault)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\n"
                           "account B type=margin cash=1 bp=1 flags4=35 minsymprice=5 maxsymprice=250.5 minadv=100\n"
                           "equity X exch=N price=1 adv=1200\n",
                           "m.txt", &error))
        << error;
    const CPeerMarket market(data, 1, [] { return std::time_t{1704465000}; });
    CAcctItem unset;
    CAcctItem limited;
    market.FillAccount(data.Accounts[0], unset);
    market.FillAccount(data.Accounts[1], limited);
    EXPECT_EQ(unset.Flags4, 0);
    EXPECT_EQ(unset.MinSymPrice, 0);
    EXPECT_EQ(unset.MaxSymPrice, 0);
    EXPECT_EQ(unset.MinAvgDailyVol, 0);
    // flags4=35 was given in decimal; 35 is 0x23.
    EXPECT_EQ(limited.Flags4, 0x23);
    EXPECT_EQ(limited.MinSymPrice, 5);
    // 250.5 has an exact binary form, so comparing doubles with EXPECT_EQ holds here.
    EXPECT_EQ(limited.MaxSymPrice, 250.5);
    EXPECT_EQ(limited.MinAvgDailyVol, 100);
    ASSERT_NE(data.FindSymbol("X"), nullptr);
    EXPECT_EQ(data.FindSymbol("X")->AvgVolume, 1200);
}

// Account A gives none of the settings and shows the defaults, account B gives them and shows that
// each lands in its own field. The flag words are written partly in hexadecimal and partly in
// decimal, since both are accepted.
TEST(MarketData, AnAccountsFlagsLossControlsAndOptionsLimitsReachItsRecord)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\n"
                           "account B type=margin cash=1 bp=1 flags=0x40000 flags2=524288 flags3=0x800001 "
                           "flags4=0x400 sse=3 lse=0 maxloss=2500.5 maxlossaction=C minbal=1000 minbalaction=D "
                           "maxoptqty=20 maxoptpos=100\n",
                           "m.txt", &error))
        << error;
    const CPeerMarket market(data, 1, [] { return std::time_t{1704465000}; });
    CAcctItem unset;
    CAcctItem set;
    market.FillAccount(data.Accounts[0], unset);
    market.FillAccount(data.Accounts[1], set);
    // The OR of the words is 0 only if each of them is 0.
    EXPECT_EQ(unset.Flags | unset.Flags2 | unset.Flags3, 0);
    // Unset has to be -1 here because 0 is itself a mode: account B sets lse=0 and must keep it
    // apart from an account that says nothing.
    EXPECT_EQ(unset.ShortSaleEnforcement, -1);
    EXPECT_EQ(unset.LongSaleEnforcement, -1);
    EXPECT_EQ(unset.MaxLossAction, 'N');
    EXPECT_EQ(unset.MinBalAction, 'N');
    EXPECT_EQ(unset.MaxOptionsQty + unset.MaxOptionsPos, 0);
    EXPECT_EQ(set.Flags, 0x40000);
    // 524288 in the text is 0x80000.
    EXPECT_EQ(set.Flags2, 0x80000);
    EXPECT_EQ(set.Flags3, 0x800001);
    EXPECT_EQ(set.Flags4, 0x400);
    EXPECT_EQ(set.ShortSaleEnforcement, 3);
    EXPECT_EQ(set.LongSaleEnforcement, 0);
    EXPECT_EQ(set.MaxLoss, 2500.5);
    EXPECT_EQ(set.MaxLossAction, 'C');
    EXPECT_EQ(set.MinBal, 1000);
    EXPECT_EQ(set.MinBalAction, 'D');
    EXPECT_EQ(set.MaxOptionsQty, 20);
    EXPECT_EQ(set.MaxOptionsPos, 100);
}

// Three things in turn: which values a risk line leaves when settings are missing, which of
// several lines FindRisk picks for a symbol, and how SetRisk changes the list. The later parts
// build on the list the earlier ones parsed, so their order matters.
TEST(MarketData, ARiskLineIsASymbolSettingWhoseLimitsDefaultToNone)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1 bp=1\n"
                           "account B type=cash cash=1 bp=1\n"
                           "risk A qty=500\n"
                           "risk A sym=*.TO qty=300\n"
                           "risk A sym=RY.TO type=E qty=0 dollars=1000 positions=50 orders=2 posvalue=9000.5 "
                           "daymulti=2 nightmulti=1.5\n"
                           "risk A sym=* type=F positions=10\n",
                           "m.txt", &error))
        << error;
    ASSERT_EQ(data.Risks.size(), 4u);
    const CMarketRisk& all = data.Risks[0];
    EXPECT_EQ(all.Product, "*");
    EXPECT_EQ(all.Type, 'E');
    EXPECT_EQ(all.QtyLmt, 500);
    // The casts give the integer limits the type of the others, since a braced list in a range for
    // needs a single type.
    for (double limit : {double(all.PosLmt), double(all.OpenOrderLmt), all.DollarLmt, all.PositionCostLmt,
                         all.DayMulti, all.NightMulti})
        EXPECT_EQ(limit, -1);
    const CMarketRisk& own = data.Risks[2];
    // A given 0 stays 0 and does not turn into -1, which stands for no limit.
    EXPECT_EQ(own.QtyLmt, 0);
    EXPECT_EQ(own.DollarLmt, 1000);
    EXPECT_EQ(own.PosLmt, 50);
    EXPECT_EQ(own.OpenOrderLmt, 2);
    EXPECT_EQ(own.PositionCostLmt, 9000.5);
    EXPECT_EQ(own.DayMulti, 2);
    EXPECT_EQ(own.NightMulti, 1.5);

    // The symbol's own setting, then a suffix's, then "*", of the instrument.
    struct Case {
        const char* acct;
        const char* sym;
        char instrument;
        const CMarketRisk* want;
    };
    // RY.TO finds its own line although *.TO and * fit too. TD.TO falls to the suffix line, and so
    // does .TO, where nothing stands before the suffix. IBM as an option finds nothing, because no
    // line of account A is for type O, and account B has no lines at all.
    const Case cases[] = {
        {"A", "RY.TO", 'E', &data.Risks[2]}, {"A", "TD.TO", 'E', &data.Risks[1]}, {"A", "IBM", 'E', &data.Risks[0]},
        {"A", "ESH4", 'F', &data.Risks[3]},  {"A", "IBM", 'O', nullptr},         {"B", "IBM", 'E', nullptr},
        {"A", ".TO", 'E', &data.Risks[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acct) + " " + c.sym + " " + c.instrument);
        // Pointers are compared: the answer has to be the entry of data.Risks itself, not one with
        // equal limits.
        EXPECT_EQ(data.FindRisk(c.acct, c.sym, c.instrument), c.want);
    }

    // A setting set later takes the place of the one of its product and
    // type; one of another product comes in beside them.
    CMarketRisk replaced;
    // Product and type are left at their defaults, * and E, so this takes the place of the general
    // setting with qty=500.
    replaced.Acct = "A";
    replaced.QtyLmt = 7;
    // From here on the references and pointers taken into data.Risks above are no longer used:
    // SetRisk can add an entry, and a growing list may move the ones it holds.
    data.SetRisk(replaced);
    const std::size_t count = data.Risks.size();
    ASSERT_NE(data.FindRisk("A", "IBM", 'E'), nullptr);
    EXPECT_EQ(data.FindRisk("A", "IBM", 'E')->QtyLmt, 7);
    EXPECT_EQ(data.FindRisk("A", "IBM", 'E')->DollarLmt, -1) << "the whole setting replaced";
    CMarketRisk symbol = replaced;
    symbol.Product = "IBM";
    symbol.QtyLmt = 9;
    data.SetRisk(symbol);
    // count was taken after the replacement, so the one extra entry is the IBM setting.
    EXPECT_EQ(data.Risks.size(), count + 1);
    EXPECT_EQ(data.FindRisk("A", "IBM", 'E')->QtyLmt, 9);
    EXPECT_EQ(data.FindRisk("A", "MSFT", 'E')->QtyLmt, 7);
    // The same product and type for another account is a separate setting. Account B had none
    // until now, so its lookup can succeed only through this entry.
    CMarketRisk other = replaced;
    other.Acct = "B";
    data.SetRisk(other);
    ASSERT_NE(data.FindRisk("B", "IBM", 'E'), nullptr);
    EXPECT_EQ(data.FindRisk("B", "IBM", 'E')->QtyLmt, 7);

    // The demo's settings leave ordinary orders alone: no position limit,
    // and the futures of the margin account enabled.
    const CMarketData& demo = CMarketData::Default();
    for (const char* acct : {"DEMO-A1", "DEMO-A2", "DEMO-A3"}) {
        SCOPED_TRACE(acct);
        const CMarketRisk* equities = demo.FindRisk(acct, "IBM", 'E');
        ASSERT_NE(equities, nullptr);
        EXPECT_GE(equities->QtyLmt, 1000);
        // Either no limit, which is negative, or one far above an ordinary order.
        EXPECT_TRUE(equities->PosLmt < 0 || equities->PosLmt >= 10000);
        EXPECT_GE(equities->OpenOrderLmt, 50);
    }
    EXPECT_NE(demo.FindRisk("DEMO-A2", "ESH4", 'F'), nullptr);
}

TEST(MarketData, TheConnectPeerRefusesAboveTheQuantityLimitOfTheOrdersOwnSetting)
{
    CMarketData data;
    std::string error;
    ASSERT_TRUE(data.Parse("account A type=cash cash=1000000 bp=1000000\n"
                           "equity IBM exch=N price=100\nequity AAPL exch=Q price=100\n"
                           "dest NSDQ instruments=E\nroute A dests=NSDQ\n"
                           "risk A sym=IBM qty=0\nrisk A qty=-1\n",
                           "m.txt", &error))
        << error;
    CPeerMarket market(data, 1, [] { return std::time_t{1704465000}; });
    // Sends one buy order through the market and says whether it was refused for its share count.
    // Handle returns a list of outgoing messages of several kinds; the first order update among
    // them decides. False means that ShareLimit was not the reason given, or that no update came.
    const auto rejected = [&market](const char* sym, int qty) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "A";
        order.Sym = sym;
        order.Instrument = 'E';
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = 5;
        // At 1.00 a share, even 900,000 shares come to 900,000, below the 1,000,000 of cash and
        // buying power on the account.
        order.LmtPrice = 1.00;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        for (const CMarketOut& out : market.Handle("S1", order))
            if (const auto* update = std::get_if<COrderUpdateMsg>(&out.Msg))
                return update->IsRejectReason(MsgRejectReasons::ShareLimit);
        return false;
    };
    EXPECT_TRUE(rejected("IBM", 1)) << "a limit of 0 is a limit";
    EXPECT_FALSE(rejected("AAPL", 900000)) << "-1 is none";
}

// Runs the peers in the test's process and talks to the NA quote server as a client would. SetUp
// starts the peers; a test then calls Identify, sends requests through `worker` and collects the
// answers with Wait. Incoming messages go from the socket thread into `queue`, and Wait moves them
// on into `got`, where those not asked for yet stay.
class QuoteServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPeerOptions options;
        options.DirectoryCount = 1;
        options.ConnectCount = 1;
        options.Regions = {"NA"};
        // With no step of its own, the market moves only through StepMarket. Tests rely on this
        // when they count frames or compare two answers with each other.
        options.MarketStepMs = 0;
        options.PingIntervalMs = 0;
        peers = std::make_unique<CQelPeers>(options);
        std::string error;
        // A fatal failure in SetUp makes the test framework leave out the test body, so no test
        // runs against peers that did not start.
        ASSERT_TRUE(peers->Start(&error)) << error;
    }

    // Brings the link to the point where requests can be sent: connect, wait for the worker's
    // state 2, identify, and wait for the server's registration. `binary` chooses the encoding
    // named in the identification.
    void Identify(bool binary)
    {
        ASSERT_TRUE(worker.Connect(L"127.0.0.1", static_cast<int>(peers->QuoteServer("NA")->PlainPort())));
        ASSERT_TRUE(Loop().RunUntil([&] { return worker.GetState() == 2; }, 30000));
        CIdentifyMsg identify;
        identify.Object = "DEMO1";
        identify.Pid = "DEMO1";
        identify.ProcessType = 7;
        identify.CompressMsgs = true;
        identify.Encoding = binary ? '2' : 0;
        ASSERT_TRUE(worker.SendMsg(&identify));
        // Kept because one test checks its contents later; Wait has taken the message out of
        // `got`, so it could not be fetched a second time.
        Registration = Wait(MsgTypes::RegisterMsg);
        ASSERT_TRUE(Registration);
    }

    // Waits for a message of `type` and takes it.
    std::unique_ptr<CBaseMsg> Wait(int type, int ms = 3000)
    {
        // Stays null when the time runs out, so callers test the result before they decode it.
        // Messages of other types remain in `got` in the order they came, which lets a test wait
        // for them later, whichever arrived first.
        std::unique_ptr<CBaseMsg> found;
        Loop().RunUntil(
            [&] {
                CSocketThread::DrainInboundQueue(queue, 1000, [&](CBaseMsg* msg, CSocketThread*) {
                    auto copy = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
                    // The contents move into a message this fixture owns, so that it can be kept
                    // beyond the callback.
                    copy->TransferData(msg);
                    got.push_back(std::move(copy));
                });
                for (auto it = got.begin(); it != got.end(); ++it)
                    if ((*it)->MsgType == type) {
                        // Taken out before the erase and followed at once by the return, since
                        // erase invalidates the iterator the loop runs on.
                        found = std::move(*it);
                        got.erase(it);
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }

    std::unique_ptr<CQelPeers> peers;
    std::unique_ptr<CBaseMsg> Registration; // the quote server's, after Identify
    CInboundQueue queue;
    // Declared after `queue` and `peers`: members are destroyed in reverse, so the worker is gone
    // before the queue it was given and before the server it talks to.
    CSocketThread worker{HWND{}, queue};
    std::vector<std::unique_ptr<CBaseMsg>> got;
};

struct QuoteCase {
    const char* what;
    const char* sym;
    bool binary;
};

// The fixture with a QuoteCase as parameter; the same test body runs for an equity, an option and
// a forex pair, each in text and in binary.
class QuoteSubscriptions : public QuoteServerTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuoteSubscriptions, StreamWhileSubscribedAndStopOnRelease)
{
    const QuoteCase& param = GetParam();
    // An option series named by its expiry, as the demo market lists it today.
    const std::string sym = CMarketData::SeriesSymbol(param.sym);
    // This copy points into `sym`, so the string has to live as long as the copy is used.
    const QuoteCase c{param.what, sym.c_str(), param.binary};
    Identify(c.binary);
    CQuoteRqstMsg subscribe;
    subscribe.AddSym(c.sym, "*");
    // This flag makes the request a subscription. The release further down is the same request
    // with the flag left alone.
    subscribe.Registering = true;
    ASSERT_TRUE(worker.SendMsg(&subscribe));
    auto first = Wait(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(first);
    // The raw message becomes a typed one, and its fields may be read only after QelDecode has
    // filled them. The other tests of this fixture take the same two steps.
    CQuoteRplyMsg reply(first.get());
    ASSERT_TRUE(reply.QelDecode());
    ASSERT_EQ(reply.GetQuoteItemCount(), 1);
    EXPECT_LT(reply.GetFirstQuoteItem()->BidPrice, reply.GetFirstQuoteItem()->AskPrice);

    peers->StepMarket(2);
    // Nothing is streamed before StepMarket, so this update stems from the two steps just made.
    auto update = Wait(MsgTypes::QuoteMsg);
    ASSERT_TRUE(update);
    CQuoteMsg quote(update.get());
    ASSERT_TRUE(quote.QelDecode());
    EXPECT_EQ(Str(quote.Sym), c.sym);
    EXPECT_GT(quote.BidPrice, 0);
    EXPECT_LT(quote.BidPrice, quote.AskPrice);
    EXPECT_GE(quote.HighPrice, quote.LowPrice);

    CQuoteRqstMsg release;
    release.AddSym(c.sym, "*");
    ASSERT_TRUE(worker.SendMsg(&release));
    // The release is answered too (with no quotes); count from that answer.
    const auto replies = [&] {
        int n = 0;
        // SentFrames covers the server's whole run, so the answer to the subscription is counted
        // too; two replies mean that the release has been answered.
        for (const CPeerFrame& f : peers->QuoteServer("NA")->SentFrames())
            n += f.Type == MsgTypes::QuoteRplyMsg;
        return n;
    };
    ASSERT_TRUE(peers->WaitFor([&] { return replies() == 2; }, 30000));
    // Taken only now, because the answer to the release is itself a frame and would otherwise look
    // like an update sent too late.
    const std::size_t sent = peers->QuoteServer("NA")->SentFrames().size();
    peers->StepMarket(4);
    // Takes what is left of the stream until 200 ms pass without a quote, which also gives the
    // server time to send something it should not. The verdict is the server's own frame count
    // below.
    while (Wait(MsgTypes::QuoteMsg, 200)) {
    }
    EXPECT_EQ(peers->QuoteServer("NA")->SentFrames().size(), sent) << "nothing after the release";
}

// The reply carries the request's registration (1: the requester is
// registered by the reply; 2: it is not), whatever Registering says.
TEST_F(QuoteServerTest, TheReplyCarriesTheRequestsRegistration)
{
    Identify(false);
    // Two values in turn on the same link, so that a fixed number in the reply could not pass.
    for (const int registration : {1, 2}) {
        SCOPED_TRACE(registration);
        CQuoteRqstMsg request;
        request.AddSym("AAPL", "*");
        request.Registration = registration;
        ASSERT_TRUE(worker.SendMsg(&request));
        auto answer = Wait(MsgTypes::QuoteRplyMsg);
        ASSERT_TRUE(answer);
        CQuoteRplyMsg reply(answer.get());
        ASSERT_TRUE(reply.QelDecode());
        EXPECT_EQ(reply.Registration, registration);
        // The request did not set Registering, and an answer that carries a registration does not
        // turn it on.
        EXPECT_FALSE(reply.Registering);
    }
}

INSTANTIATE_TEST_SUITE_P(EquityOptionForex, QuoteSubscriptions,
                         ::testing::Values(QuoteCase{"equity text", "AAPL", false},
                                           QuoteCase{"equity binary", "AAPL", true},
                                           QuoteCase{"option text", "AAPL+1C185", false},
                                           QuoteCase{"option binary", "AAPL+1C185", true},
                                           QuoteCase{"forex text", "EUR/USD", false},
                                           QuoteCase{"forex binary", "EUR/USD", true}));

TEST_F(QuoteServerTest, OptionQuotesCarryTheirSeriesExpiryType)
{
    Identify(false);
    std::map<std::string, int> listed; // AAPL's options and their expiry types
    for (const CMarketSymbol& s : CMarketData::Default().Symbols)
        if (s.Underlying == "AAPL")
            listed[s.Sym] = s.ExpiryType;
    // The chain of the underlying, item by item.
    CQuoteRqstMsg chain;
    chain.AddSym("AAPL@$", "*");
    chain.SpecialInst = 2;
    chain.Instrument = 'O';
    chain.SnapQuote = true;
    ASSERT_TRUE(worker.SendMsg(&chain));
    auto frame = Wait(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(frame);
    CQuoteRplyMsg reply(frame.get());
    ASSERT_TRUE(reply.QelDecode());
    // Keyed by symbol like `listed`, so the order of the items plays no part, while a missing
    // series, an extra one or a wrong type makes the maps differ.
    std::map<std::string, int> sent;
    for (CQuoteItem* item = reply.GetFirstQuoteItem(); item; item = reply.GetNextQuoteItem())
        sent[Str(item->Sym)] = qel::quote::ExpiryType(*item);
    EXPECT_EQ(sent, listed);
    // A snapshot of one weekly option.
    const auto weekly = std::find_if(listed.begin(), listed.end(),
                                     [](const auto& s) { return s.second == CMarketSymbol::WeeklyExpiry; });
    ASSERT_NE(weekly, listed.end());
    CQuoteRqstMsg one;
    one.AddSym(weekly->first.c_str(), "O");
    one.SnapQuote = true;
    ASSERT_TRUE(worker.SendMsg(&one));
    frame = Wait(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(frame);
    CQuoteRplyMsg single(frame.get());
    ASSERT_TRUE(single.QelDecode());
    ASSERT_NE(single.GetFirstQuoteItem(), nullptr);
    EXPECT_EQ(qel::quote::ExpiryType(*single.GetFirstQuoteItem()), CMarketSymbol::WeeklyExpiry);
}

TEST_F(QuoteServerTest, BookMatchesTheInsideQuoteAndChartsComeFromTheSeed)
{
    Identify(false);
    // A snapshot of the quote, then one of the book, with no market step between them: both
    // describe the same moment, which is what allows exact equality of the prices below.
    CQuoteRqstMsg snap;
    snap.AddSym("IBM", "*");
    snap.SnapQuote = true;
    ASSERT_TRUE(worker.SendMsg(&snap));
    auto quoteFrame = Wait(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(quoteFrame);
    CQuoteRplyMsg quote(quoteFrame.get());
    ASSERT_TRUE(quote.QelDecode());

    CBookRqstMsg book;
    book.Sym = "IBM";
    book.Origin = "NSDQ";
    book.SnapQuote = true;
    ASSERT_TRUE(worker.SendMsg(&book));
    auto bookFrame = Wait(MsgTypes::BookRplyMsg);
    ASSERT_TRUE(bookFrame);
    CBookRplyMsg levels(bookFrame.get());
    ASSERT_TRUE(levels.QelDecode());
    ASSERT_EQ(levels.GetBookItemCount(), 10);
    // Starting values outside the range of real prices, so the first level of each side replaces
    // them.
    double bestBid = 0, bestAsk = 1e9;
    for (CBookItem* item = levels.GetFirstBookItem(); item; item = levels.GetNextBookItem()) {
        if (item->Side == 'S')
            bestAsk = std::min(bestAsk, item->Price);
        else
            bestBid = std::max(bestBid, item->Price);
    }
    EXPECT_DOUBLE_EQ(bestBid, quote.GetFirstQuoteItem()->BidPrice);
    EXPECT_DOUBLE_EQ(bestAsk, quote.GetFirstQuoteItem()->AskPrice);

    // Daily and 15-minute bars, as many as asked, the same for the same seed.
    for (int granularity : {5, 3}) {
        SCOPED_TRACE(granularity);
        // Two runs of the same request; the closing prices are gathered per run and compared at
        // the end.
        std::vector<double> closes[2];
        for (auto& run : closes) {
            CChartRqstMsg chart;
            chart.Sym = "IBM@*";
            chart.Granularity = granularity;
            // Granularity 3 counts in minutes and needs the 15; granularity 5 is a day, one per
            // bar.
            chart.Interval = granularity == 3 ? 15 : 1;
            chart.MinItems = 30;
            ASSERT_TRUE(worker.SendMsg(&chart));
            auto frame = Wait(MsgTypes::ChartRplyMsg);
            ASSERT_TRUE(frame);
            CChartRplyMsg bars(frame.get());
            ASSERT_TRUE(bars.QelDecode());
            // Daily bars cover the past year whatever the count asked.
            if (granularity == 5) {
                // 252 is a floor, as the number of weekdays in a year shifts a little with the
                // calendar.
                ASSERT_GE(bars.GetChartItemCount(), 252);
            } else {
                ASSERT_EQ(bars.GetChartItemCount(), 30);
            }
            for (CChartItem* bar = bars.GetFirstChartItem(); bar; bar = bars.GetNextChartItem()) {
                if (granularity == 5) {
                    // A daily bar is stamped with midnight, so the hour and minute at the end are
                    // zeros.
                    EXPECT_EQ(bar->DateTime.Right(4), CStringA("0000")) << bar->DateTime.GetString();
                }
                EXPECT_GE(bar->HighPrice, std::max(bar->OpenPrice, bar->ClosePrice));
                EXPECT_LE(bar->LowPrice, std::min(bar->OpenPrice, bar->ClosePrice));
                run.push_back(bar->ClosePrice);
            }
        }
        EXPECT_EQ(closes[0], closes[1]);
    }

    // Older history: a request ending before today gets the bars up to its
    // end, newest first, at most MinItems; past the walk's depth none.
    const auto ask = [&](int granularity, int interval, int daysBack, int minItems, CStringA& end) {
        CChartRqstMsg chart;
        chart.Sym = "IBM@*";
        chart.Granularity = granularity;
        chart.Interval = interval;
        chart.MinItems = minItems;
        chart.RqstType = '<';
        // Counted from the peers' clock and not the test's, so that the day asked for and the
        // server's today agree.
        const std::time_t at = static_cast<std::time_t>(peers->Now()) - daysBack * 86400;
        std::tm local{};
        localtime_r(&at, &local);
        char text[16] = {};
        std::strftime(text, sizeof text, "%Y%m%d", &local);
        end = CStringA(text) + "235959";
        chart.StartTime = CStringA(text) + "000000";
        chart.EndTime = end;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda that
        // returns the bars cannot do.
        EXPECT_TRUE(worker.SendMsg(&chart));
        auto frame = Wait(MsgTypes::ChartRplyMsg);
        EXPECT_TRUE(frame);
        auto bars = std::make_unique<CChartRplyMsg>(frame.get());
        EXPECT_TRUE(bars->QelDecode());
        return bars;
    };
    const struct {
        int granularity, interval, daysBack, minItems, expected;
    } olderCases[] = {
        {3, 15, 2, 40, 40},  // two days back: within five days of minutes
        {3, 15, 6, 40, 0},   // six days back: past the depth
        {5, 1, 30, 10, 10},  // a month back on a daily chart
        {5, 1, 400, 10, 0},  // past a year of days
    };
    for (const auto& c : olderCases) {
        SCOPED_TRACE(c.daysBack);
        CStringA end;
        const auto bars = ask(c.granularity, c.interval, c.daysBack, c.minItems, end);
        ASSERT_EQ(bars->GetChartItemCount(), c.expected);
        // Later than a real time of 14 digits, so the first bar passes the comparison.
        CStringA previous = "99999999999999";
        for (CChartItem* bar = bars->GetFirstChartItem(); bar; bar = bars->GetNextChartItem()) {
            CStringA time = bar->DateTime;
            // Times can be shorter than 14 characters; zeros at the end make 202401050930 into
            // 20240105093000. With equal lengths the order of the strings is the order in time.
            while (time.GetLength() < 14)
                time += '0';
            EXPECT_LE(time, end);
            // Strictly less, so a bar sent twice fails as well as one out of order.
            EXPECT_LT(time, previous);
            previous = time;
        }
    }

    // Time and sales: the walk's latest prints.
    peers->StepMarket(10);
    CQuoteRqstMsg prints;
    prints.TimeSalesType = 'T';
    prints.AddSym("IBM", "*");
    prints.SnapQuote = true;
    prints.RecordCnt = 3;
    ASSERT_TRUE(worker.SendMsg(&prints));
    auto printFrame = Wait(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(printFrame);
    CQuoteRplyMsg sales(printFrame.get());
    ASSERT_TRUE(sales.QelDecode());
    EXPECT_GT(sales.GetQuoteItemCount(), 0);
    EXPECT_LE(sales.GetQuoteItemCount(), 3);
}

} // namespace

// Each book of a symbol is registered and released alone; its updates keep
// a copy of the book equal to the server's: a level that left is deleted.
TEST_F(QuoteServerTest, EachBookFollowsTheWalkAndIsReleasedAlone)
{
    Identify(false);
    using Levels = std::map<std::pair<char, double>, int>; // side and price -> size
    // Sends one book request and returns the levels of the answer. 1 registers and 0 releases; the
    // snapshot below passes 2 and the snapshot message type. After a release it returns at once
    // with no levels, without waiting for a reply.
    auto request = [&](const char* origin, int registering, bool snapshot = false) {
        CBookRqstMsg book;
        book.Sym = "IBM";
        book.Origin = origin;
        book.SnapQuote = true;
        book.Registering = registering;
        if (snapshot)
            book.MsgType = MsgTypes::BookSnapRqstMsg;
        EXPECT_TRUE(worker.SendMsg(&book));
        Levels levels;
        if (registering == 0)
            return levels;
        auto frame = Wait(MsgTypes::BookRplyMsg);
        EXPECT_TRUE(frame);
        if (!frame)
            return levels;
        CBookRplyMsg reply(frame.get());
        EXPECT_TRUE(reply.QelDecode());
        for (CBookItem* item = reply.GetFirstBookItem(); item; item = reply.GetNextBookItem()) {
            EXPECT_TRUE(item->Origin.IsEmpty()) << "an entry of the book is the book's own";
            // Price and side identify a level, so two entries at one price on one side would merge
            // and the count of ten would fail.
            levels[{item->Side, item->Price}] = item->Size;
        }
        return levels;
    };
    Levels arca = request("ARB", 1);
    request("NYB", 1);
    request("NYB", 0);
    ASSERT_EQ(arca.size(), 10u);
    int deletes = 0;
    for (int step = 0; step < 30; ++step)
        peers->StepMarket(1);
    // Everything sent until a snapshot's answer.
    const Levels now = request("ARB", 2, true);
    // In order of arrival, which the replay needs: a level can be deleted and come back later.
    for (const auto& m : got) {
        if (m->MsgType != MsgTypes::BookUpdateMsg)
            continue;
        CBookUpdateMsg update(m.get());
        ASSERT_TRUE(update.QelDecode());
        EXPECT_EQ(Str(update.Origin), "ARB") << "the released book sends nothing";
        EXPECT_EQ(update.Number, -1) << "a price-level book's entries carry no line";
        if (update.Action == 'D') {
            ++deletes;
            // erase returns how many entries it removed; 0 would mean the server deleted a level
            // the copy did not hold.
            EXPECT_EQ(arca.erase({update.Side, update.Price}), 1u) << "a delete names a level of the book";
        } else {
            // A change (C) has to find its level in the copy; another action brings a new level
            // and must not find one.
            EXPECT_EQ(arca.count({update.Side, update.Price}), update.Action == 'C' ? 1u : 0u) << update.Action;
            arca[{update.Side, update.Price}] = update.Size;
        }
    }
    // Without a deletion among the 30 steps, the final comparison would say nothing about levels
    // that left.
    EXPECT_GT(deletes, 0);
    EXPECT_EQ(arca, now);
}

TEST_F(QuoteServerTest, RegistersTheObjectsItServesAndAnswersBookSnapshots)
{
    Identify(false);
    // The message Identify put aside; the server sends it in answer to the identification.
    CRegisterMsg reg(Registration.get());
    ASSERT_TRUE(reg.QelDecode());
    EXPECT_TRUE(reg.Registering);
    const std::vector<CStringA> want = {"-QUOTES-", "-QUOTES.FOR-", "-QUOTES.FUT-", "-CHARTS-", "-CHARTS.FUT-",
                                        "-NEWS-", "-RNF-", "-ALERT-", "-PRIMECHARTS-", "-SCANNER-", "-BOOKARCA-", "-BOOKISLD-", "-BOOKNOCI-",
                                        "-BOOKATTN-", "-BOOKNYSE-", "-TOTALVIEW-", "-BOOKAMEX-", "-BOOKBATS-",
                                        "-CMEFL1-", "-CMEFL2-", "-CMEFQUOTE-", "-QUOTES.FUT.BR-", "-BMFBFL1.BR-", "-BOOKBMFB.FUT.BR-",
                                        "-BOOKBMFB.OPT.BR-"};
    // Compared as a list, so the order counts as well as the names.
    EXPECT_EQ(reg.ObjectList, want);
    // The other regions are checked through the function directly, since these peers run just the
    // NA server.
    EXPECT_EQ(QuoteObjectsOf("ASIA")[0], "-QUOTES.AX-");
    EXPECT_EQ(QuoteObjectsOf("OPT")[0], "-QUOTES.OPT-");

    // A snapshot request (type 182) is answered with the book, once.
    CBookRqstMsg snapshot;
    snapshot.Sym = "IBM";
    snapshot.Origin = "NSDQ";
    snapshot.SnapQuote = true;
    snapshot.Registering = 1;
    snapshot.MsgType = MsgTypes::BookSnapRqstMsg;
    ASSERT_TRUE(worker.SendMsg(&snapshot));
    auto book = Wait(MsgTypes::BookRplyMsg);
    ASSERT_TRUE(book);
    CBookRplyMsg levels(book.get());
    ASSERT_TRUE(levels.QelDecode());
    EXPECT_EQ(levels.GetBookItemCount(), 10);
}

TEST_F(QuoteServerTest, TellsAnIdentifiedLinkItsFeedIsUpAndTheFirstHeadline)
{
    Identify(false);
    // Neither message is asked for; both follow the identification. Wait keeps what it passes
    // over, so the test holds whichever of the two arrives first.
    auto status = Wait(MsgTypes::QuoteStatusMsg);
    ASSERT_TRUE(status);
    CQuoteStatusMsg up(status.get());
    ASSERT_TRUE(up.QelDecode());
    EXPECT_TRUE(up.IsQuoteUp);
    EXPECT_FALSE(up.QuoteId.IsEmpty());
    auto news = Wait(MsgTypes::NewsHeadlineMsg);
    ASSERT_TRUE(news);
    CNewsHeadlineMsg headline(news.get());
    ASSERT_TRUE(headline.QelDecode());
    EXPECT_EQ(headline.Object, "-NEWS-");
    EXPECT_EQ(headline.Keys, std::vector<CStringA>{"IBM"});
    EXPECT_EQ(headline.Date.GetLength(), 8);
}

TEST_F(QuoteServerTest, AnswersTopTenAndRisersAndFallers)
{
    Identify(false);
    // The most active of the US listing, at most 25, Sym echoed; a code the
    // server does not rank answers an empty list.
    CTopTenRqstMsg top;
    top.Sym = ">ACT";
    top.Registering = 1;
    top.SnapQuote = true;
    // A number of the requester's own choice that comes back in the reply as DestThreadId, so the
    // answer can be matched to the part of the client that asked.
    top.SourceThreadId = 41;
    ASSERT_TRUE(worker.SendMsg(&top));
    auto frame = Wait(MsgTypes::TopTenRplyMsg);
    ASSERT_TRUE(frame);
    CTopTenRplyMsg list(frame.get());
    ASSERT_TRUE(list.QelDecode());
    EXPECT_EQ(list.DestThreadId, 41);
    EXPECT_EQ(list.Sym, ">ACT");
    EXPECT_EQ(list.SymList.size(), 25u);
    // The same request object is sent again with another code; the other fields keep their values.
    top.Sym = "NYSE";
    ASSERT_TRUE(worker.SendMsg(&top));
    frame = Wait(MsgTypes::TopTenRplyMsg);
    ASSERT_TRUE(frame);
    CTopTenRplyMsg unknown(frame.get());
    ASSERT_TRUE(unknown.QelDecode());
    EXPECT_EQ(unknown.Sym, "NYSE");
    EXPECT_TRUE(unknown.SymList.empty());

    // A movers list by its code: ranked, named, each item with its feed,
    // volume and primary exchange; an unknown code gets an empty list.
    CRnfRqstMsg rnf;
    rnf.Sym = ">ACT";
    ASSERT_TRUE(worker.SendMsg(&rnf));
    frame = Wait(MsgTypes::RnfRplyMsg);
    ASSERT_TRUE(frame);
    CRnfRplyMsg movers(frame.get());
    ASSERT_TRUE(movers.QelDecode());
    EXPECT_EQ(movers.Sym, ">ACT");
    ASSERT_GT(movers.GetRnfItemCount(), 0);
    // The most active first.
    int previous = movers.GetFirstRnfItem()->Vol;
    for (CRnfItem* item = movers.GetFirstRnfItem(); item; item = movers.GetNextRnfItem()) {
        EXPECT_LE(item->Vol, previous);
        previous = item->Vol;
        EXPECT_NE(item->Code, 126);
        EXPECT_GE(item->Vol, 10);
        EXPECT_FALSE(item->Primary.IsEmpty());
    }
    rnf.Sym = ">ACTO";
    ASSERT_TRUE(worker.SendMsg(&rnf));
    frame = Wait(MsgTypes::RnfRplyMsg);
    ASSERT_TRUE(frame);
    CRnfRplyMsg options(frame.get());
    ASSERT_TRUE(options.QelDecode());
    ASSERT_GT(options.GetRnfItemCount(), 0);
    EXPECT_FALSE(options.GetFirstRnfItem()->Text2.IsEmpty()) << "an option names its underlying";
    rnf.Sym = "NYSE";
    ASSERT_TRUE(worker.SendMsg(&rnf));
    frame = Wait(MsgTypes::RnfRplyMsg);
    ASSERT_TRUE(frame);
    CRnfRplyMsg none(frame.get());
    ASSERT_TRUE(none.QelDecode());
    EXPECT_EQ(none.GetRnfItemCount(), 0);
}

// Works on the market object directly, with no server or link, and with a clock that stands still.
TEST(MarketData, TheDemoDayListsEveryInstrumentAndASpreadWithTwoLegs)
{
    CPeerMarket market(CMarketData::Default(), 1, [] { return std::time_t{1704465000}; });
    market.AddDemoDay("DEMO1");
    for (char instrument : {'E', 'F', 'O', 'X'})
        EXPECT_FALSE(market.Orders(instrument, 0, 100).empty()) << instrument;
    int parents = 0, legs = 0;
    for (const COrderUpdateItem* order : market.Orders('O', 0, 100)) {
        // The batch id ties the spread's orders together; the day's other option orders are passed
        // over.
        if (order->BatchId != "DEMO-SPREAD")
            continue;
        // The flag 0x08 marks the order for the spread as a whole and 0x10 one of its legs, so the
        // two counts give the shape of the spread.
        parents += (order->OrderFlags2 & 0x08) != 0 ? 1 : 0;
        legs += (order->OrderFlags2 & 0x10) != 0 ? 1 : 0;
        EXPECT_GT(order->LvsQty, 0) << "the spread is open";
    }
    EXPECT_EQ(parents, 1);
    EXPECT_EQ(legs, 2);
    // Every execution of the day is in the account's position of its
    // symbol, at a price of the symbol's market.
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        SCOPED_TRACE(instrument);
        const std::vector<const CTradeUpdateItem*> trades = market.Trades(instrument, 0, 100);
        // Two trades per instrument; the comparisons of front and back below rely on there being
        // exactly two.
        ASSERT_EQ(trades.size(), 2u);
        for (const CTradeUpdateItem* trade : trades) {
            const CMarketSymbol* symbol = market.Data().FindSymbol(trade->Sym.GetString());
            ASSERT_NE(symbol, nullptr) << trade->Sym.GetString();
            // Within 5 percent of the symbol's price: for a price of 100, from 95 to 105.
            EXPECT_NEAR(trade->ExecPrice, symbol->Price, symbol->Price * 0.05);
        }
        // Account and symbol come from the first trade. The sum can match both quantities only if
        // the second trade was booked to the same account and symbol, and if the shares were
        // bought.
        int held = 0;
        for (const CPositionItem* p : market.Positions(trades.front()->Acct.GetString(), 0, 100))
            if (p->Sym == trades.front()->Sym)
                held += p->SharesBot;
        EXPECT_EQ(held, trades.front()->Qty + trades.back()->Qty);
        // Two trades of the day, not one listed twice: they differ in time.
        EXPECT_NE(trades.front()->TradeTime, trades.back()->TradeTime);
    }
}
