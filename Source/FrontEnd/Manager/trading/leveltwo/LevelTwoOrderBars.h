// The Level 2 window's order entry bar (template 246) and open orders bar
// (template 233).
//
// The order entry bar is where the trader prepares an order: account,
// destination, time in force (or the order types STP, S-STP, T-STP, CLO,
// FUNARI), price, quantity, preference (or the stop limit price), the five
// side buttons, and on the third row display quantity, commission,
// station, currency and good-till date. The view reads the bar when it
// sends (LevelTwoOrders.cpp); the prefills from the position, the quote
// and a desk order are in LevelTwoBarDefaults.cpp. The side buttons, "P",
// "&Clr" and the cancel button are commands of the frame.
//
// Included by LevelTwoBars.h after CL2DialogBar.
#pragma once

#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/ticket/OoListCtrl.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/ListCtrl.h"

#include <ctime>
#include <vector>

class CGlobal;
class COrderIdMsg;
class COrderUpdateItem;
class COrderUpdateMsg;

// Where the side buttons go, relative to the right edge of the "P" button:
// x offset and width of each shown button.
struct CSideButtonPlace {
    unsigned Id = 0;
    int Offset = 0;
    int Width = 0;
};
// ExemptBtn shows EX (and BC with the buy-to-cover grant) in narrow places;
// BuyOnLeft puts BUY (and BC) at the left.
std::vector<CSideButtonPlace> SideButtonPlaces(bool exemptBtn, bool buyOnLeft, bool buyToCoverGranted);

// The time-in-force box's entries for a station: with risk level 'L' only
// "DAY" (and "S-STP" when server stops are granted and announced);
// otherwise `allowed` (what the settings allow), then "GTD", "STP", "CLO",
// "S-STP" and "T-STP" by the grants and the OES-PriceTypes lists.
struct CTifChoices {
    wchar_t RiskLevel = 0;
    bool MarketGrant = false;      // bit 3 of the market grant word
    bool ServerStopGranted = false;
    bool ServerStopAnnounced = false;
    bool TrailingGranted = false;
    CString Tifs, Types;           // OES-PriceTypes
};
std::vector<CString> TifEntries(const CTifChoices& choices, const std::vector<CString>& allowed);

class COrderEntryDlgBar : public CL2DialogBar {
public:
    COrderEntryDlgBar();
    ~COrderEntryDlgBar() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // --- The bar as a window (LevelTwoOrderEntry.cpp)
    void InitControls();
    void FillAccounts();
    void FillDestinations(const CString& symbol);
    void UpdateOrderTypesForSymbol(const CString& symbol);
    void FillCommissions();
    void FillPrices();
    void FillTifs();
    void ClearFields(bool force);
    // 1319 BUY, 1320 SELL, 1438 SHRT, 1550 BC, 1551 EX; 1 the selling side
    // that fits the position; -1 none. Only with ButtonHilite 3.
    void HighlightSide(int id);
    void SetBuyHighlight(bool on);
    void SetSellHighlight(bool on);
    void SetShortHighlight(bool on);
    void SetBuyToCoverHighlight(bool on);
    void SetExemptHighlight(bool on);
    void LayoutSideButtons();
    void ShowThirdRow(bool on);
    // The side text of a side button; empty for another id.
    static CString SideTextOfButton(int id);
    // The tool tip of a control id ("" for none).
    CString ToolTipFor(UINT id) const;

    // --- Prefills (LevelTwoBarDefaults.cpp)
    void InitializeBar(CString dest);
    CString SelectDefaultDestination(const CString& symbol);
    void ApplyPositionDefaults();
    void RefreshDefaultPrice();
    // The default price of the highlighted side (the buy set for BUY or
    // BC, the sell set for SELL, SHRT or EX, the pre-market sets before
    // the open), its stop kind selected; numeric with PriceAsNum. Empty
    // with no side highlighted.
    CString LatchedSidePrice();
    void TakeBid();
    void TakeAsk();
    void TakeLast();
    void SelectDefaultTif(const CString& dest);
    void SelectCurrencyForDestination(const CString& dest);
    void SetDefaultDisplayQty(const CString& dest);
    void ApplyDisplayQty(int qty);
    void SelectCommissionForAccount(CString account);
    void LoadDeskOrder();
    void SetDeskOrderQty();
    int DeskOrderQty() const;

    // --- Texts of the controls
    CString SymbolText() const;
    CString PriceText() const;
    void SetPriceText(const CString& text);
    CComboBox* PriceBox() { return PriceControl.GetSafeHwnd() != nullptr ? &PriceControl.m_combo : nullptr; }
    // Prefix selection (case ignored); no selection when nothing begins
    // with the text.
    static void SelectPrefix(CComboBox& box, const CString& text);

    CQelButton CoverButton, ExemptButton, ShortButton, SellButton, BuyButton;
    CThemedImageButton CancelButton;
    CQtyCombo DisplayQtyBox;
    CQelCombo StationBox;
    CQelCombo CommissionBox;
    CCurrencyCombo CurrencyBox;
    CQelEdit PricePlace;
    CAlNumEdit PrefBox;
    CSkinQtyEdit QtyBox;
    CTifCombo TifBox;
    CDestCombo DestBox;
    CAcctCombo AccountBox;
    CQelDateTimeCtrl DateBox;
    CQelSpinButtonCtrl QtySpin;
    int QtyValue = 0;
    CString AcctText, DestText, PrefText, TifText, CommText, CurrencyText, StationText, DisplayQtyText;
    std::time_t GtdDate = 0;
    bool BuyHilite = false, SellHilite = false, ShortHilite = false, BcHilite = false, ExHilite = false;
    COLORREF DestBackColor = 0x181818;
    CPriceSpinCombo PriceControl;
    HBRUSH DestBrush = nullptr;
    // The symbol's price steps (plain, left/right, Shift, left/right with
    // Shift; the price box steps by the plain one, or 0.05 under the tick
    // pilot) and its quantity unit (the quantity box's minimum).
    double PriceInc = 0.01, PriceIncLR = 0.01, PriceIncShift = 0.01, PriceIncLRShift = 0.01;
    int QtyUnit = 100;
    CFont* NormalFont = nullptr;
    CFont* HiliteFont = nullptr;

protected:
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg void OnEditChangeAccount();
    afx_msg void OnSelChangeAccount();
    afx_msg void OnSelChangeDestination();
    afx_msg void OnSelChangeTif();
    afx_msg void OnDropDownStation();
    afx_msg void OnDeltaPosQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLockClicked();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The tool tip of a control (LevelTwoOpenOrders.cpp).
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    // Every paint covers the whole bar.
    afx_msg void OnPaint();
    // The right button and the mouse go to the view at its coordinates.
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Tab (Shift+Tab) from the tab stop before (after) the symbol box goes
    // to the box; true when it went.
    bool TabToSymbolBox(CLevelTwoView& view);
    CGlobal* Global() const;
    void AccountTyped();
    void SetSideColours(CQelButton& button, bool on, COLORREF fill);
    bool m_initialised = false;
};

// The open orders bar: one list of the window's open orders. In manager
// mode it takes in no order; it keeps its columns ("Cxl", "Side", "Qty")
// and its one-line height.
class COpenOrdersBar : public CL2DialogBar {
public:
    COpenOrdersBar();
    // The bar's height: the list's empty view, its edges and one pixel.
    void FitHeight();
    // The three columns' widths by the list's font and width.
    void SizeColumns();
    // The view's cell font, the height and the widths again, the top row
    // kept in view.
    void ApplyFont();
    // An order update of the window's symbol: none is taken in manager mode.
    void OnOrderUpdate(COrderUpdateMsg& update, COrderUpdateItem* order);
    // An order's new ids: only a listed order takes them.
    void OnOrderIdUpdate(const COrderIdMsg& msg);
    // The order of the list's first row; null for an empty list.
    COrderUpdateItem* TopOrder();
    void CancelTopOrder();
    void CancelOrder(int recordId);
    void QuickChangeTopOrder();
    void QuickChangeOrder(int recordId);
    void ShowTopOrderHistory();
    // New accounts: the map emptied and every row without its order (the
    // bar owns none of them).
    void ForgetOrders();
    COoListCtrl List;
    // Record id to the listed order; empty in manager mode.
    CMap<int, int, COrderUpdateItem*, COrderUpdateItem*> Orders;

protected:
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
