/*
 * Edits the alert window's colours, live sorting, font and visible columns through public members
 * that the caller fills before opening the dialog. OnInitDialog copies them into the controls, and
 * OnOK copies colours, check box and column ticks back. The font needs no step in OnOK, because
 * DialogFont is itself the working copy.
 */
#include "FrontEnd/Manager/market/alerts/MdxSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {
// Same order as Colours and Defaults, since InitColors uses one index for all of them.
constexpr UINT ColourIds[4] = {CMdxSettingsDlg::BackId, CMdxSettingsDlg::TextId, CMdxSettingsDlg::BuyId,
                               CMdxSettingsDlg::SellId};
} // namespace

BEGIN_MESSAGE_MAP(CMdxSettingsDlg, CDialog)
    ON_COMMAND(CMdxSettingsDlg::FontId, &CMdxSettingsDlg::OnFont)
    ON_COMMAND(CMdxSettingsDlg::RestoreId, &CMdxSettingsDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CMdxSettingsDlg::CMdxSettingsDlg(CWnd* parent) : CDialog(FormId, parent) {}

CMdxSettingsDlg::~CMdxSettingsDlg() = default;

BOOL CMdxSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillColumnList();
    InitColors();
    CheckDlgButton(LiveSortId, LiveSort ? BST_CHECKED : BST_UNCHECKED);
    ShowFontText();
    return TRUE;
}

void CMdxSettingsDlg::FillColumnList()
{
    // The control must be attached before strings are added, so this runs after
    // CDialog::OnInitDialog.
    m_columns.SubclassDlgItem(ColumnsId, this);
    for (std::size_t i = 0; i < ColumnTitles.size(); ++i) {
        m_columns.AddString(ColumnTitles[i].Left(159));
        // ColumnShown may be shorter than ColumnTitles; a title without an entry starts unticked.
        m_columns.SetCheck(static_cast<int>(i), i < ColumnShown.size() && ColumnShown[i] ? 1 : 0);
    }
}

void CMdxSettingsDlg::ShowFontText() { qel::settings::ShowPageFont(*this, FontTextId, DialogFont.get()); }

void CMdxSettingsDlg::InitColors()
{
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        m_colours[i].SubclassDlgItem(ColourIds[i], this);
        m_colours[i].SetDefaultColor(Defaults[i]);
        m_colours[i].SetDefaultText(LoadControlText(2600, _T("Default")));
        m_colours[i].SetColor(Colours[i]);
    }
}

void CMdxSettingsDlg::OnFont() { qel::settings::ChoosePageFont(*this, DialogFont, FontTextId); }

void CMdxSettingsDlg::RestoreDefaults()
{
    LiveSort = false;
    CheckDlgButton(LiveSortId, BST_UNCHECKED);
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        m_colours[i].SetColor(Defaults[i]);
        m_colours[i].Invalidate();
    }
    // DefaultFont stays owned by its own pointer, so defaults can be restored repeatedly.
    DialogFont = qel::settings::CopyFont(DefaultFont.get());
    ShowFontText();
    for (int i = 0; i < m_columns.GetCount(); ++i)
        m_columns.SetCheck(i, 1);
}

void CMdxSettingsDlg::OnRestoreDefaults() { RestoreDefaults(); }

void CMdxSettingsDlg::OnOK()
{
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        Colours[i] = m_colours[i].GetColor();
    LiveSort = IsDlgButtonChecked(LiveSortId) == BST_CHECKED;
    // Resized to one entry per title, so the index matches the list row.
    ColumnShown.assign(ColumnTitles.size(), false);
    for (std::size_t i = 0; i < ColumnShown.size(); ++i)
        ColumnShown[i] = m_columns.GetCheck(static_cast<int>(i)) != 0;
    CDialog::OnOK();
}
