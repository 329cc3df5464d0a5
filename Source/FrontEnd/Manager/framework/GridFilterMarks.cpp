/*
 * Gives access to a grid's header texts, held in row 0, and keeps a per-column filter mark that
 * grows on demand.
 */
#include "FrontEnd/Manager/framework/GridFilterMarks.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

int CGridFilterMarks::GetItemCount() const { return m_grid.GetRowCount() > 0 ? m_grid.GetColumnCount() : 0; }

CString CGridFilterMarks::GetItemText(int position) const { return m_grid.GetItemText(0, position); }

void CGridFilterMarks::SetItemText(int position, const CString& text)
{
    m_grid.SetItemText(0, position, text);
    if (m_grid.GetSafeHwnd())
        m_grid.RedrawCell(0, position);
}

void CGridFilterMarks::SetFiltered(int position, bool on)
{
    if (position < 0)
        return;
    // With three marks, setting position 5 grows the list to six, and the skipped positions 3 and
    // 4 start unmarked.
    if (static_cast<std::size_t>(position) >= m_marks.size())
        m_marks.resize(static_cast<std::size_t>(position) + 1, false);
    m_marks[static_cast<std::size_t>(position)] = on;
}
