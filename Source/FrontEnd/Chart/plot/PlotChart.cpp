/*
 * Draws stacked chart panels over one shared bottom axis and lets the mouse draw, select and drag
 * tool lines. The bottom range decides which points are visible; panel rectangles and value ranges
 * turn them into pixels, and the same conversions run backwards for the mouse. A paint pass
 * records its rectangle, which later hit tests use, and caches the panel ranges until it ends. A
 * left press runs through BeginLinePress, FollowLinePress and EndLinePress, with its state in
 * m_linePress. Callbacks let the owner change colours and labels and react to input.
 */
#include "FrontEnd/Chart/plot/PlotChart.h"

#include "Platform/Gui/MessageMap.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Pixels left free above each panel but the first. PanelRect, GetPanelPositions and GetSectionAt
// must treat it alike, or positions and hit tests drift apart from the drawing.
constexpr int PanelGap = 2;

// Both ends count as visible, which is why the number of slots on the bottom axis is maximum -
// minimum + 1.
bool Visible(double x, double low, double high) { return x >= low && x <= high; }

// A point's time label on the time axis: "HH:MM" of a time of day
// ("YYYYMMDDHHMM"), "MM/DD" of a date ("YYYYMMDD"); other labels as they are.
CString AxisText(const CString& label)
{
    // The length alone decides: any label of 12 or 8 characters is cut this way, whatever it
    // holds.
    if (label.GetLength() == 12)
        return label.Mid(8, 2) + L":" + label.Mid(10, 2);
    if (label.GetLength() == 8)
        return label.Mid(4, 2) + L"/" + label.Mid(6, 2);
    return label;
}

CString ValueText(double value, int decimals)
{
    CString text;
    text.Format(L"%.*f", decimals, value);
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CPlotChart, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CPlotChart::CPlotChart() = default;
CPlotChart::~CPlotChart() = default;

BOOL CPlotChart::Create(CWnd* parent, UINT id, const RECT& rect)
{
    // Registered once and shared by all charts. The redraw styles repaint the whole control when
    // its size changes, as the scale changes with it; no background brush is given because Draw
    // fills the background.
    static const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    return CWnd::CreateEx(0, windowClass, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// ------------------------------------------------------------------ series

int CPlotChart::AddSeries(const CString& title, PlotKind kind, int panel)
{
    PlotSeries series;
    series.title = title;
    series.kind = kind;
    // A negative panel is taken as panel 0. The axis list then grows to reach the panel, so that
    // panel 2 on a list of one makes three entries. The index returned stays right until a series
    // before it is removed.
    series.panel = std::max(panel, 0);
    m_series.push_back(std::move(series));
    if (static_cast<int>(m_axes.size()) <= panel)
        m_axes.resize(static_cast<std::size_t>(panel) + 1);
    Changed();
    return GetSeriesCount() - 1;
}

int CPlotChart::FindSeries(const CString& title) const
{
    // The first match wins, so of two series with the same title the later one can't be found by
    // title.
    for (int i = 0; i < GetSeriesCount(); ++i)
        if (m_series[static_cast<std::size_t>(i)].title == title)
            return i;
    return -1;
}

CString CPlotChart::GetSeriesTitle(int index) const
{
    const PlotSeries* series = GetSeries(index);
    return series != nullptr ? series->title : CString();
}

void CPlotChart::RemoveSeries(int index)
{
    if (GetSeries(index) == nullptr)
        return;
    // The series behind it move down by one, so indexes kept by a caller have to be looked up
    // again.
    m_series.erase(m_series.begin() + index);
    Changed();
}

int CPlotChart::GetPointCount(int series) const
{
    const PlotSeries* s = GetSeries(series);
    return s != nullptr ? static_cast<int>(s->points.size()) : 0;
}

int CPlotChart::GetActiveSeriesCount() const
{
    int count = 0;
    for (const PlotSeries& s : m_series)
        count += s.points.empty() ? 0 : 1;
    return count;
}

int CPlotChart::GetActiveSeriesIndex(int n) const
{
    // The counter n goes down at non-empty series only, as the emptiness test comes first. With 5,
    // 0 and 3 points, n = 1 gives series 2; an n beyond the last or below 0 gives -1.
    for (int i = 0; i < GetSeriesCount(); ++i)
        if (!m_series[static_cast<std::size_t>(i)].points.empty() && n-- == 0)
            return i;
    return -1;
}

int CPlotChart::GetPanelSeriesCount(int panel) const
{
    int count = 0;
    for (const PlotSeries& s : m_series)
        count += s.panel == panel ? 1 : 0;
    return count;
}

// ------------------------------------------------------------------ points

bool CPlotChart::SetPointValue(int series, int index, double value)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->points.size()))
        return false;
    PlotPoint& p = s->points[static_cast<std::size_t>(index)];
    // All four prices get the value, so range finding and drawing can read the point like a
    // candle, one without height.
    p.open = p.high = p.low = p.close = value;
    Changed();
    return true;
}

bool CPlotChart::SetCandle(int series, int index, double open, double high, double low, double close)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->points.size()))
        return false;
    PlotPoint& p = s->points[static_cast<std::size_t>(index)];
    p.open = open;
    p.high = high;
    p.low = low;
    p.close = close;
    Changed();
    return true;
}

bool CPlotChart::SetPointLabel(int series, int index, const CString& label)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->points.size()))
        return false;
    s->points[static_cast<std::size_t>(index)].label = label;
    return true;
}

bool CPlotChart::SetPointColour(int series, int index, COLORREF colour)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->points.size()))
        return false;
    s->points[static_cast<std::size_t>(index)].colour = colour;
    // From here on the point's colour wins over the series colour and over a candle's up or down
    // colour.
    s->points[static_cast<std::size_t>(index)].hasColour = true;
    Changed();
    return true;
}

const PlotPoint* CPlotChart::GetPoint(int series, int index) const
{
    const PlotSeries* s = GetSeries(series);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->points.size()))
        return nullptr;
    // Points into the series' vector: it must not be kept once points are added, removed or
    // sorted.
    return &s->points[static_cast<std::size_t>(index)];
}

CString CPlotChart::GetXLabel(int series, int index) const
{
    const PlotPoint* p = GetPoint(series, index);
    return p != nullptr ? CString(p->label) : CString();
}

void CPlotChart::SetXOrder(int series, int order)
{
    // Order 1 is the caller's promise that x ascends. PanelRange and Draw then start with a binary
    // search and stop at the first point past the range, so with unsorted points they would miss
    // some.
    if (PlotSeries* s = GetSeries(series))
        s->xOrder = order;
}

// Ascending points are left alone, strictly descending ones are turned round in one pass, and the
// rest is sorted. The x values 3, 2, 1 are reversed; 3, 2, 2 holds an equal pair and goes to the
// stable sort, which keeps the order of those two.
void CPlotChart::SortByX(int series)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr)
        return;
    const auto before = [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; };
    if (std::is_sorted(s->points.begin(), s->points.end(), before))
        return;
    const auto after = [](const PlotPoint& a, const PlotPoint& b) { return a.x > b.x; };
    if (std::adjacent_find(s->points.begin(), s->points.end(),
                           [](const PlotPoint& a, const PlotPoint& b) { return !(a.x > b.x); }) == s->points.end()) {
        std::reverse(s->points.begin(), s->points.end());
        return;
    }
    (void)after;
    std::stable_sort(s->points.begin(), s->points.end(), before);
}

void CPlotChart::Renumber(int series)
{
    // Afterwards x equals the position in the vector, 0 to size - 1, whatever it was before.
    if (PlotSeries* s = GetSeries(series))
        for (std::size_t i = 0; i < s->points.size(); ++i)
            s->points[i].x = static_cast<double>(i);
}

void CPlotChart::ReservePoints(int series, int more)
{
    if (PlotSeries* s = GetSeries(series); s != nullptr && more > 0)
        s->points.reserve(s->points.size() + static_cast<std::size_t>(more));
}

// Opens room for `count` points before the existing ones in one step, so that the old points move
// once and not for each new point. EndFrontFill drops the first frontFree slots, so filling has to
// use the slots nearest the old points first. Until then the old points keep their former x.
void CPlotChart::BeginFrontFill(int series, int count)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr || count <= 0)
        return;
    // Into an empty series (a new chart's reply) the room is made in place.
    s->frontOnly = s->points.empty() ? static_cast<std::size_t>(count) : 0;
    if (s->frontOnly > 0)
        s->points.resize(static_cast<std::size_t>(count));
    else
        s->points.insert(s->points.begin(), static_cast<std::size_t>(count), PlotPoint());
    s->frontFree = static_cast<std::size_t>(count);
}

void CPlotChart::EndFrontFill(int series)
{
    PlotSeries* s = GetSeries(series);
    if (s == nullptr)
        return;
    // Every slot of an empty series filled, none beyond: its points are
    // numbered already.
    const bool numbered = s->frontOnly > 0 && s->frontFree == 0 && s->points.size() == s->frontOnly;
    // The slots never filled lie at the very front. If 20 of 100 are still free, the first 20 are
    // erased, and Renumber starts the remaining points at 0 again.
    s->points.erase(s->points.begin(), s->points.begin() + static_cast<std::ptrdiff_t>(s->frontFree));
    s->frontFree = 0;
    s->frontOnly = 0;
    if (!numbered)
        Renumber(series);
}

void CPlotChart::ClearSeries(int series)
{
    if (PlotSeries* s = GetSeries(series)) {
        s->points.clear();
        // A fill that was open ends here too; otherwise EndFrontFill would try to erase slots that
        // are gone.
        s->frontFree = 0;
        s->frontOnly = 0;
        Changed();
    }
}

// ------------------------------------------------------------- axes, panels

int CPlotChart::GetBottomAxisWidth() const
{
    // Measured from the control's left edge to the value axis, so the left label margin is
    // included.
    return std::max(0, ValueAxisX());
}

void CPlotChart::SetBottomRange(double minimum, double maximum)
{
    m_bottomMin = minimum;
    m_bottomMax = maximum;
    Changed();
}

void CPlotChart::SetAxisRange(int axis, double minimum, double maximum)
{
    if (axis == LeftAxis) {
        m_leftAxis = Range{minimum, maximum, true};
        Changed();
        return;
    }
    if (axis < 0)
        return;
    if (static_cast<int>(m_axes.size()) <= axis)
        m_axes.resize(static_cast<std::size_t>(axis) + 1);
    // A fixed range takes the place of the one found from the points, until ClearAxisRange.
    m_axes[static_cast<std::size_t>(axis)] = Range{minimum, maximum, true};
    Changed();
}

void CPlotChart::ClearAxisRange(int axis)
{
    if (axis == LeftAxis) {
        m_leftAxis.fixed = false;
        // The left labels' room goes with the left scale; the next FitLeftLabelMargin starts from
        // nothing.
        m_leftLabelMargin = 0;
    }
    if (axis >= 0 && axis < static_cast<int>(m_axes.size()))
        m_axes[static_cast<std::size_t>(axis)].fixed = false;
}

void CPlotChart::SetAxisDecimals(int axis, int decimals)
{
    // At most 8 decimals. A negative number is stored as it is and means that the scale's span
    // decides.
    decimals = std::min(decimals, 8);
    if (axis == LeftAxis) {
        m_leftAxisDecimals = decimals;
    } else if (axis >= 0) {
        // Axes skipped by the growth get -1, so they keep choosing their decimals by themselves.
        if (static_cast<int>(m_axisDecimals.size()) <= axis)
            m_axisDecimals.resize(static_cast<std::size_t>(axis) + 1, -1);
        m_axisDecimals[static_cast<std::size_t>(axis)] = decimals;
    } else {
        return;
    }
    Changed();
}

int CPlotChart::GetAxisDecimals(int axis) const
{
    if (axis == LeftAxis)
        return m_leftAxisDecimals;
    if (axis < 0 || axis >= static_cast<int>(m_axisDecimals.size()))
        return -1;
    return m_axisDecimals[static_cast<std::size_t>(axis)];
}

CString CPlotChart::AxisLabelText(int axis, double value) const
{
    int decimals = GetAxisDecimals(axis);
    if (decimals < 0) {
        const Range scale = axis == LeftAxis ? m_leftAxis : PanelRange(axis);
        // Two decimals for a span below 10, none otherwise: 95 to 104 is labelled with two, 100 to
        // 200 with whole numbers. Draw's labels use the same rule, so a change here belongs there
        // too.
        decimals = scale.high - scale.low < 10 ? 2 : 0;
    }
    return ValueText(value, decimals);
}

// True only for a fixed range. For a panel axis without one the two outputs stay untouched; for
// the left axis they are filled in either case, so the result has to be checked.
bool CPlotChart::GetAxisRange(int axis, double& minimum, double& maximum) const
{
    if (axis == LeftAxis) {
        minimum = m_leftAxis.low;
        maximum = m_leftAxis.high;
        return m_leftAxis.fixed;
    }
    if (axis < 0 || axis >= static_cast<int>(m_axes.size()) || !m_axes[static_cast<std::size_t>(axis)].fixed)
        return false;
    minimum = m_axes[static_cast<std::size_t>(axis)].low;
    maximum = m_axes[static_cast<std::size_t>(axis)].high;
    return true;
}

int CPlotChart::GetPanelCount() const
{
    // Counts up to the highest panel in use, with empty ones between, and gives at least 1, so a
    // chart without series still has its price panel.
    int panels = 1;
    for (const PlotSeries& s : m_series)
        panels = std::max(panels, s.panel + 1);
    return panels;
}

void CPlotChart::RemovePanel(int panel)
{
    // Panels 0 and 1 can't be removed.
    if (panel <= 1)
        return;
    std::erase_if(m_series, [panel](const PlotSeries& s) { return s.panel == panel; });
    // The panels above close the gap: after panel 2 is removed, panel 3 becomes 2.
    for (PlotSeries& s : m_series)
        if (s.panel > panel)
            --s.panel;
    Changed();
}

// The margin only grows, so that the plot does not jump as prices get shorter. It allows 7 pixels
// a character and 12 more: 123.45 with two decimals has 6 characters and needs 54.
void CPlotChart::FitLabelMargin(double price, int decimals)
{
    const int characters = ValueText(price, std::clamp(decimals, 0, 8)).GetLength();
    m_labelMargin = std::max(m_labelMargin, characters * 7 + 12);
}

// The same for the left edge with 6 pixels to spare, so 123.45 needs 48 there. ClearAxisRange of
// the left axis sets it back.
void CPlotChart::FitLeftLabelMargin(double price, int decimals)
{
    const int characters = ValueText(price, std::clamp(decimals, 0, 8)).GetLength();
    m_leftLabelMargin = std::max(m_leftLabelMargin, characters * 7 + 6);
}

CRect CPlotChart::PlotRect() const
{
    CRect rect = m_drawRect;
    // Before the first paint there is no drawn rectangle yet, so the window's client area stands
    // in.
    if (rect.IsRectEmpty() && GetSafeHwnd() != nullptr)
        GetClientRect(&rect);
    // The limits keep the rectangle from turning inside out in a small window: its width or height
    // ends at 0, never below.
    rect.right = std::max(rect.left, rect.right - m_labelMargin);
    rect.left = std::min(rect.right, rect.left + GetLeftLabelMargin());
    rect.bottom = std::max(rect.top, rect.bottom - TimeAxisHeight);
    return rect;
}

int CPlotChart::ValueAxisX() const { return PlotRect().right; }
int CPlotChart::TimeAxisY() const { return PlotRect().bottom; }

bool CPlotChart::SetPanelPositions(const std::vector<std::pair<int, int>>& positions)
{
    if (static_cast<int>(positions.size()) != GetPanelCount())
        return false;
    // The whole list is tested before anything is stored, so one bad pair leaves the old positions
    // in force.
    for (const auto& [start, end] : positions)
        if (start < 0 || end > 100 || start >= end)
            return false;
    m_panelPos = positions;
    Changed();
    return true;
}

// Main panel span
bool CPlotChart::SetMainPanelSpan(int start, int end)
{
    if (start < 0 || end > 100 || start >= end)
        return false;
    m_mainSpan = {start, end};
    Changed();
    return true;
}

std::vector<std::pair<int, int>> CPlotChart::GetPanelPositions() const
{
    std::vector<std::pair<int, int>> positions;
    const CRect plot = PlotRect();
    const int height = std::max(1, plot.Height());
    for (int panel = 0; panel < GetPanelCount(); ++panel) {
        const CRect rect = PanelRect(panel);
        // Undoes PanelRect: the gap is taken off the top, then pixels become percent, rounded
        // down. In a plot 500 high with three panels, panel 1 at 302 to 400 gives 60 and 80.
        positions.emplace_back((rect.top - plot.top - (panel > 0 ? PanelGap : 0)) * 100 / height,
                               (rect.bottom - plot.top) * 100 / height);
    }
    if (static_cast<int>(m_panelPos.size()) == GetPanelCount())
        return m_panelPos;
    return positions;
}

// Set positions count only while there is one for each panel; after a panel is added the default
// split applies again. By default, 500 pixels and three panels give 300 to the price panel, then
// 302 to 400 and 402 to 500.
CRect CPlotChart::PanelRect(int panel) const
{
    const CRect plot = PlotRect();
    const int panels = GetPanelCount();
    if (static_cast<int>(m_panelPos.size()) == panels && panel >= 0 && panel < panels) {
        CRect rect = plot;
        const auto [start, end] = m_panelPos[static_cast<std::size_t>(panel)];
        rect.top = plot.top + plot.Height() * start / 100 + (panel > 0 ? PanelGap : 0);
        rect.bottom = plot.top + plot.Height() * end / 100;
        return rect;
    }
    // The price panel takes what the others leave: each of them a fifth.
    const int other = panels > 1 ? plot.Height() / 5 : 0;
    const int priceHeight = plot.Height() - other * (panels - 1);
    CRect rect = plot;
    if (panel == 0) {
        // The main span shrinks the price panel inside its own share, while the other panels stay
        // where they are.
        rect.top = plot.top + priceHeight * m_mainSpan.first / 100;
        rect.bottom = plot.top + priceHeight * m_mainSpan.second / 100;
    } else {
        rect.top = plot.top + priceHeight + other * (panel - 1) + PanelGap;
        rect.bottom = plot.top + priceHeight + other * panel;
    }
    return rect;
}

int CPlotChart::GetSectionAt(int y) const
{
    for (int panel = 0; panel < GetPanelCount(); ++panel) {
        const CRect rect = PanelRect(panel);
        // The gap above a panel belongs to that panel. A y in none of them, such as on the time
        // axis or beside a shortened price panel, gives -1.
        if (y >= rect.top - PanelGap && y < rect.bottom)
            return panel;
    }
    return -1;
}

// A fixed range comes first, then the one cached by the running paint pass; without either, the
// visible points are scanned. Outside a paint pass every call scans again, which costs time in
// loops.
CPlotChart::Range CPlotChart::PanelRange(int panel) const
{
    if (panel >= 0 && panel < static_cast<int>(m_axes.size()) && m_axes[static_cast<std::size_t>(panel)].fixed)
        return m_axes[static_cast<std::size_t>(panel)];
    if (m_rangesValid && panel >= 0 && panel < static_cast<int>(m_ranges.size()))
        return m_ranges[static_cast<std::size_t>(panel)];
    Range range;
    bool any = false;
    for (const PlotSeries& s : m_series) {
        // A series on the left scale must not stretch the panel's own range. Without a fixed left
        // scale SeriesY draws it on the panel's scale, so then it counts.
        if (s.panel != panel || (s.leftAxis && m_leftAxis.fixed))
            continue;
        // Ordered series: only the visible stretch is looked at.
        auto it = s.xOrder == 1 ? std::lower_bound(s.points.begin(), s.points.end(), m_bottomMin,
                                                   [](const PlotPoint& p, double x) { return p.x < x; })
                                : s.points.begin();
        for (; it != s.points.end(); ++it) {
            const PlotPoint& p = *it;
            if (!Visible(p.x, m_bottomMin, m_bottomMax)) {
                if (s.xOrder == 1)
                    break;
                continue;
            }
            // Bars stand on zero, so zero belongs to their range. Open and close are included
            // because a point's high and low need not enclose them.
            const double low = s.kind == PlotKind::Bar ? 0.0 : std::min({p.low, p.open, p.close});
            const double high = std::max({p.high, p.open, p.close});
            range.low = any ? std::min(range.low, low) : low;
            range.high = any ? std::max(range.high, high) : high;
            any = true;
        }
    }
    // No visible point or a flat line would give a span of 0 and a division by it in YOf. A flat
    // 50 becomes 49 to 51.
    if (!any || range.high - range.low < 1e-12) {
        range.low -= 1;
        range.high += 1;
    }
    // Five percent of air above, and below in the price panel only. Elsewhere the bottom stays
    // exact, so that bars start on the panel's edge: values of 20 to 200 drawn as bars give 0 to
    // 210.
    const double pad = (range.high - range.low) * 0.05;
    range.high += pad;
    if (panel == 0)
        range.low -= pad;
    return range;
}

// The reverse of YOf. A y outside the panel gives a value outside the range, so a line can be
// dragged past the edge; a panel without height gives the low end.
double CPlotChart::ValueAt(int panel, int y) const
{
    const CRect rect = PanelRect(panel);
    const Range range = PanelRange(panel);
    if (rect.Height() <= 0)
        return range.low;
    return range.high - (range.high - range.low) * (y - rect.top) / rect.Height();
}

int CPlotChart::SeriesY(const PlotSeries& s, int panel, double value) const
{
    // The left scale is used only in the price panel, when it is fixed and has a span to divide
    // by; in the other cases the panel's own scale applies.
    if (!s.leftAxis || panel != 0 || !m_leftAxis.fixed || m_leftAxis.high == m_leftAxis.low)
        return YOf(panel, value);
    const CRect rect = PanelRect(0);
    return rect.top
           + static_cast<int>(std::lround((m_leftAxis.high - value) / (m_leftAxis.high - m_leftAxis.low) * rect.Height()));
}

int CPlotChart::YOf(int panel, double value) const
{
    const CRect rect = PanelRect(panel);
    const Range range = PanelRange(panel);
    const double span = range.high - range.low;
    // Values grow upwards and y downwards, so the distance is taken from the high end. In a panel
    // from y 0 with height 200 and a range of 90 to 110, the value 105 lies at 50.
    return rect.top + static_cast<int>(std::lround((range.high - value) / span * rect.Height()));
}

// The middle of the point's slot. With indexes 0 to 99 on 500 pixels a slot is 5 wide, and index 0
// lies 2.5, cut to 2, right of the plot's edge. Fractions are allowed, as tool lines end between
// points.
int CPlotChart::XOfIndex(double index) const
{
    const CRect plot = PlotRect();
    const double count = m_bottomMax - m_bottomMin + 1;
    if (count <= 0)
        return plot.left;
    const double step = plot.Width() / count;
    return plot.left + static_cast<int>((index - m_bottomMin + 0.5) * step);
}

int CPlotChart::IndexAtX(int x) const
{
    const CRect plot = PlotRect();
    const double count = m_bottomMax - m_bottomMin + 1;
    if (count <= 0 || plot.Width() <= 0)
        return -1;
    // The slot under x, rounded down: with 5-pixel slots, offsets 0 to 4 are index 0. Left or
    // right of the plot the result lies outside the visible range, so callers have to test it.
    return static_cast<int>(std::floor(m_bottomMin + (x - plot.left) * count / plot.Width()));
}

double CPlotChart::FractionalIndexAtX(int x) const
{
    const CRect plot = PlotRect();
    const double count = m_bottomMax - m_bottomMin + 1;
    if (count <= 0 || plot.Width() <= 0)
        return m_bottomMin;
    // Half a slot is taken off so that the middle of a slot gives a whole index, the reverse of
    // XOfIndex. IndexAtX leaves this out because it asks for the slot, not for the place in it.
    return m_bottomMin + (x - plot.left) * count / plot.Width() - 0.5;
}

namespace {

// Squared pixel distance from p to the segment a-b.
double DistanceSquared(CPoint p, CPoint a, CPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    // Held between the two ends, so beyond an end the distance to that end counts. A segment
    // without length has t 0 and is measured as a point.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

constexpr int LineHitPixels = 3, LineEndPixels = 5, LineDragPixels = 2;

// A candle body's width in pixels for the series' style: the width given,
// twice it for wide bodies (short of touching the next point's, `step`
// pixels away), half of it for narrow ones; at least 1.
int CandleBody(int style, int width, double step)
{
    // With width 6 and 10 pixels to the next point a wide body gets 9, not 12. The outer max keeps
    // it from ending up narrower than a normal one when the points stand close.
    if (style == 1)
        return std::max(width, std::min(2 * width, static_cast<int>(step) - 1));
    if (style == 2)
        return std::max(1, width / 2);
    return std::max(1, width);
}

} // namespace

int CPlotChart::LineAt(CPoint point) const
{
    // The last drawn is on top.
    for (int i = GetLineCount() - 1; i >= 0; --i) {
        const PlotLine& line = m_lines[static_cast<std::size_t>(i)];
        // Measured in pixels, so the reach of 3 pixels is the same at any zoom. Tool lines belong
        // to panel 0.
        const CPoint a(XOfIndex(line.x1), YOf(0, line.v1)), b(XOfIndex(line.x2), YOf(0, line.v2));
        if (DistanceSquared(point, a, b) <= LineHitPixels * LineHitPixels)
            return i;
    }
    return -1;
}

int CPlotChart::HLineAt(int y) const
{
    // The first line within 3 pixels is taken, not the nearest one.
    for (std::size_t i = 0; i < HLines.size(); ++i)
        if (std::abs(YOf(HLines[i].section, HLines[i].value) - y) <= 3)
            return static_cast<int>(i);
    return -1;
}

PlotLine* CPlotChart::GetLine(int index)
{
    return index >= 0 && index < GetLineCount() ? &m_lines[static_cast<std::size_t>(index)] : nullptr;
}

void CPlotChart::RemoveLine(int index)
{
    if (GetLine(index) != nullptr)
        m_lines.erase(m_lines.begin() + index);
    // A selection that now lies past the end is dropped.
    if (SelectedLine >= GetLineCount())
        SelectedLine = -1;
}

// ------------------------------------------------------------------ painting

void CPlotChart::Invalidated()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CPlotChart::Repaint()
{
    // Counted even without a window. UpdateWindow paints before this returns, where Invalidated
    // leaves the paint to the message loop.
    ++m_repaints;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CPlotChart::SetShown(bool shown)
{
    m_shown = shown;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CPlotChart::Draw(CDC& dc, const CRect& rect)
{
    // Kept for the time after the paint: PlotRect, and with it the mouse conversions, work on the
    // rectangle last drawn.
    m_drawRect = rect;
    dc.FillSolidRect(&rect, BackColor);
    if (!m_shown)
        return;
    // The value ranges once a pass: every point's y reads them.
    m_rangesValid = false;
    m_ranges.clear();
    for (int panel = 0; panel < GetPanelCount(); ++panel)
        m_ranges.push_back(PanelRange(panel));
    m_rangesValid = true;
    // Ends the cache on any way out of Draw, as the points may change before the next pass and an
    // old range would then place them wrongly.
    struct Invalidate {
        bool& flag;
        ~Invalidate() { flag = false; }
    } invalidate{m_rangesValid};
    const CRect plot = PlotRect();
    const double count = m_bottomMax - m_bottomMin + 1;
    const double step = count > 0 ? plot.Width() / count : 0;
    const int body = std::max(1, static_cast<int>(step * 0.6));
    dc.SetBkMode(TRANSPARENT);
    for (int panel = 0; panel < GetPanelCount(); ++panel) {
        const CRect area = PanelRect(panel);
        const Range range = PanelRange(panel);
        if (ShowGrid) {
            CPen grid(PS_SOLID, 1, GridColor);
            CPen* old = dc.SelectObject(&grid);
            for (int line = 1; line < 4; ++line) {
                const int y = area.top + area.Height() * line / 4;
                dc.MoveTo(area.left, y);
                dc.LineTo(area.right, y);
            }
            dc.SelectObject(old);
        }
        if (DrawBorders) {
            CPen border(PS_SOLID, 1, RGB(128, 128, 128));
            CPen* old = dc.SelectObject(&border);
            dc.MoveTo(area.left, area.bottom);
            dc.LineTo(area.right, area.bottom);
            dc.LineTo(area.right, area.top);
            dc.SelectObject(old);
        }
        // Value labels: top, middle, bottom; the overlay's own scale at the
        // price panel's left edge.
        const auto labels = [&](int axis, const Range& scale, int x, COLORREF colour) {
            dc.SetTextColor(colour);
            int decimals = GetAxisDecimals(axis);
            if (decimals < 0)
                decimals = scale.high - scale.low < 10 ? 2 : 0;
            for (int line = 0; line <= 4; line += 2) {
                const int y = area.top + area.Height() * line / 4;
                const double value = scale.high - (scale.high - scale.low) * line / 4;
                dc.TextOut(x, std::clamp(y - 6, area.top, std::max(area.top, area.bottom - 12)), ValueText(value, decimals));
            }
        };
        labels(panel, range, area.right + 4, GetAxisColour(panel));
        if (panel == 0 && m_leftAxis.fixed && HasLeftAxisSeries())
            labels(LeftAxis, m_leftAxis, area.left - GetLeftLabelMargin() + 2, GetAxisColour(LeftAxis));
        for (int index = 0; index < GetSeriesCount(); ++index) {
            const PlotSeries& s = m_series[static_cast<std::size_t>(index)];
            if (s.panel != panel)
                continue;
            const auto first = std::lower_bound(s.points.begin(), s.points.end(), m_bottomMin,
                                                [](const PlotPoint& p, double x) { return p.x < x; });
            bool started = false;
            CPen linePen(PS_SOLID, std::max(1, s.penWidth), s.colour);
            const int width = s.barWidth > 0 ? s.barWidth : body;
            // An ordered series starts at the first visible point and stops behind the last; any
            // other is walked through in full.
            for (auto it = s.xOrder == 1 ? first : s.points.begin(); it != s.points.end(); ++it) {
                const PlotPoint& p = *it;
                if (!Visible(p.x, m_bottomMin, m_bottomMax)) {
                    if (s.xOrder == 1 && p.x > m_bottomMax)
                        break;
                    continue;
                }
                const int x = XOfIndex(p.x);
                // The point's own colour, else the series' (a candle's by its
                // direction); the handler may change it, and the point is
                // drawn in what it leaves.
                COLORREF colour = p.hasColour ? p.colour : s.colour;
                if (s.kind == PlotKind::Candle && !p.hasColour && !s.oneColour)
                    colour = p.close > p.open ? BarUpColor : p.close < p.open ? BarDownColor : BarEvenColor;
                // Runs inside the loop over the points, so the handler must not add or remove
                // points or series: the iterators here would no longer hold.
                if (OnPointColour)
                    OnPointColour(index, static_cast<int>(it - s.points.begin()), colour);
                switch (s.kind) {
                case PlotKind::Line: {
                    CPen* old = dc.SelectObject(&linePen);
                    // The first visible point only sets the position. The DC keeps it between
                    // points, even though the pen is put back each time.
                    if (started)
                        dc.LineTo(x, SeriesY(s, panel, p.close));
                    else
                        dc.MoveTo(x, SeriesY(s, panel, p.close));
                    dc.SelectObject(old);
                    started = true;
                    break;
                }
                case PlotKind::Bar: {
                    const int top = SeriesY(s, panel, p.close);
                    // From the value down to the panel's bottom, and at least one pixel high so
                    // that a bar of 0 still shows.
                    dc.FillSolidRect(x - width / 2, top, width, std::max(1, area.bottom - top), colour);
                    break;
                }
                case PlotKind::Candle: {
                    const COLORREF candle = colour;
                    CPen wick(PS_SOLID, std::max(1, s.penWidth), candle);
                    CPen* old = dc.SelectObject(&wick);
                    dc.MoveTo(x, SeriesY(s, panel, p.high));
                    // LineTo leaves out its last pixel; the extra one takes in the low and makes a
                    // candle with equal high and low one pixel tall.
                    dc.LineTo(x, SeriesY(s, panel, p.low) + 1);
                    dc.SelectObject(old);
                    const int top = SeriesY(s, panel, std::max(p.open, p.close));
                    const int bottom = SeriesY(s, panel, std::min(p.open, p.close));
                    const int wide = CandleBody(s.style, width, step);
                    dc.FillSolidRect(x - wide / 2, top, wide, std::max(1, bottom - top), candle);
                    // A frame needs an inside to surround, so bodies of up to 2 pixels are drawn
                    // without one.
                    if (DrawBorders && s.outline != 0xFFFFFFFF && wide > 2 && bottom - top > 2) {
                        CPen frame(PS_SOLID, 1, s.outline);
                        CPen* was = dc.SelectObject(&frame);
                        const int left = x - wide / 2, right = left + wide - 1;
                        dc.MoveTo(left, top);
                        dc.LineTo(right, top);
                        dc.LineTo(right, bottom - 1);
                        dc.LineTo(left, bottom - 1);
                        dc.LineTo(left, top);
                        dc.SelectObject(was);
                    }
                    break;
                }
                }
            }
        }
    }
    // Time labels under the price panels, one per 80 pixels.
    if (!m_series.empty() && step > 0) {
        const PlotSeries& main = m_series.front();
        // Far enough left for the first visible point to get a label in any case.
        int lastX = -1000;
        const auto from = main.xOrder == 1 ? std::lower_bound(main.points.begin(), main.points.end(), m_bottomMin,
                                                              [](const PlotPoint& p, double x) { return p.x < x; })
                                           : main.points.begin();
        for (auto it = from; it != main.points.end(); ++it) {
            const PlotPoint& p = *it;
            if (!Visible(p.x, m_bottomMin, m_bottomMax)) {
                if (main.xOrder == 1)
                    break;
                continue;
            }
            const int x = XOfIndex(p.x);
            // With 5-pixel slots and point 0 labelled at 2, the next label belongs to point 16 at
            // 82. The series at index 0 supplies the labels.
            if (x - lastX < 80)
                continue;
            // The handler gets the point's own label (3: the time axis);
            // one it leaves as it was is shown in the control's form.
            const CString own(p.label);
            CString label = own;
            if (OnAxisLabel)
                OnAxisLabel(3, 0, static_cast<int>(&p - main.points.data()), label);
            if (label == own)
                label = AxisText(own);
            dc.SetTextColor(TimeAxisColor);
            if (ShowVertGrid) {
                CPen grid(PS_SOLID, 1, GridColor);
                CPen* old = dc.SelectObject(&grid);
                dc.MoveTo(x, plot.top);
                dc.LineTo(x, plot.bottom);
                dc.SelectObject(old);
            }
            dc.TextOut(x, plot.bottom + 3, label);
            lastX = x;
        }
    }
    for (const PlotHLine& line : HLines) {
        CPen pen(PS_SOLID, 1, line.colour);
        CPen* old = dc.SelectObject(&pen);
        const int y = YOf(line.section, line.value);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        dc.SelectObject(old);
    }
    const auto drawLine = [&](const PlotLine& line) {
        CPen pen(PS_SOLID, 1, line.pen);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(XOfIndex(line.x1), YOf(0, line.v1));
        dc.LineTo(XOfIndex(line.x2), YOf(0, line.v2));
        dc.SelectObject(old);
    };
    for (const PlotLine& line : m_lines)
        drawLine(line);
    // The line still being drawn is not in m_lines yet, so it needs its own call.
    if (const PlotLine* drawing = LineBeingDrawn())
        drawLine(*drawing);
    // Last, so that whatever the handler draws lies on top; the range cache still holds at this
    // point.
    if (OnAfterDraw)
        OnAfterDraw(dc);
}

void CPlotChart::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Draw(dc, client);
}

// Claims the background as erased, since Draw fills it anyway; erasing first would make the chart
// flicker.
BOOL CPlotChart::OnEraseBkgnd(CDC*) { return TRUE; }

// ------------------------------------------------------------------ mouse

int CPlotChart::ShiftOf(UINT flags)
{
    // Bit 1 is Shift and bit 2 is Control, so both together give 3.
    return ((flags & MK_SHIFT) != 0 ? 1 : 0) | ((flags & MK_CONTROL) != 0 ? 2 : 0);
}

void CPlotChart::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Typing then goes to the chart.
    SetFocus();
    // The handler reads what the press hit (property 5).
    if (!LineToolActive)
        SelectedLine = LineAt(point);
    if (OnMouseDownEvent)
        OnMouseDownEvent(1, ShiftOf(nFlags), point.x, point.y);
    BeginLinePress(point);
}

void CPlotChart::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The selection is left alone during a left press, because the drag finds its line through
    // SelectedLine.
    if (!LineToolActive && m_linePress == LinePress::None)
        SelectedLine = LineAt(point);
    if (OnMouseDownEvent)
        OnMouseDownEvent(2, ShiftOf(nFlags), point.x, point.y);
}

void CPlotChart::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The handler still sees a drag as going on (it leaves the repaint to
    // the end of the drag).
    if (OnMouseUpEvent)
        OnMouseUpEvent(1, ShiftOf(nFlags), point.x, point.y);
    EndLinePress(point);
}

// After the press event: the handler may have ended the tool (a mode it
// cancelled) or repainted the lines.
void CPlotChart::BeginLinePress(CPoint point)
{
    m_linePress = LinePress::None;
    if (GetSafeHwnd() == nullptr || !m_shown)
        return;
    if (LineToolActive) {
        // A new line can start only inside the price panel and with at least one series present.
        // Other presses leave the state at None, and the moves that follow do nothing.
        if (!PanelRect(0).PtInRect(point) || m_series.empty())
            return;
        m_newLine = PlotLine{};
        m_newLine.x1 = m_newLine.x2 = FractionalIndexAtX(point.x);
        m_newLine.v1 = m_newLine.v2 = ValueAt(0, point.y);
        // The inverse of the background, so the new line is visible on it: white on black. The
        // mask keeps the result a plain RGB value.
        m_newLine.pen = RGB(255, 255, 255) ^ (BackColor & 0xFFFFFF);
        m_linePress = LinePress::Drawing;
    } else if (const PlotLine* line = GetLine(SelectedLine)) {
        m_dragFrom = *line;
        const auto near = [&](double x, double v) {
            const int dx = XOfIndex(x) - point.x, dy = YOf(0, v) - point.y;
            return dx * dx + dy * dy <= LineEndPixels * LineEndPixels;
        };
        // Part 1 moves the first end, 2 the second, 0 the whole line. Where both ends are in reach
        // the first one wins.
        m_dragPart = near(line->x1, line->v1) ? 1 : near(line->x2, line->v2) ? 2 : 0;
        m_linePress = LinePress::Pending;
    } else {
        return;
    }
    m_pressPoint = point;
    // Moves and the release arrive here even when the pointer leaves the control, so a press gets
    // its end.
    SetCapture();
}

void CPlotChart::FollowLinePress(CPoint point)
{
    switch (m_linePress) {
    case LinePress::None:
        return;
    case LinePress::Drawing:
        if (!LineToolActive) { // ended meanwhile (a right press cancels the modes)
            m_linePress = LinePress::None;
            break;
        }
        m_newLine.x2 = FractionalIndexAtX(point.x);
        m_newLine.v2 = ValueAt(0, point.y);
        break;
    case LinePress::Pending:
        // Up to 2 pixels in both directions still count as a click, so selecting a line with an
        // unsteady hand does not shift it.
        if (std::abs(point.x - m_pressPoint.x) <= LineDragPixels && std::abs(point.y - m_pressPoint.y) <= LineDragPixels)
            return;
        m_linePress = LinePress::Dragging;
        if (OnLineStartDrag)
            OnLineStartDrag();
        [[fallthrough]];
    case LinePress::Dragging: {
        PlotLine* line = GetLine(SelectedLine);
        if (line == nullptr)
            return;
        // Measured from the press and added to the line as it was then, not step by step, so
        // rounding errors do not pile up over a long drag.
        const double dx = FractionalIndexAtX(point.x) - FractionalIndexAtX(m_pressPoint.x);
        const double dv = ValueAt(0, point.y) - ValueAt(0, m_pressPoint.y);
        if (m_dragPart != 2) {
            line->x1 = m_dragFrom.x1 + dx;
            line->v1 = m_dragFrom.v1 + dv;
        }
        if (m_dragPart != 1) {
            line->x2 = m_dragFrom.x2 + dx;
            line->v2 = m_dragFrom.v2 + dv;
        }
        break;
    }
    }
    Invalidate(FALSE);
}

void CPlotChart::EndLinePress(CPoint point)
{
    const LinePress press = m_linePress;
    if (press == LinePress::None)
        return;
    // Cleared before the capture is released and the line handlers run, so they find no press
    // going on. A press that never moved beyond the drag limit ends here without a callback.
    m_linePress = LinePress::None;
    if (GetCapture() == this)
        ReleaseCapture();
    if (press == LinePress::Drawing) {
        m_newLine.x2 = FractionalIndexAtX(point.x);
        m_newLine.v2 = ValueAt(0, point.y);
        const int dx = XOfIndex(m_newLine.x2) - XOfIndex(m_newLine.x1), dy = point.y - m_pressPoint.y;
        // A click without a drag draws nothing; the tool stays ready.
        if (!LineToolActive || dx * dx + dy * dy <= LineDragPixels * LineDragPixels) {
            Invalidate(FALSE);
            return;
        }
        m_lines.push_back(m_newLine);
        // With a handler set the repaint is left to it; without one the control asks for its own.
        // The end of a drag works the same way.
        if (OnLineFinished)
            OnLineFinished();
        else
            Invalidate(FALSE);
    } else if (press == LinePress::Dragging) {
        if (OnLineEndDrag)
            OnLineEndDrag();
        else
            Invalidate(FALSE);
    }
}

void CPlotChart::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (OnMouseUpEvent)
        OnMouseUpEvent(2, ShiftOf(nFlags), point.x, point.y);
}

void CPlotChart::OnMouseMove(UINT nFlags, CPoint point)
{
    // Before the event, so the handler finds the line where this move has put it.
    FollowLinePress(point);
    if (OnMouseMoveEvent)
        OnMouseMoveEvent(ShiftOf(nFlags), point.x, point.y);
}

void CPlotChart::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (OnCharEvent)
        OnCharEvent(nChar);
    else
        CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ------------------------------------------- axis colours, property, action

bool CPlotChart::HasLeftAxisSeries() const
{
    return std::any_of(m_series.begin(), m_series.end(),
                       [](const PlotSeries& s) { return s.leftAxis && s.panel == 0; });
}

void CPlotChart::SetAxisColour(int axis, COLORREF colour)
{
    if (axis == LeftAxis) {
        m_leftAxisColour = colour;
        return;
    }
    if (axis < 0)
        return;
    // New entries get CLR_INVALID, which GetAxisColour reads as "use AxisColor"; setting that
    // value puts an axis back to the common colour.
    if (static_cast<int>(m_axisColours.size()) <= axis)
        m_axisColours.resize(static_cast<std::size_t>(axis) + 1, CLR_INVALID);
    m_axisColours[static_cast<std::size_t>(axis)] = colour;
}

COLORREF CPlotChart::GetAxisColour(int axis) const
{
    if (axis == LeftAxis)
        return m_leftAxisColour == CLR_INVALID ? AxisColor : m_leftAxisColour;
    if (axis < 0 || axis >= static_cast<int>(m_axisColours.size())
        || m_axisColours[static_cast<std::size_t>(axis)] == CLR_INVALID)
        return AxisColor;
    return m_axisColours[static_cast<std::size_t>(axis)];
}

long CPlotChart::GetProperty(int id) const
{
    if (id == PropertyPressTarget)
        return SelectedLine >= 0 && SelectedLine < GetLineCount() ? PressOnToolLine : 0;
    return 0;
}

void CPlotChart::DoAction(int id)
{
    if (id != ActionReleaseMouse || GetSafeHwnd() == nullptr)
        return;
    // A line half drawn is dropped and a line half dragged goes back.
    if (m_linePress == LinePress::Dragging)
        if (PlotLine* line = GetLine(SelectedLine))
            *line = m_dragFrom;
    if (m_linePress != LinePress::None)
        Invalidate(FALSE);
    m_linePress = LinePress::None;
    // Released only if this control still holds the capture, so another window's is not taken
    // away.
    if (GetCapture() == this)
        ReleaseCapture();
}
