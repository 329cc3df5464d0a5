// The spread kinds of the group order over the shared shape checks and the
// shared spread identifier: the legs read from the legs grid.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/orders/SpreadIds.h"

// Looks up the current StrategyCommand in a table that pairs each buy and sell command with one
// member test, then runs that test on the legs in the grid. A command outside the table passes
// unchecked, so a new strategy is not held to a shape until it has a row here.
bool CVopGroupOrderView::LegsMatchStrategy() const
{
    using Test = bool (CVopGroupOrderView::*)(bool) const;
    struct Kind {
        int buyCommand, sellCommand;
        Test test;
    };
    static constexpr Kind kinds[] = {
        {40904, 40914, &CVopGroupOrderView::IsBackspreadRatio}, {40905, 40915, &CVopGroupOrderView::IsButterfly},
        {40902, 40916, &CVopGroupOrderView::IsCalendar},        {40906, 40917, &CVopGroupOrderView::IsCollarCombination},
        {40907, 40918, &CVopGroupOrderView::IsCondor},          {40908, 40919, &CVopGroupOrderView::IsCoveredCall},
        {40909, 40920, &CVopGroupOrderView::IsDiagonal},        {40911, 40922, &CVopGroupOrderView::IsStraddle},
        {40912, 40923, &CVopGroupOrderView::IsStrangle},        {40913, 40924, &CVopGroupOrderView::IsVertical},
    };
    // The iron condor's test does not look at the side.
    if (StrategyCommand == 40910 || StrategyCommand == 40921)
        return IsIronCondor();
    // The direction comes from the side text, not from which command of the pair matched. The text
    // need only contain BUY; anything else, an empty side included, is tested as a sell.
    const bool buy = SideText().Find(_T("BUY")) >= 0;
    for (const Kind& kind : kinds)
        if (StrategyCommand == kind.buyCommand || StrategyCommand == kind.sellCommand)
            return (this->*kind.test)(buy);
    return true; // "Custom" and any other command
}

bool CVopGroupOrderView::IsBackspreadRatio(bool buy) const { return IsBackspreadShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsButterfly(bool buy) const { return IsButterflyShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsCalendar(bool buy) const { return IsCalendarShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsCollarCombination(bool buy) const { return IsCollarShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsCondor(bool buy) const { return IsCondorShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsCoveredCall(bool buy) const { return IsCoveredCallShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsDiagonal(bool buy) const { return IsDiagonalShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsIronCondor() const { return IsIronCondorShape(ReadLegs()); }
bool CVopGroupOrderView::IsStraddle(bool buy) const { return IsStraddleShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsStrangle(bool buy) const { return IsStrangleShape(buy, ReadLegs()); }
bool CVopGroupOrderView::IsVertical(bool buy) const { return IsVerticalShape(buy, ReadLegs()); }

// Gives an empty string when there is no global object.
CString CVopGroupOrderView::BuildSpreadCode() const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    // Each leg's contract is the cache's record under the leg's key (the
    // symbol, ".O" after an option's); a leg the cache has no record of is
    // left out.
    CSpreadLegs legs = ReadLegs();
    // The loop takes each leg by reference so that the quote lands in the local list passed on
    // below; a plain copy would lose it. The grid is not changed.
    for (CSpreadLeg& leg : legs)
        FillLegQuote(leg, global->Cache.FindQuoteInfo(leg.Symbol));
    const CString symbol = SymbolText();
    return BuildSpreadIdText(*global, legs, StrategyCommand, CString(), &symbol);
}

// Turns the whole spread round: the strategy command is mapped first, then each leg changes side.
// A single order is left alone.
void CVopGroupOrderView::ReverseSpread()
{
    if (!MultiLeg())
        return;
    MapSpreadStrategyCommand(StrategyCommand);
    // Row 0 holds the headings, so the legs run from 1 up to and including LegRows().
    for (int row = 1; row <= LegRows(); ++row) {
        const CString side = m_Legs.GetItemText(row, LegSide);
        // A bought equity leg becomes SSHRT and a bought option leg SELL. Whatever does not
        // contain BUY, an empty side included, becomes BUY.
        if (side.Find(_T("BUY")) >= 0)
            m_Legs.SetItemText(row, LegSide, IsEquityLeg(row) ? _T("SSHRT") : _T("SELL"));
        else
            m_Legs.SetItemText(row, LegSide, _T("BUY"));
        ColorLegSide(row);
    }
    // The price is worked out once, after the loop, when no leg still has its old side.
    UpdateSpreadPrice();
    m_Legs.Invalidate();
}
