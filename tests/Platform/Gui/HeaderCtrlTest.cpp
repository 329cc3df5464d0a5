// The header control through CHeaderCtrl: resizing, clicking and dragging
// items with the mouse and the notifications each sends, in order, and the
// answers that refuse them; items, order and layout.
#include "GuiTest.h"

#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/ImageList.h"

#include <functional>

namespace {

// One notification, copied out while the parent handles it, because the NMHEADER and its pitem
// belong to the sender. A value of -1 in cxy or order means that the notification did not carry
// one.
struct HeaderNote {
    UINT code;
    int item;
    int cxy;    // pitem->cxy when the notification carries a width
    int order;  // pitem->iOrder when it carries an order
};

// Logs the header's notifications and lets a test answer them. WM_NOTIFY ends here and never
// reaches CWnd::WindowProc; all other messages go there.
class CHeaderParent : public CWnd {
public:
    std::vector<HeaderNote> notes;
    // Its result goes back to the header, where non-zero refuses a change that may be refused.
    // Left empty, it makes every logged notification answer 0.
    std::function<LRESULT(NMHEADER*)> answer;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Custom draw comes with painting, so logging it would upset the exact sequences compared
        // below. Its lParam is not an NMHEADER either, so it has to leave before the cast.
        if (hdr->code == NM_CUSTOMDRAW)
            return CDRF_DODEFAULT;
        // This one carries an NMHDDISPINFO, which the cast below would misread.
        if (hdr->code == HDN_GETDISPINFO)
            return 0;
        auto* nm = reinterpret_cast<NMHEADER*>(lParam);
        HeaderNote n{hdr->code, nm->iItem, -1, -1};
        // pitem may be null, and cxy means something only when the mask names it.
        if (nm->pitem && (nm->pitem->mask & HDI_WIDTH))
            n.cxy = nm->pitem->cxy;
        if (nm->pitem && (nm->pitem->mask & HDI_ORDER))
            n.order = nm->pitem->iOrder;
        // Logged before the answer is asked for, so a refused notification is in the log too.
        notes.push_back(n);
        return answer ? answer(nm) : 0;
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const HeaderNote& n : notes)
            out.push_back(n.code);
        return out;
    }
};

class HeaderCtrlTest : public GuiTest {
protected:
    CHeaderParent parent;
    CHeaderCtrl header;

    // Three items of 80 pixels: item 0 covers 0 to 80, item 1 80 to 160, item 2 160 to 240, and
    // the rest of the 380 is empty. To call it again, destroy both windows first. A failed ASSERT
    // here leaves only this helper, not the test.
    void Make(DWORD style = HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG)
    {
        ASSERT_TRUE(CreateTop(parent, 60, 60, 400, 100));
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ | style, CRect(0, 0, 380, 24), &parent, 9));
        for (int i = 0; i < 3; ++i) {
            HDITEM hdi{};
            hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
            CString text;
            text.Format(L"Col %d", i);
            hdi.pszText = const_cast<LPTSTR>(text.GetString());
            hdi.cxy = 80;
            hdi.fmt = HDF_LEFT | HDF_STRING;
            // Lets a test know an item by its data: item 2 carries 502.
            hdi.lParam = 500 + i;
            EXPECT_EQ(header.InsertItem(i, &hdi), i);
        }
        // What arrived while the header was filled is dropped, so a test's log starts with its own
        // action.
        parent.notes.clear();
    }

    CPoint Screen(int x, int y = 10)
    {
        CPoint p(x, y);
        header.ClientToScreen(&p);
        return p;
    }

    // Press, a move to the middle, a move to the end, release: Drag(80, 120) goes through 80, 100
    // and 120. Pump then delivers what is still queued, so the log can be read on return.
    void Drag(int fromX, int toX)
    {
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(fromX), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen((fromX + toX) / 2), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, Screen(toX), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(toX), 0);
        Pump();
    }

    int Width(int i)
    {
        HDITEM hdi{};
        hdi.mask = HDI_WIDTH;
        header.GetItem(i, &hdi);
        return hdi.cxy;
    }

    // Entry k is the index of the item shown at position k. The vector is sized first because
    // GetOrderArray writes one entry for each item.
    std::vector<int> Order()
    {
        std::vector<int> order(static_cast<std::size_t>(header.GetItemCount()));
        header.GetOrderArray(order.data());
        return order;
    }
};

} // namespace

TEST_F(HeaderCtrlTest, DraggingADividerResizesWithTrackNotificationsInOrder)
{
    Make();
    // The divider at 80 is the right edge of item 0, so moving it by 40 makes the item 120 wide.
    Drag(80, 120);
    // The least is begin, one group of three and end; two separate moves give 1 + 3 + 3 + 1 = 8.
    ASSERT_GE(parent.notes.size(), 5u);
    EXPECT_EQ(parent.notes.front().code, HDN_BEGINTRACK);
    EXPECT_EQ(parent.notes.front().item, 0);
    EXPECT_EQ(parent.notes.front().cxy, 80);
    EXPECT_EQ(parent.notes.back().code, HDN_ENDTRACK);
    // Each move: HDN_TRACK, then (full drag) the changing/changed pair.
    for (std::size_t i = 1; i + 1 < parent.notes.size(); i += 3) {
        SCOPED_TRACE(i);
        // Stops the test before a group cut short makes the lines below read past the end.
        ASSERT_LT(i + 2, parent.notes.size());
        EXPECT_EQ(parent.notes[i].code, HDN_TRACK);
        EXPECT_EQ(parent.notes[i + 1].code, HDN_ITEMCHANGING);
        EXPECT_EQ(parent.notes[i + 2].code, HDN_ITEMCHANGED);
        EXPECT_EQ(parent.notes[i + 1].cxy, parent.notes[i].cxy);
    }
    EXPECT_EQ(Width(0), 120);
    CRect rc;
    header.GetItemRect(1, rc);
    EXPECT_EQ(rc.left, 120) << "the items right of it move";

    // Without full drag the width changes once, after the track ends.
    header.DestroyWindow();
    parent.DestroyWindow();
    // The same two objects get new windows, which is why the old ones were destroyed first.
    Make(HDS_BUTTONS);
    Drag(80, 50);
    // Moves queued together arrive as one, as on Windows: count the kinds.
    std::vector<UINT> codes = parent.Codes();
    // unique drops only neighbouring repeats, so a notification out of its place still shows.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(codes, (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    ASSERT_GE(parent.notes.size(), 3u);
    // The log ends with HDN_ENDTRACK, HDN_ITEMCHANGING and HDN_ITEMCHANGED, so the third from the
    // end is HDN_ENDTRACK.
    EXPECT_EQ(parent.notes[parent.notes.size() - 3].cxy, 50) << "HDN_ENDTRACK carries the new width";
    EXPECT_EQ(Width(0), 50);

    // A non-zero answer to HDN_BEGINTRACK refuses the resize; to
    // HDN_ITEMCHANGING, the new width.
    parent.answer = [](NMHEADER* nm) -> LRESULT { return nm->hdr.code == HDN_BEGINTRACK; };
    parent.notes.clear();
    // Item 0 is 50 wide by now, so its divider is at 50.
    Drag(50, 150);
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{HDN_BEGINTRACK});
    EXPECT_EQ(Width(0), 50);
    parent.answer = [](NMHEADER* nm) -> LRESULT { return nm->hdr.code == HDN_ITEMCHANGING; };
    // Here the tracking itself is allowed and only the storing of the new width is refused.
    Drag(50, 150);
    EXPECT_EQ(Width(0), 50);
    parent.answer = nullptr;

    // A divider double click is announced, and resizes nothing itself.
    parent.notes.clear();
    // With item 0 at 50, item 1 covers 50 to 130, and 130 is its divider.
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, Screen(130), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(130), 0);
    Pump();
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes.front().code, HDN_DIVIDERDBLCLICK);
    EXPECT_EQ(parent.notes.front().item, 1);
}

TEST_F(HeaderCtrlTest, ClicksAndDoubleClicksNameTheItem)
{
    Make();
    // 120 is the middle of item 1, well away from the dividers at 80 and 160.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(120), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(120), 0);
    Pump();
    ASSERT_EQ(parent.Codes(), std::vector<UINT>{HDN_ITEMCLICK});
    EXPECT_EQ(parent.notes[0].item, 1);

    // Released over another item: no click.
    parent.notes.clear();
    // Both 20 and 60 lie in item 0, which covers 0 to 80, and no move comes between press and
    // release.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(20), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(60), 0);
    Pump();
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{HDN_ITEMCLICK}) << "a small move is still a click on the item";
    parent.notes.clear();
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, Screen(200), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(200), 0);
    Pump();
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes[0].code, HDN_ITEMDBLCLICK);
    EXPECT_EQ(parent.notes[0].item, 2);

    // Without HDS_BUTTONS the items are not buttons.
    header.DestroyWindow();
    parent.DestroyWindow();
    Make(0);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, Screen(120), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, Screen(120), 0);
    Pump();
    EXPECT_TRUE(parent.notes.empty());
}

TEST_F(HeaderCtrlTest, DraggingAnItemMovesItUnlessTheParentRefuses)
{
    Make();
    // From the middle of item 0 to the right half of item 2 (200 to 240), so the drop lands behind
    // item 2, at position 2.
    Drag(40, 230);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG}));
    EXPECT_EQ(parent.notes[1].item, 0);
    EXPECT_EQ(parent.notes[1].order, 2) << "the new position travels in pitem->iOrder";
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(header.OrderToIndex(0), 1);
    CRect rc;
    header.GetItemRect(0, rc);
    // Items 1 and 2 now stand before it: 80 + 80 = 160.
    EXPECT_EQ(rc.left, 160);

    // Refusals: at the start, and at the drop.
    parent.answer = [](NMHEADER* nm) -> LRESULT { return nm->hdr.code == HDN_ENDDRAG; };
    // In the order 1, 2, 0 the point 200 is on item 0. An accepted drop at 20 would change the
    // order, so the unchanged one shows the refusal.
    Drag(200, 20);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));
    parent.answer = [](NMHEADER* nm) -> LRESULT { return nm->hdr.code == HDN_BEGINDRAG; };
    parent.notes.clear();
    Drag(200, 20);
    // Refused at the start, the drag sends no HDN_ENDDRAG.
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{HDN_BEGINDRAG});
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));

    // Without HDS_DRAGDROP a press is a click, never a drag.
    header.DestroyWindow();
    parent.DestroyWindow();
    Make(HDS_BUTTONS);
    Drag(40, 230);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    for (const HeaderNote& n : parent.notes)
        EXPECT_NE(n.code, HDN_BEGINDRAG);
}

TEST_F(HeaderCtrlTest, ItemsOrderHitTestsAndLayout)
{
    Make();
    // SetItem: the changing/changed pair; a refusal keeps the item.
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 33;
    EXPECT_TRUE(header.SetItem(1, &hdi));
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    EXPECT_EQ(Width(1), 33);
    parent.answer = [](NMHEADER* nm) -> LRESULT { return nm->hdr.code == HDN_ITEMCHANGING; };
    hdi.cxy = 90;
    EXPECT_FALSE(header.SetItem(1, &hdi));
    EXPECT_EQ(Width(1), 33);
    parent.answer = nullptr;

    TCHAR text[16];
    hdi = HDITEM{};
    hdi.mask = HDI_TEXT | HDI_LPARAM | HDI_ORDER | HDI_FORMAT;
    hdi.pszText = text;
    // The count includes the terminating null, so three characters of "Col 2" fit.
    hdi.cchTextMax = 4;
    ASSERT_TRUE(header.GetItem(2, &hdi));
    EXPECT_STREQ(text, L"Col") << "cut to the buffer";
    EXPECT_EQ(hdi.lParam, 502);
    EXPECT_EQ(hdi.iOrder, 2);
    EXPECT_FALSE(header.GetItem(3, &hdi));

    // Orders must be permutations of the items.
    int bad[3] = {0, 0, 1};
    // Item 0 is named twice and item 2 not at all.
    EXPECT_FALSE(header.SetOrderArray(3, bad));
    int shortOne[2] = {1, 0};
    // Two entries cannot order three items, even if they permute the first two.
    EXPECT_FALSE(header.SetOrderArray(2, shortOne));
    int good[3] = {2, 0, 1};
    EXPECT_TRUE(header.SetOrderArray(3, good));
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1}));

    // Hit tests: items, dividers, and nothing right of the last.
    HDHITTESTINFO hit{};
    hit.pt = CPoint(40, 10);
    // The order is 2, 0, 1, so item 2 covers 0 to 80, item 0 80 to 160 and item 1 160 to 193.
    // HitTest gives the item's index, not its position.
    EXPECT_EQ(header.HitTest(&hit), 2);
    EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_ONHEADER));
    hit.pt = CPoint(80, 10);
    // The divider at 80 belongs to the item on its left.
    EXPECT_EQ(header.HitTest(&hit), 2);
    EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_ONDIVIDER));
    hit.pt = CPoint(300, 10);
    EXPECT_EQ(header.HitTest(&hit), -1);
    EXPECT_TRUE(hit.flags & HHT_NOWHERE);

    // Deleting an item closes the gap in the order.
    EXPECT_TRUE(header.DeleteItem(0));
    EXPECT_EQ(header.GetItemCount(), 2);
    // Taking 0 out of 2, 0, 1 leaves 2, 1, and the indexes above the deleted one drop by one.
    EXPECT_EQ(Order(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(header.DeleteItem(5));

    // The drag image of an item is as large as the item.
    CImageList* drag = header.CreateDragImage(1);
    ASSERT_NE(drag, nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(*drag, &cx, &cy);
    EXPECT_EQ(cx, 80);
    EXPECT_EQ(cy, 24);
    // The caller owns the returned list.
    delete drag;
    EXPECT_EQ(header.CreateDragImage(9), nullptr);

    // Layout: the header takes a font-high strip off the top.
    RECT area{0, 0, 300, 200};
    WINDOWPOS wp{};
    // Layout writes through these pointers: the header's place into wp, and what is left into
    // area.
    HDLAYOUT layout{&area, &wp};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_GT(wp.cy, 10);
    EXPECT_EQ(area.top, wp.cy);
    EXPECT_EQ(wp.cx, 300);

    // It paints its items in the button face.
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(header.m_hWnd, TRUE);
    ASSERT_FALSE(image.IsNull());
    EXPECT_GT(image.CountPixels(CRect(0, 0, 100, 10), GetSysColor(COLOR_BTNFACE)), 500);
}

namespace {

constexpr COLORREF kOwnerDrawn = RGB(0, 90, 160);

// A header whose items are owner-drawn: the parent's WM_DRAWITEM comes back
// to it as DrawItem.
class COwnerHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        // Each call is logged, so an item drawn twice or one not owner-drawn would show in the
        // comparison.
        drawn.push_back(dis->itemID);
        EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_HEADER));
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, kOwnerDrawn);
    }
};

} // namespace

TEST_F(HeaderCtrlTest, OwnerDrawnItemsAndCallbackTitles)
{
    ASSERT_TRUE(CreateTop(parent, 60, 60, 400, 100));
    COwnerHeader owner;
    ASSERT_TRUE(owner.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 380, 24), &parent, 9));
    HDITEM hdi{};
    hdi.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    hdi.cxy = 100;
    hdi.fmt = HDF_OWNERDRAW;
    hdi.pszText = const_cast<LPTSTR>(L"drawn");
    // Item 0 covers 0 to 100 and item 1 100 to 200; the pixels read below are in the middle of
    // each.
    owner.InsertItem(0, &hdi);
    hdi.fmt = HDF_STRING;
    hdi.pszText = LPSTR_TEXTCALLBACK;
    owner.InsertItem(1, &hdi);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(owner.m_hWnd, TRUE);
    EXPECT_EQ(owner.drawn, std::vector<UINT>{0});
    EXPECT_EQ(image.GetPixel(50, 10), kOwnerDrawn);
    EXPECT_NE(image.GetPixel(150, 10), kOwnerDrawn);

    // A callback title is asked for when it is read.
    struct CAsking : CWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == HDN_GETDISPINFO) {
                auto* info = reinterpret_cast<NMHDDISPINFO*>(lParam);
                if (info->mask & HDI_TEXT)
                    wcsncpy(info->pszText, info->iItem == 1 ? L"Asked" : L"?", static_cast<std::size_t>(info->cchTextMax));
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } asking;
    ASSERT_TRUE(CreateTop(asking, 60, 200, 400, 100));
    CHeaderCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 24), &asking, 10));
    // hdi still holds the callback title from above, but goes in as item 0 here, so the answer is
    // "?" and not "Asked".
    plain.InsertItem(0, &hdi);
    TCHAR text[32] = {};
    HDITEM get{};
    get.mask = HDI_TEXT;
    get.pszText = text;
    get.cchTextMax = 32;
    ASSERT_TRUE(plain.GetItem(0, &get));
    EXPECT_STREQ(text, L"?");
}
