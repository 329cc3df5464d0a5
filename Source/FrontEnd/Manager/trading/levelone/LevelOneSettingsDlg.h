// CL1Settings: the "Level I Settings" dialog (template 212), the choice of
// the quote bar's columns a Level I window shows.
//
// One check per column of the quote bar, in the bar's index order (not its
// display order), checked while the column has a width. OK leaves the
// checks in `Checked`; the window applies them to its bar.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Gui/Dialog.h"

#include <array>

class CL1Settings : public CDialog {
public:
    enum { IDD = IDD_L1_SETTINGS };
    static constexpr int TitleLength = 159;

    // The titles and widths are taken from the bar here.
    explicit CL1Settings(const CL1QuoteDlgBar& bar, CWnd* parent = nullptr);

    // By column index: what the list shows when it opens.
    std::array<CString, CL1QuoteDlgBar::ColumnCount> Titles;
    std::array<int, CL1QuoteDlgBar::ColumnCount> Widths{};
    // By column index, after OK: whether the column is checked.
    std::array<bool, CL1QuoteDlgBar::ColumnCount> Checked{};

    CQelCheckListBox m_columns;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    DECLARE_MESSAGE_MAP()
};
