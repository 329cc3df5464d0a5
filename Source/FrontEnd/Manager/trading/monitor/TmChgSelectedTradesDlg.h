// CTmChgSelectedTradesDlg: "Maintain Selected", which attributes of every
// selected execution change: account, clearable state, commission
// schedule, prime state and contra, each behind its own check box. The
// Maintain Selected command sends one trade maintenance request per
// execution that differs.
//
// The contra list comes from the file of section TradeMaint (one contra a
// line, or "code,display text" pairs) or from the settings' Contra key.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

class CGlobal;


class CTmChgSelectedTradesDlg : public CDialog {
public:
    enum { IDD = IDD_TM_MAINTAIN_SELECTED };

    CTmChgSelectedTradesDlg(CGlobal* global, CWnd* parent);
    ~CTmChgSelectedTradesDlg() override;

    // Fills the contra list from section TradeMaint.
    void LoadContraList();

    // After OK.
    int AccountOn = 0, ClearOn = 0, CommOn = 0, PrimeOn = 0, ContraOn = 0;
    CString Account, CommName, Contra;
    int ClearState = -1, PrimeState = -1;
    bool LoadContra = false, OneField = false;
    TmContraList Contras;

    CAcctCombo m_account;
    CQelCombo m_clear, m_comm, m_prime, m_contra;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    void Refuse(LPCTSTR text, UINT focusId);

    CGlobal* m_global = nullptr;
};
