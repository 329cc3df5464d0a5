// COrderMaintFrame and COrderMaintView: the order maintenance window (kind
// 112, form 825), one at most. The frame looks the order up once
// (OrderRecordRqstMsg, after the account's trader list); the form shows it
// and "&Send" checks it and sends one OrderMaintRqstMsg, a change of the
// order's fields or, with "Close", its leaves taken to 0. Its place is
// "WindowPos" of section "OrderMaint-0".
#pragma once

#include "FrontEnd/Manager/trading/maintenance/MaintFrame.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

#include <memory>
#include <vector>

class COrderMaintRqstMsg;
class COrderRecordRplyMsg;
class CStationListRplyMsg;
class COrderMaintView;

class COrderMaintFrame : public CMaintFrame {
    DECLARE_DYNCREATE(COrderMaintFrame)
public:
    static constexpr int Kind = maintenance::OrderKind;
    static constexpr LPCTSTR Section = _T("OrderMaint-0");

    COrderMaintFrame();
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* msg) override;
    void SendOrderRecordRequest();
    // The quick quantity keys (outside the Leaves and Display boxes) and
    // Ctrl+Tab, Ctrl+Left and Ctrl+Right between windows.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    COrderMaintView* View = nullptr;

protected:
    void FillTraders(const CStringList& stations) override;
    void SendRecordRequest() override { SendOrderRecordRequest(); }
};

// The values the order form exchanges with its controls.
struct COrderMaintValues {
    CString Action, Account, Trader;
    int SeqNo = 0;
    CString Side;
    int Qty = 0, Leaves = 0, Display = 0;
    CString Symbol, Price, Dest, Tif, PriceType, CommSchedule, StopPrice;
    __time64_t OrderDate = 0, OrderTime = 0, RcvdTime = 0;
    int Aon = 0, Dni = 0, Dnr = 0, Solicited = 0, NextDay = 0;
};

class COrderMaintView : public CFormView {
    DECLARE_DYNCREATE(COrderMaintView)
public:
    COrderMaintView();
    ~COrderMaintView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void InitForm();
    void FillTradersFromList(const std::vector<CString>& stations);
    void OnStationListReply(const CStationListRplyMsg& reply);
    void OnOrderRecordReply(const COrderRecordRplyMsg& reply);
    // The first failing check's message (empty when all pass) and its
    // control; a display quantity above the leaves becomes the leaves.
    CString CheckValues(unsigned& focus);
    // The request of the form's values over the kept record; false before
    // a record arrived.
    bool BuildRequest(COrderMaintRqstMsg& request) const;
    bool OnSend();
    void UpdateSideColor();

    COrderMaintValues Values;
    std::unique_ptr<COrderRecordRplyMsg> KeptRecord;
    COLORREF SideColor = RGB(255, 255, 255);
    COrderMaintFrame* Frame = nullptr;
    // Set when the Trader list has been filled; the Trader drop-down waits
    // for it while the account's station list is asked.
    bool TraderListArrived = false;

    CQelCombo ActionBox, AccountBox, TraderBox, CommBox;
    CTifCombo TifBox;
    CTypeCombo PriceTypeBox;
    // Made by InitForm over the hidden edit 1259.
    CPriceSpinCombo PriceBox;
    // The order date opens its calendar.
    CQelDateTimeCtrl OrderDatePicker, OrderTimePicker, RcvdTimePicker;
    // Quantity and Display quantity step by QtyInc; the Stop Limit price
    // (and the Price box's edit) by the four price increments.
    CSkinQtyEdit QtyEdit, LeavesEdit, DisplayEdit;
    CPriceEdit StopPriceEdit;
    CQelSpinButtonCtrl QtySpin, LeavesSpin, StopSpin, DisplaySpin;
    CQelEdit SeqNoEdit, SideEdit, SymbolEdit, DestEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSendCommand();
    afx_msg void OnExit();
    afx_msg void OnPriceTypeSelEndOk();
    afx_msg void OnPriceChosen();
    // The time-in-force choice and the order date's calendar closing move
    // the focus on.
    afx_msg void OnTifSelEndOk();
    afx_msg void OnOrderDateCloseUp(NMHDR* pNMHDR, LRESULT* pResult);
    // The Trader list opens on the account's stations: the cached list, or
    // the station list asked and waited for (5 seconds at most).
    afx_msg void OnTraderDropDown();
    // The spins step their box: up raises it.
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLeavesSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDisplaySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void FocusAfter(UINT id);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnUpdatePriceType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopPrice(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_sideBrush;
};

// Puts the window's classes into the kind-to-classes table.
void InstallOrderMaintenanceWindow();
