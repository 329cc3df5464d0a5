// CMoeSettingsDlg (template 155, "Mini Order Entry Settings"): the mini
// order entry window's six skin colours and the thousands separator of its
// quantity field. The view fills the members, runs the dialog and takes
// them back on OK.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "Platform/Gui/Dialog.h"

class CMoeSettingsDlg : public CDialog {
public:
    enum { IDD = 155 };
    explicit CMoeSettingsDlg(CWnd* parent = nullptr);

    int m_nCommas = 0;
    COLORREF m_clrSymBack = 0, m_clrSymText = 0;
    COLORREF m_clrAcctDestBack = 0, m_clrAcctDestText = 0;
    COLORREF m_clrQuotesBack = 0, m_clrQuotesText = 0;

    CColourButton m_btSymBack, m_btSymText, m_btAcctDestBack, m_btAcctDestText, m_btQuotesBack, m_btQuotesText;

    // "Restore Defaults": no separator, every colour its default.
    afx_msg void OnRestoreDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    struct Slot {
        CColourButton CMoeSettingsDlg::*Button;
        COLORREF CMoeSettingsDlg::*Colour;
        COLORREF Default;
    };
    static const Slot Slots[6];
};
