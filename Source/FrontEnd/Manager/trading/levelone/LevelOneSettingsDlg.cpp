/*
 * Lets the user tick the quote bar columns to show: the constructor copies titles and widths from
 * the bar, OnInitDialog makes a checked or unchecked row of each, and OnOK puts the checks into
 * Checked without touching the bar.
 */
#include "FrontEnd/Manager/trading/levelone/LevelOneSettingsDlg.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CL1Settings, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_L1_SETTINGS_SELECT_ALL, &CL1Settings::OnSelectAll)
    ON_CONTROL(BN_CLICKED, IDC_L1_SETTINGS_CLEAR_ALL, &CL1Settings::OnClearAll)
END_MESSAGE_MAP()

CL1Settings::CL1Settings(const CL1QuoteDlgBar& bar, CWnd* parent) : CDialog(IDD, parent)
{
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Titles[at] = bar.ColumnTitle(i).Left(TitleLength);
        Widths[at] = bar.ColumnWidth(i);
    }
}

void CL1Settings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L1_SETTINGS_COLUMNS, m_columns);
}

BOOL CL1Settings::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        const int item = m_columns.AddString(Titles[i]);
        m_columns.SetCheck(item, Widths[i] > 0 ? 1 : 0);
    }
    return TRUE;
}

void CL1Settings::OnSelectAll()
{
    m_columns.CheckAll(1);
}

void CL1Settings::OnClearAll()
{
    m_columns.CheckAll(0);
}

void CL1Settings::OnOK()
{
    // Row i is read as column i, which relies on the rows standing in the order OnInitDialog added
    // them. An index past the list's last row counts as unchecked.
    for (std::size_t i = 0; i < Checked.size(); ++i)
        Checked[i] = static_cast<int>(i) < m_columns.GetCount() && m_columns.GetCheck(static_cast<int>(i)) == 1;
    CDialog::OnOK();
}
