// The exercise report's settings dialog: its values in and out, the firm cut
// to four characters, and its picture.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <iterator>
#include <vector>

namespace {

using dlgtest::Click;
using dlgtest::RunModal;

// The tests run the settings dialog modally and work it from inside its loop: they fill the edits,
// press OK and look at what comes out. Values go in through the dialog's members before it opens
// and are read from them once OK has passed its checks, while a refused OK shows a box and leaves
// the dialog open. The answer to a box is queued before the press that raises it, and the browse
// button gets its path from a replaceable FileChooser function.
class MlpccExRptDialog : public DialogFixture {};

TEST_F(MlpccExRptDialog, TakesTheFileCompanyAndAFourLetterFirm)
{
    CMlpccExRptDlg dialog;
    dialog.Company = _T("ACME CLEARING");
    // Differs from the text typed later, so ABCD at the end can only have come from the edit.
    dialog.ExecFirm = _T("XF");
    CString shownCompany;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetDlgItemText(IDC_MLPCC_COMPANY, shownCompany);
        dialog.SetDlgItemText(IDC_MLPCC_FILE, _T("/tmp/exercise.txt"));
        dialog.SetDlgItemText(IDC_MLPCC_FIRM, _T("ABCD"));
        // Runs the pending messages, paints among them, so that the picture shows the texts just
        // set.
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

TEST_F(MlpccExRptDialog, OpensOnTheDefaultFileAndRefusesWhatIsMissingOrTooLong)
{
    CMlpccExRptDlg dialog;
    EXPECT_EQ(dialog.OutputFile, CString(_T(".\\Reports\\KPX317TZ.TALLOEXR")));
    dialog.Company = _T("   ");
    // One character over the limit. A value given through the member reaches the check in OK at
    // its full length and is refused there.
    dialog.ExecFirm = _T("ABCDE");
    std::vector<CString> shown;
    const INT_PTR result = RunModal(dialog, [&] {
        EXPECT_NE(dialog.GetDlgItem(IDC_MLPCC_FIRM)->GetStyle() & ES_UPPERCASE, 0u) << "typed letters become capitals";
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK); // five characters
        dialog.SetDlgItemText(IDC_MLPCC_FIRM, _T(""));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK); // no firm
        // The firm is still empty here as well, yet the box must ask for the file: that check
        // comes before the one for the firm.
        dialog.SetDlgItemText(IDC_MLPCC_FILE, _T(""));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK); // no file
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            shown.push_back(box.text);
        // "..." takes the chosen path.
        dialog.FileChooser = [](CString& path) {
            path = _T("/tmp/chosen.txt");
            return true;
        };
        Click(dialog, IDC_MLPCC_BROWSE);
        dialog.SetDlgItemText(IDC_MLPCC_FIRM, _T("WXYZ"));
        Click(dialog, IDOK); // a company of blanks and a four-character firm pass
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{_T("Executing firm cannot be longer than four characters."),
                                           _T("Please enter an executing firm."), _T("Please enter a file name.")}));
    EXPECT_EQ(dialog.OutputFile, CString(_T("/tmp/chosen.txt")));
    EXPECT_EQ(dialog.ExecFirm, CString(_T("WXYZ")));
    EXPECT_EQ(CMlpccExRptDlg().OutputFile, CString(_T(".\\Reports\\KPX317TZ.TALLOEXR"))) << "at every opening";
}

// Each check in its turn, under the dialog's caption, with the focus on the
// edit at fault and the dialog left open.
TEST_F(MlpccExRptDialog, EachRefusalNamesItsFieldAndPutsTheFocusThere)
{
    // The cases follow the order of the checks. Each one satisfies those before it, so the box has
    // to name the first field that is still wrong.
    struct Case {
        const wchar_t *file, *company, *firm, *text;
        int edit;
    };
    const Case cases[] = {
        {L"", L"", L"", L"Please enter a file name.", IDC_MLPCC_FILE},
        {L"r.txt", L"", L"", L"Please enter a company name.", IDC_MLPCC_COMPANY},
        {L"r.txt", L"ACME", L"", L"Please enter an executing firm.", IDC_MLPCC_FIRM},
        {L"r.txt", L"ACME", L"ABCDE", L"Executing firm cannot be longer than four characters.", IDC_MLPCC_FIRM},
    };
    CMlpccExRptDlg dialog;
    std::vector<int> focused;
    const INT_PTR result = RunModal(dialog, [&] {
        for (const Case& c : cases) {
            dialog.SetDlgItemText(IDC_MLPCC_FILE, c.file);
            dialog.SetDlgItemText(IDC_MLPCC_COMPANY, c.company);
            dialog.SetDlgItemText(IDC_MLPCC_FIRM, c.firm);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Click(dialog, IDOK);
            const CWnd* focus = CWnd::GetFocus();
            // Read straight after each press, because the next refusal moves the focus on.
            focused.push_back(focus != nullptr ? focus->GetDlgCtrlID() : 0);
        }
        // None of the cases closes the dialog, so the step must end it. IDCANCEL keeps this end
        // apart from an OK that was wrongly accepted.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL) << "no refusal closed it";
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    // Fatal on purpose: the loop uses the box number as index into cases and focused, and a
    // surplus box would run past their ends.
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(CStringA(cases[i].text).GetString());
        EXPECT_EQ(boxes[i].text, CString(cases[i].text));
        EXPECT_EQ(boxes[i].caption, CString(_T("MLPCC Exercise Report Settings")));
        EXPECT_EQ(boxes[i].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(focused[i], cases[i].edit);
    }
}

} // namespace
