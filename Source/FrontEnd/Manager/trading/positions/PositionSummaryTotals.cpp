// The position summary's totals: the sums of the listed rows in the totals
// row (the frame's totals bar) and in the status bar's four panes.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"

#include <cmath>
#include <cstdlib>

namespace {

double PerUnit(double dollars, int shares) { return shares < 1 ? 0 : dollars / shares; }

void Averages(CPositionItemEx& t)
{
    t.AvgPriceBot = PerUnit(t.DollarsBot, t.SharesBot);
    t.AvgPriceSld = PerUnit(t.DollarsSld, t.SharesSld);
    t.AvgPriceSldLong = PerUnit(t.DollarsSldLong, t.SharesSldLong);
    t.AvgPriceSldShort = PerUnit(t.DollarsSldShort, t.SharesSldShort);
}

CString PaneText(UINT id, LPCTSTR english, const CString& value)
{
    CString format = LoadResString(id);
    if (format.IsEmpty())
        format = english;
    CString text;
    text.Format(format, value.GetString());
    return text;
}

} // namespace

void CPositionSummaryView::AddRowToTotals(const CPosRow& row, bool withDeltaLeverage, double& weight, double& weighted)
{
    CPositionItemEx& t = *m_totalsRow.Item;
    const CPositionItemEx& p = *row.Item;
    t.Position += p.Position;
    t.DayPosition += p.DayPosition;
    t.Executions += p.Executions;
    t.TotalQty += p.TotalQty;
    t.SharesBot += p.SharesBot;
    t.SharesSld += p.SharesSld;
    t.OpeningPosition += p.OpeningPosition;
    t.SharesSldLong += p.SharesSldLong;
    t.SharesSldShort += p.SharesSldShort;
    t.TicketsSldLong += p.TicketsSldLong;
    t.TicketsSldShort += p.TicketsSldShort;
    t.Locate += p.Locate;
    t.DollarsBot += p.DollarsBot;
    t.DollarsSld += p.DollarsSld;
    t.Real += p.Real;
    t.DollarsSldLong += p.DollarsSldLong;
    t.DollarsSldShort += p.DollarsSldShort;
    t.Unreal += p.Unreal;
    t.TotalPl += p.TotalPl;
    t.Fees += p.Fees;
    t.NetPl += p.NetPl;
    t.Leverage += p.Leverage;
    t.BpUsed += p.BpUsed;
    t.DailyPl += p.DailyPl;
    t.PctOfPortfolio += p.PctOfPortfolio;
    t.PosDelta += p.PosDelta;
    t.PosGamma += p.PosGamma;
    t.PosTheta += p.PosTheta;
    t.DeltaExposure += p.DeltaExposure;
    if (withDeltaLeverage)
        t.DeltaLeverage += p.DeltaLeverage;
    t.RealNc += p.RealNc;
    t.UnrealNc += p.UnrealNc;
    t.TotalPlNc += p.TotalPlNc;
    t.NetPlNc += p.NetPlNc;
    t.BpUsedNc += p.BpUsedNc;
    t.MarketValue += std::fabs(p.MarketValue);
    t.DayExposure += std::fabs(p.DayExposure);
    t.PositionCost += std::fabs(p.PositionCost);
    const double size = std::abs(p.Position);
    weight += size;
    weighted += size * p.PlPerShare;
}

void CPositionSummaryView::ComputeTotals()
{
    CQelStatusBar* bar = FrameStatusBar();
    if (!m_totalStatus && m_totalRowPos < 0) {
        if (bar != nullptr) {
            bar->Invalidate();
            bar->UpdateWindow();
        }
        return;
    }
    m_totalsRow.Clear();
    CPositionItemEx& t = *m_totalsRow.Item;
    t.ClearTotals();
    double weight = 0, weighted = 0;
    for (const CPosRow* row : m_rows) {
        if (row->Item == nullptr || !row->Visible || (m_tab == 1 && !row->IsSpread))
            continue;
        AddRowToTotals(*row, true, weight, weighted);
    }
    t.PlPerShare = weight != 0 ? weighted / weight : 0;
    t.PosAvgPrice = weight != 0 ? t.PositionCost / weight : 0;
    Averages(t);
    if (m_positionsOnly && m_includeHidden)
        AddHiddenFlatToTotals();
    if (m_totalStatus && bar != nullptr) {
        const bool cents = Global().Settings.Decimals;
        bar->SetPaneText(1, PaneText(6467, _T("Pos:  %s"), FormatCurrency(t.Position, false, false)));
        bar->SetPaneText(2, PaneText(6468, _T("Total Qty:  %s"), FormatQty(t.TotalQty, true, false)));
        bar->SetPaneText(3, PaneText(6469, _T("$Real:  %s"), FormatCurrency(t.Real, false, cents)));
        bar->SetPaneText(4, PaneText(6470, _T("$Unreal:  %s"), FormatCurrency(t.Unreal, false, cents)));
    }
    if (CListCtrl* totals = TotalsList())
        totals->Invalidate(FALSE);
}

void CPositionSummaryView::AddHiddenFlatToTotals()
{
    double weight = 0, weighted = 0; // flat rows carry no weight
    for (const CPosRow* row : m_rows) {
        if (row->Item == nullptr || row->Item->Position != 0 || row->Visible || !Filter.MatchRow(row)
            || (m_tab == 1 && !row->IsSpread))
            continue;
        AddRowToTotals(*row, false, weight, weighted);
    }
    Averages(*m_totalsRow.Item);
}
