// CPlotChart: the chart program's plotting control, a child window drawn
// through the platform's DC. It keeps series of points (candles, lines,
// bars) by index and title, draws them in panels with a value axis on the
// right and a time axis at the bottom, and reports what happens on it
// through named callbacks (after drawing, axis labels, mouse, line tool,
// point colours). It knows nothing of quotes or requests: the view fills it.
//
// Panel 0 is the price panel, panel 1 the volume panel under it; further
// panels (studies) stack below. The visible x range is the bottom axis'
// minimum and maximum (point x values, inclusive). Value ranges follow the
// visible points of each panel unless an axis range was set.
#pragma once

#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class CDC;

enum class PlotKind { Line, Candle, Bar };

// A point's time label, 8-bit text. A text of up to 15 characters (any time
// the replies and quotes carry) is kept in the label's own 16 bytes, with no
// heap block; a longer one gets a block of its own. Half a string object: a
// point with its label fits one cache line.
class PlotLabel {
public:
    // All its bytes written (the text's unused ones as zeros): a new point,
    // made thousands at a time for a reply, is then written in whole words.
    PlotLabel() noexcept : m_bytes{} { SetEmpty(); }
    PlotLabel(const CStringA& text) { SetEmpty(); Assign(text.GetString(), text.GetLength()); }
    PlotLabel(const PlotLabel& other) { SetEmpty(); Assign(other.GetString(), other.GetLength()); }
    PlotLabel(PlotLabel&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.SetEmpty();
    }
    ~PlotLabel() { FreeBlock(); }
    PlotLabel& operator=(const PlotLabel& other)
    {
        if (this != &other)
            Assign(other.GetString(), other.GetLength());
        return *this;
    }
    PlotLabel& operator=(PlotLabel&& other) noexcept
    {
        if (this != &other) {
            FreeBlock();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.SetEmpty();
        }
        return *this;
    }
    PlotLabel& operator=(const CStringA& text)
    {
        Assign(text.GetString(), text.GetLength());
        return *this;
    }
    PlotLabel& operator=(const CString& text) { return *this = CStringA(text); }

    int GetLength() const { return OnHeap() ? BlockLength() : Inline - static_cast<unsigned char>(m_bytes[Inline]); }
    bool IsEmpty() const { return GetLength() == 0; }
    const char* GetString() const { return OnHeap() ? Block() : m_bytes; }
    std::string_view View() const { return {GetString(), static_cast<std::size_t>(GetLength())}; }
    operator CStringA() const { return CStringA(GetString(), GetLength()); }

    friend bool operator==(const PlotLabel& a, const PlotLabel& b) { return a.View() == b.View(); }
    friend bool operator==(const PlotLabel& a, const CStringA& b) { return a.View() == std::string_view(b.Std()); }
    friend bool operator==(const PlotLabel& a, const char* b) { return a.View() == std::string_view(b != nullptr ? b : ""); }
    friend bool operator!=(const PlotLabel& a, const PlotLabel& b) { return !(a == b); }
    friend bool operator!=(const PlotLabel& a, const CStringA& b) { return !(a == b); }
    friend bool operator!=(const PlotLabel& a, const char* b) { return !(a == b); }
    // The bytes swapped: a block belongs to whichever label holds its address.
    friend void swap(PlotLabel& a, PlotLabel& b) noexcept
    {
        char t[sizeof a.m_bytes];
        std::memcpy(t, a.m_bytes, sizeof t);
        std::memcpy(a.m_bytes, b.m_bytes, sizeof t);
        std::memcpy(b.m_bytes, t, sizeof t);
    }

private:
    // Kept inside: the text in bytes 0-14 and, in byte 15, 15 less its
    // length (0 for 15 characters: the terminator then). In a block: its
    // address in bytes 0-7, the length in bytes 8-11, byte 15 OnBlock.
    static constexpr int Inline = 15;
    static constexpr unsigned char OnBlock = 0xFF;
    void SetEmpty() noexcept
    {
        m_bytes[0] = 0;
        m_bytes[Inline] = Inline;
    }
    bool OnHeap() const { return static_cast<unsigned char>(m_bytes[Inline]) == OnBlock; }
    char* Block() const
    {
        char* block = nullptr;
        std::memcpy(&block, m_bytes, sizeof block);
        return block;
    }
    int BlockLength() const
    {
        std::int32_t length = 0;
        std::memcpy(&length, m_bytes + 8, sizeof length);
        return length;
    }
    void FreeBlock() noexcept
    {
        if (OnHeap())
            delete[] Block();
    }
    // Up to 15 bytes as two copies that overlap (the first and the last
    // eight, four or two): no call, no loop.
    void CopyShort(const char* text, std::size_t n)
    {
        if (n >= 8) {
            std::memcpy(m_bytes, text, 8);
            std::memcpy(m_bytes + n - 8, text + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(m_bytes, text, 4);
            std::memcpy(m_bytes + n - 4, text + n - 4, 4);
        } else if (n >= 2) {
            std::memcpy(m_bytes, text, 2);
            std::memcpy(m_bytes + n - 2, text + n - 2, 2);
        } else if (n == 1) {
            m_bytes[0] = text[0];
        }
    }
    void Assign(const char* text, int length)
    {
        length = std::max(length, 0);
        if (length <= Inline) {
            char* const old = OnHeap() ? Block() : nullptr;
            CopyShort(text, static_cast<std::size_t>(length));
            m_bytes[length] = 0;
            m_bytes[Inline] = static_cast<char>(Inline - length);
            delete[] old;
            return;
        }
        char* const block = new char[static_cast<std::size_t>(length) + 1];
        std::memcpy(block, text, static_cast<std::size_t>(length));
        block[length] = 0;
        FreeBlock();
        const std::int32_t n = length;
        std::memcpy(m_bytes, &block, sizeof block);
        std::memcpy(m_bytes + 8, &n, sizeof n);
        m_bytes[Inline] = static_cast<char>(OnBlock);
    }

    alignas(8) char m_bytes[16];
};

struct PlotPoint {
    double x = 0;
    double open = 0, high = 0, low = 0, close = 0; // a line or bar point keeps its value in close
    // The point's time as the replies and quotes carry it (a reply builds
    // thousands of points: the label keeps a time inside the point).
    PlotLabel label;
    COLORREF colour = 0;
    bool hasColour = false;
    // Member by member, the label's text not copied: a series reversed or
    // sorted in place swaps its points.
    friend void swap(PlotPoint& a, PlotPoint& b) noexcept
    {
        std::swap(a.x, b.x);
        std::swap(a.open, b.open);
        std::swap(a.high, b.high);
        std::swap(a.low, b.low);
        std::swap(a.close, b.close);
        swap(a.label, b.label);
        std::swap(a.colour, b.colour);
        std::swap(a.hasColour, b.hasColour);
    }
};
// A point on one cache line.
static_assert(sizeof(PlotPoint) <= 64);

struct PlotSeries {
    CString title;
    PlotKind kind = PlotKind::Line;
    int panel = 0;
    COLORREF colour = RGB(0, 0, 160);
    int xOrder = 1; // 0 off, 1 ascending
    bool leftAxis = false;
    int penWidth = 1;        // lines and the candles' borders
    int barWidth = 0;        // bars and candle bodies; 0 from the spacing
    bool oneColour = false;  // candles in the series' colour, up or down
    int style = 0;           // candles: 0 standard, 1 wide bodies, 2 narrow bodies
    COLORREF outline = 0xFFFFFFFF; // the candle bodies' frame (with DrawBorders); none by default
    std::vector<PlotPoint> points;
    // While a front fill runs: the slots at the front still free, filled
    // from the last one down.
    std::size_t frontFree = 0;
    // The room made when the fill began on a series without points, else 0.
    std::size_t frontOnly = 0;
};

// A line of the line-drawing tool: from (x1, v1) to (x2, v2) in point
// and value coordinates.
struct PlotLine {
    double x1 = 0, v1 = 0, x2 = 0, v2 = 0;
    COLORREF pen = RGB(0, 0, 255);
};

// A horizontal-line tool: a value on a section's axis.
struct PlotHLine {
    double value = 0;
    int section = 0;
    COLORREF colour = RGB(255, 0, 0);
};

class CPlotChart : public CWnd {
public:
    static constexpr int ValueAxisWidth = 64;
    static constexpr int TimeAxisHeight = 18;

    CPlotChart();
    ~CPlotChart() override;

    BOOL Create(CWnd* parent, UINT id, const RECT& rect);

    // --- series
    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    int AddSeries(const CString& title, PlotKind kind, int panel);
    PlotSeries* GetSeries(int index)
    {
        return static_cast<std::size_t>(index) < m_series.size() ? &m_series[static_cast<std::size_t>(index)] : nullptr;
    }
    const PlotSeries* GetSeries(int index) const
    {
        return static_cast<std::size_t>(index) < m_series.size() ? &m_series[static_cast<std::size_t>(index)] : nullptr;
    }
    int FindSeries(const CString& title) const;
    CString GetSeriesTitle(int index) const;
    // Virtual: a subclass keeping records by series index follows the shift.
    virtual void RemoveSeries(int index);
    int GetPointCount(int series) const;
    // Active series: those with points.
    int GetActiveSeriesCount() const;
    int GetActiveSeriesIndex(int n) const;
    int GetPanelSeriesCount(int panel) const;

    // --- points; each returns the new point's index or -1
    // Inline: a reply adds two points for each of its thousands of bars.
    int AddCandle(int series, double x, double open, double high, double low, double close,
                  const CStringA& label = CStringA())
    {
        PlotPoint* p = NewPoint(series, x);
        if (p == nullptr)
            return -1;
        p->open = open;
        p->high = high;
        p->low = low;
        p->close = close;
        if (!label.IsEmpty()) // a new point's label is empty
            p->label = label;
        Changed();
        return PointIndex(series, p);
    }
    int AddPoint(int series, double x, double value, const CStringA& label, COLORREF colour)
    {
        PlotPoint* p = NewPoint(series, x);
        if (p == nullptr)
            return -1;
        p->open = p->high = p->low = p->close = value;
        if (!label.IsEmpty())
            p->label = label;
        p->colour = colour;
        p->hasColour = true;
        Changed();
        return PointIndex(series, p);
    }
    bool SetPointValue(int series, int index, double value);
    bool SetCandle(int series, int index, double open, double high, double low, double close);
    bool SetPointLabel(int series, int index, const CString& label);
    bool SetPointColour(int series, int index, COLORREF colour);
    const PlotPoint* GetPoint(int series, int index) const;
    CString GetXLabel(int series, int index) const;
    void SetXOrder(int series, int order);
    // Stable; a series in descending order (a reply's, newest first) is
    // only turned round.
    void SortByX(int series);
    void Renumber(int series);
    void ClearSeries(int series);
    // Room for `more` points beyond those the series has.
    void ReservePoints(int series, int more);
    // Points that come newest first (x falling, all before the series'
    // own) written once each in their place: BeginFrontFill makes room for
    // up to `count` in front of the points there, AddCandle and AddPoint
    // fill it from its end down, and EndFrontFill drops the room left and
    // numbers the points 0, 1, ... (what SortByX and Renumber would give).
    void BeginFrontFill(int series, int count);
    void EndFrontFill(int series);

    // --- axes and panels
    int GetBottomAxisWidth() const;
    double GetBottomMin() const { return m_bottomMin; }
    double GetBottomMax() const { return m_bottomMax; }
    void SetBottomRange(double minimum, double maximum);
    // Axis 0 the price panel's, 1 the volume panel's, n the panel n's;
    // LeftAxis the overlay's own scale at the price panel's left, which the
    // price panel's series drawn on the left (leftAxis) follow while it has
    // a range.
    static constexpr int LeftAxis = -1;
    void SetAxisRange(int axis, double minimum, double maximum);
    void ClearAxisRange(int axis);
    // The range an axis was given; false when it follows its points.
    bool GetAxisRange(int axis, double& minimum, double& maximum) const;
    int GetSectionAt(int y) const;
    // Removes the panel's series too (panels 0 and 1 stay).
    virtual void RemovePanel(int panel);
    int GetPanelCount() const;
    // The panels' places in percent of the plot's height (start, end, one
    // pair a panel, the price panel first); a list of another length or
    // with a pair out of order or outside 0-100 is refused (false).
    bool SetPanelPositions(const std::vector<std::pair<int, int>>& positions);
    // The places as drawn, in percent.
    std::vector<std::pair<int, int>> GetPanelPositions() const;
    // Main panel span: the price panel's top and bottom in percent of the
    // height the price panel is given while no list of places is set (the
    // plot's height less the other panels' fifths); 0 to 100 fills it. A
    // pair out of order or outside 0-100 is refused (false).
    bool SetMainPanelSpan(int start, int end);
    std::pair<int, int> GetMainPanelSpan() const { return m_mainSpan; }
    // Widens the value axis' label margin to fit the price; never narrows.
    void FitLabelMargin(double price, int decimals);
    int GetLabelMargin() const { return m_labelMargin; }
    // The same for the overlay's own scale, a margin at the plot's left
    // while that scale has a range; clearing the range drops it.
    void FitLeftLabelMargin(double price, int decimals);
    int GetLeftLabelMargin() const { return m_leftAxis.fixed ? m_leftLabelMargin : 0; }
    // The decimals of an axis' value labels (axis as for SetAxisRange);
    // below 0 (the start) the labels take 2 for a span under 10, else 0.
    void SetAxisDecimals(int axis, int decimals);
    int GetAxisDecimals(int axis) const;
    // The label an axis shows for the value, with its decimals.
    CString AxisLabelText(int axis, double value) const;

    // --- painting
    void SetAutoRepaint(bool on) { m_autoRepaint = on; }
    bool GetAutoRepaint() const { return m_autoRepaint; }
    void Repaint();
    void SetShown(bool shown);
    bool IsShown() const { return m_shown; }
    // Whether panel `axis`'s value axis is drawn: every panel's is while the
    // control is shown, none while it is not.
    bool IsAxisShown(int axis) const { return m_shown && axis >= 0 && axis < GetPanelCount(); }
    int RepaintCount() const { return m_repaints; }

    // --- options
    COLORREF BarUpColor = RGB(0, 160, 0);
    COLORREF BarDownColor = RGB(200, 0, 0);
    COLORREF BarEvenColor = RGB(0, 0, 0);
    COLORREF PrevDayColor = RGB(128, 128, 128);
    COLORREF TradePointColor = RGB(0, 0, 255);
    COLORREF GridColor = RGB(224, 224, 224);
    COLORREF BackColor = RGB(255, 255, 255);
    bool ShowGrid = true;     // the horizontal grid lines
    bool ShowVertGrid = false;
    COLORREF AxisColor = RGB(0, 0, 0);     // the value axes' lines and labels
    COLORREF TimeAxisColor = RGB(0, 0, 0); // the time axis'
    CString FontFace = L"Arial";
    int FontPointSize = 8;
    int FontStyle = 0; // 1 bold, 2 italic, 3 both
    bool UseVolumeColor = false;
    bool UseComma = false;
    bool DrawBorders = true;
    // The value labels' thousands separator: UseComma.
    void SetThousandsSeparator(bool on) { UseComma = on; }
    // --- the panels' own axis colours, and the control's numbered
    // property and action (the view's context menus)
    // Axis n's line and labels; CLR_INVALID (the default) takes AxisColor.
    void SetAxisColour(int axis, COLORREF colour);
    COLORREF GetAxisColour(int axis) const;
    // Property 5: what the last press hit, -21 a line of the line tool
    // (the selected one), 0 anything else.
    static constexpr int PropertyPressTarget = 5, PressOnToolLine = -21;
    long GetProperty(int id) const;
    // Action 42: the control lets go of the mouse (its capture and the
    // press it was following) before a menu takes it.
    static constexpr int ActionReleaseMouse = 42;
    void DoAction(int id);

    // --- line tool and horizontal lines
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    PlotLine* GetLine(int index);
    void AddLine(const PlotLine& line) { m_lines.push_back(line); }
    void RemoveLine(int index);
    void RemoveAllLines() { m_lines.clear(); SelectedLine = -1; }
    // The line a press last hit (-1 none); a left press and drag on it
    // moves it (near an end only that end), raising 41 and 43.
    int SelectedLine = -1;
    // A left press and drag in the price panel draws a new line, appended
    // when the button comes up; 42 is raised after the mouse-up event.
    bool LineToolActive = false;
    // The topmost line passing within 3 pixels of the point, or -1.
    int LineAt(CPoint point) const;
    // The line being drawn (null when none).
    const PlotLine* LineBeingDrawn() const { return m_linePress == LinePress::Drawing ? &m_newLine : nullptr; }
    std::vector<PlotHLine> HLines;
    // The first horizontal line within 3 pixels of y, or -1.
    int HLineAt(int y) const;

    // --- geometry (client coordinates)
    CRect PlotRect() const;      // the panels, without the axes
    int ValueAxisX() const;      // left edge of the value axis
    int TimeAxisY() const;       // top edge of the time axis
    CRect PanelRect(int panel) const;
    double ValueAt(int panel, int y) const;
    int YOf(int panel, double value) const;
    int XOfIndex(double index) const;
    int IndexAtX(int x) const;
    // The point index (with its fraction) whose x is x: XOfIndex reversed.
    double FractionalIndexAtX(int x) const;

    // The whole chart on a DC, in the given rectangle (also used to draw a
    // chart into a picture).
    void Draw(CDC& dc, const CRect& rect);

    // --- events
    std::function<void(CDC&)> OnAfterDraw;                                   // 1
    std::function<void(int axis, int series, int index, CString& label)> OnAxisLabel; // 14
    std::function<void(int button, int shift, int x, int y)> OnMouseDownEvent;        // 19
    std::function<void(int shift, int x, int y)> OnMouseMoveEvent;                    // 20
    std::function<void(int button, int shift, int x, int y)> OnMouseUpEvent;          // 21
    std::function<void()> OnLineStartDrag;                                             // 41
    std::function<void()> OnLineFinished;                                              // 42
    std::function<void()> OnLineEndDrag;                                               // 43
    std::function<void(int series, int index, COLORREF& colour)> OnPointColour;       // 33
    std::function<void(UINT character)> OnCharEvent;                                   // a key typed on the chart

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    struct Range {
        double low = 0, high = 0;
        bool fixed = false;
    };
    Range PanelRange(int panel) const;
    void Changed()
    {
        if (m_autoRepaint)
            Invalidated();
    }
    void Invalidated();
    // The slot of a new point at x: the last free one of a front fill
    // (numbered by its slot, which EndFrontFill keeps when the fill is all
    // the series), else a new one at the end; null for no such series.
    PlotPoint* NewPoint(int series, double x)
    {
        PlotSeries* s = GetSeries(series);
        if (s == nullptr)
            return nullptr;
        PlotPoint* p = nullptr;
        if (s->frontFree > 0) {
            p = &s->points[--s->frontFree];
            x = static_cast<double>(s->frontFree);
        } else {
            p = &s->points.emplace_back();
        }
        p->x = x;
        return p;
    }
    int PointIndex(int series, const PlotPoint* p) const
    {
        return static_cast<int>(p - m_series[static_cast<std::size_t>(series)].points.data());
    }
    static int ShiftOf(UINT flags);

    // The line tool's own following of a left press.
    enum class LinePress { None, Drawing, Pending, Dragging };
    void BeginLinePress(CPoint point);
    void FollowLinePress(CPoint point);
    void EndLinePress(CPoint point);
    LinePress m_linePress = LinePress::None;
    PlotLine m_newLine;    // the one being drawn
    PlotLine m_dragFrom;   // the selected line as the press found it
    CPoint m_pressPoint;
    int m_dragPart = 0;    // 0 the whole line, 1 its start, 2 its end

    std::vector<PlotSeries> m_series;
    std::vector<PlotLine> m_lines;
    std::vector<Range> m_axes;
    std::vector<std::pair<int, int>> m_panelPos;
    std::pair<int, int> m_mainSpan{0, 100}; // main panel span
    std::vector<Range> m_ranges; // of the panels, while a Draw runs
    bool m_rangesValid = false;
    double m_bottomMin = 0, m_bottomMax = 0;
    bool m_autoRepaint = true;
    bool m_shown = true;
    int m_labelMargin = ValueAxisWidth;
    int m_leftLabelMargin = 0;
    int m_repaints = 0;
    CRect m_drawRect; // the rectangle of the last Draw
    std::vector<COLORREF> m_axisColours;
    Range m_leftAxis;
    std::vector<int> m_axisDecimals;
    int m_leftAxisDecimals = -1;
    COLORREF m_leftAxisColour = CLR_INVALID;
    // A point's y on its series' scale (the left one for leftAxis series).
    int SeriesY(const PlotSeries& s, int panel, double value) const;
    bool HasLeftAxisSeries() const;
};
