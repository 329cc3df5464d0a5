// The chart program's dialogs in the least form the view needs: the chart
// dialog (symbol, exchange, chart kind, minutes per bar), the chart
// properties (the update interval and the redraw choice), the debug
// window's line list and the trend-line record the view owns.
#pragma once

#include "FrontEnd/Chart/ChartDataWindow.h" // the data window
#include "Platform/Gui/Dialog.h"

#include <deque>

// The chart dialog (resource 240).
class CQELDlgBaseData : public CDialog {
public:
    static constexpr UINT IDD = 240;
    static constexpr int SymbolEdit = 1001, ExchangeEdit = 1002, KindCombo = 1003, IntervalEdit = 1004;
    // The entries of the kind box, in its order.
    static constexpr int KindLine = 0, KindBars = 1, KindDays = 2, KindTicks = 3, KindCount = 4;
    // The bar type of bars drawn as a line, and the one "Bars" takes back
    // from it (candles, as a new chart has them).
    static constexpr int BarsAsLine = 3, DefaultBarStyle = 1;
    static LPCTSTR KindName(int kind);
    // The entry of a chart type and bar type.
    static int KindOf(int chartType, int barType);
    // The chart type and bar type of an entry.
    void TakeKind(int kind);

    CQELDlgBaseData() : CDialog(IDD, nullptr) {}

    CString m_strTitle;
    CString m_strSymbol;
    CString m_strExchange = L"*";
    int m_nChartType = 6; // 6 ticks, 11 bars, 12 days
    int m_nBarType = 0;   // 3: the bars drawn as a line of their closes
    int m_nInterval = 1;
    int m_nGranularity = 3;
    int m_nFields = 1;
    int m_nDuration = 1;
    bool m_bPercent = false;
    CStringA m_strStart, m_strEnd;
    // The symbol is what the trader has begun to type: the symbol box opens
    // with the caret after it, so that the next keys go on with it.
    bool m_bTyping = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The chart properties: the update timer's interval and the redraw choice
// of the live quotes (0 the title and last-tick box on every quote, 1 at
// the regular repaints), both for one run of the program; and the
// section's TopBottomBuffer, ZoomPointsPerPixel (the zoom, points per
// pixel), RepaintBuffer, DataChopped, DataMax and the trading-day times.
class CQELDlgChartProp {
public:
    double m_dUpdateInterval = 0.1; // seconds
    int m_nRedrawChoice = 1;
    double m_dTopBottomBuffer = 0.10;
    double m_dZoomPointsPerPixel = 0.03;
    double m_dRepaintBuffer = 0.01;
    int m_nDataChopped = 1200, m_nDataMax = 1800;
    int m_nStartDayHour = 8, m_nStartDayMin = 30, m_nEndDayHour = 16, m_nEndDayMin = 30;
};


// The debug window's list: the newest lines, at most MaxLines.
class CQELDebugWindow {
public:
    static constexpr std::size_t MaxLines = 2000;
    void AddLine(const CString& line)
    {
        m_lines.push_back(line);
        if (m_lines.size() > MaxLines)
            m_lines.pop_front();
    }
    const std::deque<CString>& Lines() const { return m_lines; }
    bool m_bVerbose = false;

private:
    std::deque<CString> m_lines;
};

// One trend line of a chart key (symbol), kind and bar period.
class CQELTrendLineData {
public:
    CString m_strKey;
    int m_nChartKind = 0, m_nBarType = 0, m_nUnits = 1, m_nPercent = 0;
    double m_dStartX = 0, m_dStartValue = 0, m_dEndX = 0, m_dEndValue = 0;
    CString m_strStartTime, m_strEndTime;
    int m_nId = 0;

    // One line "tag=value~..." ended by a line feed (an empty text left
    // out); FromText is false for a line without a non-negative id or with
    // a number that is not finite.
    CString ToText() const;
    bool FromText(const CString& line);
    // Its four numbers 0: the notice that the line was removed.
    bool IsRemovalNotice() const { return m_dStartX == 0 && m_dStartValue == 0 && m_dEndX == 0 && m_dEndValue == 0; }
};
