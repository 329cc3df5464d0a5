/*
 * Fills a combo with the link groups in use and returns the chosen text in m_strGroup.
 * OnInitDialog builds the choices, and OnOK reads them back through DoDataExchange and insists on
 * a choice.
 */
#include "FrontEnd/Manager/framework/controls/AddToGroupDlg.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(AddToGroupDlg);

BEGIN_MESSAGE_MAP(CAddToGroupDlg, CDialog)
END_MESSAGE_MAP()

CAddToGroupDlg::CAddToGroupDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAddToGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_COMBO, m_comboGroup);
    DDX_CBString(pDX, IDC_GROUP_COMBO, m_strGroup);
}

BOOL CAddToGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_comboGroup.ResetContent();
    // "%d " for each linked frame; a group shared by frames comes again.
    const CString groups = GetOpenLinkGroups();
    int from = 0;
    // Cuts the text at each blank and keeps numbers above zero once: "2 5 2 " adds 2 and 5, and
    // the second 2 is found already present.
    for (int blank = groups.Find(L' '); blank >= 0; blank = groups.Find(L' ', from)) {
        const CString piece = groups.Mid(from, blank - from);
        from = blank + 1;
        const CStringA narrow(piece);
        if (ParseInt(std::string_view(narrow.GetString(), static_cast<std::size_t>(narrow.GetLength()))) > 0
            && m_comboGroup.FindStringExact(-1, piece) == CB_ERR)
            m_comboGroup.AddString(piece);
    }
    if (from < groups.GetLength())
        m_comboGroup.AddString(groups.Mid(from));
    // Inserted last at position 0, so it heads the list and is the default selection.
    m_comboGroup.InsertString(0, L"New Group");
    m_comboGroup.SetCurSel(0);
    return TRUE;
}

void CAddToGroupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strGroup.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_SELECT_GROUP), LoadResString(IDS_ADD_TO_GROUP), MB_ICONWARNING);
        m_comboGroup.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
