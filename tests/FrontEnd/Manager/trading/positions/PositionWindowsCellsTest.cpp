// The columns the two position windows share read alike: the same position
// and quote give the same text in the position summary and in the global
// position summary, whatever the quote's state.
#include "GlobalPsFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"

#include <cmath>
#include <limits>

namespace {

using pstest::GlobalPsTest;

// Both windows open on the cache, the global one's first account expanded;
// the rows of one position in each.
class BothWindows : public GlobalPsTest {
protected:
    bool OpenBoth(const CPosRowKey& key)
    {
        CPositionSummaryFrame* summary = Open();
        if (summary == nullptr)
            return false;
        own = &ViewOf(summary);
        global = &GViewOf(OpenGlobal());
        global->ToggleAccount(0);
        ownRow = own->FindRow(key);
        globalRow = global->FindPositionRow(key);
        return ownRow != nullptr && globalRow != nullptr;
    }
    CPositionSummaryView* own = nullptr;
    CGlobalPsView* global = nullptr;
    const CPosRow* ownRow = nullptr;
    const CPosRow* globalRow = nullptr;
};

// A shared column: its id in the position summary, its list position in
// the global window.
struct SharedColumn {
    const char* name;
    int summaryId;
    int globalPosition;
};
const SharedColumn Shared[] = {
    {"Sym", 0, 6},         {"Pos", 4, 7},        {"Last", 12, 9},       {"Description", 64, 5},
    {"Strike", 59, 14},    {"Expiration", 57, 15}, {"C/P", 60, 17},     {"Underlying", 58, 18},
};

TEST_F(BothWindows, SharedColumnsReadAlikeInBothWindows)
{
    Account("A1");
    Position("A1", "IBM C100", -1200);
    CQuoteInfo& quote = Quote("IBM C100");
    quote.QuoteUsable = true;
    quote.LastPrice = 3.25;
    quote.LastTick = 'U';
    quote.Instrument = 'O';
    quote.ExchangeId = 127;
    quote.Description = _T("IBM Jan 100 Call");
    qel::quote::ExpireDate(quote) = "20240119";
    qel::quote::Underlying(quote) = "IBM";
    qel::quote::StrikePrice(quote) = 100;
    qel::quote::PutCall(quote) = 'C';
    ASSERT_TRUE(OpenBoth(CPosRowKey::ForPosition(_T("IBM C100"), _T("A1"), 'E')));
    ASSERT_EQ(ownRow->QuoteRecord, &quote);
    ASSERT_EQ(globalRow->QuoteRecord, &quote);

    // The quote's states, one after the other; every shared column reads
    // the same in both windows in each.
    struct State {
        const char* name;
        void (*apply)(CQuoteInfo&, CGlobal&);
    };
    const State states[] = {
        {"an option quote after an up tick", [](CQuoteInfo&, CGlobal&) {}},
        {"a down tick", [](CQuoteInfo& q, CGlobal&) { q.LastTick = 'D'; }},
        {"ticks not shown", [](CQuoteInfo&, CGlobal& g) { g.Settings.ShowLastTick = false; }},
        {"an equity quote", [](CQuoteInfo& q, CGlobal&) { q.Instrument = 'E'; }},
        {"an exchange the station may not see", [](CQuoteInfo& q, CGlobal&) {
             q.Instrument = 'O';
             q.ExchangeId = 5;
         }},
        {"no quote", [](CQuoteInfo& q, CGlobal&) {
             q.ExchangeId = 127;
             q.QuoteUsable = false;
             q.LastPrice = -1;
         }},
    };
    for (const State& state : states) {
        state.apply(quote, Global);
        for (const SharedColumn& column : Shared)
            EXPECT_EQ(own->GetCellText(ownRow, column.summaryId + 1),
                      global->GetCellText(globalRow, column.globalPosition))
                << column.name << " with " << state.name;
    }
    // Spot checks that the texts are the columns' own.
    EXPECT_EQ(global->GetCellText(globalRow, 7), _T("(1,200)"));
    EXPECT_EQ(global->GetCellText(globalRow, 5), _T("IBM Jan 100 Call"));
    EXPECT_TRUE(global->GetCellText(globalRow, 9).IsEmpty()); // no quote
    // An option quote that has not named its side yet: no character at
    // all in "C/P", not a NUL.
    quote.QuoteUsable = true;
    quote.Instrument = 'O';
    qel::quote::PutCall(quote) = 0;
    EXPECT_EQ(global->GetCellText(globalRow, 17).GetLength(), 0);
    EXPECT_EQ(own->GetCellText(ownRow, 60 + 1).GetLength(), 0);
}

TEST_F(BothWindows, AnAmountNotKnownYetShowsNoTextInEitherWindow)
{
    Account("A1");
    CPositionItemEx& ibm = Position("A1", "IBM", 10);
    ibm.Real = std::numeric_limits<double>::quiet_NaN();
    ibm.ValueNc = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(OpenBoth(CPosRowKey::ForPosition(_T("IBM"), _T("A1"), 'E')));
    EXPECT_TRUE(own->GetCellText(ownRow, 6 + 1).IsEmpty()); // "$Real"
    EXPECT_TRUE(global->GetCellText(globalRow, 11).IsEmpty()); // "Loc Cur Val"
    ibm.Real = 1234.5;
    EXPECT_EQ(own->GetCellText(ownRow, 6 + 1), _T("1,234.50"));
}

} // namespace
