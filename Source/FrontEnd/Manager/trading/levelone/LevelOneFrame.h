// The Level I order entry window: one symbol's order ticket.
//
// CLevelOneFrame owns the window's symbol and quote row, subscribes to the
// trader's accounts, orders, trades, positions, logs and exchange alerts,
// keeps the symbol's level 1 quote registered, turns pushed messages into
// the row and the status line, composes the caption and switches between
// the compact form (CLevelOneView, template 219) and the extended form
// (CLevelOneViewEx, 218). A quote bar (215) sits on top and a status bar
// (216) at the bottom.
//
// What opened the window (a stock watch, a position summary, a top ten
// window, a window to centre on) is held by its token and looked up again
// when needed, so a window that closed meanwhile is never touched. The
// quote record is the cache's: the row points to it while the window is
// registered for its quote and drops it with the registration.
//
// Pushed quotes only update the row and mark the window changed; the quote
// bar is drawn by the refresh timer.
#pragma once

#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/FixedListCtrl.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"

#include <functional>
#include <memory>
#include <vector>

class CGeneralMsg;
class COleDataObject;
class COrderMsg;
class CPositionMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CLevelOneFrame;
class CHotKeyRow;

// The quote bar: the row of the window's symbol in a one-item report list
// (template 215, list 1179) of 26 columns and a filler. The texts come by
// callback and the colours by custom draw, both from the frame's row and
// its quote record, while the list paints: a quote costs a repaint only,
// and the frame's refresh timer paints.
class CL1QuoteDlgBar : public CQelDlgBar {
public:
    CL1QuoteDlgBar();
    ~CL1QuoteDlgBar() override;
    // The bar from its template, then the list: colours, font, the item.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    using CQelDlgBar::Create;
    void SetFrame(CLevelOneFrame* frame) { m_frame = frame; }
    void Reset();
    // One second of the row's highlight counters.
    void TickHighlights();
    void OnAlertMsg(CBaseMsg* msg);
    // A custom alert's symbol: the row's alert flag when it is the window's.
    void OnAlertText(const CString& text);
    // The columns rebuilt from the order and width arrays (`reset`: the
    // default widths).
    void SetupColumns(bool reset);
    // The list's column order and widths into the arrays.
    void ReadColumnLayout();
    // The title and width of a column by its index (not its place).
    CString ColumnTitle(int index) const;
    int ColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);
    // The filler column stretched over what the others leave.
    void ResizeLastColumn();
    // 26 columns and the filler; the arrays hold 27 entries, 26 used.
    static constexpr int ColumnCount = 26;
    static constexpr int FillerColumn = 26;
    int ColumnOrder[27] = {};
    int ColumnWidths[27] = {};
    // The layout was changed by the column chooser.
    bool LayoutChanged = false;
    // The row drawn again from the quote row, at once.
    void RedrawRow();
    // The shown cells' texts in their order, two blanks apart.
    CString RowText() const;
    int Redraws = 0;

    // What the list's paint asks of a cell: its text (cut to `size` - 1
    // characters; the length is returned) and its colours.
    int CellText(int column, wchar_t* buffer, int size) const;
    using CellColours = QuoteCellColours;
    CellColours SubItemColours(int column) const;
    // A click on the list at a point of its client area.
    void ClickAt(CPoint point);
    // What a click on the "Alerts" cell `x` pixels from its left edge does.
    void ClickAlerts(int x);
    // The drag of the row: the record's text offered for copy; empty when
    // nothing was offered.
    CString DragRecordText() const;
    CFixedListCtrl& List() { return m_list; }
    bool LayoutReady() const { return m_layoutReady; }
    // The list's width at creation less its edges, and the default widths.
    int UsableWidth() const;
    static void DefaultWidths(int usable, int (&widths)[ColumnCount]);
    CFont& Font() { return m_font; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnHeaderRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void HideScrollBars();
    void MarkChanged();

    CLevelOneFrame* m_frame = nullptr;
    mutable CFixedListCtrl m_list;
    CFont m_font;
    CQuoteRowPainter m_painter;
    bool m_layoutReady = false;
    CRect m_barRect, m_listRect, m_headerRect;
};

// The status bar (template 216): the message text on the left, then the
// short-sale restriction, tick pilot, easy-to-borrow and messenger
// indicators and the position. The indicators keep their distance from the
// right edge as the bar widens. The position box stays hidden.
class CL1StatusDlgBar : public CQelDlgBar {
public:
    CL1StatusDlgBar();
    void SetFrame(CLevelOneFrame* frame) { m_frame = frame; }
    // The message text and the position emptied, ETB and TPP cleared and
    // shown at once.
    void Reset();
    // Shows the text in the colour (COLORREF) and repaints the field at once.
    void ShowMessage(const CString& text, COLORREF colour);
    void RefreshPosition();
    void RefreshEtb();
    void RefreshTpp();
    // The messenger indicator in the mail blink's phase (its icon, colours
    // and text); it changes and repaints only when its look does (the
    // answer: whether it did).
    bool RefreshMessenger();

    CString MessageText;
    COLORREF MessageColour = 0;
    // The position box's colours and brush as last set.
    COLORREF PositionBack, PositionText;
    HBRUSH PositionBrush = nullptr;

protected:
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnUpdateSsr(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The bar's fields in template order, with their rectangles as made.
    enum FieldIndex { FieldMessage, FieldSsr, FieldTpp, FieldEtb, FieldMessenger, FieldPosition, FieldCount };
    void SetField(CQelStatic& field, const CString& text);
    // Whether the point (bar client coordinates) lies in the field.
    bool InField(int index, CPoint point) const;

    CLevelOneFrame* m_frame = nullptr;
    CQelStatic m_fields[FieldCount];
    CRect m_fieldRects[FieldCount];
    CRect m_clientRect;
    CBrush m_maroon;
};

// What both order forms share: side, quantity, symbol, price, account and
// destination with Send and Clear; the checks of the fields and the send of
// the order they describe (LevelOneSend.cpp).
class CLevelOneForm : public CFormView {
public:
    // The control index the frame addresses the form's controls by.
    enum ControlIndex {
        CtlSide = 0, CtlQty = 1, CtlSymbol = 2, CtlPrice = 3, CtlAccount = 4, CtlDest = 5, CtlAon = 6,
        CtlPriceType = 7, CtlStopLimit = 8, CtlTif = 9, CtlPref = 10, CtlSend = 11, CtlClear = 12, CtlCommission = 19,
        CtlCurrency = 24
    };

    CLevelOneFrame* Frame() const;

    CString GetSymbolText() const;
    void SetSymbolText(const CString& text, bool selectAll);
    CString GetSideText() const;
    // The selected item of a drop-down list; empty with none selected.
    static CString ListText(const CComboBox& box);
    // The order side code of the side text.
    char SideCode() const;
    void SetSideText(const CString& text);
    CString GetQtyText() const;
    void SetQtyText(const CString& text);
    CString GetPriceText() const;
    void SetPriceText(const CString& text);
    CString GetAccountText() const;
    // Selects the account when the box lists it, else types it.
    void SetAccountText(const CString& text);
    CString GetDestText() const;
    // Selects the destination by its exact text; none when it is not listed.
    void SetDestText(const CString& text);
    // The stop limit field of the extended form; null on the compact one.
    virtual CPriceEdit* StopLimitEdit() { return nullptr; }
    CPriceEdit& PriceEdit() { return m_price.m_combo.m_edit; }
    CRect SendButtonScreenRect() const;
    bool IsExtended() const { return m_extended; }
    // The frame sized to show the whole form (its height, and its width
    // where narrower), unless the window's size was saved.
    void FitFrame();
    // To the other form: the symbol list saved, the quote bar's columns
    // read, the frame's quick mark set to `quickMark`, then the frame's
    // switch (which ends this form).
    void SwitchTo(CRuntimeClass* viewClass, bool quickMark = false);
    // Backspace in the symbol field empties it; Enter on Send sends and in
    // the symbol field applies the symbol (unless the transmit keys take it).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A left press in the symbol field's edit drags the symbol as a record
    // (copy only); nothing with an empty symbol.
    void StartSymbolDrag();
    // Captions and enabling by the fields (the idle update runs it).
    virtual void UpdateControls();

    // The control of a control index; null for an index the form lacks.
    virtual CWnd* GetControl(int index);
    void SetTabStop(int index, bool tabStop);
    // The order fields cleared by a symbol change that resets the form
    // (`clearPrice` clears the price even without the window's PriceDef).
    virtual void ResetForSymbol(bool clearPrice);
    // The reset of the after-send step and of Clear.
    virtual void ResetForm() = 0;

    // --- Hot keys (LevelOneHotKeys.cpp)
    // Execute: the row's orders built and sent at once (each destination of
    // a multi-destination list in turn).
    void ExecuteHotKey(int id);
    CString GetHotKeyDestination(const CHotKeyRow& row);
    // Sends the row's orders to `destination` (empty: the row's own) and
    // runs the after-send step; false when the hot key ended: the question
    // or a confirmation declined, the frame's check failed, or the window
    // closed or changed its form.
    bool SendHotKeyOrder(CHotKeyRow& row, const CString& destination);
    // Load: the form filled from the row, for the trader to send.
    void FillFromHotKey(int id);
    // The send of one destination (empty: the row's own), as
    // `SendHotKeyOrder`, on the caller's copy of the row: the repeat and
    // currency rules change it.
    bool SendRowOrders(CHotKeyRow& row, const CString& destination);
    // One order's road once it is built, shared with the Send
    // (LevelOneSend.cpp): its margin, the confirmation, the tracking mark
    // and the pre-trade check; `sent` when the check let it go. False when
    // nothing more may follow: the confirmation was declined, or the window
    // closed or changed its form meanwhile.
    bool SubmitOrder(COrderMsg& order, const char* tracking, bool& sent);
    // The automatic trailing stop on an order that is no trailing stop
    // itself: the settings', or (`withAttributes`) the pending order
    // attributes' choice while they are pending.
    void ApplyAutoTrailingStop(COrderMsg& order, bool withAttributes) const;

    // --- Send (LevelOneSend.cpp)
    // Send: each destination of a multi-destination list, or the one.
    void OnSend();
    // Checks the fields, builds and submits the order (the repeat count
    // times), then the after-send step. False when nothing was submitted or
    // every submit was refused.
    bool SendFormOrder(const CString& destination);
    bool ValidateForm();
    bool WarnAndFocus(const CString& text, CWnd* control);
    // The form's default price for the side into the price field; false
    // when the side takes none.
    bool PrefillDefaultPrice();

    CBuySellCombo m_side;
    CSkinQtyEdit m_qty;
    CQelSpinButtonCtrl m_qtySpin;
    CSymbolCombo m_symbol;
    CPriceSpinCombo m_price;
    CAcctCombo m_acct;
    CDestCombo m_dest;
    CQelButton m_send;
    CQelButton m_clear;
    // Read by the data exchange of the send.
    int m_qtyValue = 0;
    // The destination of the order being sent: the destination box's, or
    // an entry of the multi-destination list it names.
    CString OrderDest() const;
    // Whether the destination's local record asks for all or none.
    bool DestWantsAon(const CString& dest) const;
    // A loss of focus of the symbol field applies the typed symbol.
    bool ApplyOnFocusLoss = true;

protected:
    CLevelOneForm(UINT templateId, bool extended) : CFormView(templateId), m_extended(extended) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    // A drop target for everything; text goes to the frame's symbol drop.
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // Printing: the standard preparation; the form prints nothing.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The order's fields from the form (the compact and extended differ).
    // False when the order must not go (a message was shown).
    virtual bool BuildOrder(COrderMsg& order);
    virtual bool ValidateExtended(int step) { (void)step; return true; }
    void AfterSend();
    // The price check of the form; the extended form lets a stop limit price
    // carry a zero price.
    virtual bool PriceAccepted(const CString& price) const;
    void ApplyClear();
    // The account chosen or typed: its commission (extended form), then the
    // account and symbol defaults.
    void AccountChanged(const CString& account);

    afx_msg void OnSymbolEditChange();
    afx_msg void OnSymbolSelEnd();
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnSideChange();
    afx_msg void OnSideSelEnd();
    afx_msg void OnAccountChange();
    afx_msg void OnAccountEdit();
    afx_msg void OnSendClicked();
    afx_msg void OnClearClicked();
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    // The tip of a control by its id; empty for none.
    virtual CString ToolTipFor(int controlId);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // What the orders of one hot key read from the form, and the row's rules.
    struct HotKeySnapshot;
    struct HotKeyPrice {
        CString Base, Text;   // Text: base and increment as one price text
        double Increment = 0;
        int TypeCode = 0;     // the row's price type, or a default price's stop type
        bool DefaultPrice = false;
    };
    HotKeySnapshot TakeHotKeySnapshot() const;
    char HotKeySide(const CHotKeyRow& row, const HotKeySnapshot& snapshot, int position);
    int HotKeyQty(const CHotKeyRow& row, const HotKeySnapshot& snapshot, int position, char side);
    HotKeyPrice HotKeyPriceOf(const CHotKeyRow& row, const HotKeySnapshot& snapshot, char side);
    CString HotKeyCurrency(const CHotKeyRow& row, const HotKeySnapshot& snapshot, const CString& dest);
    int HotKeyPercentQty(int percent, double price, const CString& account, const HotKeySnapshot& snapshot,
                         const CString& currency, char side);
    void BuildHotKeyOrder(COrderMsg& order, const CHotKeyRow& row, const HotKeySnapshot& snapshot,
                          const CString& destination);

    bool m_extended;
    bool m_sending = false;
    CString m_sendDest;
    COleDropTarget m_dropTarget;
};

class CLevelOneView : public CLevelOneForm {
    DECLARE_DYNCREATE(CLevelOneView)
public:
    CLevelOneView() : CLevelOneForm(219, false) {}
    void ResetForSymbol(bool clearPrice) override;
    void ResetForm() override;

protected:
    bool BuildOrder(COrderMsg& order) override;
    afx_msg void OnExpanded();
    afx_msg void OnDestChange();
    afx_msg void OnUpdateQuick(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExpanded(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CLevelOneViewEx : public CLevelOneForm {
    DECLARE_DYNCREATE(CLevelOneViewEx)
public:
    CLevelOneViewEx();
    // "&Quick": to the compact form with the frame's quick mark cleared;
    // the window's start-up switches with the mark set.
    afx_msg void OnQuick();
    void SwitchToQuick(bool quickMark);

    CPriceEdit* StopLimitEdit() override { return &m_stopLimit; }
    CWnd* GetControl(int index) override;
    void ResetForSymbol(bool clearPrice) override;
    void ResetForm() override;
    // AON, DNI, DNR one after the other in the tab order.
    void OrderCheckBoxes();
    // Whether "&Quick" would lose nothing the extended form holds.
    bool CanSwitchToQuick() const;
    // The time in force's consequence for the date picker.
    void ApplyTif();
    // AON and the currency from the destination (a destination chosen).
    void ApplyDestination();
    // The default time in force: the opener's while its values apply, else
    // the destination's; then its consequence for the date picker.
    void SelectDestinationTif();
    // That time in force and the currency of the destination.
    void SelectDestinationTifAndCurrency();
    // The currency box and the Solicited box as the station allows them: a
    // refused currency loses its selection, Solicited starts unticked.
    void ApplyStationRights();
    void UpdateControls() override;

    CQelCombo m_commission;
    CCurrencyCombo m_currency;
    CTypeCombo m_type;
    CPriceEdit m_stopLimit;
    CQelSpinButtonCtrl m_stopSpin;
    CTifCombo m_tif;
    CAlNumEdit m_pref;
    CQelDateTimeCtrl m_gtd;
    CButton m_aon, m_dni, m_dnr, m_solicited, m_tPlusOne;
    // When the form was made: the date picker's reset value.
    CTime Created;

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool BuildOrder(COrderMsg& order) override;
    bool ValidateExtended(int step) override;
    bool PriceAccepted(const CString& price) const override;
    CString ToolTipFor(int controlId) override;
    afx_msg void OnDestChange();
    afx_msg void OnTifChange();
    afx_msg void OnTypeSelEnd();
    afx_msg void OnPriceSelEnd();
    afx_msg void OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateQuick(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExpanded(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CLevelOneFrame : public CKindFrame, public CQuoteHilite {
    DECLARE_DYNCREATE(CLevelOneFrame)
public:
    static constexpr int Kind = 101;
    static constexpr UINT_PTR LinkTimer = 11;

    CLevelOneFrame();
    ~CLevelOneFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;

    // --- The frame protocol
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    // CloseFrame, SaveAndClose and SaveSettings are the kind frame's
    // (WriteSettings).
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnTick1s() override;
    void OnGeneralText41(const CString& text) override;
    void OnQuoteRegistration(CQuoteInfo* record) override;
    // The destination box refilled, keeping its text, and the defaults
    // prefilled again.
    void OnDestinationsChanged() override;
    void OnAccountReply() override;
    void OnLoggedIn() override;
    CString GetSymbol() const override;
    CString GetWindowListText() override;
    // The caption is the document's title as UpdateTitle made it.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- The frame's operations
    void RequestQuote(const CString& symbol, bool registering, bool refresh);
    // The symbol's quote withdrawn, the position forgotten, the quote asked
    // for again (its reply brings the position back).
    void RequestQuoteAgain();
    void UpdateTitle(const CString& accountText);
    void SwitchForm(CRuntimeClass* viewClass);
    // "WindowPos" of the section and the template, and "WindowPosSaved".
    void SaveWindowPos() override;
    // The symbol the quote record names, with its exchange; empty without one.
    CString DisplaySymbol() const;
    // True when a symbol field's text names the window's symbol: the row's
    // symbol, the record's joined symbol, or the record's own symbol that a
    // quote reply put into the field for an exchange's quote ("IBM" of
    // "IBM.N").
    bool NamesWindowSymbol(const CString& text) const;

    // --- Symbol and quote row (LevelOneSymbol.cpp)
    void ChangeSymbol(CString symbol, bool resetForm, bool link);
    void CheckSymbolBox(CString text);
    void ToggleQuickOe();
    // True when the reply was the current symbol's and was taken.
    bool ApplyQuoteReply(CQuoteRplyMsg* reply);
    void OnQuote(const CQuoteMsg* msg);
    void OnPosition(const CPositionMsg* msg);
    void RequestEtbInfo();
    void OnEtbInfo(const CGeneralMsg* reply);
    void ColorSideControls();
    void ColorSymbolBox();
    void ApplySymbolSteps(const CString& symbol);
    void ApplySymbolQtyUnit(const CString& symbol);
    bool DropSymbol(COleDataObject* data);
    // --- Form defaults (LevelOneDefaults.cpp)
    // Position, side and quantity after an account or symbol change, the
    // caption and the easy-to-borrow request.
    void AccountSymbolDefaults(bool symbolChanged, const CString& symbol, const CString& account);
    // Empty when no quantity results.
    CString DefaultQuantity(const CString& side, const CString& symbol, bool useOpenerQty);
    CString DefaultAccount(const CString& symbol, const CString& dest);
    CString DefaultDestination(const CString& symbol);
    void PrefillAfterSymbolChange();
    void SelectCommissionForAccount(CString account);
    void PrefillSideQtyPrice(const CString& side, bool keepQty, bool useOpenerQty);
    void PrefillFromPosition(bool selectSide);
    void PrefillPrice(const CString& side);
    void LoadOrder();
    void PrefillAndSend();
    // The stop type the extended form selects after a switch (0: none).
    int PendingStopType = 0;
    // Set by the form's Clear; the next AccountSymbolDefaults clears it.
    bool Cleared = false;
    LevelOneOrderSettings OrderSettings;

    // --- Form lists (LevelOneLists.cpp)
    void SaveSymbolList(CComboBox& box);
    void FillSymbolBox();
    void FillAccountBox();
    void FillDestinationBox(CString symbol);
    void FillCommissionBox();
    void UpdateFunari(const CString& symbol, CComboBox* box);
    void FillPriceList(CComboBox* box);
    void FillPriceTypeBox(CComboBox* box);
    void FillTifBox(CComboBox* box);
    void ApplyTabOrder();
    // The first control of the tab order with a tab stop, on the shown
    // form; none when the tab order has none.
    CWnd* FirstTabStop();
    // Its control index (-1: none), kept by index so that it follows a
    // form switch.
    int FirstTabStopIndex = -1;
    // Every list of the shown form, then the tab order.
    void FillFormLists();
    // The lists, the tab order and the side colours after a settings
    // change (the window's own settings follow with its section).
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    // The drop of a dragged record's text (what DropSymbol reads).
    bool DropSymbolText(const CString& text);

    // --- Window settings (LevelOneSettings.cpp)
    // Copies the program-wide defaults the mask names, then (`readFile`)
    // reads the window's section.
    void LoadOrderEntrySettings(bool readFile, unsigned int changeMask);
    // Writes the window's section (`asTemplate`: "OrderEntry-0", only from
    // "OrderEntry-1"; `defaultsOnly`: the order-entry defaults alone).
    void SaveOrderEntrySettings(bool releaseQuote, bool asTemplate, bool defaultsOnly);
    // Where the order attributes dialog was last closed (`AttribDlgPlaced`).
    POINT AttribDlgPos{-1, -1};
    bool AttribDlgPlaced = false;

    // --- Keys and hot keys (LevelOneKeys.cpp)
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LoadHotKey(int id);
    void ExecuteHotKeyCommand(int id);
    // Both: the row looked up, a special row performed, an order row
    // loaded or executed (`execute`) now or after its symbol's quote.
    void RunHotKey(int id, bool execute);
    void DoSpecialHotKey();
    // True when an order built from a hot key row may be sent.
    bool CheckHotKeyOrder(COrderMsg& order);
    void OpenHotKeyOrderWindow(const CString& text, COrderMsg& order);
    // The send key: a new symbol in the field is loaded and the order sent
    // once its quote arrives; the window's own symbol sends at once.
    void OnHotKeyPrepare() override;
    // Before the arrow keys step the price: a price word becomes the side's
    // default price (PriceDef); true when the price may be stepped.
    bool OnHotKeyOrder() override;
    // The pending action after the quote reply of `askedSymbol` (the
    // window's symbol the reply was asked for): run when it waits for that
    // symbol, else dropped.
    void RunPendingAction(const CString& askedSymbol);
    // The pending actions ended, the status line telling why; nothing when
    // none waits.
    void DropPendingActions(const CString& why);
    // The pending actions of a changed symbol or older than PendingTimeoutMs
    // dropped (the one-second tick).
    void ExpirePendingActions();
    void OnLogout() override;
    // The default price of a prefill into the price field: the price
    // list's and the price type's selections cleared, the stop type
    // selected (and the extended form asked for when it needs it), a
    // keyword evaluated with PriceAsNum.
    void PutDefaultPrice(LevelOnePricePrefill prefill);
    // The symbol's quote has an open price (the window's own price keywords
    // apply, else the pre-market ones).
    bool HasOpenPrice() const;
    bool HasPendingAction() const { return PendingHotKeyLoad || PendingHotKeyExec || PendingSymbolSend; }
    // The command id of the last hot key row the window acted on.
    WORD HotKeyId = 0;
    // What a pending action waits for: the symbol asked for, since when.
    CString PendingSymbol;
    DWORD PendingSince = 0;
    static constexpr DWORD PendingTimeoutMs = 10000;
    // The field letters were redirected from to the symbol field.
    enum class Redirected { None, Qty, Price };
    Redirected RedirectedFrom = Redirected::None;
    // Enter in the symbol field: back to that field with its text selected;
    // false (nothing done) when none is remembered. Forgets it either way.
    bool ReturnToRedirectedField();

private:
    // Sets the pending flag for `symbol` and changes the window to it (what
    // waited for another symbol is dropped).
    void WaitForSymbol(bool& pending, const CString& symbol);

public:

    // --- Menus and window handling (LevelOneMenus.cpp)
    // The base frame's layout, then the window moved onto its own rectangle
    // so that the bars and the form are laid out at once.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Menu 376 as the window's menu, or no menu.
    void ShowMenuBar(bool show);
    // The context menu at a screen point: Actions, View, System, Exit and
    // Exit All.
    void ShowContextMenu(CPoint screen);

    // --- Order attributes (LevelOneAttributes.cpp)
    // The attributes dialog for the next order; on OK the form sends.
    void OrderAttributes();

    CLevelOneForm* Form() const;
    CSwRow& Row() { return *m_row; }
    const CSwRow& Row() const { return *m_row; }
    CL1QuoteDlgBar& QuoteBar() { return m_quoteBar; }
    CL1StatusDlgBar& StatusBarL1() { return m_statusBar; }
    CGlobal& Global() const { return *m_global; }

    // --- State (see the class comment)
    // The window's section holds its size ("WindowPosSaved").
    bool SizeSaved = false;
    bool ShowStatusBar = true;
    bool DataChanged = false;
    bool SymbolSet = false;
    bool QuoteReplyReceived = false;
    bool FirstReply = true;
    bool OpenerValuesApply = false;
    int PositionQty = 0;
    CString LastStatusText;
    CString EtbAccount, EtbSymbol;   // of the last easy-to-borrow request
    bool Etb = false, Tpp = false;
    double LinkedPrice = 0;
    bool QuickOeMode = false;
    // Set when the window's start-up put the compact form up; a switch
    // from the menu or to the extended form clears it.
    bool QuickMark = false;
    // Where the window wants the cursor at start-up (the Send button's
    // centre) and where it was; the cursor moves only on a real display.
    bool CursorMoved = false;
    POINT SavedCursor{0, 0};
    POINT CursorTarget{-1, -1};
    CStringList SymbolList{10};
    // The account and base symbol the defaults last used.
    CString Account, BaseSymbol;
    // Pending actions run after the symbol's quote reply.
    bool PendingHotKeyLoad = false, PendingHotKeyExec = false, PendingSymbolSend = false;

    // Colours (COLORREF) and the last symbol box fill.
    COLORREF SideFill = 0x181818, SideText = 0xE6E6E6, SendFill = 0x2D2D2D;
    COLORREF SymbolFill = 0x181818, SymbolText = 0xE6E6E6;

    // Opening values.
    CGlobal::LevelOneOpening Opening;
    std::unique_ptr<COrderMsg> OrderToLoad;

    // Order-entry settings of the window (program-wide defaults until the
    // window's own section is read).
    bool OpenEx = false;
    bool UpdatePrice = false;
    bool PriceAsNum = true;
    CString DefAcct = _T("*"), DefDest = _T("*");
    // Set while the destinations of one multi-destination list are sent;
    // the after-send step waits for the last of them.
    bool MultiDest = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    // WM_APP+519 from a form: to the extended form, which takes the
    // destination's all-or-none.
    afx_msg LRESULT OnSwitchToExtended(WPARAM wParam, LPARAM lParam);
    // WM_APP+520: to the extended form, then the last hot key loaded again.
    afx_msg LRESULT OnSwitchAndLoadHotKey(WPARAM wParam, LPARAM lParam);
    // "Settings..." (LevelOneSettings.cpp) and "&Local Order Entry
    // Settings..." (LevelOneOeSettings.cpp).
    afx_msg void OnColumnSettings();
    afx_msg void OnLocalOeSettings();
    // Menus and window handling (LevelOneMenus.cpp).
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnTitleBar();
    afx_msg void OnQuoteBar();
    afx_msg void OnUpdateQuoteBar(CCmdUI* pCmdUI);
    afx_msg void OnStatusBarToggle();
    afx_msg void OnUpdateStatusBarToggle(CCmdUI* pCmdUI);
    afx_msg void OnRestoreDefaultColumns();
    afx_msg void OnUpdateRestoreDefaultColumns(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The right-button drag: the press point (screen), the 6 x 6 rectangle
    // a release must lie in to show the context menu, the press point's
    // offset from the window's top-left corner and the window at the press.
    CRightButtonDrag m_rightDrag;
    bool m_movingOntoItself = false;

private:
    void Subscribe();
    void ReadHighlightOptions();
    void PickInitialSymbol(bool refresh);
    void ShowStatusLine(const CString& text, COLORREF colour);
    void StatusFromLog(CBaseMsg* msg);
    void StatusFromOrder(CBaseMsg* msg);
    void StatusFromTrade(CBaseMsg* msg);
    void OnStationConfig();
    void SetMenuEntry(const CString& symbol);
    void ClosingWriteBack();
    // Both parts of the order entry settings (`closing` for each); a window
    // closed by the user leaves the first part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;

    CGlobal* m_global = nullptr;
    std::unique_ptr<CSwRow> m_row;
    CL1QuoteDlgBar m_quoteBar;
    CL1StatusDlgBar m_statusBar;
};

// The form's control of a control index (0 side ... 24 currency); null
// when the shown form has none.
CWnd* LevelOneIndexedControl(CWnd* form, int index);

// Kind 101's classes into the window class table: the Level I window
// replaces its stand-in. Called by the program before start-up.
void InstallLevelOneWindow();
