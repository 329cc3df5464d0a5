// ChartOrder: one working limit or stop order of the trader drawn across the
// chart's price panel as a dashed line with its label box; dragging the line
// and dropping it changes the order's price through the common submit
// routine. The chart view builds the lines (ChartOrders.cpp) into the price
// panel's order-line list, which owns them.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"
#include "FrontEnd/Manager/chartengine/objects/ObjectText.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "Platform/Core/ShortText.h"
#include "Platform/Core/Time.h"

#include <cstdint>
#include <vector>

class COrderUpdateItem;
class CChartView;
class CFamilyContext;
class CSeries;

namespace chartwindow {
// Filled, stopped, suspended, cancelled, expired or rejected: no longer a
// working order.
bool IsDoneOrderStatus(int status);
// The label of an order line: "ACC1 - Lmt: 25.40 (200/500)"; " - Stp: "
// for a stop order, "%.3f" below 1, " (%d)" while nothing is executed.
CString OrderLineLabel(const CString& account, bool stop, double price, int quantity, int executed);
// The price a drop at value `v` asks for: on the tick when `tick` is above
// 0, else 2 decimals when the old price or v is 1 or more, 3 below; never
// 0 or less (0.001, or one tick).
double DropPrice(double oldPrice, double v, double tick);
// The question before a drop changes the price, both prices with the
// decimals that show them exactly (the tick's, else 2, or 3 below 1).
CString OrderChangeQuestion(double oldPrice, double newPrice, double tick);
// The tick a drop rounds to: the futures root's increment the cache knows,
// 0.0001 for a forex pair (0.01 quoted in yen), else 0 (no tick).
double OrderLineTick(const CFamilyContext* global, const CString& symbol, char instrument);
// An execution marker's name "Trade_<count>" and text "<quantity> @ <value>"
// (value to 2 decimals), written into the marker's own texts when first
// read; through Format ("Trade_%d", "%d @ %.2lf") at once when the locale's
// decimal point is not '.' (pointIsDot false).
void ExecutionTexts(bool pointIsDot, int count, int quantity, double value, CObjectText& name, CObjectText& text);
// The start of an execution's bar: the trade time (14 digits) to the minute,
// moved back to the period's boundary as the live bar is (the half-hour
// rule included); 0 for a text too short to read.
__time64_t ExecutionBarTime(const CStringA& tradeTime, int period, bool halfHour);
// The date of an execution's bar (0 when none) for many executions in a
// row: on a plain day (86,400 seconds, no clock change) the bar comes from
// the time's digits, the day's calendar work done once; any other time
// goes through ExecutionBarTime and the view's local date.
class ExecutionBars {
public:
    ExecutionBars(int period, bool halfHour);
    double BarJDate(const CStringA& tradeTime);

private:
    friend class ::CChartView;
    // BarJDate's reading, in line for the view's placing of executions.
    inline double ReadBarJDate(const CStringA& tradeTime);
    struct Day {
        int key = 0;
        int dayNumber = 0;
        bool plain = false;
    };
    const Day& DayOf(int year, int month, int day);
    // A day's number and whether it is plain, as worked out on this thread
    // for the zone in force (up to kKnownDays kept).
    static Day KnownDay(int key, int year, int month, int day);
    static constexpr size_t kKnownDays = 1024;
    int period;
    bool halfHour;
    // The minutes a bar's start is a multiple of: at 09:00 and at any other
    // hour (none when 0 or less).
    int step = 0, nineStep = 0;
    // Whether either is above 1 (a bar of one minute moves no minute back).
    bool stepped = false;
    std::vector<Day> days;
    // The last day read (its index in days) and its eight digits.
    int lastDay = -1;
    std::uint64_t lastDate = 0;
};
// Whether two symbols are the same, compared in line: the string's own
// compare calls the library's for each of thousands of executions. As a
// run compares its own symbol with each execution's (ExecutionRun).
inline bool SameSymbol(const CStringA& s, const CStringA& t) { return qel::SameStringAs(t.Std())(s.Std()); }
// What placing executions on one chart looks up once: the symbol, its close
// series, the price panel's markers, the bars' days and whether the
// locale's decimal point is '.'.
struct ExecutionRun {
    ExecutionRun(CChartView& view, const CFamilyContext* global);
    CStringA symbol;
    // Whether an execution's symbol is the run's (SameSymbol), the run's
    // length and word read once.
    qel::SameStringAs sameSymbol{symbol.Std()};
    const CSeries* close = nullptr;
    CSymbolRun markers;
    ExecutionBars bars;
    bool pointIsDot = true;
    // The record the last execution was placed on: the next one, in time
    // order (or, in a list given newest first, in reverse), is mostly on it
    // or next to it.
    int lastRecord = -1;
};
// The index of the series' record with exactly that date, searched by
// halves over the ordered dates; -1 when none has it. With near, the record
// at near and the ones either side are tried first.
int FindRecordByHalves(const CSeries* series, double jdate, int near = -1);
} // namespace chartwindow

class ChartOrder : public CLineStudyHorizontal {
public:
    ChartOrder(CChartPanel* panel, COrderUpdateItem* order);
    ~ChartOrder() override = default;

    void OnMouseMove(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDown(CPoint point) override;
    void Paint(CDC* dc) override;
    void ShowLabel(bool atPointer) override;

    bool IsChartOrder() const override { return true; }
    bool IsShown() const override { return draggable; }
    double DisplayPrice() const override { return GetDisplayPrice(); }

    double GetDisplayPrice() const;
    // The pixels of the line across the plot at its price (before its first
    // paint, for the hit tests).
    void PlaceAtPrice();
    // False for a line that cannot be dragged, or when nothing was sent.
    bool ChangePrice(double newPrice);
    bool SendPriceChange(double newPrice);
    void CancelDrag();
    void UpdateDragLabel();
    CString LabelText() const;

    double price = 0;
    CString symbol;
    COrderUpdateItem* order = nullptr; // the cache's; read only after a fresh look-up
    bool draggable = false;
    bool dragCancelled = false;
    bool buttonDown = false;
    bool dragArmed = false;
    // What the label and the look-up read, taken when the line was made.
    int recordId = 0;
    char instrument = 'E';
    CString account;
    int quantity = 0, executed = 0;
    bool stop = false;

private:
    CChartView* View() const;
    bool ChangeEnabled() const;
    bool PercentMode() const;
};
