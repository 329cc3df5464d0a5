// The account allocations against the peers: the tree from the station's
// list, the form's uniqueness checks and spin, the totals, and OK's
// requests that the next run lists.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/AcctAllocDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Gui/Resource.h"

using firm_test::Narrow;

namespace {

class AllocationDialogs : public firm_test::FirmEndToEnd {
protected:
    void TearDown() override
    {
        // The hook is reached through a static function and outlives the dialog, so a test that
        // stopped early must not leave its failing sender to the next one.
        qel::firm::SenderHook() = nullptr;
        FirmEndToEnd::TearDown();
    }
    // "parent: child (rate %), ..." per root, in tree order.
    static std::vector<std::string> Tree(CAcctAllocDlg& dialog)
    {
        // The two spaces before a rate come from the item's own text, and one more is put before
        // each child. A root without children gives just its name and a colon.
        std::vector<std::string> rows;
        CTreeCtrl& tree = dialog.m_tree;
        for (HTREEITEM root = tree.GetRootItem(); root != nullptr; root = tree.GetNextSiblingItem(root)) {
            std::string row = Narrow(tree.GetItemText(root)) + ":";
            for (HTREEITEM child = tree.GetChildItem(root); child != nullptr; child = tree.GetNextSiblingItem(child))
                row += " " + Narrow(tree.GetItemText(child));
            rows.push_back(row);
        }
        return rows;
    }
    static HTREEITEM Root(CAcctAllocDlg& dialog, const wchar_t* text)
    {
        // Looks at roots only, since the same account can also appear as a child, as DEMO-A2 does
        // under two parents.
        for (HTREEITEM root = dialog.m_tree.GetRootItem(); root != nullptr; root = dialog.m_tree.GetNextSiblingItem(root))
            if (dialog.m_tree.GetItemText(root) == text)
                return root;
        return nullptr;
    }
    static void Table(CAcctAllocListRplyMsg& reply, const std::vector<std::pair<const char*, double>>& children)
    {
        for (const auto& [child, rate] : children) {
            // Every item goes under the one parent P1 and is handed to the reply, not deleted
            // here.
            auto* item = new CAcctAllocItem;
            item->Parent = "P1";
            item->Child = child;
            item->Rate = rate;
            reply.Items.Add(item);
        }
    }
    // The search from -1 covers the whole list and matches the full text. A text that is not found
    // selects nothing.
    static void Choose(CComboBox& combo, const wchar_t* text) { combo.SetCurSel(combo.FindStringExact(-1, text)); }
};

} // namespace

TEST_F(AllocationDialogs, TheTreeChecksItsAccountsAndTotalsAndOkReplacesTheStationsTable)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The login alone is not enough: the accounts arrive afterwards, and DEMO-A4 is picked in the
    // form below.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A4") != nullptr; })) << H.LogText();
    const UINT command = AdminCommand(L"Account Allocations...");
    ASSERT_EQ(command, 32873u);
    ASSERT_EQ(H.Frame->MenuCommandState(command), 1);

    // Registered before the menu command, because the dialog is modal and these steps run while it
    // is open. The same holds for the forms opened from inside it.
    When<CAcctAllocDlg>([&](CAcctAllocDlg& dialog) -> INT_PTR {
        EXPECT_EQ(H.Frame->AcctAllocDlg, static_cast<CAdminReplyDlg*>(&dialog));
        EXPECT_FALSE(Enabled(dialog, IDOK)) << "OK waits for the station's table";
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_tree.GetCount() > 0; })) << H.LogText();
        EXPECT_TRUE(Enabled(dialog, IDOK));
        EXPECT_EQ(Tree(dialog), std::vector<std::string>{"DEMO-A1: DEMO-A2  (60 %) DEMO-A3  (40 %)"});
        const HTREEITEM a1 = Root(dialog, L"DEMO-A1");

        // A root, or a child anywhere, is no new parent; a root is no child.
        EXPECT_FALSE(dialog.IsParentUnique(L"DEMO-A1", nullptr));
        // The second argument is the item being edited, which is left out of the comparison.
        // Without it the same name is refused, as the check before this one shows.
        EXPECT_TRUE(dialog.IsParentUnique(L"DEMO-A1", a1)) << "renaming a parent to itself";
        EXPECT_FALSE(dialog.IsParentUnique(L"DEMO-A2", nullptr));
        EXPECT_FALSE(dialog.IsChildUnique(L"DEMO-A1", a1, nullptr));
        EXPECT_FALSE(dialog.IsChildUnique(L"DEMO-A2", a1, nullptr)) << "a sibling";

        // A new parent DEMO-A4 takes DEMO-A2 too: one child under two parents.
        When<CAddEditAcctAllocDlg>([&](CAddEditAcctAllocDlg& form) -> INT_PTR {
            EXPECT_TRUE(form.m_parentCombo.IsWindowEnabled());
            EXPECT_FALSE(form.m_childCombo.IsWindowEnabled());
            // The answer is queued before the press, since the refusal box opens inside it and
            // would have nothing to close it. The form stays open after the refusal and takes a
            // second choice.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Choose(form.m_parentCombo, L"DEMO-A2");
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Parent|Selected account is already a parent or child."});
            Choose(form.m_parentCombo, L"DEMO-A4");
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnAddParent();
        const HTREEITEM a4 = Root(dialog, L"DEMO-A4");
        EXPECT_NE(a4, nullptr);
        dialog.m_tree.SelectItem(a4);
        When<CAddEditAcctAllocDlg>([&](CAddEditAcctAllocDlg& form) -> INT_PTR {
            EXPECT_DOUBLE_EQ(form.m_allocation, 100) << "all of it is left";
            // The spin: from 99.5 up gives 100, and never above.
            form.m_allocationEdit.SetWindowText(L"99.5");
            // A step adds 1, so 99.5 would give 100.5 and is held at 100. The second step starts
            // at the limit and must stay there.
            form.Step(+1);
            CString text;
            form.m_allocationEdit.GetWindowText(text);
            EXPECT_EQ(Narrow(text), "100");
            form.Step(+1);
            form.m_allocationEdit.GetWindowText(text);
            EXPECT_EQ(Narrow(text), "100");
            // DEMO-A2 already belongs to DEMO-A1. A child has to be unique among its siblings and
            // must not be a root, but it may appear under several parents.
            Choose(form.m_childCombo, L"DEMO-A2");
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnAddChild();
        EXPECT_EQ(Tree(dialog), (std::vector<std::string>{"DEMO-A1: DEMO-A2  (60 %) DEMO-A3  (40 %)",
                                                          "DEMO-A4: DEMO-A2  (100 %)"}));
        Kick(dialog);
        EXPECT_TRUE(Grab(dialog, "account-allocation.png"));
        // Parents are drawn with the folder picture, children with the page.
        const auto painted = [&](HTREEITEM item, COLORREF colour) {
            CRect text;
            dialog.m_tree.GetItemRect(item, &text, TRUE);
            // The picture lies left of the label, so the 18 pixels before the text are searched.
            // Counting both colours for both items shows that the right picture is drawn and the
            // other one is not.
            const CRect picture(text.left - 18, text.top, text.left, text.bottom);
            return qel::gui::GrabWindow(dialog.m_tree.GetSafeHwnd(), TRUE).CountPixels(picture, colour);
        };
        const COLORREF folder = RGB(240, 200, 80), page = RGB(250, 250, 250);
        const HTREEITEM a4child = dialog.m_tree.GetChildItem(a4);
        EXPECT_GT(painted(a1, folder), 20);
        EXPECT_EQ(painted(a1, page), 0);
        EXPECT_GT(painted(a4child, page), 20);
        EXPECT_EQ(painted(a4child, folder), 0);

        // Nothing sent: the box says so and the dialog stays.
        qel::firm::SenderHook() = [](CBaseMsg&) { return false; };
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, IDOK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{
                               "Account Allocation|There is no connection to the connect server: nothing was sent."});
        EXPECT_TRUE(dialog.IsWindowVisible());
        qel::firm::SenderHook() = nullptr;
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    // Three frames for two parents: one D for the station, then one A per parent. The order
    // counts, since the D clears the way for the table that the A frames build up.
    ASSERT_TRUE(H.PumpUntil([&] { return FramesAtPeers(MsgTypes::AcctAllocMaintRqstMsg).size() == 3; })) << H.LogText();
    const std::vector<CPeerFrame> sent = FramesAtPeers(MsgTypes::AcctAllocMaintRqstMsg);
    EXPECT_EQ(sent[0].Field("Action"), "D");
    EXPECT_EQ(sent[0].Field("Object"), "DEMO1-S");
    EXPECT_EQ(sent[0].Field("Station"), "DEMO1");
    // Children are written as account and rate joined by a colon, separated by commas and in tree
    // order.
    EXPECT_EQ(sent[1].Field("Action") + " " + sent[1].Field("Parent") + " " + sent[1].Field("Children"),
              "A DEMO-A1 DEMO-A2:60,DEMO-A3:40");
    EXPECT_EQ(sent[2].Field("Action") + " " + sent[2].Field("Parent") + " " + sent[2].Field("Children"),
              "A DEMO-A4 DEMO-A2:100");

    // The next run shows the table as sent.
    std::vector<std::string> again;
    // The tree is filled from the peers again, so this checks that the requests were understood
    // there and not just sent.
    When<CAcctAllocDlg>([&](CAcctAllocDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_tree.GetCount() > 0; })) << H.LogText();
        again = Tree(dialog);
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(again, (std::vector<std::string>{"DEMO-A1: DEMO-A2  (60 %) DEMO-A3  (40 %)", "DEMO-A4: DEMO-A2  (100 %)"}));
}

TEST_F(AllocationDialogs, PercentagesTotalExactlyOneHundredInAnyOrder)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    struct Case {
        std::vector<std::pair<const char*, double>> children;
        bool passes;
    };
    // Rates such as 33.3 have no exact binary form, and their sum can depend on the order of
    // adding, so the same three rates are tried in three orders. The check must still be fine
    // enough to refuse 50 + 49.99 = 99.99.
    const Case cases[] = {
        {{{"A", 33.3}, {"B", 33.3}, {"C", 33.4}}, true},
        {{{"A", 33.4}, {"B", 33.3}, {"C", 33.3}}, true},
        {{{"A", 33.3}, {"B", 33.4}, {"C", 33.3}}, true},
        {{{"A", 50}, {"B", 50}}, true},
        {{{"A", 50}, {"B", 49.99}}, false},
        {{{"A", 0.0001}, {"B", 99.9999}}, true},
    };
    When<CAcctAllocDlg>([&](CAcctAllocDlg& dialog) -> INT_PTR {
        // The station's own reply has to be in first; arriving later it would replace a table the
        // test has just put in.
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_tree.GetCount() > 0; })) << H.LogText();
        for (const Case& c : cases) {
            // Names the case by a single rate, the first of three or the second of two, so the
            // failing pair of 50 and 49.99 is reported as 49.99.
            SCOPED_TRACE(c.children.size() == 3 ? c.children[0].second : c.children[1].second);
            CAcctAllocListRplyMsg reply;
            Table(reply, c.children);
            dialog.OnAllocListReply(reply);
            EXPECT_EQ(dialog.FirstUnbalancedParent() == nullptr, c.passes);
        }
        // A second reply replaces the tree; a parent without children fails.
        EXPECT_EQ(Tree(dialog).size(), 1u);
        // The last table is balanced, so P2, with no children and a total of 0, is the first
        // parent to fail.
        dialog.m_tree.InsertItem(L"P2");
        EXPECT_EQ(Narrow(dialog.m_tree.GetItemText(dialog.FirstUnbalancedParent())), "P2");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The refusal comes before anything is sent and leaves the dialog open, so it still has to
        // be cancelled.
        Press(dialog, IDOK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Account Allocation|The allocation percentages for account P2 do not total 100."});
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Account Allocations..."));
    EXPECT_TRUE(FramesAtPeers(MsgTypes::AcctAllocMaintRqstMsg).empty()) << "Cancel sends nothing";
}

// The allocation's spin is the skinned one, sits on the edit as its buddy,
// and the arrow keys typed into the edit step it: up raises, down lowers,
// in the user's number form, never past 0 or 100.
TEST_F(AllocationDialogs, TheArrowKeysInTheAllocationStepIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    bool skinned = false, buddy = false;
    // The texts shown after each key, from `start` in the edit.
    const auto type = [&](const wchar_t* start, std::initializer_list<UINT> keys) {
        std::vector<std::string> shown;
        When<CAcctAllocDlg>([&](CAcctAllocDlg& dialog) -> INT_PTR {
            EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_tree.GetCount() > 0; })) << H.LogText();
            // The new child goes under the selected parent. DEMO-A1 already has 60 + 40 = 100
            // given out, so the steps seen here are limited by 0 and 100 and not by what is left.
            dialog.m_tree.SelectItem(Root(dialog, L"DEMO-A1"));
            When<CAddEditAcctAllocDlg>([&](CAddEditAcctAllocDlg& form) -> INT_PTR {
                CWnd* spin = form.GetDlgItem(CAddEditAcctAllocDlg::Spin);
                skinned = dynamic_cast<CQelSpinButtonCtrl*>(spin) != nullptr;
                buddy = spin != nullptr && reinterpret_cast<HWND>(spin->SendMessage(UDM_GETBUDDY)) ==
                                               form.m_allocationEdit.GetSafeHwnd();
                form.ShowWindow(SW_SHOW);
                qel::gui::PumpPending();
                form.m_allocationEdit.SetWindowText(start);
                // Keystrokes go to the window with the focus, so the form is shown and the edit
                // focused before the first key. The pumps let each change take effect before the
                // text is read.
                form.GotoDlgCtrl(&form.m_allocationEdit);
                qel::gui::PumpPending();
                for (UINT key : keys) {
                    qel::gui::SimulateKeyStroke(key);
                    qel::gui::PumpPending();
                    CString text;
                    form.m_allocationEdit.GetWindowText(text);
                    shown.push_back(Narrow(text));
                    int from = -1, to = -1;
                    form.m_allocationEdit.GetSel(from, to);
                    // A step selects the whole text again, so a number typed next replaces it
                    // instead of being added to it.
                    EXPECT_EQ(from, 0) << "the whole text selected";
                    EXPECT_EQ(to, text.GetLength()) << "the whole text selected";
                }
                Press(form, IDCANCEL);
                return IDCANCEL;
            });
            dialog.OnAddChild();
            Press(dialog, IDCANCEL);
            return IDCANCEL;
        });
        H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Account Allocations..."));
        return shown;
    };
    EXPECT_EQ(type(L"40", {VK_UP, VK_UP, VK_DOWN}), (std::vector<std::string>{"41", "42", "41"}));
    EXPECT_TRUE(skinned);
    EXPECT_TRUE(buddy);
    // The first key is cut from 100.5 to 100, the second stays there, and down then counts from
    // 100 and not from the original 99.5.
    EXPECT_EQ(type(L"99.5", {VK_UP, VK_UP, VK_DOWN}), (std::vector<std::string>{"100", "100", "99"}));
    // 0.25 less 1 would be negative, so the text stops at 0.
    EXPECT_EQ(type(L"0.25", {VK_DOWN}), std::vector<std::string>{"0"});
    // With ',' as the decimal separator the edit shows and takes "33,5".
    UseCommaSeparatorsAndParentheses();
    // The fraction must survive: reading "33,5" only up to the comma would give 34 after the first
    // key. The setting applies to the remaining calls as well.
    EXPECT_EQ(type(L"33,5", {VK_UP, VK_UP, VK_DOWN}), (std::vector<std::string>{"34,5", "35,5", "34,5"}));
    EXPECT_EQ(type(L"99,5", {VK_UP}), std::vector<std::string>{"100"});
}

// Under a language module the allocation dialogs show its texts: the
// Delete All question, the form's caption and its refusal.
TEST_F(AllocationDialogs, TheDialogsTextsComeFromTheLanguageModule)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    CString caption;
    When<CAcctAllocDlg>([&](CAcctAllocDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_tree.GetCount() > 0; })) << H.LogText();
        // Switched with the dialog already open, so the texts checked below are those loaded from
        // now on: the question, the form and its refusal.
        AfxSetResourceHandle(portuguese);
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Press(dialog, CAcctAllocDlg::DeleteAllButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Apagar Todas as Alocacoes de Conta|"
                                                    "Tem certeza de que deseja apagar todas as alocacoes de conta?"});
        EXPECT_GT(dialog.m_tree.GetCount(), 0u) << "No keeps the tree";
        When<CAddEditAcctAllocDlg>([&](CAddEditAcctAllocDlg& form) -> INT_PTR {
            form.GetWindowText(caption);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            // DEMO-A1 is already a root, which is enough to bring up the refusal.
            Choose(form.m_parentCombo, L"DEMO-A1");
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Incluir/Editar Pai|A conta selecionada ja e pai ou filha."});
            return IDCANCEL;
        });
        dialog.OnAddParent();
        // The resource handle is shared by the whole process; left on the other module it would
        // change the texts later tests compare.
        AfxSetResourceHandle(english);
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Account Allocations..."));
    AfxSetResourceHandle(english);
    // The caption is filled in only if the form really opened, so this fails as well when the
    // inner steps never ran.
    EXPECT_EQ(Narrow(caption), "Incluir/Editar Pai");
}
