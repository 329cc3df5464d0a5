// The chart view's display: the chart control rebuilt from the settings
// after the first reply of a chart (InitUpdateChartProperties) or made
// ready for a new reply (UpdateChartProperties), the main frame's title,
// the title strip, the visible x range (scrolling and zoom), the value
// axes' ranges, the series' widths and colours, the overlay's removal and
// the hot keys' switch.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartSection.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cmath>

namespace {
// Folds the values of the points from x `from` to `to` into lo and hi:
// the first non-zero value starts the range (zeros before it are skipped);
// candles give their lows and highs. Only the visible points are read.
void VisibleRange(const PlotSeries& s, double from, double to, double& lo, double& hi, bool& started)
{
    // lo, hi and started belong to the caller, so calls for several series build one common range.
    // Zeros are skipped only until the range has started: closes 0, 0, 101, 99 give 99..101, while
    // a zero after the 101 would pull lo down to 0.
    const auto fold = [&](auto first, auto last, auto low, auto high) {
        for (; first != last && !started; ++first) {
            if (low(*first) == 0 && high(*first) == 0)
                continue;
            lo = low(*first);
            hi = high(*first);
            started = true;
        }
        // Two runs of minima and maxima side by side: the loop waits on
        // neither.
        double l1 = lo, h1 = hi, l2 = lo, h2 = hi;
        // Steps two points at a time, and the second test stops it from jumping past the end. A
        // single point left over from an odd count is folded below.
        for (; first != last && first + 1 != last; first += 2) {
            l1 = std::min(l1, low(first[0]));
            h1 = std::max(h1, high(first[0]));
            l2 = std::min(l2, low(first[1]));
            h2 = std::max(h2, high(first[1]));
        }
        if (first != last) {
            l1 = std::min(l1, low(*first));
            h1 = std::max(h1, high(*first));
        }
        lo = std::min(l1, l2);
        hi = std::max(h1, h2);
    };
    const auto run = [&](auto low, auto high) {
        // Points in ascending x are found by binary search, both ends of the range included. The
        // second search starts at the first result, so last never lies before first and an empty
        // range folds nothing.
        if (s.xOrder == 1) {
            const auto byX = [](const PlotPoint& p, double x) { return p.x < x; };
            const auto first = std::lower_bound(s.points.begin(), s.points.end(), from, byX);
            const auto last = std::upper_bound(first, s.points.end(), to,
                                               [](double x, const PlotPoint& p) { return x < p.x; });
            fold(first, last, low, high);
            return;
        }
        // In any other order each point is tested, and a match is folded as a run of one; started
        // carries over from one call to the next.
        for (const PlotPoint& p : s.points)
            if (p.x >= from && p.x <= to)
                fold(s.points.begin() + (&p - s.points.data()), s.points.begin() + (&p - s.points.data()) + 1, low,
                     high);
    };
    // Lines and bars have one value, the close, which serves as both low and high; volume bars are
    // therefore measured by their close too.
    if (s.kind == PlotKind::Candle)
        run([](const PlotPoint& p) { return p.low; }, [](const PlotPoint& p) { return p.high; });
    else
        run([](const PlotPoint& p) { return p.close; }, [](const PlotPoint& p) { return p.close; });
}

COLORREF ReadColour(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& file)
{
    return qel::chart::CSectionReader(section, file).Colour(key, fallback);
}

bool ReadFlag(const CString& section, LPCTSTR key, int fallback, const CString& file)
{
    return qel::chart::CSectionReader(section, file).Flag(key, fallback != 0);
}

int ReadInt(const CString& section, LPCTSTR key, int fallback, const CString& file)
{
    return qel::chart::CSectionReader(section, file).Int(key, fallback);
}

} // namespace

// ------------------------------------------------------------ chart set-up

void CQELChartView::TakeChartTypeOfRequest()
{
    // A plain tick chart, or bars drawn as a line, is a line chart.
    if (!IsMultiUnitPeriod() || m_bBarLine) {
        m_nChartType = ChartTick;
        m_strKindText = L"TICK CHART";
    } else {
        // Granularity 5 and above is daily: the chart dialog gives 3 for bars of minutes and 5 for
        // days.
        m_nChartType = m_chartRqst.Granularity < 5 ? ChartIntraday : ChartDaily;
        m_strKindText = L"BAR CHART";
    }
    SelectChartKindItem();
}

// Builds the chart from nothing: series first, then the colours, axes, studies and lines that
// refer to them. The main series must be added first and the volume second, because other methods
// reach them as series 0 and 1. False means that something threw on the way and the chart may be
// half built.
bool CQELChartView::InitUpdateChartProperties()
{
    try {
        AddDebugLine(L"InitUpdateChartProperties");
        // Removed from the end, so no remaining index shifts during the loop.
        while (m_chart.GetSeriesCount() > 0)
            m_chart.RemoveSeries(m_chart.GetSeriesCount() - 1);
        m_chart.HLines.clear();
        if (GetSafeHwnd() != nullptr) {
            // The timer is restarted so that a changed interval takes effect. Seconds become
            // milliseconds, 0.1 giving 100, and the lower limit keeps it at 1 ms or more.
            KillTimer(UpdateTimerId);
            SetTimer(UpdateTimerId, static_cast<UINT>(std::max(0.001, m_dlgChartProp.m_dUpdateInterval) * 1000), nullptr);
        }
        TakeChartTypeOfRequest();
        const CString& section = m_strSettingsSection;
        const CString& file = m_strSettingsFile;
        m_clrVolume = ReadColour(section, L"VolumeColor", L"0 255 255", file);
        const CString title = m_bSpread ? m_strSpreadName : GetSymbolTitle();
        m_chart.AddSeries(title, m_nChartType == ChartTick ? PlotKind::Line : PlotKind::Candle, 0);
        const int volume = m_chart.AddSeries(L"VOL", PlotKind::Bar, 1);
        m_chart.GetSeries(volume)->colour = m_clrVolume;
        // The price panel's span, whole when the pair is unusable (the
        // panel places of SectionPos, read below, take over when they fit).
        if (!m_chart.SetMainPanelSpan(ReadInt(section, L"MainAxisStartPos", 0, file),
                                      ReadInt(section, L"MainAxisEndPos", 100, file)))
            m_chart.SetMainPanelSpan(0, 100);
        m_clrBarUp = ReadColour(section, L"BarUpColor", L"0 255 0", file);
        m_clrBarDown = ReadColour(section, L"BarDownColor", L"255 0 0", file);
        m_clrBarEven = ReadColour(section, L"BarEvenColor", L"255 255 255", file);
        m_clrPrevDayLine = ReadColour(section, L"PrevDayLineColor", L"0 255 0", file);
        m_clrTradePtLine = ReadColour(section, L"TradePtLineColor", L"0 128 255", file);
        m_chart.BarUpColor = m_clrBarUp;
        m_chart.BarDownColor = m_clrBarDown;
        m_chart.BarEvenColor = m_clrBarEven;
        m_chart.PrevDayColor = m_clrPrevDayLine;
        m_chart.TradePointColor = m_clrTradePtLine;
        m_strOverlayExch.Empty();
        // A spread never gets an overlay series here. With the overlay switched on for a spread
        // neither branch runs, and the overlay symbol is kept.
        if (!m_bSpread && m_bOverlay && !m_strOverlaySym.IsEmpty()) {
            m_bOverlayLeft = ReadFlag(section, L"OLLeft", 1, file);
            m_clrOverlay = ReadColour(section, L"OLColor", L"50 50 50", file);
            const int overlay = m_chart.AddSeries(L"OL", m_nChartType == ChartTick ? PlotKind::Line : PlotKind::Candle, 0);
            m_chart.GetSeries(overlay)->colour = m_clrOverlay;
            m_chart.GetSeries(overlay)->leftAxis = m_bOverlayLeft;
            // The overlay's scale in its colour.
            m_chart.SetAxisColour(CPlotChart::LeftAxis, m_clrOverlay);
        } else if (!m_bOverlay && !m_strOverlaySym.IsEmpty()) {
            // The quote is released by its symbol, so this has to come before the symbol is
            // emptied.
            ReleaseOverlayQuote(m_strOverlaySym);
            m_strOverlaySym.Empty();
        }
        m_nTheme = ReadInt(section, L"Theme", 0, file);
        m_clrHorzAxis = ReadColour(section, L"HorzAxisColor", L"255 255 255", file);
        m_clrVertAxis = ReadColour(section, L"VertAxisColor", L"255 255 255", file);
        m_clrChartBack = ReadColour(section, L"BKColor", L"0 0 0", file);
        m_clrMain = ReadColour(section, L"MainColor", L"0 255 0", file);
        m_chart.TimeAxisColor = m_clrHorzAxis;
        m_chart.AxisColor = m_clrVertAxis;
        m_chart.BackColor = m_clrChartBack;
        m_clrBackground = m_clrChartBack;
        PlotSeries* main = m_chart.GetSeries(0);
        main->colour = m_clrMain;
        m_bUseVolumeColor = ReadFlag(section, L"UseVolumeColor", 1, file);
        // A line chart has no up and down bars to take volume colours from, so the setting counts
        // for bar charts alone.
        m_chart.UseVolumeColor = m_nChartType != ChartTick && m_bUseVolumeColor;
        if (m_nChartType != ChartTick) {
            main->oneColour = false;
            m_chart.BarUpColor = m_clrBarUp;
            m_chart.BarDownColor = m_clrBarDown;
            // Bar outlines in the inverse of the background.
            const COLORREF outline = RGB(255 - GetRValue(m_clrChartBack), 255 - GetGValue(m_clrChartBack),
                                         255 - GetBValue(m_clrChartBack));
            // A black background gives white outlines, 255 - 0 in each part. The overlay is looked
            // up by title because it may not have been added.
            main->outline = outline;
            if (PlotSeries* ol = m_chart.GetSeriesByTitle(L"OL"))
                ol->outline = outline;
        }
        LoadViewSettings();
        LoadStudies();
        UpdateWindowTitle();
        LoadLines();
        LoadSectionPos();
        // The last argument says whether an overlay is really in the chart: the option alone is
        // not enough, as its series is added only with a symbol and without a spread.
        m_series.RefreshAxes(m_chart, m_clrVertAxis, m_bOverlay && m_chart.FindSeriesIndex(L"OL") >= 0);
        if (m_pDataWindow != nullptr)
            m_pDataWindow->Refresh();
        // A Windows font face name holds 32 characters including the terminator, so at most 31 are
        // taken.
        m_strFaceName = GetPrivateProfileString(section, L"FaceName", L"Arial", file).Left(31);
        m_nPointSize = ReadInt(section, L"PointSize", 8, file);
        if (m_nPointSize < 1 || m_nPointSize > 100)
            m_nPointSize = 8;
        // Keeps the two low bits, so a stored 7 becomes 3 and the style stays within 0 to 3.
        m_nBoldItalic = ReadInt(section, L"BoldItalic", 0, file) & 3;
        m_chart.FontFace = m_strFaceName;
        m_chart.FontPointSize = m_nPointSize;
        m_chart.FontStyle = m_nBoldItalic;
        m_clrGrid = ReadColour(section, L"GridColor", L"47 47 47", file);
        m_bHorzGrid = ReadFlag(section, L"HorzGridVisable", 1, file);
        m_bVertGrid = ReadFlag(section, L"VertGridVisable", 1, file);
        m_chart.GridColor = m_clrGrid;
        m_chart.ShowGrid = m_bHorzGrid;
        m_chart.ShowVertGrid = m_bVertGrid;
        // The frame is laid out first because the next call reads the view's client size to place
        // the chart.
        if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
            m_pMainFrame->RecalcLayout();
        PlaceChartBelowTitle();
        m_chart.FitLabelMargin(m_main.last, m_pHub != nullptr ? m_pHub->PriceDecimals() : m_nPriceDecimals);
        // The price scale is labelled with the chart's decimals, an overlay
        // on the left axis with its own.
        m_chart.SetAxisDecimals(0, m_nPriceDecimals);
        // -1 means no decimals of its own; SetLeftAxisMinMax then labels the left axis with the
        // chart's decimals.
        m_chart.SetAxisDecimals(CPlotChart::LeftAxis, m_bOverlay && m_bOverlayLeft ? m_nOverlayDecimals : -1);
        DoChartRepaint();
        return true;
    } catch (...) {
        // A chart built halfway takes no items.
        AddDebugLine(L"InitUpdateChartProperties Failed!");
        return false;
    }
}

// Prepares the existing chart for a reply and keeps its series, unlike InitUpdateChartProperties.
// While m_nWaitingSnap is non-zero the loaded points and their counter are kept, so that the reply
// can add to them; otherwise the chart starts empty.
bool CQELChartView::UpdateChartProperties(bool clearTools)
{
    try {
        AddDebugLine(L"UpdateChartProperties");
        m_chart.SetAutoRepaint(false);
        const bool more = m_nWaitingSnap != 0;
        if (!more)
            m_nPointCounter = 0;
        // With price, VOL, OL and a study loaded, a waiting reply clears just the study; without
        // one all four are cleared. The indexes 0 and 1 stand for price and volume.
        for (int i = 0; i < m_chart.GetSeriesCount(); ++i)
            if (!more || (i > 1 && m_chart.GetSeriesTitle(i) != L"OL"))
                m_chart.ClearSeries(i);
        if (clearTools)
            m_chart.RemoveAllLines();
        TakeChartTypeOfRequest();
        PlotSeries* main = m_chart.GetSeries(0);
        // Without a main series there is nothing to update, so the whole chart is built. This is
        // also the way back after the failure branch below, which removes the series.
        if (main == nullptr)
            return InitUpdateChartProperties();
        // The kind is set on the existing series, so a change between line and bars needs no new
        // series.
        main->kind = m_nChartType == ChartTick ? PlotKind::Line : PlotKind::Candle;
        main->title = m_bSpread ? m_strSpreadName : GetSymbolTitle();
        int overlay = m_chart.FindSeriesIndex(L"OL");
        if (m_bOverlay && !m_strOverlaySym.IsEmpty() && overlay < 0) {
            overlay = m_chart.AddSeries(L"OL", main->kind, 0);
            // A series added may move the others: the main one is looked up again.
            main = m_chart.GetSeries(0);
        }
        // Without an overlay the index stays below 0, and this relies on GetSeries giving null for
        // it.
        if (PlotSeries* ol = m_chart.GetSeries(overlay)) {
            ol->kind = main->kind;
            ol->colour = m_clrOverlay;
            ol->leftAxis = m_bOverlayLeft;
            m_chart.SetAxisColour(CPlotChart::LeftAxis, m_clrOverlay);
        }
        // The panels and axes are refreshed after the main kind and the overlay are settled, since
        // both can have changed above.
        m_series.RefreshSeries(m_chart);
        m_series.RefreshPanels(m_chart);
        m_series.RefreshAxes(m_chart, m_clrVertAxis, overlay >= 0);
        UpdateWindowTitle();
        m_chart.UseVolumeColor = m_nChartType != ChartTick && m_bUseVolumeColor;
        if (m_nChartType != ChartTick) {
            m_chart.BarUpColor = m_clrBarUp;
            m_chart.BarDownColor = m_clrBarDown;
            // With an overlay the main candles are drawn in one colour; without it they take the
            // up and down colours.
            if (PlotSeries* first = m_chart.GetSeries(0))
                first->oneColour = m_bOverlay;
        }
        if (m_pDataWindow != nullptr)
            m_pDataWindow->Refresh();
        DoChartRepaint();
        return true;
    } catch (...) {
        // Removing the series leaves no half-updated chart behind, and makes the next call take
        // the full rebuild.
        while (m_chart.GetSeriesCount() > 0)
            m_chart.RemoveSeries(m_chart.GetSeriesCount() - 1);
        m_chart.SetShown(false);
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        AddDebugLine(L"Update Init Chart Properties Failed!");
        return false;
    }
}

// ------------------------------------------------------------------ titles

CString CQELChartView::WindowTitle() const
{
    CString title;
    const CString description = m_strDescription;
    if (m_chart.IsShown() && m_chart.GetSeriesCount() > 0) {
        const CString series = m_chart.GetSeriesTitle(0);
        const CString period = GetPeriodText();
        // Settings from a file whose name ends in "ini" belong to no chart file, so the title then
        // shows neither file name nor change mark.
        const bool chartFile = m_strSettingsFile.Right(3) != L"ini";
        const bool labelFirst = m_bLabelFirst;
        // A modified chart file "work" appears as "[work*]". The series title comes first in
        // parentheses with m_bLabelFirst, and last without it.
        if (chartFile) {
            const CString name = ChartFileName(m_strSettingsFile);
            const CString mark = m_bModified ? L"*" : L"";
            if (labelFirst)
                title.Format(L"(%s) %s - [%s%s] - %s", series.GetString(), description.GetString(), name.GetString(),
                             mark.GetString(), period.GetString());
            else
                title.Format(L"%s - [%s%s] - %s (%s)", description.GetString(), name.GetString(), mark.GetString(),
                             period.GetString(), series.GetString());
        } else if (labelFirst) {
            title.Format(L"(%s) %s - %s", series.GetString(), description.GetString(), period.GetString());
        } else {
            title.Format(L"%s - %s (%s)", description.GetString(), period.GetString(), series.GetString());
        }
    } else {
        title.Format(qel::gui::LoadResourceString(IDS_TITLE_NO_CHART), description.GetString());
    }
    const auto& cmd = ChartCommandLine();
    if (cmd.m_bDelay)
        title = qel::gui::LoadResourceString(IDS_DELAYED) + L" " + title;
    // Added after the delayed text, so with both switches set the demo text stands first.
    if (cmd.m_bDemo)
        title = qel::gui::LoadResourceString(IDS_DEMO) + L" " + title;
    return title;
}

void CQELChartView::UpdateWindowTitle()
{
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->SetWindowText(WindowTitle());
}

CString CQELChartView::TitleStripText() const
{
    // An empty text does not remove the strip: OnDraw still paints it one line high when the title
    // is switched on.
    if (!m_bDrawTitle || m_chart.GetActiveSeriesCount() == 0)
        return CString();
    CString text;
    // The hub's decimals go before the chart's own, so the strip follows the hub's price format
    // when there is one.
    const int decimals = m_pHub != nullptr ? m_pHub->PriceDecimals() : m_nPriceDecimals;
    if (m_bGeneral[0])
        text += m_chart.GetSeriesTitle(0);
    if (m_bGeneral[1]) {
        CString last = QuoteToString(m_main.last, false, decimals, 0, false, false);
        if (m_bUseComma)
            last = NormalizePriceText(GroupThousands(last));
        // Quotes carry 'U' and 'D'; '+' and '-' are taken alike.
        const bool up = m_main.tick == 'U' || m_main.tick == '+';
        const bool down = m_main.tick == 'D' || m_main.tick == '-';
        // The sign tells the direction of the last tick, not of the net change, so a "-" here can
        // stand beside a positive change.
        text += up ? L" +" + last : down ? L" -" + last : L" " + last;
    }
    if (m_bGeneral[2]) {
        CString change;
        // The minus comes from the number itself and the plus from the format: with 2 decimals
        // -0.5 gives " -0.50", and 0 gives " +0.00".
        change.Format(m_dNetChange < 0 ? L" %.*lf" : L" +%.*lf", decimals, m_dNetChange);
        text += change;
    }
    if (m_bGeneral[3]) {
        CString quote;
        quote.Format(L" %.*lfx%.*lf", decimals, m_main.bid, decimals, m_main.ask);
        text += quote;
    }
    if (m_bGeneral[4]) {
        text += L" " + ConvertSize(m_main.bidSize, m_bSizeHundreds, false) + L"x"
                + ConvertSize(m_main.askSize, m_bSizeHundreds, false);
    }
    // Starts after the main series, so volume, overlay and studies are named here once they have
    // points.
    for (int i = 1; i < m_chart.GetSeriesCount(); ++i)
        if (m_chart.GetPointCount(i) > 0)
            text += L" " + m_chart.GetSeriesTitle(i);
    return text;
}

void CQELChartView::SetChartTitle()
{
    try {
        UpdateWindowTitle();
        if (GetSafeHwnd() != nullptr) {
            CRect strip;
            GetClientRect(&strip);
            // Just the strip is invalidated, without erasing, as OnDraw fills its background
            // itself. A new quote thus does not repaint the chart below.
            strip.bottom = strip.top + std::max(m_nTitleHeight, 0);
            InvalidateRect(&strip, FALSE);
        }
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SetChartTitle!");
    }
}

void CQELChartView::PlaceChartBelowTitle()
{
    SetChartTitle();
    if (GetSafeHwnd() == nullptr || m_chart.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int top = m_bDrawTitle ? m_nTitleHeight : 0;
    // The height is held at 0: a client area of 10 under a strip of 16 would otherwise give -6.
    m_chart.MoveWindow(0, top, client.Width(), std::max(0, client.Height() - top));
}

void CQELChartView::SetTitleFont(const CString& face, int size, bool bold, bool italic)
{
    m_strTitleFace = face.Left(31);
    // A size outside 1 to 100 becomes 8. The strip's new height is not known yet; the next OnDraw
    // measures it and moves the chart if it changed.
    m_nTitlePointSize = size >= 1 && size <= 100 ? size : 8;
    m_bTitleBold = bold;
    m_bTitleItalic = italic;
    PlaceChartBelowTitle();
}

void CQELChartView::OnDraw(CDC* pDC)
{
    try {
        CRect client;
        GetClientRect(&client);
        if (!m_bDrawTitle) {
            // The height is reset so that, when the title is switched on again, the measured
            // height differs and the chart is moved down.
            m_nTitleHeight = 0;
            return;
        }
        CFont font;
        // Points become pixels at the device's resolution: 8 points at 96 per inch give MulDiv(8,
        // 96, 72) = 11. The negative sign asks for the character height rather than the cell
        // height.
        font.CreateFont(-MulDiv(m_nTitlePointSize, pDC->GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0,
                        m_bTitleBold ? 700 : 400, m_bTitleItalic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                        0, 0, m_strTitleFace);
        CFont* old = pDC->SelectObject(&font);
        const CString text = TitleStripText();
        // An empty text is measured as "X", so the strip keeps the height of one line. The 2 added
        // leaves a pixel above and below.
        const CSize extent = pDC->GetTextExtent(text.IsEmpty() ? CString(L"X") : text);
        const int height = extent.cy + 2;
        CRect strip(client.left, client.top, client.right, client.top + height);
        pDC->FillSolidRect(&strip, m_clrChartBack);
        if (!text.IsEmpty()) {
            const COLORREF colour = m_chart.GetSeriesCount() > 0 ? m_chart.GetSeries(0)->colour : m_clrMain;
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(colour);
            // A text of 100 in a width of 400 starts at 150; one wider than the window starts at
            // the left edge.
            const int x = std::max(0, (client.Width() - extent.cx) / 2);
            pDC->TextOut(x, client.top + 1, text);
            CPen pen(PS_SOLID, 1, colour);
            CPen* oldPen = pDC->SelectObject(&pen);
            pDC->MoveTo(x - 2, client.top);
            pDC->LineTo(x + extent.cx + 2, client.top);
            pDC->LineTo(x + extent.cx + 2, client.top + height - 1);
            pDC->LineTo(x - 2, client.top + height - 1);
            pDC->LineTo(x - 2, client.top);
            pDC->SelectObject(oldPen);
        }
        // The font must leave the device context before it is destroyed at the end of the block,
        // just as the pen does above.
        pDC->SelectObject(old);
        // The chart is moved only on a change of height; doing it at each paint would cause
        // needless moves.
        if (height != m_nTitleHeight) {
            m_nTitleHeight = height;
            if (m_chart.GetSafeHwnd() != nullptr)
                m_chart.MoveWindow(0, height, client.Width(), std::max(0, client.Height() - height));
        }
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SetChartTitle!");
    }
}

// ------------------------------------------------------------ the x range

void CQELChartView::UpdateXRange(int mode)
{
    try {
        // Scrolling is ignored while a reply is awaited, since that reply will change the points
        // and their x values.
        if (m_nWaitingSnap != 0 && (mode == 2 || mode == 3))
            return;
        const PlotSeries* main = m_chart.GetSeries(0);
        if (main == nullptr || main->points.empty())
            return;
        // The number of points that fit: 1000 pixels at 0.03 points per pixel give 30.
        const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * m_dlgChartProp.m_dZoomPointsPerPixel);
        const double buffer = m_dlgChartProp.m_dRepaintBuffer;
        // h is the margin beside the points, the buffer's share of the widened window: 30 points
        // with 0.01 give 30 / 0.99 - 30, about 0.3. A buffer of 1 would divide by zero, so values
        // outside 0 to 1 give no margin.
        const double h = buffer >= 0 && buffer < 1 ? w / (1 - buffer) - w : 0;
        // The points may run either way in x, so the larger end is the newest.
        const double last = std::max(main->points.front().x, main->points.back().x);
        m_chart.SetAutoRepaint(false);
        if (mode == 3) {
            // Mode 3 goes right by one window. With w = 30, an edge of 80 becomes 110; if the last
            // point is at 100 that is past the end, and the chart follows the newest point again.
            m_dRightEdge += w;
            if (last < m_dRightEdge) {
                m_bAtRightEnd = true;
                m_dRightEdge = last + h;
            }
        } else if (mode == 2) {
            m_bAtRightEnd = false;
            // Mode 2 goes left and needs two windows of points before the edge. An edge of 50 with
            // w = 30 gives -10, so 90 more are requested and the range is left as it is for now.
            if (m_dRightEdge - 2.0 * w < 0 || m_nOldestRecordId == -1) {
                AddDebugLine(L"too far left");
                if (!m_bSpread || m_bBarLine) {
                    GetMoreDataLeft(3 * w, 2);
                    return;
                }
                // A spread not drawn as a line requests nothing and goes back by one window, but
                // not below a full window from 0: 50 becomes 20 and is raised to 30.
                m_dRightEdge = std::min(last, std::max<double>(w, m_dRightEdge - w));
            } else {
                AddDebugLine(L"left ok");
                // Goes back two windows, twice the step of mode 3, and never beyond the last
                // point.
                m_dRightEdge = std::min(last, m_dRightEdge - 2.0 * w);
            }
        }
        // During a press in the plot or a started rectangle the view must not follow new points,
        // or the chart would slide under the pointer. A left of -1 means that no rectangle has
        // been started.
        const bool held = m_bPressInPlot || ((m_bZoomMode || m_bRectMode) && m_rcZoom.left != -1);
        double minimum = 0, maximum = 0;
        if (held) {
            minimum = std::max(0.0, m_dRightEdge - w - h);
            maximum = std::trunc(m_dRightEdge);
        } else if (m_bAtRightEnd) {
            if (m_nChartType == ChartTick || m_nChartType == ChartIntraday || m_nChartType == ChartDaily)
                m_dRightEdge = last + std::max(h, 1.0);
            minimum = std::max(0.0, m_dRightEdge - w - h);
            maximum = m_dRightEdge;
        } else {
            minimum = std::max(0.0, m_dRightEdge - w);
            maximum = m_dRightEdge;
        }
        m_chart.SetBottomRange(minimum, maximum);
        DoChartRepaint();
    } catch (...) {
        AddDebugLine(L"Set AxisMinMax Chart Properties Failed!");
    }
}

// Scales each panel to its visible points. It reads the bottom range, so UpdateXRange must have
// set that first for the scales to match what is shown.
void CQELChartView::SetLeftAxisMinMax()
{
    try {
        const double from = m_chart.GetBottomMin(), to = m_chart.GetBottomMax();
        const double buffer = m_dlgChartProp.m_dTopBottomBuffer;
        double highest = 0;
        // The range of an axis from its series' lo and hi: the volume's from
        // 0, others with the margin; a flat one widened by 0.02.
        const auto axisRange = [buffer](double lo, double hi, bool volume, double& minimum, double& maximum) {
            // With a buffer of 0.10, 100..110 becomes 99..111, while a volume of 100..500 becomes
            // 0..540. A panel without values gets -0.02..0.02, so no axis has a zero span.
            minimum = volume ? 0 : lo - (hi - lo) * buffer;
            maximum = hi + (hi - lo) * buffer;
            if (minimum == maximum) {
                minimum -= volume ? 0 : 0.02;
                maximum += 0.02;
            }
        };
        const int panels = m_chart.GetPanelCount();
        for (int panel = 0; panel < panels; ++panel) {
            double lo = 0, hi = 0;
            bool started = false, volume = false;
            for (int i = 0; i < m_chart.GetSeriesCount(); ++i) {
                const PlotSeries* s = m_chart.GetSeries(i);
                // A series on the left axis has a scale of its own and must not stretch the
                // panel's.
                if (s->panel != panel || s->leftAxis)
                    continue;
                // Noted before the test for points, so that a volume panel still empty also starts
                // at 0.
                if (s->title == L"VOL")
                    volume = true;
                if (s->points.empty())
                    continue;
                VisibleRange(*s, from, to, lo, hi, started);
            }
            double minimum = 0, maximum = 0;
            axisRange(lo, hi, volume, minimum, maximum);
            m_chart.SetAxisRange(panel, minimum, maximum);
            // Volumes outside the price panel are left out: their large numbers would widen the
            // label margin meant for prices.
            if (panel == 0 || !volume)
                highest = std::max(highest, maximum);
        }
        const int decimals = m_pHub != nullptr ? m_pHub->PriceDecimals() : m_nPriceDecimals;
        // The overlay drawn on the left has a scale of its own, its labels
        // in a margin of their own.
        const PlotSeries* overlay = m_bOverlay ? m_chart.GetSeries(m_chart.FindSeriesIndex(L"OL")) : nullptr;
        if (overlay != nullptr && overlay->leftAxis && !overlay->points.empty()) {
            double lo = 0, hi = 0, minimum = 0, maximum = 0;
            bool started = false;
            VisibleRange(*overlay, from, to, lo, hi, started);
            axisRange(lo, hi, false, minimum, maximum);
            m_chart.SetAxisRange(CPlotChart::LeftAxis, minimum, maximum);
            const int own = m_chart.GetAxisDecimals(CPlotChart::LeftAxis);
            m_chart.FitLeftLabelMargin(maximum, own >= 0 ? own : decimals);
        } else {
            // Without a left overlay the old range is cleared, so no stale scale remains beside
            // the chart.
            m_chart.ClearAxisRange(CPlotChart::LeftAxis);
        }
        // The margin only grows: a smaller value than the one fitted changes nothing.
        if (highest > m_dFittedHigh || decimals != m_nFittedDecimals) {
            m_chart.FitLabelMargin(highest, decimals);
            m_dFittedHigh = std::max(m_dFittedHigh, highest);
            m_nFittedDecimals = decimals;
        }
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SetLeftAxisMinMax!");
    }
}

// ------------------------------------------------------------------- zoom

void CQELChartView::FitZoomToData()
{
    const int width = m_chart.GetBottomAxisWidth();
    if (width <= 0)
        return;
    // The zoom is in points per pixel: 500 points on 1000 pixels give 0.5. More than 3000 points
    // count as 3000, and the limits apply last; clamp needs m_dZoomMin not to exceed m_dZoomMax.
    const double zoom = std::min(m_chart.GetPointCount(0), 3000) / static_cast<double>(width);
    m_dlgChartProp.m_dZoomPointsPerPixel = std::clamp(zoom, m_dZoomMin, m_dZoomMax);
}

void CQELChartView::SetZoomFromCount(int count)
{
    const int width = m_chart.GetBottomAxisWidth();
    if (width <= 0)
        return;
    // A count of 0 or less means the span now visible, which keeps the same points in view after a
    // change of width.
    const double points = count > 0 ? count : m_chart.GetBottomMax() - m_chart.GetBottomMin();
    m_dlgChartProp.m_dZoomPointsPerPixel = std::clamp(points / width, m_dZoomMin, m_dZoomMax);
}

void CQELChartView::Zoom(bool zoomIn, bool apply)
{
    // A reference, so the changes below go straight into the chart properties, also when apply is
    // false.
    double& zoom = m_dlgChartProp.m_dZoomPointsPerPixel;
    const double factor = 1 + m_dZoomInc;
    if (factor > 0)
        zoom = zoomIn ? zoom / factor : zoom * factor;
    zoom = std::clamp(zoom, m_dZoomMin, m_dZoomMax);
    if (!apply)
        return;
    const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * zoom);
    // The wider window would begin before x 0. Where more points can be requested, the method
    // leaves and the range is not redrawn here; a spread is fitted to the points it has.
    if (m_dRightEdge - (w + 2) < 0) {
        if ((!m_bSpread || m_bBarLine) && m_chart.GetSeriesCount() > 0) {
            GetMoreDataLeft(4 * w, 1);
            return;
        }
        if (m_bSpread)
            FitZoomToData();
    }
    // Mode 1 does not scroll; it applies the new width at the present right edge.
    UpdateXRange(1);
    DrawLastTickMark(0, 0);
}

void CQELChartView::UpdateSeriesDisplay()
{
    try {
        const int width = m_chart.GetBottomAxisWidth();
        const double span = m_dRightEdge - m_chart.GetBottomMin();
        // Pixels a point, a third; 1 before the first reply or with one point.
        const double s = width > 0 && span > 0 ? width / span / 3 : 1;
        // Cuts the value to whole pixels between 1 and the given limit, so a line never vanishes
        // when many points share a pixel.
        const auto pen = [](double value, double most) { return std::max(1, static_cast<int>(std::min(most, value))); };
        for (int i = 0; i < m_chart.GetSeriesCount(); ++i) {
            PlotSeries* series = m_chart.GetSeries(i);
            if (series->points.empty())
                continue;
            switch (series->kind) {
            case PlotKind::Line:
                // The main line may grow to 4 pixels, the overlay to 3 and the others to 2. At 900
                // pixels for 30 points s is 10, so all reach their limits.
                series->penWidth = pen(s, i == 0 ? 4 : series->title == L"OL" ? 3 : 2);
                break;
            case PlotKind::Bar: series->barWidth = std::max(1, static_cast<int>(s)); break;
            case PlotKind::Candle: {
                // Bar type 1 is drawn a little narrower: 900 pixels for 30 points give 900 / 30 /
                // 3.75 = 8 instead of 10. The result is held between 1 and 10.
                const double candle = m_nBarType == 1 ? (width > 0 && span > 0 ? width / span / 3.75 : 1) : s;
                series->barWidth = static_cast<int>(std::clamp(candle, 1.0, 10.0));
                series->style = m_nBarType;
                series->penWidth = pen(s, 4);
                series->oneColour = m_bOverlay;
                if (!m_bOverlay) {
                    m_chart.BarUpColor = m_clrBarUp;
                    m_chart.BarDownColor = m_clrBarDown;
                }
                break;
            }
            }
        }
        if (m_bExtendTrendlines)
            ExtendLinesToLastPoint();
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in UpdateSeriesDisplay!");
    }
}

// --------------------------------------------------------------- overlay

void CQELChartView::RemoveOverlay()
{
    if (m_chart.GetSeriesCount() == 0)
        return;
    // The symbol is still needed to release the quote, so it is emptied afterwards.
    if (!m_strOverlaySym.IsEmpty())
        ReleaseOverlayQuote(m_strOverlaySym);
    m_strOverlaySym.Empty();
    m_strOverlayExch.Empty();
    const int overlay = m_chart.FindSeriesIndex(L"OL");
    if (overlay >= 0)
        m_chart.RemoveSeries(overlay);
    m_chart.ClearAxisRange(CPlotChart::LeftAxis);
    // Fetched after the removal, because removing a series may move the others and leave an
    // earlier pointer dangling.
    PlotSeries* main = m_chart.GetSeries(0);
    if (main != nullptr && main->kind == PlotKind::Candle && !m_bBarLine) {
        main->oneColour = false;
        for (PlotPoint& p : main->points) {
            // Each point gets its own colour again, from its close against its open: 11 over 10 is
            // up, 10 over 11 down, and equal values take the even colour.
            p.colour = p.close > p.open ? m_clrBarUp : p.close < p.open ? m_clrBarDown : m_clrBarEven;
            p.hasColour = true;
        }
    }
    // Every study panel's axis takes the main series' colour.
    m_series.RefreshAxes(m_chart, m_clrVertAxis, true);
}

CRect CQELChartView::CornerBoxRect() const
{
    const int right = m_chart.ValueAxisX(), bottom = m_chart.TimeAxisY();
    // A box 29 wide and 13 high inside the lower right corner of the plot: axes at x 800 and y 500
    // give 767, 485 to 796, 498.
    return CRect(right - 33, bottom - 15, right - 4, bottom - 2);
}

void CQELChartView::DrawCornerBox(int x, int y, bool force, CDC* dc)
{
    // The box exists only while the chart is scrolled away from its right end. The hover state is
    // cleared too, so no old hover outlives the box.
    if (m_bAtRightEnd || m_chart.GetSafeHwnd() == nullptr) {
        m_bCornerHover = false;
        return;
    }
    const CRect box = CornerBoxRect();
    m_bCornerHover = box.PtInRect(CPoint(x, y)) != FALSE;
    // The normal and the highlight pair: fill and frame.
    const COLORREF fill = m_bCornerHover ? RGB(0, 0, 160) : RGB(64, 64, 64);
    const COLORREF frame = m_bCornerHover ? RGB(255, 255, 0) : RGB(192, 192, 192);
    // Pointer moves redraw the box only when its colour changes. A repaint that has wiped the
    // pixels must pass force, as the remembered colour would otherwise suppress the drawing.
    if (!force && fill == m_clrLastCorner)
        return;
    m_clrLastCorner = fill;
    const auto draw = [&](CDC& on) {
        on.FillSolidRect(&box, fill);
        CPen pen(PS_SOLID, 1, frame);
        CPen* old = on.SelectObject(&pen);
        // The right and bottom of a rectangle lie just outside it, hence the -1 to keep the frame
        // on the filled area.
        on.MoveTo(box.left, box.top);
        on.LineTo(box.right - 1, box.top);
        on.LineTo(box.right - 1, box.bottom - 1);
        on.LineTo(box.left, box.bottom - 1);
        on.LineTo(box.left, box.top);
        on.SelectObject(old);
    };
    // A caller that is painting passes its own context; otherwise the box is drawn directly on the
    // chart window.
    if (dc != nullptr) {
        draw(*dc);
        return;
    }
    CClientDC client(&m_chart);
    draw(client);
}

void CQELChartView::EnableChartHotKeys(bool on)
{
    // The old table is dropped first in either case, so switching on twice does not stack two.
    // Mode, mask and log are set before the new table is built at the end.
    m_hotKeys.BuildAccelerators(false, false);
    m_bHotKeysOn = on && !ChartCommandLine().m_bMgr;
    if (!m_bHotKeysOn)
        return;
    m_hotKeys.Mode = m_nHotKeyMode;
    m_hotKeys.SetModeMask(m_bHotKeyOverride ? 1 : 0);
    m_hotKeys.LogLine = [this](const CString& line) { AddDebugLine(line); };
    m_hotKeys.BuildAccelerators(true, false);
}

void CQELChartView::SetWindowDataView(const CStringA& timeLabel, int index)
{
    try {
        if (m_chart.GetPointCount(0) == 0 || m_pDataWindow == nullptr)
            return;
        CString time;
        // The time is filled in while the button is down; at other times it stays empty and the
        // field is blanked.
        if (m_bButtonDown) {
            CStringA padded = timeLabel.Left(14);
            // Padding with zeros to 14 characters makes the fixed positions below valid for
            // shorter labels. A 12-character label gets two zeros, and its 9th to 12th characters
            // are shown as hours and minutes.
            while (padded.GetLength() < 14)
                padded += '0';
            if (m_chartRqst.Granularity > 4) {
                const std::time_t when = GetNextBuildTime(padded.Left(8));
                time = FormatLocaleDate(when);
            } else {
                time = CString(padded.Mid(8, 2)) + L":" + CString(padded.Mid(10, 2));
            }
        }
        const PlotPoint* point = m_chart.GetPoint(0, index);
        const PlotPoint* volume = m_chart.GetPoint(1, index);
        // Left before any field is written, so the window keeps its previous values together
        // instead of a mixture.
        if (point == nullptr)
            return;
        m_pDataWindow->time = time;
        m_pDataWindow->open = point->open;
        m_pDataWindow->high = point->high;
        m_pDataWindow->low = point->low;
        m_pDataWindow->close = point->close;
        m_pDataWindow->volume = volume != nullptr ? volume->close : 0;
        m_pDataWindow->candle = m_chart.GetSeries(0)->kind == PlotKind::Candle;
        m_pDataWindow->decimals = m_nPriceDecimals > 0 ? m_nPriceDecimals : 2;
        // This also reveals a window of kind 0, which ShowDataWindow opens hidden until there are
        // values to show.
        m_pDataWindow->shown = true;
        m_nDataWindowIndex = index;
        m_pDataWindow->Refresh();
    } catch (...) {
        AddDebugLine(L"SetWindowDataView Failed!");
    }
}

CString CQELChartView::DataWindowCaption() const
{
    CString caption;
    caption.Format(L"%s (%s)", qel::gui::LoadResourceString(IDS_DIALOG_CHART).GetString(),
                   m_chart.GetSeriesTitle(0).GetString());
    return caption;
}

void CQELChartView::ShowDataWindow()
{
    // After the user closes the window the pointer is null but m_dataWindow still owns the old
    // object; the assignment deletes it here, well outside its own closing callback.
    if (m_pDataWindow == nullptr) {
        m_dataWindow = std::make_unique<CQELDataWindow>();
        m_pDataWindow = m_dataWindow.get();
    }
    // The caption and the shown flag are set before Open, because the new window refreshes itself
    // while it is created.
    m_pDataWindow->caption = DataWindowCaption();
    m_pDataWindow->shown = m_nDataView != 0;
    // The window (dialog 177) over the view; when it goes, the view stops
    // filling it.
    m_pDataWindow->OnClosed = [this] { m_pDataWindow = nullptr; };
    // Open also returns true for a window that already exists, and that one needs this Refresh to
    // take the new caption.
    if (m_pDataWindow->Open(this))
        m_pDataWindow->Refresh();
    if (m_chart.GetSafeHwnd() != nullptr)
        m_chart.SetFocus();
}
