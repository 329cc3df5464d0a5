#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "FilterRowsTestSupport.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/RowFilters.h"

namespace {

using filtertest::Condition;
using filtertest::ListOf;
using K = CFilterItem;

template <class Filter> void Set(Filter& filter, int key, const CFilterItem& condition)
{
    filter.SetCondition(key, std::make_unique<CFilterItem>(condition));
}

TEST(RowMatch, AccountListColumns)
{
    using filtertest::AlRow;
    AlRow plain;
    plain.Numbers[8] = 1.0;
    AlRow scheduled = plain;
    scheduled.Sched = L"SCHED1";
    AlRow equity;
    equity.Instrument = L"Equity";
    AlRow options;
    options.Instrument = L"Options";
    AlRow strict;
    strict.ShortEnf = 2;
    strict.LongEnf = 7;
    AlRow cop;
    cop.Flags[13] = true;
    cop.Flags[12] = true;
    AlRow action;
    action.Word = 0x40000;
    action.MaxLossAction = L"Liquidate";
    action.MinBalAction = L"Close Only";
    AlRow principal;
    principal.Type = L'P';
    principal.Texts[0] = L"ACC1";

    struct Case { const char* what; int key; CFilterItem condition; const AlRow* row; bool want; };
    const Case cases[] = {
        {"$Rate tested without a schedule",       8, Condition(K::KindNumber, K::OpEqual, 0.5), &plain, false},
        {"$Rate passes with a CommSched",         8, Condition(K::KindNumber, K::OpEqual, 0.5), &scheduled, true},
        {"ECNF passes with a CommSched",          12, Condition(K::KindText, 1, 0, L"Y"), &scheduled, true},
        {"ECNF 'Y' from the flag",                12, Condition(K::KindText, 1, 0, L"Y"), &cop, true},
        {"COP 'Y' from the flag",                 13, Condition(K::KindText, 1, 0, L"Y"), &cop, true},
        {"HTBX empty without the flag",           16, Condition(K::KindText, 1, 0, L"Y"), &cop, false},
        {"'Equity/Options' takes Equity",         30, ListOf({L"Equity/Options"}), &equity, true},
        {"'Equity' no longer does",               30, ListOf({L"Equity"}), &equity, false},
        {"Options stays Options",                 30, ListOf({L"Options"}), &options, true},
        {"short sale enforcement 2 is Strict",    7, ListOf({L"Strict"}), &strict, true},
        {"an unknown mode is empty",              19, Condition(K::KindText, 1, 0, L""), &strict, true},
        {"max-loss action with its flag bit",     35, Condition(K::KindText, 1, 0, L"Liq*"), &action, true},
        {"min-balance action without its bit",    37, Condition(K::KindText, 1, 0, L""), &action, true},
        {"account type code as its text",         4, ListOf({L"Principal"}), &principal, true},
        {"a text column, case ignored",           0, Condition(K::KindText, 1, 0, L"acc*"), &principal, true},
        {"SSS gives an empty text",               20, Condition(K::KindText, 1, 0, L"X"), &principal, false},
        {"a key beyond the table is passed over", 60, Condition(K::KindText, 1, 0, L"X"), &principal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlFilter filter;
        Set(filter, c.key, c.condition);
        EXPECT_EQ(filter.MatchRow(*c.row), c.want);
    }
    CAlFilter none;
    EXPECT_TRUE(none.MatchRow(plain)) << "no conditions take every account";
}

TEST(RowMatch, MainViewStoresTheResultInTheRow)
{
    using filtertest::WvRow;
    CWvFilter filter;
    Set(filter, 34, Condition(K::KindText, 1, 0, L"Disabled*"));
    Set(filter, 3, Condition(K::KindNumber, K::OpGreater, 0));
    struct Case { const char* what; const wchar_t* status; double netQty; bool want; };
    const Case cases[] = {
        {"disabled",            L"Disabled", 10, true},
        {"disabled for delete", L"Disabled/delete", 10, true},
        {"enabled",             L"Enabled", 10, false},
        {"the second condition fails", L"Disabled", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WvRow row;
        row.Texts[34] = c.status;
        row.Numbers[3] = c.netQty;
        EXPECT_EQ(filter.MatchRow(row), c.want);
        EXPECT_EQ(row.Visible, c.want ? 1 : 0);
    }
}

TEST(RowMatch, GlobalPositionColumns)
{
    using filtertest::GlobalPsRow;
    GlobalPsRow call;
    call.CallPut = L'C';
    call.Expiry = L"20240216";
    call.Sym = L"IBM  240216C00180000";
    call.Under = L"IBM";
    GlobalPsRow lowerCall = call;
    lowerCall.CallPut = L'c';
    GlobalPsRow late = call;
    late.Expiry = L"20240315";
    GlobalPsRow noDetails;
    noDetails.Details = false;
    noDetails.Sym = L"MSFT";
    noDetails.Under = L"MSFT"; // not read without details
    GlobalPsRow noPosition = call;
    noPosition.Position = false;
    GlobalPsRow exempt = late;
    exempt.Exempt = true;

    struct Case { const char* what; int key; CFilterItem condition; const GlobalPsRow* row; bool want; };
    const Case cases[] = {
        {"C/P 'C' takes a call",                    17, Condition(K::KindText, 1, 0, L"C"), &call, true},
        {"C/P 'C' ignores case",                    17, Condition(K::KindText, 1, 0, L"C"), &lowerCall, true},
        {"expiring before 1 March",                 15, Condition(K::KindDate, K::OpLess, 0, L"", L"20240301"), &call, true},
        {"expiring after it",                       15, Condition(K::KindDate, K::OpLess, 0, L"", L"20240301"), &late, false},
        {"no details: an empty date sorts first",   15, Condition(K::KindDate, K::OpLess, 0, L"", L"20240301"), &noDetails, true},
        {"Sym respects case",                       6, Condition(K::KindText, 1, 0, L"msft"), &noDetails, false},
        {"Sym list",                                6, ListOf({L"MSFT"}), &noDetails, true},
        {"Underlying with case",                    18, Condition(K::KindText, 1, 0, L"ibm"), &call, false},
        {"Underlying without details is empty",     18, Condition(K::KindText, 1, 0, L""), &noDetails, true},
        {"Inst Code takes no part",                 4, ListOf({L"X"}), &call, true},
        {"without a position every row fails",      17, Condition(K::KindText, 1, 0, L"*"), &noPosition, false},
        {"an exempt row is not tested",             15, Condition(K::KindDate, K::OpLess, 0, L"", L"20240301"), &exempt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGlobalPsFilter filter;
        Set(filter, c.key, c.condition);
        GlobalPsRow row = *c.row;
        EXPECT_EQ(filter.MatchRow(row), c.want);
        EXPECT_EQ(row.Visible, c.want ? 1 : 0);
    }
    CGlobalPsFilter none;
    EXPECT_FALSE(none.MatchRow(noPosition)) << "also with no conditions";
}

TEST(RowMatch, ImbalanceColumnsCompareAbsoluteImbalances)
{
    CImbMonFilter filter;
    Set(filter, 3, Condition(K::KindNumber, K::OpGreaterEqual, 1000));
    Set(filter, 2, ListOf({L"NYSE", L"ARCA"}));
    struct Case { const char* what; double imbalance; const wchar_t* exchange; bool want; };
    const Case cases[] = {
        {"a sell imbalance of 1500", -1500, L"NYSE", true},
        {"a buy imbalance of 1500",   1500, L"ARCA", true},
        {"999 is below",               -999, L"NYSE", false},
        {"another exchange",           1500, L"NSDQ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filtertest::ImbRow row;
        row.Cur = c.imbalance;
        row.Exch = c.exchange;
        EXPECT_EQ(filter.MatchRow(row), c.want);
    }
}

TEST(RowMatch, LocateSymbolRuleAndExemptOrders)
{
    using filtertest::LmRow;
    LmRow equity;
    equity.Sym = L"IBM";
    LmRow option;
    option.Instrument = L'O';
    option.Sym = L"IBM  240216C00180000";
    option.Under = L"IBM";
    LmRow other;
    other.Sym = L"MSFT";
    LmRow exempt = other;
    exempt.Flags2 = 0x10;
    LmRow noOrder = equity;
    noOrder.Order = false;
    LmRow timed = equity;
    timed.Time = L"20240105093000";

    struct Case { const char* what; int key; CFilterItem condition; const LmRow* row; bool want; };
    const Case cases[] = {
        {"'IBM@' takes the equity order",           2, Condition(K::KindText, 1, 0, L"IBM@"), &equity, true},
        {"'IBM@' takes the option on IBM",          2, Condition(K::KindText, 1, 0, L"IBM@"), &option, true},
        {"'IBM@' refuses MSFT",                     2, Condition(K::KindText, 1, 0, L"IBM@"), &other, false},
        {"'ibm@' respects case",                    2, Condition(K::KindText, 1, 0, L"ibm@"), &equity, false},
        {"'ibm@' on the option too",                2, Condition(K::KindText, 1, 0, L"ibm@"), &option, false},
        {"without '@' the symbol itself",           2, Condition(K::KindText, 1, 0, L"IBM"), &option, false},
        {"a list of symbols",                       2, ListOf({L"IBM"}), &equity, true},
        {"'@' first is no underlying rule",         2, Condition(K::KindText, 1, 0, L"@IBM"), &equity, false},
        {"time without the date",                   0, Condition(K::KindTime, K::OpEqual, 0, L"", L"", L"093000"), &timed, true},
        {"an exempt order passes",                  2, Condition(K::KindText, 1, 0, L"IBM@"), &exempt, true},
        {"a row without an order fails",            2, Condition(K::KindText, 1, 0, L"IBM@"), &noOrder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLmFilter filter;
        Set(filter, c.key, c.condition);
        LmRow row = *c.row;
        EXPECT_EQ(filter.MatchRow(row), c.want);
        EXPECT_EQ(row.Visible, c.want ? 1 : 0);
    }
}

} // namespace
