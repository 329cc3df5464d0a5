// The ladder's settings in its section "Dome-%d": read at the initial
// update, written when the user closes the window or a layout saves it.
// A value that does not read (a colour without three numbers from 0 to 255,
// a short theme, a column list with no numbers) keeps the default, a colour
// key with an empty value is black; keys that belong to one window are never
// read from the template "Dome-0".
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/core/app/text/NumberLists.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/ticket/GridFont.h"
#include "Platform/Core/Profile.h"

#include <cwchar>

namespace {

// A bit of LoadSettings' changeMask. The mask is tested with &, so other bits may be set alongside
// it without effect here.
constexpr unsigned FuturesDefQtyChange = 0x20000;
// The position in this list is the row of m_ThemeColours, for reading and for writing. Reordering
// the names would hand a stored palette to another theme.
constexpr const wchar_t* ThemeKeys[9] = {L"ClassicColors", L"SoftColors",   L"DarkColors",
                                         L"OceanColors",   L"StormColors",  L"FogColors",
                                         L"CopperColors",  L"GoldColors",   L"LavaColors"};
// Entry i names the key of m_CustomColours[i], for slots 0 to 5. Slot 6 is the text colour, which
// has its own key "TextColor".
constexpr const wchar_t* LevelKeys[6] = {L"FirstColor", L"SecondColor", L"ThirdColor",
                                         L"FourthColor", L"FifthColor", L"SixthColor"};
// Indexed by column kind, not by screen position: kind 2 gets 60 wherever it stands. A new ladder
// kind needs a width here, or it starts at 0.
constexpr int DefaultWidths[CDomeView::LadderKinds] = {50, 40, 60, 40, 50, 40, 40};

// Ties a profile key to a view member through a pointer to member, so that LoadSettings and
// SaveSettings walk the same table. A colour added to the table is read and written with no
// further code, but its member must be accessible from this namespace.
struct SkinKey {
    const wchar_t* Key;
    COLORREF CDomeView::*Member;
    COLORREF Default;
};
constexpr SkinKey SkinKeys[] = {
    {L"SkinGridBack1", &CDomeView::m_SkinGridBack1, RGB(24, 24, 24)},
    {L"SkinGridText", &CDomeView::m_SkinGridText, RGB(230, 230, 230)},
    {L"SkinGridLines", &CDomeView::m_SkinGridLines, RGB(45, 45, 45)},
    {L"SkinGridLastBack", &CDomeView::m_SkinGridLastBack, RGB(68, 68, 68)},
    {L"SkinGridLastText", &CDomeView::m_SkinGridLastText, RGB(230, 230, 230)},
    {L"SkinGridBidBack", &CDomeView::m_SkinGridBidBack, RGB(0, 0, 255)},
    {L"SkinGridBidText", &CDomeView::m_SkinGridBidText, RGB(230, 230, 230)},
    {L"SkinGridAskBack", &CDomeView::m_SkinGridAskBack, RGB(255, 0, 0)},
    {L"SkinGridAskText", &CDomeView::m_SkinGridAskText, RGB(230, 230, 230)},
};

// Compares everything from the last dash on, so "Dome-0" matches while "Dome-10" gives "-10" and
// does not. A name without a dash is not a template.
bool IsTemplate(const CString& section)
{
    const int at = section.ReverseFind(L'-');
    return at >= 0 && section.Mid(at) == _T("-0");
}

// Space-separated integers, as many as read before the first that is not
// one (at most `most`).
std::vector<int> ReadIntRow(const CString& text, int most)
{
    // The buffer is sized for the largest count first, because the parser writes through a raw
    // pointer, and is then cut to the count it reports. An empty text thus gives an empty vector,
    // which ReadColumns takes as "no list stored".
    std::vector<int> values(static_cast<std::size_t>(most));
    const int read = ParseIntList(text, L' ', values.data(), most);
    values.resize(static_cast<std::size_t>(read));
    return values;
}

// The inverse of ReadIntRow: 50, 40, 60 becomes "50 40 60", with no leading or trailing space. An
// empty vector gives an empty text.
CString WriteIntRow(const std::vector<int>& values)
{
    CString text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        CString item;
        item.Format(i == 0 ? _T("%d") : _T(" %d"), values[i]);
        text += item;
    }
    return text;
}

// A column set from its kind and width keys; the default set when the kind
// key gives no number.
void ReadColumns(const CString& section, const CString& file, LPCTSTR colsKey, LPCTSTR widthsKey, int kinds,
                 const int* defaultWidths, CDomeView::ColumnArray& out)
{
    const std::vector<int> ids = ReadIntRow(GetPrivateProfileString(section, colsKey, _T(""), file), 32);
    const std::vector<int> widths = ReadIntRow(GetPrivateProfileString(section, widthsKey, _T(""), file), 32);
    out.RemoveAll();
    if (ids.empty()) {
        // The default set holds each kind once, in numeric order. The book grids pass no width
        // table, so their columns start with width 0.
        for (int kind = 0; kind < kinds; ++kind) {
            CQelColumn column;
            column.Set(kind, defaultWidths != nullptr ? defaultWidths[kind] : 0);
            out.Add(column);
        }
        return;
    }
    // Widths pair with kinds by their place in the stored lists, and a skipped kind still uses up
    // its place. With kinds "2 9 0", widths "70 30 55" and 7 kinds, 9 is dropped, kind 2 gets 70
    // and kind 0 gets 55.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < 0 || ids[i] >= kinds)
            continue; // an unknown kind is skipped
        CQelColumn column;
        // A kind beyond the end of the width list gets -1, which sets it apart from a stored width
        // of 0.
        column.Set(ids[i], i < widths.size() ? widths[i] : -1);
        out.Add(column);
    }
}

void WriteColumns(const CString& section, const CString& file, LPCTSTR colsKey, LPCTSTR widthsKey,
                  const CDomeView::ColumnArray& columns)
{
    // Both lists are built in one pass, so entry i of the widths belongs to entry i of the kinds,
    // the pairing ReadColumns relies on.
    std::vector<int> ids, widths;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i) {
        ids.push_back(columns[i].Id);
        widths.push_back(columns[i].Width);
    }
    WritePrivateProfileString(section, colsKey, WriteIntRow(ids), file);
    WritePrivateProfileString(section, widthsKey, WriteIntRow(widths), file);
}

// A colour key: a missing key gives the default, a key with an empty value
// black, a value that does not read the default.
COLORREF ReadColourKey(const CString& section, LPCTSTR key, COLORREF fallback, const CString& file)
{
    // The default is passed as formatted text, so a missing key comes back non-empty. That is how
    // the test below can tell it from a key that is present but empty.
    const CString text = GetPrivateProfileString(section, key, FormatDomeColour(fallback), file).Left(80);
    if (text.IsEmpty())
        return 0;
    // Starts from the default, so the result is defined even when the parser rejects the text.
    COLORREF colour = fallback;
    ParseDomeColour(text, colour);
    return colour;
}

// Writes each colour as one plain decimal COLORREF, not as three components: RGB(24, 24, 24) is
// stored as 1579032. LoadSettings reads the list back with commas as separators and needs all
// seven numbers.
CString ThemeText(const COLORREF (&set)[7])
{
    CString text;
    for (int i = 0; i < 7; ++i) {
        CString item;
        item.Format(i == 0 ? _T("%u") : _T(",%u"), static_cast<unsigned>(set[i]));
        text += item;
    }
    return text;
}

} // namespace

// Gives an empty path while there is no global object. Callers must test for that: LoadSettings
// then skips the profile and SaveSettings writes nothing.
CString CDomeView::SettingsFile() const
{
    const CGlobal* global = Global();
    return global != nullptr ? global->LastStateIni : CString();
}

// With fromIni the profile is read first, then the global settings and the derived colours are
// refreshed. Without it only the second half runs, so the view's own options stay as they are. The
// control calls test for a window handle, so the method can run before those controls exist.
void CDomeView::LoadSettings(bool fromIni, unsigned changeMask)
{
    CGlobal* global = Global();
    // A view without a frame reads the template section, and so also skips the keys that belong to
    // one window.
    const CString section = m_Frame != nullptr ? m_Frame->SectionName : CString(_T("Dome-0"));
    const CString file = SettingsFile();
    const bool windowSection = !IsTemplate(section);
    // A change of the futures default quantity reaches every window; a
    // window's own section may then keep its value.
    if ((changeMask & FuturesDefQtyChange) != 0 && global != nullptr)
        m_DefQty = global->Settings.FoeDefQty;
    if (fromIni && !file.IsEmpty()) {
        const auto flag = [&](LPCTSTR key, int fallback) {
            return GetPrivateProfileInt(section, key, fallback, file) != 0;
        };
        m_ShowOeBar = flag(_T("OeBar"), 1);
        m_ShowPosBar = flag(_T("PosBar"), 1);
        m_TradeSound = flag(_T("TradeSound"), 0);
        m_TradeWavFile = GetPrivateProfileString(section, _T("TradeWavFile"), _T(""), file).Left(260);
        m_ShowBrokerCode = flag(_T("BrokerCode"), 0);
        m_ShowBrokerName = flag(_T("BrokerName"), 0);
        m_ShowHeader = flag(_T("ShowHeader"), 0);
        m_AutosizeCols = flag(_T("AutosizeCols"), 1);
        m_ShowScroll = flag(_T("ShowScroll"), 0);
        m_ShowGrid = flag(_T("ShowGrid"), 0);
        ParseQtyButtons(GetPrivateProfileString(section, _T("QtyButtons"), DefaultQtyButtons, file).Left(80),
                        m_QtyButtons);
        ShowQtyButtonTexts();
        LoadHkButtons(file);
        if (windowSection) {
            // The current quantity is the fallback, so the assignment above must come first. With
            // a global default of 5, a section without "DefQty" ends at 5 and one that stores 3
            // ends at 3.
            m_DefQty = GetPrivateProfileInt(section, _T("DefQty"), m_DefQty, file);
            m_LinkGroupSetting = GetPrivateProfileInt(section, _T("LinkGroup"), 0, file);
            m_FocusWndSetting = flag(_T("FocusWnd"), 0);
            m_TabstopSetting = flag(_T("Tabstop"), 0);
            m_TopmostSetting = flag(_T("Topmost"), 0);
            if (m_Frame != nullptr) {
                // The frame's fields are filled before its icon and topmost state are updated.
                // SaveSettings writes the frame's values, not the view's copies, so a later change
                // must reach the frame to be stored.
                m_Frame->LinkGroup = m_LinkGroupSetting;
                m_Frame->FocusWindow = m_FocusWndSetting;
                m_Frame->TabStop = m_TabstopSetting;
                m_Frame->Topmost = m_TopmostSetting;
                m_Frame->UpdateIcon();
                m_Frame->ApplyTopmost();
            }
        }
        for (const SkinKey& skin : SkinKeys)
            this->*skin.Member = ReadColourKey(section, skin.Key, skin.Default, file);
        m_Theme = GetPrivateProfileInt(section, _T("Theme"), 4, file);
        for (int i = 0; i < 6; ++i)
            m_CustomColours[i] = ReadColourKey(section, LevelKeys[i], RGB(24, 24, 24), file);
        m_CustomColours[6] = ReadColourKey(section, _T("TextColor"), RGB(230, 230, 230), file);
        for (int s = 0; s < 9; ++s) {
            int values[7] = {};
            // Parsed into a local array and copied only when all seven numbers were read, so a
            // short list cannot leave a palette half replaced. The mask clears the top byte,
            // leaving a plain RGB colour.
            if (ParseIntList(GetPrivateProfileString(section, ThemeKeys[s], _T(""), file).Left(200), L',', values, 7)
                == 7)
                for (int i = 0; i < 7; ++i)
                    m_ThemeColours[s][i] = static_cast<COLORREF>(values[i]) & 0xFFFFFF;
        }
        m_BboHiliteText = GetPrivateProfileString(section, _T("BboHilite"), _T("0,0,0,0,0"), file).Left(80);
        // The array starts at zero, so flags missing from a short list are off: "1,0,1" turns on
        // the first and third only.
        int hilite[5] = {};
        ParseIntList(m_BboHiliteText, L',', hilite, 5);
        for (int i = 0; i < 5; ++i)
            m_BboHilite[i] = hilite[i] != 0;
        LoadGridFont(section, file);
        // Must follow the skin colours and the "ShowGrid" flag, since it pushes both into the
        // grids.
        ApplyGridSkin();
        ReadColumns(section, file, _T("Cols"), _T("Widths"), LadderKinds, DefaultWidths, m_LadderColumns);
        ReadColumns(section, file, _T("BidCols"), _T("BidWidths"), BookKinds, nullptr, m_BidColumns);
        ReadColumns(section, file, _T("AskCols"), _T("AskWidths"), BookKinds, nullptr, m_AskColumns);
    }
    // Runs on every call, so a change of the global settings arrives even when the profile is not
    // read. The source of the order confirmation depends on m_PriceLadderMode.
    if (global != nullptr) {
        const CSettings& s = global->Settings;
        m_LeftClick = s.FoeLeftClick;
        m_LastSzDisplay = s.FoeLastSzDisplay;
        m_CursorClick = s.FoeCursorClick;
        m_DisplayOrders = s.FoeDisplayOrders;
        m_MineCxl = s.FoeMineCxl;
        m_ConfirmOrders = m_PriceLadderMode ? s.FoeDomeConfirm : s.OrderConfirm;
    }
    // These two shades are derived, not stored, and must be recomputed after the skin colours are
    // read.
    m_BidBackDark = DarkenColour(m_SkinGridBidBack, 60);
    m_AskBackDark = DarkenColour(m_SkinGridAskBack, 60);
    ApplyTheme();
    // The rows take the theme's level colours.
    if (fromIni)
        PairDepthRows();
    ResetHeaderColours();
    if (m_QtyEdit.GetSafeHwnd() != nullptr) {
        m_QtyEdit.SetMinAmt(1);
        m_QtyEdit.SetIncAmt(1);
    }
    // Scroll bars and mouse wheel follow the same flag, and only on the ask grid.
    if (m_AskGrid.GetSafeHwnd() != nullptr) {
        m_AskGrid.SetShowScrollBars(m_ShowScroll);
        m_AskGrid.SetMouseWheel(m_ShowScroll);
    }
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

void CDomeView::SaveSettings(bool toTemplate)
{
    if (m_Frame == nullptr)
        return;
    const CString file = SettingsFile();
    if (file.IsEmpty())
        return;
    CString section = m_Frame->SectionName;
    if (toTemplate) {
        // Only the first window of a layout is mirrored into the template.
        if (section != _T("Dome-1"))
            return;
        // Once the section is renamed, the IsTemplate test below also keeps the symbol, quantity,
        // link group and other keys of one window out of the template.
        section = _T("Dome-0");
    }
    const auto number = [&](LPCTSTR key, int value) {
        CString text;
        text.Format(_T("%d"), value);
        WritePrivateProfileString(section, key, text, file);
    };
    // Four fields: title, menu, a fixed 0, status bar. A window with a title, no menu and a
    // visible status bar stores "1,0,0,1". The style bit is tested because it tells the bar's own
    // state even while the frame is hidden.
    CString bars;
    bars.Format(_T("%d,%d,0,%d"), m_Frame->ShowTitle ? 1 : 0, m_Frame->GetMenu() != nullptr ? 1 : 0,
                m_Frame->m_StatusBar.GetSafeHwnd() != nullptr && (m_Frame->m_StatusBar.GetStyle() & WS_VISIBLE) != 0
                    ? 1
                    : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, file);
    if (!IsTemplate(section)) {
        WritePrivateProfileString(section, _T("Symbol"), m_Frame->m_Symbol, file);
        WritePrivateProfileString(section, _T("TreePath"), m_Frame->m_TreePath, file);
        number(_T("DefQty"), m_DefQty);
        number(_T("LinkGroup"), m_Frame->LinkGroup);
        number(_T("FocusWnd"), m_Frame->FocusWindow ? 1 : 0);
        number(_T("Tabstop"), m_Frame->TabStop ? 1 : 0);
        number(_T("Topmost"), m_Frame->Topmost ? 1 : 0);
    }
    number(_T("OeBar"), m_ShowOeBar);
    number(_T("PosBar"), m_ShowPosBar);
    number(_T("TradeSound"), m_TradeSound);
    WritePrivateProfileString(section, _T("TradeWavFile"), m_TradeWavFile, file);
    number(_T("BrokerCode"), m_ShowBrokerCode);
    number(_T("BrokerName"), m_ShowBrokerName);
    number(_T("ShowHeader"), m_ShowHeader);
    number(_T("AutosizeCols"), m_AutosizeCols);
    number(_T("ShowScroll"), m_ShowScroll);
    number(_T("ShowGrid"), m_ShowGrid);
    WritePrivateProfileString(section, _T("QtyButtons"), FormatQtyButtons(m_QtyButtons), file);
    for (const SkinKey& skin : SkinKeys)
        WritePrivateProfileString(section, skin.Key, FormatDomeColour(this->*skin.Member), file);
    number(_T("Theme"), m_Theme);
    for (int i = 0; i < 6; ++i)
        WritePrivateProfileString(section, LevelKeys[i], FormatDomeColour(m_CustomColours[i]), file);
    WritePrivateProfileString(section, _T("TextColor"), FormatDomeColour(m_CustomColours[6]), file);
    for (int s = 0; s < 9; ++s)
        WritePrivateProfileString(section, ThemeKeys[s], ThemeText(m_ThemeColours[s]), file);
    CString hilite;
    hilite.Format(_T("%d,%d,%d,%d,%d"), m_BboHilite[0], m_BboHilite[1], m_BboHilite[2], m_BboHilite[3], m_BboHilite[4]);
    WritePrivateProfileString(section, _T("BboHilite"), hilite, file);
    SaveHkButtons(file, section);
    // Without a loaded font the stored font entry is left untouched.
    if (m_Font != nullptr) {
        CClientDC dc(this);
        WriteProfileFont(section, file, m_FontLog, dc.GetSafeHdc(), _T(""));
    }
    ColumnArray columns;
    GetLadderColumns(columns);
    // An empty column set falls back to the one last loaded. Writing an empty list would make the
    // next load return to the default columns.
    if (columns.GetSize() == 0)
        columns.Copy(m_LadderColumns);
    WriteColumns(section, file, _T("Cols"), _T("Widths"), columns);
    GetBidColumns(columns);
    WriteColumns(section, file, _T("BidCols"), _T("BidWidths"), columns);
    GetAskColumns(columns);
    WriteColumns(section, file, _T("AskCols"), _T("AskWidths"), columns);
}

// The grid font of the section ("SkinFont"), else the program's default;
// the header cells take it without italics.
void CDomeView::LoadGridFont(const CString& section, const CString& file)
{
    const CGlobal* global = Global();
    const LOGFONT font = ReadWindowGridFont(*this, section, file, global != nullptr ? global->Font : nullptr);
    // Kept as a member because SaveSettings writes the font from this description, not from the
    // CFont object.
    m_FontLog = font;
    m_Font = std::make_unique<CFont>();
    m_Font->CreateFontIndirect(&m_FontLog);
    m_HeaderLogFont = font;
    m_HeaderLogFont.lfItalic = FALSE;
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid}) {
        if (grid->GetSafeHwnd() != nullptr)
            grid->SetFont(m_Font.get());
        // This is the default cell for the fixed header rows. It is set outside the handle test,
        // so a grid without a window gets its header font too.
        if (CGridCellBase* header = grid->GetDefaultCell(TRUE, FALSE))
            header->SetFont(&m_HeaderLogFont);
    }
}

// Only the ladder takes its background and text from the skin. The bid and ask grids take just the
// line colour here and get their background in ApplyTheme.
void CDomeView::ApplyGridSkin()
{
    m_LadderGrid.SetBkColor(m_SkinGridBack1);
    if (CGridCellBase* cell = m_LadderGrid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(m_SkinGridBack1);
        cell->SetTextClr(m_SkinGridText);
    }
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid}) {
        if (grid->GetSafeHwnd() == nullptr)
            continue;
        // The ladder has grid lines at all times; the bid and ask grids have them only when
        // m_ShowGrid is set.
        grid->SetGridLines(grid == &m_LadderGrid || m_ShowGrid ? 3 : 0);
        grid->SetGridLineColor(m_SkinGridLines);
        grid->Invalidate();
    }
}

// Turns the theme number, the custom colours and the stored palettes into the level colours the
// view keeps. It must run after those are read and before PairDepthRows, which uses the result.
void CDomeView::ApplyTheme()
{
    COLORREF custom[CLevelTwoTheme::Levels] = {};
    // Copies only the level backgrounds. The text colour in slot 6 is passed separately, so Levels
    // must not exceed the size of m_CustomColours.
    std::copy(m_CustomColours, m_CustomColours + CLevelTwoTheme::Levels, custom);
    const CLevelColours colours = ThemeColours(m_Theme, custom, m_CustomColours[6], m_ThemeColours, false);
    std::copy(std::begin(colours.LevelBackColors), std::end(colours.LevelBackColors), m_LevelColour);
    std::copy(std::begin(colours.LevelTextColors), std::end(colours.LevelTextColors), m_LevelTextColour);
    // The dark themes (Dark, Neon) set the level backgrounds the highlight
    // pair gives.
    m_LevelBack0 = colours.EcnHiliteBack;
    m_LevelBack1 = colours.EcnHiliteText;
    // Both book grids get a fixed background of RGB(24, 24, 24), whatever theme or skin is chosen.
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
        grid->SetBkColor(0x181818);
}
