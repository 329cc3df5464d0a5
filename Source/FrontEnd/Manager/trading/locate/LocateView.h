// CLocateView: the locate monitor's form (10102): the request bar
// (quantity, symbol, account, destination, "Send") over the list of the
// trader's locate orders (instrument 'B'), one CLocateRow per order of the
// cache, texts on demand, filtered by CLmFilter, sorted by header clicks.
//
// The rows, loading, updates, sorting and counts are LocateView.cpp; the
// request bar and the row commands LocateRequest.cpp; the settings
// LocateSettings.cpp.
#pragma once

#include "FrontEnd/Manager/framework/FilterRows.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/controls/FixedListCtrl.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/locate/LocateIds.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/core/app/windows/PsPrint.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinCtrl.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CLocateFrame;
struct NMLVCUSTOMDRAW;
class COrderUpdateMsg;
class CQelHeaderFilterMarks;

// A locate order's row: the trade monitor's order row giving the filter
// its values. The record is the cache's (never owned); null while the
// cache's records are being replaced.
class CLocateRow : public CTmOrderRow, public CLmFilterRow {
public:
    bool HasOrder() const override { return Record != nullptr; }
    DWORD OrderFlags2() const override;
    void SetVisible(bool visible) override { Shown = visible; }
    const CString& TimeText() const override;
    CString StatusText() const override;
    const CString& Symbol() const override;
    TCHAR InstrumentLetter() const override;
    const CString& Underlying() const override;
    double RequestQty() const override;
    double OfferQty() const override;
    double OfferPrice() const override;
    double TotalQty() const override;
    double AvgPrice() const override;
    const CString& Account() const override;
    const CString& Destination() const override;
    const CString& User() const override;

private:
    mutable CString m_time, m_symbol, m_underlying, m_account, m_dest, m_user;
};

// The request bar's values, as the section keeps them.
struct CLocateRequestValues {
    int Quantity = 0;
    CString Symbol, Account, Destination;
};

class CLocateView : public CFormView, public CRowFilterView {
    DECLARE_DYNCREATE(CLocateView)
public:
    static constexpr int Columns = 12;     // 0 to 10 and the filler 11
    static constexpr int FillerColumn = 11;
    static constexpr int CloseSpacingMs = 40;

    CLocateView();
    ~CLocateView() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CListCtrl& List() { return m_list; }
    CLocateFrame* Frame() const { return m_frame; }

    // --- The list (LocateView.cpp)
    void BuildColumns();
    void LoadRows();
    void OnLocateUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record);
    void DetachRows();
    void InsertRow(CLocateRow* row, bool append);
    void RefreshRow(CLocateRow* row, bool remove);
    void RecheckRow(CLocateRow* row);
    void SortByColumn(int column);
    void ReSort();
    static int CompareRows(const CLocateRow* a, const CLocateRow* b, int column, bool ascending);
    void UpdateStatusCounts();
    void RebuildList();
    CPoint ChildToViewPoint(CPoint point) const;
    // The text a cell shows; empty for a row without a record.
    static CString CellText(const CLocateRow& row, int column);
    // Add/Replace Filter: the condition of `column` made anew from the
    // item's cell (its text, the order's date and time); false for no
    // item, the filler or a column without conditions.
    bool AddReplaceFilter(int item, int column);
    // The selected rows' texts: every column in id order, tabs between,
    // lines joined by CR LF (none after the last); empty without a selection.
    CString SelectionText() const;
    // The row of a list item; null for none.
    CLocateRow* RowAt(int item) const;
    // Whether the view's margin around the list is painted for the list as it
    // lies; a change of its content asks for it again.
    bool BackgroundErased() const { return m_backgroundErased; }
    // The row under a key ("%d" of the record id, else the temporary id).
    CLocateRow* FindRow(const CString& key) const;
    std::size_t RowCount() const { return m_rows.size(); }
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortFlag; }

    // --- The request bar and the commands (LocateRequest.cpp)
    void InitRequestBar();
    void FillAccountCombo();
    void FillDestCombo();
    // Sends a request from the bar's values; false when nothing went.
    bool SendLocateRequest();
    void SetSymbol(const CString& symbol);
    void ShowHistory();
    void CloseSelected();
    // The queued maintenance closes dropped (the window closes).
    void CancelPendingCloses();
    std::size_t PendingCloses() const { return m_pendingCloses.size(); }
    // Sends the next queued maintenance close; the timer calls it.
    void SendNextClose();

    // --- The section (LocateSettings.cpp)
    void LoadSettings();
    void SaveSettings();
    const std::array<int, Columns>& ColumnOrder() const { return m_order; }
    const std::array<int, Columns>& ColumnWidths() const { return m_widths; }

    // --- Printing (LocateView.cpp): the shared report over the list.
    CPsPrintLayout PrintLayout();
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC*, CPrintInfo*) override {}
    CPsPrinter Printer;

    // CRowFilterView
    CFilterHeader* GetFilterHeader() override;
    int GetClickedColumnKey() override;
    void RebuildRows() override { RebuildList(); }
    CWnd* GetDialogOwner() override { return this; }
    CString GetBaseTitle() override;
    void SetWindowTitle(const CString& title) override;
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override;
    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override;

    CLmFilter Filter;
    CLocateRequestValues Bar;
    // The condition editor (tests put their own in).
    std::function<bool(const FilterEditRequest&, CFilterItem&)> ConditionEditor;
    // The wait between two maintenance closes; tests shorten it.
    UINT CloseSpacing = CloseSpacingMs;

    CSkinQtyEdit QtyEdit;
    CQelSpinButtonCtrl Spin;
    CSymbolCombo SymbolBox;
    CAcctCombo AccountBox;
    CDestCombo DestBox;
    CButton SendButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSend();
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnListRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // A frame change (a title bar shown or hidden) stretches the filler.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAddReplaceFilter();
    afx_msg void OnUpdateAddReplaceFilter(CCmdUI* pCmdUI);
    afx_msg void OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnHistory();
    afx_msg void OnUpdateHistory(CCmdUI* pCmdUI);
    afx_msg void OnCloseSelected();
    afx_msg void OnUpdateCloseSelected(CCmdUI* pCmdUI);
    afx_msg void OnFocusWindow();
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnFilterCommand(UINT id);
    afx_msg void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT_PTR CloseTimer = 41;
    void LayoutControls();
    // The header's right button: a drag moves the window, a click opens the
    // window menu (841's pop-ups, the filter commands, the system commands).
    void OnHeaderMouse(WORD event, CPoint point);
    void ShowHeaderMenu(CPoint screen);
    std::vector<CLocateRow*> SelectedRows() const;
    int FindItem(const CLocateRow* row, bool everyItem) const;
    static CString KeyOf(int recordId, const CStringA& tempId);

    CLocateFrame* m_frame = nullptr;
    CFixedListCtrl m_list;
    std::unique_ptr<CFont> m_font;
    std::unique_ptr<CQelHeaderFilterMarks> m_marks;
    std::unordered_map<std::wstring, std::unique_ptr<CLocateRow>> m_rows;
    std::array<int, Columns> m_order{};
    std::array<int, Columns> m_widths{};
    bool m_columnsReady = false;
    bool m_sortFlag = false;
    int m_sortColumn = 0;
    // The last right-click on the list: item, column (-1: none), and the
    // clicked row's key, so that a command finds that row wherever updates
    // have moved it meanwhile (empty: no row).
    int m_clickItem = -1, m_clickColumn = -1;
    CString m_clickRow;
    CLocateRow* ClickedRow() const;
    CPoint m_headerClick{-1, -1};
    bool m_gridPending = false;
    bool m_backgroundErased = false;
    CPen m_gridPen;
    CBrush m_labelBrush;
    void DrawItemGrid(NMLVCUSTOMDRAW* draw);
    CHeaderFrameDrag m_headerDrag;
    // The record ids of the maintenance closes still to send.
    std::deque<int> m_pendingCloses;
};
