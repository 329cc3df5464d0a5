/*
 * Drives CQuoteInfo records through their whole life: built from a snapshot, merged with a later
 * snapshot, changed by update messages, and asked for descriptions and dividend dates. The tables
 * pair a fill step, which shapes the input, with a check step, which reads the record made from
 * it, and every case gets a fresh record. CTestQuoteContext stands in for settings, clocks and
 * lookups; the record keeps using it after construction, so it has to be set up first and outlive
 * the record. Local time matters too: the update table and the calendar test fix the time zone
 * before they work with dates or clock texts.
 */
#include "FrontEnd/Manager/core/base/QuoteInfo.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"

#include "QuoteTestContext.h"

#include "../../../../LocalZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using namespace qel::quote;

// Sets only the symbol and the instrument. A price counts only once its bit is set in Valid1 or
// Valid2, so a case that fills a price must set the bit as well.
CQuoteItem Snapshot(const char* sym, char instrument = 'E')
{
    CQuoteItem item;
    item.Sym = sym;
    item.Instrument = instrument;
    return item;
}

// A record made from one snapshot, as the quote reply store makes it.
std::unique_ptr<CQuoteInfo> FromReply(const CQuoteItem& item, CTestQuoteContext& context, int specialInst = 0)
{
    // The reply lives only until this function returns, so a record can read it during
    // construction but must not hold on to it.
    CQuoteRplyMsg reply;
    reply.SpecialInst = specialInst;
    return std::make_unique<CQuoteInfo>(item, reply, nullptr, &context);
}

TEST(QuoteSnapshot, Table)
{
    CTestQuoteContext context;
    // A fixed today makes the days to expiry a constant, whatever day the test runs on.
    context.Today = DateTextMidnight("20260601");

    struct Case {
        const char* what;
        std::function<void(CQuoteItem&)> fill;
        std::function<void(const CQuoteInfo&)> check;
        // Left out by the cases that don't depend on it; it is copied into the settings before the
        // record is built.
        bool prePostTrades = true;
    };
    const Case cases[] = {
        {"close only: the close is the last, no change",
         [](CQuoteItem& q) {
             q.ClosePrice = 50;
             q.Valid1 = CQuoteItem::CloseValid;
         },
         [](const CQuoteInfo& r) {
             // With no trade in the snapshot the close of 50 becomes both last and tick price, so
             // last minus close is 0.
             EXPECT_EQ(r.LastPrice, 50);
             EXPECT_EQ(r.Change, 0);
             EXPECT_EQ(r.TickPrice, 50);
             EXPECT_EQ(r.BidPrice, 0) << "absent prices clamp to 0";
             EXPECT_EQ(r.CumVolume, 0);
         }},
        {"an ask of 99999 is no ask",
         [](CQuoteItem& q) {
             q.BidPrice = 10;
             q.AskPrice = 99999;
             q.Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
         },
         [](const CQuoteInfo& r) {
             // The ask is stored as 0, and the mid is still worked out from both sides: (10 + 0) /
             // 2 = 5.
             EXPECT_EQ(r.AskPrice, 0);
             EXPECT_EQ(r.Mid, 5);
         }},
        {"an extended-hours trade with PrePostTrades off sets the tick price only",
         [](CQuoteItem& q) {
             q.LastPrice = 20;
             q.ClosePrice = 19;
             q.ExtLastPrice = 21;
             q.Valid1 = CQuoteItem::LastValid | CQuoteItem::CloseValid;
             q.Valid2 = CQuoteItem::ExtLastValid;
         },
         [](const CQuoteInfo& r) {
             // The regular trade at 20 stays the last and the change is measured from it, 20 - 19
             // = 1. Only the tick price follows the extended-hours trade to 21.
             EXPECT_EQ(r.LastPrice, 20);
             EXPECT_EQ(r.TickPrice, 21);
             EXPECT_DOUBLE_EQ(r.Change, 1);
         },
         false},
        {"an extended-hours trade with PrePostTrades on is the last",
         [](CQuoteItem& q) {
             q.LastPrice = 20;
             q.ExtLastPrice = 21;
             ExtLastSize(q) = 300;
             q.Valid1 = CQuoteItem::LastValid;
             q.Valid2 = CQuoteItem::ExtLastValid;
         },
         [](const CQuoteInfo& r) {
             EXPECT_EQ(r.LastPrice, 21);
             EXPECT_EQ(r.LastSize, 300);
         }},
        {"option contract defaults",
         [](CQuoteItem& q) {
             q.Instrument = 'O';
             Underlying(q) = "XYZ";
         },
         [](const CQuoteInfo& r) {
             // Neither contract size nor expiry is filled in: the size falls back to 100 shares
             // and the expiry to a text of nines, which must not be counted as a date.
             EXPECT_EQ(SharesPerContract(r), 100);
             EXPECT_EQ(r.Multiplier, 100.0);
             EXPECT_EQ(r.ContractSize, 100);
             EXPECT_EQ(ExpireDate(r), "99999999");
             EXPECT_EQ(r.DaysToExpire, 0) << "99999999 is no date";
         }},
        {"an option's days to expiry count today",
         [](CQuoteItem& q) {
             q.Instrument = 'O';
             ExpireDate(q) = "20260610";
         },
         [](const CQuoteInfo& r) { EXPECT_EQ(r.DaysToExpire, 10); }},
        {"an equity's contract is one share; a futures product sets the multiplier",
         [](CQuoteItem& q) {},
         [](const CQuoteInfo& r) {
             EXPECT_EQ(SharesPerContract(r), 1);
             EXPECT_EQ(r.Multiplier, 1.0);
             EXPECT_EQ(r.ContractSize, 1);
         }},
        {"figures of the snapshot",
         [](CQuoteItem& q) {
             q.LastPrice = 11;
             q.ClosePrice = 10;
             q.OpenPrice = 10.5;
             q.HighPrice = 12;
             q.LowPrice = 9;
             q.CumVolume = 1000;
             q.TradedValue = 10500;
             q.SharesOutstanding = 2000;
             q.DivFreq = 4;
             q.DivAmt = 0.25;
             // Sets the low seven presence bits of Valid1 in one go, so the prices above all count
             // as present.
             q.Valid1 = 0x7F;
             q.Valid2 = FundamentalsValid | TradedValueValid;
             q.ExchangeId = 5;
         },
         [](const CQuoteInfo& r) {
             // Last 11 against close 10 is 10 percent. The gap is open minus close, 10.5 - 10, and
             // the VWAP is traded value over volume, 10500 / 1000.
             EXPECT_DOUBLE_EQ(r.PctChange, 10);
             EXPECT_DOUBLE_EQ(r.GapChange, 0.5);
             EXPECT_DOUBLE_EQ(r.Vwap, 10.5);
             // Valued at the close of 10, not the last of 11, with the share count taken in
             // thousands: 2000 * 1000 * 10 = 20,000,000.
             EXPECT_DOUBLE_EQ(r.MarketCap, 2000 * 10 * 1000.0);
             // Four payments of 0.25 make 1 a year, which is 10 percent of the close of 10.
             // Against the last of 11 it would be about 9.09.
             EXPECT_DOUBLE_EQ(r.Yield, 10);
             // Both changes run from the reference price to the last: 11 - 10.5 = 0.5 for the open
             // and 11 - 12 = -1 for the high.
             EXPECT_DOUBLE_EQ(r.OpenChange, 0.5);
             EXPECT_DOUBLE_EQ(r.HighChange, -1);
             // Exchange 5 is the context's EntitledExchange, which grants the first access flag
             // but not the second.
             EXPECT_TRUE(r.ExchangeEntitled);
             EXPECT_FALSE(r.ExchangeEntitled2);
             EXPECT_TRUE(r.QuoteUsable);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before FromReply, because the record applies the setting while it takes in the
        // snapshot.
        context.Settings.PrePostTrades = c.prePostTrades;
        CQuoteItem item = Snapshot("ACME");
        c.fill(item);
        // The temporary record lives until the end of this statement, so the check may use its
        // reference but not store it.
        c.check(*FromReply(item, context));
    }
}

TEST(QuoteSnapshot, ALaterSnapshotKeepsWhatItDoesNotCarry)
{
    CTestQuoteContext context;
    CQuoteItem first = Snapshot("ACME");
    first.BidPrice = 10;
    first.Valid1 = CQuoteItem::BidValid;
    // The HTML entity comes out as a doubled ampersand, in the company name and in the description
    // alike.
    CompanyName(first) = "AT&AMP;T";
    auto record = FromReply(first, context, 2);
    EXPECT_FALSE(record->QuoteUsable) << "SpecialInst 2: not for valuing positions";
    EXPECT_EQ(CompanyName(*record), "AT&&T");
    EXPECT_STREQ(record->Description, L"AT&&T");

    CQuoteItem later = Snapshot("ACME");
    later.AskPrice = 10.2;
    // Only the ask is marked present. The merge has to go by the bits: copying the whole item
    // would wipe the bid of 10 and the company name.
    later.Valid1 = CQuoteItem::AskValid;
    record->MergeItem(later);
    EXPECT_EQ(record->BidPrice, 10);
    EXPECT_EQ(record->AskPrice, 10.2);
    EXPECT_EQ(CompanyName(*record), "AT&&T");
    EXPECT_EQ(record->Valid1, CQuoteItem::BidValid | CQuoteItem::AskValid) << "presence bits only grow";
}

// A record after a snapshot of last 10 (close 9, high 11, low 9.5, open 0:
// no trade yet today).
std::unique_ptr<CQuoteInfo> Traded(CTestQuoteContext& context)
{
    CQuoteItem item = Snapshot("ACME");
    item.LastPrice = 10;
    item.LastTick = 'U';
    item.ClosePrice = 9;
    item.HighPrice = 11;
    item.LowPrice = 9.5;
    item.BidPrice = 9.9;
    item.AskPrice = 10.1;
    item.CumVolume = 100;
    item.TradedValue = 1000;
    item.Valid1 = CQuoteItem::LastValid | CQuoteItem::CloseValid | CQuoteItem::HighValid | CQuoteItem::LowValid |
                  CQuoteItem::BidValid | CQuoteItem::AskValid;
    return FromReply(item, context);
}

// Builds a message for the record that Traded makes. The default last of -1 is for messages whose
// flags announce no trade.
CQuoteMsg Update(BYTE flags, double last = -1)
{
    CQuoteMsg msg;
    msg.Sym = "ACME";
    msg.Valid1 = flags;
    msg.LastPrice = last;
    // With L1OddLotTrades off a trade without this bit doesn't touch the last price, so the trade
    // cases depend on it.
    msg.TradeFlags = 0x02; // a round lot
    msg.UpdateTime = "101500";
    return msg;
}

TEST(QuoteUpdate, Table)
{
    CTestQuoteContext context;
    context.Settings.L1OddLotTrades = false;
    struct Case {
        const char* what;
        std::function<void(CQuoteMsg&)> fill;
        // The check gets the message as well as the record, because ApplyQuoteMsg writes its
        // decisions back into the message.
        std::function<void(const CQuoteInfo&, const CQuoteMsg&)> check;
    };
    const Case cases[] = {
        {"a trade at the same price with tick '?' keeps the record's tick",
         [](CQuoteMsg& m) { m = Update(CQuoteMsg::LastValid, 10); },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             EXPECT_EQ(r.LastTick, 'U');
             EXPECT_EQ(m.LastTick, 'U') << "the message learns the decided tick";
         }},
        {"a lower trade ticks down; change against the close",
         [](CQuoteMsg& m) { m = Update(CQuoteMsg::LastValid, 9.9); },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             // 9.9 is below the stored 10, hence 'D'. The change is still taken from the close:
             // 9.9 - 9 = 0.9, or 10 percent.
             EXPECT_EQ(r.LastTick, 'D');
             EXPECT_NEAR(r.Change, 0.9, 1e-12);
             EXPECT_NEAR(r.PctChange, 10, 1e-9);
         }},
        {"the first trade of the day opens",
         [](CQuoteMsg& m) { m = Update(CQuoteMsg::LastValid, 10.2); },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // The record has no open yet, so this trade supplies it and the gap is 10.2 - 9 =
             // 1.2. The message arrived with LastValid alone and leaves with the open filled in
             // and flagged.
             EXPECT_EQ(r.OpenPrice, 10.2);
             EXPECT_NEAR(r.GapChange, 1.2, 1e-12);
             EXPECT_TRUE(m.Valid1 & CQuoteMsg::OpenValid);
             EXPECT_EQ(m.OpenPrice, 10.2);
         }},
        {"a lower high is ignored and its flag cleared",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::HighValid);
             m.HighPrice = 10.5;
         },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // 10.5 doesn't beat the stored 11. Clearing the flag tells later readers of the
             // message that there is no new high.
             EXPECT_EQ(r.HighPrice, 11);
             EXPECT_FALSE(m.Valid1 & CQuoteMsg::HighValid);
             EXPECT_DOUBLE_EQ(r.HighChange, -1) << "not recomputed";
         }},
        {"a higher low is ignored; a lower one taken",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::LowValid);
             m.LowPrice = 9.2;
         },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // 9.2 is under the stored 9.5, so it is taken, its flag stays set, and the change
             // from the low becomes 10 - 9.2 = 0.8.
             EXPECT_EQ(r.LowPrice, 9.2);
             EXPECT_TRUE(m.Valid1 & CQuoteMsg::LowValid);
             EXPECT_NEAR(r.LowChange, 0.8, 1e-12);
         }},
        {"VWAP from traded value and volume",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::TradedValueValid);
             m.TradedValue = 2100;
             m.CumVolume = 200;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_DOUBLE_EQ(r.Vwap, 10.5); }},
        {"an empty time is the server's",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::BidValid);
             m.BidPrice = 9.95;
             // The only case without a time of its own; the record then formats the context's
             // clock as local time and stores the text in the message too.
             m.UpdateTime.Empty();
         },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             EXPECT_EQ(m.UpdateTime, "093007");
             EXPECT_EQ(r.UpdateTime, "093007");
             EXPECT_EQ(r.BidTick, 'U');
         }},
        {"an ask of 99999 is no ask; the spread goes negative by the bid",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::AskValid);
             m.AskPrice = 99999;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_EQ(r.AskPrice, 0);
             // The missing ask counts as 0, so the spread is 0 - 9.9.
             EXPECT_DOUBLE_EQ(r.Spread, -9.9);
         }},
        {"an odd lot with L1OddLotTrades off leaves the last trade",
         [](CQuoteMsg& m) {
             m = Update(CQuoteMsg::LastValid, 12);
             // Takes away the round-lot bit that Update set, so the trade of 5 at 12 must change
             // neither price nor size.
             m.TradeFlags = 0;
             m.LastSize = 5;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_EQ(r.LastPrice, 10);
             EXPECT_EQ(r.LastSize, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* tz = std::getenv("TZ");
        // Copied at once, because setenv may change or free the text that getenv points to.
        // Afterwards tz itself serves only to tell whether the variable was set.
        const std::string savedTz = tz ? tz : "";
        setenv("TZ", "UTC", 1);
        tzset();
        context.Now = 1780047007; // 2026-05-29 09:30:07 UTC
        auto record = Traded(context);
        CQuoteMsg msg;
        c.fill(msg);
        record->ApplyQuoteMsg(msg);
        // Holds for every case, even where the update was ignored, such as the odd lot or the
        // lower high.
        EXPECT_TRUE(record->Updated);
        c.check(*record, msg);
        if (tz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps using UTC until tzset reads the restored variable. The checks are
        // EXPECTs, which don't leave the loop, so a failed one doesn't skip the restore.
        tzset();
    }
}

// --- Descriptions and dividend dates ------------------------------------------

TEST(QuoteDescription, OptionsAndFutures)
{
    CTestQuoteContext context;
    CQuoteItem option = Snapshot("XYZ  261218P00042500", 'O');
    Underlying(option) = "XYZ";
    ExpireDate(option) = "20261218";
    StrikePrice(option) = 42.5;
    PutCall(option) = 'P';
    option.Valid2 = StrikeValid;
    EXPECT_STREQ(FromReply(option, context)->Description, L"XYZ DEC-26 42.5 PUT");
    // The symbol text still reads as a 42.5 put, so the expected 150 CALL shows that the
    // description is built from the fields and not parsed from the symbol.
    PutCall(option) = 'C';
    StrikePrice(option) = 150;
    ExpireDate(option) = "20250117";
    EXPECT_STREQ(FromReply(option, context)->Description, L"XYZ JAN-25 150 CALL");

    // The year comes from this map and the month from the code letter in the symbol, here Z for
    // December.
    context.Years["/ESZ6"] = L"26";
    CQuoteItem future = Snapshot("/ESZ6", 'F');
    auto record = FromReply(future, context);
    EXPECT_STREQ(record->Description, L"E-mini (Dec-26)");
    EXPECT_EQ(record->Multiplier, 50);
    // In these nine characters n-6 is the Z and n-3 the H. The first leg's year comes from the
    // map, the second's from the final 27.
    context.Years["/ESZ26H27"] = L"26";
    context.Spreads.insert("/ESZ26H27");
    EXPECT_STREQ(FromReply(Snapshot("/ESZ26H27", 'F'), context)->Description, L"E-mini (Dec-26, Mar-27)")
        << "calendar spread: month codes at n-6 and n-3, then the last two characters";
    context.Years["/ESMCM"] = L"26";
    context.Suffixed.insert("/ESMCM");
    EXPECT_STREQ(FromReply(Snapshot("/ESMCM", 'F'), context)->Description, L"E-mini (Jun-26)")
        << "with an exchange suffix: the month code at n-3";
    EXPECT_STREQ(FromReply(Snapshot("/ESH7", 'F'), context)->Description, L"") << "no year known: left as it was";
}

using TimeZone = CLocalZone;

TEST(DividendDates, StepByTheCalendar)
{
    // Has to stand before the first DateTextMidnight. New York changes its clocks on 8 March and 1
    // November 2026, and the weekly and daily cases step across those dates.
    TimeZone zone("America/New_York");
    struct Case {
        const char* from;
        int perYear;
        const char* want;
    };
    // Up to 12 payments a year the step is 12 / perYear months, so 4 gives three months and 3
    // gives four. 52 steps seven days, 365 one day, and 0 stays put. Days must be stepped by the
    // calendar: 1 November 2026 lasts 25 hours, so midnight plus 24 hours would still be 1
    // November.
    const Case cases[] = {
        {"20270131", 12, "20270303"}, // 31 February normalised
        {"20270303", 12, "20270403"},
        {"20270115", 4, "20270415"},
        {"20271115", 4, "20280215"},  // into the next year
        {"20270115", 1, "20280115"},
        {"20270115", 2, "20270715"},
        {"20270115", 3, "20270515"},
        {"20270115", 6, "20270315"},
        {"20261029", 52, "20261105"}, // across the end of summer time: still a week
        {"20260305", 52, "20260312"}, // and across its start
        {"20261031", 365, "20261101"},
        {"20261101", 365, "20261102"},
        {"20270115", 0, "20270115"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(NextDividendDate(DateTextMidnight(c.from), c.perYear), c.want) << c.perYear;
    }
    // -1 is what mktime returns when it fails, and it yields an empty text instead of a date.
    EXPECT_EQ(NextDividendDate(-1, 4), "");
}

TEST(DividendDates, TheSnapshotFillsTheScheduleFromTheExDividendDate)
{
    CTestQuoteContext context;
    CQuoteItem item = Snapshot("ACME");
    item.ExDivDate = "20270115";
    item.DivFreq = 4;
    item.DivAmt = 0.5;
    item.Valid2 = FundamentalsValid;
    auto record = FromReply(item, context);
    // The first entry is the ex-dividend date itself, and a frequency of 4 puts the others three
    // months apart. The loop below indexes this array up to DividendCount, so the two must stay
    // the same length.
    const char* want[] = {"20270115", "20270415", "20270715", "20271015"};
    for (int i = 0; i < DividendCount; ++i) {
        EXPECT_EQ(DivDate(*record, i), want[i]);
        EXPECT_EQ(DivAmount(*record, i), 0.5);
    }
    item.DivFreq = 0;
    record = FromReply(item, context);
    for (int i = 0; i < DividendCount; ++i)
        EXPECT_EQ(DivDate(*record, i), "20270115") << "a frequency of 0 repeats the date";
}

} // namespace
