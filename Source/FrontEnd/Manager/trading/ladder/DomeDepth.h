// One side of the ladder's book layout: the depth rows in display order,
// the pool of free rows, the rows by key text and the sizes by depth index.
// Toolkit-free. Rows belong to the side; grid lines only point at them.
#pragma once

#include "FrontEnd/Manager/core/cache/LevelTwoRows.h"

#include <map>
#include <memory>
#include <vector>

class CDomeDepthSide {
public:
    explicit CDomeDepthSide(bool bid) : m_bid(bid) {}

    // A level of a level 2 quote, keyed "%d" of its depth index + 1: present,
    // the row takes the price, size, time and index and goes to its place;
    // absent, the row goes to the pool and the index loses its size.
    void ApplyLevel(int depthIndex, bool present, L2Price price, int size, const CString& time);
    // Adds a row of its own values under `key` (the participant when empty).
    CBidAskRow* AddRow(const CBidAskRow& values, const CString& key);
    // Changes the row of `key` in place: price and size only when not
    // negative. False when there is no such row.
    bool ChangeRow(const CString& key, const CBidAskRow& values);
    // The row of `key` to the pool; false when there is none.
    bool RemoveRow(const CString& key);
    // Every row to the pool, the aggregated rows and the maps emptied (with
    // `all`, the pool too). The lines pointing at the rows must be detached.
    void Clear(bool all);
    // Points the lines at the rows in order and gives each row its running
    // size total and its level colour: the index rises with each new, worse
    // price, starts over at 0 once after 5 and then stays at 5.
    void Pair(std::vector<CL2Row>& lines, const COLORREF (&back)[6], const COLORREF (&text)[6]);
    // With `aggregated`, Pair walks the aggregated rows (Rebuild them first).
    void Pair(std::vector<CL2Row>& lines, const COLORREF (&back)[6], const COLORREF (&text)[6], bool aggregated);
    // One row per price of the rows priced above 0, in their order: the
    // sizes summed, the later time kept, participant "BVMF", no key text.
    void RebuildAggregate();
    const std::vector<std::unique_ptr<CBidAskRow>>& Aggregated() const { return m_AggRows; }
    // The level colour index of each row as Pair gives it.
    std::vector<int> LevelIndexes() const;
    // Every row, to change its texts in place.
    template <typename F>
    void ForEachRow(F f)
    {
        for (auto& row : m_Rows)
            f(*row);
    }
    // The sum of the sizes whose depth index is at most `depthIndex`.
    int SumSizes(int depthIndex) const;

    const std::vector<std::unique_ptr<CBidAskRow>>& Rows() const { return m_Rows; }
    const CBidAskRow* Find(const CString& key) const;
    std::size_t PoolSize() const { return m_FreeRows.size(); }
    // A row's running size total (as Pair set it).
    std::map<const CBidAskRow*, int> Totals;

private:
    std::unique_ptr<CBidAskRow> Take();
    std::unique_ptr<CBidAskRow> Detach(const CBidAskRow* row);
    void Place(std::unique_ptr<CBidAskRow> row);
    bool Worse(L2Price a, L2Price b) const { return m_bid ? a < b : a > b; }
    static bool IsPadding(const CBidAskRow& row) { return row.Participant.IsEmpty() && row.Size == 0 && row.Price == 0; }

    bool m_bid;
    std::vector<std::unique_ptr<CBidAskRow>> m_Rows;
    std::vector<std::unique_ptr<CBidAskRow>> m_FreeRows;
    std::vector<std::unique_ptr<CBidAskRow>> m_AggRows;
    static std::vector<int> LevelsOf(const std::vector<std::unique_ptr<CBidAskRow>>& rows, bool bid);
    std::map<CString, CBidAskRow*> m_RowByKey;
    std::map<int, int> m_SizeByIndex;
};

// The book grid's column widths: each column of `wanted` (in grid order)
// gets its width while it starts inside `clientWidth`, else 0; the last
// column that got one takes up the difference to the client width (never
// below 0).
std::vector<int> FitBookColumns(const std::vector<int>& wanted, int clientWidth);
