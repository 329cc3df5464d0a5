// The global position summary's settings in its section of the window-state
// file ("GlobalPosSum-%d", "-0" the template without the per-window keys),
// the allocation values of ".\$QelGlobal.ini" written with them, and their
// application to the lists, the totals bar and the title.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "Platform/Core/Profile.h"

#include <cwchar>
#include <algorithm>

// The saved order of list positions 0 to 18 as a permutation: the
// positions in the order read, duplicates and positions outside 0..18
// dropped, then the missing ones in ascending order.
static std::array<int, CGlobalPsView::FillerPosition> RepairGlobalColumnOrder(const std::vector<int>& read)
{
    // A saved 3,3,25,0 becomes 3,0,1,2,4 and so on up to 18: the second 3 and the 25 are dropped
    // and the missing positions follow.
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(read, CGlobalPsView::FillerPosition);
    std::array<int, CGlobalPsView::FillerPosition> order{};
    // The copy has no bound of its own. It relies on the repaired list having no more than
    // FillerPosition entries.
    std::copy(repaired.begin(), repaired.end(), order.begin());
    return order;
}

void CGlobalPsView::LoadSettings()
{
    if (m_frame == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CString& ini = Global().WindowStateFile();
    ReadListSettings(section, ini, 1);
    m_acctColor = ReadSectionColour(section, _T("SkinAcctColor"), _T("72 72 72"), ini);
    m_subtotalColor = ReadSectionColour(section, _T("SkinSubtotalColor"), _T("56 56 56"), ini);
    {
        TCHAR buffer[1024] = {};
        ReadProfileValue(section, _T("BaseCurrency"), _T(""), buffer, 1024, ini);
        m_baseCurrency = buffer;
        // A value of blanks only becomes empty, which ApplyTitle treats as no base currency.
        m_baseCurrency.Trim();
    }
    // A missing key reads as 0 and so as off, and any other number than 0 counts as on.
    m_includeCommission = GetPrivateProfileInt(section, _T("IncludeCommissionInBalance"), 0, ini) != 0;
    ApplyTotalRowPosition();

    if (ReadListFont(*this, GetListCtrl(), m_header, m_memDC, section, ini, m_font))
        m_frame->TotalsBar.ApplyFont();

    // -1 marks a column without a saved width. A saved "80,60" sets the first two and leaves the
    // others at -1.
    m_savedWidths.fill(-1);
    const std::vector<int> widths = qel::profile::ReadList(section, _T("TraderWidths"), _T(""), ini, ListColumns);
    for (std::size_t i = 0; i < widths.size() && i < m_savedWidths.size(); ++i)
        m_savedWidths[i] = widths[i];
    // A saved order that is no permutation is repaired into one.
    const auto order = RepairGlobalColumnOrder(qel::profile::ReadList(section, _T("TraderCols"), _T(""), ini, ListColumns));
    for (std::size_t i = 0; i < order.size(); ++i)
        m_order[i] = order[i];
    // The filler column is not part of the repaired order and is pinned to the last place here.
    m_order[FillerPosition] = FillerPosition;

    ReadDialogPlaces(section, ini, m_requestDlgPos, m_orderDlgPos);
    ReadWindowKeys(*m_frame, section, ini, true);
    // The title shows the base currency, so it is set after that has been read.
    ApplyTitle();
}

void CGlobalPsView::ApplyTitle()
{
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    CString title = Global().CmdLine.m_strPid;
    // With EUR as the base currency the title ends in " - [EUR]". Without one it is the plain
    // identifier.
    if (!m_baseCurrency.IsEmpty())
        title += _T(" - [") + m_baseCurrency + _T("]");
    m_frame->SetWindowTitle(title);
}

void CGlobalPsView::SaveSettings(bool asDefault)
{
    if (m_frame == nullptr)
        return;
    CString section;
    // SaveSection supplies the section name that all the writes below use. When it fails, nothing
    // is written.
    if (!SaveSection(m_frame->SectionName, asDefault, _T("GlobalPosSum"), section))
        return;
    const CString& ini = Global().WindowStateFile();
    qel::CProfileBatch batch;
    WriteDialogPlaces(section, ini, m_requestDlgPos, m_orderDlgPos);
    WriteWindowKeys(*m_frame, section, ini, true);
    CString bars;
    // The window is checked first because the style and the menu can only be asked of an existing
    // one. A frame with a caption but no menu gives "1,0,0,0".
    const bool caption = m_frame->GetSafeHwnd() != nullptr && (m_frame->GetStyle() & WS_CAPTION) != 0;
    const bool menu = m_frame->GetSafeHwnd() != nullptr && m_frame->GetMenu() != nullptr;
    bars.Format(_T("%d,%d,%d,%d"), caption ? 1 : 0, menu ? 1 : 0, 0, 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    WriteSkin(section, ini);
    WritePrivateProfileColor(section, _T("SkinAcctColor"), m_acctColor, ini);
    WritePrivateProfileColor(section, _T("SkinSubtotalColor"), m_subtotalColor, ini);
    WriteSectionInt(section, _T("SkinGridLines"), m_gridLines ? 1 : 0, ini);
    WriteProfileValue(section, _T("BaseCurrency"), m_baseCurrency, ini);
    WriteSectionInt(section, _T("DoubleClkAct"), m_doubleClickAction, ini);
    WriteSectionInt(section, _T("SortInterval"), m_sortInterval, ini);
    WriteSectionInt(section, _T("TotalRowPos"), m_totalRowPos, ini);
    WriteSectionInt(section, _T("RestoreFilter"), m_restoreFilter ? 1 : 0, ini);
    WriteSectionInt(section, _T("IncludeCommissionInBalance"), m_includeCommission ? 1 : 0, ini);
    // With the restore option off an empty path is written, so that no earlier filter file stays
    // in the section.
    WriteProfileValue(section, _T("StartupFilter"), m_restoreFilter ? Filter.GetFilePath() : CString(), ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);

    WriteAllocationSettings(Global().Settings);

    // The position is saved only from the normal state, as a minimised or maximised frame does not
    // show the place to return to.
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    WriteListFont(*this, section, ini, m_font.get());
    // The layout is stored before m_order and m_widths are written, so that the file gets the
    // current columns.
    StoreColumnLayout();
    // Only the first FillerPosition entries are written. LoadSettings puts the filler column back
    // by itself.
    WriteProfileIndexArray(section, _T("TraderCols"), ini, m_order.data(), FillerPosition);
    WriteProfileIntArray(section, _T("TraderWidths"), ini, m_widths.data(), FillerPosition);
    // The commit closes the batch and must stay behind the last write.
    batch.Commit();
}

void CGlobalPsView::ApplyTotalRowPosition()
{
    // Before the frame and its totals bar have windows this does nothing, so LoadSettings may call
    // it early.
    if (m_frame != nullptr && m_frame->TotalsBar.GetSafeHwnd() != nullptr)
        PlaceTotalsBar(*m_frame, m_frame->TotalsBar, m_totalRowPos, &m_totalsRow);
}

void CGlobalPsView::ApplyColors()
{
    ApplyListColours(*this, &GetListCtrl(), TotalsList(), m_gridColor, m_firstColor, m_gridPen, false);
}
