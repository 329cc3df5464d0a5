// The row filters of the five list windows, each owned by its view:
//
//   CAlFilter        account list (CAcctListView), keys 0-52
//   CWvFilter        the main window's account view (CDravonView), keys 0-57
//   CGlobalPsFilter  global positions (CGlobalPsView), keys 1-18
//   CImbMonFilter    imbalance monitor (CImbMonView, a grid), keys 0-11
//   CLmFilter        locate monitor (CLocateView), keys 0-10
//   COrFilter        options risk (COptionsRiskView), keys 0-12
//   CGrFilter        group risk (CGroupRiskView), keys 0-21
//
// Each is a CRowFilter with its column table and rules (RowFilters.cpp)
// and its row test over its view's row interface (FilterRows.h;
// RowFilterMatch.cpp). The main view's, global position view's and locate
// monitor's tests also store the result in the row's visible flag.
#pragma once

#include "FrontEnd/Manager/framework/FilterRows.h"
#include "FrontEnd/Manager/framework/RowFilter.h"

class CAlFilter : public CRowFilter {
public:
    CAlFilter();
    bool MatchRow(const CAlFilterRow& row) const;
};

class CWvFilter : public CRowFilter {
public:
    CWvFilter();
    bool MatchRow(CWvFilterRow& row) const;
};

class CGlobalPsFilter : public CRowFilter {
public:
    CGlobalPsFilter();
    bool MatchRow(CGlobalPsFilterRow& row) const;
};

class CImbMonFilter : public CRowFilter {
public:
    CImbMonFilter();
    bool MatchRow(const CImbMonFilterRow& row) const;
};

class CLmFilter : public CRowFilter {
public:
    CLmFilter();
    bool MatchRow(CLmFilterRow& row) const;
};

class COrFilter : public CRowFilter {
public:
    COrFilter();
    // Also stores the result in the row's visible flag.
    bool MatchRow(COrFilterRow& row) const;
    // The options risk window's names of the shared operations.
    int GetColumnKind(int column) const { return KindOfColumn(column); }
    void MarkHeaders() { ShowHeaderMarks(); }
    void ClearHeaderMarks() { RemoveHeaderMarks(); }
    void DeleteAll() { DeleteAllConditions(); }
    void AddEditCondition() { AddEditFilter(); }
    void RemoveCondition() { RemoveFilter(); }
    void RemoveAll() { RemoveAllFilters(); }
    void OnLoadFilters() { LoadFilters(); }
    void OnSaveFilters() { SaveFilters(); }
    bool OnSaveFiltersAs() { return SaveFiltersAs(); }
    void Toggle() { ToggleFilters(); }
    bool Load(const CString& path) { return LoadFromFile(path); }
    bool SaveTo(const CString& path) { return SaveToFile(path); }
};

class CGrFilter : public CRowFilter {
public:
    CGrFilter();
    // Also stores the result in the row's visible flag.
    bool MatchRow(CGrFilterRow& row) const;
    // The kind of condition a column takes: 3 for the name, 1 for the
    // figures, 0 for any other id.
    int GetColumnType(int column) const { return KindOfColumn(column); }
    // The group risk window's names of the heading operations: every
    // condition's text and mark into the headings, or all of them out.
    void ShowInHeadings() { ShowHeaderMarks(); }
    void ResetHeadings() { RemoveHeaderMarks(); }
    // Its names of the file operations and of emptying the conditions.
    bool LoadFile(const CString& path) { return LoadFromFile(path); }
    bool SaveFile(const CString& path) { return SaveToFile(path); }
    void DeleteAll() { DeleteAllConditions(); }
};
