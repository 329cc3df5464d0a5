/*
 * Runs the import options dialog, whose public members are both its starting values and its
 * results. DoDataExchange moves them between members and controls, and OnOK closes the dialog only
 * after that exchange and, without a template, the panel's own check. EnableControls opens either
 * the template controls or the defaults panel, never both.
 */
#include "FrontEnd/Manager/algo/staged/AoeImportDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

namespace {
constexpr UINT IdFile = 1368, IdBrowseFile = 1365, IdExtraFields = 1611, IdApplyTemplate = 1632, IdTemplate = 1270,
               IdBrowseTemplate = 1169;
constexpr LPCTSTR Caption = _T("Aoe Import");
} // namespace

BEGIN_MESSAGE_MAP(CAoeImportDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdBrowseFile, &CAoeImportDlg::OnBrowseFile)
    ON_CONTROL(BN_CLICKED, IdBrowseTemplate, &CAoeImportDlg::OnBrowseTemplate)
    ON_CONTROL(BN_CLICKED, IdApplyTemplate, &CAoeImportDlg::OnApplyTemplate)
    ON_CONTROL(CBN_SELCHANGE, aoe::IdPanelDest, &CAoeImportDlg::OnDestChange)
    ON_MESSAGE(WM_KICKIDLE, &CAoeImportDlg::OnKickIdle)
END_MESSAGE_MAP()

CAoeImportDlg::CAoeImportDlg(CWnd* parent) : CDialog(TemplateId, parent), m_Panel(*this, Defaults, true) {}

BOOL CAoeImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Panel.SetSlicesMode(SlicesMode);
    m_Panel.Init();
    EnableControls();
    return TRUE;
}

void CAoeImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IdFile, ImpFile);
    DDX_Check(pDX, IdExtraFields, ExtraFields);
    DDX_Check(pDX, IdApplyTemplate, ApplyTemplate);
    DDX_Text(pDX, IdTemplate, TemplatePath);
    m_Panel.Exchange(pDX->m_bSaveAndValidate != FALSE);
}

void CAoeImportDlg::OnOK()
{
    // Has to come first: the test below reads ApplyTemplate, which changes only in this exchange
    // and not when the box is clicked.
    if (!UpdateData(TRUE))
        return;
    // A template brings its own parameters: the defaults are not tested.
    if (!ApplyTemplate && !m_Panel.Check(Caption))
        return;
    EndDialog(IDOK);
}

BOOL CAoeImportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The panel sees each notification first; the base class gets those it does not handle.
    if (m_Panel.OnNotify(lParam, pResult))
        return TRUE;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

bool CAoeImportDlg::Browse(CString& path)
{
    CFileDialog dialog(TRUE, _T(".csv"), path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       _T("Text Files (*.csv; *.txt)|*.csv; *.txt|All Files (*.*)|*.*||"), this);
    CGlobal* global = CGlobal::Instance();
    // The dialog can run without the global object and then shows the file dialog directly.
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return false;
    // Reached only after OK, so a cancelled browse leaves the caller's path as it was.
    path = dialog.GetPathName();
    return true;
}

void CAoeImportDlg::OnBrowseFile()
{
    if (Browse(ImpFile))
        SetDlgItemText(IdFile, ImpFile);
}

void CAoeImportDlg::OnBrowseTemplate()
{
    if (Browse(TemplatePath))
        SetDlgItemText(IdTemplate, TemplatePath);
}

void CAoeImportDlg::OnDestChange()
{
    // The strategies on offer depend on the destination, so a new choice there refills the list.
    m_Panel.FillStrategies();
}

void CAoeImportDlg::OnApplyTemplate()
{
    EnableControls();
}

LRESULT CAoeImportDlg::OnKickIdle(WPARAM, LPARAM)
{
    EnableControls();
    return 0;
}

void CAoeImportDlg::EnableControls()
{
    // Reads the check box itself, since the ApplyTemplate member can lag behind it until the next
    // exchange.
    const bool byTemplate = IsDlgButtonChecked(IdApplyTemplate) != 0;
    for (UINT id : {IdTemplate, IdBrowseTemplate})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(byTemplate);
    m_Panel.Enable(!byTemplate);
}
