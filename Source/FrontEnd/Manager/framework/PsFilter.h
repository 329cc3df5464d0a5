// CPsFilter: the position summary's row filter, conditions keyed by column
// id. In this form a row passes when it shows a position; the filter keeps
// the files the window saves and restores (the last one loaded and the
// current one) and the conditions that the window's opener hands over.
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/String.h"

#include <map>
#include <memory>

class CPsFilter {
public:
    CPsFilter() = default;
    CPsFilter(const CPsFilter&) = delete;
    CPsFilter& operator=(const CPsFilter&) = delete;

    // Any row type with an `Item` pointer: true when it has one.
    template <class Row> bool MatchRow(const Row* row) const { return row != nullptr && row->Item != nullptr; }

    // The condition of a column id (replacing one held before).
    void SetCondition(int columnId, std::unique_ptr<CFilterItem> condition)
    {
        m_conditions[columnId] = std::move(condition);
    }
    const CFilterItem* GetCondition(int columnId) const
    {
        const auto found = m_conditions.find(columnId);
        return found != m_conditions.end() ? found->second.get() : nullptr;
    }
    int GetConditionCount() const { return static_cast<int>(m_conditions.size()); }

    CString m_lastFileName; // the file loaded last (what the toggle reloads)
    CString m_fileName;     // the file applied now; empty for none

private:
    std::map<int, std::unique_ptr<CFilterItem>> m_conditions;
};
