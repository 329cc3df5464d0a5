// The Level I window's section "OrderEntry-%d": its load and save, and the
// column chooser's command.
//
// A section holds the window state (form, bars, columns, symbol, position,
// link group and the other window flags) and the window's order-entry
// defaults. The template section "OrderEntry-0" keeps only what a new
// window inherits: its form, bars, columns, symbol, position, account and
// destination. A section that still holds "QtyToOpen" is of the older
// format, whose keys the first full save replaces.
//
// Numbers inside the mixed texts ("DefPrices") are written and read without
// any locale, and each text field read from them holds at most 25
// characters.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/FieldScan.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneSettingsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"

#include <climits>
#include <string_view>

namespace {

// The one window whose save may also write the template section.
constexpr LPCTSTR FirstLayoutSection = _T("OrderEntry-1");
constexpr int FieldLength = 25;
using qel::trading::CFieldScan;
using qel::trading::IsDigit;
using qel::trading::SixDecimals;
constexpr DWORD TextBuffer = 256;       // 255 characters
// Passed as the default when "QtyToOpen" is read: getting it back means that the key is absent and
// the section is of the newer format.
constexpr int OlderFormatAbsent = -99999;
constexpr int ColumnArray = 27;
// The width a column checked in the column chooser gets when it had none.
constexpr int ShownColumnWidth = 70;

// Keys of the older format and obsolete keys, deleted by every full save.
constexpr LPCTSTR OlderKeys[] = {
    _T("QtyToOpen"), _T("QtyToClose"), _T("QtyToInc"), _T("QtyIsClose"), _T("BuyStp"), _T("SellStp"),
    _T("PriceAsNum"), _T("FlatPrice"), _T("BuyPrice"), _T("SellPrice"), _T("ShowTitle"), _T("ShowMenu"),
    _T("ShowTool"), _T("ShowStatus"), _T("BuyInc"), _T("SellInc"), _T("ListAcct"), _T("ListDest"),
    _T("ListTif"), _T("OtcAcct"), _T("OtcDest"), _T("OtcTif"), _T("Tif"),
};

// Looks for "-0" anywhere in the name: "OrderEntry-0" matches, while "OrderEntry-10" does not,
// because its dash is followed by 1.
bool IsTemplate(const CString& section)
{
    return section.Find(_T("-0")) >= 0;
}

// Serves both as the text to save and as the default when loading, so a missing key reads the
// current values back. Quantities 100, 200 and 50 with the flag set give "100,200,50,1".
CString DefQuantitiesText(const LevelOneOrderSettings& s)
{
    CString text;
    text.Format(_T("%d,%d,%d,%d"), s.QtyToOpen, s.QtyToClose, s.QtyToInc, s.QtyIsClose ? 1 : 0);
    return text;
}

// The order of the eight fields must stay the one that LoadOrderEntrySettings scans. The numbers
// avoid the locale because a decimal comma would look like a field separator.
CString DefPricesText(const LevelOneOrderSettings& s, bool priceAsNum)
{
    CString text;
    text.Format(_T(" %s, %s, %s,%s,%s,%d,%d,%d"), s.FlatPrice.GetString(), s.BuyPrice.GetString(),
                s.SellPrice.GetString(), SixDecimals(s.BuyInc).GetString(), SixDecimals(s.SellInc).GetString(),
                s.BuyStp, s.SellStp, priceAsNum ? 1 : 0);
    return text;
}

// Keeps the four-field shape that ScanPreference expects: "ABC" is stored as " x, x, x, ABC".
CString PreferenceText(const CString& preference)
{
    return _T(" x, x, x, ") + preference;
}

// Cuts the text to what a buffer of TextBuffer characters holds beside its terminator.
CString ReadText(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini)
{
    return GetPrivateProfileString(section, key, defaultText, ini).Left(TextBuffer - 1);
}

// A price keyword of the older format, read as the program-wide ones are.
CString ReadKeyword(LPCTSTR section, LPCTSTR key, const CString& current, LPCTSTR ini)
{
    TCHAR buffer[TextBuffer] = {};
    ReadProfileValue(section, key, current, buffer, TextBuffer, ini);
    return buffer;
}

int ReadInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR ini)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, ini));
}

bool ReadFlag(LPCTSTR section, LPCTSTR key, bool defaultValue, LPCTSTR ini)
{
    return GetPrivateProfileInt(section, key, defaultValue ? 1 : 0, ini) != 0;
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, ini);
}

// " x, x, x, <preference>": the three placeholders dropped.
void ScanPreference(const CString& text, CString& preference)
{
    // Takes each placeholder in turn and is then dropped. The last field ends at a newline and not
    // at a comma, so a comma inside the preference does not cut it short.
    CString unused;
    CFieldScan(text)
        .Blanks().Text(unused, _T(','), FieldLength)
        .Literal(_T(',')).Blanks().Text(unused, _T(','), FieldLength)
        .Literal(_T(',')).Blanks().Text(unused, _T(','), FieldLength)
        .Literal(_T(',')).Blanks().Text(preference, _T('\n'), FieldLength);
}

} // namespace

// Works in two layers. First the program-wide settings named by changeMask are copied into the
// window's; then, with readFile, the section's values replace them, using what was just copied as
// defaults. Without readFile only the chosen settings and the refresh at the end take effect.
void CLevelOneFrame::LoadOrderEntrySettings(bool readFile, unsigned int changeMask)
{
    if (m_global == nullptr)
        return;
    const CSettings& global = m_global->Settings;
    LevelOneOrderSettings& s = OrderSettings;
    // Each bit stands for one setting or group: a mask of 0x21 copies QtyToOpen and the buy group
    // of price, increment and BuyStp, and leaves the rest.
    if (changeMask & 0x1)
        s.QtyToOpen = global.QtyToOpen;
    if (changeMask & 0x2)
        s.FlatPrice = global.FlatPrice;
    if (changeMask & 0x4)
        s.QtyToInc = global.QtyToInc;
    if (changeMask & 0x8)
        s.QtyToClose = global.QtyToClose;
    if (changeMask & 0x10)
        s.QtyIsClose = global.QtyIsClose;
    if (changeMask & 0x20) {
        s.BuyPrice = global.BuyPrice;
        s.BuyInc = global.BuyInc;
        s.BuyStp = global.BuyStp;
    }
    if (changeMask & 0x40) {
        s.SellPrice = global.SellPrice;
        s.SellInc = global.SellInc;
        s.SellStp = global.SellStp;
    }
    // Unlike the others, this flag belongs to the frame and not to OrderSettings.
    if (changeMask & 0x80)
        PriceAsNum = global.PriceAsNum;
    if (changeMask & 0x4000)
        s.PriceDef = global.PriceDef;

    const CString& ini = m_global->LastStateIni;
    const CString section = SectionName;
    // This part is read from a template section as well; the block after it is not.
    if (readFile) {
        OpenEx = ReadFlag(section, _T("OpenEx"), true, ini);
        UpdatePrice = ReadFlag(section, _T("UpdatePrice"), false, ini);
        CL1QuoteDlgBar& bar = m_quoteBar;
        ReadProfileIntArray(section, _T("ColWidths"), ini, bar.ColumnWidths, ColumnArray);
        const int read = ReadProfileIntArrayDef(section, _T("Columns"), _T(""), ini, bar.ColumnOrder, ColumnArray);
        // Positions the stored list did not fill get their own index: if 5 entries were read,
        // position 5 shows column 5, and so on to the last.
        for (int i = read; i < CL1QuoteDlgBar::ColumnCount; ++i)
            bar.ColumnOrder[i] = i;
        // Called once both arrays are complete, since the columns are set up from them.
        bar.SetupColumns(false);
    }
    if (readFile && !IsTemplate(section)) {
        LinkGroup = ReadInt(section, _T("LinkGroup"), 0, ini);
        FocusWindow = ReadFlag(section, _T("FocusWnd"), false, ini);
        TabStop = ReadFlag(section, _T("Tabstop"), false, ini);
        Topmost = ReadFlag(section, _T("Topmost"), false, ini);
        ApplyTopmost();
        // The call is a toggle, so it is made only when the file says on and the mode is off. A
        // load does not switch the mode off.
        if (ReadInt(section, _T("QuickOeMode"), 0, ini) != 0 && !QuickOeMode)
            ToggleQuickOe();
        const CString position = ReadText(section, _T("RqDlgPos"), _T(""), ini);
        if (!position.IsEmpty()) {
            // The current position is the starting value for a text that does not give both
            // numbers. An empty text leaves AttribDlgPlaced untouched.
            int x = AttribDlgPos.x, y = AttribDlgPos.y;
            CFieldScan(position).Int(x).Int(y);
            AttribDlgPos = POINT{x, y};
            AttribDlgPlaced = true;
        }
        // One key decides how the whole section is read: without it the combined texts are used,
        // with it the older format's single keys.
        if (ReadInt(section, _T("QtyToOpen"), OlderFormatAbsent, ini) == OlderFormatAbsent) {
            const CString quantities = ReadText(section, _T("DefQuantities"), DefQuantitiesText(s), ini);
            if (!quantities.IsEmpty())
                CFieldScan(quantities)
                    .Int(s.QtyToOpen).Literal(_T(',')).Int(s.QtyToClose).Literal(_T(','))
                    .Int(s.QtyToInc).Literal(_T(',')).Flag(s.QtyIsClose);
            // A missing key gives "*" here, not the value the window had before.
            DefAcct = ReadText(section, _T("DefAcct"), _T("*"), ini);
            DefDest = ReadText(section, _T("DefDest"), _T("*"), ini);
            s.PriceDef = ReadFlag(section, _T("PriceDef"), s.PriceDef, ini);
            const CString prices = ReadText(section, _T("DefPrices"), DefPricesText(s, PriceAsNum), ini);
            if (!prices.IsEmpty()) {
                // The flag is set only by a scan that reaches it.
                bool asNumber = false;
                // This chain mirrors DefPricesText field by field; a change to one needs the same
                // change to the other.
                CFieldScan(prices)
                    .Blanks().Text(s.FlatPrice, _T(','), FieldLength)
                    .Literal(_T(',')).Blanks().Text(s.BuyPrice, _T(','), FieldLength)
                    .Literal(_T(',')).Blanks().Text(s.SellPrice, _T(','), FieldLength)
                    .Literal(_T(',')).Double(s.BuyInc)
                    .Literal(_T(',')).Double(s.SellInc)
                    .Literal(_T(',')).Int(s.BuyStp)
                    .Literal(_T(',')).Int(s.SellStp)
                    .Literal(_T(',')).Flag(asNumber);
                // A text that ends before its eighth field therefore turns the flag off and does
                // not keep the former value.
                PriceAsNum = asNumber;
            }
            const CString listed = ReadText(section, _T("DefListed"), PreferenceText(s.DefListed), ini);
            if (!listed.IsEmpty())
                ScanPreference(listed, s.DefListed);
            const CString otc = ReadText(section, _T("DefOtc"), PreferenceText(s.DefOtc), ini);
            if (!otc.IsEmpty())
                ScanPreference(otc, s.DefOtc);
        } else {
            s.QtyToOpen = ReadInt(section, _T("QtyToOpen"), s.QtyToOpen, ini);
            s.QtyToClose = ReadInt(section, _T("QtyToClose"), s.QtyToClose, ini);
            s.QtyToInc = ReadInt(section, _T("QtyToInc"), s.QtyToInc, ini);
            s.QtyIsClose = ReadFlag(section, _T("QtyIsClose"), s.QtyIsClose, ini);
            s.BuyStp = ReadInt(section, _T("BuyStp"), s.BuyStp, ini);
            s.SellStp = ReadInt(section, _T("SellStp"), s.SellStp, ini);
            PriceAsNum = ReadFlag(section, _T("PriceAsNum"), PriceAsNum, ini);
            // The older branch sets this without reading a key, whatever changeMask copied before.
            s.PriceDef = true;
            s.FlatPrice = ReadKeyword(section, _T("FlatPrice"), s.FlatPrice, ini);
            s.BuyPrice = ReadKeyword(section, _T("BuyPrice"), s.BuyPrice, ini);
            s.SellPrice = ReadKeyword(section, _T("SellPrice"), s.SellPrice, ini);
        }
    }
    ReadHighlightOptions();
    UpdateIcon();
    // The window may have no form at this moment; the steps for the symbol below do not depend on
    // one.
    if (CLevelOneForm* form = Form()) {
        form->PriceEdit().SetDecimal(true);
        if (CPriceEdit* stopLimit = form->StopLimitEdit())
            stopLimit->SetDecimal(true);
        form->m_symbol.SetAutoComplete(m_global->Settings.SymAutoComplete);
    }
    ApplySymbolSteps(m_row->Symbol);
    ApplySymbolQtyUnit(m_row->Symbol);
}

void CLevelOneFrame::ReadHighlightOptions() { ReadHilite(m_global->LastStateIni); }

// The flags choose the target and the extent: asTemplate writes to the template section, and
// defaultsOnly stops after the order-entry defaults. Asking for both writes nothing, because a
// template section holds none of those defaults.
void CLevelOneFrame::SaveOrderEntrySettings(bool releaseQuote, bool asTemplate, bool defaultsOnly)
{
    if (m_global == nullptr)
        return;
    CString section = SectionName;
    if (asTemplate) {
        // Only the first window of a layout stands for the new windows.
        if (SectionName != FirstLayoutSection)
            return;
        section = TemplateSection();
    }
    const CString& ini = m_global->LastStateIni;
    const LevelOneOrderSettings& s = OrderSettings;
    // Judged by the section being written and not by the window's own name, so a template save
    // from a normal window leaves out the window's own keys.
    const bool windowSection = !IsTemplate(section);
    if (windowSection) {
        WritePrivateProfileString(section, _T("DefQuantities"), DefQuantitiesText(s), ini);
        WritePrivateProfileString(section, _T("DefPrices"), DefPricesText(s, PriceAsNum), ini);
        WriteInt(section, _T("PriceDef"), s.PriceDef ? 1 : 0, ini);
        WritePrivateProfileString(section, _T("DefListed"), PreferenceText(s.DefListed), ini);
        WritePrivateProfileString(section, _T("DefOtc"), PreferenceText(s.DefOtc), ini);
    }
    if (defaultsOnly)
        return;
    // Account and destination are outside the windowSection test, since a new window inherits them
    // from the template.
    WritePrivateProfileString(section, _T("DefAcct"), DefAcct, ini);
    WritePrivateProfileString(section, _T("DefDest"), DefDest, ini);
    if (windowSection) {
        WriteInt(section, _T("LinkGroup"), LinkGroup, ini);
        WriteInt(section, _T("FocusWnd"), FocusWindow ? 1 : 0, ini);
        WriteInt(section, _T("Tabstop"), TabStop ? 1 : 0, ini);
        WriteInt(section, _T("Topmost"), Topmost ? 1 : 0, ini);
        WriteInt(section, _T("QuickOeMode"), QuickOeMode ? 1 : 0, ini);
        // A dialog never placed has no position to keep.
        CString position;
        if (AttribDlgPlaced)
            position.Format(_T("%d %d"), AttribDlgPos.x, AttribDlgPos.y);
        // A null value deletes the key. The next load then finds an empty text and does not mark
        // the dialog as placed.
        WritePrivateProfileString(section, _T("RqDlgPos"), position.IsEmpty() ? nullptr : position.GetString(), ini);
    }
    if (releaseQuote)
        RequestQuote(m_row->Symbol, false, false);

    // Taken from the view in use: false for a CLevelOneView, true for any other view. Without an
    // active view the cast also gives null, and the result is true.
    OpenEx = dynamic_cast<CLevelOneView*>(GetActiveView()) == nullptr;
    const bool created = GetSafeHwnd() != nullptr;
    // Tests the bar's own style bit. IsWindowVisible would also report false for a shown bar whose
    // parent is hidden.
    const auto shown = [](const CWnd& bar) { return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0; };
    CString bars;
    // Border or caption, menu, a constant 0 and the status bar: a bordered window with a menu and
    // a hidden status bar gives "1,1,0,0".
    bars.Format(_T("%d,%d,%d,%d"), created && (GetStyle() & (WS_BORDER | WS_DLGFRAME)) != 0 ? 1 : 0,
                created && GetMenu() != nullptr ? 1 : 0, 0, shown(m_statusBar) ? 1 : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, ini);
    WriteInt(section, _T("OpenEx"), OpenEx ? 1 : 0, ini);
    WriteInt(section, _T("ShowQuote"), shown(m_quoteBar) ? 1 : 0, ini);
    WriteInt(section, _T("UpdatePrice"), UpdatePrice ? 1 : 0, ini);
    // Without a symbol the key is left alone, so the section keeps the symbol saved last.
    if (!m_row->Symbol.IsEmpty())
        WritePrivateProfileString(section, _T("Symbol"), m_row->Symbol, ini);

    // Must come before the two writes below, which store the bar's arrays.
    m_quoteBar.ReadColumnLayout();
    WriteProfileIndexArray(section, _T("Columns"), ini, m_quoteBar.ColumnOrder, CL1QuoteDlgBar::ColumnCount);
    WriteProfileIntArray(section, _T("ColWidths"), ini, m_quoteBar.ColumnWidths, CL1QuoteDlgBar::ColumnCount);
    // A minimised or maximised window does not save its position, so the last normal placement
    // stays in the file.
    if (created && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    // Null values delete the keys. Removing "QtyToOpen" is what makes the next load take the newer
    // branch.
    for (LPCTSTR key : OlderKeys)
        WritePrivateProfileString(section, key, nullptr, ini);
}

void CLevelOneFrame::OnColumnSettings()
{
    if (m_global == nullptr)
        return;
    CL1Settings dialog(m_quoteBar, this);
    // A shutdown may close this window while the dialog is open.
    CGlobal* global = m_global;
    // The token and the copied global pointer are what may be used after the dialog: reading
    // m_global then would go through a window that may be gone. The comparison with `this` uses
    // only the pointer's value.
    const int token = GetFrameId();
    if (global->DoModalDialog(&dialog, true) != IDOK || global->FindFrameById(token) != this)
        return;
    // Hiding a column means giving it width 0. A checked column that had no width gets 70, while
    // one already 45 wide keeps its 45.
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i) {
        if (!dialog.Checked[static_cast<std::size_t>(i)])
            m_quoteBar.SetColumnWidth(i, 0);
        else if (m_quoteBar.ColumnWidth(i) <= 0)
            m_quoteBar.SetColumnWidth(i, ShownColumnWidth);
    }
    m_quoteBar.LayoutChanged = true;
    m_quoteBar.ResizeLastColumn();
    // The first call saves the window's own section, the second the template. The second returns
    // without writing unless this is the window of "OrderEntry-1".
    SaveOrderEntrySettings(false, false, false);
    SaveOrderEntrySettings(false, true, false);
}
