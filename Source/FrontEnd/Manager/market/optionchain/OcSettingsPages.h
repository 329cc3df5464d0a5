// The option chain's two settings pages. They hold plain page values: the
// chain's settings command fills them before the sheet opens and takes them
// back after OK; the pages never touch the settings file.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class CColourButton;
class COptionsChainView;

// "General" (dialog 1715): the visible columns of both grids, the colours
// and the font.
class COcGeneralPg : public CPropertyPage {
    DECLARE_DYNAMIC(COcGeneralPg)
public:
    static constexpr UINT IDD = 1715;
    COcGeneralPg();
    ~COcGeneralPg() override;

    BOOL ShowGridLines = TRUE;
    COLORREF FirstBack = RGB(12, 12, 12);
    COLORREF SecondBack = RGB(24, 24, 24);
    COLORREF Text = RGB(230, 230, 230);
    COLORREF GridLines = RGB(45, 45, 45);
    COLORREF DescBack = RGB(64, 64, 64);
    COLORREF DescText = RGB(230, 230, 230);
    COLORREF UpText = RGB(64, 255, 64);
    COLORREF DownText = RGB(255, 72, 72);
    // The columns in grid order (kind, width), filled when the page is left:
    // 0 for an unticked item, the column's width for a ticked one, or 50
    // when that width is 0.
    std::vector<CQelColumn> L1Columns, CallColumns, PutColumns;
    // The chain's font; FontChosen once the font dialog's OK changed it.
    LOGFONT Font{};
    bool HasFont = false;
    bool FontChosen = false;
    // The grids the lists show (not owned).
    COptionsChainView* View = nullptr;

    // "%s %d pt" of a face and a size in points, " Bold" at weight 700 and
    // " Italic".
    static CString FontDescription(const CString& face, int points, bool bold, bool italic);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CQelCheckListBox& ColumnList(int which);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void TickAll(int which, bool tick);
    afx_msg void OnL1SelectAll() { TickAll(0, true); }
    afx_msg void OnL1ClearAll() { TickAll(0, false); }
    afx_msg void OnCallSelectAll() { TickAll(1, true); }
    afx_msg void OnCallClearAll() { TickAll(1, false); }
    afx_msg void OnPutSelectAll() { TickAll(2, true); }
    afx_msg void OnPutClearAll() { TickAll(2, false); }
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    void FillList(CQelCheckListBox& list, int grid, int first, int count);
    std::vector<CQelColumn> ReadList(CQelCheckListBox& list, int grid);
    CQelCheckListBox m_lists[3];
    std::unique_ptr<CColourButton> m_buttons[8];
};

// "Miscellaneous" (dialog 1716): highlighting, the double-click action and
// how the chain loads.
class COcMiscPg : public CPropertyPage {
    DECLARE_DYNAMIC(COcMiscPg)
public:
    static constexpr UINT IDD = 1716;
    COcMiscPg();
    ~COcMiscPg() override;

    // Seconds as the edit shows them.
    int HiliteDuration = 0;
    // List indexes, -1 for none: style (Hilite - 1), duration (1 for
    // "Specific"), double-click action.
    int StyleIndex = 2;
    int DurationIndex = 0;
    int DoubleClickIndex = 3;
    BOOL ShowZeroBids = TRUE;
    BOOL HiliteLast = FALSE;
    BOOL HiliteBidAsk = TRUE;
    BOOL ShowInTheMoney = FALSE;
    BOOL ShowMonthly = FALSE;
    COLORREF InTheMoneyColour = RGB(0, 64, 0);
    COLORREF MonthlyColour = RGB(32, 32, 255);
    // "All" or a number.
    CString MonthsText = _T("1");
    CString StrikesText = _T("5");
    BOOL SortTabs = FALSE;
    BOOL SymRoot = FALSE;
    BOOL MiniOptions = TRUE;
    BOOL JumboOptions = TRUE;
    BOOL KeepOC = FALSE;

    // A months or strikes text as a number: "All" is -1.
    static int CountOfText(const CString& text);
    // "All" for -1, else the number.
    static CString TextOfCount(int count);

    BOOL OnInitDialog() override;
    // The checks on leaving, in order; the first that fails keeps the page.
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDurationChosen();
    afx_msg void OnSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void EnableDuration();
    CQelCombo m_style, m_duration, m_doubleClick, m_months, m_strikes;
    CQelEdit m_seconds;
    CQelSpinButtonCtrl m_spin;
    std::unique_ptr<CColourButton> m_inTheMoney, m_monthly;
};
