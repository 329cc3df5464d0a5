// The chart view's requests: a new symbol, a switch of chart kind, the
// chart dialog and a changed spread definition each become a quote
// registration and a chart request through the hub link.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>

namespace {
// The default window's section lives in the window-state file, wherever
// the chart's own settings are.
constexpr LPCTSTR DefaultSection = L"Chart-0";
constexpr LPCTSTR DefaultFile = L".\\$QelLast.ini";
constexpr char RqstTypeMore = '<';

CStringA Narrow(const CString& text) { return CStringA(text); }
} // namespace

bool CQELChartView::ValidateChartRequest(CChartRqstMsg& request) const
{
    if (request.Sym.IsEmpty())
        return false;
    if (request.Exch == 0 || request.Exch == ' ')
        request.Exch = '*';
    request.Duration = std::max(request.Duration, 0);
    request.Granularity = std::max(request.Granularity, 0);
    request.Interval = std::max(request.Interval, 1);
    return true;
}

bool CQELChartView::IsKnownSpread(const CString& name) const
{
    CString value;
    return !name.IsEmpty() && m_spreadNames.Lookup(name, value);
}

CString CQELChartView::FullSymbolOf(const CString& symbol, char exchange) const
{
    return GetFullSymbol(symbol, exchange);
}

void CQELChartView::ReleaseQuote(const CString& fullSymbol)
{
    if (fullSymbol.IsEmpty() || m_pHub == nullptr)
        return;
    CString symbol, exchange;
    SplitSymbolExchange(fullSymbol, symbol, exchange);
    m_pHub->RegisterQuote(symbol, exchange, 0);
}

void CQELChartView::ReleaseOverlayQuote(const CString& overlay)
{
    // The frame registers the overlay under its whole symbol with any
    // exchange ("*"): the release names the same key.
    if (overlay.IsEmpty() || m_pHub == nullptr)
        return;
    m_pHub->RegisterQuote(overlay, L"*", 0);
}

bool CQELChartView::RegisterChartQuote(const CString& symbol, const CString& exchange)
{
    if (m_pHub == nullptr)
        return false;
    m_nL1Replies = 0;
    m_heldQuoteItem.reset();
    return m_pHub->RegisterQuote(symbol, exchange, 1);
}

void CQELChartView::SendRequest(const CChartRqstMsg& request)
{
    // Every request asked of the hub goes to the request log while the
    // debug window is there.
    if (m_pDebugLog != nullptr)
        LogChartRequest(&request);
    if (m_pHub == nullptr)
        return;
    m_sentRqsts.clear();
    // A reply held for its pair belongs to the request before: the new
    // request's pair starts afresh.
    m_heldReply.reset();
    m_nHeldReplies = 0;
    if (m_bSpread && !m_strSpreadLeg1.IsEmpty()) {
        for (const CString* leg : {&m_strSpreadLeg1, &m_strSpreadLeg2}) {
            CChartRqstMsg one = request;
            CString symbol, exchange;
            SplitSymbolExchange(*leg, symbol, exchange);
            one.Sym = Narrow(symbol);
            one.Exch = static_cast<char>(exchange.IsEmpty() ? '*' : exchange[0]);
            m_sentRqsts.push_back(one);
        }
    } else {
        m_sentRqsts.push_back(request);
        if (m_bOverlay && !m_strOverlaySym.IsEmpty()) {
            CChartRqstMsg overlay = request;
            overlay.Sym = Narrow(m_strOverlaySym);
            m_sentRqsts.push_back(overlay);
        }
    }
    if (GetSafeHwnd() != nullptr)
        SetTimer(ReplyWaitTimerId, ReplyWaitMs, nullptr);
    m_pHub->RegisterChart(request);
}

void CQELChartView::OnReplyWaitOver()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(ReplyWaitTimerId);
    if (!m_bReady) {
        AddDebugLine(L"No chart reply in time");
        m_bReady = true;
    }
    // A request for older history that got no answer: scrolling back may
    // ask again.
    m_nWaitingSnap = 0;
}

void CQELChartView::SendLinkMessage(const CString& symbol, char exchange)
{
    if (m_bSpread || m_pHub == nullptr || m_pHub->LinkGroup() <= 0 || !m_pHub->HasSocket())
        return;
    CStringA text;
    text.Format("%s, ,%d", Narrow(FullSymbolOf(symbol, exchange)).GetString(), m_pHub->LinkGroup());
    m_pHub->SendGeneralMsg(21, text);
}

void CQELChartView::SwitchChartSymbol(const CString& symbol, const CString& exchange, bool sendLink, bool force,
                                      bool markModified)
{
    const CStringA sym = Narrow(symbol);
    const char exch = exchange.IsEmpty() ? '*' : static_cast<char>(exchange[0]);
    if (!force && m_chartRqst.Sym == sym && m_chartRqst.Exch == exch)
        return;
    // A chart dialog still open would apply its choice over this symbol.
    if (m_dlgBaseData.GetSafeHwnd() != nullptr)
        m_dlgBaseData.EndDialog(IDCANCEL);
    m_dNetChange = 0;
    m_dPrevClose = 0;
    m_dOverlayPrevClose = 0;
    m_main.last = 0;
    if (m_chartRqst.Sym != sym)
        m_dPrevDayLine = NoLine;
    m_nWaitingSnap = 0;
    if (symbol.IsEmpty()) {
        // No symbol to ask for: the window's own section gives the chart
        // again, or the symbol entry opens when it holds none. An empty
        // symbol is not passed on to the linked windows.
        LoadFromSection(CString());
        if (markModified)
            m_bModified = true;
        return;
    }
    // A plain symbol ends a spread chart: the spread's legs are released,
    // and the symbol is registered and asked for as any other. A spread's
    // own name keeps the spread and its legs.
    const bool leavesSpread = m_bSpread && !IsKnownSpread(symbol);
    if (leavesSpread) {
        m_bSpread = false;
        DeregisterSpreadLegs();
        DeregisterPair2();
        m_strSpreadName.Empty();
        m_strSpreadLeg1.Empty();
        m_strSpreadLeg2.Empty();
    }
    const auto orDefault = [](int value, LPCTSTR key, int fallback) {
        return value >= 1 ? value
                          : static_cast<int>(GetPrivateProfileInt(DefaultSection, key, fallback, DefaultFile));
    };
    m_switchRqst.Sym = sym;
    m_switchRqst.Exch = exch;
    m_switchRqst.RqstFields = orDefault(m_chartRqst.RqstFields, L"ChartRqstFields", 1);
    m_switchRqst.Duration = m_chartRqst.Duration != 0
                                ? m_chartRqst.Duration
                                : static_cast<int>(GetPrivateProfileInt(DefaultSection, L"ChartRqstDuration", 1,
                                                                        DefaultFile));
    m_switchRqst.Interval = orDefault(m_chartRqst.Interval, L"ChartRqstInterval", 1);
    m_switchRqst.Granularity = orDefault(m_chartRqst.Granularity, L"ChartRqstGranularity", 3);
    m_switchRqst.StartTime = m_chartRqst.StartTime.IsEmpty() ? TodayStart() : m_chartRqst.StartTime;
    m_switchRqst.EndTime = m_chartRqst.EndTime.IsEmpty() ? TodayEnd() : m_chartRqst.EndTime;
    m_switchRqst.RecordId = 0;
    m_switchRqst.RqstType = RqstTypeMore;
    m_switchRqst.Id.Empty();
    m_switchRqst.MinItems = GetRequestItemCount();
    if (m_chartRqst.Sym.IsEmpty()) {
        // The first chart of the window: the dialog's choices from "Chart-0".
        m_dlgBaseData.m_strSymbol = symbol;
        m_dlgBaseData.m_strExchange = CString(static_cast<wchar_t>(exch));
        m_dlgBaseData.m_nInterval = std::max(m_switchRqst.Interval, 1);
        LoadRequestDialogSettings(DefaultSection, DefaultFile);
        // Without a choice of its own the bars keep the interval asked.
        m_nBsInterval = std::max(1, static_cast<int>(GetPrivateProfileInt(DefaultSection, L"BS_Interval",
                                                                          m_dlgBaseData.m_nInterval, DefaultFile)));
        m_dlgBaseData.m_nGranularity = m_switchRqst.Granularity;
        m_dlgBaseData.m_nFields = m_switchRqst.RqstFields;
        m_dlgBaseData.m_nDuration = m_switchRqst.Duration;
        m_dlgBaseData.m_strStart = m_switchRqst.StartTime;
        m_dlgBaseData.m_strEnd = m_switchRqst.EndTime;
        m_nChartType = static_cast<int>(GetPrivateProfileInt(DefaultSection, L"ChartType",
                                                             m_switchRqst.Granularity == 1 ? ChartTick
                                                             : m_switchRqst.Granularity >= 5 ? ChartDaily
                                                                                             : ChartIntraday,
                                                             DefaultFile));
    }
    if (!m_strPrevSpreadLeg1.IsEmpty()) {
        ReleaseQuote(m_strPrevSpreadLeg1);
        ReleaseQuote(m_strPrevSpreadLeg2);
        m_strPrevSpreadLeg1.Empty();
        m_strPrevSpreadLeg2.Empty();
    } else if (!leavesSpread && !m_chartRqst.Sym.IsEmpty()) {
        // The spread's name was never registered: its legs were.
        AddDebugLine(L"----Deregistering Chart Quote ----");
        ReleaseQuote(FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch));
    }
    m_bReady = false;
    AddDebugLine(L"++++Registering New Quote(SCS) ++++:" + symbol);
    RegisterChartQuote(symbol, CString(static_cast<wchar_t>(exch)));
    // The chart request keeps the request's symbol and exchange, so that
    // the same symbol again changes nothing.
    m_chartRqst.Sym = sym;
    m_chartRqst.Exch = exch;
    // Trend lines are kept under the chart's symbol: the new symbol's show,
    // and lines drawn from now on are stored under it.
    m_strTrendSymbol = m_strPendingTrendSymbol = FullSymbolOf(symbol, exch);
    if (!m_bSpread || m_bBarLine) {
        AddDebugLine(L"++++Registering New Spread Chart++++ From Switch Chart Symbol");
        SendRequest(m_switchRqst);
    }
    if (markModified)
        m_bModified = true;
    if (sendLink)
        SendLinkMessage(symbol, exch);
}

void CQELChartView::SetChartKind(int kind)
{
    m_nChartType = kind;
    m_nPendingChartKind = kind;
    m_nChartKind = kind;
}

void CQELChartView::ReleaseChartQuote()
{
    if (!ValidateChartRequest(m_chartRqst))
        return;
    AddDebugLine(L"----Deregistering Chart Quote ----");
    ReleaseQuote(FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch));
    m_bReady = false;
}

void CQELChartView::SendKindRequest(LPCTSTR quoteTag, LPCTSTR from, bool registerQuote)
{
    RequestShownChart(quoteTag, from, registerQuote);
    m_bModified = true;
}

void CQELChartView::RenewChartRequests()
{
    if (!m_chartRqst.Sym.IsEmpty())
        RequestShownChart(L"RLG", L"RenewChartRequests", true);
}

void CQELChartView::RequestShownChart(LPCTSTR quoteTag, LPCTSTR from, bool registerQuote)
{
    m_chartRqst.RecordId = 0;
    m_chartRqst.Id.Empty();
    m_chartRqst.MinItems = GetRequestItemCount();
    m_nWaitingSnap = 0;
    if (registerQuote) {
        AddDebugLine(CString(L"++++Registering New Quote(") + quoteTag + L") ++++:" + CString(m_chartRqst.Sym));
        RegisterChartQuote(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch)));
    }
    // A spread drawn as candles asks no history: its legs' quotes make it.
    if (!m_bSpread || m_bBarLine) {
        AddDebugLine(CString(L"++++Registering New Chart++++ From ") + from);
        SendRequest(m_chartRqst);
    } else {
        m_switchRqst = m_chartRqst;
    }
}

void CQELChartView::SwitchToBar()
{
    if (!m_bReady)
        return;
    ReleaseChartQuote();
    m_bBarLine = m_nBarType == 3;
    m_chartRqst.RqstFields = 1;
    m_chartRqst.EndTime = TodayEnd();
    m_chartRqst.StartTime = TodayStart();
    m_chartRqst.Duration = -1;
    m_chartRqst.Interval = std::max(m_nBsInterval, 1);
    m_chartRqst.Granularity = 3;
    SendKindRequest(L"STB", L"SwitchToBar");
    if (m_nChartKind != ChartIntraday) {
        m_nSavedDailyUnits = m_nChartKindUnits;
        SetChartKind(ChartIntraday);
        m_nChartKindUnits = m_nPendingUnits = m_chartRqst.Interval == 1 ? 1 : m_nSavedIntradayUnits;
    }
    m_nChartType = ChartIntraday;
    SetChartTitle();
}

void CQELChartView::SwitchToDay()
{
    if (!m_bReady)
        return;
    ReleaseChartQuote();
    m_bBarLine = m_nBarType == 3;
    m_chartRqst.Exch = '*';
    m_chartRqst.RqstFields = 1;
    if (m_chartRqst.EndTime.IsEmpty()) {
        m_chartRqst.StartTime = TodayStart();
        m_chartRqst.EndTime = TodayEnd();
    }
    m_chartRqst.Duration = -1;
    m_chartRqst.Granularity = m_nDsIntervalCntl == 1 ? 6 : m_nDsIntervalCntl == 2 ? 7 : 5;
    m_chartRqst.Interval = 1;
    SendKindRequest(L"STD", L"SwitchToDay");
    if (m_nChartKind != ChartDaily) {
        // Day charts are keyed by the symbol alone.
        CString key = m_strTrendSymbol;
        const int dot = key.Find(L'.', 1);
        if (dot > 0)
            key.Delete(dot, 2);
        m_strPendingTrendSymbol = key;
        m_nSavedIntradayUnits = m_nChartKindUnits;
        SetChartKind(ChartDaily);
        m_nChartKindUnits = m_nPendingUnits = m_nSavedDailyUnits;
    }
    m_nChartType = ChartDaily;
    SetChartTitle();
}

void CQELChartView::SwitchToLine()
{
    m_bBarLine = false;
    if (m_bOverlay) {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_NO_LINE_WITH_OVERLAY), MB_OK);
        return;
    }
    if (m_bSpread) {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_NO_LINE_WITH_SPREAD), MB_OK);
        return;
    }
    if (!m_bReady)
        return;
    ReleaseChartQuote();
    m_chartRqst.RqstFields = 1;
    // The period last chosen for ticks in the chart dialog, else today when
    // the request holds none, else the stored one.
    const CQELDlgBaseData& ticks = m_dlgBaseData;
    if (ticks.m_nChartType == ChartTick && !ticks.m_strStart.IsEmpty()) {
        m_chartRqst.StartTime = ticks.m_strStart;
        m_chartRqst.EndTime = ticks.m_strEnd.IsEmpty() ? TodayEnd() : ticks.m_strEnd;
    } else if (m_chartRqst.EndTime.IsEmpty()) {
        m_chartRqst.EndTime = TodayEnd();
        m_chartRqst.StartTime = TodayStart();
    }
    m_chartRqst.Duration = 1;
    m_chartRqst.Interval = 1;
    m_chartRqst.Granularity = 1;
    // A line that ends on an earlier day is a frozen history: no quotes.
    SendKindRequest(L"STL", L"SwitchToLine", m_chartRqst.EndTime == TodayEnd());
    SetChartKind(ChartTick);
    SetChartTitle();
}

bool CQELChartView::ApplySymbolsUpdate(int mode, const CString& symbol)
{
    CQELDlgBaseData& dialog = m_dlgBaseData;
    if (mode == 0)
        dialog.m_strTitle = qel::gui::LoadResourceString(IDS_DIALOG_NEW_CHART);
    else if (m_strSettingsFile.Right(3) != L"ini")
        dialog.m_strTitle.Format(qel::gui::LoadResourceString(IDS_DIALOG_CHART_FILE),
                                 ChartFileName(m_strSettingsFile).GetString());
    else
        dialog.m_strTitle = qel::gui::LoadResourceString(IDS_DIALOG_CHART);
    // The dialog shows no bar type or percent choice: it hands back those
    // it started from.
    if (mode == 0) {
        dialog.m_nChartType = static_cast<int>(GetPrivateProfileInt(DefaultSection, L"ChartType", ChartTick,
                                                                    DefaultFile));
        dialog.m_nBarType = static_cast<int>(GetPrivateProfileInt(DefaultSection, L"BarType", 1, DefaultFile));
        dialog.m_bPercent = GetPrivateProfileInt(DefaultSection, L"Percent", 0, DefaultFile) != 0;
        dialog.m_strSymbol.Empty();
    } else {
        // Bars drawn as a line are shown as a tick chart, but they are bars.
        dialog.m_nChartType = m_bBarLine ? (m_chartRqst.Granularity < 5 ? ChartIntraday : ChartDaily) : m_nChartType;
        dialog.m_nBarType = m_nBarType;
        dialog.m_bPercent = m_bPercent;
        dialog.m_strSymbol = mode == 2 ? symbol : CString(m_chartRqst.Sym);
    }
    dialog.m_bTyping = mode == 2;
    if (!RunDialog || RunDialog(dialog) != IDOK)
        return false;
    if (m_bOverlay) {
        ReleaseOverlayQuote(m_strOverlaySym);
        m_bOverlay = false;
        m_strOverlaySym.Empty();
        // The overlay's series and axis go with it.
        RemoveOverlay();
    }
    const bool wasSpread = m_bSpread;
    if (IsKnownSpread(dialog.m_strSymbol)) {
        if (!CheckSpread(dialog.m_strSymbol) || !LoadSpread(dialog.m_strSymbol))
            return false;
        m_bSpread = true;
    } else {
        m_bSpread = false;
        if (wasSpread) {
            DeregisterSpreadLegs();
            DeregisterPair2();
            m_strSpreadName.Empty();
            m_strSpreadLeg1.Empty();
            m_strSpreadLeg2.Empty();
        }
    }
    m_bPercent = dialog.m_bPercent;
    if (dialog.m_strSymbol.IsEmpty())
        return true;
    const char exch = dialog.m_strExchange.IsEmpty() ? '*' : static_cast<char>(dialog.m_strExchange[0]);
    m_switchRqst.Sym = Narrow(dialog.m_strSymbol);
    m_switchRqst.Exch = dialog.m_nChartType == ChartDaily ? '*' : exch;
    m_switchRqst.RqstFields = dialog.m_nFields;
    m_switchRqst.StartTime = dialog.m_strStart.IsEmpty() ? TodayStart() : dialog.m_strStart;
    m_switchRqst.EndTime = dialog.m_strEnd.IsEmpty() ? TodayEnd() : dialog.m_strEnd;
    m_switchRqst.Duration = dialog.m_nDuration;
    m_switchRqst.Granularity = dialog.m_nGranularity;
    m_switchRqst.Interval = std::max(dialog.m_nInterval, 1);
    m_switchRqst.RecordId = 0;
    m_switchRqst.RqstType = RqstTypeMore;
    m_switchRqst.Id.Empty();
    m_switchRqst.MinItems = GetRequestItemCount();
    m_nBarType = dialog.m_nBarType;
    m_nChartType = dialog.m_nChartType;
    m_bBarLine = m_nBarType == 3 && m_nChartType > 10;
    if (m_nChartType == ChartIntraday)
        m_nBsInterval = m_switchRqst.Interval;
    if (!m_chartRqst.Sym.IsEmpty())
        ReleaseQuote(FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch));
    m_bReady = false;
    const bool registered = RegisterChartQuote(dialog.m_strSymbol, CString(static_cast<wchar_t>(m_switchRqst.Exch)));
    if (!registered) {
        // Not linked to the hub: nothing is asked and no reply will come, so
        // the chart-kind commands stay usable; the chart chosen is the one
        // asked for once the link is back.
        m_chartRqst = m_switchRqst;
        m_bReady = true;
    } else {
        m_chartRqst.Sym = m_switchRqst.Sym;
        m_chartRqst.Exch = m_switchRqst.Exch;
        if (!m_bSpread || m_bBarLine) {
            AddDebugLine(L"++++Registering New Chart++++ From SymbolsUpdateDlg");
            SendRequest(m_switchRqst);
            SendLinkMessage(dialog.m_strSymbol, m_switchRqst.Exch);
        }
    }
    SetChartKind(m_nChartType);
    m_nChartKindBarType = m_nPendingBarType = m_nBarType;
    m_nChartKindPercent = m_nPendingPercent = m_bPercent ? 1 : 0;
    const int g = m_switchRqst.Granularity;
    m_nChartKindUnits = m_nPendingUnits = g == 5 ? 1 : g == 6 ? 7 : g == 7 ? 12 : m_switchRqst.Interval;
    m_strTrendSymbol = m_strPendingTrendSymbol = FullSymbolOf(dialog.m_strSymbol, m_switchRqst.Exch);
    return true;
}

bool CQELChartView::CheckSpread(const CString& name)
{
    CSpreadRow row;
    if (!row.LoadByName(name)) {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_NO_SPREAD), MB_OK);
        return false;
    }
    if (m_bBarLine && (row.Data1 != 0 || row.Data2 != 0)) {
        AfxMessageBox(qel::gui::LoadResourceString(IDS_SPREAD_NOT_FOR_LINE), MB_OK);
        return false;
    }
    return true;
}

bool CQELChartView::LoadSpread(const CString& name)
{
    CSpreadRow row;
    if (!row.LoadByName(name))
        return false;
    m_bSpread = true;
    m_nL1Replies = 0;
    m_strPrevSpreadLeg1 = m_strSpreadLeg1;
    m_strPrevSpreadLeg2 = m_strSpreadLeg2;
    m_spread = row;
    m_strSpreadName = row.Name;
    m_strSpreadLeg1 = row.Symbol1;
    m_strSpreadLeg2 = row.Symbol2;
    return true;
}

void CQELChartView::UpdateSpreadNotification()
{
    if (!m_bSpread)
        return;
    CSpreadRow row;
    if (!row.LoadByName(m_strSpreadName)) {
        DeregisterSpreadLegs();
        DeregisterPair2();
        m_spread.Clear();
        return;
    }
    if (row.ToLine() != m_spread.ToLine() && LoadSpread(row.Name))
        SwitchChartSymbol(row.Name, L"*", false, true, true);
}
