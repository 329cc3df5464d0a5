/*
 * Checks how node and button cells look and that neither opens an editor. The drawing tests need
 * no grid window: DrawCell lets a cell paint into a small bitmap in memory and hands back a
 * function that reads its pixels, which are then compared with fixed colours at chosen points. The
 * editor test does use a real grid and gives two of its cells the special types.
 */
#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"

#include <functional>

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so this is a blue with no red in it.
constexpr COLORREF kSelection = 0xC67200;
constexpr COLORREF kGlyph = 0xE6E6E6;
constexpr COLORREF kOwnBack = 0x203040;
constexpr COLORREF kPaper = 0xFFFFFF;

// Draws through the callback into a 40 x 30 bitmap (the cell's rectangle
// is (5, 5)-(35, 25)) and gives the pixel reader.
std::function<COLORREF(int, int)> DrawCell(const std::function<void(CDC&, CRect)>& draw)
{
    HDC screen = ::GetDC(nullptr);
    CDC* screenDC = CDC::FromHandle(screen);
    CDC memory;
    memory.CreateCompatibleDC(screenDC);
    CBitmap bitmap;
    // The bitmap is made to match the screen DC, not the memory DC. A new memory DC holds a
    // one-pixel monochrome bitmap, and a bitmap made to match that would lose the colours.
    bitmap.CreateCompatibleBitmap(screenDC, 40, 30);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 40, 30, kPaper);
    draw(memory, CRect(5, 5, 35, 25));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(memory.GetPixel(x, y));
    // A bitmap cannot be deleted while it is selected into a DC, and the bitmap object is
    // destroyed before the memory DC, so the old one goes back first.
    memory.SelectObject(old);
    ::ReleaseDC(nullptr, screen);
    // The reader owns a copy of the pixels and so outlives the bitmap. It checks no bounds: x must
    // be 0 to 39 and y 0 to 29.
    return [pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * 40 + x)]; };
}

} // namespace

TEST_F(GridTest, NodeCellsPaintTheirColourAndGlyph)
{
    // The centre of (5, 5)-(35, 25) is (20, 15).
    struct Case {
        const char* what;
        bool isNode;
        bool selected;
        bool expanded;
        COLORREF back;
        std::vector<std::pair<CPoint, COLORREF>> pixels;
    };
    // The points tell the shapes apart. (19, 13) lies inside the collapsed glyph and keeps the
    // background, which shows an outline, while (20, 16) inside the expanded one is filled. The
    // plain cell is read at (18, 10) because a collapsed node would have its glyph there. (35, 25)
    // is already outside the rectangle by the usual exclusive edge, yet still painted.
    const Case cases[] = {
        {"a plain cell paints only its colour, even selected", false, true, false, kOwnBack,
            {{CPoint(20, 15), kOwnBack}, {CPoint(18, 10), kOwnBack}, {CPoint(35, 25), kOwnBack}}},
        {"a selected node takes the highlight", true, true, false, kSelection, {{CPoint(8, 8), kSelection}}},
        {"an unselected node its own colour", true, false, false, kOwnBack, {{CPoint(8, 8), kOwnBack}}},
        {"collapsed: an outline pointing right", true, false, false, kOwnBack,
            {{CPoint(18, 10), kGlyph}, {CPoint(18, 14), kGlyph}, {CPoint(21, 13), kGlyph},
                {CPoint(19, 13), kOwnBack}}},
        {"expanded: a filled lower-right triangle", true, false, true, kOwnBack,
            {{CPoint(17, 18), kGlyph}, {CPoint(22, 18), kGlyph}, {CPoint(22, 13), kGlyph},
                {CPoint(20, 16), kGlyph}, {CPoint(18, 13), kOwnBack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGridCellNode cell;
        cell.IsNode = c.isNode;
        cell.Expanded = c.expanded;
        cell.SetBackClr(kOwnBack);
        cell.SetState(c.selected ? CellSelected : 0);
        const auto at = DrawCell([&](CDC& dc, CRect rect) { EXPECT_TRUE(cell.Draw(&dc, 1, 0, rect)); });
        for (const auto& [point, colour] : c.pixels)
            EXPECT_EQ(at(point.x, point.y), colour) << point.x << "," << point.y;
        EXPECT_EQ(at(36, 26), kPaper) << "the fill stops a pixel past the rectangle";
    }
}

TEST_F(GridTest, AButtonCellPaintsAFramedFaceAndItsCaption)
{
    for (const CString& caption : {CString(), CString(_T("Flip"))}) {
        SCOPED_TRACE(caption.IsEmpty() ? "no caption" : "Flip");
        CGridCellButton cell;
        cell.Caption = caption;
        // The cell's text differs from its caption, so that a button drawing its text would fail
        // the case without a caption.
        cell.SetText(_T("not drawn"));
        const auto at = DrawCell([&](CDC& dc, CRect rect) { EXPECT_TRUE(cell.Draw(&dc, 1, 0, rect)); });
        EXPECT_EQ(at(5, 5), 0x686868u);
        // The last pixel inside the rectangle, whose right and bottom edges are exclusive.
        EXPECT_EQ(at(34, 24), 0x686868u);
        EXPECT_EQ(at(6, 6), 0x444444u);
        // Counts the pixels inside the frame that differ from the face colour. The loops run over
        // x = 6 to 33 and y = 6 to 23, which leaves out the one-pixel frame.
        int text = 0;
        for (int y = 6; y < 24; ++y)
            for (int x = 6; x < 34; ++x)
                text += at(x, y) != 0x444444u;
        if (caption.IsEmpty())
            EXPECT_EQ(text, 0);
        else
            EXPECT_GT(text, 10);
    }
}

TEST_F(GridTest, NodeAndButtonCellsOpenNoEditor)
{
    CGridCtrl& grid = MakeGrid(300, 200, 4, 3, 1, 1);
    ASSERT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellNode)));
    ASSERT_TRUE(grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellButton)));
    grid.SetItemText(1, 2, _T("x"));
    // Tries a mouse click, a typed character and the Return key on both cells. An open editor
    // would be a child window of the grid with the id asked for below.
    for (const UINT start : {UINT(VK_LBUTTON), UINT('a'), UINT(VK_RETURN)})
        for (const int col : {1, 2}) {
            grid.OnEditCell(1, col, CPoint(-1, -1), start);
            Pump();
            EXPECT_EQ(grid.GetDlgItem(IDC_INPLACE_CONTROL), nullptr);
        }
    EXPECT_EQ(grid.GetItemText(1, 2), _T("x"));
}
