/*
 * Runs two settings pages of the trade monitor, one for the columns of five tabs and one for its
 * look, sounds and startup tab. On the column page a tab's stored slots go through TmColumnChoices
 * into a check list box, and BoxChoices with TmTakeColumnChoices carries the box back into the
 * slots. The general page loads its members into the controls when the dialog opens. Both pages
 * write back to their own members in OnKillActive, so those must be filled before a page is shown
 * and read after it was left.
 */
#include "FrontEnd/Manager/trading/monitor/TmSettingsPages.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/monitor/TmDrawing.h"
#include "FrontEnd/Manager/trading/monitor/TmSettingsIds.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <tuple>
#include <utility>

QEL_USE_RESOURCES(TmSettings);

namespace {

// Given to a column that comes from the catalogue; one already in a slot keeps its stored
// settings.
constexpr int NewColumnWidth = 70;

// Each box: its list box, "Select" and "Clear", and whether it offers
// order columns; by tab.
struct BoxIds {
    UINT list, select, clear;
    bool orders;
};
// The row index is the tab number and also picks the entry of Lists, m_choices and m_boxes, so a
// moved row would show one tab's columns in another tab's box.
constexpr BoxIds BoxTable[CTmColumnPage::Boxes] = {
    {IDC_TMC_ALL_LIST, IDC_TMC_ALL_SELECT, IDC_TMC_ALL_CLEAR, true},
    {IDC_TMC_OPEN_LIST, IDC_TMC_OPEN_SELECT, IDC_TMC_OPEN_CLEAR, true},
    {IDC_TMC_TRADE_LIST, IDC_TMC_TRADE_SELECT, IDC_TMC_TRADE_CLEAR, false},
    {IDC_TMC_PRIOR_LIST, IDC_TMC_PRIOR_SELECT, IDC_TMC_PRIOR_CLEAR, false},
    {IDC_TMC_PD_ORDER_LIST, IDC_TMC_PD_ORDER_SELECT, IDC_TMC_PD_ORDER_CLEAR, true},
};

// Both ends are included: 204 to 213 appends ten ids.
void AppendRange(std::vector<int>& ids, int first, int last)
{
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
}

// The startup tab texts in the combo's order; the last has no string.
constexpr UINT StartupTabTexts[] = {2715, 2716, 3974, 3975};
constexpr LPCTSTR PriorDateOrdersText = _T("Prior Date Orders");

constexpr UINT TxtDefault = 2600, TxtCaption = 3623,
               TxtNoTradeSound = 4663;

// The check boxes Restore Defaults clears (the action bar's is set).
constexpr UINT ClearedChecks[] = {IDC_TMG_GRID_LINES,    IDC_TMG_ABBREV_SIDE,    IDC_TMG_ALWAYS_HILITE,
                                  IDC_TMG_COLOR_BY_SIDE, IDC_TMG_COLOR_PARTIAL,  IDC_TMG_ORANGE_CXL,
                                  IDC_TMG_SAVE_SORT,     IDC_TMG_LIVE_SORT,      IDC_TMG_RESTORE_FILTER,
                                  IDC_TMG_SAME_EXP_FILE, IDC_TMG_TRADE_POPUP,    IDC_TMG_TRADE_BEEP,
                                  IDC_TMG_TRADE_SOUND};

// A control the dialog lacks is passed over.
void Enable(CWnd& page, UINT id, bool on)
{
    if (CWnd* control = page.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on);
}

bool Checked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

} // namespace

// ------------------------------------------------------------ the columns

const std::vector<int>& TmOrderColumnCatalogue()
{
    // Built on the first call and kept, so the returned reference stays valid. The sequence is the
    // one in which columns not yet in a slot are offered. Each id from 1 to 49 and from 200 to 241
    // stands here once; 222, 225, 226 and 228 are placed early and therefore missing from the
    // later groups.
    static const std::vector<int> ids = [] {
        std::vector<int> v = {1, 8, 5, 6, 7, 9, 18, 15, 16, 17, 2, 26, 225, 226, 27, 228, 22, 3, 4, 24, 25, 222, 23,
                              10, 11, 12, 13, 14, 19, 20, 21, 28};
        AppendRange(v, 29, 49);
        v.insert(v.end(), {200, 201, 202, 203});
        AppendRange(v, 204, 213);
        v.insert(v.end(), {214, 215, 216, 217, 218, 219, 220, 221, 223, 224, 227, 229, 230});
        AppendRange(v, 231, 241);
        return v;
    }();
    return ids;
}

const std::vector<int>& TmTradeColumnCatalogue()
{
    // Holds each id from 50 to 115 once; a new id needs a place here to be offered for a tab that
    // does not list it yet.
    static const std::vector<int> ids = [] {
        std::vector<int> v = {74, 50, 51, 52, 53, 54, 55, 56, 61, 57, 79, 109, 110, 58, 59, 76, 77, 107, 80, 78, 83,
                              75, 60, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 81, 82, 72, 73, 84, 85, 86, 87, 88,
                              89, 90, 91, 92, 93};
        AppendRange(v, 94, 103);
        v.insert(v.end(), {104, 105, 106, 108, 111, 112, 113, 114, 115});
        return v;
    }();
    return ids;
}

// Puts the columns in use first, marked and in slot order, then the rest of the catalogue
// unmarked. Slot 0 is left out here and in TmTakeColumnChoices, and the two must agree on that.
std::vector<TmColumnChoice> TmColumnChoices(const std::vector<CQelColumn>& list, bool orderColumns, unsigned rights,
                                            unsigned flags)
{
    // Null for an id of the other kind, an unknown id or a column that the rights and flags do not
    // allow. The same test filters stored slots and catalogue, so a stored column that fails it
    // does not appear among the choices either.
    const auto shown = [&](int id) -> const TmColumnDef* {
        if (orderColumns ? !IsOrderColumnId(id) : !IsTradeColumnId(id))
            return nullptr;
        const TmColumnDef* column = FindTmColumn(id);
        return column != nullptr && IsTmColumnAllowed(*column, rights, flags) ? column : nullptr;
    };
    std::vector<TmColumnChoice> choices;
    for (std::size_t slot = 1; slot < list.size(); ++slot)
        if (const TmColumnDef* column = shown(list[slot].Id))
            choices.push_back({TmColumnHeading(*column), list[slot], true});
    for (int id : orderColumns ? TmOrderColumnCatalogue() : TmTradeColumnCatalogue()) {
        const TmColumnDef* column = shown(id);
        if (column == nullptr)
            continue;
        const CString heading = TmColumnHeading(*column);
        // Compared by heading, not id: this drops columns already taken from a slot, and of
        // several ids sharing one heading only the first is offered. The search covers the
        // catalogue entries added so far as well.
        const bool listed = std::any_of(choices.begin(), choices.end(),
                                        [&](const TmColumnChoice& choice) { return choice.Heading == heading; });
        if (listed)
            continue;
        CQelColumn offered;
        offered.Set(id, NewColumnWidth);
        choices.push_back({heading, offered, false});
    }
    return choices;
}

// Packs the marked choices into the slots from 1 on and resets what is left. With four slots (0 to
// 3) and A and C marked out of A, B, C, slot 1 gets A, slot 2 gets C and slot 3 is reset. The list
// never grows, so marked choices beyond its size are dropped.
void TmTakeColumnChoices(const std::vector<TmColumnChoice>& choices, std::vector<CQelColumn>& list)
{
    std::size_t slot = 1;
    for (const TmColumnChoice& choice : choices)
        if (choice.Marked && slot < list.size())
            list[slot++] = choice.Column;
    for (; slot < list.size(); ++slot)
        list[slot].Reset();
}

IMPLEMENT_DYNAMIC(CTmColumnPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTmColumnPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TMC_OPEN_SELECT, IDC_TMC_PD_ORDER_CLEAR, &CTmColumnPage::OnSelectOrClear)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTmColumnPage::CTmColumnPage() : CPropertyPage(IDD) {}
CTmColumnPage::~CTmColumnPage() = default;

BOOL CTmColumnPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int tab = 0; tab < Boxes; ++tab) {
        CQelCheckListBox& box = Box(tab);
        // Subclassing comes before FillBox, which needs the box attached to its window.
        box.SubclassDlgItem(static_cast<int>(BoxTable[tab].list), this);
        box.SetCheckStyle(BS_AUTOCHECKBOX);
        FillBox(tab);
    }
    // A single delayed repaint of the boxes; OnTimer stops the timer at its first tick.
    SetTimer(RedrawTimer, 100);
    return TRUE;
}

void CTmColumnPage::FillBox(int tab)
{
    CQelCheckListBox& box = Box(tab);
    auto& choices = m_choices[static_cast<std::size_t>(tab)];
    box.ResetContent();
    choices = TmColumnChoices(Lists[static_cast<std::size_t>(tab)], BoxTable[tab].orders, Rights, Flags);
    // The item data ties each item to its index in m_choices, because the position AddString
    // returns need not be i.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int item = box.AddString(choices[i].Heading);
        box.SetItemData(item, static_cast<DWORD_PTR>(i));
        box.SetCheck(item, choices[i].Marked ? 1 : 0);
    }
}

void CTmColumnPage::OnTimer(UINT_PTR id)
{
    if (id != RedrawTimer) {
        CPropertyPage::OnTimer(id);
        return;
    }
    // Stopped before the repaint, so that it happens once and not every 100 ms.
    KillTimer(RedrawTimer);
    for (CQelCheckListBox& box : m_boxes)
        if (box.GetSafeHwnd() != nullptr)
            box.RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

// Finds the tab by its button id; an id in the mapped range that belongs to no box does nothing.
void CTmColumnPage::OnSelectOrClear(UINT id)
{
    for (int tab = 0; tab < Boxes; ++tab) {
        if (id == BoxTable[tab].select || id == BoxTable[tab].clear) {
            Box(tab).CheckAll(id == BoxTable[tab].select ? 1 : 0);
            return;
        }
    }
}

// Reads the choices in the order the items have in the box now, with their present check marks.
// The column itself comes from m_choices, so one that is cleared and marked again while the page
// is open keeps its settings.
std::vector<TmColumnChoice> CTmColumnPage::BoxChoices(int tab) const
{
    const CQelCheckListBox& box = m_boxes[static_cast<std::size_t>(tab)];
    const auto& carried = m_choices[static_cast<std::size_t>(tab)];
    std::vector<TmColumnChoice> choices;
    if (box.GetSafeHwnd() == nullptr)
        return choices;
    for (int item = 0; item < box.GetCount(); ++item) {
        const auto index = static_cast<std::size_t>(box.GetItemData(item));
        // Guards the lookup against item data that is not an index into m_choices.
        if (index >= carried.size())
            continue;
        TmColumnChoice choice = carried[index];
        choice.Marked = box.GetCheck(item) == 1;
        choices.push_back(choice);
    }
    return choices;
}

BOOL CTmColumnPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // A box without a window is skipped: BoxChoices returns nothing for it, and taking that over
    // would reset all slots of the tab from 1 on.
    for (int tab = 0; tab < Boxes; ++tab)
        if (Box(tab).GetSafeHwnd() != nullptr)
            TmTakeColumnChoices(BoxChoices(tab), Lists[static_cast<std::size_t>(tab)]);
    return CPropertyPage::OnKillActive();
}

// --------------------------------------------------------------- general

const std::array<TmThemeButton, 8>& TmThemeButtons()
{
    // Ties each radio button to a theme number and to the two sample boxes OnInitDialog paints.
    // Eight entries use 16 elements of m_samples, so a new theme needs two more there.
    static const std::array<TmThemeButton, 8> buttons = {{
        {IDC_TMG_WHITE, 11, 1139, 1136},
        {IDC_TMG_SNOW, 7, 1022, 1113},
        {IDC_TMG_LAVA, 8, 1028, 1134},
        {IDC_TMG_MONEY, 5, 1016, 1017},
        {IDC_TMG_FOREST, 6, 1137, 1027},
        {IDC_TMG_NIGHT, 9, 1132, 1032},
        {IDC_TMG_DARK, 100, 1031, 1033},
        {IDC_TMG_NONE, 0, 1008, 1009},
    }};
    return buttons;
}

// An unknown theme number falls back to the dark button, which stands for theme 100, the same
// value RestoreDefaults and OnKillActive fall back to.
UINT TmThemeRadio(int theme)
{
    for (const TmThemeButton& button : TmThemeButtons())
        if (button.Theme == theme)
            return button.Radio;
    return IDC_TMG_DARK;
}

IMPLEMENT_DYNAMIC(CTmGeneralPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTmGeneralPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TMG_ACTION_POPUP, IDC_TMG_NONE, &CTmGeneralPage::OnClicked)
END_MESSAGE_MAP()

CTmGeneralPage::CTmGeneralPage() : CPropertyPage(IDD) {}
CTmGeneralPage::~CTmGeneralPage() = default;

// Carries the check boxes only. Theme, startup tab, colours, sound files and font are moved by
// OnInitDialog, OnKillActive and the click handlers.
void CTmGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TMG_GRID_LINES, m_gridLines);
    DDX_Check(pDX, IDC_TMG_ABBREV_SIDE, m_abbrevSide);
    DDX_Check(pDX, IDC_TMG_ALWAYS_HILITE, m_alwaysHilite);
    DDX_Check(pDX, IDC_TMG_COLOR_BY_SIDE, m_colorBySide);
    DDX_Check(pDX, IDC_TMG_COLOR_PARTIAL, m_colorPartial);
    DDX_Check(pDX, IDC_TMG_ORANGE_CXL, m_orangeCxl);
    DDX_Check(pDX, IDC_TMG_SAVE_SORT, m_saveSort);
    DDX_Check(pDX, IDC_TMG_LIVE_SORT, m_liveSort);
    DDX_Check(pDX, IDC_TMG_RESTORE_FILTER, m_restoreFilter);
    DDX_Check(pDX, IDC_TMG_SAME_EXP_FILE, m_sameExpFile);
    DDX_Check(pDX, IDC_TMG_ACTION_POPUP, m_actionPopup);
    DDX_Check(pDX, IDC_TMG_TRADE_POPUP, m_tradePopup);
    DDX_Check(pDX, IDC_TMG_TRADE_BEEP, m_tradeBeep);
    DDX_Check(pDX, IDC_TMG_TRADE_SOUND, m_tradeSound);
}

BOOL CTmGeneralPage::OnInitDialog()
{
    // The base call sets the check boxes from the members through DoDataExchange; the Enable calls
    // further down read those boxes and so must come later.
    CPropertyPage::OnInitDialog();
    m_partialButton.SubclassDlgItem(IDC_TMG_PARTIAL_COLOR, this);
    m_cxlButton.SubclassDlgItem(IDC_TMG_CXL_COLOR, this);
    const CString defaultText = LoadResString(TxtDefault);
    for (auto [button, colour, fallback] : {std::tuple{&m_partialButton, m_partialColor, DefaultPartialColor},
                                            std::tuple{&m_cxlButton, m_cxlColor, DefaultCxlColor}}) {
        button->SetColor(colour);
        button->SetDefaultColor(fallback);
        button->SetDefaultText(defaultText);
    }

    // The position in the combo is the tab number, 0 to 4, so the texts must be added in tab order
    // and stay unsorted. A stored tab outside that range, such as 7, selects entry 0.
    m_startupCombo.SubclassDlgItem(IDC_TMG_STARTUP_TAB, this);
    m_startupCombo.ResetContent();
    for (UINT text : StartupTabTexts)
        m_startupCombo.AddString(LoadResString(text));
    m_startupCombo.AddString(PriorDateOrdersText);
    // The tab by its place in the list, whatever language the texts are in.
    m_startupCombo.SetCurSel(m_startupTab >= 1 && m_startupTab <= 4 ? m_startupTab : 0);

    // Runs on across both loops: theme button n uses samples 2n for the even colour and 2n + 1 for
    // the odd one.
    std::size_t sample = 0;
    for (const TmThemeButton& button : TmThemeButtons()) {
        const TmTheme colours = TmThemeColours(button.Theme);
        for (auto [id, colour] : {std::pair{button.Background, colours.Even}, std::pair{button.Alternate, colours.Odd}}) {
            CQelStatic& box = m_samples[sample++];
            box.SubclassDlgItem(static_cast<int>(id), this);
            box.SetBkgrndColor(colour);
            box.Invalidate();
        }
    }

    EnableSoundButtons();
    SetDlgItemText(IDC_TMG_FULL_NAME, qel::settings::FileNameOf(m_tradeWav));
    SetDlgItemText(IDC_TMG_PART_NAME, qel::settings::FileNameOf(m_partialTradeWav));
    SetDlgItemText(IDC_TMG_FONT_TEXT, FontText());
    CheckRadioButton(IDC_TMG_WHITE, IDC_TMG_NONE, static_cast<int>(TmThemeRadio(m_skinTheme)));
    EnableColourButtons();
    return TRUE;
}

CString CTmGeneralPage::FontText() const { return qel::settings::DescribeScreenFont(m_font.get()); }

// Asks the controls and not the members, which still hold the old state until the next
// UpdateData(TRUE).
void CTmGeneralPage::EnableColourButtons()
{
    Enable(*this, IDC_TMG_PARTIAL_COLOR, Checked(*this, IDC_TMG_COLOR_PARTIAL));
    Enable(*this, IDC_TMG_CXL_COLOR, Checked(*this, IDC_TMG_ORANGE_CXL));
}

void CTmGeneralPage::EnableSoundButtons()
{
    const bool sound = Checked(*this, IDC_TMG_TRADE_SOUND);
    for (UINT id : {IDC_TMG_FULL_FILE, IDC_TMG_PART_FILE, IDC_TMG_FULL_NAME, IDC_TMG_PART_NAME})
        Enable(*this, id, sound);
}

// The mapped range also covers controls that need no action at once, such as the theme buttons,
// which OnKillActive reads.
void CTmGeneralPage::OnClicked(UINT id)
{
    switch (id) {
    case IDC_TMG_COLOR_PARTIAL:
    case IDC_TMG_ORANGE_CXL: EnableColourButtons(); break;
    case IDC_TMG_TRADE_SOUND: EnableSoundButtons(); break;
    case IDC_TMG_FONT: ChooseFont(); break;
    case IDC_TMG_FULL_FILE: ChooseSound(false); break;
    case IDC_TMG_PART_FILE: ChooseSound(true); break;
    case IDC_TMG_DEFAULTS: RestoreDefaults(); break;
    default: break;
    }
}

void CTmGeneralPage::ChooseFont()
{
    LOGFONT font{};
    const CString text = qel::settings::RunPageFontDialog(*this, m_font.get(), font);
    if (text.IsEmpty())
        return;
    SetDlgItemText(IDC_TMG_FONT_TEXT, text);
    // Only a page that holds a font takes the choice.
    if (m_font == nullptr)
        return;
    // Made apart from m_font, so that a failed creation leaves the page with its previous font.
    auto chosen = std::make_unique<CFont>();
    if (chosen->CreateFontIndirect(&font))
        m_font = std::move(chosen);
}

// An empty path changes nothing. The member keeps the full path while the page shows just the file
// name.
void CTmGeneralPage::ChooseSound(bool partial)
{
    const CString path = qel::settings::ChooseSoundFile(this);
    if (path.IsEmpty())
        return;
    (partial ? m_partialTradeWav : m_tradeWav) = path;
    SetDlgItemText(partial ? IDC_TMG_PART_NAME : IDC_TMG_FULL_NAME, qel::settings::FileNameOf(path));
}

// Sets controls and members together. Setting a check box from code sends no click message, so
// OnClicked does not run and the dependent buttons have to be enabled or disabled here.
void CTmGeneralPage::RestoreDefaults()
{
    for (UINT id : ClearedChecks)
        CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
    CheckDlgButton(IDC_TMG_ACTION_POPUP, BST_CHECKED);
    m_tradeWav.Empty();
    m_partialTradeWav.Empty();
    SetDlgItemText(IDC_TMG_FULL_NAME, _T(""));
    SetDlgItemText(IDC_TMG_PART_NAME, _T(""));
    m_startupCombo.SetCurSel(0);
    // Comes after the check boxes are set, so that the flags take over the default state.
    UpdateData(TRUE);
    EnableSoundButtons();
    m_partialColor = DefaultPartialColor;
    m_cxlColor = DefaultCxlColor;
    // The buttons need the colour too, since OnKillActive reads it back from them.
    m_partialButton.SetColor(m_partialColor);
    m_cxlButton.SetColor(m_cxlColor);
    EnableColourButtons();
    // A copy, so that m_defaultFont remains for the next restore; without one the current font
    // stays.
    if (std::unique_ptr<CFont> copy = qel::settings::CopyFont(m_defaultFont.get()))
        m_font = std::move(copy);
    SetDlgItemText(IDC_TMG_FONT_TEXT, FontText());
    m_skinTheme = 100;
    CheckRadioButton(IDC_TMG_WHITE, IDC_TMG_NONE, IDC_TMG_DARK);
}

BOOL CTmGeneralPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Trade sounds need both files. The button passed on belongs to the first one missing: with a
    // full trade file but no partial one it is IDC_TMG_PART_FILE. Returning here leaves colours,
    // theme and startup tab as they were, though the check box flags have already been taken over.
    if (m_tradeSound && (m_tradeWav.IsEmpty() || m_partialTradeWav.IsEmpty()))
        return qel::settings::RefusePage(*this, LoadResString(TxtNoTradeSound), LoadResString(TxtCaption),
                                         m_tradeWav.IsEmpty() ? IDC_TMG_FULL_FILE : IDC_TMG_PART_FILE);
    m_partialColor = m_partialButton.GetColor();
    m_cxlColor = m_cxlButton.GetColor();
    // Stays 100 if no theme button is checked.
    m_skinTheme = 100;
    for (const TmThemeButton& button : TmThemeButtons())
        if (Checked(*this, button.Radio))
            m_skinTheme = button.Theme;
    // By index: the texts follow the language module, the order does not.
    const int selected = m_startupCombo.GetCurSel();
    // No selection gives -1 and ends as tab 0.
    m_startupTab = selected >= 1 && selected <= 4 ? selected : 0;
    return CPropertyPage::OnKillActive();
}
