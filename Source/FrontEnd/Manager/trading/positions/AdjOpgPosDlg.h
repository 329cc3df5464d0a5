// CAdjOpgPosDlg: the opening position dialog (374) of the position
// summary's "Opening Position" commands. Create mode picks the account from
// the cache's accounts, the symbol and the instrument; adjust mode shows the
// selected position's account, symbol and instrument read-only. Both edit
// the opening position and the opening price; OK trims the account and
// symbol, checks the entries and, when creating over an existing opening
// position of the opener's rows, asks before overriding it.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <functional>

class CPositionItemEx;
class CPositionSummaryView;

// Whether a row of the view, listed or filtered out, refers to a position that `test` accepts (the
// existing-entry tests of the opening position and locate dialogs).
bool AnyViewPosition(const CPositionSummaryView& view, const std::function<bool(const CPositionItemEx&)>& test);

class CAdjOpgPosDlg : public CDialog {
public:
    enum { IDD = 374 };
    static constexpr UINT AccountCombo = 1260, AccountEdit = 1047, SymbolEdit = 1093, InstrumentCombo = 2072,
                          InstrumentEdit = 1757, PositionEdit = 1758, PriceEdit = 1755;
    explicit CAdjOpgPosDlg(CWnd* parent = nullptr);

    // Set by the opener, read back after OK.
    CString m_account, m_symbol, m_instrument;
    int m_position = 0;
    double m_price = 0;
    bool m_create = true;
    // The view whose rows are searched for an existing entry (create mode).
    const CPositionSummaryView* m_view = nullptr;

    // What is wrong with the entries, in the order they are checked: the
    // message and the control to focus; false when they pass.
    struct CRefusal {
        CString text;
        UINT control = 0;
    };
    static bool FindRefusal(const CString& account, const CString& symbol, const CString& instrument, int position,
                            double price, CRefusal& refusal);
    // True when a row of `view` shows a position of this account, symbol
    // and instrument (all exact) with an opening position other than 0.
    static bool EntryExists(const CPositionSummaryView& view, const CString& account, const CString& symbol,
                            const CString& instrument);

    CComboBox m_accountCombo, m_instrumentCombo;
    CAcctEdit m_accountEdit;
    CSymbolEdit m_symbolEdit;
    CQelEdit m_instrumentEdit;
    CDoubleEdit m_positionEdit, m_priceEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void FillAccounts();
};
