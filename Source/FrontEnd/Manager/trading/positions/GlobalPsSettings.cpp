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
#include "Platform/Core/Profile.h"

#include <cwchar>
#include <algorithm>

namespace {

constexpr LPCTSTR Template = _T("GlobalPosSum-0");

} // namespace

// The saved order of list positions 0 to 18 as a permutation: the
// positions in the order read, duplicates and positions outside 0..18
// dropped, then the missing ones in ascending order.
static std::array<int, CGlobalPsView::FillerPosition> RepairGlobalColumnOrder(const std::vector<int>& read)
{
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(read, CGlobalPsView::FillerPosition);
    std::array<int, CGlobalPsView::FillerPosition> order{};
    std::copy(repaired.begin(), repaired.end(), order.begin());
    return order;
}

void CGlobalPsView::LoadSettings()
{
    if (m_frame == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CString& ini = Global().LastStateIni;
    const auto flag = [&](LPCTSTR key, int fallback) { return GetPrivateProfileInt(section, key, fallback, ini) != 0; };
    const auto number = [&](LPCTSTR key, int fallback) {
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
    };
    m_skinTheme = number(_T("SkinTheme"), 100);
    m_firstColor = ReadSectionColour(section, _T("SkinFirstColor"), _T("24 24 24"), ini);
    m_secondColor = ReadSectionColour(section, _T("SkinSecondColor"), _T("12 12 12"), ini);
    m_gridColor = ReadSectionColour(section, _T("SkinGridColor"), _T("45 45 45"), ini);
    m_textColor = ReadSectionColour(section, _T("SkinTextColor"), _T("230 230 230"), ini);
    m_positiveColor = ReadSectionColour(section, _T("SkinPosColor"), _T("64 255 64"), ini);
    m_negativeColor = ReadSectionColour(section, _T("SkinNegColor"), _T("255 72 72"), ini);
    m_longColor = ReadSectionColour(section, _T("SkinLongColor"), _T("88 184 254"), ini);
    m_shortColor = ReadSectionColour(section, _T("SkinShortColor"), _T("255 72 72"), ini);
    m_acctColor = ReadSectionColour(section, _T("SkinAcctColor"), _T("72 72 72"), ini);
    m_subtotalColor = ReadSectionColour(section, _T("SkinSubtotalColor"), _T("56 56 56"), ini);
    m_gridLines = flag(_T("SkinGridLines"), 1);
    {
        TCHAR buffer[1024] = {};
        ReadProfileValue(section, _T("BaseCurrency"), _T(""), buffer, 1024, ini);
        m_baseCurrency = buffer;
        m_baseCurrency.Trim();
    }
    m_doubleClickAction = number(_T("DoubleClkAct"), 1);
    m_sortInterval = number(_T("SortInterval"), -1);
    m_restoreFilter = flag(_T("RestoreFilter"), 0);
    m_includeCommission = flag(_T("IncludeCommissionInBalance"), 0);
    m_totalRowPos = number(_T("TotalRowPos"), 1);
    ApplyTotalRowPosition();

    LOGFONT font{};
    CClientDC dc(this);
    bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    if (!haveFont && Global().Font != nullptr && Global().Font->GetSafeHandle() != nullptr)
        haveFont = Global().Font->GetLogFont(&font) != 0;
    if (haveFont) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
        m_header.DeleteFont();
        GetListCtrl().SetFont(m_font.get(), TRUE);
        m_frame->TotalsBar.ApplyFont();
        if (m_memDC.GetSafeHdc() != nullptr)
            m_memDC.SelectObject(m_font.get());
    }

    m_savedWidths.fill(-1);
    const std::vector<int> widths = qel::profile::ReadList(section, _T("TraderWidths"), _T(""), ini, ListColumns);
    for (std::size_t i = 0; i < widths.size() && i < m_savedWidths.size(); ++i)
        m_savedWidths[i] = widths[i];
    // A saved order that is no permutation is repaired into one.
    const auto order = RepairGlobalColumnOrder(qel::profile::ReadList(section, _T("TraderCols"), _T(""), ini, ListColumns));
    for (std::size_t i = 0; i < order.size(); ++i)
        m_order[i] = order[i];
    m_order[FillerPosition] = FillerPosition;

    if (section.Find(_T("-0")) < 0) {
        ReadSectionPoint(section, _T("RqDlgPos"), ini, m_requestDlgPos);
        ReadSectionPoint(section, _T("OeDlgPos"), ini, m_orderDlgPos);
        m_frame->LinkGroup = number(_T("LinkGroup"), 0);
        m_frame->TabStop = flag(_T("Tabstop"), 0);
        m_frame->Topmost = flag(_T("Topmost"), 0);
        m_frame->ApplyTopmost();
    }
    ApplyTitle();
}

void CGlobalPsView::ApplyTitle()
{
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    CString title = Global().CmdLine.m_strPid;
    if (!m_baseCurrency.IsEmpty())
        title += _T(" - [") + m_baseCurrency + _T("]");
    m_frame->SetWindowTitle(title);
}

void CGlobalPsView::SaveSettings(bool asDefault)
{
    if (m_frame == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (asDefault) {
        if (section != _T("GlobalPosSum-1"))
            return;
        section = Template;
    }
    const CString& ini = Global().LastStateIni;
    qel::CProfileBatch batch;
    if (section.Find(_T("-0")) < 0) {
        WriteSectionPoint(section, _T("RqDlgPos"), m_requestDlgPos, ini);
        WriteSectionPoint(section, _T("OeDlgPos"), m_orderDlgPos, ini);
        WriteSectionInt(section, _T("LinkGroup"), m_frame->LinkGroup, ini);
        WriteSectionInt(section, _T("Tabstop"), m_frame->TabStop ? 1 : 0, ini);
        WriteSectionInt(section, _T("Topmost"), m_frame->Topmost ? 1 : 0, ini);
    }
    CString bars;
    const bool caption = m_frame->GetSafeHwnd() != nullptr && (m_frame->GetStyle() & WS_CAPTION) != 0;
    const bool menu = m_frame->GetSafeHwnd() != nullptr && m_frame->GetMenu() != nullptr;
    bars.Format(_T("%d,%d,%d,%d"), caption ? 1 : 0, menu ? 1 : 0, 0, 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    WriteSectionInt(section, _T("SkinTheme"), m_skinTheme, ini);
    const struct {
        LPCTSTR key;
        COLORREF colour;
    } colours[] = {{_T("SkinFirstColor"), m_firstColor},  {_T("SkinSecondColor"), m_secondColor},
                   {_T("SkinGridColor"), m_gridColor},    {_T("SkinTextColor"), m_textColor},
                   {_T("SkinPosColor"), m_positiveColor}, {_T("SkinNegColor"), m_negativeColor},
                   {_T("SkinLongColor"), m_longColor},    {_T("SkinShortColor"), m_shortColor},
                   {_T("SkinAcctColor"), m_acctColor},    {_T("SkinSubtotalColor"), m_subtotalColor}};
    for (const auto& [key, colour] : colours)
        WritePrivateProfileColor(section, key, colour, ini);
    WriteSectionInt(section, _T("SkinGridLines"), m_gridLines ? 1 : 0, ini);
    WriteProfileValue(section, _T("BaseCurrency"), m_baseCurrency, ini);
    WriteSectionInt(section, _T("DoubleClkAct"), m_doubleClickAction, ini);
    WriteSectionInt(section, _T("SortInterval"), m_sortInterval, ini);
    WriteSectionInt(section, _T("TotalRowPos"), m_totalRowPos, ini);
    WriteSectionInt(section, _T("RestoreFilter"), m_restoreFilter ? 1 : 0, ini);
    WriteSectionInt(section, _T("IncludeCommissionInBalance"), m_includeCommission ? 1 : 0, ini);
    WriteProfileValue(section, _T("StartupFilter"), m_restoreFilter ? Filter.GetFilePath() : CString(), ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);

    WriteAllocationSettings(Global().Settings);

    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    if (m_font != nullptr && m_font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        m_font->GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    StoreColumnLayout();
    WriteProfileIndexArray(section, _T("TraderCols"), ini, m_order.data(), FillerPosition);
    WriteProfileIntArray(section, _T("TraderWidths"), ini, m_widths.data(), FillerPosition);
    batch.Commit();
}

void CGlobalPsView::ApplyTotalRowPosition()
{
    if (m_frame == nullptr || m_frame->TotalsBar.GetSafeHwnd() == nullptr)
        return;
    CGlobalPsTotalsBar& bar = m_frame->TotalsBar;
    if (m_totalRowPos == 0 || m_totalRowPos == 1) {
        DWORD style = bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
        style |= m_totalRowPos == 0 ? (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM) : (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
        bar.SetBarStyle(style);
        m_frame->ShowControlBar(&bar, TRUE, FALSE);
    } else {
        m_frame->ShowControlBar(&bar, FALSE, FALSE);
    }
    m_frame->RecalcLayout();
    bar.ResetTotalsRow();
    if (bar.List.GetSafeHwnd() != nullptr) {
        bar.List.EnsureVisible(0, FALSE);
        bar.List.ShowScrollBar(SB_BOTH, FALSE);
    }
}

void CGlobalPsView::ApplyColors()
{
    m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().SetBkColor(m_firstColor);
        GetListCtrl().Invalidate(TRUE);
    }
    if (CListCtrl* totals = TotalsList()) {
        totals->SetBkColor(m_firstColor);
        totals->Invalidate(TRUE);
    }
}
