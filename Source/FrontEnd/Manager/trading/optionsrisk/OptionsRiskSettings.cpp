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
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

namespace {

// Moves the view's settings between its members, one profile section and COrSettingsDlg.
// LoadSettings fills the members at start-up, before the columns are built, and WriteSettings
// stores them again. ShowSettings hands copies of the members to the dialog; after OK,
// TakeSettings takes them back, applies them to the list and the totals list, and saves. Loading
// and saving both do nothing without m_frame, which supplies the section name. ReadText fetches a
// single value through a buffer of the given size and returns an empty string for a missing key.
CString ReadText(const CString& section, LPCTSTR key, const CString& ini, int size)
{
    // One zeroed element more than the size passed on, so the text still ends in a null when the
    // value fills the whole size.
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
    ReadRowSettings(section, ini);
    ApplyTotalRowPos();

    if (ReadListFont(*this, GetListCtrl(), m_header, m_memDC, section, ini, m_font))
        if (CListCtrl* totals = TotalsList())
            totals->SetFont(m_font.get(), TRUE);

    const auto list = [&](LPCTSTR key) {
        return qel::profile::ParseList(ReadText(section, key, ini, 512), MaxListEntries, nullptr);
    };
    m_totalCols = list(_T("TotalCols"));
    // Reset first, so that a stored list shorter than the columns leaves -1 in the remaining
    // places, not widths from an earlier load.
    m_savedWidths.fill(-1);
    const std::vector<int> widths = list(_T("TraderWidths"));
    for (std::size_t i = 0; i < widths.size() && i < m_savedWidths.size(); ++i)
        m_savedWidths[i] = widths[i];
    m_traderCols = list(_T("TraderCols"));

    if (IsWindowSection(section)) {
        m_requestDlgPos = ReadText(section, _T("RqDlgPos"), ini, 80);
        m_orderDlgPos = ReadText(section, _T("OeDlgPos"), ini, 80);
    }
    ReadWindowKeys(*m_frame, section, ini, true);
}

void COptionsRiskView::WriteSettings(bool toDefaults, bool skip)
{
    CGlobal* global = CGlobal::Instance();
    if (skip || m_frame == nullptr || global == nullptr)
        return;
    CString section;
    // SaveSection settles which section is written and puts its name in `section`; when it returns
    // false, nothing is written at all.
    if (!SaveSection(m_frame->SectionName, toDefaults, _T("OptionsRisk"), section))
        return;
    const CString& ini = global->LastStateIni;
    // The writes from here on belong to the batch, which ends with Commit on the last line. A new
    // key has to be written between the two, and an early return there would miss the Commit.
    qel::CProfileBatch batch;
    if (IsWindowSection(section)) {
        WriteProfileValue(section, _T("RqDlgPos"), m_requestDlgPos, ini);
        WriteProfileValue(section, _T("OeDlgPos"), m_orderDlgPos, ini);
    }
    WriteWindowKeys(*m_frame, section, ini, true);
    WriteFrameBars(*m_frame, section, ini);
    WriteRowSettings(section, ini, m_restoreFilter ? Filter.GetFilePath() : CString(), nullptr);
    // The place of a minimized or maximized window is not its normal one, so this save leaves the
    // window position alone in those states.
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    WriteListFont(*this, section, ini, m_font.get());
    // Called before the column lists are written, because those take m_columnOrder and m_widths as
    // they stand at that moment.
    ReadColumnLayout();
    qel::profile::WriteList(section, _T("TraderCols"), ini, Leading(m_columnOrder.data(), m_columnOrder.size(), DataColumns));
    // Widths are stored by position and keep their zeros, since LoadSettings takes entry i as the
    // width of column i. Leading would drop nothing but negatives, yet even one dropped entry
    // would shift all later widths.
    qel::profile::WriteList(section, _T("TraderWidths"), ini,
                            std::vector<int>(m_widths.begin(), m_widths.begin() + DataColumns));
    // Empty places are dropped, so the stored list closes up: {2, -1, 9} is written as 2 and 9,
    // and 9 comes back in the second place.
    qel::profile::WriteList(section, _T("TotalCols"), ini, Leading(m_totalCols.data(), m_totalCols.size(), DataColumns));
    RemoveObsoleteKeys(section, ini);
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
    // A place other than 0 or 1 becomes -1, which leaves the dialog's combo box without a
    // selection.
    dialog.m_totalsPos = m_totalRowPos == 0 || m_totalRowPos == 1 ? m_totalRowPos : -1;
    dialog.m_restoreFilter = m_restoreFilter ? TRUE : FALSE;
    // The dialog gets a font of its own, so a font chosen there and then cancelled leaves the
    // view's font as it was.
    dialog.m_font = qel::settings::CopyFont(m_font.get());
    // The dialog works with a full-length list, while a loaded one may be shorter: {2, 9} becomes
    // 2, 9 and -1 in every remaining place.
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
    // -1 is the hidden state for ApplyTotalRowPos, so clearing the check discards whatever place
    // the combo box still shows.
    m_totalRowPos = dialog.m_totalsShown ? dialog.m_totalsPos : -1;
    CListCtrl& list = GetListCtrl();
    CListCtrl* totals = TotalsList();
    for (int column = 0; column < DataColumns; ++column) {
        int width = list.GetColumnWidth(column);
        // Width 0 is how a column is hidden. An unchecked column goes to 0, a checked one at 120
        // keeps 120, and a checked one that was hidden gets 70, since its former width is not
        // kept.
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
    // The indexes follow the order in which ShowSettings fills m_colours and in which the dialog
    // lists ColourIds; a change to one order has to be made in all three.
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
        // Only the description is taken over. The dialog's font is destroyed with the dialog, so
        // the view creates one it owns.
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
    // Posted rather than sent, so OnSyncTotals aligns the totals list after this method has
    // finished its changes.
    PostMessage(WM_RELAYOUT, 0, 0);
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
    // Saved twice: first to this window's own section, then to the defaults, so that windows
    // opened later start with the same choices.
    WriteSettings(false, false);
    WriteSettings(true, false);
}

void COptionsRiskView::ApplyColors()
{
    // The pen object is reused, so its old handle has to be deleted before CreatePen attaches a
    // new one.
    if (m_gridPen.GetSafeHandle() != nullptr)
        m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_gridColor);
    // The pen can be made without a window, but the list calls below need one.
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
