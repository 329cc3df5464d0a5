// The pages of the market data list windows' settings sheet
// (CSwSettingsSheet): "General" (dialog 820) and "Miscellaneous" (262).
// The window fills the pages' fields before the sheet runs and reads them
// back after OK; the pages never touch a window's section themselves.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <memory>

class CSwGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CSwGeneralPg)
public:
    static constexpr UINT IDD = 820;
    static constexpr UINT ColumnsId = 1013, SchemeId = 1214, GridLinesId = 1064, PrecisionId = 1120,
                          PropagateId = 1636, PropagateModeId = 1262;
    static constexpr int ColumnCount = 64;

    CSwGeneralPg();
    ~CSwGeneralPg() override;

    // The view the page reads its column titles from (not owned).
    CWnd* m_view = nullptr;
    int m_scheme = 100;
    COLORREF m_firstColor = 0, m_secondColor = 0, m_gridColor = 0, m_textColor = 0, m_posColor = 0, m_negColor = 0;
    BOOL m_gridLines = TRUE;
    CString m_localPrec;
    std::unique_ptr<CFont> m_font, m_defaultFont;
    std::array<bool, ColumnCount> m_columns{};
    // The column titles the list shows.
    std::array<CString, ColumnCount> m_titles;
    BOOL m_propagate = FALSE;
    int m_propagateMode = 0; // 0 "All settings", 1 "Changes only"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQelCheckListBox m_columnList;
};

class CSwMiscPg : public CPropertyPage {
    DECLARE_DYNAMIC(CSwMiscPg)
public:
    static constexpr UINT IDD = 262;
    static constexpr UINT TypeId = 1301, StyleId = 1302, BasedOnId = 1303, DurationId = 1304, SymbolsId = 1305,
                          SecondsId = 1306, AutoSortId = 1307, IntervalId = 1308, SymbolId = 1309, LastId = 1310,
                          BidAskId = 1311, HighLowId = 1312, DoubleClickId = 1313, AlertId = 1314,
                          AlertDurationId = 1315, OpgBidAskId = 1323, ColDblClkId = 1324, OddLotId = 1325;

    CSwMiscPg() : CPropertyPage(IDD) {}

    COLORREF m_highColor = 0, m_lowColor = 0;
    int m_hiliteType = 3;  // 1 None, 2 Row, 3 Column
    int m_hiliteStyle = 3; // 1 Border, 2 Solid, 3 Text
    int m_basedOn = 3;     // 2 Last, 3 Change, 22 Open Chg
    int m_duration = 0;    // 0 "Infinite", 1 "Specific"
    int m_symbols = 0;     // 0 "All", 1 "Specific"
    int m_seconds = 0;     // HiliteDuration - 1
    BOOL m_autoSort = FALSE;
    int m_interval = 0;    // 0 to 5: 2, 5, 10, 15, 30, 60 seconds
    BOOL m_symbol = FALSE, m_last = FALSE, m_bidAsk = TRUE, m_highLow = FALSE;
    int m_doubleClick = 1;
    COLORREF m_alertBack = 0, m_alertText = 0;
    BOOL m_alert = FALSE;
    int m_alertDuration = 5;
    // MOC buy, MOC sell, opening indicator, intraday buy, intraday sell,
    // open buy, open sell.
    std::array<BOOL, 7> m_imbalanceChecks{};
    std::array<COLORREF, 7> m_imbalanceColours{};
    BOOL m_opgBidAsk = FALSE, m_colDblClk = FALSE, m_oddLot = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
