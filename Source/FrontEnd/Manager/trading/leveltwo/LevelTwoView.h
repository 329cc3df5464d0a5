// The Level 2 window's view: form 447 with the bid grid (1688, left) and
// the ask grid (1689, right). It owns the book (CLevelTwoBook: the sides,
// their maps, the spare rows, the merged levels and the grid lines), the
// column layout of both grids, the colour scheme and the window's display
// and order-entry settings. The grids' cells read the book rows when they
// paint; a refresh only binds lines to rows and colours them.
#pragma once

#include "FrontEnd/Manager/core/app/orders/BookPriceResolver.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/Ole.h"

#include <memory>

class CLevelTwoFrame;
class CSwRow;
class CQuoteInfo;
class CMdxInfo;
class CQuoteRplyMsg;
class CAlert2Msg;
class CHotKeyRow;
class COrderMsg;

// An action that waits for the quote reply of a new symbol: set, the
// symbol it waits for and the hot key row that asked.
struct CPendingAction {
    bool Set = false;
    CString Symbol;
    int RowId = 0;
    void Arm(const CString& symbol, int rowId = 0)
    {
        Set = true;
        Symbol = symbol;
        RowId = rowId;
    }
};

class CLevelTwoView : public CFormView, public CBookPriceResolver {
    DECLARE_DYNCREATE(CLevelTwoView)
public:
    static constexpr int ColumnKinds = 7; // 0 key ... 6 broker name
    static constexpr int ColumnRecords = 8;
    static constexpr int StartLines = 50; // data rows of each grid after ResetGrids
    enum Kind { KindKey, KindMaker, KindImage, KindPrice, KindSize, KindTime, KindBroker };
    using ColumnArray = CArray<CQelColumn, const CQelColumn&>;

    CLevelTwoView();
    ~CLevelTwoView() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    // --- Columns and grid rows
    void BuildBidColumns(const ColumnArray& records, bool useWidths);
    void BuildAskColumns(const ColumnArray& records, bool useWidths);
    void StoreBidColumns(ColumnArray& records) const;
    void StoreAskColumns(ColumnArray& records) const;
    int BidKindOfColumn(int col) const;
    int AskKindOfColumn(int col) const;
    int BidColumnOfKind(int kind) const;
    int AskColumnOfKind(int kind) const;
    void AddBidGridRow();
    void AddAskGridRow();
    void ResetGrids();
    void ClearBook(bool deleteGridRows);
    void DetachGridRows();
    void ResetColumnIndexes();
    void ApplyHeaderHeight();
    void RefreshBook();
    void RefreshBrokerNames();
    static bool RemoveRowKey(const CBidAskRow* row, CLevelTwoBook::RowMap& map)
    {
        return CLevelTwoBook::RemoveRowKey(row, map);
    }

    // The ask grid's scrolls move the bid grid with it; others are ignored.
    afx_msg LRESULT OnGridVScroll(WPARAM wParam, LPARAM lParam);

    // --- Level colours
    void ApplyTheme();
    void ColourBidLevels();
    void ColourAskLevels();
    void AggregateBidLevels();
    void AggregateAskLevels();

    // --- Symbol change
    // The one road to another symbol: the old one released, the book and
    // the pending actions of another symbol dropped, the new one subscribed.
    void ChangeSymbol(const CString& text, bool force, bool link);
    // The level 1 answer finishes a change of symbol (true when it was the
    // window's); the level 2 answer fills the book.
    bool OnQuoteReply(CQuoteRplyMsg& reply);
    // SymbolPositions: the account of the symbol's position chosen by
    // AcctByPos (the largest opening position, with 0 the most executions);
    // empty when no account holds one.
    void UpdatePositionAccount(const CString& symbol);
    // The summed size of the side's `level`-th price (0 the best).
    int GetSizeAtLevel(int level, bool bid) const;
    void ShowInitialSymbol();
    // Quick order entry on or off: the symbol box's colour follows; off
    // puts the focus in the symbol box, on in the order entry bar's price
    // and loads the typed symbol.
    void ToggleQuickOeMode();
    void RestoreSavedSymbol();
    // Own orders are not rows in manager mode: nothing to reload.
    void ReloadOpenOrders() {}
    // The order entry bar's price steps from the OES-General steps and the
    // symbol's market ticks; its quantity minimum and step from the
    // symbol's lot (else QtyInc and 100).
    void SetPriceIncrements(const CString& symbol);
    void SetQuantityUnit(const CString& symbol);
    // The bar may take its side, quantity and price again once the book
    // knows the best prices: SymAcctChg 0, no hot key waiting, no lock.
    bool BarFollowsBook() const;
    // Book rows repeating their exchange's quote hide for the next refresh
    // (with the station's right, not for a symbol of a two-letter market).
    void HideBookDuplicates();
    // A locked or crossed top of book loses its older row (not with the
    // NoFixCross switch, nor for a Brazilian symbol; a Canadian symbol only
    // once it has opened).
    void FixCrossedBook();
    // The status bar's primary market reads "u": no book repair then.
    bool MarketUnknown();
    // The symbol's cached quote carries the London market's code (501).
    bool LondonMarket() const;
    // The indicative opening rows (with DisplayOpenBidAsk, never for a
    // Brazilian symbol): from the symbol's exchange record when its data
    // come, from the exchange's alerts afterwards; taken away once the
    // symbol opens with RmvWhenOpen.
    void ShowIndicativeQuote();
    void ApplyExchangeAlert(const CAlert2Msg& alert);
    void RemoveIndicativeRows();
    // The level I texts of the bars from the cached quote record, on the
    // frame's refresh timer after a quote came.
    void RefreshQuoteBars();
    // A typed or picked symbol (empty: the symbol box's text) loads when it
    // differs from the window's symbol.
    void ChangeSymbolFromBox(const CString& text);
    // Whether a symbol box text names the window's symbol: the symbol itself,
    // or, once its quote came, the base of a symbol given with its exchange.
    bool NamesWindowSymbol(const CString& text) const;
    // The bars' tool tips on or off by ToolTips.
    void ApplyToolTips();
    // The OES-LevelTwo tab order (LevelTwoTabOrder.cpp): the order entry
    // controls in its order with their tab stops, and the tab stops before
    // and after the symbol box (FirstTabWnd, LastTabWnd, wrapping around).
    void ApplyTabOrder();
    // The control of a tab order index; null for an index without one.
    CWnd* GetTabOrderControl(int index) const;
    // The price control's inner price box takes the tab stop too.
    void SetPriceTabStop(bool tabStop);
    // The book's hooks and settings from the window's (the destination
    // list, the makers, the cached quote, the options).
    void WireBook();

    // --- Layout
    void PlaceGrids();
    void SizeColumns(bool force);

    // --- Settings (LevelTwoSettings.cpp)
    void LoadSettings(bool readFile, unsigned mask);
    void SaveSettings(bool release);
    void RemoveObsoleteKeys(const CString& section);
    void LoadColumnSets();
    void SetDefaultBooks();
    // Precision, PriceScale and PriceUnscale from LocalPrec.
    void ApplyPrecision();
    // GridFont from the description, CellFont and CellLogFont from it
    // without italics, both grids given them.
    void ApplyGridFont(const LOGFONT& font);
    void ApplyMakerFilter();
    void LoadSpecEcns(const CString& file);
    void SaveSpecEcns(const CString& file);
    void FreeSpecEcns();
    void LoadEcnColors(const CString& file);
    void SaveEcnColors(const CString& file);
    void FreeEcnColors();

    // --- The settings sheet and the order entry defaults
    // (LevelTwoSettingsSheet.cpp): the window changes only on OK.
    afx_msg void OnSettings();
    afx_msg void OnLocalOeSettings();

    // --- Order entry (LevelTwoOrders.cpp)
    // The bar's order, once or to each destination of an equity
    // destination list (`CSettings::MultiLists`).
    void EnterOrder(const CString& side);
    // True when the order went to the pre-trade check and was sent.
    bool SendBarOrder(const CString& side);
    bool ValidateBarInputs(const CString& side);
    bool ValidateHotKeyOrder(COrderMsg& order);
    bool ReportOrderEntryError(const CString& message, CWnd* control, COrderMsg* order);
    void SendHighlightedSide();
    bool SymbolHasOpened() const;
    void ClearSelectedRow();
    CString DefaultDestForSymbol(const CString& symbol) const;
    // The "[Best]" walk: the next row of the side the order trades against.
    void NextBookRowForHotKey(bool buying, const CString& symbol, const CHotKeyRow& row, CString& price,
                              CString& dest, CString& pref);
    void ApplyOrderSymbolAccount(bool refill);
    // The after-send step of AfterAction and AfterFocus.
    void AfterSend();
    // "Order Attributes" (command 18): the bar's order sent with the
    // dialog's attributes by the side chosen there (LevelTwoReserveDlg.cpp).
    void ShowOrderAttributes();
    // QuoteRow's quote record; null without one.
    const CQuoteInfo* QuoteRecord() const;
    int GetDefaultQty(const CString& side, const CString& symbol) const;
    CString GetDefaultAccount(const CString& symbol, const CString& dest);
    double ResolveBidAskKeyword(const CString& text, double offset, const CQuoteInfo* quote, const CString& account);
    // CGlobal::ResolveBookPriceKeyword's road to this book: ResolveBidAskKeyword.
    double ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                               const CString& account) override;
    double GetBestBidPrice();
    double GetBestAskPrice();
    CBidAskRow* FindBestBidRow();
    CBidAskRow* FindBestAskRow();
    CBidAskRow* FindBestRow(CLevelTwoBook::RowList& side);

    // --- Hot keys (LevelTwoHotKeys.cpp)
    // Command ids of the hot key table's ranges go to the load or the send
    // path first; every id then takes the ordinary routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSendHotKey(int id);
    void OnLoadHotKey(int id);
    // The send path of HotKeyId: once, or to each destination of a smart
    // swipe list with one after-send step once something went.
    void RunSendHotKey();
    // A hot key that waited for its symbol's level 1 reply: its own row.
    void RunPendingHotKey(bool load, int rowId);
    CString GetHotKeyDestination(const CHotKeyRow& row);
    // The row's order RepeatCount times (the row is the send's own copy);
    // true when the hot key ran to its end and at least one order went.
    // The after-send step follows with `afterStep`.
    bool SendHotKeyOrder(CHotKeyRow& row, const CString& destination, bool afterStep = true);
    // One repetition's order; false when the hot key ends (reported).
    bool BuildHotKeyOrder(CHotKeyRow& row, const CString& destination, COrderMsg& order);
    void LoadHotKey();
    void OnSpecialHotKey();
    void CancelAll();
    void CancelAllBuy();
    void CancelAllSell();
    void CancelAllShort();
    void CancelAllSellShort();
    void CancelAllBest();
    void CancelBestBuys();
    void CancelBestSells();
    // A cancel code of the hot keys (22 to 26, 54 to 56, 63) for the window's
    // symbol, asked first under MultiCxlConfirm.
    void OnCancelCode(int code);
    // A desk mode order must match the selected desk order (reported and
    // the focus to the desk bar when it does not); a match becomes its child.
    bool ApplyDeskOrder(COrderMsg& order);

    // --- Mouse, menus and drops (LevelTwoMouse.cpp)
    // A right press starts a gesture: released within the click rectangle
    // it opens the context menu, dragged it moves the frame; either way the
    // frame gets WM_EXITSIZEMOVE. The bars call these with view points.
    void BeginRightDrag(CPoint point);
    void DragWindow(CPoint point);
    void EndRightDrag(CPoint point);
    void ShowContextMenu(CPoint screen);
    // The book row a grid line shows; null for the header or an empty line.
    CBidAskRow* RowOfGridLine(bool bid, int line);
    void OnGridDoubleClick(bool bid, int line);
    // BUY on the side that buys (the bid grid unless TakeJoin), else SELL
    // when long, SSHRT when flat or short.
    static CString DoubleClickSide(bool bid, bool takeJoin, int position);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    // A dropped text: a desk order record (from whichever program drags it,
    // the desk's or this one) or a record of symbols. False when it is
    // refused or holds nothing to load.
    bool DropText(const CString& text);
    // A dropped or picked symbol into the symbol box, then loaded (or quick
    // order entry switched on with it, with AutoEnable).
    void TakeSymbol(const CString& symbol);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHighlight();
    afx_msg void OnUpdateHighlight(CCmdUI* pCmdUI);
    afx_msg void OnRemoveHighlight();
    afx_msg void OnUpdateRemoveHighlight(CCmdUI* pCmdUI);
    afx_msg void OnResizeColumns();
    afx_msg void OnColumnHeaders();
    afx_msg void OnUpdateColumnHeaders(CCmdUI* pCmdUI);
    afx_msg void OnScrollBar();
    afx_msg void OnUpdateScrollBar(CCmdUI* pCmdUI);
    afx_msg void OnToolTips();
    afx_msg void OnUpdateToolTips(CCmdUI* pCmdUI);
    afx_msg void OnSaveAsDefault();
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    // Print, print direct and print preview run the class library's job
    // with its own preparation; the window prints nothing on its pages.
    void OnBeginPrinting(CDC*, CPrintInfo*) override {}
    void OnPrint(CDC*, CPrintInfo*) override {}
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    COleDropTarget DropTarget;
    bool RightDragging = false;
    CRect DragFrameRect;
    CPoint DragOffset;

    // --- Book clicks (LevelTwoBookClicks.cpp)
    // A left press on a grid; true when consumed (the grid does not see it).
    bool OnGridLButtonDown(CGridCtrl& grid, const MSG& msg, bool bid);
    // A press on a grid goes to the click handling first; a right press
    // records its point and the row under it (Book.MenuRow).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CBidAskRow* GetRowAtPoint(CGridCtrl& grid, const MSG& msg, bool bid);
    CPoint RightPressPoint;
    CRect RightPressRect;
    void FillBarFromRow(const CBidAskRow& row);
    bool ResolveCustomRoute(CString& name) const;
    static void MapBookToDestination(CString& name, const CString& reference);
    void OpenLevelOneFromRow(const CBidAskRow& row, const CString& side);
    // Own orders are no book rows in manager mode.
    void ShowOwnOrdersInBook(bool) {}

    CLevelTwoFrame* Frame = nullptr;
    bool IsBrazilian() const;
    CString SectionFile() const;

    CGridCtrl BidGrid;
    CGridCtrl AskGrid;
    int BidColumnIndex[ColumnKinds] = {};
    int AskColumnIndex[ColumnKinds] = {};
    std::unique_ptr<CSwRow> QuoteRow;
    // The symbol's market data record under the exchange code "Q" (its
    // halt state shows in the status bar).
    CMdxInfo* QuoteItemQ = nullptr;
    int PrevBidSize = 0, PrevAskSize = 0;
    int Precision = 0;
    int Theme = 4;
    int EcnHilite = 0;
    int ButtonHilite = 0;
    int QtyToOpen = 0, QtyToClose = 0, QtyToInc = 0;
    int PriceScale = 0, PriceUnscale = 0;
    bool ShowLevel2 = false;
    bool GroupOrderInProgress = false;
    bool SelectEcns = false, FilterExcludes = false, RemoveEcns = false;
    bool ShowScroll = false, ShowHeader = false, ShowSeconds = false;
    int SecondSort = 0;
    bool EntireBook = false, BookFilters = false;
    bool BookArca = false, TotalView = false, BookAttn = false, BookNoci = false, BookNyse = false, BookAmex = false,
         BookBats = false;
    CPendingAction PendingButtonHotKey, PendingGroupHotKey, PendingFrameAction;
    bool HiliteAskSize = false, HiliteAskPrice = false, HiliteLastPrice = false, HiliteBidPrice = false,
         HiliteBidSize = false;
    bool HiliteSpecEcn = false;
    bool RouteByBook = false, RouteByParticipant = false;
    bool GridLines = false;
    bool FlipColors = false;
    int BuyStp = 0, SellStp = 0;
    bool PriceAsNum = false, PriceDef = false, UpdatePrice = false, QtyIsClose = false;
    bool BackgroundPainted = true;
    bool FirstQuotePending = true;
    bool IncludeOrders = false, DisplayOrderAcct = false, HiliteOrders = false;
    bool QuickOeMode = false;
    bool ResizePending = false;
    bool HasTabStops = false, TabStopWrap = false;
    bool ToolTips = false;
    bool EcnQuotesLoaded = false;
    bool PriceLock = false;
    double BuyPriceValue = 0, SellPriceValue = 0;
    double BuyInc = 0, SellInc = 0;
    WORD HotKeyId = 0;
    int FilterOddLot = 0;
    int AutosizeCols = 0;
    CString BuyPrice, SellPrice, FlatPrice;
    CString LocalPrec;
    CString Filter;
    CString SymbolPositions;
    CString DefAcct, DefDest;
    COLORREF FirstColor = 0x60FFFF, SecondColor = 0x60FF60, ThirdColor = 0xFFFF80, FourthColor = 0x6060FF,
             FifthColor = 0xFF8080, SixthColor = 0xFF60FF;
    COLORREF TextColor = 0;
    COLORREF GridColor = 0xC0C0C0;
    // Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava.
    COLORREF ThemeSets[9][CLevelTwoTheme::SetSize] = {};
    COLORREF EcnHiliteBack = 0, EcnHiliteText = 0xFFFFFF;
    COLORREF SpecEcnBk = 0xFF0000, SpecEcnText = 0xFFFFFF;
    COLORREF OrderBack = 0x008000, OrderText = 0xFFFFFF;
    COLORREF SvrStpBack = 0x008000, SvrStpText = 0xFFFFFF;
    COLORREF StpBack = 0x008000, StpText = 0xFFFFFF;
    int RqDlgPos[2] = {-1, -1};
    std::unique_ptr<CFont> GridFont;
    std::unique_ptr<CFont> CellFont;
    std::unique_ptr<LOGFONT> CellLogFont;
    CWnd* FirstTabWnd = nullptr;
    CWnd* LastTabWnd = nullptr;
    SymbolMakerMap SymbolMakers;
    MakerColorMap MakerColors;
    CMapStringToPtr FilterEcns;
    CMapStringToPtr SelectedEcns;
    ColumnArray BidColumns;
    ColumnArray AskColumns;
    bool Aggregate = false;
    // The sides, their maps, the spare rows, the levels and the grid lines.
    CLevelTwoBook Book;

    // The right-clicked row (MenuRow) leaves the book; enabled for a row
    // that is no own order, not for a Brazilian symbol.
    afx_msg void OnRemoveQuote();
    afx_msg void OnUpdateRemoveQuote(CCmdUI* pCmdUI);
    // Only an own order's row changes quickly, and the book holds none.
    afx_msg void OnQuickChange() {}
    afx_msg void OnUpdateQuickChange(CCmdUI* pCmdUI);
    // The hot button bar holds no buttons in manager mode: no setup.
    afx_msg void OnUpdateHotButtonBarSetup(CCmdUI* pCmdUI);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void BuildColumns(CGridCtrl& grid, int (&index)[ColumnKinds], const ColumnArray& records, bool useWidths);
    void StoreColumns(const CGridCtrl& grid, const int (&index)[ColumnKinds], ColumnArray& records) const;
    void AddGridRow(bool bid);
    void SizeGridColumns(CGridCtrl& grid, const int (&index)[ColumnKinds], const ColumnArray& records,
                         const CLevelTwoBook::RowList& rows);
    void ResetGrid(CGridCtrl& grid);
};
