// The news services dialog: the list and the show/hide choice in and out,
// adding (trimmed, once whatever the case), deleting, emptying after the
// question, the buttons' enable states, Cancel (news-services.png beside
// the tests).
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "Platform/Gui/StdCtrl.h"
#include "../../trading/MakerDialogsTestSupport.h"

#include "FrontEnd/Manager/market/news/NewsServicesDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dlgtest::Narrow;
using makerdlg_test::Enabled;
using makerdlg_test::Lines;
using makerdlg_test::Press;

class NewsServices : public DialogFixture {
protected:
    static CListBox& List(CDialog& dialog)
    {
        // The cast is unchecked and the control exists only while the dialog is open, so call this
        // from inside the RunModal callback.
        return *static_cast<CListBox*>(dialog.GetDlgItem(CNewsServicesDlg::ListId));
    }
    static std::vector<std::string> Names(const std::vector<CString>& services)
    {
        std::vector<std::string> names;
        for (const CString& s : services)
            names.push_back(Narrow(s));
        return names;
    }
};

// Expected message boxes are written as caption, a bar, then text, the form in which Press returns
// them.
constexpr const char* AlreadyListed = "Item Already Exists|Item is already on list.";
constexpr const char* DeleteAllAsked = "Delete All Entries Confirmation|Are you sure you want to delete all of the entries?";

TEST_F(NewsServices, AddsOnceDeletesAndReturnsTheListOnOk)
{
    // The members are set before the dialog runs and read after it returns; in between, the
    // callback works on the controls alone.
    CNewsServicesDlg dialog(nullptr);
    dialog.HideServices = 1;
    // Given out of order, so that the sorted list below proves something.
    dialog.Services = {_T("RTR"), _T("DJ")};
    const INT_PTR result = dlgtest::RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Services");
        EXPECT_EQ(dialog.IsDlgButtonChecked(CNewsServicesDlg::HideId), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CNewsServicesDlg::ShowId), BST_UNCHECKED);
        EXPECT_EQ(Lines(List(dialog)), (std::vector<std::string>{"DJ", "RTR"})) << "sorted";
        // Delete depends on a selection, Delete All on the list having entries.
        EXPECT_FALSE(Enabled(dialog, CNewsServicesDlg::DeleteId)) << "nothing selected";
        EXPECT_TRUE(Enabled(dialog, CNewsServicesDlg::DeleteAllId));
        struct Entry {
            LPCTSTR text;
            std::vector<std::string> boxes;
            std::vector<std::string> lines;
        };
        // The entries run in order on the same dialog, so each expected list includes the earlier
        // additions. "rtr" differs from "RTR" only in case and brings up the message, while blank
        // text is ignored without one.
        const Entry entries[] = {
            {_T("  BW "), {}, {"BW", "DJ", "RTR"}},
            {_T("rtr"), {AlreadyListed}, {"BW", "DJ", "RTR"}},
            {_T("   "), {}, {"BW", "DJ", "RTR"}},
            {_T("AP"), {}, {"AP", "BW", "DJ", "RTR"}},
        };
        for (const Entry& e : entries) {
            SCOPED_TRACE(Narrow(e.text));
            dialog.SetDlgItemText(CNewsServicesDlg::EditId, e.text);
            EXPECT_EQ(Press(dialog, CNewsServicesDlg::AddId), e.boxes);
            EXPECT_EQ(Lines(List(dialog)), e.lines);
        }
        // Starting at -1 keeps an unfilled result from passing as a selection from 0. The end of 2
        // is the length of "AP", the last text added.
        int from = -1, to = -1;
        static_cast<CEdit*>(dialog.GetDlgItem(CNewsServicesDlg::EditId))->GetSel(from, to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 2) << "the added text stays, selected";
        // Selecting from code sends no LBN_SELCHANGE, so the Delete button must become enabled
        // without that notification.
        List(dialog).SetCurSel(2); // DJ
        EXPECT_TRUE(Enabled(dialog, CNewsServicesDlg::DeleteId));
        dlgtest::Click(dialog, CNewsServicesDlg::DeleteId);
        EXPECT_EQ(Lines(List(dialog)), (std::vector<std::string>{"AP", "BW", "RTR"}));
        // Clears the buttons in the id range from ShowId to HideId and checks the one given last,
        // so the two stay exclusive.
        dialog.CheckRadioButton(CNewsServicesDlg::ShowId, CNewsServicesDlg::HideId, CNewsServicesDlg::ShowId);
        List(dialog).SetCurSel(1);
        // Idle processing is triggered by hand so that the buttons match the new selection before
        // the picture is taken.
        dialog.SendMessage(WM_KICKIDLE, 0, 0);
        // RDW_UPDATENOW paints the dialog and its children before the call returns, rather than at
        // some later paint message.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        // The picture goes beside the running module. Adding 1 to rfind keeps the slash; with no
        // slash, npos + 1 wraps to 0 and leaves a bare file name.
        const std::string folder = qel::ToNativePath(qel::GetModulePath());
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(),
            qel::Utf8ToWide((folder.substr(0, folder.rfind('/') + 1) + "news-services.png").c_str())));
        // Has to come last, as the controls cannot be used once the dialog has closed.
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Names(dialog.Services), (std::vector<std::string>{"AP", "BW", "RTR"}));
    // The value went in as 1, so 0 shows that it was read back from the radio buttons.
    EXPECT_EQ(dialog.HideServices, 0) << "\"Show these services\"";
}

TEST_F(NewsServices, DeleteAllEmptiesOnlyOnYes)
{
    CNewsServicesDlg dialog(nullptr);
    dialog.HideServices = 0;
    dialog.Services = {_T("DJ")};
    const INT_PTR result = dlgtest::RunModal(dialog, [&] {
        // The third argument is the answer given to the question. No is tried first, because Yes
        // leaves nothing to keep.
        EXPECT_EQ(Press(dialog, CNewsServicesDlg::DeleteAllId, IDNO), (std::vector<std::string>{DeleteAllAsked}));
        EXPECT_EQ(Lines(List(dialog)), (std::vector<std::string>{"DJ"})) << "No keeps the list";
        EXPECT_EQ(Press(dialog, CNewsServicesDlg::DeleteAllId, IDYES), (std::vector<std::string>{DeleteAllAsked}));
        EXPECT_TRUE(Lines(List(dialog)).empty());
        EXPECT_FALSE(Enabled(dialog, CNewsServicesDlg::DeleteAllId)) << "an empty list";
        // Goes the other way from the test above, 0 to 1, so a result fixed at either value would
        // fail one of the two.
        dialog.CheckRadioButton(CNewsServicesDlg::ShowId, CNewsServicesDlg::HideId, CNewsServicesDlg::HideId);
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dialog.Services.empty());
    EXPECT_EQ(dialog.HideServices, 1);
}

TEST_F(NewsServices, CancelLeavesTheValues)
{
    CNewsServicesDlg dialog(nullptr);
    dialog.HideServices = 1;
    dialog.Services = {_T("DJ")};
    // Both the list and the radio choice are changed before Cancel, so copying back either one
    // would show.
    const INT_PTR result = dlgtest::RunModal(dialog, [&] {
        dialog.SetDlgItemText(CNewsServicesDlg::EditId, _T("BW"));
        // "BW" is not on the list yet, so adding it raises no message and a plain click is enough.
        dlgtest::Click(dialog, CNewsServicesDlg::AddId);
        dialog.CheckRadioButton(CNewsServicesDlg::ShowId, CNewsServicesDlg::HideId, CNewsServicesDlg::ShowId);
        dlgtest::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The edits lived in the controls alone; the members take them over on OK and keep their old
    // values here.
    EXPECT_EQ(Names(dialog.Services), (std::vector<std::string>{"DJ"}));
    EXPECT_EQ(dialog.HideServices, 1);
}

} // namespace
