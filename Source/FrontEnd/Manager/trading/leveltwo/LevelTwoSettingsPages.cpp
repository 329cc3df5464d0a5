/*
 * Runs the settings pages of a level-two window, plus an order-entry defaults dialog that only
 * configures its base class. Each page keeps its settings in member fields: these have to be
 * filled before the page window is created, OnInitDialog turns them into control states, and
 * OnKillActive turns the controls back into fields. Between those two points an idle message
 * drives the enabling of dependent controls, and on the general page it also copies button colours
 * into the stored settings. The general page reads the column layout from the view but puts its
 * result in its own column records, not in the view.
 */
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"

#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QEL_USE_RESOURCES(LevelTwoSettings);

namespace {

// String ids for LoadResString. TxtAll fills an entry in both the highlight combo and the
// entire-book combo, so a change to that string shows on both pages.
enum : UINT {
    TxtDefault = 2600, TxtUseGlobal = 3485, TxtAll = 3486, TxtNone = 2681, TxtSingleButton = 3487,
    TxtNoHighlight = 3498, TxtGeneralCaption = 3499, TxtTopOnly = 3500, TxtImage = 3501, TxtSolid = 3502,
    TxtNoFilter = 3503, TxtSheetCaption = 3504, TxtTime = 2679, TxtSize = 2609, TxtImages = 3497,
};

using qel::levelthemes::NoSet;

CString ComboText(const CComboBox& box) { return qel::settings::ComboText(box); }

// Selects the entry of exactly `text`; none when the list lacks it.
void SelectText(CComboBox& box, const CString& text)
{
    // A combo without a window is left alone, so the call is harmless before the control is
    // attached.
    if (box.GetSafeHwnd() != nullptr)
        qel::settings::SelectExact(box, text);
}

// Empties the box before adding, so the entries end up being just `texts`; an empty list simply
// clears it, which InitControls uses for the precision combo. Clearing also drops the selection,
// so callers select again afterwards.
void FillTexts(CComboBox& box, std::initializer_list<UINT> texts)
{
    box.ResetContent();
    for (UINT text : texts)
        box.AddString(LoadResString(text));
}

} // namespace

// ------------------------------------------------------------ General page

IMPLEMENT_DYNAMIC(CL2GeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CL2GeneralPg, CPropertyPage)
    ON_CONTROL(CBN_SELCHANGE, CL2GeneralPg::ThemeId, &CL2GeneralPg::OnThemeChanged)
    ON_UPDATE_COMMAND_UI_RANGE(1980, 1985, &CL2GeneralPg::OnUpdateColourButtons)
    ON_UPDATE_COMMAND_UI(CL2GeneralPg::TextId, &CL2GeneralPg::OnUpdateColourButtons)
    ON_CONTROL(CLBN_CHKCHANGE, CL2GeneralPg::BidListId, &CL2GeneralPg::OnColumnCheckChanged)
    ON_CONTROL(CLBN_CHKCHANGE, CL2GeneralPg::AskListId, &CL2GeneralPg::OnColumnCheckChanged)
    ON_CONTROL(BN_CLICKED, CL2GeneralPg::FontId, &CL2GeneralPg::OnFont)
    ON_CONTROL(BN_CLICKED, CL2GeneralPg::RestoreDefaultsId, &CL2GeneralPg::OnRestoreDefaults)
    ON_MESSAGE(WM_KICKIDLE, &CL2GeneralPg::OnKickIdle)
END_MESSAGE_MAP()

CL2GeneralPg::CL2GeneralPg(CLevelTwoView* view) : CPropertyPage(IDD), View(view) {}

CL2GeneralPg::~CL2GeneralPg() = default;

// The index order is shared with LevelIds and with the colour sets used in OnRestoreDefaults: the
// six level buttons first, the text button last. An index outside the set gives null, which the
// loops in this class avoid by staying below SetSize.
CColourButton* CL2GeneralPg::ThemeButton(int i)
{
    CColourButton* buttons[CLevelTwoTheme::SetSize] = {&Level1Button, &Level2Button, &Level3Button, &Level4Button,
                                                       &Level5Button, &Level6Button, &TextButton};
    return i >= 0 && i < CLevelTwoTheme::SetSize ? buttons[i] : nullptr;
}

std::unique_ptr<CFont> CL2GeneralPg::CopyFont(CFont* font) { return qel::settings::CopyFont(font); }

// Titles are looked up by column kind, not by position, so they stay right when the user has
// reordered the columns. An unknown kind gets an empty title.
CString CL2GeneralPg::ColumnTitle(int kind)
{
    switch (kind) {
    case CLevelTwoView::KindMaker: return LoadResString(IDS_L2_MAKER);
    case CLevelTwoView::KindImage: return LoadResString(TxtImages);
    case CLevelTwoView::KindPrice: return LoadResString(IDS_L2_PRICE);
    case CLevelTwoView::KindSize: return LoadResString(IDS_L2_SIZE);
    case CLevelTwoView::KindTime: return LoadResString(IDS_L2_TIME);
    case CLevelTwoView::KindBroker: return LoadResString(IDS_L2_BROKER_NAME);
    default: return CString();
    }
}

void CL2GeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The controls are attached before anything below reads or writes them; the combo transfers at
    // the end need live windows.
    DDX_Control(pDX, BidListId, BidColumnList);
    DDX_Control(pDX, AskListId, AskColumnList);
    DDX_Control(pDX, ThemeId, ThemeCombo);
    DDX_Control(pDX, PrecisionId, PrecisionCombo);
    DDX_Control(pDX, HighlightId, HighlightCombo);
    // Covers only the level buttons; the text button, last in ThemeButton's order, is attached
    // separately below.
    for (int i = 0; i < CLevelTwoTheme::Levels; ++i)
        DDX_Control(pDX, static_cast<int>(LevelIds[i]), *ThemeButton(i));
    DDX_Control(pDX, TextId, TextButton);
    DDX_Control(pDX, GridId, GridButton);
    DDX_Check(pDX, AskPriceId, AskPriceCheck);
    DDX_Check(pDX, AskSizeId, AskSizeCheck);
    DDX_Check(pDX, BidPriceId, BidPriceCheck);
    DDX_Check(pDX, BidSizeId, BidSizeCheck);
    DDX_Check(pDX, LastPriceId, LastPriceCheck);
    DDX_Check(pDX, GridLinesId, GridLinesCheck);
    DDX_Check(pDX, FlipColorsId, FlipColorsCheck);
    // Theme and precision travel as entry text, the highlight choice as a position. With nothing
    // selected the position is -1, which OnKillActive refuses.
    if (pDX->m_bSaveAndValidate) {
        ThemeName = ComboText(ThemeCombo);
        PrecisionText = ComboText(PrecisionCombo);
        HighlightIndex = HighlightCombo.GetCurSel();
    } else {
        SelectText(ThemeCombo, ThemeName);
        SelectText(PrecisionCombo, PrecisionText);
        HighlightCombo.SetCurSel(HighlightIndex);
    }
}

BOOL CL2GeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitControls();
    return TRUE;
}

// Fills the lists and then selects from the fields. Every combo must have its selection before
// OnThemeChanged runs, because that call reads all controls back into the fields and would
// overwrite them with empty choices.
void CL2GeneralPg::InitControls()
{
    for (CDragCheckListBox* list : {&BidColumnList, &AskColumnList})
        list->SetCheckStyle(BS_AUTOCHECKBOX);
    FillTexts(PrecisionCombo, {});
    for (const wchar_t* places : {L"2", L"3", L"4", L"5", L"6"})
        PrecisionCombo.AddString(places);
    PrecisionCombo.AddString(LoadResString(TxtUseGlobal));
    // A stored precision that is empty or not in the list falls back to the "use global" entry, so
    // the combo always has a selection to read back.
    if (PrecisionText.IsEmpty() || PrecisionCombo.FindStringExact(-1, PrecisionText) < 0)
        PrecisionText = LoadResString(TxtUseGlobal);
    SelectText(PrecisionCombo, PrecisionText);
    FillTexts(HighlightCombo, {TxtAll, TxtNone, TxtSingleButton});
    // The setting counts from 1 and the combo from 0: ButtonHilite 3 selects entry 2, the
    // single-button choice. A ButtonHilite of 0 gives -1 and leaves the combo without a selection.
    HighlightIndex = ButtonHilite - 1;
    HighlightCombo.SetCurSel(HighlightIndex);
    ThemeCombo.ResetContent();
    for (const qel::levelthemes::CThemeEntry& entry : qel::levelthemes::Entries())
        ThemeCombo.AddString(LoadResString(entry.Text));
    // The theme is matched by name, so the order of the combo entries need not agree with
    // ThemeIndex; OnKillActive converts the name back to an index.
    ThemeName = qel::levelthemes::ThemeNameOfIndex(ThemeIndex);
    SelectText(ThemeCombo, ThemeName);
    const CString defaultText = LoadResString(TxtDefault);
    for (int i = 0; i < CLevelTwoTheme::SetSize; ++i)
        ThemeButton(i)->SetDefaultText(defaultText);
    GridButton.SetDefaultText(defaultText);
    OnThemeChanged();
    ShowFontLabel();
    FillColumnList(BidColumnList, true);
    FillColumnList(AskColumnList, false);
}

// Lists the columns in the order the grid shows them. The kind is stored as item data and so moves
// with the item when it is dragged; that is how later code recognises a column.
void CL2GeneralPg::FillColumnList(CDragCheckListBox& list, bool bid)
{
    list.ResetContent();
    if (View == nullptr)
        return;
    const CGridCtrl& grid = bid ? View->BidGrid : View->AskGrid;
    const CLevelTwoView::ColumnArray& columns = bid ? View->BidColumns : View->AskColumns;
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        const int kind = bid ? View->BidKindOfColumn(col) : View->AskKindOfColumn(col);
        // Kinds up to KindKey are not offered to the user. TakeColumnRecords adds the key column
        // back itself.
        if (kind <= CLevelTwoView::KindKey)
            continue;
        const int item = list.AddString(ColumnTitle(kind));
        list.SetItemData(item, static_cast<DWORD_PTR>(kind));
        // The view's saved width wins over the grid's own width, which serves only for columns
        // beyond the end of the saved array. A width of 0 means hidden and leaves the item
        // unchecked.
        const int width = col < columns.GetSize() ? columns[col].Width : grid.GetColumnWidth(col);
        list.SetCheck(item, width > 0 ? 1 : 0);
    }
}

// Builds the default list without looking at the view: every kind from KindMaker to KindBroker in
// numeric order, all checked but the broker name. A new kind placed between these two would appear
// here as well.
void CL2GeneralPg::FillDefaultColumns(CDragCheckListBox& list)
{
    list.ResetContent();
    for (int kind = CLevelTwoView::KindMaker; kind <= CLevelTwoView::KindBroker; ++kind) {
        const int item = list.AddString(ColumnTitle(kind));
        list.SetItemData(item, static_cast<DWORD_PTR>(kind));
        list.SetCheck(item, kind == CLevelTwoView::KindBroker ? 0 : 1);
    }
}

void CL2GeneralPg::OnThemeChanged()
{
    // Brings ThemeName up to the new choice first, since Select below works from it and
    // StoreButtonColours later files the button colours under that name.
    UpdateData(TRUE);
    // The grid colour is a single value outside the themes, so the button is reloaded from Colours
    // whichever theme is chosen.
    GridButton.SetColor(Colours.Grid);
    GridButton.SetDefaultColor(DefaultGrid);
    ThemeButtons.Select(ThemeName);
}

void CL2GeneralPg::OnUpdateColourButtons(CCmdUI* pCmdUI)
{
    // Reads the combo directly, because ThemeName changes only when the controls are exchanged.
    const bool neon = ComboText(ThemeCombo) == LoadResString(qel::levelthemes::Entries()[qel::levelthemes::NeonEntry].Text);
    pCmdUI->Enable(!neon);
    // Storing here means that colour picks are saved during idle updates, before a later theme
    // change loads other colours into the same buttons.
    StoreButtonColours();
}

// Files the button colours under ThemeName, so ThemeName must name the theme whose colours the
// buttons show. OnThemeChanged keeps to this by refreshing the name and the buttons together.
void CL2GeneralPg::StoreButtonColours()
{
    if (GridButton.GetSafeHwnd() != nullptr)
        Colours.Grid = GridButton.GetColor();
    ThemeButtons.Shown = ThemeName;
    ThemeButtons.Store();
}

LRESULT CL2GeneralPg::OnKickIdle(WPARAM, LPARAM)
{
    // Property pages get no automatic command updates, so the idle message has to trigger the
    // update handlers. FALSE leaves controls without a handler as they are instead of disabling
    // them.
    UpdateDialogControls(this, FALSE);
    return 0;
}

// Serves both lists. It finds the price item by its item data because dragging can put it in any
// row, and sets a cleared check again.
void CL2GeneralPg::OnColumnCheckChanged()
{
    // The price column cannot be hidden, from either list.
    for (CDragCheckListBox* list : {&BidColumnList, &AskColumnList})
        for (int item = 0; item < list->GetCount(); ++item)
            if (static_cast<int>(list->GetItemData(item)) == CLevelTwoView::KindPrice && list->GetCheck(item) == 0)
                list->SetCheck(item, 1);
}

CString CL2GeneralPg::FontText() const { return qel::settings::DescribeScreenFont(PageFont.get()); }

void CL2GeneralPg::ShowFontLabel() { qel::settings::ShowPageFont(*this, FontLabelId, PageFont.get()); }

void CL2GeneralPg::OnFont() { qel::settings::ChoosePageFont(*this, PageFont, FontLabelId); }

// Resets the page's fields and controls only; the column records and ButtonHilite follow when
// OnKillActive runs.
void CL2GeneralPg::OnRestoreDefaults()
{
    ThemeName = qel::levelthemes::ThemeNameOfIndex(4);
    PrecisionText = LoadResString(TxtUseGlobal);
    // Entry 2 is the single-button choice, which OnKillActive stores as ButtonHilite 3.
    HighlightIndex = 2;
    BidPriceCheck = TRUE;
    AskPriceCheck = AskSizeCheck = BidSizeCheck = LastPriceCheck = FALSE;
    GridLinesCheck = FlipColorsCheck = FALSE;
    // Pushes the fields set above into the controls. Selecting a combo entry from code sends no
    // change notification, so OnThemeChanged does not run and the colour buttons are loaded by
    // hand below.
    UpdateData(FALSE);
    Colours = CL2ColourBlock();
    for (int i = 0; i < CLevelTwoTheme::SetSize; ++i) {
        ThemeButton(i)->SetColor(CLevelTwoTheme::Custom[i]);
        ThemeButton(i)->SetDefaultColor(qel::levelthemes::ThemePreset(0)[i]);
    }
    GridButton.SetColor(DefaultGrid);
    // The page takes a copy, so DefaultFont stays available for another restore. If no copy can be
    // made, the current font is kept.
    if (DefaultFont != nullptr)
        if (std::unique_ptr<CFont> copy = CopyFont(DefaultFont.get()))
            PageFont = std::move(copy);
    ShowFontLabel();
    FillDefaultColumns(BidColumnList);
    FillDefaultColumns(AskColumnList);
}

// Turns a list into column records, one per item in list order, so dragging an item changes the
// place of its record. Earlier contents of `records` are discarded.
void CL2GeneralPg::TakeColumnRecords(const CDragCheckListBox& list, bool bid,
                                     CLevelTwoView::ColumnArray& records) const
{
    records.RemoveAll();
    for (int item = 0; item < list.GetCount(); ++item) {
        const int kind = static_cast<int>(list.GetItemData(item));
        int width = 0;
        if (list.GetCheck(item) != 0) {
            // A checked column starts from NewColumnWidth and takes the grid's width only if the
            // grid has that column at 1 or wider. A column now shown at 80 keeps 80; one hidden at
            // 0 and just checked gets NewColumnWidth; an unchecked one is recorded as 0.
            width = NewColumnWidth;
            if (View != nullptr) {
                const CGridCtrl& grid = bid ? View->BidGrid : View->AskGrid;
                const int col = bid ? View->BidColumnOfKind(kind) : View->AskColumnOfKind(kind);
                if (col >= 0 && col < grid.GetColumnCount() && grid.GetColumnWidth(col) >= 1)
                    width = grid.GetColumnWidth(col);
            }
        }
        CQelColumn column;
        column.Set(kind, width);
        records.Add(column);
    }
    // The key column is absent from the lists, so its record is added here, last and with width 0.
    CQelColumn key;
    key.Set(CLevelTwoView::KindKey, 0);
    records.Add(key);
}

BOOL CL2GeneralPg::OnKillActive()
{
    // The exchange must come first: the colour store, the theme lookup and the highlight test all
    // use the fields it fills.
    if (!UpdateData(TRUE))
        return FALSE;
    // The shown theme's buttons, however recently they changed.
    StoreButtonColours();
    ThemeIndex = qel::levelthemes::ThemeIndexOfName(ThemeName);
    if (HighlightIndex < 0)
        return qel::settings::RefusePage(*this, LoadResString(TxtNoHighlight), LoadResString(TxtGeneralCaption),
                                         HighlightId);
    // Reached only with a valid selection, so the result is 1 to 3. A refused page leaves
    // ButtonHilite and the column records as they were.
    ButtonHilite = HighlightIndex + 1;
    TakeColumnRecords(BidColumnList, true, BidColumnRecords);
    TakeColumnRecords(AskColumnList, false, AskColumnRecords);
    return CPropertyPage::OnKillActive();
}

// ----------------------------------------------------------- Level II page

IMPLEMENT_DYNAMIC(CL2LevelTwoPg, CPropertyPage)

const CL2LevelTwoPg::CColourSlot CL2LevelTwoPg::ColourSlots[8] = {
    {OrderBackId, &CL2LevelTwoPg::OrderBack, RGB(0, 128, 0)},
    {OrderTextId, &CL2LevelTwoPg::OrderText, RGB(255, 255, 255)},
    {SvrStpBackId, &CL2LevelTwoPg::SvrStpBack, RGB(0, 128, 0)},
    {SvrStpTextId, &CL2LevelTwoPg::SvrStpText, RGB(255, 255, 255)},
    {StpBackId, &CL2LevelTwoPg::StpBack, RGB(0, 128, 0)},
    {StpTextId, &CL2LevelTwoPg::StpText, RGB(255, 255, 255)},
    {SpecEcnBkId, &CL2LevelTwoPg::SpecEcnBk, RGB(0, 0, 255)},
    {SpecEcnTextId, &CL2LevelTwoPg::SpecEcnText, RGB(255, 255, 255)},
};

BEGIN_MESSAGE_MAP(CL2LevelTwoPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, CL2LevelTwoPg::MakersId, &CL2LevelTwoPg::OnMakers)
    ON_CONTROL(BN_CLICKED, CL2LevelTwoPg::MoreColorsId, &CL2LevelTwoPg::OnMoreColors)
    ON_CONTROL(BN_CLICKED, CL2LevelTwoPg::FiltersId, &CL2LevelTwoPg::OnFilters)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::MakersId, &CL2LevelTwoPg::OnUpdateSpecificMakers)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::SpecEcnBkId, &CL2LevelTwoPg::OnUpdateSpecificMakers)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::SpecEcnTextId, &CL2LevelTwoPg::OnUpdateSpecificMakers)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::MoreColorsId, &CL2LevelTwoPg::OnUpdateSpecificMakers)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::FiltersId, &CL2LevelTwoPg::OnUpdateFilters)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::DestStyleId, &CL2LevelTwoPg::OnUpdateDestStyle)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::HiliteOrdersId, &CL2LevelTwoPg::OnUpdateOrderChoices)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::DisplayOrderAcctId, &CL2LevelTwoPg::OnUpdateOrderChoices)
    ON_UPDATE_COMMAND_UI_RANGE(CL2LevelTwoPg::OrderBackId, CL2LevelTwoPg::StpTextId,
                               &CL2LevelTwoPg::OnUpdateOrderColours)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookArcaId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookAttnId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookNociId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookNyseId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookAmexId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::BookBatsId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::TotalViewId, &CL2LevelTwoPg::OnUpdateBooks)
    ON_UPDATE_COMMAND_UI(CL2LevelTwoPg::EntireBookId, &CL2LevelTwoPg::OnUpdateEntireBook)
    ON_MESSAGE(WM_KICKIDLE, &CL2LevelTwoPg::OnKickIdle)
END_MESSAGE_MAP()

CL2LevelTwoPg::CL2LevelTwoPg(CLevelTwoView* view) : CPropertyPage(IDD), View(view)
{
    // The table size is set while the maps are still empty, because a hash table cannot be resized
    // once it holds entries.
    SymbolMakers.InitHashTable(17);
    MakerColors.InitHashTable(17);
}

// The maps hold raw pointers to lists and colour pairs that the copy methods allocate with new, so
// the page has to release them itself.
CL2LevelTwoPg::~CL2LevelTwoPg()
{
    ClearSymbolMakers(SymbolMakers);
    ClearMakerColors(MakerColors);
}

void CL2LevelTwoPg::ClearSymbolMakers(SymbolMakerMap& map) { FreeSymbolMakers(map); }

void CL2LevelTwoPg::ClearMakerColors(MakerColorMap& map) { FreeMakerColors(map); }

// Makes a deep copy, so either map can later be cleared without touching the other's lists. `to`
// is emptied first, so the two arguments must be different maps.
void CL2LevelTwoPg::CopySymbolMakers(const SymbolMakerMap& from, SymbolMakerMap& to)
{
    ClearSymbolMakers(to);
    for (POSITION pos = from.GetStartPosition(); pos != nullptr;) {
        CString symbol;
        CStringList* makers = nullptr;
        from.GetNextAssoc(pos, symbol, makers);
        // Each symbol gets its own list even when the source pointer is null; the entry is then an
        // empty list, never a null pointer.
        auto* copy = new CStringList(10);
        if (makers != nullptr)
            copy->AddTail(makers);
        to.SetAt(symbol, copy);
    }
}

// Copies each colour pair into new storage, under the same rule as CopySymbolMakers: `from` and
// `to` must differ. A null source pair becomes a zero-initialised one.
void CL2LevelTwoPg::CopyMakerColors(const MakerColorMap& from, MakerColorMap& to)
{
    ClearMakerColors(to);
    for (POSITION pos = from.GetStartPosition(); pos != nullptr;) {
        CString maker;
        COLORPAIR* pair = nullptr;
        from.GetNextAssoc(pos, maker, pair);
        to.SetAt(maker, new COLORPAIR(pair != nullptr ? *pair : COLORPAIR{}));
    }
}

// Asks the control itself, not the bound field, so that update handlers react to a click at once;
// the fields change only on a data exchange.
bool CL2LevelTwoPg::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// Relies on m_buttons and ColourSlots sharing one index. An id that is not in the table gives
// null.
CColourButton* CL2LevelTwoPg::Button(UINT id)
{
    for (int i = 0; i < 8; ++i)
        if (ColourSlots[i].Id == id)
            return &m_buttons[i];
    return nullptr;
}

void CL2LevelTwoPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, ShowLevel2Id, ShowLevel2);
    DDX_Check(pDX, ShowSecondsId, ShowSeconds);
    DDX_Check(pDX, FilterOddLotId, FilterOddLot);
    DDX_Check(pDX, AutosizeColsId, AutosizeCols);
    DDX_Check(pDX, IncludeOrdersId, IncludeOrders);
    DDX_Check(pDX, DisplayOrderAcctId, DisplayOrderAcct);
    DDX_Check(pDX, HiliteOrdersId, HiliteOrders);
    DDX_CBIndex(pDX, SecondSortId, SecondSort);
    DDX_Check(pDX, BookFiltersId, BookFilters);
    // The order must match BookIds, since the loop pairs the two by index; a mismatch would tie a
    // check box to another book's setting.
    BOOL* books[7] = {&BookArca, &BookAttn, &BookNoci, &BookNyse, &BookAmex, &BookBats, &TotalView};
    for (int i = 0; i < 7; ++i)
        DDX_Check(pDX, static_cast<int>(BookIds[i]), *books[i]);
    DDX_CBIndex(pDX, EntireBookId, EntireBook);
    DDX_Check(pDX, HiliteDestId, HiliteDest);
    DDX_CBIndex(pDX, DestStyleId, DestStyle);
    DDX_Check(pDX, HiliteSpecEcnId, HiliteSpecEcn);
    DDX_Check(pDX, SelectEcnsId, SelectEcns);
    DDX_Text(pDX, FilterNameId, Filter);
}

BOOL CL2LevelTwoPg::OnInitDialog()
{
    // Splits EcnHilite into a check box and a style: 1 gives checked with style 0, 2 gives checked
    // with style 1, and other values give unchecked with style 1. This must precede the base call,
    // whose data exchange writes both fields to the controls.
    HiliteDest = EcnHilite == 1 || EcnHilite == 2 ? TRUE : FALSE;
    DestStyle = EcnHilite == 1 ? 0 : 1;
    CPropertyPage::OnInitDialog();
    // Own orders are never rows of this window's book: both stay off.
    IncludeOrders = HiliteOrders = FALSE;
    // The base call has already shown the old field values, so the boxes are cleared directly as
    // well.
    CheckDlgButton(IncludeOrdersId, BST_UNCHECKED);
    CheckDlgButton(HiliteOrdersId, BST_UNCHECKED);
    // With this box unchecked and disabled, OnUpdateOrderChoices and OnUpdateOrderColours keep the
    // controls that depend on it disabled too.
    if (CWnd* include = GetDlgItem(IncludeOrdersId))
        include->EnableWindow(FALSE);
    const CString defaultText = LoadResString(TxtDefault);
    for (int i = 0; i < 8; ++i) {
        CColourButton& button = m_buttons[i];
        // A button is attached only once; one that already has a window just gets its colours
        // again.
        if (button.GetSafeHwnd() == nullptr)
            button.SubclassDlgItem(ColourSlots[i].Id, this);
        button.SetColor(this->*ColourSlots[i].Colour);
        button.SetDefaultColor(ColourSlots[i].Default);
        button.SetDefaultText(defaultText);
    }
    if (auto* entire = static_cast<CComboBox*>(GetDlgItem(EntireBookId))) {
        // The entry position is the stored value: 0 for top only, 1 for all. Refilling drops the
        // selection made by the base call's data exchange, so it is set again here and for the two
        // combos below.
        FillTexts(*entire, {TxtTopOnly, TxtAll});
        entire->SetCurSel(EntireBook);
    }
    if (auto* sort = static_cast<CComboBox*>(GetDlgItem(SecondSortId))) {
        // SecondSort is 0 for time and 1 for size.
        FillTexts(*sort, {TxtTime, TxtSize});
        sort->SetCurSel(SecondSort);
    }
    if (auto* style = static_cast<CComboBox*>(GetDlgItem(DestStyleId))) {
        // DestStyle is 0 for solid and 1 for image, which OnKillActive stores as EcnHilite 1 and
        // 2.
        FillTexts(*style, {TxtSolid, TxtImage});
        style->SetCurSel(DestStyle);
    }
    CheckDlgButton(HiliteDestId, HiliteDest ? BST_CHECKED : BST_UNCHECKED);
    // Sets the enabled states now, so that dependent controls do not wait for the first idle
    // message.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

LRESULT CL2LevelTwoPg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CL2LevelTwoPg::OnUpdateSpecificMakers(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(HiliteSpecEcnId)); }

void CL2LevelTwoPg::OnUpdateFilters(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(SelectEcnsId)); }

void CL2LevelTwoPg::OnUpdateDestStyle(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(HiliteDestId)); }

void CL2LevelTwoPg::OnUpdateOrderChoices(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(IncludeOrdersId)); }

// Needs both boxes: the order colours matter only when orders are included and also highlighted.
void CL2LevelTwoPg::OnUpdateOrderColours(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Checked(IncludeOrdersId) && Checked(HiliteOrdersId));
}

void CL2LevelTwoPg::OnUpdateBooks(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(BookFiltersId)); }

// The entire-book choice needs the book filter box and at least one checked book; with all books
// cleared it is disabled even while filtering is on.
void CL2LevelTwoPg::OnUpdateEntireBook(CCmdUI* pCmdUI)
{
    const bool anyBook = std::any_of(std::begin(BookIds), std::end(BookIds), [this](UINT id) { return Checked(id); });
    pCmdUI->Enable(anyBook && Checked(BookFiltersId));
}

BOOL CL2LevelTwoPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The colour buttons take no part in DoDataExchange, so their colours are collected here. A
    // button that was never attached leaves its field unchanged.
    for (int i = 0; i < 8; ++i)
        if (m_buttons[i].GetSafeHwnd() != nullptr)
            this->*ColourSlots[i].Colour = m_buttons[i].GetColor();
    // Joins the two controls again, reversing OnInitDialog: checked with style 1 gives 2,
    // unchecked gives 0 whatever the style.
    EcnHilite = HiliteDest ? DestStyle + 1 : 0;
    // Filtering by name needs a name, so the page is refused at the filter button when the box is
    // checked but Filter is empty.
    if (SelectEcns && Filter.IsEmpty())
        return qel::settings::RefusePage(*this, LoadResString(TxtNoFilter), LoadResString(TxtSheetCaption), FiltersId);
    return CPropertyPage::OnKillActive();
}

// ----------------------------------------------- order entry defaults dialog

CL2OeSettingsDlg::CL2OeSettingsDlg(CGlobal* global)
    : COeSettingsDlg(CShape{IDD, CaptionText, PriceCheckId}, global, nullptr)
{
}
