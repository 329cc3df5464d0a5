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

// The sums of the totals row, kept apart from the records summed so that
// the loop keeps them in registers.
struct CPositionSummaryView::CTotalSums {
    int Position = 0, DayPosition = 0, Executions = 0, TotalQty = 0, SharesBot = 0, SharesSld = 0;
    int OpeningPosition = 0, SharesSldLong = 0, SharesSldShort = 0, TicketsSldLong = 0, TicketsSldShort = 0;
    int Locate = 0;
    double DollarsBot = 0, DollarsSld = 0, Real = 0, DollarsSldLong = 0, DollarsSldShort = 0, Unreal = 0;
    double TotalPl = 0, Fees = 0, NetPl = 0, Leverage = 0, BpUsed = 0, DailyPl = 0, PctOfPortfolio = 0;
    double PosDelta = 0, PosGamma = 0, PosTheta = 0, DeltaExposure = 0, DeltaLeverage = 0;
    double RealNc = 0, UnrealNc = 0, TotalPlNc = 0, NetPlNc = 0, BpUsedNc = 0;
    double MarketValue = 0, DayExposure = 0, PositionCost = 0, PositionValue = 0;
    double Weight = 0, Weighted = 0;

    void Add(const CPositionItemEx& p, bool withDeltaLeverage)
    {
        Position += p.Position;
        DayPosition += p.DayPosition;
        Executions += p.Executions;
        TotalQty += p.TotalQty;
        SharesBot += p.SharesBot;
        SharesSld += p.SharesSld;
        OpeningPosition += p.OpeningPosition;
        SharesSldLong += p.SharesSldLong;
        SharesSldShort += p.SharesSldShort;
        TicketsSldLong += p.TicketsSldLong;
        TicketsSldShort += p.TicketsSldShort;
        Locate += p.Locate;
        DollarsBot += p.DollarsBot;
        DollarsSld += p.DollarsSld;
        Real += p.Real;
        DollarsSldLong += p.DollarsSldLong;
        DollarsSldShort += p.DollarsSldShort;
        Unreal += p.Unreal;
        TotalPl += p.TotalPl;
        Fees += p.Fees;
        NetPl += p.NetPl;
        Leverage += p.Leverage;
        BpUsed += p.BpUsed;
        DailyPl += p.DailyPl;
        PctOfPortfolio += p.PctOfPortfolio;
        PosDelta += p.PosDelta;
        PosGamma += p.PosGamma;
        PosTheta += p.PosTheta;
        DeltaExposure += p.DeltaExposure;
        if (withDeltaLeverage)
            DeltaLeverage += p.DeltaLeverage;
        RealNc += p.RealNc;
        UnrealNc += p.UnrealNc;
        TotalPlNc += p.TotalPlNc;
        NetPlNc += p.NetPlNc;
        BpUsedNc += p.BpUsedNc;
        MarketValue += std::fabs(p.MarketValue);
        PositionValue += p.PositionValue;
        DayExposure += std::fabs(p.DayExposure);
        PositionCost += std::fabs(p.PositionCost);
        const double size = std::abs(p.Position);
        Weight += size;
        Weighted += size * p.PlPerShare;
    }
    void WriteTo(CPositionItemEx& t) const
    {
        t.Position = Position;
        t.DayPosition = DayPosition;
        t.Executions = Executions;
        t.TotalQty = TotalQty;
        t.SharesBot = SharesBot;
        t.SharesSld = SharesSld;
        t.OpeningPosition = OpeningPosition;
        t.SharesSldLong = SharesSldLong;
        t.SharesSldShort = SharesSldShort;
        t.TicketsSldLong = TicketsSldLong;
        t.TicketsSldShort = TicketsSldShort;
        t.Locate = Locate;
        t.DollarsBot = DollarsBot;
        t.DollarsSld = DollarsSld;
        t.Real = Real;
        t.DollarsSldLong = DollarsSldLong;
        t.DollarsSldShort = DollarsSldShort;
        t.Unreal = Unreal;
        t.TotalPl = TotalPl;
        t.Fees = Fees;
        t.NetPl = NetPl;
        t.Leverage = Leverage;
        t.BpUsed = BpUsed;
        t.PositionValue = PositionValue;
        t.DailyPl = DailyPl;
        t.PctOfPortfolio = PctOfPortfolio;
        t.PosDelta = PosDelta;
        t.PosGamma = PosGamma;
        t.PosTheta = PosTheta;
        t.DeltaExposure = DeltaExposure;
        t.DeltaLeverage = DeltaLeverage;
        t.RealNc = RealNc;
        t.UnrealNc = UnrealNc;
        t.TotalPlNc = TotalPlNc;
        t.NetPlNc = NetPlNc;
        t.BpUsedNc = BpUsedNc;
        t.MarketValue = MarketValue;
        t.DayExposure = DayExposure;
        t.PositionCost = PositionCost;
        Averages(t);
    }
};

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
    CTotalSums sums;
    const bool spreadsOnly = m_tab == 1;
    for (const CPosRow* row : m_rows) {
        if (row->Item == nullptr || !row->Visible || (spreadsOnly && !row->IsSpread))
            continue;
        sums.Add(*row->Item, true);
    }
    // The listed rows' weights give the weighted figures; flat rows added
    // below carry none.
    t.PlPerShare = sums.Weight != 0 ? sums.Weighted / sums.Weight : 0;
    t.PosAvgPrice = sums.Weight != 0 ? sums.PositionCost / sums.Weight : 0;
    if (m_positionsOnly && m_includeHidden)
        AddHiddenFlatToTotals(sums);
    sums.WriteTo(t);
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

void CPositionSummaryView::AddHiddenFlatToTotals(CTotalSums& sums)
{
    for (CPosRow* row : m_rows) {
        if (row->Item == nullptr || row->Item->Position != 0 || row->Visible || (m_tab == 1 && !row->IsSpread))
            continue;
        // The row stays off the list: the test's result is not its flag.
        const bool passes = MatchFilter(row);
        row->Visible = false;
        if (passes)
            sums.Add(*row->Item, false);
    }
}
