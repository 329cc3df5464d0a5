// CAddEditConversionDlg: the locate dialog (261) of the position summary's
// "Located" commands: the located quantity and locate broker of an
// account's position in a symbol. Create mode ("Create") picks the account
// from the cache's accounts and asks before overriding an existing locate
// of the opener's rows; adjust mode ("Adjust") shows the selected
// position's account and symbol read-only. OK trims the account and symbol
// and checks them; the opener sends the request.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CPositionSummaryView;

class CAddEditConversionDlg : public CDialog {
public:
    enum { IDD = 261 };
    static constexpr UINT AccountCombo = 1260, AccountEdit = 1047, SymbolEdit = 1093, LocatedEdit = 1756,
                          LocatedLabel = 2178, BrokerEdit = 1757, BrokerLabel = 1687;
    explicit CAddEditConversionDlg(CWnd* parent = nullptr);

    // Set by the opener, read back after OK.
    CString m_account, m_symbol, m_broker;
    int m_located = 0;
    bool m_create = true;
    const CPositionSummaryView* m_view = nullptr;

    // True when a row of `view` shows a position of exactly this account
    // and symbol with a located quantity above 0 or a locate broker.
    static bool EntryExists(const CPositionSummaryView& view, const CString& account, const CString& symbol);

    CComboBox m_accountCombo;
    CAcctEdit m_accountEdit;
    CSymbolEdit m_symbolEdit;
    // The located quantity: digits only (no sign).
    CSkinQtyEdit m_locatedEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
