// Inside the tree view control: its items and state, and what its parts
// (messages and changes, layout and painting, input) share. The parts live
// in their own namespace, since their names (State, Style, HitTest, Paint)
// are the other controls' names too.
#pragma once

#include "Platform/Gui/detail/CommonControlHost.h"

#include <unordered_map>

namespace qel::gui::detail::tree {

using ItemId = std::uintptr_t;

inline constexpr ItemId kRoot = 0; // the invisible root of every tree
inline constexpr int kChildrenAuto = -2;
inline constexpr int kDefaultIndent = 19;
inline constexpr int kButtonSize = 9;
inline constexpr int kLabelMargin = 3;
inline constexpr int kCheckSlot = 16;
inline constexpr UINT_PTR kEditTimer = 0x7A31;
inline constexpr DWORD kSearchPause = 1000;

inline ItemId ToId(HTREEITEM h) { return reinterpret_cast<ItemId>(h); }
inline HTREEITEM ToHandle(ItemId id) { return reinterpret_cast<HTREEITEM>(id); }
inline bool IsRootHandle(HTREEITEM h) { return h == nullptr || h == TVI_ROOT; }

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

inline TreeState* State(HWND hwnd) { return StateOf<TreeState>(hwnd); }

inline DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

inline UINT StateImageIndex(UINT state) { return (state & TVIS_STATEIMAGEMASK) >> 12; }

// ---------------------------------------------- items and their notifications
LRESULT NotifyTree(HWND hwnd, TreeState& s, UINT code, UINT action, ItemId oldItem, ItemId newItem, POINT pt = {});
CString TextOf(HWND hwnd, TreeState& s, ItemId id);
int ImageOf(HWND hwnd, TreeState& s, ItemId id, bool selected);
bool HasChildren(HWND hwnd, TreeState& s, ItemId id);
// Moves the caret (the selection); false when the parent refused or the
// item is gone.
bool SelectCaret(HWND hwnd, ItemId id, UINT action);
bool Expand(HWND hwnd, ItemId id, UINT code, bool byUser);

// ------------------------------------------------------ layout and drawing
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

int ItemHeight(HWND hwnd, const TreeState& s);
RECT Client(HWND hwnd);
int PageRows(HWND hwnd, const TreeState& s);
ItemLayout LayoutOf(HWND hwnd, TreeState& s, ItemId id, int row, HDC hdc = nullptr);
RECT ButtonRect(const ItemLayout& l, int indent);
UINT HitTest(HWND hwnd, TreeState& s, POINT pt, ItemId* itemOut);
// After a change of the items or of what shows: layout, bars, repaint.
void Changed(HWND hwnd, TreeState& s);
// Brings the scroll bars and the first row shown up to date.
void Refresh(HWND hwnd, TreeState& s);
// A colour the control was given, or the system colour for the default.
inline COLORREF Resolve(COLORREF c, int sysColor) { return c == CLR_DEFAULT || c == CLR_NONE ? GetSysColor(sysColor) : c; }
void Paint(HWND hwnd, TreeState& s);

// ---------------------------------------------- scrolling, input, editing
void ScrollTo(HWND hwnd, TreeState& s, int top);
void ScrollRowIntoView(HWND hwnd, TreeState& s, int row);
void OnScroll(HWND hwnd, TreeState& s, int bar, WPARAM wParam);
HWND BeginEdit(HWND hwnd, ItemId id);
void EndEdit(HWND hwnd, ItemId id, HWND edit, bool cancelled);
LRESULT OnMouse(HWND hwnd, TreeState& s, UINT msg, WPARAM wParam, LPARAM lParam);
ItemId LastDescendantShown(TreeState& s);
void OnKeyDown(HWND hwnd, WPARAM key);
// Typing selects the next shown item whose text starts with what was typed.
void OnChar(HWND hwnd, TCHAR ch);

} // namespace qel::gui::detail::tree
