// CTsSettingsDlg (dialog 213, "Trade Summary Settings"): the trade
// summary's eight colours, grid lines, decimals, export and filter options,
// the precision of average prices and which columns of the two panes show.
// The frame fills it, runs it and applies what comes back after OK; the
// dialog writes nothing.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"

#include <array>
#include <memory>
#include <vector>

class CTradeSumFrame;

class CTsSettingsDlg : public CDialog {
public:
    static constexpr int OrderColumns = 16, TotalColumns = 4;

    explicit CTsSettingsDlg(CTradeSumFrame* frame);

    // First, second, third (totals background), buy, sell and short text,
    // grid and totals text.
    std::array<COLORREF, 8> Colours{};
    std::vector<int> OrderColumnsShown;
    std::vector<int> TotalColumnsShown;
    int AvgDecimals = 4;
    int GridLines = 0, TotalDecimals = 1, SameExpFile = 0, RestoreFilter = 0;
    CString PrecisionText;
    // A copy of the frame's font (replaced by the user's choice; null when
    // the frame has none) and of the program's default list font.
    std::unique_ptr<CFont> CurrentFont, DefaultFont;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelectAllOrders();
    afx_msg void OnClearAllOrders();
    afx_msg void OnSelectAllTotals();
    afx_msg void OnClearAllTotals();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    CTradeSumFrame* m_frame;
    CQelCheckListBox m_orders, m_totals;
    std::array<CColourButton, 8> m_buttons;
    CQelCombo m_precision;
};
