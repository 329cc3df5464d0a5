// CTradeSumView: the trade summary's orders pane, a list of CTsSummaryRow
// (trading/listkit/TsSummaryRow.h) whose texts come by callback. Its row
// map owns the rows, keyed "account_symbol_side_instrument"; the pane
// builds them from the cache's positions, keeps them current from position
// messages and trade updates, attaches each trade once (the attached-trade
// index) for the commission, waits for the CUSIP of a symbol the cache has
// no quote of, and sums the rows that pass its filter into the frame's
// totals.
#pragma once

#include "FrontEnd/Manager/trading/listkit/TsSummaryRow.h"
#include "FrontEnd/Manager/trading/tradesummary/TsFilter.h"
#include "FrontEnd/Manager/trading/tradesummary/TsPane.h"

#include <array>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CBaseCache;
class CGlobal;
class CPositionItemEx;
class CPositionMsg;
class CQuoteRplyMsg;
class CTradeSumFrame;
class CTradeUpdateMsg;

// The hash of a row key. Not noexcept, so that the row map keeps each key's
// hash in its node (the standard library here keeps the hash of a hasher
// that may throw): a look-up then compares hashes along its bucket and
// never hashes a stored key again (the hash is CString's own, so the map's
// buckets and order are as they would be without it).
struct CTsRowKeyHash {
    std::size_t operator()(const CString& key) const { return std::hash<CString>()(key); }
};

class CTradeSumView : public CTsPane {
    DECLARE_DYNCREATE(CTradeSumView)
public:
    static constexpr int Columns = 16;     // the filler is column 16
    static constexpr int FillerColumn = 16;

    CTradeSumView();
    ~CTradeSumView() override;

    void OnInitialUpdate() override;
    CString ItemCellText(LPARAM row, int column) const override;
    CString FocusSymbol() const override;
    bool HeaderMenuHasFilter() const override { return true; }

    // --- rows
    void BuildFromCache();
    void OnPositionMsg(const CPositionMsg& msg, CPositionItemEx* position);
    void OnTradeUpdate(const CTradeUpdateMsg& trade);
    void OnQuoteReply(const CQuoteRplyMsg& reply);
    void AttachCachedTrades();
    void AttachWaitingTrades();
    void AttachTradesOfMap(int map);
    void ComputeTotals();
    // Every row's position link dropped (after an account reply).
    void ClearPositionLinks();
    // "B", "S" or "SS" of a trade's side character; empty for another.
    static CString GetSideText(char side);
    // The string resource of that text; 0 for a side without one.
    static UINT SideTextId(char side);
    // "%s_%s_%s_%c".
    static CString RowKey(const CString& account, const CString& symbol, const CString& side, wchar_t instrument);
    // The same into `key`, keeping its room.
    static void RowKeyInto(CString& key, LPCWSTR account, LPCWSTR symbol, LPCWSTR side, wchar_t instrument);
    // The SEC fee of a sale row at `rate` dollars per million (0 for none).
    static double SecFeeOf(int shares, double avgPrice, double rate);

    // --- list
    void InitColumns();
    void AddRowIfVisible(CTsSummaryRow* row);
    void RefillList();
    bool ApplyFilterToRow(CTsSummaryRow* row);
    bool RefreshRowInView(CTsSummaryRow* row, const CString& key);
    void InvalidateRows();
    void SetSort(int column);
    void SortRows(int column, bool ascending);
    void SaveColumns();
    void WriteFilterKeys(const CString& section, const CString& ini) const;
    // The text of a cell (column 0 to 15) of a row.
    CString CellText(const CTsSummaryRow& row, int column) const;
    // -1, 0 or 1 (negated unless ascending) by the column's value.
    static int CompareRows(const CTsSummaryRow* a, const CTsSummaryRow* b, int column, bool ascending);
    CTsSummaryRow* RowAt(int item) const;
    // The drag record of the selected rows with a symbol: the symbol, the
    // underlying of the symbol's first cached order (else the symbol) and
    // the account of each.
    CString GetDragText() const;
    CString SelectedSymbol() const;

    using RowMap = std::unordered_map<CString, std::unique_ptr<CTsSummaryRow>, CTsRowKeyHash>;
    const RowMap& Rows() const { return m_rows; }
    CTsSummaryRow* FindRow(const CString& key) const;
    const std::deque<int>& WaitingTrades() const { return m_waiting; }
    bool IsAttached(int recordId) const { return m_attached.count(recordId) != 0; }
    std::size_t PendingCusipLists() const { return m_pendingCusip.size(); }

    CTsFilter Filter;
    std::array<int, 17> Widths{};
    std::array<int, 17> Order{};
    int SortColumn = 0;
    bool Ascending = false;
    CString ExportFile;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal* Global() const;
    // A new row from `local` under `key`, linked to `position`, listed when
    // it passes the filter; its CUSIP from the quote record or pending.
    CTsSummaryRow* AddRow(const CString& key, const CTsSummaryRow& local, CPositionItemEx* position,
                          bool& cusipPending);
    bool Attach(CTsSummaryRow& row, int recordId, int orderRecordId);
    // AttachTradesOfMap, filing the charge of each attached trade of the
    // map into `charges` when there are any.
    void AttachTradesOfMap(int map, CTradeCharges* charges);
    void DrawGridLines(CDC& dc, const CRect& bounds) const;

    RowMap m_rows;
    std::unordered_map<CString, std::vector<CTsSummaryRow*>> m_pendingCusip;
    std::unordered_set<int> m_attached;
    std::deque<int> m_waiting;
};
