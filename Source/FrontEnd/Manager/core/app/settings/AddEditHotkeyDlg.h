// "Add/Edit Hot Key" (template 178): one order hot key, a prepared order
// bound to a key. In add mode every "Add" checks the fields and hands a new
// row to the Hot Keys page, and the dialog stays open; in edit mode "OK"
// checks them and writes them into the given row. What the lists offer
// follows the station (through the page's settings host): its words, its
// accounts and destinations and the login's server-stop flag.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class CHotKeyRow;
class CHotkeysPage;

// A quantity text as its code ("Default" -2 ... "90% of BP Left" -9, else
// the leading number) and back; a display quantity likewise ("Order Qty"
// -1; back, other values below -3 give an empty text).
int HotkeyQtyCode(const CString& text);
CString HotkeyQtyCodeText(int code);
int HotkeyDisplayQtyCode(const CString& text);
CString HotkeyDisplayQtyCodeText(int code);

class CAddEditHotkeyDlg : public CDialog {
    DECLARE_DYNAMIC(CAddEditHotkeyDlg)
public:
    static constexpr UINT IDD = 178;
    // Edit mode edits `row`; add mode (null row) adds to `page`, which may be
    // absent (the uniqueness checks then pass).
    CAddEditHotkeyDlg(CHotKeyRow* row, CHotkeysPage* page);
    ~CAddEditHotkeyDlg() override;

    bool m_bAdd = true;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // Esc and Space (with Shift, or Space with Ctrl) go into the hot key
    // field instead of closing the dialog or clearing the field.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void FillLists();
    void FillAccounts();
    void FillDestinations();
    void FillStrategies(const CString& dest, bool algo);
    void SetAlgoMode(bool algo);
    void FillPriceTypes(bool peg, bool first);
    void LoadFromRow();
    void OnPriceChange();
    void UpdateSideColors();
    // The enable and label rules, run at every idle moment.
    void UpdateControls();
    void AddRowFromFields();

    // What the station allows (from the page's host when there is one).
    unsigned Features = 0, Features2 = 0, Features3 = 0, Features4 = 0, Features5 = 0;
    int RegionFlags = 0;
    bool ServerStopFlag = false, Norcastle = false, AllAccounts = false;
    wchar_t RiskLevel = 0;
    double PriceInc = 0.01, PriceIncLR = 0.01;

    CBuySellCombo m_side;
    CQtyCombo m_qty;
    CSymbolCombo m_symbol;
    CDestCombo m_dest;
    CTifCombo m_tif;
    CCurrencyCombo m_currency;
    CTypeCombo m_priceType;
    CUpperCombo m_pref;
    CQelCombo m_account, m_displayQty, m_mode;
    CPriceSpinCombo m_price, m_stop;
    CDoubleEdit m_priceInc;
    CQelEdit m_repeat, m_name;
    COLORREF m_sideBack = RGB(24, 24, 24), m_sideText = RGB(230, 230, 230);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDestChosen();
    afx_msg void OnPriceTypeChosen();
    afx_msg void OnSideChanged() { UpdateSideColors(); }
    afx_msg void OnPriceChanged() { OnPriceChange(); }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Step by step checks of OK; the fields into `row` when all pass.
    bool ReadFields(CHotKeyRow& row);
    bool Refuse(const CString& text, UINT focusId);
    CString Text(UINT id) const;
    CComboBox& Combo(UINT id) const;

    CHotKeyRow* m_row;
    CHotkeysPage* m_page;
    CBrush m_sideBrush;
    bool m_algo = false;
    double m_priceIncValue = 0;
    int m_repeatValue = 1;
};
