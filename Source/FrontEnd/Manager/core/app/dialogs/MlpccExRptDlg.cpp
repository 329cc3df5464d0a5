/*
 * Collects three settings that the caller reads from the public members OutputFile, Company and
 * ExecFirm after IDOK. The constructor presets the output path, data exchange carries the texts
 * between members and edits, and OK checks them in a fixed order, stopping at the first failure.
 * Browsing writes the chosen path to both the member and the edit, so the two agree.
 */
#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(MlpccExRptDialogs);

namespace {

// Falls back to the built-in English when the resource string is missing or empty.
CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

} // namespace

BEGIN_MESSAGE_MAP(CMlpccExRptDlg, CDialog)
    ON_COMMAND(IDC_MLPCC_BROWSE, &CMlpccExRptDlg::OnBrowse)
END_MESSAGE_MAP()

CMlpccExRptDlg::CMlpccExRptDlg(CWnd* pParent)
    : CDialog(IDD, pParent), OutputFile(Text(IDS_MLPCC_DEFAULT_FILE, _T(".\\Reports\\KPX317TZ.TALLOEXR")))
{
}

void CMlpccExRptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The edit is attached to its control before the texts are exchanged; the exchange runs both
    // when the dialog opens and when OK reads it.
    DDX_Control(pDX, IDC_MLPCC_FILE, m_fileEdit);
    DDX_Text(pDX, IDC_MLPCC_FILE, OutputFile);
    DDX_Text(pDX, IDC_MLPCC_COMPANY, Company);
    DDX_Text(pDX, IDC_MLPCC_FIRM, ExecFirm);
}

void CMlpccExRptDlg::Refuse(UINT text, int edit)
{
    // Indexed by the id's distance from IDS_MLPCC_NO_FILE (7270): IDS_MLPCC_NO_FIRM, 7273, takes
    // entry 3. Entry 1 is blank because 7271 is the caption's id.
    static const LPCTSTR english[] = {_T("Please enter a file name."), _T(""), _T("Please enter a company name."),
                                      _T("Please enter an executing firm."),
                                      _T("Executing firm cannot be longer than four characters.")};
    ShowAppMessageBox(this, Text(text, english[text - IDS_MLPCC_NO_FILE]),
                      Text(IDS_MLPCC_CAPTION, _T("MLPCC Exercise Report Settings")), MB_OK | MB_ICONWARNING);
    if (CWnd* field = GetDlgItem(edit))
        field->SetFocus();
}

void CMlpccExRptDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The texts as typed: a company of blanks passes.
    if (OutputFile.IsEmpty())
        return Refuse(IDS_MLPCC_NO_FILE, IDC_MLPCC_FILE);
    if (Company.IsEmpty())
        return Refuse(IDS_MLPCC_NO_COMPANY, IDC_MLPCC_COMPANY);
    if (ExecFirm.IsEmpty())
        return Refuse(IDS_MLPCC_NO_FIRM, IDC_MLPCC_FIRM);
    if (ExecFirm.GetLength() > 4)
        return Refuse(IDS_MLPCC_FIRM_TOO_LONG, IDC_MLPCC_FIRM);
    EndDialog(IDOK);
}

void CMlpccExRptDlg::OnBrowse()
{
    CString path;
    // Starts from the edit, since typed text reaches OutputFile only at an UpdateData(TRUE).
    GetDlgItemText(IDC_MLPCC_FILE, path);
    bool chosen = false;
    if (FileChooser) {
        chosen = FileChooser(path);
    } else {
        // OFN_NOCHANGEDIR keeps the working directory, on which the relative default path depends.
        CFileDialog files(FALSE, Text(2755, _T(".txt")), path, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                          Text(2754, _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||")), this);
        CGlobal* global = CGlobal::Instance();
        chosen = (global != nullptr ? global->DoModalDialog(&files, false) : files.DoModal()) == IDOK;
        if (chosen)
            path = files.GetPathName();
    }
    if (!chosen)
        return;
    OutputFile = path;
    SetDlgItemText(IDC_MLPCC_FILE, path);
}
