// The contract texts and choices without a window: expiration and strike
// texts, the root of a non-standard contract, the distinct maturities and
// the strike chosen when the remembered one is gone.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeContract.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/QuoteItem.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace qel::optionsoe;

// These checks call the text helpers directly, with no window or session, and compare whole
// strings, so a change in spacing or decimals fails here.
TEST(OptionsOeContract, ExpirationStrikeAndCallPutTexts)
{
    // The locale is process-wide; setting it here keeps the expected "Jan" independent of whatever
    // ran earlier.
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(ExpirationText(_T("20270115")), CString(_T("Jan 15, 27")));
    // Seven digits, letters in the month and month 13 each give an empty text rather than a
    // partial date.
    EXPECT_TRUE(ExpirationText(_T("2027011")).IsEmpty());
    EXPECT_TRUE(ExpirationText(_T("2027AB15")).IsEmpty());
    EXPECT_TRUE(ExpirationText(_T("20271315")).IsEmpty());
    EXPECT_EQ(StrikeText(470, _T("SPY"), _T("SPY")), CString(_T("470.00")));
    EXPECT_EQ(StrikeText(12.5, _T("SPY7"), _T("SPY")), CString(_T("12.50 (SPY7)"))) << "a non-standard root";
    EXPECT_EQ(CallPutText('C'), CString(_T("CALL")));
    EXPECT_EQ(CallPutText('P'), CString(_T("PUT")));
    // A zero put/call code reads as PUT, not as an empty text.
    EXPECT_EQ(CallPutText(0), CString(_T("PUT")));
    CString strike, root;
    ParseStrikeText(_T("12.50 (SPY7)"), strike, root);
    EXPECT_EQ(strike, CString(_T("12.50")));
    EXPECT_EQ(root, CString(_T("SPY7")));
    // root still holds "SPY7" from the call above, so the empty result shows that the parse clears
    // it.
    ParseStrikeText(_T("470.00"), strike, root);
    EXPECT_EQ(strike, CString(_T("470.00")));
    EXPECT_TRUE(root.IsEmpty());
    ParseStrikeText(_T("(X"), strike, root);
    EXPECT_EQ(strike, CString(_T("(X"))) << "a parenthesis at the start is no root";

    CQuoteItem record;
    record.Sym = "SPY7270115C12.5";
    qel::quote::Underlying(record) = "SPY";
    qel::quote::ExpireDate(record) = "20270115";
    qel::quote::StrikePrice(record) = 12.5;
    qel::quote::PutCall(record) = 'C';
    const ContractTexts texts = TextsOf(record);
    // The root comes out as the underlying "SPY" although Sym begins with "SPY7", and the strike
    // carries no suffix.
    EXPECT_EQ(texts.Root, CString(_T("SPY")));
    EXPECT_EQ(texts.Strike, CString(_T("12.50")));
    EXPECT_EQ(texts.CallPut, CString(_T("CALL")));
}

TEST(OptionsOeContract, MaturitiesAreDistinctInNumericOrder)
{
    std::vector<CString> maturities;
    for (const wchar_t* m : {L"20270219", L"20270115", L"20270219", L"20261218", L"20270115"})
        AddMaturity(maturities, m);
    // Five additions with two repeats leave three; the assert also guards the indexing below.
    ASSERT_EQ(maturities.size(), 3u);
    EXPECT_EQ(maturities[0], CString(_T("20261218")));
    EXPECT_EQ(maturities[2], CString(_T("20270219")));
}

TEST(OptionsOeContract, TheStrikeChosenWhenNoneIsRemembered)
{
    const std::vector<CString> strikes = {_T("460.00"), _T("465.00"), _T("470.00"), _T("475.00"), _T("480.00")};
    // chosen is an index into strikes: 470.30 is 0.30 from 470.00 and 4.70 from 475.00, giving 2.
    struct Case {
        bool known;
        double last;
        int chosen;
    } cases[] = {
        {true, 470.30, 2},
        {true, 467.50, 1},  // a tie: the lower strike
        {true, 0, 0},       // no last: the lowest
        {false, 470.30, 2}, // not cached: the middle
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultStrike(strikes, c.known, c.last), c.chosen) << c.known << " " << c.last;
    // Without a known last NearestStrike reports -1; the middle is DefaultStrike's fallback.
    EXPECT_EQ(NearestStrike(strikes, false, 470), -1);
    // An empty list has no valid index, so the result must be checked before use.
    EXPECT_EQ(DefaultStrike({}, true, 470), -1);
    // With an even count the middle is the upper one: 2 / 2 = 1.
    EXPECT_EQ(DefaultStrike({_T("1.00"), _T("2.00")}, false, 0), 1);
}

} // namespace
