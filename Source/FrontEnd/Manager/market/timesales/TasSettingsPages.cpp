/*
 * Drives two property pages and three dialogs that edit how trades and quotes are shown. Each page
 * holds its own copy of the settings: the controls are filled from it when the page is created and
 * read back when the page is left, so nothing reaches the grid until the caller merges the copies.
 * The market and exception dialogs work the same way on a Codes member that the general page
 * copies in and takes back. The symbol list dialog differs: its additions and removals go straight
 * to the frame and view while it is open. Column ticks are carried by list index, which must stay
 * equal to the grid's column position.
 */
#include "FrontEnd/Manager/market/timesales/TasSettingsPages.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

using namespace tasids;

// The first character of each row is the market's code, and case matters: "C" and "c", "D" and
// "d", "V" and "v" are separate markets. MarketCodes and the markets dialog read just that
// character, so a new row must start with a code no other row uses.
const wchar_t* const MarketRows[] = {
    L"A - AMEX/ /ALP",      L"B - NASDAQ OMX BX",      L"C - NSX/ /CHI",           L"c - CBOE",
    L"D - FINRA/ /CHD",     L"d - EMLD",               L"E - EDGO",                L"F - MCRY",
    L"G - MIAX",            L"H - GEM/ /CHT",          L"I - ISE/ /ICX",           L"J - EDGA",
    L"K - EDGX",            L"L - LTSE/ /LIQ",         L"M - CHX/MIAX/TCM",        L"N - NYSE EURONEXT",
    L"O - MEMX/ /OMG",      L"P - NYSE ARCA/PSEX/PUR", L"Q - NASDAQ LISTED/ /CNQ", L"R - NQBX Options",
    L"S - MPRL",            L"T - NASDAQ OTC/ /TSE",   L"U - OTCBB",               L"V - IEX/ /CDX",
    L"v - MEMX",            L"W - C2/ /AQL",           L"X - NASDAQ OMX PHLX",     L"Y - BYX/ /LYX",
    L"Z - BATS/ /AQN",
};

// The colour buttons in the order of the colour block.
const UINT ColourButtons[tas::ColourCount] = {1022, 1016, 1017, 1018, 1019, 1020, 1021,
                                              1023, 1035, 1036, 1031, 1060, 1037, 1038};

// Goes through the application object when there is one and falls back to the dialog's own loop
// otherwise. Either way the result is the dialog's end code, which OnMarkets compares with IDOK.
INT_PTR RunModal(CDialog& dialog)
{
    if (CGlobal* global = CGlobal::Instance())
        return global->DoModalDialog(&dialog, false);
    return dialog.DoModal();
}

int Box(CWnd* owner, UINT text, UINT caption, UINT type)
{
    return ShowAppMessageBox(owner, LoadResString(text), LoadResString(caption), type);
}

} // namespace

namespace tas {

// The modes are 1 for all, 2 for trades and 3 for quotes. With mode 2 and the headers Time, Price,
// Bid and one unlisted name, the states become 1, 1, 0 and whatever the last one was before.
void PresetColumnStates(int mode, const std::vector<CString>& headers, std::vector<int>& states)
{
    // Entries missing from states start at 0; those already present keep their value, which is how
    // unlisted headers stay untouched.
    states.resize(headers.size(), 0);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const CString& h = headers[i];
        // Matching is by exact, case-sensitive header text, so a renamed grid header drops out of
        // the presets without any error.
        if (h == L"Time" || h == L"Mkt")
            states[i] = 1;
        else if (h == L"Price" || h == L"Last Sz")
            states[i] = mode == 1 || mode == 2 ? 1 : 0;
        else if (h == L"Bid" || h == L"Ask" || h == L"Size")
            states[i] = mode == 1 || mode == 3 ? 1 : 0;
    }
}

int MarketRowCount()
{
    return static_cast<int>(std::size(MarketRows));
}

const wchar_t* MarketRow(int index)
{
    // An index outside 0 to count-1 gets the fallback literal instead of a read beyond the table.
    return index >= 0 && index < MarketRowCount() ? MarketRows[index] : L"";
}

// Element i of checked stands for row i. Ticking the first and the fourth row gives "Ac". A vector
// shorter than the table is allowed and its missing rows count as unticked; surplus elements are
// ignored.
CString MarketCodes(const std::vector<bool>& checked)
{
    CString codes;
    for (int i = 0; i < MarketRowCount() && i < static_cast<int>(checked.size()); ++i)
        if (checked[static_cast<std::size_t>(i)])
            codes += MarketRows[i][0];
    return codes;
}

} // namespace tas

// -------------------------------------------------------- General page

IMPLEMENT_DYNAMIC(CTasGeneralPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTasGeneralPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, ModeAll, &CTasGeneralPage::OnModeAll)
    ON_CONTROL(BN_CLICKED, ModeTrades, &CTasGeneralPage::OnModeTrades)
    ON_CONTROL(BN_CLICKED, ModeQuotes, &CTasGeneralPage::OnModeQuotes)
    ON_CONTROL(BN_CLICKED, MarketSymbol, &CTasGeneralPage::OnMarketRadio)
    ON_CONTROL(BN_CLICKED, MarketAll, &CTasGeneralPage::OnMarketRadio)
    ON_CONTROL(BN_CLICKED, MarketSpecific, &CTasGeneralPage::OnMarketRadio)
    ON_CONTROL(BN_CLICKED, SizeFilter, &CTasGeneralPage::OnChecks)
    ON_CONTROL(BN_CLICKED, Irregular, &CTasGeneralPage::OnChecks)
    ON_CONTROL(BN_CLICKED, UseExceptions, &CTasGeneralPage::OnChecks)
    ON_CONTROL(BN_CLICKED, MarketsButton, &CTasGeneralPage::OnMarkets)
    ON_CONTROL(BN_CLICKED, CodesButton, &CTasGeneralPage::OnCodes)
    ON_CONTROL(BN_CLICKED, FontButton, &CTasGeneralPage::OnFont)
    ON_CONTROL(BN_CLICKED, tasids::RestoreDefaults, &CTasGeneralPage::OnRestoreDefaults)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTasGeneralPage::CTasGeneralPage() : CPropertyPage(GeneralPage) {}

CTasGeneralPage::~CTasGeneralPage() = default;

// Runs in both directions: UpdateData(FALSE) fills the controls from Values and UpdateData(TRUE)
// reads them back. The display mode, the columns, the font and the two code lists aren't exchanged
// here and are handled by the other methods.
void CTasGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    int market = Values.Market;
    // The value is the zero-based position of the checked button in the group that starts at
    // MarketSymbol, so 0 means MarketSymbol itself. A local int carries it through the exchange
    // and back.
    DDX_Radio(pDX, MarketSymbol, market);
    Values.Market = market;
    BOOL b = FALSE;
    // DDX_Check needs a BOOL while the settings hold bool. When filling, b passes through
    // unchanged and value is written back as it was; when reading, DDX_Check replaces b with the
    // state of the box.
    auto check = [&](UINT id, bool& value) {
        b = value ? TRUE : FALSE;
        DDX_Check(pDX, static_cast<int>(id), b);
        value = b != FALSE;
    };
    check(MultipleSymbols, Values.MultipleSymbols);
    check(NewestAtBottom, Values.NewestAtBottom);
    check(SizeFilter, Values.FilterBySize);
    check(MixedLots, Values.FilterMixedLots);
    check(Irregular, Values.FilterIrregular);
    check(UseExceptions, Values.UseExceptions);
    DDX_Text(pDX, SizeEdit, Values.FilterSize);
    int link = Values.LinkSym;
    DDX_CBIndex(pDX, LinkSymCombo, link);
    Values.LinkSym = link;
}

BOOL CTasGeneralPage::OnInitDialog()
{
    // The controls are attached before the base call because that call runs the data exchange,
    // which already touches the size edit and the link combo.
    m_columns.SubclassDlgItem(ColumnList, this);
    m_linkCombo.SubclassDlgItem(LinkSymCombo, this);
    m_sizeEdit.SubclassDlgItem(SizeEdit, this);
    CPropertyPage::OnInitDialog();
    qel::settings::FillCombo(*this, LinkSymCombo,
                             {_T("Use global setting"), _T("Use underlier"), _T("Use options symbol if available")});
    // The exchange in the base call ran while the combo had no entries, so its selection could not
    // take hold. It is set again now that the three texts exist.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(LinkSymCombo)))
        combo->SetCurSel(Values.LinkSym);
    FillColumns();
    ShowFont(Font);
    // A mode other than 1 or 3 is shown as trades, the same fallback OnKillActive uses when
    // reading the buttons.
    CheckRadioButton(ModeAll, ModeQuotes, Values.Mode == 1 ? ModeAll : Values.Mode == 3 ? ModeQuotes : ModeTrades);
    UpdateEnables();
    // Gives the column list one extra repaint about 100 ms after the page is set up.
    SetTimer(1, 100, nullptr);
    return TRUE;
}

void CTasGeneralPage::OnTimer(UINT_PTR id)
{
    if (id != 1)
        return;
    // A window timer repeats until it is killed, so stopping it on the first tick makes it a
    // single shot.
    KillTimer(1);
    m_columns.Invalidate();
}

// Builds one entry per possible column, in grid order. OnKillActive stores the ticks by list index
// and the view applies them by grid position, so entries must not be sorted or skipped.
void CTasGeneralPage::FillColumns()
{
    m_columns.SetCheckStyle(BS_AUTOCHECKBOX);
    m_columns.ResetContent();
    if (View == nullptr)
        return;
    CGridCtrl& grid = View->Grid;
    for (int position = 0; position < tas::ColumnCount; ++position) {
        // Positions the grid doesn't have still get an entry, without a header text and unticked,
        // so the list keeps its ColumnCount length.
        const bool exists = position < grid.GetColumnCount();
        const int at = m_columns.AddString(exists && grid.GetRowCount() > 0 ? grid.GetItemText(0, position) : CString());
        m_columns.SetItemData(at, static_cast<DWORD_PTR>(View->GetColumnId(position)));
        // A hidden column is one of width 0, so the tick comes from the width: 70 gives 1 and 0
        // gives 0.
        m_columns.SetCheck(at, exists && grid.GetColumnWidth(position) > 0 ? 1 : 0);
    }
}

// Run by the three mode buttons and by RestoreDefaults. It reads the present ticks first, so
// columns the mode has no opinion on keep what the user set. Just the list changes here; the
// grid's widths wait for the sheet to be applied.
void CTasGeneralPage::PresetColumns(int mode)
{
    std::vector<CString> headers;
    std::vector<int> states;
    for (int i = 0; i < m_columns.GetCount(); ++i) {
        CString text;
        m_columns.GetText(i, text);
        headers.push_back(text);
        states.push_back(m_columns.GetCheck(i));
    }
    tas::PresetColumnStates(mode, headers, states);
    for (int i = 0; i < m_columns.GetCount(); ++i)
        m_columns.SetCheck(i, states[static_cast<std::size_t>(i)]);
}

// Works from the buttons' live state and not from Values, so it is right after a click that hasn't
// been exchanged yet. Code that changes the boxes itself has to call it afterwards, as ToControls
// does.
void CTasGeneralPage::UpdateEnables()
{
    auto enable = [&](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on ? TRUE : FALSE);
    };
    const bool irregular = IsDlgButtonChecked(Irregular) == BST_CHECKED;
    enable(UseExceptions, irregular);
    enable(CodesButton, IsDlgButtonChecked(UseExceptions) == BST_CHECKED);
    enable(SizeEdit, IsDlgButtonChecked(SizeFilter) == BST_CHECKED);
    enable(MarketsButton, IsDlgButtonChecked(MarketSpecific) == BST_CHECKED);
}

void CTasGeneralPage::ShowFont(const LOGFONT& font)
{
    CFont made;
    made.CreateFontIndirect(&font);
    SetDlgItemText(FontLabel, qel::settings::DescribeScreenFont(&made));
}

void CTasGeneralPage::OnMarkets()
{
    CTasMarketsDlg dialog(this);
    dialog.Codes = Values.MarketList;
    if (RunModal(dialog) == IDOK)
        Values.MarketList = dialog.Codes;
}

// The list is copied back whatever RunModal returns, unlike in OnMarkets, where leaving without OK
// drops the edits.
void CTasGeneralPage::OnCodes()
{
    CTasExceptionListDlg dialog(this);
    dialog.Codes = Values.ExceptionList;
    RunModal(dialog);
    // The dialog has no OK: its edits always count.
    Values.ExceptionList = dialog.Codes;
}

void CTasGeneralPage::OnFont()
{
    CFont current;
    current.CreateFontIndirect(&Font);
    // The dialog fills a separate LOGFONT, so a cancelled choice, reported by an empty
    // description, leaves Font and FontChosen alone.
    LOGFONT chosen{};
    const CString description = qel::settings::RunPageFontDialog(*this, &current, chosen);
    if (description.IsEmpty())
        return;
    Font = chosen;
    // ApplySheet rebuilds the grid's font just when this flag is set; changing Font alone has no
    // effect.
    FontChosen = true;
    SetDlgItemText(FontLabel, description);
}

void CTasGeneralPage::ToControls()
{
    UpdateData(FALSE);
    UpdateEnables();
}

void CTasGeneralPage::RestoreDefaults()
{
    // Reads the controls first so that fields not reset below, such as the filter size, survive
    // with what was typed. Without it, ToControls would overwrite them with older values from
    // Values.
    UpdateData(TRUE);
    Font = DefaultFont;
    FontChosen = true;
    ShowFont(Font);
    Values.Mode = 2;
    // The mode isn't part of the data exchange, so its buttons are set directly.
    CheckRadioButton(ModeAll, ModeQuotes, ModeTrades);
    PresetColumns(2);
    Values.Market = 0;
    Values.MultipleSymbols = false;
    Values.FilterBySize = false;
    Values.FilterIrregular = false;
    Values.NewestAtBottom = false;
    Values.LinkSym = 0;
    ToControls();
}

// Returning FALSE keeps the page active. The property sheet calls this both on a page change and
// on OK, so Values and ColumnStates are complete when the sheet closes with IDOK.
BOOL CTasGeneralPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The size matters just while its filter is on: 0 is refused with the box ticked and accepted
    // with it clear.
    if (Values.FilterBySize && Values.FilterSize <= 0)
        return qel::settings::RefusePage(*this, LoadResString(TxtFilterSize), LoadResString(TxtSettingsCaption),
                                         SizeEdit);
    // The combo reports -1 when nothing is selected, and that must not reach the settings.
    if (Values.LinkSym < 0)
        return qel::settings::RefusePage(*this, LoadResString(TxtLinkSetting), LoadResString(TxtSettingsCaption),
                                         LinkSymCombo);
    Values.Mode = IsDlgButtonChecked(ModeAll) == BST_CHECKED ? 1 : IsDlgButtonChecked(ModeQuotes) == BST_CHECKED ? 3 : 2;
    // Starting from ColumnCount zeros gives the result a fixed length, whatever the list holds.
    ColumnStates.assign(tas::ColumnCount, 0);
    for (int i = 0; i < m_columns.GetCount() && i < tas::ColumnCount; ++i)
        ColumnStates[static_cast<std::size_t>(i)] = m_columns.GetCheck(i);
    return CPropertyPage::OnKillActive();
}

// --------------------------------------------------------- Colors page

IMPLEMENT_DYNAMIC(CTasColorPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTasColorPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, tasids::RestoreDefaults, &CTasColorPage::OnRestoreDefaults)
END_MESSAGE_MAP()

CTasColorPage::CTasColorPage() : CPropertyPage(ColorsPage) {}

// Defined here because the header just forward-declares CColourButton, and unique_ptr needs the
// complete class to delete the buttons.
CTasColorPage::~CTasColorPage() = default;

BOOL CTasColorPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Index i names the same colour in ColourButtons, DefaultColours and Values, so the three must
    // keep one order. Swapping two ids in the table would swap two colours on screen and in the
    // saved settings.
    for (int i = 0; i < tas::ColourCount; ++i) {
        m_buttons[i] = std::make_unique<CColourButton>();
        m_buttons[i]->SubclassDlgItem(ColourButtons[i], this);
        m_buttons[i]->SetDefaultColor(tas::DefaultColours[i]);
        m_buttons[i]->SetDefaultText(LoadResString(2600));
        m_buttons[i]->SetColor(Values.Colour(i));
    }
    CheckRadioButton(CompareBidAsk, UseLastTick, Values.UseLastTick ? UseLastTick : CompareBidAsk);
    CheckDlgButton(LastTickSnapshot, Values.UseLastTickForSnapshot ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ShowGridLines, Values.GridLines ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Changes the controls alone; Values follows in OnKillActive, so cancelling the sheet afterwards
// still discards the reset. The snapshot and grid line boxes keep their state.
void CTasColorPage::RestoreDefaults()
{
    for (int i = 0; i < tas::ColourCount; ++i)
        if (m_buttons[i] != nullptr)
            m_buttons[i]->SetColor(tas::DefaultColours[i]);
    CheckRadioButton(CompareBidAsk, UseLastTick, CompareBidAsk);
}

// A page that was never opened doesn't come through here, and its Values then remain the copy it
// was given. Merging them back changes nothing in that case.
BOOL CTasColorPage::OnKillActive()
{
    Values.UseLastTick = IsDlgButtonChecked(UseLastTick) == BST_CHECKED;
    Values.UseLastTickForSnapshot = IsDlgButtonChecked(LastTickSnapshot) == BST_CHECKED;
    Values.GridLines = IsDlgButtonChecked(ShowGridLines) == BST_CHECKED;
    // The buttons don't exist until OnInitDialog has run, hence the null test.
    for (int i = 0; i < tas::ColourCount; ++i)
        if (m_buttons[i] != nullptr)
            Values.Colours[static_cast<std::size_t>(i)] = m_buttons[i]->GetColor();
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------ Markets dialog

BEGIN_MESSAGE_MAP(CTasMarketsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, SelectAll, &CTasMarketsDlg::OnSelectAll)
    ON_CONTROL(BN_CLICKED, ClearAll, &CTasMarketsDlg::OnClearAll)
END_MESSAGE_MAP()

CTasMarketsDlg::CTasMarketsDlg(CWnd* parent) : CDialog(MarketsDialog, parent) {}

BOOL CTasMarketsDlg::OnInitDialog()
{
    m_list.SubclassDlgItem(MarketList, this);
    CDialog::OnInitDialog();
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    for (int i = 0; i < tas::MarketRowCount(); ++i) {
        const int at = m_list.AddString(tas::MarketRow(i));
        // Ticks a row when its code character occurs in Codes. The search is case-sensitive, so
        // "c" ticks the CBOE row and leaves the "C" row clear.
        m_list.SetCheck(at, Codes.Find(tas::MarketRow(i)[0]) >= 0 ? 1 : 0);
    }
    return TRUE;
}

void CTasMarketsDlg::CheckAll(bool on)
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, on ? 1 : 0);
}

// Rebuilds Codes from the ticks in table order, so "NA" comes back as "AN" and a character without
// a row is dropped. This relies on list index and table index being equal, so the list must stay
// unsorted.
void CTasMarketsDlg::OnOK()
{
    std::vector<bool> checked;
    for (int i = 0; i < m_list.GetCount(); ++i)
        checked.push_back(m_list.GetCheck(i) != 0);
    Codes = tas::MarketCodes(checked);
    CDialog::OnOK();
}

// -------------------------------------------- Exception code list dialog

BEGIN_MESSAGE_MAP(CTasExceptionListDlg, CDialog)
    ON_CONTROL(BN_CLICKED, AddButton, &CTasExceptionListDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, RemoveButton, &CTasExceptionListDlg::OnRemove)
    ON_CONTROL(BN_CLICKED, ListRemoveAll, &CTasExceptionListDlg::OnRemoveAll)
END_MESSAGE_MAP()

CTasExceptionListDlg::CTasExceptionListDlg(CWnd* parent) : CDialog(ExceptionDialog, parent) {}

BOOL CTasExceptionListDlg::OnInitDialog()
{
    m_edit.SubclassDlgItem(ExceptionEdit, this);
    m_list.SubclassDlgItem(ExceptionList, this);
    CDialog::OnInitDialog();
    for (int code : Codes) {
        CString text;
        text.Format(_T("%d"), code);
        m_list.AddString(text);
    }
    return TRUE;
}

// Reached from the Add button and also from OnOK, so pressing Enter adds the typed code and leaves
// the dialog open. Codes and the list box change together.
void CTasExceptionListDlg::AddTyped()
{
    CString text;
    GetDlgItemText(ExceptionEdit, text);
    text.Trim();
    if (text.IsEmpty())
        return;
    // Starts at the top and compares whole entries, so "12" isn't taken for a listed "123".
    if (m_list.FindStringExact(-1, text) >= 0) {
        Box(this, TxtExceptionListed, TxtExceptionCaption, MB_ICONWARNING);
        return;
    }
    Codes.push_back(static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)));
    m_list.AddString(text);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(ExceptionEdit)))
        edit->SetSel(0, -1);
}

void CTasExceptionListDlg::RemoveSelected()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0)
        return;
    CString text;
    // The text must be fetched before the entry is deleted, as it is what identifies the code.
    m_list.GetText(selected, text);
    m_list.DeleteString(static_cast<UINT>(selected));
    const int code = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    // Finds the code by value and not by list index, so the order of the list box and of Codes
    // need not agree.
    if (const auto found = std::find(Codes.begin(), Codes.end(), code); found != Codes.end())
        Codes.erase(found);
}

void CTasExceptionListDlg::RemoveAll()
{
    if (Box(this, TxtRemoveExceptions, TxtRemoveExceptionsCaption, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    Codes.clear();
    m_list.ResetContent();
}

// ------------------------------------------------- Symbol list dialog

BEGIN_MESSAGE_MAP(CTasSymbolListDlg, CDialog)
    ON_CONTROL(BN_CLICKED, AddButton, &CTasSymbolListDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, RemoveButton, &CTasSymbolListDlg::OnRemove)
    ON_CONTROL(BN_CLICKED, ListRemoveAll, &CTasSymbolListDlg::OnRemoveAll)
    ON_CONTROL(EN_CHANGE, SymbolEdit, &CTasSymbolListDlg::OnUpdateButtons)
    ON_CONTROL(LBN_SELCHANGE, SymbolListBox, &CTasSymbolListDlg::OnUpdateButtons)
END_MESSAGE_MAP()

CTasSymbolListDlg::CTasSymbolListDlg(CTasGridView* view) : CDialog(SymbolListDialog, view), m_view(view) {}

// Lists one row per base symbol and market, so a base "XYZ" with markets "*N" gives two rows. The
// "*" is passed to JoinSymbolExchange as exchange 0.
BOOL CTasSymbolListDlg::OnInitDialog()
{
    m_edit.SubclassDlgItem(SymbolEdit, this);
    m_list.SubclassDlgItem(SymbolListBox, this);
    CDialog::OnInitDialog();
    const CGlobal* global = CGlobal::Instance();
    if (m_view != nullptr && global != nullptr)
        for (const auto& [base, entry] : m_view->Intake.Markets())
            for (wchar_t market : entry.Markets)
                m_list.AddString(global->JoinSymbolExchange(CString(base.c_str()), market == L'*' ? 0 : market));
    OnUpdateButtons();
    return TRUE;
}

// Edit and selection notifications lead here, but Windows sends no LBN_SELCHANGE when code adds or
// deletes entries. The methods that change the list therefore call it themselves.
void CTasSymbolListDlg::OnUpdateButtons()
{
    CString text;
    GetDlgItemText(SymbolEdit, text);
    text.Trim();
    if (CWnd* add = GetDlgItem(AddButton))
        add->EnableWindow(!text.IsEmpty());
    if (CWnd* remove = GetDlgItem(RemoveButton))
        remove->EnableWindow(m_list.GetCurSel() >= 0);
    if (CWnd* all = GetDlgItem(ListRemoveAll))
        all->EnableWindow(m_list.GetCount() > 0);
}

// Takes effect at once through the frame, with no OK to confirm it. Like the exception dialog, it
// also serves Enter.
void CTasSymbolListDlg::AddTyped()
{
    CString text;
    GetDlgItemText(SymbolEdit, text);
    text.Trim();
    if (text.IsEmpty() || m_view == nullptr || m_view->Frame == nullptr)
        return;
    // The 100th symbol is still accepted and the 101st refused. The figure has to match MaxListed,
    // the limit used when the list is loaded.
    if (m_list.GetCount() >= 100) {
        Box(this, TxtFull, TxtSymbolList, MB_ICONWARNING);
        return;
    }
    if (m_list.FindStringExact(-1, text) >= 0) {
        Box(this, TxtSymbolListed, TxtSymbolList, MB_ICONWARNING);
        return;
    }
    CTasFrame& frame = *m_view->Frame;
    // AddBarSymbolToList takes no argument, so the symbol is placed in the bar's combo before the
    // call.
    if (frame.SymbolBar.Combo.GetSafeHwnd() != nullptr)
        frame.SymbolBar.Combo.SetWindowText(text);
    frame.AddBarSymbolToList();
    m_list.AddString(text);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(SymbolEdit)))
        edit->SetSel(0, -1);
    OnUpdateButtons();
}

void CTasSymbolListDlg::RemoveSelected()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0 || m_view == nullptr || m_view->Frame == nullptr)
        return;
    CString text;
    m_list.GetText(selected, text);
    // The frame is told first, using the row's text, and the row goes afterwards.
    m_view->Frame->RemoveListSymbol(text);
    m_list.DeleteString(static_cast<UINT>(selected));
    OnUpdateButtons();
}

void CTasSymbolListDlg::RemoveAll()
{
    if (m_view == nullptr)
        return;
    if (Box(this, TxtRemoveAll, TxtRemoveAllCaption, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // Does more than empty the list box: ClearSymbolList also ends the subscriptions, clears the
    // maps and rows and empties the bar's combo.
    m_view->ClearSymbolList(true);
    m_list.ResetContent();
    OnUpdateButtons();
}
