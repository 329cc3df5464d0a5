// The window's section "OptionsOe-%d": "-0" is the template in
// .\$QelDef.ini (without the frame's link, focus, tab stop and topmost
// keys), every other number a section of the settings file. The column
// keys are read with the controls' set-up, the rest after it.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/ticket/GridFont.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

// Up to `count` integers separated by `separator`, read locale-free; a
// piece that is not a number counts 0 and ends the list.
int ReadNumbers(const CString& text, wchar_t separator, int* out, int count)
{
    return ParseIntList(text, separator, out, count);
}

// Puts the separator between the values and not after the last: 1, 0, 1 with a comma gives
// "1,0,1".
CString Joined(const int* values, int count, const wchar_t* separator)
{
    CString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text.AppendFormat(_T("%d"), values[i]);
    }
    return text;
}

// The order is tied to the `presets` array in `LoadSettings` and to the first index of
// `m_ThemeColours`; a key moved here alone would load another theme's colours.
constexpr const wchar_t* ThemeKeys[9] = {L"ClassicColors", L"SoftColors",   L"DarkColors", L"OceanColors", L"StormColors",
                                         L"FogColors",     L"CopperColors", L"GoldColors", L"LavaColors"};
constexpr const wchar_t* CustomKeys[6] = {L"FirstColor", L"SecondColor", L"ThirdColor",
                                          L"FourthColor", L"FifthColor", L"SixthColor"};

// The counterpart of `ParseOptionsOeColour`: pure blue becomes "0 0 255".
CString ColourText(COLORREF colour)
{
    CString text;
    text.Format(_T("%d %d %d"), GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The open orders list's columns through its messages: the list is the
// form's control, whoever wraps it.
void InsertListColumn(CWnd& list, int at, const CString& heading, int format, int width)
{
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    column.fmt = format;
    column.cx = width;
    // `LVCOLUMN` has a non-const text pointer for both reading and writing; inserting a column
    // merely reads it.
    column.pszText = const_cast<LPTSTR>(heading.GetString());
    list.SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column));
}

// Gives 0 when the list has no header control. `InitControls` takes 0 as the sign that the columns
// are still to be put in.
int ListColumnCount(CWnd& list)
{
    const auto header = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    return header != nullptr ? static_cast<int>(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

} // namespace

// ------------------------------------------------------- plain values

void COptionsOeSettings::ReadOptionalBars(const CString& text)
{
    // An empty text keeps the bars as they are. In a short one the missing places count as 0:
    // "1,1,1" turns bars 0 to 2 on and the others off.
    if (!text.IsEmpty()) {
        int values[BarCount] = {};
        ReadNumbers(text, L',', values, BarCount);
        for (int i = 0; i < BarCount; ++i)
            Bars[static_cast<size_t>(i)] = values[i] != 0;
    }
    // A manager station shows no hot buttons; the desk bar shows only with
    // a desk order.
    Bars[5] = false;
    Bars[8] = false;
}

CString COptionsOeSettings::WriteOptionalBars() const
{
    int values[BarCount] = {};
    for (int i = 0; i < BarCount; ++i)
        values[i] = Bars[static_cast<size_t>(i)] ? 1 : 0;
    return Joined(values, BarCount, L",");
}

// Places the text does not reach are off, except the last two, which are on: a text of 15 numbers
// sets places 0 to 14 and leaves 15 and 16 shown. An empty text changes nothing.
void COptionsOeSettings::ReadExchanges(const CString& text)
{
    if (text.IsEmpty())
        return;
    int values[17] = {};
    const int read = ReadNumbers(text, L',', values, 17);
    for (int i = 0; i < 17; ++i)
        Exchanges[static_cast<size_t>(i)] = i < read ? values[i] != 0 : i >= 15;
}

CString COptionsOeSettings::WriteExchanges() const
{
    int values[17] = {};
    for (int i = 0; i < 17; ++i)
        values[i] = Exchanges[static_cast<size_t>(i)] ? 1 : 0;
    return Joined(values, 17, L",");
}

// Keeps the text as given, for saving, and works out the number beside it. "3" gives 3 and "9" is
// cut to 6, while "1", an empty text or one without a leading number gives the program's
// precision.
void COptionsOeSettings::ReadDecimal(const CString& text, int programPrecision)
{
    Decimal = text;
    const int value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    Decimals = value < 2 ? programPrecision : std::min(value, 6);
}

// Empty pieces and repeats are dropped and the first occurrence keeps its place: "A,,B,A" gives A
// and B.
void COptionsOeSettings::ReadSpecEcns(const CString& text)
{
    SpecEcns.clear();
    int start = 0;
    // Equality is let in on purpose of the last piece: without a further comma, `comma` becomes
    // the length, and `start` then moves one past it and ends the loop. An empty text makes one
    // round and adds nothing.
    while (start <= text.GetLength()) {
        int comma = text.Find(_T(','), start);
        if (comma < 0)
            comma = text.GetLength();
        const CString name = text.Mid(start, comma - start);
        if (!name.IsEmpty() && std::find(SpecEcns.begin(), SpecEcns.end(), name) == SpecEcns.end())
            SpecEcns.push_back(name);
        start = comma + 1;
    }
}

CString COptionsOeSettings::WriteSpecEcns() const
{
    CString text;
    for (const CString& name : SpecEcns) {
        if (name.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += _T(",");
        text += name;
    }
    return text;
}

// Replaces as many places as the text has numbers and leaves the rest as they were: "3 1" sets the
// first two.
void COptionsOeSettings::ReadGreeks(const CString& text)
{
    int values[7] = {};
    const int read = ReadNumbers(text, L' ', values, 7);
    for (int i = 0; i < read; ++i)
        Greeks[static_cast<size_t>(i)] = values[i];
}

// Negative places are left out, so the gap closes in the saved text: 1, -1, 3 is written as "1 3"
// and read back into the first two places.
CString COptionsOeSettings::WriteGreeks() const
{
    CString text;
    for (int value : Greeks)
        if (value >= 0)
            text.AppendFormat(_T("%d "), value);
    return text.TrimRight();
}

// Missing parts count as 0, so "255" alone is pure red. The mask keeps the low byte of each part:
// 300 becomes 44.
COLORREF ParseOptionsOeColour(const CString& text)
{
    int rgb[3] = {};
    ReadNumbers(text, L' ', rgb, 3);
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

// Ids and widths are laid over the set by position and independently of each other, so a missing
// or short text leaves the remaining columns with what they had. The number taken is bounded by
// `count`, by the set's size and by the seven places of `values`.
void ReadOptionsOeColumns(std::vector<CQelColumn>& set, const CString& ids, const CString& widths, size_t count)
{
    int values[7] = {};
    const int n = std::min(ReadNumbers(ids, L' ', values, 7), static_cast<int>(count));
    for (int i = 0; i < n && static_cast<size_t>(i) < set.size(); ++i)
        set[static_cast<size_t>(i)].Id = values[i];
    const int m = std::min(ReadNumbers(widths, L' ', values, 7), static_cast<int>(count));
    for (int i = 0; i < m && static_cast<size_t>(i) < set.size(); ++i)
        set[static_cast<size_t>(i)].Width = values[i];
}

// A blank follows each number, the last one too; `SaveSettings` trims it before writing. The
// widths below are written in the same way.
CString WriteOptionsOeColumnIds(const std::vector<CQelColumn>& set)
{
    CString text;
    for (const CQelColumn& column : set)
        if (column.Id != -1)
            text.AppendFormat(_T("%d "), column.Id);
    return text;
}

CString WriteOptionsOeColumnWidths(const std::vector<CQelColumn>& set)
{
    CString text;
    for (const CQelColumn& column : set)
        text.AppendFormat(_T("%d "), column.Width);
    return text;
}

// `target` is the place, counted before the move, in front of which the column goes. In A B C D,
// moving 0 to 3 gives B C A D, and moving 3 to 1 gives A D B C. A bad source returns false and
// leaves the set untouched; a target out of range ends up at the nearer end.
bool MoveOptionsOeColumn(std::vector<CQelColumn>& set, int source, int target)
{
    if (source < 0 || source >= static_cast<int>(set.size()))
        return false;
    const CQelColumn moved = set[static_cast<size_t>(source)];
    set.erase(set.begin() + source);
    // Taking the column out shifts those to its right down by one, so a target beyond the source
    // has to follow them.
    int at = target <= source ? target : target - 1;
    at = std::clamp(at, 0, static_cast<int>(set.size()));
    set.insert(set.begin() + at, moved);
    return true;
}

// --------------------------------------------------------- the view

void COptionsOeView::InitControls()
{
    // May be null; the uses below each test for it and fall back to a default.
    const CGlobal* global = Global();
    for (CGridCtrl& grid : m_Grids) {
        if (grid.GetSafeHwnd() == nullptr)
            continue;
        grid.SendMessage(WM_MOUSEMOVE, 0, 0);
        grid.ClearSelectionAndMark();
        // A montage line is chosen by the window (its frame), not by the
        // grid's own cell selection; its columns move by their headers.
        grid.EnableSelection(FALSE);
        grid.SetFrameFocusCell(FALSE);
        grid.SetTrackFocusCell(FALSE);
        grid.SetHandleTabKey(FALSE);
        grid.EnableColumnHide(FALSE);
        grid.EnableHiddenColUnhide(FALSE);
        grid.SetColumnDrag(TRUE);
        grid.SetHeightMulti(1.1);
        grid.SetEditable(FALSE);
        // Grey 24 with text of grey 230, the same values that `LoadSettings` uses as fallbacks for
        // the custom colours. `ApplyTheme` runs later, from there.
        grid.SetBkColor(0x181818);
        grid.SetGridLines(0);
        // Off for the three grids at first; `LoadSettings` sets the bars of the ask and exchange
        // grids from "ShowScroll".
        grid.SetShowScrollBars(FALSE);
        if (CGridCellBase* cell = grid.GetDefaultCell(FALSE, FALSE)) {
            cell->SetBackClr(0x181818);
            cell->SetTextClr(0xE6E6E6);
            cell->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        // The three kinds of heading cell: fixed row, fixed column and the corner where both meet.
        // The plain cell was done above.
        for (BOOL row : {TRUE, FALSE})
            for (BOOL col : {TRUE, FALSE})
                if ((row || col))
                    if (CGridCellBase* cell = grid.GetDefaultCell(row, col)) {
                        cell->SetBackClr(0x181818);
                        cell->SetTextClr(0xE6E6E6);
                    }
        grid.EnableTitleTips(global == nullptr || global->Settings.LevelTwoTextTips);
    }
    SetButtonIcon(m_HistoryButton, IconArrowDown);
    // The level 1 bars' vertical labels.
    for (const auto& [image, bitmap] : {std::pair{IDC_OOE_OPT_L1_IMAGE, IDB_OOE_OPT_L1_LABEL},
                                       std::pair{IDC_OOE_UND_L1_IMAGE, IDB_OOE_UND_L1_LABEL}})
        if (GetDlgItem(image) != nullptr && m_LabelBitmaps[image == IDC_OOE_UND_L1_IMAGE].LoadBitmap(bitmap))
            SendDlgItemMessage(image, STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_LabelBitmaps[image == IDC_OOE_UND_L1_IMAGE].GetSafeHandle()));
    if (m_Strike.GetSafeHwnd() != nullptr) {
        CRect strike;
        m_Strike.GetWindowRect(&strike);
        // The dropped list is a third wider than the box: 90 pixels give 120.
        m_Strike.SetDroppedWidth(strike.Width() * 4 / 3);
    }
    m_SideCombo.AddString(LoadResString(2709));
    m_SideCombo.AddString(LoadResString(2710));
    m_OpenClose.AddString(LoadResString(6542));
    m_OpenClose.AddString(LoadResString(6543));
    m_CallPut.AddString(LoadResString(2940));
    m_CallPut.AddString(LoadResString(2941));
    for (CQelSpinButtonCtrl* spin : {&m_QtySpin, &m_StopLimitSpin})
        if (spin->GetSafeHwnd() != nullptr) {
            spin->SetRange32(0, 32767);
            // Starts in the middle of the range, so that the arrows have room both ways; at 0
            // there would be no step down.
            spin->SetPos32(16383);
        }
    m_Currency.Fill();
    EnableCurrencyList();
    // Emptied first, so that a repeated set-up does not add the entry a second time.
    m_DisplayQty.ResetContent();
    m_DisplayQty.AddString(LoadResString(3537));
    // The price box over its placeholder, one pixel larger all round.
    if (CWnd* placeholder = GetDlgItem(IDC_OOE_PRICE_PLACE); placeholder != nullptr && m_Price.GetSafeHwnd() == nullptr) {
        // The placeholder is measured on the screen, but a child window is created in its parent's
        // client coordinates, hence the conversion. A place of 100 by 20 becomes 102 by 22 once
        // inflated.
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        place.InflateRect(1, 1);
        placeholder->ShowWindow(SW_HIDE);
        m_Price.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_OOE_PRICE);
        // Puts the box directly behind the placeholder in the Z order, which is also the dialog's
        // tab order; created windows would otherwise not take the placeholder's turn. The zeros
        // are ignored because of the no-move and no-size flags.
        m_Price.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetupToolTips();
    // Both places are recorded before either button moves, since the exchange below needs the two
    // original ones. They are in the view's client coordinates, as `MoveWindow` expects for child
    // windows.
    m_Buy.GetWindowRect(&m_BuyRect);
    ScreenToClient(&m_BuyRect);
    m_Sell.GetWindowRect(&m_SellRect);
    ScreenToClient(&m_SellRect);
    if (global != nullptr && global->Settings.OoeSellOnLeft) {
        m_Buy.MoveWindow(m_SellRect);
        m_Sell.MoveWindow(m_BuyRect);
    }
    FillAccountCombo();
    FillDestinationCombo();
    FillSwipeListCombo();
    FillPriceChoiceCombo();
    FillPriceTypeCombo();
    FillTifCombo();
    // The view's fonts start as separate copies of the dialog's font, each with its own handle.
    if (CFont* dialog = GetFont()) {
        LOGFONT font{};
        dialog->GetLogFont(&font);
        for (std::unique_ptr<CFont>& made : m_ViewFonts) {
            made = std::make_unique<CFont>();
            made->CreateFontIndirect(&font);
        }
    }
    // The open orders list: Cxl, Side and Qty (an untitled first column is
    // put in and taken out again, so that Cxl can be centred).
    if (CWnd* orders = GetDlgItem(IDC_OOE_OPEN_ORDERS); orders != nullptr && ListColumnCount(*orders) == 0) {
        CRect list;
        orders->GetClientRect(&list);
        const CString sideWidest = LoadResString(2711);
        // The Side column fits its measured text plus 15 pixels.
        const int side = static_cast<int>(
                             orders->SendMessage(LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(sideWidest.GetString())))
                         + 15;
        // A list view keeps column 0 left-aligned, whatever format is asked for, so Cxl goes in as
        // column 1 and slides to the front when this one is deleted.
        InsertListColumn(*orders, 0, CString(), LVCFMT_LEFT, 0);
        InsertListColumn(*orders, 1, LoadResString(2721), LVCFMT_CENTER, 25);
        InsertListColumn(*orders, 2, LoadResString(2723), LVCFMT_LEFT, side);
        // Qty takes what is left beside a vertical scroll bar. For a list 200 wide, a bar of 17
        // and a Side column of 45 that is 200 - 17 - 45 - 29 = 109; with the 25 of Cxl, the three
        // columns and the bar take 196.
        InsertListColumn(*orders, 3, LoadResString(2724), LVCFMT_LEFT,
                         list.Width() - GetSystemMetrics(SM_CXVSCROLL) - side - 29);
        orders->SendMessage(LVM_DELETECOLUMN, 0);
    }
    // The column keys, one grid after the other.
    if (m_Frame == nullptr)
        return;
    // File and section come from the frame, so without one the method has already returned and the
    // columns keep their built-in ids and widths.
    const CString file = m_Frame->SettingsFile();
    const CString& section = m_Frame->SectionName;
    static constexpr const wchar_t* Keys[3][2] = {
        {L"BidCols", L"BidWidths"}, {L"AskCols", L"AskWidths"}, {L"ExchCols", L"ExchWidths"}};
    for (int g = 0; g < 3; ++g) {
        const CString ids = GetPrivateProfileString(section, Keys[g][0], _T(""), file).Left(512);
        const CString widths = GetPrivateProfileString(section, Keys[g][1], _T(""), file).Left(512);
        // The exchange grid takes up to six numbers, the bid and ask grids up to seven. With an
        // empty key the set stays as it is, and it is applied all the same.
        ReadOptionsOeColumns(m_Columns[g], ids, widths, g == ExchGrid ? 6 : 7);
        ApplyColumns(static_cast<Grid>(g));
    }
    RefreshTickImages();
}

// Reads the section into the view, the frame, its router and its montage, then applies it. The
// order matters: the highlight list, the montage options and the decimals have to be in place
// before the rows are laid out, and `m_SettingsLoaded` is set after that. Without a frame nothing
// is read and that flag is left alone.
void COptionsOeView::LoadSettings()
{
    CGlobal* global = Global();
    COptionsOeFrame* frame = m_Frame;
    if (frame == nullptr)
        return;
    const CString file = frame->SettingsFile();
    const CString& section = frame->SectionName;
    // `GetBuffer` lends the string's own storage to the reader. `ReleaseBuffer` has to follow
    // before the value is used, because it sets the string's length from the terminator.
    auto text = [&](LPCTSTR key, LPCTSTR fallback, DWORD size) {
        CString value;
        ReadProfileValue(section, key, fallback, value.GetBuffer(static_cast<int>(size)), size, file);
        value.ReleaseBuffer();
        return value;
    };
    auto number = [&](LPCTSTR key, int fallback) {
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, file));
    };
    Settings.ReadOptionalBars(text(_T("OptionalBars"), _T(""), 80));
    // "OptionalBars": Symbol, Underlying L1, Order entry, Expanded, Level II,
    // Hot button, Greeks, Options L1, Desk, Open orders.
    const auto& b = Settings.Bars;
    m_Bars[static_cast<size_t>(OptionsOeBar::Symbol)] = b[0];
    m_Bars[static_cast<size_t>(OptionsOeBar::UnderlyingL1)] = b[1];
    m_Bars[static_cast<size_t>(OptionsOeBar::OrderEntry)] = b[2];
    m_Bars[static_cast<size_t>(OptionsOeBar::ExpandedOe)] = b[3];
    m_Level2Bar = b[4];
    // The hot button and desk bars start off whatever the key says, in step with places 5 and 8
    // that `ReadOptionalBars` clears.
    m_Bars[static_cast<size_t>(OptionsOeBar::HotButton)] = false;
    m_Bars[static_cast<size_t>(OptionsOeBar::Greeks)] = b[6];
    m_Bars[static_cast<size_t>(OptionsOeBar::OptionsL1)] = b[7];
    m_Bars[static_cast<size_t>(OptionsOeBar::Desk)] = false;
    m_Bars[static_cast<size_t>(OptionsOeBar::OpenOrders)] = b[9];
    Settings.ReadExchanges(text(_T("Exchanges"), _T(""), 512));
    // The exchange table's flags follow the key's order.
    for (size_t i = 0; i < COptionsOeExchanges::Count; ++i)
        frame->Router.Exchanges.Shown[i] = Settings.Exchanges[i];
    // Without the key the present flags stand. Once there is a text, places it does not reach are
    // turned off.
    if (const CString hilite = text(_T("LevelOneHilite"), _T(""), 80); !hilite.IsEmpty()) {
        int values[7] = {};
        ReadNumbers(hilite, L',', values, 7);
        for (int i = 0; i < 7; ++i)
            Settings.LevelOneHilite[static_cast<size_t>(i)] = values[i] != 0;
    }
    // For the template section the frame keeps its own link, focus, tab stop and topmost state.
    if (!frame->IsTemplateSection()) {
        frame->LinkGroup = number(_T("LinkGroup"), 0);
        frame->FocusWindow = number(_T("FocusWnd"), 0) != 0;
        frame->TabStop = number(_T("Tabstop"), 0) != 0;
        frame->Topmost = number(_T("Topmost"), 0) != 0;
        frame->ApplyTopmost();
    }
    Settings.ReadSpecEcns(text(_T("SpecEcns"), _T(""), 512));
    // The montage works from its own copy of the list, which `OnHighlight` and `OnRemoveHighlight`
    // renew in the same way.
    frame->Montage.Options.Highlighted = Settings.SpecEcns;
    Settings.Theme = number(_T("Theme"), 4);
    // Custom colours are stored as three parts, "24 24 24", unlike the theme keys below, which
    // hold whole colour values.
    for (int i = 0; i < 6; ++i)
        m_CustomColours[i] = ParseOptionsOeColour(GetPrivateProfileString(section, CustomKeys[i], _T("24 24 24"), file));
    m_CustomText = ParseOptionsOeColour(GetPrivateProfileString(section, _T("TextColor"), _T("230 230 230"), file));
    m_SpecEcnBack = ParseOptionsOeColour(GetPrivateProfileString(section, _T("SpecEcnBk"), _T("0 0 255"), file));
    m_SpecEcnText = ParseOptionsOeColour(GetPrivateProfileString(section, _T("SpecEcnText"), _T("230 230 230"), file));
    const COLORREF* presets[9] = {CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
                                  CLevelTwoTheme::Ocean,   CLevelTwoTheme::Storm,  CLevelTwoTheme::Fog,
                                  CLevelTwoTheme::Copper,  CLevelTwoTheme::Gold,   CLevelTwoTheme::Lava};
    // The preset serves as the fallback text, so an absent key runs through the same parser and
    // comes back as the preset. A colour is one decimal number here: grey 24 is 0x181818, written
    // 1579032. A key with fewer than seven numbers leaves the rest 0, which is black.
    for (int s = 0; s < 9; ++s) {
        int defaults[7] = {};
        for (int i = 0; i < 7; ++i)
            defaults[i] = static_cast<int>(presets[s][i]);
        int values[7] = {};
        ReadNumbers(text(ThemeKeys[s], Joined(defaults, 7, L","), 512), L',', values, 7);
        for (int i = 0; i < 7; ++i)
            m_ThemeColours[s][i] = static_cast<COLORREF>(values[i]);
    }
    Settings.NoChain = number(_T("NoChain"), 0) != 0;
    Settings.ShowSeconds = number(_T("ShowSeconds"), 0) != 0;
    Settings.HiliteSpecEcn = number(_T("HiliteSpecEcn"), 0) != 0;
    Settings.ToolTips = number(_T("ToolTips"), 0) != 0;
    Settings.ShowHeader = number(_T("ShowHeader"), 0) != 0;
    // Kept as a number, not reduced to on or off like its neighbours, and 1 without the key.
    Settings.AutosizeCols = number(_T("AutosizeCols"), 1);
    Settings.ShowScroll = number(_T("ShowScroll"), 0) != 0;
    // The underlying's radio button is the one chosen when the key is absent.
    const bool under = number(_T("Under"), 1) != 0;
    CheckRadioButton(IDC_OOE_SYM_RADIO, IDC_OOE_UNDER_RADIO, under ? IDC_OOE_UNDER_RADIO : IDC_OOE_SYM_RADIO);
    m_DefAcct = text(_T("DefAcct"), _T("*"), 80);
    m_DefDest = text(_T("DefDest"), _T("*"), 80);
    // The raw text is stored first because `ApplyDecimals` parses it from there and passes the
    // result on to the router.
    Settings.Decimal = text(_T("Decimal"), _T(""), 80);
    ApplyDecimals();
    if (global != nullptr) {
        const CSettings& s = global->Settings;
        // These are copies of program-wide settings: a later change to the program's value does
        // not reach the router or the montage until it is copied again.
        frame->Router.RoundBidAskPrice = s.LevelTwoRoundBidAskPrice;
        COptionsOeMontageOptions& options = frame->Montage.Options;
        options.ShowZeroBid = s.OoeShowZeroBid;
        options.ShowZeroAsk = s.OoeShowZeroAsk;
        options.SortAlphabetical = s.OoeSortAlphabetical;
        options.ExchCode = s.OoeExchCode;
        options.Aggregate = s.L2Aggregate;
        options.IndicativeName = LoadResString(IDS_OOE_INDICATIVE);
    }
    LoadHotButtons(file);
    Settings.ReadGreeks(text(_T("Greeks"), _T("1 2 3 4 5"), 80));
    LoadGridFont(section, file);
    ApplyTheme();
    // Laid out after the options above, so that the rows follow the sorting, zero-price and
    // highlight choices just read.
    frame->Montage.LayoutBidRows();
    frame->Montage.LayoutAskRows();
    ApplyProgramValues();
    m_SettingsLoaded = true;
    frame->UpdateIcon();
    // The bid grid is left out and stays without scroll bars, as `InitControls` set it.
    for (Grid grid : {AskGrid, ExchGrid})
        if (m_Grids[grid].GetSafeHwnd() != nullptr)
            m_Grids[grid].SetShowScrollBars(Settings.ShowScroll);
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr) {
            grid.Invalidate(FALSE);
            grid.UpdateWindow();
        }
}

// The grids' font ("SkinFont"), else the application's shared font; the header
// cells take it without italics.
void COptionsOeView::LoadGridFont(const CString& section, const CString& file)
{
    const CGlobal* global = Global();
    ApplyGridFont(ReadWindowGridFont(*this, section, file, global != nullptr ? global->Font : nullptr));
}

// Keeps the description beside the font object: `SaveSettings` writes `m_GridLogFont`, and takes a
// non-null `m_GridFont` as the sign that there is a font to write.
void COptionsOeView::ApplyGridFont(const LOGFONT& font)
{
    m_GridLogFont = font;
    m_GridFont = std::make_unique<CFont>();
    m_GridFont->CreateFontIndirect(&m_GridLogFont);
    // A separate copy for the headings, so that dropping the italics does not touch the
    // description that is saved.
    LOGFONT header = font;
    header.lfItalic = FALSE;
    for (CGridCtrl& grid : m_Grids) {
        if (grid.GetSafeHwnd() == nullptr)
            continue;
        grid.SetFont(m_GridFont.get());
        if (CGridCellBase* cell = grid.GetDefaultCell(TRUE, FALSE))
            cell->SetFont(&header);
    }
}

// Takes the program's step sizes into the view. Without the global object the values already held
// stay in force.
void COptionsOeView::ApplyProgramValues()
{
    const CGlobal* global = Global();
    if (global == nullptr)
        return;
    const CSettings& s = global->Settings;
    m_Underlying.SetAutoComplete(s.SymAutoComplete);
    m_OptQtyInc = s.OptQtyInc;
    m_QtyInc = s.QtyInc;
    // Slot 0 is the plain step, 1 and 2 the LR and Shift ones, and 3 the one for both together.
    m_OptPriceSteps[0] = s.OptPriceInc;
    m_OptPriceSteps[1] = s.OptPriceIncLR;
    m_OptPriceSteps[2] = s.OptPriceIncShift;
    m_OptPriceSteps[3] = s.OptPriceIncLRShift;
}

// Derives the precision and the two tick numbers from the decimal text. With 2 decimals the
// multiplier is 100 and the factor 10000 / 100 = 100; with 4 they are 10000 and 1. Above 4 the
// division would no longer give a whole number, and the factor is 0. The router gets the same
// number of decimals, which it needs to build price keys.
void COptionsOeView::ApplyDecimals()
{
    const CGlobal* global = Global();
    // The member is passed to its own reader, so the text stays as it is while `Decimals` is
    // worked out afresh from it and the program's precision.
    Settings.ReadDecimal(Settings.Decimal, global != nullptr ? global->Settings.Precision : 2);
    m_TickMultiplier = 1;
    for (int i = 0; i < Settings.Decimals; ++i)
        m_TickMultiplier *= 10;
    m_TickFactor = Settings.Decimals <= 4 ? 10000 / m_TickMultiplier : 0;
    if (m_Frame != nullptr)
        m_Frame->Router.Decimals = Settings.Decimals;
}

void COptionsOeView::LoadHotButtons(const CString& file)
{
    // Cleared before the frame is tested, so that buttons from an earlier load do not survive a
    // call without one.
    m_HkButtons = HkButtonEntries{};
    if (m_Frame == nullptr)
        return;
    CString text;
    ReadProfileValue(m_Frame->SectionName, _T("HkButtons"), _T(""), text.GetBuffer(4096), 4096, file);
    text.ReleaseBuffer();
    m_HkButtons = ParseHkButtons(text);
    // One row when the key is absent.
    m_HkButtonRows = static_cast<int>(GetPrivateProfileInt(m_Frame->SectionName, _T("HkButtonRows"), 1, file));
}

void COptionsOeView::SaveHotButtons(const CString& file)
{
    if (m_Frame == nullptr)
        return;
    WriteProfileValue(m_Frame->SectionName, _T("HkButtons"), FormatHkButtons(m_HkButtons), file);
    WriteProfileInt(m_Frame->SectionName, _T("HkButtonRows"), m_HkButtonRows, file);
}

// Gathers the live state of the window into `Settings` and writes it out with the view's own
// values. File and section come from the frame at the moment of the call, which is what lets
// `OnSaveCurrentAsDefault` send the same values to the template.
void COptionsOeView::SaveSettings(bool closing)
{
    COptionsOeFrame* frame = m_Frame;
    if (frame == nullptr)
        return;
    (void)closing;
    const CString file = frame->SettingsFile();
    const CString& section = frame->SectionName;
    // Skipped while the window is minimised or maximised, so that its size in that state is not
    // recorded as the normal one.
    if (!frame->IsIconic() && !frame->IsZoomed())
        frame->SaveWindowPos();
    auto put = [&](LPCTSTR key, const CString& value) { WriteProfileValue(section, key, value, file); };
    auto putInt = [&](LPCTSTR key, int value) { WriteProfileInt(section, key, value, file); };
    CString bars;
    // Four flags: caption, menu, a fixed 0 and the status bar. A window with caption and menu but
    // a hidden status bar gives "1,1,0,0".
    bars.Format(_T("%d,%d,0,%d"), (frame->GetStyle() & WS_CAPTION) != 0 ? 1 : 0, frame->GetMenu() != nullptr ? 1 : 0,
                frame->StatusBarDlg.GetSafeHwnd() != nullptr && frame->StatusBarDlg.IsWindowVisible() ? 1 : 0);
    put(_T("ControlBars"), bars);
    // The bars are taken from the view and not from what was loaded, since they may have changed
    // since then. The places have to match those in `LoadSettings`.
    auto& b = Settings.Bars;
    b[0] = BarShown(OptionsOeBar::Symbol);
    b[1] = BarShown(OptionsOeBar::UnderlyingL1);
    b[2] = BarShown(OptionsOeBar::OrderEntry);
    b[3] = BarShown(OptionsOeBar::ExpandedOe);
    b[4] = m_Level2Bar;
    b[5] = BarShown(OptionsOeBar::HotButton);
    b[6] = BarShown(OptionsOeBar::Greeks);
    b[7] = BarShown(OptionsOeBar::OptionsL1);
    b[8] = BarShown(OptionsOeBar::Desk);
    b[9] = BarShown(OptionsOeBar::OpenOrders);
    put(_T("OptionalBars"), Settings.WriteOptionalBars());
    if (!frame->IsTemplateSection()) {
        putInt(_T("LinkGroup"), frame->LinkGroup);
        putInt(_T("FocusWnd"), frame->FocusWindow ? 1 : 0);
        putInt(_T("Tabstop"), frame->TabStop ? 1 : 0);
        putInt(_T("Topmost"), frame->Topmost ? 1 : 0);
    }
    putInt(_T("ToolTips"), Settings.ToolTips);
    putInt(_T("Theme"), Settings.Theme);
    putInt(_T("ShowSeconds"), Settings.ShowSeconds);
    putInt(_T("ShowHeader"), Settings.ShowHeader);
    putInt(_T("AutosizeCols"), Settings.AutosizeCols);
    putInt(_T("ShowScroll"), Settings.ShowScroll);
    putInt(_T("Under"), IsDlgButtonChecked(IDC_OOE_UNDER_RADIO) ? 1 : 0);
    putInt(_T("NoChain"), Settings.NoChain);
    // Written as three parts by `ColourText`, the form in which `ParseOptionsOeColour` reads them
    // back.
    for (int i = 0; i < 6; ++i)
        WritePrivateProfileString(section, CustomKeys[i], ColourText(m_CustomColours[i]), file);
    WritePrivateProfileString(section, _T("TextColor"), ColourText(m_CustomText), file);
    for (int s = 0; s < 9; ++s) {
        int values[7] = {};
        for (int i = 0; i < 7; ++i)
            values[i] = static_cast<int>(m_ThemeColours[s][i]);
        // Whole colour values in decimal, seven to a theme, as the loading loop expects them.
        put(ThemeKeys[s], Joined(values, 7, L","));
    }
    putInt(_T("HiliteSpecEcn"), Settings.HiliteSpecEcn);
    WritePrivateProfileString(section, _T("SpecEcnBk"), ColourText(m_SpecEcnBack), file);
    WritePrivateProfileString(section, _T("SpecEcnText"), ColourText(m_SpecEcnText), file);
    put(_T("SpecEcns"), Settings.WriteSpecEcns());
    // The text and not the derived number, so that an empty entry goes on following the program's
    // precision instead of being fixed at today's value.
    put(_T("Decimal"), Settings.Decimal);
    put(_T("DefAcct"), m_DefAcct);
    put(_T("DefDest"), m_DefDest);
    // An empty symbol is not written, so the key keeps the last one saved; the same goes for the
    // contract below.
    if (!m_UnderlyingRow.Symbol.IsEmpty())
        put(_T("Symbol"), m_UnderlyingRow.Symbol);
    if (!frame->ContractSymbol.IsEmpty())
        put(_T("ContractSymbol"), frame->ContractSymbol);
    SaveHotButtons(file);
    put(_T("Greeks"), Settings.WriteGreeks());
    if (m_GridFont != nullptr) {
        CClientDC dc(this);
        WriteProfileFont(section, file, m_GridLogFont, dc.GetSafeHdc(), _T(""));
    }
    int hilite[7] = {};
    for (int i = 0; i < 7; ++i)
        hilite[i] = Settings.LevelOneHilite[static_cast<size_t>(i)] ? 1 : 0;
    put(_T("LevelOneHilite"), Joined(hilite, 7, L","));
    put(_T("Exchanges"), Settings.WriteExchanges());
    static constexpr const wchar_t* Keys[3][2] = {
        {L"BidCols", L"BidWidths"}, {L"AskCols", L"AskWidths"}, {L"ExchCols", L"ExchWidths"}};
    for (int g = 0; g < 3; ++g) {
        // Has to come before the two writes, which take their ids and widths from `m_Columns`. The
        // keys are the ones `InitControls` reads, in the same grid order.
        CollectColumns(static_cast<Grid>(g));
        put(Keys[g][0], WriteOptionsOeColumnIds(m_Columns[g]).TrimRight());
        put(Keys[g][1], WriteOptionsOeColumnWidths(m_Columns[g]).TrimRight());
    }
}

// Saves the current state as the template by lending the frame the template's section name for the
// length of one `SaveSettings` call.
void COptionsOeView::OnSaveCurrentAsDefault()
{
    if (m_Frame == nullptr)
        return;
    // A copy and not a reference, because the member is overwritten on the next line and must get
    // its old name back.
    const CString section = m_Frame->SectionName;
    m_Frame->SectionName = _T("OptionsOe-0");
    SaveSettings(false);
    // Restored before the message box opens: the box runs its own message loop, and whatever is
    // handled meanwhile must find the window's own section again.
    m_Frame->SectionName = section;
    ShowAppMessageBox(this, LoadResString(IDS_OOE_DEFAULTS_SAVED), LoadResString(IDS_OOE_TITLE),
                      MB_OK | MB_ICONINFORMATION);
}
