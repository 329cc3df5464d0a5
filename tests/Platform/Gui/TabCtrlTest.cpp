/*
 * Drives a tab control as a user and a program would, and checks its selection, geometry, painting
 * and the notifications its parent gets. Make builds the parent and the control with its tabs,
 * then empties the parent's record so that a test sees only what it causes itself. Simulated
 * clicks and keys take effect once Pump has run; the control's notifications then reach
 * CTabParent, which records them and returns the test's answer. Appearance is checked on grabbed
 * window images, and layout through the item rectangles.
 */
#include "GuiTest.h"

#include "Platform/Gui/Skin.h"
#include "Platform/Gui/TabCtrl.h"

#include <functional>
#include <map>

namespace {

struct TabNote {
    UINT code;
    int curSel; // the selection while the notification is sent
    WORD key;
};

// A parent that records the tab control's notifications and answers them
// as a test says.
class CTabParent : public CWnd {
public:
    std::vector<TabNote> notes;
    // When empty, notifications get 0, which permits a selection change; a nonzero answer to
    // TCN_SELCHANGING refuses it.
    std::function<LRESULT(NMHDR*)> answer;

    // Reduces the record to its codes, in order of arrival, so that a whole sequence can be
    // compared at once.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const TabNote& n : notes)
            out.push_back(n.code);
        return out;
    }

    // Handles WM_NOTIFY entirely here, so notifications do not go on to CWnd; other messages do.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // The selection is asked for while the control is still waiting for the answer. That is
        // how a test can tell a notification sent before the change from one sent after it.
        TabNote note{hdr->code, static_cast<int>(::SendMessage(hdr->hwndFrom, TCM_GETCURSEL, 0, 0)), 0};
        // Only TCN_KEYDOWN comes with the larger NMTCKEYDOWN structure, so the cast is valid only
        // for this code; the key stays 0 otherwise.
        if (hdr->code == TCN_KEYDOWN)
            note.key = reinterpret_cast<NMTCKEYDOWN*>(hdr)->wVKey;
        // Recorded before answering, so a refused change is still on record.
        notes.push_back(note);
        return answer ? answer(hdr) : 0;
    }
};

// Records the owner-drawn tabs it is asked to draw.
class COwnerTab : public CTabCtrl {
public:
    std::vector<DRAWITEMSTRUCT> drawn;
    // Keeps a copy of the structure for checking after the paint; the DC handle in it is of no use
    // by then.
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(*dis); }
};

CPoint ScreenOf(const CWnd& wnd, CPoint p)
{
    wnd.ClientToScreen(&p);
    return p;
}

// The buffer starts zeroed, so a failed call gives an empty string.
CString ClassOf(HWND hwnd)
{
    TCHAR name[64] = {};
    GetClassName(hwnd, name, 64);
    return name;
}

// Holds the parent as a member, so it outlives the tab control, which is a local of the test body.
class TabCtrlTest : public GuiTest {
protected:
    CTabParent parent;

    // Creates a visible control of the given width and 200 high, with the tabs in the order of the
    // texts. A failed ASSERT here ends only this helper, not the calling test.
    void Make(CTabCtrl& tabs, DWORD style = 0, int width = 300, std::initializer_list<const wchar_t*> texts = {L"One", L"Two", L"Three"})
    {
        ASSERT_TRUE(CreateTop(parent, 0, 0, width + 40, 240));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, width, 200), &parent, 1300));
        int i = 0;
        for (const wchar_t* t : texts) {
            ASSERT_EQ(tabs.InsertItem(i, t), i);
            ++i;
        }
        // Drops whatever was sent during creation and insertion.
        parent.notes.clear();
    }

    // Clicks the middle of tab i through simulated mouse input, which needs screen coordinates.
    // The tab has to be in sight, since a scrolled-off rectangle would put the click elsewhere.
    void ClickTab(CTabCtrl& tabs, int i)
    {
        CRect rc;
        ASSERT_TRUE(tabs.GetItemRect(i, &rc));
        qel::gui::SimulateClick(ScreenOf(tabs, rc.CenterPoint()));
        Pump();
    }
};

} // namespace

TEST_F(TabCtrlTest, AClickAsksThenTellsAndSetCurSelTellsNothing)
{
    CTabCtrl tabs;
    Make(tabs);
    EXPECT_EQ(tabs.GetCurSel(), 0) << "the first tab is selected when it comes";

    // SetCurSel returns the previous selection, here the first tab.
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // With three tabs index 7 does not exist: the call gives -1 and the selection stays at 2.
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(parent.notes.empty());

    ClickTab(tabs, 1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    EXPECT_EQ(parent.notes[0].curSel, 2) << "asked while the old tab is selected";
    EXPECT_EQ(parent.notes[1].curSel, 1) << "told once the new one is";

    parent.notes.clear();
    // Answers 1 to TCN_SELCHANGING and 0 to the rest. The refusal suppresses TCN_SELCHANGE, but
    // the click itself is still told.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TCN_SELCHANGING; };
    ClickTab(tabs, 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));

    // A click on the selected tab changes nothing.
    parent.answer = nullptr;
    parent.notes.clear();
    ClickTab(tabs, 1);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{NM_CLICK}));
}

TEST_F(TabCtrlTest, ArrowKeysMoveTheSelectionAfterTellingTheKey)
{
    CTabCtrl tabs;
    Make(tabs);
    tabs.SetFocus();
    Pump();
    // Taking the focus may send notifications of its own, which are not part of the key's
    // sequence.
    parent.notes.clear();

    qel::gui::SimulateKeyStroke(VK_RIGHT);
    Pump();
    EXPECT_EQ(tabs.GetCurSel(), 1);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(parent.notes[0].key, VK_RIGHT);

    struct Step {
        const char* what;
        UINT vk;
        bool refuse;
        int want;
        std::vector<UINT> codes;
    };
    // The steps build on each other, starting with tab 1 selected: right gives 2, a second right
    // stays at 2, a refused left stays at 2, an accepted left gives 1. Reordering them changes the
    // expected values.
    const Step steps[] = {
        {"right to the last", VK_RIGHT, false, 2, {TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}},
        {"no further", VK_RIGHT, false, 2, {TCN_KEYDOWN}},
        {"refused", VK_LEFT, true, 2, {TCN_KEYDOWN, TCN_SELCHANGING}},
        {"left", VK_LEFT, false, 1, {TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}},
        {"other keys only told", 'A', false, 1, {TCN_KEYDOWN}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        parent.notes.clear();
        parent.answer = [&](NMHDR* hdr) -> LRESULT { return s.refuse && hdr->code == TCN_SELCHANGING; };
        qel::gui::SimulateKeyStroke(s.vk);
        Pump();
        EXPECT_EQ(tabs.GetCurSel(), s.want);
        std::vector<UINT> codes = parent.Codes();
        // Typed characters are no concern here.
        codes.erase(std::remove(codes.begin(), codes.end(), static_cast<UINT>(NM_CHAR)), codes.end());
        EXPECT_EQ(codes, s.codes);
    }
}

TEST_F(TabCtrlTest, ItemsKeepTheirFieldsAndTheSelectionFollowsItsTab)
{
    CTabCtrl tabs;
    Make(tabs);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    item.pszText = const_cast<LPTSTR>(L"Zero");
    item.iImage = 3;
    item.lParam = 77;
    item.dwState = TCIS_HIGHLIGHTED;
    item.dwStateMask = TCIS_HIGHLIGHTED;
    ASSERT_TRUE(tabs.SetCurSel(1) >= 0);
    // Inserting before the selected tab moves its index up by one, from 1 to 2, so that the same
    // tab stays selected.
    ASSERT_EQ(tabs.InsertItem(0, &item), 0);
    EXPECT_EQ(tabs.GetItemCount(), 4);
    EXPECT_EQ(tabs.GetCurSel(), 2) << "still on \"Two\"";

    TCHAR buffer[3] = {};
    TCITEM got{};
    got.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    got.pszText = buffer;
    // The size includes the terminator, so three characters hold "Ze" and a zero.
    got.cchTextMax = 3;
    got.dwStateMask = 0xFFFF;
    ASSERT_TRUE(tabs.GetItem(0, &got));
    EXPECT_STREQ(buffer, L"Ze") << "cut to the buffer";
    EXPECT_EQ(got.iImage, 3);
    EXPECT_EQ(got.lParam, 77);
    EXPECT_EQ(got.dwState, static_cast<DWORD>(TCIS_HIGHLIGHTED));
    // Four tabs have indexes 0 to 3, so 4 is the first invalid one.
    EXPECT_FALSE(tabs.GetItem(4, &got));
    EXPECT_EQ(tabs.GetItemState(0, TCIS_HIGHLIGHTED), static_cast<DWORD>(TCIS_HIGHLIGHTED));
    ASSERT_TRUE(tabs.HighlightItem(0, FALSE));
    EXPECT_EQ(tabs.GetItemState(0, TCIS_HIGHLIGHTED), 0u);

    TCITEM text{};
    // Only the text is named in the mask, so the item's other fields are not being set.
    text.mask = TCIF_TEXT;
    text.pszText = const_cast<LPTSTR>(L"Renamed");
    ASSERT_TRUE(tabs.SetItem(3, &text));
    TCHAR long_[32] = {};
    got.pszText = long_;
    got.cchTextMax = 32;
    ASSERT_TRUE(tabs.GetItem(3, &got));
    EXPECT_STREQ(long_, L"Renamed");

    struct Case {
        const char* what;
        int remove;
        int wantSel;
        int wantCount;
    };
    // Each case starts from what the last one left. From four tabs with 2 selected, removing 0
    // gives selection 1 of 3; removing 2 leaves 1 of 2; index 5 changes nothing; removing 1 itself
    // leaves one tab and no selection.
    const Case cases[] = {
        {"a tab before the selection", 0, 1, 3},
        {"a tab after it", 2, 1, 2},
        {"no such tab", 5, 1, 2},
        {"the selected tab leaves none", 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is not checked because one case names a missing tab; the count shows whether
        // anything was removed.
        tabs.DeleteItem(c.remove);
        EXPECT_EQ(tabs.GetCurSel(), c.wantSel);
        EXPECT_EQ(tabs.GetItemCount(), c.wantCount);
    }
    ASSERT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_TRUE(parent.notes.empty()) << "none of this is told";
}

TEST_F(TabCtrlTest, TabsLieInARowAboveThePageAndHitTestsFindThem)
{
    CTabCtrl tabs;
    Make(tabs);
    CRect r0, r1, r2;
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    ASSERT_TRUE(tabs.GetItemRect(1, &r1));
    ASSERT_TRUE(tabs.GetItemRect(2, &r2));
    EXPECT_LE(r0.right, r1.left);
    EXPECT_LE(r1.right, r2.left);
    EXPECT_EQ(r0.top, r1.top);
    EXPECT_GT(r0.Height(), 0);
    EXPECT_EQ(tabs.GetRowCount(), 1);

    TCHITTESTINFO hit{};
    hit.pt = r1.CenterPoint();
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
    // Five pixels right of the last tab, but still at the height of the row.
    hit.pt = CPoint(r2.right + 5, r2.top + 2);
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));
    hit.pt = CPoint(150, 150);
    EXPECT_EQ(tabs.HitTest(&hit), -1) << "the page is no tab";

    // The page lies below the tabs, and the two adjustments undo each other.
    CRect page(0, 0, 300, 200);
    tabs.AdjustRect(FALSE, &page);
    EXPECT_GT(page.top, r0.bottom);
    EXPECT_GT(page.left, 0);
    EXPECT_LT(page.right, 300);
    CRect back = page;
    // FALSE turns the control's rectangle into the page's, TRUE turns a page back into the
    // control's.
    tabs.AdjustRect(TRUE, &back);
    EXPECT_EQ(back, CRect(0, 0, 300, 200));

    // Wider padding, a minimum width and fixed widths change the tabs' sizes.
    tabs.SetPadding(CSize(20, 3));
    CRect padded;
    ASSERT_TRUE(tabs.GetItemRect(2, &padded));
    // The growth of 28 is 14 on either side, so the padding went from 6 to 20.
    EXPECT_EQ(padded.Width(), r2.Width() + 28);
    tabs.SetMinTabWidth(120);
    ASSERT_TRUE(tabs.GetItemRect(0, &padded));
    EXPECT_EQ(padded.Width(), 120);
    tabs.ModifyStyle(0, TCS_FIXEDWIDTH);
    tabs.SetItemSize(CSize(70, 30));
    ASSERT_TRUE(tabs.GetItemRect(2, &padded));
    // A fixed width of 70 holds although the minimum was set to 120, so the minimum does not apply
    // to fixed tabs.
    EXPECT_EQ(padded.Size(), CSize(70, 30));
}

TEST_F(TabCtrlTest, ManyTabsWrapIntoRowsWithTheSelectedRowNextToThePage)
{
    CTabCtrl tabs;
    Make(tabs, TCS_MULTILINE, 160, {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo", L"Foxtrot"});
    ASSERT_GT(tabs.GetRowCount(), 1);
    // Asks for the rectangle anew on every call, since selecting a tab can move whole rows.
    auto bottomOf = [&](int i) {
        CRect rc;
        tabs.GetItemRect(i, &rc);
        return rc.bottom;
    };
    // The page lies below the rows, so the greatest bottom marks the row that touches it.
    int lowest = 0;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        lowest = std::max(lowest, bottomOf(i));
    EXPECT_EQ(bottomOf(0), lowest) << "the selected first row is next to the page";
    // The last tab's row trades places downwards, and the first tab's row is no longer the lowest.
    tabs.SetCurSel(5);
    EXPECT_EQ(bottomOf(5), lowest);
    EXPECT_LT(bottomOf(0), lowest);
    // Without TCS_RAGGEDRIGHT every row is stretched to the full width.
    std::map<int, int> rightOfRow;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        CRect rc;
        tabs.GetItemRect(i, &rc);
        // Rows are told apart by their top; a new entry starts at 0, so the maximum ends as the
        // right edge of the row's last tab.
        rightOfRow[rc.top] = std::max(rightOfRow[rc.top], static_cast<int>(rc.right));
    }
    EXPECT_EQ(static_cast<int>(rightOfRow.size()), tabs.GetRowCount());
    // The control is 160 wide and the rows end 2 pixels short of that.
    for (const auto& [top, right] : rightOfRow)
        EXPECT_EQ(right, 158) << "row at " << top;
    // The page starts below all the rows.
    CRect page(0, 0, 160, 200);
    tabs.AdjustRect(FALSE, &page);
    EXPECT_GT(page.top, lowest);
}

TEST_F(TabCtrlTest, TabsThatDoNotFitScrollWithArrows)
{
    CTabCtrl tabs;
    Make(tabs, 0, 150, {L"First tab", L"Second tab", L"Third tab", L"Fourth tab", L"Fifth tab"});
    // The scroll arrows are a child window that is there because the five tabs are wider than 150.
    HWND arrows = ::GetWindow(tabs.m_hWnd, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(ClassOf(arrows), UPDOWN_CLASS);

    CRect r0;
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    EXPECT_GE(r0.left, 0);
    // The arrows say which tab comes first.
    tabs.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), reinterpret_cast<LPARAM>(arrows));
    CRect r2;
    ASSERT_TRUE(tabs.GetItemRect(2, &r2));
    // Tab 2 now stands where tab 0 stood before scrolling; r0 still holds the old rectangle at
    // this point.
    EXPECT_EQ(r2.left, r0.left);
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    // Tabs scrolled past keep a rectangle, but it lies left of the client area.
    EXPECT_LT(r0.right, 0);
    TCHITTESTINFO hit{};
    hit.pt = CPoint(r2.left + 3, r2.CenterPoint().y);
    EXPECT_EQ(tabs.HitTest(&hit), 2);

    // Selecting a tab out of sight brings it in.
    tabs.SetCurSel(0);
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    EXPECT_GE(r0.left, 0);

    // A click on the arrows (drawn by the up-down control) scrolls too.
    CRect a;
    ::GetWindowRect(arrows, &a);
    // Three pixels in from the right edge is the arrow that scrolls forward. Tab 0 came first
    // after the selection, so one click brings tab 1 to the left edge.
    qel::gui::SimulateClick(CPoint(a.right - 3, a.CenterPoint().y));
    Pump();
    ASSERT_TRUE(tabs.GetItemRect(1, &r2));
    EXPECT_LE(r2.left, 2);

    // Once everything fits the arrows go.
    while (tabs.GetItemCount() > 1)
        tabs.DeleteItem(tabs.GetItemCount() - 1);
    // The arrows' window is gone here, so the handle taken earlier must not be used again.
    EXPECT_EQ(::GetWindow(tabs.m_hWnd, GW_CHILD), nullptr);
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    // The scroll position has to go back too, or the one tab left would stay out of sight.
    EXPECT_GE(r0.left, 0);
}

TEST_F(TabCtrlTest, OwnerDrawnTabsAreDrawnByTheClassForEachTab)
{
    COwnerTab tabs;
    Make(tabs, TCS_OWNERDRAWFIXED);
    TCITEM data{};
    data.mask = TCIF_PARAM;
    data.lParam = 42;
    ASSERT_TRUE(tabs.SetItem(1, &data));
    tabs.SetCurSel(1);
    // Leaves only the draws of the grab below, which makes the exact count of three possible.
    tabs.drawn.clear();
    qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
    ASSERT_EQ(tabs.drawn.size(), 3u);
    std::vector<UINT> ids;
    for (const DRAWITEMSTRUCT& d : tabs.drawn) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_TAB));
        EXPECT_EQ(d.hwndItem, tabs.m_hWnd);
        ids.push_back(d.itemID);
    }
    // The selected tab last, over its neighbours.
    EXPECT_EQ(ids, (std::vector<UINT>{0, 2, 1}));
    // The index is the place in drawing order, not the tab's: entry 2 is tab 1, whose lParam of 42
    // arrives as itemData.
    EXPECT_EQ(tabs.drawn[2].itemData, 42u);
    EXPECT_NE(tabs.drawn[2].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(tabs.drawn[0].itemState & ODS_SELECTED, 0u);
}

TEST_F(TabCtrlTest, PaintsTheFaceThePageFrameAndTheSelectedTabOverIt)
{
    CTabCtrl tabs;
    Make(tabs);
    tabs.SetCurSel(1);
    qel::gui::CWindowImage image = qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
    ASSERT_FALSE(image.IsNull());
    CRect r1, r2;
    ASSERT_TRUE(tabs.GetItemRect(1, &r1));
    ASSERT_TRUE(tabs.GetItemRect(2, &r2));
    CRect page(0, 0, 300, 200);
    tabs.AdjustRect(FALSE, &page);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(image.GetPixel(page.CenterPoint().x, page.CenterPoint().y), face);
    EXPECT_EQ(image.GetPixel(295, 2), face) << "right of the last tab";
    // The page frame's top line runs under the other tabs but not under the selected one.
    const int frameY = r1.bottom;
    EXPECT_EQ(image.GetPixel(r2.CenterPoint().x, frameY), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.GetPixel(r1.CenterPoint().x, frameY), face);
    // The selected tab stands 2 pixels higher than the others.
    EXPECT_EQ(image.GetPixel(r1.CenterPoint().x, r1.top - 2), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.GetPixel(r2.CenterPoint().x, r2.top), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(image.GetPixel(r2.CenterPoint().x, r2.top - 2), face);
    // Counts dark pixels inside the tab; the inset of 3 keeps its edges out of the count.
    int ink = 0;
    for (int y = r2.top + 3; y < r2.bottom - 3; ++y)
        for (int x = r2.left + 3; x < r2.right - 3; ++x)
            ink += GetRValue(image.GetPixel(x, y)) < 128;
    EXPECT_GT(ink, 10) << "the label";
}

TEST_F(TabCtrlTest, TheSkinsColoursShowWhenItIsApplied)
{
    CTabCtrl tabs;
    Make(tabs);
    qel::gui::ApplySkin();
    tabs.Invalidate();
    qel::gui::CWindowImage image = qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
    // The colour is read while the skin is applied. The image is already taken, so removing the
    // skin before the checks does not alter what they compare.
    const COLORREF face = qel::gui::SkinColor(COLOR_BTNFACE);
    qel::gui::RemoveSkin();
    EXPECT_EQ(image.GetPixel(150, 120), face);
    EXPECT_EQ(image.GetPixel(295, 2), face);
}

TEST_F(TabCtrlTest, ButtonsMoveTheFocusByKeyAndSelectBySpace)
{
    CTabCtrl tabs;
    // TCS_FOCUSONBUTTONDOWN lets the click give the control the keyboard focus, which the
    // keystrokes below depend on.
    Make(tabs, TCS_BUTTONS | TCS_FOCUSONBUTTONDOWN);
    ClickTab(tabs, 1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(::GetFocus(), tabs.m_hWnd);
    parent.notes.clear();

    qel::gui::SimulateKeyStroke(VK_RIGHT);
    Pump();
    EXPECT_EQ(tabs.GetCurSel(), 1) << "the selection stays";
    // With buttons the arrow key moves only the focus, from 1 to 2, so no selection notifications
    // follow.
    EXPECT_EQ(tabs.GetCurFocus(), 2);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TCN_KEYDOWN}));
    parent.notes.clear();
    // The stroke also types a space, whose NM_CHAR is filtered out below.
    qel::gui::SimulateKeyStroke(VK_SPACE, 0, L" ");
    Pump();
    EXPECT_EQ(tabs.GetCurSel(), 2);
    std::vector<UINT> codes = parent.Codes();
    codes.erase(std::remove(codes.begin(), codes.end(), static_cast<UINT>(NM_CHAR)), codes.end());
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));

    // Buttons stand in a row with gaps, and the page has no frame to leave room for.
    CRect r0, r1;
    ASSERT_TRUE(tabs.GetItemRect(0, &r0));
    ASSERT_TRUE(tabs.GetItemRect(1, &r1));
    EXPECT_GT(r1.left, r0.right);
    CRect page(0, 0, 300, 200);
    tabs.AdjustRect(FALSE, &page);
    // With ordinary tabs the page starts to the right of 0 because of the frame.
    EXPECT_EQ(page.left, 0);
    EXPECT_GT(page.top, r0.bottom);
}
