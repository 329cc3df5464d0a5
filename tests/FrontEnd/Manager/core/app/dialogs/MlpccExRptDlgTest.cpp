// The exercise report's settings dialog: its values in and out, the firm cut
// to four characters, and its picture.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using dlgtest::Click;
using dlgtest::RunModal;

class MlpccExRptDialog : public DialogFixture {};

TEST_F(MlpccExRptDialog, TakesTheFileCompanyAndAFourLetterFirm)
{
    CMlpccExRptDlg dialog;
    dialog.Company = _T("ACME CLEARING");
    dialog.ExecFirm = _T("XF");
    CString shownCompany;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetDlgItemText(IDC_MLPCC_COMPANY, shownCompany);
        dialog.SetDlgItemText(IDC_MLPCC_FILE, _T("/tmp/exercise.txt"));
        dialog.SetDlgItemText(IDC_MLPCC_FIRM, _T("ABCD"));
        qel::gui::PumpPending();
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((folder + "mlpcc-exercise.png").c_str())));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownCompany, CString(_T("ACME CLEARING")));
    EXPECT_EQ(dialog.OutputFile, CString(_T("/tmp/exercise.txt")));
    EXPECT_EQ(dialog.ExecFirm, CString(_T("ABCD")));
}

} // namespace
