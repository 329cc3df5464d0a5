/*
 * Edits a list of service names and a show-or-hide choice through a modal dialog. The caller's
 * values go into the controls when the dialog opens, and the handlers then change only the
 * controls. The members are rebuilt from them on OK, so cancelling leaves the caller's values as
 * they were. Idle messages keep the two delete buttons in step with the list.
 */
#include "FrontEnd/Manager/market/news/NewsServicesDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/ticket/ListDialogParts.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(HighlightListDlg);

namespace {
constexpr UINT IdsAlreadyListed = 4914, IdsAlreadyListedTitle = 4915;
}

BEGIN_MESSAGE_MAP(CNewsServicesDlg, CDialog)
    ON_COMMAND(CNewsServicesDlg::AddId, &CNewsServicesDlg::OnAdd)
    ON_COMMAND(CNewsServicesDlg::DeleteId, &CNewsServicesDlg::OnDelete)
    ON_COMMAND(CNewsServicesDlg::DeleteAllId, &CNewsServicesDlg::OnDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CNewsServicesDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(CNewsServicesDlg::DeleteId, &CNewsServicesDlg::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(CNewsServicesDlg::DeleteAllId, &CNewsServicesDlg::OnUpdateDeleteAll)
END_MESSAGE_MAP()

CNewsServicesDlg::CNewsServicesDlg(CWnd* parent) : CDialog(FormId, parent) {}

BOOL CNewsServicesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SubclassDlgItem(EditId, this);
    m_list.SubclassDlgItem(ListId, this);
    // With -1 both radio buttons stay clear, and OnOK gives -1 back if neither is chosen.
    if (HideServices == 0 || HideServices == 1)
        CheckRadioButton(ShowId, HideId, HideServices == 0 ? ShowId : HideId);
    for (const CString& service : Services)
        m_list.AddString(service);
    // Sets the delete buttons before the first idle message arrives.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CNewsServicesDlg::OnAdd()
{
    const CString text = qel::listdlg::TrimmedText(m_edit);
    if (text.IsEmpty())
        return;
    // The list box search ignores case, so "abc" is refused when "ABC" is listed.
    if (m_list.FindStringExact(-1, text) != LB_ERR) {
        ShowAppMessageBox(this, LoadResString(IdsAlreadyListed), LoadResString(IdsAlreadyListedTitle),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    m_list.AddString(text);
    // Selects the whole text so that the next name typed replaces it.
    m_edit.SetSel(0, -1);
}

void CNewsServicesDlg::OnDelete() { qel::listdlg::DeleteSelectedLine(m_list); }

void CNewsServicesDlg::OnDeleteAll()
{
    if (qel::listdlg::AskDeleteAllEntries(this))
        m_list.ResetContent();
}

void CNewsServicesDlg::OnOK()
{
    // The names come back in list box order, which need not be the order handed in.
    Services.clear();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString service;
        m_list.GetText(i, service);
        Services.push_back(service);
    }
    HideServices = IsDlgButtonChecked(ShowId) == BST_CHECKED ? 0 : IsDlgButtonChecked(HideId) == BST_CHECKED ? 1 : -1;
    CDialog::OnOK();
}

LRESULT CNewsServicesDlg::OnKickIdle(WPARAM, LPARAM)
{
    // FALSE leaves buttons without an update handler as they are.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CNewsServicesDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCurSel() != LB_ERR); }

void CNewsServicesDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCount() > 0); }
