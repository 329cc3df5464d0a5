// The prepared-order price cell: keyword forms, live numbers by kind and
// permission, the shown text with stop types and "SWIPE", and the kind a
// price text gives.
#include <gtest/gtest.h>

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Manager/trading/listoe/LoeView.h"

namespace {

// The fixture's cell starts with nothing holding its text back: the view is active, the quote
// carries all three prices and both permission flags are set. A test then takes away one of these
// and sees whether the cell keeps its text or clears it.
class LoePriceCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Quote.Sym = "XYZ";
        Quote.ExchangeId = 127;
        // This text and Sym are the pair under which the opening-price test files its market
        // record, so the two places have to change together.
        Quote.ListingExchText = "AMEX";
        Quote.AskPrice = 10.5;
        Quote.BidPrice = 10.4;
        Quote.LastPrice = 10.45;
        View.m_bActive = true;
        Cell.m_pView = &View;
        Cell.m_pQuote = &Quote;
        Cell.m_bL1Permitted = Cell.m_bL2Permitted = true;
    }
    // Runs one update and returns the cell's stored text, not the buffer. The return value of
    // UpdateText goes to Updated, which separates a text that was kept (false) from one that was
    // written or cleared (true); read it after the call.
    CString Update()
    {
        CString buffer;
        Updated = Cell.UpdateText(buffer);
        return Cell.m_strPrice;
    }

    CGlobal Global;
    CLoeView View;
    CQuoteInfo Quote;
    // The cell holds plain pointers to View and Quote. Being declared after them it is destroyed
    // first, so the pointers stay valid for its whole life.
    CLoePriceCell Cell;
    bool Updated = false;
};

TEST_F(LoePriceCellTest, KeywordFormsWithPriceAsNumOff)
{
    // With numbers off the text is the keyword and the offset's sign and size, so -1 gives "(YClo)
    // - 1". An offset as small as 1e-11, of either sign, counts as zero and leaves the bare
    // keyword.
    Global.Settings.PriceAsNum = false;
    const struct {
        int kind;
        double offset;
        LPCTSTR text;
    } cases[] = {
        {LoeAsk, 0.02, _T("(Ask) + 0.02")}, {LoeAsk, -0.02, _T("(Ask) - 0.02")}, {LoeAsk, 1e-11, _T("(Ask)")},
        {LoeAsk, -1e-11, _T("(Ask)")},      {LoeLast, 0.5, _T("(Last) + 0.5")}, {LoeYClo, -1, _T("(YClo) - 1")},
        {LoeHigh, 0, _T("(High)")},         {LoeOpB, 0.1, _T("(OpB) + 0.1")},   {LoeOpA, 0, _T("(OpA)")},
    };
    for (const auto& c : cases) {
        Cell.m_nKind = c.kind;
        Cell.m_dOffset = c.offset;
        EXPECT_EQ(Update(), CString(c.text)) << c.kind << " " << c.offset;
        EXPECT_TRUE(Updated);
    }
}

TEST_F(LoePriceCellTest, LiveNumbersFollowTheQuoteAndItsPermissions)
{
    Global.Settings.PriceAsNum = true;
    Cell.m_nKind = LoeAsk;
    Cell.m_dOffset = 0.02;
    // 10.5 + 0.02. The expected text goes through FormatPrice as well, so the test checks the sum
    // and not the number format.
    EXPECT_EQ(Update(), Global.FormatPrice(10.52));
    Cell.m_nKind = LoeBid;
    Cell.m_dOffset = -0.05;
    EXPECT_EQ(Update(), Global.FormatPrice(10.35));

    // Before a quote reply set the permission flags the cell shows nothing.
    Cell.m_bL2Permitted = false;
    // A bid needs level 2. Losing the permission clears the text, and the clearing itself is
    // reported as an update.
    EXPECT_EQ(Update(), CString());
    EXPECT_TRUE(Updated);
    Cell.m_nKind = LoeLast;
    Cell.m_dOffset = 0;
    EXPECT_EQ(Update(), Global.FormatPrice(10.45)) << "last needs only level 1";

    // A quote of an exchange the station lacks keeps the previous text.
    Quote.ExchangeId = 5;
    // A marker no update would produce, so finding it afterwards proves that the cell left its
    // text alone.
    Cell.m_strPrice = _T("old");
    EXPECT_EQ(Update(), CString(_T("old")));
    EXPECT_FALSE(Updated);
    Cell.m_pQuote = nullptr;
    EXPECT_EQ(Update(), CString(_T("old")));
    EXPECT_FALSE(Updated);
}

TEST_F(LoePriceCellTest, OpeningPricesComeFromTheSymbolsMarketRecord)
{
    Global.Settings.PriceAsNum = true;
    Cell.m_nKind = LoeOpB;
    // An opening price without a record shows "0", neither an empty text nor the previous one.
    EXPECT_EQ(Update(), CString(_T("0"))) << "no record";

    // The record is changed through this reference, and the next update sees the new values
    // without a further store.
    CMdxInfo& record = Global.Cache.MdxRecord(_T("XYZ"), _T("AMEX"));
    record.MarketCode = 127;
    record.MocPrice1 = 20.5;  // the indication's high: the opening ask
    record.MocPrice2 = 20.25; // its low: the opening bid
    Cell.m_dOffset = 0.05;
    // The low plus the offset, 20.25 + 0.05; the opening ask below takes the high, 20.5 + 0.05 =
    // 20.55.
    EXPECT_EQ(Update(), Global.FormatPrice(20.3));
    Cell.m_nKind = LoeOpA;
    EXPECT_EQ(Update(), Global.FormatPrice(20.55));

    record.MarketCode = 5;
    // The offset is still 0.05 here, yet the text is "0" and not "0.05": without a usable price no
    // offset is added.
    EXPECT_EQ(Update(), CString(_T("0"))) << "the record's own exchange is not permitted";

    View.m_bActive = false;
    Cell.m_strPrice = _T("20.55");
    // The record is still not permitted, so an active window would show "0". The kept text shows
    // that the inactive state is decided before the record is looked at.
    EXPECT_EQ(Update(), CString(_T("20.55"))) << "an inactive window keeps the text";
    EXPECT_FALSE(Updated);

    Cell.m_bL1Permitted = false;
    // The window is still inactive, but a missing level 1 permission clears the text all the same:
    // this check goes before the one for activity.
    EXPECT_EQ(Update(), CString());
    EXPECT_TRUE(Updated);
}

TEST_F(LoePriceCellTest, FixedAndPlainTextsStayAndOtherKindsClear)
{
    Global.Settings.PriceAsNum = true;
    Cell.m_nKind = LoeFixed;
    Cell.m_strPrice = _T("12.5");
    EXPECT_EQ(Update(), CString(_T("12.5")));
    EXPECT_EQ(Cell.GetBackClr(), CLoePriceCell::FixedBackground);
    Cell.m_nKind = LoePlain;
    Cell.m_strPrice = _T("MKT");
    EXPECT_EQ(Update(), CString(_T("MKT")));
    for (int kind : {0, 12, -1}) {
        Cell.m_nKind = kind;
        // Set again on each pass, because the pass before cleared it and an empty result would
        // then prove nothing.
        Cell.m_strPrice = _T("MKT");
        EXPECT_EQ(Update(), CString()) << kind;
        EXPECT_TRUE(Updated);
    }
}

TEST_F(LoePriceCellTest, ShownTextAddsTheStopTypeOrSwipe)
{
    // A stop type is matched by exact case: "STP LMT" is shortened to "STP" with its price, while
    // "stp lmt" is appended whole without one. A stop price of 0 is left out, "T-STP" goes in
    // front, and the destination "SWIPE" hides the stop type altogether.
    const struct {
        LPCTSTR dest;
        LPCTSTR stopType;
        double stopPrice;
        LPCTSTR shown;
    } cases[] = {
        {_T("ARCA"), _T(""), 0, _T("12.5")},
        {_T("ARCA"), _T("STP LMT"), 12.4, _T("12.5 STP 12.4")},
        {_T("ARCA"), _T("S-STP LMT"), 12.4, _T("12.5 S-STP 12.4")},
        {_T("ARCA"), _T("T-STP"), 0.1, _T("T-STP 12.5 Inc 0.1")},
        {_T("ARCA"), _T("STP"), 0, _T("12.5 STP")},
        {_T("ARCA"), _T("stp lmt"), 12.4, _T("12.5 stp lmt")},
        {_T("SWIPE"), _T("STP LMT"), 12.4, _T("SWIPE 12.5")},
        {_T("swipe"), _T(""), 0, _T("12.5")},
    };
    // Set once for all cases, so ShownText must build its result without touching m_strPrice;
    // otherwise the third case would start from "12.5 STP 12.4".
    Cell.m_strPrice = _T("12.5");
    for (const auto& c : cases) {
        Cell.m_strDest = c.dest;
        Cell.m_strStopType = c.stopType;
        Cell.m_dStopPrice = c.stopPrice;
        EXPECT_EQ(Cell.ShownText(), CString(c.shown)) << CStringA(c.shown).GetString();
    }
}

TEST_F(LoePriceCellTest, FormPriceTextAndSameSettings)
{
    Cell.m_nKind = LoeBid;
    Cell.m_dOffset = 0.05;
    // The form's text drops the zero before the point, ".05", where the cell's own keyword text
    // keeps it, as in "(OpB) + 0.1".
    EXPECT_EQ(Cell.GetFormPriceText(), CString(_T("(Bid) + .05")));
    Cell.m_nKind = LoeFixed;
    Cell.m_strPrice = _T("12.5");
    EXPECT_EQ(Cell.GetFormPriceText(), CString(_T("12.5")));
    Cell.m_nKind = LoeNone;
    EXPECT_EQ(Cell.GetFormPriceText(), CString());

    CLoePriceCell other;
    Cell.m_nKind = other.m_nKind = LoeAsk;
    Cell.m_dOffset = other.m_dOffset = 0.02;
    Cell.m_strTif = _T("DAY");
    EXPECT_TRUE(Cell.SameSettings(other)) << "the TIF is not a price setting";
    other.m_strStopType = _T("STP");
    EXPECT_FALSE(Cell.SameSettings(other));
    // Put back so that the stop price alone makes the next comparison fail.
    other.m_strStopType.Empty();
    other.m_dStopPrice = 1;
    EXPECT_FALSE(Cell.SameSettings(other));
}

TEST(LoePriceKind, FromAPriceText)
{
    // The keyword in parentheses decides the kind and the offset after it plays no part. A number
    // is fixed, other words are plain, and an empty text counts as fixed.
    const struct {
        LPCTSTR text;
        int kind;
    } cases[] = {
        {_T("(Bid) + 0.05"), LoeBid}, {_T("12.5"), LoeFixed},    {_T("MKT"), LoePlain},   {_T("(Last)"), LoeLast},
        {_T("(Ask) - 1"), LoeAsk},    {_T("(YClo)"), LoeYClo},   {_T("(Opn)"), LoeOpn},   {_T("(High)"), LoeHigh},
        {_T("(Low)"), LoeLow},        {_T("(OpB) + 1"), LoeOpB}, {_T("(OpA)"), LoeOpA},   {_T("PEG"), LoePlain},
        {_T(""), LoeFixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoePriceKindFromText(c.text), c.kind) << CStringA(c.text).GetString();
}

} // namespace
