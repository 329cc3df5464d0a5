// Window relations: parents, owners and children, the z-order of siblings
// and of top-level windows, finding windows (by point, class, title, id) and
// the dialog item helpers.
#include "Platform/Gui/detail/WindowManagerHost.h"

#include <algorithm>

namespace qel::gui::detail {

// The walk starts at rec itself, so a window counts as its own descendant. SetParent relies on
// that to refuse a window as its own parent.
bool IsDescendant(const WindowRecord* rec, const WindowRecord* ancestor)
{
    for (const WindowRecord* p = rec; p != nullptr; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// Does nothing when rec is not in the list, so the placing functions can call it for a new window
// and for one that is being moved.
void RemoveFromList(std::vector<WindowRecord*>& list, WindowRecord* rec)
{
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
}

// Top-level z-order: topmost windows first.
void PlaceTopLevel(WindowRecord* rec, HWND insertAfter)
{
    auto& list = TopLevels();
    // Taken out before any position is looked up, because erasing from the vector would invalidate
    // the iterators found below.
    RemoveFromList(list, rec);
    const bool topmost = (rec->exStyle & WS_EX_TOPMOST) != 0;
    // The border between the two groups: with topmost A, B and then normal C, it points at C. It
    // is list.end() when every window is topmost.
    auto firstNormal = std::find_if(list.begin(), list.end(), [](WindowRecord* r) { return (r->exStyle & WS_EX_TOPMOST) == 0; });
    // Bottom means the bottom of the window's own group, so a topmost window sent there still lies
    // above the normal ones.
    if (insertAfter == HWND_BOTTOM) {
        list.insert(topmost ? firstNormal : list.end(), rec);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
        insertAfter == nullptr) {
        list.insert(topmost ? list.begin() : firstNormal, rec);
    } else {
        WindowRecord* after = Find(insertAfter);
        auto it = after ? std::find(list.begin(), list.end(), after) : list.end();
        // An insertAfter that is unknown or not a top-level window is treated like HWND_TOP: rec
        // goes to the top of its own group.
        if (it == list.end())
            list.insert(topmost ? list.begin() : firstNormal, rec);
        else
            list.insert(it + 1, rec);
    }
    // The window system's stacking follows: raise from the bottom up.
    if (rec->frame && RealDisplay()) {
        auto pos = std::find(list.begin(), list.end(), rec);
        // A window that came out first needs just one raise. For other places the whole visible
        // stack is raised in turn: for A, B, C the order is C, B, A, which leaves A on top.
        if (pos == list.begin())
            RaiseOnDisplay(*rec);
        else if (rec->frame->isVisible()) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->frame && (*it)->frame->isVisible())
                    RaiseOnDisplay(**it);
            }
        }
    }
}

// Reorders rec among its siblings; a window without a parent is left alone. Children have no
// topmost group, so HWND_TOPMOST and HWND_NOTOPMOST both mean the front of the list.
void PlaceChild(WindowRecord* rec, HWND insertAfter)
{
    WindowRecord* parent = rec->parent;
    if (parent == nullptr)
        return;
    auto& list = parent->children;
    RemoveFromList(list, rec);
    if (insertAfter == HWND_BOTTOM)
        list.push_back(rec);
    else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        list.insert(list.begin(), rec);
    else {
        WindowRecord* after = Find(insertAfter);
        auto it = after ? std::find(list.begin(), list.end(), after) : list.end();
        // No sibling with that handle: the window goes to the front rather than dropping out of
        // the list it was just removed from.
        if (it == list.end())
            list.insert(list.begin(), rec);
        else
            list.insert(it + 1, rec);
    }
    // Children stack in the toolkit in the same order: first is topmost.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->frame)
            (*it)->frame->raise();
    }
}

// Climbs while the window is a child with a parent, and gives null only for null. Owners are not
// followed here; GetAncestor does that for GA_ROOTOWNER.
WindowRecord* RootOf(WindowRecord* rec)
{
    while (rec && rec->IsChild() && rec->parent)
        rec = rec->parent;
    return rec;
}

// Counts the parents above the window: 0 without a parent, 2 for a control in a panel in a frame.
int Depth(const WindowRecord& rec)
{
    int depth = 0;
    for (const WindowRecord* p = rec.parent; p; p = p->parent)
        ++depth;
    return depth;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// Unlike IsDescendant, this does not count a window as its own child. The climb ends at the first
// window that is not a child, so ownership plays no part.
BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WindowRecord* parent = Find(hWndParent);
    WindowRecord* rec = Find(hWnd);
    if (parent == nullptr || rec == nullptr)
        return FALSE;
    for (WindowRecord* p = rec; p && p->IsChild(); p = p->parent) {
        if (p->parent == parent)
            return TRUE;
    }
    return FALSE;
}

// --------------------------------------------------------------- relations
HWND GetParent(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (rec->IsChild())
        return rec->parent ? rec->parent->hwnd : nullptr;
    // A popup reports its owner as its parent. A top-level window without WS_POPUP gets null even
    // when it has an owner; GetWindow with GW_OWNER tells that one.
    if ((rec->style & WS_POPUP) && rec->owner)
        return rec->owner->hwnd;
    return nullptr;
}

// Moves a window under a new parent, or makes it top-level when hWndNewParent is null. The old
// parent is returned, and since that can be null for a top-level window, null alone does not prove
// failure.
HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WindowRecord* rec = Find(hWndChild);
    if (rec == nullptr)
        return nullptr;
    WindowRecord* newParent = hWndNewParent ? Find(hWndNewParent) : nullptr;
    if (hWndNewParent && newParent == nullptr)
        return nullptr;
    // A window put below itself or its own descendant would close the parent chain into a ring,
    // and loops such as RootOf and Depth would not end.
    if (newParent && IsDescendant(newParent, rec))
        return nullptr;
    // Read before the change, because GetParent judges by the style and parent that are rewritten
    // below.
    const HWND old = GetParent(hWndChild);
    WindowRecord* oldParent = rec->IsChild() ? rec->parent : nullptr;
    // Keep the window where it is on the screen.
    const RECT screen = WindowRectOnScreen(*rec);
    if (oldParent)
        RemoveFromList(oldParent->children, rec);
    else
        RemoveFromList(TopLevels(), rec);
    // Must be noted before the toolkit's setParent(), which hides the widget; show() at the end
    // brings it back.
    const bool visible = rec->frame && rec->frame->isVisible();
    if (newParent) {
        rec->parent = newParent;
        rec->style |= WS_CHILD;
        rec->style &= ~WS_POPUP;
        newParent->children.insert(newParent->children.begin(), rec);
        // A child's rcWindow is relative to its parent's client area: a window at screen x 300
        // under a client origin of 100 gets left 200.
        const POINT origin = ClientOriginOnScreen(*newParent);
        rec->rcWindow = screen;
        OffsetRect(&rec->rcWindow, -origin.x, -origin.y);
        if (rec->frame) {
            rec->frame->setParent(newParent->client);
            rec->frame->setWindowFlags(Qt::Widget);
        }
    } else {
        rec->parent = nullptr;
        rec->style &= ~WS_CHILD;
        rec->rcWindow = screen;
        PlaceTopLevel(rec, HWND_TOP);
        if (rec->frame) {
            rec->frame->setParent(nullptr);
            rec->frame->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        }
    }
    // Comes after the reparenting, since rcWindow now holds coordinates that are meant for the new
    // parent.
    ApplyGeometry(*rec);
    if (rec->frame && visible)
        rec->frame->show();
    return old;
}

HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return rec->IsChild() && rec->parent ? rec->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
        return RootOf(rec)->hwnd;
    // Climbs parents and owners in turn until a root has no owner. For a button in a dialog owned
    // by the main frame the steps are button, dialog, main frame.
    case GA_ROOTOWNER: {
        WindowRecord* r = RootOf(rec);
        while (r->owner)
            r = RootOf(r->owner);
        return r->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    // The desktop is no member of any sibling list; the one relation it answers is its first
    // child, the frontmost top-level window.
    if (IsDesktop(rec)) {
        if (uCmd == GW_CHILD)
            return TopLevels().empty() ? nullptr : TopLevels().front()->hwnd;
        return nullptr;
    }
    const std::vector<WindowRecord*>& siblings = rec->IsChild() && rec->parent ? rec->parent->children : TopLevels();
    // The search can end at end(), so the next and previous cases check for that before they step.
    // Next is lower in the z-order, previous is higher.
    auto it = std::find(siblings.begin(), siblings.end(), rec);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front()->hwnd;
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back()->hwnd;
    case GW_HWNDNEXT:
        if (it == siblings.end() || it + 1 == siblings.end())
            return nullptr;
        return (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        if (it == siblings.end() || it == siblings.begin())
            return nullptr;
        return (*(it - 1))->hwnd;
    case GW_OWNER: return rec->IsChild() || rec->owner == nullptr ? nullptr : rec->owner->hwnd;
    case GW_CHILD: return rec->children.empty() ? nullptr : rec->children.front()->hwnd;
    // The first owned window in z-order that is visible and enabled wins; null if there is none.
    case GW_ENABLEDPOPUP:
        for (WindowRecord* r : TopLevels()) {
            if (r->owner == rec && (r->style & WS_VISIBLE) && (r->style & WS_DISABLED) == 0)
                return r->hwnd;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    if (hWnd == nullptr)
        return TopLevels().empty() ? nullptr : TopLevels().front()->hwnd;
    return GetWindow(hWnd, GW_CHILD);
}

// The remembered popup is the answer only while it is visible and has an owner; otherwise the
// window stands for itself and its own handle comes back.
HWND GetLastActivePopup(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return nullptr;
    WindowRecord* popup = rec->lastActivePopup;
    if (popup && FindById(popup->id) == popup && (popup->style & WS_VISIBLE) && popup->owner)
        return popup->hwnd;
    return hWnd;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowRecord* rec = Find(hDlg);
    if (rec == nullptr)
        return nullptr;
    // Searches direct children only, front to back, so with a duplicate id the frontmost control
    // is found. Ids are compared as int, which lets a negative id match.
    for (WindowRecord* c : rec->children) {
        if (static_cast<int>(c->ctrlId) == nIDDlgItem)
            return c->hwnd;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowRecord* rec = Find(hWnd);
    return rec && rec->IsChild() ? static_cast<int>(rec->ctrlId) : 0;
}

namespace {
// Visits each child and then that child's own children. The callback may destroy or reorder
// windows, so the handles are copied first and looked up again. A FALSE from the callback unwinds
// through all levels.
BOOL EnumChildrenOf(WindowRecord* rec, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> list;
    for (WindowRecord* c : rec->children)
        list.push_back(c->hwnd);
    for (HWND h : list) {
        WindowRecord* c = Find(h);
        if (c == nullptr)
            continue;
        if (!proc(h, lParam))
            return FALSE;
        // The callback has just run and may have destroyed this window, so the earlier pointer
        // must not be used.
        if ((c = Find(h)) != nullptr && !EnumChildrenOf(c, proc, lParam))
            return FALSE;
    }
    return TRUE;
}

// Finds the frontmost direct child at a point given in rec's client coordinates, the same system
// as the children's rcWindow. CWP_ flags decide which children are passed over.
WindowRecord* ChildAt(WindowRecord* rec, POINT clientPt, UINT flags)
{
    for (WindowRecord* c : rec->children) {
        if ((flags & CWP_SKIPINVISIBLE) && (c->style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        // Right and bottom edges are outside: a child from 10 to 20 is hit at 19 but not at 20.
        if (PtInRect(&c->rcWindow, clientPt)) {
            // The region is relative to the child's own corner. A point in the rectangle but
            // outside the region falls through to the sibling below.
            if (c->hasWindowRgn && !c->windowRgn.contains(QPoint(clientPt.x - c->rcWindow.left, clientPt.y - c->rcWindow.top)))
                continue;
            return c;
        }
    }
    return nullptr;
}
} // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    WindowRecord* rec = Find(hWndParent);
    if (rec == nullptr || lpEnumFunc == nullptr)
        return FALSE;
    // The result is dropped on purpose of the return value: TRUE comes back even when the callback
    // stopped the walk, unlike in EnumWindows.
    EnumChildrenOf(rec, lpEnumFunc, lParam);
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (lpEnumFunc == nullptr)
        return FALSE;
    std::vector<HWND> list;
    for (WindowRecord* r : TopLevels())
        list.push_back(r->hwnd);
    for (HWND h : list) {
        if (Find(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    }
    return TRUE;
}

// The frontmost visible window containing the point decides; windows below it are not tried. From
// there the search goes down one child level at a time.
HWND WindowFromPoint(POINT Point)
{
    for (WindowRecord* top : TopLevels()) {
        if ((top->style & WS_VISIBLE) == 0 || top->minimized)
            continue;
        if (!PtInRect(&top->rcWindow, Point))
            continue;
        if (top->hasWindowRgn && !top->windowRgn.contains(QPoint(Point.x - top->rcWindow.left, Point.y - top->rcWindow.top)))
            continue;
        WindowRecord* rec = top;
        for (;;) {
            const POINT origin = ClientOriginOnScreen(*rec);
            // The client area in screen coordinates: origin (100, 80) and a client of 200 by 150
            // give {100, 80, 300, 230}. A point on the border or caption ends the descent at this
            // window.
            const RECT client{origin.x, origin.y, origin.x + rec->rcClient.right - rec->rcClient.left,
                origin.y + rec->rcClient.bottom - rec->rcClient.top};
            if (!PtInRect(&client, Point))
                break;
            WindowRecord* child = ChildAt(rec, POINT{Point.x - origin.x, Point.y - origin.y}, CWP_SKIPINVISIBLE);
            // As on Windows, a disabled child is not found: the point is its
            // parent's, which so gets the clicks on a disabled control.
            if (child == nullptr || (child->style & WS_DISABLED) != 0)
                break;
            rec = child;
        }
        return rec->hwnd;
    }
    return nullptr;
}

// Looks one level deep. A point outside the client area gives null, a point on no accepted child
// gives the parent itself.
HWND ChildWindowFromPointEx(HWND hWndParent, POINT Point, UINT uFlags)
{
    WindowRecord* rec = Find(hWndParent);
    if (rec == nullptr)
        return nullptr;
    const RECT client{0, 0, rec->rcClient.right - rec->rcClient.left, rec->rcClient.bottom - rec->rcClient.top};
    if (!PtInRect(&client, Point))
        return nullptr;
    WindowRecord* child = ChildAt(rec, Point, uFlags);
    return child ? child->hwnd : hWndParent;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) { return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL); }

HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    WindowClass* cls = lpClassName ? FindClass(lpClassName) : nullptr;
    // A class name that is not registered matches nothing; without this check the null cls below
    // would mean any class.
    if (lpClassName && cls == nullptr)
        return nullptr;
    for (WindowRecord* r : TopLevels()) {
        if (cls && r->wndClass != cls)
            continue;
        if (lpWindowName && r->text != lpWindowName)
            continue;
        return r->hwnd;
    }
    return nullptr;
}

// Gives 0 when the item does not exist, which a caller cannot tell from a message that returned 0.
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SetWindowText(item, lpString) : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == nullptr) {
        // Leaves the caller an empty string instead of an untouched buffer.
        if (lpString && cchMax > 0)
            lpString[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    CString text;
    // The same bits give different text: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
    if (bSigned)
        text.Format(L"%d", static_cast<int>(uValue));
    else
        text.Format(L"%u", uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text);
}

// Accepts blanks, an optional sign, digits and blanks again, nothing else. Since 0 is also a valid
// number, only lpTranslated tells failure from a zero.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    // Set first, so that every early return below already reports failure.
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (item == nullptr)
        return 0;
    const int n = GetWindowTextLength(item);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowText(item, text.data(), n + 1);
    const wchar_t* p = text.c_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        if (*p == L'-' && !bSigned)
            return 0;
        negative = *p == L'-';
        ++p;
    }
    if (*p < L'0' || *p > L'9')
        return 0;
    unsigned long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + static_cast<unsigned>(*p - L'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p != 0)
        return 0;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (bSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    // Negated in 64 bits, where the magnitude 0x80000000 still fits. "-5" comes back as
    // 0xFFFFFFFB, to be cast to int by the caller.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}
