// The registration table dialog: the tables as a tree, Expand All, and the
// modeless window's life.
#include "../dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/core/app/login/RegistrationTableDlg.h"

using dlgtest::Click;
using dlgtest::Narrow;

namespace {

// The tree as indented lines, "+" before an expanded item.
void Dump(CTreeCtrl& tree, HTREEITEM item, int depth, std::vector<std::string>& lines)
{
    // Siblings are walked by the loop and children by recursion. A null item ends both, so a leaf
    // or an empty tree adds no lines.
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        const bool expanded = (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        // Two spaces per level: an expanded item at depth 1 gives "  +MSFT@*", a collapsed one at
        // depth 2 gives four spaces and its text.
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + (expanded ? "+" : "") +
                        Narrow(tree.GetItemText(item)));
        Dump(tree, tree.GetChildItem(item), depth + 1, lines);
    }
}

// Children are listed whether or not their parent is expanded, so one call shows the whole content
// of the tree and "+" alone tells its visual state.
std::vector<std::string> Lines(CRegistrationTableDlg& dialog)
{
    std::vector<std::string> lines;
    Dump(dialog.Tree(), dialog.Tree().GetRootItem(), 0, lines);
    return lines;
}

class RegistrationTableTest : public DialogFixture {
protected:
    CRegistrationTableDlg* Open()
    {
        // Not deleted by the fixture: the object goes with its window, so each test has to end by
        // closing or destroying every dialog it opened.
        auto* dialog = new CRegistrationTableDlg;
        // The dialog gets the addresses of the fixture's own tables, filled by the test before or
        // left empty, and must have them before the window is created.
        dialog->Sockets = &sockets;
        dialog->Frames = &frames;
        // Token 42 resolves to kind 101 and every other token to 0, which lets a test show both a
        // known and an unresolved frame.
        dialog->FrameKindOf = [](int token) { return token == 42 ? 101 : 0; };
        // A later Open overwrites this pointer, so with two dialogs open it names the newer one.
        Global->RegistrationDlg = dialog;
        EXPECT_TRUE(dialog->CreateAndShow());
        return dialog;
    }
    void TearDown() override
    {
        // The socket table holds the address of dde, and dde, declared last, is destroyed before
        // the table. Taking it out here keeps the table from outliving its subscriber. It also
        // runs for tests that never subscribed dde.
        sockets.RemoveSocket(&dde, false);
        DialogFixture::TearDown();
    }

    COldRegistration sockets;
    CRegTable frames;
    CDataSocket dde{HWND{}};
};

} // namespace

TEST_F(RegistrationTableTest, EveryTableIsARootWithKeysTypesAndHolders)
{
    dde.ProcessType = 119;
    sockets.AddSubscriber(L"MSFT@*", 13, &dde);
    // The same socket under a second message type makes a second branch of the key; type 250 is
    // expected to read "Unknown".
    sockets.AddSubscriber(L"MSFT@*", 250, &dde);
    // IBM@* goes in first, yet -NEWS- is expected above it: that is character order, where '-'
    // comes before 'I'. The holders 42 and 7 appear in the order they were added.
    frames.AddDest(L"IBM@*", 13, 42);
    frames.AddDest(L"IBM@*", 13, 7);
    frames.AddDest(L"-NEWS-", 61, 42);

    CRegistrationTableDlg* dialog = Open();
    const std::vector<std::string> lines = Lines(*dialog);
    const CString dde119 = GetWindowKindName(119);
    const std::string kind101 = Narrow(GetWindowKindName(101));
    const std::string unknownKind = Narrow(GetWindowKindName(0));
    // The levels are table, key, message type and holder. No line has a "+", since a new dialog
    // starts collapsed, and Spreads and QCS appear as roots although they have no entries.
    const std::vector<std::string> want = {
        "Sockets",
        "  MSFT@*",
        "    " + std::string(MsgTypeToString(13)),
        "      " + Narrow(dde119),
        "    Unknown",
        "      " + Narrow(dde119),
        "Frames",
        "  -NEWS-",
        "    " + std::string(MsgTypeToString(61)),
        "      " + kind101,
        "  IBM@*",
        "    " + std::string(MsgTypeToString(13)),
        "      " + kind101,
        "      " + unknownKind,
        "Spreads",
        "QCS",
    };
    EXPECT_EQ(lines, want);
    dialog->DestroyWindow();
}

TEST_F(RegistrationTableTest, ExpandAllTogglesTwoLevelsAndRefreshRebuildsCollapsed)
{
    sockets.AddSubscriber(L"MSFT@*", 13, &dde);
    CRegistrationTableDlg* dialog = Open();
    CString caption;
    auto expandCaption = [&] {
        dialog->GetDlgItemText(IDC_REGTABLE_EXPAND, caption);
        return Narrow(caption);
    };
    EXPECT_EQ(expandCaption(), "Expand All");
    Click(*dialog, IDC_REGTABLE_EXPAND);
    EXPECT_EQ(expandCaption(), "Collapse All");
    const std::vector<std::string> expanded = Lines(*dialog);
    EXPECT_EQ(expanded[0], "+Sockets");
    EXPECT_EQ(expanded[1], "  +MSFT@*");
    // With start position 0, rfind matches only at the beginning of the line, so npos means that
    // the message type item is not expanded.
    EXPECT_EQ(expanded[2].rfind("    +", 0), std::string::npos) << "the third level keeps its state";

    // Refresh rebuilds the tree but leaves the caption alone. The next click therefore still acts
    // as "Collapse All": the tree stays collapsed and only the caption changes back.
    Click(*dialog, IDC_REGTABLE_REFRESH);
    EXPECT_EQ(Lines(*dialog)[0], "Sockets") << "the rebuilt tree is collapsed";
    EXPECT_EQ(expandCaption(), "Collapse All");
    Click(*dialog, IDC_REGTABLE_EXPAND);
    EXPECT_EQ(expandCaption(), "Expand All");
    EXPECT_EQ(Lines(*dialog)[0], "Sockets");
    dialog->DestroyWindow();
}

TEST_F(RegistrationTableTest, ClosingEitherDialogClearsTheGlobalAndFreesItself)
{
    CRegistrationTableDlg* first = Open();
    const std::vector<std::string> empty = Lines(*first);
    EXPECT_EQ(empty, (std::vector<std::string>{"Sockets", "Frames", "Spreads", "QCS"}));
    CRegistrationTableDlg* second = Open();
    EXPECT_EQ(Global->RegistrationDlg, second);
    // The handle is read before the click, because the dialog object may be gone once its window
    // is closed.
    HWND firstWindow = first->GetSafeHwnd();
    Click(*first, IDC_REGTABLE_CLOSE);
    qel::gui::PumpPending();
    EXPECT_FALSE(::IsWindow(firstWindow));
    // Closing the first dialog clears the global even though it pointed at the second, which is
    // still open.
    EXPECT_EQ(Global->RegistrationDlg, nullptr);
    HWND secondWindow = second->GetSafeHwnd();
    second->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(::IsWindow(secondWindow)) << "Esc and the close box destroy the window";
}

TEST_F(RegistrationTableTest, ResizingGrowsTheTreeAndMovesTheButtonsByHalfTheWidth)
{
    CRegistrationTableDlg* dialog = Open();
    // Window rectangles come in screen coordinates; converting them to the dialog's client area
    // makes the positions before and after comparable.
    auto place = [&](int id) {
        CRect rect;
        dialog->GetDlgItem(id)->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        return rect;
    };
    const CRect tree = place(IDC_REGTABLE_TREE);
    const CRect close = place(IDC_REGTABLE_CLOSE);
    CRect window;
    dialog->GetWindowRect(&window);
    // The odd 41 exercises the rounding: 41 / 2 gives 20 for the buttons, while the tree takes all
    // 41. The 30 of height goes whole to both, as growth of the tree and as a shift of the
    // buttons.
    dialog->SetWindowPos(nullptr, 0, 0, window.Width() + 41, window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    qel::gui::PumpPending();
    const CRect treeAfter = place(IDC_REGTABLE_TREE);
    const CRect closeAfter = place(IDC_REGTABLE_CLOSE);
    EXPECT_EQ(treeAfter.TopLeft(), tree.TopLeft());
    EXPECT_EQ(treeAfter.Width(), tree.Width() + 41);
    EXPECT_EQ(treeAfter.Height(), tree.Height() + 30);
    EXPECT_EQ(closeAfter.left, close.left + 20) << "half the change of width, rounded down";
    EXPECT_EQ(closeAfter.top, close.top + 30);
    EXPECT_EQ(closeAfter.Size(), close.Size());
    dialog->DestroyWindow();
}
