// The chart's repaint sequence, the stored trend lines placed on the line
// tool, the request for older history and the request log.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/MainFrame.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A time text read as a number (the labels and the stored times are
// digits); 0 when it holds none.
double TimeNumber(const CString& text)
{
    return std::wcstod(text.GetString(), nullptr);
}

// Matches exact values only: a combined value such as 3 has no case and reads as unknown.
LPCWSTR FieldsText(int fields)
{
    switch (fields) {
    case -1: return L"Request Field: F_ALL";
    case 0: return L"Request Field: F_NONE";
    case 1: return L"Request Field: F_LAST";
    case 2: return L"Request Field: F_BID";
    case 4: return L"Request Field: F_ASK";
    default: return L"Request Field: unknown";
    }
}

LPCWSTR GranularityText(int granularity)
{
    static const LPCWSTR texts[] = {L"Granularity: CG_UNKNOWN", L"Granularity: CG_TICK",  L"Granularity: CG_SECOND",
                                    L"Granularity: CG_MINUTE",  L"Granularity: CG_HOUR",  L"Granularity: CG_DAY",
                                    L"Granularity: CG_WEEK",    L"Granularity: CG_MONTH", L"Granularity: CG_YEAR"};
    // The range test guards the index: the table holds nine texts, for 0 to 8, so -1 or 9 reads as
    // unknown.
    return granularity >= 0 && granularity <= 8 ? texts[granularity] : L"Granularity: unknown";
}

} // namespace

// The trend lines are placed before the test for series, so that a chart left without data loses
// its lines too. An exception ends the sequence at the step that threw, and the steps after it are
// skipped.
void CQELChartView::DoChartRepaint()
{
    if (m_chart.GetSafeHwnd() == nullptr)
        return;
    try {
        ReplaceTrendLines();
        if (m_chart.GetSeriesCount() == 0)
            return;
        // Dense means more than one point for every ten pixels.
        m_bDense = m_dlgChartProp.m_dZoomPointsPerPixel > 0.1;
        if (m_pMainFrame != nullptr)
            m_pMainFrame->ShowPointCount(m_chart.GetPointCount(0));
        // With auto repaint on, this pass paints nothing itself; the flag is kept because the drag
        // handling below depends on it.
        const bool painted = !m_chart.GetAutoRepaint();
        if (painted) {
            // Series display, studies and axis limits are brought up to date before Repaint, so
            // that the paint shows them as they now are.
            UpdateSeriesDisplay();
            RecalcStudies();
            SetLeftAxisMinMax();
            m_chart.SetAutoRepaint(true);
            m_chart.Repaint();
            m_chart.SetAutoRepaint(false);
        }
        m_nLastPoint = m_chart.GetPointCount(0) - 1;
        if (m_bSectionDrag && m_bButtonDown) {
            // The paint wiped the border being dragged: it is drawn again
            // where it was, so that the next move takes it away.
            const int y = m_nCrossY;
            if (y >= 0 && painted) {
                // -1 stands for no line on screen, which is true just after a paint; y keeps the
                // place for the redraw.
                m_nCrossY = -1;
                CClientDC dc(&m_chart);
                DrawCrossLineY(y, &dc);
            }
        } else {
            m_nCrossY = m_nCrossX = -1;
        }
        DrawLastTickMark(0, 0);
        UpdateWindowTitle();
        SetChartTitle();
    } catch (...) {
        if (m_pDebugLog != nullptr)
            AddDebugLine(L"TRY CATCH Called in DoChartRepaint!");
    }
}

// The tool's lines are built again from the stored records in each pass, because a line's x is a
// point index and older history in front shifts every index. Stored times are turned into indices
// through the label index, and the selection is carried over by labels and values.
void CQELChartView::ReplaceTrendLines()
{
    const PlotSeries* main = m_chart.GetSeries(0);
    const int n = main != nullptr ? static_cast<int>(main->points.size()) : 0;
    // The labels of the points added since the last pass; all of them when
    // the series lost points, gained older ones or was built again (its
    // first or last indexed label differs). Only a chart with stored lines
    // needs the index.
    if (!m_trendLines.empty()) {
        // The size test comes first: it keeps m_nLabelIndexed - 1 inside the series for the last
        // test. With 500 points indexed and 3 appended, only 500 to 502 are added below; with 200
        // older ones in front, the first label differs and all 700 are indexed again.
        if (n < m_nLabelIndexed || (n > 0 && CString(main->points.front().label) != m_strLabelIndexFirst)
            || (m_nLabelIndexed > 0 && CString(main->points[m_nLabelIndexed - 1].label) != m_strLabelIndexLast)) {
            m_labelIndex.clear();
            m_nLabelIndexed = 0;
        }
        for (int i = m_nLabelIndexed; i < n; ++i) {
            CString label(main->points[i].label);
            // When two points share a label, the later one's index replaces the earlier one's.
            m_labelIndex[std::move(label.Std())] = i;
        }
        m_nLabelIndexed = n;
        m_strLabelIndexFirst = n > 0 ? CString(main->points.front().label) : CString();
        m_strLabelIndexLast = n > 0 ? CString(main->points.back().label) : CString();
    }
    // The block above is skipped on a chart without stored lines, so an emptied series drops its
    // index here.
    if (n == 0) {
        m_labelIndex.clear();
        m_nLabelIndexed = 0;
    }

    // The position is cut to a whole index, so 12.7 reads bar 12; one outside the series gives an
    // empty label.
    const auto labelAt = [&](double x) {
        const int i = static_cast<int>(x);
        return i >= 0 && i < n ? CString(main->points[i].label) : CString();
    };
    bool selected = false;
    CString keptStart, keptEnd;
    double keptV1 = 0, keptV2 = 0;
    // Read before RemoveAllLines takes the line away. Its number would not do, since the lines are
    // added anew below.
    if (const PlotLine* line = m_chart.GetLine(m_chart.SelectedLine)) {
        selected = true;
        keptStart = labelAt(line->x1);
        keptEnd = labelAt(line->x2);
        keptV1 = line->v1;
        keptV2 = line->v2;
    }
    // The map is keyed by line number, so it has to be emptied together with the lines.
    m_toolLines.clear();
    m_chart.RemoveAllLines();
    if (n == 0)
        return;
    const auto indexOf = [&](const CString& time) {
        const auto it = m_labelIndex.find(time.GetString());
        return it == m_labelIndex.end() ? 0 : it->second;
    };
    for (const auto& [id, record] : m_trendLines) {
        const CQELTrendLineData& r = *record;
        // A record is drawn only on the symbol, chart kind, percent setting and units it was
        // stored under; otherwise it stays stored and undrawn.
        if (r.m_strKey != m_strTrendSymbol || r.m_nChartKind != m_nChartKind || r.m_nPercent != m_nChartKindPercent
            || r.m_nUnits != m_nChartKindUnits)
            continue;
        if (!IsRangeLoaded(r.m_strStartTime, r.m_strEndTime))
            continue;
        PlotLine line;
        line.x1 = indexOf(r.m_strStartTime);
        line.v1 = r.m_dStartValue;
        line.x2 = indexOf(r.m_strEndTime);
        line.v2 = r.m_dEndValue;
        // The colour this chart gave the line, else the panel's inverse.
        const auto pen = m_trendPens.find(r.m_nId);
        // The mask keeps the three colour bytes: a white panel gives black, a black one white.
        line.pen = pen != m_trendPens.end() ? pen->second : RGB(255, 255, 255) ^ (m_chart.BackColor & 0xFFFFFF);
        m_chart.AddLine(line);
        // The line just added is taken to be the last. The map only points at the record, which
        // m_trendLines keeps.
        m_toolLines[m_chart.GetLineCount() - 1] = record.get();
    }
    if (selected) {
        for (int i = 0; i < m_chart.GetLineCount(); ++i) {
            const PlotLine* line = m_chart.GetLine(i);
            // Labels are compared because indices may have moved: bar 40 is bar 240 once 200 older
            // ones stand in front. Of equal lines the first is selected.
            if (labelAt(line->x1) == keptStart && labelAt(line->x2) == keptEnd
                && std::fabs(line->v1 - keptV1) <= 0.000005 && std::fabs(line->v2 - keptV2) <= 0.000005) {
                m_chart.SelectedLine = i;
                break;
            }
        }
    }
}

// Both ends must lie within the loaded bars, limits included, and may come in either order: with
// bars from 100 to 200, the ends 180 and 120 pass, while 90 and 120 do not. Without points nothing
// counts as loaded.
bool CQELChartView::IsRangeLoaded(const CString& startTime, const CString& endTime) const
{
    const PlotSeries* main = m_chart.GetSeries(0);
    if (main == nullptr || main->points.empty())
        return false;
    const double first = TimeNumber(CString(main->points.front().label));
    const double last = TimeNumber(CString(main->points.back().label));
    const double a = TimeNumber(startTime), b = TimeNumber(endTime);
    return std::min(a, b) >= first && last >= std::max(a, b);
}

// Asks for the whole calendar day before the oldest bar. ProcessChartReply reads `waiting` to
// place the view when the bars arrive, so it must not be 0, which there means a fresh chart.
void CQELChartView::GetMoreDataLeft(int count, int waiting)
{
    // Tick charts ask for no older history.
    if (m_chartRqst.Granularity == 1)
        return;
    // One request at a time: ProcessChartReply puts this back to 0 once it has dealt with a reply.
    if (m_nWaitingSnap != 0) {
        if (m_pDebugLog != nullptr)
            AddDebugLine(L"Tried to send GetMoreData when waiting on snap");
        return;
    }
    m_nPointCount = m_chart.GetPointCount(0);
    const int record = m_moreRqst.RecordId;
    m_moreRqst.Sym = m_chartRqst.Sym;
    m_moreRqst.Exch = m_chartRqst.Exch;
    m_moreRqst.RqstFields = m_chartRqst.RqstFields;
    m_moreRqst.StartTime = m_chartRqst.StartTime;
    m_moreRqst.EndTime = m_chartRqst.EndTime;
    m_moreRqst.Duration = m_chartRqst.Duration;
    m_moreRqst.Granularity = m_chartRqst.Granularity;
    m_moreRqst.Interval = std::max(m_chartRqst.Interval, 1);
    m_moreRqst.RqstType = '<';
    m_moreRqst.MinItems = 2 * count;
    m_moreRqst.RecordId = record;
    CStringA oldest = m_strOldestTime;
    // Pads to date, hour, minute and second: a twelve-digit label gets second 00, an eight-digit
    // daily one midnight.
    while (oldest.GetLength() < 14)
        oldest += '0';
    std::tm local{};
    // Leaves before m_nWaitingSnap is set, so that a later call is not held up by a request never
    // sent.
    if (!ReadChartTime(oldest, local)) {
        AddDebugLine(L"No oldest time for GetMoreDataLeft");
        return;
    }
    // Going through seconds lets month and year ends carry: from the 1st it reaches the last day
    // of the month before.
    std::time_t day = std::mktime(&local) - 86400;
    std::tm before{};
    localtime_r(&day, &before);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &before);
    m_moreRqst.StartTime = CStringA(text) + "000000";
    m_moreRqst.EndTime = CStringA(text) + "235959";
    m_moreRqst.Id = m_strOldestId;
    // Set before the send, so that the reply is handled as older history.
    m_nWaitingSnap = waiting;
    AddDebugLine(L"++++Registering New Chart++++ From GetMoreDataLeft");
    SendRequest(m_moreRqst);
    m_bModified = true;
    UpdateWindowTitle();
}

// One and a half screens of points plus the longest study's lead-in, with LeastRequestItems as the
// floor. At 800 pixels, 0.25 points per pixel and a period of 20: 200 points, 300 with the margin,
// 320 in all.
int CQELChartView::GetRequestItemCount() const
{
    int width = 0;
    if (m_chart.GetSafeHwnd() != nullptr && m_chart.IsShown()) {
        width = m_chart.GetBottomAxisWidth();
    } else if (GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        width = client.Width();
    }
    const double points = width * m_dlgChartProp.m_dZoomPointsPerPixel;
    const int count = m_chart.GetLongestStudyPeriod() + static_cast<int>(1.5 * points);
    return count < LeastRequestItems + 1 ? LeastRequestItems : count;
}

void CQELChartView::LogChartRequest(const CChartRqstMsg* request)
{
    if (request == nullptr)
        return;
    const CChartRqstMsg& r = *request;
    CString line;
    AddDebugLine(L"**************Chart Information Sent****************");
    AddDebugLine(L"Symbol: " + CString(r.Sym));
    // The step through unsigned char keeps a character above 127 from being sign-extended into
    // another wide character.
    line.Format(L"Exchange: %c", static_cast<wchar_t>(static_cast<unsigned char>(r.Exch)));
    AddDebugLine(line);
    AddDebugLine(FieldsText(r.RqstFields));
    line.Format(L"Duration: %d", r.Duration);
    AddDebugLine(line);
    AddDebugLine(L"Start Time: " + CString(r.StartTime));
    AddDebugLine(L"End Time: " + CString(r.EndTime));
    AddDebugLine(GranularityText(r.Granularity));
    line.Format(L"Interval: %d", r.Interval);
    AddDebugLine(line);
    line.Format(L"MinItems: %d", r.MinItems);
    AddDebugLine(line);
    line.Format(L"RqstType: %c", static_cast<wchar_t>(static_cast<unsigned char>(r.RqstType)));
    AddDebugLine(line);
    line.Format(L"RecordId: %d", r.RecordId);
    AddDebugLine(line);
    AddDebugLine(L"Id: " + CString(r.Id));
    AddDebugLine(L"**************End Chart Information****************");
}

// Changes the stored setting in place by 0.01, held between 0 and 0.5, then applies it through
// UpdateXRange.
void CQELChartView::StepRepaintBuffer(bool up)
{
    double& buffer = m_dlgChartProp.m_dRepaintBuffer;
    buffer = up ? std::min(0.5, buffer + 0.01) : std::max(0.0, buffer - 0.01);
    UpdateXRange(0);
}

void CQELChartView::DeregisterChartQuote()
{
    if (m_pHub == nullptr)
        return;
    const char exch = m_chartRqst.Exch;
    // An exchange of 0, which a spread chart has, goes out as empty text and not as a string
    // holding a null character.
    m_pHub->RegisterQuote(CString(m_chartRqst.Sym), exch == 0 ? CString() : CString(static_cast<wchar_t>(exch)), 0);
}

// Covers leg 1 only; leg 2 is released by DeregisterPair2, and giving up a spread takes both
// calls.
void CQELChartView::DeregisterSpreadLegs()
{
    ReleaseQuote(m_strSpreadLeg1);
    ReleaseQuote(m_strSpreadLeg1Exch);
}

void CQELChartView::DeregisterPair2()
{
    ReleaseQuote(m_strSpreadLeg2);
    ReleaseQuote(m_strSpreadLeg2Exch);
}

void CQELChartView::DeregisterOverlayPair()
{
    ReleaseOverlayQuote(m_strOverlaySym);
    ReleaseQuote(m_strOverlayExch);
}

// Moves each line's second end to the newest bar along its own slope; the first end stays. A line
// from (10, 50) to (20, 60) on 31 points has slope 1 and ends at (30, 70).
void CQELChartView::ExtendLinesToLastPoint()
{
    const int n = m_chart.GetPointCount(0);
    if (n <= 0)
        return;
    std::vector<int> changed;
    for (int i = 0; i < m_chart.GetLineCount(); ++i) {
        PlotLine* line = m_chart.GetLine(i);
        // A vertical line has no slope: it stays as it is.
        if (line->x2 == line->x1)
            continue;
        const double m = (line->v2 - line->v1) / (line->x2 - line->x1);
        const double x = n - 1, y = m * (n - 1) + line->v1 - m * line->x1;
        if (!std::isfinite(y))
            continue;
        // Compared before the new end is written, since afterwards there would be no difference to
        // find. Lines already ending there are not reported.
        if (std::fabs(x - line->x2) > 0.00005 || std::fabs(y - line->v2) > 0.00005)
            changed.push_back(i);
        line->x2 = x;
        line->v2 = y;
    }
    // One notification for all moved lines, sent after the loop has finished with them.
    if (!changed.empty())
        NotifyTrendLineChange('C', 0, changed);
}
