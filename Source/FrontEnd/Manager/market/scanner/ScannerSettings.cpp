// The scanner's keys: read once at the view's start, written by the
// frame's save protocol (the window's section; "Scanner-1" also into the
// template "Scanner-0", without the window's own keys).
#include "FrontEnd/Manager/market/scanner/ScannerView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "FrontEnd/Manager/market/scanner/ScannerSettingsDlg.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"

namespace {

CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// Any number other than 0 counts as set.
bool Flag(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    return GetPrivateProfileInt(section, key, fallback, ini) != 0;
}

int Integer(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
}

// Gives a colour as the text ReadSectionColour takes for its default; RGB(92, 92, 92) becomes "92
// 92 92".
CString DefaultText(COLORREF colour)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

} // namespace

const COLORREF CScannerSettings::Defaults[ColourCount] = {RGB(92, 92, 92),    RGB(0, 0, 0),       RGB(45, 45, 45),
                                                           RGB(89, 193, 116), RGB(160, 220, 175), RGB(243, 180, 180),
                                                           RGB(233, 112, 112)};
// Runs parallel to Defaults: loading uses one index for both, so index 3 pairs Skin52HighColor
// with 89, 193, 116. An entry added or moved here has to be added or moved there as well.
const wchar_t* const CScannerSettings::ColourKeys[ColourCount] = {
    L"SkinBackColor", L"SkinTextColor", L"SkinGridLineColor", L"Skin52HighColor",
    L"SkinHighColor", L"SkinLowColor",  L"Skin52LowColor"};

CScannerSettings::CScannerSettings()
{
    for (int i = 0; i < ColourCount; ++i)
        Colours[static_cast<std::size_t>(i)] = Defaults[i];
    static constexpr int Widths[] = {70, 60, 60, 90};
    // Each entry is a column id and its width, so by default position and id agree and the four
    // columns take 280 pixels.
    for (int i = 0; i < scanner::ColumnCount; ++i)
        Columns[static_cast<std::size_t>(i)] = {i, Widths[i]};
}

// For a blank or unknown kind it returns false and leaves the caller's colour as it was.
bool CScannerSettings::KindColour(int kind, COLORREF& colour) const
{
    switch (kind) {
    case scanner::High52: colour = Colours[High52]; return true;
    case scanner::High: colour = Colours[High]; return true;
    case scanner::Low52: colour = Colours[Low52]; return true;
    case scanner::Low: colour = Colours[Low]; return true;
    default: return false;
    }
}

// Fills Settings, the frame's own values, the font and the columns from the window's section.
// Without a frame there is no section name, so nothing is read.
void CScannerView::LoadSettings()
{
    if (Frame == nullptr)
        return;
    const CString ini = Ini();
    const CString& section = Frame->SectionName;
    // The template section holds no link group, tab stop, topmost state or symbol list, so those
    // are read for real windows only. "Scanner-10" is not taken for the template, since its dash
    // is followed by a 1.
    if (section.Find(_T("-0")) < 0) {
        Frame->LinkGroup = Integer(section, _T("LinkGroup"), 0, ini);
        Frame->TabStop = Flag(section, _T("Tabstop"), 0, ini);
        Frame->Topmost = Flag(section, _T("Topmost"), 0, ini);
        Frame->ApplyTopmost();
        LoadSymbolList();
    }
    CScannerSettings& s = Settings;
    s.ShowHeader = Flag(section, _T("ShowHeader"), 1, ini);
    s.ShowScroll = Flag(section, _T("ShowScroll"), 0, ini);
    s.ColorText = Flag(section, _T("ColorText"), 0, ini);
    // The four kinds default to 1, so a section without these keys shows every kind of event.
    s.Filter.Kinds[scanner::High52] = Flag(section, _T("52High"), 1, ini);
    s.Filter.Kinds[scanner::High] = Flag(section, _T("High"), 1, ini);
    s.Filter.Kinds[scanner::Low] = Flag(section, _T("Low"), 1, ini);
    s.Filter.Kinds[scanner::Low52] = Flag(section, _T("52Low"), 1, ini);
    s.Filter.PriceOn = Flag(section, _T("PriceHLOn"), 0, ini);
    // Taken as it is, without a range check; CScannerFilter::Passes deals with values other than 0
    // and 1.
    s.Filter.PriceHL = Integer(section, _T("PriceHL"), 1, ini);
    s.Filter.Threshold = Integer(section, _T("EditPriceHL"), 0, ini);
    s.Filter.MultiSym = Flag(section, _T("MultiSym"), 0, ini);
    s.DoubleClickAction = Integer(section, _T("DoubleClkAct"), 0, ini);
    for (int i = 0; i < CScannerSettings::ColourCount; ++i)
        s.Colours[static_cast<std::size_t>(i)] =
            ReadSectionColour(section, CScannerSettings::ColourKeys[i], DefaultText(CScannerSettings::Defaults[i]), ini);
    s.GridLines = Flag(section, _T("SkinGridLines"), 1, ini);

    // A null window gives the screen's device context, which the font reader is handed below.
    CClientDC dc(nullptr);
    LOGFONT lf{};
    // Without a font in the section the application's own font is used, if there is one.
    if (!ReadProfileFont(section, ini, lf, dc.GetSafeHdc(), _T(""))) {
        CGlobal* global = CGlobal::Instance();
        if (global != nullptr && global->Font != nullptr)
            global->Font->GetLogFont(&lf);
    }
    auto font = std::make_unique<CFont>();
    // The old font is replaced only once the new one exists, so a failed creation leaves the view
    // as it was.
    if (font->CreateFontIndirect(&lf)) {
        Font = std::move(font);
        ApplyFont();
    }

    // Malformed numbers change nothing; an id outside 0 to 3 gives no column.
    CScannerSettings defaults;
    // Set back to the defaults first, so that an entry the readers leave alone ends as the default
    // column and not as the result of an earlier load.
    s.Columns = defaults.Columns;
    ReadProfileColumnIds(section, _T("Columns"), _T(""), ini, s.Columns.data(), scanner::ColumnCount);
    ReadProfileColumnWidths(section, _T("ColWidths"), ini, s.Columns.data(), scanner::ColumnCount);
    BuildColumns();
}

// Works on the grid's default cells, so cells without settings of their own follow. Row heights
// are not touched; ApplyFontRowHeights does that and has to run afterwards.
void CScannerView::ApplyFont()
{
    if (Font == nullptr)
        return;
    LOGFONT lf{};
    Font->GetLogFont(&lf);
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE))
        cell->SetFont(&lf);
    // The header's default cell gets the same font in bold, while the normal one keeps the weight
    // that was chosen.
    LOGFONT bold = lf;
    bold.lfWeight = FW_BOLD;
    if (CGridCellBase* cell = Grid.GetDefaultCell(TRUE, FALSE))
        cell->SetFont(&bold);
    for (auto [row, col] : {std::pair{FALSE, FALSE}, std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridCellBase* cell = Grid.GetDefaultCell(row, col))
            cell->SetMargin(6);
}

void CScannerView::OnSettingsCommand() { EditSettings(); }

// Lets the user edit a copy of the settings and takes it over only on OK, then brings the grid,
// rows and title in line.
void CScannerView::EditSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    CScannerSettingsDlg dialog(Frame);
    dialog.Values = Settings;
    // Columns are listed by grid position, not by id, and the loop after the dialog relies on the
    // same positions. A width of 0 means hidden.
    for (int j = 0; j < Grid.GetColumnCount() && j < scanner::ColumnCount; ++j) {
        dialog.ColumnTitles.push_back(ScannerColumnTitle(GetColumnIdAt(j)));
        dialog.ColumnShown.push_back(Grid.GetColumnWidth(j) > 0);
    }
    // The dialog gets a font object of its own, so cancelling cannot disturb the one the view is
    // using.
    dialog.DialogFont = qel::settings::CopyFont(Font.get());
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // Saved because the next line replaces the whole structure, including these two.
    const bool showHeader = Settings.ShowHeader, showScroll = Settings.ShowScroll;
    Settings = dialog.Values;
    // The header and scroll bars are the frame's commands'.
    Settings.ShowHeader = showHeader;
    Settings.ShowScroll = showScroll;
    if (dialog.DialogFont != nullptr && Font != nullptr) {
        // The order matters: ApplyFont reads Font, and the row heights are measured from the
        // default cell that ApplyFont changes.
        Font = std::move(dialog.DialogFont);
        ApplyFont();
        ApplyFontRowHeights();
    }
    for (std::size_t j = 0; j < dialog.ColumnShown.size(); ++j) {
        const int col = static_cast<int>(j);
        // A column shown again gets 70, because hiding it overwrote its former width with 0. A
        // column that was visible all along keeps its width.
        if (dialog.ColumnShown[j] && Grid.GetColumnWidth(col) == 0)
            Grid.SetColumnWidth(col, 70);
        else if (!dialog.ColumnShown[j])
            Grid.SetColumnWidth(col, 0);
    }
    ApplyGridColors();
    // Filters and kinds may have changed, so the rows are picked again; the title follows the
    // multiple symbols setting.
    RefreshRows();
    Frame->UpdateTitle();
}

// Needs a frame; LoadSettings has tested for one before it calls this.
void CScannerView::LoadSymbolList()
{
    // The whole value, however long.
    CString text = GetPrivateProfileString(Frame->SectionName, _T("SymbolList"), _T(""), Ini());
    Symbols.clear();
    // An entry counts only with its comma: "X1,X2," gives both, "X1,X2" only X1. An empty entry
    // ends the reading, since the comma is then found at position 0.
    for (int comma = text.Find(_T(',')); comma > 0; comma = text.Find(_T(','))) {
        Symbols.insert(text.Left(comma));
        text = text.Mid(comma + 1);
    }
}

void CScannerView::SaveSymbolList(const CString& section)
{
    CString text;
    // Writes a comma after each symbol, the last one too, and skips empty ones, which is the form
    // LoadSymbolList needs to read everything back.
    for (const CString& symbol : Symbols)
        if (!symbol.IsEmpty())
            text += symbol + _T(",");
    WriteProfileValue(section, _T("SymbolList"), text, Ini());
}

// Writes the window's own section, or with toTemplate the template that new windows start from.
void CScannerView::WriteSettings(bool toTemplate)
{
    if (Frame == nullptr)
        return;
    CString section = Frame->SectionName;
    if (toTemplate) {
        // Only this one window feeds the template, so several open scanners do not overwrite each
        // other's defaults there.
        if (section != _T("Scanner-1"))
            return;
        section = Frame->TemplateSection();
    }
    const CString ini = Ini();
    const CScannerSettings& s = Settings;
    WriteFrameBars(*Frame, section, ini);
    Frame->DeleteObsoleteBarKeys(section);
    auto integer = [&](LPCTSTR key, int value) { WriteSectionInt(section, key, value, ini); };
    integer(_T("ShowHeader"), s.ShowHeader);
    integer(_T("ShowScroll"), s.ShowScroll);
    integer(_T("ColorText"), s.ColorText);
    integer(_T("52High"), s.Filter.Kinds[scanner::High52]);
    integer(_T("High"), s.Filter.Kinds[scanner::High]);
    integer(_T("Low"), s.Filter.Kinds[scanner::Low]);
    integer(_T("52Low"), s.Filter.Kinds[scanner::Low52]);
    integer(_T("PriceHL"), s.Filter.PriceHL);
    integer(_T("PriceHLOn"), s.Filter.PriceOn);
    integer(_T("EditPriceHL"), s.Filter.Threshold);
    integer(_T("MultiSym"), s.Filter.MultiSym);
    integer(_T("DoubleClkAct"), s.DoubleClickAction);
    for (int i = 0; i < CScannerSettings::ColourCount; ++i)
        WritePrivateProfileColor(section, CScannerSettings::ColourKeys[i], s.Colours[static_cast<std::size_t>(i)], ini);
    integer(_T("SkinGridLines"), s.GridLines);
    // Tests the section being written, not the frame's own, so "Scanner-1" leaves these keys out
    // when it writes the template.
    if (section.Find(_T("-0")) < 0) {
        integer(_T("LinkGroup"), Frame->LinkGroup);
        integer(_T("Tabstop"), Frame->TabStop);
        integer(_T("Topmost"), Frame->Topmost);
        SaveSymbolList(section);
    }
    // A minimised or maximised window does not have its normal rectangle, so the position saved
    // earlier is left in place.
    if (Frame->GetSafeHwnd() != nullptr && !Frame->IsIconic() && !Frame->IsZoomed()) {
        const CString kept = Frame->SectionName;
        // SaveWindowPos takes no section argument, so the frame's name is switched for this one
        // call and put back straight after.
        Frame->SectionName = section;
        Frame->SaveWindowPos();
        Frame->SectionName = kept;
    }
    if (Font != nullptr) {
        LOGFONT lf{};
        Font->GetLogFont(&lf);
        CClientDC dc(nullptr);
        WriteProfileFont(section, ini, lf, dc.GetSafeHdc(), _T(""));
    }
    std::array<CScannerSettings::Column, scanner::ColumnCount> columns{};
    // Order and widths are taken from the grid and not from Settings.Columns, so columns the user
    // has moved or resized are saved as they stand. A position the grid does not have is given the
    // width -1.
    for (int j = 0; j < scanner::ColumnCount; ++j)
        columns[static_cast<std::size_t>(j)] = {GetColumnIdAt(j), j < Grid.GetColumnCount() ? Grid.GetColumnWidth(j) : -1};
    WriteProfileColumnIds(section, _T("Columns"), ini, columns.data(), scanner::ColumnCount);
    WriteProfileColumnWidths(section, _T("ColWidths"), ini, columns.data(), scanner::ColumnCount, true);
}

void CScannerView::ApplyFontRowHeights()
{
    // The rows take the height the normal default cell asks for with the new
    // font; the header follows its setting.
    const int height = Grid.GetDefCellHeight();
    // Rows with height 0 are hidden and must stay so; rows that already have the right height are
    // left alone.
    for (int row = 1; row < Grid.GetRowCount(); ++row)
        if (Grid.GetRowHeight(row) > 0 && Grid.GetRowHeight(row) != height)
            Grid.SetRowHeight(row, height);
    // The header is taller than the rows, with the fraction cut off: a row height of 20 gives 28.
    // With the header switched off the height 0 hides it.
    Grid.SetRowHeight(0, Settings.ShowHeader ? static_cast<int>(height * 1.44) : 0);
    // The total height of the rows has changed, so the scroll range is worked out again before the
    // repaint.
    Grid.ResetScrollBars();
    Grid.Invalidate();
}
