// The chain's row bookkeeping that the live quotes and the paint lean on:
// the symbol map's grid rows after the build has sorted the chain and put
// its headers in, and the row stripes after rows are revealed and hidden.
#include "OptionChainFixture.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace optionchain_test;

TEST_F(OptionChainWindow, PushedQuotesAndQuoteRepliesFindTheRowsTheSortGaveTheirOptions)
{
    COptionsChainView* view = OpenWithUnderlying(45);
    ASSERT_NE(view, nullptr) << H.LogText();
    // Two months listed later month first, strikes falling, puts first: the
    // sort moves every row away from where the build appended it.
    const CStringA near = DayText(7), far = DayText(35);
    std::vector<Option> options;
    for (const CStringA* month : {&far, &near})
        for (const char* strike : {"50", "45", "40"})
            for (const char putCall : {'P', 'C'})
                options.push_back({Name(*month, putCall, strike), *month, std::stod(strike), putCall});
    auto chain = Chain(options);
    m_frame->OnReplyMsg(chain.get());
    ASSERT_EQ(view->HolderCount(), 0u);
    ASSERT_EQ(view->ChainRowCount(), 1 + 2 * (1 + 3));
    ASSERT_EQ(RowSymbols(*view)[1],
              std::string(Name(near, 'C', "40")) + "|" + Name(near, 'P', "40")) << "sorted by expiry, then strike";

    for (const Option& o : options) {
        SCOPED_TRACE(o.Sym);
        view->ClearDirtyRows();
        CQuoteMsg pushed;
        pushed.Sym = o.Sym;
        pushed.QuoteSource = 'O';
        pushed.Valid1 = CQuoteMsg::BidValid;
        view->OnQuoteMsg(&pushed);
        ASSERT_EQ(view->DirtyRows().size(), 1u);
        const int row = *view->DirtyRows().begin();
        const CSwRow* side = o.PutCall == 'C' ? view->CallRowOf(row) : view->PutRowOf(row);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->Symbol, CString(o.Sym)) << "row " << row;
    }

    // A quote reply shows exactly the rows of its options, whichever side.
    const char* farPut45 = Name(far, 'P', "45");
    const char* nearCall50 = Name(near, 'C', "50");
    std::vector<int> hidden;
    for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
        if (!view->IsHeaderRow(r) && view->ChainGrid().GetRowHeight(r) == 0)
            hidden.push_back(r);
    auto quotes = Quotes({farPut45, nearCall50, "SYN991231C1"});
    m_frame->OnReplyMsg(quotes.get());
    std::unordered_set<std::string> shown;
    for (int r : hidden)
        if (view->ChainGrid().GetRowHeight(r) > 0)
            shown.insert(RowSymbols(*view)[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(shown, (std::unordered_set<std::string>{std::string(Name(far, 'C', "45")) + "|" + farPut45,
                                                      std::string(nearCall50) + "|" + Name(near, 'P', "50")}));
}

TEST_F(OptionChainWindow, StripesAlternateOverTheVisibleRowsAndFollowRowsShownAndHidden)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.ShowZeroBids = false;
    H.Global->StationCfg.Features3 |= COptionsChainFrame::NoReleaseFlag;
    const CStringA week = DayText(7);
    const char* calls[] = {Name(week, 'C', "40"), Name(week, 'C', "45"), Name(week, 'C', "50"), Name(week, 'C', "55")};
    auto chain = Chain({{calls[0], week, 40, 'C'}, {calls[1], week, 45, 'C', 0}, {calls[2], week, 50, 'C'},
                        {calls[3], week, 55, 'C'}});
    m_frame->OnReplyMsg(chain.get());
    ASSERT_EQ(view->ChainRowCount(), 6); // heading, month header, four strikes
    const COLORREF a = view->Settings.SkinSecondColor, b = view->Settings.SkinFirstColor;
    auto stripes = [&] {
        std::vector<COLORREF> seen;
        for (int r = COptionsChainView::FirstRow; r < view->ChainRowCount(); ++r)
            seen.push_back(view->GetRowBackColor(r));
        return seen;
    };
    // Only the header shows yet; hidden rows have the second colour.
    EXPECT_EQ(stripes(), (std::vector<COLORREF>{a, a, a, a, a}));

    auto quotes = Quotes({calls[0], calls[1], calls[2], calls[3]});
    m_frame->OnReplyMsg(quotes.get());
    EXPECT_EQ(stripes(), (std::vector<COLORREF>{a, b, a, b, a}));

    // The refresh hides the strike without bids: the rows below it swap.
    m_frame->OnBlinkTimer();
    ASSERT_EQ(view->ChainGrid().GetRowHeight(3), 0);
    EXPECT_EQ(stripes(), (std::vector<COLORREF>{a, b, a, a, b}));

    // Shown again, the stripes are as before.
    auto again = Quotes({calls[1]});
    m_frame->OnReplyMsg(again.get());
    ASSERT_GT(view->ChainGrid().GetRowHeight(3), 0);
    EXPECT_EQ(stripes(), (std::vector<COLORREF>{a, b, a, b, a}));

    // Collapsing the month hides its strikes.
    view->HideStrikes(COptionsChainView::FirstRow);
    EXPECT_EQ(stripes(), (std::vector<COLORREF>{a, a, a, a, a}));
}

} // namespace
