// The position summary's settings in its section of the window-state file
// ("PositionSummary-%d", "-0" the template without the per-window keys),
// the allocation values of ".\$QelGlobal.ini" written with them, and their
// application to the lists and the frame's bars.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "Platform/Core/Profile.h"

#include <cwchar>
#include <algorithm>

namespace {

constexpr LPCTSTR Template = _T("PositionSummary-0");

} // namespace

// Gives the order a fixed size of 91. The copy relies on the helper returning no more than the
// count passed to it.
std::array<int, 91> RepairColumnOrder(const std::vector<int>& read)
{
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(read, 91);
    std::array<int, 91> order{};
    std::copy(repaired.begin(), repaired.end(), order.begin());
    return order;
}

// Reads the window's section and applies it to the list and the frame. Without a frame there is no
// section name, so nothing is read and the members keep their values.
void CPositionSummaryView::LoadSettings(bool load)
{
    if (!load || m_frame == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CString& ini = Global().WindowStateFile();
    ReadRowSettings(section, ini);
    m_positionsOnly = GetPrivateProfileInt(section, _T("PosOnly"), 0, ini) != 0;
    const bool psSettings = GetPrivateProfileInt(Template, _T("PsSettings"), 0, ini) != 0;
    // The window's own value wins; the template's PsSettings just picks the default. With ExpAbs
    // absent and PsSettings 1 the result is true, while a saved ExpAbs of 0 stays false.
    m_exposureAbsolute = GetPrivateProfileInt(section, _T("ExpAbs"), psSettings ? 1 : 0, ini) != 0;
    ApplyTotalRowPosition();

    if (ReadListFont(*this, GetListCtrl(), m_header, m_memDC, section, ini, m_font))
        m_frame->TotalsBar.ApplyFont();
    if (m_frame->TabBar.Tabs.GetSafeHwnd() != nullptr && Global().Font != nullptr
        && Global().Font->GetSafeHandle() != nullptr)
        m_frame->TabBar.Tabs.SetFont(Global().Font);
    m_halfX = -1;

    // Filling with -1 first marks the unused tail: a saved list of 3 and 7 leaves entry 2 at -1,
    // where IsTotalsColumn stops. Without it, ids from an earlier load would remain behind a
    // shorter list.
    m_totalsColumns.fill(-1);
    const std::vector<int> totals = qel::profile::ReadList(section, _T("TotalCols"), _T(""), ini, ListColumns);
    for (std::size_t i = 0; i < totals.size() && i < m_totalsColumns.size(); ++i)
        m_totalsColumns[i] = totals[i];
    m_columnWidths.fill(-1);
    const std::vector<int> widths = qel::profile::ReadList(section, _T("TraderWidths"), _T(""), ini, ListColumns);
    for (std::size_t i = 0; i < widths.size() && i < m_columnWidths.size(); ++i)
        m_columnWidths[i] = widths[i];
    // A saved order that is no permutation (an id twice, one missing) is
    // repaired into one.
    const std::array<int, 91> order =
        RepairColumnOrder(qel::profile::ReadList(section, _T("TraderCols"), _T(""), ini, ListColumns));
    m_columnIds.fill(-1);
    for (std::size_t i = 0; i < order.size(); ++i)
        m_columnIds[i] = order[i];

    ReadDialogPlaces(section, ini, m_requestDlgPos, m_orderDlgPos);
    ReadWindowKeys(*m_frame, section, ini, true);
}

// Writes the window's settings to the section SaveSection names, and nothing when it names none.
// The batch is opened before the first write and committed after the last, so a new setting
// belongs between the two.
void CPositionSummaryView::SaveSettings(bool asDefault)
{
    if (m_frame == nullptr)
        return;
    CString section;
    if (!SaveSection(m_frame->SectionName, asDefault, _T("PositionSummary"), section))
        return;
    const CString& ini = Global().WindowStateFile();
    qel::CProfileBatch batch;
    WriteDialogPlaces(section, ini, m_requestDlgPos, m_orderDlgPos);
    WriteWindowKeys(*m_frame, section, ini, true);
    WriteFrameBars(*m_frame, section, ini);
    // An empty path is written when the filter is not to be restored.
    WriteRowSettings(section, ini, m_restoreFilter ? Filter.GetFilePath() : CString(), &m_positionsOnly);
    WriteSectionInt(section, _T("ExpAbs"), m_exposureAbsolute ? 1 : 0, ini);

    WriteAllocationSettings(Global().Settings);

    // A minimized or maximized window does not have its normal size, so its place is not saved
    // then.
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    WriteListFont(*this, section, ini, m_font.get());
    // Must come before the arrays are written: it takes the columns' present order and widths from
    // the list, which the user may have changed since loading.
    StoreColumnLayout();
    // Entry 0 is the marker column, so the 91 values start at entry 1, for the widths below as
    // well. The totals columns have no marker and are written from entry 0.
    WriteProfileIndexArray(section, _T("TraderCols"), ini, m_columnIds.data() + 1, 91);
    WriteProfileIntArray(section, _T("TraderWidths"), ini, m_widths.data() + 1, 91);
    WriteProfileIndexArray(section, _T("TotalCols"), ini, m_totalsColumns.data(), 91);
    RemoveObsoleteKeys(section, ini);
    batch.Commit();
}

// Does nothing until the totals bar has a window, so it can be called while the frame is still
// being built.
void CPositionSummaryView::ApplyTotalRowPosition()
{
    if (m_frame != nullptr && m_frame->TotalsBar.GetSafeHwnd() != nullptr)
        PlaceTotalsBar(*m_frame, m_frame->TotalsBar, m_totalRowPos, &m_totalsRow);
}

void CPositionSummaryView::ApplyColors()
{
    ApplyListColours(*this, &GetListCtrl(), TotalsList(), m_gridColor, m_firstColor, m_gridPen, true);
}
