/*
 * Lays out and draws the date strip under the chart and hands its tick positions to the control.
 * Paint measures the font, collects an x and a JDate for each visible record and passes them to
 * LayoutCalendar, which picks a label style from the pixels per record. The records then go from
 * left to right through Step, which keeps the running distance and the last label in a LoopState
 * and appends ticks and labels to the layout. A JDate of 0, as GetAxisRecordJDate returns without
 * data, stands for no date.
 */
#include "FrontEnd/Manager/chartengine/CalendarPanel.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <cmath>

namespace {

CString TwoDigits(int n)
{
    CString t;
    t.Format(L"%02d", n);
    return t;
}

CString YearText(int year)
{
    CString t;
    t.Format(L"%d", year);
    return t;
}

// Carried from record to record: a is the distance gathered since the last distance tick, prevX
// the x it was last measured from, and a lastX of 0 means no label has been placed yet.
struct LoopState {
    double a = 0;
    int prevX = 0;
    int lastX = 0;
    int lastLabel = -1; // index in labels of the last drawn label
    bool lastSeparator = false;
};

void AddTick(CalendarLayout& out, int x, bool major)
{
    // Counts the tick even when there is no room to store it. Entry 0 stays unused, so n records
    // leave room for n - 1 ticks.
    out.tickCount += 1;
    if (out.tickCount < static_cast<int>(out.ticks.size())) {
        out.ticks[out.tickCount] = x;
        if (major)
            out.majors.insert(out.tickCount);
    }
}

// One record of the label loop: the distance, the ticks, and the label.
void Step(CalendarLayout& out, LoopState& s, int x, const CString& text, bool separator, double W, double labelWidth,
    double separatorWidth, bool integerHalf, bool keepOnlyX)
{
    s.a += x - s.prevX;
    s.prevX = x;
    bool due = separator;
    // Strictly more than 2 * W pixels must have gathered: with W = 40 an 80 pixel gap is not
    // enough, 81 is. A separator alone does not reset the distance.
    if (s.a > 2 * W) {
        due = true;
        s.a = 0;
        AddTick(out, x, false);
    }
    // The major tick is entered before the overlap test, so it stays even if the label is dropped.
    // When the distance is due as well, the same x is entered twice, plain first and then major.
    if (separator)
        AddTick(out, x, true);
    if (!due)
        return;
    double width = separator ? separatorWidth : labelWidth;
    // Too close to the last label: an ordinary label gives way, and so does a separator that
    // follows a separator. A separator after an ordinary label takes that label's place.
    if (s.lastX > 0 && x - s.lastX < W + 8) {
        if (!separator || s.lastSeparator)
            return;
        if (s.lastLabel >= 0 && !keepOnlyX)
            out.labels.erase(out.labels.begin() + s.lastLabel);
    }
    CalendarLabel label;
    label.x = x;
    label.text = text;
    label.separator = separator;
    // The two roundings can differ by a pixel: for W = 45 and x = 100 the integer half is 25,
    // giving 75 to 125, while the half of 25.5 gives 74 to 125.
    if (integerHalf) {
        const int h = (static_cast<int>(width) + 6) / 2;
        label.left = x - h;
        label.right = x + h;
    } else {
        const double h = (width + 6) * 0.5;
        label.left = static_cast<int>(x - h);
        label.right = static_cast<int>(x + h);
    }
    out.labels.push_back(label);
    s.lastX = x;
    s.lastLabel = static_cast<int>(out.labels.size()) - 1;
    s.lastSeparator = separator;
}

} // namespace

CalendarLayout LayoutCalendar(int c, double p, const std::vector<int>& xs, const std::vector<double>& jdates,
    bool realTime)
{
    CalendarLayout out;
    const int n = static_cast<int>(xs.size());
    out.ticks.assign(n, 0);
    if (n < 1)
        return out;
    LoopState s;
    if (realTime) {
        out.mode = CalendarMode::Time;
        const double W = 5.0 * c;
        // Starting at W instead of 0 brings the first label in after a further W pixels rather
        // than 2 * W.
        s.a = W;
        CString prevDay;
        for (int i = 0; i < n; ++i) {
            // A skipped record leaves prevX alone, so its distance is counted with the next dated
            // record.
            if (jdates[i] == 0)
                continue;
            const CDate d = JDateToCDate(jdates[i]);
            CString text;
            bool separator = false;
            if (d.IsValid()) {
                const CString day = TwoDigits(d.day);
                if (prevDay.IsEmpty())
                    prevDay = day;
                // The first valid day is just remembered above; a separator needs a later record
                // with a different day of the month.
                if (day != prevDay) {
                    separator = true;
                    prevDay = day;
                    text = MonthName(d.month, 3) + L" " + day;
                } else {
                    text.Format(L"%02d:%02d", d.hour, d.minute);
                }
            }
            Step(out, s, xs[i], text, separator, W, W, W, true, false);
        }
        return out;
    }
    // Monthly data: three records in three different months.
    CString months[3];
    for (int i = 0; i < 3 && i < n; ++i) {
        if (jdates[i] == 0)
            continue;
        const CDate d = JDateToCDate(jdates[i]);
        if (d.IsValid())
            months[i] = MonthName(d.month, 3);
    }
    // Records missing from a short series leave their names empty, so a single dated record also
    // counts as monthly.
    const bool monthly = months[0] != months[1] && months[0] != months[2];
    double W = 0, sepW = 0;
    bool skipZero = false;
    // The styles are tried from the widest labels to the narrowest. For c = 8 the limits on p are
    // 9.6 for days, 3.6 for full months, above 1.3 for short months, 0.8 for initials and about
    // 0.13 for years. Monthly data skips the day labels however wide its spacing.
    if (5 * p >= 6 * c && !monthly) {
        out.mode = CalendarMode::Days;
        W = 6.0 * c, sepW = 4.0 * c;
    } else if (20 * p >= 9 * c) {
        out.mode = CalendarMode::FullMonths;
        W = 9.0 * c, sepW = 4.0 * c, skipZero = true;
    } else if (20 * p > 3 * c + 2) {
        out.mode = CalendarMode::ShortMonths;
        W = 3.0 * c, sepW = 4.0 * c;
    } else if (20 * p >= 2 * c) {
        out.mode = CalendarMode::Initials;
        W = 2.0 * c, sepW = 2.0 * c, skipZero = true;
    } else if (253 * p >= 4 * c) {
        out.mode = CalendarMode::Years;
        W = 4.0 * c, sepW = 0;
    } else {
        return out;
    }
    s.a = W;
    // Declared outside the loop so that a record without a valid date, where it is not skipped,
    // goes to Step with the text of the record before it.
    CString text;
    int rememberedYear = 0;
    for (int i = 0; i < n; ++i) {
        if (jdates[i] == 0 && skipZero)
            continue;
        const CDate d = jdates[i] == 0 ? CDate() : JDateToCDate(jdates[i]);
        bool separator = false;
        if (d.IsValid()) {
            switch (out.mode) {
            case CalendarMode::Days: text = MonthName(d.month, 3) + L" " + TwoDigits(d.day); break;
            case CalendarMode::FullMonths: text = MonthName(d.month, 9); break;
            case CalendarMode::ShortMonths: text = MonthName(d.month, 3); break;
            case CalendarMode::Initials: text = MonthName(d.month, 1); break;
            default: text = YearText(d.year); break;
            }
            if (out.mode != CalendarMode::Years) {
                // A valid date has a year above 0, so 0 can mean that no year has been seen; the
                // first year sets the reference without a separator.
                if (rememberedYear == 0) {
                    rememberedYear = d.year;
                } else if (d.year != rememberedYear) {
                    rememberedYear = d.year;
                    separator = true;
                    text = YearText(d.year);
                    if (out.mode == CalendarMode::Initials)
                        text = text.Right(2);
                }
            }
        }
        Step(out, s, xs[i], text, separator, W, W, sepW, false, out.mode == CalendarMode::Years);
    }
    return out;
}

// Position counts from 0 at the first visible record. With a price style other than 0, a position
// inside m_XTable is first turned into a record through its x.
double GetAxisRecordJDate(int position, const CPriceChartCtrl* control)
{
    const CPriceChartCtrl& c = *control;
    if (c.m_PriceStyle != 0 && position >= 0 && position < static_cast<int>(c.m_XTable.size())) {
        double x = c.m_XTable[position];
        if (c.m_PriceStyle == 3)
            x += 1.0;
        position = static_cast<int>(c.m_Panels[0]->XToRecord(x));
    }
    int k = c.m_FirstVisible + position;
    // An index equal to RecordCount() passes here and is pulled back to the last display record
    // below if it lies past the end.
    if (k > c.RecordCount() || k < 0)
        k = 0;
    if (c.m_Panels.empty() || c.m_Panels[0]->seriesList.empty())
        return 0.0;
    const auto& recs = c.m_Panels[0]->seriesList[0]->displayRecords;
    if (recs.empty())
        return 0.0;
    if (k >= static_cast<int>(recs.size()))
        k = static_cast<int>(recs.size()) - 1;
    return recs[k].jdate;
}

void CCalendarPanel::Paint(CDC* dc, CPriceChartCtrl* control)
{
    CPriceChartCtrl& c = *control;
    CFont* oldFont = dc->SelectObject(c.GetScaleFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    c.m_ScaleTextHeight = tm.tmHeight + 3;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(92, 92, 92));
    CPen* oldPen = dc->SelectObject(&pen);
    const CRect strip(0, c.m_PanelsHeight, c.m_Width, c.m_PanelsHeight + c.m_AxisHeight);
    dc->FillSolidRect(&strip, c.m_BackColor);
    dc->MoveTo(0, strip.top);
    dc->LineTo(c.m_Width, strip.top);
    dc->SetTextColor(c.m_AxisColor);
    const int nv = c.GetVisibleSpan();
    const CChartPanel* first = c.m_Panels.empty() ? nullptr : c.m_Panels[0];
    if (nv < 1 || first == nullptr || first->seriesList.empty() || first->seriesList[0]->records.empty()) {
        // The local pen must be out of the dc before it is destroyed on return. The control's
        // ticks keep their earlier values on this path.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldFont);
        return;
    }
    const int charWidth = tm.tmAveCharWidth + 2;
    // Average pixels per record over the visible span, held to at least 1, so the styles below
    // that spacing are reached by a wide font: with p = 1, years need c above 10.
    const double p = std::max(1.0, GetRecordX(nv, &c) / nv);
    std::vector<int> xs(nv);
    std::vector<double> ds(nv);
    for (int i = 0; i < nv; ++i) {
        // GetRecordX takes positions from 1 here, GetAxisRecordJDate from 0.
        xs[i] = static_cast<int>(GetRecordX(i + 1, &c));
        ds[i] = GetAxisRecordJDate(i, &c);
    }
    const CalendarLayout layout = LayoutCalendar(charWidth, p, xs, ds, c.m_RealTimeXLabels);
    c.m_MajorTicks = layout.majors;
    c.m_CalendarTicks = layout.ticks;
    // The count can exceed what AddTick stored, so it is capped at the last usable index, nv - 1.
    c.m_CalendarTicksStored = std::min(layout.tickCount, nv - 1);
    dc->SetBkMode(TRANSPARENT);
    for (const CalendarLabel& label : layout.labels) {
        CRect r(label.left, strip.top + 3, label.right, strip.bottom - 3);
        CSize size = dc->GetTextExtent(label.text);
        const int left = r.left + (r.Width() - size.cx) / 2;
        const int top = r.top + (r.Height() - size.cy) / 2;
        dc->ExtTextOut(left, top, ETO_CLIPPED, &r, label.text, nullptr);
        if (label.separator) {
            CRect frame = r;
            frame.InflateRect(1, 1);
            CBrush frameBrush;
            frameBrush.CreateSolidBrush(RGB(92, 92, 92));
            dc->FrameRect(&frame, &frameBrush);
        }
    }
    // Trims the unused tail, leaving entry 0 and the counted ticks: 100 records with 7 ticks go
    // from 100 entries to 8.
    if (c.m_ShowVertGrid)
        c.m_CalendarTicks.resize(layout.tickCount + 1);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
