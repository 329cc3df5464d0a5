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
#include "Platform/Core/Profile.h"

#include <cwchar>
#include <algorithm>

namespace {

constexpr LPCTSTR Template = _T("PositionSummary-0");

const LPCTSTR LegacyKeys[] = {
    _T("CommRates"), _T("SecFee"),   _T("SecRate"),  _T("EquityComm"), _T("FutureComm"), _T("OptionsComm"),
    _T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus"), _T("QtyToOpen"),  _T("QtyToClose"),
    _T("QtyToInc"),  _T("QtyIsClose"), _T("BuyStp"), _T("SellStp"),    _T("PriceAsNum"), _T("FlatPrice"),
    _T("BuyInc"),    _T("SellInc"),  _T("BuyPrice"), _T("SellPrice"),  _T("ListAcct"),   _T("ListDest"),
    _T("ListTif"),   _T("OtcAcct"),  _T("OtcDest"),  _T("OtcTif"),     _T("Tif"),
};

} // namespace

std::array<int, 91> RepairColumnOrder(const std::vector<int>& read)
{
    const std::vector<int> repaired = qel::profile::RepairColumnOrder(read, 91);
    std::array<int, 91> order{};
    std::copy(repaired.begin(), repaired.end(), order.begin());
    return order;
}

void CPositionSummaryView::LoadSettings(bool load)
{
    if (!load || m_frame == nullptr)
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
    m_totalColor = ReadSectionColour(section, _T("SkinTotalColor"), _T("24 24 24"), ini);
    m_gridLines = flag(_T("SkinGridLines"), 1);
    m_doubleClickAction = number(_T("DoubleClkAct"), 1);
    m_sortInterval = number(_T("SortInterval"), -1);
    m_colorRowBy = number(_T("ColorRowBy"), 0);
    m_colorRow = flag(_T("ColorRow"), 0);
    m_positionsOnly = flag(_T("PosOnly"), 0);
    m_includeHidden = flag(_T("IncHidden"), 0);
    m_restoreFilter = flag(_T("RestoreFilter"), 0);
    m_totalStatus = flag(_T("TotalStatus"), 1);
    m_orderConfirm = flag(_T("OrderConfirm"), 1);
    m_columnDoubleClick = flag(_T("ColDblClk"), 0);
    const bool psSettings = GetPrivateProfileInt(Template, _T("PsSettings"), 0, ini) != 0;
    m_exposureAbsolute = flag(_T("ExpAbs"), psSettings ? 1 : 0);
    m_totalRowPos = number(_T("TotalRowPos"), -1);
    ApplyTotalRowPosition();

    LOGFONT font{};
    CClientDC dc(this);
    bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    if (!haveFont && Global().Font != nullptr && Global().Font->GetSafeHandle() != nullptr)
        haveFont = Global().Font->GetLogFont(&font) != 0;
    if (m_frame->TabBar.Tabs.GetSafeHwnd() != nullptr && Global().Font != nullptr
        && Global().Font->GetSafeHandle() != nullptr)
        m_frame->TabBar.Tabs.SetFont(Global().Font);
    if (haveFont) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
        m_header.DeleteFont();
        GetListCtrl().SetFont(m_font.get(), TRUE);
        m_frame->TotalsBar.ApplyFont();
        if (m_memDC.GetSafeHdc() != nullptr)
            m_memDC.SelectObject(m_font.get());
    }
    m_halfX = -1;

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

    if (section.Find(_T("-0")) < 0) {
        ReadSectionPoint(section, _T("RqDlgPos"), ini, m_requestDlgPos);
        ReadSectionPoint(section, _T("OeDlgPos"), ini, m_orderDlgPos);
        m_frame->LinkGroup = number(_T("LinkGroup"), 0);
        m_frame->TabStop = flag(_T("Tabstop"), 0);
        m_frame->Topmost = flag(_T("Topmost"), 0);
        m_frame->ApplyTopmost();
    }
}

void CPositionSummaryView::SaveSettings(bool asDefault)
{
    if (m_frame == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (asDefault) {
        if (section != _T("PositionSummary-1"))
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
    WriteFrameBars(*m_frame, section, ini);
    WriteSectionInt(section, _T("SkinTheme"), m_skinTheme, ini);
    const struct {
        LPCTSTR key;
        COLORREF colour;
    } colours[] = {{_T("SkinFirstColor"), m_firstColor}, {_T("SkinSecondColor"), m_secondColor},
                   {_T("SkinGridColor"), m_gridColor},   {_T("SkinTextColor"), m_textColor},
                   {_T("SkinPosColor"), m_positiveColor}, {_T("SkinNegColor"), m_negativeColor},
                   {_T("SkinLongColor"), m_longColor},   {_T("SkinShortColor"), m_shortColor},
                   {_T("SkinTotalColor"), m_totalColor}};
    for (const auto& [key, colour] : colours)
        WritePrivateProfileColor(section, key, colour, ini);
    const struct {
        LPCTSTR key;
        int value;
    } values[] = {{_T("SkinGridLines"), m_gridLines ? 1 : 0}, {_T("ColorRow"), m_colorRow ? 1 : 0},
                  {_T("ColorRowBy"), m_colorRowBy},           {_T("PosOnly"), m_positionsOnly ? 1 : 0},
                  {_T("IncHidden"), m_includeHidden ? 1 : 0}, {_T("DoubleClkAct"), m_doubleClickAction},
                  {_T("SortInterval"), m_sortInterval},       {_T("TotalRowPos"), m_totalRowPos},
                  {_T("RestoreFilter"), m_restoreFilter ? 1 : 0}, {_T("TotalStatus"), m_totalStatus ? 1 : 0},
                  {_T("OrderConfirm"), m_orderConfirm ? 1 : 0}};
    for (const auto& [key, value] : values)
        WriteSectionInt(section, key, value, ini);
    WriteProfileValue(section, _T("StartupFilter"), m_restoreFilter ? Filter.GetFilePath() : CString(), ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    WriteSectionInt(section, _T("ColDblClk"), m_columnDoubleClick ? 1 : 0, ini);
    WriteSectionInt(section, _T("ExpAbs"), m_exposureAbsolute ? 1 : 0, ini);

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
    WriteProfileIndexArray(section, _T("TraderCols"), ini, m_columnIds.data() + 1, 91);
    WriteProfileIntArray(section, _T("TraderWidths"), ini, m_widths.data() + 1, 91);
    WriteProfileIndexArray(section, _T("TotalCols"), ini, m_totalsColumns.data(), 91);
    for (LPCTSTR key : LegacyKeys)
        WriteProfileValue(section, key, nullptr, ini);
    batch.Commit();
}

void CPositionSummaryView::ApplyTotalRowPosition()
{
    if (m_frame == nullptr || m_frame->TotalsBar.GetSafeHwnd() == nullptr)
        return;
    CPsTotalsBar& bar = m_frame->TotalsBar;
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

void CPositionSummaryView::ApplyColors()
{
    m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().SetBkColor(m_firstColor);
        GetListCtrl().Invalidate(TRUE);
        GetListCtrl().UpdateWindow();
    }
    if (CListCtrl* totals = TotalsList()) {
        totals->SetBkColor(m_firstColor);
        totals->Invalidate(TRUE);
        totals->UpdateWindow();
    }
}
