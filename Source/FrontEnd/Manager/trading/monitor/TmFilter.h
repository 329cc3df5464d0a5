// CTmFilter: the trade monitor's row filter. Conditions are kept by column
// id, a condition on a column with a twin (the same field of the other row
// kind) also under the twin's id, so that one condition filters orders and
// executions alike; the filter writes the conditions' texts and marks into
// the view's header.
//
// A row passes when every condition of its kind's columns accepts the
// row's value; spread legs pass whatever the conditions, and a condition on
// a column the station may not see fails every row.
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/String.h"

#include <functional>
#include <map>
#include <memory>

class COrderUpdateItem;
class CDialog;
class CWnd;
class CSingleMonitorView;
class CTmOrderRow;
class CTmTradeRow;
class CTradeUpdateMsg;

// The twin of a column id (symmetric), -1 for a column without one.
int GetFilterTwinColumn(int id);
// The kind of condition a column takes (CFilterItem kinds, 8 a price: a
// number or a text); 0 for a column without filter.
int GetFilterColumnKind(int id);
// The value list of a list column in the condition editor; 0 for none.
int GetFilterListKind(int id);

// What a condition compares: a text or a number, with case or without.
struct TmFilterValue {
    CString Text;
    double Number = 0;
    bool WithCase = false;
};
struct TmCellContext;
// A row's value for a condition on column `id` (the condition's "@" text
// picks the underlying of derivatives on the symbol columns).
TmFilterValue OrderFilterValue(const CTmOrderRow& row, int id, const CFilterItem& item, const TmCellContext& cells);
TmFilterValue TradeFilterValue(const CTmTradeRow& row, int id, const CFilterItem& item, const TmCellContext& cells);

class CTmFilter {
public:
    void SetOwner(CSingleMonitorView* view) { m_view = view; }

    // Store the result in the row's shown flag and return it.
    bool MatchOrderRow(CTmOrderRow& row) const;
    bool MatchTradeRow(CTmTradeRow& row) const;
    // An incoming execution, before it has a row; true without conditions.
    bool MatchTradeUpdate(const CTradeUpdateMsg& update, const COrderUpdateItem* order) const;

    // Stores the condition under the column and a copy under its twin (the
    // copy is returned; null without a twin). Older conditions of either id
    // go first. Headers and rows are the caller's.
    CFilterItem* AddFilter(int id, std::unique_ptr<CFilterItem> item);
    void RemoveFilter(int id);
    const CFilterItem* Find(int id) const;
    bool IsEmpty() const { return m_items.empty(); }
    bool HasFilter(int id) const { return m_items.count(id) != 0; }
    std::size_t Count() const { return m_items.size(); }

    // Every header item's text cut before its first "(" and its mark
    // cleared; then every shown condition's text and mark set again.
    void ClearHeaderMarks();
    void ShowHeaderMarks();
    // The header item at `position` shows its name part, a blank and the
    // condition's text, and is marked.
    void MarkHeader(int position, const CFilterItem& item);

    // The linked symbol as a text condition "SYM@" on the current tab's
    // symbol column; removed again when the window leaves its link group.
    void SetLinkSymbolFilter(const CString& symbol);
    void RemoveLinkSymbolFilter();

    // Edits the stored condition of the column and its twin in place.
    void UpdateFilter(int id, const CFilterItem& item);

    // Add/Edit Filter and Remove Filter on the header position that was
    // right-clicked: the condition dialog (or the symbol editor for Sym
    // and Underlying), the twin, the header text and mark, the rows.
    void OnAddEditFilter(int position);
    void OnRemoveFilter(int position);
    // The symbol columns' editor (8, 51, 207, 97): the value-list dialog
    // CFilterColSymDlg, a plain modal dialog whose modes the column's kind
    // chooses; an edited condition keeps its stored type. True for OK.
    bool EditSymbolFilter(int columnKind, const CString& title, CFilterItem& condition);
    // Runs a condition editor; with `exclusive` through the application's
    // modal runner. Tests answer the editors here.
    std::function<INT_PTR(CDialog& dialog, bool exclusive)> RunEditor;

    // --- Files
    // Reads a filter file: the first line of a column wins, its twin's
    // line is skipped with its values; value lines go to the condition and
    // its twin. False (after a box) when it cannot be opened.
    bool ReadFilterFile(const CString& path);
    // Writes every condition, twins included; false (after a box) when
    // the file cannot be written.
    bool WriteFilterFile(const CString& path);
    // Whether the caller may go on: asks to save unsaved changes (Yes/No,
    // with Cancel when `withCancel`), or with `askFirst` clear writes the
    // current file silently.
    bool PromptSave(bool withCancel, bool askFirst);
    void RemoveAllFilters();
    // A file in force: Remove All Filters; otherwise the last file again,
    // unasked.
    void ToggleFilters();
    void OnLoadFilters();
    void OnSaveFilters();
    void SaveFiltersAs();

    // The filter file last read and the one in force (saved with the
    // window as "LastFilter" and "StartupFilter").
    CString LastFilter;
    CString AppliedFilter;
    bool Changed = false;

private:
    bool MatchAll(bool orderRow, const void* row, const TmCellContext& cells) const;
    void SetFileTitle(bool withFile);
    // With the last condition gone no file is in force: the title shows
    // the trader alone.
    void ForgetFileWhenEmpty();
    CWnd* Owner() const;
    CString Caption() const;
    INT_PTR RunConditionEditor(CDialog& dialog, bool exclusive);
    CSingleMonitorView* m_view = nullptr;
    std::map<int, std::unique_ptr<CFilterItem>> m_items;
};
