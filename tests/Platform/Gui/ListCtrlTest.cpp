// The list view control through CListCtrl: notifications in the order
// Windows sends them, owner data at 100,000 rows, custom draw colours on
// the screen, sorting with bad comparators, label editing, columns, hit
// tests and keyboard navigation.
#include "GuiTest.h"

#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/ListOrder.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

// Also tells drawing notifications apart: the custom draw handlers compare idFrom with it, since
// those of the list's header arrive at the same parent.
constexpr UINT kListId = 200;

// Cuts the text to cch - 1 characters and ends it with a zero, so an answer to LVN_GETDISPINFO
// stays within cchTextMax: with room for 4, V10.0 becomes V10. cch has to be at least 1.
void CopyText(LPTSTR buffer, int cch, const CString& text)
{
    const int n = std::min(text.GetLength(), cch - 1);
    std::copy(text.GetString(), text.GetString() + n, buffer);
    buffer[n] = 0;
}

// One notification in a common shape, copied out because the structure behind lParam belongs to
// the sender and is read only during the call. item is -1 when the code names no row, and holds
// the virtual key for LVN_KEYDOWN.
struct Note {
    UINT code;
    int item;
    int subItem;
    UINT changed;
    UINT newState;
    UINT oldState;
    LPARAM lParam;
    HWND from;
};

// A parent that records the notifications of its children and answers them
// through answer (0 when unset).
class CNotifyParent : public CWnd {
public:
    std::vector<Note> notes;
    // When set, it takes the place of the class library's handling, so the control's own reflected
    // handlers do not run. Tests of reflection have to leave it empty.
    std::function<LRESULT(NMHDR*)> answer;
    // Codes whose number depends on how often the window paints or is asked; recorded, they would
    // make exact comparisons of the notes depend on that. answer still receives them.
    std::vector<UINT> ignored{NM_CUSTOMDRAW, LVN_GETDISPINFO, LVN_ODCACHEHINT};
    int contextMenus = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only counted; the message then goes on to CWnd like any other that is not WM_NOTIFY.
        if (message == WM_CONTEXTMENU)
            ++contextMenus;
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (std::find(ignored.begin(), ignored.end(), hdr->code) == ignored.end()) {
            Note n{hdr->code, -1, 0, 0, 0, 0, 0, hdr->hwndFrom};
            // Notification codes count downwards from LVN_FIRST, so the range takes in LVN_FIRST
            // to LVN_FIRST - 19, read as NMLISTVIEW. Codes further down, such as that of
            // LVN_KEYDOWN, carry other structures and get their own casts below.
            if (hdr->code <= LVN_FIRST && hdr->code > LVN_FIRST - 20) {
                const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
                n = Note{hdr->code, nm->iItem, nm->iSubItem, nm->uChanged, nm->uNewState, nm->uOldState, nm->lParam,
                    hdr->hwndFrom};
            } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK
                || hdr->code == LVN_ITEMACTIVATE) {
                const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(hdr);
                n.item = nm->iItem;
                n.subItem = nm->iSubItem;
            } else if (hdr->code == LVN_BEGINLABELEDIT || hdr->code == LVN_ENDLABELEDIT) {
                n.item = reinterpret_cast<const NMLVDISPINFO*>(hdr)->item.iItem;
            } else if (hdr->code == LVN_KEYDOWN) {
                n.item = reinterpret_cast<const NMLVKEYDOWN*>(hdr)->wVKey;
            }
            // Recorded before answer runs, so the note is there even when the handler changes or
            // destroys the list.
            notes.push_back(n);
        }
        // Without an answer the class library's handling runs: reflection
        // to the control's own object.
        return answer ? answer(hdr) : CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const Note& n : notes)
            out.push_back(n.code);
        return out;
    }
    int Count(UINT code) const
    {
        return static_cast<int>(std::count_if(notes.begin(), notes.end(), [code](const Note& n) { return n.code == code; }));
    }
};

// Holds one parent and one list for the tests. The list is declared second and so is destroyed
// first, while the parent that receives its last notifications still exists.
class ListCtrlTest : public GuiTest {
public:
    CNotifyParent parent;
    CListCtrl list;

    // Builds the rows the tests count on: row i is labelled Row i, shows i.00 in column 1 and
    // carries 1000 + i as its data. Columns are 100 wide, so two of them make a row of 200. A
    // failed ASSERT leaves only this method, and the test that called it goes on.
    void Make(DWORD style = LVS_REPORT, DWORD exStyle = 0, int rows = 0, int columns = 2)
    {
        ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 400, 280), &parent, kListId));
        if (exStyle)
            list.SetExtendedStyle(exStyle);
        for (int c = 0; c < columns; ++c)
            list.InsertColumn(c, c == 0 ? L"Symbol" : L"Price", LVCFMT_LEFT, 100);
        for (int i = 0; i < rows; ++i) {
            CString text;
            text.Format(L"Row %d", i);
            list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, text, 0, 0, 0, 1000 + i);
            if (columns > 1) {
                text.Format(L"%d.00", i);
                list.SetItemText(i, 1, text);
            }
        }
        // The insertions above were announced too; dropping them lets a test start from an empty
        // record.
        parent.notes.clear();
    }

    // Gives a point 10 pixels into the label and halfway down the row, in screen coordinates as
    // SimulateMouse takes them. It holds only until the list scrolls or its columns move, so ask
    // again after either.
    CPoint ScreenOfItem(int item, int column = 0)
    {
        CRect rc;
        EXPECT_TRUE(list.GetSubItemRect(item, column, LVIR_LABEL, rc));
        CPoint p(rc.left + 10, (rc.top + rc.bottom) / 2);
        list.ClientToScreen(&p);
        return p;
    }

    // Sends press and release at one point. The release carries the modifiers without MK_LBUTTON,
    // as the button is up by then, and Pump has both handled before the call returns.
    void Click(int item, UINT mk = 0, int column = 0)
    {
        const CPoint at = ScreenOfItem(item, column);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON | mk);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, mk);
        Pump();
    }

    // Lists the selected rows from the top down. GetNextSelectedItem returns the row at pos and
    // moves pos on, to null after the last one.
    std::vector<int> Selected()
    {
        std::vector<int> out;
        POSITION pos = list.GetFirstSelectedItemPosition();
        while (pos)
            out.push_back(list.GetNextSelectedItem(pos));
        return out;
    }
};

} // namespace

// ------------------------------------------------------------ notifications
TEST_F(ListCtrlTest, AClickDeselectsTheOthersThenSelectsAndFocusesInWindowsOrder)
{
    Make(LVS_REPORT, 0, 3);
    // Row 0 starts with both states, so that the click has a selection and a focus to take away.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    parent.notes.clear();

    Click(2);
    const std::vector<UINT> codes = parent.Codes();
    // NM_SETFOCUS comes first: the click gives the list the focus.
    ASSERT_GE(codes.size(), 7u);
    EXPECT_EQ(codes.front(), NM_SETFOCUS);
    // The selection changes alone, without the focus and click notifications around them, so that
    // indexes match the table below.
    std::vector<Note> changes;
    for (const Note& n : parent.notes)
        if (n.code == LVN_ITEMCHANGING || n.code == LVN_ITEMCHANGED)
            changes.push_back(n);
    ASSERT_EQ(changes.size(), 6u);
    struct Want { UINT code; int item; UINT newState; UINT oldState; };
    // The old row loses its states in two steps, selection first and focus second, while the new
    // row gains both in one. That makes three changes, each asked and then reported: six
    // notifications.
    const Want want[] = {
        {LVN_ITEMCHANGING, 0, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED},
        {LVN_ITEMCHANGED, 0, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED},
        {LVN_ITEMCHANGING, 0, 0, LVIS_FOCUSED},
        {LVN_ITEMCHANGED, 0, 0, LVIS_FOCUSED},
        {LVN_ITEMCHANGING, 2, LVIS_SELECTED | LVIS_FOCUSED, 0},
        {LVN_ITEMCHANGED, 2, LVIS_SELECTED | LVIS_FOCUSED, 0},
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].code, want[i].code);
        EXPECT_EQ(changes[i].item, want[i].item);
        EXPECT_EQ(changes[i].newState, want[i].newState);
        EXPECT_EQ(changes[i].oldState, want[i].oldState);
        EXPECT_EQ(changes[i].changed, static_cast<UINT>(LVIF_STATE));
        // The data comes with the notification: 1000 for row 0 and 1002 for row 2.
        EXPECT_EQ(changes[i].lParam, 1000 + want[i].item);
    }
    EXPECT_EQ(codes.back(), NM_CLICK) << "the click is announced at the release, after the selection";
    EXPECT_EQ(parent.notes.back().item, 2);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(list.GetSelectionMark(), 2);
}

TEST_F(ListCtrlTest, ANonZeroAnswerToItemChangingRefusesTheChange)
{
    Make(LVS_REPORT, 0, 3);
    // Refuses only the selection of row 1. The code is tested first, because nm's fields mean
    // something only for notifications that carry an NMLISTVIEW.
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        return hdr->code == LVN_ITEMCHANGING && nm->iItem == 1 && (nm->uNewState & LVIS_SELECTED) ? 1 : 0;
    };
    EXPECT_FALSE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{LVN_ITEMCHANGING}) << "no LVN_ITEMCHANGED for a refused change";

    // Row 0 passes the same handler, which shows that the refusal is tied to the row and not to
    // the call.
    EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // Setting what is already set says nothing.
    parent.notes.clear();
    EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(parent.notes.empty());
}

TEST_F(ListCtrlTest, InsertionsAndDeletionsAreAnnouncedWithTheItemData)
{
    Make(LVS_REPORT, 0, 0);
    EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, L"A", 0, 0, 0, 11), 0);
    EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 99, L"B", 0, 0, 0, 12), 1) << "an index past the end appends";
    // The data now reads 13, 11, 12 from the top, so row 1 below is A, and 13 and 12 are what
    // remains once it is gone.
    EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, L"C", 0, 0, 0, 13), 0);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_INSERTITEM, LVN_INSERTITEM, LVN_INSERTITEM}));
    EXPECT_EQ(parent.notes[1].item, 1);
    EXPECT_EQ(parent.notes[2].lParam, 13);

    parent.notes.clear();
    EXPECT_TRUE(list.DeleteItem(1));
    ASSERT_EQ(parent.Codes(), std::vector<UINT>{LVN_DELETEITEM});
    EXPECT_EQ(parent.notes[0].lParam, 11);
    // Two rows are left, so 5 is out of range: the call fails and announces nothing that the next
    // record could pick up.
    EXPECT_FALSE(list.DeleteItem(5));

    // All at once: LVN_DELETEALLITEMS, then each row while it can still be read.
    std::vector<DWORD_PTR> readBack;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        // Reads the list from inside the notification, which works only if a row is announced
        // before it is taken out.
        if (hdr->code == LVN_DELETEITEM)
            readBack.push_back(list.GetItemData(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem));
        return 0;
    };
    parent.notes.clear();
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
    EXPECT_EQ(readBack, (std::vector<DWORD_PTR>{13, 12}));
    EXPECT_EQ(list.GetItemCount(), 0);

    // A non-zero answer to LVN_DELETEALLITEMS asks for no row notifications.
    list.InsertItem(0, L"X");
    list.InsertItem(1, L"Y");
    // The comparison yields 1 for LVN_DELETEALLITEMS and 0 for the rest, so the insertions and
    // other requests are not refused.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_DELETEALLITEMS; };
    parent.notes.clear();
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{LVN_DELETEALLITEMS});

    // A control destroyed with rows announces each, so that their owner can free them.
    parent.answer = nullptr;
    // The handler was reset just before; left in place, it would again suppress the row
    // notifications expected here.
    list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, L"Z", 0, 0, 0, 77);
    parent.notes.clear();
    list.DestroyWindow();
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM}));
    EXPECT_EQ(parent.notes[1].lParam, 77);
}

TEST_F(ListCtrlTest, DoubleClickRightClickAndDragNotify)
{
    // Full-row selection lets a click on column 1 count as a click on the row.
    Make(LVS_REPORT, LVS_EX_FULLROWSELECT, 5);
    const CPoint at = ScreenOfItem(1, 1);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    // A double click is press, release, WM_LBUTTONDBLCLK, release: the third message stands where
    // the second press would be. The last release must not add another NM_CLICK.
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    Pump();
    std::vector<UINT> clicks;
    for (const Note& n : parent.notes)
        if (n.code == NM_CLICK || n.code == NM_DBLCLK || n.code == LVN_ITEMACTIVATE) {
            clicks.push_back(n.code);
            EXPECT_EQ(n.item, 1);
            EXPECT_EQ(n.subItem, 1) << "the column clicked";
        }
    EXPECT_EQ(clicks, (std::vector<UINT>{NM_CLICK, NM_DBLCLK, LVN_ITEMACTIVATE}));

    // Right click: NM_RCLICK, then the context menu goes to the parent.
    parent.notes.clear();
    const CPoint right = ScreenOfItem(3);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, right, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, right, 0);
    Pump();
    EXPECT_EQ(parent.Count(NM_RCLICK), 1);
    EXPECT_EQ(parent.contextMenus, 1);
    EXPECT_EQ(Selected(), std::vector<int>{3}) << "a right click selects the item under it";
    // A non-zero answer to NM_RCLICK keeps the context menu away.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_RCLICK; };
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, right, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, right, 0);
    Pump();
    // The count still stands at the 1 from the first right click, as it is not reset between the
    // two.
    EXPECT_EQ(parent.contextMenus, 1);
    parent.answer = nullptr;

    // A press that moves becomes LVN_BEGINDRAG, and no click.
    parent.notes.clear();
    const CPoint from = ScreenOfItem(2);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    // The move of 20 by 15 pixels with the button down is far enough to be a drag rather than a
    // shaky click.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(from.x + 20, from.y + 15), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(from.x + 20, from.y + 15), 0);
    Pump();
    EXPECT_EQ(parent.Count(LVN_BEGINDRAG), 1);
    EXPECT_EQ(parent.Count(NM_CLICK), 0);
    for (const Note& n : parent.notes) {
        if (n.code == LVN_BEGINDRAG) {
            EXPECT_EQ(n.item, 2);
        }
    }

    // With the right button: LVN_BEGINRDRAG, and no menu.
    parent.notes.clear();
    // notes.clear() leaves this counter alone, so its value is kept here and compared after the
    // drag.
    const int menus = parent.contextMenus;
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, from, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(from.x + 20, from.y + 15), MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, CPoint(from.x + 20, from.y + 15), 0);
    Pump();
    EXPECT_EQ(parent.Count(LVN_BEGINRDRAG), 1);
    EXPECT_EQ(parent.Count(NM_RCLICK), 0);
    EXPECT_EQ(parent.contextMenus, menus);
}

TEST_F(ListCtrlTest, MultipleSelectionWithControlShiftAndTheKeyboard)
{
    Make(LVS_REPORT, 0, 10);
    Click(2);
    Click(6, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5, 6})) << "shift selects from the mark";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 6);
    // Row 4 leaves the selection and becomes the mark all the same. That is why the Shift click on
    // row 3 afterwards selects 3 and 4, not a range from row 2.
    Click(4, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 5, 6})) << "control toggles";
    EXPECT_EQ(list.GetNextItem(3, LVNI_SELECTED), 5);
    // Searches upwards from row 5, excluding it: row 4 is no longer selected, so 3 is found.
    EXPECT_EQ(list.GetNextItem(5, LVNI_SELECTED | LVNI_ABOVE), 3);
    Click(3, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4})) << "control moved the mark";

    // Keys: LVN_KEYDOWN first, then the move.
    list.SetFocus();
    // Cleared after SetFocus, so that a focus notification cannot come ahead of LVN_KEYDOWN.
    parent.notes.clear();
    qel::gui::SimulateKeyStroke(VK_DOWN);
    Pump();
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes.front().code, LVN_KEYDOWN);
    EXPECT_EQ(parent.notes.front().item, VK_DOWN);
    // The Shift click left the focus on row 3, so Down moves to 4 and drops the rest of the
    // selection.
    EXPECT_EQ(Selected(), std::vector<int>{4});
    qel::gui::SimulateKeyStroke(VK_END);
    Pump();
    EXPECT_EQ(Selected(), std::vector<int>{9});
    // The plain End key made row 9 the mark, so Shift with Home spans rows 0 to 9.
    qel::gui::SimulateKeyStroke(VK_HOME, qel::gui::kInputShift);
    Pump();
    EXPECT_EQ(Selected().size(), 10u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);

    // Type-ahead finds by the start of the label.
    qel::gui::SimulateKeyStroke('R', 0, L"r");
    Pump();
    EXPECT_EQ(Selected(), std::vector<int>{1}) << "the next row starting with r after the focused one";

    // A single-selection list keeps one.
    CListCtrl single;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 100, 100), &parent, 201));
    single.InsertColumn(0, L"A");
    single.InsertItem(0, L"a");
    single.InsertItem(1, L"b");
    single.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting row 1 takes the selection from row 0 without the caller clearing it.
    single.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(single.GetSelectedCount(), 1u);
    EXPECT_EQ(single.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(ListCtrlTest, CheckBoxesAreStateImagesToggledByClickAndSpace)
{
    Make(LVS_REPORT, LVS_EX_CHECKBOXES, 3);
    EXPECT_FALSE(list.GetCheck(0));
    // The check box is kept in the state image index, shifted up by 12 bits: index 1 for unchecked
    // is 0x1000, index 2 for checked is 0x2000.
    EXPECT_EQ(list.GetItemState(0, LVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));

    parent.notes.clear();
    LVHITTESTINFO hit{};
    CRect rc;
    list.GetItemRect(0, rc, LVIR_BOUNDS);
    // Five pixels in from the row's left edge should fall on the check box; the hit test confirms
    // it before the point is clicked.
    hit.pt = CPoint(rc.left + 5, (rc.top + rc.bottom) / 2);
    list.HitTest(&hit);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON));
    CPoint screen = hit.pt;
    list.ClientToScreen(&screen);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, screen, 0);
    Pump();
    EXPECT_TRUE(list.GetCheck(0));
    // Assigned anew at each matching note, so the last change of row 0 decides: a later selection
    // change caused by the same click would turn it back to false.
    bool sawCheck = false;
    for (const Note& n : parent.notes)
        if (n.code == LVN_ITEMCHANGED && n.item == 0)
            sawCheck = n.newState == static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2))
                && n.oldState == static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1));
    EXPECT_TRUE(sawCheck);

    // Space acts on the row with the focus, so row 2 is given it first without being selected.
    list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    list.SetFocus();
    qel::gui::SimulateKeyStroke(VK_SPACE, 0, L" ");
    Pump();
    EXPECT_TRUE(list.GetCheck(2));
}

// ---------------------------------------------------------------- owner data
namespace {

// The parent of a virtual list: answers LVN_GETDISPINFO and counts the rows asked.
class CVirtualParent : public CNotifyParent {
public:
    // A set, so repeated requests for a row count once, and its first and last elements are the
    // lowest and highest row asked for.
    std::set<int> rowsAsked;
    // Counts requests and not rows: a row with two columns painted once can add two.
    int dispInfoCalls = 0;
    std::vector<std::pair<int, int>> hints;
    std::vector<std::pair<int, int>> rangeStates;
    CString finding;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Answered here and not passed on, so these requests appear neither in notes nor
            // through answer.
            if (hdr->code == LVN_GETDISPINFO) {
                auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
                ++dispInfoCalls;
                rowsAsked.insert(di->item.iItem);
                // The mask says what is wanted; pszText is a buffer of the asker's that holds
                // cchTextMax characters.
                if (di->item.mask & LVIF_TEXT) {
                    CString text;
                    // Row and column are in the text, so a reader can tell which cell was asked
                    // for: row 99999, column 1 gives V99999.1.
                    text.Format(L"V%d.%d", di->item.iItem, di->item.iSubItem);
                    CopyText(di->item.pszText, di->item.cchTextMax, text);
                }
                return 0;
            }
            // The range the control is about to need. The bounds are inclusive, so a first page
            // from row 0 may end at perPage when a cut-off row shows at the bottom.
            if (hdr->code == LVN_ODCACHEHINT) {
                const auto* hint = reinterpret_cast<NMLVCACHEHINT*>(hdr);
                hints.emplace_back(hint->iFrom, hint->iTo);
                return 0;
            }
            if (hdr->code == LVN_ODSTATECHANGED) {
                const auto* nm = reinterpret_cast<NMLVODSTATECHANGE*>(hdr);
                rangeStates.emplace_back(nm->iFrom, nm->iTo);
                return 0;
            }
            // Searching a virtual list is left to its owner. The answer is the fixed row 4242 for
            // whatever text, and the text itself is kept for the test to compare.
            if (hdr->code == LVN_ODFINDITEM) {
                const auto* nm = reinterpret_cast<NMLVFINDITEM*>(hdr);
                finding = nm->lvfi.psz;
                return 4242;
            }
        }
        return CNotifyParent::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(ListCtrlTest, AVirtualListOf100000RowsAsksOnlyForTheRowsItShows)
{
    CVirtualParent vparent;
    ASSERT_TRUE(CreateTop(vparent, 50, 50, 420, 300));
    CListCtrl vlist;
    ASSERT_TRUE(vlist.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 400, 280), &vparent, kListId));
    vlist.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 100);
    vlist.InsertColumn(1, L"Price", LVCFMT_RIGHT, 100);
    vlist.SetItemCount(100000);
    EXPECT_EQ(vlist.GetItemCount(), 100000);
    EXPECT_EQ(vparent.dispInfoCalls, 0) << "setting the count builds no rows";

    // Counts the rows that fit whole. One more may show cut off at the bottom, which is why the
    // bounds below allow perPage + 1.
    const int perPage = vlist.GetCountPerPage();
    ASSERT_GT(perPage, 3);
    // Grabbing the window makes it paint, and painting is what causes the requests counted below.
    qel::gui::GrabWindow(vlist.m_hWnd, TRUE);
    EXPECT_LE(static_cast<int>(vparent.rowsAsked.size()), perPage + 1);
    EXPECT_GE(static_cast<int>(vparent.rowsAsked.size()), perPage);
    EXPECT_EQ(*vparent.rowsAsked.begin(), 0);
    ASSERT_FALSE(vparent.hints.empty());
    EXPECT_EQ(vparent.hints.back().first, 0);
    EXPECT_LE(vparent.hints.back().second, perPage);

    // Scrolling to the middle asks for the rows now shown, and only those.
    vparent.rowsAsked.clear();
    vparent.hints.clear();
    vparent.dispInfoCalls = 0;
    EXPECT_TRUE(vlist.EnsureVisible(50000, FALSE));
    qel::gui::GrabWindow(vlist.m_hWnd, TRUE);
    // One request per cell shown (two columns), whatever the paints.
    EXPECT_LE(vparent.dispInfoCalls, 2 * 2 * (perPage + 1));
    // Row 50000 has to lie between the first row shown and the last that fits whole; the rows
    // asked for are then held to the same window.
    const int top = vlist.GetTopIndex();
    EXPECT_LE(top, 50000);
    EXPECT_GT(top + perPage, 50000);
    ASSERT_FALSE(vparent.rowsAsked.empty());
    EXPECT_GE(*vparent.rowsAsked.begin(), top);
    EXPECT_LE(*vparent.rowsAsked.rbegin(), top + perPage);
    EXPECT_LE(static_cast<int>(vparent.rowsAsked.size()), perPage + 1);

    // Dragging the thumb to the end (a position past 16 bits) and paging.
    vparent.rowsAsked.clear();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(vlist.GetScrollInfo(SB_VERT, &si));
    // The highest position is the last row's index, 100000 - 1, which 16 bits could not hold.
    EXPECT_EQ(si.nMax, 99999);
    vlist.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    qel::gui::GrabWindow(vlist.m_hWnd, TRUE);
    EXPECT_EQ(vlist.GetTopIndex(), 100000 - perPage);
    EXPECT_EQ(*vparent.rowsAsked.rbegin(), 99999);
    EXPECT_LE(static_cast<int>(vparent.rowsAsked.size()), perPage + 1);
    // The control stores no text for this style, so reading a cell also goes to the parent.
    EXPECT_EQ(vlist.GetItemText(99999, 1), L"V99999.1");

    // Selection is kept by the control; a range goes in one notification.
    vlist.SetItemState(99990, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The Shift click selects from the mark, so it is set to match the focused row: rows 99990 to
    // 99995 make six.
    vlist.SetSelectionMark(99990);
    CRect rc;
    ASSERT_TRUE(vlist.GetItemRect(99995, rc, LVIR_LABEL));
    CPoint at(rc.left + 5, rc.CenterPoint().y);
    vlist.ClientToScreen(&at);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON | MK_SHIFT);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, MK_SHIFT);
    Pump();
    EXPECT_EQ(vlist.GetSelectedCount(), 6u);
    ASSERT_EQ(vparent.rangeStates.size(), 1u);
    EXPECT_EQ(vparent.rangeStates[0], std::make_pair(99990, 99995));
    EXPECT_EQ(vlist.GetNextItem(99991, LVNI_SELECTED), 99992);

    // Selecting everything is one notification for item -1, not 100,000.
    vparent.notes.clear();
    // Index -1 addresses all rows at once, and the notification carries the same -1.
    vlist.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(vlist.GetSelectedCount(), 100000u);
    EXPECT_EQ(vparent.Count(LVN_ITEMCHANGED), 1);
    EXPECT_EQ(vparent.notes.back().item, -1);

    // Searching is the parent's.
    LVFINDINFO find{};
    find.flags = LVFI_STRING;
    find.psz = L"V7";
    EXPECT_EQ(vlist.FindItem(&find), 4242);
    EXPECT_EQ(vparent.finding, L"V7");
    // So is typing ahead, which selects what the parent found.
    vlist.SetFocus();
    qel::gui::SimulateKeyStroke('Q', 0, L"q");
    Pump();
    EXPECT_EQ(vparent.finding, L"q");
    EXPECT_EQ(vlist.GetNextItem(-1, LVNI_FOCUSED), 4242);
    // All 100,000 rows were selected before the key; typing ahead leaves only the row found.
    EXPECT_EQ(vlist.GetSelectedCount(), 1u);
    EXPECT_TRUE(vlist.IsItemVisible(4242));

    // Deleting a virtual row announces it and moves the kept states up.
    vparent.notes.clear();
    // Lies below the selected row 4242, whose index therefore stays the same. Deleting row 0 next
    // shifts it up to 4241.
    EXPECT_TRUE(vlist.DeleteItem(99990));
    EXPECT_EQ(vparent.Count(LVN_DELETEITEM), 1);
    EXPECT_EQ(vlist.GetItemCount(), 99999);
    EXPECT_EQ(vlist.GetNextItem(-1, LVNI_SELECTED), 4242);
    vlist.DeleteItem(0);
    EXPECT_EQ(vlist.GetNextItem(-1, LVNI_SELECTED), 4241);

    // A shorter count drops the states past its end.
    vlist.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    // The view stood around row 4241 and the selection covered the whole list; with ten rows left,
    // both are cut back to what exists.
    vlist.SetItemCount(10);
    EXPECT_EQ(vlist.GetSelectedCount(), 10u);
    EXPECT_EQ(vlist.GetTopIndex(), 0);
}

// --------------------------------------------------------------- custom draw
namespace {

// One colour is set for a whole row and the other for a single cell, so that a pixel shows which
// level of the drawing was obeyed.
constexpr COLORREF kRowBk = RGB(200, 30, 30);
constexpr COLORREF kCellBk = RGB(20, 40, 220);

class CDrawParent : public CNotifyParent {
public:
    bool skipRow2 = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            // The header's drawing arrives here as well but does not carry an NMLVCUSTOMDRAW, so
            // it has to be turned away before the list's own fields are touched.
            if (reinterpret_cast<NMHDR*>(lParam)->idFrom != kListId)
                return CDRF_DODEFAULT; // the header's own drawing
            switch (cd->nmcd.dwDrawStage) {
            // A stage is sent only if the one before asks for it: without this answer no row stage
            // would come, and without the one at the row stage no cell stage.
            case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT:
                // Decided ahead of the colours, so that neither background nor text of row 2 is
                // drawn by the control.
                if (cd->nmcd.dwItemSpec == 2 && skipRow2)
                    return CDRF_SKIPDEFAULT;
                if (cd->nmcd.dwItemSpec == 1)
                    cd->clrTextBk = kRowBk;
                return CDRF_NOTIFYSUBITEMDRAW;
            // The colour set at the row stage stays in force for column 0; only column 1 of row 1
            // replaces it.
            case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
                if (cd->nmcd.dwItemSpec == 1 && cd->iSubItem == 1)
                    cd->clrTextBk = kCellBk;
                return CDRF_DODEFAULT;
            default: return CDRF_DODEFAULT;
            }
        }
        return CNotifyParent::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(ListCtrlTest, CustomDrawColoursPerItemAndSubItemReachThePixels)
{
    CDrawParent dparent;
    ASSERT_TRUE(CreateTop(dparent, 50, 50, 420, 300));
    CListCtrl dlist;
    ASSERT_TRUE(dlist.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 280), &dparent, kListId));
    dlist.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 100);
    dlist.InsertColumn(1, L"Price", LVCFMT_LEFT, 100);
    for (int i = 0; i < 3; ++i) {
        dlist.InsertItem(i, L"IBM");
        dlist.SetItemText(i, 1, L"1");
    }
    // Read from the control, so the test does not depend on which colour the system gives windows.
    const COLORREF window = dlist.GetBkColor();
    dparent.skipRow2 = true;
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(dlist.m_hWnd, TRUE);
    ASSERT_FALSE(image.IsNull());
    CRect cell0, cell1, other, skipped;
    ASSERT_TRUE(dlist.GetSubItemRect(1, 0, LVIR_LABEL, cell0));
    ASSERT_TRUE(dlist.GetSubItemRect(1, 1, LVIR_BOUNDS, cell1));
    ASSERT_TRUE(dlist.GetSubItemRect(0, 1, LVIR_BOUNDS, other));
    // Points right of the text, inside the cells.
    EXPECT_EQ(image.GetPixel(cell0.right - 5, cell0.CenterPoint().y), kRowBk);
    EXPECT_EQ(image.GetPixel(cell1.right - 5, cell1.CenterPoint().y), kCellBk) << "the sub-item's own colour";
    EXPECT_EQ(image.GetPixel(other.right - 5, other.CenterPoint().y), window);
    // The text covers some pixels, so more than half of the cell is asked for instead of all of
    // it.
    EXPECT_GT(image.CountPixels(cell1, kCellBk), cell1.Width() * cell1.Height() / 2);

    // A row skipped by its handler shows nothing but the background.
    ASSERT_TRUE(dlist.GetItemRect(2, skipped, LVIR_BOUNDS));
    // Kept to the two columns of 100, the part where the row's text would otherwise have been
    // drawn.
    skipped.right = 200;
    EXPECT_EQ(image.CountPixels(skipped, window), skipped.Width() * skipped.Height());

    // The control's own colours.
    dparent.skipRow2 = false;
    // Two settings are needed: this one covers the area without rows, the text background the
    // cells.
    dlist.SetBkColor(RGB(0, 80, 0));
    dlist.SetTextBkColor(RGB(0, 80, 0));
    const qel::gui::CWindowImage green = qel::gui::GrabWindow(dlist.m_hWnd, TRUE);
    CRect empty(0, 0, 400, 280);
    // Row 2 is the last one, so anything under its lower edge is empty window.
    empty.top = skipped.bottom + 5;
    EXPECT_EQ(green.GetPixel(300, empty.top + 10), RGB(0, 80, 0));
    EXPECT_EQ(dlist.GetBkColor(), RGB(0, 80, 0));
}

// -------------------------------------------------------------------- sorting
namespace {

// Compares with < and > instead of subtracting, so no difference can overflow. The third argument
// turns the order round when it is not zero.
int CALLBACK ByData(LPARAM a, LPARAM b, LPARAM descending)
{
    const int c = a < b ? -1 : a > b ? 1 : 0;
    return descending ? -c : c;
}
int CALLBACK AlwaysLess(LPARAM, LPARAM, LPARAM) { return -1; }
int CALLBACK AlwaysMore(LPARAM, LPARAM, LPARAM) { return 1; }
// The generator is static, so the seed counts only in the very first call of the process; later
// calls go on with the sequence whatever they pass. The results are -1, 0 and 1, because rng() % 3
// is 0 to 2 before 1 is taken away.
int CALLBACK Random(LPARAM, LPARAM, LPARAM seed)
{
    static std::mt19937 rng(static_cast<unsigned>(seed));
    return static_cast<int>(rng() % 3) - 1;
}
// Not transitive: a rock-paper-scissors order on the data modulo 3.
int CALLBACK Cyclic(LPARAM a, LPARAM b, LPARAM)
{
    // Adding 3 brings a negative remainder into 0 to 2. A difference of 1 puts a first, so 1 comes
    // before 0, 2 before 1 and 0 before 2: the circle closes and no sorted order exists.
    const int d = static_cast<int>(((a - b) % 3 + 3) % 3);
    return d == 0 ? 0 : d == 1 ? -1 : 1;
}

} // namespace

TEST_F(ListCtrlTest, SortingKeepsEveryRowWhateverTheComparatorAnswers)
{
    Make(LVS_REPORT, 0, 0);
    std::mt19937 rng(7);
    // Values below 1000 drawn 300 times may repeat, so they are counted in a multiset; a row lost
    // and another doubled would then show.
    std::multiset<DWORD_PTR> data;
    for (int i = 0; i < 300; ++i) {
        const auto value = static_cast<LPARAM>(rng() % 1000);
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, L"x", 0, 0, 0, value);
        data.insert(static_cast<DWORD_PTR>(value));
    }
    list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    // The row is remembered by its data, since its index changes with each sort.
    const DWORD_PTR selectedData = list.GetItemData(5);

    struct Case { const char* what; PFNLVCOMPARE compare; };
    const Case cases[] = {{"always less", AlwaysLess}, {"always more", AlwaysMore}, {"random", Random}, {"cyclic", Cyclic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These comparators give no order that could be checked. What has to hold is that the sort
        // ends, reports success and keeps the same rows.
        EXPECT_TRUE(list.SortItems(c.compare, 1));
        std::multiset<DWORD_PTR> after;
        for (int i = 0; i < list.GetItemCount(); ++i)
            after.insert(list.GetItemData(i));
        EXPECT_EQ(after, data);
    }
    EXPECT_TRUE(list.SortItems(ByData, 0));
    for (int i = 1; i < list.GetItemCount(); ++i)
        ASSERT_LE(list.GetItemData(i - 1), list.GetItemData(i));
    EXPECT_TRUE(list.SortItems(ByData, 1));
    EXPECT_GE(list.GetItemData(0), list.GetItemData(299));
    // States travel with their rows.
    ASSERT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemData(list.GetNextItem(-1, LVNI_SELECTED)), selectedData);

    // SortItemsEx passes the rows' indexes, valid for the comparator to read.
    static CListCtrl* target;
    // The comparator is a plain function pointer, so the lambda cannot capture anything and
    // reaches the list through a static variable.
    target = &list;
    list.DeleteAllItems();
    for (const wchar_t* text : {L"pear", L"apple", L"fig"})
        list.InsertItem(list.GetItemCount(), text);
    EXPECT_TRUE(list.SortItemsEx([](LPARAM a, LPARAM b, LPARAM) -> int {
        return target->GetItemText(static_cast<int>(a), 0).Compare(target->GetItemText(static_cast<int>(b), 0));
    }, 0));
    EXPECT_EQ(list.GetItemText(0, 0), L"apple");
    EXPECT_EQ(list.GetItemText(2, 0), L"pear");
}

// Rows of equal keys keep their order, whatever order the keys come in:
// the sort against the standard library's stable sort, on rows numbered
// key * 1000 + place, compared by key alone.
TEST_F(ListCtrlTest, SortingIsStableForKeysInAnyOrder)
{
    Make(LVS_REPORT, 0, 0);
    // Undoes the numbering: 3 * 1000 + 599 gives 3 again. It works because the 600 places stay
    // below 1000 and the keys are not negative.
    static constexpr auto KeyOf = [](LPARAM data) { return data / 1000; };
    // Turning the sign round leaves 0 as it is, so equal keys keep their order when descending
    // too, rather than being reversed.
    const PFNLVCOMPARE byKey = [](LPARAM a, LPARAM b, LPARAM descending) -> int {
        const int c = KeyOf(a) < KeyOf(b) ? -1 : KeyOf(a) > KeyOf(b) ? 1 : 0;
        return descending ? -c : c;
    };
    std::mt19937 rng(11);
    struct Case {
        const char* what;
        // Makes the key for place i. The falling series must not drop below 0: 200 - i / 3 ends at
        // 200 - 199 = 1 for the last row, and 9 - i / 70 at 1.
        std::function<LPARAM(int)> key;
    };
    const Case cases[] = {
        {"random keys", [&](int) { return static_cast<LPARAM>(rng() % 50); }},
        {"seven keys", [&](int) { return static_cast<LPARAM>(rng() % 7); }},
        {"one key", [](int) { return LPARAM{3}; }},
        {"ascending", [](int i) { return static_cast<LPARAM>(i / 3); }},
        {"descending", [](int i) { return static_cast<LPARAM>(200 - i / 3); }},
        {"long runs, descending", [](int i) { return static_cast<LPARAM>(9 - i / 70); }},
        {"ascending halves", [](int i) { return static_cast<LPARAM>(i % 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const LPARAM descending : {LPARAM{0}, LPARAM{1}}) {
            // The rows are built afresh for both directions; sorting an already sorted list would
            // not test the arrival order named by the case.
            list.DeleteAllItems();
            std::vector<LPARAM> want;
            for (int i = 0; i < 600; ++i) {
                want.push_back(c.key(i) * 1000 + i);
                // Gives the control the very value stored in want, so the two sequences can be
                // compared directly after sorting.
                list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, L"x", 0, 0, 0, want.back());
            }
            std::stable_sort(want.begin(), want.end(),
                             [&](LPARAM a, LPARAM b) { return byKey(a, b, descending) < 0; });
            ASSERT_TRUE(list.SortItems(byKey, descending));
            std::vector<LPARAM> got;
            for (int i = 0; i < list.GetItemCount(); ++i)
                got.push_back(static_cast<LPARAM>(list.GetItemData(i)));
            EXPECT_EQ(got, want);
        }
    }
}

// An order given whole moves every item at once, its state and the
// selection mark with it (a long cycle, a swap and an item left in place);
// an order that does not name each item once moves nothing.
TEST_F(ListCtrlTest, ReorderingTakesOnlyAWholeOrder)
{
    Make(LVS_REPORT, 0, 0);
    for (int i = 0; i < 5; ++i)
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, L"x", 0, 0, 0, 10 + i);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetSelectionMark(1);
    const auto data = [&] {
        std::vector<DWORD_PTR> out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetItemData(i));
        return out;
    };
    // Position i receives the row that was at order[i]. Row 4 goes to 0, 2 to 4, 3 to 2 and 0 to
    // 3, one cycle of four, while row 1 stays and keeps its selection and the mark.
    ASSERT_TRUE(ReorderListItems(list, {4, 1, 3, 0, 2}));
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{14, 11, 13, 10, 12}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    // Applied to 14, 11, 13, 10, 12, this takes indexes 3, 4, 0, 2, 1 and gives 10, 12, 14, 13,
    // 11. The selected row with data 11 moves from 1 to 4, which the checks further down confirm.
    ASSERT_TRUE(ReorderListItems(list, {3, 4, 0, 2, 1}));
    EXPECT_EQ(data(), (std::vector<DWORD_PTR>{10, 12, 14, 13, 11}));
    EXPECT_EQ(ListItemsData(list), (std::vector<LPARAM>{10, 12, 14, 13, 11})) << "all the data read at once";
    // The arguments are first row and count, not first and last.
    EXPECT_EQ(ListItemsData(list, 1, 2), (std::vector<LPARAM>{12, 14}));
    EXPECT_EQ(ListItemsData(list, 3, 5), (std::vector<LPARAM>{13, 11})) << "as far as the list goes";
    EXPECT_TRUE(ListItemsData(list, 5, 1).empty());
    EXPECT_TRUE(ListItemsData(list, -1, 3).empty());
    EXPECT_TRUE(ListItemsData(list, 0, 0).empty());
    // Into a caller's room: what is past the list's end is left alone.
    std::array<LPARAM, 4> room{-1, -1, -1, -1};
    // This form returns how many values it wrote: two rows are left from row 3 on, so the last two
    // places keep their -1.
    EXPECT_EQ(ListItemsData(list, 3, room), 2);
    EXPECT_EQ(room, (std::array<LPARAM, 4>{13, 11, -1, -1}));
    EXPECT_EQ(ListItemsData(list, 5, room), 0);
    EXPECT_EQ(ListItemsData(list, 0, std::span(room).first(0)), 0);
    EXPECT_EQ(room, (std::array<LPARAM, 4>{13, 11, -1, -1}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
    EXPECT_EQ(list.GetSelectionMark(), 4);

    // With five rows these are too short, too long, doubled, beyond the end, negative and empty.
    // The data is compared after each, as a half-applied order would be worse than none.
    const std::vector<int> refused[] = {{0, 1, 2, 3}, {0, 1, 2, 3, 4, 0}, {0, 1, 1, 3, 4}, {0, 1, 2, 3, 5},
                                        {-1, 1, 2, 3, 4}, {}};
    for (const std::vector<int>& order : refused) {
        EXPECT_FALSE(ReorderListItems(list, order));
        EXPECT_EQ(data(), (std::vector<DWORD_PTR>{10, 12, 14, 13, 11}));
    }
    list.DeleteAllItems();
    // For a list without rows the empty order names each row once, so it is accepted here though
    // refused above.
    EXPECT_TRUE(ReorderListItems(list, {}));
    EXPECT_TRUE(ListItemsData(list).empty());
}

// -------------------------------------------------------------- label editing
TEST_F(ListCtrlTest, LabelEditingAcceptsRefusesAndCancels)
{
    Make(LVS_REPORT | LVS_EDITLABELS, 0, 3);
    // The handler captures these switches by reference, so the test steers later edits by changing
    // them without installing a new handler.
    bool keep = true;
    bool refuseBegin = false;
    CString ended;
    bool endedNull = false;
    HWND editDuringBegin = nullptr;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_BEGINLABELEDIT) {
            // The control is looked up while the question is still being answered, to show that a
            // parent can adjust the edit at that moment.
            editDuringBegin = list.GetEditControl() ? list.GetEditControl()->m_hWnd : nullptr;
            return refuseBegin;
        }
        if (hdr->code == LVN_ENDLABELEDIT) {
            const auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
            // A null text is the sign of a cancelled edit and differs from an empty label, so it
            // is noted apart before ended turns it into an empty string.
            endedNull = di->item.pszText == nullptr;
            ended = di->item.pszText ? di->item.pszText : L"";
            // TRUE has the control store the new text; FALSE leaves the label unchanged.
            return keep;
        }
        return 0;
    };

    // Enter keeps the text when the parent answers TRUE.
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(editDuringBegin, edit->m_hWnd) << "the edit exists while LVN_BEGINLABELEDIT asks";
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    ::SetWindowText(edit->m_hWnd, L"MSFT");
    // The key goes to whichever window has the focus, which the check above has shown to be the
    // edit.
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
    Pump();
    EXPECT_EQ(ended, L"MSFT");
    EXPECT_EQ(list.GetItemText(1, 0), L"MSFT");
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(::GetFocus(), list.m_hWnd) << "the focus comes back to the list";
    std::vector<UINT> codes;
    for (const Note& n : parent.notes)
        if (n.code == LVN_BEGINLABELEDIT || n.code == LVN_ENDLABELEDIT)
            codes.push_back(n.code);
    EXPECT_EQ(codes, (std::vector<UINT>{LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT}));

    // FALSE from LVN_ENDLABELEDIT keeps the old text.
    keep = false;
    edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit->m_hWnd, L"AAPL");
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
    Pump();
    EXPECT_EQ(ended, L"AAPL");
    EXPECT_EQ(list.GetItemText(1, 0), L"MSFT");

    // Escape cancels: the parent gets a null text.
    keep = true;
    edit = list.EditLabel(2);
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(edit->m_hWnd, L"GOOG");
    qel::gui::SimulateKeyStroke(VK_ESCAPE, 0, L"\x1b");
    Pump();
    EXPECT_TRUE(endedNull);
    EXPECT_EQ(list.GetItemText(2, 0), L"Row 2");

    // CancelEditLabel cancels too; a refused begin makes no edit.
    ASSERT_NE(list.EditLabel(0), nullptr);
    // Still true from the Escape before, so it must be reset for CancelEditLabel to prove
    // anything.
    endedNull = false;
    EXPECT_TRUE(list.CancelEditLabel());
    EXPECT_TRUE(endedNull);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    refuseBegin = true;
    EXPECT_EQ(list.EditLabel(0), nullptr);
    EXPECT_EQ(list.GetEditControl(), nullptr);

    // A control destroyed while editing ends the edit first.
    refuseBegin = false;
    ASSERT_NE(list.EditLabel(0), nullptr);
    parent.notes.clear();
    // The edit is open at this point; the one LVN_ENDLABELEDIT expected can come only from the
    // destruction.
    list.DestroyWindow();
    EXPECT_EQ(parent.Count(LVN_ENDLABELEDIT), 1);
}

// ------------------------------------------------------------------- columns
TEST_F(ListCtrlTest, ColumnsKeepTheirDataWidthOrderAndHeaderClicks)
{
    Make(LVS_REPORT, LVS_EX_HEADERDRAGDROP, 3, 2);
    EXPECT_EQ(list.InsertColumn(2, L"Size", LVCFMT_RIGHT, 60, 2), 2);
    list.SetItemText(0, 2, L"500");
    LVCOLUMN column{};
    TCHAR title[32];
    // GetColumn fills in only the fields named here, and the text needs pszText and cchTextMax set
    // beforehand.
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM | LVCF_ORDER;
    column.pszText = title;
    column.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(2, &column));
    EXPECT_STREQ(title, L"Size");
    EXPECT_EQ(column.cx, 60);
    EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(column.iSubItem, 2);
    EXPECT_EQ(column.iOrder, 2);

    // A column inserted in the middle leaves the others' data with them.
    list.InsertColumn(1, L"Side", LVCFMT_LEFT, 50);
    EXPECT_EQ(list.GetItemText(0, 1), L"");
    EXPECT_EQ(list.GetItemText(0, 2), L"0.00");
    EXPECT_EQ(list.GetItemText(0, 3), L"500");
    // Column 1 is the empty one just inserted, so removing it brings the sizes back from 3 to 2.
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemText(0, 2), L"500");
    EXPECT_FALSE(list.SetItemText(0, 7, L"no such column"));

    // Widths: fixed, to the widest text, and with the header for the last column.
    EXPECT_TRUE(list.SetColumnWidth(0, 40));
    EXPECT_EQ(list.GetColumnWidth(0), 40);
    list.SetItemText(1, 1, L"A much longer price text");
    EXPECT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE));
    const int autoWidth = list.GetColumnWidth(1);
    // The width has to exceed the bare text to leave room for margins, but by less than 40 pixels.
    EXPECT_GT(autoWidth, list.GetStringWidth(L"A much longer price text"));
    EXPECT_LT(autoWidth, list.GetStringWidth(L"A much longer price text") + 40);
    // On the last column this width also takes up the rest of the window, so the three columns
    // together equal the client width.
    EXPECT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    CRect client;
    list.GetClientRect(client);
    EXPECT_EQ(40 + autoWidth + list.GetColumnWidth(2), client.Width()) << "the last column fills the window";

    // Order: the header's, and the cells follow it.
    int order[3] = {2, 0, 1};
    // The array lists column indexes from left to right: column 2 comes first, then 0, then 1. The
    // indexes used to address the cells do not change.
    EXPECT_TRUE(list.SetColumnOrderArray(3, order));
    int back[3] = {};
    EXPECT_TRUE(list.GetColumnOrderArray(back, 3));
    EXPECT_EQ(std::vector<int>(back, back + 3), (std::vector<int>{2, 0, 1}));
    CRect sub2, sub0;
    list.GetSubItemRect(0, 2, LVIR_BOUNDS, sub2);
    list.GetSubItemRect(0, 0, LVIR_LABEL, sub0);
    EXPECT_EQ(sub2.left, 0);
    EXPECT_GE(sub0.left, sub2.right);

    // A header click is forwarded from the header and becomes LVN_COLUMNCLICK.
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect headerItem;
    ASSERT_TRUE(header->GetItemRect(0, headerItem));
    CPoint at = headerItem.CenterPoint();
    header->ClientToScreen(&at);
    parent.notes.clear();
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    Pump();
    ASSERT_EQ(parent.Count(LVN_COLUMNCLICK), 1);
    // One click makes two notifications: the header's own, which still reaches the parent, and the
    // list's, told apart by the window each names as its sender.
    ASSERT_EQ(parent.Count(HDN_ITEMCLICK), 1);
    for (const Note& n : parent.notes) {
        if (n.code == LVN_COLUMNCLICK) {
            EXPECT_EQ(n.subItem, 0);
            EXPECT_EQ(n.from, list.m_hWnd);
        }
        if (n.code == HDN_ITEMCLICK) {
            EXPECT_EQ(n.from, header->m_hWnd);
        }
    }
}

TEST_F(ListCtrlTest, TheFirstColumnIsLeftAlignedUnlessItBecameFirstByADeletion)
{
    Make(LVS_REPORT, 0, 0, 0);
    // Reads the alignment as the list reports it; headerJustify reads it from the header item.
    // Both are compared, since the two could disagree. The masks strip the format's other flags.
    const auto justify = [this](int index) {
        LVCOLUMN column{};
        column.mask = LVCF_FMT;
        EXPECT_TRUE(list.GetColumn(index, &column));
        return column.fmt & LVCFMT_JUSTIFYMASK;
    };
    const auto headerJustify = [this](int index) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        EXPECT_TRUE(list.GetHeaderCtrl()->GetItem(index, &item));
        return item.fmt & HDF_JUSTIFYMASK;
    };
    list.InsertColumn(0, L"Key", LVCFMT_CENTER, 40);
    EXPECT_EQ(justify(0), LVCFMT_LEFT) << "made at index 0";
    EXPECT_EQ(headerJustify(0), HDF_LEFT);
    LVCOLUMN centre{};
    centre.mask = LVCF_FMT;
    centre.fmt = LVCFMT_RIGHT;
    list.SetColumn(0, &centre);
    EXPECT_EQ(justify(0), LVCFMT_LEFT) << "set at index 0";

    // The stand-in first column taken out: the centred one keeps its place.
    list.DeleteColumn(0);
    // A column of no width takes index 0, so the rule for the first column falls on it and not on
    // the centred column inserted after it.
    list.InsertColumn(0, L"", LVCFMT_LEFT, 0);
    list.InsertColumn(1, L"Key", LVCFMT_CENTER, 40);
    list.InsertColumn(2, L"Description", LVCFMT_LEFT, 120);
    list.DeleteColumn(0);
    EXPECT_EQ(justify(0), LVCFMT_CENTER);
    EXPECT_EQ(headerJustify(0), HDF_CENTER);
    EXPECT_EQ(justify(1), LVCFMT_LEFT);
}

// ------------------------------------------------------- geometry, scrolling
TEST_F(ListCtrlTest, HitTestsRectanglesAndScrolling)
{
    Make(LVS_REPORT, 0, 100);
    const int perPage = list.GetCountPerPage();
    ASSERT_GT(perPage, 3);
    CRect row0, row1;
    ASSERT_TRUE(list.GetItemRect(0, row0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, row1, LVIR_BOUNDS));
    EXPECT_EQ(row1.top, row0.bottom);
    EXPECT_GT(row0.top, 0) << "below the header";
    // Two columns of 100; the row's bounds end with its columns and not at the window's edge.
    EXPECT_EQ(row0.Width(), 200);

    LVHITTESTINFO hit{};
    // With columns of 100, x = 150 lies in column 1, x = 20 in column 0 and x = 300 beyond both.
    hit.pt = CPoint(150, row1.CenterPoint().y);
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 1);
    EXPECT_EQ(list.HitTest(CPoint(150, row1.CenterPoint().y)), -1) << "a sub-item is not the item without full-row select";
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(CPoint(20, row1.CenterPoint().y), &flags), 1);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_ONITEMLABEL));
    EXPECT_EQ(list.HitTest(CPoint(300, row1.CenterPoint().y), &flags), -1);
    EXPECT_EQ(flags, static_cast<UINT>(LVHT_NOWHERE));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.HitTest(CPoint(150, row1.CenterPoint().y)), 1);

    // EnsureVisible brings a row to the bottom; Scroll moves by whole rows.
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_TRUE(list.EnsureVisible(50, FALSE));
    // Row 50 becomes the last row that fits whole: if 14 rows fitted, the top would be 50 - 14 + 1
    // = 37.
    EXPECT_EQ(list.GetTopIndex(), 50 - perPage + 1);
    EXPECT_TRUE(list.EnsureVisible(10, FALSE));
    // A row above the view goes to the top instead, so the list scrolls no further than needed
    // either way.
    EXPECT_EQ(list.GetTopIndex(), 10);
    EXPECT_TRUE(list.Scroll(CSize(0, 3 * row0.Height())));
    EXPECT_EQ(list.GetTopIndex(), 13);
    CRect row13;
    list.GetItemRect(13, row13, LVIR_BOUNDS);
    EXPECT_EQ(row13.top, row0.top) << "rectangles follow the scroll";
    // A distance far past the beginning stops at row 0 and still counts as success.
    EXPECT_TRUE(list.Scroll(CSize(0, -100000)));
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(list.GetTopIndex(), perPage);
    EXPECT_TRUE(list.IsItemVisible(perPage));
    EXPECT_FALSE(list.IsItemVisible(0));

    // Items and sub-items, searching.
    LVFINDINFO find{};
    find.flags = LVFI_STRING;
    find.psz = L"row 42";
    EXPECT_EQ(list.FindItem(&find), 42) << "whole label, any case";
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = L"Row 9";
    EXPECT_EQ(list.FindItem(&find), 9);
    // The start row itself is excluded: after row 9 the next label beginning with Row 9 is that of
    // row 90.
    EXPECT_EQ(list.FindItem(&find, 9), 90);
    EXPECT_EQ(list.FindItem(&find, 99), -1);
    find.flags |= LVFI_WRAP;
    // Nothing follows row 99, so only with LVFI_WRAP does the search go on from the top and come
    // to row 9.
    EXPECT_EQ(list.FindItem(&find, 99), 9);
    find.flags = LVFI_PARAM;
    find.lParam = 1077;
    // Make gives row i the data 1000 + i, so 1077 belongs to row 77.
    EXPECT_EQ(list.FindItem(&find), 77);
}

// A batch of inserts: every row announced, the scroll bars set once the
// batch is over (at the list's next message that is not about single rows,
// or back in the event loop), and only the rows that moved repainted.
TEST_F(ListCtrlTest, InsertsSetTheScrollBarsAfterTheBatchAndRepaintOnlyTheRowsBelow)
{
    Make(LVS_REPORT, 0, 0);
    const int perPage = list.GetCountPerPage();
    ASSERT_GT(perPage, 3);
    // INT_MAX lies past the end and so appends, whatever the count is.
    for (int i = 0; i < 1000; ++i)
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, INT_MAX, L"Row", 0, 0, 0, i);
    EXPECT_EQ(parent.Count(LVN_INSERTITEM), 1000);
    EXPECT_EQ(parent.notes.back().item, 999);
    EXPECT_EQ(parent.notes.back().lParam, 999);
    EXPECT_EQ(list.GetTopIndex(), 0) << "a question about the view sets the bars first";
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(list.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMax, 999);
    EXPECT_EQ(static_cast<int>(si.nPage), perPage);

    // Left to the event loop: the posted reminder sets them.
    for (int i = 0; i < 10; ++i)
        list.InsertItem(LVIF_PARAM, INT_MAX, nullptr, 0, 0, 0, 1000 + i);
    Pump();
    // GetScrollInfo is no question to the list itself that would bring the bars up to date, so
    // Pump has to come before it.
    ASSERT_TRUE(list.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMax, 1009);
    EXPECT_TRUE(list.EnsureVisible(1009, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 1010 - perPage) << "the last row reachable";

    // Repainting: nothing for a row below the window, from the row down for
    // one inside it, everything for one above the first row shown.
    list.EnsureVisible(0, FALSE);
    Pump();
    // Leaves nothing to be repainted, so that an update rectangle found afterwards comes from the
    // insertion alone.
    list.UpdateWindow();
    CRect dirty;
    ASSERT_FALSE(list.GetUpdateRect(&dirty));
    list.InsertItem(LVIF_PARAM, INT_MAX, nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(list.GetUpdateRect(&dirty)) << dirty.top;
    CRect row2;
    // The rectangle is taken before the insertion: the new row 2 appears there and pushes the old
    // one down.
    ASSERT_TRUE(list.GetItemRect(2, row2, LVIR_BOUNDS));
    list.InsertItem(LVIF_PARAM, 2, nullptr, 0, 0, 0, 0);
    ASSERT_TRUE(list.GetUpdateRect(&dirty));
    EXPECT_EQ(dirty.top, row2.top);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(dirty.bottom, client.bottom);
    list.UpdateWindow();
    list.Scroll(CSize(0, 5 * row2.Height()));
    Pump();
    list.UpdateWindow();
    ASSERT_EQ(list.GetTopIndex(), 5);
    // Row 1 is above the first row shown, 5, so all that is visible moves and the whole client
    // area is due.
    list.InsertItem(LVIF_PARAM, 1, nullptr, 0, 0, 0, 0);
    ASSERT_TRUE(list.GetUpdateRect(&dirty));
    EXPECT_EQ(dirty.top, client.top);
    // 1000 and 10 rows from the batches and the three single insertions.
    EXPECT_EQ(list.GetItemCount(), 1013);
}

TEST_F(ListCtrlTest, ItemsImagesCallbacksAndTheListView)
{
    Make(LVS_REPORT, LVS_EX_SUBITEMIMAGES, 0);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 2, 0));
    list.SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    EXPECT_EQ(list.InsertItem(0, L"IBM", 3), 0);
    LVITEM item{};
    item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    item.iItem = 0;
    item.stateMask = LVIS_SELECTED;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(item.iImage, 3);
    CRect icon, label;
    list.GetItemRect(0, icon, LVIR_ICON);
    list.GetItemRect(0, label, LVIR_LABEL);
    // The image is 16 wide and the icon's rectangle takes two pixels more, with the label starting
    // right at its edge.
    EXPECT_EQ(icon.Width(), 18);
    EXPECT_EQ(label.left, icon.right);

    // Callback text comes from LVN_GETDISPINFO.
    parent.ignored.clear();
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_GETDISPINFO) {
            auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
            // Only a request for text may be answered with text; the buffer is there for that part
            // of the mask.
            if (di->item.mask & LVIF_TEXT)
                CopyText(di->item.pszText, di->item.cchTextMax, di->item.iSubItem ? L"sub" : L"main");
        }
        return 0;
    };
    list.InsertItem(1, LPSTR_TEXTCALLBACK);
    list.SetItemText(1, 1, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(list.GetItemText(1, 0), L"main");
    EXPECT_EQ(list.GetItemText(1, 1), L"sub");
    // A sub-item whose text was never set is asked too, as Windows asks it;
    // one set to a text is not.
    list.InsertItem(2, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(list.GetItemText(2, 1), L"sub");
    list.SetItemText(2, 1, L"own");
    EXPECT_EQ(list.GetItemText(2, 1), L"own");
    // Takes the extra row out again before the notifications are compared.
    list.DeleteItem(2);

    // SetItemText of the label is an item change; of a sub-item, not.
    parent.answer = nullptr;
    parent.ignored = {NM_CUSTOMDRAW, LVN_GETDISPINFO};
    parent.notes.clear();
    list.SetItemText(0, 0, L"MSFT");
    list.SetItemText(0, 1, L"12");
    // Two calls but one pair of notifications, both from the label; the text set in column 1 adds
    // none.
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
    EXPECT_EQ(parent.notes[1].changed, static_cast<UINT>(LVIF_TEXT));
    EXPECT_TRUE(list.SetItemData(0, 99));
    EXPECT_EQ(list.GetItemData(0), 99u);

    // The drag image of an item: its icon and label, placed where they are.
    CPoint origin;
    CImageList* drag = list.CreateDragImage(0, &origin);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetImageCount(), 1);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(*drag, &cx, &cy);
    // The image spans from the icon's left edge to the label's right edge, and origin says where
    // it has to be put to cover them.
    EXPECT_EQ(CRect(origin, CSize(cx, cy)), CRect(icon.left, icon.top, label.right, label.bottom));
    // The caller owns the image list that CreateDragImage returns.
    delete drag;
    EXPECT_EQ(list.CreateDragImage(5, &origin), nullptr);

    // A view whose window is the list.
    CListView* view = new CListView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &parent, 300,
        nullptr));
    CListCtrl& control = view->GetListCtrl();
    EXPECT_EQ(control.m_hWnd, view->m_hWnd);
    control.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    EXPECT_EQ(control.InsertItem(0, L"one"), 0);
    EXPECT_EQ(control.GetItemCount(), 1);
    TCHAR cls[64];
    ::GetClassName(view->m_hWnd, cls, 64);
    EXPECT_STREQ(cls, WC_LISTVIEW);
    EXPECT_FALSE(qel::gui::GrabWindow(view->m_hWnd, TRUE).IsNull());
    view->DestroyWindow(); // deletes the view
    images.DeleteImageList();
}

TEST_F(ListCtrlTest, PaintsInTheSkinsColoursAndFollowsHeaderDrags)
{
    qel::gui::ApplySkin();
    Make(LVS_REPORT, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP, 3);
    list.SetFocus();
    // The row needs both the selection and the list's focus to be painted in the highlight colour.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(list.m_hWnd, TRUE);
    CRect selected, plain;
    list.GetSubItemRect(1, 1, LVIR_BOUNDS, selected);
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, plain);
    // Ten pixels in from the right edge, clear of the text on the left and of the grid line in the
    // last pixel column.
    EXPECT_EQ(image.GetPixel(selected.right - 10, selected.CenterPoint().y), qel::gui::SkinColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(image.GetPixel(plain.right - 10, plain.CenterPoint().y), qel::gui::SkinColor(COLOR_WINDOW));
    EXPECT_EQ(image.GetPixel(300, 250), qel::gui::SkinColor(COLOR_WINDOW)) << "below the rows";
    EXPECT_EQ(image.GetPixel(plain.right - 1, 250), qel::gui::SkinColor(COLOR_BTNFACE)) << "grid lines run to the bottom";
    // Taken off only after the comparisons, because SkinColor is asked for the colours while the
    // skin is applied.
    qel::gui::RemoveSkin();

    // Dragging the first header item after the second swaps the columns' places.
    CHeaderCtrl* header = list.GetHeaderCtrl();
    // x = 40 is inside the first header item. x = 190 is in the right half of the second, from 100
    // to 200, so the item is dropped behind it and not before it.
    CPoint from(40, 8), to(190, 8);
    header->ClientToScreen(&from);
    header->ClientToScreen(&to);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    // A first move past the drag distance starts the drag, and the second carries it to the
    // target.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(from.x + 60, from.y), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, to, 0);
    Pump();
    int order[2] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(order, 2));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    CRect label;
    list.GetItemRect(0, label, LVIR_LABEL);
    EXPECT_EQ(label.left, 100) << "the labels moved with their column";
    EXPECT_EQ(parent.Count(HDN_ENDDRAG), 1);
    EXPECT_EQ(parent.Count(LVN_COLUMNCLICK), 0) << "a drag is no click";

    // Enter activates the focused item; losing the focus is announced.
    list.SetFocus();
    parent.notes.clear();
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
    Pump();
    EXPECT_EQ(parent.Count(LVN_ITEMACTIVATE), 1);
    parent.SetFocus();
    // Setting the focus announces the loss at once, so no Pump is needed before the count.
    EXPECT_EQ(parent.Count(NM_KILLFOCUS), 1);
}

// Parents change or destroy the list from inside its notifications; the
// list looks itself up again after each one.
TEST_F(ListCtrlTest, AParentThatChangesTheListInsideNotificationsDoesNoHarm)
{
    // Pairs a handler that interferes with the action that sets it off. Neither holds a window, so
    // the table serves lists created anew in the loop.
    struct Case {
        const char* what;
        std::function<LRESULT(CListCtrl&, NMHDR*)> handler;
        std::function<void(ListCtrlTest&)> act;
    };
    const auto click = [](ListCtrlTest& t) { t.Click(1); };
    const Case cases[] = {
        {"a selected row deletes itself",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                const auto* nm = reinterpret_cast<NMLISTVIEW*>(h);
                // The row goes away while the click is still selecting it, and the rest of the
                // click must cope with an index that now belongs to another row.
                if (h->code == LVN_ITEMCHANGED && (nm->uNewState & LVIS_SELECTED))
                    l.DeleteItem(nm->iItem);
                return 0;
            },
            click},
        {"the click destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == NM_CLICK)
                    l.DestroyWindow();
                return 0;
            },
            click},
        {"a change destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == LVN_ITEMCHANGING)
                    l.DestroyWindow();
                return 0;
            },
            click},
        {"painting destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == NM_CUSTOMDRAW) {
                    const auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(h);
                    if (cd->dwDrawStage == CDDS_PREPAINT)
                        return CDRF_NOTIFYITEMDRAW;
                    // Row 1 is in the middle of the list, so the window vanishes while rows are
                    // still left to paint. The id keeps the header's drawing from setting it off.
                    if (cd->dwDrawStage == CDDS_ITEMPREPAINT && cd->dwItemSpec == 1 && h->idFrom == kListId)
                        l.DestroyWindow();
                }
                return 0;
            },
            [](ListCtrlTest& t) { qel::gui::GrabWindow(t.parent.m_hWnd); }},
        {"painting deletes every row",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == NM_CUSTOMDRAW && h->idFrom == kListId) {
                    const auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(h);
                    if (cd->dwDrawStage == CDDS_PREPAINT)
                        return CDRF_NOTIFYITEMDRAW;
                    if (cd->dwDrawStage == CDDS_ITEMPREPAINT)
                        l.DeleteAllItems();
                }
                return 0;
            },
            [](ListCtrlTest& t) { qel::gui::GrabWindow(t.parent.m_hWnd); }},
        {"a deletion empties the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                // Emptying the list announces its rows, which calls this handler again from within
                // itself; the nesting has to come to an end.
                if (h->code == LVN_DELETEITEM)
                    l.DeleteAllItems();
                return 0;
            },
            [](ListCtrlTest& t) { t.list.DeleteItem(1); }},
        {"a deletion among all destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                // Strikes at the second of the four rows, with the deletion of all of them still
                // under way.
                if (h->code == LVN_DELETEITEM && reinterpret_cast<NMLISTVIEW*>(h)->iItem == 1)
                    l.DestroyWindow();
                return 0;
            },
            [](ListCtrlTest& t) { t.list.DeleteAllItems(); }},
        {"the edit's start destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == LVN_BEGINLABELEDIT)
                    l.DestroyWindow();
                return 0;
            },
            [](ListCtrlTest& t) { EXPECT_EQ(t.list.EditLabel(1), nullptr); }},
        {"the edit's end deletes the row edited",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == LVN_ENDLABELEDIT) {
                    // Deletes the row and then accepts the text, so the control must not store it
                    // under an index that has passed to the next row.
                    l.DeleteItem(reinterpret_cast<NMLVDISPINFO*>(h)->item.iItem);
                    return TRUE;
                }
                return 0;
            },
            [](ListCtrlTest& t) {
                ASSERT_NE(t.list.EditLabel(1), nullptr);
                qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
                t.Pump();
            }},
        {"a key destroys the list",
            [](CListCtrl& l, NMHDR* h) -> LRESULT {
                if (h->code == LVN_KEYDOWN)
                    l.DestroyWindow();
                return 0;
            },
            [](ListCtrlTest& t) {
                t.list.SetFocus();
                qel::gui::SimulateKeyStroke(VK_DOWN);
                t.Pump();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(LVS_REPORT | LVS_EDITLABELS, 0, 4);
        // Painting is recorded as well here, since several cases interfere from within custom
        // draw.
        parent.ignored.clear();
        CListCtrl& l = list;
        // Captures loop variables by reference, so it must be reset before the next round replaces
        // them.
        parent.answer = [&](NMHDR* h) { return c.handler(l, h); };
        c.act(*this);
        Pump();
        parent.answer = nullptr;
        // Some cases destroy the window; where it survives, it must still answer, paint and allow
        // an orderly destruction.
        if (::IsWindow(list.m_hWnd)) {
            EXPECT_LE(list.GetItemCount(), 4);
            list.GetItemText(0, 0);
            qel::gui::GrabWindow(list.m_hWnd, TRUE);
            list.DestroyWindow();
        }
        // Make creates the windows again on the same two objects, so both must be gone by the end
        // of a round.
        parent.DestroyWindow();
        parent.notes.clear();
    }

    // A comparator that deletes rows leaves them unsorted, not broken.
    Make(LVS_REPORT, 0, 20);
    // Static for the same reason as in the sorting test: the comparator cannot capture.
    static CListCtrl* victim;
    victim = &list;
    // The comparator takes rows from the front until ten of twenty are left, so rows 10 to 19
    // remain. SortItems reports failure and they keep their order.
    EXPECT_FALSE(list.SortItems([](LPARAM, LPARAM, LPARAM) -> int {
        if (victim->GetItemCount() > 10)
            victim->DeleteItem(0);
        return 1;
    }, 0));
    EXPECT_EQ(list.GetItemCount(), 10);
    EXPECT_EQ(list.GetItemText(0, 0), L"Row 10");
}

namespace {

// Unlike any colour the list paints with, so a pixel of it proves that the erase handler filled
// that spot.
constexpr COLORREF kErase = RGB(120, 0, 120);

// A list whose owner paints the empty part of the window itself.
class COwnBackgroundList : public CListCtrl {
protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(rc);
        pDC->FillSolidRect(rc, kErase);
        // TRUE says that the background is done, so it is not erased once more in the default
        // colour.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnBackgroundList, CListCtrl)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

TEST_F(ListCtrlTest, TheEmptyPartOfTheWindowIsTheErasesAndRowsPaintTheirOwnBand)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    COwnBackgroundList own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 280), &parent, kListId));
    own.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 100);
    own.InsertItem(0, L"IBM");
    own.InsertItem(1, L"MSFT");
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(own.m_hWnd, TRUE);
    CRect row;
    own.GetItemRect(1, row, LVIR_BOUNDS);
    // x = 300 is right of the only column, and 20 pixels below row 1 there are no more rows.
    EXPECT_EQ(image.GetPixel(300, row.bottom + 20), kErase);
    EXPECT_EQ(image.GetPixel(300, row.CenterPoint().y), own.GetBkColor()) << "a row's band spans the window";

    // Repainting one row without erasing still clears what was under it.
    own.SetItemText(1, 0, L"A");
    // FALSE asks for no erase, so the old text can disappear only if the row paints its own
    // background.
    own.InvalidateRect(row, FALSE);
    const qel::gui::CWindowImage again = qel::gui::GrabWindow(own.m_hWnd, TRUE);
    // From 20 to 60 pixels into the row: the new A ends before this strip, while MSFT reached into
    // it.
    CRect old(row.left + 20, row.top + 2, row.left + 60, row.bottom - 2);
    EXPECT_EQ(again.CountPixels(old, own.GetBkColor()), old.Width() * old.Height()) << "no trace of the old text";
}

namespace {

// Shared with the owner-drawn list further down.
constexpr COLORREF kOwnRow = RGB(10, 120, 60);

// A list that handles its own notifications through reflection, as the
// program's list classes do: it colours its rows and frees its item data.
class CReflectingList : public CListCtrl {
public:
    // Data of the deleted rows in the order they were announced; a real list would free its
    // objects here.
    std::vector<DWORD_PTR> freed;

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
        *pResult = CDRF_DODEFAULT;
        // Row stages come only if this first stage asks for them. The row's colour is then set in
        // the structure, which the control reads back after the call.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            *pResult = CDRF_NOTIFYITEMDRAW;
        else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            cd->clrTextBk = kOwnRow;
    }
    afx_msg BOOL OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
    {
        freed.push_back(static_cast<DWORD_PTR>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam));
        *pResult = 0;
        return FALSE; // the parent hears of it too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CReflectingList::OnCustomDraw)
    ON_NOTIFY_REFLECT_EX(LVN_DELETEITEM, &CReflectingList::OnDeleteItem)
END_MESSAGE_MAP()

} // namespace

TEST_F(ListCtrlTest, AListHandlesItsOwnNotificationsByReflection)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    CReflectingList own;
    // The fixture's parent has no answer set here, so WM_NOTIFY goes on to CWnd, which sends it
    // back to the list.
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 280), &parent, kListId));
    own.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 100);
    own.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, L"IBM", 0, 0, 0, 41);
    own.InsertItem(LVIF_TEXT | LVIF_PARAM, 1, L"MSFT", 0, 0, 0, 42);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(own.m_hWnd, TRUE);
    CRect label;
    own.GetItemRect(1, label, LVIR_LABEL);
    EXPECT_EQ(image.GetPixel(label.right - 5, label.CenterPoint().y), kOwnRow);

    parent.notes.clear();
    // Destroying the window announces the remaining rows from the top, and the list object must
    // still be able to take its own notifications then.
    own.DestroyWindow();
    EXPECT_EQ(own.freed, (std::vector<DWORD_PTR>{41, 42}));
    EXPECT_EQ(parent.Count(LVN_DELETEITEM), 2);
}

TEST_F(ListCtrlTest, AClickOnTheSelectedLabelOrF2EditsIt)
{
    Make(LVS_REPORT | LVS_EDITLABELS, 0, 3);
    // Runs the message loop until the edit appears or ms milliseconds are over. The edit opens
    // through a delay, so a single Pump would come too early; the short sleep keeps the loop from
    // spinning.
    const auto waitForEdit = [this](int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (list.GetEditControl() == nullptr && std::chrono::steady_clock::now() < until) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return list.GetEditControl() != nullptr;
    };
    Click(1);
    // The wait has to outlast the double-click time, or an edit that came late would go unnoticed.
    EXPECT_FALSE(waitForEdit(700)) << "the click that selects does not edit";
    Click(1);
    ASSERT_TRUE(waitForEdit(2000)) << "the next click on the selected label edits after the double-click time";
    EXPECT_EQ(parent.Count(LVN_BEGINLABELEDIT), 1);
    list.CancelEditLabel();

    // A double click activates instead.
    parent.notes.clear();
    const CPoint at = ScreenOfItem(1);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, 0);
    // There is no Pump before this; the wait itself handles the queued mouse messages and then
    // goes on looking for an edit.
    EXPECT_FALSE(waitForEdit(700));
    EXPECT_EQ(parent.Count(LVN_ITEMACTIVATE), 1);

    list.SetFocus();
    qel::gui::SimulateKeyStroke(VK_F2);
    Pump();
    ASSERT_NE(list.GetEditControl(), nullptr);
    // Searched from the end to find the latest edit begun.
    const auto begin = std::find_if(parent.notes.rbegin(), parent.notes.rend(),
        [](const Note& n) { return n.code == LVN_BEGINLABELEDIT; });
    ASSERT_NE(begin, parent.notes.rend());
    EXPECT_EQ(begin->item, 1);
    EXPECT_EQ(parent.notes.back().code, NM_KILLFOCUS) << "the edit takes the focus from the list";
}

TEST_F(ListCtrlTest, StylesSortInsertionsHideTheHeaderAndKeepTheSelectionShown)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    // want lists the labels from the top down after the same four insertions.
    struct Case { const char* what; DWORD style; std::vector<CString> want; };
    const Case cases[] = {
        {"ascending", LVS_SORTASCENDING, {L"apple", L"Fig", L"fig", L"pear"}},
        {"descending", LVS_SORTDESCENDING, {L"pear", L"Fig", L"fig", L"apple"}},
        {"unsorted: each at the front", 0, {L"fig", L"apple", L"Fig", L"pear"}},
    };
    // Gives the lists ids of their own, all on one parent.
    UINT id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CListCtrl sorted;
        ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | c.style, CRect(0, 0, 200, 200), &parent, id++));
        sorted.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        // All are inserted at index 0. With a sorting style the index is overruled by the text,
        // compared without regard to case, so Fig and fig are equal and stay in order of arrival
        // in both directions. Without one the arrival order is reversed.
        for (const wchar_t* text : {L"pear", L"Fig", L"apple", L"fig"})
            sorted.InsertItem(0, text);
        std::vector<CString> got;
        for (int i = 0; i < sorted.GetItemCount(); ++i)
            got.push_back(sorted.GetItemText(i, 0));
        EXPECT_EQ(got, c.want) << "equal texts in the order they came";
    }

    // Without a column header the rows start at the top.
    CListCtrl bare;
    ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 200, 200), &parent, 400));
    bare.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    bare.InsertItem(0, L"one");
    CRect rc;
    bare.GetItemRect(0, rc, LVIR_BOUNDS);
    EXPECT_EQ(rc.top, 0);
    // The header is still there to be asked for; it is only hidden.
    EXPECT_FALSE(bare.GetHeaderCtrl()->IsWindowVisible());
    EXPECT_EQ(bare.GetView(), static_cast<DWORD>(LV_VIEW_DETAILS));

    // A selection shows without the focus only with LVS_SHOWSELALWAYS.
    CListCtrl shown;
    ASSERT_TRUE(shown.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(200, 0, 400, 200), &parent, 401));
    shown.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    shown.InsertItem(0, L"one");
    shown.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    bare.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Takes the focus away from both lists, so the styles alone decide what is painted.
    parent.SetFocus();
    CRect label;
    shown.GetItemRect(0, label, LVIR_LABEL);
    // The selection shows in the button colour when the focus is elsewhere; the other list, also
    // selected, shows its plain background at the same place.
    EXPECT_EQ(qel::gui::GrabWindow(shown.m_hWnd, TRUE).GetPixel(label.right - 4, label.CenterPoint().y),
        GetSysColor(COLOR_BTNFACE));
    bare.GetItemRect(0, label, LVIR_LABEL);
    EXPECT_EQ(qel::gui::GrabWindow(bare.m_hWnd, TRUE).GetPixel(label.right - 4, label.CenterPoint().y),
        bare.GetBkColor());
}

// Many operations in a random order, with paints between them, keep the
// list's answers consistent with a model of its rows.
TEST_F(ListCtrlTest, RandomOperationsKeepTheRowsConsistent)
{
    Make(LVS_REPORT, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, 0, 3);
    // The fixed seed repeats the same choices, and SCOPED_TRACE names the step that failed.
    std::mt19937 rng(11);
    // The data of the rows from top to bottom, changed in step with the list.
    std::vector<LPARAM> model;
    LPARAM next = 1;
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        const int n = static_cast<int>(model.size());
        // Without rows the remainder would divide by zero; the cases that use pick test n again.
        const int pick = n ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
        switch (rng() % 10) {
        case 0:
        case 1:
        case 2: {
            // Up to and including n, so that appending is among the choices.
            const int at = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
            ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, at, L"r", 0, 0, 0, next), at);
            model.insert(model.begin() + at, next++);
            list.SetItemText(at, 2, L"x");
            break;
        }
        case 3:
            if (n) {
                ASSERT_TRUE(list.DeleteItem(pick));
                model.erase(model.begin() + pick);
            }
            break;
        case 4:
            if (n)
                list.SetItemState(pick, rng() % 2 ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
            break;
        case 5:
            list.SortItems(Random, 3);
            // A random comparator leaves no order to predict, so the model takes over the list's,
            // and the steps that follow are measured against it.
            model.clear();
            for (int i = 0; i < list.GetItemCount(); ++i)
                model.push_back(static_cast<LPARAM>(list.GetItemData(i)));
            break;
        case 6:
            if (n) {
                list.EnsureVisible(pick, rng() % 2);
                list.SetCheck(pick, rng() % 2);
            }
            break;
        case 7:
            // From -100 to 99 across and -200 to 199 down, so many of these scrolls run past an
            // end and have to be limited.
            list.Scroll(CSize(static_cast<int>(rng() % 200) - 100, static_cast<int>(rng() % 400) - 200));
            break;
        case 8: {
            int order[3] = {0, 1, 2};
            // A shuffle stays a valid order. The width drawn next may be 0, which makes the column
            // vanish.
            std::shuffle(order, order + 3, rng);
            list.SetColumnOrderArray(3, order);
            list.SetColumnWidth(static_cast<int>(rng() % 3), static_cast<int>(rng() % 150));
            break;
        }
        default:
            qel::gui::GrabWindow(list.m_hWnd, TRUE);
            break;
        }
        // Each step compares only the number of rows; their content is compared once after the
        // loop.
        ASSERT_EQ(list.GetItemCount(), static_cast<int>(model.size()));
    }
    for (int i = 0; i < list.GetItemCount(); ++i)
        ASSERT_EQ(static_cast<LPARAM>(list.GetItemData(i)), model[static_cast<std::size_t>(i)]);
    int focused = 0;
    for (int i = 0; i < list.GetItemCount(); ++i)
        focused += list.GetItemState(i, LVIS_FOCUSED) != 0;
    EXPECT_LE(focused, 1) << "one focused item at most";
    // The first row shown must exist; for an empty list the bound becomes 0 instead of -1.
    EXPECT_LE(list.GetTopIndex(), std::max(0, list.GetItemCount() - 1));
}

namespace {

class COwnerDrawnList : public CListCtrl {
public:
    std::vector<UINT> drawn;
    std::vector<UINT> states;
    // Reached when the parent hands the drawing request back to the control. The whole row is
    // filled, so that a pixel from its middle tells who painted it.
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        drawn.push_back(dis->itemID);
        states.push_back(dis->itemState);
        EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_LISTVIEW));
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, kOwnRow);
    }
};

} // namespace

TEST_F(ListCtrlTest, OwnerDrawnRowsAreDrawnByTheListsDrawItem)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    COwnerDrawnList own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
        CRect(0, 0, 400, 280), &parent, kListId));
    own.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 100);
    for (int i = 0; i < 3; ++i)
        own.InsertItem(LVIF_TEXT | LVIF_PARAM, i, L"x", 0, 0, 0, 70 + i);
    own.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(own.m_hWnd, TRUE);
    // One call for each row, from the top down, within the one grab.
    EXPECT_EQ(own.drawn, (std::vector<UINT>{0, 1, 2}));
    ASSERT_EQ(own.states.size(), 3u);
    EXPECT_EQ(own.states[1] & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    // The rows not selected must be free of the flag, or a state passed to all of them would go
    // unnoticed.
    EXPECT_EQ(own.states[0] & ODS_SELECTED, 0u);
    CRect row;
    own.GetItemRect(2, row, LVIR_BOUNDS);
    EXPECT_EQ(image.GetPixel(row.CenterPoint().x, row.CenterPoint().y), kOwnRow);
}

// Showing one scroll bar can take the room that makes the other needed, and
// taking it away again gives the room back: in windows barely too small for
// their rows or columns the bars settle instead of showing and hiding each
// other without end, with or without a header.
// Both bars shown in a small window: grown to just hold its rows and
// columns, the window shows neither (each shown bar alone would keep the
// other needed).
TEST_F(ListCtrlTest, ScrollBarsGoWhenTheWindowGrowsToHoldEverything)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    CListCtrl list;
    // At 60 by 30 the window is too narrow for the column of 133 and too low for three rows, so
    // both bars are needed.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL,
                            CRect(0, 0, 60, 30), &parent, kListId));
    list.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 133);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, L"SPY270115C470");
    Pump();
    EXPECT_EQ(list.GetStyle() & (WS_VSCROLL | WS_HSCROLL), DWORD{WS_VSCROLL | WS_HSCROLL});
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, row, LVIR_BOUNDS));
    // Exactly the column's width and two pixels more than the rows need. A vertical bar left
    // standing would take width from the column, and a horizontal one height from the rows, so
    // both have to go together.
    list.SetWindowPos(nullptr, 0, 0, 133, 3 * row.Height() + 2, SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    EXPECT_EQ(list.GetStyle() & (WS_VSCROLL | WS_HSCROLL), DWORD{0});
    EXPECT_EQ(list.GetCountPerPage(), 3);
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.DestroyWindow();
}

TEST_F(ListCtrlTest, ScrollBarsSettleInWindowsBarelyTooSmallForTheirRows)
{
    ASSERT_TRUE(CreateTop(parent, 50, 50, 420, 300));
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Counts the sizes tried, so that loops that never ran cannot pass for success.
    int checked = 0;
    for (const DWORD style : {DWORD{LVS_REPORT}, DWORD{LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL}}) {
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 10, 10), &parent, kListId));
        list.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 60);
        list.InsertColumn(1, L"Time", LVCFMT_LEFT, 60);
        list.InsertItem(0, L"AAPL");
        CRect row;
        ASSERT_TRUE(list.GetItemRect(0, row, LVIR_BOUNDS));
        for (int rows = 1; rows <= 6; ++rows) {
            while (list.GetItemCount() < rows)
                list.InsertItem(list.GetItemCount(), L"AAPL");
            // Goes from just over a bar too narrow to just over a bar too wide, the range in which
            // one bar decides about the other. With a bar of 17 that is -19 to 19, and 13 heights
            // in steps of 3.
            for (int dw = -bar - 2; dw <= bar + 2; ++dw) {
                for (int dh = -bar - 2; dh <= bar + 2; dh += 3) {
                    const int width = list.GetColumnWidth(0) + list.GetColumnWidth(1) + dw;
                    // The lower limit of three bar widths keeps the window high enough for a
                    // header or a bar beside the rows.
                    const int height = std::max(3 * bar, row.top + rows * row.Height() + dh);
                    list.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
                    Pump();
                    CRect client;
                    list.GetClientRect(&client);
                    const DWORD now = list.GetStyle();
                    const int page = list.GetCountPerPage();
                    // A bar is shown exactly when its content does not fit
                    // the room the other bar leaves.
                    const int total = list.GetColumnWidth(0) + list.GetColumnWidth(1);
                    // The client width is what remains beside a vertical bar, so the check covers
                    // the influence of that bar too.
                    EXPECT_EQ((now & WS_HSCROLL) != 0, client.Width() < total) << width << "x" << height;
                    // When not even one row fits whole, the page is 0 and the vertical bar is not
                    // checked.
                    if (page > 0) {
                        EXPECT_EQ((now & WS_VSCROLL) != 0, page < rows) << width << "x" << height << " rows " << rows;
                    }
                    ++checked;
                }
            }
            // The pattern of a one-column pop-up: the column as wide as the
            // room left beside the bar, set again after every change.
            CRect client;
            list.GetClientRect(&client);
            // Both columns now add up to the client width just read. If a bar comes or goes
            // because of it, that width changes, so it is read again below before the comparison.
            list.SetColumnWidth(0, client.Width() - 60);
            list.SetColumnWidth(1, 60);
            Pump();
            list.GetClientRect(&client);
            EXPECT_EQ((list.GetStyle() & WS_HSCROLL) != 0, client.Width() < list.GetColumnWidth(0) + 60);
        }
        list.DestroyWindow();
    }
    EXPECT_GT(checked, 100);
}
