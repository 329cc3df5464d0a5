/*
 * Runs the property pages on which a user sets up the two position windows, and carries the chosen
 * font and column visibility into a window's lists. A page starts from public members its owner
 * has filled: OnInitDialog fills the combos and the check list, then the base class exchange puts
 * the members on screen. While the page is open, colours and column checks live in the controls,
 * and OnKillActive reads them back into the members. The Miscellaneous pages also refuse to be
 * left while a switched-on choice has no selection. TakeChosenFont and ApplyColumnFlags read those
 * members, so they belong after OnKillActive.
 */
#include "FrontEnd/Manager/trading/listkit/PsSettingsPages.h"

#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/trading/listkit/ListSchemes.h"
#include "FrontEnd/Manager/trading/listkit/PsTotalColsDlg.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>
#include <initializer_list>

QEL_USE_RESOURCES(PsSettingsPages);

using namespace qel::listschemes;

namespace qel::possettings {

namespace {
// The cast is unchecked, so the id must name a combo box. The result is null when the page has no
// such control, and callers test for that.
CComboBox* Combo(CWnd& page, UINT id) { return static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

// Reads the control itself and not the bound member, which lags behind until the next
// UpdateData(TRUE).
bool Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
} // namespace

// Called at page start, after a reset and on a click of the check box. Clearing the box disables
// the controls but leaves the combo's selection, so ticking it again brings back the earlier
// choice.
void EnableByCheck(CWnd& page, UINT check, UINT combo, int pick, std::initializer_list<UINT> others)
{
    const bool on = Checked(page, check);
    if (CWnd* box = page.GetDlgItem(static_cast<int>(combo)))
        box->EnableWindow(on);
    for (UINT other : others)
        if (CWnd* control = page.GetDlgItem(static_cast<int>(other)))
            control->EnableWindow(on);
    // The pick fills a gap and does not replace a choice: with pick 4, a combo at -1 moves to
    // index 4, while one at 2 stays at 2.
    if (on)
        if (CComboBox* box = Combo(page, combo); box != nullptr && box->GetCurSel() < 0)
            box->SetCurSel(pick);
}

namespace {
// A hidden column has width 0 and its former width is not kept, so a column shown again needs this
// starting width.
constexpr int NewColumnWidth = 70;
} // namespace

bool TakeChosenFont(const CPsGeneralPg& page, std::unique_ptr<CFont>& viewFont, CQelHeaderCtrl& header, CListCtrl& list,
                    CDC& memDC)
{
    // Both sides are tested before anything changes, so a false return leaves the view's font,
    // header, list and surface as they were.
    LOGFONT face{};
    if (page.m_font == nullptr || page.m_font->GetSafeHandle() == nullptr || viewFont == nullptr
        || !page.m_font->GetLogFont(&face))
        return false;
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&face);
    header.DeleteFont();
    list.SetFont(font.get(), TRUE);
    if (memDC.GetSafeHdc() != nullptr)
        memDC.SelectObject(font.get());
    // This comes last because the assignment destroys the old CFont. The list, and the memory
    // surface if it has a handle, must already use the new font by then, or they would be left
    // with a deleted one.
    viewFont = std::move(font);
    return true;
}

// Works from the widths the list has now. A flagged column at 55 stays 55, a flagged one at 0
// becomes 70, and a cleared one at 55 becomes 0.
void ApplyColumnFlags(const CPsGeneralPg& page, CListCtrl& list, CListCtrl* totals)
{
    for (int position = page.FirstColumn(); position <= page.LastColumn(); ++position) {
        // A position past the end of the flags counts as cleared, so the flags must be filled
        // before this runs or the page's columns are hidden.
        const bool shown = position < static_cast<int>(page.m_columnFlags.size()) && page.m_columnFlags[position] != 0;
        const int width = list.GetColumnWidth(position);
        int next = width;
        if (!shown)
            next = 0;
        else if (width <= 0)
            next = NewColumnWidth;
        // An unchanged width is skipped for both lists; the totals list is written only where the
        // main list changes.
        if (next == width)
            continue;
        list.SetColumnWidth(position, next);
        if (totals != nullptr && totals->GetSafeHwnd() != nullptr)
            totals->SetColumnWidth(position, next);
    }
}

} // namespace qel::possettings

namespace {

using namespace qel::possettings;

// The order of the ids matters: the pages store these choices as combo indexes, so moving an id
// changes what an already stored number selects. The reset keeps a second call from doubling the
// entries.
void Fill(CWnd& page, UINT id, std::initializer_list<UINT> texts)
{
    if (CComboBox* combo = Combo(page, id)) {
        combo->ResetContent();
        for (UINT text : texts)
            combo->AddString(LoadResString(text));
    }
}

void FillIntervals(CWnd& page, UINT id) { Fill(page, id, {6483, 6484, 6485, 6486, 6487, 6488}); }

void FillTotalPositions(CWnd& page, UINT id) { Fill(page, id, {6349, 6350}); }

// The double-click actions; "Open List OE" only with the switch.
void FillDoubleClick(CWnd& page, UINT id, bool listOe)
{
    // Ten entries give indexes 0 to 9, so the optional one added below gets index 10, which
    // CPsMiscPg::OnUpdateColumnSide tests for.
    Fill(page, id, {2681, 6489, 6253, 6254, 6490, 6491, 6492, 6493, 7388, 6494});
    if (listOe)
        if (CComboBox* combo = Combo(page, id))
            combo->AddString(LoadResString(6495));
}

// The leaving checks both Miscellaneous pages share: the first that fails
// shows its message and keeps the page.
struct CChoiceCheck {
    bool failed;
    UINT text;
    UINT focus;
};
// The checks run in the order the caller lists them, so with two failures the user sees the first
// one's message. Texts are loaded only for the check that fails. The result is meant to be
// returned from OnKillActive.
BOOL PassChoiceChecks(CWnd& page, std::initializer_list<CChoiceCheck> checks)
{
    for (const CChoiceCheck& check : checks)
        if (check.failed)
            return qel::settings::RefusePage(page, LoadResString(check.text), LoadResString(CaptionText), check.focus);
    return TRUE;
}

} // namespace

// ------------------------------------------------------------ CPsGeneralPg
IMPLEMENT_DYNAMIC(CPsGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CPsGeneralPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1041, 1153, &CPsGeneralPg::OnClicked)
    ON_CONTROL(CBN_SELCHANGE, SchemeId, &CPsGeneralPg::OnSchemeChange)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CPsGeneralPg::OnColourChosen)
END_MESSAGE_MAP()

CPsGeneralPg::CPsGeneralPg() : CPsGeneralPg(IDD) {}

// Gives the colours a usable start from the second scheme in the table, so buttons built in
// OnInitDialog have values even if the owner sets none.
CPsGeneralPg::CPsGeneralPg(UINT idd) : CPropertyPage(idd)
{
    const auto& dark = Schemes()[1].colours;
    std::copy(std::begin(dark), std::end(dark), m_colours.begin());
}

CPsGeneralPg::~CPsGeneralPg() = default;

// The table covers indexes 0 to 8, so AccountRow (9) and Subtotal (10) give 0 here, which means no
// button. The global page overrides this for its own rows.
UINT CPsGeneralPg::ColourButtonId(int colour) const
{
    static constexpr UINT ids[] = {1024, 1025, 1060, 1003, 1004, 1005, 1657, 1438, 1658};
    return colour >= 0 && colour < static_cast<int>(std::size(ids)) ? ids[colour] : 0;
}

// Null before OnInitDialog has built the buttons, for an index out of range, and for a colour this
// page has no button for. Callers must test the result.
CColourButton* CPsGeneralPg::Button(int colour) const
{
    return colour >= 0 && colour < static_cast<int>(m_buttons.size()) ? m_buttons[colour].get() : nullptr;
}

void CPsGeneralPg::TakeColumnsFromList()
{
    // One entry more than the last position lets a list position serve directly as the index: 91
    // entries for positions up to 90, 19 for the global page's 18. Entry 0 stays 0 because the
    // loop starts at FirstColumn().
    m_columnFlags.assign(static_cast<std::size_t>(LastColumn()) + 1, 0);
    if (m_list == nullptr || m_list->GetSafeHwnd() == nullptr)
        return;
    for (int position = FirstColumn(); position <= LastColumn(); ++position)
        m_columnFlags[position] = m_list->GetColumnWidth(position) > 0 ? 1 : 0;
}

void CPsGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    // Only the grid lines and the scheme name are exchanged here. Colours, column checks and the
    // font go through OnInitDialog, OnKillActive and the font button instead.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, GridLinesId, m_gridLines);
    DDX_CBStringExact(pDX, SchemeId, m_scheme);
}

BOOL CPsGeneralPg::OnInitDialog()
{
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_columns.SetCheckStyle(BS_AUTOCHECKBOX);
    m_buttons.clear();
    for (int colour = 0; colour < ColourSlots; ++colour) {
        const UINT id = ColourButtonId(colour);
        if (id == 0 || GetDlgItem(static_cast<int>(id)) == nullptr) {
            // The null entry keeps the vector in step with the Colour values; without it, later
            // buttons would be found under the wrong index.
            m_buttons.push_back(nullptr);
            continue;
        }
        auto button = std::make_unique<CColourButton>();
        button->SubclassDlgItem(id, this);
        button->SetColor(m_colours[colour]);
        button->SetDefaultColor(m_colours[colour]);
        button->SetDefaultText(LoadResString(2600));
        button->Invalidate();
        m_buttons.push_back(std::move(button));
    }
    // A vector of the right size is taken as the owner's choice and left alone. Any other size is
    // rebuilt, since the loop below indexes it up to LastColumn().
    if (m_columnFlags.size() != static_cast<std::size_t>(LastColumn()) + 1)
        TakeColumnsFromList();
    for (int position = FirstColumn(); position <= LastColumn(); ++position) {
        TCHAR title[160] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = 160;
        // A column whose title can't be read still gets a row with no text. OnKillActive turns row
        // numbers back into positions, so a skipped row would shift the flags after it.
        if (m_list == nullptr || m_list->GetSafeHwnd() == nullptr || !m_list->GetColumn(position, &column))
            title[0] = 0;
        const int item = m_columns.AddString(title);
        m_columns.SetCheck(item, m_columnFlags[position] != 0 ? 1 : 0);
    }
    if (m_schemes.SubclassDlgItem(SchemeId, this))
        for (const CScheme& scheme : Schemes())
            m_schemes.AddString(LoadResString(scheme.name));
    // The name must be set and the combo filled before the base call, whose data exchange looks up
    // m_scheme among the entries.
    m_scheme = SchemeName(m_skinTheme);
    CPropertyPage::OnInitDialog();
    ShowFont();
    return TRUE;
}

CString CPsGeneralPg::FontText() const { return qel::settings::DescribeScreenFont(m_font.get()); }

void CPsGeneralPg::ShowFont() { SetDlgItemText(FontTextId, FontText()); }

// Changes the colour members and the buttons but not m_scheme or m_skinTheme; those follow from
// the combo's text in OnKillActive.
void CPsGeneralPg::ApplyScheme(const CString& name)
{
    const CScheme* chosen = &SchemeOfName(name); // "Dark" for an unknown name
    if (chosen->number == CustomNumber)
        return; // "Custom" keeps the colours
    for (int colour = 0; colour < ColourSlots; ++colour) {
        m_colours[colour] = chosen->colours[colour];
        if (CColourButton* button = Button(colour)) {
            button->SetColor(m_colours[colour]);
            // Where the page answers false, the button's default stays the colour it had when the
            // page opened.
            if (SchemeSetsDefaultColours())
                button->SetDefaultColor(m_colours[colour]);
            button->Invalidate();
        }
    }
}

void CPsGeneralPg::OnSchemeChange()
{
    CString text;
    // The text comes from the selected list entry because m_scheme still holds the name from the
    // last exchange.
    if (m_schemes.GetSafeHwnd() != nullptr && m_schemes.GetCurSel() >= 0)
        m_schemes.GetLBText(m_schemes.GetCurSel(), text);
    ApplyScheme(text);
}

// A hand-picked colour no longer matches a named scheme, so the combo moves to "Custom". Selecting
// by program sends no CBN_SELCHANGE, so OnSchemeChange does not run and the new colour stays in
// its button.
LRESULT CPsGeneralPg::OnColourChosen(WPARAM, LPARAM)
{
    if (m_schemes.GetSafeHwnd() != nullptr)
        m_schemes.SelectString(-1, LoadResString(CustomName));
    return 0;
}

void CPsGeneralPg::CheckDefaultColumns()
{
    // "Sym", "Acct", "Qty Bot", "Qty Sld", "Pos", "$Unreal", "$Real", "Exes".
    for (int i = 0; i < m_columns.GetCount(); ++i)
        m_columns.SetCheck(i, i < 8 ? 1 : 0);
}

void CGlobalPsGeneralPg::CheckDefaultColumns() { m_columns.CheckAll(1); }

void CPsGeneralPg::RestoreDefaults()
{
    m_scheme = LoadResString(DarkName);
    m_gridLines = DefaultGridLines() ? TRUE : FALSE;
    // Writing without reading first loses nothing, because the exchange covers just the two
    // members set above.
    UpdateData(FALSE);
    // Called directly because the exchange moves the combo without a selection message. It must
    // follow the new m_scheme.
    ApplyScheme(m_scheme);
    if (m_defaultFont != nullptr && m_defaultFont->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        m_defaultFont->GetLogFont(&font);
        // A new font is built from the description, so m_defaultFont stays owned here and can
        // serve the next reset. Without a default font the chosen one is kept.
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
    }
    ShowFont();
    CheckDefaultColumns();
}

// The message map sends a whole id range here, which also takes in controls such as the grid lines
// box (1064). Those fall to the default case and are read at the next exchange.
void CPsGeneralPg::OnClicked(UINT id)
{
    switch (id) {
    case SelectAllId:
    case ClearAllId: m_columns.CheckAll(id == SelectAllId ? 1 : 0); break;
    case DefaultsId: RestoreDefaults(); break;
    case FontId: {
        LOGFONT font{};
        if (m_font != nullptr && m_font->GetSafeHandle() != nullptr)
            m_font->GetLogFont(&font);
        CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST, nullptr,
                           this);
        const INT_PTR answer = FontDialogRunner ? FontDialogRunner(dialog) : qel::settings::PageFontDialogRunner()(dialog);
        if (answer != IDOK)
            break;
        // Reached only on OK, so a cancelled dialog leaves both the font and its description
        // unchanged.
        dialog.GetCurrentFont(&font);
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&font);
        // GetSize counts in tenths of a point, so 90 is shown as 9.
        SetDlgItemText(FontTextId,
                       CMgrGeneralPg::DescribeFont(dialog.GetFaceName(), dialog.GetSize() / 10, font.lfWeight, font.lfItalic));
        break;
    }
    default: break;
    }
}

// Moves what the controls hold into the members the owner reads. A failed exchange keeps the page
// open before the colours and flags are touched.
BOOL CPsGeneralPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    for (int colour = 0; colour < ColourSlots; ++colour)
        if (CColourButton* button = Button(colour))
            m_colours[colour] = button->GetColor();
    // The stored theme is a number, so the name is turned back here, the reverse of SchemeName in
    // OnInitDialog.
    m_skinTheme = SchemeNumber(m_scheme);
    m_columnFlags.assign(static_cast<std::size_t>(LastColumn()) + 1, 0);
    // Row 0 is list position FirstColumn(), so on the global page row 17 sets entry 18. The second
    // bound keeps extra rows from writing past the vector.
    for (int i = 0; i < m_columns.GetCount() && i + FirstColumn() <= LastColumn(); ++i)
        m_columnFlags[static_cast<std::size_t>(i + FirstColumn())] = m_columns.GetCheck(i) == 1 ? 1 : 0;
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------ CGlobalPsGeneralPg
IMPLEMENT_DYNAMIC(CGlobalPsGeneralPg, CPsGeneralPg)

CGlobalPsGeneralPg::CGlobalPsGeneralPg() : CPsGeneralPg(IDD) {}

// Control 1658, which is the totals row's button on the base page, serves the account row here.
// TotalsRow must therefore give 0, or two colours would claim one control.
UINT CGlobalPsGeneralPg::ColourButtonId(int colour) const
{
    switch (colour) {
    case TotalsRow: return 0;
    case AccountRow: return 1658;
    case Subtotal: return 1659;
    default: return CPsGeneralPg::ColourButtonId(colour);
    }
}

// --------------------------------------------------------------- CPsMiscPg
IMPLEMENT_DYNAMIC(CPsMiscPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CPsMiscPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1041, 1792, &CPsMiscPg::OnClicked)
    ON_UPDATE_COMMAND_UI(ColumnSideId, &CPsMiscPg::OnUpdateColumnSide)
    ON_UPDATE_COMMAND_UI(IncludeHiddenId, &CPsMiscPg::OnUpdateIncludeHidden)
    ON_UPDATE_COMMAND_UI(ColorRowById, &CPsMiscPg::OnUpdateColorRowBy)
END_MESSAGE_MAP()

CPsMiscPg::CPsMiscPg() : CPropertyPage(IDD) { m_totalsColumns.fill(-1); }
CPsMiscPg::~CPsMiscPg() = default;

// A combo without a selection reads as -1, which OnKillActive looks for. Disabled combos are
// exchanged as well, so an interval is kept while auto-sort is off.
void CPsMiscPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, StatusId, m_totalStatus);
    DDX_Check(pDX, TotalRowId, m_totalRow);
    DDX_CBIndex(pDX, TotalPosId, m_totalRowPos);
    DDX_Check(pDX, AutoSortId, m_autoSort);
    DDX_CBIndex(pDX, IntervalId, m_sortInterval);
    DDX_Check(pDX, PositionsOnlyId, m_positionsOnly);
    DDX_Check(pDX, IncludeHiddenId, m_includeHidden);
    DDX_Check(pDX, RestoreFilterId, m_restoreFilter);
    DDX_Check(pDX, AbsoluteId, m_exposureAbsolute);
    DDX_Check(pDX, ColorRowId, m_colorRow);
    DDX_CBIndex(pDX, ColorRowById, m_colorRowBy);
    DDX_CBIndex(pDX, DoubleClickId, m_doubleClickAction);
    DDX_Check(pDX, ColumnSideId, m_columnDoubleClick);
    DDX_Check(pDX, OrderConfirmId, m_orderConfirm);
}

// The combos are filled before the base call because its exchange selects by index, which fails in
// an empty list. EnableChoices comes after it, since it reads the check boxes that the exchange
// sets.
BOOL CPsMiscPg::OnInitDialog()
{
    FillIntervals(*this, IntervalId);
    FillTotalPositions(*this, TotalPosId);
    Fill(*this, ColorRowById, {3576, 6482});
    FillDoubleClick(*this, DoubleClickId, m_listOe);
    CPropertyPage::OnInitDialog();
    EnableChoices();
    return TRUE;
}

// Must run after a change made by program, because setting a check box that way sends no click to
// OnClicked. The picks here and there have to agree.
void CPsMiscPg::EnableChoices()
{
    EnableByCheck(*this, AutoSortId, IntervalId, 4);
    EnableByCheck(*this, TotalRowId, TotalPosId, 0, {ColsId});
}

void CPsMiscPg::OnUpdateColumnSide(CCmdUI* pCmdUI)
{
    const CComboBox* actions = Combo(*this, DoubleClickId);
    const int action = actions != nullptr ? actions->GetCurSel() : -1;
    // Index 4 is the fifth action, and index 10 exists only when m_listOe added it. With no
    // selection the value is -1 and the control is disabled.
    pCmdUI->Enable(action == 4 || action == 10);
}

void CPsMiscPg::OnUpdateIncludeHidden(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(*this, PositionsOnlyId)); }

void CPsMiscPg::OnUpdateColorRowBy(CCmdUI* pCmdUI) { pCmdUI->Enable(Checked(*this, ColorRowId)); }

void CPsMiscPg::OnClicked(UINT id)
{
    switch (id) {
    case AutoSortId: EnableByCheck(*this, AutoSortId, IntervalId, 4); break;
    case TotalRowId: EnableByCheck(*this, TotalRowId, TotalPosId, 0, {ColsId}); break;
    case ColsId: OnTotalsColumns(); break;
    case DefaultsId: RestoreDefaults(); break;
    default: break;
    }
}

void CPsMiscPg::OnTotalsColumns()
{
    CPsTotalColsDlg dialog(this);
    // The dialog edits a copy, so Cancel leaves the page's set alone. Both copies run over their
    // whole source, so the two arrays must have the same length.
    std::copy(m_totalsColumns.begin(), m_totalsColumns.end(), dialog.m_set.begin());
    const INT_PTR answer = DialogRunner ? DialogRunner(dialog) : dialog.DoModal();
    if (answer == IDOK)
        std::copy(dialog.m_set.begin(), dialog.m_set.end(), m_totalsColumns.begin());
}

void CPsMiscPg::RestoreDefaults()
{
    // Reading first brings the members not reset below, such as the sort interval and the total
    // row position, up to date. Otherwise the write back would replace what the user sees with
    // older values.
    UpdateData(TRUE);
    m_orderConfirm = TRUE;
    m_autoSort = m_colorRow = m_positionsOnly = m_restoreFilter = m_columnDoubleClick = FALSE;
    m_includeHidden = m_totalRow = m_totalStatus = m_exposureAbsolute = FALSE;
    m_doubleClickAction = 1;
    UpdateData(FALSE);
    EnableChoices();
}

BOOL CPsMiscPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // An index matters only while its check box is on: auto-sort off with interval -1 passes,
    // auto-sort on with -1 shows text 6496 and names the interval combo for focus. The
    // double-click action has no switch and is required.
    if (!PassChoiceChecks(*this, {{m_autoSort && m_sortInterval < 0, 6496, IntervalId},
                                  {m_colorRow && m_colorRowBy < 0, 6497, ColorRowById},
                                  {m_totalRow && m_totalRowPos < 0, 6351, TotalPosId},
                                  {m_doubleClickAction < 0, 6259, DoubleClickId}}))
        return FALSE;
    return CPropertyPage::OnKillActive();
}

// --------------------------------------------------------- CGlobalPsMiscPg
IMPLEMENT_DYNAMIC(CGlobalPsMiscPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGlobalPsMiscPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1041, 1791, &CGlobalPsMiscPg::OnClicked)
END_MESSAGE_MAP()

CGlobalPsMiscPg::CGlobalPsMiscPg() : CPropertyPage(IDD) {}
CGlobalPsMiscPg::~CGlobalPsMiscPg() = default;

void CGlobalPsMiscPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, TotalRowId, m_totalRow);
    DDX_CBIndex(pDX, TotalPosId, m_totalRowPos);
    DDX_Check(pDX, AutoSortId, m_autoSort);
    DDX_CBIndex(pDX, IntervalId, m_sortInterval);
    DDX_Check(pDX, RestoreFilterId, m_restoreFilter);
    DDX_CBIndex(pDX, DoubleClickId, m_doubleClickAction);
    // The selected entry exactly: a currency the list lacks selects none
    // (and reads back empty).
    if (m_currency.GetSafeHwnd() == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int selected = m_currency.GetCurSel();
        m_baseCurrency.Empty();
        if (selected >= 0)
            m_currency.GetLBText(selected, m_baseCurrency);
    } else {
        // After a save with the first entry selected, m_baseCurrency holds that entry's text,
        // which the exact search finds again at index 0. An unlisted currency gives -1, and
        // SetCurSel(-1) clears the selection.
        m_currency.SetCurSel(m_baseCurrency.IsEmpty() ? 0 : m_currency.FindStringExact(-1, m_baseCurrency));
    }
}

BOOL CGlobalPsMiscPg::OnInitDialog()
{
    m_currency.SubclassDlgItem(CurrencyId, this);
    m_currency.Fill();
    // The list's first, empty entry stands for the account's own currency.
    if (m_currency.GetCount() > 0) {
        CString first;
        m_currency.GetLBText(0, first);
        if (first.IsEmpty()) {
            m_currency.DeleteString(0);
            // Inserting at 0 keeps the other entries at their indexes and keeps this one first,
            // where the exchange expects it for an empty base currency.
            m_currency.InsertString(0, AccountCurrencyText);
        }
    }
    FillIntervals(*this, IntervalId);
    FillTotalPositions(*this, TotalPosId);
    FillDoubleClick(*this, DoubleClickId, false);
    CPropertyPage::OnInitDialog();
    EnableChoices();
    return TRUE;
}

void CGlobalPsMiscPg::EnableChoices()
{
    EnableByCheck(*this, AutoSortId, IntervalId, 4);
    // Pick 1 matches the m_totalRowPos that RestoreDefaults sets; CPsMiscPg picks 0 for the same
    // combo.
    EnableByCheck(*this, TotalRowId, TotalPosId, 1);
}

void CGlobalPsMiscPg::OnClicked(UINT id)
{
    switch (id) {
    case AutoSortId: EnableByCheck(*this, AutoSortId, IntervalId, 4); break;
    case TotalRowId: EnableByCheck(*this, TotalRowId, TotalPosId, 1); break;
    case DefaultsId: RestoreDefaults(); break;
    default: break;
    }
}

void CGlobalPsMiscPg::RestoreDefaults()
{
    // Saves the currency and sort interval from the screen, which this reset does not change, so
    // that the write back keeps them.
    UpdateData(TRUE);
    m_doubleClickAction = 1;
    m_autoSort = m_restoreFilter = m_includeCommission = FALSE;
    m_totalRow = TRUE;
    m_totalRowPos = 1;
    UpdateData(FALSE);
    EnableChoices();
}

BOOL CGlobalPsMiscPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Needs the fresh indexes from the UpdateData call above. The currency is not checked, so the
    // page can be left with none selected.
    if (!PassChoiceChecks(*this, {{m_autoSort && m_sortInterval < 0, 6496, IntervalId},
                                  {m_totalRow && m_totalRowPos < 0, 6351, TotalPosId},
                                  {m_doubleClickAction < 0, 6259, DoubleClickId}}))
        return FALSE;
    return CPropertyPage::OnKillActive();
}
