// The skinned controls in their states, saved as pictures for a person to
// look at: controls-gallery.png from the skin build's tests and
// controls-gallery-classic.png from the Classic build's, with the progress
// and popup text windows beside them (controls-progress*.png,
// controls-popup*.png), written to the folder named by QEL_GALLERY_DIR, else
// the test program's own folder. On a real display the screen must show
// each window exactly as its own picture does.
#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/ClockCtrl.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ComboTree.h"
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "FrontEnd/Manager/framework/controls/QelDigitalClock.h"
#include "FrontEnd/Manager/framework/controls/QelHyperLink.h"
#include "FrontEnd/Manager/framework/controls/ThemedCbButton.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h"
#include "FrontEnd/Manager/framework/controls/SkinButton.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The picture of `stem` in the look the test program was built with.
CString GalleryPicture(const wchar_t* stem)
{
    // "controls-gallery" becomes controls-gallery.png or controls-gallery-classic.png. The joined
    // CString is a temporary that lives until the whole expression ends, so the pointer from
    // GetString() is valid during the call.
    return GalleryPath((CString(stem) + (qel::skin::kClassicControls ? L"-classic.png" : L".png")).GetString());
}

// Saves the window's picture and, on a real display, checks the screen.
void Save(HWND window, const wchar_t* stem)
{
    // Waiting paint messages are handled first, so the picture shows the finished window.
    qel::gui::PumpPending();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(window);
    // A failed ASSERT leaves only this function; the test that called Save goes on.
    ASSERT_FALSE(picture.IsNull());
    // A picture in a single colour means that nothing was drawn.
    EXPECT_FALSE(picture.IsOneColour()) << CStringA(stem).GetString();
    const CString path = GalleryPicture(stem);
    EXPECT_TRUE(picture.SavePng(path));
    std::cout << "gallery: " << CStringA(path).GetString() << '\n';
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(window)) << CStringA(stem).GetString();
    }
}

// A window that also owns the C++ objects of the controls on it. The tests destroy the window
// first, while the objects still exist, and the objects go with the gallery at the end of the
// test.
class CGallery : public CWnd {
public:
    // Held by pointer so that the objects stay where they are when the vector grows: the
    // references Add returns remain valid while more controls are added.
    std::vector<std::unique_ptr<CWnd>> controls;
    UINT nextId = 1000;

    // Makes and keeps only the C++ object. The caller sets its members and then creates the
    // window, so that the first painting already uses them.
    template <typename T> T& Add()
    {
        controls.push_back(std::make_unique<T>());
        return static_cast<T&>(*controls.back());
    }
    // Counts up from 1000, so each control on a page has an id of its own.
    UINT Id() { return nextId++; }
    // A stock font belongs to the system and is not deleted here.
    void Font(CWnd& control) { control.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))); }

    // The alignment is 0 for left, 1 for centre and 2 for right, as the labels in Build show.
    void Label(const wchar_t* text, int x, int y, int alignment = 0, bool rightLine = false, bool frame = false)
    {
        CQelStatic& label = Add<CQelStatic>();
        label.m_nAlign = alignment;
        label.m_bRightLine = rightLine;
        label.m_bFrame = frame;
        label.Create(text, WS_CHILD | WS_VISIBLE, CRect(x, y, x + 110, y + 20), this, Id());
    }
    void Edit(const wchar_t* text, int y, DWORD style, bool enabled)
    {
        CQelEdit& edit = Add<CQelEdit>();
        edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", text, WS_CHILD | WS_VISIBLE | style, CRect(10, y, 150, y + 22), this,
            Id());
        Font(edit);
        edit.EnableWindow(enabled);
    }
    // A negative check leaves the check state alone, for the kinds that have none, the push button
    // and the group box.
    void SkinButton(const wchar_t* text, DWORD kind, int x, int y, int check)
    {
        CSkinButton& button = Add<CSkinButton>();
        // A group box is 60 high instead of 22: placed at 88 it ends at 148, just above the
        // owner-drawn button at 156.
        button.Create(text, WS_CHILD | WS_VISIBLE | kind, CRect(x, y, x + 110, y + (kind == BS_GROUPBOX ? 60 : 22)),
            this, Id());
        Font(button);
        if (check >= 0)
            button.SetCheck(check);
    }

    // Needs the gallery's own window, since each control is created as its child. The places are
    // fixed, in columns from x = 10, 170, 300 and 460, with the status bar across the bottom, so a
    // control that grows has to be checked against its neighbours.
    void Build()
    {
        // Column 1: edits, statics and the meter.
        Edit(L"Enabled", 10, ES_AUTOHSCROLL, true);
        Edit(L"Read-only", 38, ES_READONLY, true);
        Edit(L"Disabled", 66, 0, false);
        Label(L"Left", 10, 100, 0);
        Label(L"Centre, right line", 10, 124, 1, true);
        Label(L"Right, framed", 10, 148, 2, false, true);
        CGradStatic& meter = Add<CGradStatic>();
        // 0.6 is the same filling as the 60 of 100 in the progress bar below, so the two can be
        // compared in the picture.
        meter.m_dLevel = 0.6;
        meter.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 176, 150, 190), this, Id());
        CQelProgressCtrl& progress = Add<CQelProgressCtrl>();
        progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 198, 150, 214), this, Id());
        // The range comes first, because the position is kept within it.
        progress.SetRange32(0, 100);
        progress.SetPos(60);
        CQelIPAddressCtrl& address = Add<CQelIPAddressCtrl>();
        address.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 222, 150, 244), this, Id());
        Font(address);
        address.SetAddress(192, 168, 1, 20);

        // Column 2: buttons and the spin.
        SkinButton(L"Push", BS_PUSHBUTTON, 170, 10, -1);
        SkinButton(L"Check box", BS_AUTOCHECKBOX, 170, 38, 1);
        SkinButton(L"Radio button", BS_AUTORADIOBUTTON, 170, 62, 1);
        SkinButton(L"Group", BS_GROUPBOX, 170, 88, -1);
        CQelButton& owner = Add<CQelButton>();
        owner.Create(L"Owner-drawn", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(170, 156, 280, 180), this, Id());
        Font(owner);
        CQelButton& coloured = Add<CQelButton>();
        // Set before Create, so the button is never painted without its colour.
        coloured.m_crBkgrnd = RGB(0, 0, 128);
        coloured.Create(L"Coloured", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(170, 186, 280, 210), this, Id());
        Font(coloured);
        CQelEdit& buddy = Add<CQelEdit>();
        buddy.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"100", WS_CHILD | WS_VISIBLE | ES_RIGHT, CRect(170, 218, 250, 240),
            this, Id());
        Font(buddy);
        CQelSpinButtonCtrl& spin = Add<CQelSpinButtonCtrl>();
        spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(250, 218, 266, 240), this, Id());
        // With UDS_SETBUDDYINT the spin writes its position into the buddy, so the edit has to be
        // joined before the position is set. The range precedes the position because the position
        // is limited to it.
        spin.SetBuddy(&buddy);
        spin.SetRange32(0, 1000);
        spin.SetPos32(100);

        // Column 3: pickers, tree, drag check list.
        CQelDateTimeCtrl& date = Add<CQelDateTimeCtrl>();
        date.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(300, 10, 440, 32), this, Id());
        Font(date);
        CQelDateTimeCtrl& none = Add<CQelDateTimeCtrl>();
        none.m_bDropDown = true;
        none.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT | DTS_SHOWNONE, CRect(300, 38, 440, 60), this, Id());
        Font(none);
        // A null time empties the picker, which it accepts only with DTS_SHOWNONE; the cast
        // selects the overload.
        none.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        CQelTreeCtrl& tree = Add<CQelTreeCtrl>();
        tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
            CRect(300, 68, 440, 170), this, Id());
        Font(tree);
        // The tree is given its colours explicitly: the system's in the Classic build, the skin's
        // otherwise.
        tree.SetBkColor(qel::skin::kClassicControls ? GetSysColor(COLOR_WINDOW) : qel::skin::Window);
        tree.SetTextColor(qel::skin::kClassicControls ? GetSysColor(COLOR_WINDOWTEXT) : qel::skin::Text);
        // The items give the three states of a tree line: a branch opened, a branch shut and an
        // item without children.
        const HTREEITEM open = tree.InsertItem(L"Expanded");
        tree.InsertItem(L"Child", open);
        const HTREEITEM shut = tree.InsertItem(L"Collapsed");
        tree.InsertItem(L"Hidden", shut);
        tree.InsertItem(L"Leaf");
        // Comes after the child is inserted, since an item without children cannot be expanded.
        tree.Expand(open, TVE_EXPAND);
        CDragCheckListBox& drag = Add<CDragCheckListBox>();
        drag.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(300, 178, 440, 250),
            this, Id());
        Font(drag);
        for (const wchar_t* text : {L"Bid", L"Ask", L"Last", L"Volume"})
            drag.AddString(text);
        // Indices start at 0, so this checks Ask and leaves the others unchecked.
        drag.SetCheck(1, 1);

        // Column 4: the list with its marked columns, and the tab strip.
        CQelListCtrl& list = Add<CQelListCtrl>();
        list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(460, 10, 700, 130), this, Id());
        Font(list);
        // The columns take 70 + 70 + 60 = 200 of the list's 240, which leaves room for
        // ResizeLastColumn to fill. It has to wait until all the columns exist.
        list.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 70);
        list.InsertColumn(1, L"Filtered", LVCFMT_LEFT, 70);
        list.InsertColumn(2, L"Auto", LVCFMT_RIGHT, 60);
        list.InsertItem(0, L"ABC");
        list.SetItemText(0, 1, L"12.50");
        // This row gets no text in its second column, so the picture also has an empty cell.
        list.InsertItem(1, L"XYZ");
        CQelHeaderCtrl& header = list.Header();
        // Each mark goes on a column of its own: the sort arrow on the first, the filter on the
        // second and the automatic sort on the third.
        header.SetSortCol(0);
        header.SetSortUp(true);
        header.SetFiltered(1, true);
        header.SetAutoSort(2, true);
        header.ResizeLastColumn();
        header.Invalidate();
        CQelTabCtrl& tabs = Add<CQelTabCtrl>();
        tabs.Create(WS_CHILD | WS_VISIBLE, CRect(460, 140, 700, 200), this, Id());
        Font(tabs);
        for (const wchar_t* text : {L"General", L"Orders", L"Quotes"})
            tabs.InsertItem(tabs.GetItemCount(), text);
        // The middle tab is chosen, so the selected one is seen with an unselected neighbour on
        // both sides.
        tabs.SetCurSel(1);

        // The bars along the bottom.
        CQelToolBar& toolbar = Add<CQelToolBar>();
        toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP);
        // Separators need neither a command nor an image, so the bar can be shown without any
        // resources.
        const UINT buttons[] = {ID_SEPARATOR, ID_SEPARATOR};
        toolbar.SetButtons(buttons, 2);
        // A control bar is normally placed by its frame window's layout. The gallery is a plain
        // CWnd, so both bars are moved into place by hand.
        toolbar.MoveWindow(460, 210, 240, 26);
        CQelStatusBar& status = Add<CQelStatusBar>();
        status.Create(this);
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        // Makes the three panes, so it has to come before the calls that address them by index.
        status.SetIndicators(panes, 3);
        status.MoveWindow(0, 262, 720, 22);
        status.SetPaneText(0, L"Ready");
        status.SetPaneText(1, L"Buying power 60%");
        status.SetPaneText(2, L"Risk 25%");
        status.SetTextFormat(1, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        status.SetHistogram(1, true, true, RGB(0, 128, 0), RGB(196, 196, 0));
        // The values repeat the pane texts, 60 of 100 here and 25 of 100 in the next pane, so a
        // wrong bar length can be seen against its own label.
        status.SetHistogramValues(1, 60, 100);
        status.SetHistogram(2, true, false, RGB(128, 0, 0), RGB(196, 196, 0));
        status.SetHistogramValues(2, 25, 100);
        status.SetBold(0, true);
        // Owner-drawn, so that the Classic bar draws them through DrawItem.
        status.SetPaneStyle(1, SBPS_OWNERDRAW);
        status.SetPaneStyle(2, SBPS_OWNERDRAW);
    }
};

// The progress and popup windows are made with the gallery as their parent, so each is saved and
// destroyed before the gallery goes. The skin is applied before the first window and removed after
// the last, with the messages pumped in between, so no window of this test outlives it and later
// tests start without it.
TEST(ControlsGallery, SavesTheControlsAndTheProgressAndPopupWindows)
{
    qel::gui::EnsureToolkit();
    if (!qel::skin::kClassicControls)
        qel::gui::ApplySkin();
    CGallery gallery;
    ASSERT_TRUE(gallery.CreateEx(0, nullptr, L"Controls gallery", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 726, 310,
        nullptr, nullptr));
    gallery.Build();
    Save(gallery.m_hWnd, L"controls-gallery");

    CProgressWnd progress(&gallery, L"Loading layout");
    // The constructor has already created the window; there is no separate Create call.
    ASSERT_NE(progress.m_hWnd, nullptr);
    progress.SetRange(0, 200);
    // 120 of 200 is 60 percent, which shows that the range is respected.
    progress.SetPos(120);
    progress.SetText(L"Opening the saved windows...");
    Save(progress.m_hWnd, L"controls-progress");
    progress.DestroyWindow();

    CPopupText popup;
    ASSERT_TRUE(popup.Create(CPoint(60, 60), &gallery));
    popup.SetWindowText(L"A hint that shows the whole text");
    // A delay of 0, so that the popup is there when Save takes its picture.
    popup.ShowDelayed(0);
    Save(popup.m_hWnd, L"controls-popup");
    popup.DestroyWindow();

    gallery.DestroyWindow();
    qel::gui::PumpPending();
    if (!qel::skin::kClassicControls)
        qel::gui::RemoveSkin();
}

// The free-standing controls: free-controls.png (the colour button, themed
// buttons, a hovered and a visited link, both clocks at 10:10:30) and
// free-controls-popup.png (the button's palette open).
TEST(ControlsGallery, SavesTheFreeStandingControls)
{
    qel::gui::EnsureToolkit();
    if (!qel::skin::kClassicControls)
        qel::gui::ApplySkin();
    // Fixes the program's time before the digital clock starts, so that each run gives the same
    // picture.
    SetTime64Hook([] { return CTime(2024, 3, 5, 10, 10, 30).GetTime(); });
    CGallery page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, L"Free-standing controls", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 420,
        220, nullptr, nullptr));

    page.Label(L"Colour", 10, 10);
    CColourButton& colour = page.Add<CColourButton>();
    ASSERT_TRUE(colour.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(120, 10, 180, 32), &page, page.Id()));
    colour.SetColor(RGB(60, 179, 113));

    page.Label(L"Themed buttons", 10, 42);
    CBitmap image;
    // With no bits given the bitmap's content is undefined; the two fills below cover all of it.
    image.CreateBitmap(12, 12, 1, 32, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 12, 12, RGB(255, 173, 91));
        // A 6 by 6 square placed at 3, 3 in a 12 by 12 image leaves a border 3 wide on every side.
        dc.FillSolidRect(3, 3, 6, 6, RGB(0, 0, 139));
        // The bitmap is taken out of the device context before that is destroyed at the end of the
        // block, and before the buttons get it.
        dc.SelectObject(old);
    }
    CThemedImageButton& imageButton = page.Add<CThemedImageButton>();
    imageButton.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(120, 40, 150, 64), &page, page.Id());
    // Both buttons are given the same bitmap handle, one enabled and one disabled. The bitmap is a
    // local of the test, so it outlasts the page's window.
    imageButton.SetBitmap(static_cast<HBITMAP>(image));
    CThemedImageButton& disabledImage = page.Add<CThemedImageButton>();
    disabledImage.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON | BS_BITMAP, CRect(156, 40, 186, 64),
        &page, page.Id());
    disabledImage.SetBitmap(static_cast<HBITMAP>(image));
    CThemedCbButton& dropDown = page.Add<CThemedCbButton>();
    dropDown.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(192, 40, 210, 64), &page, page.Id());

    page.Label(L"Links", 10, 74);
    // Makes a plain static control first and then attaches the link object to it, the way a
    // control from a dialog template is taken over. The reference returned stays valid because the
    // page owns the object.
    auto link = [&](const wchar_t* text, int x) -> CQelHyperLink& {
        CQelHyperLink& l = page.Add<CQelHyperLink>();
        HWND hwnd = ::CreateWindowEx(0, L"STATIC", text, WS_CHILD | WS_VISIBLE, x, 76, 120, 18, page.m_hWnd, nullptr,
            nullptr, nullptr);
        // The link object is not attached yet, so the font is set through the wrapper FromHandle
        // gives for the window.
        page.Font(*CWnd::FromHandle(hwnd));
        l.SubclassWindow(hwnd);
        return l;
    };
    CQelHyperLink& hovered = link(L"Hovered link", 120);
    CRect hoveredRect;
    hovered.GetWindowRect(&hoveredRect);
    ::SetCursorPos(hoveredRect.CenterPoint().x, hoveredRect.CenterPoint().y);
    // The message is sent directly, so the hover does not wait for the system to report the cursor
    // moved above. Its coordinates are relative to the link, just inside the corner.
    hovered.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    link(L"Visited link", 250).SetVisited(TRUE);

    page.Label(L"Clocks", 10, 106);
    CQelDigitalClock& digital = page.Add<CQelDigitalClock>();
    digital.Create(L"", WS_CHILD | WS_VISIBLE, CRect(120, 106, 230, 130), &page, page.Id());
    digital.Start();
    CClockCtrl& analogue = page.Add<CClockCtrl>();
    HWND face = ::CreateWindowEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 250, 100, 90, 90, page.m_hWnd, nullptr,
        nullptr, nullptr);
    analogue.SubclassWindow(face);
    // Stops the clock from following the time, so that the time set next stays.
    analogue.SetRealTime(FALSE);
    analogue.SetTime(10, 10, 30);

    Save(page.m_hWnd, L"free-controls");

    // Sends the parent the notification a real click would cause, so the palette opens without any
    // mouse input.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(colour.GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(colour.m_hWnd));
    ASSERT_TRUE(colour.IsPopupOpen());
    // The open palette holds the mouse capture, which gives the test its window handle.
    const HWND popup = ::GetCapture();
    ASSERT_NE(popup, nullptr);
    ::SendMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
    // The two Down keys went straight to the palette's window, so they do not depend on the focus.
    Save(popup, L"free-controls-popup");
    ::SendMessage(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(colour.IsPopupOpen());

    ::SetCursorPos(0, 0);
    page.DestroyWindow();
    qel::gui::PumpPending();
    // Taken off only when the clocks' windows are gone; left in place, it would hold the time
    // still for the tests that follow.
    SetTime64Hook(nullptr);
    if (!qel::skin::kClassicControls)
        qel::gui::RemoveSkin();
}

// The tree combos: free-controls-combotree.png (a closed combo showing its
// item and a focused one with check boxes) and free-controls-combotree-open.png
// (the check-box tree dropped: checked, unchecked and partly checked items).
TEST(ControlsGallery, SavesTheTreeCombos)
{
    qel::gui::EnsureToolkit();
    if (!qel::skin::kClassicControls)
        qel::gui::ApplySkin();
    CGallery page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, L"Tree combos", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 420, 90, nullptr,
        nullptr));
    // The font is set on the page itself; the combos get none of their own here.
    page.Font(page);

    page.Label(L"Contract", 10, 10);
    ComboTree& plain = page.Add<ComboTree>();
    ASSERT_TRUE(plain.Create(CRect(120, 10, 300, 32), 180, 160, &page, page.Id()));
    // Set before the strings are added, because it divides them into levels: "Equity
    // index|ES|ESZ6" gives three, and ESH7 joins the same ES branch.
    plain.SetPathDelimiter(L'|');
    for (const wchar_t* path : {L"Equity index|ES|ESZ6", L"Equity index|ES|ESH7", L"Energy|CL|CLF7"})
        plain.AddString(path);
    plain.SelectString(L"Equity index|ES|ESH7");

    page.Label(L"Check boxes", 10, 40);
    ComboTree& checks = page.Add<ComboTree>();
    // Chosen before Create, so the tree is made with its check boxes.
    ASSERT_TRUE(checks.SetHasCheckboxes(TRUE));
    ASSERT_TRUE(checks.Create(CRect(120, 40, 300, 62), 180, 170, &page, page.Id()));
    checks.SetPathDelimiter(L'|');
    for (const wchar_t* path : {L"Equity index|ES|ESZ6", L"Equity index|ES|ESH7", L"Equity index|NQ|NQZ6",
             L"Energy|CL|CLF7", L"Energy|NG|NGF7", L"Metals|GC"})
        checks.AddString(path);
    // Checks the ES branch but not NQ beside it, and below CLF7 but not NG, so Equity index and
    // Energy are each only partly checked. Metals stays unchecked.
    checks.SetCheck(checks.FindString(L"Equity index|ES"), TRUE);
    checks.SetCheck(checks.FindString(L"Energy|CL|CLF7"), TRUE);
    // Selecting is separate from checking: it decides which item the closed combo shows.
    checks.SelectString(L"Equity index|ES|ESH7");
    // Both branches are opened ahead of time, so the picture of the dropped tree shows the items
    // below them.
    checks.ExpandBranch(checks.FindString(L"Equity index"));
    checks.ExpandBranch(checks.FindString(L"Energy"));
    // Gives this combo the focus, so that the first picture has one combo with it and one without.
    checks.GetEdit().SetFocus();

    Save(page.m_hWnd, L"free-controls-combotree");

    checks.ShowTree();
    ASSERT_TRUE(checks.GetTree().IsWindowVisible());
    // The dropped tree is a window of its own and is not part of the page's picture, so it is
    // saved separately.
    Save(checks.GetTree().m_hWnd, L"free-controls-combotree-open");
    // The tree is closed before the page it belongs to is destroyed.
    checks.HideTree();

    page.DestroyWindow();
    qel::gui::PumpPending();
    if (!qel::skin::kClassicControls)
        qel::gui::RemoveSkin();
}

} // namespace
