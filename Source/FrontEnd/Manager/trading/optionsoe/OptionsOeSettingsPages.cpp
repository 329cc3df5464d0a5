/*
 * Two MFC property pages edit the options order entry settings: one for general look, columns,
 * font and order defaults, one for Level II highlighting. Page members hold the settings; opening
 * a page copies them into its controls, and OnKillActive copies the controls back when the page is
 * left or the sheet confirmed. Combo boxes are matched by text, while column rows carry their
 * column type as item data, so neither depends on row position. Theme colours, button colours and
 * column sets lie outside the plain data exchange, so both pages move them in separate steps
 * around UpdateData.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeSettingsPages.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"
#include "FrontEnd/Manager/trading/ticket/HighlightListDlg.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>

QEL_USE_RESOURCES(OptionsOeSettings);

namespace {

// String resource ids. The loaded TxtUseGlobal text is also the value DecimalsText holds when no
// fixed number of places is chosen, so it is compared and stored as text.
enum : UINT { TxtDefault = 2600, TxtUseGlobal = 3485 };
constexpr unsigned MultiListRight = 0x1; // Features2
// Same order as the buttons array in OnThemeSelected: six levels, then text. One index there
// enables a button and its label together, so both lists must change in step.
constexpr UINT ThemeLabelIds[7] = {IDC_OOEG_LABEL1, IDC_OOEG_LABEL2, IDC_OOEG_LABEL3, IDC_OOEG_LABEL4,
                                   IDC_OOEG_LABEL5, IDC_OOEG_LABEL6, IDC_OOEG_TEXT_LABEL};
constexpr UINT LevelIds[6] = {IDC_OOEG_LEVEL1, IDC_OOEG_LEVEL2, IDC_OOEG_LEVEL3,
                              IDC_OOEG_LEVEL4, IDC_OOEG_LEVEL5, IDC_OOEG_LEVEL6};

CString ComboText(const CComboBox& box) { return qel::settings::ComboText(box); }

// A combo that is not yet attached to a window is skipped, so the call is harmless before the
// controls exist.
void SelectText(CComboBox& box, const CString& text)
{
    if (box.GetSafeHwnd() != nullptr)
        qel::settings::SelectExact(box, text);
}

// "*" first, an empty entry second, then the names; the page's text chosen.
void FillChoices(CComboBox& box, const std::vector<CString>& names, const CString& chosen)
{
    box.ResetContent();
    for (const CString& name : names)
        box.AddString(name);
    // InsertString ignores a combo's sort style while AddString obeys it, so adding the fixed
    // entries last keeps them on top. Names A and B give "*", the empty entry, A, B.
    box.InsertString(0, _T("*"));
    box.InsertString(1, _T(""));
    SelectText(box, chosen);
}

void Show(CWnd& page, UINT id, bool on)
{
    if (CWnd* control = page.GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

} // namespace

// ------------------------------------------------------------ General page

IMPLEMENT_DYNAMIC(COptionsOeGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionsOeGeneralPg, CPropertyPage)
    ON_CONTROL(CBN_SELENDOK, IDC_OOEG_THEME, &COptionsOeGeneralPg::OnThemeSelected)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_OOEG_BID_COLUMNS, &COptionsOeGeneralPg::OnBidColumnCheck)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_OOEG_ASK_COLUMNS, &COptionsOeGeneralPg::OnAskColumnCheck)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_OOEG_EXCH_COLUMNS, &COptionsOeGeneralPg::OnExchColumnCheck)
    ON_CONTROL(BN_CLICKED, IDC_OOEG_FONT, &COptionsOeGeneralPg::OnFont)
    ON_CONTROL(BN_CLICKED, IDC_OOEG_RESTORE, &COptionsOeGeneralPg::OnRestoreDefaults)
END_MESSAGE_MAP()

COptionsOeGeneralPg::COptionsOeGeneralPg(COptionsOeView* view) : CPropertyPage(IDD), View(view) {}

COptionsOeGeneralPg::~COptionsOeGeneralPg() = default;

// The column type indexes the table directly, and an empty result means the type has no title.
// Side type 4 maps to 0 and so returns empty; type 6 is valid for a side grid but out of range for
// the exchange grid, which ends at 5.
CString COptionsOeGeneralPg::ColumnTitle(int type, bool exchange)
{
    static constexpr UINT side[7] = {3505, 2781, 2609, 2679, 0, 2840, 5721};
    static constexpr UINT exch[6] = {6204, 2836, 2837, 2853, 2854, 5721};
    if (type < 0 || type >= (exchange ? 6 : 7))
        return CString();
    const UINT text = exchange ? exch[type] : side[type];
    return text != 0 ? LoadResString(text) : CString();
}

void COptionsOeGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOEG_BID_COLUMNS, BidList);
    DDX_Control(pDX, IDC_OOEG_ASK_COLUMNS, AskList);
    DDX_Control(pDX, IDC_OOEG_EXCH_COLUMNS, ExchList);
    DDX_Control(pDX, IDC_OOEG_THEME, ThemeCombo);
    DDX_Control(pDX, IDC_OOEG_DECIMALS, DecimalsCombo);
    DDX_Control(pDX, IDC_OOEG_ACCOUNT, AccountCombo);
    DDX_Control(pDX, IDC_OOEG_DESTINATION, DestinationCombo);
    CColourButton* levels[6] = {&Level1Button, &Level2Button, &Level3Button,
                                &Level4Button, &Level5Button, &Level6Button};
    // LevelIds and levels run in parallel, so entry i of both must mean the same button.
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, static_cast<int>(LevelIds[i]), *levels[i]);
    DDX_Control(pDX, IDC_OOEG_TEXT, TextButton);
    for (size_t i = 0; i < Hilite.size(); ++i)
        DDX_Check(pDX, static_cast<int>(HiliteIds[i]), Hilite[i]);
    DDX_Check(pDX, IDC_OOEG_NO_CHAIN, NoChain);
    // Combos travel as text, not as an index. The first load runs inside the base OnInitDialog,
    // before InitControls has filled the lists, which is why InitControls selects the same texts
    // again.
    if (pDX->m_bSaveAndValidate) {
        ThemeName = ComboText(ThemeCombo);
        DecimalsText = ComboText(DecimalsCombo);
        Account = ComboText(AccountCombo);
        Destination = ComboText(DestinationCombo);
    } else {
        SelectText(ThemeCombo, ThemeName);
        SelectText(DecimalsCombo, DecimalsText);
        SelectText(AccountCombo, Account);
        SelectText(DestinationCombo, Destination);
    }
}

BOOL COptionsOeGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitControls();
    // Needs the theme combo already filled and selected, since it reads the theme name back from
    // it.
    OnThemeSelected();
    return TRUE;
}

void COptionsOeGeneralPg::FillAccountCombo()
{
    const CGlobal* global = CGlobal::Instance();
    // Without the global object the combo still offers "*" and the empty entry.
    const std::vector<CString> names = global != nullptr ? LevelOneAccountNames(*global) : std::vector<CString>();
    FillChoices(AccountCombo, names, Account);
    WidenLevelOneDropList(*this, AccountCombo, names);
}

void COptionsOeGeneralPg::FillDestinationCombo()
{
    const CGlobal* global = CGlobal::Instance();
    // Nothing is chosen yet, because the call below may still change the list; Destination is
    // selected once the entries are final.
    FillChoices(DestinationCombo,
                global != nullptr ? OptionsOeDestinations(LevelOneDestRecords(*global)) : std::vector<CString>(),
                CString());
    if (global != nullptr && (global->StationCfg.Features2 & MultiListRight) != 0)
        global->FillDestinationCombo(DestinationCombo, _T('O'));
    SelectText(DestinationCombo, Destination);
}

void COptionsOeGeneralPg::InitControls()
{
    FillAccountCombo();
    FillDestinationCombo();
    DecimalsCombo.ResetContent();
    for (const wchar_t* places : {L"2", L"3", L"4", L"5", L"6"})
        DecimalsCombo.AddString(places);
    DecimalsCombo.AddString(LoadResString(TxtUseGlobal));
    // Blank text, or text that is not in the list, falls back to the global setting. "4" is found
    // and kept; "7" makes FindStringExact return -1 and is replaced.
    if (DecimalsText.IsEmpty() || DecimalsCombo.FindStringExact(-1, DecimalsText) < 0)
        DecimalsText = LoadResString(TxtUseGlobal);
    SelectText(DecimalsCombo, DecimalsText);
    ThemeCombo.ResetContent();
    for (const qel::levelthemes::CThemeEntry& entry : qel::levelthemes::Entries())
        ThemeCombo.AddString(LoadResString(entry.Text));
    // ThemeIndex is the lasting form of the choice, so the name is derived from it here, and
    // OnKillActive turns the name back into an index.
    ThemeName = qel::levelthemes::ThemeNameOfIndex(ThemeIndex);
    SelectText(ThemeCombo, ThemeName);
    ShowFontLabel();
    for (CDragCheckListBox* list : {&BidList, &AskList, &ExchList})
        list->SetCheckStyle(BS_AUTOCHECKBOX);
    // All three lists are filled even though some are hidden below, because OnKillActive collects
    // a column set from each of them.
    FillColumnList(BidList, COptionsOeView::BidGrid);
    FillColumnList(AskList, COptionsOeView::AskGrid);
    FillColumnList(ExchList, COptionsOeView::ExchGrid);
    // With no view or no frame this is false, so the bid and ask lists are the ones shown.
    const bool exchangeView = View != nullptr && View->Frame() != nullptr && View->Frame()->ExchangeView;
    for (UINT id : {IDC_OOEG_BID_COLUMNS, IDC_OOEG_ASK_COLUMNS, IDC_OOEG_BID_LABEL, IDC_OOEG_ASK_LABEL})
        Show(*this, id, !exchangeView);
    Show(*this, IDC_OOEG_EXCH_COLUMNS, exchangeView);
    const CString defaultText = LoadResString(TxtDefault);
    for (CColourButton* button : {&Level1Button, &Level2Button, &Level3Button, &Level4Button, &Level5Button,
                                  &Level6Button, &TextButton})
        button->SetDefaultText(defaultText);
}

// Builds one row per titled grid column, in the grid's current order. Without a view the list
// stays empty, and without a grid window there are no columns to walk.
void COptionsOeGeneralPg::FillColumnList(CDragCheckListBox& list, int grid)
{
    list.ResetContent();
    if (View == nullptr)
        return;
    const auto g = static_cast<COptionsOeView::Grid>(grid);
    const bool exchange = g == COptionsOeView::ExchGrid;
    CGridCtrl& ctrl = View->GridOf(g);
    const std::vector<CQelColumn>& set = View->m_Columns[grid];
    const int count = ctrl.GetSafeHwnd() != nullptr ? ctrl.GetColumnCount() : 0;
    for (int column = 0; column < count; ++column) {
        const int type = View->ColumnType(g, column);
        const CString title = ColumnTitle(type, exchange);
        if (title.IsEmpty())
            continue;
        // A stored width for the same type overrides the grid's own, and width 0 means hidden. A
        // column 80 wide in the grid but stored with 0 is therefore listed unticked.
        int width = ctrl.GetColumnWidth(column);
        for (const CQelColumn& entry : set)
            if (entry.Id == type)
                width = entry.Width;
        const int item = list.AddString(title);
        // The type travels with the row, so TakeColumns can still identify it after the order has
        // changed.
        list.SetItemData(item, static_cast<DWORD_PTR>(type));
        list.SetCheck(item, width > 0 ? 1 : 0);
    }
}

// Rebuilds the rows from fixed type lists without consulting the grid, so it works with no view.
// Side type 4 is left out as it has no title. On a side list type 2 is ticked and type 3 is not.
void COptionsOeGeneralPg::FillDefaultColumns(CDragCheckListBox& list, bool exchange)
{
    list.ResetContent();
    // Maker, Price, Size shown, Time, Vol and Broker Name hidden; every
    // exchange column shown.
    const std::vector<int> types = exchange ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{0, 1, 2, 3, 5, 6};
    for (int type : types) {
        const int item = list.AddString(ColumnTitle(type, exchange));
        list.SetItemData(item, static_cast<DWORD_PTR>(type));
        list.SetCheck(item, exchange || type <= 2 ? 1 : 0);
    }
}

// Runs on a new selection, and also on opening, restoring and leaving the page. It reads the combo
// rather than ThemeName, so any code that sets ThemeName must push it to the combo first.
void COptionsOeGeneralPg::OnThemeSelected()
{
    ThemeName = ComboText(ThemeCombo);
    // Both tests are needed: having no colour set disables the buttons only if the name belongs to
    // a known theme. A name that FindTheme does not find leaves them enabled.
    const bool neon = qel::levelthemes::ThemeSetOfName(ThemeName) == qel::levelthemes::NoSet
                      && qel::levelthemes::FindTheme(ThemeName) != nullptr;
    CColourButton* buttons[7] = {&Level1Button, &Level2Button, &Level3Button, &Level4Button,
                                 &Level5Button, &Level6Button, &TextButton};
    for (int i = 0; i < 7; ++i) {
        if (buttons[i]->GetSafeHwnd() != nullptr)
            buttons[i]->EnableWindow(!neon);
        if (CWnd* label = GetDlgItem(static_cast<int>(ThemeLabelIds[i])))
            label->EnableWindow(!neon);
    }
    // The buttons' colours into the theme shown so far, then the chosen
    // theme's colours (Neon: the buttons keep theirs).
    ThemeButtons.Select(ThemeName);
}

// Keeps one column from being hidden: the row whose type is fixedType is ticked again as soon as
// it is found clear. The search goes by item data, so it works wherever the row stands.
void COptionsOeGeneralPg::OnColumnCheck(CDragCheckListBox& list, int fixedType)
{
    for (int item = 0; item < list.GetCount(); ++item)
        if (static_cast<int>(list.GetItemData(item)) == fixedType && list.GetCheck(item) == 0)
            list.SetCheck(item, 1);
}

CString COptionsOeGeneralPg::FontText() const { return qel::settings::DescribeScreenFont(PageFont.get()); }

void COptionsOeGeneralPg::ShowFontLabel() { qel::settings::ShowPageFont(*this, IDC_OOEG_FONT_LABEL, PageFont.get()); }

void COptionsOeGeneralPg::OnFont() { qel::settings::ChoosePageFont(*this, PageFont, IDC_OOEG_FONT_LABEL); }

void COptionsOeGeneralPg::OnRestoreDefaults()
{
    ThemeName = qel::levelthemes::ThemeNameOfIndex(4);
    DecimalsText = LoadResString(TxtUseGlobal);
    Account = Destination = _T("*");
    Hilite = {TRUE, TRUE, TRUE, FALSE, FALSE, TRUE, FALSE};
    NoChain = FALSE;
    // Must precede OnThemeSelected below, which takes the theme name from the combo; otherwise the
    // previous selection would overwrite the default.
    UpdateData(FALSE);
    // Every set built in again; the buttons store nothing over them.
    Colours = qel::levelthemes::CThemeColourSets();
    ThemeButtons.Shown.Empty();
    // PageFont is replaced only once a copy exists, so with no default font, or a failed copy, the
    // current font stays. Copying leaves DefaultFont intact for another restore.
    if (DefaultFont != nullptr)
        if (std::unique_ptr<CFont> copy = qel::settings::CopyFont(DefaultFont.get()))
            PageFont = std::move(copy);
    ShowFontLabel();
    FillDefaultColumns(BidList, false);
    FillDefaultColumns(AskList, false);
    FillDefaultColumns(ExchList, true);
    OnThemeSelected();
}

// Turns the rows into a column set in list order, so the row order becomes the column order. An
// unticked column is kept with width 0 instead of being dropped, which preserves its place and
// lets FillColumnList show it unticked.
std::vector<CQelColumn> COptionsOeGeneralPg::TakeColumns(const CDragCheckListBox& list, int grid) const
{
    std::vector<CQelColumn> set;
    const auto g = static_cast<COptionsOeView::Grid>(grid);
    for (int item = 0; item < list.GetCount(); ++item) {
        const int type = static_cast<int>(list.GetItemData(item));
        int width = 0;
        if (list.GetCheck(item) != 0) {
            // A ticked column keeps its present grid width if that is at least 1; otherwise it
            // gets NewColumnWidth. A column at 75 stays at 75, while one hidden at 0 would stay
            // invisible without this fallback.
            width = NewColumnWidth;
            if (View != nullptr) {
                CGridCtrl& ctrl = View->GridOf(g);
                const int column = View->ColumnIndex(g, type);
                if (ctrl.GetSafeHwnd() != nullptr && column >= 0 && column < ctrl.GetColumnCount()
                    && ctrl.GetColumnWidth(column) >= 1)
                    width = ctrl.GetColumnWidth(column);
            }
        }
        CQelColumn column;
        column.Set(type, width);
        set.push_back(column);
    }
    return set;
}

// Returning FALSE keeps the page active when the exchange fails, before any derived member has
// been touched. The theme index and column sets are computed only after UpdateData and
// OnThemeSelected have settled the theme name.
BOOL COptionsOeGeneralPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The shown theme's buttons into its set, however recently they changed.
    OnThemeSelected();
    ThemeIndex = qel::levelthemes::ThemeIndexOfName(ThemeName);
    BidColumns = TakeColumns(BidList, COptionsOeView::BidGrid);
    AskColumns = TakeColumns(AskList, COptionsOeView::AskGrid);
    ExchColumns = TakeColumns(ExchList, COptionsOeView::ExchGrid);
    return CPropertyPage::OnKillActive();
}

// ----------------------------------------------------------- Level II page

IMPLEMENT_DYNAMIC(COptionsOeL2Pg, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionsOeL2Pg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IDC_OOEL_HILITE, &COptionsOeL2Pg::OnHighlightSpecific)
    ON_CONTROL(BN_CLICKED, IDC_OOEL_EXCHANGES, &COptionsOeL2Pg::OnExchanges)
    ON_CONTROL(BN_CLICKED, IDC_OOEL_RESTORE, &COptionsOeL2Pg::OnRestoreDefaults)
END_MESSAGE_MAP()

COptionsOeL2Pg::COptionsOeL2Pg(COptionsOeView* view) : CPropertyPage(IDD), View(view)
{
    Exchanges.fill(TRUE);
}

// The two colour buttons are only attached here. Their colours are set by InitColourButtons and
// read in OnKillActive, so UpdateData alone never moves a colour.
void COptionsOeL2Pg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOEL_BACK, BackButton);
    DDX_Control(pDX, IDC_OOEL_TEXT, TextButton);
    DDX_Check(pDX, IDC_OOEL_SECONDS, ShowSeconds);
    DDX_Check(pDX, IDC_OOEL_AUTOSIZE, AutosizeCols);
    DDX_Check(pDX, IDC_OOEL_HILITE, HiliteSpecEcn);
    // Exchanges and ExchangeIds run in parallel; entry i is the state of check box i.
    for (size_t i = 0; i < Exchanges.size(); ++i)
        DDX_Check(pDX, static_cast<int>(ExchangeIds[i]), Exchanges[i]);
}

BOOL COptionsOeL2Pg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitColourButtons();
    // The base call has already loaded the check box from HiliteSpecEcn, so the dependent controls
    // start out matching it.
    OnHighlightSpecific();
    return TRUE;
}

void COptionsOeL2Pg::InitColourButtons()
{
    const CString defaultText = LoadResString(TxtDefault);
    BackButton.SetColor(SpecBack);
    BackButton.SetDefaultColor(DefaultBack);
    BackButton.SetDefaultText(defaultText);
    TextButton.SetColor(SpecText);
    TextButton.SetDefaultColor(DefaultText);
    TextButton.SetDefaultText(defaultText);
}

void COptionsOeL2Pg::OnHighlightSpecific()
{
    // Asks the check box itself, because a click does not reach HiliteSpecEcn until the next
    // saving UpdateData.
    const bool on = IsDlgButtonChecked(IDC_OOEL_HILITE) == BST_CHECKED;
    for (UINT id : {IDC_OOEL_EXCHANGES, IDC_OOEL_BACK, IDC_OOEL_TEXT})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
}

// The dialog edits its own copy of the names. SpecEcns is replaced only on IDOK, at once rather
// than on leaving the page; any other answer leaves it as it was, and confirming an emptied list
// empties it.
void COptionsOeL2Pg::OnExchanges()
{
    CSpecificEcnsDlg dialog;
    dialog.Instrument = _T('O');
    for (const CString& name : SpecEcns)
        dialog.Entries.Add(name);
    CGlobal* global = CGlobal::Instance();
    // Without the global object the dialog is run directly, so the button works either way.
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    SpecEcns.clear();
    for (INT_PTR i = 0; i < dialog.Entries.GetSize(); ++i)
        SpecEcns.push_back(dialog.Entries[i]);
}

void COptionsOeL2Pg::OnRestoreDefaults()
{
    ShowSeconds = FALSE;
    AutosizeCols = TRUE;
    HiliteSpecEcn = FALSE;
    Exchanges.fill(TRUE);
    UpdateData(FALSE);
    // UpdateData has no part in the colours, so the buttons are reset by hand. SpecBack and
    // SpecText follow when the page is left.
    BackButton.SetColor(DefaultBack);
    TextButton.SetColor(DefaultText);
    // Setting the check box from code sends no click notification, so the dependent controls must
    // be disabled explicitly.
    OnHighlightSpecific();
}

BOOL COptionsOeL2Pg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The colours exist only in the buttons while the page is open, so they are fetched here,
    // after the exchange has succeeded.
    SpecBack = BackButton.GetColor();
    SpecText = TextButton.GetColor();
    return CPropertyPage::OnKillActive();
}
