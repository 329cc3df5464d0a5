/*
 * Keeps one side of an order book as an ordered list of rows and reuses removed rows through a
 * pool. Level updates find their row by key, take it out of the list, refill it and give it to
 * Place, which picks the position from the depth index or from price and time. The key map and the
 * totals hold plain pointers to rows the list owns, so removing a row must clear its entries as
 * well. For display, Pair links rows to grid lines; RebuildAggregate has to run before Pair is
 * asked for the aggregated rows.
 */
#include "FrontEnd/Manager/trading/ladder/DomeDepth.h"

#include <algorithm>

std::unique_ptr<CBidAskRow> CDomeDepthSide::Take()
{
    if (m_FreeRows.empty())
        return std::make_unique<CBidAskRow>();
    std::unique_ptr<CBidAskRow> row = std::move(m_FreeRows.back());
    m_FreeRows.pop_back();
    // A pooled row still holds the values of its last use.
    row->Reset();
    return row;
}

// Only the list changes here: the key map and the totals may still point at the row, so the caller
// must put it back or erase those entries. The result is null when the row is not in the list.
std::unique_ptr<CBidAskRow> CDomeDepthSide::Detach(const CBidAskRow* row)
{
    const auto it = std::find_if(m_Rows.begin(), m_Rows.end(), [row](const auto& r) { return r.get() == row; });
    if (it == m_Rows.end())
        return nullptr;
    std::unique_ptr<CBidAskRow> out = std::move(*it);
    m_Rows.erase(it);
    return out;
}

// A row with a depth index goes before the row that has that index, into
// the empty row at that slot, or after empty rows padding the list up to
// it; a row without one goes before the first worse price, ties by time.
void CDomeDepthSide::Place(std::unique_ptr<CBidAskRow> row)
{
    const int index = row->DepthLevel;
    if (index >= 0) {
        const auto same = std::find_if(m_Rows.begin(), m_Rows.end(), [index](const auto& r) {
            return !IsPadding(*r) && r->DepthLevel == index;
        });
        if (same != m_Rows.end()) {
            m_Rows.insert(same, std::move(row));
            return;
        }
        const std::size_t slot = static_cast<std::size_t>(index);
        if (slot < m_Rows.size()) {
            // A padding row gives up its slot and nothing below it moves; a real row in the slot
            // is pushed down by one.
            if (IsPadding(*m_Rows[slot])) {
                m_FreeRows.push_back(std::move(m_Rows[slot]));
                m_Rows[slot] = std::move(row);
            } else {
                m_Rows.insert(m_Rows.begin() + static_cast<std::ptrdiff_t>(slot), std::move(row));
            }
            return;
        }
        // Index 3 on a list of one row adds two padding rows, so the new row lands at position 3.
        while (m_Rows.size() < slot) {
            auto pad = Take();
            pad->DepthLevel = -1;
            m_Rows.push_back(std::move(pad));
        }
        m_Rows.push_back(std::move(row));
        return;
    }
    const auto place = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const auto& r) {
        if (IsPadding(*r))
            return false;
        // At equal prices only a strictly later row gives way, so rows with equal times keep their
        // order of arrival. Without a match the new row goes to the end.
        if (Worse(r->Price, row->Price))
            return true;
        return r->Price == row->Price && row->Time < r->Time;
    });
    m_Rows.insert(place, std::move(row));
}

CBidAskRow* CDomeDepthSide::AddRow(const CBidAskRow& values, const CString& key)
{
    const CString name = key.IsEmpty() ? values.Participant : key;
    // A key leads to one row. Without this call the old row would stay in the list with no key to
    // reach it.
    RemoveRow(name);
    std::unique_ptr<CBidAskRow> row = Take();
    *row = values;
    // Taken before the move, which leaves `row` null. The address stays good because the list
    // moves the owning pointers, not the rows.
    CBidAskRow* raw = row.get();
    Place(std::move(row));
    m_RowByKey[name] = raw;
    return raw;
}

bool CDomeDepthSide::ChangeRow(const CString& key, const CBidAskRow& values)
{
    const auto it = m_RowByKey.find(key);
    if (it == m_RowByKey.end())
        return false;
    // The row is not placed again: a new price leaves it at its position in the list.
    CBidAskRow& row = *it->second;
    row.Participant = values.Participant;
    row.Time = values.Time;
    row.BrokerName = values.BrokerName;
    if (values.Price >= 0)
        row.Price = values.Price;
    if (values.Size >= 0)
        row.Size = values.Size;
    return true;
}

bool CDomeDepthSide::RemoveRow(const CString& key)
{
    const auto it = m_RowByKey.find(key);
    if (it == m_RowByKey.end())
        return false;
    std::unique_ptr<CBidAskRow> row = Detach(it->second);
    m_RowByKey.erase(it);
    if (row == nullptr)
        return false;
    // A pooled row is handed out again at the same address, so a total left here would turn up for
    // its next user.
    Totals.erase(row.get());
    m_FreeRows.push_back(std::move(row));
    return true;
}

void CDomeDepthSide::ApplyLevel(int depthIndex, bool present, L2Price price, int size, const CString& time)
{
    CString key;
    key.Format(_T("%d"), depthIndex + 1);
    if (!present) {
        RemoveRow(key);
        m_SizeByIndex.erase(depthIndex);
        return;
    }
    const auto it = m_RowByKey.find(key);
    std::unique_ptr<CBidAskRow> row = it != m_RowByKey.end() ? Detach(it->second) : nullptr;
    if (row == nullptr) {
        row = Take();
        // With the key as participant, a new level of price 0 and size 0 does not count as
        // padding.
        row->Participant = key;
    }
    row->Time = time;
    row->Price = price;
    row->Size = size;
    row->DepthLevel = depthIndex;
    CBidAskRow* raw = row.get();
    Place(std::move(row));
    m_RowByKey[key] = raw;
    m_SizeByIndex[depthIndex] = size;
}

void CDomeDepthSide::Clear(bool all)
{
    for (auto& row : m_Rows)
        m_FreeRows.push_back(std::move(row));
    m_Rows.clear();
    m_AggRows.clear();
    m_RowByKey.clear();
    m_SizeByIndex.clear();
    Totals.clear();
    if (all)
        m_FreeRows.clear();
}

const CBidAskRow* CDomeDepthSide::Find(const CString& key) const
{
    const auto it = m_RowByKey.find(key);
    return it != m_RowByKey.end() ? it->second : nullptr;
}

std::vector<int> CDomeDepthSide::LevelIndexes() const
{
    return LevelsOf(m_Rows, m_bid);
}

std::vector<int> CDomeDepthSide::LevelsOf(const std::vector<std::unique_ptr<CBidAskRow>>& rows, bool bid)
{
    std::vector<int> out;
    int level = -1;
    bool restarted = false;
    bool any = false;
    L2Price last = 0;
    for (const auto& row : rows) {
        const bool worse = bid ? row->Price < last : row->Price > last;
        // `any` lets the first real row open level 0, since `last` starts at 0 and no positive bid
        // is below that. Padding repeats the level above it. Bids of 10, 10 and 9 give 0, 0, 1.
        if (!IsPadding(*row) && (!any || worse)) {
            any = true;
            last = row->Price;
            // Twelve falling bid prices give 0 1 2 3 4 5 0 1 2 3 4 5; the thirteenth stays at 5
            // because `restarted` is set. The level thus never passes the end of Pair's six-colour
            // arrays.
            if (level == 5 && !restarted) {
                level = 0;
                restarted = true;
            } else if (level < 5) {
                ++level;
            }
        }
        out.push_back(std::max(level, 0));
    }
    return out;
}

void CDomeDepthSide::Pair(std::vector<CL2Row>& lines, const COLORREF (&back)[6], const COLORREF (&text)[6])
{
    Pair(lines, back, text, false);
}

void CDomeDepthSide::Pair(std::vector<CL2Row>& lines, const COLORREF (&back)[6], const COLORREF (&text)[6],
                          bool aggregated)
{
    const auto& rows = aggregated ? m_AggRows : m_Rows;
    const std::vector<int> levels = LevelsOf(rows, m_bid);
    Totals.clear();
    int total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines past the last row get null; rows past the last line get neither a total nor a
        // colour.
        CBidAskRow* row = i < rows.size() ? rows[i].get() : nullptr;
        lines[i].Row = row;
        if (row == nullptr)
            continue;
        total = AddSizes(total, row->Size);
        Totals[row] = total;
        row->BackColor = back[levels[i]];
        row->TextColor = text[levels[i]];
    }
}

void CDomeDepthSide::RebuildAggregate()
{
    std::size_t used = 0;
    CBidAskRow* previous = nullptr;
    for (const auto& row : m_Rows) {
        if (row->Price <= 0)
            continue;
        // Only neighbours merge, so equal prices must stand together in m_Rows. Sizes 300 and 200
        // at 10, then 100 at 9, become 500 at 10 and 100 at 9.
        if (previous != nullptr && previous->Price == row->Price) {
            previous->Size = AddSizes(previous->Size, row->Size);
            if (row->Time > previous->Time)
                previous->Time = row->Time;
            continue;
        }
        if (used == m_AggRows.size())
            m_AggRows.push_back(std::make_unique<CBidAskRow>());
        previous = m_AggRows[used++].get();
        *previous = *row;
        previous->Participant = _T("BVMF");
    }
    // Rows of the previous run are overwritten in place and the surplus is destroyed here, so
    // lines that pointed at them must be paired again before use.
    m_AggRows.resize(used);
}

int CDomeDepthSide::SumSizes(int depthIndex) const
{
    int sum = 0;
    // Only ApplyLevel fills this map, so rows that came through AddRow do not count.
    for (const auto& [index, size] : m_SizeByIndex)
        if (index <= depthIndex)
            sum = AddSizes(sum, size);
    return sum;
}

std::vector<int> FitBookColumns(const std::vector<int>& wanted, int clientWidth)
{
    std::vector<int> widths(wanted.size(), 0);
    int sum = 0;
    int last = -1;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Widths {60, 50, 40} in a client width of 100: the second column starts at 60 and fits,
        // the third would start at 110 and gets 0. The second then takes 50 + 100 - 110 = 40. In a
        // width of 200 the third grows to 90 instead.
        if (sum >= clientWidth || wanted[i] <= 0)
            continue;
        widths[i] = wanted[i];
        sum += wanted[i];
        last = static_cast<int>(i);
    }
    if (last >= 0)
        widths[static_cast<std::size_t>(last)] = std::max(0, widths[static_cast<std::size_t>(last)] + clientWidth - sum);
    return widths;
}
