// A view for the row filter tests: a header of plain texts and marks, the
// column under the last right-click, a title, a count of rebuilds and a
// condition editor that gives the answers queued for it.
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"

#include <deque>
#include <vector>

namespace filtertest {

class FakeHeader : public CFilterHeader {
public:
    explicit FakeHeader(std::vector<CString> titles) : Texts(std::move(titles)), Filtered(Texts.size(), false) {}
    int GetItemCount() const override { return static_cast<int>(Texts.size()); }
    CString GetItemText(int position) const override { return Texts.at(static_cast<std::size_t>(position)); }
    void SetItemText(int position, const CString& text) override { Texts.at(static_cast<std::size_t>(position)) = text; }
    void SetFiltered(int position, bool on) override { Filtered.at(static_cast<std::size_t>(position)) = on; }

    std::vector<CString> Texts;
    std::vector<bool> Filtered;
};

// Header titles "C0", "C1" ... with some named.
inline std::vector<CString> Titles(int count, std::initializer_list<std::pair<int, LPCTSTR>> named = {})
{
    std::vector<CString> titles;
    for (int i = 0; i < count; ++i) {
        CString t;
        t.Format(L"C%d", i);
        titles.push_back(t);
    }
    for (const auto& [i, name] : named)
        titles.at(static_cast<std::size_t>(i)) = name;
    return titles;
}

class FakeView : public CRowFilterView {
public:
    explicit FakeView(std::vector<CString> titles) : Header(std::move(titles)) {}

    CFilterHeader* GetFilterHeader() override { return &Header; }
    int GetClickedColumnKey() override { return Clicked; }
    int GetColumnPos(int key) override { return Positions.empty() ? key : Lookup(Positions, key); }
    int GetColumnId(int position) override { return Positions.empty() ? position : Reverse(position); }
    void RebuildRows() override { ++Rebuilds; }
    CWnd* GetDialogOwner() override { return nullptr; }
    CString GetBaseTitle() override { return L"TRADER1"; }
    void SetWindowTitle(const CString& title) override { Title = title; }
    CString GetAppTitle() override { return L"Qel Manager"; }
    bool EditCondition(const FilterEditRequest& request, CFilterItem& working) override
    {
        Requests.push_back(request);
        Seen.push_back(working);
        if (Answers.empty())
            return false;
        const auto answer = Answers.front();
        Answers.pop_front();
        if (answer.first) {
            working.Clear();
            working = answer.second;
        }
        return answer.first;
    }

    INT_PTR RunDialog(CDialog& dialog, bool exclusive) override
    {
        DialogsExclusive.push_back(exclusive);
        return CRowFilterView::RunDialog(dialog, exclusive);
    }

    // OK with the condition, or Cancel.
    void QueueEdit(const CFilterItem& condition) { Answers.emplace_back(true, condition); }
    void QueueCancel() { Answers.emplace_back(false, CFilterItem()); }

    FakeHeader Header;
    int Clicked = -1;
    // Grid views: the position of each key (-1: not shown); empty for lists.
    std::vector<int> Positions;
    int Rebuilds = 0;
    CString Title;
    std::vector<FilterEditRequest> Requests;
    std::vector<CFilterItem> Seen;
    std::deque<std::pair<bool, CFilterItem>> Answers;
    std::vector<bool> DialogsExclusive; // of each file dialog run

private:
    static int Lookup(const std::vector<int>& table, int key)
    {
        return key >= 0 && key < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(key)] : -1;
    }
    int Reverse(int position) const
    {
        for (std::size_t k = 0; k < Positions.size(); ++k)
            if (Positions[k] == position)
                return static_cast<int>(k);
        return -1;
    }
};

} // namespace filtertest
