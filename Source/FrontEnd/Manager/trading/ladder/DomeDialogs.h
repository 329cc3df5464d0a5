// The ladder's two order dialogs: "Order Change" (317) edits the quantity,
// price, price type and stop-limit price of one price's working orders (and
// is the record of a drag, unshown); "Order Confirmation" (316) shows one
// order before it goes and can send it with its side reversed.
#pragma once

#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class COrderMsg;
class CDomeView;

// Two price texts name the same price: equal texts, the same number above
// 0 ("5" and "5.00"), or "0" and an empty text.
bool PriceTextsEqual(const CString& a, const CString& b);

class CDomeChangeDlg : public CDialog {
public:
    enum { IDD = 317 };
    explicit CDomeChangeDlg(CDomeView* owner);

    // The change is only a larger quantity (a "NONE" type counts as none).
    bool IsQtyIncrease();
    // The Send checks on the controls' values, with the message and focus
    // of the first failure; true when the dialog may end with OK.
    bool CheckSend();

    CSkinQtyEdit m_QtyEdit;
    CTypeCombo m_PriceTypeCombo;
    CPriceEdit m_StopLimitEdit;
    CPriceSpinCombo m_PriceSpinCombo;
    CQelSpinButtonCtrl m_QtySpin, m_StopLimitSpin;
    CString m_PriceText, m_PriceTypeText;
    double m_StopLimitPrice = 0;
    int m_NewQty = 0, m_LeavesQty = 0;
    int m_OrigQty = 0;
    CString m_OrigPriceText;
    double m_OrigPrice = 0;
    CString m_OrigPriceTypeText;
    double m_OrigStopLimit = 0;
    CDomeView* m_Owner = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    afx_msg void OnSend();
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStopLimitSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

public:
    // The idle rules: the price type by the price text, the stop limit by
    // the price type.
    void UpdateEnabling();

private:
    bool Refuse(const CString& text, CWnd* focus);
};

class CDomeConfirmDlg : public CDialog {
public:
    enum { IDD = 316 };
    CDomeConfirmDlg(COrderMsg* order, CWnd* parent);

    // The order line: side, quantity, symbol, price, account, destination.
    static CString OrderLine(const COrderMsg* order);
    // The line's colour by the order's side.
    static COLORREF SideColour(const COrderMsg* order);
    // "Reverse and Send": B becomes S and S becomes B; other sides stay.
    static void ReverseSide(COrderMsg& order);

    COLORREF m_TextColour = 0xE6E6E6;
    CStatic m_OrderLine;
    CFont m_BoldFont;
    COrderMsg* m_Order = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSend();
    afx_msg void OnReverseAndSend();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
