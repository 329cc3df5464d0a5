// The window's section "SingleMonitor-%d" of the window-state file, with
// "SingleMonitor-0" as the template of new windows. Numbers and colours are
// read and written in their own forms whatever the user's locale; a value
// that does not read as one leaves the default.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "Platform/Core/Profile.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

// Moves the monitor window's options, colours, fonts, sort states and column layouts between
// memory and an ini section. Section pairs a section name with a file and gives typed reads that
// take a default, along with matching writes. LoadMonitorSettings fills Settings, the frame's
// fields, SortStates, the list fonts and Columns; SaveMonitorSettings writes that state back and
// also stores the allocation options in a separate global file. Both return at once without a
// frame or m_global. The key tables are indexed by tab, so their order has to match that of
// SortStates and Columns.
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");
constexpr int MaxColumns = 149;

struct Section {
    CString name, ini;

    bool Has(LPCTSTR key) const
    {
        // A key is there when reading it with two different defaults agrees.
        return GetPrivateProfileString(name, key, _T("\x01"), ini) == GetPrivateProfileString(name, key, _T("\x02"), ini);
    }
    CString Text(LPCTSTR key, DWORD size = 1024) const
    {
        // The buffer starts zeroed, so it reads as an empty string if nothing is written into it.
        // The size counts the terminator: 512 leaves room for 511 characters.
        std::vector<TCHAR> buffer(size, 0);
        ReadProfileValue(name, key, _T(""), buffer.data(), size, ini);
        return CString(buffer.data());
    }
    int Int(LPCTSTR key, int fallback) const
    {
        if (!Has(key))
            return fallback;
        const CString text = GetPrivateProfileString(name, key, _T(""), ini).Trim();
        wchar_t* end = nullptr;
        // The whole trimmed text must be a decimal number: "100" gives 100, while "10x" stops at
        // the x and gives the fallback, as does an empty value.
        const long value = std::wcstol(text.GetString(), &end, 10);
        return text.IsEmpty() || end == nullptr || *end != 0 ? fallback : static_cast<int>(value);
    }
    // Any non-zero number counts as true. Text that is not a number gives the fallback, because
    // Int then returns the 1 or 0 passed in for it.
    bool Flag(LPCTSTR key, bool fallback) const { return Int(key, fallback ? 1 : 0) != 0; }
    // Tells three cases apart: a missing key gives the fallback, a key with an empty value gives
    // black, and text that does not begin with a number gives the fallback.
    COLORREF Colour(LPCTSTR key, COLORREF fallback) const
    {
        if (!Has(key))
            return fallback;
        const CString text = GetPrivateProfileString(name, key, _T(""), ini).Trim();
        if (text.IsEmpty())
            return RGB(0, 0, 0);
        int rgb[3] = {0, 0, 0};
        // One number is enough, and parts not read stay 0: "255 128" gives RGB(255, 128, 0).
        if (std::swscanf(text.GetString(), L"%d %d %d", &rgb[0], &rgb[1], &rgb[2]) < 1)
            return fallback;
        // The mask keeps the low byte of each part, so 256 becomes 0 rather than spilling into the
        // next part of the colour.
        return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
    }
    void WriteInt(LPCTSTR key, int value) const
    {
        CString text;
        text.Format(_T("%d"), value);
        WritePrivateProfileString(name, key, text, ini);
    }
    void WriteFlag(LPCTSTR key, bool value) const { WritePrivateProfileString(name, key, value ? _T("1") : _T("0"), ini); }
};

// A column list's ids or widths: at most 149 from a value read up to 511
// characters; a value with a token that is no number reads as `fallback`.
// Returns the count read; entries past it keep theirs.
int ReadColumnList(const Section& section, LPCTSTR key, LPCTSTR fallback, std::vector<CQelColumn>& columns,
                   bool widths)
{
    CString text = fallback;
    if (section.Has(key)) {
        text = section.Text(key, 512);
        bool numbers = true;
        // This first pass only checks the tokens; its values are dropped. One bad token rejects
        // the whole stored list, so a layout is never half stored and half default.
        qel::profile::ParseList(text, MaxColumns, &numbers);
        if (!numbers)
            text = fallback;
    }
    const std::vector<int> values = qel::profile::ParseList(text, MaxColumns, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values go in from slot 1, so "28 1 8" fills slots 1, 2 and 3 and slot 0 is not touched.
        // The vector therefore needs one slot more than the values read.
        CQelColumn& column = columns[i + 1];
        (widths ? column.Width : column.Id) = values[i];
    }
    return static_cast<int>(values.size());
}

// Writes slots from 1 up, the counterpart of ReadColumnList. A slot with id -1, or with a width
// that is not positive, is left out and gets no placeholder in the text.
void WriteColumnList(const Section& section, LPCTSTR key, const std::vector<CQelColumn>& columns, bool widths)
{
    CString text;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const CQelColumn& column = columns[i];
        if (widths ? column.Width > 0 : column.Id != -1)
            text.AppendFormat(_T("%d "), widths ? column.Width : column.Id);
    }
    // Each number is appended with a space after it; this drops the last one.
    text.TrimRight();
    WriteProfileValue(section.name, key, text, section.ini);
}

// Load and save both index this table with the index of SortStates, so it needs a name for every
// entry there, in the same order.
constexpr LPCTSTR SortKeys[] = {_T("AllSort"), _T("OpenSort"), _T("TradeSort"), _T("PriorSort"), _T("PriorOrderSort")};

// The two keys of one tab's layout. Ids and widths are stored apart and belong together by their
// position in the list.
struct ListKeys {
    LPCTSTR ids, widths;
};
// By tab: All Orders, Open Orders, Executions, prior executions, prior orders.
constexpr ListKeys ColumnKeys[] = {{_T("AllOrderCols"), _T("AllOrderWidths")},
                                   {_T("OpenOrderCols"), _T("OpenOrderWidths")},
                                   {_T("TradeCols"), _T("TradeWidths")},
                                   {_T("PriorCols"), _T("PriorWidths")},
                                   {_T("PdOrderCols"), _T("PdOrderWidths")}};

} // namespace

// Can run before the windows exist: the steps that need a window handle each check for one first.
// Columns and sort states are replaced, while fields such as OcDlgPos keep their value when
// nothing usable is stored.
void CSingleMonitorView::LoadMonitorSettings()
{
    if (Frame == nullptr || m_global == nullptr)
        return;
    const Section s{Frame->SectionName, m_global->WindowStateFile()};
    // True for "SingleMonitor-0" but not for "SingleMonitor-10", where no 0 follows the dash. The
    // template supplies the shared options; those of one particular window are skipped below.
    const bool fromTemplate = s.name.Find(_T("-0")) >= 0;
    TmSettings& o = Settings;
    o.SkinTheme = s.Int(_T("SkinTheme"), 100);
    o.SkinGridLines = s.Flag(_T("SkinGridLines"), true);
    o.PartialColor = s.Colour(_T("PartialColor"), RGB(255, 255, 128));
    o.CxlColor = s.Colour(_T("CxlColor"), RGB(255, 128, 0));
    o.StartupTab = s.Int(_T("StartupTab"), 0);
    o.ColorBySide = s.Flag(_T("ColorBySide"), false);
    o.ColorPartial = s.Flag(_T("ColorPartial"), false);
    o.AbbrevSide = s.Flag(_T("AbbrevSide"), false);
    o.RestoreFilter = s.Flag(_T("RestoreFilter"), false);
    o.SameExpFile = s.Flag(_T("SameExpFile"), false);
    o.TradeSound = s.Flag(_T("TradeSound"), false);
    o.TradePopup = s.Flag(_T("TradePopup"), false);
    o.TradeBeep = s.Flag(_T("TradeBeep"), false);
    o.OrangeCxl = s.Flag(_T("OrangeCxl"), false);
    o.ActionPopup = s.Flag(_T("ActionPopup"), true);
    o.AlwaysHilite = s.Flag(_T("AlwaysHilite"), false);
    CTmInstBar& bar = Frame->InstBar;
    if (!fromTemplate) {
        bar.Equity = s.Flag(_T("Equity"), true);
        bar.Options = s.Flag(_T("Options"), true);
        bar.Futures = s.Flag(_T("Futures"), true);
        bar.Forex = s.Flag(_T("Forex"), true);
    }
    // Comes after the four flags are set, so that the bar works with the values just loaded.
    if (bar.GetSafeHwnd() != nullptr)
        bar.Exchange(false);
    o.TradeWav = s.Text(_T("TradeWav"));
    o.PartialTradeWav = s.Text(_T("PartialTradeWav"));
    o.ExportFile = s.Text(_T("ExportFile"));
    o.LiveSort = s.Flag(_T("LiveSort"), false);
    o.SaveSort = s.Flag(_T("SaveSort"), false);
    // SaveSort has to be read before this. When it is off, stored sort states are ignored and
    // every entry becomes 2.
    for (std::size_t i = 0; i < SortStates.size(); ++i)
        SortStates[i] = o.SaveSort ? s.Int(SortKeys[i], 2) : 2;

    // The section's own font comes first, but reading it takes a device context and so a window.
    // Otherwise the program's font is used, and with neither the list fonts stay as they are.
    LOGFONT font{};
    bool read = false;
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        read = ReadProfileFont(s.name, s.ini, font, dc.GetSafeHdc(), _T(""));
    }
    if (!read && m_global->Font != nullptr && m_global->Font->GetSafeHandle() != nullptr)
        read = m_global->Font->GetLogFont(&font) != 0;
    if (read)
        MakeListFonts(font);
    if (m_global->Font != nullptr && Frame->TabBar.Tabs.GetSafeHwnd() != nullptr)
        Frame->TabBar.Tabs.SetFont(m_global->Font);

    // ReadColumnList leaves the slots past its count alone, so without this reset a shorter list
    // would keep the tail of the earlier layout.
    for (auto& list : Columns)
        for (CQelColumn& column : list)
            column.Reset();
    constexpr LPCTSTR OrderDefault = _T("28 1 8 5 6 7 9 18 15 16 17");
    ReadColumnList(s, ColumnKeys[0].ids, OrderDefault, Columns[0], false);
    ReadColumnList(s, ColumnKeys[1].ids, OrderDefault, Columns[1], false);
    // Notes whether the prior orders tab has ids of its own; the empty default makes the count 0
    // when the key is missing.
    const bool priorOrderIds = ReadColumnList(s, ColumnKeys[4].ids, _T(""), Columns[4], false) > 0;
    ReadColumnList(s, ColumnKeys[2].ids, _T("50 51 52 53 54 55 56"), Columns[2], false);
    ReadColumnList(s, ColumnKeys[3].ids, _T("74 50 51 52 53 54 55 56"), Columns[3], false);
    for (std::size_t tab = 0; tab < 4; ++tab)
        ReadColumnList(s, ColumnKeys[tab].widths, _T(""), Columns[tab], true);
    const bool priorOrderWidths = ReadColumnList(s, ColumnKeys[4].widths, _T(""), Columns[4], true) > 0;
    // Ids and widths fall back separately to those of All Orders: stored ids without stored widths
    // keep the ids and borrow the widths. Columns[0] must already be complete here.
    for (std::size_t i = 1; i < ColumnSlots; ++i) {
        if (!priorOrderIds)
            Columns[4][i].Id = Columns[0][i].Id;
        if (!priorOrderWidths)
            Columns[4][i].Width = Columns[0][i].Width;
    }

    if (!fromTemplate) {
        const CString position = s.Text(_T("OcDlgPos"), 80);
        int x = -1, y = -1;
        // Both numbers are needed: "100 200" sets the position, while "100" alone leaves it
        // unchanged.
        if (std::swscanf(position.GetString(), L"%d %d", &x, &y) == 2)
            o.OcDlgPos = POINT{x, y};
        Frame->LinkGroup = s.Int(_T("LinkGroup"), 0);
        Frame->TabStop = s.Flag(_T("Tabstop"), false);
        Frame->Topmost = s.Flag(_T("Topmost"), false);
        if (Frame->GetSafeHwnd() != nullptr)
            Frame->ApplyTopmost();
    }
}

// Rebuilds the list's three fonts from one description and keeps that description in ListLogFont,
// which is what the save writes out.
void CSingleMonitorView::MakeListFonts(const LOGFONT& font)
{
    ListLogFont = font;
    // The old handles must go first, since a CFont that still owns one cannot take another.
    ListFont.DeleteObject();
    ItalicFont.DeleteObject();
    BoldFont.DeleteObject();
    ListFont.CreateFontIndirect(&font);
    LOGFONT italic = font;
    // Flipped rather than set, so that this font still stands out when the chosen list font is
    // itself italic.
    italic.lfItalic = font.lfItalic ? FALSE : TRUE;
    ItalicFont.CreateFontIndirect(&italic);
    LOGFONT bold = font;
    bold.lfItalic = FALSE;
    bold.lfWeight = 700;
    BoldFont.CreateFontIndirect(&bold);
    Header.DeleteFont();
    if (GetSafeHwnd() != nullptr)
        List().SetFont(&ListFont);
}

// Writes the window's own section or, with asTemplate, the template's. The settings dialog calls
// it once for each.
void CSingleMonitorView::SaveMonitorSettings(bool asTemplate)
{
    if (Frame == nullptr || m_global == nullptr)
        return;
    Section s{Frame->SectionName, m_global->WindowStateFile()};
    if (asTemplate) {
        // Only window 1 writes the template.
        if (s.name != _T("SingleMonitor-1"))
            return;
        // From here on every write through s goes to the template section.
        s.name = _T("SingleMonitor-0");
    }
    const bool toTemplate = s.name.Find(_T("-0")) >= 0;
    const TmSettings& o = Settings;
    CString bars;
    // Five flags in fixed order: title, menu, a constant 0, status bar, ShowInstBar. "1,1,0,1,0"
    // means title, menu and status bar are shown and the last bar is not.
    bars.Format(_T("%d,%d,%d,%d,%d"), Frame->ShowTitle ? 1 : 0, Frame->GetMenu() != nullptr ? 1 : 0, 0,
                Frame->StatusBar.GetSafeHwnd() != nullptr && Frame->StatusBar.IsWindowVisible() ? 1 : 0,
                Frame->ShowInstBar ? 1 : 0);
    WriteProfileValue(s.name, _T("ControlBars"), bars, s.ini);
    WritePrivateProfileColor(s.name, _T("PartialColor"), o.PartialColor, s.ini);
    WritePrivateProfileColor(s.name, _T("CxlColor"), o.CxlColor, s.ini);
    // With RestoreFilter off an empty value is written, which clears a filter stored earlier.
    // LastFilter is written either way.
    WriteProfileValue(s.name, _T("StartupFilter"), o.RestoreFilter ? Filter.AppliedFilter : CString(), s.ini);
    WriteProfileValue(s.name, _T("ExportFile"), o.ExportFile, s.ini);
    WriteProfileValue(s.name, _T("LastFilter"), Filter.LastFilter, s.ini);
    s.WriteFlag(_T("RestoreFilter"), o.RestoreFilter);
    s.WriteFlag(_T("SameExpFile"), o.SameExpFile);
    s.WriteFlag(_T("ColorBySide"), o.ColorBySide);
    s.WriteFlag(_T("ColorPartial"), o.ColorPartial);
    s.WriteInt(_T("StartupTab"), o.StartupTab);
    s.WriteFlag(_T("AbbrevSide"), o.AbbrevSide);
    s.WriteFlag(_T("SaveSort"), o.SaveSort);
    s.WriteFlag(_T("LiveSort"), o.LiveSort);
    s.WriteFlag(_T("OrangeCxl"), o.OrangeCxl);
    s.WriteFlag(_T("ActionPopup"), o.ActionPopup);
    s.WriteFlag(_T("AlwaysHilite"), o.AlwaysHilite);
    s.WriteInt(_T("SkinTheme"), o.SkinTheme);
    s.WriteFlag(_T("SkinGridLines"), o.SkinGridLines);
    s.WriteFlag(_T("Equity"), Frame->InstBar.Equity != 0);
    s.WriteFlag(_T("Options"), Frame->InstBar.Options != 0);
    s.WriteFlag(_T("Futures"), Frame->InstBar.Futures != 0);
    s.WriteFlag(_T("Forex"), Frame->InstBar.Forex != 0);

    // The program's allocation options, from their current values.
    const CSettings& settings = m_global->Settings;
    // These options belong to the program, not the window, so they go to the global file whichever
    // window is saving.
    const Section allocation{_T("Allocation"), GlobalIni};
    allocation.WriteInt(_T("AllocOldClear"), settings.AllocOldClear ? 1 : 0);
    allocation.WriteInt(_T("AllocNewClear"), settings.AllocNewClear ? 1 : 0);
    allocation.WriteInt(_T("AllocNonClear"), settings.AllocNonClear ? 1 : 0);
    allocation.WriteInt(_T("AllocEnforceTotalQty"), settings.AllocEnforceTotalQty ? 1 : 0);
    allocation.WriteInt(_T("AllocAutoBuyToCvr"), settings.AllocAutoBuyToCvr ? 1 : 0);
    WritePrivateProfileString(allocation.name, _T("Template"), settings.Template, allocation.ini);

    s.WriteFlag(_T("TradeSound"), o.TradeSound);
    s.WriteFlag(_T("TradePopup"), o.TradePopup);
    s.WriteFlag(_T("TradeBeep"), o.TradeBeep);
    WriteProfileValue(s.name, _T("TradeWav"), o.TradeWav, s.ini);
    WriteProfileValue(s.name, _T("PartialTradeWav"), o.PartialTradeWav, s.ini);
    // With SaveSort off the stored sort keys are left as they are; the load ignores them because
    // the flag written above is 0.
    if (o.SaveSort) {
        SaveSortState();
        for (std::size_t i = 0; i < SortStates.size(); ++i)
            s.WriteInt(SortKeys[i], SortStates[i]);
    }
    if (!toTemplate) {
        CString position;
        position.Format(_T("%d %d"), o.OcDlgPos.x, o.OcDlgPos.y);
        WriteProfileValue(s.name, _T("OcDlgPos"), position, s.ini);
        s.WriteInt(_T("LinkGroup"), Frame->LinkGroup);
        s.WriteFlag(_T("Tabstop"), Frame->TabStop);
        s.WriteFlag(_T("Topmost"), Frame->Topmost);
    }
    // A minimised or maximised frame is skipped, so its position is not saved in that state.
    if (Frame->GetSafeHwnd() != nullptr && !Frame->IsIconic() && !Frame->IsZoomed())
        Frame->SaveWindowPos();
    if (ListFont.GetSafeHandle() != nullptr && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        WriteProfileFont(s.name, s.ini, ListLogFont, dc.GetSafeHdc(), _T(""));
    }
    // Has to run before the loop, which writes from Columns and not from the list control.
    SaveColumnLayout();
    for (std::size_t tab = 0; tab < Columns.size(); ++tab) {
        WriteColumnList(s, ColumnKeys[tab].ids, Columns[tab], false);
        WriteColumnList(s, ColumnKeys[tab].widths, Columns[tab], true);
    }
    // A null value deletes the key. Title, menu and status bar visibility is held in ControlBars
    // instead.
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(s.name, key, nullptr, s.ini);
}
