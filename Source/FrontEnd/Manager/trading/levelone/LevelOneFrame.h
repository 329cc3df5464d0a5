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

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/market/SwRow.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneDefaults.h"
#include "Platform/Gui/FormView.h"

#include <memory>

class CGeneralMsg;
class COleDataObject;
class COrderMsg;
class CPositionMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CLevelOneFrame;

// The quote bar: the row of the window's symbol.
class CL1QuoteDlgBar : public CQelDlgBar {
public:
    void SetFrame(CLevelOneFrame* frame) { m_frame = frame; }
    void Reset();
    // One second of the row's highlight counters.
    void TickHighlights();
    void OnAlertMsg(CBaseMsg* msg);
    void OnAlertText(int argument);
    void ReadColumnLayout();
    // The row drawn again from the quote row, at once.
    void RedrawRow();
    // What the row shows now.
    CString RowText() const;
    int Redraws = 0;

private:
    CLevelOneFrame* m_frame = nullptr;
};

// The status bar: the message field, the position, easy-to-borrow, tick
// pilot and messenger fields.
class CL1StatusDlgBar : public CQelDlgBar {
public:
    void SetFrame(CLevelOneFrame* frame) { m_frame = frame; }
    void Reset();
    // Shows the text in the colour (COLORREF) and repaints the field at once.
    void ShowMessage(const CString& text, COLORREF colour);
    void RefreshPosition();
    void RefreshEtb();
    void RefreshTpp();
    void RefreshMessenger();

    CString MessageText;
    COLORREF MessageColour = 0;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void SetField(UINT id, const CString& text);
    CLevelOneFrame* m_frame = nullptr;
};

// What both order forms share: the fields the frame reads and fills. The
// forms' own checks and the send are the forms' (they grow here).
class CLevelOneForm : public CFormView {
public:
    CLevelOneFrame* Frame() const;

    CString GetSymbolText() const;
    void SetSymbolText(const CString& text, bool selectAll);
    CString GetSideText() const;
    void SetSideText(const CString& text);
    CString GetQtyText() const;
    void SetQtyText(const CString& text);
    CString GetPriceText() const;
    void SetPriceText(const CString& text);
    // The order fields back to empty (side, quantity, price).
    virtual void ResetOrderFields();
    // The stop limit field of the extended form; null on the compact one.
    virtual CPriceEdit* StopLimitEdit() { return nullptr; }
    CPriceEdit& PriceEdit() { return m_price.m_combo.m_edit; }
    CRect SendButtonScreenRect() const;
    // The account and destination the form holds (its boxes come with the
    // form's lists).
    CString Account, Dest;

    CBuySellCombo m_side;
    CSkinQtyEdit m_qty;
    CSymbolCombo m_symbol;
    CPriceSpinCombo m_price;
    CQelButton m_send;

protected:
    explicit CLevelOneForm(UINT templateId) : CFormView(templateId) {}
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    afx_msg void OnSymbolEditChange();
    afx_msg void OnSideChange();
    DECLARE_MESSAGE_MAP()
};

class CLevelOneView : public CLevelOneForm {
    DECLARE_DYNCREATE(CLevelOneView)
public:
    CLevelOneView() : CLevelOneForm(219) {}

protected:
    afx_msg void OnExpanded();
    DECLARE_MESSAGE_MAP()
};

class CLevelOneViewEx : public CLevelOneForm {
    DECLARE_DYNCREATE(CLevelOneViewEx)
public:
    CLevelOneViewEx() : CLevelOneForm(218) {}
    // "&Quick": to the compact form; `QuickMark` remembers that it was asked.
    afx_msg void OnQuick();
    bool QuickMark = false;

protected:
    DECLARE_MESSAGE_MAP()
};

class CLevelOneFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CLevelOneFrame)
public:
    static constexpr int Kind = 101;
    static constexpr UINT_PTR LinkTimer = 11;

    CLevelOneFrame();
    ~CLevelOneFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // --- The frame protocol
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnTick1s() override;
    void OnGeneralText41(int value) override;
    void OnQuoteRegistration(CQuoteInfo* record) override;
    void OnAccountReply() override;
    CString GetSymbol() const override;
    CString GetWindowListText() override;
    // The caption is the document's title as UpdateTitle made it.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- The frame's operations
    void RequestQuote(const CString& symbol, bool registering, bool refresh);
    void UpdateTitle(const CString& accountText);
    void SwitchForm(CRuntimeClass* viewClass);
    void SaveWindowPos();
    // The symbol the quote record names, with its exchange; empty without one.
    CString DisplaySymbol() const;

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
    // Every list of the shown form, then the tab order.
    void FillFormLists();
    // The lists, the tab order and the side colours after a settings
    // change (the window's own settings follow with its section).
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    // The drop of a dragged record's text (what DropSymbol reads).
    bool DropSymbolText(const CString& text);

    CLevelOneForm* Form() const;
    CSwRow& Row() { return *m_row; }
    const CSwRow& Row() const { return *m_row; }
    CL1QuoteDlgBar& QuoteBar() { return m_quoteBar; }
    CL1StatusDlgBar& StatusBarL1() { return m_statusBar; }
    CGlobal& Global() const { return *m_global; }

    // --- State (see the class comment)
    bool FirstWindow = false;
    bool ShowStatusBar = true;
    bool Saving = false;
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
    int HiliteType = 0;
    bool FiniteHilite = true;
    int HiliteDuration = 3;
    CString DefAcct = _T("*"), DefDest = _T("*");

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Subscribe();
    void PickInitialSymbol(bool refresh);
    void ShowStatusLine(const CString& text, COLORREF colour);
    void StatusFromLog(CBaseMsg* msg);
    void StatusFromOrder(CBaseMsg* msg);
    void StatusFromTrade(CBaseMsg* msg);
    void OnStationConfig();
    void SaveSettingsAs(int number, bool releaseQuote);
    void SetMenuEntry(const CString& symbol);
    void ClosingWriteBack();

    CGlobal* m_global = nullptr;
    std::unique_ptr<CSwRow> m_row;
    CL1QuoteDlgBar m_quoteBar;
    CL1StatusDlgBar m_statusBar;
    bool m_showMenu = true;
};

// Kind 101's classes into the window class table: the Level I window
// replaces its stand-in. Called by the program before start-up.
void InstallLevelOneWindow();
