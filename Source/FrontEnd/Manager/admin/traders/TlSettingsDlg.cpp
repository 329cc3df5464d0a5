/*
 * Edits the trader list's look through public members that the caller sets before the run and
 * reads after it. OnInitDialog turns those members and the live list's columns into controls, the
 * font and restore buttons act while the dialog is open, and OnOK reads the controls back and ends
 * with IDOK. A line's place in the column box is its one link to a list column, so FillColumnList
 * and OnOK have to count in the same order. The view supplies the column titles and widths and is
 * not altered here.
 */
#include "FrontEnd/Manager/admin/traders/TlSettingsDlg.h"

#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/admin/traders/TraderListCells.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/listkit/ListThemeRadios.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

namespace {


using traderlist::Loaded;

// A character height is stored as a negative lfHeight, hence the sign change: -16 at 96 pixels per
// inch gives 12 points. The result is 0 when the device reports no resolution.
int PointsOf(const LOGFONT& font)
{
    CWindowDC dc(nullptr);
    const int perInch = dc.GetDeviceCaps(LOGPIXELSY);
    return perInch > 0 ? -MulDiv(font.lfHeight, 72, perInch) : 0;
}

} // namespace

namespace traderlist {

UINT ThemeRadio(int theme) { return qel::listthemes::RadioOfTheme(theme); }

int RadioTheme(UINT radio) { return qel::listthemes::ThemeOfRadio(radio); }

CString FontSampleText(const CString& face, int points, int weight, bool italic)
{
    CString text;
    text.Format(Loaded(2603, _T("%s %d pt")), face.GetString(), points);
    // Tests for exactly 700, so a weight of 600 gets no suffix. With the texts written here,
    // Arial, 10, FW_BOLD and italic give "Arial 10 pt Bold Italic".
    if (weight == FW_BOLD)
        text += Loaded(2601, _T(" Bold"));
    if (italic)
        text += Loaded(2602, _T(" Italic"));
    return text;
}

} // namespace traderlist

CTlSettingsDlg::CTlSettingsDlg(CTraderListView* view) : CDialog(TemplateId, view), m_view(view)
{
    ChooseFont = [this](LOGFONT& font, int& tenths) {
        CFontDialog dialog(ListFont != nullptr ? &font : nullptr, CF_SCREENFONTS | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST,
                           nullptr, this);
        if (dialog.DoModal() != IDOK)
            return false;
        dialog.GetCurrentFont(&font);
        tenths = dialog.GetSize();
        return true;
    };
}

void CTlSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdColumns, m_columns);
    DDX_Check(pDX, IdGridLines, GridLines);
    DDX_Check(pDX, IdQuickSearch, QuickSearch);
}

BOOL CTlSettingsDlg::OnInitDialog()
{
    // Kept for OnRestoreDefaults, which puts quick search back to its state at opening instead of
    // a fixed value.
    m_openedQuickSearch = QuickSearch;
    // The base call runs DoDataExchange, which attaches m_columns; FillColumnList can use the box
    // only after that.
    CDialog::OnInitDialog();
    FillColumnList();
    SetThemeSwatchColors();
    ShowFontAndTheme();
    return TRUE;
}

void CTlSettingsDlg::FillColumnList()
{
    m_columns.ResetContent();
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = m_view->GetListCtrl();
    for (int column = 0; column < traderlist::DataColumns; ++column) {
        TCHAR title[160] = {};
        LVCOLUMN info{};
        info.mask = LVCF_TEXT | LVCF_WIDTH;
        info.pszText = title;
        info.cchTextMax = 159;
        if (!list.GetColumn(column, &info))
            continue;
        const int line = m_columns.AddString(title);
        // A column of width 0 counts as hidden and starts unticked.
        m_columns.SetCheck(line, info.cx > 0 ? 1 : 0);
    }
}

void CTlSettingsDlg::SetThemeSwatchColors() { qel::listthemes::PaintThemeSwatches(*this, m_swatches); }

void CTlSettingsDlg::ShowFontAndTheme()
{
    CString sample;
    LOGFONT font{};
    if (ListFont != nullptr && ListFont->GetLogFont(&font) != 0)
        sample = traderlist::FontSampleText(font.lfFaceName, PointsOf(font), font.lfWeight, font.lfItalic != 0);
    SetDlgItemText(IdSample, sample);
    CheckRadioButton(FirstRadio, LastRadio, traderlist::ThemeRadio(ThemeNumber));
}

void CTlSettingsDlg::OnFont()
{
    LOGFONT font{};
    if (ListFont != nullptr)
        ListFont->GetLogFont(&font);
    int tenths = 0;
    // The choice is made on a local LOGFONT, so Cancel leaves both ListFont and the sample as they
    // were.
    if (!ChooseFont || !ChooseFont(font, tenths))
        return;
    // The sample shows the size chosen in whole points (10.5 pt as 10 pt),
    // not the height rounded at the screen's resolution.
    const int points = tenths > 0 ? tenths / 10 : PointsOf(font);
    SetDlgItemText(IdSample,
                   traderlist::FontSampleText(font.lfFaceName, points, font.lfWeight, font.lfItalic != 0));
    if (ListFont != nullptr) {
        // A CFont must let go of its old GDI font before it takes a new one. The CFont object
        // itself stays the caller's, so its pointer remains good.
        ListFont->DeleteObject();
        ListFont->CreateFontIndirect(&font);
    }
}

void CTlSettingsDlg::OnRestoreDefaults()
{
    GridLines = 0;
    QuickSearch = m_openedQuickSearch;
    // The boxes are set along with the members because UpdateData(TRUE) in OnOK reads the controls
    // and would otherwise bring the old states back.
    CheckDlgButton(IdGridLines, 0);
    CheckDlgButton(IdQuickSearch, QuickSearch);
    LOGFONT font{};
    if (DefaultFont != nullptr && ListFont != nullptr && DefaultFont->GetLogFont(&font) != 0) {
        ListFont->DeleteObject();
        ListFont->CreateFontIndirect(&font);
    }
    ThemeNumber = 100;
    ShowFontAndTheme();
    for (int line = 0; line < m_columns.GetCount(); ++line)
        m_columns.SetCheck(line, 1);
}

void CTlSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    UINT checked = 0;
    for (UINT id = FirstRadio; id <= LastRadio; ++id)
        if (IsDlgButtonChecked(static_cast<int>(id)) != 0)
            checked = id;
    ThemeNumber = traderlist::RadioTheme(checked);
    // Sized before the loop, so a column without a line in the box ends with flag 0.
    ColumnFlags.assign(traderlist::DataColumns, 0);
    for (int line = 0; line < m_columns.GetCount() && line < traderlist::DataColumns; ++line)
        ColumnFlags[static_cast<std::size_t>(line)] = m_columns.GetCheck(line) == 1 ? 1 : 0;
    EndDialog(IDOK);
}

// The class has no message map, so its two buttons are picked out here by id; other commands, OK
// among them, go on to the base class.
BOOL CTlSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IdFont: OnFont(); return TRUE;
        case IdRestore: OnRestoreDefaults(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
