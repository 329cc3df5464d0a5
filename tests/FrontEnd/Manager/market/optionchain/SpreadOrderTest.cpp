/*
 * Pins down three parts of spread order handling: the identifier text built from the legs, the
 * price text resolved against implied prices, and the question asked before a limit far from the
 * market goes on. Each test walks a table of cases and uses SCOPED_TRACE to tell which row failed.
 * The question goes through a callback, so the test supplies the answer without a message box, and
 * the tolerances come from a CGlobal local to the test.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadOrder.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

namespace {

// HasQuote is set because a leg without a quote is left out of the identifier. The default
// maturity 20240119 appears there as 11924.
CSpreadLeg Leg(const wchar_t* symbol, const wchar_t* side, TCHAR putCall, double strike, const wchar_t* ratio = L"1",
               const wchar_t* maturity = L"20240119")
{
    CSpreadLeg leg;
    leg.Symbol = symbol;
    leg.Underlying = L"XYZ";
    leg.Side = side;
    leg.Ratio = ratio;
    leg.HasQuote = true;
    leg.PutCall = putCall;
    leg.Strike = strike;
    leg.Maturity = maturity;
    return leg;
}

// Takes the legs by value, so flipping the sides leaves the caller's copy alone. A side other than
// BUY turns into BUY.
CSpreadLegs Mirror(CSpreadLegs legs)
{
    for (CSpreadLeg& leg : legs)
        leg.Side = leg.Side == L"BUY" ? L"SELL" : L"BUY";
    return legs;
}

TEST(SpreadIdentifier, BuiltFromTheSortedLegsAndTheSameForTheMirror)
{
    CGlobal global;
    CSpreadLeg equity;
    equity.Symbol = L"XYZ";
    equity.Underlying = L"XYZ";
    equity.Side = L"BUY";
    equity.Ratio = L"100";
    equity.Equity = true;
    equity.HasQuote = true;
    // Strike 99 and an extra side letter would show in the identifier if this leg were counted.
    CSpreadLeg noQuote = Leg(L"AAA", L"BUY", 'C', 99);
    noQuote.HasQuote = false;
    struct Case {
        const char* what;
        int strategy;
        CSpreadLegs legs;
        const wchar_t* id;
    };
    // In the first row XYZ is the underlying, K the letter for 40913 and A1 the account. Maturity
    // 20240119 becomes 11924, the month without its leading zero, followed by C and the strikes 45
    // and 50. BS gives the sides in that order and SB their opposite. In the equity row E100 is
    // the stock with its ratio, and its side comes first although the leg is listed second.
    const Case cases[] = {
        {"the bought vertical of the example", 40913,
         {Leg(L"XYZ 240119C45", L"BUY", 'C', 45), Leg(L"XYZ 240119C50", L"SELL", 'C', 50)},
         L"XYZ_K_A1_11924C4550_BS_SB"},
        {"grid order does not matter", 40913,
         {Leg(L"XYZ 240119C50", L"SELL", 'C', 50), Leg(L"XYZ 240119C45", L"BUY", 'C', 45)},
         L"XYZ_K_A1_11924C4550_BS_SB"},
        {"ratio 2 is kept, a change back to 1 is not", 40905,
         {Leg(L"XYZ 1", L"BUY", 'c', 45), Leg(L"XYZ 2", L"SELL", 'C', 50, L"2"), Leg(L"XYZ 3", L"BUY", 'C', 55)},
         L"XYZ_B_A1_211924C455055_BSB_SBS"},
        {"the equity leg's E follows the prefix", 40908,
         {Leg(L"XYZ 240119C50", L"SELL", 'C', 50.5), equity}, L"XYZ_F_A1_E10011924C50.5_BS_SB"},
        {"a leg without a quote is left out; a far expiry", 40936,
         {noQuote, Leg(L"XYZ 380119P45", L"SELL", 'P', 45, L"1", L"20380119")}, L"XYZ_X_A1_11938P45_B_S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(BuildSpreadIdText(global, c.legs, c.strategy, L"A1").GetString(), c.id);
        // Mirrored legs give the same text because the half starting with B comes first whichever
        // way the spread is traded. The row with the sold put therefore ends in B_S, not S_B.
        EXPECT_STREQ(BuildSpreadIdText(global, Mirror(c.legs), c.strategy, L"A1").GetString(), c.id);
    }
    // The group order's head: its form's symbol and the letter, no account.
    const CString symbol = L"XYZ";
    const CSpreadLegs vertical = {Leg(L"XYZ 240119C45", L"BUY", 'C', 45), Leg(L"XYZ 240119C50", L"SELL", 'C', 50)};
    EXPECT_STREQ(BuildSpreadIdText(global, vertical, 40913, CString(), &symbol).GetString(), L"XYZ_K11924C4550_BS_SB");
    // Strategy 40924 shares the letter K with 40913, so the mirrored spread still gets the same
    // identifier.
    EXPECT_STREQ(BuildSpreadIdText(global, Mirror(vertical), 40924, CString(), &symbol).GetString(),
                 L"XYZ_K11924C4550_BS_SB");
    EXPECT_EQ(GetStrategyLetter(40924), _T("K"));
    EXPECT_EQ(GetStrategyLetter(40903), _T("?"));
}

TEST(SpreadPriceText, ReferencePricesResolveFromTheImpliedPrices)
{
    struct Case {
        const char* what;
        const wchar_t* price;
        // The mid is passed in, not worked out from the other two: the first row has 1.234, not
        // the 1.25 halfway between 1.2 and 1.3, and 1.234 + 0.05 = 1.284 rounds to 1.28.
        double bid, ask, mid;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"the mid plus its increment, rounded", L"(MidBA) + 0.05", 1.2, 1.3, 1.234, L"1.28"},
        {"the bid unrounded", L"(Bid)", 1.2345, 1.3, 1.25, L"1.2345"},
        {"the ask less its increment", L"(Ask) - 0.1", 1.2, 1.3, 1.25, L"1.2"},
        {"a number stays", L"1.17", 1.2, 1.3, 1.25, L"1.17"},
        {"a keyword stays", L"MKT", 1.2, 1.3, 1.25, L"MKT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(ResolveSpreadPriceText(c.price, c.bid, c.ask, c.mid).GetString(), c.want);
    }
    // The group order's words: its bid, ask and last (the mid it shows).
    EXPECT_STREQ(ResolveSpreadPriceText(L"(Bid) + 0.05", 1.20, 1.30, 1.25, L"Bid", L"Ask", L"Last", 1.25).GetString(),
                 L"1.25");
    // 1.25 - 0.05 = 1.20 is written without its trailing zero.
    EXPECT_STREQ(ResolveSpreadPriceText(L"(Last) - 0.05", 1.20, 1.30, 1.25, L"Bid", L"Ask", L"Last", 1.25).GetString(),
                 L"1.2");
    // The default words do not include Last, so the text is handed back unchanged.
    EXPECT_STREQ(ResolveSpreadPriceText(L"(Last)", 1.20, 1.30, 1.25).GetString(), L"(Last)") << "the chain has no last";
}

} // namespace

namespace {

TEST(SpreadPriceWarning, AsksOnlyForALimitBeyondTheTolerancesWithBothWarningsOn)
{
    CGlobal global;
    // Unit 0 makes a tolerance an amount, 1.20 + 0.05 = 1.25, while unit 1 below makes it a
    // percentage, 1.00 less 10 percent = 0.90.
    global.Settings.AboveAskOpt = 0.05;
    global.Settings.AskUnitOpt = 0;
    global.Settings.BelowBidOpt = 10; // percent of the bid
    global.Settings.BidUnitOpt = 1;
    struct Case {
        int priceType;
        bool optionWarning, spreadWarning;
        // A limit exactly on a bound passes unasked: 1.25 and 0.90 go on, 1.26 and 0.89 raise the
        // question.
        double limit;
        // Rows that expect no question answer IDNO, so an unexpected one would also stop the order
        // and show up in goesOn.
        int answer;
        const char* asked; // the start of the question, "" for none
        bool goesOn;
    };
    // Implied bid 1.00, ask 1.20: limits above 1.25 or below 0.90 ask.
    const Case cases[] = {
        {PriceTypesNs::Lmt, true, true, 1.25, IDNO, "", true},
        {PriceTypesNs::Lmt, true, true, 1.26, IDNO, "You are bidding above your acceptable market price of $1.2500", false},
        {PriceTypesNs::Lmt, true, true, 1.26, IDYES, "You are bidding above", true},
        {PriceTypesNs::LmtClo, true, true, 0.89, IDNO, "You are offering below your acceptable market price of $0.9000", false},
        {PriceTypesNs::Lmt, true, true, 0.90, IDNO, "", true},
        {PriceTypesNs::Lmt, false, true, 2.00, IDNO, "", true},
        {PriceTypesNs::Lmt, true, false, 2.00, IDNO, "", true},
        {PriceTypesNs::Mkt, true, true, 2.00, IDNO, "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.priceType << " " << k.limit);
        // Both switches are set again for each row, since either one turned off silences the
        // question even at 2.00 against an ask of 1.20.
        global.Settings.PriceWarnConfirmOpt = k.optionWarning;
        global.Settings.PriceWarnSpread = k.spreadWarning;
        COrderMsg order;
        order.PriceType = k.priceType;
        order.LmtPrice = k.limit;
        order.BidPrice = 1.00;
        order.AskPrice = 1.20;
        // Declared inside the loop so that text left from an earlier row cannot satisfy a later
        // one.
        std::string asked, caption;
        // Takes the place of the message box: it records the question and caption as narrow text
        // and returns the row's answer. It captures locals by reference, so it must not outlive
        // this pass of the loop.
        const CSpreadAsk ask = [&](const CString& text, const CString& boxCaption, UINT) {
            asked = CStringA(text).GetString();
            caption = CStringA(boxCaption).GetString();
            return k.answer;
        };
        EXPECT_EQ(CheckSpreadPriceWarning(global, order, ask), k.goesOn);
        // rfind with position 0 can match only at the start, which makes this a prefix test. An
        // empty prefix matches any text, hence the separate emptiness check below.
        EXPECT_EQ(asked.rfind(k.asked, 0), 0u) << asked;
        if (*k.asked != 0) {
            EXPECT_EQ(caption, "Price Warning");
        } else {
            EXPECT_TRUE(asked.empty()) << asked;
        }
    }
}

} // namespace
