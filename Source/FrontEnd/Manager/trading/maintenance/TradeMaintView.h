// CTradeMaintView: the trade maintenance form (824). A new trade (action
// Add) starts from the saved defaults; an existing one (Change, Delete) is
// filled from the connect server's trade record. "&Send" checks the values
// in a fixed order and sends one CTradeMaintRqstMsg; a change that changes
// nothing is not sent.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/maintenance/MaintFrame.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/FormView.h"

#include <functional>
#include <map>
#include <memory>

class CStationListRplyMsg;
class CTradeMaintFrame;
class CTradeMaintRqstMsg;
class CTradeRecordRplyMsg;
class CQuoteItem;

// The values the form exchanges with its controls.
struct CTradeMaintValues {
    int ActionIndex = 0;
    CString Account, Trader;
    int SeqNo = 0;
    CString Instrument;
    int SideIndex = -1;
    int Qty = 0;
    CString Symbol, Price, Dest;
    int CoverQty = 0;
    CString CommSchedule, Liquidity, Acronym, LocateBroker, OpenClose, Covered, Currency, SettCurrency;
    double SettAmount = 0;
    CString Contra, ContraFirm, ContraBadge, ContraAcronym;
    __time64_t TradeDate = 0, TradeTime = 0, OrderDate = 0, OrderTime = 0, RcvdDate = 0, RcvdTime = 0;
    int Clearable = 1, Billable = 0, Allocation = 0, Solicited = 0, Prime = 0, Cns = 0, Carded = 0, CurrentTime = 0;
    // Only the looked-up trade's: its ECN-fee flag.
    bool EcnFee = false;
};

class CTradeMaintView : public CFormView {
    DECLARE_DYNCREATE(CTradeMaintView)
public:
    CTradeMaintView();
    ~CTradeMaintView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- for the frame
    void InitForm();
    void OnTradeRecordReply(const CTradeRecordRplyMsg& reply);
    void OnStationListReply(const CStationListRplyMsg& reply);
    void FillTradersFromList(const CStringList& stations);
    void FillDestinations();
    void OnQuoteItem(const CQuoteItem& item);
    bool OnSend();
    CString SymbolText() const;
    CString InstrumentText() const;
    bool SymbolHasFocus() const;
    bool ExistingTrade() const;

    // --- contra lists
    void LoadContraLists();
    void SaveContraLists();
    CString GetContraText();
    void ParseContraText(const CString& contra);

    // --- defaults
    void LoadDefaults();
    void OnSaveAsDefault();
    void OnClear();
    // The "OtherDefauts" line of the values, and the values from one.
    CString FormatOtherDefaults() const;
    void ParseOtherDefaults(const CString& line);

    // Whether a change would change nothing of the looked-up trade.
    bool IsUnchanged() const;
    // The first failing check's message (empty when all pass) and the
    // control it names.
    CString CheckValues(unsigned& focus) const;
    // The request of the form's values; false when the form asked not to
    // send (a refused question, a change without changes).
    bool BuildRequest(CTradeMaintRqstMsg& request);

    CTradeMaintValues Values;
    CTradeMaintValues Originals;
    TCHAR PutCall = 0;
    CString Maturity, Underlying;
    double Strike = 0;
    bool TraderListArrived = false;
    bool LoadContra = false, FileOneField = false;
    CString ContraFile;
    std::map<CString, CString> ContraMap;
    std::unique_ptr<CTradeRecordRplyMsg> KeptReply;
    CTradeMaintFrame* Frame = nullptr;
    // Tests answer the questions here (6 Yes, 7 No); null: the box asks.
    std::function<int(const CString& text)> Ask;

    CQelCombo ActionBox, AccountBox, TraderBox, InstrumentBox, CommBox, LiquidityBox, AcronymBox, OpenCloseBox,
        CoveredBox, ContraBox, ContraFirmBox, ContraBadgeBox, ContraAcronymBox;
    CDestCombo DestBox;
    CSymbolCombo SymbolBox;
    CBotSoldCombo SideBox;
    // The date pickers open their calendar in a new-trade window only.
    CQelDateTimeCtrl TradeDatePicker, OrderDatePicker, RcvdDatePicker;
    CDateTimeCtrl TradeTimePicker, OrderTimePicker, RcvdTimePicker;
    // Quantity and Cover quantity step by QtyInc, the price by the four
    // price increments; the settlement amount takes two decimals.
    CSkinQtyEdit QtyEdit, CoverQtyEdit;
    CPriceEdit PriceEdit;
    CDoubleEdit SettAmountEdit;
    // The spins beside Quantity, Price and Cover quantity.
    CQelSpinButtonCtrl QtySpin, PriceSpin, CoverSpin;
    // Sequence # takes digits only; the locate broker and the two
    // currencies are upper case.
    CQelEdit SeqNoEdit, LocateBrokerEdit, CurrencyEdit, SettCurrencyEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSendCommand();
    afx_msg void OnClearCommand();
    afx_msg void OnExit();
    afx_msg void OnSaveAsDefaultCommand();
    afx_msg void OnSettings();
    afx_msg void OnPrime();
    afx_msg void OnCns();
    afx_msg void OnCarded();
    afx_msg void OnTraderDropDown();
    afx_msg void OnSymbolChosen();
    // Action and Side: a choice moves the focus on.
    afx_msg void OnChoiceMadeMoveOn();
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCoverSpin(NMHDR* pNMHDR, LRESULT* pResult);
    // "#": the number pad under the Quantity, Cover quantity or Price box
    // (a decimal pad for the price); its text replaces the box's on OK.
    afx_msg void OnKeypad(UINT id);
    afx_msg void OnUpdateCarded(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDates(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRcvdDates(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptionBoxes(CCmdUI* pCmdUI);
    // The form's own paint, then the whole form with its controls drawn
    // again at once.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void FillTraders(const std::vector<CString>& stations);
    void AddIfMissing(CComboBox& box, const CString& text);
    void MoveToTop(CComboBox& box, const CString& text);
    void ShowError(const CString& text, unsigned focus);
    int Question(const CString& text);
    void SetAllTimesNow();

    bool m_redrawing = false;
};
