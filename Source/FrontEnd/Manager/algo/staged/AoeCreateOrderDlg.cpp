#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

namespace {
constexpr UINT IdSymbol = 1093, IdSide = 1253, IdQty = 1254, IdSplits = 1270, IdSplitsRadio = 1630,
               IdTemplateRadio = 1631, IdBrowse = 1365, IdTemplateName = 1368;
constexpr LPCTSTR Caption = _T("AOE Create Order");

CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return slash < 0 ? path : path.Mid(slash + 1);
}
} // namespace

namespace aoe {

CString CheckCreateValues(const CreateValues& v, unsigned& focusId)
{
    struct Check {
        bool fails;
        const wchar_t* text;
        unsigned focus;
    };
    const Check checks[] = {
        {v.Side.IsEmpty(), L"Please select a side.", IdSide},
        {v.Symbol.IsEmpty(), L"Please enter a symbol.", IdSymbol},
        {v.TotalQty <= 0, L"Please enter a total quantity.", IdQty},
        {v.Mode == 1 && v.TemplatePath.IsEmpty(), L"Please select a template.", IdBrowse},
        {v.Mode == 0 && v.Splits <= 0, L"Please enter number of strategies.", IdSplits},
    };
    for (const Check& c : checks)
        if (c.fails) {
            focusId = c.focus;
            return c.text;
        }
    return CString();
}

std::vector<int> SplitShares(int total, int splits)
{
    std::vector<int> shares;
    for (int i = 0; i < splits; ++i)
        shares.push_back(total / splits + (i == 0 ? total % splits : 0));
    return shares;
}

} // namespace aoe

BEGIN_MESSAGE_MAP(CAoeCreateOrderDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdBrowse, &CAoeCreateOrderDlg::OnBrowse)
    ON_CONTROL_RANGE(BN_CLICKED, IdSplitsRadio, IdTemplateRadio, &CAoeCreateOrderDlg::OnMode)
END_MESSAGE_MAP()

CAoeCreateOrderDlg::CAoeCreateOrderDlg(CWnd* parent) : CDialog(TemplateId, parent) {}

BOOL CAoeCreateOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CComboBox* side = static_cast<CComboBox*>(GetDlgItem(IdSide))) {
        for (LPCTSTR text : {_T("BUY"), _T("SELL"), _T("SSHRT")})
            side->AddString(text);
        if (BuyToCover)
            side->AddString(_T("BUY CVR"));
        side->SelectString(-1, Values.Side);
    }
    SetDlgItemText(IdTemplateName, FileNameOf(Values.TemplatePath));
    EnableByMode();
    return TRUE;
}

void CAoeCreateOrderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IdSymbol, Values.Symbol);
    DDV_MaxChars(pDX, Values.Symbol, MaxSymbol);
    DDX_CBString(pDX, IdSide, Values.Side);
    DDX_Text(pDX, IdQty, Values.TotalQty);
    DDX_Text(pDX, IdSplits, Values.Splits);
    DDX_Radio(pDX, IdSplitsRadio, Values.Mode);
}

void CAoeCreateOrderDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    unsigned focus = 0;
    const CString problem = aoe::CheckCreateValues(Values, focus);
    if (!problem.IsEmpty()) {
        ShowAppMessageBox(this, problem, Caption, MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

void CAoeCreateOrderDlg::OnMode(UINT id)
{
    Values.Mode = id == IdTemplateRadio ? 1 : 0;
    EnableByMode();
}

void CAoeCreateOrderDlg::EnableByMode()
{
    const bool byTemplate = IsDlgButtonChecked(IdTemplateRadio) != 0;
    for (UINT id : {IdBrowse, IdTemplateName})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(byTemplate);
    if (CWnd* splits = GetDlgItem(IdSplits))
        splits->EnableWindow(!byTemplate);
}

void CAoeCreateOrderDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, _T(".txt"), Values.TemplatePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    Values.TemplatePath = dialog.GetPathName();
    SetDlgItemText(IdTemplateName, FileNameOf(Values.TemplatePath));
}
