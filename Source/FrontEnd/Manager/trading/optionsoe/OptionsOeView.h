// The options order entry window's form (101): the contract area, the
// level 1 and Greeks bars, the order ticket and the three montage grids
// (bid 1724, ask 1725, exchange 2190). The view stacks the visible bars
// from the top and gives the rest to the grids; it picks the contract from
// the option chain of the underlying and binds the montage's rows to the
// grids' lines at each refresh. The order ticket's sending, hot keys and
// bars are hooks that do nothing here.
#pragma once

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedCbButton.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeMontage.h"
#include "FrontEnd/Manager/trading/ticket/HkButtonRecords.h"
#include "FrontEnd/Manager/trading/ticket/OoListCtrl.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CGlobal;
class COptionsOeFrame;
class CQuoteInfo;
class CQuoteRplyMsg;
class CBookRplyMsg;
class COrderMsg;
class COrderUpdateItem;
class CHotKeyRow;
class COrderUpdateMsg;
struct COrderUpdateFields;

// One grid line of a montage grid: the row it shows (none: an empty line).
class COptionsOeRow {
public:
    virtual ~COptionsOeRow() = default;
    COptionsOeBidAskRow* Row = nullptr;
};

// The bars of the form in stacking order.
enum class OptionsOeBar { Symbol, OptionsL1, UnderlyingL1, Greeks, OrderEntry, ExpandedOe, OpenOrders, Desk, HotButton };

// The settings of the window's section that are plain values (the keys'
// texts parsed locale-free; a value that does not parse keeps what it
// says). Toolkit-free.
struct COptionsOeSettings {
    static constexpr int BarCount = 10;
    // In the order of "OptionalBars": Symbol, Underlying level 1, Order
    // entry, Expanded, Level II, Hot button, Greeks, Options level 1, Desk,
    // Open orders.
    std::array<bool, BarCount> Bars{true, true, true, false, true, false, false, true, false, false};
    std::array<bool, 17> Exchanges{};
    // The level 1 fields coloured by their last change, in the order of
    // "LevelOneHilite".
    enum HiliteField { HiliteAsk, HiliteLast, HiliteBid, HiliteBidSize, HiliteAskSize, HiliteChange, HilitePctChange };
    std::array<bool, 7> LevelOneHilite{true, true, true, false, false, true, false};
    bool ToolTips = false, ShowSeconds = false, HiliteSpecEcn = false, NoChain = false, ShowHeader = false,
         ShowScroll = false;
    int AutosizeCols = 0;
    int Theme = 4;
    CString Decimal;
    int Decimals = 2;
    std::vector<CString> SpecEcns;
    // The Greeks bar's fields (0: an empty place).
    std::array<int, 7> Greeks{};
    COptionsOeSettings() { Exchanges.fill(true); }

    // "Greeks": up to seven numbers; places not given keep their values.
    void ReadGreeks(const CString& text);
    CString WriteGreeks() const;

    // "OptionalBars": ten numbers; the hot button and desk bars stay off.
    void ReadOptionalBars(const CString& text);
    CString WriteOptionalBars() const;
    // "Exchanges": seventeen numbers; a missing one is off, except EMLD and
    // MEMX (the sixteenth and seventeenth), which older sections lack.
    void ReadExchanges(const CString& text);
    CString WriteExchanges() const;
    // "Decimal": 2 to 6; below 2 (empty, "Use Global") the program's.
    void ReadDecimal(const CString& text, int programPrecision);
    // "SpecEcns": names separated by ",", each once.
    void ReadSpecEcns(const CString& text);
    CString WriteSpecEcns() const;
};
// "%d %d %d" as RGB, each part modulo 256; an empty value is black.
COLORREF ParseOptionsOeColour(const CString& text);
// Column keys: "BidCols" and "BidWidths" over a set of defaults (ids and
// widths the keys do not give keep theirs); at most `count` entries.
void ReadOptionsOeColumns(std::vector<CQelColumn>& set, const CString& ids, const CString& widths, size_t count);
CString WriteOptionsOeColumnIds(const std::vector<CQelColumn>& set);
CString WriteOptionsOeColumnWidths(const std::vector<CQelColumn>& set);
// A column of a set moved from `source` to `target` (the grid's drag); false
// when the source lies outside the set.
bool MoveOptionsOeColumn(std::vector<CQelColumn>& set, int source, int target);

class COptionsOeView : public CFormView {
    DECLARE_DYNCREATE(COptionsOeView)
public:
    enum Grid { BidGrid = 0, AskGrid = 1, ExchGrid = 2 };
    static constexpr int MontageLines = 50;

    COptionsOeView();
    ~COptionsOeView() override;

    COptionsOeFrame* Frame() const { return m_Frame; }
    CGlobal* Global() const;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    // --- Layout (OptionsOeLayout.cpp)
    void LayoutBars();
    void LayoutGrids();
    void AutoSizeColumns(bool force);
    void ApplyHeaderHeights();
    bool BarShown(OptionsOeBar bar) const;
    // The tool tips of the twenty level 1 value fields: rectangle tools
    // by control id, placed again after every layout of the bars.
    void SetupToolTips();
    void RegisterToolRects();
    void ApplyToolTips(bool on);
    // A value field's tip (the level 1 bars' texts, with the status bar).
    CString ToolTipFor(int id) const;
    static const std::array<UINT, 20>& LevelOneFields();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CToolTipCtrl m_ToolTip;
    int GridTop() const { return m_GridTop; }

    // --- Montage (OptionsOeMontageView.cpp)
    void InitMontage();
    void DetachMontageRows();
    void FreeMontageRows();
    void RefreshMontage();
    void RefreshExchGrid();
    void ApplyTheme();
    void LoadBookReply(const CBookRplyMsg& reply);
    CGridCtrl& GridOf(Grid grid);
    const std::vector<std::unique_ptr<COptionsOeRow>>& Lines(Grid grid) const { return m_Lines[grid]; }
    int ColumnIndex(Grid grid, int type) const { return m_ColumnIndex[grid][static_cast<size_t>(type)]; }
    void ApplyColumns(Grid grid);
    void CollectColumns(Grid grid);
    int ColumnType(Grid grid, int column) const;
    // Each grid's column operations by name: a set applied to the grid,
    // the grid's columns collected into a set, a type's grid column and a
    // grid column's type (-1 for none).
    void ApplyBidColumns(const std::vector<CQelColumn>& set) { ApplyColumnSet(BidGrid, set); }
    void ApplyAskColumns(const std::vector<CQelColumn>& set) { ApplyColumnSet(AskGrid, set); }
    void ApplyExchColumns(const std::vector<CQelColumn>& set) { ApplyColumnSet(ExchGrid, set); }
    void CollectBidColumns(std::vector<CQelColumn>& set) { CollectColumnSet(BidGrid, set); }
    void CollectAskColumns(std::vector<CQelColumn>& set) { CollectColumnSet(AskGrid, set); }
    void CollectExchColumns(std::vector<CQelColumn>& set) { CollectColumnSet(ExchGrid, set); }
    int GetBidColumnIndex(int type) const { return ColumnIndexOfType(BidGrid, type); }
    int GetAskColumnIndex(int type) const { return ColumnIndexOfType(AskGrid, type); }
    int GetExchColumnIndex(int type) const { return ColumnIndexOfType(ExchGrid, type); }
    int GetBidColumnType(int column) const { return ColumnType(BidGrid, column); }
    int GetAskColumnType(int column) const { return ColumnType(AskGrid, column); }
    int GetExchColumnType(int column) const { return ColumnType(ExchGrid, column); }
    void ApplyColumnSet(Grid grid, const std::vector<CQelColumn>& set);
    void CollectColumnSet(Grid grid, std::vector<CQelColumn>& set);
    int ColumnIndexOfType(Grid grid, int type) const;
    // The montage's broker names again (new broker codes).
    void RefreshBrokerNames();
    // The trader's own orders in the montage: a manager station (Manager
    // always is one) shows none, so both return at once.
    void OnOwnOrderUpdate(const COrderUpdateFields& update, const COrderUpdateItem* order);
    void LoadOwnOrders();
    void OnColumnMoved(Grid grid, int source, int target);
    int PricePrecision() const { return Settings.Decimals; }

    // --- Contract selection (OptionsOeContractView.cpp)
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void ApplyUnderlyingText(CString text);
    void ChangeUnderlying(CString underlying, bool force, bool link);
    void EnterContractSymbol(CString contract);
    void SelectContract();
    bool FillStrikes();
    int FindNearestStrike();
    void RestoreContract();
    void RequestContractAgain();
    void ClearChainLists();
    void ClearQuoteFields();
    void UpdateContractColors();
    // The contract and its underlying dragged as a drag and drop record
    // (symbol list: the contract as "SYM.O", account list: the underlying);
    // nothing while either is empty.
    void DragContract();
    void OnContractLoaded();
    bool ContractInSync() const;
    void ResetQuoteRows();
    CString ControlText(UINT id) const;
    // The cache's quote record of a key ("SYM@x"); none when not cached.
    CQuoteInfo* CachedRecord(const CString& key) const;

    // --- Settings (OptionsOeSettings.cpp)
    void InitControls();
    void LoadSettings();
    void SaveSettings(bool closing);
    void OnSaveCurrentAsDefault();
    void LoadGridFont(const CString& section, const CString& file);
    // The grids' font from a description (the header row without italics).
    void ApplyGridFont(const LOGFONT& font);
    // The decimals of the "Decimal" text and the scale factors.
    void ApplyDecimals();
    // The hot button slots ("HkButtons", "HkButtonRows"), kept as read.
    void LoadHotButtons(const CString& file);
    void SaveHotButtons(const CString& file);
    // A manager station makes no hot buttons: nothing to build.
    void BuildHotButtons();
    HkButtonEntries m_HkButtons{};
    int m_HkButtonRows = 1;
    // "Settings..." (32821): the General and Level II pages on copies; OK
    // applies them (OptionsOeSettingsSheet.cpp).
    void OnSettings();
    // The underlying's quote and the contract's montage let go (the
    // contract returned), and asked for again after a change of columns
    // or settings.
    CString ReleaseMontageData();
    void RequestMontageAgain(const CString& contract);
    std::unique_ptr<CFont> m_GridFont;
    LOGFONT m_GridLogFont{};
    // The view's own copies of its dialog font, made once the controls are
    // set up; the level 1 bars paint with the first.
    std::unique_ptr<CFont> m_ViewFonts[2];

    // --- The order form (OptionsOeTicket.cpp)
    void ClearForm(bool applyDefaults);
    // The Clear button (and the frame's Clear command): by ClearAction the
    // contract or the order fields, then the focus to the underlying box.
    afx_msg void OnClearClicked();
    CString GetDefaultDestination() const;
    CString GetDefaultAccount(const CString& dest) const;
    int GetDefaultQuantity() const;
    void SetDefaultQuantity();
    void SetDefaultPrice();
    void SelectDefaultCurrency(const CString& dest);
    void SetDefaultDisplayQty(const CString& dest);
    void SetDisplayQty(int quantity);
    CString GetDefaultOpenClose(const CString& side) const;
    void UpdateOpenCloseState();
    void ApplyDestinationDefaults(CString dest);
    void OnAccountChanged();
    // The defaults after a contract, link or destination change.
    void ApplyOrderFormDefaults(const CString& dest) { ApplyDestinationDefaults(dest); }
    void SetSide(const CString& side);
    CString GetHighlightedSide() const;
    CString Side() const { return GetHighlightedSide(); }
    void SendHighlightedSide();
    void SetBuyHighlight(bool on);
    void SetSellHighlight(bool on);
    void UpdateSideColors();
    // The side box's change: its colours, then the O/C list.
    void OnSideChanged();
    void SendWithSide(const CString& side) { SendOrder(side); }
    void ResetOrderQuantity();
    // A montage click: `bid` for the bid grid; `column` the clicked one.
    void SelectMontageRow(COptionsOeBidAskRow* row);
    void FillFromMontageRow(COptionsOeBidAskRow* row, bool bid, int column);
    void FillFromExchangeRow(COptionsOeBidAskRow* row, int column);
    CString GetDestinationForExchange(const CString& exchange) const;
    // A left press on the bid or ask grid, and on the exchange grid.
    void OnMontageLButtonDown(Grid grid, CPoint point);
    void OnExchangeGridLButtonDown(CPoint point);
    // --- The right button and the context menu (OptionsOeMouse.cpp)
    // The montage row of a grid's line under the point; none on the header.
    COptionsOeBidAskRow* GetMontageRowAt(Grid grid, CPoint point);
    // A right press, move or release on the view or a grid; true when taken.
    bool OnRightButton(const MSG& msg);
    void ShowMontageMenu(CPoint screen);
    void RepaintMontage();
    void OnHighlight();
    void OnRemoveHighlight();
    void OnResizeColumns();
    COptionsOeBidAskRow* m_RightRow = nullptr;
    // The symbol history pop-up (button 1013): opened only 250 ms after it
    // last closed by losing activation.
    void OnHistoryButton();
    class COoeHistoryDlg* m_HistoryPopup = nullptr;
    ULONGLONG m_HistoryClosedAt = 0;
    CHeaderFrameDrag m_RightDrag;
    void FillFromDeskOrder();
    // A dropped text: a desk order record ("_QEL~...", nine fields) or a
    // symbol; false when it was not taken.
    bool DropText(const CString& text);
    // A dropped drag and drop record: the window switches to its underlying
    // or option contract; false when it names none.
    bool DropSymbol(const CString& text);
    // The desk order of that number into the desk list and the form.
    void AddDeskOrder(int number);
    // The window opened for a desk order: the price field takes the focus
    // from the underlying, the Desk bar shows and selects the order.
    void OpenForDeskOrder(int number);
    // The desk order of that number becomes the frame's: the form is filled
    // now, or when the window has switched to its contract.
    void UseDeskOrder(int number);
    // An order update of a listed desk order: its entry rebuilt, or removed
    // once nothing is left open (a chosen one then lets the contract go).
    void OnDeskOrderUpdate(const COrderUpdateMsg& update, const COrderUpdateItem* record);
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    COleDropTarget m_DropTarget;
    int GetDeskOrderQuantity() const;
    void SetDeskOrderQuantity();
    void SendOrder(const CString& side);
    bool SendOneOrder(const CString& side);
    bool ValidateForm(const CString& side);
    bool ValidateHotKeyOrder(COrderMsg* order);
    // While the desk bar is shown an order is a child of the chosen desk
    // order of its symbol and side; false (after the warning) otherwise.
    bool ApplyDeskOrderRules(COrderMsg& order);
    // After a send: the `AfterAction` step (not while the desk bar is
    // shown), then the focus by `AfterFocus`.
    void RunAfterSendAction();
    bool ShowFormError(const CString& text, CWnd* focus);
    // The order attributes dialog, then the order of the side it returns
    // with its one-shot attributes; they are cleared after every run.
    void OpenOrderAttributes();
    std::function<INT_PTR(class COptOrderAttribDlg& dialog)> RunAttributesDialog;
    // "Greeks Bar Setup..." (33265): the fields and their order, then the
    // bar laid out and refreshed.
    void OnGreeksSetup();
    std::function<INT_PTR(class COoeGreekBarDlg& dialog)> RunGreeksDialog;
    // The destination the order goes to: the list entry while a list is
    // being sent, else the box's text.
    CString OrderDestination() const;

    // --- The lists of the form (OptionsOeLists.cpp)
    void FillAccountCombo();
    void FillDestinationCombo();
    void FillSwipeListCombo();
    void FillPriceChoiceCombo();
    void FillPriceTypeCombo();
    void FillTifCombo();
    void RefillLists();
    // The currency list by the station's grant (its selection cleared
    // without it).
    void EnableCurrencyList();
    // The program-wide values the form follows: the underlying's
    // completion, the quantity's smallest step, the option price steps.
    void ApplyProgramValues();
    int m_OptQtyInc = 1;
    int m_QtyInc = 100;
    double m_OptPriceSteps[4] = {0.05, 0, 0, 0};

    // --- The level 1 and Greeks bars (OptionsOeBars.cpp)
    void RefreshLevelOneBars();
    void RefreshLevelOneBar(int bar);
    // The tick arrows of both level 1 bars from their last directions,
    // repainted.
    void RefreshTickImages();
    void ShowTickArrow(int bar);
    void RefreshGreeksBar(bool positionOnly = false);
    void LayoutGreeksBar();
    // Empties the texts both level 1 bars paint.
    void ClearLevelOneTexts();
    void ResetLevelOneColours();
    void PaintBars();
    bool HotKeyPending() const { return m_PendingHotKey.RowId != 0; }
    // A hot key row waiting for its contract's data: its row and action,
    // cancelled by a contract change, another hot key or the time-out.
    struct PendingHotKey {
        enum { Load = 1, Send = 2 };
        int RowId = 0;
        int Action = 0;
        CString Contract;
        ULONGLONG Deadline = 0;
    };
    void CancelPendingHotKey(const CString& reason);
    // --- Hot keys (OptionsOeHotKeys.cpp)
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSendHotKey(int id);
    void OnLoadHotKey(int id);
    void RunHotKey(int id, int action);
    // A special hot key's action (the row's action code) on the window's
    // contract: the cancels with 'O', attributes, link, focus, quantity,
    // price and destination steps, aggregation, the frame's commands.
    void RunSpecialHotKey(int code);
    // The cancels of the window's contract (instrument 'O'): all, all
    // buys, all sells (codes 22 and 66, 23, 24), the best orders, the best
    // buys, the best sells and shorts (54, 55, 56); each asks first when
    // MultiCxlConfirm is on.
    void CancelAllForSymbol(int code = 22);
    void CancelAllBuysForSymbol();
    void CancelAllSellsForSymbol();
    void CancelBestForSymbol();
    void CancelBestBuysForSymbol();
    void CancelBestSellsForSymbol();
    // The waiting hot key of that contract, once its data came.
    void RunPendingHotKey(const CString& contract);
    CString GetHotKeyDestination(const CHotKeyRow& row) const;
    void SendHotKeyOrders(int id);
    bool FillHotKeyOrder(CHotKeyRow& row, const CString& destOverride, COrderMsg& order);
    bool SendHotKeyOrder(CHotKeyRow& row, const CString& destOverride);
    void LoadHotKeyOrder(int id);
    PendingHotKey m_PendingHotKey;

    // One text field of a bar: its text and colours as last set.
    struct BarField {
        CString Text;
        COLORREF Back = 0x2D2D2D, Fore = 0xE6E6E6;
    };
    BarField& Field(UINT id);
    std::map<UINT, BarField> m_BarFields;
    const BarField* FindField(UINT id) const;
    // The Greeks bar's field of a control, null for any other control.
    const BarField* GreekField(UINT id) const;
    // The remembered sizes and tick drawn, per bar (0 contract, 1 underlying).
    int m_LastBidSize[2] = {}, m_LastAskSize[2] = {};
    int m_BidSizeChange[2] = {}, m_AskSizeChange[2] = {};
    char m_TickDrawn[2] = {'?', '?'};
    char m_TickDirection[2] = {'?', '?'};

    // Ticket state.
    bool m_BuyHilite = false, m_SellHilite = false;
    bool m_SendInProgress = false;
    CString m_SendDest;
    bool m_Sending = false;
    COLORREF m_SideBack = 0x181818, m_SideText2 = 0xE6E6E6;
    struct DeskDetail {
        CString Account, Tif, Price, Dest;
        BYTE Flag = 0;
    };
    std::map<int, DeskDetail> m_DeskDetails;
    // How many orders the form sent (after the check), for the status.
    int m_OrdersSent = 0;

    // Controls.
    CSymbolCombo m_Underlying;
    CQelCombo m_Expiration, m_Strike, m_CallPut, m_OpenClose, m_Swipe, m_Desk;
    CQelEdit m_SymbolField;
    CQelListBox m_History;
    CBuySellCombo m_SideCombo;
    CTypeCombo m_PriceType;
    CDestCombo m_Dest;
    CAcctCombo m_Account, m_Clearing;
    CTifCombo m_Tif;
    CCurrencyCombo m_Currency;
    CQtyCombo m_DisplayQty;
    CSkinQtyEdit m_Qty;
    // "Stp Lmt Px:", the stop price of a stop limit order; its spin steps it.
    CPriceEdit m_StopPrice;
    CQelSpinButtonCtrl m_QtySpin, m_StopLimitSpin;
    // The open orders bar's list (it receives no rows at a manager station).
    COoListCtrl m_OpenOrders;
    CQelButton m_Buy, m_Sell, m_HkButton;
    // The symbol history's button, drawn as a combo box's drop button.
    CThemedCbButton m_HistoryButton;
    CPriceSpinCombo m_Price;
    CGridCtrl m_Grids[3];
    // The level 1 bars' vertical labels: the options bar's, the underlying's.
    CBitmap m_LabelBitmaps[2];

    COptionsOeSettings Settings;
    // Bars by OptionsOeBar, and the montage grids (Level II bar).
    std::array<bool, 9> m_Bars{};
    bool m_Level2Bar = true;
    bool m_BackPainted = true;
    bool m_AutosizePending = false;
    bool m_LinkFlag = true;
    bool m_ReplySeen = false;
    bool m_SettingsLoaded = false;
    int m_TickMultiplier = 100;
    int m_TickFactor = 100;
    CRect m_BuyRect, m_SellRect;
    CString m_DefAcct = L"*", m_DefDest = L"*";
    COLORREF m_CustomColours[6] = {};
    COLORREF m_CustomText = 0;
    COLORREF m_ThemeColours[9][7] = {};
    COLORREF m_SpecEcnBack = 0xFF0000, m_SpecEcnText = 0xFFFFFF;
    std::vector<CQelColumn> m_Columns[3];
    // The chain of the underlying: one cached option record per contract
    // (copies the view owns), the reply's records in reverse order.
    std::vector<std::unique_ptr<CQuoteInfo>> m_Chain;
    CSwRow m_UnderlyingRow, m_ContractRow;
    // The contract controls' colours: in sync, or pending.
    COLORREF m_ContractBack = 0x181818, m_ContractText = 0xE6E6E6;
    int m_ContractColourChanges = 0;
    int m_FirstColumn[3] = {-1, -1, -1}, m_LastColumn[3] = {-1, -1, -1};

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnUnderlyingKillFocus();
    afx_msg void OnUnderlyingSelEndOk();
    afx_msg void OnExpirationChosen();
    afx_msg void OnStrikeChosen();
    afx_msg void OnBarCommand(UINT id);
    afx_msg void OnUpdateBarCommand(CCmdUI* pCmdUI);
    afx_msg void OnColumnHeaders();
    afx_msg void OnUpdateColumnHeaders(CCmdUI* pCmdUI);
    afx_msg void OnScrollBarCmd();
    afx_msg void OnUpdateScrollBarCmd(CCmdUI* pCmdUI);
    afx_msg void OnToolTipsCmd();
    afx_msg void OnUpdateToolTipsCmd(CCmdUI* pCmdUI);
    afx_msg void OnSaveAsDefaultCmd();
    afx_msg LRESULT OnGridColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScroll(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateContractControls(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHistoryButton(CCmdUI* pCmdUI);
    afx_msg void OnMontageClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMontageDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    // A press on the underlying box (which passes clicks on while it is
    // disabled) drags the contract.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnBuyClicked();
    afx_msg void OnSellClicked();
    afx_msg void OnSendClicked();
    afx_msg void OnAccountSelChange();
    afx_msg void OnDestSelChange();
    afx_msg void OnSideSelChange();
    afx_msg void OnDeskSelChange();
    afx_msg void OnSideOrOpenCloseChosen();
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateStopLimit(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePriceType(CCmdUI* pCmdUI);
    afx_msg void OnPaint();
    afx_msg void OnUpdateHighlight(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveHighlight(CCmdUI* pCmdUI);
    afx_msg void OnUpdateResizeColumns(CCmdUI* pCmdUI);
    afx_msg void OnUpdateQuickChange(CCmdUI* pCmdUI);
    // The open orders list's menu (385: Cancel, Quick Change..., History),
    // whose commands act on the list's top row: with no rows (a manager
    // station lists none) they stay disabled.
    afx_msg void OnOpenOrdersRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateOpenOrderCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHotButtonCommand(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void AddGridLine(Grid grid);
    void AddBidGridLine() { AddGridLine(BidGrid); }
    void AddAskGridLine() { AddGridLine(AskGrid); }
    void AddExchGridLine() { AddGridLine(ExchGrid); }
    void BindLines(Grid grid, const COptionsOeMontage::RowList& rows);
    void UpdateColumnRanges();
    void AdoptUnderlying(const CString& underlying);
    COptionsOeFrame* m_Frame = nullptr;
    CBrush m_ContractBrush, m_BackBrush, m_SideBrush, m_GreekBrush;
    COLORREF m_GreekBack = 0;
    int m_GridTop = 0;
    std::vector<std::unique_ptr<COptionsOeRow>> m_Lines[3];
    std::array<std::array<int, 7>, 3> m_ColumnIndex{};
};
