// "Manager" (dialog 364) and "Highlighting" (dialog 365): the display of the
// main account list, filled from the main account view and taken back by it
// after OK.
#pragma once

#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinGdi.h"

#include <vector>

class CMgrGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CMgrGeneralPg)
public:
    static constexpr UINT IDD = 364;
    static constexpr int ColumnCount = 58;
    CMgrGeneralPg();

    int m_nThemeCode = 100;
    BOOL m_bGridLines = FALSE, m_bActiveOnly = FALSE, m_bRestoreFilter = FALSE, m_bInclComm = FALSE;
    BOOL m_bAutoSort = FALSE;
    int m_nSortInterval = -1; // the selection; -1 unchecked when read back
    int m_nUpdateInterval = 0, m_nDoubleClick = 1;
    BOOL m_bOptionsPermission = FALSE;
    // The main account list's column headers and widths, in list order.
    std::vector<CString> m_columnNames;
    std::vector<int> m_columnWidths;
    // After leaving the page: 1 shown, 0 hidden, per column.
    int m_columnStates[ColumnCount] = {};
    LOGFONT m_font{}, m_defaultFont{};
};

class CMgrHilitePg : public CPropertyPage {
    DECLARE_DYNAMIC(CMgrHilitePg)
public:
    static constexpr UINT IDD = 365;
    CMgrHilitePg();

    BOOL m_bHiliteExpStat = FALSE;
    int m_nMaxTotalExp = 0;
    BOOL m_bHiliteTotalExp = FALSE;
    int m_nHiliteType = 0;
    int m_nExpWarningLevel = 75, m_nExpCriticalLevel = 95;
    COLORREF m_clrExpWarnBack = RGB(255, 255, 0), m_clrExpWarnText = RGB(0, 0, 0);
    COLORREF m_clrExpCritBack = RGB(255, 0, 0), m_clrExpCritText = RGB(255, 255, 255);
    BOOL m_bHilitePnl = FALSE;
    int m_nPnlHiliteType = 0;
    int m_nPnlWarningLevel = 75, m_nPnlCriticalLevel = 95;
    COLORREF m_clrPnlWarnBack = RGB(255, 255, 0), m_clrPnlWarnText = RGB(0, 0, 0);
    COLORREF m_clrPnlCritBack = RGB(255, 0, 0), m_clrPnlCritText = RGB(255, 255, 255);
    BOOL m_bHiliteBal = FALSE;
    int m_nBalHiliteType = 0;
    COLORREF m_clrBalCritBack = RGB(255, 0, 0), m_clrBalCritText = RGB(255, 255, 255);
};
