// CAlgoView: the algo order form (template 643): destination (one of the
// brokers), strategy, side, quantity, symbol, price, account and time in
// force on the left; the right half is where a strategy's parameters show.
//
// The view fills its lists from the brokers' tables (AlgoFormLists.h), the
// station's settings and the cache's destinations and accounts, and returns
// to the window's defaults. The frame (CAlgoFrame) commits the symbol.
#pragma once

#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"

#include <cstdint>
#include <memory>

class CAlgoFrame;
class CAlgoStratDlg;
class CGlobal;
class CHotKeyRow;
class COrderMsg;
class COrderUpdateItem;

class CAlgoView : public CFormView {
    DECLARE_DYNCREATE(CAlgoView)
public:
    // The window's defaults (its section's Def* keys).
    struct Defaults {
        int Qty = 100;
        CString Destination, Strategy, Account, Tif = L"DAY", Price;
    };

    CAlgoView();
    ~CAlgoView() override;

    CAlgoFrame* Frame() const { return m_pFrame; }
    CGlobal* Global() const;

    void OnInitialUpdate() override;
    void InitFormControls();
    // Each list refilled, the current text kept where the new list has it.
    void FillAccountList();
    void FillDestinationList();
    // Returns the strategy text selected before the refill.
    CString FillStrategyList(const CString& destination);
    void FillTifList(const CString& destination, CString strategy);
    void FillPriceList(CString strategy);
    // Back to the window's defaults; nothing while an order is changed.
    void ResetToDefaults();

    // --- Sending (AlgoSend.cpp)
    // The form's order, checked, confirmed when the station asks, then
    // handed to the pre-trade checks. True when it went.
    bool SendAlgoOrder();
    // The form's first fault shown over its field; true when there is none.
    bool ValidateOrderForm(const COrderMsg& order);
    bool ShowFieldWarning(const CString& text, CWnd& control);
    // A change whose order left the cache: a message, the window closes.
    bool ChangedOrderGone();
    // The form shows the order being changed: quantity, side, symbol,
    // account, price, destination, strategy and time in force.
    void FillFromChangedOrder(const COrderUpdateItem& order);

    void OnDestinationChanged();
    void OnStrategyChanged();
    void OnSideChanged();
    // A chosen account, or one typed or completed in the account box: the
    // frame's position and easy-to-borrow answer follow the form's account.
    void OnAccountSelected();
    void OnAccountEditChange();
    // A chosen symbol, or the symbol box left: the frame commits the symbol.
    void OnSymbolSelected();
    void OnSymbolKillFocus();
    // "Settings..." (33113): the window's defaults and the quote bar's
    // columns; on OK the form resets to them and the window saves them.
    void OnSettings();
    // "Hot Button Bar Setup..." (33219, only while the manager flag is
    // clear): the hot button bar's slots and rows in the setup dialog; on OK
    // the bar is shown with its new buttons.
    void OnHotButtonBarSetup();

    // --- The strategy page in the right half
    // The TIF and price lists of the pair refilled, then the pair's page
    // (with the order being changed, or null) shown over the parameter
    // area; the new page is made in the free slot before the old one goes.
    // No page for a pair without one.
    void ShowStrategyDialog(const CString& destination, const CString& strategy, const COrderUpdateItem* order);
    void DestroyOtherStrategyDialogs(CAlgoStratDlg* keep);
    CAlgoStratDlg* CurrentPage() const { return m_currentPage; }
    // "Save as Default" and "Restore Defaults" of the page shown; both
    // enabled only while there is one.
    void OnSaveStrategyDefaults();
    void OnRestoreStrategyDefaults();

    static CString TextOf(const CWnd& control);
    // The text without blanks at its ends.
    static CString Trimmed(const CWnd& control);
    // The first entry that begins with the text (ignoring case); none for an
    // empty text or no such entry.
    static void SelectByPrefix(CComboBox& combo, const CString& text);

    // --- Hot keys (AlgoHotKeys.cpp)
    // A key of the load range fills the form from its row; a key of the
    // send range (its id less 2000) sends the row's order at once. A row
    // naming another symbol first loads it; the key runs when its quote
    // has come (the frame's quote reply).
    void OnHotKey(int id);
    void OnSendHotKey(int id);
    void ApplyHotKey();
    void SendHotKeyOrder();
    // The built order's first fault shown over its field; true when none.
    bool ValidateHotKeyOrder(COrderMsg& order);
    // A waiting key given up: the symbol changed again, or its quote has
    // not come within five seconds (the 1-second tick).
    void ClearPendingHotKey();
    void TickPendingHotKey();
    std::uint16_t HotKeyId = 0;
    bool PrimaryPending = false, SecondaryPending = false;
    CString PendingSymbol;
    int PendingSeconds = 0;
    static constexpr int PendingLimit = 5;

    // --- Desk orders and drops (AlgoDesk.cpp)
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // A dropped text: a desk order ("_QEL~", from whichever program drags
    // it) or a symbol record. True when it was taken.
    bool DropText(const CString& text);
    // The form from the chosen desk order and its dropped record.
    void FillFromDeskOrder();
    // The quantity by DragQty: 1 the leaves, 2 the order less its working
    // children, else the window's default.
    int GetDeskOrderDefaultQty() const;
    void SetDeskOrderQty();
    // Before a send in desk mode: the chosen desk order's symbol and side,
    // then the order marked as its child. False (with a message, the desk
    // list focused) on a mismatch.
    bool CheckDeskOrder(COrderMsg& order);
    COleDropTarget m_dropTarget;

    // The fields' colours (COLORREF): the symbol field blue with white text
    // while its text is not the loaded symbol, dark when it is; the side field
    // by its side while the station colours the order controls.
    struct Colours {
        COLORREF Back, Text;
    };
    static Colours SymbolColours(bool loaded);
    static Colours SideColours(const CString& side, bool colourControls);
    // The Send button's face: the side's colours, else RGB(45,45,45) with
    // the light text.
    static Colours SendColours(const CString& side, bool colourControls);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    Defaults Default;

    CQelCombo m_cbDest;
    CQelCombo m_cbStrategy;
    CBuySellCombo m_cbSide;
    CSkinQtyEdit m_edQty;
    CQelSpinButtonCtrl m_spinQty;
    CSymbolCombo m_cbSymbol;
    // The price: a price combo with spin buttons (1310) made over the hidden
    // placeholder 1259; m_cbPrice is its combo.
    CPriceSpinCombo m_priceSpin;
    CPriceCombo& m_cbPrice = m_priceSpin.m_combo;
    CAcctCombo m_cbAccount;
    CTifCombo m_cbTif;
    CStatic m_stInfo;
    // The owner-drawn "Send".
    CQelButton m_btnSend;

protected:
    // The symbol and side fields in the frame's colours and brushes.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Each idle pass the frame recolours the symbol field.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The quantity spin steps the quantity field by its step.
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
public:
    // A left press at `screen` (the view's own or its symbol field's): the
    // view's screen rectangle into the frame; a press in the symbol field's
    // edit part drags the symbol out (a symbol record as Unicode text).
    void PressForSymbolDrag(CPoint screen);

protected:
    afx_msg void OnUpdateHotButtonBarSetup(CCmdUI* pCmdUI);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // What a hot key row's texts give ("Current": the form's, "Default": the
    // window's default).
    const CHotKeyRow* HotKeyRow() const;
    int HotKeyQty(const CHotKeyRow& row, int sideCode, bool apply) const;
    CAlgoFrame* m_pFrame = nullptr;
    std::unique_ptr<CAlgoStratDlg> m_pages[2];
    CAlgoStratDlg* m_currentPage = nullptr;
    bool m_slotToggle = true;
};
