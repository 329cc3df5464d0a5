// CImbMonSettingsDlg: "Imbalance Monitor Settings" (428): the shown
// columns, the eight colours, the grid lines, the minimum current
// imbalance quantity, the double-click action and the font of one
// imbalance monitor. The view fills it and applies it after OK; the dialog
// writes no keys.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <vector>

class CGridCtrl;

class CImbMonSettingsDlg : public CDialog {
public:
    enum { IDD = 428 };
    static constexpr int ColourCount = 8;

    CImbMonSettingsDlg(CWnd* parent, const CGridCtrl* grid);

    // "<face> <points> pt", then " Bold" and " Italic".
    static CString DescribeFont(const LOGFONT& font, int points);

    std::array<COLORREF, ColourCount> Colours{};
    int GridLines = 1;
    int MinQty = 1;
    int DoubleClkAct = -1;
    std::unique_ptr<CFont> Font; // null: the view has none
    std::vector<DWORD> ColumnFlags; // per grid position after OK: checked 1

    CQelCheckListBox ColumnList;
    std::array<CColourButton, ColourCount> ColourButtons;
    CQelEdit MinQtyEdit;
    CQelCombo DoubleClickCombo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFont();
    DECLARE_MESSAGE_MAP()

private:
    const CGridCtrl* m_grid;
};
