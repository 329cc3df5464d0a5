// CSingleMonitorView: the trade monitor's list of orders or executions, one
// of five tabs at a time: 0 "All Orders", 1 "Open Orders", 2 "Executions",
// 3 prior-date executions, 4 prior-date orders.
//
// The view keeps a row for every order or execution it may show, in stores
// keyed by the decimal record id (an order still without one by its
// temporary id). Rows of today point at the cache's records and never free
// them; rows of a prior date own theirs. The list items carry only a row's
// address, and only while the row is stored: a row leaves its item before
// it leaves its store. Cell texts are computed when the list paints.
//
// SingleMonitorView.cpp: construction, set-up, tabs and columns;
// SingleMonitorRows.cpp: the stores, loading and the status counts;
// SingleMonitorUpdates.cpp: pushed updates; SingleMonitorSettings.cpp: the
// window's section.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/monitor/TmCellTexts.h"
#include "FrontEnd/Manager/trading/monitor/TmFilter.h"
#include "FrontEnd/Manager/trading/monitor/TmRows.h"
#include "Platform/Gui/GdiObject.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CAcctUpdateMsg;
class CGeneralEventMsg;
class CGlobal;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CSingleMonitorFrame;
class CTradeListRplyMsg;
class CTradeUpdateItem;
class CTradeUpdateMsg;

// The window's options (section "SingleMonitor-%d").
struct TmSettings {
    int SkinTheme = 100;
    bool SkinGridLines = true;
    COLORREF PartialColor = RGB(255, 255, 128);
    COLORREF CxlColor = RGB(255, 128, 0);
    int StartupTab = 0;
    bool ColorBySide = false, ColorPartial = false, AbbrevSide = false, RestoreFilter = false;
    bool SameExpFile = false, TradeSound = false, TradePopup = false, TradeBeep = false;
    bool OrangeCxl = false, ActionPopup = true, AlwaysHilite = false;
    CString TradeWav, PartialTradeWav, ExportFile;
    bool LiveSort = false, SaveSort = false;
    POINT OcDlgPos{-1, -1};
};

class CSingleMonitorView : public CQelListView {
    DECLARE_DYNCREATE(CSingleMonitorView)
public:
    static constexpr int ColumnSlots = 150;
    static constexpr int TabCount = 5;
    // Posted after loads, tab switches and width changes: stretch the last
    // column to the window.
    static constexpr UINT StretchMessage = 0x8206;

    CSingleMonitorView();
    ~CSingleMonitorView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    void InitListControl();

    // --- Tabs (SingleMonitorView.cpp)
    // Makes `tab` current and builds it from scratch.
    void ShowTab(int tab);
    // Lists again the rows the current tab holds.
    void ReloadRows();
    bool IsOrderTab() const { return CurrentTab == 0 || CurrentTab == 1 || CurrentTab == 4; }
    bool IsTradeTab() const { return CurrentTab == 2 || CurrentTab == 3; }

    // --- Columns (SingleMonitorView.cpp)
    void BuildColumns();
    static int ColumnWidthOrDefault(const std::vector<CQelColumn>& columns, int index);
    // The list position of a column id, -1 when the current tab does not
    // show it; the column id of a position, -1 for none.
    int GetColumnIndex(int id) const;
    int GetColumnId(int position) const;
    // The list's column order and widths back into the current tab's list.
    void SaveColumnLayout();
    void SaveSortState();
    void RestoreSortState();
    // The tab's saved sort state is kept; rows keep their order until the
    // row ordering sorts them.
    void ApplySavedSort();
    void ApplyTheme();

    // --- Cell texts (SingleMonitorView.cpp)
    CString GetOrderCellText(const CTmOrderRow* row, int position) const;
    CString GetTradeCellText(const CTmTradeRow* row, int position) const;
    TmCellContext CellContext() const;

    // --- Row stores and loading (SingleMonitorRows.cpp)
    void LoadTodayRows();
    void AddOrderListRows(const COrderListRplyMsg& reply);
    void AddTradeListRows(const CTradeListRplyMsg& reply);
    int AddPriorOrderRows(COrderListRplyMsg& reply, bool last);
    int AddPriorTradeRows(CTradeListRplyMsg& reply, bool last);
    void RefillList();
    void ClearRowStores();
    void ClearPriorOrderRows();
    void ClearPriorTradeRows();
    void UpdateStatusCounts();
    void InsertOrderItem(CTmOrderRow* row, bool bulk, int position = -1);
    void InsertTradeItem(CTmTradeRow* row, bool bulk);
    void RemoveOrderItem(CTmOrderRow* row);
    void RemoveTradeItem(CTmTradeRow* row);
    void RepaintOrderRow(CTmOrderRow* row);
    void RepaintTradeRow(CTmTradeRow* row);
    void RecheckOrderRow(CTmOrderRow* row);
    void RecheckTradeRow(CTmTradeRow* row);
    void UpdateOpenOrdersItem(CTmOrderRow* row);
    static bool IsOpenOrderRow(const CTmOrderRow* row);
    // The instrument switches of the row's kind (the row's shown flag
    // takes the answer).
    bool IsOrderRowShown(CTmOrderRow& row) const;
    bool IsTradeRowShown(CTmTradeRow& row) const;
    bool IsTradeShown(char instrument) const;

    // --- Update flow (SingleMonitorUpdates.cpp)
    void ApplyOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record);
    void ApplyPriorOrderUpdate(const COrderUpdateMsg& msg);
    void ApplyTradeUpdate(const CTradeUpdateMsg& msg, CTradeUpdateItem* record);
    void ApplyPriorTradeUpdate(const CTradeUpdateMsg& msg);
    void ApplyOrderId(const COrderIdMsg& msg);
    void ApplyAccountUpdate(const CString& account, const CAcctItem* record);
    // The accounts were loaded again: every row lets go of its record (a
    // prior-date row frees its own) until the tab is built again.
    void DetachRecords();
    void ApplyOrderEvent(const CGeneralEventMsg& msg);

    // --- Settings (SingleMonitorSettings.cpp)
    void LoadMonitorSettings();
    void SaveMonitorSettings(bool asTemplate);

    CListCtrl& List() const { return GetListCtrl(); }
    CGlobal* Global() const { return m_global; }

    CSingleMonitorFrame* Frame = nullptr;
    int CurrentTab = 0;
    TmSettings Settings;
    // All, Open, Executions, prior executions, prior orders.
    std::array<int, TabCount> SortStates{2, 2, 2, 2, 2};
    COLORREF OddBack = RGB(0, 0, 0), EvenBack = RGB(0, 0, 0), TextColour = RGB(255, 255, 255);
    COLORREF GridColour = RGB(192, 192, 192), BuyColour = RGB(0, 255, 255), SellColour = RGB(255, 96, 96);
    COLORREF ShortColour = RGB(255, 128, 255);
    CFont ListFont, ItalicFont, BoldFont;
    LOGFONT ListLogFont{};
    CString PriorTradeDate, PriorOrderDate;
    CQelHeaderCtrl Header;
    CTmFilter Filter;
    std::array<std::vector<CQelColumn>, TabCount> Columns;
    bool ColumnsReady = false;
    int FillerPosition = -1;
    // Per list position its column id; per column id its list position.
    std::array<int, ColumnSlots> PositionIds;
    std::array<int, 242> IdPositions;
    // Set by the list's notifications while a test watches the refreshes.
    int StatusRefreshes = 0;

    template <class Row> using RowStore = std::unordered_map<CString, std::unique_ptr<Row>>;
    using LegStore = std::unordered_map<CString, std::vector<CTmOrderRow*>>;
    RowStore<CTmOrderRow> TodayOrders, PriorOrders;
    RowStore<CTmTradeRow> TodayTrades, PriorTrades;
    LegStore TodayLegs, PriorLegs;
    // The tab's stored sort column and direction while the row ordering is
    // not there to apply them.
    int SortColumn = -1;
    bool SortAscending = true;

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    // All items at once: no LVN_DELETEITEM per row; the callers of
    // DeleteAllItems clear the rows' shown flags themselves.
    afx_msg void OnDeleteAllItems(NMHDR* pNMHDR, LRESULT* pResult);
    void ClearShownFlags();
    afx_msg LRESULT OnStretch(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Row making (SingleMonitorRows.cpp).
    CAcctItem* FindAccount(const CStringA& account) const;
    std::unique_ptr<CTmOrderRow> MakeOrderRow(COrderUpdateItem* record, const CAcctItem& account,
                                              const CStringA& boAcct) const;
    std::unique_ptr<CTmTradeRow> MakeTradeRow(CTradeUpdateItem* record, const CAcctItem& account) const;
    void SetOrderRowAccount(CTmOrderRow& row, const CAcctItem& account, const CStringA& boAcct) const;
    void SetTradeRowAccount(CTmTradeRow& row, const CAcctItem& account) const;
    // A new today's order row: stored, a leg filed under its batch, another
    // offered on tab 0 (tab 1: when `open`). True when it was offered.
    bool StoreTodayOrder(const CString& key, std::unique_ptr<CTmOrderRow> row, bool open, bool bulk);
    // Takes the row out of a leg list (the list goes when it empties).
    static void UnlinkLeg(LegStore& legs, const CStringA& batch, const CTmOrderRow* row);
    // The item of a row, -1 when the list holds none; `visibleOnly` looks
    // at the rows in view.
    int FindItem(const void* row, bool visibleOnly) const;
    void DeleteItemAt(int index);
    void BeginBulk();
    void EndBulk(bool erase);
    void ProgressStep(int offered);
    // Pane 1 alone, during a load: the open counts of pane 2 walk the
    // whole store, which every thousandth row cannot afford.
    void RefreshItemCount();
    CString ItemCountText(int items) const;
    bool IsTabShown(int tab) const { return CurrentTab == tab; }
    void OfferOrder(CTmOrderRow* row, bool bulk);

    CGlobal* m_global = nullptr;
};

// The decimal key of a record id, or the temporary id while the record id
// is 0 or below.
CString TmOrderKey(int recordId, const CStringA& tempId);
CString TmRecordKey(int recordId);
// An execution row's value: its SettCurrAmt when above 0, else quantity
// times price.
double TmTradeValue(const CTradeUpdateItem& record);
