// CPsFilter: the position summary's row filter, conditions keyed by column
// id (0 to 89). The header shows the column of id k at list position k + 1
// (position 0 is the marker column), which the view's GetColumnPos says;
// Sym (0) and Underlying (58) take the value-list dialog, the others the
// view's condition editor. Its files start with "***CONVERTED***"; a file
// without it counts columns from 1.
#pragma once

#include "FrontEnd/Manager/framework/FilterRows.h"
#include "FrontEnd/Manager/framework/RowFilter.h"

class CPsFilter : public CRowFilter {
public:
    static constexpr int FirstKey = 0, LastKey = 89;
    static constexpr int SymKey = 0, UnderlyingKey = 58, SizeKey = 42;

    CPsFilter();

    // Whether the row passes every condition; the result goes into the row's
    // visible flag too.
    bool MatchRow(CPsFilterRow& row) const;

    int GetColumnKind(int columnId) const { return KindOfColumn(columnId); }
    void ResetHeaderTitles() { RemoveHeaderMarks(); }
    void ShowConditionsInHeader() { ShowHeaderMarks(); }
    // Add/Edit Filter for the value-list column at a list position.
    void AddEditListFilter(int listPosition) { AddEditFilterFor(listPosition - 1); }
    void OnLoadFilters() { LoadFilters(); }
    void OnSaveFilters() { SaveFilters(); }
    bool OnSaveFiltersAs() { return SaveFiltersAs(); }
    void ToggleFilter() { ToggleFilters(); }
    bool Load(const CString& path) { return LoadFromFile(path); }
    bool Save(const CString& path) { return SaveToFile(path); }
    void ClearConditions() { DeleteAllConditions(); }
};
