// "Level I Order Entry Settings" (template 217): one Level I window's own
// order-entry defaults. The frame fills the value members from its fields,
// runs the dialog and, after OK, takes the values back. Another window's
// defaults dialog is this one on its own template, caption and "Price"
// check, with or without the two preference fields.
//
// Opening shows the quantities normalised: a QtyToOpen below 0 shows 1000, a
// QtyToInc below 0 "Balance", and a QtyToClose of 0 or less its negation in
// "shares" (else a percentage). From then on QtyToClose holds the shown
// value and CloseUnit its unit; Values() turns them back into the window's
// signed form.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;

class COeSettingsDlg : public CDialog {
public:
    enum { IDD = 217 };
    // Positions of the closing unit's list.
    enum CloseUnits { UnitPercent = 0, UnitShares = 1 };

    // The Level I window's dialog (template 217) over `parent`.
    COeSettingsDlg(CGlobal* global, CWnd* parent);
    ~COeSettingsDlg() override;

    // The template, the caption of the warnings and the "Price" check's id.
    struct CShape {
        UINT Template;
        UINT Caption;
        UINT PriceCheck;
    };

    // The quantities, texts, stop types and increments of `values`.
    void SetValues(const LevelOneOrderSettings& values);
    // `values` with what the dialog holds: QtyToClose negated for "shares",
    // QtyIsClose when the prefill choice is "Qty if closing pos".
    LevelOneOrderSettings Values(LevelOneOrderSettings values) const;

    // --- The value members
    int QtyToOpen = 1000;
    CString FlatPrice;
    // -1: "Balance".
    int QtyToInc = 1000;
    int QtyToClose = 0;
    int CloseUnit = UnitPercent;
    // The prefill choice's text: "Qty if closing pos" or "Qty if increasing
    // pos".
    CString Prefill;
    int PriceDef = TRUE;
    CString BuyPrice, SellPrice;
    double BuyInc = 0, SellInc = 0;
    // 0 none, 1 "STP", 2 "S-STP"; -1 when nothing is chosen.
    int BuyStp = 0, SellStp = 0;
    int PriceAsNum = TRUE;
    int UpdatePrice = FALSE;
    CString DefAcct = _T("*"), DefDest = _T("*");
    CString Listed, Otc;

    // The two price fields, made over their hidden placeholders.
    CPriceSpinCombo BuyPriceCombo, SellPriceCombo;

    // The enabling of the idle cycle (the dialog runs it on WM_KICKIDLE).
    void UpdateControls();

protected:
    COeSettingsDlg(const CShape& shape, CGlobal* global, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSetToGlobal();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void FillAccounts();
    void FillDestinations();
    void FillFixedLists();
    void FillStopList(CComboBox& box);
    void CreatePriceCombo(CPriceSpinCombo& combo, UINT id, UINT placeholderId, UINT after);
    void Normalise();
    // The members into the controls the data exchange leaves alone: lists,
    // the increasing quantity and the price fields.
    void ShowValues();
    // And back; false after a refusal (shown, the focus on its control).
    bool ReadAndCheck();
    bool Refuse(UINT textId, UINT controlId);

    // The template has the two preference fields.
    bool HasPreferences() const;

    CShape m_shape;
    CGlobal* m_global;

    CQelEdit m_qtyToOpen, m_closeValue;
    CQelCombo m_flatPrice, m_closeUnit, m_prefill, m_buyStop, m_sellStop;
    CQtyCombo m_qtyToInc;
    CAcctCombo m_account;
    CDestCombo m_dest;
    CAlNumEdit m_listed, m_otc;
};
