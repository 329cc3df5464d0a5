// The chain view's keys in the window's section "OptionsChain-%d": one
// table of colours, flags and numbers read and written in its order, and
// the keys with rules of their own beside it.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/market/optionchain/OcSettingsPages.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

#include <cstdio>
#include <cwchar>
#include <vector>
#include <variant>

namespace {

using Member = std::variant<COLORREF COcSettings::*, bool COcSettings::*, int COcSettings::*>;
// Ties a key's name to the settings member it fills. The member's type, held in the variant,
// decides whether the value is read and written as a colour, a flag or a number, so a new setting
// of these types needs just one more table entry.
struct Key {
    LPCTSTR Name;
    Member Field;
};

// The order of the section's keys as they are written.
const Key Keys[] = {
    {_T("SkinFirstColor"), &COcSettings::SkinFirstColor},
    {_T("SkinSecondColor"), &COcSettings::SkinSecondColor},
    {_T("SkinGridColor"), &COcSettings::SkinGridColor},
    {_T("SkinTextColor"), &COcSettings::SkinTextColor},
    {_T("SkinDescBack"), &COcSettings::SkinDescBack},
    {_T("SkinDescText"), &COcSettings::SkinDescText},
    {_T("SkinPosColor"), &COcSettings::SkinPosColor},
    {_T("SkinNegColor"), &COcSettings::SkinNegColor},
    {_T("SkinInTheMoneyColor"), &COcSettings::SkinInTheMoneyColor},
    {_T("SkinMonthlyColor"), &COcSettings::SkinMonthlyColor},
    {_T("SkinGridLines"), &COcSettings::SkinGridLines},
    {_T("ShowInTheMoney"), &COcSettings::ShowInTheMoney},
    {_T("ShowMonthly"), &COcSettings::ShowMonthly},
    {_T("HiliteLast"), &COcSettings::HiliteLast},
    {_T("HiliteBidAsk"), &COcSettings::HiliteBidAsk},
    {_T("Hilite"), &COcSettings::Hilite},
    {_T("HiliteDuration"), &COcSettings::HiliteDuration},
    {_T("FiniteHilite"), &COcSettings::FiniteHilite},
    {_T("DoubleClkAct"), &COcSettings::DoubleClkAct},
    {_T("Expanded"), &COcSettings::Expanded},
    {_T("Strikes"), &COcSettings::Strikes},
    {_T("ShowZeroBids"), &COcSettings::ShowZeroBids},
    {_T("SortTabs"), &COcSettings::SortTabs},
    {_T("SymRoot"), &COcSettings::SymRoot},
    {_T("MiniOptions"), &COcSettings::MiniOptions},
    {_T("JumboOptions"), &COcSettings::JumboOptions},
    {_T("KeepOC"), &COcSettings::KeepOC},
    {_T("FilterBySym"), &COcSettings::FilterBySym},
    {_T("PnlGraph"), &COcSettings::PnlGraph},
};

// The buffer has one zeroed character more than the size passed on, so the text is terminated even
// when it fills the whole size. Longer values are cut; ReadWholeValue is for those.
CString Read(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini, DWORD size = 256)
{
    std::vector<TCHAR> buffer(size + 1, 0);
    ReadProfileValue(section, key, defaultText, buffer.data(), size, ini);
    return buffer.data();
}

// "%d %d %d"; a key that exists but is empty is black; a missing or
// malformed one keeps the current colour.
COLORREF ReadColour(LPCTSTR section, LPCTSTR key, COLORREF current, LPCTSTR ini)
{
    // A control character as the default text tells a missing key from one that is present but
    // empty, which an empty default could not do.
    const CString missing = _T("\x01");
    const CString text = Read(section, key, missing, ini);
    if (text == missing)
        return current;
    if (text.IsEmpty())
        return RGB(0, 0, 0);
    int r = 0, g = 0, b = 0;
    // All three numbers must be there: "255 128" yields two and keeps the current colour.
    if (std::swscanf(text.GetString(), L"%d %d %d", &r, &g, &b) != 3)
        return current;
    // Each part keeps its low eight bits, so 300 becomes 44 rather than spilling into the next
    // colour part.
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(section, key, text, ini);
}

// A whole value however long: the buffer grows until the value fits.
CString ReadWholeValue(const CString& section, LPCTSTR key, const CString& ini)
{
    // The sizes run 4096, 16384, 65536 and so on up to 16777216 characters. A value that does not
    // fit even the last one is given back as empty text, not cut short.
    for (DWORD size = 4096; size <= (1u << 24); size *= 4) {
        std::vector<TCHAR> buffer(size + 1, 0);
        const DWORD read = ReadProfileValue(section, key, _T(""), buffer.data(), size, ini);
        // A full buffer is taken as a sign of cut text. With size 4096, a result of 4094
        // characters is accepted, while 4095 leads to another round with a larger buffer.
        if (read + 1 < size)
            return buffer.data();
    }
    return CString();
}

// A comma-joined list of numbers; entries that are no number stay -1.
std::vector<int> ReadNumberList(const CString& section, LPCTSTR key, const CString& ini)
{
    std::vector<int> numbers;
    const CString text = ReadWholeValue(section, key, ini);
    int start = 0;
    // Empty text gives an empty list, but an empty piece still takes its place, so the later
    // numbers keep their column. "80,,x,60" becomes 80, -1, -1, 60, and "80," becomes 80, -1
    // because the loop also runs with start at the very end.
    while (!text.IsEmpty() && start <= text.GetLength()) {
        int comma = text.Find(_T(','), start);
        if (comma < 0)
            comma = text.GetLength();
        const CString piece = text.Mid(start, comma - start).Trim();
        wchar_t* end = nullptr;
        const long value = std::wcstol(piece.GetString(), &end, 10);
        numbers.push_back(!piece.IsEmpty() && end != nullptr && *end == 0 ? static_cast<int>(value) : -1);
        start = comma + 1;
    }
    return numbers;
}

// Only the second number of each pair, the width, is written; the column's id is dropped and the
// position in the list stands for it. The pairs (3,80) and (5,60) give "80,60".
CString JoinNumbers(const std::vector<std::pair<int, int>>& layout)
{
    CString text;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        CString n;
        n.Format(_T("%d"), layout[i].second);
        text += (i > 0 ? _T(",") : _T("")) + n;
    }
    return text;
}

} // namespace

// Caps values read from the section: Expanded 5 and Strikes 25 become 2 and 10. Negative values
// pass, except that Expanded -1 together with a negative Strikes sets Strikes to 10, so the two
// are not both left negative.
void COcSettings::Clamp()
{
    if (Expanded > 2)
        Expanded = 2;
    if (Strikes > 10)
        Strikes = 10;
    if (Expanded == -1 && Strikes < 0)
        Strikes = 10;
}

// The program's font is used when it exists and can be described. Otherwise the structure is
// cleared again, so that nothing from a failed attempt remains, and a fixed font is filled in; its
// negative height means character height rather than cell height.
LOGFONT COptionsChainView::DefaultFont() const
{
    LOGFONT font{};
    if (m_global != nullptr && m_global->Font != nullptr && m_global->Font->GetSafeHandle() != nullptr
        && m_global->Font->GetLogFont(&font))
        return font;
    font = LOGFONT{};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
    return font;
}

// Replaces the view's font and passes it to both grids and, when there is one, the spread pane.
// Row heights are not adapted here, so a caller that changes the font's size has to call
// ApplyRowHeights afterwards.
void COptionsChainView::SetViewFont(const LOGFONT& font)
{
    m_viewLogFont = font;
    m_viewFont = std::make_unique<CFont>();
    m_viewFont->CreateFontIndirect(&m_viewLogFont);
    for (CGridCtrl* grid : {&m_l1Grid, &m_chainGrid}) {
        if (grid->GetSafeHwnd() == nullptr)
            continue;
        // ApplyRowHeights gives these grids their height.
        const int height = grid->GetDefCellHeight();
        grid->GetDefaultCell(FALSE, FALSE)->SetFont(&m_viewLogFont);
        grid->GetDefaultCell(TRUE, FALSE)->SetFont(&m_viewLogFont);
        // Puts back the default height read before the fonts were set, in case setting them
        // changed it.
        grid->SetDefCellHeight(height);
    }
    if (COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr)
        pane->SetGridFont(m_viewLogFont);
}

// Derives all heights from m_viewLogFont, so SetViewFont must have run first. A font height of -11
// gives 16 pixel rows, a 20 pixel heading in the upper grid and a 23 pixel heading in the chain;
// -13 gives 18, 22 and 25. Smaller fonts stay at the minimum of 16.
void COptionsChainView::ApplyRowHeights()
{
    // The font's pixel height and some room above and below it.
    const int height = std::max(16, static_cast<int>(std::abs(m_viewLogFont.lfHeight)) + 5);
    if (m_l1Grid.GetSafeHwnd() != nullptr) {
        m_l1Grid.SetDefCellHeight(height);
        if (m_l1Grid.GetRowCount() > 0)
            m_l1Grid.SetRowHeight(0, height * 5 / 4, false);
        for (int r = 1; r < m_l1Grid.GetRowCount(); ++r)
            m_l1Grid.SetRowHeight(r, height, false);
    }
    if (m_chainGrid.GetSafeHwnd() != nullptr) {
        m_chainGrid.SetDefCellHeight(height);
        if (m_chainGrid.GetRowCount() > 0)
            m_chainGrid.SetRowHeight(0, height * 144 / 100, false);
        // A height of zero marks a hidden chain row. Giving it the new height would make it show
        // up, so only rows that are already visible are changed.
        for (int r = FirstRow; r < m_chainGrid.GetRowCount(); ++r)
            if (m_chainGrid.GetRowHeight(r) > 0)
                m_chainGrid.SetRowHeight(r, height, false);
        InvalidateStripes();
    }
    LayoutControls();
    if (COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr)
        pane->ApplyRowHeights();
}

// With readSection false, only the colours are applied again from the settings in memory. With it
// true, the values are read first, then the font and the columns are set up, and the row heights
// come last because they need both.
void COptionsChainView::LoadSettings(bool readSection)
{
    if (m_global == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    // Without a frame there is no section of its own, so the defaults section "OptionsChain-0" is
    // read.
    const CString section = m_frame != nullptr ? m_frame->SectionName : CString(_T("OptionsChain-0"));
    if (readSection) {
        for (const Key& key : Keys) {
            // The visitor is compiled once for each member type, and the branch for that type does
            // the reading. The value already in Settings serves as the default, so a missing key
            // leaves it as it is.
            std::visit(
                [&](auto field) {
                    using T = std::remove_reference_t<decltype(Settings.*field)>;
                    if constexpr (std::is_same_v<T, COLORREF>) {
                        Settings.*field = ReadColour(section, key.Name, Settings.*field, ini);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        Settings.*field = GetPrivateProfileInt(section, key.Name, Settings.*field ? 1 : 0, ini) != 0;
                    } else {
                        Settings.*field = static_cast<int>(GetPrivateProfileInt(section, key.Name, Settings.*field, ini));
                    }
                },
                key.Field);
        }
        // WriteSettings stores -1 when the chain grid has no description column to measure; the
        // test below turns that, and a zero width, back into 80.
        Settings.DescWidth = static_cast<int>(GetPrivateProfileInt(section, _T("DescWidth"), 80, ini));
        if (Settings.DescWidth < 1)
            Settings.DescWidth = 80;
        Settings.Clamp();
        // The font, then the column sets over their defaults.
        LOGFONT font = DefaultFont();
        {
            CClientDC dc(this);
            LOGFONT saved{};
            // The font is read only if its key holds some text; otherwise, or if reading fails,
            // the default font chosen above stays.
            if (GetPrivateProfileString(section, _T("SkinFont"), _T(""), ini).GetLength() > 0
                && ReadProfileFont(section, ini, saved, dc.GetSafeHdc(), _T("")))
                font = saved;
        }
        // The tabs take the program's font, not the font chosen for this view.
        if (m_global->Font != nullptr && m_global->Font->GetSafeHandle() != nullptr && m_tabs.GetSafeHwnd() != nullptr)
            m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_global->Font->GetSafeHandle()), TRUE);
        SetViewFont(font);
        std::vector<CQelColumn> l1 = DefaultL1Columns();
        ReadProfileColumnIds(section, _T("L1Cols"), _T(""), ini, l1.data(), L1ColumnCount);
        ReadProfileColumnWidths(section, _T("L1Widths"), ini, l1.data(), L1ColumnCount);
        std::vector<CQelColumn> call = DefaultCallColumns();
        ReadProfileColumnIds(section, _T("CallCols"), _T(""), ini, call.data(), CallColumns);
        ReadProfileColumnWidths(section, _T("CallWidths"), ini, call.data(), CallColumns);
        std::vector<CQelColumn> put = DefaultPutColumns();
        // The put side has as many columns as the call side, hence the same count.
        ReadProfileColumnIds(section, _T("PutCols"), _T(""), ini, put.data(), CallColumns);
        ReadProfileColumnWidths(section, _T("PutWidths"), ini, put.data(), CallColumns);
        BuildL1Columns(l1);
        BuildChainColumns(call, put, Settings.DescWidth);
        // "-0" marks the defaults section, which holds no link group, topmost or tab stop state
        // since those belong to a single window. "OptionsChain-10" does not match, because a 1
        // follows its hyphen.
        if (m_frame != nullptr && section.Find(_T("-0")) < 0) {
            m_frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
            m_frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
            m_frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
            // The icon and the topmost state can be applied only to a window that exists; before
            // that the values are just kept in the frame.
            if (m_frame->GetSafeHwnd() != nullptr) {
                m_frame->UpdateIcon();
                m_frame->ApplyTopmost();
            }
        }
    }
    COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr;
    if (readSection && pane != nullptr) {
        // The pane keeps its own copy of these two options, so they are handed over here;
        // WriteSettings fetches them back before saving.
        pane->FilterByChainSymbol = Settings.FilterBySym;
        if (auto* check = static_cast<CButton*>(pane->GetDlgItem(IDC_OC_FILTER_BY_CHAIN)))
            check->SetCheck(Settings.FilterBySym ? BST_CHECKED : BST_UNCHECKED);
        pane->SetPnlGraphShown(Settings.PnlGraph);
        // The saved widths in screen order over the defaults.
        std::vector<std::pair<int, int>> columns;
        const std::vector<int> widths = ReadNumberList(section, _T("SpreadWidths"), ini);
        for (int c = 0; c < COcSpreadView::SpreadColumnCount; ++c) {
            const int kind = COcSpreadView::SpreadColumnId(c);
            // A saved width counts only if the list reaches this column and the entry is not
            // negative. From "80,,60" the first and third columns get 80 and 60, while the second
            // and all later ones get their default width.
            const int width = c < static_cast<int>(widths.size()) && widths[static_cast<std::size_t>(c)] >= 0
                                  ? widths[static_cast<std::size_t>(c)]
                                  : COcSpreadView::DefaultSpreadWidth(kind);
            columns.emplace_back(kind, width);
        }
        pane->BuildSpreadColumns(columns);
        std::vector<int> legWidths = ReadNumberList(section, _T("LegWidths"), ini);
        // Brings the list to exactly one entry for each leg column: missing ones become -1 and
        // surplus ones are dropped.
        legWidths.resize(COcSpreadView::LegColumnCount, -1);
        pane->SetLegColumnWidths(legWidths);
        if (section.Find(_T("-0")) < 0) {
            LoadSymbolTabs();
            // The spread list can outgrow the fixed buffer of Read, so it is fetched with the
            // growing one.
            const CString spreads = ReadWholeValue(section, _T("SpreadList"), ini);
            if (!spreads.IsEmpty())
                pane->LoadSpreadListSetting(spreads);
        }
    }
    // Runs after the fonts and columns are in place, and also sets the spread pane's rows.
    if (readSection)
        ApplyRowHeights();
    ApplyColors();
    if (pane != nullptr)
        pane->ApplyGridColors();
}

// Saves into the window's own section, or into "OptionsChain-0" when copyToDefaults is set. The
// defaults copy leaves out what belongs to one window: link group, tab stop, topmost, spread list,
// symbol tabs and placement.
void COptionsChainView::WriteSettings(bool copyToDefaults)
{
    if (m_global == nullptr || m_frame == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    CString section = m_frame->SectionName;
    if (copyToDefaults) {
        // Only the first window of a layout is the model of new windows.
        if (section != _T("OptionsChain-1"))
            return;
        section = _T("OptionsChain-0");
    }
    const bool defaults = section.Find(_T("-0")) >= 0;
    if (!defaults) {
        WriteInt(section, _T("LinkGroup"), m_frame->LinkGroup, ini);
        WriteInt(section, _T("Tabstop"), m_frame->TabStop ? 1 : 0, ini);
        WriteInt(section, _T("Topmost"), m_frame->Topmost ? 1 : 0, ini);
    }
    COcSpreadView* pane = m_frame->SpreadView();
    if (pane != nullptr) {
        // The pane holds the current state of these two options, so they are copied into Settings
        // before the key table is written; afterwards would be too late and the old values would
        // be saved.
        Settings.FilterBySym = pane->FilterByChainSymbol;
        Settings.PnlGraph = pane->PnlGraphShown();
        if (!defaults)
            pane->SaveSpreadListSetting(section);
    }
    if (!defaults)
        SaveSymbolTabs(section);
    // A minimised or maximised window keeps the place it had before.
    if (!copyToDefaults && m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPlacement();
    // Uses the same table as LoadSettings, so each key is written in the form in which it will be
    // read: colours by the colour writer, flags as 1 or 0, numbers as they are.
    for (const Key& key : Keys) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Settings.*field)>;
                if constexpr (std::is_same_v<T, COLORREF>)
                    WritePrivateProfileColor(section, key.Name, Settings.*field, ini);
                else if constexpr (std::is_same_v<T, bool>)
                    WriteInt(section, key.Name, Settings.*field ? 1 : 0, ini);
                else
                    WriteInt(section, key.Name, Settings.*field, ini);
            },
            key.Field);
    }
    {
        CClientDC dc(this);
        WriteProfileFont(section, ini, m_viewLogFont, dc.GetSafeHdc(), _T(""));
    }
    // The columns are collected from the view rather than from the settings, so that order and
    // widths the user changed are saved.
    const std::vector<CQelColumn> l1 = CollectL1Columns();
    WriteProfileColumnIds(section, _T("L1Cols"), ini, l1.data(), L1ColumnCount);
    WriteProfileColumnWidths(section, _T("L1Widths"), ini, l1.data(), L1ColumnCount, true);
    const std::vector<CQelColumn> call = CollectCallColumns();
    WriteProfileColumnIds(section, _T("CallCols"), ini, call.data(), CallColumns);
    WriteProfileColumnWidths(section, _T("CallWidths"), ini, call.data(), CallColumns, true);
    const std::vector<CQelColumn> put = CollectPutColumns();
    WriteProfileColumnIds(section, _T("PutCols"), ini, put.data(), CallColumns);
    WriteProfileColumnWidths(section, _T("PutWidths"), ini, put.data(), CallColumns, true);
    // -1 stands for a width that cannot be measured, because the grid does not exist or has too
    // few columns.
    const int descWidth = m_chainGrid.GetSafeHwnd() != nullptr && m_chainGrid.GetColumnCount() > DescColumn
                              ? m_chainGrid.GetColumnWidth(DescColumn)
                              : -1;
    WriteInt(section, _T("DescWidth"), descWidth, ini);
    if (pane != nullptr) {
        std::vector<std::pair<int, int>> layout;
        pane->GetSpreadColumnLayout(layout);
        WriteProfileValue(section, _T("SpreadWidths"), JoinNumbers(layout), ini);
        // When the pane reports no leg layout, the widths saved earlier stay in the section.
        if (pane->GetLegColumnLayout(layout))
            WriteProfileValue(section, _T("LegWidths"), JoinNumbers(layout), ini);
    }
    // An empty symbol is not written, so the last one saved survives.
    if (!m_underlying->Symbol.IsEmpty())
        WriteProfileValue(section, _T("Symbol"), m_underlying->Symbol, ini);
    CString bars;
    // The title and menu flags come first and the last two places are constant zeros: a window
    // with a title and no menu gives "1,0,0,0".
    bars.Format(_T("%d,%d,%d,%d"), m_frame->ShowTitle ? 1 : 0, m_frame->ShowMenu ? 1 : 0, 0, 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    // The older single column list of the chain is gone.
    WriteProfileValue(section, _T("ChainCols"), nullptr, ini);
    WriteProfileValue(section, _T("ChainWidths"), nullptr, ini);
}

// ------------------------------------------------------------ settings sheet

void COptionsChainView::FillSettingsPages(COcGeneralPg& general, COcMiscPg& misc)
{
    general.View = this;
    general.ShowGridLines = Settings.SkinGridLines ? TRUE : FALSE;
    general.FirstBack = Settings.SkinFirstColor;
    general.SecondBack = Settings.SkinSecondColor;
    general.Text = Settings.SkinTextColor;
    general.GridLines = Settings.SkinGridColor;
    general.DescBack = Settings.SkinDescBack;
    general.DescText = Settings.SkinDescText;
    general.UpText = Settings.SkinPosColor;
    general.DownText = Settings.SkinNegColor;
    general.Font = m_viewLogFont;
    general.HasFont = m_viewLogFont.lfFaceName[0] != 0;
    misc.HiliteLast = Settings.HiliteLast ? TRUE : FALSE;
    misc.HiliteBidAsk = Settings.HiliteBidAsk ? TRUE : FALSE;
    // The list counts from 0 and the setting from 1, so style 1 is entry 0; TakeSettingsPages adds
    // the 1 again.
    misc.StyleIndex = Settings.Hilite - 1;
    misc.DurationIndex = Settings.FiniteHilite ? 1 : 0;
    // Shifted by one like the style, with a floor: a setting of 5 becomes 4 on the page and 5
    // again on return, while 1 and anything below become 0 and return as 1.
    misc.HiliteDuration = Settings.HiliteDuration >= 2 ? Settings.HiliteDuration - 1 : 0;
    misc.ShowZeroBids = Settings.ShowZeroBids ? TRUE : FALSE;
    misc.DoubleClickIndex = Settings.DoubleClkAct;
    misc.SortTabs = Settings.SortTabs ? TRUE : FALSE;
    misc.ShowInTheMoney = Settings.ShowInTheMoney ? TRUE : FALSE;
    misc.InTheMoneyColour = Settings.SkinInTheMoneyColor;
    misc.ShowMonthly = Settings.ShowMonthly ? TRUE : FALSE;
    misc.MonthlyColour = Settings.SkinMonthlyColor;
    misc.SymRoot = Settings.SymRoot ? TRUE : FALSE;
    misc.MiniOptions = Settings.MiniOptions ? TRUE : FALSE;
    misc.JumboOptions = Settings.JumboOptions ? TRUE : FALSE;
    misc.KeepOC = Settings.KeepOC ? TRUE : FALSE;
    // Both counts travel as text on the page; CountOfText turns them back into numbers in
    // TakeSettingsPages.
    misc.MonthsText = COcMiscPg::TextOfCount(Settings.Expanded);
    misc.StrikesText = COcMiscPg::TextOfCount(Settings.Strikes);
}

void COptionsChainView::TakeSettingsPages(const COcGeneralPg& general, const COcMiscPg& misc)
{
    Settings.SkinGridLines = general.ShowGridLines != FALSE;
    Settings.SkinFirstColor = general.FirstBack;
    Settings.SkinSecondColor = general.SecondBack;
    Settings.SkinTextColor = general.Text;
    Settings.SkinGridColor = general.GridLines;
    Settings.SkinDescBack = general.DescBack;
    Settings.SkinDescText = general.DescText;
    Settings.SkinPosColor = general.UpText;
    Settings.SkinNegColor = general.DownText;
    // The font is rebuilt only if one was chosen on the page. SetViewFont comes first because
    // ApplyRowHeights works from the font it stores.
    if (general.FontChosen) {
        SetViewFont(general.Font);
        ApplyRowHeights();
    }
    // The lists are in grid order: entry i is grid column i of its side.
    const auto widths = [](CGridCtrl& grid, const std::vector<CQelColumn>& columns, int first, int count) {
        if (grid.GetSafeHwnd() == nullptr)
            return;
        for (int i = 0; i < count && i < static_cast<int>(columns.size()); ++i)
            if (columns[static_cast<std::size_t>(i)].Width >= 0 && first + i < grid.GetColumnCount())
                grid.SetColumnWidth(first + i, columns[static_cast<std::size_t>(i)].Width);
    };
    widths(m_l1Grid, general.L1Columns, 0, L1ColumnCount);
    widths(m_chainGrid, general.CallColumns, 0, CallColumns);
    // The chain grid holds the calls from column 0, then the description column, then the puts, so
    // the put list starts one column after the description.
    widths(m_chainGrid, general.PutColumns, DescColumn + 1, CallColumns);
    LayoutControls();
    Settings.Hilite = misc.StyleIndex + 1;
    Settings.FiniteHilite = misc.DurationIndex == 1;
    Settings.HiliteDuration = misc.HiliteDuration + 1;
    Settings.HiliteLast = misc.HiliteLast != FALSE;
    Settings.HiliteBidAsk = misc.HiliteBidAsk != FALSE;
    Settings.ShowZeroBids = misc.ShowZeroBids != FALSE;
    Settings.DoubleClkAct = misc.DoubleClickIndex;
    Settings.ShowInTheMoney = misc.ShowInTheMoney != FALSE;
    Settings.SkinInTheMoneyColor = misc.InTheMoneyColour;
    Settings.ShowMonthly = misc.ShowMonthly != FALSE;
    Settings.SkinMonthlyColor = misc.MonthlyColour;
    Settings.SymRoot = misc.SymRoot != FALSE;
    Settings.MiniOptions = misc.MiniOptions != FALSE;
    Settings.JumboOptions = misc.JumboOptions != FALSE;
    Settings.KeepOC = misc.KeepOC != FALSE;
    Settings.Expanded = COcMiscPg::CountOfText(misc.MonthsText);
    Settings.Strikes = COcMiscPg::CountOfText(misc.StrikesText);
    // Compared before the setting is overwritten, because the tabs are sorted at once only when
    // the option goes from off to on. Turning it off leaves them in the order they have.
    const bool sortNow = misc.SortTabs != FALSE && !Settings.SortTabs;
    Settings.SortTabs = misc.SortTabs != FALSE;
    if (sortNow)
        ResortSymbolTabs();
    ApplyColors();
    if (COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr)
        pane->ApplyGridColors();
    // The symbol stays the same, so it is set again with force on to bring the new options into
    // the chain, and with link off.
    if (m_frame != nullptr)
        m_frame->SetSymbol(m_underlying->Symbol, true, false);
}

// The pages are filled from the settings, shown, and taken back only when the sheet ends with
// IDOK; any other answer skips TakeSettingsPages. Both pages are locals of this method, so they
// outlive the modal call that uses them.
void COptionsChainView::OnSettings()
{
    CSwSettingsSheet sheet(LoadResString(6257), this);
    COcGeneralPg general;
    COcMiscPg misc;
    FillSettingsPages(general, misc);
    sheet.AddPage(&general);
    sheet.AddPage(&misc);
    const INT_PTR answer = m_global != nullptr ? m_global->DoModalSheet(sheet) : sheet.DoModal();
    if (answer == IDOK)
        TakeSettingsPages(general, misc);
}
