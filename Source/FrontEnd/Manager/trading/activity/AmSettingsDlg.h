// CAmSettingsDlg (489, "Activity Monitor Settings"): the columns of both
// panes, the top pane's number of orders, the seconds after which an order
// counts as unconfirmed, the excluded destinations and the monitor font.
// The frame fills it before DoModal and reads it after IDOK.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <memory>

class CFont;

class CAmSettingsDlg : public CDialog {
public:
    explicit CAmSettingsDlg(CAmFrame* owner);
    ~CAmSettingsDlg() override;

    // "%s %d pt" with " Bold" (weight 700) and " Italic".
    static CString FontText(const CString& face, int points, bool bold, bool italic);
    // The OK checks: the warning's string id, 0 when the values pass.
    static unsigned CheckValues(const CString& ordersText, int seconds);

    CCheckListBox columnsList;
    CQelCombo ordersCombo;
    CStatic fontText;
    std::unique_ptr<CFont> font;
    CString ordersText;
    CStringList excludedDests;
    CQelSpinButtonCtrl secondsSpin;
    CSkinQtyEdit secondsEdit;
    int seconds = 0;
    CAmColumns columns;
    CAmFrame* frame;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void InitControls();
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnFont();
    afx_msg void OnSetup();
    afx_msg void OnSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
