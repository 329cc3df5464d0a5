// "Custom Spread": names a new spread and, for a custom spread, sets its
// number of option legs and whether it has an equity leg. The chain's
// spread menus fill it from the strategy and read it back after OK.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/Dialog.h"

class COcCustomSpreadDlg : public CDialog {
public:
    static constexpr int MaxNameLength = 50;
    static constexpr int MaxOptionLegs = 4;

    explicit COcCustomSpreadDlg(CWnd* chainView = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString Name;
    int OptionLegs = 0;
    BOOL EquityLeg = FALSE;
    int Strategy = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CQelEdit m_name;
    CQelEdit m_legs;
};
