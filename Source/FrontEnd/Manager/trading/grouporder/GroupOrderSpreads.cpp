// The spread kinds of the group order over the shared shape checks and the
// shared spread identifier: the legs read from the legs grid.
#include "FrontEnd/Manager/trading/grouporder/GroupOrderView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/trading/grouporder/GroupOrderIds.h"
#include "FrontEnd/Manager/trading/orders/SpreadIds.h"

bool CVopGroupOrderView::LegsMatchStrategy() const
{
    return ::LegsMatchStrategy(StrategyCommand, SideText().Find(_T("BUY")) >= 0, ReadLegs());
}

CString CVopGroupOrderView::BuildSpreadCode() const
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    const CString symbol = SymbolText();
    return BuildSpreadIdText(*global, ReadLegs(), StrategyCommand, CString(), &symbol);
}

void CVopGroupOrderView::ReverseSpread()
{
    if (!MultiLeg())
        return;
    MapSpreadStrategyCommand(StrategyCommand);
    for (int row = 1; row <= LegRows(); ++row) {
        const CString side = m_Legs.GetItemText(row, LegSide);
        if (side.Find(_T("BUY")) >= 0)
            m_Legs.SetItemText(row, LegSide, IsEquityLeg(row) ? _T("SSHRT") : _T("SELL"));
        else
            m_Legs.SetItemText(row, LegSide, _T("BUY"));
        ColorLegSide(row);
    }
    UpdateSpreadPrice();
    m_Legs.Invalidate();
}
