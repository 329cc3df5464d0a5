// The options risk window's two settings dialogs. COrSettingsDlg ("Options
// Risk Settings", 520): the shown columns, the colour scheme and its nine
// colours, grid lines, the totals row and its place and columns, the filter
// restore and the font. COrTotalColsDlg ("Totals Row Columns", 389): the
// seven columns the totals row may total. The view fills the members before
// a dialog runs and reads them back after OK; the dialogs never touch the
// window's section.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/listkit/TotalColsDlg.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CColourButton;
class COptionsRiskView;

class COrTotalColsDlg : public CTotalColsDlg {
public:
    static constexpr int SetSize = 13;
    // "Pos Delta" 2, "Pos Gamma" 9, "Pos Theta" 10, "$Real" 3, "$Unreal" 4,
    // "$Total P/L" 5, "$Daily P/L" 6.
    static constexpr std::array<int, 7> Offered{2, 9, 10, 3, 4, 5, 6};
    explicit COrTotalColsDlg(COptionsRiskView* view, CWnd* parent = nullptr);
    COptionsRiskView* m_view = nullptr; // not owned
};

class COrSettingsDlg : public CDialog {
public:
    enum { IDD = 520 };
    static constexpr UINT ColumnsId = 1013, SelectAllId = 1151, ClearAllId = 1153, SchemeId = 1214,
                          GridLinesId = 1064, TotalsShownId = 1791, TotalsPosId = 1780, TotalsColsId = 1777,
                          RestoreFilterId = 1078, FontId = 1065, FontTextId = 1219;
    static constexpr int Colours = 9;
    // The colour buttons in the order of m_colours: background 1 and 2,
    // grid, text, positive, negative, long, short, totals row.
    static constexpr std::array<UINT, Colours> ColourIds{1024, 1025, 1060, 1003, 1004, 1005, 1657, 1438, 1658};

    explicit COrSettingsDlg(COptionsRiskView* view, CWnd* parent = nullptr);
    ~COrSettingsDlg() override;

    int m_skinTheme = 100;
    CString m_scheme;
    std::array<COLORREF, Colours> m_colours{};
    BOOL m_gridLines = TRUE;
    BOOL m_totalsShown = FALSE;
    int m_totalsPos = -1; // 0 top, 1 bottom, -1 none chosen
    BOOL m_restoreFilter = FALSE;
    std::unique_ptr<CFont> m_font; // a copy of the view's; owned
    std::vector<int> m_totalCols;  // 13 column ids, -1 an empty place
    std::array<bool, 13> m_shown{};
    COptionsRiskView* m_view = nullptr; // not owned

    // Runs the totals columns dialog; none: a modal loop. The font dialog
    // runs through the settings pages' font runner.
    std::function<INT_PTR(COrTotalColsDlg&)> TotalColsRunner;

    // The colours of a scheme name into the buttons ("Custom": none).
    void ApplyScheme(const CString& name);
    // The position combo and "Cols..." enabled with the totals check, the
    // first place picked when none is.
    void OnTotalsShown();
    CString FontText() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnClicked(UINT id);
    afx_msg void OnSchemeChange();
    afx_msg LRESULT OnColourChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseFont();
    void ChooseTotalCols();
    CQelCheckListBox m_columns;
    CQelCombo m_schemes;
    std::vector<std::unique_ptr<CColourButton>> m_buttons;
};
