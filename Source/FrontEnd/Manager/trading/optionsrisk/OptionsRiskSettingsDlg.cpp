/*
 * Runs the settings dialog and its totals columns dialog on copies of the view's values. The
 * caller fills the members, OnInitDialog moves them into the controls, and OnOK reads the controls
 * back before closing. Plain checks and combo boxes go through DoDataExchange, while the column
 * checks, colour buttons and font are handled by code of their own. In between, the click, scheme
 * and colour handlers keep dependent controls in step. The view is only read here, for column
 * titles and widths; applying the result is left to the caller.
 */
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "FrontEnd/Manager/trading/listkit/ListSchemes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

using namespace qel::listschemes;

namespace {

// Falls back to the English text when the string resource is missing or empty, so no label or
// message comes out blank.
CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

// Pairs each offered column id with the view's title for it, in the order of Offered. It is a free
// function because its result is needed for the base class, before any member of COrTotalColsDlg
// exists.
std::vector<CTotalColsOffer> TotalOffers()
{
    std::vector<CTotalColsOffer> offers;
    for (int column : COrTotalColsDlg::Offered)
        offers.push_back({column, COptionsRiskView::ColumnTitle(column)});
    return offers;
}

} // namespace

// ---------------------------------------------------------- COrTotalColsDlg

COrTotalColsDlg::COrTotalColsDlg(COptionsRiskView* view, CWnd* parent)
    : CTotalColsDlg(TotalOffers(), SetSize, parent), m_view(view)
{
}

// ----------------------------------------------------------- COrSettingsDlg

BEGIN_MESSAGE_MAP(COrSettingsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 1065, 1791, &COrSettingsDlg::OnClicked)
    ON_CONTROL(CBN_SELCHANGE, SchemeId, &COrSettingsDlg::OnSchemeChange)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &COrSettingsDlg::OnColourChosen)
END_MESSAGE_MAP()

COrSettingsDlg::COrSettingsDlg(COptionsRiskView* view, CWnd* parent)
    : CDialog(IDD, parent), m_totalCols(13, -1), m_view(view)
{
    // Starting colours for a dialog whose caller sets none; ShowSettings replaces them. Schemes()
    // must have at least two entries, the second with at least nine colours.
    const auto& dark = Schemes()[1].colours;
    std::copy(std::begin(dark), std::begin(dark) + Colours, m_colours.begin());
}

// Defined here and not in the header, where CColourButton is only forward declared: destroying the
// unique_ptrs in m_buttons needs the complete type.
COrSettingsDlg::~COrSettingsDlg() = default;

// Serves both directions: UpdateData(FALSE) in OnInitDialog fills the controls, and
// UpdateData(TRUE) in OnOK reads them.
void COrSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBStringExact(pDX, SchemeId, m_scheme);
    DDX_Check(pDX, GridLinesId, m_gridLines);
    DDX_Check(pDX, TotalsShownId, m_totalsShown);
    DDX_CBIndex(pDX, TotalsPosId, m_totalsPos);
    DDX_Check(pDX, RestoreFilterId, m_restoreFilter);
}

BOOL COrSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_columns.SetCheckStyle(BS_AUTOCHECKBOX);
    m_buttons.clear();
    for (int colour = 0; colour < Colours; ++colour) {
        auto button = std::make_unique<CColourButton>();
        // A button object is kept even when the dialog template has no such control, so that an
        // index into m_buttons is always the colour number that ApplyScheme and OnOK use.
        if (GetDlgItem(static_cast<int>(ColourIds[colour])) != nullptr)
            button->SubclassDlgItem(ColourIds[colour], this);
        button->SetColor(m_colours[colour]);
        // The default is the colour the dialog opened with. ApplyScheme changes only the current
        // colour, so the default still leads back to the opening one.
        button->SetDefaultColor(m_colours[colour]);
        button->SetDefaultText(Text(2600, _T("Default")));
        m_buttons.push_back(std::move(button));
    }
    // Without a view window the dialog still opens, with empty titles and every column unchecked.
    CListCtrl* list = m_view != nullptr && m_view->GetSafeHwnd() != nullptr ? &m_view->GetListCtrl() : nullptr;
    for (int column = 0; column < COptionsRiskView::DataColumns; ++column) {
        TCHAR title[160] = {};
        LVCOLUMN info{};
        info.mask = LVCF_TEXT;
        info.pszText = title;
        info.cchTextMax = 159;
        if (list == nullptr || !list->GetColumn(column, &info))
            title[0] = 0;
        const int item = m_columns.AddString(title);
        // A column counts as shown when its width is above 0, the same rule by which TakeSettings
        // hides one. OnOK reads the checks by item index as column number, so the items must stay
        // in the order they are added.
        m_columns.SetCheck(item, list != nullptr && list->GetColumnWidth(column) > 0 ? 1 : 0);
    }
    if (auto* places = static_cast<CComboBox*>(GetDlgItem(TotalsPosId))) {
        places->AddString(Text(6349, _T("Top of page")));
        places->AddString(Text(6350, _T("Bottom of page")));
    }
    if (GetDlgItem(SchemeId) != nullptr && m_schemes.SubclassDlgItem(SchemeId, this))
        for (const CScheme& scheme : Schemes())
            m_schemes.AddString(LoadResString(scheme.name));
    // The exchange selects a scheme by its text, so the number is turned into a name here and back
    // into a number in OnOK.
    m_scheme = SchemeName(m_skinTheme);
    // CDialog::OnInitDialog already ran this exchange once, before the strings above were added.
    // Only this second run can select them.
    UpdateData(FALSE);
    SetDlgItemText(FontTextId, FontText());
    // Has to follow UpdateData, since it reads the check box and the combo box selection from the
    // controls.
    OnTotalsShown();
    return TRUE;
}

CString COrSettingsDlg::FontText() const { return qel::settings::DescribeScreenFont(m_font.get()); }

void COrSettingsDlg::ApplyScheme(const CString& name)
{
    const CScheme& chosen = SchemeOfName(name);
    if (chosen.number == CustomNumber)
        return; // "Custom" keeps the colours
    for (int colour = 0; colour < Colours; ++colour) {
        m_colours[colour] = chosen.colours[colour];
        // The method is public and may run before OnInitDialog has made the buttons; then only
        // m_colours changes.
        if (colour < static_cast<int>(m_buttons.size())) {
            m_buttons[colour]->SetColor(m_colours[colour]);
            m_buttons[colour]->Invalidate();
        }
    }
}

void COrSettingsDlg::OnSchemeChange()
{
    CString text;
    if (m_schemes.GetSafeHwnd() != nullptr && m_schemes.GetCurSel() >= 0)
        m_schemes.GetLBText(m_schemes.GetCurSel(), text);
    ApplyScheme(text);
}

LRESULT COrSettingsDlg::OnColourChosen(WPARAM, LPARAM)
{
    // A colour picked by hand no longer matches a named scheme, so the combo box moves to the
    // custom entry. The colour itself stays in its button until OnOK collects it.
    if (m_schemes.GetSafeHwnd() != nullptr)
        m_schemes.SelectString(-1, LoadResString(CustomName));
    return 0;
}

void COrSettingsDlg::OnTotalsShown()
{
    // Asks the control, because m_totalsShown keeps its old value until the next UpdateData(TRUE).
    const bool on = IsDlgButtonChecked(TotalsShownId) == BST_CHECKED;
    if (CWnd* places = GetDlgItem(TotalsPosId))
        places->EnableWindow(on);
    if (CWnd* columns = GetDlgItem(TotalsColsId))
        columns->EnableWindow(on);
    if (on)
        if (auto* places = static_cast<CComboBox*>(GetDlgItem(TotalsPosId)); places != nullptr && places->GetCurSel() < 0)
            places->SetCurSel(0);
}

void COrSettingsDlg::ChooseTotalCols()
{
    // The second dialog edits a copy of the list, so anything but OK leaves m_totalCols unchanged.
    COrTotalColsDlg dialog(m_view, this);
    std::copy(m_totalCols.begin(), m_totalCols.end(), dialog.m_set.begin());
    const INT_PTR answer = TotalColsRunner ? TotalColsRunner(dialog) : dialog.DoModal();
    if (answer == IDOK)
        std::copy(dialog.m_set.begin(), dialog.m_set.end(), m_totalCols.begin());
}

void COrSettingsDlg::ChooseFont()
{
    LOGFONT chosen{};
    const CString description = qel::settings::RunPageFontDialog(*this, m_font.get(), chosen);
    if (description.IsEmpty())
        return;
    SetDlgItemText(FontTextId, description);
    if (m_font != nullptr) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&chosen);
    }
}

void COrSettingsDlg::OnClicked(UINT id)
{
    switch (id) {
    case SelectAllId:
    case ClearAllId: m_columns.CheckAll(id == SelectAllId ? 1 : 0); break;
    case TotalsShownId: OnTotalsShown(); break;
    case TotalsColsId: ChooseTotalCols(); break;
    case FontId: ChooseFont(); break;
    // The message map sends every click from 1065 to 1791 here, so controls such as the filter
    // check (1078) arrive too and need no action.
    default: break;
    }
}

void COrSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The buttons hold the current colours: OnColourChosen does not store a picked colour in
    // m_colours.
    for (int colour = 0; colour < Colours && colour < static_cast<int>(m_buttons.size()); ++colour)
        m_colours[colour] = m_buttons[colour]->GetColor();
    m_skinTheme = SchemeNumber(m_scheme);
    // A place is demanded only when the row is shown. With the check off, -1 passes, and the
    // dialog closes normally.
    if (m_totalsShown && m_totalsPos < 0) {
        ShowAppMessageBox(this, Text(6351, _T("Please select a position for the 'Totals' row.")),
                          Text(6352, _T("Options Risk Settings")), MB_OK | MB_ICONWARNING);
        if (CWnd* places = GetDlgItem(TotalsPosId))
            places->SetFocus();
        return;
    }
    // The checks are copied while the list box still exists, because the caller reads m_shown
    // after the dialog window is gone. A column without an item counts as hidden.
    for (int i = 0; i < static_cast<int>(m_shown.size()); ++i)
        m_shown[i] = i < m_columns.GetCount() && m_columns.GetCheck(i) == 1;
    EndDialog(IDOK);
}
