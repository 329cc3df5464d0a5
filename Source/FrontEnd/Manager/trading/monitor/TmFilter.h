// CTmFilter: the trade monitor's row filter. Conditions are kept by column
// id, a condition on a column with a twin (the same field of the other row
// kind) also under the twin's id, so that one condition filters orders and
// executions alike; the filter writes the conditions' texts and marks into
// the view's header.
//
// The row tests are those of a filter whose conditions do not judge yet:
// every row with a record passes.
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/String.h"

#include <map>
#include <memory>

class COrderUpdateItem;
class CSingleMonitorView;
class CTmOrderRow;
class CTmTradeRow;
class CTradeUpdateMsg;

// The twin of a column id (symmetric), -1 for a column without one.
int GetFilterTwinColumn(int id);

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

    // The filter file last used and the one applied (saved with the window).
    CString LastFilter;
    CString AppliedFilter;
    bool Changed = false;

private:
    CSingleMonitorView* m_view = nullptr;
    std::map<int, std::unique_ptr<CFilterItem>> m_items;
};
