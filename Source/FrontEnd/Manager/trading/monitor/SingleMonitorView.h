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
// window's section; SingleMonitorSettingsSheet.cpp: the Settings command.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/trading/monitor/TmCellTexts.h"
#include "FrontEnd/Manager/trading/monitor/TmDrawing.h"
#include "FrontEnd/Manager/trading/monitor/TmFilter.h"
#include "FrontEnd/Manager/trading/monitor/TmRowOrder.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "Platform/Core/ShortText.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/ToolTip.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CDC;
struct NMLVCUSTOMDRAW;
class CBaseMsg;
class CCmdUI;
class COcoMaintRqstMsg;
class COrderMsg;
class CAcctUpdateMsg;
class CGeneralEventMsg;
class CGlobal;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderUpdateItem;
class COrderUpdateMsg;
class CSingleMonitorFrame;
class CProgressWnd;
class CTradeListRplyMsg;
class CTradeUpdateItem;
class CTradeUpdateMsg;
class CTmOrderChangeDlg;

// The row stores' keys: searched by the key's text, so that a look-up by a
// record id's digits made on the stack needs no string of its own.
struct TmKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view key) const noexcept { return qel::net::HashCodeUnits(key.data(), key.size()); }
    std::size_t operator()(const CString& key) const noexcept { return (*this)(std::wstring_view(key.Std())); }
    std::size_t operator()(const wchar_t* key) const noexcept { return (*this)(std::wstring_view(key)); }
};
struct TmKeyEqual {
    using is_transparent = void;
    static std::wstring_view Text(std::wstring_view key) { return key; }
    static std::wstring_view Text(const CString& key) { return key.Std(); }
    static std::wstring_view Text(const wchar_t* key) { return key; }
    template <class A, class B> bool operator()(const A& a, const B& b) const noexcept
    {
        return qel::SameText(Text(a), Text(b));
    }
};

// The decimal digits of a record id, the text of its store key.
using TmRecordDigits = qel::cache::CRecordKey;

// An order's store key (TmOrderKey) as a view: a record id's digits on the
// stack, or the temporary id while the record id is 0 or below.
class TmOrderKeyText {
public:
    TmOrderKeyText(int recordId, const CStringA& tempId)
        : m_digits(recordId), m_byRecord(recordId > 0)
    {
        if (!m_byRecord)
            m_temp = tempId;
    }
    std::wstring_view View() const { return m_byRecord ? m_digits.View() : std::wstring_view(m_temp.Std()); }

private:
    TmRecordDigits m_digits;
    CString m_temp;
    bool m_byRecord;
};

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
    // The list's mouse messages go to the tooltip first.
    BOOL PreTranslateMessage(MSG* pMsg) override;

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
    // On order tabs, the strip of the "Cxl" (28) or "Margin Req" (241)
    // column from the header's bottom to the client area's bottom is
    // invalidated without erase; the strip, empty when nothing was.
    CRect RefreshCancelColumn() { return RefreshColumnStrip(28); }
    CRect RefreshMarginColumn() { return RefreshColumnStrip(241); }
    CRect RefreshColumnStrip(int id);
    // The current tab's stored sort number from the sort column and
    // direction, and back.
    void SaveSortState();
    void RestoreSortState();
    // Restores the tab's sort and, with a sort column, sorts by it.
    void ApplySavedSort();

    // --- Sorting (SingleMonitorSort.cpp)
    // A header click: "Cxl", "Attrib", "T-STP" and the filler do nothing;
    // the sort column's second click turns the direction.
    void SortByColumn(int position);
    // Collapses the spreads, then sorts the list stably by keys computed
    // once per row.
    void SortRows(int position, bool ascending);
    TmSortContext SortContext() const;
    // With LiveSort on and a sort column: the updated row's item moves to
    // where the sort puts it, the other items keep their order (a list
    // with legs listed is sorted whole, which collapses them).
    void PlaceRowInOrder(const void* row);
    void ApplyTheme();

    // --- Cell texts (SingleMonitorView.cpp)
    CString GetOrderCellText(const CTmOrderRow* row, int position) const;
    CString GetTradeCellText(const CTmTradeRow* row, int position) const;
    TmCellContext CellContext() const;
    // The local clock corrected by the server time difference and the
    // time-zone offset.
    __time64_t ServerNow() const;
    TmDrawState DrawState(int item, int position) const;

    // --- Row stores and loading (SingleMonitorRows.cpp)
    void LoadTodayRows();
    void AddOrderListRows(const COrderListRplyMsg& reply);
    void AddTradeListRows(const CTradeListRplyMsg& reply);
    int AddPriorOrderRows(COrderListRplyMsg& reply, bool last);
    int AddPriorTradeRows(CTradeListRplyMsg& reply, bool last);
    void RefillList();
    void ClearRowStores();
    // Prior Date (33243) on tab 3 or 4: the date asked for, the tab emptied
    // and that day requested, its caption the date (SingleMonitorPaging.cpp).
    afx_msg void OnPriorDate();
    afx_msg void OnUpdatePriorDate(CCmdUI* pCmdUI);
    // Executions by Date Range (42012) on tab 2 or 3 (SingleMonitorExport.cpp).
    afx_msg void OnExportDateRange();
    afx_msg void OnUpdateExportDateRange(CCmdUI* pCmdUI);
    // The page's executions as lines of the open export file; the record id
    // of the last one (0: none, or no file open). A failed write ends the
    // export.
    int ExportRows(CTradeListRplyMsg& reply);
    // The export's end: the windows enabled, the file put in place when
    // `complete` and every write succeeded (else removed), the outcome shown.
    void EndExport(bool complete);
    void StepExportProgress(const CString& text);
    // Bytes to the open export file; a failed write marks the export failed.
    void WriteExportBytes(const std::string& bytes);
    // Opens `path`'s temporary file beside it; `mark`: the UTF-16 mark first.
    bool OpenExportFile(const CString& path, bool mark = true);
    // True when the file was kept.
    bool CloseExportFile(bool keep);
    int ExportStep = 0;
    std::unique_ptr<CProgressWnd> m_exportProgress;
    std::FILE* m_exportFile = nullptr;
    std::string m_exportPath, m_exportTemp;
    bool m_exportFailed = false;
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
    // The row's order has price type 5, 6, 7, 9, 11 or 28 (a limit price).
    static bool HasLimitPrice(const CTmOrderRow* row);
    // --- Cancels (SingleMonitorCancels.cpp)
    // The order of the marked row, asked first under CxlConfirm.
    void CancelMarkedOrder();
    // 33440: the selected open orders that are neither legs nor held.
    void CancelSelectedOrders();
    // 33383 and 33428 to 33431: the visible open orders of every side or
    // of one side group, last item first.
    void CancelVisibleOrders(UINT command);
    // 33453 and 33377: the visible open orders of the marked row's account
    // or BO group.
    void CancelMarkedRowGroup(bool boGroup);
    // Every open order the cache holds of the selected rows' symbols.
    void CancelOrdersForSelectedSymbols();
    // One bulk cancel (Side 'X', "TradingMon-Multi"); only on order tabs.
    bool SendOrderCancel(int recordId, const CString& account, char instrument);
    // The counts the questions show: the orders that will be sent.
    int CountSelectedOpenOrders() const;
    int CountVisibleOpenOrders(const CString& group) const;
    int CountVisibleAccountOrders(const CString& account) const;
    int CountVisibleBoGroupOrders(const CString& group) const;
    // Open, neither a leg nor held, and a pending cancel only when its
    // last update is more than 9 seconds old by the server's clock.
    bool IsCancellable(const CTmOrderRow* row) const;
    // The order row of a list item on an order tab, and of the marked item.
    const CTmOrderRow* OrderRowOfItem(int item) const;
    const CTmOrderRow* MarkedOrderRow() const;
    std::vector<int> SelectedItems() const;
    // Hands an order to the application's submit routine with the frame;
    // `Submit` takes it instead when set (tests read the orders there).
    CString SubmitOrder(COrderMsg& order);
    std::function<CString(COrderMsg& order)> Submit;
    afx_msg void OnCancelMarked() { CancelMarkedOrder(); }
    afx_msg void OnCancelSelected() { CancelSelectedOrders(); }
    afx_msg void OnCancelVisible(UINT command) { CancelVisibleOrders(command); }
    afx_msg void OnCancelAccount() { CancelMarkedRowGroup(false); }
    afx_msg void OnCancelBoGroup() { CancelMarkedRowGroup(true); }
    afx_msg void OnUpdateCancelMarked(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOrderTabCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCancelMarkedRowGroup(CCmdUI* pCmdUI);

    // --- Change and replace (SingleMonitorChanges.cpp)
    // The marked order (`latest`: the most recent open one) in the change
    // dialog; after Send its replace.
    void ChangeOrder(bool latest, bool focusPrice);
    void FillChangeDialog(CTmOrderChangeDlg& dialog, const COrderUpdateItem& order) const;
    void BuildChangeReplace(const CTmOrderRow& row, CTmOrderChangeDlg& dialog, COrderMsg& replace);
    void ApplyPropDestDefaults(COrderMsg& replace, const CTmOrderChangeDlg& dialog);
    // The marked open order sent again unchanged.
    void InPlaceCancelReplace();
    // The quick change pop-up over the marked row; after OK its replace.
    void QuickChangeOrder();
    // --- Status, history, change selected and IOI (SingleMonitorQueries.cpp)
    void RequestMarkedOrderStatus();
    // Station type 'S': every selected order, in list order.
    void RequestSelectedOrdersStatus();
    void SendStatusRequest(const COrderUpdateItem& order, const char* tracking);
    // The history of the marked order, or of the order the marked
    // execution filled.
    void ShowMarkedOrderHistory();
    // The change selected dialog's price rule on every selected open order.
    void ChangeSelectedOrders();
    // An order-id message with reason 35 on an open order that is not
    // pending: the IOI dialog; Accept sends the order again as firm.
    void RunIndicationOfInterest(const COrderIdMsg& msg);
    afx_msg void OnStatus();
    afx_msg void OnHistory() { ShowMarkedOrderHistory(); }
    afx_msg void OnChangeSelected() { ChangeSelectedOrders(); }
    afx_msg void OnUpdateStatus(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHistory(CCmdUI* pCmdUI);
    // --- Execution commands (SingleMonitorExecutions.cpp)
    // 33242: an execution entered by hand for the marked open order.
    void QuickFillOrder();
    // 33402: the maintenance window of the marked order or execution.
    void MaintainMarkedRow();
    // 33350: the maintain selected dialog's changes on every selected
    // execution that differs.
    void MaintainSelectedTrades();
    // 33301: the selected open orders closed by maintenance (held stops,
    // legs and held orders left out).
    void CloseSelectedOrders();
    // 33454: the executions of the selected filled equity and option
    // orders to the allocation dialog.
    void AllocateSelectedOrders();
    bool IsOrderUpdateTenSecondsOld(const CTmOrderRow* row) const;
    bool HasRight(unsigned bit) const;
    // Stamped, then to the connect server; `SendRequest` takes it instead
    // when set (tests read the requests there).
    void SendMaintenance(CBaseMsg& msg);
    std::function<void(CBaseMsg& msg)> SendRequest;
    // When set, receives the fills Allocate gathers in place of the
    // allocation dialog.
    std::function<void(const std::vector<CTradeUpdateItem*>& fills)> AllocateFills;
    int NotMaintained = 0;
    afx_msg void OnQuickFill() { QuickFillOrder(); }
    afx_msg void OnMaintain() { MaintainMarkedRow(); }
    afx_msg void OnMaintainSelected() { MaintainSelectedTrades(); }
    afx_msg void OnCloseSelected() { CloseSelectedOrders(); }
    afx_msg void OnAllocate() { AllocateSelectedOrders(); }
    afx_msg void OnUpdateQuickFill(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMaintain(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMaintainSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCloseSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAllocate(CCmdUI* pCmdUI);
    // The cancel of one order by record id, as the marked row's.
    void CancelOrderOfRecord(int recordId);
    // The quick change pop-up while it runs.
    class CTmQuickChangeDlg* QuickChange = nullptr;
    // The view's price action on one order; false when it was not changed.
    bool ChangeOrderPrice(const CTmOrderRow* row);
    // The waiting price changes, last first: with `quotesArrived` those
    // whose quote the cache still lacks wait on (until PriceQuoteTimeout).
    void SendPendingPriceChanges(bool quotesArrived);
    // The tick's look at the waiting list: a quote that never came fails.
    void ExpirePendingPriceChanges();
    // The open orders of `recordIds` into the waiting list, their quotes
    // asked for (code 0: changed at once).
    void QueueSelectedPriceChanges(const std::vector<int>& recordIds);
    // Leg replaces of a spread parent first; false when a leg was refused.
    bool ReplaceSpreadLegs(const CTmOrderRow* row, const COrderMsg& replace);
    void RequestLegQuotes(const CTmOrderRow* row, bool subscribe);
    // The list index of the open order with the highest record id that is
    // neither a leg nor pending; -1 for none.
    int FindLatestOpenOrderRow() const;
    double GetChangeBasePrice(const CString& symbol, char instrument) const;
    bool HasChangeRight() const;
    bool PassesDeskRule(const COrderUpdateItem& order) const;
    bool IsChangeable(const CTmOrderRow* row) const;
    bool IsQuickChangeable(const CTmOrderRow* row) const;
    static bool IsSpreadParent(const COrderUpdateItem& order);
    CTmOrderRow* FindOrderRow(int recordId) const;
    // Waits 40 ms after a send while window messages are dispatched;
    // `Pump` takes the wait instead when set. False when a message closed
    // the window meanwhile: the view is gone and nothing of it is touched.
    bool PumpAfterSend();
    // Runs a command's dialog modally, the window's others disabled, and
    // while it runs the frame holds it in `registration` (when given). False
    // when a close of the window ended it meanwhile: the view is gone and
    // nothing of it is touched.
    bool RunCommandDialog(CDialog& dialog, INT_PTR& result, CDialog* CSingleMonitorFrame::*registration = nullptr);
    std::function<void(int milliseconds)> Pump;
    // Opens the algo order window for an algorithmic order.
    std::function<void(const COrderUpdateItem& order)> OpenAlgoOrder;
    afx_msg void OnChangeOrder() { ChangeOrder(false, false); }
    afx_msg void OnInPlaceCancelReplace() { InPlaceCancelReplace(); }
    afx_msg void OnQuickChange() { QuickChangeOrder(); }
    afx_msg void OnUpdateChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateQuickChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateInPlaceCancelReplace(CCmdUI* pCmdUI);
    afx_msg void OnUpdateChangeSelected(CCmdUI* pCmdUI);
    struct PendingChange {
        int RecordId;
        __time64_t Queued;
    };
    // The price changes waiting for their quotes, by record id.
    std::vector<PendingChange> PendingPriceChanges;
    static constexpr int PriceQuoteTimeout = 10;
    int FailedChanges = 0;
    // The price action code (0 own price, 1 last, 2 bid, 3 ask, 4 market)
    // and its increment.
    int PriceAction = 0;
    double PriceIncrement = 0;
    // The price type of the order whose change dialog was last accepted.
    int ChangedPriceType = 0;

    // --- Mouse (SingleMonitorMouse.cpp)
    // A left click on a row's "Cxl" cell cancels that order; on its first
    // cell it opens or closes the spread.
    void ClickCell(int item, int position);
    // Menu 509's pop-up of the marked row's instrument at a screen point,
    // its commands going to the frame. False when no row applies.
    bool ShowContextMenu(CPoint screen);
    // The price action bar of the marked working order, above a screen
    // point; null when the order may not be cancelled (no bar then).
    class CTmActionDlg* ShowActionBar(CPoint screen);
    // The pop-up's name for an instrument letter.
    static const TCHAR* ContextPopupName(char instrument);
    // The last right click's list item and position (-1: none), and the row
    // that item held: updates that arrive while the menu is up move items.
    int RightClickItem = -1, RightClickPosition = -1;
    const void* RightClickRow = nullptr;
    // The right-clicked row's item now; -1 when it is no longer listed.
    int RightClickedItem() const;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult);

    // --- Erase and header changes (SingleMonitorPaint.cpp)
    // The parts of the client area the view's own erase fills: a 2-pixel
    // strip along the left edge and one under the header, and all below
    // the last item (below the header when the list is empty).
    static std::vector<CRect> OwnEraseRects(const CRect& client, int headerBottom, int itemsBottom);
    // Clear: the next background erase is the view's own, which sets it.
    bool EraseDone = false;
    // The row under the pointer (-1: none) and whether the pointer lies in
    // that row's "Cxl" cell, as the mouse tracking finds them; the cancel
    // button under the pointer is drawn lit.
    int HoverItem = -1;
    bool HoverInCancel = false;
    // A changed width of a known column: saved into the tab's layout, and
    // the list redrawn, with erase and a stretch when the items no longer
    // fill the window.
    void ColumnWidthChanged(int position);
    int HeaderBottom() const;
    // The header window in the list's client coordinates; empty when there
    // is no visible header.
    CRect HeaderRectInClient() const;

    // --- Filter commands of the right-clicked column (SingleMonitorFilterCommands.cpp)
    // The header position whose column spans a client point's x; -1 for none.
    int ColumnAtPoint(CPoint client) const;
    // The column under the last right-click's point, -1 for none.
    int RightClickColumn() const;
    bool CanAddEditFilter() const;
    bool CanRemoveFilter() const;
    CPoint RightClickPoint{0, 0};
    bool HasRightClickPoint = false;
    afx_msg void OnAddEditFilter();
    afx_msg void OnRemoveFilter();
    afx_msg void OnUpdateAddEditFilter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveFilter(CCmdUI* pCmdUI);
    // --- Hot keys (SingleMonitorKeys.cpp)
    // Accelerator ids of the hot key table's two ranges go to
    // ExecuteHotKey, then the ordinary routing runs.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The special action of the table's row `id` (mode 3 rows only).
    void ExecuteHotKey(int id);
    // The header's mouse reports (0x0200 move, 0x0204 right down, 0x8204
    // right up) at a point of the header: the frame moved by its header, a
    // right click's header menu.
    void OnHeaderMouse(WORD event, CPoint point);
    // The header tooltip's totals over the selected rows for the column at
    // header position `headerItem` ("Total Qty:  %d" ...); empty with fewer
    // than two rows selected or for another column.
    CString TooltipTotals(int headerItem) const;
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    // The header menu built from the frame's menu bar, shown at `screen`.
    void ShowHeaderMenu(CPoint screen);
    CHeaderFrameDrag HeaderDrag;
    // One open selected order that is neither a leg nor held nor pending
    // cancel (with `forChange`, nor pending replace).
    bool IsHotKeyTarget(bool forChange) const;

    // 32851: the one selected row's symbol (an empty one otherwise) to the
    // focus windows.
    void SwitchToFocusWindow();
    afx_msg void OnSwitchToFocusWindow() { SwitchToFocusWindow(); }

    // --- Printing (SingleMonitorPrint.cpp)
    // The selection is offered (and chosen) while rows are selected.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    CPsPrintLayout PrintLayout();
    // The font made on the first job and kept; the rows per page of the job.
    CPsPrinter Printer;
    // Print and Print Preview: only while the list has rows.
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);

    // --- Export and Add/Replace Filter (SingleMonitorListExport.cpp)
    // Export All (32924) and Selected (33270): the chosen (or remembered)
    // file, the selected rows as lines of cells.
    void ExportList(bool all);
    // A list item's export line: its cells in display order ("Cxl" left
    // out on order tabs), without a line end.
    CString ExportListLine(int item) const;
    // Export to Basket All (33271) and Selected (33272): nothing on a trade
    // tab; one basket line per selected order.
    void ExportBasket(bool all);
    // The save dialog of the exports (all windows disabled); false when
    // cancelled.
    bool AskExportPath(const CString& initialName, CString& path);
    // The remembered export file under SameExpFile, else the one asked for
    // (then remembered); false when cancelled.
    bool ChooseExportFile();
    // A progress window of one line of text, 200 wide, in place of any
    // other; its range is the caller's.
    CProgressWnd& NewProgress(UINT title);
    // The export's progress window in place of any other: the list's rows
    // in steps of 100000 / rows.
    void ReplaceProgress(UINT title, UINT text);
    void EndProgress();
    // 33168: the right-clicked cell's value as its column's condition.
    void AddReplaceFilter();
    bool CanAddReplaceFilter() const;
    afx_msg void OnExportAll() { ExportList(true); }
    afx_msg void OnExportSelected() { ExportList(false); }
    afx_msg void OnBasketAll() { ExportBasket(true); }
    afx_msg void OnBasketSelected() { ExportBasket(false); }
    afx_msg void OnAddReplaceFilter() { AddReplaceFilter(); }
    afx_msg void OnUpdateExportAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddReplaceFilter(CCmdUI* pCmdUI);

    // --- Copy, drag, link and hover (SingleMonitorClipboard.cpp)
    // Every column in display order (Copy's data lines; its header line
    // keeps only those with a width).
    std::vector<int> CopyColumns() const;
    // The header line and the selected rows, tab-separated, CR LF between
    // lines, no line end after the last row; empty without a selection.
    CString BuildCopyText() const;
    // The drag record of the selected rows: per row the keyed symbol (1),
    // the underlying or the symbol (2) and the record id (4).
    CString BuildDragText() const;
    // The marked row's symbol to the frame's link group, and the
    // linked-symbol condition.
    void SetLinkSymbol();
    void TrackCancelHover(CPoint point);
    afx_msg void OnCopyRows();
    afx_msg void OnSelectAllRows();
    afx_msg void OnSetLinkSymbol() { SetLinkSymbol(); }
    afx_msg void OnUpdateCopyRows(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelectAllRows(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    // --- Visibility, spreads and OCO (SingleMonitorSpreads.cpp)
    // Desk orders (ShowOrders off), other days, finished spreads of other
    // days and switched-off instruments stay out; the row's shown flag
    // takes the answer.
    bool IsOrderRowShown(CTmOrderRow& row) const;
    bool IsTradeRowShown(CTmTradeRow& row) const;
    // The instrument switch alone, and with the desk parent bit of an
    // execution's TradeFlags.
    bool IsTradeShown(char instrument) const;
    bool IsTradeShown(char instrument, int tradeFlags) const;
    CString TodayText() const;
    void ToggleSpread();
    void SetSpreadExpanded(int index, bool expand, CTmOrderRow* row);
    void ExpandSpread(int index);
    void CollapseSpread(int index);
    // Expand All Spreads and Collapse All Spreads.
    void SetAllSpreads(bool expand);
    void RemoveAllLegRows();
    void FitSpreadColumn();
    std::vector<const CTmOrderRow*> SelectedOrderRows() const;
    bool HasOcoFeature() const;
    // The connect socket's host, address and port, and the frame's token.
    void StampRequest(CBaseMsg& msg) const;
    afx_msg void OnCreateGroup();
    afx_msg void OnRemoveGroup();
    afx_msg void OnUpdateCreateGroup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveGroup(CCmdUI* pCmdUI);
    afx_msg void OnRemoveAllFilters() { Filter.RemoveAllFilters(); }
    afx_msg void OnLoadFilters() { Filter.OnLoadFilters(); }
    afx_msg void OnSaveFilters() { Filter.OnSaveFilters(); }
    afx_msg void OnSaveFiltersAs() { Filter.SaveFiltersAs(); }
    afx_msg void OnToggleFilters() { Filter.ToggleFilters(); }
    afx_msg void OnUpdateRemoveAllFilters(CCmdUI* pCmdUI);
    afx_msg void OnExpandAllSpreads() { SetAllSpreads(true); }
    afx_msg void OnCollapseAllSpreads() { SetAllSpreads(false); }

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
    // The list font and its italic and bold variants made from `font`, the
    // header's own font dropped and the list given the new one.
    void MakeListFonts(const LOGFONT& font);
    // 33378 "Se&ttings...": the options in the General and Columns pages;
    // on OK taken back, the list rebuilt and the section saved
    // (SingleMonitorSettingsSheet.cpp).
    afx_msg void OnMonitorSettings();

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
    CPen GridPen;
    LOGFONT ListLogFont{};
    CString PriorTradeDate, PriorOrderDate;
    CQelHeaderCtrl Header;
    // One tool over the header window, its text asked for by callback.
    CToolTipCtrl ToolTip;
    CTmFilter Filter;
    std::array<std::vector<CQelColumn>, TabCount> Columns;
    bool ColumnsReady = false;
    int FillerPosition = -1;
    // Per list position its column id; per column id its list position.
    std::array<int, ColumnSlots> PositionIds;
    std::array<int, 242> IdPositions;
    // Set by the list's notifications while a test watches the refreshes.
    int StatusRefreshes = 0;

    template <class Row> using RowStore = std::unordered_map<CString, std::unique_ptr<Row>, TmKeyHash, TmKeyEqual>;
    using LegStore = std::unordered_map<CString, std::vector<CTmOrderRow*>>;
    RowStore<CTmOrderRow> TodayOrders, PriorOrders;
    RowStore<CTmTradeRow> TodayTrades, PriorTrades;
    LegStore TodayLegs, PriorLegs;
    // Empties a legs map: its lists only, the rows stay with their store.
    static void ClearLegsMap(LegStore& legs) { legs.clear(); }
    // The sort column as a list position (-1: none) and its direction.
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
    afx_msg void OnHeaderItemClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnHeaderDragEnd(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnInsertItem(NMHDR* pNMHDR, LRESULT* pResult);
    // Drawing (SingleMonitorDraw.cpp).
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void DrawCancelButton(CDC& dc, CRect cell, const CTmOrderRow& row, bool hot);
    void DrawSpreadMark(CDC& dc, CRect cell, const CTmOrderRow& row, const TmCellStyle& style);
    void DrawGridLines(NMLVCUSTOMDRAW* draw);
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
    // at the rows in view. A row is listed once at most: the item its hint
    // names, when it holds the row, is the one, and a row found leaves its
    // item in its hint. A hint counted at the standing ItemChanges is taken
    // without reading the list.
    int FindItem(const void* row, bool visibleOnly, CTmItemHint* hint = nullptr) const;
    int FindItem(const CTmOrderRow* row, bool visibleOnly) const
    {
        return FindItem(row, visibleOnly, row != nullptr ? &row->ItemHint : nullptr);
    }
    int FindItem(const CTmTradeRow* row, bool visibleOnly) const
    {
        return FindItem(row, visibleOnly, row != nullptr ? &row->ItemHint : nullptr);
    }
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
    bool ShowsDeskOrders() const;
    const LegStore* TabLegs() const;
    using OcoBuilder = std::function<unsigned(const std::vector<const CTmOrderRow*>&, COcoMaintRqstMsg&)>;
    void SendOcoRequest(const OcoBuilder& build);

    // Cancels (SingleMonitorCancels.cpp).
    struct CancelTarget {
        int RecordId;
        CString Account;
        char Instrument;
    };
    using CancelTest = std::function<bool(const CTmOrderRow&)>;
    // The visible open orders, last item first, that are not legs and pass
    // `test` (held orders among them): what the questions count.
    std::vector<const CTmOrderRow*> VisibleOpenOrders(const CancelTest& test) const;
    // Of those, the ones that pass the trader test and are not held: what
    // is sent.
    std::vector<CancelTarget> VisibleCancels(const CancelTest& test) const;
    bool PassesTraderTest(const COrderUpdateItem& order) const;
    void SendCancels(const std::vector<CancelTarget>& targets);
    bool AskCancel(const CString& text, const CString& caption, bool noDefault);
    // Changes (SingleMonitorChanges.cpp).
    void StartReplace(const COrderUpdateItem& order, COrderMsg& replace, bool oldAccount) const;
    CString SendReplace(COrderMsg& replace, const char* tracking);
    const CTmOrderRow* MarkedChangeRow(bool latest) const;
    const std::vector<CTmOrderRow*>* LegsOf(const CTmOrderRow* row) const;
    void QueuePriceChange(const COrderUpdateItem& order);
    CWnd* BoxOwner();
    void TellCancel(const CString& text);

    // Every message that may change which item holds which row (inserts,
    // deletes, sorts, reorders, an item set, the window's end) moves
    // ItemChanges, before it is handled and after: a hint counted while one
    // ran is stale too.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::uint64_t ItemChanges = 1;

    CGlobal* m_global = nullptr;
};

// The decimal key of a record id, or the temporary id while the record id
// is 0 or below.
CString TmOrderKey(int recordId, const CStringA& tempId);
CString TmRecordKey(int recordId);
// An execution row's value: its SettCurrAmt when above 0, else quantity
// times price.
double TmTradeValue(const CTradeUpdateItem& record);
// " (UND MMM-YY STRIKE CALL) " for an option order, else one blank: the
// option part of the cancel and status questions.
CString TmOrderOptionText(const COrderUpdateItem& order);
// A stop still held on the server: bit 0x04 or 0x20000 of OrderFlags set
// and 0x08 clear.
bool TmIsHeldStop(const COrderUpdateItem& order);
// The full side an abbreviated one stands for ("SS": "SSHRT" for an order,
// "SLD SHRT" for an execution); "?" for a text that is no abbreviation.
CString TmFullSideText(const CString& brief, bool order);
// How a printed heading and cell of column `id` align: DT_LEFT, DT_RIGHT
// or DT_CENTER.
int TmPrintAlignment(int id);
// The report line's rows of a tab: "orders", "open orders", "executions",
// "prior date executions".
CString TmPrintedRowsName(int tab);
