// The activity monitor's two panes, each a form view holding one grid: the
// top pane (form 485, grid 2088) lists the newest orders of every account,
// the bottom pane (form 486, grid 2089) those the server has not confirmed
// in time. Both keep their own copies of the orders (CAmData) keyed by
// record id, and by temporary id while the record id is 0; the grids are
// refilled only on the frame's timers.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/FormView.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CAmFrame;
class CGeneralEventMsg;
class COrderIdMsg;
class COrderUpdateItem;
class COrderUpdateMsg;

// One tracked order: the monitor's own copy of the order record.
class CAmData {
public:
    CAmData();
    virtual ~CAmData();
    CAmData(const CAmData&) = delete;
    CAmData& operator=(const CAmData&) = delete;

    COrderUpdateItem* item; // owned
    bool selected = false;
};

// The order a grid row shows (null: none).
class CAmTopRow {
public:
    virtual ~CAmTopRow() = default;
    CAmData* data = nullptr;
};

// Every data cell of both panes: drawn from the order of its row.
class CAmTopCell : public CGridCell {
    DECLARE_DYNCREATE(CAmTopCell)
public:
    ~CAmTopCell() override = default;
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    int type = -1;
    CAmTopRow* row = nullptr;
    CAmFrame* frame = nullptr;
};

class CAmView : public CFormView {
    DECLARE_DYNAMIC(CAmView)
public:
    using Entries = std::list<std::unique_ptr<CAmData>>;

    static constexpr COLORREF CellBack = RGB(24, 24, 24), TextColour = RGB(230, 230, 230);
    static constexpr COLORREF OddBack = RGB(12, 12, 12), LineColour = RGB(45, 45, 45);

    explicit CAmView(UINT formId, bool top);
    ~CAmView() override;

    void OnInitialUpdate() override;
    CGridCtrl& Grid() { return grid; }
    CAmFrame* Frame() const { return frame; }
    void SetFrame(CAmFrame* owner) { frame = owner; }
    const Entries& Orders() const { return orders; }
    Entries& Orders() { return orders; }
    // The entry of a record id; null when the pane holds none.
    CAmData* FindRecord(int recordId) const;
    // The entry an order update names: by record id, by temporary id while
    // the record id is 0.
    CAmData* FindOrder(const COrderUpdateMsg& update) const;
    std::size_t Mapped() const { return byRecordId.size() + byTempId.size(); }
    // A general event with both bits of ValidFields: the trigger price of
    // the order it names.
    void OnGeneralEvent(const CGeneralEventMsg& event);

    // The grid's dark default cells, no editing, no cell selection, the
    // header's columns movable by dragging.
    void SetupGrid();
    void FitGrid();
    // Appends a grid row for `rowObject`, every cell a CAmTopCell.
    void InsertRow(CAmTopRow* rowObject);
    // Grid row `index` + 1 draws the pane's row object `index`: a grid the
    // column rebuild emptied gets its rows back, in order, so that no cell
    // keeps a row object the pane has since let go. True when a row was
    // added.
    bool AppendMissingRow(std::size_t index, CAmTopRow* rowObject);
    // Odd rows (12, 12, 12), even rows (24, 24, 24); a row keeps its index,
    // so rows are striped as they are made.
    void StripeRows(int firstRow = 1);
    // Something the grid shows changed: the next refresh repaints.
    void MarkChanged() { contentChanged = true; }
    // Marks only the entry of the row under the cursor.
    void SelectAtCursor();
    void ShowContextMenu();
    // The header titles of the shown columns, then a line per selected
    // entry, tabs between cells, CR LF after each line.
    CString BuildCopyText() const;
    bool AnySelected() const;
    // The grid position's order as a text of its column type.
    CString CellText(int position, const COrderUpdateItem& order) const;

    bool isTop;
    int clickedRecordId = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Map and unmap an entry under its order's key.
    void MapEntry(Entries::iterator entry);
    void UnmapEntry(const CAmData& entry);
    // The key's entry, or orders.end().
    Entries::iterator Find(int recordId, const CStringA& tempId);
    // A temporary id's entry that now has its record id moves to that key.
    Entries::iterator FindMoving(const COrderUpdateMsg& update);
    // Copies the update into the item and keeps the item's arrival stamp.
    void CopyKeepingStamp(COrderUpdateItem& item, const COrderUpdateMsg& update) const;
    // Copies the update and writes the server clock's stamp.
    void CopyStamped(COrderUpdateItem& item, const COrderUpdateMsg& update) const;
    static void ApplyOrderIds(COrderUpdateItem& item, const COrderIdMsg& ids);
    CAmData* RowEntryAt(int row) const;
    CAmTopRow* RowObjectAt(int row) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHistory();
    afx_msg void OnUpdateHistory(CCmdUI* pCmdUI);
    afx_msg void OnCopy();
    afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
    afx_msg void OnSelectAll();
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridNotifyRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridNotifyDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridNotifyEndTrack(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGridDoubleClick();
    void OnGridEndTrack();
    DECLARE_MESSAGE_MAP()

protected:
    CAmFrame* frame = nullptr;
    CGridCtrl grid;
    UINT gridId;
    bool backgroundErased = false;
    bool contentChanged = true;
    Entries orders;
    std::unordered_map<int, Entries::iterator> byRecordId;
    std::unordered_map<std::string, Entries::iterator> byTempId;
};

class CAmTopView : public CAmView {
    DECLARE_DYNCREATE(CAmTopView)
public:
    CAmTopView();
    ~CAmTopView() override;

    void OnOrderUpdate(const COrderUpdateMsg& update);
    void OnOrderIdMsg(const COrderIdMsg& ids);
    // Applies a lowered limit: the grid emptied (the frame rebuilds its
    // columns), rows and entries beyond the limit deleted.
    void TrimToLimit();
    void AddRow();
    // True when a row shows another order than before.
    bool FillRows();
    // Rebinds the rows; repaints only when something changed.
    void RefreshRows();
    // For positions 0 to 14: the column type there and its width (-1 beyond
    // the last column).
    std::vector<std::pair<int, int>> GetColumns() const;
    const std::vector<std::unique_ptr<CAmTopRow>>& Rows() const { return rows; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CAmTopRow>> rows;
};

class CAmBotView : public CAmView {
    DECLARE_DYNCREATE(CAmBotView)
public:
    CAmBotView();
    ~CAmBotView() override;

    void OnInitialUpdate() override;
    void OnOrderUpdate(const COrderUpdateMsg& update);
    void OnOrderIdMsg(const COrderIdMsg& ids);
    // Takes an entry under its order's key unless the key is held.
    void AddOrder(std::unique_ptr<CAmData> entry);
    // The entry of the key goes to the spare entries, unmarked.
    void RemoveOrder(int recordId, const CStringA& tempId = CStringA());
    // Shown in the pane: not to an excluded destination, not dismissed,
    // unconfirmed for at least the frame's seconds.
    bool IsUnconfirmed(const COrderUpdateItem* item) const;
    bool FillRows();
    void RefreshRows();
    std::size_t Spare() const { return spare.size(); }
    // The entries the grid rows show, top to bottom.
    std::vector<CAmData*> Shown() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void RemoveEntry(Entries::iterator entry);

    Entries spare;
    std::vector<std::unique_ptr<CAmTopRow>> rows; // one per data row
};
