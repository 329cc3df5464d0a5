// The group risk view's settings in its section of the window-state file
// ("GroupRisk-%d"; "GroupRisk-0" the template, without the per-window keys,
// the list file and the selection).
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsSettings.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>

namespace {

// Reads the view's look, columns, font, levels and group selection from profile keys, writes them
// back, and runs the dialog that edits them. The tables below tie a key to a member of CGrLook,
// and loading and saving walk the same tables, so the two stay in step. Loading hands the header
// and the memory DC to the font reader, so both must be set up first; without a frame there is no
// section name, and loading and saving return at once. The dialog works on copies: after OK they
// are taken back, applied, and saved to the window's section and then to the template.
struct ColourKey {
    LPCTSTR key;
    LPCTSTR fallback;
    COLORREF CGrLook::*member;
};

// A row added here is both loaded and saved, but OnSettings lists the colours in arrays of its
// own, which must be extended by hand. The fallback stands in for a missing key; a key that is
// present with an empty value gives black.
constexpr ColourKey Colours[] = {
    {_T("SkinFirstColor"), _T("24 24 24"), &CGrLook::FirstColor},
    {_T("SkinSecondColor"), _T("12 12 12"), &CGrLook::SecondColor},
    {_T("SkinGridColor"), _T("45 45 45"), &CGrLook::GridColor},
    {_T("SkinTextColor"), _T("230 230 230"), &CGrLook::TextColor},
    {_T("SkinPosColor"), _T("64 255 64"), &CGrLook::PosColor},
    {_T("SkinNegColor"), _T("255 72 72"), &CGrLook::NegColor},
    {_T("SkinLongColor"), _T("88 184 254"), &CGrLook::LongColor},
    {_T("SkinShortColor"), _T("255 72 72"), &CGrLook::ShortColor},
    {_T("SkinTotalColor"), _T("24 24 24"), &CGrLook::TotalColor},
    {_T("BpInitBack"), _T("0 255 0"), &CGrLook::BpInitBack},
    {_T("BpInitText"), _T("0 0 0"), &CGrLook::BpInitText},
    {_T("BpWarnBack"), _T("255 255 0"), &CGrLook::BpWarnBack},
    {_T("BpWarnText"), _T("0 0 0"), &CGrLook::BpWarnText},
    {_T("BpCritBack"), _T("255 0 0"), &CGrLook::BpCritBack},
    {_T("BpCritText"), _T("255 255 255"), &CGrLook::BpCritText},
    {_T("BalWarnBack"), _T("255 255 0"), &CGrLook::BalWarnBack},
    {_T("BalWarnText"), _T("0 0 0"), &CGrLook::BalWarnText},
    {_T("BalCritBack"), _T("255 0 0"), &CGrLook::BalCritBack},
    {_T("BalCritText"), _T("255 255 255"), &CGrLook::BalCritText},
};

// No fallback column: LoadSettings reads a missing switch as 0, so highlighting is off until it
// has been saved as 1.
struct SwitchKey {
    LPCTSTR key;
    bool CGrLook::*member;
};

constexpr SwitchKey Switches[] = {
    {_T("HiliteBp"), &CGrLook::HiliteBp},         {_T("HiliteUnreal"), &CGrLook::HiliteUnreal},
    {_T("HiliteReal"), &CGrLook::HiliteReal},     {_T("HiliteTotal"), &CGrLook::HiliteTotal},
    {_T("HiliteBalance"), &CGrLook::HiliteBalance},
};

// Unlike a switch, a level needs its own fallback, because 0 would be a real level and not "not
// set".
struct LevelKey {
    LPCTSTR key;
    int fallback;
    int CGrLook::*member;
};

// Whole numbers, read and written as integers; the two balance levels are doubles and so are
// handled apart from this table.
constexpr LevelKey Levels[] = {
    {_T("BpInitialLevel"), 50, &CGrLook::BpInitialLevel},
    {_T("BpWarningLevel"), 75, &CGrLook::BpWarningLevel},
    {_T("BpCriticalLevel"), 95, &CGrLook::BpCriticalLevel},
};

// A text value whole, at any length.
CString ReadText(const CString& section, LPCTSTR key, const CString& ini)
{
    return GetPrivateProfileString(section, key, _T(""), ini);
}

// A decimal text in the C form, whatever the user's locale.
double ReadAmount(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    // The fallback is a text as well, so a missing key goes through the same parser: "1000"
    // becomes 1000.0.
    const CStringA text = qel::WideToAnsi(GetPrivateProfileString(section, key, fallback, ini));
    return ParseDouble(text.GetString());
}

} // namespace

// Reads up to three decimal numbers separated by blanks or tabs. "24 24" gives (24, 24, 0).
// "24,24,24" gives (24, 0, 0), because the second read starts at the comma and finds no digits.
COLORREF ParseLookColour(const CString& text)
{
    int rgb[3] = {0, 0, 0};
    const CStringA narrow = qel::WideToAnsi(text);
    const char* p = narrow.GetString();
    for (int& part : rgb) {
        // strtol skips blanks by itself; they are skipped here so that a text ending in blanks
        // meets the end test below.
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == 0)
            break;
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p)
            break; // this and the rest stay 0
        part = static_cast<int>(value);
        p = end;
    }
    // Only the low byte counts, so an out-of-range number wraps and is not clamped: 300 becomes 44
    // and -1 becomes 255.
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

// Called from OnInitialUpdate after the list surface is set up and before the columns are created,
// so that the saved order and widths are already in m_order and m_widths by then.
void CGroupRiskView::LoadSettings()
{
    if (m_frame == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    // The template is told by "-0" in its name: "GroupRisk-0" matches, while "GroupRisk-10" holds
    // "-1" and counts as a window's own section.
    const bool perWindow = section.Find(_T("-0")) < 0;
    const auto number = [&](LPCTSTR key, int fallback) {
        // The profile call returns an unsigned value; the cast turns a fallback such as -1 for
        // TotalRowPos back into a negative int.
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
    };
    Look.Theme = number(_T("SkinTheme"), 100);
    Look.GridLines = number(_T("SkinGridLines"), 1) != 0;
    for (const ColourKey& c : Colours)
        Look.*c.member = ParseLookColour(GetPrivateProfileString(section, c.key, c.fallback, ini));
    m_restoreFilter = number(_T("RestoreFilter"), 0) != 0;
    for (const SwitchKey& s : Switches)
        Look.*s.member = number(s.key, 0) != 0;
    for (const LevelKey& l : Levels)
        Look.*l.member = number(l.key, l.fallback);
    Look.BalWarningLevel = ReadAmount(section, _T("BalWarningLevel"), _T("1000"), ini);
    Look.BalCriticalLevel = ReadAmount(section, _T("BalCriticalLevel"), _T("500"), ini);

    CString listFile, selected;
    // For the template both texts stay empty, so a new window starts with all groups whatever the
    // template section holds under these keys.
    if (perWindow) {
        listFile = ReadText(section, _T("GroupRiskFile"), ini);
        selected = ReadText(section, _T("SelectedGroups"), ini);
    }
    // Reset first, because the branches below run only when a list file or a selection was stored;
    // with neither, all groups show.
    m_allGroups = true;
    m_selected.clear();
    // A list file wins over the stored selection, which is then not looked at. If the file cannot
    // be read, its path is still remembered, so the next save writes it again, and the view does
    // not fall back to showing all groups.
    if (!listFile.IsEmpty()) {
        if (!ReadGroupList(listFile))
            m_listFile = listFile; // kept; nothing read
        m_allGroups = false;
    } else if (!selected.IsEmpty()) {
        ParseSelectedGroups(selected);
    }

    m_totalRowPos = number(_T("TotalRowPos"), -1);
    // Must follow the line above: the bar's place depends on the position just read, where a
    // negative value means no totals row.
    PositionTotalsBar();

    // The totals bar has a font of its own to set, so it is told when the view's font was read;
    // otherwise its text would differ from the rows above it.
    if (ReadListFont(*this, GetListCtrl(), m_header, m_memDC, section, ini, m_font))
        m_frame->TotalsBar.SetFontFromView();

    // Bad ids are dropped and the rest moved up, because readers stop at the first negative entry.
    // Stored ids 3, 99, 7 become 3, 7, -1 and so on; a gap left at 99 would hide the 7.
    m_totalCols.fill(-1);
    const std::vector<int> totals = qel::profile::ReadList(section, _T("TotalCols"), _T(""), ini, grouprisk::DataColumns);
    std::size_t n = 0;
    for (int id : totals)
        if (id >= 0 && id < grouprisk::DataColumns && n < m_totalCols.size())
            m_totalCols[n++] = id;
    // Columns without a stored width keep -1. The copy checks no length, so it relies on ReadList
    // returning no more than the DataColumns values that m_widths holds.
    m_widths.fill(-1);
    const std::vector<int> widths = qel::profile::ReadList(section, _T("TraderWidths"), _T(""), ini, grouprisk::DataColumns);
    std::copy(widths.begin(), widths.end(), m_widths.begin());
    // A short or odd order becomes a permutation.
    const std::vector<int> order = qel::profile::RepairColumnOrder(
        qel::profile::ReadList(section, _T("TraderCols"), _T(""), ini, grouprisk::DataColumns), grouprisk::DataColumns);
    std::copy(order.begin(), order.end(), m_order.begin());
    // The repaired order covers the 22 data columns, entries 0 to 21; entry 22 is set here, so the
    // filler starts as the last column whatever the file says.
    m_order[grouprisk::FillerColumn] = grouprisk::FillerColumn;

    ReadWindowKeys(*m_frame, section, ini, false);
}

// Writes the current state, taking column order and widths from the live list. Apart from
// m_widths, which is refreshed on the way, the view's members are left alone.
void CGroupRiskView::SaveSettings(bool toTemplate)
{
    if (m_frame == nullptr)
        return;
    CString section;
    // Yields the name of the section to write, the window's or the template's; when it returns
    // false nothing has been written.
    if (!SaveSection(m_frame->SectionName, toTemplate, _T("GroupRisk"), section))
        return;
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    // The batch spans the writes below and is committed as the last step; a new key must be
    // written before that Commit.
    qel::CProfileBatch batch;
    WriteWindowKeys(*m_frame, section, ini, false);
    WriteFrameBars(*m_frame, section, ini);
    WriteSectionInt(section, _T("SkinTheme"), Look.Theme, ini);
    WriteSectionInt(section, _T("SkinGridLines"), Look.GridLines ? 1 : 0, ini);
    for (const ColourKey& c : Colours)
        WritePrivateProfileColor(section, c.key, Look.*c.member, ini);
    WriteSectionInt(section, _T("TotalRowPos"), m_totalRowPos, ini);
    WriteSectionInt(section, _T("RestoreFilter"), m_restoreFilter ? 1 : 0, ini);
    // An empty path is written when restoring is off, so that a path from an earlier save does not
    // stay in the section.
    WritePrivateProfileString(section, _T("StartupFilter"), m_restoreFilter ? Filter.GetFilePath() : CString(), ini);
    for (const SwitchKey& s : Switches)
        WriteSectionInt(section, s.key, Look.*s.member ? 1 : 0, ini);
    for (const LevelKey& l : Levels)
        WriteSectionInt(section, l.key, Look.*l.member, ini);
    WritePrivateProfileString(section, _T("BalWarningLevel"), DoubleToIniString(Look.BalWarningLevel), ini);
    WritePrivateProfileString(section, _T("BalCriticalLevel"), DoubleToIniString(Look.BalCriticalLevel), ini);
    WritePrivateProfileString(section, _T("GroupRiskFile"), m_listFile, ini);
    // LoadSettings takes an empty text as no selection and leaves all groups showing, so the flag
    // needs no key of its own.
    WritePrivateProfileString(section, _T("SelectedGroups"), m_allGroups ? CString() : FormatSelectedGroups(), ini);
    // A minimized or maximized window does not have its normal rectangle, so its position is not
    // saved in that state.
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    WriteListFont(*this, section, ini, m_font.get());
    // Before the columns exist the list has no order or widths to give; the two keys are then left
    // as they are in the file.
    if (GetSafeHwnd() != nullptr && m_columnsReady) {
        CListCtrl& list = GetListCtrl();
        std::array<int, grouprisk::ListColumns> order{};
        // Yields column ids from left to right: after the user drags column 6 to the front,
        // order[0] is 6.
        list.GetColumnOrderArray(order.data(), grouprisk::ListColumns);
        std::vector<int> ids;
        for (int i = 0; i < grouprisk::DataColumns; ++i) {
            const int id = order[static_cast<std::size_t>(i)];
            // Drops the filler, id 22, which is not stored; LoadSettings puts it back in the last
            // place.
            if (id >= 0 && id < grouprisk::DataColumns)
                ids.push_back(id);
        }
        // Widths go by column id and not by place on the screen, so reordering the columns does
        // not mix them up.
        for (int i = 0; i < grouprisk::DataColumns; ++i)
            m_widths[static_cast<std::size_t>(i)] = list.GetColumnWidth(i);
        qel::profile::WriteList(section, _T("TraderCols"), ini, ids);
        WriteProfileIntArray(section, _T("TraderWidths"), ini, m_widths.data(), grouprisk::DataColumns);
    }
    std::vector<int> totals;
    for (int id : m_totalCols) {
        // Same end rule as in LoadSettings: entries 3, 7, -1 are written as 3 and 7.
        if (id < 0)
            break; // the list ends at its first negative entry
        totals.push_back(id);
    }
    qel::profile::WriteList(section, _T("TotalCols"), ini, totals);
    batch.Commit();
}

// PromptSaveList gets false for withCancel, so the user cannot call off what led here, and its
// result is not used.
void CGroupRiskView::PromptSaveChanges(bool ask)
{
    Filter.PromptSave(false, ask);
    PromptSaveList(false, ask);
}

// Fills two pages from the view, runs them as a modal sheet, and on OK applies and saves the
// result.
void CGroupRiskView::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CSwSettingsSheet sheet(LoadResString(grouprisk::SettingsCaption), this);
    CGrSettingsDlg general;
    CGrNotifPg notif;
    sheet.AddPage(&general);
    sheet.AddPage(&notif);

    general.m_list = &GetListCtrl();
    general.m_skinTheme = Look.Theme;
    // The order of these nine colours is the only link between the page's entries and the members;
    // the array of pointers after the dialog must list them in the same order.
    const COLORREF colours[] = {Look.FirstColor, Look.SecondColor, Look.GridColor, Look.TextColor, Look.PosColor,
                                Look.NegColor,   Look.LongColor,   Look.ShortColor, Look.TotalColor};
    std::copy(std::begin(colours), std::end(colours), general.m_colours.begin());
    general.m_gridLines = Look.GridLines ? TRUE : FALSE;
    general.m_restoreFilter = m_restoreFilter ? TRUE : FALSE;
    // The page gets copies of the fonts, so what it does with them leaves the view's font and the
    // program's font alone.
    general.m_font = qel::settings::CopyFont(m_font.get());
    general.m_defaultFont = qel::settings::CopyFont(global->Font);
    // The check box is derived from the position: 0 or more is checked, -1 is not.
    general.m_totalRow = m_totalRowPos >= 0 ? TRUE : FALSE;
    general.m_totalRowPos = m_totalRowPos;
    std::copy(m_totalCols.begin(), m_totalCols.end(), general.m_totalCols.begin());
    general.TakeColumnsFromList();

    notif.m_hiliteBp = Look.HiliteBp;
    notif.m_hiliteUnreal = Look.HiliteUnreal;
    notif.m_hiliteReal = Look.HiliteReal;
    notif.m_hiliteTotal = Look.HiliteTotal;
    notif.m_hiliteBalance = Look.HiliteBalance;
    notif.m_initial = Look.BpInitialLevel;
    notif.m_warning = Look.BpWarningLevel;
    notif.m_critical = Look.BpCriticalLevel;
    notif.m_balWarning = Look.BalWarningLevel;
    notif.m_balCritical = Look.BalCriticalLevel;
    // Background and text alternate, level by level; the pointer array that takes the values back
    // must keep this order.
    notif.m_colours = {Look.BpInitBack, Look.BpInitText, Look.BpWarnBack,  Look.BpWarnText,  Look.BpCritBack,
                       Look.BpCritText, Look.BalWarnBack, Look.BalWarnText, Look.BalCritBack, Look.BalCritText};

    // Up to here only the pages were filled, so on cancel Look and the members below keep their
    // values.
    if (global->DoModalSheet(sheet) != IDOK)
        return;

    Look.Theme = general.m_skinTheme;
    COLORREF* looks[] = {&Look.FirstColor, &Look.SecondColor, &Look.GridColor, &Look.TextColor, &Look.PosColor,
                         &Look.NegColor,   &Look.LongColor,   &Look.ShortColor, &Look.TotalColor};
    for (std::size_t i = 0; i < std::size(looks); ++i)
        *looks[i] = general.m_colours[i];
    Look.GridLines = general.m_gridLines != FALSE;
    m_restoreFilter = general.m_restoreFilter != FALSE;
    if (qel::possettings::TakeChosenFont(general, m_font, m_header, GetListCtrl(), m_memDC) && m_frame != nullptr)
        m_frame->TotalsBar.SetFontFromView();
    // The check box wins over the position: unchecked stores -1, whatever position the page still
    // holds.
    m_totalRowPos = general.m_totalRow ? general.m_totalRowPos : -1;
    std::copy(general.m_totalCols.begin(), general.m_totalCols.end(), m_totalCols.begin());
    // Both lists are passed, since the totals columns have to line up with the view's.
    qel::possettings::ApplyColumnFlags(general, GetListCtrl(), TotalsList());

    Look.HiliteBp = notif.m_hiliteBp != FALSE;
    Look.HiliteUnreal = notif.m_hiliteUnreal != FALSE;
    Look.HiliteReal = notif.m_hiliteReal != FALSE;
    Look.HiliteTotal = notif.m_hiliteTotal != FALSE;
    Look.HiliteBalance = notif.m_hiliteBalance != FALSE;
    Look.BpInitialLevel = notif.m_initial;
    Look.BpWarningLevel = notif.m_warning;
    Look.BpCriticalLevel = notif.m_critical;
    Look.BalWarningLevel = notif.m_balWarning;
    Look.BalCriticalLevel = notif.m_balCritical;
    COLORREF* levels[] = {&Look.BpInitBack, &Look.BpInitText, &Look.BpWarnBack,  &Look.BpWarnText,  &Look.BpCritBack,
                          &Look.BpCritText, &Look.BalWarnBack, &Look.BalWarnText, &Look.BalCritBack, &Look.BalCritText};
    for (std::size_t i = 0; i < std::size(levels); ++i)
        *levels[i] = notif.m_colours[i];

    PositionTotalsBar();
    // Rows are rechecked before the totals are summed, because the totals cover the listed rows.
    RecheckRows();
    RecalcTotals(false);
    ApplyColors();
    // Posted, not sent, so the layout runs after this handler has returned.
    PostMessage(WM_RELAYOUT, 0, 0);
    // The window's own section first, then the template, from which new windows take the same
    // settings.
    SaveSettings(false);
    SaveSettings(true);
}
