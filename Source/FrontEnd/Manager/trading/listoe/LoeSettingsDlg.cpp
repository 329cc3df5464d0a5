#include "FrontEnd/Manager/trading/listoe/LoeSettingsDlg.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CLoeSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_LOE_SELECT_ALL, &CLoeSettingsDlg::OnSelectAll)
    ON_CONTROL(BN_CLICKED, IDC_LOE_CLEAR_ALL, &CLoeSettingsDlg::OnClearAll)
END_MESSAGE_MAP()

CLoeSettingsDlg::CLoeSettingsDlg(CLoeView* view, CWnd* parent) : CDialog(IDD, parent), m_pView(view)
{
    if (view != nullptr) {
        m_bNotSentBox = view->m_bNotSentBox ? 1 : 0;
        view->GetColumns(m_Columns);
    }
}

void CLoeSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOE_COLUMNS, m_lbColumns);
    DDX_Check(pDX, IDC_LOE_NOT_SENT_BOX, m_bNotSentBox);
}

BOOL CLoeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lbColumns.ResetContent();
    const int columns = m_pView != nullptr ? m_pView->m_Grid.GetColumnCount() : 0;
    for (int i = 0; i < columns && i < CLoeView::ColumnCount; ++i) {
        const int item = m_lbColumns.AddString(m_pView->m_Grid.GetItemText(0, i));
        if (item < 0)
            continue;
        m_lbColumns.SetItemData(item, static_cast<DWORD_PTR>(m_pView->GetColumnType(i)));
        m_lbColumns.SetCheck(item, m_pView->m_Grid.GetColumnWidth(i) > 0 ? 1 : 0);
    }
    return TRUE;
}

void CLoeSettingsDlg::OnSelectAll()
{
    m_lbColumns.CheckAll(1);
}

void CLoeSettingsDlg::OnClearAll()
{
    m_lbColumns.CheckAll(0);
}

void CLoeSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CLoeColumn current[CLoeView::ColumnCount];
    if (m_pView != nullptr)
        m_pView->GetColumns(current);
    for (int i = 0; i < CLoeView::ColumnCount; ++i) {
        m_Columns[i] = CLoeColumn{};
        if (i >= m_lbColumns.GetCount())
            continue;
        const int type = static_cast<int>(m_lbColumns.GetItemData(i));
        int width = 0;
        if (m_lbColumns.GetCheck(i) == 1) {
            for (const CLoeColumn& column : current)
                if (column.Id == type)
                    width = column.Width;
            if (width <= 0)
                width = ShownWidth;
        }
        m_Columns[i] = CLoeColumn{type, width};
    }
    EndDialog(IDOK);
}
