// "Manager" (dialog 364) and "Highlighting" (dialog 365): the display of the
// main account list, filled from the main account view and taken back by it
// after OK.
#pragma once

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinGdi.h"

#include <memory>
#include <vector>

class CCheckListBox;
class CColourButton;

class CMgrGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(CMgrGeneralPg)
public:
    static constexpr UINT IDD = 364;
    static constexpr int ColumnCount = 58;
    static constexpr int ThemeCount = 12;
    CMgrGeneralPg();
    ~CMgrGeneralPg() override;

    int m_nThemeCode = 100;
    BOOL m_bGridLines = FALSE, m_bActiveOnly = FALSE, m_bRestoreFilter = FALSE, m_bInclComm = FALSE;
    BOOL m_bAutoSort = FALSE;
    int m_nSortInterval = -1; // the selection; -1 when unchecked, once the page was left
    int m_nUpdateInterval = 0, m_nDoubleClick = 1;
    BOOL m_bOptionsPermission = FALSE;
    CString m_strProductTitle = _T("Qel");
    // The main account list's column headers and widths, in list order.
    std::vector<CString> m_columnNames;
    std::vector<int> m_columnWidths;
    // After leaving the page: 1 shown, 0 hidden, per column.
    int m_columnStates[ColumnCount] = {};
    LOGFONT m_font{}, m_defaultFont{};

    // The theme table: list position <-> stored code (an unknown code is
    // "Dark", stored as 100) and the two sample colours.
    static int ThemePosition(int code);
    static int ThemeCode(int position);
    static COLORREF ThemeSample(int position, int which);
    // "%s %d pt" with " Bold" and " Italic".
    static CString DescribeFont(const CString& face, int points, LONG weight, BOOL italic);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void RestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnThemeChange();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSamples();
    void EnableSort();
    void ShowFont();
    int m_nTheme = 11;
    std::unique_ptr<CCheckListBox> m_columns;
    CBrush m_sample[2];
};

class CMgrHilitePg : public CPropertyPage {
    DECLARE_DYNAMIC(CMgrHilitePg)
public:
    static constexpr UINT IDD = 365;
    CMgrHilitePg();
    ~CMgrHilitePg() override;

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

    // The product title of the checks' caption ("%s Settings").
    CString m_strProductTitle = _T("Qel");

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void RestoreDefaults();
    // The spin arithmetic: up adds 1 below 100, down takes 1 above 0.
    static int Spin(int value, bool up);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateExposure(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePnl(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBalance(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    struct CColourSlot {
        UINT id;
        COLORREF* value;
        COLORREF defaultColour;
    };
    std::vector<CColourSlot> Slots();
    std::vector<std::unique_ptr<CColourButton>> m_buttons;
};
