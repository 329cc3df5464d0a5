// The dialogs of the view's commands, in the least form the commands need:
// the chart properties (update interval, trading day), the study dialog,
// the overlay symbol (add-symbol), the pivot points window and the chart
// settings sheet's values.
#pragma once

#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

class CQELDlgChartProp;

// The chart properties (resource 232): the update interval in seconds, the
// trading day's start and end and the redraw choice of the live quotes (two
// radio buttons, 0 and 1), edited in a copy of the view's values.
class CQELChartPropDlg : public CDialog {
public:
    static constexpr UINT IDD = 232;
    static constexpr int IntervalEdit = 1001, StartHourEdit = 1002, StartMinEdit = 1003, EndHourEdit = 1004,
                         EndMinEdit = 1005, PointsText = 1006, RedrawEachQuoteRadio = 1007, RedrawWithChartRadio = 1008;
    explicit CQELChartPropDlg(CQELDlgChartProp& values) : CDialog(IDD, nullptr), m_values(values) {}
    int m_nPointCount = 0; // the main series' points, shown

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQELDlgChartProp& m_values;
};

// The study dialog (resource 235): a study code and its period.
class CQELDlgStudy : public CDialog {
public:
    static constexpr UINT IDD = 235;
    static constexpr int CodeEdit = 1001, PeriodEdit = 1002;
    CQELDlgStudy() : CDialog(IDD, nullptr) {}
    CString m_strCode;
    int m_nPeriod = 14;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The add-symbol dialog (resource 211): the overlay symbol, the right-axis
// check, and the remove button that asks for the overlay to go.
class CQELDlgAddSymbol : public CDialog {
public:
    static constexpr UINT IDD = 211;
    static constexpr int SymbolEdit = 1001, RightAxisCheck = 1002, RemoveButton = 1003;
    CQELDlgAddSymbol() : CDialog(IDD, nullptr) {}
    CString m_strSymbol;
    bool m_bRightAxis = false;
    bool m_bRemove = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The pivot points window (modeless, resource 231): the previous day's
// high, low and close with the pivot and its first supports and
// resistances.
class CQELDlgPivot : public CDialog {
public:
    static constexpr UINT IDD = 231;
    static constexpr int HighText = 1001, LowText = 1002, CloseText = 1003, PivotText = 1004;
    CQELDlgPivot() : CDialog(IDD, nullptr) {}
    bool m_bHasValues = false;
    double m_dHigh = 0, m_dLow = 0, m_dClose = 0;
    CString m_strCaption;
    // The pivot (high + low + close) / 3, R1 = 2P - low, S1 = 2P - high.
    CString LevelsText() const;

protected:
    BOOL OnInitDialog() override;
};

// The chart settings sheet's values ("Chart Settings", resource 236 as its
// page): what the sheet shows of the chart and gives back on OK.
struct ChartSettingsValues {
    bool drawTitle = true, showSectionValue = true, snapCrossHair = true, prevDayCloseLine = true,
         extendTrendlines = false, timeRange = false;
    CString rangeStart, rangeEnd;
    // The chart's colours, in the order of the page's buttons.
    enum Colour { ValueAxis, TimeAxis, Background, Grid, BarUp, BarDown, BarEven, PrevDayLine, TradePointLine, Colours };
    COLORREF colours[Colours] = {};
    bool useVolumeColor = true, drawBorders = true;
    // The theme, the axis font, the title font's style and the title's seven parts.
    int theme = 0;
    int axisPointSize = 8; // 1 to 100
    CString axisFace = L"Arial";
    bool titleBold = false, titleItalic = false;
    static constexpr int TitleOptions = 7;
    bool titleOptions[TitleOptions] = {true, true, true, false, false, true, true};
};

class CQELChartSettingsPage : public CDialog {
public:
    static constexpr UINT IDD = 236;
    static constexpr int DrawTitleCheck = 1001, SectionValueCheck = 1002, SnapCheck = 1003, PrevCloseCheck = 1004,
                         ExtendCheck = 1005, TimeRangeCheck = 1006, RangeStartEdit = 1007, RangeEndEdit = 1008,
                         VolumeColourCheck = 1009, BordersCheck = 1010, FirstColourButton = 1011;
    // fonts, theme and title parts
    static constexpr int ThemeEdit = 1020, AxisSizeEdit = 1021, AxisFaceEdit = 1022, TitleBoldCheck = 1023,
                         TitleItalicCheck = 1024, FirstTitleOptionCheck = 1025; // to 1031
    explicit CQELChartSettingsPage(ChartSettingsValues& values) : CDialog(IDD, nullptr), m_values(values) {}
    ChartSettingsValues& Values() { return m_values; }
    // The colour dialog a colour button opens (OK and the colour).
    std::function<bool(COLORREF&)> PickColour;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    ChartSettingsValues& m_values;
};
