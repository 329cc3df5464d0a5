// CTlFilter: the trader list's row filter, one more CRowFilter over the
// list's 32 columns; a record's value for a column is the list's text of
// it, but numbers for the limits and YYYYMMDD for the dates. A change asks
// the frame for the list again (the view's RebuildRows).
#pragma once

#include "FrontEnd/Manager/admin/traders/TraderListCells.h"
#include "FrontEnd/Manager/framework/RowFilter.h"

class CStationItem;

namespace traderlist {

// A record's value for a column (0 to 31) as the filter tests it.
void FilterValueOf(const CStationItem& station, int column, const CViewer& viewer, FilterValue& value);

} // namespace traderlist

class CTlFilter : public CRowFilter {
public:
    CTlFilter();
    // The row test: every condition holds for the record.
    bool MatchesStation(const CStationItem& station, const traderlist::CViewer& viewer) const;
    bool HasConditions() const { return !Conditions().empty(); }
    bool HasCondition(int column) const { return GetCondition(column) != nullptr; }
    // The header's filter commands (32841 to 32846, 32880).
    void OnCommand(unsigned id) { RouteCommand(id); }
};
