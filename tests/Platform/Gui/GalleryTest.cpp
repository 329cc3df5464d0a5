// One of each control in a dialog, saved as a picture for a person to look
// at: gallery.png in the classic colours and gallery-skin.png in the dark
// skin, written to the folder named by QEL_GALLERY_DIR, else the test
// program's own folder (in the build tree).
#include "GuiTest.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/StdCtrl.h"

#if __has_include("Platform/Gui/ListCtrl.h")
#include "Platform/Gui/ListCtrl.h"
// Defined only when the header was found, so the include and the matching block in BuildCommon
// come and go together and the gallery still builds without that control.
#define QEL_GALLERY_LIST 1
#endif
#if __has_include("Platform/Gui/TreeCtrl.h")
#include "Platform/Gui/TreeCtrl.h"
#define QEL_GALLERY_TREE 1
#endif
#if __has_include("Platform/Gui/TabCtrl.h")
#include "Platform/Gui/TabCtrl.h"
#define QEL_GALLERY_TAB 1
#endif
#if __has_include("Platform/Gui/SpinButtonCtrl.h")
#include "Platform/Gui/SpinButtonCtrl.h"
#define QEL_GALLERY_SPIN 1
#endif
#if __has_include("Platform/Gui/ProgressCtrl.h")
#include "Platform/Gui/ProgressCtrl.h"
#define QEL_GALLERY_PROGRESS 1
#endif
#if __has_include("Platform/Gui/SliderCtrl.h")
#include "Platform/Gui/SliderCtrl.h"
#define QEL_GALLERY_SLIDER 1
#endif
#if __has_include("Platform/Gui/DateTimeCtrl.h")
#include "Platform/Gui/DateTimeCtrl.h"
#define QEL_GALLERY_DATETIME 1
#endif
#if __has_include("Platform/Gui/MonthCalCtrl.h")
#include "Platform/Gui/MonthCalCtrl.h"
#define QEL_GALLERY_MONTHCAL 1
#endif
#if __has_include("Platform/Gui/IPAddressCtrl.h")
#include "Platform/Gui/IPAddressCtrl.h"
#define QEL_GALLERY_IPADDRESS 1
#endif

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The dialog and every control in it (the controls live as long as it does).
class CGallery : public CDialog {
public:
    // Each control sits in its own heap block, so a reference handed out by Add stays valid while
    // the vector grows. Deleting through CWnd pointers relies on a virtual destructor there.
    std::vector<std::unique_ptr<CWnd>> controls;

    // Makes only the C++ object; the caller must still call Create or CreateEx on it to get a
    // window. The cast is sound because the last element is the T just pushed.
    template <typename T> T& Add()
    {
        controls.push_back(std::make_unique<T>());
        return static_cast<T&>(*controls.back());
    }
};

// DS_SETFONT gives the dialog the font named here, which Label and Font then pass on to the
// controls. The 460 by 300 size is in dialog units; SaveGallery later sets the size in pixels.
const qel::gui::res::Dialog kGalleryTemplate{{0, L"GALLERY"}, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 460, 300,
    L"Control gallery", {0, nullptr}, nullptr, 8, 400, 0, 0, L"MS Shell Dlg", nullptr, 0};

// Shared by all the builders and never reset, so ids are unique within a dialog and the second
// gallery carries on where the first stopped. Nothing here looks a control up by id.
UINT g_id = 1000;

// CRect wants right and bottom edges, so the size is added to the corner: At(10, 30, 130, 22)
// gives (10, 30, 140, 52).
CRect At(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }

void Label(CGallery& dlg, const wchar_t* text, int x, int y, int cx = 90)
{
    CStatic& label = dlg.Add<CStatic>();
    label.Create(text, WS_VISIBLE | SS_LEFT, At(x, y, cx, 16), &dlg, g_id++);
    label.SetFont(dlg.GetFont());
}

// A control does not take over its dialog's font by itself. Call this after Create, since the font
// is set on the window.
template <typename T> void Font(T& control, CGallery& dlg) { control.SetFont(dlg.GetFont()); }

// Goes through CreateEx because the client edge is an extended style. WS_CHILD is passed by hand
// here, while the plain Create calls leave it out.
CEdit& AddEdit(CGallery& dlg, const wchar_t* text, DWORD style, const CRect& rc)
{
    CEdit& edit = dlg.Add<CEdit>();
    edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", text, WS_CHILD | WS_VISIBLE | style, rc, &dlg, g_id++);
    Font(edit, dlg);
    return edit;
}

// A check of -1 leaves the state untouched, as push buttons and group boxes need; 0 would set the
// button unchecked explicitly.
CButton& AddButton(CGallery& dlg, const wchar_t* text, DWORD style, const CRect& rc, int check = -1)
{
    CButton& button = dlg.Add<CButton>();
    button.Create(text, WS_VISIBLE | style, rc, &dlg, g_id++);
    if (check >= 0)
        button.SetCheck(check);
    Font(button, dlg);
    return button;
}

void BuildStandard(CGallery& dlg)
{
    // Column 1: statics and edits.
    Label(dlg, L"Static text", 10, 10);
    AddEdit(dlg, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL, At(10, 30, 130, 22));
    AddEdit(dlg, L"UPPER CASE", ES_UPPERCASE, At(10, 56, 130, 22));
    AddEdit(dlg, L"12500", ES_NUMBER | ES_RIGHT, At(10, 82, 130, 22));
    AddEdit(dlg, L"secret", ES_PASSWORD, At(10, 108, 130, 22));
    AddEdit(dlg, L"Read-only", ES_READONLY | ES_CENTER, At(10, 134, 130, 22));
    AddEdit(dlg, L"Multi-line\r\nedit with\r\nthree lines", ES_MULTILINE | WS_VSCROLL, At(10, 160, 130, 60));
    CStatic& etched = dlg.Add<CStatic>();
    etched.Create(nullptr, WS_VISIBLE | SS_ETCHEDHORZ, At(10, 230, 130, 2), &dlg, g_id++);
    CStatic& frame = dlg.Add<CStatic>();
    frame.Create(nullptr, WS_VISIBLE | SS_GRAYFRAME, At(10, 240, 60, 30), &dlg, g_id++);
    CStatic& sunken = dlg.Add<CStatic>();
    sunken.CreateEx(WS_EX_STATICEDGE, L"STATIC", L"Sunken", WS_CHILD | WS_VISIBLE | SS_CENTER, At(80, 240, 60, 30), &dlg, g_id++);
    Font(sunken, dlg);

    // Column 2: combo and list boxes.
    CComboBox& dropDown = dlg.Add<CComboBox>();
    // The 120 height takes in the dropped-down list, not just the closed field, so the next combo
    // can start only 30 pixels lower without the two overlapping on screen.
    dropDown.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_UPPERCASE, At(150, 10, 140, 120), &dlg, g_id++);
    Font(dropDown, dlg);
    for (const wchar_t* s : {L"ARCA", L"BATS", L"NSDQ"})
        dropDown.AddString(s);
    dropDown.SetCurSel(0);
    CComboBox& dropList = dlg.Add<CComboBox>();
    // CBS_SORT orders the strings as they are added, so the list reads BUY, SELL, SSHRT and
    // selecting index 0 below shows BUY, not SELL.
    dropList.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, At(150, 40, 140, 120), &dlg, g_id++);
    Font(dropList, dlg);
    for (const wchar_t* s : {L"SELL", L"BUY", L"SSHRT"})
        dropList.AddString(s);
    dropList.SetCurSel(0);
    CListBox& list = dlg.Add<CListBox>();
    list.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, At(150, 70, 140, 70), &dlg, g_id++);
    Font(list, dlg);
    for (const wchar_t* s : {L"List box", L"Second item", L"Third item", L"Fourth item"})
        list.AddString(s);
    list.SetCurSel(1);
    CCheckListBox& checks = dlg.Add<CCheckListBox>();
    // The check list draws its own items, hence the owner-draw style; LBS_HASSTRINGS makes the box
    // keep the item text so that it can still be read back for drawing.
    checks.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, At(150, 146, 140, 70),
        &dlg, g_id++);
    checks.SetCheckStyle(BS_AUTOCHECKBOX);
    Font(checks, dlg);
    for (const wchar_t* s : {L"Check list", L"Symbol", L"Price"})
        checks.AddString(s);
    // Ticks the item at index 1, Symbol. The items must have been added first.
    checks.SetCheck(1, 1);

    // Column 3: buttons.
    AddButton(dlg, L"Group box", BS_GROUPBOX, At(300, 4, 150, 150));
    AddButton(dlg, L"Push", BS_PUSHBUTTON, At(310, 24, 60, 24));
    AddButton(dlg, L"Default", BS_DEFPUSHBUTTON, At(380, 24, 60, 24));
    AddButton(dlg, L"Check box", BS_AUTOCHECKBOX, At(310, 54, 130, 18), BST_CHECKED);
    AddButton(dlg, L"Three states", BS_AUTO3STATE, At(310, 74, 130, 18), BST_INDETERMINATE);
    // WS_GROUP starts a radio group that runs until the next control with that style, here the
    // push-like box, so both radio buttons exclude each other.
    AddButton(dlg, L"Radio one", BS_AUTORADIOBUTTON | WS_GROUP, At(310, 94, 130, 18), BST_CHECKED);
    AddButton(dlg, L"Radio two", BS_AUTORADIOBUTTON, At(310, 114, 130, 18));
    AddButton(dlg, L"Push-like", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_GROUP, At(310, 160, 130, 24), BST_CHECKED);
    AddButton(dlg, L"Disabled", WS_DISABLED | BS_PUSHBUTTON, At(310, 190, 130, 24));
}

void BuildCommon(CGallery& dlg)
{
    // Top of the current row: 290, then 410, then 480. It moves on outside the #ifdef blocks, so a
    // control that is compiled out leaves a gap and the others keep their places.
    int y = 290;
#ifdef QEL_GALLERY_LIST
    CListCtrl& list = dlg.Add<CListCtrl>();
    list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT, At(10, y, 280, 110), &dlg, g_id++);
    // List view extended styles are separate from the window's own extended styles and are set
    // once the control exists.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    Font(list, dlg);
    list.InsertColumn(0, L"Symbol", LVCFMT_LEFT, 90);
    list.InsertColumn(1, L"Last", LVCFMT_RIGHT, 80);
    list.InsertColumn(2, L"Size", LVCFMT_RIGHT, 80);
    const wchar_t* rows[][3] = {{L"IBM", L"132.50", L"300"}, {L"MSFT", L"28.04", L"1,200"}, {L"ORCL", L"17.95", L"500"}};
    // InsertItem creates the row with its first column; SetItemText can then fill columns 1 and 2
    // of that existing row. The columns themselves had to be inserted before.
    for (int r = 0; r < 3; ++r) {
        list.InsertItem(r, rows[r][0]);
        list.SetItemText(r, 1, rows[r][1]);
        list.SetItemText(r, 2, rows[r][2]);
    }
    // The second LVIS_SELECTED is the mask that says which state bits to change. Row 1, MSFT, ends
    // up selected.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
#endif
#ifdef QEL_GALLERY_TREE
    CTreeCtrl& tree = dlg.Add<CTreeCtrl>();
    tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, At(300, y, 150, 110), &dlg, g_id++);
    Font(tree, dlg);
    const HTREEITEM accounts = tree.InsertItem(L"Accounts");
    tree.InsertItem(L"ACCT1", accounts);
    tree.InsertItem(L"ACCT2", accounts);
    tree.InsertItem(L"Traders");
    // Done after the two accounts are inserted, because an item without children has nothing to
    // expand.
    tree.Expand(accounts, TVE_EXPAND);
#endif
    y += 120;
#ifdef QEL_GALLERY_TAB
    CTabCtrl& tab = dlg.Add<CTabCtrl>();
    tab.Create(WS_VISIBLE, At(10, y, 280, 60), &dlg, g_id++);
    Font(tab, dlg);
    tab.InsertItem(0, L"General");
    tab.InsertItem(1, L"Orders");
    tab.InsertItem(2, L"Colours");
    tab.SetCurSel(1);
#endif
#ifdef QEL_GALLERY_SPIN
    CEdit& buddy = AddEdit(dlg, L"100", ES_RIGHT, At(300, y, 80, 22));
    CSpinButtonCtrl& spin = dlg.Add<CSpinButtonCtrl>();
    spin.Create(WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, At(380, y, 16, 22), &dlg, g_id++);
    // The order matters: with UDS_SETBUDDYINT the position is written into the buddy's text, so
    // the buddy comes first, and the range comes before the position so that 100 lies within it.
    spin.SetBuddy(&buddy);
    spin.SetRange32(0, 1000);
    spin.SetPos32(100);
#endif
#ifdef QEL_GALLERY_IPADDRESS
    CIPAddressCtrl& ip = dlg.Add<CIPAddressCtrl>();
    ip.Create(WS_VISIBLE | WS_BORDER, At(300, y + 30, 150, 22), &dlg, g_id++);
    Font(ip, dlg);
    ip.SetAddress(192, 168, 1, 20);
#endif
    y += 70;
#ifdef QEL_GALLERY_PROGRESS
    CProgressCtrl& progress = dlg.Add<CProgressCtrl>();
    progress.Create(WS_VISIBLE | WS_BORDER, At(10, y, 280, 18), &dlg, g_id++);
    progress.SetRange32(0, 100);
    progress.SetPos(60);
#endif
#ifdef QEL_GALLERY_SLIDER
    CSliderCtrl& slider = dlg.Add<CSliderCtrl>();
    slider.Create(WS_VISIBLE | TBS_AUTOTICKS, At(10, y + 24, 280, 30), &dlg, g_id++);
    slider.SetRange(0, 10);
    slider.SetPos(3);
#endif
#ifdef QEL_GALLERY_DATETIME
    CDateTimeCtrl& date = dlg.Add<CDateTimeCtrl>();
    // No date is set, so the control shows the current day and the picture changes from one day to
    // the next.
    date.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT, At(300, y, 150, 22), &dlg, g_id++);
    Font(date, dlg);
#endif
    CScrollBar& bar = dlg.Add<CScrollBar>();
    bar.Create(WS_VISIBLE | SBS_HORZ, At(300, y + 30, 150, 17), &dlg, g_id++);
    // Range 0 to 100, page 20, position 30. The page makes the thumb a fifth or so of the track
    // and limits the furthest position to 100 - 20 + 1 = 81.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 30, 0};
    bar.SetScrollInfo(&si);
#ifdef QEL_GALLERY_MONTHCAL
    CMonthCalCtrl& calendar = dlg.Add<CMonthCalCtrl>();
    // Only a corner is given, so the control chooses its own size. At x = 470 it stands to the
    // right of the three columns, which end at 450.
    calendar.Create(WS_VISIBLE | WS_BORDER, CPoint(470, 10), &dlg, g_id++);
    Font(calendar, dlg);
#endif
}

CString GalleryPath(const wchar_t* name)
{
    CString dir;
    // A variable that is set but empty counts as not set, so the path never starts at the root by
    // accident.
    if (const char* env = std::getenv("QEL_GALLERY_DIR"); env && *env)
        dir = CString(CStringA(env));
    else
        dir = CString(QCoreApplication::applicationDirPath().toStdWString().c_str());
    return dir + L"/" + name;
}

// A failed ASSERT returns from this function only, so the test that calls it still goes on to its
// next step.
void SaveGallery(const wchar_t* name)
{
    CGallery dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kGalleryTemplate));
    // SWP_NOMOVE and SWP_NOZORDER make the call ignore the zero position and the null window; only
    // the size, 720 by 600 pixels, is applied.
    dlg.SetWindowPos(nullptr, 0, 0, 720, 600, SWP_NOMOVE | SWP_NOZORDER);
    BuildStandard(dlg);
    BuildCommon(dlg);
    dlg.ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    qel::gui::PumpPending();
    const CString path = GalleryPath(name);
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(dlg.m_hWnd);
    ASSERT_FALSE(picture.IsNull());
    // The bound is 20 below the width set above, so a slightly narrower picture still passes.
    EXPECT_GE(picture.Width(), 700);
    EXPECT_TRUE(picture.SavePng(path));
    std::cout << "gallery: " << CStringA(path).GetString() << '\n';
    // On a real display the screen shows every control as drawn.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(0, qel::gui::WaitUntilScreenShows(dlg.m_hWnd)) << CStringA(name).GetString();
    }
    // Takes the windows down while the control objects still exist; those go when dlg leaves
    // scope.
    dlg.DestroyWindow();
}

class GalleryTest : public GuiTest {};

TEST_F(GalleryTest, SavesOneOfEachControlAsPictures)
{
    SaveGallery(L"gallery.png");
    // Applied between the two calls, so the second dialog and its controls are created with the
    // skin already on. RemoveSkin afterwards keeps it from reaching tests that run later in the
    // same process.
    qel::gui::ApplySkin();
    SaveGallery(L"gallery-skin.png");
    qel::gui::RemoveSkin();
}

} // namespace
