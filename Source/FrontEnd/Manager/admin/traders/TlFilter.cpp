/*
 * Tells the row filter how each column of the trader list is edited and compared, and supplies a
 * station's value for a column. The kinds in the table and the values set by FilterValueOf have to
 * agree: columns 5, 6 and 13 are numbers, 10 and 20 dates, the others text.
 */
#include "FrontEnd/Manager/admin/traders/TlFilter.h"

#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <vector>

namespace {

const RowFilterTraits& TlTraits()
{
    static const std::vector<FilterColumn> columns = [] {
        std::vector<FilterColumn> table;
        for (int key = 0; key < traderlist::DataColumns; ++key)
            table.push_back({key, CFilterItem::KindText, 0, false});
        // Indexing by key works because the loop above added one entry per key, in order. The
        // second number of a pair goes into the entry's third field.
        for (auto [key, list] : {std::pair{2, 16}, {3, 17}, {7, 14}, {8, 27}, {25, 15}})
            table[static_cast<std::size_t>(key)] = {key, CFilterItem::KindList, list, false};
        for (int key : {5, 6, 13})
            table[static_cast<std::size_t>(key)].Kind = CFilterItem::KindNumber;
        for (int key : {10, 20})
            table[static_cast<std::size_t>(key)].Kind = CFilterItem::KindDate;
        return table;
    }();
    // The traits point into the vector's storage, so both are static and the vector must not grow
    // later.
    static const RowFilterTraits traits{.FirstKey = 0, .LastKey = traderlist::DataColumns - 1,
                                        .Columns = columns.data(), .Editor = FilterEditor::TmColumn};
    return traits;
}

} // namespace

namespace traderlist {

void FilterValueOf(const CStationItem& station, int column, const CViewer& viewer, FilterValue& value)
{
    switch (column) {
    case 5: value.Number = station.ShareLimit; return;
    case 6: value.Number = station.DollarLimit; return;
    case 13: value.Number = station.SymbolLimit; return;
    case 10: value.SetOwnedText(GetStationLimitModeText(station).Left(8)); return;
    case 20: value.SetOwnedText(GetStationOptModeDate(station).Left(8)); return;
    default: value.SetOwnedText(CellText(station, column, viewer)); return;
    }
}

} // namespace traderlist

CTlFilter::CTlFilter() : CRowFilter(TlTraits()) {}

bool CTlFilter::MatchesStation(const CStationItem& station, const traderlist::CViewer& viewer) const
{
    return MatchEach([&](int key, const CFilterItem&, FilterValue& value) {
        traderlist::FilterValueOf(station, key, viewer, value);
        return true;
    });
}
