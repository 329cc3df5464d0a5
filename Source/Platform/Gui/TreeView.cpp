// The tree view control ("SysTreeView32"): items in a hierarchy, painted
// through the platform's GDI in the system (skin) colours.
//
// Every item lives in a table keyed by its handle; handles count up and are
// never reused, so a handle kept after its item went finds nothing. The
// control never holds a pointer to an item across a notification: a parent
// may insert, delete or destroy anything while it handles one, so every
// step after a SendNotify looks its state and items up again.
#include "Platform/Core/Time.h"
#include "Platform/Gui/detail/CommonControlHost.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

using ItemId = std::uintptr_t;

// Handles are unique in the process, so that a handle of one tree is not an
// item of another.
ItemId g_nextItem = 1;

constexpr ItemId kRoot = 0;
constexpr int kChildrenAuto = -2;
constexpr int kDefaultIndent = 19;
constexpr int kButtonSize = 9;
constexpr int kLabelMargin = 3;
constexpr int kCheckSlot = 16;
constexpr UINT_PTR kEditTimer = 0x7A31;
constexpr DWORD kSearchPause = 1000;

ItemId ToId(HTREEITEM h) { return reinterpret_cast<ItemId>(h); }
HTREEITEM ToHandle(ItemId id) { return reinterpret_cast<HTREEITEM>(id); }
bool IsRootHandle(HTREEITEM h) { return h == nullptr || h == TVI_ROOT; }

struct Node {
    ItemId parent = kRoot;
    std::vector<ItemId> children;
    CString text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    int cChildren = kChildrenAuto;
    UINT state = 0;
    LPARAM lParam = 0;
    bool dying = false;
    int width = -1; // of the label, measured once (-1: not yet)
};

struct TreeState : ControlState {
    std::unordered_map<ItemId, Node> nodes;
    Node root;
    ItemId selected = 0;
    ItemId dropHilite = 0;
    ItemId hot = 0;
    ItemId insertMark = 0;
    bool insertAfter = true;
    int top = 0;     // first row shown
    int xOffset = 0; // pixels scrolled to the left
    int indent = kDefaultIndent;
    int itemHeight = 0; // 0: from the font and images
    COLORREF bk = CLR_DEFAULT;
    COLORREF text = CLR_DEFAULT;
    COLORREF line = CLR_DEFAULT;
    HIMAGELIST normal = nullptr;
    HIMAGELIST stateImages = nullptr;
    DWORD exStyle = 0;
    HWND tooltips = nullptr;

    HWND edit = nullptr;
    ItemId editItem = 0;
    ItemId editCandidate = 0;

    // The pressed button's item (left or right), where and on what.
    ItemId pressed = 0;
    bool pressedRight = false;
    POINT pressPoint{0, 0};
    UINT pressHit = 0;
    bool pressedWasSelected = false;

    CString search;
    DWORD searchTime = 0;

    HFONT boldFont = nullptr;
    HFONT boldOf = nullptr;

    std::vector<ItemId> rows;
    bool rowsDirty = true;
    // The scroll bars wait for the next look at the layout, so that
    // filling a tree item by item stays linear.
    bool scrollDirty = true;

    ~TreeState() override
    {
        if (boldFont)
            DeleteObject(boldFont);
    }

    Node* Get(ItemId id)
    {
        if (id == kRoot)
            return &root;
        const auto it = nodes.find(id);
        return it == nodes.end() ? nullptr : &it->second;
    }
    // An item (never the root) by its handle.
    Node* Item(HTREEITEM h)
    {
        if (IsRootHandle(h) || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT)
            return nullptr;
        const auto it = nodes.find(ToId(h));
        return it == nodes.end() ? nullptr : &it->second;
    }
    const std::vector<ItemId>& Rows()
    {
        if (rowsDirty) {
            rows.clear();
            AddRows(root);
            rowsDirty = false;
        }
        return rows;
    }
    int RowOf(ItemId id)
    {
        const auto& r = Rows();
        const auto it = std::find(r.begin(), r.end(), id);
        return it == r.end() ? -1 : static_cast<int>(it - r.begin());
    }
    int Level(ItemId id)
    {
        int level = 0;
        for (Node* n = Get(id); n && n != &root && n->parent != kRoot; n = Get(n->parent))
            ++level;
        return level;
    }
    bool IsAncestor(ItemId ancestor, ItemId id)
    {
        for (Node* n = Get(id); n && id != kRoot; n = Get(id)) {
            id = n->parent;
            if (id == ancestor)
                return true;
        }
        return false;
    }
    // Shown: every ancestor expanded.
    bool IsShown(ItemId id)
    {
        Node* n = Get(id);
        while (n && n->parent != kRoot) {
            Node* p = Get(n->parent);
            if (p == nullptr || (p->state & TVIS_EXPANDED) == 0)
                return false;
            n = p;
        }
        return n != nullptr;
    }

private:
    void AddRows(const Node& n)
    {
        for (ItemId c : n.children) {
            rows.push_back(c);
            const Node& child = nodes.at(c);
            if (child.state & TVIS_EXPANDED)
                AddRows(child);
        }
    }
};

TreeState* State(HWND hwnd) { return StateOf<TreeState>(hwnd); }

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

UINT StateImageIndex(UINT state) { return (state & TVIS_STATEIMAGEMASK) >> 12; }

// ----------------------------------------------------------- notifications
void FillItem(TreeState& s, TVITEM& item, ItemId id)
{
    item = TVITEM{};
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = ToHandle(id);
    item.stateMask = 0xFFFF;
    if (Node* n = id ? s.Get(id) : nullptr) {
        item.state = n->state;
        item.lParam = n->lParam;
    }
}

LRESULT NotifyTree(HWND hwnd, TreeState& s, UINT code, UINT action, ItemId oldItem, ItemId newItem, POINT pt = {})
{
    NMTREEVIEW nm{};
    nm.action = action;
    FillItem(s, nm.itemOld, oldItem);
    FillItem(s, nm.itemNew, newItem);
    nm.ptDrag = pt;
    return SendNotify(hwnd, code, &nm.hdr);
}

// Asks the parent for what an item left to it (LPSTR_TEXTCALLBACK,
// I_IMAGECALLBACK, I_CHILDRENCALLBACK); what it answers with TVIF_DI_SETITEM
// the item keeps.
NMTVDISPINFO AskDispInfo(HWND hwnd, TreeState& s, ItemId id, UINT mask, TCHAR* buffer, int cch)
{
    NMTVDISPINFO di{};
    Node* n = s.Get(id);
    di.item.mask = mask;
    di.item.hItem = ToHandle(id);
    di.item.state = n->state;
    di.item.lParam = n->lParam;
    di.item.pszText = buffer;
    di.item.cchTextMax = cch;
    if (buffer && cch > 0)
        buffer[0] = 0;
    SendNotify(hwnd, TVN_GETDISPINFO, &di.hdr);
    TreeState* again = State(hwnd);
    if (again && (di.item.mask & TVIF_DI_SETITEM)) {
        if (Node* keep = again->Get(id)) {
            if ((mask & TVIF_TEXT) && di.item.pszText && !IsCallbackText(di.item.pszText)) {
                keep->text = di.item.pszText;
                keep->textCallback = false;
                keep->width = -1;
            }
            if (mask & TVIF_IMAGE)
                keep->image = di.item.iImage;
            if (mask & TVIF_SELECTEDIMAGE)
                keep->selectedImage = di.item.iSelectedImage;
            if (mask & TVIF_CHILDREN)
                keep->cChildren = di.item.cChildren;
        }
    }
    return di;
}

CString TextOf(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return CString();
    if (!n->textCallback)
        return n->text;
    TCHAR buffer[264] = {};
    const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, TVIF_TEXT, buffer, 260);
    return di.item.pszText && !IsCallbackText(di.item.pszText) ? CString(di.item.pszText) : CString();
}

int ImageOf(HWND hwnd, TreeState& s, ItemId id, bool selected)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return -1;
    const int image = selected ? n->selectedImage : n->image;
    if (image != I_IMAGECALLBACK)
        return image;
    const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, nullptr, 0);
    return selected ? di.item.iSelectedImage : di.item.iImage;
}

bool HasChildren(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return false;
    if (!n->children.empty())
        return true;
    if (n->cChildren == I_CHILDRENCALLBACK) {
        const NMTVDISPINFO di = AskDispInfo(hwnd, s, id, TVIF_CHILDREN, nullptr, 0);
        return di.item.cChildren != 0;
    }
    return n->cChildren > 0;
}

// ------------------------------------------------------------- geometry
HFONT BoldFont(HWND hwnd, TreeState& s)
{
    const HFONT base = ControlFont(hwnd);
    if (s.boldFont && s.boldOf == base)
        return s.boldFont;
    if (s.boldFont)
        DeleteObject(s.boldFont);
    LOGFONT lf{};
    GetObject(base, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    s.boldFont = CreateFontIndirect(&lf);
    s.boldOf = base;
    return s.boldFont ? s.boldFont : base;
}

bool HasStateSlot(HWND hwnd, const TreeState& s) { return s.stateImages || (Style(hwnd) & TVS_CHECKBOXES); }

int ItemHeight(HWND hwnd, const TreeState& s)
{
    if (s.itemHeight > 0)
        return s.itemHeight;
    int h = FontCellSize(ControlFont(hwnd)).cy + 3;
    h = std::max<int>(h, ImageSize(s.normal).cy + 1);
    h = std::max<int>(h, ImageSize(s.stateImages).cy + 1);
    if (Style(hwnd) & TVS_CHECKBOXES)
        h = std::max(h, kCheckBoxSize + 3);
    if ((Style(hwnd) & TVS_NONEVENHEIGHT) == 0 && (h & 1))
        ++h;
    return h;
}

RECT Client(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

int PageRows(HWND hwnd, const TreeState& s)
{
    const RECT rc = Client(hwnd);
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / ItemHeight(hwnd, s));
}

// Where the parts of a shown item lie on its row.
struct ItemLayout {
    RECT row{};
    int slotLeft = 0;   // the button / line slot left of the item (slotLeft == base: none)
    int base = 0;       // the item's own left edge
    int stateLeft = 0;  // state image (check box)
    int imageLeft = 0;
    RECT label{};
    bool hasSlot = false;
    bool hasButton = false;
};

bool RootSlot(HWND hwnd)
{
    const DWORD style = Style(hwnd);
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
}

int LabelWidth(HWND hwnd, TreeState& s, ItemId id, HDC hdc)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return 0;
    if (!n->textCallback && n->width >= 0)
        return n->width;
    const bool bold = (n->state & TVIS_BOLD) != 0;
    const CString text = TextOf(hwnd, s, id);
    if (State(hwnd) != &s)
        return 0;
    HDC measure = hdc ? hdc : CreateCompatibleDC(nullptr);
    const HFONT old = SelectObject(measure, bold ? BoldFont(hwnd, s) : ControlFont(hwnd));
    const int width = TextWidth(measure, text) + 2 * kLabelMargin;
    SelectObject(measure, old);
    if (hdc == nullptr)
        DeleteDC(measure);
    if (State(hwnd) == &s)
        if (Node* again = s.Get(id); again && !again->textCallback)
            again->width = width;
    return width;
}

ItemLayout LayoutOf(HWND hwnd, TreeState& s, ItemId id, int row, HDC hdc = nullptr)
{
    ItemLayout l;
    const RECT client = Client(hwnd);
    const int h = ItemHeight(hwnd, s);
    l.row = RECT{client.left, (row - s.top) * h, client.right, (row - s.top + 1) * h};
    const int level = s.Level(id);
    const bool rootSlot = RootSlot(hwnd);
    l.hasSlot = level > 0 || rootSlot;
    l.base = -s.xOffset + (level + (rootSlot ? 1 : 0)) * s.indent;
    l.slotLeft = l.hasSlot ? l.base - s.indent : l.base;
    l.hasButton = l.hasSlot && (Style(hwnd) & TVS_HASBUTTONS) && HasChildren(hwnd, s, id);
    int x = l.base;
    l.stateLeft = x;
    if (HasStateSlot(hwnd, s))
        x += s.stateImages ? ImageSize(s.stateImages).cx : kCheckSlot;
    l.imageLeft = x;
    if (s.normal)
        x += ImageSize(s.normal).cx + 2;
    l.label = RECT{x, l.row.top, x + LabelWidth(hwnd, s, id, hdc), l.row.bottom};
    return l;
}

RECT ButtonRect(const ItemLayout& l, int indent)
{
    const int cx = l.slotLeft + indent / 2;
    const int cy = (l.row.top + l.row.bottom) / 2;
    return RECT{cx - kButtonSize / 2, cy - kButtonSize / 2, cx - kButtonSize / 2 + kButtonSize,
        cy - kButtonSize / 2 + kButtonSize};
}

UINT HitTest(HWND hwnd, TreeState& s, POINT pt, ItemId* itemOut)
{
    *itemOut = 0;
    const RECT client = Client(hwnd);
    UINT flags = 0;
    if (pt.y < client.top)
        flags |= TVHT_ABOVE;
    else if (pt.y >= client.bottom)
        flags |= TVHT_BELOW;
    if (pt.x < client.left)
        flags |= TVHT_TOLEFT;
    else if (pt.x >= client.right)
        flags |= TVHT_TORIGHT;
    if (flags)
        return flags;
    const int row = s.top + pt.y / ItemHeight(hwnd, s);
    const auto rows = s.Rows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return TVHT_NOWHERE;
    const ItemId id = rows[static_cast<std::size_t>(row)];
    if (State(hwnd) != &s || s.Get(id) == nullptr)
        return TVHT_NOWHERE;
    const ItemLayout l = LayoutOf(hwnd, s, id, row);
    *itemOut = id;
    if (pt.x < l.base) {
        if (l.hasButton) {
            const RECT b = ButtonRect(l, s.indent);
            if (pt.x >= l.slotLeft && pt.x < l.slotLeft + s.indent && pt.x >= b.left - 2 && pt.x < b.right + 2)
                return TVHT_ONITEMBUTTON;
        }
        return TVHT_ONITEMINDENT;
    }
    if (pt.x < l.imageLeft)
        return TVHT_ONITEMSTATEICON;
    if (pt.x < l.label.left)
        return TVHT_ONITEMICON;
    if (pt.x < l.label.right)
        return TVHT_ONITEMLABEL;
    return TVHT_ONITEMRIGHT;
}

// --------------------------------------------------------------- scrolling
int ContentWidth(HWND hwnd, TreeState& s)
{
    int width = 0;
    const auto rows = s.Rows();
    HDC hdc = CreateCompatibleDC(nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (State(hwnd) != &s || s.Get(rows[r]) == nullptr)
            break;
        const ItemLayout l = LayoutOf(hwnd, s, rows[r], static_cast<int>(r), hdc);
        width = std::max<int>(width, l.label.right + s.xOffset);
    }
    DeleteDC(hdc);
    return width;
}

void UpdateScroll(HWND hwnd, TreeState& s)
{
    const DWORD style = Style(hwnd);
    const int count = static_cast<int>(s.Rows().size());
    const int page = PageRows(hwnd, s);
    s.top = std::clamp(s.top, 0, std::max(0, count - page));
    if (style & TVS_NOSCROLL) {
        s.xOffset = 0;
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, count - 1);
    si.nPage = static_cast<UINT>(page);
    si.nPos = s.top;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    TreeState* again = State(hwnd);
    if (again != &s)
        return;
    if (style & TVS_NOHSCROLL) {
        s.xOffset = 0;
        return;
    }
    const RECT client = Client(hwnd);
    const int width = ContentWidth(hwnd, s);
    if (State(hwnd) != &s)
        return;
    const int clientWidth = static_cast<int>(client.right - client.left);
    s.xOffset = std::clamp(s.xOffset, 0, std::max(0, width - clientWidth));
    si.nMax = std::max(0, width - 1);
    si.nPage = static_cast<UINT>(std::max(1, clientWidth));
    si.nPos = s.xOffset;
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

// After a change of the items or of what shows: layout, bars, repaint.
void Changed(HWND hwnd, TreeState& s)
{
    s.rowsDirty = true;
    s.scrollDirty = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Brings the scroll bars and the first row shown up to date.
void Refresh(HWND hwnd, TreeState& s)
{
    if (!s.scrollDirty)
        return;
    s.scrollDirty = false;
    UpdateScroll(hwnd, s);
}

void ScrollTo(HWND hwnd, TreeState& s, int top)
{
    Refresh(hwnd, s);
    const int count = static_cast<int>(s.Rows().size());
    top = std::clamp(top, 0, std::max(0, count - PageRows(hwnd, s)));
    if (top == s.top)
        return;
    s.top = top;
    if ((Style(hwnd) & TVS_NOSCROLL) == 0)
        SetScrollPos(hwnd, SB_VERT, top, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollRowIntoView(HWND hwnd, TreeState& s, int row)
{
    if (row < 0)
        return;
    const int page = PageRows(hwnd, s);
    if (row < s.top)
        ScrollTo(hwnd, s, row);
    else if (row >= s.top + page)
        ScrollTo(hwnd, s, row - page + 1);
}

void OnScroll(HWND hwnd, TreeState& s, int bar, WPARAM wParam)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(hwnd, bar, &si);
    if (bar == SB_VERT) {
        const int page = PageRows(hwnd, s);
        int top = s.top;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = static_cast<int>(s.Rows().size()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos; break;
        default: return;
        }
        ScrollTo(hwnd, s, top);
        return;
    }
    const RECT client = Client(hwnd);
    int x = s.xOffset;
    const int step = std::max(1, s.indent);
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: x -= step; break;
    case SB_LINERIGHT: x += step; break;
    case SB_PAGELEFT: x -= client.right - client.left; break;
    case SB_PAGERIGHT: x += client.right - client.left; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    default: return;
    }
    x = std::clamp(x, 0, std::max(0, si.nMax - static_cast<int>(si.nPage) + 1));
    if (x != s.xOffset) {
        s.xOffset = x;
        SetScrollPos(hwnd, SB_HORZ, x, TRUE);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// --------------------------------------------------------------- changes
bool Expand(HWND hwnd, ItemId id, UINT code, bool byUser);

// Opens the closed ancestors of an item, outermost first, each as
// TVM_EXPAND does. The notifications may change or destroy the tree: the
// caller looks its state up again.
void OpenAncestors(HWND hwnd, TreeState& s, ItemId id)
{
    std::vector<ItemId> closed;
    for (Node* n = s.Get(id); n && n->parent != kRoot; n = s.Get(n->parent))
        if (Node* p = s.Get(n->parent); p && (p->state & TVIS_EXPANDED) == 0)
            closed.push_back(n->parent);
    for (auto it = closed.rbegin(); it != closed.rend(); ++it)
        Expand(hwnd, *it, TVE_EXPAND, false);
}

// Moves the caret (the selection); false when the parent refused or the
// item is gone.
bool SelectCaret(HWND hwnd, ItemId id, UINT action)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || (id != 0 && s->Get(id) == nullptr))
        return false;
    if (id == s->selected) {
        if (id)
            ScrollRowIntoView(hwnd, *s, s->RowOf(id));
        return true;
    }
    const ItemId old = s->selected;
    if (NotifyTree(hwnd, *s, TVN_SELCHANGING, action, old, id))
        return false;
    if ((s = State(hwnd)) == nullptr || (id != 0 && s->Get(id) == nullptr))
        return false;
    const ItemId now = s->selected;
    if (Node* n = now ? s->Get(now) : nullptr)
        n->state &= ~TVIS_SELECTED;
    s->selected = id;
    if (Node* n = id ? s->Get(id) : nullptr)
        n->state |= TVIS_SELECTED;
    if (id) {
        // The new caret is shown: its ancestors open.
        OpenAncestors(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return true;
        s->rowsDirty = true;
        ScrollRowIntoView(hwnd, *s, s->RowOf(id));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyTree(hwnd, *s, TVN_SELCHANGED, action, old, id);
    return true;
}

bool DeleteSubtree(HWND hwnd, ItemId id, bool reselect);

bool Expand(HWND hwnd, ItemId id, UINT code, bool byUser)
{
    TreeState* s = State(hwnd);
    Node* n = s ? s->Item(ToHandle(id)) : nullptr;
    if (n == nullptr)
        return false;
    UINT action = code & TVE_TOGGLE;
    const bool expanded = (n->state & TVIS_EXPANDED) != 0;
    if (action == TVE_TOGGLE)
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == 0)
        return false;
    if (action == TVE_EXPAND) {
        if (expanded)
            return true;
        if (!HasChildren(hwnd, *s, id))
            return false;
    } else if (!expanded && (code & TVE_COLLAPSERESET) == 0) {
        return true;
    }
    if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
        return false;
    // A program's expansion tells the parent only until the item has been
    // expanded once; the user's always does.
    const bool notify = byUser || (n->state & TVIS_EXPANDEDONCE) == 0;
    if (notify) {
        if (NotifyTree(hwnd, *s, TVN_ITEMEXPANDING, action, 0, id))
            return false;
        if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
            return false;
    }
    if (action == TVE_EXPAND) {
        n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        n->state &= ~TVIS_EXPANDED;
        if (s->selected && s->IsAncestor(id, s->selected)) {
            s->rowsDirty = true;
            SelectCaret(hwnd, id, TVC_UNKNOWN);
            if ((s = State(hwnd)) == nullptr || (n = s->Get(id)) == nullptr)
                return true;
        }
        if (code & TVE_COLLAPSERESET) {
            n->state &= ~TVIS_EXPANDEDONCE;
            const std::vector<ItemId> children = n->children;
            for (ItemId c : children)
                DeleteSubtree(hwnd, c, false);
            if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
                return true;
        }
    }
    Changed(hwnd, *s);
    if (notify)
        NotifyTree(hwnd, *s, TVN_ITEMEXPANDED, action, 0, id);
    return true;
}

void CollectPostOrder(TreeState& s, ItemId id, std::vector<ItemId>& out)
{
    Node* n = s.Get(id);
    if (n == nullptr)
        return;
    for (ItemId c : n->children)
        CollectPostOrder(s, c, out);
    out.push_back(id);
}

void EndEdit(HWND hwnd, ItemId id, HWND edit, bool cancelled);

// Deletes an item and its descendants, children before their parent, each
// after its TVN_DELETEITEM. reselect: a deleted caret moves to the next
// sibling, else the previous one, else the parent.
bool DeleteSubtree(HWND hwnd, ItemId id, bool reselect)
{
    TreeState* s = State(hwnd);
    Node* n = s ? s->Item(ToHandle(id)) : nullptr;
    if (n == nullptr || n->dying)
        return false;
    ItemId successor = 0;
    {
        Node* parent = s->Get(n->parent);
        const auto& siblings = parent->children;
        const auto it = std::find(siblings.begin(), siblings.end(), id);
        if (it != siblings.end() && it + 1 != siblings.end())
            successor = *(it + 1);
        else if (it != siblings.begin() && it != siblings.end())
            successor = *(it - 1);
        else
            successor = n->parent;
    }
    std::vector<ItemId> doomed;
    CollectPostOrder(*s, id, doomed);
    for (ItemId d : doomed)
        s->Get(d)->dying = true;
    const bool caretInside = s->selected == id || (s->selected && s->IsAncestor(id, s->selected));
    for (ItemId d : doomed) {
        if ((s = State(hwnd)) == nullptr)
            return true;
        if (s->Get(d) == nullptr)
            continue;
        if (s->editItem == d && s->edit) {
            const HWND edit = s->edit;
            s->edit = nullptr;
            s->editItem = 0;
            DestroyInPlaceEdit(edit);
            if ((s = State(hwnd)) == nullptr)
                return true;
        }
        NotifyTree(hwnd, *s, TVN_DELETEITEM, 0, d, 0);
        if ((s = State(hwnd)) == nullptr)
            return true;
        Node* gone = s->Get(d);
        if (gone == nullptr)
            continue;
        // Children a handler added under a dying item go with it.
        const std::vector<ItemId> late = gone->children;
        for (ItemId c : late) {
            std::vector<ItemId> more;
            CollectPostOrder(*s, c, more);
            for (ItemId m : more)
                s->nodes.erase(m);
        }
        if (Node* parent = s->Get(gone->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), d), siblings.end());
        }
        if (s->selected == d)
            s->selected = 0;
        for (ItemId* ref : {&s->dropHilite, &s->hot, &s->insertMark, &s->pressed, &s->editCandidate})
            if (*ref == d)
                *ref = 0;
        s->nodes.erase(d);
    }
    if ((s = State(hwnd)) == nullptr)
        return true;
    Changed(hwnd, *s);
    if (reselect && caretInside && s->selected == 0 && successor != 0 && s->Get(successor))
        SelectCaret(hwnd, successor, TVC_UNKNOWN);
    return true;
}

void DeleteAll(HWND hwnd)
{
    TreeState* s = State(hwnd);
    if (s == nullptr)
        return;
    const std::vector<ItemId> roots = s->root.children;
    for (ItemId r : roots)
        DeleteSubtree(hwnd, r, false);
    if ((s = State(hwnd)) == nullptr)
        return;
    s->selected = 0;
    s->top = 0;
    s->xOffset = 0;
    Changed(hwnd, *s);
}

void ApplyItem(Node& n, const TVITEM& item)
{
    if (item.mask & (TVIF_TEXT | TVIF_STATE))
        n.width = -1;
    if (item.mask & TVIF_TEXT)
        StoreItemText(n, item.pszText);
    if (item.mask & TVIF_IMAGE)
        n.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        n.selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN)
        n.cChildren = item.cChildren;
    if (item.mask & TVIF_PARAM)
        n.lParam = item.lParam;
    // TVIS_SELECTED set here only shows the item selected; the caret moves
    // by TVM_SELECTITEM alone.
    if (item.mask & TVIF_STATE)
        n.state = (n.state & ~item.stateMask) | (item.state & item.stateMask);
}

ItemId Insert(HWND hwnd, TreeState& s, const TVINSERTSTRUCT& is)
{
    const ItemId parentId = IsRootHandle(is.hParent) ? kRoot : ToId(is.hParent);
    Node* parent = s.Get(parentId);
    if (parent == nullptr || parent->dying)
        return 0;
    Node n;
    n.parent = parentId;
    ApplyItem(n, is.item);
    const bool stateImageGiven = (is.item.mask & TVIF_STATE) && (is.item.stateMask & TVIS_STATEIMAGEMASK);
    if ((Style(hwnd) & TVS_CHECKBOXES) && !stateImageGiven)
        n.state = (n.state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(1);
    auto& siblings = parent->children;
    std::size_t at = siblings.size();
    if (is.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (is.hInsertAfter == TVI_SORT) {
        // After the last sibling whose text does not sort after the new one.
        at = 0;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            const Node& sib = s.nodes.at(siblings[i]);
            if (sib.text.CompareNoCase(n.text) <= 0)
                at = i + 1;
            else
                break;
        }
    } else if (!IsRootHandle(is.hInsertAfter) && is.hInsertAfter != TVI_LAST) {
        const auto it = std::find(siblings.begin(), siblings.end(), ToId(is.hInsertAfter));
        if (it != siblings.end())
            at = static_cast<std::size_t>(it - siblings.begin()) + 1;
    }
    const ItemId id = g_nextItem++;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), id);
    s.nodes.emplace(id, std::move(n));
    Changed(hwnd, s);
    return id;
}

// Sorts the children of id (and theirs, when recursive) by compare(a, b).
template <typename Compare> bool SortChildren(HWND hwnd, ItemId id, bool recurse, Compare compare)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || s->Get(id) == nullptr)
        return false;
    std::vector<ItemId> children = s->Get(id)->children;
    RobustSort(children, compare);
    // The comparison may have run the parent's code; take only what is still there.
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return false;
    Node* n = s->Get(id);
    std::vector<ItemId> now;
    for (ItemId c : children)
        if (std::find(n->children.begin(), n->children.end(), c) != n->children.end())
            now.push_back(c);
    for (ItemId c : n->children)
        if (std::find(now.begin(), now.end(), c) == now.end())
            now.push_back(c);
    n->children = std::move(now);
    if (recurse) {
        const std::vector<ItemId> sorted = n->children;
        for (ItemId c : sorted)
            SortChildren(hwnd, c, true, compare);
        if ((s = State(hwnd)) == nullptr)
            return true;
    }
    Changed(hwnd, *s);
    return true;
}

// --------------------------------------------------------------- painting
COLORREF Resolve(COLORREF c, int sysColor) { return c == CLR_DEFAULT || c == CLR_NONE ? GetSysColor(sysColor) : c; }

void DottedH(HDC hdc, int x1, int x2, int y, COLORREF c)
{
    for (int x = x1; x < x2; ++x)
        if (((x + y) & 1) == 0)
            SetPixel(hdc, x, y, c);
}

void DottedV(HDC hdc, int x, int y1, int y2, COLORREF c)
{
    for (int y = y1; y < y2; ++y)
        if (((x + y) & 1) == 0)
            SetPixel(hdc, x, y, c);
}

void DrawLines(HWND hwnd, TreeState& s, HDC hdc, ItemId id, const ItemLayout& l, COLORREF color)
{
    if (!l.hasSlot)
        return;
    Node* n = s.Get(id);
    const int midY = (l.row.top + l.row.bottom) / 2;
    const int slotX = l.slotLeft + s.indent / 2;
    const auto& siblings = s.Get(n->parent)->children;
    const bool last = !siblings.empty() && siblings.back() == id;
    const bool firstRoot = n->parent == kRoot && !siblings.empty() && siblings.front() == id;
    DottedV(hdc, slotX, firstRoot ? midY : l.row.top, last ? midY + 1 : l.row.bottom, color);
    DottedH(hdc, slotX, l.base, midY, color);
    // The ancestors' lines that pass this row.
    int x = slotX;
    for (ItemId aid = n->parent; aid != kRoot;) {
        Node* a = s.Get(aid);
        if (a == nullptr)
            break;
        x -= s.indent;
        const auto& aSiblings = s.Get(a->parent)->children;
        const bool aLast = !aSiblings.empty() && aSiblings.back() == aid;
        const bool aHasSlot = a->parent != kRoot || RootSlot(hwnd);
        if (!aLast && aHasSlot)
            DottedV(hdc, x, l.row.top, l.row.bottom, color);
        aid = a->parent;
    }
}

void DrawButton(HDC hdc, const RECT& b, bool expanded, COLORREF bk, COLORREF frame, COLORREF ink)
{
    FillSolid(hdc, b, bk);
    FrameSolid(hdc, b, frame);
    const int cx = (b.left + b.right) / 2;
    const int cy = (b.top + b.bottom) / 2;
    DrawHLine(hdc, b.left + 2, b.right - 2, cy, ink);
    if (!expanded)
        DrawVLine(hdc, cx, b.top + 2, b.bottom - 2, ink);
}

void PaintItem(HWND hwnd, TreeState& s, HDC hdc, ItemId id, int row, const RECT& client, LRESULT pre,
    COLORREF bk, COLORREF textColor, COLORREF lineColor, bool focused)
{
    Node* n = s.Get(id);
    const DWORD style = Style(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool isCaret = s.selected == id;
    const bool marked = isCaret || (n->state & TVIS_SELECTED);
    const bool hilite = s.dropHilite == id || (s.dropHilite == 0 && marked && (focused || (style & TVS_SHOWSELALWAYS)));
    const bool bold = (n->state & TVIS_BOLD) != 0;
    HFONT font = bold ? BoldFont(hwnd, s) : ControlFont(hwnd);
    const HFONT oldFont = SelectObject(hdc, font);
    ItemLayout l = LayoutOf(hwnd, s, id, row, hdc);
    if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
        SelectObject(hdc, oldFont);
        return;
    }
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = l.row;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(id);
    cd.nmcd.uItemState = (marked ? CDIS_SELECTED : 0) | (isCaret && focused ? CDIS_FOCUS : 0)
        | (s.hot == id ? CDIS_HOT : 0) | (enabled ? 0 : CDIS_DISABLED);
    cd.nmcd.lItemlParam = n->lParam;
    cd.iLevel = s.Level(id);
    if (hilite) {
        const bool active = focused || s.dropHilite == id;
        cd.clrText = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
        cd.clrTextBk = GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    } else {
        cd.clrText = enabled ? textColor : GetSysColor(COLOR_GRAYTEXT);
        cd.clrTextBk = bk;
    }
    LRESULT answer = CDRF_DODEFAULT;
    if (pre & CDRF_NOTIFYITEMDRAW) {
        answer = SendCustomDraw(hwnd, cd, CDDS_ITEMPREPAINT);
        if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
            SelectObject(hdc, oldFont);
            return;
        }
        if (answer & CDRF_NEWFONT) {
            // The parent chose a font in the DC: the label is as wide as it says.
            const CString text = TextOf(hwnd, s, id);
            if (State(hwnd) != &s || s.Get(id) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            l.label.right = l.label.left + TextWidth(hdc, text) + 2 * kLabelMargin;
        }
    }
    if ((answer & CDRF_SKIPDEFAULT) == 0) {
        FillSolid(hdc, l.row, bk);
        if (style & TVS_HASLINES)
            DrawLines(hwnd, s, hdc, id, l, lineColor);
        if (l.hasButton) {
            const RECT b = ButtonRect(l, s.indent);
            DrawButton(hdc, b, (n->state & TVIS_EXPANDED) != 0, bk, GetSysColor(COLOR_BTNSHADOW), textColor);
        }
        const int midY = (l.row.top + l.row.bottom) / 2;
        const UINT stateIndex = StateImageIndex(n->state);
        if (s.stateImages) {
            if (stateIndex > 0)
                ImageList_Draw(s.stateImages, static_cast<int>(stateIndex), hdc, l.stateLeft,
                    midY - ImageSize(s.stateImages).cy / 2, ILD_TRANSPARENT);
        } else if ((style & TVS_CHECKBOXES) && stateIndex > 0) {
            DrawCheckBox(hdc, l.stateLeft + 1, midY - kCheckBoxSize / 2, stateIndex == 2, enabled);
        }
        if (s.normal) {
            const int image = ImageOf(hwnd, s, id, isCaret);
            if (State(hwnd) != &s || (n = s.Get(id)) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            if (image >= 0)
                ImageList_Draw(s.normal, image, hdc, l.imageLeft, midY - ImageSize(s.normal).cy / 2,
                    ILD_TRANSPARENT | (hilite && focused ? ILD_SELECTED : 0));
        }
        RECT fill = l.label;
        if ((style & TVS_FULLROWSELECT) && !(style & TVS_HASLINES))
            fill.right = std::max(fill.right, client.right);
        if (s.editItem != id || s.edit == nullptr) {
            FillSolid(hdc, fill, cd.clrTextBk == CLR_NONE ? bk : cd.clrTextBk);
            const CString text = TextOf(hwnd, s, id);
            if (State(hwnd) != &s || s.Get(id) == nullptr) {
                SelectObject(hdc, oldFont);
                return;
            }
            RECT textRc{l.label.left + kLabelMargin, l.label.top, l.label.right, l.label.bottom};
            DrawTextIn(hdc, text, textRc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT, cd.clrText, CLR_NONE);
            if (isCaret && focused && s.dropHilite == 0)
                DrawFocusRect(hdc, &fill);
        }
        if (s.insertMark == id) {
            const int y = s.insertAfter ? l.row.bottom - 1 : l.row.top;
            FillSolid(hdc, RECT{l.base, y - 1, client.right, y + 1}, textColor);
        }
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.rc = l.row;
        SendCustomDraw(hwnd, cd, CDDS_ITEMPOSTPAINT);
    }
    SelectObject(hdc, oldFont);
}

void Paint(HWND hwnd, TreeState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const RECT client = Client(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const COLORREF bk = Resolve(s.bk, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const COLORREF textColor = Resolve(s.text, COLOR_WINDOWTEXT);
    const COLORREF lineColor = Resolve(s.line, COLOR_GRAYTEXT);
    const bool focused = GetFocus() == hwnd || (s.edit && GetFocus() == s.edit);
    const HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(ControlFont(hwnd)));
    SetBkMode(hdc, TRANSPARENT);
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    const LRESULT pre = SendCustomDraw(hwnd, cd, CDDS_PREPAINT);
    if (State(hwnd) != &s) {
        EndPaint(hwnd, &ps);
        return;
    }
    if ((pre & CDRF_SKIPDEFAULT) == 0) {
        FillSolid(hdc, client, bk);
        const int h = ItemHeight(hwnd, s);
        const std::vector<ItemId> rows = s.Rows();
        const int last = std::min<int>(static_cast<int>(rows.size()), s.top + (client.bottom - client.top) / h + 2);
        for (int row = s.top; row < last; ++row) {
            if (State(hwnd) != &s)
                break;
            const ItemId id = rows[static_cast<std::size_t>(row)];
            if (s.Get(id) == nullptr)
                continue;
            const RECT rowRect{client.left, (row - s.top) * h, client.right, (row - s.top + 1) * h};
            RECT visible;
            if (!IntersectRect(&visible, &rowRect, &ps.rcPaint))
                continue;
            PaintItem(hwnd, s, hdc, id, row, client, pre, bk, textColor, lineColor, focused);
        }
    }
    if (State(hwnd) == &s && (pre & CDRF_NOTIFYPOSTPAINT)) {
        cd.nmcd.rc = client;
        SendCustomDraw(hwnd, cd, CDDS_POSTPAINT);
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// ----------------------------------------------------------- label editing
HWND BeginEdit(HWND hwnd, ItemId id)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || s->Get(id) == nullptr || id == kRoot)
        return nullptr;
    if (s->edit) {
        EndInPlaceEdit(s->edit, false);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return nullptr;
    }
    CString text = TextOf(hwnd, *s, id);
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    std::vector<TCHAR> buffer(static_cast<std::size_t>(text.GetLength()) + 1, 0);
    std::copy(text.GetString(), text.GetString() + text.GetLength(), buffer.begin());
    NMTVDISPINFO di{};
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    di.item.hItem = ToHandle(id);
    di.item.state = s->Get(id)->state;
    di.item.lParam = s->Get(id)->lParam;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = static_cast<int>(buffer.size());
    if (SendNotify(hwnd, TVN_BEGINLABELEDIT, &di.hdr))
        return nullptr;
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    ScrollRowIntoView(hwnd, *s, s->RowOf(id));
    const int row = s->RowOf(id);
    if (row < 0)
        return nullptr;
    const ItemLayout l = LayoutOf(hwnd, *s, id, row);
    if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
        return nullptr;
    const RECT client = Client(hwnd);
    RECT rc = l.label;
    rc.right = std::min<LONG>(std::max<LONG>(rc.right + 2 * FontCellSize(ControlFont(hwnd)).cx, rc.left + 60), client.right);
    HWND edit = CreateInPlaceEdit(hwnd, rc, text, ControlFont(hwnd),
        [hwnd, id](HWND e, bool cancelled) { EndEdit(hwnd, id, e, cancelled); });
    if (edit == nullptr)
        return nullptr;
    s->edit = edit;
    s->editItem = id;
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    InvalidateRect(hwnd, nullptr, TRUE);
    return edit;
}

void EndEdit(HWND hwnd, ItemId id, HWND edit, bool cancelled)
{
    const int length = GetWindowTextLength(edit);
    std::vector<TCHAR> buffer(static_cast<std::size_t>(std::max(0, length)) + 1, 0);
    GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
    const bool hadFocus = GetFocus() == edit;
    TreeState* s = State(hwnd);
    if (s && s->edit == edit) {
        s->edit = nullptr;
        s->editItem = 0;
    }
    if (s && s->Get(id) && id != kRoot) {
        NMTVDISPINFO di{};
        di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
        di.item.hItem = ToHandle(id);
        di.item.state = s->Get(id)->state;
        di.item.lParam = s->Get(id)->lParam;
        di.item.pszText = cancelled ? nullptr : buffer.data();
        di.item.cchTextMax = cancelled ? 0 : static_cast<int>(buffer.size());
        const LRESULT accept = SendNotify(hwnd, TVN_ENDLABELEDIT, &di.hdr);
        if ((s = State(hwnd)) != nullptr && !cancelled && accept) {
            if (Node* n = s->Get(id)) {
                n->text = buffer.data();
                n->textCallback = false;
                n->width = -1;
                Changed(hwnd, *s);
            }
        }
    }
    DestroyInPlaceEdit(edit);
    if (hadFocus && IsWindow(hwnd))
        SetFocus(hwnd);
    if (IsWindow(hwnd))
        InvalidateRect(hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------- check box
void ToggleCheck(HWND hwnd, TreeState& s, ItemId id)
{
    Node* n = s.Get(id);
    if (n == nullptr || (Style(hwnd) & TVS_CHECKBOXES) == 0)
        return;
    const UINT index = StateImageIndex(n->state);
    const UINT next = index == 2 ? 1 : 2;
    n->state = (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(next);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ------------------------------------------------------------------ input
bool DragStarted(POINT from, POINT to)
{
    return std::abs(to.x - from.x) > GetSystemMetrics(SM_CXDRAG) || std::abs(to.y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

LRESULT OnMouse(HWND hwnd, TreeState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const DWORD style = Style(hwnd);
    const bool fullRow = (style & TVS_FULLROWSELECT) != 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        KillTimer(hwnd, kEditTimer);
        s.editCandidate = 0;
        if (s.edit)
            EndInPlaceEdit(s.edit, false);
        TreeState* again = TakeFocusOnPress<TreeState>(hwnd);
        if (again == nullptr)
            return 0;
        ItemId id = 0;
        const UINT hit = HitTest(hwnd, *again, pt, &id);
        if ((again = State(hwnd)) == nullptr)
            return 0;
        if (msg == WM_LBUTTONDOWN && (hit & TVHT_ONITEMBUTTON)) {
            Expand(hwnd, id, TVE_TOGGLE, true);
            return 0;
        }
        const bool onItem = (hit & TVHT_ONITEM) || (fullRow && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
        again->pressed = onItem ? id : 0;
        again->pressedRight = msg == WM_RBUTTONDOWN;
        again->pressPoint = pt;
        again->pressHit = hit;
        again->pressedWasSelected = onItem && again->selected == id;
        if (msg == WM_RBUTTONDOWN && onItem) {
            again->dropHilite = id;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if ((style & TVS_TRACKSELECT) && GetCapture() != hwnd) {
            ItemId id = 0;
            const UINT hit = HitTest(hwnd, s, pt, &id);
            TreeState* again = State(hwnd);
            if (again == nullptr)
                return 0;
            const ItemId hot = (hit & TVHT_ONITEM) ? id : 0;
            if (hot != again->hot) {
                again->hot = hot;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        if (s.pressed == 0 || GetCapture() != hwnd || !DragStarted(s.pressPoint, pt))
            return 0;
        const ItemId id = s.pressed;
        const bool right = s.pressedRight;
        const POINT from = s.pressPoint;
        s.pressed = 0;
        if (right) {
            s.dropHilite = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        ReleaseCapture();
        TreeState* again = State(hwnd);
        if (again == nullptr || again->Get(id) == nullptr || (style & TVS_DISABLEDRAGDROP))
            return 0;
        NotifyTree(hwnd, *again, right ? TVN_BEGINRDRAG : TVN_BEGINDRAG, 0, 0, id, from);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const bool right = msg == WM_RBUTTONUP;
        if (right != s.pressedRight && s.pressed)
            return 0;
        const ItemId id = s.pressed;
        const UINT pressHit = s.pressHit;
        const bool wasSelected = s.pressedWasSelected;
        s.pressed = 0;
        s.pressHit = 0;
        if (right && s.dropHilite) {
            s.dropHilite = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        if (GetCapture() == hwnd)
            ReleaseCapture();
        TreeState* again = State(hwnd);
        if (again == nullptr)
            return 0;
        // The parent hears of the click before the selection moves, as on Windows.
        if (SendSimpleNotify(hwnd, right ? NM_RCLICK : NM_CLICK)) {
            return 0;
        }
        if ((again = State(hwnd)) == nullptr)
            return 0;
        if (right) {
            POINT screen = pt;
            ClientToScreen(hwnd, &screen);
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
            return 0;
        }
        if (id == 0 || again->Get(id) == nullptr)
            return 0;
        if ((pressHit & TVHT_ONITEMSTATEICON) && (style & TVS_CHECKBOXES)) {
            ToggleCheck(hwnd, *again, id);
            return 0;
        }
        if (!SelectCaret(hwnd, id, TVC_BYMOUSE))
            return 0;
        if ((again = State(hwnd)) == nullptr)
            return 0;
        if (wasSelected && (style & TVS_EDITLABELS) && (pressHit & TVHT_ONITEMLABEL)) {
            again->editCandidate = id;
            SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        KillTimer(hwnd, kEditTimer);
        s.editCandidate = 0;
        const bool right = msg == WM_RBUTTONDBLCLK;
        if (SendSimpleNotify(hwnd, right ? NM_RDBLCLK : NM_DBLCLK) || right)
            return 0;
        TreeState* again = State(hwnd);
        if (again == nullptr)
            return 0;
        ItemId id = 0;
        const UINT hit = HitTest(hwnd, *again, pt, &id);
        if (State(hwnd) == nullptr)
            return 0;
        if (hit & TVHT_ONITEMBUTTON)
            Expand(hwnd, id, TVE_TOGGLE, true);
        else if ((hit & TVHT_ONITEM) || (fullRow && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))))
            Expand(hwnd, id, TVE_TOGGLE, true);
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

ItemId LastDescendantShown(TreeState& s)
{
    const auto& rows = s.Rows();
    return rows.empty() ? 0 : rows.back();
}

void OnKeyDown(HWND hwnd, WPARAM key)
{
    TreeState* s = State(hwnd);
    if (s == nullptr)
        return;
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(key);
    SendNotify(hwnd, TVN_KEYDOWN, &kd.hdr);
    if ((s = State(hwnd)) == nullptr)
        return;
    const DWORD style = Style(hwnd);
    const std::vector<ItemId> rows = s->Rows();
    const ItemId caret = s->selected;
    const int row = caret ? s->RowOf(caret) : -1;
    const int count = static_cast<int>(rows.size());
    auto select = [&](int r) {
        if (count == 0)
            return;
        r = std::clamp(r, 0, count - 1);
        SelectCaret(hwnd, rows[static_cast<std::size_t>(r)], TVC_BYKEYBOARD);
    };
    switch (key) {
    case VK_UP: select(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: select(row + 1); break;
    case VK_HOME: select(0); break;
    case VK_END: select(count - 1); break;
    case VK_PRIOR: select(row < 0 ? 0 : row - (PageRows(hwnd, *s) - 1)); break;
    case VK_NEXT: select(row + (PageRows(hwnd, *s) - 1)); break;
    case VK_LEFT: {
        Node* n = caret ? s->Get(caret) : nullptr;
        if (n == nullptr)
            break;
        if ((n->state & TVIS_EXPANDED) && HasChildren(hwnd, *s, caret))
            Expand(hwnd, caret, TVE_COLLAPSE, true);
        else if ((s = State(hwnd)) && (n = s->Get(caret)) && n->parent != kRoot)
            SelectCaret(hwnd, n->parent, TVC_BYKEYBOARD);
        break;
    }
    case VK_RIGHT: {
        Node* n = caret ? s->Get(caret) : nullptr;
        if (n == nullptr || !HasChildren(hwnd, *s, caret))
            break;
        if ((s = State(hwnd)) == nullptr || (n = s->Get(caret)) == nullptr)
            break;
        if ((n->state & TVIS_EXPANDED) == 0)
            Expand(hwnd, caret, TVE_EXPAND, true);
        else if (!n->children.empty())
            SelectCaret(hwnd, n->children.front(), TVC_BYKEYBOARD);
        break;
    }
    case VK_ADD:
        if (caret)
            Expand(hwnd, caret, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (caret)
            Expand(hwnd, caret, TVE_COLLAPSE, true);
        break;
    case VK_MULTIPLY: {
        if (caret == 0)
            break;
        std::vector<ItemId> pending{caret};
        while (!pending.empty()) {
            const ItemId id = pending.back();
            pending.pop_back();
            Expand(hwnd, id, TVE_EXPAND, true);
            if ((s = State(hwnd)) == nullptr)
                return;
            if (Node* n = s->Get(id))
                pending.insert(pending.end(), n->children.rbegin(), n->children.rend());
        }
        break;
    }
    case VK_SPACE:
        if (caret && (style & TVS_CHECKBOXES))
            ToggleCheck(hwnd, *s, caret);
        break;
    case VK_F2:
        if (caret && (style & TVS_EDITLABELS))
            BeginEdit(hwnd, caret);
        break;
    case VK_RETURN: SendSimpleNotify(hwnd, NM_RETURN); break;
    default: break;
    }
}

// Typing selects the next shown item whose text starts with what was typed.
void OnChar(HWND hwnd, TCHAR ch)
{
    TreeState* s = State(hwnd);
    if (s == nullptr || ch < 0x20 || (ch == L' ' && (Style(hwnd) & TVS_CHECKBOXES)))
        return;
    const DWORD now = GetTickCount();
    if (now - s->searchTime > kSearchPause)
        s->search.Empty();
    s->searchTime = now;
    s->search += ch;
    const CString prefix = s->search;
    const std::vector<ItemId> rows = s->Rows();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    const int current = s->selected ? s->RowOf(s->selected) : -1;
    // A new search starts after the caret; a longer prefix may stay on it.
    const int start = prefix.GetLength() == 1 ? current + 1 : std::max(0, current);
    for (int k = 0; k < count; ++k) {
        const int r = (start + k) % count;
        const ItemId id = rows[static_cast<std::size_t>(r)];
        const CString text = TextOf(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return;
        if (text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
            SelectCaret(hwnd, id, TVC_BYKEYBOARD);
            return;
        }
    }
}

HTREEITEM NextItem(TreeState& s, UINT code, HTREEITEM h)
{
    switch (code) {
    case TVGN_ROOT: return s.root.children.empty() ? nullptr : ToHandle(s.root.children.front());
    case TVGN_CARET: return ToHandle(s.selected);
    case TVGN_DROPHILITE: return ToHandle(s.dropHilite);
    case TVGN_FIRSTVISIBLE: {
        const auto& rows = s.Rows();
        return s.top < static_cast<int>(rows.size()) ? ToHandle(rows[static_cast<std::size_t>(s.top)]) : nullptr;
    }
    case TVGN_LASTVISIBLE: return ToHandle(LastDescendantShown(s));
    case TVGN_CHILD: {
        Node* n = IsRootHandle(h) ? &s.root : s.Item(h);
        if (n == nullptr || n->children.empty())
            return nullptr;
        return ToHandle(n->children.front());
    }
    default: break;
    }
    Node* n = s.Item(h);
    if (n == nullptr)
        return nullptr;
    const ItemId id = ToId(h);
    switch (code) {
    case TVGN_PARENT: return ToHandle(n->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const auto& siblings = s.Get(n->parent)->children;
        const auto it = std::find(siblings.begin(), siblings.end(), id);
        if (it == siblings.end())
            return nullptr;
        if (code == TVGN_NEXT)
            return it + 1 == siblings.end() ? nullptr : ToHandle(*(it + 1));
        return it == siblings.begin() ? nullptr : ToHandle(*(it - 1));
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const int row = s.RowOf(id);
        if (row < 0)
            return nullptr;
        const int next = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        const auto& rows = s.Rows();
        if (next < 0 || next >= static_cast<int>(rows.size()))
            return nullptr;
        return ToHandle(rows[static_cast<std::size_t>(next)]);
    }
    default: return nullptr;
    }
}

LRESULT GetItem(HWND hwnd, TreeState& s, TVITEM* item)
{
    if (item == nullptr || s.Item(item->hItem) == nullptr)
        return FALSE;
    const ItemId id = ToId(item->hItem);
    Node* n = s.Get(id);
    if (item->mask & TVIF_STATE)
        item->state = n->state & item->stateMask;
    if (item->mask & TVIF_PARAM)
        item->lParam = n->lParam;
    if (item->mask & TVIF_IMAGE)
        item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = n->selectedImage;
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = n->cChildren == kChildrenAuto ? (n->children.empty() ? 0 : 1) : n->cChildren;
    if (item->mask & TVIF_TEXT) {
        if (n->textCallback) {
            const CString text = TextOf(hwnd, s, id);
            CopyTextOut(text, item->pszText, item->cchTextMax);
        } else {
            CopyTextOut(n->text, item->pszText, item->cchTextMax);
        }
    }
    return TRUE;
}

LRESULT GetItemRect(HWND hwnd, TreeState& s, WPARAM textOnly, RECT* rc)
{
    if (rc == nullptr)
        return FALSE;
    HTREEITEM h = nullptr;
    std::memcpy(&h, rc, sizeof(h));
    if (s.Item(h) == nullptr)
        return FALSE;
    const int row = s.RowOf(ToId(h));
    if (row < 0)
        return FALSE;
    const ItemLayout l = LayoutOf(hwnd, s, ToId(h), row);
    *rc = textOnly ? l.label : l.row;
    return TRUE;
}

} // namespace

LRESULT TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    TreeState* s = EnterControlProc<TreeState>(hwnd, msg, wParam, lParam, &result);
    if (s == nullptr)
        return result;
    switch (msg) {
    case WM_PAINT:
    case WM_SIZE:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case TVM_GETITEMRECT:
    case TVM_GETITEMPARTRECT:
    case TVM_HITTEST:
    case TVM_SELECTITEM:
    case TVM_ENSUREVISIBLE:
    case TVM_EDITLABEL:
    case TVM_GETVISIBLECOUNT:
    case TVM_GETNEXTITEM:
        // Walking the items needs no layout; only the first row shown does.
        if (msg == TVM_GETNEXTITEM && wParam != TVGN_FIRSTVISIBLE)
            break;
        Refresh(hwnd, *s);
        if ((s = State(hwnd)) == nullptr)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        break;
    default: break;
    }
    switch (msg) {
    case WM_DESTROY:
        // The parent frees what the items' data owns.
        DeleteAll(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        Changed(hwnd, *s);
        return 0;
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if ((s = State(hwnd)) != nullptr) {
            for (auto& [id, n] : s->nodes)
                n.width = -1;
            Changed(hwnd, *s);
        }
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            const auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
            if (ss && (ss->styleNew & TVS_CHECKBOXES) && !(ss->styleOld & TVS_CHECKBOXES))
                for (auto& [id, n] : s->nodes)
                    if (StateImageIndex(n.state) == 0)
                        n.state |= INDEXTOSTATEIMAGEMASK(1);
        }
        Changed(hwnd, *s);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        SendSimpleNotify(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        SendSimpleNotify(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: OnKeyDown(hwnd, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, static_cast<TCHAR>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: return OnMouse(hwnd, *s, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd && s->pressed) {
            s->pressed = 0;
            if (s->dropHilite && s->pressedRight) {
                s->dropHilite = 0;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if ((s = State(hwnd)) != nullptr)
            s->pressed = 0;
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            KillTimer(hwnd, kEditTimer);
            const ItemId id = s->editCandidate;
            s->editCandidate = 0;
            if (id && s->selected == id && s->Get(id))
                BeginEdit(hwnd, id);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_VSCROLL: OnScroll(hwnd, *s, SB_VERT, wParam); return 0;
    case WM_HSCROLL: OnScroll(hwnd, *s, SB_HORZ, wParam); return 0;
    case WM_MOUSEWHEEL: {
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        ScrollTo(hwnd, *s, s->top - delta * 3 / WHEEL_DELTA);
        return 0;
    }

    case TVM_INSERTITEM: {
        const auto* is = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
        return is ? reinterpret_cast<LRESULT>(ToHandle(Insert(hwnd, *s, *is))) : 0;
    }
    case TVM_DELETEITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (IsRootHandle(h)) {
            DeleteAll(hwnd);
            return TRUE;
        }
        return DeleteSubtree(hwnd, ToId(h), true);
    }
    case TVM_EXPAND: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        return s->Item(h) ? Expand(hwnd, ToId(h), static_cast<UINT>(wParam), false) : FALSE;
    }
    case TVM_GETITEMRECT: return GetItemRect(hwnd, *s, wParam, reinterpret_cast<RECT*>(lParam));
    case TVM_GETITEMPARTRECT: {
        auto* info = reinterpret_cast<TVGETITEMPARTRECTINFO*>(lParam);
        if (info == nullptr || info->prc == nullptr)
            return FALSE;
        *info->prc = RECT{0, 0, 0, 0};
        if (info->partID != TVGIPR_BUTTON || s->Item(info->hti) == nullptr)
            return FALSE;
        const int row = s->RowOf(ToId(info->hti));
        if (row < 0)
            return FALSE;
        const ItemLayout l = LayoutOf(hwnd, *s, ToId(info->hti), row);
        if (!l.hasButton)
            return FALSE;
        *info->prc = ButtonRect(l, s->indent);
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->nodes.size());
    case TVM_GETINDENT: return s->indent;
    case TVM_SETINDENT:
        s->indent = std::max(static_cast<int>(wParam), kButtonSize + 2);
        Changed(hwnd, *s);
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s->stateImages : s->normal);
    case TVM_SETIMAGELIST: {
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s->stateImages : s->normal;
        const HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(hwnd, *s);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(NextItem(*s, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        const ItemId id = IsRootHandle(h) ? 0 : ToId(h);
        if (id && s->Item(h) == nullptr)
            return FALSE;
        switch (wParam & ~static_cast<WPARAM>(TVSI_NOSINGLEEXPAND)) {
        case TVGN_CARET: return SelectCaret(hwnd, id, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
            s->dropHilite = id;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TVGN_FIRSTVISIBLE: {
            if (id == 0)
                return FALSE;
            const int row = s->RowOf(id);
            if (row < 0)
                return FALSE;
            ScrollTo(hwnd, *s, row);
            return TRUE;
        }
        default: return FALSE;
        }
    }
    case TVM_GETITEM: return GetItem(hwnd, *s, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM: {
        const auto* item = reinterpret_cast<const TVITEM*>(lParam);
        if (item == nullptr || s->Item(item->hItem) == nullptr)
            return FALSE;
        ApplyItem(*s->Item(item->hItem), *item);
        Changed(hwnd, *s);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        Node* n = s->Item(reinterpret_cast<HTREEITEM>(wParam));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABEL: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        return s->Item(h) ? reinterpret_cast<LRESULT>(BeginEdit(hwnd, ToId(h))) : 0;
    }
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    case TVM_ENDEDITLABELNOW:
        if (s->edit == nullptr)
            return FALSE;
        EndInPlaceEdit(s->edit, wParam != 0);
        return TRUE;
    case TVM_GETVISIBLECOUNT: return PageRows(hwnd, *s);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        ItemId id = 0;
        info->flags = HitTest(hwnd, *s, info->pt, &id);
        info->hItem = ToHandle(id);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        const ItemId id = IsRootHandle(h) ? kRoot : ToId(h);
        if (id != kRoot && s->Item(h) == nullptr)
            return FALSE;
        return SortChildren(hwnd, id, wParam != 0, [hwnd](ItemId a, ItemId b) {
            TreeState* st = State(hwnd);
            if (st == nullptr)
                return 0;
            const CString ta = TextOf(hwnd, *st, a);
            if ((st = State(hwnd)) == nullptr)
                return 0;
            return ta.CompareNoCase(TextOf(hwnd, *st, b));
        });
    }
    case TVM_SORTCHILDRENCB: {
        const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (sort == nullptr || sort->lpfnCompare == nullptr)
            return FALSE;
        const ItemId id = IsRootHandle(sort->hParent) ? kRoot : ToId(sort->hParent);
        if (id != kRoot && s->Item(sort->hParent) == nullptr)
            return FALSE;
        const PFNTVCOMPARE compare = sort->lpfnCompare;
        const LPARAM data = sort->lParam;
        return SortChildren(hwnd, id, false, [hwnd, compare, data](ItemId a, ItemId b) {
            TreeState* st = State(hwnd);
            Node* na = st ? st->Get(a) : nullptr;
            Node* nb = st ? st->Get(b) : nullptr;
            if (na == nullptr || nb == nullptr)
                return 0;
            return compare(na->lParam, nb->lParam, data);
        });
    }
    case TVM_ENSUREVISIBLE: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (s->Item(h) == nullptr)
            return FALSE;
        const ItemId id = ToId(h);
        OpenAncestors(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return FALSE;
        ScrollRowIntoView(hwnd, *s, s->RowOf(id));
        return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
        const int old = ItemHeight(hwnd, *s);
        const int h = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
        s->itemHeight = h <= 0 ? 0 : h;
        Changed(hwnd, *s);
        return old;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight(hwnd, *s);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR:
    case TVM_SETLINECOLOR: {
        COLORREF& slot = msg == TVM_SETBKCOLOR ? s->bk : msg == TVM_SETTEXTCOLOR ? s->text : s->line;
        const COLORREF old = slot;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return static_cast<LRESULT>(static_cast<LONG>(old == CLR_DEFAULT ? static_cast<COLORREF>(-1) : old));
    }
    case TVM_GETBKCOLOR:
    case TVM_GETTEXTCOLOR:
    case TVM_GETLINECOLOR: {
        const COLORREF c = msg == TVM_GETBKCOLOR ? s->bk : msg == TVM_GETTEXTCOLOR ? s->text : s->line;
        return static_cast<LRESULT>(static_cast<LONG>(c == CLR_DEFAULT ? static_cast<COLORREF>(-1) : c));
    }
    case TVM_SETINSERTMARK: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        s->insertMark = s->Item(h) ? ToId(h) : 0;
        s->insertAfter = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_SETEXTENDEDSTYLE:
        return static_cast<LRESULT>(SetMaskedExStyle(s->exStyle, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
    case TVM_GETEXTENDEDSTYLE: return static_cast<LRESULT>(s->exStyle);
    case TVM_SETTOOLTIPS: {
        const HWND old = s->tooltips;
        s->tooltips = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s->tooltips);
    case TVM_CREATEDRAGIMAGE: {
        const auto h = reinterpret_cast<HTREEITEM>(lParam);
        if (s->Item(h) == nullptr)
            return 0;
        const ItemId id = ToId(h);
        const int row = std::max(0, s->RowOf(id));
        const ItemLayout l = LayoutOf(hwnd, *s, id, row);
        if ((s = State(hwnd)) == nullptr || s->Get(id) == nullptr)
            return 0;
        const CString text = TextOf(hwnd, *s, id);
        if ((s = State(hwnd)) == nullptr)
            return 0;
        const int w = std::max<int>(1, l.label.right - l.imageLeft);
        const int hgt = std::max<int>(1, l.row.bottom - l.row.top);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, hgt);
        const HBITMAP oldBitmap = SelectObject(mem, bitmap);
        const HFONT oldFont = SelectObject(mem, ControlFont(hwnd));
        FillSolid(mem, RECT{0, 0, w, hgt}, Resolve(s->bk, COLOR_WINDOW));
        DrawTextIn(mem, text, RECT{l.label.left - l.imageLeft + kLabelMargin, 0, w, hgt},
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Resolve(s->text, COLOR_WINDOWTEXT), CLR_NONE);
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBitmap);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        HIMAGELIST list = ImageList_Create(w, hgt, ILC_COLOR32, 1, 0);
        ImageList_Add(list, bitmap, nullptr);
        DeleteObject(bitmap);
        return reinterpret_cast<LRESULT>(list);
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace qel::gui::detail
