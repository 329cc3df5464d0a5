// The link colour pop-up: which swatch it selects for the frame's colour, a
// click on a swatch or below the last one, and the keys and clicks that do
// nothing but hide it (or not even that).
#include "FrontEnd/Manager/framework/LinkColorDlg.h"
#include "FrameTestSupport.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// Runs the pop-up against a real frame and reads the outcome from the frame: LinkGroup holds the
// chosen colour and linkChanges counts the notifications. SetUp creates the frame's window first
// and the hidden pop-up after it; Show() makes it visible and selects the swatch of the current
// colour. The tests then send real clicks or hand-made messages and check whether the pop-up
// stays.
class LinkColorDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        ASSERT_TRUE(frame.Create(nullptr, L"Level I", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 100, 600, 400)));
        frameWindow = frame.m_hWnd;
        ASSERT_TRUE(dialog.CreateHidden());
        // Only the position counts; SWP_NOSIZE makes the two zeros ignored.
        dialog.SetWindowPos(nullptr, 300, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        qel::gui::PumpPending();
    }
    void TearDown() override
    {
        // The pop-up goes first, because it holds a pointer to the frame and the frame object
        // deletes itself with its window.
        dialog.DestroyWindow();
        // Asked through the saved handle, since the frame object itself may no longer exist.
        if (::IsWindow(frameWindow))
            frame.DestroyWindow();
        qel::gui::PumpPending();
    }
    void Show()
    {
        dialog.ShowWindow(SW_SHOW);
        dialog.SelectCurrentColour();
        qel::gui::PumpPending();
    }
    int Selected() { return dialog.m_list.GetNextItem(-1, LVNI_SELECTED); }
    // Goes from the list's client coordinates to the screen's, which the simulated click needs.
    CPoint ItemCentre(int item)
    {
        CRect r;
        dialog.m_list.GetItemRect(item, &r, LVIR_BOUNDS);
        dialog.m_list.ClientToScreen(&r);
        return r.CenterPoint();
    }

    // A frame deletes itself when its window goes.
    CTestFrame& frame = *new CTestFrame;
    HWND frameWindow = nullptr;
    CLinkColorDlg dialog{&frame};
};

TEST_F(LinkColorDlgTest, HoldsTheThirtySevenSwatchesAndSelectsTheFramesColour)
{
    ASSERT_EQ(dialog.m_list.GetItemCount(), CLinkColorDlg::SwatchCount);
    EXPECT_EQ(dialog.m_list.GetItemData(0), 0x181818u);
    EXPECT_EQ(dialog.m_list.GetItemData(36), 0x408010u);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "made hidden with its frame";

    struct Case { const char* what; int colour; int selected; };
    // The order of the rows matters: the unknown colour keeps what the row before it selected,
    // hence 4.
    const Case cases[] = {
        {"not linked: the first swatch", 0, 0},
        {"negative counts as not linked", -3, 0},
        {"0x4040FF: the fifth", 0x4040FF, 4},
        {"a colour in no swatch keeps the selection", 0x123456, 4},
        {"the last swatch", 0x408010, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame.LinkGroup = c.colour;
        dialog.SelectCurrentColour();
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(LinkColorDlgTest, AClickOnASwatchLinksAndOnTheFirstOrBelowTheLastUnlinks)
{
    frame.LinkGroup = 0x4040FF;
    Show();
    ASSERT_TRUE(dialog.IsWindowVisible());
    qel::gui::SimulateClick(ItemCentre(2));
    qel::gui::PumpPending();
    EXPECT_EQ(frame.LinkGroup, 0x40FF40);
    // One notification for one click; the later steps count on from here to 2 and 3.
    EXPECT_EQ(frame.linkChanges, 1);
    EXPECT_FALSE(dialog.IsWindowVisible());

    Show();
    qel::gui::SimulateClick(ItemCentre(0));
    qel::gui::PumpPending();
    EXPECT_EQ(frame.LinkGroup, 0);
    EXPECT_EQ(frame.linkChanges, 2);

    // Below the last swatch: scrolled to the end, the list's bottom edge.
    frame.LinkGroup = 0x408010;
    Show();
    // Built by hand because no pixel below the last swatch has to be found; a list view reports -1
    // as the item when a click hits none.
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = dialog.m_list.m_hWnd;
    click.hdr.idFrom = IDC_LINK_COLOR_LIST;
    click.hdr.code = NM_CLICK;
    click.iItem = -1;
    dialog.SendMessage(WM_NOTIFY, IDC_LINK_COLOR_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(frame.LinkGroup, 0) << "a click on no item unlinks";
    EXPECT_EQ(frame.linkChanges, 3);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(LinkColorDlgTest, EnterAndAltF4DoNothingAndLosingTheActivationHides)
{
    frame.LinkGroup = 0x4040FF;
    Show();
    dialog.SetActiveWindow();
    // Three ways to close an ordinary dialog, sent one after the other; the window must outlive
    // them all, still visible and without a notification.
    dialog.SendMessage(WM_COMMAND, IDOK);
    dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    dialog.SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(frame.linkChanges, 0);

    const qel::gui::CWindowImage image = qel::gui::GrabWindow(dialog.m_hWnd);
    ASSERT_FALSE(image.IsNull());
    CRect fifth;
    dialog.m_list.GetItemRect(4, &fifth, LVIR_BOUNDS);
    EXPECT_EQ(image.GetPixel(fifth.CenterPoint().x, fifth.CenterPoint().y), 0x4040FFu) << "the selected swatch is filled";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.m_hWnd, GalleryPath(L"link-colour-popup.png")));

    frame.SetActiveWindow();
    // Sent by hand, with the window that takes over in lParam, so the hiding does not depend on
    // when the display delivers the activation.
    dialog.SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(frame.m_hWnd));
    qel::gui::PumpPending();
    EXPECT_FALSE(dialog.IsWindowVisible()) << "clicking elsewhere closes it without a choice";
    // Hiding is not choosing: the colour set at the start is still there and nobody was notified.
    EXPECT_EQ(frame.LinkGroup, 0x4040FF);
    EXPECT_EQ(frame.linkChanges, 0);
}

} // namespace
