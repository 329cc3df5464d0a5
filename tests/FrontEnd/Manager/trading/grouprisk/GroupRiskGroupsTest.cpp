// The master group dialogs: Master Group Setup's checks in order, a name
// that differs only in case, the member kinds refilled; Select Groups'
// checks applied to the view, its Add, Edit, Delete and Delete All through
// the cache; both grabbed (group-risk-setup.png, group-risk-select.png).
#include "GroupRiskFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

using grtest::GroupRiskTest;
using Names = std::vector<std::wstring>;

// Drives the two master group dialogs without a trader at the mouse. A button is pressed by
// sending its command message, which returns when the handler has run, so the answer to a message
// box has to be queued before the press that raises it. The fixture's accounts share group names,
// which gives the member lists duplicates to fold. Modal dialogs reach the tests through
// Global.ModalDialogHook, where a test creates the dialog modeless, works its controls and hands
// back a result. Dialogs, view and tests share one cache, so changes are checked there as well as
// in the lists.
void Press(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The picture goes beside the test program: whatever follows the last slash of the module path is
// replaced by the name.
std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// The cast is unchecked, so the id has to name a check list box and the dialog's window has to
// exist already.
CCheckListBox& ListOf(CWnd& dialog, int id) { return *static_cast<CCheckListBox*>(dialog.GetDlgItem(id)); }

Names Items(CCheckListBox& list, bool checkedOnly = false)
{
    Names names;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        // Only state 1 counts as checked; an indeterminate box (2) would be left out.
        if (!checkedOnly || list.GetCheck(i) == 1)
            names.push_back(text.Std());
    }
    return names;
}

// The three accounts have two group names (DEMO twice, ACTIVE once) and two back office names
// (BO-EAST twice, BO-WEST once), so the member kinds offer 3, 2 and 2 entries.
class GroupRiskGroupsTest : public GroupRiskTest {
protected:
    void SetUp() override
    {
        GroupRiskTest::SetUp();
        Account(L"A1", "DEMO", "BO-EAST");
        Account(L"A2", "DEMO", "BO-WEST");
        Account(L"A3", "ACTIVE", "BO-EAST");
    }
    void Account(const wchar_t* name, const char* group, const char* boGroup)
    {
        auto* account = new CAcctItem;
        account->Acct = CStringA(name);
        account->GroupId = group;
        account->BoGroupId = boGroup;
        // The account goes straight into the map and not through a method of the cache, so no
        // event is raised for it.
        Global.Cache.m_mapAccounts.SetAt(name, account);
    }
    // A setup dialog made modeless, filled, then OK pressed; the boxes shown.
    std::vector<qel::gui::MessageBoxRecord> Setup(CGrGroupSetupDlg& dialog, const wchar_t* name, const wchar_t* limits[4],
                                                  std::initializer_list<int> checked)
    {
        // Records of earlier boxes are dropped, so the ones returned below belong to this call.
        qel::gui::TakeMessageBoxRecords();
        // Queued before the press because the box is answered inside it. A dialog that passes its
        // checks shows no box and leaves the answer unused, which is why the queue is cleared
        // after the press; otherwise the next call would find it.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_TRUE(dialog.Create(CGrGroupSetupDlg::IDD, Main));
        dialog.SetDlgItemText(CGrGroupSetupDlg::NameId, name);
        const int ids[] = {CGrGroupSetupDlg::BuyingPowerId, CGrGroupSetupDlg::UnrealId, CGrGroupSetupDlg::RealId,
                           CGrGroupSetupDlg::TotalId};
        for (int i = 0; i < 4; ++i)
            dialog.SetDlgItemText(ids[i], limits[i]);
        CCheckListBox& list = ListOf(dialog, CGrGroupSetupDlg::MembersId);
        // The numbers are positions in the member list, not ids. An empty list checks no further
        // member.
        for (int item : checked)
            list.SetCheck(item, 1);
        Press(dialog, IDOK);
        qel::gui::ClearMessageBoxAnswers();
        return qel::gui::TakeMessageBoxRecords();
    }
};

// Each refused row breaks one rule and keeps the others, so the text shown names the check that
// caught it. The last row passes them all: "desk" is accepted beside the cached "Desk" because
// names are compared with their case, and four zero limits are valid.
TEST_F(GroupRiskGroupsTest, TheSetupChecksRunInOrderAndACaseOnlyDifferentNameIsAllowed)
{
    Group(L"Desk");
    const wchar_t* zero[4] = {L"0", L"0", L"0", L"0"};
    // The minus sign gets in because the text is set as a whole. Typed keys are filtered, as the
    // digits test shows, so this is how the value check at OK is reached.
    const wchar_t* negativeReal[4] = {L"100", L"0", L"-5", L"0"};
    struct Case {
        const wchar_t* name;
        const wchar_t** limits;
        std::initializer_list<int> checked;
        const wchar_t* refusal; // empty: OK
    } cases[] = {
        {L"", zero, {0}, L"Please enter master group name."},
        {L"Desk~A", zero, {0}, L"A master group name cannot contain a tilde (~)."},
        {L"Desk,A", zero, {0}, L"A master group name cannot contain a comma (,)."},
        {L"Desk", zero, {0}, L"Master group name already exists."},
        {L"New", negativeReal, {0}, L"Invalid value."},
        {L"New", zero, {}, L"Please select one or more groups."},
        {L"desk", zero, {0}, L""},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so no text or check carries over from the row before.
        CGrGroupSetupDlg dialog(Global.Cache);
        dialog.m_adding = true;
        const auto boxes = Setup(dialog, c.name, c.limits, c.checked);
        // With no box the text is empty, which is what the accepted row expects.
        const std::wstring shown = boxes.empty() ? L"" : boxes[0].text.Std();
        EXPECT_EQ(shown, c.refusal) << CStringA(c.name).GetString();
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].caption, _T("Master Group Setup"));
        }
        // A refused OK leaves the dialog open, and its window has to go before the object leaves
        // scope.
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
}

// The four limits take digits only as the trader types them.
TEST_F(GroupRiskGroupsTest, TheLimitsTakeDigitsOnly)
{
    CGrGroupSetupDlg dialog(Global.Cache);
    dialog.m_adding = true;
    ASSERT_TRUE(dialog.Create(CGrGroupSetupDlg::IDD, Main));
    for (int id : {CGrGroupSetupDlg::BuyingPowerId, CGrGroupSetupDlg::UnrealId, CGrGroupSetupDlg::RealId,
                   CGrGroupSetupDlg::TotalId}) {
        CWnd* edit = dialog.GetDlgItem(id);
        ASSERT_NE(edit, nullptr);
        // Emptied first, so that the text read back comes from the typed keys alone.
        edit->SetWindowText(_T(""));
        // Each key goes in as its own WM_CHAR, the way typing does; of "-2.x5 " only "2" and "5"
        // survive.
        for (WPARAM ch : {WPARAM(L'-'), WPARAM(L'2'), WPARAM(L'.'), WPARAM(L'x'), WPARAM(L'5'), WPARAM(L' ')})
            edit->SendMessage(WM_CHAR, ch, 0);
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text.Std(), L"25") << id;
    }
    dialog.DestroyWindow();
}

// Each change of kind refills the list and sets the checks from m_members, not from the boxes on
// screen. So BO-WEST is checked again after a detour through another kind, while a box ticked by
// hand is forgotten.
TEST_F(GroupRiskGroupsTest, TheMemberListFollowsTheKindAndAnEditedGroupKeepsItsName)
{
    CGrGroupSetupDlg dialog(Global.Cache);
    // m_adding keeps its default here, which makes this an edit of an existing group and not an
    // addition.
    dialog.m_kind = CMasterGroup::ByBoGroupId;
    dialog.m_name = _T("Desk");
    dialog.m_members.AddTail(_T("BO-WEST"));
    ASSERT_TRUE(dialog.Create(CGrGroupSetupDlg::IDD, Main));
    CCheckListBox& list = ListOf(dialog, CGrGroupSetupDlg::MembersId);
    // The accounts give BO-EAST, BO-WEST and BO-EAST; the repeated name is folded.
    EXPECT_EQ(Items(list), (Names{L"BO-EAST", L"BO-WEST"})) << "each name once, sorted";
    EXPECT_EQ(Items(list, true), (Names{L"BO-WEST"}));
    auto* name = static_cast<CEdit*>(dialog.GetDlgItem(CGrGroupSetupDlg::NameId));
    EXPECT_NE(name->GetStyle() & ES_READONLY, 0u) << "an existing group keeps its name";
    // Item 0 is BO-EAST, which is not in m_members, so this check has nothing to bring it back
    // after a refill.
    list.SetCheck(0, 1);
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, CGrGroupSetupDlg::GroupsId), BM_CLICK, 0, 0);
    EXPECT_EQ(Items(list), (Names{L"ACTIVE", L"DEMO"}));
    EXPECT_TRUE(Items(list, true).empty()) << "no group of that kind is a member";
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, CGrGroupSetupDlg::BoGroupsId), BM_CLICK, 0, 0);
    EXPECT_EQ(Items(list, true), (Names{L"BO-WEST"})) << "the check made meanwhile is lost";
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, CGrGroupSetupDlg::AccountsId), BM_CLICK, 0, 0);
    EXPECT_EQ(Items(list), (Names{L"A1", L"A2", L"A3"}));
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    // The window needs time to paint before it is grabbed.
    qel::gui::PumpFor(100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-setup.png").c_str())));
    dialog.DestroyWindow();
}

// One hook serves the whole test; `edit` and `setup` are exchanged between openings to play a
// different trader each time. The three openings build on one another: the selection left by the
// first is what the second starts from.
TEST_F(GroupRiskGroupsTest, SelectGroupsAppliesItsChecksAndChangesTheCacheThroughItsButtons)
{
    Group(L"East");
    Group(L"West");
    Group(L"North");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // North and West become hidden rows, which the dialog has to offer unchecked.
    view.SelectGroups({_T("East")});
    ASSERT_EQ(Listed(view), (Names{L"East"}));
    std::function<void(CGrSelectGroupsDlg&)> edit;
    std::function<INT_PTR(CGrGroupSetupDlg&)> setup;
    // The hook keeps references to this test's local variables, so it has to be taken out before
    // they go out of scope.
    Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        // Add opens the setup dialog while Select Groups is still running, so the hook is entered
        // a second time inside the first call. Without a `setup` function that inner dialog counts
        // as cancelled.
        if (auto* chosen = dynamic_cast<CGrGroupSetupDlg*>(dialog))
            return setup ? setup(*chosen) : IDCANCEL;
        auto* select = dynamic_cast<CGrSelectGroupsDlg*>(dialog);
        if (select == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(select->Create(CGrSelectGroupsDlg::IDD, Main));
        edit(*select);
        // The button pressed in `edit` may already have closed the window.
        if (select->GetSafeHwnd() != nullptr)
            select->DestroyWindow();
        // IDOK is returned even when `edit` ended the dialog with Cancel. The later expectation
        // that Cancel keeps the selection therefore rests on what the dialog did, not on this
        // value.
        return IDOK;
    };
    // Checked: the shown rows; a checked hidden group shows after OK.
    edit = [&](CGrSelectGroupsDlg& dialog) {
        EXPECT_EQ(Items(dialog.m_list), (Names{L"East", L"North", L"West"}));
        EXPECT_EQ(Items(dialog.m_list, true), (Names{L"East"}));
        // The position is looked up by name because the list is sorted: West was made second but
        // stands third. The search starts after index -1, that is, at the top.
        dialog.m_list.SetCheck(dialog.m_list.FindStringExact(-1, _T("West")), 1);
        Press(dialog, IDOK);
    };
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdSelectGroups);
    EXPECT_EQ(Listed(view), (Names{L"East", L"West"}));
    // North is still hidden, so the selection stays a partial one.
    EXPECT_FALSE(view.AllGroups());
    EXPECT_TRUE(view.m_listModified);

    // Add (through the setup dialog), Edit without a selection, Delete:
    // the cache changes at once, the checks only with OK.
    setup = [&](CGrGroupSetupDlg& dialog) -> INT_PTR {
        // The fields are filled directly and no window is created, so the setup dialog's own
        // checks do not run here.
        dialog.m_name = _T("South");
        dialog.m_members.AddTail(_T("A1"));
        dialog.m_kind = CMasterGroup::ByAccount;
        dialog.m_buyingPower = 5000;
        return IDOK;
    };
    edit = [&](CGrSelectGroupsDlg& dialog) {
        Press(dialog, CGrSelectGroupsDlg::AddId);
        // The added group appears in its sorted place and already checked.
        EXPECT_EQ(Items(dialog.m_list, true), (Names{L"East", L"South", L"West"}));
        qel::gui::TakeMessageBoxRecords();
        // Adding may have left a row selected; -1 clears it so that Edit has nothing to work on.
        dialog.m_list.SetCurSel(-1);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, CGrSelectGroupsDlg::EditId);
        auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, _T("Please select a master group to edit from the list."));
        EXPECT_EQ(boxes[0].caption, _T("Select Groups"));
        dialog.m_list.SetCurSel(dialog.m_list.FindStringExact(-1, _T("North")));
        // Deleting asks first, and the answer has to be waiting when the button is pressed.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        Press(dialog, CGrSelectGroupsDlg::DeleteId);
        boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, _T("Are you sure you want to delete the master group 'North'?"));
        EXPECT_EQ(Items(dialog.m_list), (Names{L"East", L"South", L"West"}));
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpFor(100);
        EXPECT_TRUE(
            qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-select.png").c_str())));
        // Cancel drops the checks but not the work of the buttons: South stays in the cache and
        // North stays deleted.
        dialog.EndDialog(IDCANCEL);
    };
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdSelectGroups);
    CMasterGroup* south = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapMasterGroups.Lookup(_T("South"), south));
    EXPECT_DOUBLE_EQ(south->BuyingPower, 5000);
    CMasterGroup* north = nullptr;
    EXPECT_FALSE(Global.Cache.m_mapMasterGroups.Lookup(_T("North"), north));
    // The count takes in hidden rows: East and West are listed and South is hidden.
    EXPECT_EQ(view.RowCount(), 3u);
    EXPECT_EQ(Listed(view), (Names{L"East", L"West"})) << "Cancel keeps the selection; South waits hidden";

    // Delete All, then Cancel: no master group is left.
    edit = [&](CGrSelectGroupsDlg& dialog) {
        // One Yes covers the whole list; the box is not repeated for each group.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        Press(dialog, CGrSelectGroupsDlg::DeleteAllId);
        EXPECT_EQ(dialog.m_list.GetCount(), 0);
        dialog.EndDialog(IDCANCEL);
    };
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdSelectGroups);
    // Taken out here because the functions it refers to end with this test.
    Global.ModalDialogHook = nullptr;
    EXPECT_EQ(Global.Cache.m_mapMasterGroups.GetCount(), 0);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 0);
    EXPECT_EQ(view.RowCount(), 0u);
}

// OK in Select Groups tests the listed rows against the filter again: a
// group whose figures left the condition since drops out of the list.
TEST_F(GroupRiskGroupsTest, SelectGroupsOkTestsTheListedRowsAgainstTheFilter)
{
    // The reference is kept so that the figure can later be changed behind the window's back.
    CMasterGroup& east = Group(L"East", 100'000);
    Group(L"West", 100'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // "$Buying Power" of East's cell as the condition.
    view.m_clickedItem = 0;
    view.m_clickedColumn = 1;
    view.m_clickedRow = view.RowAt(0);
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdAddReplaceFilter);
    ASSERT_EQ(Listed(view), (Names{L"East", L"West"}));
    east.BuyingPower = 1; // no event yet
    Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* select = dynamic_cast<CGrSelectGroupsDlg*>(dialog);
        if (select == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(select->Create(CGrSelectGroupsDlg::IDD, Main));
        // No check is changed, so East can leave the list only through the filter test that OK
        // runs.
        Press(*select, IDOK);
        if (select->GetSafeHwnd() != nullptr)
            select->DestroyWindow();
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdSelectGroups);
    Global.ModalDialogHook = nullptr;
    EXPECT_EQ(Listed(view), (Names{L"West"}));
    // Both rows made 200,000 before the change and would make 100,001 after it, so 100,000 is West
    // alone.
    EXPECT_DOUBLE_EQ(view.GetCellValue(&view.m_totalsRow, 1), 100'000) << "the totals follow";
}

} // namespace
