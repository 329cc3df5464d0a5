/*
 * Runs the modal group dialog for real and drives it from inside its own message loop. The tested
 * subclass posts itself a message when it has initialised; handling it calls the step a test
 * stored in onShown, which inspects the combo box and sends OK. Results go into locals captured by
 * reference, because the windows are gone once DoModal returns. One test covers the list built
 * from the open groups, the other an OK with nothing selected.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/AddToGroupDlg.h"

#include <functional>
#include <iostream>

namespace {

constexpr UINT kShown = WM_APP + 77;

// The dialog with a step of the test run once it shows.
class CTestedDlg : public CAddToGroupDlg {
public:
    using CAddToGroupDlg::CAddToGroupDlg;
    std::function<void(CTestedDlg&)> onShown;

    std::vector<std::wstring> Groups() { return Entries(m_comboGroup); }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CAddToGroupDlg::OnInitDialog();
        // Posted, not sent, so the step runs after initialisation has returned and not in the
        // middle of it.
        PostMessage(kShown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kShown && onShown) {
            onShown(*this);
            return 0;
        }
        return CAddToGroupDlg::WindowProc(message, wParam, lParam);
    }
};

using AddToGroupDlgTest = TradingFieldsTest;

} // namespace

TEST_F(AddToGroupDlgTest, ListsTheOpenGroupsOnceAfterNewGroup)
{
    struct Case {
        const char* what;
        const wchar_t* groups;
        std::vector<std::wstring> want;
    };
    // In text order 12 comes before 3, since the character 1 sorts before 3; the repeated 3 is
    // listed once.
    const Case cases[] = {
        {"no linked windows", L"", {L"New Group"}},
        {"groups 3, 12 and 3 in text order", L"3 12 3 ", {L"New Group", L"12", L"3"}},
        {"zero and words are no groups", L"0 x 5 ", {L"New Group", L"5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString groups = c.groups;
        // The text is captured by value, so the stored query stays valid after this pass of the
        // loop.
        SetOpenLinkGroupsQuery([groups] { return groups; });
        CTestedDlg dlg(&parent);
        std::vector<std::wstring> listed;
        // Neither an index nor the -1 of no selection, so a step that did not run shows up.
        int selected = -2;
        dlg.onShown = [&](CTestedDlg& d) {
            listed = d.Groups();
            selected = d.m_comboGroup.GetCurSel();
            d.SendMessage(WM_COMMAND, IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(listed, c.want);
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(W(dlg.m_strGroup), L"New Group");
    }
}

TEST_F(AddToGroupDlgTest, AnEmptyChoiceWarnsAndKeepsTheDialogOpen)
{
    SetOpenLinkGroupsQuery([] { return CString(L"3 12 3 "); });
    // Drops earlier records so that the count of one below covers this dialog alone.
    qel::gui::TakeMessageBoxRecords();
    CTestedDlg dlg(&parent);
    bool stillOpen = false;
    HWND focus = nullptr;
    HWND combo = nullptr;
    HWND self = nullptr;
    dlg.onShown = [&](CTestedDlg& d) {
        // The picture of the dialog as it opens.
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"add-to-group.png")));
        d.m_comboGroup.SetCurSel(-1);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.SendMessage(WM_COMMAND, IDOK);
        // Noted here because the second OK closes the window.
        stillOpen = ::IsWindow(d.m_hWnd) != FALSE;
        focus = ::GetFocus();
        combo = d.m_comboGroup.m_hWnd;
        self = d.m_hWnd;
        // A valid choice, so the next OK ends DoModal; -1 searches from the first entry.
        d.m_comboGroup.SetCurSel(d.m_comboGroup.FindStringExact(-1, L"12"));
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focus, combo);
    EXPECT_EQ(W(dlg.m_strGroup), L"12");
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].text), L"Please select a group to join.");
    EXPECT_EQ(W(boxes[0].caption), L"Add To Group");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(boxes[0].owner, self);
    std::cout << "add-to-group: " << CStringA(GalleryPath(L"add-to-group.png")).GetString() << '\n';
}
