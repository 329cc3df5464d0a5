// The fundamental data window's keys: its section "FunData-%d", the
// template "FunData-0" (written in template mode only from "FunData-1").
#include "FrontEnd/Manager/market/fundata/FunDataView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Profile.h"

#include <vector>

namespace {

// Indexed by the view's colour constants, so the order here must match theirs; a swap would load
// and save colours under each other's keys.
constexpr const wchar_t* ColourKeys[CFunDataView::ColourCount] = {
    L"SkinBackColor", L"SkinTextColor", L"SkinValueTextColor", L"SkinPosTextColor", L"SkinNegTextColor",
    L"SkinGridColor"};

// Writes a colour as decimal red, green and blue, so RGB(24, 24, 24) becomes "24 24 24".
// LoadViewSettings passes the defaults in this form.
CString ColourText(COLORREF colour)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool Flag(const CString& section, LPCTSTR key, bool fallback, const CString& ini)
{
    return GetPrivateProfileInt(section, key, fallback ? 1 : 0, ini) != 0;
}

void WriteInt(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    WriteSectionInt(section, key, value, ini);
}

} // namespace

// Fills the view's state from the window's section, giving a default with each key it reads. It
// needs m_frame set, and it must run before SetupColumns, which builds the list from the widths
// and order found here.
void CFunDataView::LoadViewSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (m_frame == nullptr || global == nullptr)
        return;
    const CString section = m_frame->SectionName;
    const CString& ini = global->LastStateIni;
    ShowSymbolBar = Flag(section, _T("ShowSymbolBar"), true, ini);
    if (m_frame->SymbolBar.GetSafeHwnd() != nullptr)
        m_frame->ShowControlBar(&m_frame->SymbolBar, ShowSymbolBar, FALSE);
    ShowHeader = Flag(section, _T("ShowHeader"), true, ini);
    for (int i = 0; i < ColourCount; ++i)
        Colours[static_cast<std::size_t>(i)] = ReadSectionColour(section, ColourKeys[i], ColourText(DefaultColours[i]), ini);
    ShowGridLines = Flag(section, _T("SkinGridLines"), true, ini);
    // Link group, tab stop and topmost belong to a single window, so they are neither read from
    // the template section nor written to it.
    if (section.Find(_T("-0")) < 0) {
        m_frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
        m_frame->TabStop = Flag(section, _T("Tabstop"), false, ini);
        m_frame->Topmost = Flag(section, _T("Topmost"), false, ini);
        m_frame->ApplyTopmost();
    }
    // A width of -1 means not set; SetupColumns replaces it with the default for the four visible
    // columns.
    ColumnWidths.fill(-1);
    ReadProfileIntArray(section, _T("Widths"), ini, ColumnWidths.data(), ColumnCount);
    // The order the key names (unknown and repeated ids dropped), then the
    // columns it leaves out in increasing order: "2 1" is 2 1 0 3 4.
    bool numbers = true;
    const std::vector<int> read =
        qel::profile::ParseList(GetPrivateProfileString(section, _T("Columns"), _T(""), ini), FillerColumn, &numbers);
    std::vector<int> kept;
    // When the parse clears the numbers flag the whole key is ignored, and the order is built from
    // an empty list.
    if (numbers)
        for (int id : read)
            if (id >= 0 && id < FillerColumn)
                kept.push_back(id);
    const std::vector<int> order = qel::profile::RepairColumnOrder(kept, FillerColumn);
    ColumnOrder.fill(-1);
    for (std::size_t i = 0; i < order.size() && i < static_cast<std::size_t>(FillerColumn); ++i)
        ColumnOrder[i] = order[i];
    // The filler keeps the last place whatever the key says.
    ColumnOrder[FillerColumn] = FillerColumn;

    LOGFONT font{};
    CClientDC dc(this);
    // The section's font is tried first, then the global one. With neither, the list keeps the
    // font it has.
    bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    if (!haveFont && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&font) != 0;
    if (haveFont)
        ApplyFont(font);
}

// Writes the state of view and frame to the window's section, or to FunData-0 when asTemplate is
// set. Only FunData-1 may write the template, so such a call from FunData-3 returns without
// writing.
void CFunDataView::SaveViewSettings(bool asTemplate)
{
    CGlobal* global = CGlobal::Instance();
    if (m_frame == nullptr || global == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const CString own = m_frame->SectionName;
    CString section = own;
    if (asTemplate) {
        if (own != _T("FunData-1"))
            return;
        section = _T("FunData-0");
    }
    CFunDataFrame& frame = *m_frame;
    // The state of the bars, the caption and the menu is asked from the live window rather than
    // from stored flags.
    WriteInt(section, _T("ShowSymbolBar"), frame.SymbolBar.GetSafeHwnd() != nullptr && frame.SymbolBar.IsWindowVisible() ? 1 : 0, ini);
    WriteInt(section, _T("ShowHeader"), ShowHeader ? 1 : 0, ini);
    WriteInt(section, _T("ShowTitle"), (frame.GetStyle() & WS_CAPTION) != 0 ? 1 : 0, ini);
    WriteInt(section, _T("ShowMenu"), frame.GetMenu() != nullptr ? 1 : 0, ini);
    WriteInt(section, _T("ShowStatus"), frame.StatusBar.GetSafeHwnd() != nullptr && frame.StatusBar.IsWindowVisible() ? 1 : 0, ini);
    // In the key order of the window's section.
    for (int i : {static_cast<int>(Background), static_cast<int>(PositiveText), static_cast<int>(NegativeText),
                  static_cast<int>(FieldText), static_cast<int>(ValueText), static_cast<int>(GridColour)})
        WritePrivateProfileColor(section, ColourKeys[i], Colours[static_cast<std::size_t>(i)], ini);
    WriteInt(section, _T("SkinGridLines"), ShowGridLines ? 1 : 0, ini);
    // Without a symbol the key is left alone, so the last saved one stays.
    if (!frame.Symbol.IsEmpty())
        WritePrivateProfileString(section, _T("Symbol"), frame.JoinedSymbol(), ini);
    if (section.Find(_T("-0")) < 0) {
        WriteInt(section, _T("LinkGroup"), frame.LinkGroup, ini);
        WriteInt(section, _T("Topmost"), frame.Topmost ? 1 : 0, ini);
        WriteInt(section, _T("Tabstop"), frame.TabStop ? 1 : 0, ini);
    }
    // A minimised or maximised frame is skipped, so that its temporary rectangle does not replace
    // the normal place.
    if (!frame.IsIconic() && !frame.IsZoomed())
        frame.SaveWindowPos();
    if (GetSafeHwnd() != nullptr) {
        // The user may have dragged or resized columns, so the list's live layout is read back
        // before it is written.
        ReadColumnLayout();
        WriteProfileIndexArray(own, _T("Columns"), ini, ColumnOrder.data(), FillerColumn);
        WriteProfileIntArray(own, _T("Widths"), ini, ColumnWidths.data(), FillerColumn);
    }
    if (Font != nullptr && Font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        Font->GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(own, ini, font, dc.GetSafeHdc(), _T(""));
    }
}
