/*
 * Lets the user change the look of the account list and applies the result to the view.
 * CAcctListView::OnSettings copies the view's values into the dialog's members, runs it modally
 * and takes them back only on IDOK. Inside the dialog most choices live in the controls until OnOK
 * gathers them; the font is the exception and is changed at once, but in a copy owned by
 * OnSettings, so cancelling loses nothing of the view's state. After a confirmed dialog the view
 * saves the look, clears the quick search, and then applies font, column widths and theme before
 * it sorts again.
 */
#include "FrontEnd/Manager/admin/accounts/AcctListSettingsDlg.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/listkit/ListThemeRadios.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <cmath>

QEL_USE_RESOURCES(AccountList);

namespace {

using qel::listthemes::DarkRadio;

// The "Default" entry of each colour button, in the order of ColourIds.
constexpr COLORREF DefaultEntries[8] = {RGB(0, 128, 0),     RGB(255, 0, 0), RGB(255, 0, 0),     RGB(255, 255, 0),
                                        RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};

// Index i means the same colour here, in ColourIds, in ColourButtons and in DefaultEntries: first
// the four backgrounds, then the four text colours. A change of order in one must be made in all.
COLORREF AcctStatusColours::*const ColourMembers[8] = {
    &AcctStatusColours::EnabledBg,  &AcctStatusColours::DisabledBg,  &AcctStatusColours::DisabledDelBg,
    &AcctStatusColours::CloseCxlBg, &AcctStatusColours::EnabledTxt,  &AcctStatusColours::DisabledTxt,
    &AcctStatusColours::DisabledDelTxt, &AcctStatusColours::CloseCxlTxt};

// The fixed text stands in when the resource string is absent or empty.
CString TextOf(UINT id, LPCTSTR fixed)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(fixed) : text;
}

} // namespace

BEGIN_MESSAGE_MAP(CAlSettingsDlg, CDialog)
    ON_COMMAND(CAlSettingsDlg::IdFont, &CAlSettingsDlg::OnFont)
    ON_COMMAND(CAlSettingsDlg::IdRestore, &CAlSettingsDlg::OnRestore)
    ON_COMMAND(CAlSettingsDlg::IdHighlight, &CAlSettingsDlg::OnHighlight)
END_MESSAGE_MAP()

CAlSettingsDlg::CAlSettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAlSettingsDlg::~CAlSettingsDlg() = default;

int CAlSettingsDlg::ThemeOfRadio(UINT radio) { return qel::listthemes::ThemeOfRadio(radio); }

UINT CAlSettingsDlg::RadioOfTheme(int theme) { return qel::listthemes::RadioOfTheme(theme); }

CString CAlSettingsDlg::FontText(const CString& face, int points, int weight, bool italic)
{
    return CMgrGeneralPg::DescribeFont(face, points, weight, italic ? TRUE : FALSE);
}

// The base class's OnInitDialog runs this first, which attaches the controls and sets the check
// boxes. The theme radios, the colours and the column checks are not exchanged here; OnInitDialog
// fills them and OnOK reads them.
void CAlSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < ColourButtons.size(); ++i)
        DDX_Control(pDX, static_cast<int>(ColourIds[i]), ColourButtons[i]);
    DDX_Control(pDX, IdColumns, ColumnList);
    DDX_Control(pDX, IdFontLabel, FontLabel);
    DDX_Check(pDX, IdGridLines, GridLines);
    DDX_Check(pDX, IdQuickSearch, QuickSearch);
    DDX_Check(pDX, IdHighlight, Highlight);
}

void CAlSettingsDlg::ShowFontLabel()
{
    LOGFONT font{};
    if (ListFont == nullptr || ListFont->GetSafeHandle() == nullptr || !ListFont->GetLogFont(&font)) {
        FontLabel.SetWindowText(_T(""));
        return;
    }
    CClientDC dc(this);
    // At least 1, so the division below cannot be by zero.
    const int dpi = std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
    // lfHeight is negative when it gives the character height in pixels, hence the sign change. At
    // 96 dpi a height of -13 is 13 * 72 / 96 = 9.75, shown as 10 points.
    const int points = static_cast<int>(std::lround(-static_cast<double>(font.lfHeight) * 72.0 / dpi));
    FontLabel.SetWindowText(FontText(font.lfFaceName, points, font.lfWeight, font.lfItalic != 0));
}

BOOL CAlSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Items are added in column order, and OnOK takes the item index as the column number, so the
    // list must not sort its entries.
    for (std::size_t column = 0; column < ColumnTitles.size() && column < acctlist::ColumnCount; ++column) {
        const int item = ColumnList.AddString(ColumnTitles[column].Left(159));
        const int width = column < ColumnWidths.size() ? ColumnWidths[column] : 0;
        // A column counts as shown when it has a width; there is no separate flag for it.
        ColumnList.SetCheck(item, width > 0 ? 1 : 0);
        // This column cannot be ticked by hand while it is hidden.
        if (column == acctlist::ColAggId && width <= 0)
            ColumnList.Enable(item, FALSE);
    }
    qel::listthemes::PaintThemeSwatches(*this, m_swatches);
    ShowFontLabel();
    CheckRadioButton(FirstThemeRadio, LastThemeRadio, RadioOfTheme(Theme));
    for (std::size_t i = 0; i < ColourButtons.size(); ++i) {
        ColourButtons[i].SetColor(Colours.*ColourMembers[i]);
        ColourButtons[i].SetDefaultColor(DefaultEntries[i]);
        ColourButtons[i].SetDefaultText(TextOf(2600, _T("Default")));
        ColourButtons[i].Invalidate();
    }
    // Comes last because it reads the highlight box, which the data exchange has already set.
    ApplyHighlight();
    return TRUE;
}

// Asks the box itself and not the Highlight member, which a click does not update before the next
// UpdateData.
void CAlSettingsDlg::ApplyHighlight()
{
    const bool on = IsDlgButtonChecked(IdHighlight) != 0;
    for (CColourButton& button : ColourButtons)
        button.EnableWindow(on);
    if (on)
        for (UINT id : HighlightLabels)
            if (CWnd* label = GetDlgItem(static_cast<int>(id)))
                label->EnableWindow(TRUE);
}

void CAlSettingsDlg::OnHighlight() { ApplyHighlight(); }

void CAlSettingsDlg::OnFont()
{
    LOGFONT chosen{};
    const CString text = qel::settings::RunPageFontDialog(*this, ListFont, chosen);
    // An empty text means that no font was chosen; label and font stay as they were.
    if (text.IsEmpty())
        return;
    FontLabel.SetWindowText(text);
    if (ListFont != nullptr) {
        // The object is refilled in place, since OnSettings owns it and reads the new font from it
        // afterwards. The old font has to go before the object can take another.
        ListFont->DeleteObject();
        ListFont->CreateFontIndirect(&chosen);
    }
}

// Changes only the dialog's controls and its font copy, so the view sees the defaults only if the
// user confirms. The quick-search box keeps its state.
void CAlSettingsDlg::RestoreDefaults()
{
    CheckDlgButton(IdGridLines, BST_UNCHECKED);
    CheckDlgButton(IdHighlight, BST_UNCHECKED);
    GridLines = FALSE;
    Highlight = FALSE;
    LOGFONT font{};
    if (DefaultFont != nullptr && ListFont != nullptr && DefaultFont->GetSafeHandle() != nullptr
        && DefaultFont->GetLogFont(&font)) {
        ListFont->DeleteObject();
        ListFont->CreateFontIndirect(&font);
        ShowFontLabel();
    }
    CheckRadioButton(FirstThemeRadio, LastThemeRadio, DarkRadio);
    for (int item = 0; item < ColumnList.GetCount(); ++item)
        ColumnList.SetCheck(item, 1);
    // Must follow the clearing of the highlight box above, whose state decides whether the colour
    // buttons are enabled.
    ApplyHighlight();
    // The defaults are those of a freshly constructed AcctStatusColours, not the "Default" entries
    // of the buttons.
    const AcctStatusColours defaults;
    for (std::size_t i = 0; i < ColourButtons.size(); ++i) {
        ColourButtons[i].SetColor(defaults.*ColourMembers[i]);
        ColourButtons[i].Invalidate();
    }
}

void CAlSettingsDlg::OnOK()
{
    // When the exchange fails the dialog stays open and nothing is taken over.
    if (!UpdateData(TRUE))
        return;
    // Stops at the first checked radio button; with none checked, 0 goes to ThemeOfRadio.
    UINT checked = 0;
    for (UINT radio = FirstThemeRadio; radio <= LastThemeRadio && checked == 0; ++radio)
        if (IsDlgButtonChecked(static_cast<int>(radio)) != 0)
            checked = radio;
    Theme = ThemeOfRadio(checked);
    for (std::size_t i = 0; i < ColourButtons.size(); ++i)
        Colours.*ColourMembers[i] = ColourButtons[i].GetColor();
    // Filled with 0 first, so a column without an item in the list counts as hidden.
    Shown.assign(acctlist::ColumnCount, 0);
    for (int item = 0; item < ColumnList.GetCount() && item < acctlist::ColumnCount; ++item)
        Shown[static_cast<std::size_t>(item)] = ColumnList.GetCheck(item) != 0 ? 1 : 0;
    // Ends the dialog directly, as the base class's OnOK would run the data exchange a second
    // time.
    EndDialog(IDOK);
}

// ------------------------------------------------------ the view's command

void CAcctListView::OnSettings()
{
    if (m_global == nullptr)
        return;
    CAlSettingsDlg dialog(this);
    dialog.Theme = SkinTheme;
    dialog.GridLines = SkinGridLines;
    dialog.QuickSearch = ShowAccountQuickSearch;
    dialog.Highlight = HiliteByAcctStatus;
    dialog.Colours = Colours;
    LOGFONT font{};
    // Both fonts are copies that the dialog only points to, so they must stay alive until it has
    // closed. The view's own ListFont is untouched while the dialog is open.
    auto defaultFont = std::make_unique<CFont>();
    if (m_global->Font != nullptr && m_global->Font->GetSafeHandle() != nullptr && m_global->Font->GetLogFont(&font))
        defaultFont->CreateFontIndirect(&font);
    auto listFont = std::make_unique<CFont>();
    if (ListFont.GetSafeHandle() != nullptr && ListFont.GetLogFont(&font))
        listFont->CreateFontIndirect(&font);
    dialog.DefaultFont = defaultFont.get();
    dialog.ListFont = listFont.get();
    CListCtrl& list = GetListCtrl();
    for (int column = 0; column < acctlist::ColumnCount; ++column) {
        dialog.ColumnTitles.push_back(acctlist::ColumnTitle(column));
        dialog.ColumnWidths.push_back(list.GetColumnWidth(column));
    }
    if (m_global->DoModalDialog(&dialog, false) != IDOK)
        return;

    // Keeps OnRelayout from resizing the last column while the widths below are changing; it must
    // be set back before the final resize.
    ColumnsReady = false;
    SkinTheme = dialog.Theme;
    SkinGridLines = dialog.GridLines != FALSE;
    ShowAccountQuickSearch = dialog.QuickSearch != FALSE;
    HiliteByAcctStatus = dialog.Highlight != FALSE;
    Colours = dialog.Colours;
    SaveLookSettings();
    if (m_frame != nullptr) {
        // View and frame each hold the search text. Both are emptied before the filter runs, so
        // that it works without a search text.
        SearchText.Empty();
        m_frame->SearchText.Empty();
        ApplyQuickSearch();
        if (m_frame->SearchBox.GetSafeHwnd() != nullptr)
            m_frame->SearchBox.SetWindowText(_T(""));
        // Needs the new ShowAccountQuickSearch, which was taken from the dialog above.
        m_frame->ShowSearchBox();
    }
    if (listFont->GetSafeHandle() != nullptr && listFont->GetLogFont(&font)) {
        // The list and the search box both use ListFont's handle. Once the old font is deleted,
        // each must be given the new one, or it would draw with a handle that no longer exists.
        ListFont.DeleteObject();
        ListFont.CreateFontIndirect(&font);
        Header.DeleteFont();
        SetFont(&ListFont);
        if (m_frame != nullptr && m_frame->SearchBox.GetSafeHwnd() != nullptr)
            m_frame->SearchBox.SetFont(&ListFont);
    }
    if (ListFont.GetSafeHandle() != nullptr && ListFont.GetLogFont(&font)) {
        CClientDC dc(this);
        WriteProfileFont(Section, m_global->LastStateIni, font, dc.GetSafeHdc(), _T(""));
    }
    for (int column = 0; column < acctlist::ColumnCount && column < static_cast<int>(dialog.Shown.size()); ++column) {
        // An unticked column gets width 0. A ticked one is sized to its header only if it was
        // hidden, so a width of 80 stays 80 and a width of 0 becomes the automatic one.
        if (dialog.Shown[static_cast<std::size_t>(column)] == 0)
            list.SetColumnWidth(column, 0);
        else if (list.GetColumnWidth(column) == 0)
            list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
        // Read back from the control, because only it knows the width that the automatic sizing
        // produced.
        Widths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
    }
    ApplySkinTheme();
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    Resort();
}
