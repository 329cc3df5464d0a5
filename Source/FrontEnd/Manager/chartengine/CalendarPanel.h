// The date axis below the chart's panels: labels of times, days, months or
// years placed by distance, with framed separators at a change of day (time
// labels) or year. Laying the labels out is free of drawing
// (LayoutCalendar); Paint draws the layout and fills the control's ticks.
#pragma once

#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "Platform/Gui/Geometry.h"

#include <set>
#include <vector>

class CDC;
class CPriceChartCtrl;

struct CalendarLabel {
    int x = 0;
    CString text;
    bool separator = false;
    int left = 0, right = 0; // the label rectangle's horizontal extent
};

enum class CalendarMode { None, Time, Days, FullMonths, ShortMonths, Initials, Years };

struct CalendarLayout {
    CalendarMode mode = CalendarMode::None;
    std::vector<CalendarLabel> labels; // drawn, erased ones removed
    std::vector<int> ticks;           // entry 0 unused, 1..count the ticks
    std::set<int> majors;             // indices of ticks that are separators
    int tickCount = 0;
};

// c: the average character width + 2; xs: the x of each visible record;
// jdates: their JDates; p: pixels per record.
CalendarLayout LayoutCalendar(int c, double p, const std::vector<int>& xs, const std::vector<double>& jdates,
    bool realTime);

class CCalendarPanel {
public:
    CCalendarPanel() = default;
    virtual ~CCalendarPanel() = default;
    void Paint(CDC* dc, CPriceChartCtrl* control);
};

double GetAxisRecordJDate(int position, const CPriceChartCtrl* control);
