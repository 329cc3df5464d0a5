// The window's keys: loading and saving the section, the settings sheet and
// "Save Current as Default".
#include "FrontEnd/Manager/market/timesales/TasGridView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "FrontEnd/Manager/market/timesales/TasSettingsPages.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinUser.h"

namespace {
// A copy of the program's default list font; the built-in face only
// before the program made one.
LOGFONT DefaultGridFont()
{
    LOGFONT font{};
    if (CGlobal* global = CGlobal::Instance())
        if (global->Font != nullptr && global->Font->GetSafeHandle() != nullptr && global->Font->GetLogFont(&font))
            return font;
    // Starts from a cleared structure, in case the attempt above left fields behind.
    font = LOGFONT{};
    // A negative height asks GDI for the character height without internal leading, here 11
    // logical units.
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
    return font;
}

// "TimeAndSales-0", the section written by OnSaveAsDefault, is such a name. Template sections hold
// defaults, so the link, tab stop, topmost and symbol list keys are neither read from nor written
// to them.
bool IsTemplate(const CString& section)
{
    return section.Find(_T("-0")) >= 0;
}
} // namespace

// Reads the section into Settings, the frame and the grid. The font is in the grid's default cells
// before BuildColumns runs.
void CTasGridView::LoadSettings()
{
    if (Frame == nullptr)
        return;
    const CString& section = Frame->SectionName;
    const CString file = SectionFile();
    Settings.Load(section, file);
    if (!IsTemplate(section)) {
        Frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, file));
        Frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, file) != 0;
        Frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, file) != 0;
        // The flag can be loaded before the window exists; then it is just kept in the frame.
        if (Frame->GetSafeHwnd() != nullptr)
            Frame->ApplyTopmost();
        Frame->LinkTarget = GetPrivateProfileInt(section, _T("LinkTarget"), 0, file) != 0;
        if (Frame->LinkTarget)
            if (CGlobal* global = CGlobal::Instance())
                global->LinkTarget = Frame;
    }
    Frame->SymbolBar.ShowListButtons();
    LOGFONT font = DefaultGridFont();
    {
        CClientDC dc(this);
        // The default is assigned again after a failed read, since font was handed over for
        // writing. The inner block gives the device context back as soon as the read is done.
        if (!ReadProfileFont(section, file, font, dc.GetSafeHdc(), _T("")))
            font = DefaultGridFont();
    }
    Font = std::make_unique<CFont>();
    Font->CreateFontIndirect(&font);
    // Fixed cells, such as headers, and ordinary cells have separate default cells, and both need
    // the font.
    for (BOOL fixed : {FALSE, TRUE})
        if (CGridCellBase* cell = Grid.GetDefaultCell(fixed, FALSE))
            cell->SetFont(&font);
    BuildColumns(CTasSettings::LoadColumns(section, file));
}

// Writes to whatever section the frame names at the moment, which is what OnSaveAsDefault relies
// on. With release set, it also ends the window's quote subscriptions; without it, the window goes
// on running as before.
void CTasGridView::SaveSettings(bool release)
{
    if (Frame == nullptr)
        return;
    const CString& section = Frame->SectionName;
    const CString file = SectionFile();
    const bool templateSection = IsTemplate(section);
    CString bars;
    const bool created = Frame->GetSafeHwnd() != nullptr;
    // Holds caption, menu, a constant 0 and status bar: a window with all three gives "1,1,0,1".
    // WS_CAPTION consists of two style bits, so the test compares the full mask; a plain border
    // alone would otherwise pass as a caption.
    bars.Format(_T("%d,%d,%d,%d"), created && (Frame->GetStyle() & WS_CAPTION) == WS_CAPTION ? 1 : 0,
                created && Frame->GetMenu() != nullptr ? 1 : 0, 0,
                Frame->StatusBar.GetSafeHwnd() != nullptr && Frame->StatusBar.IsWindowVisible() ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, file);
    WriteProfileInt(section, _T("ShowSymbol"),
                    Frame->SymbolBar.GetSafeHwnd() != nullptr && Frame->SymbolBar.IsWindowVisible() ? 1 : 0, file);
    Settings.Save(section, file);
    // Without a symbol an older Symbol key stays as it was.
    if (const CString symbol = Frame->JoinedSymbol(); !symbol.IsEmpty())
        WriteProfileValue(section, _T("Symbol"), symbol, file);
    if (!templateSection) {
        WriteProfileInt(section, _T("Tabstop"), Frame->TabStop ? 1 : 0, file);
        WriteProfileInt(section, _T("Topmost"), Frame->Topmost ? 1 : 0, file);
        WriteProfileInt(section, _T("LinkGroup"), Frame->LinkGroup, file);
        WriteProfileInt(section, _T("LinkTarget"), Frame->LinkTarget ? 1 : 0, file);
        SaveSymbolList();
    }
    // A minimised or maximised window is skipped, so the last normal position stays in the file.
    if (created && !Frame->IsIconic() && !Frame->IsZoomed())
        Frame->SaveWindowPos();
    if (release) {
        // List mode has one request per listed base, single mode just the window's own symbol, so
        // each needs its own way of ending.
        if (Settings.MultipleSymbols)
            RequestListQuotes(false);
        else
            Frame->RequestSymbol(Frame->JoinedSymbol(), false, Settings.Mode);
    }
    if (Font != nullptr && Font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        Font->GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(section, file, font, dc.GetSafeHdc(), _T(""));
    }
    const std::vector<CQelColumn> columns = GetColumns();
    // Receives a bare pointer and a count, so GetColumns must supply at least ColumnCount entries.
    // The same holds for the widths.
    WriteProfileColumnIds(section, _T("Columns"), file, columns.data(), tas::ColumnCount);
    WriteProfileColumnWidths(section, _T("ColWidths"), file, columns.data(), tas::ColumnCount, true);
    // A null value deletes the key, so these four don't remain in the section beside ControlBars.
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(section, key, nullptr, file);
}

void CTasGridView::OnSaveAsDefault()
{
    if (Frame == nullptr)
        return;
    // SaveSettings takes its target from SectionName, so the name is swapped for the call and put
    // back before the message box opens. Otherwise anything run while the box is up would use the
    // template section.
    const CString kept = Frame->SectionName;
    Frame->SectionName = _T("TimeAndSales-0");
    SaveSettings(false);
    Frame->SectionName = kept;
    Frame->ShowBox(tasids::TxtDefaultsSaved, tasids::TxtCaption, MB_ICONINFORMATION);
}

// Both pages start from a full copy of the settings and the sheet edits just those copies, so
// leaving without OK needs no undo.
void CTasGridView::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    CTasGeneralPage general;
    CTasColorPage colors;
    general.Values = Settings;
    general.View = this;
    general.DefaultFont = DefaultGridFont();
    // The page shows the grid's present font; the default stands in when no usable font exists.
    if (Font != nullptr && Font->GetSafeHandle() != nullptr)
        Font->GetLogFont(&general.Font);
    else
        general.Font = general.DefaultFont;
    colors.Values = Settings;
    CQelPropertySheet sheet(LoadResString(tasids::TxtSettingsCaption), this);
    sheet.AddPage(&general);
    sheet.AddPage(&colors);
    if (global->DoModalSheet(sheet) != IDOK)
        return;
    SheetValues values;
    // The general page's copy is the base. Its four colour page fields are still the old values,
    // so exactly those are taken from the other page; a field added to the colour page must be
    // added here too.
    values.Settings = general.Values;
    // The colour page's part.
    values.Settings.Colours = colors.Values.Colours;
    values.Settings.UseLastTick = colors.Values.UseLastTick;
    values.Settings.UseLastTickForSnapshot = colors.Values.UseLastTickForSnapshot;
    values.Settings.GridLines = colors.Values.GridLines;
    values.ColumnStates = general.ColumnStates;
    values.FontChosen = general.FontChosen;
    values.Font = general.Font;
    ApplySheet(values);
}

// Takes over the sheet's values in an order that matters: plain settings, font, columns, colours,
// then the switch between one symbol and a list, and last the new requests and repaint.
void CTasGridView::ApplySheet(const SheetValues& values)
{
    if (Frame == nullptr)
        return;
    // Both are kept before being overwritten. The single symbol's running subscription was made
    // under the old mode and has to be ended with it, and the list flag shows whether the window
    // changes kind.
    const int oldMode = Settings.Mode;
    const bool wasList = Settings.MultipleSymbols;
    const CTasSettings& s = values.Settings;
    // MultipleSymbols is left out of this block on purpose of order: the switch below sets it
    // after the old subscriptions are dealt with.
    Settings.Mode = s.Mode;
    Settings.Market = s.Market;
    Settings.LinkSym = s.LinkSym;
    Settings.FilterSize = s.FilterSize;
    Settings.FilterBySize = s.FilterBySize;
    Settings.FilterMixedLots = s.FilterMixedLots;
    Settings.FilterIrregular = s.FilterIrregular;
    Settings.MarketList = s.MarketList;
    Settings.UseExceptions = s.UseExceptions;
    Settings.NewestAtBottom = s.NewestAtBottom;
    Settings.ExceptionList = s.ExceptionList;
    if (values.FontChosen && Font != nullptr) {
        Font = std::make_unique<CFont>();
        Font->CreateFontIndirect(&values.Font);
        ApplyFont();
    }
    // Column visibility by grid position: a ticked column of width 0 comes
    // back at 70, an unticked one goes.
    for (int i = 0; i < static_cast<int>(values.ColumnStates.size()) && i < Grid.GetColumnCount(); ++i) {
        // The loop ends at the shorter of the two counts, so an empty ColumnStates changes no
        // widths. A ticked column that already has a width, say 120, keeps it.
        if (values.ColumnStates[static_cast<std::size_t>(i)] != 0) {
            if (Grid.GetColumnWidth(i) == 0)
                Grid.SetColumnWidth(i, 70);
        } else {
            Grid.SetColumnWidth(i, 0);
        }
    }
    Settings.GridLines = s.GridLines;
    Settings.UseLastTickForSnapshot = s.UseLastTickForSnapshot;
    Settings.UseLastTick = s.UseLastTick;
    Settings.Colours = s.Colours;
    if (s.MultipleSymbols != wasList) {
        if (s.MultipleSymbols) {
            // The window's one symbol moves into the list.
            const CString symbol = Frame->JoinedSymbol();
            // The symbol is read into a local and its subscription ended before the fields that
            // JoinedSymbol depends on are cleared. Clearing first would lose the symbol that is to
            // move.
            Frame->RequestSymbol(symbol, false, oldMode);
            Settings.MultipleSymbols = true;
            Frame->BaseSymbol.Empty();
            Frame->Exchange = 0;
            Frame->RequestedSymbol.Empty();
            Intake.SetSymbol(CString(), 0);
            CSymbolCombo& combo = Frame->SymbolBar.Combo;
            if (combo.GetSafeHwnd() != nullptr)
                combo.ResetContent();
            if (!symbol.IsEmpty()) {
                CGlobal* global = CGlobal::Instance();
                CString base, exchange;
                if (global != nullptr)
                    global->SplitSymbolExchange(symbol, base, exchange);
                // The first argument is the symbol split and joined again, with 0 for a missing
                // exchange; the second keeps the text as the window showed it. Without the
                // application object the same text serves for both.
                AddListSymbol(global != nullptr ? global->JoinSymbolExchange(base, exchange.IsEmpty() ? 0 : exchange[0])
                                                : symbol,
                              symbol);
                if (combo.GetSafeHwnd() != nullptr) {
                    combo.SetWindowText(symbol);
                    combo.AddStringToHistory();
                }
                // Follows AddListSymbol because the requests are built from the maps it fills. A
                // window that had no symbol starts with an empty list and sends nothing.
                RequestListQuotes(true);
            }
        } else {
            // Passing false leaves the combo's entries in place, unlike Remove All in the symbol
            // list dialog.
            ClearSymbolList(false);
            Settings.MultipleSymbols = false;
        }
        Frame->SetWindowTitle(CString());
    }
    if (Settings.MultipleSymbols) {
        ShowRows();
    } else {
        // Ends the old request under the old mode and then goes through ChangeSymbol, so a changed
        // mode or market takes effect. This also runs when the window has just left list mode.
        Frame->RequestSymbol(Frame->JoinedSymbol(), false, oldMode);
        Frame->ChangeSymbol(CString(), false);
    }
    // The buttons depend on the settings applied above, so this, the colours and the scroll
    // position come last.
    Frame->SymbolBar.ShowListButtons();
    ApplyColors();
    ScrollToNewest();
}
