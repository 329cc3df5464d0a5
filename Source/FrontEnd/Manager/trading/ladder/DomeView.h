// The futures ladder's view: form 119 with the price ladder (grid 1290, one
// row per price, highest on top, depth beside the prices) or, in the book
// layout, the bid and ask grids (1688, 1689). It owns the rows, the depth
// levels, the row maps and the grid lines; it keeps a pointer to the data
// cache's quote record of its symbol, dropped at every symbol change and
// login, and never frees it. Pushed data only changes the levels; the
// frame's refresh tick lays them onto the rows and repaints once.
#pragma once

#include "FrontEnd/Manager/core/app/mainframe/HkButtonBarDlg.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/ComboTree.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomeDepth.h"
#include "FrontEnd/Manager/trading/ladder/DomePrices.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CDomeFrame;
class CGlobal;
class CQuoteInfo;
class CQuoteItem;
class CQuoteMsg;
class CQuoteRplyMsg;
class CBookRplyMsg;
class CBookUpdateMsg;
class CBookItem;
class COrderUpdateItem;
class CPositionItemEx;
class COrderMsg;
class CDomeChangeDlg;
class CHotKeyRow;

class CDomeView : public CFormView {
    DECLARE_DYNCREATE(CDomeView)
public:
    static constexpr int LadderKinds = 7; // 0 BidTot, 1 Bid, 2 Price, 3 Ask, 4 AskTot, 5 Open, 6 Last
    static constexpr int BookKinds = 5;   // 0 Price, 1 Size, 2 Total, 3 Code, 4 Broker Name
    enum LadderKind { KindBidTot, KindBid, KindPrice, KindAsk, KindAskTot, KindOpen, KindLast };
    enum BookKind { BookKindPrice, BookKindSize, BookKindTotal, BookKindCode, BookKindBrokerName };
    using ColumnArray = CArray<CQelColumn, const CQelColumn&>;

    CDomeView();
    ~CDomeView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

    // --- Symbol box and view commands (DomeCommands.cpp)
    // The box dark while it shows the ladder's symbol, blue while another
    // is being typed.
    void ShowSymbolState();
    // The depth grids' header rows (and, with `ladder`, the ladder's) by
    // the ShowHeader option.
    void SizeHeaderRows(bool ladder);
    // A drop's text: the first symbol of a drag record switches the ladder.
    bool DropSymbolText(const CString& text);
    // The ladder columns' kinds in grid order after a column drag from
    // `from` to `to`.
    static std::vector<int> MovedColumnOrder(std::vector<int> kinds, int from, int to);
    COLORREF m_BackColour = 0x181818, m_TextColour = 0xE6E6E6;
    CBrush m_BackBrush;
    COleDropTarget m_DropTarget;

    // --- Price rows (DomeRows.cpp)
    int InsertPriceRow(double price, int position);
    int InsertPriceKeyRow(DomePrice key, int position);
    int PriceToRow(DomePrice price) const;
    DomePrice RowPrice(int row) const;
    void RebuildRowMap();
    void SortLadderRows();
    void CentreLadder();
    void RebuildLadder();
    void AddFirstPriceRow();
    void OnScrollUp();
    void OnScrollDown();
    void ExtendLadderDown();
    void UpdateLadderScrollRange();
    void InvalidateLadder();
    // Rows that fit the ladder grid's height (at least 1).
    int VisibleRowCount() const;
    DomePrice StepKey() const { return DomePriceKey(m_PriceStep, m_PriceDecimals); }
    DomePrice PriceKey(double price) const { return DomePriceKey(price, m_PriceDecimals); }

    // --- Depth levels (DomeRows.cpp)
    void RebuildLevelRows();
    void ClearLevels();
    // The level 1 reply's symbol in the symbol box, at the top of its
    // history (selected when the box has the focus), and the box's colours.
    void ShowLoadedSymbol(const CString& symbol);
    // A quote without a bid or ask takes the best one of the depth.
    void FillQuoteFromBook();
    // Before a depth snapshot: the rows to the pool and the lines emptied,
    // or the grids made anew when they grew past their lines.
    void ResetDepthForSnapshot();
    // Every row of both sides to the pool and the maps emptied (with `all`,
    // the pool too).
    void ClearDepth(bool all);
    // Every grid line of both grids points at no row.
    void DetachDepthRows();
    // The bid and ask levels of one snapshot item, at its depth index.
    void SetSnapshotLevel(const CQuoteItem& item);
    void OnQuoteUpdate(const CQuoteMsg& msg);
    void OnQuoteReply(const CQuoteRplyMsg& reply, bool asUpdate);
    void OnBookReply(const CBookRplyMsg& reply);
    void OnBookUpdate(const CBookUpdateMsg& update);
    // The ladder row of a best level's mid price, rounded down to the step.
    int MidPriceRow() const;
    const CDomeInfo* FindBestBidLevel() const;
    const CDomeInfo* FindBestAskLevel() const;
    // The level a ladder row shows, or none.
    const CDomeInfo* BidLevelOfRow(int row) const;
    const CDomeInfo* AskLevelOfRow(int row) const;

    // --- Columns (DomeRows.cpp)
    void SetupLadderColumns(const ColumnArray& columns);
    void SetupBookColumns(const ColumnArray& bid, const ColumnArray& ask);
    void GetLadderColumns(ColumnArray& columns) const;
    void GetBidColumns(ColumnArray& columns) const;
    void GetAskColumns(ColumnArray& columns) const;
    void ResetColumnPositions();
    int LadderColumnKind(int col) const;
    int BidColumnKind(int col) const;
    int AskColumnKind(int col) const;
    int LadderColumnPos(int kind) const;
    int BidColumnPos(int kind) const;
    int AskColumnPos(int kind) const;

    // --- Settings (DomeSettings.cpp)
    void LoadSettings(bool fromIni, unsigned changeMask);
    void SaveSettings(bool toTemplate);
    void ApplyTheme();
    // The Skin colours on the grids: the ladder's background, normal cells
    // and lines in both directions; the book grids' lines by ShowGrid.
    void ApplyGridSkin();
    CString SettingsFile() const;
    void LoadGridFont(const CString& section, const CString& file);
    std::unique_ptr<CFont> m_Font;
    LOGFONT m_FontLog{}, m_HeaderLogFont{};

    // --- Contract tree (DomeTree.cpp)
    void BuildContractTree();
    bool AddContractItems(HTREEITEM rootItem, const CString& rootSymbol, const CString& market,
                          const CString& category, const CString& company);
    // The label that sorts by year and month: a sort key, then the month,
    // ", 20", the year and the contract in brackets; empty for a contract
    // too short for its form.
    static CString MakeContractLabel(const CString& contract, int baseLength, const CString& year);
    void StripContractSortKeys(HTREEITEM rootItem);
    void OnContractPicked();
    CString LookupTreePath(const CString& symbol) const;
    // The contract symbol a contract item carries as its item data (empty
    // for a market, category or product item).
    CString ContractSymbolOf(HTREEITEM item) const;
    // A tree path as the tree's edit shows it: " - " between the levels,
    // "&" doubled.
    static CString TreePathText(CString path);

    // --- Depth rows of the book layout (DomeRows.cpp)
    static constexpr int DepthLines = 50;
    // Empties both grids (with `all` every list and map too) and prepares
    // the grid lines of each side.
    void ResetDepthGrids(bool all);
    // Points the grid lines at the rows, colours the rows by level and
    // repaints both grids.
    void RefreshDepthGrids();
    // The same without the column sizing and the repaint.
    void PairDepthRows();
    // One side's lines onto its rows (or, aggregated, its aggregated rows).
    void PairBidRows();
    void PairAskRows();
    void PairSideRows(bool bid);
    int SumDepthSizes(int depthIndex, bool bidSide) const;
    // Sizes the book grids' columns to their rows' texts (only with `force`
    // or the AutosizeCols option).
    void AutoSizeBookColumns(bool force);
    void OnL2QuoteBid(const CQuoteMsg& quote);
    void OnL2QuoteAsk(const CQuoteMsg& quote);
    // A level of a quote snapshot.
    void AddQuoteBidRow(const CQuoteItem& item);
    void AddQuoteAskRow(const CQuoteItem& item);
    // --- Own orders (DomeOrders.cpp)
    // 'A' adds, 'C' moves and 'D' removes one cached order of the symbol.
    void TrackOwnOrder(char action, const COrderUpdateItem* order);
    void ForgetOwnOrder(int recordId);
    void ReloadOwnOrders();
    void ClearOwnOrders();
    // A row for every own order priced inside the ladder.
    void AddOwnOrderRows();
    // The record ids the Open cell of a row stands for.
    std::vector<int> OwnOrdersOfRow(int row, bool withUnpriced) const;
    CDomeMineText MineCellText(int row) const;
    // Where an own order stands: at its ladder price (stop, else limit, else
    // for market to limit the quote's side), with the orders without a
    // price, or nowhere (a market to limit order without a quote price).
    enum class OwnOrderPlace { Priced, Unpriced, Nowhere };
    OwnOrderPlace OwnOrderKey(const COrderUpdateItem& order, DomePrice& key) const;
    static bool IsWorkingOrder(const COrderUpdateItem& order);
    const COrderUpdateItem* FindOwnOrder(int recordId) const;
    std::map<int, DomePrice> m_OwnOrderPrice;         // record id -> price key
    std::map<DomePrice, std::set<int>> m_OwnOrdersAt; // price key -> record ids
    std::set<int> m_BuyOrders, m_SellOrders;          // without a price

    // --- Clicks on the ladder (DomeClicks.cpp)
    // A release after a press: the same cell trades, cancels or recentres;
    // true when an order or a cancel went.
    bool ClickLadderCell(const CCellID& press, const CCellID& release);
    // Cancels the working orders of a row's Open cell; how many were
    // handed to the submit routine.
    int CancelCellOrders(int row);
    bool CancelOrder(const COrderUpdateItem& order);
    CString RowPriceText(int row) const;
    // The symbol-wide cancels through the data cache, each asked first
    // while MultiCxlConfirm is on; `which` indexes them in this order.
    bool CancelSymbolOrders(int which);
    afx_msg void CancelAllOrders();
    afx_msg void CancelAllBuys();
    afx_msg void CancelAllSells();
    void CancelAllShorts();
    void CancelAllSellsAndShorts();
    void CancelAllBest();
    void CancelBestBuys();
    void CancelBestSells();

    // --- Mouse on the grids, the frame drag and the menus (DomeMouse.cpp)
    // The cursor resources a click would show.
    static constexpr UINT BuyCursor = 823, SellCursor = 322, CancelCursor = 320, MoveCursor = 834;
    // Routing of the view's commands: the hot key ranges, the two account
    // choosers kept in step, the grids' raw mouse commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A raw mouse command (512 move, 513 left press, 516 right press) of
    // the ladder grid or a book grid; the point is the grid's client point.
    void OnGridMouse(UINT gridId, UINT message, CPoint point);
    // The cursor a click on `cell` would give: the resource id above, or
    // the arrow (0) or up-down arrow (1); -1 leaves the cursor as it is.
    int ClickCursorFor(const CCellID& cell, bool buttonHeld, bool overPressCell) const;
    void UpdateClickCursor(const CCellID& cell);
    // Ends a drag of Open cells; true when there was one (Escape eaten).
    bool CancelDragOnEscape();
    // The frame follows the mouse while the right button holds it.
    void BeginFrameDrag(CWnd& capture, CPoint screen);
    void MoveFrameDrag(CPoint screen);
    // Ends the drag; true when the mouse stayed inside the start box.
    bool EndFrameDrag(CPoint screen);
    afx_msg void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The price menu of a ladder row: true when it opened.
    bool ShowPriceMenu(int row, int col, CPoint screen);
    // The price menu's six texts for a click in a bid column or elsewhere.
    static void PriceMenuTexts(bool bidColumn, const CString& price, CString (&texts)[6]);
    void ShowWindowMenu(CPoint screen);
    afx_msg void OnTakeAtPrice();
    afx_msg void OnTakeStopAtPrice();
    afx_msg void OnTakeAtMarket();
    afx_msg void OnJoinAtPrice();
    afx_msg void OnJoinStopAtPrice();
    afx_msg void OnJoinAtMarket();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnStopLimitSpin(NMHDR* pNMHDR, LRESULT* pResult);
    // The ask grid's vertical scrolls, mirrored on the bid grid.
    afx_msg LRESULT OnDepthScroll(WPARAM wParam, LPARAM lParam);
    bool m_MenuTakeIsBuy = true;
    CString m_MenuPriceText;
    bool m_FrameDragging = false;
    CRect m_DragStartBox, m_DragFrameRect;
    int m_DragOffsetX = 0, m_DragOffsetY = 0;
    CWnd* m_DragCapture = nullptr; // the grid or the view holding the mouse
    int m_ClickCursor = -1;        // the last cursor shown, as ClickCursorFor gives it
    bool m_BackPainted = false;

    // --- Hot keys (DomeHotKeys.cpp)
    void OnLoadHotKey(int id);
    void OnSendHotKey(int id);
    const CHotKeyRow* StartHotKey(int id, bool& pending, bool waitForEmpty);
    void RunSpecialHotKey();
    void LoadHotKeyIntoBar();
    void SendHotKeyOrder();
    bool ValidateHotKeyOrder(const COrderMsg& order);
    // After the new symbol's depth reply (or its level 1 reply when the
    // station has no depth for it): the waiting load or send; false when
    // none waited.
    bool RunPendingHotKey();
    // A wait for a symbol switch ends when the switch failed or after
    // PendingLimitMs; true when it was dropped.
    bool DropStalePendingHotKey();
    static constexpr unsigned PendingLimitMs = 10000;
    int m_HotKeyId = 0;
    bool m_PendingHotKeyLoad = false, m_PendingHotKeySend = false;
    unsigned m_PendingSince = 0;
    bool m_AggregateChanged = false;

    // --- Hot key buttons (DomeHkButtons.cpp)
    void ClearHkButtons();
    void LoadHkButtons(const CString& file);
    // Into `section`: the frame's, or the template a layout mirrors into.
    void SaveHkButtons(const CString& file, const CString& section);
    // The records of an "HkButtons" text, at most twelve.
    static void ParseHkButtons(const CString& text, CHkButton (&records)[24]);
    static CString FormatHkButtons(const CHkButton (&records)[24]);
    void LayoutHkButtons();
    void OnHotKeyButton(int id);
    // Buttons HK1 to HK12 run the hot key of their record.
    afx_msg void OnHkButton1() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[0].Id)); }
    afx_msg void OnHkButton2() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[1].Id)); }
    afx_msg void OnHkButton3() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[2].Id)); }
    afx_msg void OnHkButton4() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[3].Id)); }
    afx_msg void OnHkButton5() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[4].Id)); }
    afx_msg void OnHkButton6() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[5].Id)); }
    afx_msg void OnHkButton7() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[6].Id)); }
    afx_msg void OnHkButton8() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[7].Id)); }
    afx_msg void OnHkButton9() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[8].Id)); }
    afx_msg void OnHkButton10() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[9].Id)); }
    afx_msg void OnHkButton11() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[10].Id)); }
    afx_msg void OnHkButton12() { OnHotKeyButton(static_cast<int>(m_HkButtonInfo[11].Id)); }
    afx_msg void OnHkButtonSetup();
    afx_msg void OnUpdateHkButtonSetup(CCmdUI* pCmdUI);
    // The program's manager-source flag (orders without a source go as
    // "M"): the ladder then tracks no own orders and shows no hot key
    // buttons.
    static bool ManagerSource();

    // --- Settings dialog (DomeSettingsDlg.cpp)
    // Runs "Futures Order Entry Settings" on the view's values and, after
    // OK, takes them back and rebuilds the grids, the bar and the theme.
    afx_msg void OnSettings();
    CHkButton m_HkButtonInfo[24];
    CQelButton* m_HkButtons[12] = {};

    // --- Changes, Cover Pos and the confirmation (DomeChanges.cpp)
    bool HasChangeRight() const;
    // The focus cell's row when it is an Open cell with orders, else -1.
    int FocusOpenRow() const;
    const COrderUpdateItem* FindFirstWorkingOrder(int row) const;
    // A change record from the order: one order's quantity, its leaves,
    // its price, type and stop limit, as the dialog opens with them.
    void FillChangeRecord(CDomeChangeDlg& change, const COrderUpdateItem& order, int orders) const;
    afx_msg void OnChangeOrders();
    afx_msg void OnCancelOrders();
    afx_msg void OnUpdateChangeOrders(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCancelOrders(CCmdUI* pCmdUI);
    // The source row's orders to the target row's price; how many went.
    int MoveCellOrders(int targetRow, int sourceRow);
    int ChangeCellOrders(int row, CDomeChangeDlg& change);
    bool ChangeOrder(const COrderUpdateItem& order, CDomeChangeDlg& change);
    // The cancel/replace of one order by the change record.
    void BuildChangeOrder(const COrderUpdateItem& order, CDomeChangeDlg& change, COrderMsg& replace) const;
    afx_msg void OnCoverPos();
    // "Order Confirmation": true when the order may go (its side may have
    // been reversed).
    bool ConfirmClickOrder(COrderMsg& order);

    // --- Book entries (DomeBook.cpp)
    void AddBookEntry(const CBookItem& item, const CBookRplyMsg& reply);
    // Levels of a Brazilian contract from its aggregated book rows.
    void ConvertBookToLevels();
    // The broker names of the rows again (after the broker codes changed).
    void RefreshDepthKeys();
    // The price of the depth row under `point` into the price box; false
    // for a line without a row.
    bool TakeDepthRowPrice(CGridCtrl& grid, bool bid, CPoint point);
    bool IsBrazilContract() const;
    bool m_Aggregate = false;
    // Each side keeps its display rows (m_Rows), free rows (m_FreeRows),
    // aggregated rows (m_AggRows), rows by key text and sizes by depth index.
    CDomeDepthSide m_BidDepth{true}, m_AskDepth{false};
    std::vector<CL2Row> m_BidGridLines, m_AskGridLines;

    // --- Header labels (DomeRows.cpp)
    void UpdateHeaderLabels();
    // The labels by their place in BboHilite (the settings dialog's check
    // boxes and the "BboHilite" key): ask size, ask, last, bid, bid size.
    enum HeaderLabel { AskSizeLabel, AskLabel, LastLabel, BidLabel, BidSizeLabel };
    static constexpr UINT HeaderLabelIds[5] = {1500, 1025, 1499, 1024, 1502};
    static constexpr COLORREF DefaultLabelBack = 0x2D2D2D;
    // The view's background, and the position bar's fields on it.
    static constexpr COLORREF PosBarBack = 0x2D2D2D;
    void ColourLastLabel();
    void ColourBidLabel();
    void ColourAskLabel();
    void ColourBidSizeLabel(int change);
    void ColourAskSizeLabel(int change);
    void ColourHeaderLabels();
    // The default colours for every label whose highlight is off.
    void ResetHeaderColours();
    // The labels' windows stay hidden in both layouts: each keeps its text
    // and colours, and its skin border paints it into the view at its
    // place after every colouring, so that the grids cover it where they
    // lie over it.
    void HideHeaderLabels();
    // Bound to HeaderLabelIds, in that order.
    CQelStatic m_HeaderLabel[5];
    // The quote record's exchange grants: both flags follow it.
    void TakeQuoteAccess();
    bool IsPriceLadder() const { return m_PriceLadderMode; }
    static CGlobal* Global();

    // --- Layout (DomeLayout.cpp)
    // A field of the order entry bar with the label above it (0: none).
    struct BarField {
        UINT Field;
        UINT Label;
    };
    void InitLayout();
    void RelayoutView();
    void LayoutPositionBar();
    void LayoutOrderEntryBar();
    void LayoutGrids();
    // The grids end 4 pixels above this line: the order entry bar's
    // separator, else the position bar's, else the client bottom.
    int GridBottomLimit() const;
    void ShowQtyButtonTexts();
    // The checked quantity button into the selection (none checked: kept).
    void ReadQtyButtonSelection();
    void ResetPositionBar();
    void ClearHeaderLabels();
    CRect ChildRect(UINT id) const;

    // --- Order entry bar and position bar (DomeBar.cpp)
    void InitBarControls();
    // The order form after a symbol change: emptied and, with `defaults`,
    // filled with the default futures destination and its account, TIF and
    // currency (nothing but the account's position while the frame does not
    // allow a refill).
    void ResetOrderForm(bool defaults);
    CString GetDefaultFuturesDest() const;
    // After a depth reply: the account's position when the account follows
    // the symbol, else the form's defaults.
    void AfterDepthReply();
    void ShowDefaultQuantity();
    void FillDestinations();
    void FillAccounts();
    void FillPriceList();
    void FillPriceTypeList();
    void FillTifList();
    void ApplyAccount();
    CString GetAccountText() const;
    void OnDestChanged();
    void ShowPosition(const CPositionItemEx* position);
    // The enabling of the price type and the stop-limit fields by the price
    // text and the price type (the idle update runs it too).
    void UpdateBarState();
    CString PriceText() const;
    // A combo's text as its tooltip shows it: at most 80 characters.
    static CString BarToolTipText(const CString& text);
    // Reads the bar into the members; false when a field cannot be read.
    bool ReadBarControls();
    // Shows the members in the bar: destinations, accounts, TIF, currency,
    // quantity and stop-limit price.
    void WriteBarControls();
    // The one routine that builds, checks and sends a ladder order; an
    // empty price text takes the bar's price, type and stop-limit price.
    bool SendClickOrder(const CString& side, const CString& price, bool stop);
    bool ValidateClickPrice(const CString& price);
    bool ValidateClickOrder(const COrderMsg& order);
    bool ShowOrderError(const CString& text, CWnd* control);
    // After an order went: a one-order ladder closes, else the AfterAction
    // and AfterFocus options.
    void AfterOrderSent();
    // The tool tip of the account and destination choosers: their text.
    CString ToolTipFor(int controlId) const;
    int DefaultQuantity() const;
    void OnBuy();
    void OnSell();
    void OnBidLabel();
    void OnAskLabel();
    void OnLastLabel();
    // A press on the view: a drag of the ladder's symbol out of the symbol
    // box, or a label's price into the price field.
    void OnViewLButtonDown(CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CDomeFrame* m_Frame = nullptr;
    bool m_PriceLadderMode = true;

    CGridCtrl m_LadderGrid;
    CGridCtrl m_BidGrid;
    CGridCtrl m_AskGrid;
    CSymbolCombo m_SymbolCombo;
    CQelButton m_BuyButton, m_SellButton, m_CxlBuysButton, m_CxlSellsButton, m_CoverPosButton;
    CQelButton m_HkButton[12];
    // The arrows above and below "Recenter".
    CThemedImageButton m_ScrollUpButton, m_ScrollDownButton;
    CQelSpinButtonCtrl m_QtySpin, m_StopLimitSpin;
    // The form's price edit: the hidden place of the price box.
    CQelEdit m_PriceEdit;
    // The position bar's read-only fields.
    CQelEdit m_BoughtQtyEdit, m_BoughtPriceEdit, m_PosEdit, m_SoldQtyEdit, m_SoldPriceEdit, m_PnlEdit;
    CSkinQtyEdit m_QtyEdit;
    CPriceSpinCombo m_PriceSpinCombo;
    CPriceEdit m_StopLimitEdit;
    CAcctCombo m_AccountCombo, m_AccountCombo2;
    CDestCombo m_DestCombo, m_DestCombo2;
    CTypeCombo m_PriceTypeCombo;
    CTifCombo m_TifCombo;
    CCurrencyCombo m_CurrencyCombo;
    CString m_AccountText, m_DestText, m_TifText, m_CurrencyText, m_PriceTypeText;
    double m_StopLimitPrice = 0;
    COLORREF m_PosTextColour = 0xE6E6E6, m_PnlTextColour = 0xE6E6E6;
    ComboTree m_ContractTree;
    // The contract items' symbols; an item's data is its index + 1.
    std::vector<CString> m_ContractSymbols;

    int m_LadderColPos[LadderKinds] = {};
    int m_BidColPos[BookKinds] = {};
    int m_AskColPos[BookKinds] = {};
    CDomeQtyButtons m_QtyButtons;
    int m_Qty = 0;
    int m_LeftClick = 1, m_LastSzDisplay = 1;
    bool m_ShowOeBar = true, m_ShowPosBar = true;
    bool m_ConfirmOrders = false;
    bool m_CursorClick = true, m_DisplayOrders = false, m_MineCxl = true;
    bool m_TradeSound = false, m_ShowBrokerCode = false, m_ShowBrokerName = false;
    bool m_HasL1Access = false, m_HasL2Access = false;
    bool m_ShowHeader = false, m_ShowScroll = false, m_ShowGrid = false;
    bool m_AutosizeCols = true;
    CString m_TradeWavFile;
    int m_PrevBidSize = 0, m_PrevAskSize = 0;
    int m_BidSizeChange = 0, m_AskSizeChange = 0;
    bool m_BboHilite[5] = {};
    int m_Theme = 4;
    int m_PriceDecimals = 0;
    double m_PriceStep = 0;
    int m_BestBidRow = -1, m_BestAskRow = -1;
    int m_DefQty = 0;
    int m_LinkGroupSetting = 0;
    bool m_FocusWndSetting = false, m_TabstopSetting = false, m_TopmostSetting = false;
    CL2QuoteMsg m_QuoteWork;
    CL2BookMsg m_BookWork;
    CQuoteInfo* m_Quote = nullptr;
    COLORREF m_SkinGridBack1 = 0, m_SkinGridText = 0, m_SkinGridLines = 0, m_SkinGridLastBack = 0,
             m_SkinGridLastText = 0, m_SkinGridBidBack = 0, m_SkinGridBidText = 0, m_SkinGridAskBack = 0,
             m_SkinGridAskText = 0;
    COLORREF m_BidBackDark = 0, m_AskBackDark = 0;
    COLORREF m_CustomColours[7] = {};
    COLORREF m_ThemeColours[9][7] = {};
    COLORREF m_LevelBack0 = 0, m_LevelBack1 = 0xFFFFFF;
    COLORREF m_LevelColour[6] = {};
    COLORREF m_LevelTextColour[6] = {};
    CString m_BboHiliteText = _T("0,0,0,0,0");

    // Integer price -> ladder row; exact after RebuildRowMap.
    std::map<DomePrice, int> m_RowByPrice;
    // Depth levels by level index (0 = best), and ladder row -> level index.
    DomeLevels m_BidLevels, m_AskLevels;
    std::map<int, int> m_BidLevelByRow, m_AskLevelByRow;
    ColumnArray m_LadderColumns, m_BidColumns, m_AskColumns;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnLadderClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSymbolSelEndOk();
    afx_msg void OnScrollBar();
    afx_msg void OnUpdateScrollBar(CCmdUI* pCmdUI);
    afx_msg void OnAutoSizeColumns();
    afx_msg void OnUpdateAutoSizeColumns(CCmdUI* pCmdUI);
    afx_msg LRESULT OnLadderColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToggleOeBar();
    afx_msg void OnTogglePosBar();
    afx_msg void OnUpdateOeBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePosBar(CCmdUI* pCmdUI);
    afx_msg void OnQtyButton(UINT id);
    afx_msg void OnRecenter();
    afx_msg void OnScrollUpButton();
    afx_msg void OnScrollDownButton();
    afx_msg void OnColumnHeaders();
    afx_msg void OnUpdateColumnHeaders(CCmdUI* pCmdUI);
    afx_msg void OnAccountSelChange();
    afx_msg void OnAccountEditChange();
    afx_msg void OnAccount2SelChange();
    afx_msg void OnAccount2EditChange();
    afx_msg void OnDestSelChange();
    afx_msg void OnDest2SelChange();
    afx_msg void OnPriceTypeSelChange();
    afx_msg void OnPriceTextChange();
    afx_msg void OnUpdatePriceType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopLimit(CCmdUI* pCmdUI);
    afx_msg void OnQtyKeypad();
    afx_msg void OnPriceKeypad();
    afx_msg void OnStopLimitKeypad();
    afx_msg void OnSellDblClk();
    afx_msg void OnBuyDblClk();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetLabelColours(int label, COLORREF back, COLORREF text);
    void ColourByTick(int label, char tick);
    void ColourBySize(int label, int change);
    void SetBidLevel(const CQuoteMsg& msg, int index);
    void SetAskLevel(const CQuoteMsg& msg, int index);
    void LayLevels(DomeLevels& levels, std::map<int, int>& byRow, int& bestRow, DomePrice top, DomePrice bottom);
    void SetPriceRowCells(int row, DomePrice key);
    bool CanLayOut() const;
    void MoveChildTop(UINT id, int top);
    void ShowChild(UINT id, bool show);
    int ChildHeight(UINT id) const;
    int LayoutBarRow(const BarField* row, int count, int bottom);
    void SizeHeaderRow();
    bool Entitled(int exchange) const;
    void BindDepthLines(CGridCtrl& grid, std::vector<CL2Row>& lines, const int (&positions)[BookKinds], bool bid);
    void GrowDepthLines(bool bid, std::size_t count);
    CString BrokerNameOf(const CString& participant, const CString& fallback) const;
    void Keypad(CWnd& field, BOOL decimal);
    void TakeLabelPrice(double price);
    CBrush m_BarBrush;
};
