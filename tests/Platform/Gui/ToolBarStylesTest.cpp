// The control styles of a tool bar: a custom-erase bar lets its parent paint
// the background, a flat bar raises only the button under the mouse.
#include "GuiTest.h"

#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/ToolBar.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using ToolBarStylesTest = GuiTest;

// Tests two tool bar styles by the pixels they produce, each against a bar created without the
// style. EraseFrame is the parent that paints the background in this colour when the bar asks it
// to, and Bar builds such a frame with a two-button bar and reads items and pixels from it. A
// fresh Bar is made for each style, so no hover or erase state carries over.
constexpr COLORREF Painted = RGB(0, 160, 0);

// Answers the bar's erase stage by painting its background green.
class EraseFrame : public CFrameWnd {
public:
    // Tested only for being above zero, since the number of repaints is not fixed.
    int Erases = 0;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        // The code is tested first: only a custom-draw notification has a draw stage behind its
        // header. CDRF_SKIPDEFAULT then tells the bar to leave out its own background, which would
        // cover the green.
        if (draw->hdr.code == NM_CUSTOMDRAW && draw->dwDrawStage == CDDS_PREERASE) {
            ++Erases;
            CDC::FromHandle(draw->hdc)->FillSolidRect(&draw->rc, Painted);
            *pResult = CDRF_SKIPDEFAULT;
            return TRUE;
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
};

struct Bar {
    EraseFrame* frame = new EraseFrame; // deletes itself with its window
    CToolBar bar;
    explicit Bar(DWORD ctrlStyle)
    {
        EXPECT_TRUE(frame->Create(nullptr, L"bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
        EXPECT_TRUE(bar.CreateEx(frame, ctrlStyle, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 59392));
        const UINT ids[] = {100, 101};
        bar.SetSizes(CSize(31, 30), CSize(24, 24));
        bar.SetButtons(ids, 2);
        frame->RecalcLayout();
        bar.UpdateWindow();
    }
    // Destroying the frame's window also frees the frame object. The bar member is destroyed only
    // after this body, so it outlives its window.
    ~Bar() { frame->DestroyWindow(); }
    CRect Item(int index)
    {
        CRect r;
        bar.GetItemRect(index, &r);
        return r;
    }
    // Grabs the window anew at each call, so the result shows the bar as it is now.
    COLORREF Pixel(CPoint p) { return qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE).GetPixel(p.x, p.y); }
};

TEST_F(ToolBarStylesTest, OnlyACustomEraseBarLetsItsParentPaintTheBackground)
{
    for (const DWORD style : {DWORD(0), DWORD(TBSTYLE_CUSTOMERASE)}) {
        Bar b(style);
        const bool custom = style != 0;
        EXPECT_EQ((b.bar.GetStyle() & TBSTYLE_CUSTOMERASE) != 0, custom);
        // A point beside the buttons, where only background shows: two buttons of 31 end near 62,
        // so it lies near 82, well inside the 300 wide frame.
        const CPoint gap(b.Item(1).right + 20, b.Item(1).CenterPoint().y);
        EXPECT_EQ(b.Pixel(gap) == Painted, custom) << style;
        EXPECT_EQ(b.frame->Erases > 0, custom) << style;
    }
}

TEST_F(ToolBarStylesTest, AFlatBarRaisesTheButtonUnderTheMouseAndDropsItWhenTheMouseLeaves)
{
    for (const DWORD style : {DWORD(0), DWORD(TBSTYLE_FLAT)}) {
        Bar b(style);
        const CRect first = b.Item(0);
        // The corner pixel at rest is the reference for both the hover and the leave check, as a
        // raised edge changes just the border.
        const COLORREF rest = b.Pixel(first.TopLeft());
        CPoint over = first.CenterPoint();
        // The simulated mouse takes screen coordinates; the conversion changes the point in place,
        // so it works on a copy of the centre.
        b.bar.ClientToScreen(&over);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, over);
        qel::gui::PumpPending();
        b.bar.UpdateWindow();
        const COLORREF hot = b.Pixel(first.TopLeft());
        if (style == 0) {
            EXPECT_EQ(hot, rest) << "a bar that is not flat tracks no button";
            continue;
        }
        EXPECT_EQ(hot, ::GetSysColor(COLOR_3DHILIGHT)) << "the raised edge of the hot button";
        EXPECT_EQ(b.Pixel(b.Item(1).TopLeft()), rest) << "the other button stays flat";
        // The leave message is sent directly; the simulated pointer itself is not moved away.
        b.bar.SendMessage(WM_MOUSELEAVE);
        b.bar.UpdateWindow();
        EXPECT_EQ(b.Pixel(first.TopLeft()), rest);
    }
}

} // namespace
