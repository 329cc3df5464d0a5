// The browse edit: the button takes the right end of the edit's client area,
// a press and release on it is one OnBrowse, a release away from it none.
#include "GuiTest.h"

#include "Platform/Gui/EditBrowseCtrl.h"

namespace {

class CCountingBrowseEdit : public CMFCEditBrowseCtrl {
public:
    int browsed = 0;
    void OnBrowse() override { ++browsed; }
};

class EditBrowseCtrlTest : public GuiTest {};

TEST_F(EditBrowseCtrlTest, TheButtonTakesTheRightEndAndAClickOnItBrowses)
{
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 100, 100, 300, 100));
    CCountingBrowseEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 34), &parent, 5));
    CRect before;
    edit.GetClientRect(&before);
    EXPECT_TRUE(edit.GetButtonRect().IsRectEmpty()) << "no button until it is enabled";

    edit.EnableBrowseButton();
    EXPECT_EQ(edit.GetMode(), CMFCEditBrowseCtrl::BrowseMode_Default);
    const CRect button = edit.GetButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    CRect after;
    edit.GetClientRect(&after);
    EXPECT_EQ(after.Width(), before.Width() - button.Width()) << "the text ends where the button begins";
    EXPECT_EQ(after.Height(), before.Height());

    CRect window;
    edit.GetWindowRect(&window);
    const CPoint centre(window.left + button.CenterPoint().x, window.top + button.CenterPoint().y);
    Pump();
    qel::gui::SimulateClick(centre);
    Pump();
    EXPECT_EQ(edit.browsed, 1);

    // Pressed on the button, released over the text: no click.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(window.left + 20, centre.y), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(window.left + 20, centre.y));
    Pump();
    EXPECT_EQ(edit.browsed, 1);
    EXPECT_EQ(GetCapture(), nullptr);

    // A click on the text does not browse.
    qel::gui::SimulateClick(CPoint(window.left + 20, centre.y));
    Pump();
    EXPECT_EQ(edit.browsed, 1);

    edit.EnableBrowseButton(FALSE);
    CRect off;
    edit.GetClientRect(&off);
    EXPECT_EQ(off.Width(), before.Width()) << "disabling gives the text its width back";
    qel::gui::SimulateClick(centre);
    Pump();
    EXPECT_EQ(edit.browsed, 1);
}

} // namespace
