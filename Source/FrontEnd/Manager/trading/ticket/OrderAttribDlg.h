// COrderAttribDlg: "Order Attributes", the values of one order that the
// order forms have no fields for (display and minimum quantity, peg type and
// difference, discretion, a limit price, the received time, the locate and an
// automatic trailing stop). The dialog only collects and checks them; its
// opener turns them into the one-shot attributes of the next order, sends and
// clears them again.
//
// The opener fills the inputs and the starting values before the run and
// reads the values back after OK. The dialog's place on the screen is the
// opener's: `Position` comes in as the opener remembered it and goes out
// where the dialog was closed (OK, Cancel or the close box).
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/ticket/TicketIds.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CGlobal;

// Whether a remembered top-left corner lies on the screen rectangle (the
// virtual screen: every monitor, so negative coordinates may be on it).
bool LiesOnScreen(POINT corner, const RECT& screen);

class COrderAttribDlg : public CDialog {
public:
    enum { IDD = IDD_ORDER_ATTRIB };

    COrderAttribDlg(CGlobal& global, CWnd* opener);

    // --- Inputs
    // The order's destination; the real destination once the dialog runs.
    CString Destination;
    bool MarketPrice = false;    // discretion stays disabled
    bool PegPrice = false;       // peg type, difference and limit price apply
    bool TrailAllowed = false;   // an automatic trailing stop may be added
    // Where the opener last closed the dialog (`Placed`); never closed or
    // off the screen: centred.
    POINT Position{-1, -1};
    bool Placed = false;

    // --- Starting values, then (after OK) the trader's
    int DisplayQty = 0;
    CString MinQtyText;          // a number or "All or None"
    int MinQty = 0;              // after OK: -1 all or none, else the number
    CString PegType;             // "Primary", "Market", "Mid Market", "Best"
    double PegDiff = 0;
    double Discretion = 0;
    double LimitPrice = 0;
    bool ReceivedTimeSet = false;
    CTime ReceivedTime;          // starts at the server's time
    CString LocateBroker;
    int LocateQty = 0;
    CTime LocateTime;            // starts at the server's time
    bool AutoTrail = false;
    double TrailAmt = 0;
    double TrailInc = 0;

    CSkinQtyEdit m_display;
    CQelSpinButtonCtrl m_displaySpin;
    CQtyCombo m_minQty;
    CQelCombo m_pegType;
    // The amounts are plain decimals; only the limit is a price (its spin
    // keeps the price field's own stepping).
    CDoubleEdit m_pegDiff, m_discretion, m_trailAmt, m_trailInc;
    CPriceEdit m_limit;
    CQelSpinButtonCtrl m_pegDiffSpin, m_discretionSpin, m_limitSpin, m_trailAmtSpin, m_trailIncSpin;
    CButton m_receivedSet;
    CQelDateTimeCtrl m_received;
    CQelCombo m_locateBroker;
    CSkinQtyEdit m_locateQty;
    CQelSpinButtonCtrl m_locateQtySpin;
    CQelDateTimeCtrl m_locateTime;
    CButton m_autoTrail;

protected:
    // Another template with the same fields (its own buttons).
    COrderAttribDlg(CGlobal& global, CWnd* opener, UINT templateId);
    // The fields checked in order (the first failure shown, its field
    // focused) and read into the members; false on a failure.
    bool TakeValues();
    // Where the dialog is now, for the opener's next run.
    void RememberPosition();
    // The refusal of an empty peg type.
    CString NoPegTypeText;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnPegTypeChange();
    afx_msg void OnReceivedSetClicked();
    afx_msg void OnAutoTrailClicked();
    afx_msg void OnDisplaySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLocateQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPegDiffSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDiscretionSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLimitSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTrailAmtSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTrailIncSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceDialog();
    // The trailing fields and the received time picker by their boxes.
    void UpdateEnabling();
    // The first failing rule's text in a box, the focus on its field.
    bool Refuse(const CString& text, CWnd& field);
    // False, with the standard refusal shown on the field, when a number
    // field holds no number.
    bool FieldsParse();

    CGlobal& m_global;
};

struct COrderCheckState;
class CQuoteInfo;

// The dialog's destination defaults from the destination's local record
// (dialog.Destination, dialog.PegPrice set first): the display and minimum
// quantities ("All or None" with `aon` or a record asking for it), the
// discretion and, for a "PEG" price, the peg values and limit price.
void PrefillOrderAttributes(COrderAttribDlg& dialog, CGlobal& global, int formQty, bool aon, const CQuoteInfo* quote,
                            const CString& account);
// The dialog's values as the one-shot attributes of the next order, marked
// pending.
void TakeOrderAttributes(const COrderAttribDlg& dialog, COrderCheckState& state);
