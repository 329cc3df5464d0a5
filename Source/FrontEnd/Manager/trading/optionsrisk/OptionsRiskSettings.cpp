// The options risk window's settings in its section of the window settings
// file ("OptionsRisk-%d"; "-0" the defaults of new windows, without the
// keys of one window: dialog places, link group, tab stop and topmost).
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskSettingsDlg.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

namespace {

// Keys older windows left in their sections; every save removes them.
constexpr LPCTSTR ObsoleteKeys[] = {
    _T("CommRates"), _T("SecFee"),    _T("SecRate"),    _T("EquityComm"), _T("FutureComm"), _T("OptionsComm"),
    _T("ShowTitle"), _T("ShowMenu"),  _T("ShowTool"),   _T("ShowStatus"), _T("QtyToOpen"),  _T("QtyToClose"),
    _T("QtyToInc"),  _T("QtyIsClose"), _T("BuyStp"),    _T("SellStp"),    _T("PriceAsNum"), _T("FlatPrice"),
    _T("BuyInc"),    _T("SellInc"),   _T("BuyPrice"),   _T("SellPrice"),  _T("ListAcct"),   _T("ListDest"),
    _T("ListTif"),   _T("OtcAcct"),   _T("OtcDest"),    _T("OtcTif"),     _T("Tif")};

bool IsNumbered(const CString& section) { return section.Find(_T("-0")) < 0; }

CString ReadText(const CString& section, LPCTSTR key, const CString& ini, int size)
{
    std::vector<TCHAR> buffer(static_cast<std::size_t>(size) + 1, 0);
    ReadProfileValue(section, key, _T(""), buffer.data(), static_cast<DWORD>(size), ini);
    return CString(buffer.data());
}

// The non-negative entries of the first `count`.
std::vector<int> Leading(const int* values, std::size_t size, std::size_t count)
{
    std::vector<int> kept;
    for (std::size_t i = 0; i < size && i < count; ++i)
        if (values[i] >= 0)
            kept.push_back(values[i]);
    return kept;
}

} // namespace

void COptionsRiskView::LoadSettings(bool load)
{
    CGlobal* global = CGlobal::Instance();
    if (!load || m_frame == nullptr || global == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CString& ini = global->LastStateIni;
    const auto number = [&](LPCTSTR key, int fallback) {
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
    };
    const auto flag = [&](LPCTSTR key, int fallback) { return number(key, fallback) != 0; };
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
    m_includeHidden = flag(_T("IncHidden"), 0);
    m_restoreFilter = flag(_T("RestoreFilter"), 0);
    m_totalStatus = flag(_T("TotalStatus"), 1);
    m_orderConfirm = flag(_T("OrderConfirm"), 1);
    m_columnDoubleClick = flag(_T("ColDblClk"), 0);
    m_totalRowPos = number(_T("TotalRowPos"), -1);
    ApplyTotalRowPos();

    LOGFONT font{};
    CClientDC dc(this);
    bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    if (!haveFont && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&font) != 0;
    if (haveFont) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
        m_header.DeleteFont();
        GetListCtrl().SetFont(m_font.get(), TRUE);
        if (CListCtrl* totals = TotalsList())
            totals->SetFont(m_font.get(), TRUE);
        if (m_memDC.GetSafeHdc() != nullptr)
            m_memDC.SelectObject(m_font.get());
    }

    const auto list = [&](LPCTSTR key) {
        return qel::profile::ParseList(ReadText(section, key, ini, 512), MaxListEntries, nullptr);
    };
    m_totalCols = list(_T("TotalCols"));
    m_savedWidths.fill(-1);
    const std::vector<int> widths = list(_T("TraderWidths"));
    for (std::size_t i = 0; i < widths.size() && i < m_savedWidths.size(); ++i)
        m_savedWidths[i] = widths[i];
    m_traderCols = list(_T("TraderCols"));

    if (IsNumbered(section)) {
        m_requestDlgPos = ReadText(section, _T("RqDlgPos"), ini, 80);
        m_orderDlgPos = ReadText(section, _T("OeDlgPos"), ini, 80);
        m_frame->LinkGroup = number(_T("LinkGroup"), 0);
        m_frame->TabStop = flag(_T("Tabstop"), 0);
        m_frame->Topmost = flag(_T("Topmost"), 0);
        m_frame->ApplyTopmost();
    }
}

void COptionsRiskView::WriteSettings(bool toDefaults, bool skip)
{
    CGlobal* global = CGlobal::Instance();
    if (skip || m_frame == nullptr || global == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (toDefaults) {
        if (section != _T("OptionsRisk-1"))
            return;
        section = optrisk::Defaults;
    }
    const CString& ini = global->LastStateIni;
    qel::CProfileBatch batch;
    if (IsNumbered(section)) {
        WriteProfileValue(section, _T("RqDlgPos"), m_requestDlgPos, ini);
        WriteProfileValue(section, _T("OeDlgPos"), m_orderDlgPos, ini);
        WriteSectionInt(section, _T("LinkGroup"), m_frame->LinkGroup, ini);
        WriteSectionInt(section, _T("Tabstop"), m_frame->TabStop ? 1 : 0, ini);
        WriteSectionInt(section, _T("Topmost"), m_frame->Topmost ? 1 : 0, ini);
    }
    WriteFrameBars(*m_frame, section, ini);
    WriteSectionInt(section, _T("SkinTheme"), m_skinTheme, ini);
    const struct {
        LPCTSTR key;
        COLORREF colour;
    } colours[] = {{_T("SkinFirstColor"), m_firstColor},  {_T("SkinSecondColor"), m_secondColor},
                   {_T("SkinGridColor"), m_gridColor},    {_T("SkinTextColor"), m_textColor},
                   {_T("SkinPosColor"), m_positiveColor}, {_T("SkinNegColor"), m_negativeColor},
                   {_T("SkinLongColor"), m_longColor},    {_T("SkinShortColor"), m_shortColor},
                   {_T("SkinTotalColor"), m_totalColor}};
    for (const auto& [key, colour] : colours)
        WritePrivateProfileColor(section, key, colour, ini);
    const struct {
        LPCTSTR key;
        int value;
    } numbers[] = {{_T("SkinGridLines"), m_gridLines ? 1 : 0}, {_T("ColorRow"), m_colorRow ? 1 : 0},
                   {_T("ColorRowBy"), m_colorRowBy},          {_T("IncHidden"), m_includeHidden ? 1 : 0},
                   {_T("DoubleClkAct"), m_doubleClickAction}, {_T("SortInterval"), m_sortInterval},
                   {_T("TotalRowPos"), m_totalRowPos},        {_T("RestoreFilter"), m_restoreFilter ? 1 : 0},
                   {_T("TotalStatus"), m_totalStatus ? 1 : 0}, {_T("OrderConfirm"), m_orderConfirm ? 1 : 0}};
    for (const auto& [key, value] : numbers)
        WriteSectionInt(section, key, value, ini);
    WriteProfileValue(section, _T("StartupFilter"), m_restoreFilter ? Filter.GetFilePath() : CString(), ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    WriteSectionInt(section, _T("ColDblClk"), m_columnDoubleClick ? 1 : 0, ini);
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    if (m_font != nullptr && m_font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        m_font->GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    ReadColumnLayout();
    qel::profile::WriteList(section, _T("TraderCols"), ini, Leading(m_columnOrder.data(), m_columnOrder.size(), DataColumns));
    qel::profile::WriteList(section, _T("TraderWidths"), ini,
                            std::vector<int>(m_widths.begin(), m_widths.begin() + DataColumns));
    qel::profile::WriteList(section, _T("TotalCols"), ini, Leading(m_totalCols.data(), m_totalCols.size(), DataColumns));
    for (LPCTSTR key : ObsoleteKeys)
        WritePrivateProfileString(section, key, nullptr, ini);
    batch.Commit();
}

// ------------------------------------------------------ the settings dialog

void COptionsRiskView::ShowSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (GetSafeHwnd() == nullptr || global == nullptr)
        return;
    COrSettingsDlg dialog(this, m_frame);
    dialog.m_skinTheme = m_skinTheme;
    dialog.m_colours = {m_firstColor,    m_secondColor,   m_gridColor, m_textColor, m_positiveColor,
                        m_negativeColor, m_longColor,     m_shortColor, m_totalColor};
    dialog.m_gridLines = m_gridLines ? TRUE : FALSE;
    dialog.m_totalsShown = m_totalRowPos >= 0 ? TRUE : FALSE;
    dialog.m_totalsPos = m_totalRowPos == 0 || m_totalRowPos == 1 ? m_totalRowPos : -1;
    dialog.m_restoreFilter = m_restoreFilter ? TRUE : FALSE;
    dialog.m_font = qel::settings::CopyFont(m_font.get());
    dialog.m_totalCols.assign(DataColumns, -1);
    for (std::size_t i = 0; i < m_totalCols.size() && i < dialog.m_totalCols.size(); ++i)
        dialog.m_totalCols[i] = m_totalCols[i];
    const INT_PTR answer = SettingsRunner ? SettingsRunner(dialog) : global->DoModalDialog(&dialog, true);
    if (answer != IDOK || GetSafeHwnd() == nullptr)
        return;
    TakeSettings(dialog);
}

void COptionsRiskView::TakeSettings(const COrSettingsDlg& dialog)
{
    m_totalRowPos = dialog.m_totalsShown ? dialog.m_totalsPos : -1;
    CListCtrl& list = GetListCtrl();
    CListCtrl* totals = TotalsList();
    for (int column = 0; column < DataColumns; ++column) {
        int width = list.GetColumnWidth(column);
        if (!dialog.m_shown[static_cast<std::size_t>(column)])
            width = 0;
        else if (width == 0)
            width = 70;
        list.SetColumnWidth(column, width);
        if (totals != nullptr)
            totals->SetColumnWidth(column, width);
        m_widths[static_cast<std::size_t>(column)] = width;
    }
    m_totalCols = dialog.m_totalCols;
    m_firstColor = dialog.m_colours[0];
    m_secondColor = dialog.m_colours[1];
    m_gridColor = dialog.m_colours[2];
    m_textColor = dialog.m_colours[3];
    m_positiveColor = dialog.m_colours[4];
    m_negativeColor = dialog.m_colours[5];
    m_longColor = dialog.m_colours[6];
    m_shortColor = dialog.m_colours[7];
    m_totalColor = dialog.m_colours[8];
    m_skinTheme = dialog.m_skinTheme;
    m_gridLines = dialog.m_gridLines != FALSE;
    m_restoreFilter = dialog.m_restoreFilter != FALSE;
    if (dialog.m_font != nullptr && dialog.m_font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        dialog.m_font->GetLogFont(&font);
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
        m_header.DeleteFont();
        list.SetFont(m_font.get(), TRUE);
        if (totals != nullptr)
            totals->SetFont(m_font.get(), TRUE);
        if (m_memDC.GetSafeHdc() != nullptr)
            m_memDC.SelectObject(m_font.get());
        if (m_frame != nullptr)
            m_frame->TotalsBar.ApplyViewFont();
    }
    ApplyTotalRowPos();
    Resort();
    ReapplyFilter();
    ApplyColors();
    PostMessage(WM_RELAYOUT, 0, 0);
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
    WriteSettings(false, false);
    WriteSettings(true, false);
}

void COptionsRiskView::ApplyColors()
{
    if (m_gridPen.GetSafeHandle() != nullptr)
        m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(m_firstColor);
    Invalidate();
    UpdateWindow();
    if (CListCtrl* totals = TotalsList()) {
        totals->SetBkColor(m_firstColor);
        totals->Invalidate();
        totals->UpdateWindow();
    }
}
