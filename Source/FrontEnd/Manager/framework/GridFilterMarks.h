// CGridFilterMarks: a grid's fixed row 0 as the column titles of a row
// filter (the imbalance monitor's). The filtered marks are the view's own,
// one per grid position, which it draws as it likes.
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"

#include <vector>

class CGridCtrl;

class CGridFilterMarks : public CFilterHeader {
public:
    CGridFilterMarks(CGridCtrl& grid, std::vector<bool>& marks) : m_grid(grid), m_marks(marks) {}
    int GetItemCount() const override;
    CString GetItemText(int position) const override;
    void SetItemText(int position, const CString& text) override;
    void SetFiltered(int position, bool on) override;

private:
    CGridCtrl& m_grid;
    std::vector<bool>& m_marks;
};
