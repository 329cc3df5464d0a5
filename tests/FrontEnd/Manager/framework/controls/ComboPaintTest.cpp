// The closed box of the combo family as the control paints it, read back in
// pixels: the frame, the interior, the arrow's rows, the focused band and the
// disabled and enabled-look states.
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/GdiObject.h"

namespace {

constexpr COLORREF kBorder = 0x5C5C5C;
constexpr COLORREF kBack = 0x181818;
constexpr COLORREF kText = 0xE6E6E6;
constexpr COLORREF kFace = 0x2D2D2D;
constexpr COLORREF kGrey = 0x808080;
// COLORREF keeps blue in its high byte, so 0xC67200 is blue 0xC6, green 0x72 and red 0. The greys
// above read the same in either order.
constexpr COLORREF kHot = 0xC67200;

class ComboPaintTest : public TradingFieldsTest {
protected:
    CTifCombo combo;
    CEdit other;

    void SetUp() override
    {
        TradingFieldsTest::SetUp();
        MakeEdit(other, 100, 200, 10);
        MakeCombo(combo);
        combo.Fill();
        combo.SetCurSel(0);
        // The focus is parked in the other edit so that the combo starts unfocused. With the focus
        // on the combo, the band would cover pixels that the tests expect in the plain colours.
        other.SetFocus();
        Pump();
    }
    qel::gui::CWindowImage Picture()
    {
        // Tests set members such as m_bMouseOver directly, and a plain assignment repaints
        // nothing, so the box is invalidated before it is grabbed. Where a test calls GrabWindow
        // itself, it checks that the control asked for the repaint on its own.
        combo.Invalidate(FALSE);
        return qel::gui::GrabWindow(combo.m_hWnd, TRUE);
    }
    // The arrow's centre in client coordinates (arrow on the right).
    CPoint ArrowCentre(bool right = true)
    {
        CRect client;
        combo.GetClientRect(&client);
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        const int inner = client.right - 1;
        // One pixel of frame is left out at the side. With a client width of 150 and a scroll bar
        // width of 17, inner is 149 and the right centre is (133 + 149) / 2 = 141; the left centre
        // is 19 / 2 = 9.
        const int x = right ? (inner - w + 1 + inner) / 2 : (1 + 1 + w) / 2;
        return CPoint(x, client.bottom / 2);
    }
};

} // namespace

TEST_F(ComboPaintTest, PaintsFrameInteriorAndArrowRows)
{
    const qel::gui::CWindowImage picture = Picture();
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.GetPixel(0, 0), kBorder);
    EXPECT_EQ(picture.GetPixel(picture.Width() - 1, picture.Height() - 1), kBorder);
    EXPECT_EQ(picture.GetPixel(1, 1), kBack);
    const CPoint c = ArrowCentre();
    // Row by row, each up to but not including its last point.
    EXPECT_EQ(picture.GetPixel(c.x - 3, c.y - 1), kText);
    EXPECT_EQ(picture.GetPixel(c.x + 3, c.y - 1), kText);
    EXPECT_EQ(picture.GetPixel(c.x + 4, c.y - 1), kBack);
    EXPECT_EQ(picture.GetPixel(c.x - 2, c.y), kText);
    EXPECT_EQ(picture.GetPixel(c.x - 3, c.y), kBack);
    // The arrow narrows by a pixel at each end per row: 7 wide at c.y - 1, 5 at c.y and a single
    // pixel here. The other tests sample this tip for the arrow's colour.
    EXPECT_EQ(picture.GetPixel(c.x, c.y + 2), kText);
    EXPECT_EQ(picture.GetPixel(c.x + 1, c.y + 2), kBack);
    EXPECT_EQ(picture.GetPixel(c.x, c.y + 3), kBack);
    // The text "DAY" in the text colour, left of the arrow.
    const CRect textArea(4, 2, c.x - 10, picture.Height() - 2);
    EXPECT_GT(picture.CountPixels(textArea, kText), 5);
}

TEST_F(ComboPaintTest, HotFocusedDisabledAndEnabledLookStates)
{
    // Taken while the combo is enabled, unfocused and not hot. The last check compares a whole
    // picture with it, so the hot flag and the focus have to be undone on the way.
    const qel::gui::CWindowImage normal = Picture();
    const CPoint c = ArrowCentre();

    combo.m_bMouseOver = TRUE;
    EXPECT_EQ(Picture().GetPixel(c.x, c.y + 2), kHot) << "hot arrow";
    combo.m_bMouseOver = FALSE;

    combo.SetFocus();
    Pump();
    // Grabbed without Picture(), so the band is there only if gaining the focus invalidated the
    // box.
    EXPECT_EQ(qel::gui::GrabWindow(combo.m_hWnd, TRUE).GetPixel(c.x - 12, c.y), kHot) << "repainted on focus";
    const qel::gui::CWindowImage focused = Picture();
    EXPECT_EQ(focused.GetPixel(c.x - 12, c.y), kHot) << "the focused band";
    EXPECT_EQ(focused.GetPixel(1, 1), kBack) << "the band leaves a ring of the interior";
    other.SetFocus();
    Pump();

    combo.EnableWindow(FALSE);
    const qel::gui::CWindowImage disabled = Picture();
    EXPECT_EQ(disabled.GetPixel(1, 1), kFace);
    EXPECT_EQ(disabled.GetPixel(c.x, c.y + 2), kGrey);
    EXPECT_GT(disabled.CountPixels(CRect(4, 2, c.x - 10, disabled.Height() - 2), kGrey), 5);

    // The window itself stays disabled; only the look changes.
    combo.m_bEnabledLook = TRUE;
    EXPECT_EQ(Picture().CountDifferences(normal), 0) << "painted exactly as enabled";
}

TEST_F(ComboPaintTest, RightToLeftArrowAndFrameColour)
{
    combo.ModifyStyleEx(0, WS_EX_RIGHT);
    const CPoint left = ArrowCentre(false);
    EXPECT_EQ(Picture().GetPixel(left.x, left.y + 2), kText);
    combo.ModifyStyleEx(WS_EX_RIGHT, 0);

    combo.m_bFrameColor = TRUE;
    // In a COLORREF this is pure red, far from the greys around it, so one pixel at (1, 1) and one
    // at (2, 2) tell a one-pixel ring from a fill.
    combo.m_crBackground = 0x0000FF;
    const qel::gui::CWindowImage framed = Picture();
    EXPECT_EQ(framed.GetPixel(1, 1), 0x0000FFu) << "the colour frames the interior";
    EXPECT_EQ(framed.GetPixel(2, 2), kBack);
    combo.m_bFrameColor = FALSE;
    EXPECT_EQ(Picture().GetPixel(2, 2), 0x0000FFu) << "without the flag it fills it";
}

TEST_F(ComboPaintTest, TheMouseLightsTheArrowUntilItLeaves)
{
    CRect box;
    combo.GetWindowRect(&box);
    const CPoint c = ArrowCentre();
    // The simulated mouse takes screen coordinates, hence the window rectangle; the arrow's centre
    // stays in client coordinates because it indexes the picture.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(box.left + 5, box.top + 5));
    Pump();
    EXPECT_TRUE(combo.m_bMouseOver);
    EXPECT_EQ(qel::gui::GrabWindow(combo.m_hWnd, TRUE).GetPixel(c.x, c.y + 2), kHot) << "repainted hot on entry";
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(box.right + 40, box.bottom + 40));
    Pump();
    Pump();
    EXPECT_FALSE(combo.m_bMouseOver);
    EXPECT_EQ(qel::gui::GrabWindow(combo.m_hWnd, TRUE).GetPixel(c.x, c.y + 2), kText) << "repainted plain on leaving";
}

TEST_F(ComboPaintTest, OrderSideItemsAreDrawnByTheCombo)
{
    CBuySellCombo sides;
    ASSERT_TRUE(sides.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
        CRect(10, 100, 150, 300), &parent, 210));
    sides.Fill(false, false, false);
    CClientDC screen(&parent);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with that could not keep the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 80, 20));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetBkColor(0x203040);
    dc.SetTextColor(0x00FF00);
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 210, 1, ODA_DRAWENTIRE, 0, sides.m_hWnd, dc.m_hDC, {0, 0, 80, 20}, 0};
    sides.DrawItem(&item);
    EXPECT_EQ(dc.GetPixel(1, 1), 0x203040u) << "an item on the DC's background";
    EXPECT_GT([&] { int n = 0; for (int x = 2; x < 60; ++x) for (int y = 0; y < 20; ++y) n += dc.GetPixel(x, y) == 0x00FF00; return n; }(), 5);
    item.itemState = ODS_SELECTED;
    sides.DrawItem(&item);
    EXPECT_EQ(dc.GetPixel(1, 1), kHot) << "the selected item on the highlight";
    EXPECT_GT([&] { int n = 0; for (int x = 2; x < 60; ++x) for (int y = 0; y < 20; ++y) n += dc.GetPixel(x, y) == 0xFFFFFF; return n; }(), 5);
    EXPECT_EQ(dc.GetBkColor(), 0x203040u) << "the DC's colours come back";
    EXPECT_EQ(dc.GetTextColor(), 0x00FF00u);
    dc.SelectObject(old);

    MEASUREITEMSTRUCT measure{ODT_COMBOBOX, 210, 0, 0, 0, 0};
    sides.MeasureItem(&measure);
    CDC* combo = sides.GetDC();
    CFont* font = nullptr;
    // A null answer means the control uses the system font, which a fresh DC has already selected,
    // so nothing needs selecting then.
    if (const auto f = reinterpret_cast<HFONT>(sides.SendMessage(WM_GETFONT)))
        font = combo->SelectObject(CFont::FromHandle(f));
    const int height = combo->GetTextExtent(CString(L"BUY")).cy;
    if (font)
        combo->SelectObject(font);
    sides.ReleaseDC(combo);
    // The item is three pixels lower than the text, but never negative: a text height of 16 gives
    // 13, and one of 2 gives 0.
    EXPECT_EQ(static_cast<int>(measure.itemHeight), std::max(height - 3, 0));
}
