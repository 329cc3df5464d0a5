// Two small forms: `CAddEditTpDlg` (183) adds trade points one after the
// other or changes one, sending each to the connect server itself (no list
// of trade points opens it yet: CGlobal::OpenTradePointEditor does);
// `CAdjNetLiq` (223) asks for an account's new maintenance excess or, in
// max-loss mode, its max loss in dollars or percent (the account view's
// adjustment commands).
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

class CAddEditTpDlg : public CDialog {
public:
    enum { IDD = 183 };
    static constexpr UINT SymbolEdit = 1093, PriceEdit = 1106, TypeEdit = 1095, SectorEdit = 1104,
                          SubsectorEdit = 1097, CommentEdit = 1098;

    CAddEditTpDlg();

    CString m_symbol, m_type, m_sector, m_subsector, m_comment;
    double m_price = 0;
    bool m_adding = false;
    int m_id = 0;

    CSymbolEdit m_symbolEdit;
    CDoubleEdit m_priceEdit;
    CQelEdit m_typeEdit, m_sectorEdit, m_subsectorEdit, m_commentEdit;

    // The sector and subsector of the typed symbol's last line in the
    // sectors file (the symbol edit losing the focus).
    afx_msg void OnSymbolKillFocus();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(UINT id, const wchar_t* text, CWnd& focus);
};

class CAdjNetLiq : public CDialog {
public:
    enum { IDD = 223 };
    static constexpr UINT AccountEdit = 1047, ValueLabel = 1760, ValueEdit = 1168, UnitCombo = 2187;

    CAdjNetLiq();

    CString m_account;
    double m_value = 0;
    int m_unit = 0; // 0 dollars, 1 percent
    bool m_maxLossMode = false;

    CQelEdit m_accountEdit;
    CDoubleEdit m_valueEdit;
    CQelCombo m_unitCombo;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
