// The top ten's settings: the keys of its section ("TopTen-%d", the
// template "TopTen-0"), the decimals, the font and the settings dialog.
#include "FrontEnd/Manager/market/topten/TopTenView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/topten/TopTenDialogs.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

#include <algorithm>

namespace {

constexpr LPCTSTR Template = _T("TopTen-0");
// Has to name the same columns as DefaultShown, which decides the ones that stay visible when no
// width is saved.
constexpr LPCTSTR DefaultColumns = _T("0 1 2 3 4 5 6 7 8 9 14");

// A number other than 0 reads as true; a missing key gives the fallback.
bool Flag(const CString& section, LPCTSTR key, bool fallback, const CString& ini)
{
    return GetPrivateProfileInt(section, key, fallback ? 1 : 0, ini) != 0;
}

int Int(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    // The cast matters for negative values: the fallback -1 of SearchType comes back as -1 even if
    // the call returns an unsigned number.
    return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
}

bool DefaultShown(int column) { return column <= 9 || column == 14; }

// A list key of whole numbers; a value with anything else reads as the
// default.
std::vector<int> ReadNumbers(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini)
{
    // One bad item discards the whole value and not just that item: "0 1 x 3" is read as the
    // fallback list.
    const CString text = GetPrivateProfileString(section, key, fallback, ini);
    bool numbers = true;
    std::vector<int> values = qel::profile::ParseList(text, topten::ListColumns, &numbers);
    return numbers ? values : qel::profile::ParseList(fallback, topten::ListColumns, nullptr);
}

} // namespace

// LocalPrec 0 to 4 stands for 2 to 6 decimals, so the default 3 gives 5. A value outside that
// range takes the program's precision, and the result is capped at 6: with LocalPrec 5 and a
// program precision of 8, prices get 6 decimals.
void CTopTenView::ComputeDecimals()
{
    const int global = Global().Settings.Precision;
    PriceDecimals = std::min(LocalPrec >= 0 && LocalPrec <= 4 ? LocalPrec + 2 : global, 6);
}

// With fromIni the whole section is read into the view; otherwise just the decimals are refreshed,
// which is what OnSettingsChanged needs. The list control is not touched here, so OnInitialUpdate
// builds the columns afterwards.
void CTopTenView::LoadViewSettings(bool fromIni)
{
    if (fromIni && m_frame != nullptr) {
        const CString section = m_frame->SectionName;
        const CString& ini = Global().LastStateIni;
        const CSwSettings defaults;
        // Resets the settings before the first key is read, so a field that has no key ends up
        // with its default and nothing read below is overwritten.
        Settings = defaults;
        LoadSkinColours(section, ini);
        Settings.SkinTheme = Int(section, _T("SkinTheme"), 100, ini);
        Settings.GridLines = Flag(section, _T("SkinGridLines"), true, ini);
        Settings.HiliteType = Int(section, _T("HiliteType"), 3, ini);
        Settings.Hilite = Int(section, _T("Hilite"), 3, ini);
        Settings.BasedOn = Int(section, _T("BasedOn"), 3, ini);
        Settings.FiniteHilite = Flag(section, _T("FiniteHilite"), false, ini);
        Settings.HiliteDuration = Int(section, _T("HiliteDuration"), 0, ini);
        Settings.HiliteSymbol = Flag(section, _T("HiliteSymbol"), false, ini);
        Settings.HiliteLast = Flag(section, _T("HiliteLast"), false, ini);
        Settings.HiliteBidAsk = Flag(section, _T("HiliteBidAsk"), true, ini);
        Settings.HiliteHiLow = Flag(section, _T("HiliteHiLow"), false, ini);
        Settings.DoubleClkAct = Int(section, _T("DoubleClkAct"), 0, ini);
        Settings.ColDblClk = Flag(section, _T("ColDblClk"), false, ini);
        LocalPrec = Int(section, _T("LocalPrec"), 3, ini);
        // The default -1 for type and market yields an empty list code, so a new window subscribes
        // nothing until a list is chosen.
        SearchType = Int(section, _T("SearchType"), -1, ini);
        MarketSearch = Int(section, _T("MarketSearch"), -1, ini);

        LoadListFont(section, ini);

        // The order: the ids the key names (unknown and repeated ones
        // dropped), then the others in increasing order.
        const std::vector<int> read = ReadNumbers(section, _T("Columns"), DefaultColumns, ini);
        std::vector<int> kept;
        for (int id : read)
            if (id >= 0 && id < topten::DataColumns)
                kept.push_back(id);
        // A saved "5 0 99" keeps 5 and 0, drops 99 as out of range, and the repair adds the
        // remaining ids after them: 5 0 1 2 3 4 6 and so on.
        const std::vector<int> order = qel::profile::RepairColumnOrder(kept, topten::DataColumns);
        ColumnOrder.fill(-1);
        for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(topten::DataColumns); ++i)
            ColumnOrder[i] = order[i];
        // The filler is not part of the saved order, so its place at the end is set by hand.
        ColumnOrder[topten::FillerColumn] = topten::FillerColumn;
        for (int column = 0; column < topten::DataColumns; ++column)
            ColumnWidths[static_cast<std::size_t>(column)] = -1;
        // A saved list shorter than the columns leaves the others at -1. With no key at all,
        // column 14 stays at -1 and is fitted later, while column 10 becomes 0 and is hidden.
        const std::vector<int> widths = ReadNumbers(section, _T("ColWidths"), _T(""), ini);
        for (std::size_t i = 0; i < widths.size() && i < static_cast<std::size_t>(topten::DataColumns); ++i)
            ColumnWidths[i] = widths[i];
        // A negative width: the default width for the default columns (left
        // negative for the column build, which fits it to the title),
        // hidden otherwise.
        for (int column = 0; column < topten::DataColumns; ++column)
            if (ColumnWidths[static_cast<std::size_t>(column)] < 0)
                ColumnWidths[static_cast<std::size_t>(column)] = DefaultShown(column) ? -1 : 0;

        // The test is for the template section, which holds no frame keys. "TopTen-10" does not
        // contain "-0", so it still counts as a window of its own.
        if (section.Find(_T("-0")) < 0)
            ReadFrameKeys(*m_frame, section, ini, OeDlgPos);
    }
    // Runs in both modes, and after LocalPrec has been read, since the result depends on it.
    ComputeDecimals();
}

// Writes the view's state to the window's own section or, with asTemplate, to the template.
// Callers that want both call it twice. With release the quotes held in RemovedSymbols are
// released as well, so a closing caller has to fill that vector beforehand.
void CTopTenView::SaveViewSettings(bool release, bool asTemplate)
{
    if (m_frame == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (asTemplate) {
        // Just the first window feeds the template; the others would otherwise overwrite the start
        // values of new windows with their own.
        if (section != _T("TopTen-1"))
            return;
        section = Template;
    }
    if (release)
        m_frame->RequestQuotes(false);
    const CString& ini = Global().LastStateIni;
    qel::CProfileBatch batch;
    if (section.Find(_T("-0")) < 0)
        WriteFrameKeys(*m_frame, section, ini, OeDlgPos);
    const bool created = m_frame->GetSafeHwnd() != nullptr;
    WriteFrameBars(*m_frame, section, ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    const std::pair<LPCTSTR, int> ints[] = {
        {_T("HiliteSymbol"), Settings.HiliteSymbol ? 1 : 0}, {_T("HiliteLast"), Settings.HiliteLast ? 1 : 0},
        {_T("HiliteBidAsk"), Settings.HiliteBidAsk ? 1 : 0}, {_T("HiliteHiLow"), Settings.HiliteHiLow ? 1 : 0},
        {_T("FiniteHilite"), Settings.FiniteHilite ? 1 : 0}, {_T("HiliteDuration"), Settings.HiliteDuration},
        {_T("HiliteType"), Settings.HiliteType},             {_T("Hilite"), Settings.Hilite},
        {_T("BasedOn"), Settings.BasedOn},                   {_T("LocalPrec"), LocalPrec},
        {_T("MarketSearch"), MarketSearch},                  {_T("SearchType"), SearchType},
        {_T("DoubleClkAct"), Settings.DoubleClkAct},         {_T("ColDblClk"), Settings.ColDblClk ? 1 : 0},
        {_T("SkinTheme"), Settings.SkinTheme}};
    for (const auto& [key, value] : ints)
        WriteSectionInt(section, key, value, ini);
    SaveSkinColours(section, ini);
    WriteSectionInt(section, _T("SkinGridLines"), Settings.GridLines ? 1 : 0, ini);
    // While minimized or maximized, the window's rectangle is not its normal place, so the
    // position saved earlier is left as it is.
    if (created && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    SaveListFont(section, ini);
    // The live control knows what the user dragged, so its order and widths replace the stored
    // ones. Without a window, the values already held are written back.
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = GetListCtrl();
        std::array<int, topten::ListColumns> order{};
        // Copied only on success; the local array starts as zeros, and a failed call would
        // otherwise turn the order into column 0 throughout.
        if (list.GetColumnOrderArray(order.data(), topten::ListColumns))
            ColumnOrder = order;
        for (int column = 0; column < topten::DataColumns; ++column)
            ColumnWidths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
    }
    std::vector<int> ids;
    // Skips the filler and unused slots. If the filler was dragged forward, the column in the last
    // position is not written, and the next load puts the missing id back at the end.
    for (int position = 0; position < topten::DataColumns; ++position)
        if (const int id = ColumnOrder[static_cast<std::size_t>(position)]; id >= 0 && id < topten::DataColumns)
            ids.push_back(id);
    qel::profile::WriteList(section, _T("Columns"), ini, ids);
    WriteProfileIntArray(section, _T("ColWidths"), ini, ColumnWidths.data(), topten::DataColumns);
    batch.Commit();
}

// Works on copies of the settings and fonts, so Cancel leaves the view as it was. After OK the new
// values are applied to the live list first and then saved.
void CTopTenView::OnSettings()
{
    CTtSettingsDlg dialog(this);
    dialog.Values = Settings;
    dialog.LocalPrec = LocalPrec;
    dialog.Duration = Settings.FiniteHilite ? 1 : 0;
    // The dialog gets one less than the stored duration: 5 is shown as 4, while 0 and 1 both
    // become 0.
    dialog.Seconds = Settings.HiliteDuration >= 2 ? Settings.HiliteDuration - 1 : 0;
    dialog.ListOe = Global().CmdLine.ListOe;
    dialog.List = GetSafeHwnd() != nullptr ? &GetListCtrl() : nullptr;
    dialog.DefaultFont = qel::settings::CopyFont(Global().Font);
    dialog.Font = qel::settings::CopyFont(ListFont.get());
    if (RunDialog(dialog) != IDOK)
        return;
    // Lowered while this code changes the columns itself and raised again after the last width is
    // set; a new return in between would leave it down.
    ColumnsReady = false;
    LOGFONT font{};
    if (dialog.Font != nullptr && ListFont != nullptr && dialog.Font->GetLogFont(&font))
        ApplyFont(font);
    Settings = dialog.Values;
    LocalPrec = dialog.LocalPrec;
    // Has to come between the new LocalPrec and RefillRows, which formats prices with the decimals
    // computed here.
    ComputeDecimals();
    RefillRows();
    ApplyColours();
    CListCtrl& list = GetListCtrl();
    for (int column = 0; column < topten::DataColumns; ++column) {
        int& width = ColumnWidths[static_cast<std::size_t>(column)];
        width = list.GetColumnWidth(column);
        // An unchecked column is hidden with width 0. A checked one keeps its width, except that a
        // hidden column, at 0, comes back with 70.
        if (!dialog.Checked[static_cast<std::size_t>(column)])
            width = 0;
        else if (width <= 0)
            width = 70;
        list.SetColumnWidth(column, width);
    }
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    // Saved at once, without waiting for the close. The first argument is false in both calls, so
    // the quotes stay subscribed.
    SaveViewSettings(false, false);
    SaveViewSettings(false, true);
}
