// CTmOrderChangeDlg: "Order Change", the trade monitor's dialog for one
// working order's quantity, display quantity, price, price type, stop limit
// price, time in force with its good-till date, the AON, DNI and DNR
// instructions and the automatic trailing stop.
//
// The change command fills the inputs from the order, calls
// SaveOriginalValues, runs the dialog and, after Send, builds the replace
// from the values the dialog hands back; the dialog only checks them (the
// rules are TmOrderChange.h's) and never sends. Enter alone never closes it;
// an update for its order closes it with Cancel (CloseForOrder).
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/orders/TmOrderChange.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlgIds.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class CGlobal;
class CSingleMonitorFrame;

class CTmOrderChangeDlg : public CDialog {
public:
    enum { IDD = IDD_TM_ORDER_CHANGE };

    // `focusPrice` 1: the price field takes the focus when the dialog opens.
    CTmOrderChangeDlg(int focusPrice, CSingleMonitorFrame* frame);
    ~CTmOrderChangeDlg() override;

    // The inputs as they are now into the snapshot the Send check and
    // IsQuantityIncreaseOnly compare with.
    void SaveOriginalValues();
    // After OK: the quantity went up and nothing else changed.
    bool IsQuantityIncreaseOnly();
    // Ends the dialog with Cancel when `recordId` is its order's.
    void CloseForOrder(int recordId);
    // The Send check on the controls; true when the dialog may end with OK.
    bool ValidateChange();
    // The keypad quantities and Enter before the dialog's own keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Inputs, and after OK the trader's values
    int RecordId = 0;
    char Instrument = 'E';
    CString SideText, Symbol, Account, Destination;
    CString PriceTypeText, TifText, StopLimitText, PriceText;
    int Qty = 0, LeavesQty = 0, Aon = 0, Dni = 0, Dnr = 0, AutoTstp = 0;
    int DisplayQty = 0;
    double TrailAmt = 0, TrailInc = 0;
    CTime GoodTilDate;
    int OrderFlags = 0, OrderFlags2 = 0, OrderFlags3 = 0, OrderFlags4 = 0;
    // The station's order options byte: bit 0x08 offers GTD, MTL and CLO.
    unsigned OrderOptions = 0;
    // After OK: the display quantity to send.
    int DisplayToSend = 0;
    // Looked up when the dialog opens: the account's position in the symbol.
    int PositionQty = 0;

    TmChangeValues Original;

    CEdit m_side, m_symbol, m_account, m_destination, m_leaves;
    CSkinQtyEdit m_qty;
    CQelSpinButtonCtrl m_qtySpin, m_stopSpin, m_trailAmtSpin, m_trailIncSpin;
    CPriceSpinCombo m_price;
    CQtyCombo m_display;
    CTypeCombo m_type;
    CPriceEdit m_stopLimit;
    CTifCombo m_tif;
    CQelDateTimeCtrl m_gtd;
    CButton m_aon, m_dni, m_dnr, m_autoTstp;
    CDoubleEdit m_trailAmt, m_trailInc;

    // The special hot key action "Switch focus to the quantity field".
    static constexpr int QtyFocusAction = 17;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    afx_msg void OnSend();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTrailAmtSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTrailIncSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceDialog();
    void RememberPosition();
    void SetSteps();
    void FillPriceList();
    void FillTypeList();
    void FillTifList();
    void UpdateEnabling();
    void OnTypeChosen();
    void OnPriceChosen();
    void OnTifChosen();
    bool HandleKey(const MSG& msg);
    void SetQuantity(int qty);
    CString PriceComboText() const;
    TmChangeValues Values() const;

    CGlobal* m_global = nullptr;
    CSingleMonitorFrame* m_frame = nullptr;
    // Set by a hot key command that the dialog acted on.
    bool m_hotKeyTaken = false;
    int m_focusPrice = 0;
    // The display quantity as the combo showed it at the last Send.
    int m_shownDisplay = 0;
    COLORREF m_sideColour = RGB(192, 0, 192);
    CBrush m_sideBrush;
};

// The tooltip of a control of the dialog: "All or None", "Do Not
// Increase", "Do Not Reduce" for the three boxes; empty for the others.
CString TmOrderChangeToolTip(int controlId);

// The side colour of a side text: blue for "BUY", red for "SELL", else
// purple.
COLORREF TmSideColour(const CString& side);
