#include "GuiTest.h"

#include "Platform/Gui/Dialog.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <set>

namespace {

class CCreateFails : public CLogWnd {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    void PostNcDestroy() override { ++*ncDestroyed; }
    DECLARE_MESSAGE_MAP()

public:
    int* ncDestroyed = nullptr;
};

BEGIN_MESSAGE_MAP(CCreateFails, CLogWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Records the order of WM_DESTROY and WM_NCDESTROY across a family.
std::vector<CString> g_destroyOrder;

class CNamedWnd : public CWnd {
public:
    explicit CNamedWnd(const wchar_t* name) : m_name(name) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            g_destroyOrder.push_back(m_name + L":destroy");
        if (message == WM_NCDESTROY)
            g_destroyOrder.push_back(m_name + L":ncdestroy");
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CString m_name;
};

class CSelfDeleting : public CWnd {
public:
    static int deleted;
    ~CSelfDeleting() override { ++deleted; }
    void PostNcDestroy() override { delete this; }
};
int CSelfDeleting::deleted = 0;

} // namespace

using WindowTest = GuiTest;

TEST_F(WindowTest, StaleHandleIsRefusedAndNeverReused)
{
    std::set<HWND> seen;
    HWND stale = nullptr;
    {
        CLogWnd wnd;
        ASSERT_TRUE(CreateTop(wnd, 10, 10, 100, 80));
        stale = wnd.m_hWnd;
        EXPECT_TRUE(IsWindow(stale));
        EXPECT_GE(reinterpret_cast<std::uintptr_t>(stale), 0x10000u) << "handles never look like HWND_TOP/BOTTOM";
        EXPECT_LE(reinterpret_cast<std::uintptr_t>(stale), 0xFFFFFFFFu) << "handles are 32-bit ids, not addresses";
        EXPECT_NE(reinterpret_cast<void*>(stale), static_cast<void*>(&wnd));
        seen.insert(stale);
        wnd.DestroyWindow();
        EXPECT_EQ(wnd.m_hWnd, nullptr);
    }
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(SendMessage(stale, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(stale, WM_APP, 0, 0));
    RECT r;
    EXPECT_FALSE(GetWindowRect(stale, &r));
    EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
    EXPECT_FALSE(DestroyWindow(stale));

    // Many windows later the slot has been reused, never the handle.
    for (int i = 0; i < 50; ++i) {
        CWnd w;
        ASSERT_TRUE(CreateTop(w, 0, 0, 10, 10, WS_POPUP));
        EXPECT_TRUE(seen.insert(w.m_hWnd).second) << "a handle came back";
        EXPECT_NE(w.m_hWnd, stale);
    }
    EXPECT_FALSE(IsWindow(stale));
}

TEST_F(WindowTest, CreateFailingInWmCreateDestroysTheWindow)
{
    int ncDestroyed = 0;
    CCreateFails wnd;
    wnd.ncDestroyed = &ncDestroyed;
    EXPECT_FALSE(CreateTop(wnd, 0, 0, 50, 50));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(ncDestroyed, 1);
    EXPECT_EQ(wnd.Messages(), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, DestroyNotifiesParentsFirstAndChildrenFirstAtTheEnd)
{
    g_destroyOrder.clear();
    CNamedWnd parent(L"parent"), child(L"child"), grandchild(L"grandchild");
    ASSERT_TRUE(CreateTop(parent, 0, 0, 200, 200));
    ASSERT_TRUE(CreateChild(child, parent, 0, 0, 100, 100));
    ASSERT_TRUE(CreateChild(grandchild, child, 0, 0, 50, 50));
    parent.DestroyWindow();
    EXPECT_EQ(g_destroyOrder, (std::vector<CString>{L"parent:destroy", L"child:destroy", L"grandchild:destroy",
                                  L"grandchild:ncdestroy", L"child:ncdestroy", L"parent:ncdestroy"}));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(grandchild.m_hWnd, nullptr);
}

TEST_F(WindowTest, PostNcDestroyMayDeleteTheObject)
{
    CSelfDeleting::deleted = 0;
    auto* wnd = new CSelfDeleting;
    ASSERT_TRUE(CreateTop(*wnd, 0, 0, 50, 50));
    const HWND h = wnd->m_hWnd;
    SendMessage(h, WM_CLOSE, 0, 0); // the default closes by destroying
    EXPECT_EQ(CSelfDeleting::deleted, 1);
    EXPECT_FALSE(IsWindow(h));
}

// A caption or a sizing frame holds a top-level window to the least
// tracking size; a merely bordered pop-up (a drop-down) takes any size.
TEST_F(WindowTest, OnlyACaptionOrASizingFrameKeepsTheLeastTrackingSize)
{
    struct Case {
        const char* what;
        DWORD style;
        bool held;
    };
    const Case cases[] = {
        {"pop-up", WS_POPUP, false},
        {"bordered pop-up", WS_POPUP | WS_BORDER, false},
        {"caption", WS_POPUP | WS_CAPTION, true},
        {"sizing frame", WS_POPUP | WS_THICKFRAME, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd top;
        ASSERT_TRUE(CreateTop(top, 100, 50, 200, 200, c.style | WS_VISIBLE));
        top.SetWindowPos(nullptr, 0, 0, 60, 18, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        CRect rect;
        top.GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), c.held ? GetSystemMetrics(SM_CXMINTRACK) : 60);
        EXPECT_EQ(rect.Height(), c.held ? GetSystemMetrics(SM_CYMINTRACK) : 18);
        top.DestroyWindow();
    }
}

TEST_F(WindowTest, BordersMakeANonClientRing)
{
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        int ring;
    };
    const Case cases[] = {
        {"no border", 0, 0, 0},
        {"WS_BORDER", WS_BORDER, 0, 1},
        {"WS_EX_CLIENTEDGE", 0, WS_EX_CLIENTEDGE, 2},
        {"both", WS_BORDER, WS_EX_CLIENTEDGE, 3},
        {"WS_EX_STATICEDGE", 0, WS_EX_STATICEDGE, 1},
    };
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 100, 50, 300, 300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd child;
        ASSERT_TRUE(CreateChild(child, parent, 10, 20, 100, 60, 1, WS_CHILD | WS_VISIBLE | c.style, c.exStyle));
        CRect client, window;
        child.GetClientRect(&client);
        child.GetWindowRect(&window);
        EXPECT_EQ(client.Width(), 100 - 2 * c.ring);
        EXPECT_EQ(client.Height(), 60 - 2 * c.ring);
        EXPECT_EQ(window, CRect(110, 70, 210, 130)) << "children are placed in the parent's client coordinates";
        CPoint origin(0, 0);
        child.ClientToScreen(&origin);
        EXPECT_EQ(origin, CPoint(110 + c.ring, 70 + c.ring));
        // The ring is painted: a border pixel is not the background.
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(child);
        if (c.ring > 0) {
            EXPECT_NE(image.GetPixel(0, 0), GetSysColor(COLOR_WINDOW));
        }
        child.DestroyWindow();
    }
}

TEST_F(WindowTest, ScrollBarStylesTakeRoomFromTheClientArea)
{
    CLogWnd wnd;
    ASSERT_TRUE(CreateTop(wnd, 0, 0, 200, 150, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL));
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 200 - GetSystemMetrics(SM_CXVSCROLL), 150 - GetSystemMetrics(SM_CYHSCROLL)));

    // A range that fits in the page hides the bar and gives the room back.
    wnd.log.clear();
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 9, 20, 0, 0};
    wnd.SetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(wnd.GetStyle() & WS_VSCROLL, 0u);
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200);
    ASSERT_NE(wnd.Last(WM_SIZE), nullptr);
    EXPECT_EQ(LOWORD(wnd.Last(WM_SIZE)->lParam), 200);

    // A range wider than the page shows it again; the position is clamped.
    si = SCROLLINFO{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
    EXPECT_EQ(wnd.SetScrollInfo(SB_VERT, &si), TRUE);
    EXPECT_NE(wnd.GetStyle() & WS_VSCROLL, 0u);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 90);
    SCROLLINFO back{sizeof(back), SIF_ALL};
    ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &back));
    EXPECT_EQ(back.nMin, 0);
    EXPECT_EQ(back.nMax, 99);
    EXPECT_EQ(back.nPage, 10u);
    EXPECT_EQ(back.nPos, 90);
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 90);

    // SIF_DISABLENOSCROLL keeps an unneeded bar on screen.
    si = SCROLLINFO{sizeof(si), SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    wnd.SetScrollInfo(SB_HORZ, &si);
    EXPECT_NE(wnd.GetStyle() & WS_HSCROLL, 0u);
}

TEST_F(WindowTest, ZOrderPlacementAndWindowProcedureChains)
{
    CWnd parent, a, b, c;
    ASSERT_TRUE(CreateTop(parent, 0, 0, 300, 300));
    ASSERT_TRUE(CreateChild(a, parent, 0, 0, 10, 10, 1));
    ASSERT_TRUE(CreateChild(b, parent, 0, 0, 10, 10, 2));
    ASSERT_TRUE(CreateChild(c, parent, 0, 0, 10, 10, 3));
    // New children go to the bottom: creation order is z-order (and tab order).
    EXPECT_EQ(parent.GetWindow(GW_CHILD)->m_hWnd, a.m_hWnd);
    EXPECT_EQ(a.GetNextWindow()->m_hWnd, b.m_hWnd);
    EXPECT_EQ(parent.GetDlgItem(3)->m_hWnd, c.m_hWnd);
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(parent.GetWindow(GW_CHILD)->m_hWnd, c.m_hWnd);
    c.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(b.GetNextWindow()->m_hWnd, c.m_hWnd);
    EXPECT_EQ(c.GetNextWindow(), nullptr);

    // Placement survives minimising and maximising.
    WINDOWPLACEMENT wp{sizeof(wp)};
    parent.MoveWindow(20, 30, 200, 100);
    parent.ShowWindow(SW_MAXIMIZE);
    EXPECT_TRUE(parent.IsZoomed());
    ASSERT_TRUE(parent.GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(200, 100));
    parent.ShowWindow(SW_RESTORE);
    CRect r;
    parent.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(200, 100));
    wp.rcNormalPosition = CRect(5, 6, 105, 76);
    wp.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(parent.SetWindowPlacement(&wp));
    WINDOWPLACEMENT again{sizeof(again)};
    parent.GetWindowPlacement(&again);
    EXPECT_EQ(CRect(again.rcNormalPosition), CRect(5, 6, 105, 76));

    // A swapped window procedure sees the message first and can pass it on.
    static WNDPROC previous = nullptr;
    static int hooked = 0;
    hooked = 0;
    struct Hook {
        static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            if (m == WM_GETTEXTLENGTH) {
                ++hooked;
                return CallWindowProc(previous, h, m, w, l) + 100;
            }
            return CallWindowProc(previous, h, m, w, l);
        }
    };
    a.SetWindowText(L"abc");
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(a.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Hook::Proc)));
    EXPECT_EQ(a.GetWindowTextLength(), 103);
    EXPECT_EQ(hooked, 1);
    SetWindowLongPtr(a.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    EXPECT_EQ(a.GetWindowTextLength(), 3);
}

namespace {

TEST_F(WindowTest, AChildsOwnerIsTheWindowItWasGivenElseItsParent)
{
    CLogWnd parent, owner, child;
    ASSERT_TRUE(CreateTop(parent, 10, 10, 200, 150));
    ASSERT_TRUE(CreateTop(owner, 300, 10, 200, 150));
    ASSERT_TRUE(CreateChild(child, parent, 5, 5, 50, 20));
    EXPECT_EQ(child.GetOwner(), &parent);
    child.SetOwner(&owner);
    EXPECT_EQ(child.GetOwner(), &owner);
    EXPECT_EQ(child.GetParent(), &parent) << "the parent stays";
    child.SetOwner(nullptr);
    EXPECT_EQ(child.GetOwner(), &parent);
    child.SetOwner(&owner);
    owner.DestroyWindow();
    EXPECT_EQ(child.GetOwner(), &parent) << "a destroyed owner is no owner";
}

// On a real display the toolkit answers an activation request late, and may
// name active a window closed since: its frame is hidden at once but deleted
// later. That answer must not take the activation, and so the focus, from the
// window that has it; the toolkit saying the program lost the activation
// (another program has it) still does.
TEST_F(WindowTest, TheToolkitNamingAHiddenWindowActiveLeavesTheActivationWhereItIs)
{
    CLogWnd top, child;
    ASSERT_TRUE(CreateTop(top, 10, 10, 300, 200));
    ASSERT_TRUE(CreateChild(child, top, 10, 10, 100, 20));
    child.SetFocus();
    Pump();
    QWidget* frame = qel::gui::ClientWidgetOf(top.m_hWnd)->window();
    QApplication::setActiveWindow(frame);
    Pump();
    ASSERT_EQ(::GetActiveWindow(), top.m_hWnd);
    ASSERT_EQ(::GetFocus(), child.m_hWnd);

    QWidget closed(nullptr, Qt::Window);
    ASSERT_FALSE(closed.isVisible());
    QApplication::setActiveWindow(&closed);
    Pump();
    EXPECT_EQ(::GetActiveWindow(), top.m_hWnd);
    EXPECT_EQ(::GetFocus(), child.m_hWnd);

    QApplication::setActiveWindow(frame);
    Pump();
    QApplication::setActiveWindow(nullptr);
    Pump();
    EXPECT_EQ(::GetActiveWindow(), nullptr);
    EXPECT_EQ(::GetFocus(), nullptr);
}

// The toolkit naming active a window that a modal dialog has disabled (a
// late answer to an older request) leaves the activation with the dialog.
TEST_F(WindowTest, TheToolkitNamingADisabledOwnerActiveActivatesItsDialogInstead)
{
    CLogWnd owner, dialog, field;
    ASSERT_TRUE(CreateTop(owner, 10, 10, 300, 200));
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"Dialog", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, owner.GetSafeHwnd(),
                                nullptr));
    ASSERT_TRUE(CreateChild(field, dialog, 10, 10, 100, 20));
    owner.EnableWindow(FALSE);
    dialog.SetActiveWindow();
    field.SetFocus();
    Pump();
    ASSERT_EQ(::GetActiveWindow(), dialog.m_hWnd);
    ASSERT_EQ(::GetWindow(dialog.m_hWnd, GW_OWNER), owner.m_hWnd);
    ASSERT_FALSE(::IsWindowEnabled(owner.m_hWnd));

    QApplication::setActiveWindow(qel::gui::ClientWidgetOf(owner.m_hWnd)->window());
    Pump();
    EXPECT_EQ(::GetActiveWindow(), dialog.m_hWnd);
    EXPECT_EQ(::GetFocus(), field.m_hWnd) << "the dialog keeps the keyboard";
}

// A window over another that the toolkit has taken active (a message box
// whose activation was answered before it closed) hands the activation and
// the keyboard back to its owner when it is hidden or destroyed: the
// toolkit's saying, while the frame goes, that no window is active does not
// leave the program with none.
TEST_F(WindowTest, HidingOrDestroyingTheActiveWindowTheToolkitHasTakenActiveActivatesItsOwner)
{
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        CLogWnd owner, field, box;
        ASSERT_TRUE(CreateTop(owner, 10, 10, 300, 200));
        ASSERT_TRUE(CreateChild(field, owner, 10, 10, 100, 20));
        field.SetFocus();
        ASSERT_TRUE(box.CreateEx(0, nullptr, L"Box", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, owner.GetSafeHwnd(),
                                 nullptr));
        box.SetActiveWindow();
        Pump();
        QApplication::setActiveWindow(qel::gui::ClientWidgetOf(box.m_hWnd)->window());
        Pump();
        ASSERT_EQ(::GetActiveWindow(), box.m_hWnd);

        if (destroy)
            box.DestroyWindow();
        else
            box.ShowWindow(SW_HIDE);
        Pump();
        EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
        EXPECT_EQ(::GetFocus(), field.m_hWnd) << "the owner's field has the keyboard again";
        owner.DestroyWindow();
        Pump();
    }
}

} // namespace

// A dialog centred over its owner comes up whole on the screen: centred
// when it fits, moved in as little as it takes when the owner sits at an
// edge (its caption above the top, its buttons below the bottom, its side
// beyond the right); a top-level window goes where its creator puts it.
TEST_F(WindowTest, ACentredDialogComesUpOnTheScreen)
{
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const qel::gui::res::Dialog centred{{0, L"CENTRED"}, DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                        0, 0, 0, 200, 150, L"centred", {0, nullptr}, nullptr, 8, 400, 0, 0,
                                        L"MS Shell Dlg", nullptr, 0};
    struct Case {
        const char* name;
        int x, y, w, h; // the owner
    };
    const Case cases[] = {
        {"owner at the top", work.left + 100, work.top, 400, 60},
        {"owner at the bottom", work.left + 100, work.bottom - 60, 400, 60},
        {"owner beyond the right edge", work.right - 60, work.top + 200, 400, 400},
        {"owner in the middle", work.left + 100, work.top + 100, 700, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, c.x, c.y,
                                   c.w, c.h, nullptr, nullptr));
        CRect placed;
        owner.GetWindowRect(&placed);
        EXPECT_EQ(placed.TopLeft(), CPoint(c.x, c.y)) << "a window goes where it is put";
        CDialog dialog;
        ASSERT_TRUE(dialog.CreateIndirect(&centred, &owner));
        CRect r;
        dialog.GetWindowRect(&r);
        EXPECT_GE(r.top, work.top) << "the caption is on the screen";
        EXPECT_LE(r.bottom, work.bottom) << "the buttons are on the screen";
        EXPECT_GE(r.left, work.left);
        EXPECT_LE(r.right, work.right);
        const CPoint middle((c.x + c.x + c.w) / 2, (c.y + c.y + c.h) / 2);
        if (c.y > work.top + r.Height() && c.y + c.h < work.bottom - r.Height()) {
            EXPECT_LE(std::abs(r.CenterPoint().y - middle.y), 1) << "centred on the owner when it fits";
        }
        if (c.x + c.w < work.right) {
            EXPECT_LE(std::abs(r.CenterPoint().x - middle.x), 1);
        }
        dialog.DestroyWindow();
        owner.DestroyWindow();
    }
}

namespace {

// A centred dialog that may place or size itself while it initialises.
class CPlacingDialog : public CDialog {
public:
    enum class Init { Nothing, Move, Grow };
    CPlacingDialog(Init init, CPoint to) : m_init(init), m_to(to) {}
    CRect seenInInit;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GetWindowRect(&seenInInit);
        if (m_init == Init::Move)
            SetWindowPos(nullptr, m_to.x, m_to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        else if (m_init == Init::Grow)
            SetWindowPos(nullptr, 0, 0, seenInInit.Width() + 120, seenInInit.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }

private:
    Init m_init;
    CPoint m_to;
};

} // namespace

// The dialog manager centres a dialog before its initialisation runs: a
// dialog that places itself there stays where it put itself, one that does
// not is centred over its owner, and one that sizes itself is centred on its
// new size.
TEST_F(WindowTest, ACentredDialogThatPlacesItselfStaysWhereItPutItself)
{
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const qel::gui::res::Dialog centred{{0, L"CENTRED"}, DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION,
                                        0, 0, 0, 200, 150, L"centred", {0, nullptr}, nullptr, 8, 400, 0, 0,
                                        L"MS Shell Dlg", nullptr, 0};
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, work.left + 100,
                               work.top + 100, 700, 500, nullptr, nullptr));
    CRect ownerRect;
    owner.GetWindowRect(&ownerRect);
    const CPoint corner(work.left + 13, work.top + 17);
    struct Case {
        const char* name;
        CPlacingDialog::Init init;
    };
    const Case cases[] = {
        {"places itself", CPlacingDialog::Init::Move},
        {"leaves its place alone", CPlacingDialog::Init::Nothing},
        {"sizes itself", CPlacingDialog::Init::Grow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlacingDialog dialog(c.init, corner);
        ASSERT_TRUE(dialog.CreateIndirect(&centred, &owner));
        EXPECT_LE(std::abs(dialog.seenInInit.CenterPoint().x - ownerRect.CenterPoint().x), 1)
            << "centred by the time its initialisation runs";
        EXPECT_LE(std::abs(dialog.seenInInit.CenterPoint().y - ownerRect.CenterPoint().y), 1);
        CRect r;
        dialog.GetWindowRect(&r);
        if (c.init == CPlacingDialog::Init::Move) {
            EXPECT_EQ(r.TopLeft(), corner);
        } else {
            EXPECT_LE(std::abs(r.CenterPoint().x - ownerRect.CenterPoint().x), 1);
            EXPECT_LE(std::abs(r.CenterPoint().y - ownerRect.CenterPoint().y), 1);
        }
        dialog.DestroyWindow();
    }
    owner.DestroyWindow();
}
